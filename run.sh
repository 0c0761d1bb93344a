#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo ERP database when it is missing,
# writes caminho.ini and the alias file beside the executables pointing at it, and runs the
# console on it, which opens at its login window: in the desktop session when there is one,
# otherwise on a virtual display reachable through VNC on 127.0.0.1 (see README).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

build=${INTEGWEB_BUILD_DIR:-$root/build}
bash scripts/build.sh run "$build"

bin=$build/bin
demo=$root/demo-data/demo.fdb
if [ ! -f "$demo" ]; then
  "$bin/integweb" demo-db create "$demo" --ini-out "$bin/caminho.ini"
elif [ ! -f "$bin/caminho.ini" ]; then
  "$bin/integweb" --database "$demo" --user SYSDBA --password masterkey write-ini
fi
# The login runs the database's context procedure through the alias "Quorvan".
if [ ! -f "$bin/aliases.ini" ]; then
  printf '[Quorvan]\nSERVER NAME=%s\n' "$demo" >"$bin/aliases.ini"
fi

"$bin/integweb" info
exec bash scripts/run-console.sh "$bin/integweb-console"
