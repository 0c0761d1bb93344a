#!/usr/bin/env bash
# lintian on the package: any error fails; warnings and the rest are printed for the record.
# Usage: lintian-pacote.sh SAIDA
set -euo pipefail
deb=$(ls "$1"/integweb_*_amd64.deb)
command -v lintian >/dev/null || { echo "lintian não está instalado (scripts/install-deps.sh test)" >&2; exit 1; }
relato=$(lintian --info --display-info --show-overrides --no-tag-display-limit "$deb" 2>&1 || true)
echo "$relato"
if grep -q '^E:' <<<"$relato"; then
  echo "lintian encontrou erros" >&2
  exit 1
fi
