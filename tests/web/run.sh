#!/usr/bin/env bash
# The web page's test, as ctest runs it: rebuilds the page (scripts/web.sh's build folder, so the test
# sees the code as it is), checks the web's library stand-ins and the fetch client, plays the game's page in
# headless Chromium, then reads the page's save file back with the desktop build's --dump-save. Skipped (exit 77) unless scripts/web.sh has installed emscripten,
# Chromium, Bullet's build and the test's npm packages: CI runs without them.
# Usage: run.sh SOURCE_DIR TARNWICK_BINARY
set -euo pipefail
source_dir=$1
tarnwick=$2
skip() {
  echo "skipped: $1 (run ./scripts/web.sh once to install it)"
  exit 77
}
command -v emcc >/dev/null 2>&1 || skip "no emscripten"
command -v chromium >/dev/null 2>&1 || skip "no Chromium"
command -v node >/dev/null 2>&1 || skip "no node"
[ -f "$source_dir/build-web/third_party/bullet/lib/libBulletDynamics.a" ] || skip "no Bullet built for the web"
[ -d "$source_dir/tests/web/node_modules/playwright-core" ] || skip "no Playwright"

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$source_dir/build-web/CMakeCache.txt" ]; then
  emcmake cmake -S "$source_dir" -B "$source_dir/build-web" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_TESTS=OFF \
    -DTARNWICK_BUILD_BENCH=OFF -DTARNWICK_WEB_BULLET="$source_dir/build-web/third_party/bullet" >/dev/null
fi
cmake --build "$source_dir/build-web" -j3 --target tarnwick_web web_fetch_check web_library_gaps_check >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-web-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
# What the web's C++ library lacks, filled in as the standard has it; then the browser's fetch behind
# the sdk's HTTP interface, on a page of its own.
node "$source_dir/build-web/library-gaps/check.js"
node "$source_dir/tests/web/fetch.mjs" "$source_dir/build-web/fetch-check"
node "$source_dir/tests/web/play.mjs" "$source_dir/build-web/page" "$work/mirelake.vesk"
# The page's save is the desktop's format: the desktop reads the level and coins the page reached.
"$tarnwick" --dump-save "$work/mirelake.vesk" >"$work/save.json"
grep -q '"coins": *[1-9]' "$work/save.json" || { echo "the page's save has no coins:"; cat "$work/save.json"; exit 1; }
echo "the desktop build reads the page's save"
