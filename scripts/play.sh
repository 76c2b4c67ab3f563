#!/usr/bin/env bash
# Installs what is needed, builds, and plays the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
# With no arguments: the game in a window where there is a display; elsewhere a short headless demo
# in which the bot plays the first levels, one line per level passed, run by the headless front end's
# own executable (it loads no SDL).
if [ "$#" -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/tarnwick-headless --autoplay --levels 3
fi
exec ./build/app/tarnwick "$@"
