#!/usr/bin/env bash
# Installs what is missing for the given use and builds every layer.
# Usage: scripts/build.sh run|test BUILD_DIR
set -euo pipefail
mode=${1:?run|test}
build=${2:?build dir}
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh" "$mode"
# An empty skip list: a build folder a developer trimmed still builds whole here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTEGWEB_SKIP_LAYERS= >/dev/null
cmake --build "$build"
