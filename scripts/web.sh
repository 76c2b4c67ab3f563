#!/usr/bin/env bash
# Builds the game as a web page: a folder of static files in build-web/page (index.html, the script,
# the wasm and the packed content). Installs what it needs first (emscripten, Chromium for the page's
# test, Bullet's source, the test's npm packages); with everything in place it needs neither root
# nor the network. `--serve [PORT]` then serves the page on loopback (default 8080) until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# The nodesource build of node does not look in Debian's module folder, where emscripten's own
# helpers (acorn) are installed.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
out=$root/build-web
serve_port=
if [ "${1:-}" = "--serve" ]; then serve_port=${2:-8080}; fi

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed"* ]]; }
sudo_cmd=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); fi
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# Chromium and the npm client run the page's test; dpkg-dev unpacks source packages. The header-only
# libraries and the fonts are the desktop's own packages, used by the page as they are.
packages=(emscripten chromium dpkg-dev npm python3 cmake fonts-dejavu-core
  libfmt-dev libspdlog-dev nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev)
need=()
for p in "${packages[@]}"; do
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  installed "$p" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  "${apt[@]}" update
  "${apt[@]}" install -y "${need[@]}"
fi

# Bullet for the web is compiled here from Debian's own source of the version the desktop links.
bullet_src=$out/third_party/bullet-src
bullet_prefix=$out/third_party/bullet
if [ ! -f "$bullet_prefix/lib/libBulletDynamics.a" ]; then
  if [ ! -d "$bullet_src" ]; then
    ./scripts/web-bullet-source.sh "$out/third_party"
  fi
  emcmake cmake -S "$bullet_src" -B "$out/third_party/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$bullet_prefix" -DCMAKE_CXX_FLAGS="-pthread" -DCMAKE_C_FLAGS="-pthread" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$out/third_party/bullet-build" -j3 --target BulletDynamics BulletCollision LinearMath
  # Only the three libraries the engine links are built, so they and their headers are put in place
  # here (Bullet's own install step wants every library it knows).
  mkdir -p "$bullet_prefix/lib" "$bullet_prefix/include/bullet"
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$out/third_party/bullet-build/src/$lib/lib$lib.a" "$bullet_prefix/lib/"
  done
  (cd "$bullet_src/src" && find . -name '*.h' -exec cp --parents {} "$bullet_prefix/include/bullet/" \;)
fi

# The page's test drives it with Playwright; its packages are pinned by the lockfile.
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF \
  -DTARNWICK_WEB_BULLET="$bullet_prefix" >/dev/null
cmake --build "$out" -j3 --target tarnwick_web
echo "web: the page is in $out/page:"
(cd "$out/page" && wc -c index.html tarnwick.js tarnwick.worker.js tarnwick.wasm tarnwick.data)

if [ -n "$serve_port" ]; then
  echo "web: open http://127.0.0.1:$serve_port/ (Ctrl-C stops)"
  exec node "$root/tests/web/serve.mjs" "$out/page" "$serve_port"
fi
