#!/usr/bin/env bash
# The package's Depends against its ELF files: every package whose library an ELF file names
# (NEEDED, found where ldd finds it) is declared, and nothing else is. What ldd lists beyond the
# named libraries comes through those packages' own dependencies.
# Usage: dependencias-pacote.sh SAIDA (as monta-pacote.sh left it)
set -euo pipefail
saida=$1
deb=$(ls "$saida"/integweb_*_amd64.deb)

declarados=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/(.*)//' -e 's/|.*//' -e 's/ //g' | sort -u)

pacote_de() {
  local arquivo=$1 real
  real=$(readlink -f "$arquivo")
  for caminho in "$arquivo" "$real" "/usr$real" "${real#/usr}"; do
    if dpkg-query -S "$caminho" >/dev/null 2>&1; then
      dpkg-query -S "$caminho" | head -1 | cut -d: -f1
      return
    fi
  done
  echo "?$arquivo"
}

necessarios=$(
  find "$saida/raiz" -type f | while read -r arquivo; do
    file -b "$arquivo" | grep -q '^ELF' || continue
    for lib in $(readelf -d "$arquivo" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      [ "$lib" = libQuorvanREST.so ] && continue
      # "libx.so.1 => /path (addr)", or "/lib64/ld-linux-x86-64.so.2 (addr)" for the loader.
      local_=$(ldd "$arquivo" | awk -v l="$lib" '$1 == l { print $3 } $1 ~ ("/" l "$") { print $1 }')
      [ -n "$local_" ] || { echo "?$lib"; continue; }
      pacote_de "$local_"
    done
  done | sort -u
)

echo "Depends: $(echo $declarados)"
echo "Dos ELF: $(echo $necessarios)"
if [ "$declarados" != "$necessarios" ]; then
  diff <(echo "$declarados") <(echo "$necessarios") || true
  exit 1
fi
