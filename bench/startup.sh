#!/usr/bin/env bash
# Time from process start to the first frame on screen: the game against a bare SDL2 + GLES3 window
# (bench/bare_window) in the same run, on the same driver. Both print the wall-clock moment their
# first frame was swapped; the start is taken just before each process is launched.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (SDL_VIDEODRIVER defaults to offscreen: no display needed)
set -euo pipefail
build=${1:-build}
runs=${2:-10}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Milliseconds from launch to the "first frame drawn at N ns" line of one run of the command given.
first_frame_ms() {
  local start out stamp
  start=$(date +%s%N)
  out=$("$@" 2>&1) || { echo "startup: '$*' failed: $out" >&2; return 1; }
  stamp=$(grep -o 'first frame drawn at [0-9]*' <<<"$out" | grep -o '[0-9]*$' | head -n1)
  [ -n "$stamp" ] || { echo "startup: '$*' printed no first-frame time" >&2; return 1; }
  echo $(( (stamp - start) / 1000 ))  # microseconds
}

summary() {  # name, then microsecond samples
  local name=$1; shift
  printf '%s\n' "$@" | sort -n | awk -v name="$name" '
    { v[NR] = $1; sum += $1 }
    END { printf "%-12s mean %7.1f ms  median %7.1f ms  min %7.1f ms  (%d runs)\n",
          name, sum / NR / 1000, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, NR }'
}

bare=() game=()
for _ in $(seq "$runs"); do
  bare+=("$(first_frame_ms "$build/bench/bare_window")")
  game+=("$(first_frame_ms "$build/app/tarnwick" --data-dir "$data" --frames 1)")
done
echo "first frame after process start (driver: $SDL_VIDEODRIVER)"
summary "bare window" "${bare[@]}"
summary "tarnwick" "${game[@]}"
