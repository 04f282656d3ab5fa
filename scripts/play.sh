#!/usr/bin/env bash
# Installs what is missing, builds the game optimised and starts it.
# Any arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHM_TESTS=OFF -DHM_BENCH=ON
cmake --build build/release -j "$jobs"
exec ./build/release/hollowmay "$@"
