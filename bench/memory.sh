#!/usr/bin/env bash
# Peak memory (resident high-water mark, VmHWM) of the game in a window against a bare SDL2 + GLES3
# window (bench/bare_window) of the same size, run side by side for the same number of frames, on the
# same driver. The game plays (the bot at the finger) so the frenzy, the blend and the claim are in
# its peak. Budget: the game at most 40 MiB over the bare window at each size.
# Two bare windows are run. The budget is checked against the one that draws a lit triangle a frame:
# a software driver compiles shaders and sets up its binning memory only once something is drawn, and
# that memory is the driver's, paid by any program that draws. The one that only clears is shown
# beside it, for the driver's share.
# Usage: bench/memory.sh [BUILD_DIR] [FRAMES] [RUNS]   (SDL_VIDEODRIVER defaults to offscreen)
set -euo pipefail
build=${1:-build}
frames=${2:-1200}
runs=${3:-3}
budget_mib=40
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The kB of the first "VmHWM N kB" the command prints.
peak_kib() {
  local out kib
  out=$("$@" 2>&1) || { echo "memory: '$*' failed: $out" >&2; return 1; }
  kib=$(grep -o 'VmHWM [0-9]*' <<<"$out" | grep -o '[0-9]*$' | head -n1)
  [ -n "$kib" ] || { echo "memory: '$*' printed no peak memory" >&2; return 1; }
  echo "$kib"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

status=0
echo "peak resident memory, median of $runs runs of $frames frames (driver: $SDL_VIDEODRIVER)"
for size in "540 960" "1080 2340"; do
  read -r w h <<<"$size"
  clear=() bare=() game=()
  for run in $(seq "$runs"); do
    clear+=("$(peak_kib "$build/bench/bare_window" "$w" "$h" "$frames" clear)")
    bare+=("$(peak_kib "$build/bench/bare_window" "$w" "$h" "$frames" draw)")
    game+=("$(peak_kib "$build/app/tarnwick" --seed 7 --autoplay --data-dir "$work/$w-$run" --width "$w" \
      --height "$h" --frames "$frames")")
  done
  c=$(median "${clear[@]}") b=$(median "${bare[@]}") g=$(median "${game[@]}")
  over=$(( (g - b) / 1024 ))
  verdict=ok
  [ "$over" -le "$budget_mib" ] || { verdict="OVER BUDGET ($budget_mib MiB)"; status=1; }
  printf '%4dx%-4d  bare window: clearing %6.1f MiB, drawing %6.1f MiB  tarnwick %6.1f MiB  ' "$w" "$h" \
    "$(bc -l <<<"$c / 1024")" "$(bc -l <<<"$b / 1024")" "$(bc -l <<<"$g / 1024")"
  printf 'over the drawing one %4d MiB  %s  (over the clearing one %d MiB)\n' "$over" "$verdict" \
    $(( (g - c) / 1024 ))
done
exit $status
