#!/usr/bin/env bash
# Starts or stops a Firebird 3 server on loopback for the tests, without systemd.
#   scripts/firebird-server.sh start STATE_DIR   -> prints shell lines to eval
#   scripts/firebird-server.sh stop STATE_DIR
# STATE_DIR keeps the pid, the password and a data folder the server may open.
set -euo pipefail

cmd=${1:?start|stop}
state=${2:?state dir}
mkdir -p "$state"
pidfile=$state/firebird.pid

stop() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" || true
  fi
  rm -f "$pidfile"
}

port_open() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

case "$cmd" in
stop)
  stop
  if [ -f "$state/restart-service" ]; then
    rm -f "$state/restart-service"
    systemctl start firebird3.0 || true
  fi
  ;;
start)
  stop
  # The Debian package starts its own service on installation where systemd runs. It holds
  # the security database and the port, so it rests while the tests run.
  if port_open && command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet firebird3.0 2>/dev/null; then
    systemctl stop firebird3.0 && touch "$state/restart-service"
  fi
  if port_open; then
    echo "A porta 3050 já está em uso por outro processo; o servidor de testes não pode ser iniciado." >&2
    exit 1
  fi
  password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n' | cut -c1-16)
  data=$state/data
  mkdir -p "$data"
  security=/var/lib/firebird/3.0/system/security3.fdb
  # The password is (re)set while the server is down, through the embedded engine.
  echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
    isql-fb -q -user SYSDBA "$security" >/dev/null
  mkdir -p /run/firebird3.0 /tmp/firebird /var/log/firebird
  touch /var/log/firebird/firebird3.0.log
  chown firebird:firebird /run/firebird3.0 /tmp/firebird /var/log/firebird/firebird3.0.log "$security" "$data"
  chmod 0770 /tmp/firebird
  # The data folder's parents must be reachable by the server's user.
  d=$data
  while [ "$d" != / ]; do chmod o+x "$d" 2>/dev/null || true; d=$(dirname "$d"); done
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird >"$state/server.out" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 400); do port_open && break; sleep 0.05; done
  if ! port_open; then
    echo "O servidor Firebird não respondeu na porta 3050." >&2
    cat "$state/server.out" >&2 || true
    stop
    exit 1
  fi
  echo "export INTEGWEB_TEST_SERVER=localhost"
  echo "export INTEGWEB_TEST_SERVER_PASSWORD=$password"
  echo "export INTEGWEB_TEST_SERVER_DIR=$data"
  ;;
esac
