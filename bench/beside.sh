#!/usr/bin/env bash
# Times this build beside another revision's, in turn, so that a goal set against "the code as it was"
# is read as a ratio taken in one run rather than against a figure from another day or machine.
# Shared hosts drift by 2x within an hour; a pair measured back to back drifts far less.
#
#   frame     the 540x960 frenzy frame (render_bench, on two cores via two_cores.sh): the mean of each,
#             as older revisions report only that, and this build's median and 99th percentile
#   autoplay  headless autoplay over 200 levels (autoplay_rate.sh, on one core): simulated seconds per
#             wall second of each
#
# The other revision is built in a temporary worktree, removed on exit; this one is taken from build/
# (built first if needed). Each round prints one line; the last line is the median ratio.
#
# Usage: bench/beside.sh [-c CPU,CPU] [-r ROUNDS] REVISION frame|autoplay
set -euo pipefail
cd "$(dirname "$0")/.."
cpus=2,3
rounds=8
while getopts "c:r:" opt; do
  case $opt in
    c) cpus=$OPTARG ;;
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: bench/beside.sh [-c CPU,CPU] [-r ROUNDS] REVISION frame|autoplay" >&2; exit 2; }
revision=$1
what=$2
case $what in
  frame | autoplay) ;;
  *) echo "beside: '$what' is neither frame nor autoplay" >&2; exit 2 ;;
esac
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "beside: rounds must be a whole number above 0" >&2; exit 2; }
commit=$(git rev-parse --verify --quiet "$revision^{commit}") || { echo "beside: no revision '$revision'" >&2; exit 2; }

other=$(mktemp -d)
cleanup() { git worktree remove --force "$other" 2>/dev/null || rm -rf "$other"; }
trap cleanup EXIT
git worktree add --detach --quiet "$other" "$commit"
echo "beside: building ${commit:0:10} in $other" >&2
# What the case runs in the tree given: autoplay_rate.sh takes the headless executable where a revision
# has one and `tarnwick --headless` before it existed.
build_for_case() {
  (
    cd "$1"
    cmake --preset default >/dev/null
    local target=render_bench
    if [ "$what" = autoplay ]; then
      target=tarnwick
      local known
      known=$(cmake --build --preset default --target help)
      if grep -qw tarnwick-headless <<<"$known"; then target=tarnwick-headless; fi
    fi
    cmake --build --preset default --target "$target" >/dev/null
  )
}
build_for_case "$other"
build_for_case .

# The 540x960 case under either revision's name for it.
frame_filter='^BM_FrenzyFrameDrawn/(w:540/h:960/)?msaa:0/'
frame() { bench/two_cores.sh -c "$cpus" "$1/bench/render_bench" --benchmark_filter="$frame_filter" 2>/dev/null | grep '^BM_'; }
counter() { grep -o "$1=[0-9.]*" <<<"$2" | cut -d= -f2; }
rate() { taskset -c "${cpus%%,*}" bench/autoplay_rate.sh "$1" 200 | sed -E 's/.*: ([0-9]+) simulated seconds per wall second.*/\1/'; }

ratios=()
for ((i = 1; i <= rounds; ++i)); do
  if [ "$what" = frame ]; then
    before=$(frame "$other/build" | awk '{print $2}')
    now=$(frame build)
    mean=$(awk '{print $2}' <<<"$now")
    ratio=$(awk -v a="$mean" -v b="$before" 'BEGIN { printf "%.3f", a / b }')
    echo "$(date +%T) before ${before} ms, now ${mean} ms (median $(counter medianMs "$now"), 99th $(counter p99Ms "$now")): now/before $ratio"
  else
    before=$(rate "$other/build")
    now=$(rate build)
    ratio=$(awk -v a="$now" -v b="$before" 'BEGIN { printf "%.3f", a / b }')
    echo "$(date +%T) before $before, now $now simulated seconds per wall second: now/before $ratio"
  fi
  ratios+=("$ratio")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END {
  m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "median now/before over %d rounds: %.3f (%.3f to %.3f)\n", NR, m, r[1], r[NR] }'
