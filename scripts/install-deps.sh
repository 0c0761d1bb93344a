#!/usr/bin/env bash
# Installs the Debian packages the project needs, each only when it is absent.
# Usage: scripts/install-deps.sh [run|test]   (test adds the test-only packages)
set -euo pipefail

mode=${1:-run}

build_pkgs=(cmake ninja-build g++ pkg-config
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  libfmt-dev libcurl4-openssl-dev libssl-dev libzip-dev libcli11-dev
  qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file)  # cpack -G DEB: dpkg-shlibdeps for the dependencies, file to find the ELF files
run_pkgs=(xvfb x11vnc xauth x11-utils iproute2)
test_pkgs=(firebird3.0-server python3-aiosmtpd openssl xvfb xauth x11-apps imagemagick lintian)

wanted=("${build_pkgs[@]}" "${run_pkgs[@]}")
[ "$mode" = test ] && wanted+=("${test_pkgs[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# dedupe
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk 'NF && !seen[$0]++')

if [ "${#missing[@]}" -gt 0 ]; then
  echo "A instalar: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Faltam pacotes e este script não corre como root." >&2
    exit 1
  fi
  # The server package asks for the SYSDBA password; the test script sets its own later.
  if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" |
      debconf-set-selections
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
