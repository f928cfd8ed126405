#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests need,
# when they are missing.  Uses sudo only when not root.
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev
          libbenchmark-dev console-setup-linux nlohmann-json3-dev clang libclang-rt-14-dev python3
          libgdal-dev gdal-bin groff-base desktop-file-utils gpsd gpsd-tools python3-gps valgrind
          ninja-build lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
