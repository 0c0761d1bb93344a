#!/usr/bin/env bash
# Installs what is missing, builds, starts what the tests need, runs every test through
# CTest, stops what it started. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

build=${INTEGWEB_BUILD_DIR:-$root/build}
bash scripts/build.sh test "$build"

state=$(mktemp -d /tmp/integweb-test-services.XXXXXX)
cleanup() {
  bash scripts/firebird-server.sh stop "$state/firebird" || true
  rm -rf "$state"
}
trap cleanup EXIT
# A server that cannot start fails the run: its tests would otherwise skip unnoticed.
servidor=$(bash scripts/firebird-server.sh start "$state/firebird")
eval "$servidor"

ctest --test-dir "$build" --output-on-failure -j2 --timeout 600 "$@"
