#!/usr/bin/env bash
# Starts the console on a fresh demo database through scripts/run-console.sh on a virtual
# display, waits for its main window, takes a picture of the screen and stops everything again.
# Fails when the window does not appear, when the VNC server listens beyond the loopback, or when
# stopping the run leaves a process behind. The picture is left in <build-dir>/artifacts/.
#
# Usage: tests/scripts/screenshot_check.sh <build-dir>
set -euo pipefail

build=${1:?Uso: $0 <pasta-de-build>}
build=$(cd "$build" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
caption='Integração Web OffLine Servidor - '
timeout_s=${INTEGWEB_SCREENSHOT_TIMEOUT:-60}

fail() {
  echo "FALHOU: $*" >&2
  exit 1
}

for f in "$build/bin/integweb-console" "$build/bin/integweb"; do
  [ -x "$f" ] || fail "$f não existe; compile os alvos integweb-console e integweb"
done
for tool in Xvfb x11vnc xauth xwininfo import identify ss; do
  command -v "$tool" >/dev/null 2>&1 || fail "falta o programa $tool"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/integweb-screenshot.XXXXXX")
run_pid=''
cleanup() {
  if [ -n "$run_pid" ]; then
    kill -TERM "$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The console reads caminho.ini beside its executable: a copy of it in the work folder keeps the
# build's own caminho.ini untouched.
cp "$build/bin/integweb-console" "$work/"
"$build/bin/integweb" demo-db create "$work/demo.fdb" --ini-out "$work/caminho.ini" >/dev/null

state=$work/state
env -u DISPLAY -u WAYLAND_DISPLAY INTEGWEB_RUN_STATE="$state" \
  "$root/scripts/run-console.sh" "$work/integweb-console" >"$work/run.log" 2>&1 &
run_pid=$!

# Waits until the main window is on the virtual screen.
deadline=$((SECONDS + timeout_s))
shown=''
while [ $SECONDS -lt $deadline ]; do
  kill -0 "$run_pid" 2>/dev/null || break
  if [ -s "$state" ]; then
    # shellcheck disable=SC1090
    source "$state"
    if DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY xwininfo -root -tree 2>/dev/null | grep -qF "\"$caption"; then
      shown=yes
      break
    fi
  fi
  sleep 0.2
done
if [ -z "$shown" ]; then
  cat "$work/run.log" >&2
  fail "a janela principal não apareceu em ${timeout_s} s"
fi

# Only the loopback may reach the VNC server.
listeners=$(ss -ltnH "sport = :$VNC_PORT" | awk '{print $4}')
[ -n "$listeners" ] || fail "nada escuta na porta VNC $VNC_PORT"
while read -r address; do
  case $address in
    127.0.0.1:* | \[::1\]:*) ;;
    *) fail "o servidor VNC escuta em $address, fora da interface local" ;;
  esac
done <<<"$listeners"

# The window is mapped; give it a moment to paint before the picture.
sleep 1
mkdir -p "$build/artifacts"
picture=$build/artifacts/console-screenshot.png
DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root "$picture"
colours=$(identify -format '%k' "$picture")
[ "$colours" -gt 8 ] || fail "a imagem tem só $colours cores: a janela não foi desenhada"

# Stopping the run stops everything it started.
kill -TERM "$run_pid"
wait "$run_pid" 2>/dev/null || true
run_pid=''
for pid in $CONSOLE_PID $VNC_PID $XVFB_PID; do
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || continue 2
    sleep 0.1
  done
  fail "o processo $pid continua em execução depois de encerrado o console"
done

echo "Imagem da tela: $picture"
