#!/usr/bin/env bash
# Runs the save reader's fuzz harness for a bounded time; exits non-zero if it finds a crash, a sanitizer
# report, a hang (10 s on one input) or an allocation over 8 MB, and leaves that input in the run's
# artifacts folder. With clang installed it runs the coverage-guided libFuzzer build (preset fuzz),
# otherwise the standalone driver of the sanitizer build (preset debug).
#
#   scripts/fuzz.sh [seconds] [libfuzzer|driver]     (default: 60 seconds, libFuzzer when clang++ is there)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
engine="${2:-auto}"
# shellcheck source=lib/whole-number.sh
. scripts/lib/whole-number.sh
whole_number "$seconds" 1 "fuzz: the time must be a whole number of seconds, at least 1 (got '$seconds')"
if [ "$engine" = auto ]; then
  if command -v clang++ >/dev/null 2>&1; then engine=libfuzzer; else engine=driver; fi
fi

seeds=tests/fuzz/corpus
case "$engine" in
  libfuzzer)
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz >/dev/null
    work=build-fuzz/fuzz-run
    # New inputs libFuzzer finds go to the work corpus, which later runs start from; the seeds stay as they are.
    mkdir -p "$work/corpus" "$work/artifacts"
    command=(build-fuzz/tests/fuzz/save_decode_fuzzer "-max_total_time=$seconds" -malloc_limit_mb=8
      -rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1 "-artifact_prefix=$work/artifacts/"
      "$work/corpus" "$seeds")
    ;;
  driver)
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target save_decode_fuzz_driver >/dev/null
    work=build-debug/fuzz-run
    mkdir -p "$work/artifacts"
    command=(build-debug/tests/fuzz/save_decode_fuzz_driver "-max_total_time=$seconds" -timeout=10 -max_len=65536
      "-artifact_prefix=$work/artifacts/" "$seeds")
    ;;
  *)
    echo "fuzz: the engine is libfuzzer or driver (got '$engine')" >&2
    exit 2
    ;;
esac

log="$work/fuzz.log"
echo "fuzz: $engine for $seconds s; log in $log"
if "${command[@]}" >"$log" 2>&1; then
  grep -E '^(Done |stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)|fuzz driver:)' \
    "$log" || true
  echo "fuzz: no crash, hang or oversized allocation"
else
  status=$?
  tail -n 40 "$log" >&2
  echo "fuzz: FAILED (exit $status); the input is in $work/artifacts/" >&2
  exit 1
fi
