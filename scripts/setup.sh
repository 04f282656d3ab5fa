#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need, and any
# more named on the command line (scripts/web.sh adds the browser toolchain).
# Safe to run again: only packages that are missing are installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libglm-dev libstb-dev libtinygltf-dev fonts-dejavu-core libcli11-dev
  clang-16 libclang-rt-16-dev llvm-16
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo available" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
