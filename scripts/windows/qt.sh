#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows from Debian's own qt6-base source with only what Velorina needs, once
# (scripts/qt-build.sh keeps it under its key). Prints the Qt prefix as its last line.
#
#   VELORINA_WINDOWS_CACHE   where the cross-built Qt is kept (default: ~/.cache/velorina-windows)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
cache="${VELORINA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorina-windows}"
jobs="$(nproc)"
source "$repo/scripts/qt-build.sh"

# Shared libraries, as the licence of Qt's LGPL part asks; what the program does not use is left out.
# The dfsg source has no wintab.h, so tablet events go; the Windows platform plugin of 6.4 does not
# compile without OpenGL, so that stays.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_freetype=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_openssl=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)

qt_build_cached "$cache" "$toolchain" x86_64-w64-mingw32-g++-posix Windows "$jobs" "${options[@]}"
