#!/usr/bin/env bash
# Installs what is missing (nothing, and so no root, once it is all there), builds, and runs the
# whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
# Tests never open an audio device or a real window.
export SDL_AUDIODRIVER=dummy
ctest --preset default
