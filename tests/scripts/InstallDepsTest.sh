#!/usr/bin/env bash
# The set-up script against stand-ins for Debian's package tools: it asks for nothing when all is
# installed (so a user without root gets through), asks only for what is missing, and waits for the
# package lock rather than failing when another install holds it.
# Usage: InstallDepsTest.sh path/to/install-deps.sh
set -uo pipefail
script="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-install-deps-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Every package the script names, read from the script itself, is "installed" unless listed in
# $missing; `id -u` answers $uid; apt-get and sudo only write down how they were called.
stage() {
  local uid="$1" with_sudo="$2" missing="$3"
  rm -rf "$work/bin" "$work/calls"
  mkdir -p "$work/bin"
  ln -s "$(command -v env)" "$work/bin/env"
  cat >"$work/bin/id" <<STUB
#!$BASH
echo $uid
STUB
  cat >"$work/bin/dpkg-query" <<STUB
#!$BASH
for p in $missing; do [ "\${!#}" = "\$p" ] && { echo "dpkg-query: no packages found matching \$p" >&2; exit 1; }; done
printf 'install ok installed'
STUB
  cat >"$work/bin/apt-get" <<STUB
#!$BASH
echo "apt-get \$*" >>"$work/calls"
STUB
  if [ "$with_sudo" = yes ]; then
    cat >"$work/bin/sudo" <<STUB
#!$BASH
echo "sudo" >>"$work/calls"
exec "\$@"
STUB
  fi
  chmod +x "$work/bin"/*
}

run() { PATH="$work/bin" "$BASH" "$script" >"$work/out" 2>&1; }
calls() { cat "$work/calls" 2>/dev/null; }

# Everything there, no root, no sudo: nothing to do, and success.
stage 1000 no ""
if ! run; then fail "all installed, no root: exited non-zero: $(cat "$work/out")"; fi
if [ -n "$(calls)" ]; then fail "all installed: the package tools were called: $(calls)"; fi

# One package missing, as root: only that one is installed, and every apt-get waits for the lock.
stage 0 no "libglm-dev"
if ! run; then fail "root, one missing: exited non-zero: $(cat "$work/out")"; fi
if ! calls | grep -q '^apt-get .*install -y libglm-dev$'; then fail "root, one missing: not installed alone: $(calls)"; fi
if calls | grep -v -q 'DPkg::Lock::Timeout=600'; then fail "an apt-get does not wait for the lock: $(calls)"; fi
if ! calls | grep -q '^apt-get .*update'; then fail "the package lists are not updated: $(calls)"; fi
if calls | grep -q 'mono'; then fail "installed Mono, which is there: $(calls)"; fi

# Mono missing, no root but sudo: through sudo, Mono without its recommendations.
stage 1000 yes "mono-mcs"
if ! run; then fail "sudo, Mono missing: exited non-zero: $(cat "$work/out")"; fi
if ! calls | grep -q '^sudo$'; then fail "sudo, Mono missing: sudo not used: $(calls)"; fi
if ! calls | grep -q '^apt-get .*install -y --no-install-recommends mono-mcs$'; then
  fail "sudo, Mono missing: not installed: $(calls)"
fi

# Something missing, no root, no sudo: refused, naming what is missing.
stage 1000 no "libfmt-dev"
if run; then fail "missing without root or sudo: exited 0"; fi
if ! grep -q 'libfmt-dev' "$work/out"; then fail "missing without root: the package is not named: $(cat "$work/out")"; fi
if [ -n "$(calls)" ]; then fail "missing without root: the package tools were called: $(calls)"; fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "install-deps: all cases pass"
