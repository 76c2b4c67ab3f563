#!/usr/bin/env bash
# The conventions the machine checks, run after the test suite: every tracked source file formatted
# with the repository's clang-format, the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the `debug` preset), a minute of fuzzing the save reader, and a short
# content mutation run under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "check: formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"

echo "check: sanitizer build and suite"
cmake --preset debug >/dev/null
cmake --build --preset debug
# The only leak allowed is the GL driver's own (see the file); any other leak, overflow or undefined
# behaviour fails the run.
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export SDL_AUDIODRIVER=dummy
ctest --preset debug

echo "check: fuzzing the save reader"
./scripts/fuzz.sh 60
echo "check: damaged content folders under the sanitizers"
./scripts/fuzz-content.sh 200 1 debug
echo "check: passed"
