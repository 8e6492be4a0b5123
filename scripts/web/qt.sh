#!/usr/bin/env bash
# Builds Qt for the web (WebAssembly) from Debian's own qt6-base source, the same version as the host's Qt
# (whose moc and rcc the build uses), with Debian's emscripten and only what Velorina needs. The result is
# kept outside the repository, under a key made of the version, the options and the toolchain, so a second
# run, or CI on the same machine, skips the build. Prints the Qt prefix as its last line.
#
#   VELORINA_WEB_CACHE   where the web Qt is kept (default: ~/.cache/velorina-web)
#   VELORINA_JOBS        parallel compile jobs (default: the number of cores)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
web_cache="${VELORINA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorina-web}"
jobs="${VELORINA_JOBS:-$(nproc)}"
mkdir -p "$web_cache"
source "$repo/scripts/web/emsdk.sh"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"

# Static and without threads, as Qt builds for the web by default. OpenGL stays: the web platform plugin
# draws through WebGL and does not build without it.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF -DFEATURE_thread=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_freetype=OFF
)

key="$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$emscripten_toolchain";
          emcc --version | head -n1; } | sha256sum | cut -c1-12)"
prefix="$web_cache/qt-$version-$key"

exec 9>"$web_cache/.lock"
flock 9  # one build at a time; a second run waits for the first and then uses its result

if [ -f "$prefix/.complete" ]; then
  echo "qt: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$web_cache/work-$key"
# A configure that once ran with other options keeps some of them: every build starts clean.
rm -rf "$work" "$prefix"
bash "$repo/scripts/qt-source.sh" "$version" "$work"

echo "qt: building $version for the web into $prefix" >&2
cmake -S "$work/src/qtbase" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2
# Qt's licence texts and Debian's record of its source, for the page's notice.
mkdir -p "$prefix/licenses"
cp "$work/src/qtbase/LICENSES"/*.txt "$prefix/licenses/"
cp "$work/src/qtbase/debian/copyright" "$prefix/licenses/debian-copyright"
cp "$work/src"/qt6-base_*.dsc "$prefix/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
