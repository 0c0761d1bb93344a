#!/usr/bin/env bash
# The packaged bash completion offers what the packaged integweb has, at every level.
# Usage: completacao-pacote.sh SAIDA (as monta-pacote.sh left it)
set -euo pipefail
raiz=$1/raiz
# shellcheck disable=SC1091
source "$raiz/usr/share/bash-completion/completions/integweb"

falhas=0
oferece() { # esperado palavras...
  local esperado=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _integweb
  if [ "${COMPREPLY[*]}" != "$esperado" ]; then
    echo "[$*] ofereceu \"${COMPREPLY[*]}\", esperado \"$esperado\"" >&2
    falhas=1
  fi
}

oferece "suporte" integweb sup
oferece "pacote" integweb suporte p
oferece "add" integweb --ini /tmp/caminho.ini capture a
oferece "--json" integweb status --j
oferece "--smtp --ssl --senha --suporte" integweb config set --s # in the help's order
oferece "--ini-out --ini" integweb demo-db create --ini
oferece "--version" integweb --vers
oferece "" integweb --ini "" # a file name: left to bash's own completion
complete -p integweb | grep -q -- '-o default' || { echo "sem -o default" >&2; falhas=1; }

# Every command of the packaged program's help is offered.
comandos=$("$raiz/opt/integweb/integweb" --help | awk '/^Comandos:$/ { c = 1; next } /^$/ { c = 0 } c { print $1 }')
[ -n "$comandos" ] || { echo "a ajuda não listou comandos" >&2; exit 1; }
for comando in $comandos; do
  oferece "$comando" integweb "$comando"
done
exit $falhas
