#!/usr/bin/env bash
# The live-ERP test in its longer form: the console's operations repeated RODADAS times (default
# 10) through a loopback server while simulated ERP users write. Prints the operations run, the
# ERP changes made, those missing from the change log (must be 0) and the longest ERP wait.
# Usage: bench/live_erp.sh [RODADAS]   (after ./test.sh has built the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${INTEGWEB_BUILD_DIR:-$PWD/build}
state=$(mktemp -d /tmp/integweb-live.XXXXXX)
trap 'bash scripts/firebird-server.sh stop "$state"; rm -rf "$state"' EXIT
eval "$(bash scripts/firebird-server.sh start "$state")"
INTEGWEB_LIVE_RODADAS=${1:-10} "$build/tests/live_tests" --gtest_brief=0
