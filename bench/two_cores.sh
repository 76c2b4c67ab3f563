#!/usr/bin/env bash
# Runs a command on two CPUs that none of its threads can leave, for the "two cores" goals of the
# drawing benchmarks.
#
# `taskset` alone is not enough: on AMD Zen machines that report more than one L3 cache, Mesa pins
# the software renderer's threads to the cache group of the thread that draws, every few hundred
# draws, whatever the process's mask. Those threads then run beside it on other CPUs (or pile up on
# one), and a "two core" figure may have had three. A cpuset cgroup bounds every thread the command
# will ever have. Without one (no root, no cpuset controller) the command runs under taskset, and a
# warning says that the figures may be off.
#
# Usage: bench/two_cores.sh [-c CPU,CPU] COMMAND [ARGS...]   (default CPUs: 0,1)
set -euo pipefail
cpus=0,1
if [ "${1:-}" = "-c" ]; then
  cpus=${2:?"two_cores: -c needs a list such as 2,3"}
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: bench/two_cores.sh [-c CPU,CPU] COMMAND [ARGS...]" >&2; exit 2; }
[[ $cpus =~ ^[0-9]+,[0-9]+$ ]] || { echo "two_cores: '$cpus' is not two CPU numbers, such as 2,3" >&2; exit 2; }

# cgroup v2 (a cpuset controller in the unified tree) or v1 (its own cpuset hierarchy).
join() {
  local root=$1 tasks=$2 group
  group="$root/bench-two-cores-${cpus/,/-}"
  mkdir -p "$group" 2>/dev/null || return 1
  echo "$cpus" >"$group/cpuset.cpus" 2>/dev/null || return 1
  # A v1 group takes no task until it is given memory nodes: the parent's.
  if [ -f "$group/cpuset.mems" ] && [ -z "$(cat "$group/cpuset.mems")" ]; then
    local mems
    for mems in "$root/cpuset.mems.effective" "$root/cpuset.effective_mems" "$root/cpuset.mems"; do
      [ -s "$mems" ] && break
    done
    cat "$mems" >"$group/cpuset.mems" 2>/dev/null || return 1
  fi
  echo $$ >"$group/$tasks" 2>/dev/null
}

if { [ -f /sys/fs/cgroup/cgroup.controllers ] && grep -qw cpuset /sys/fs/cgroup/cgroup.subtree_control 2>/dev/null &&
  join /sys/fs/cgroup cgroup.procs; } ||
  { [ -d /sys/fs/cgroup/cpuset ] && join /sys/fs/cgroup/cpuset tasks; }; then
  exec "$@"
fi
echo "two_cores: no cpuset to join; running under taskset, whose bound the renderer's threads may leave" >&2
exec taskset -c "$cpus" "$@"
