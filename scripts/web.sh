#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, WebGL 2, Web Audio) and serves it.
#
#   bash scripts/web.sh               build, then serve on http://127.0.0.1:8080/
#   bash scripts/web.sh --lan         serve on every interface (open it on a phone)
#   bash scripts/web.sh --test        build, then run the browser test in headless chromium
#   bash scripts/web.sh --build-only  build and stop
# Options: --port N, --third-party DIR (default ../shared/third_party from the
# repository root, or $HM_THIRD_PARTY). $HM_JOBS limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=serve
host=127.0.0.1
port=8080
third_party=${HM_THIRD_PARTY:-../shared/third_party}
while [ $# -gt 0 ]; do
  case "$1" in
    --test) mode=test ;;
    --build-only) mode=build ;;
    --lan) host=0.0.0.0 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2; shift ;;
    --third-party)
      [ $# -ge 2 ] || { echo "web.sh: --third-party needs a folder" >&2; exit 2; }
      third_party=$2; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port takes a number, not '$port'" >&2; exit 2 ;; esac

extra=(emscripten node-acorn python3)
if [ "$mode" = test ]; then
  extra+=(chromium)
  # npm comes with some node packages (NodeSource's); Debian's would conflict with them.
  command -v npm >/dev/null 2>&1 || extra+=(npm)
fi
bash scripts/setup.sh "${extra[@]}"
# Debian's emcc runs node with acorn from Debian's node folder.
export NODE_PATH=/usr/share/nodejs

# Bullet and Recast/Detour from the upstream archives, checked before they are used.
case "$third_party" in /*) ;; *) third_party="$root/$third_party" ;; esac
if [ ! -d "$third_party" ]; then
  echo "web.sh: no third-party folder at $third_party (see README: the browser build)" >&2
  exit 1
fi
build=$root/build/web
src=$build/third_party
mkdir -p "$src"
while read -r sum name; do
  archive=$third_party/$name
  [ -f "$archive" ] || { echo "web.sh: $archive is missing (see README: the browser build)" >&2; exit 1; }
  echo "$sum  $archive" | sha256sum --check --quiet --strict - ||
    { echo "web.sh: $archive does not have the expected sha256 $sum" >&2; exit 1; }
  dest=$src/${name%%-*}  # bullet3, recastnavigation
  if [ "$(cat "$dest.sha256" 2>/dev/null)" != "$sum" ]; then
    rm -rf "$dest" "$dest.sha256"
    mkdir -p "$dest"
    tar -xzf "$archive" -C "$dest" --strip-components=1 --no-same-owner
    echo "$sum" > "$dest.sha256"
  fi
done < scripts/third_party.sha256

jobs=${HM_JOBS:-$(nproc 2>/dev/null || echo 2)}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHM_TESTS=OFF -DHM_BENCH=OFF \
  -DHM_THIRD_PARTY_SRC="$src" > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"

# The page and only what it loads.
site=$build/site
rm -rf "$site"
mkdir -p "$site"
cp "$build/hollowmay.html" "$site/index.html"
cp "$build/hollowmay.js" "$build/hollowmay.wasm" "$build/hollowmay.data" "$site/"
echo "web.sh: the page is in $site"

case "$mode" in
  build) exit 0 ;;
  test)
    cd web/test
    npm ci --no-audit --no-fund --ignore-scripts >/dev/null
    exec node browser_test.mjs --site "$site" --out "$build"
    ;;
esac

echo "web.sh: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
if [ "$host" = 0.0.0.0 ]; then
  for a in $(hostname -I 2>/dev/null); do
    case "$a" in *:*) ;; *) echo "web.sh: on a phone on the same network: http://$a:$port/" ;; esac
  done
fi
exec python3 -m http.server "$port" --bind "$host" --directory "$site"
