#!/usr/bin/env bash
# Installs what is needed, builds, and plays the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec ./build/app/tarnwick --headless "$@"
