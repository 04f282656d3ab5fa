#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs them (the soak's short form among them), then
# runs each fuzz program for a minute (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables only (-g1): sanitizer reports keep file:line, the build is much lighter.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DHM_SANITIZE=ON -DHM_BENCH=OFF
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 300)
# A minute of each fuzz program (clang, same sanitizers); fails on any finding.
bash scripts/fuzz.sh
