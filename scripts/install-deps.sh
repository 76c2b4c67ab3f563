#!/usr/bin/env bash
# Installs everything the game needs to build, run and test on a fresh Debian machine.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgles-dev libegl-dev libbullet-dev libglm-dev
  libfmt-dev libspdlog-dev libcli11-dev nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libcpp-httplib-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb fonts-dejavu-core
  clang-format
)
# .NET's serializer (Mono) is the peer the save-file interop tests talk to.
mono_packages=(mono-runtime mono-mcs)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
    echo "install-deps: run as root or install sudo" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y "${packages[@]}"
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${mono_packages[@]}"
