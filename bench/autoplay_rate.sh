#!/usr/bin/env bash
# Headless autoplay speed: simulated seconds of play per wall-clock second (goal: at least 500 over
# 200 levels), and the run's peak memory (it should not grow with the number of levels).
# Usage: bench/autoplay_rate.sh [BUILD_DIR] [LEVELS]
set -euo pipefail
build=${1:-build}
levels=${2:-30}
binary="$build/app/tarnwick-headless"
[ -x "$binary" ] || binary="$build/app/tarnwick"  # builds from before the headless executable
out=$(mktemp)
mem=$(mktemp)
trap 'rm -f "$out" "$mem"' EXIT
start=$(date +%s.%N)
/usr/bin/time -o "$mem" -f '%M' "$binary" --headless --autoplay --levels "$levels" --seed 1 2>/dev/null >"$out"
end=$(date +%s.%N)
awk -v wall="$(echo "$end - $start" | bc -l)" -v peak="$(tail -n1 "$mem")" '
  { frames += $NF } END {
    simulated = frames / 60
    printf "levels %d, simulated %.1f s in %.2f s wall: %.0f simulated seconds per wall second, peak memory %.1f MiB\n",
           NR, simulated, wall, simulated / wall, peak / 1024
  }' "$out"
