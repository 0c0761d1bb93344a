#!/usr/bin/env bash
# Runs the console. On a desktop session it simply opens there. On a machine without a display
# it starts a virtual X server and a VNC server bound to the loopback only, runs the console on
# them and says how to reach it; ending the run (Ctrl-C, or the console closing) stops both.
#
# Usage: scripts/run-console.sh <integweb-console> [console arguments...]
# INTEGWEB_RUN_STATE=<file>: also write DISPLAY, XAUTHORITY, VNC_PORT and the process ids there
# (for scripts that drive the virtual display, such as the screenshot check).
set -euo pipefail

console=${1:-}
if [ -z "$console" ] || [ ! -x "$console" ]; then
  echo "Uso: $0 <integweb-console> [argumentos]" >&2
  exit 2
fi
shift

# A desktop session whose display actually answers.
display_usable() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket
    [ -S "$socket" ] && return 0
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo >/dev/null 2>&1
  elif [[ $DISPLAY =~ ^:([0-9]+) ]]; then
    [ -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]
  else
    return 0 # a remote display (ssh -X): let the console try it
  fi
}

if display_usable; then
  exec "$console" "$@"
fi

for tool in Xvfb x11vnc xauth; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Sem tela neste computador e sem o programa $tool para criar um virtual." >&2
    echo "Instale-o com: scripts/install-deps.sh run" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/integweb-console.XXXXXX")
auth=$work/Xauthority
xvfb_pid='' vnc_pid='' console_pid=''

# Stops, by process id, only what this script started: the console first, while its display is
# still there, then the VNC server, then the X server.
cleanup() {
  trap - EXIT INT TERM HUP
  local pid waited
  for pid in $console_pid $vnc_pid $xvfb_pid; do
    kill -TERM "$pid" 2>/dev/null || continue
    for waited in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

cookie() {
  if command -v mcookie >/dev/null 2>&1; then
    mcookie
  else
    od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
  fi
}

# A free display number: the first whose lock and socket are absent and whose server starts
# (another program may take the same number at the same moment; then the next one is tried).
display=''
for n in $(seq 99 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  : >"$auth"
  xauth -f "$auth" add ":$n" . "$(cookie)"
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -auth "$auth" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=''
done
if [ -z "$display" ]; then
  echo "Não foi possível iniciar um servidor X virtual." >&2
  exit 1
fi

port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The VNC server listens on the loopback only: from another machine it is reached through an
# SSH tunnel, never directly.
port=''
for p in $(seq 5900 5999); do
  port_taken "$p" && continue
  x11vnc -localhost -display "$display" -auth "$auth" -forever -nopw -rfbport "$p" -quiet \
    >"$work/x11vnc.log" 2>&1 &
  vnc_pid=$!
  for _ in $(seq 100); do
    port_taken "$p" && break
    kill -0 "$vnc_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$vnc_pid" 2>/dev/null && port_taken "$p"; then
    port=$p
    break
  fi
  wait "$vnc_pid" 2>/dev/null || true
  vnc_pid=''
done
if [ -z "$port" ]; then
  echo "Não foi possível iniciar o servidor VNC (portas 5900 a 5999 ocupadas?)." >&2
  exit 1
fi

DISPLAY=$display XAUTHORITY=$auth QT_QPA_PLATFORM=xcb "$console" "$@" &
console_pid=$!

if [ -n "${INTEGWEB_RUN_STATE:-}" ]; then
  printf 'DISPLAY=%s\nXAUTHORITY=%s\nVNC_PORT=%s\nXVFB_PID=%s\nVNC_PID=%s\nCONSOLE_PID=%s\n' \
    "$display" "$auth" "$port" "$xvfb_pid" "$vnc_pid" "$console_pid" >"$INTEGWEB_RUN_STATE"
fi

cat <<EOF
Sem tela neste computador: o console está na tela virtual $display.
Para vê-lo, conecte um visualizador VNC a 127.0.0.1:$port (só aceita conexões desta máquina).
De outra máquina, abra antes um túnel SSH e conecte o visualizador a 127.0.0.1:$port de lá:
    ssh -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)
Ctrl-C encerra o console, o servidor VNC e a tela virtual.
EOF

status=0
wait "$console_pid" || status=$?
console_pid=''
exit "$status"
