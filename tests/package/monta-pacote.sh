#!/usr/bin/env bash
# Builds the Debian package from the build folder and unpacks it into a throwaway root.
# Usage: monta-pacote.sh BUILD SAIDA   (SAIDA is emptied first)
set -euo pipefail
build=$1 saida=$2
rm -rf "$saida"
mkdir -p "$saida"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$saida" >"$saida/cpack.log" 2>&1; then
  cat "$saida/cpack.log"
  exit 1
fi
debs=("$saida"/integweb_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "cpack não gerou integweb_<versão>_amd64.deb" >&2; ls "$saida" >&2; exit 1; }
dpkg-deb -x "${debs[0]}" "$saida/raiz"
dpkg-deb -I "${debs[0]}"
