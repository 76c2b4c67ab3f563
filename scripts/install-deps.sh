#!/usr/bin/env bash
# Installs everything the game needs to build, run and test on a fresh Debian machine. Only what is
# missing is asked for: with everything in place it needs neither root nor the network.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgles-dev libegl-dev libbullet-dev libglm-dev
  libfmt-dev libspdlog-dev libcli11-dev nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libcpp-httplib-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb fonts-dejavu-core
  clang-format
  # clang and its sanitizer runtimes: the save reader's libFuzzer build (scripts/fuzz.sh); g++ has none.
  clang libclang-rt-dev
)
# .NET's serializer (Mono) is the peer the save-file interop tests talk to.
mono_packages=(mono-runtime mono-mcs)

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed"* ]]; }
missing() {
  local p
  for p in "$@"; do installed "$p" || printf '%s\n' "$p"; done
}
mapfile -t need < <(missing "${packages[@]}")
mapfile -t need_mono < <(missing "${mono_packages[@]}")
if [ "${#need[@]}" -eq 0 ] && [ "${#need_mono[@]}" -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
    echo "install-deps: missing ${need[*]} ${need_mono[*]}; run as root or install sudo" >&2
    exit 1
  fi
fi

# Another install (an unattended upgrade, a second terminal) may hold the package lock for a while:
# wait for it rather than fail. env carries the frontend setting through sudo, which drops it.
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update
if [ "${#need[@]}" -gt 0 ]; then "${apt[@]}" install -y "${need[@]}"; fi
if [ "${#need_mono[@]}" -gt 0 ]; then "${apt[@]}" install -y --no-install-recommends "${need_mono[@]}"; fi
