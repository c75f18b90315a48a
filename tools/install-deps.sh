#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need on a fresh Debian machine.
set -euo pipefail
packages=(
  cmake ninja-build g++ git
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libfmt-dev libcli11-dev nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libpng-dev xvfb xauth libgl1-mesa-dri
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
