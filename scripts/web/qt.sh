#!/usr/bin/env bash
# Builds Qt for the web (WebAssembly) from Debian's own qt6-base source with Debian's emscripten and only what
# Velorina needs, once (scripts/qt-build.sh keeps it under its key). Prints the Qt prefix as its last line.
#
#   VELORINA_WEB_CACHE   where the web Qt is kept (default: ~/.cache/velorina-web)
#   VELORINA_JOBS        parallel compile jobs (default: the number of cores)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
web_cache="${VELORINA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorina-web}"
jobs="${VELORINA_JOBS:-$(nproc)}"
mkdir -p "$web_cache"
source "$repo/scripts/web/emsdk.sh"
source "$repo/scripts/qt-build.sh"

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

qt_build_cached "$web_cache" "$emscripten_toolchain" emcc "the web" "$jobs" "${options[@]}"
