#!/usr/bin/env bash
# Headless autoplay speed: simulated seconds of play per wall-clock second (goal: at least 100).
# Usage: bench/autoplay_rate.sh [BUILD_DIR] [LEVELS]
set -euo pipefail
build=${1:-build}
levels=${2:-30}
out=$(mktemp)
start=$(date +%s.%N)
"$build/app/tarnwick" --headless --autoplay --levels "$levels" --seed 1 2>/dev/null >"$out"
end=$(date +%s.%N)
awk -v wall="$(echo "$end - $start" | bc -l)" '
  { frames += $NF } END {
    simulated = frames / 60
    printf "levels %d, simulated %.1f s in %.2f s wall: %.0f simulated seconds per wall second\n", NR, simulated, wall, simulated / wall
  }' "$out"
rm -f "$out"
