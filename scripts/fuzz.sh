#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for HM_FUZZ_SECONDS seconds (default 60),
# seeded with the shipped content and the test fixtures. Exit 1 when any program
# finds a crash, a sanitizer report, a hang, a leak or runaway memory; its input is
# kept under build/fuzz/findings/<program>/ and its output in build/fuzz/logs/.
#
#   bash scripts/fuzz.sh                                   # the CI form: a minute each
#   HM_FUZZ_SECONDS=3600 bash scripts/fuzz.sh fuzz_scene   # a long local run of one
#
# The corpus each run grows is kept in build/fuzz/corpus/<program>/ for the next.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${HM_FUZZ_SECONDS:-60}
jobs=${HM_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
cxx=${HM_FUZZ_CXX:-clang++-16}
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(fuzz_scene fuzz_prefab fuzz_assets fuzz_prefs fuzz_input)

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DHM_FUZZ=ON -DHM_TESTS=OFF -DHM_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${programs[@]}"

# Seeds: every shipped file of the kind a program reads. fuzz_assets takes one
# leading byte that picks the reader (the order of its table).
seeds=$build/seeds
rm -rf "$seeds"
seed() {  # seed PROGRAM [PREFIX-BYTE] FILE...
  local program=$1 prefix=$2
  shift 2
  mkdir -p "$seeds/$program"
  local f
  for f in "$@"; do
    [ -f "$f" ] || continue
    local name
    name=$(echo "$f" | tr '/' '_')
    if [ -n "$prefix" ]; then
      { printf "\\$(printf '%03o' "$prefix")"; cat "$f"; } >"$seeds/$program/$name"
    else
      cp "$f" "$seeds/$program/$name"
    fi
  done
}
made=$build/made_seeds
mkdir -p "$made"
printf 'o box\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2/1/1 3/1/1\n' >"$made/triangle.obj"
# A 16-bit mono WAV of four samples at 8000 Hz.
printf 'RIFF\054\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000\200\076\000\000\002\000\020\000data\010\000\000\000\000\000\377\177\001\200\000\000' >"$made/four.wav"
printf '{"color": [0.5, 0.4, 0.3], "texture": "textures/house_tiles.json", "textureScale": [2, 2]}' >"$made/material.json"
printf '{"consent": 1, "sensitivity": 50, "difficulty": 2}\n' >"$made/prefs.json"
printf '{}\n' >"$made/empty_prefs.json"

seed fuzz_scene "" content/scenes/*.json tests/fixtures/scenes/*.json
seed fuzz_prefab "" content/prefabs/*.json tests/fixtures/prefabs/*.json
seed fuzz_assets 0 content/textures/*.json tests/fixtures/textures/wall.json
seed fuzz_assets 1 tests/fixtures/textures/door_material.json "$made/material.json"
seed fuzz_assets 2 "$made/triangle.obj"
seed fuzz_assets 3 content/clips/*.json tests/fixtures/clips/*.json
seed fuzz_assets 4 content/sounds/*.json tests/fixtures/sounds/*.json
seed fuzz_assets 5 "$made/four.wav"
seed fuzz_assets 6 content/scenes.json tests/fixtures/scenes.json
seed fuzz_assets 7 content/ads/night_visit.json content/ads/lantern_sale.json
seed fuzz_assets 8 content/ads/interstitials.json
seed fuzz_prefs "" "$made/prefs.json" "$made/empty_prefs.json"
seed fuzz_input "" tests/fixtures/input/*.json docs/*_input.json

# A private temporary folder for what the programs write (fuzz_prefs' store), in
# memory where there is one: the store syncs every write.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d "$base/hm_fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || echo /usr/lib/llvm-16/bin/llvm-symbolizer)

run() {  # run PROGRAM: one program for the set time; its exit status
  local program=$1
  mkdir -p "$build/corpus/$program" "$build/findings/$program" "$build/logs"
  TMPDIR=$scratch ASAN_SYMBOLIZER_PATH=$symbolizer "$build/fuzz/$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/$program/" \
    "$build/corpus/$program" "$seeds/$program" >"$build/logs/$program.log" 2>&1
}

status=0
pids=()
names=()
for program in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run "$program" &
  pids+=($!)
  names+=("$program")
done
for i in "${!pids[@]}"; do
  program=${names[$i]}
  log=$build/logs/$program.log
  if wait "${pids[$i]}"; then
    echo "fuzz: $program: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs in ${seconds} s, no finding"
  else
    status=1
    echo "fuzz: $program FOUND A PROBLEM (log $log, input in $build/findings/$program/):"
    grep -E 'ERROR:|runtime error|SUMMARY|Test unit written' "$log" | head -8 | sed 's/^/  /'
  fi
done
exit $status
