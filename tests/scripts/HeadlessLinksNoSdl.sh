#!/usr/bin/env bash
# The headless front end's executable must load no SDL and nothing of a desktop session.
# Usage: HeadlessLinksNoSdl.sh BINARY
set -euo pipefail
libs=$(ldd "$1")
if grep -Ei 'libSDL|libX11|libwayland|libpulse|libdbus|libGLES|libEGL' <<<"$libs"; then
  echo "$1 loads window or audio libraries (above)" >&2
  exit 1
fi
echo "$(wc -l <<<"$libs") libraries, none of a window or sound"
