#!/usr/bin/env bash
# The content mutation run: CASES damaged copies of content/, each booted and played for two levels by the
# autoplay bot (half of them from a later level); exits non-zero if a folder crashes, trips a sanitizer,
# hangs, outgrows its memory bound, is refused without naming its file, or loads and leaves a level that
# can neither be passed nor lost. Its time grows with CASES: about 2 s per 100 cases in the release build
# on three processes, once built.
#
#   scripts/fuzz-content.sh CASES [SEED] [release|debug]   (default: seed 1, the release build)
#
# A bad case is printed with the command that replays it, and its folder is kept under $TMPDIR (or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

cases="${1:-}"
seed="${2:-1}"
build="${3:-release}"
# shellcheck source=lib/whole-number.sh
. scripts/lib/whole-number.sh
whole_number "$cases" 1 "fuzz-content: CASES must be a whole number of at least 1 (got '$cases')"
whole_number "$seed" 0 "fuzz-content: SEED must be a whole number (got '$seed')"

case "$build" in
  release)
    cmake --preset default >/dev/null
    cmake --build build -j3 --target content_mutation_driver >/dev/null
    driver="build/tests/fuzz/content_mutation_driver"
    limits=(--timeout 120 --memory-mb 1024)
    ;;
  debug)
    cmake --preset debug >/dev/null
    cmake --build build-debug -j3 --target content_mutation_driver >/dev/null
    driver="build-debug/tests/fuzz/content_mutation_driver"
    # The sanitizers run several times slower and keep shadow memory of their own.
    limits=(--timeout 600 --memory-mb 3072)
    ;;
  *)
    echo "fuzz-content: the build is release or debug (got '$build')" >&2
    exit 2
    ;;
esac

# Half the cases start at a later level of the save the bot leaves after 20 levels, where the harder
# obstacles are drawn.
exec "$driver" --content content --record tests/fuzz/corpus/bot-level20.bin --cases "$cases" --seed "$seed" \
  --jobs 3 "${limits[@]}"
