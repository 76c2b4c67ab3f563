#!/usr/bin/env bash
# Start-up and peak memory of a headless run: `tarnwick --headless` (the window front end's binary,
# which loads SDL and what it brings) against `tarnwick-headless` (the headless front end alone),
# alternately in one run. Each run boots the game, plays one frame and exits.
# Usage: bench/headless_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Wall-clock microseconds and peak resident kilobytes of one run, as "us kb": timed bare, then run
# again under /usr/bin/time for its peak memory.
one_run() {
  local out
  out=$(/usr/bin/time -f '%e %M' "$@" --data-dir "$data" --frames 1 2>&1 >/dev/null | tail -n1)
  local start end
  start=$(date +%s%N)
  "$@" --data-dir "$data" --frames 1 >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) ${out#* }"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], NR }'; }

summary() {  # name, then "us kb" samples
  local name=$1; shift
  local t m
  t=$(printf '%s\n' "$@" | cut -d' ' -f1 | median)
  m=$(printf '%s\n' "$@" | cut -d' ' -f2 | median)
  awk -v name="$name" -v t="$t" -v m="$m" 'BEGIN {
    split(t, a, " "); split(m, b, " ")
    printf "%-20s start to exit: median %6.1f ms, min %6.1f ms   peak memory: median %6.1f MiB   (%d runs)\n",
           name, a[1] / 1000, a[2] / 1000, b[1] / 1024, a[3] }'
}

window=() headless=()
"$build/app/tarnwick-headless" --data-dir "$data" --frames 1 >/dev/null 2>&1  # first-run save written
for _ in $(seq "$runs"); do
  window+=("$(one_run "$build/app/tarnwick" --headless)")
  headless+=("$(one_run "$build/app/tarnwick-headless")")
done
echo "libraries loaded: tarnwick $(ldd "$build/app/tarnwick" | wc -l), tarnwick-headless $(ldd "$build/app/tarnwick-headless" | wc -l)"
summary "tarnwick --headless" "${window[@]}"
summary "tarnwick-headless" "${headless[@]}"
