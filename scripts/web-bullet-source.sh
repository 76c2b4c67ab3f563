#!/usr/bin/env bash
# Fetches Debian's source package of Bullet into DIR/bullet-src. apt needs a deb-src entry for it: when
# there is none, one is added for the archive and release this machine already installs from.
# Usage: web-bullet-source.sh DIR
set -euo pipefail
dir=$1
sudo_cmd=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); fi
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
mkdir -p "$dir"
cd "$dir"

if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
  # The first deb822 stanza (or one-line entry) that names Debian's main archive gives URI and suite.
  uri=$(grep -h -m1 -E '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | awk '{print $2}' || true)
  suite=$(grep -h -m1 -E '^Suites:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | awk '{print $2}' || true)
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    read -r uri suite < <(awk '$1 == "deb" && $0 !~ /security/ {print $2, $3; exit}' /etc/apt/sources.list)
  fi
  if [ -z "$uri" ] || [ -z "$suite" ]; then
    echo "web: cannot tell which archive this machine uses; add a deb-src entry and run again" >&2
    exit 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$uri" "$suite" \
    /usr/share/keyrings/debian-archive-keyring.gpg |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tarnwick-bullet-src.sources >/dev/null
  "${apt[@]}" update
fi
apt-get source --download-only bullet
# dpkg-source unpacks it with Debian's patches applied, as the desktop's library was built.
rm -rf bullet-src
dpkg-source --no-check -x bullet_*.dsc bullet-src >/dev/null
