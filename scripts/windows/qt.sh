#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows from Debian's own qt6-base source, the same version as the host's Qt
# (whose moc, rcc and uic the cross-build uses), with only what Velorina needs. The result is kept outside
# the repository, under a key made of the version, the options and the toolchain, so a second run, or CI on
# the same machine, skips the build. Prints the Qt prefix as its last line.
#
#   VELORINA_WINDOWS_CACHE   where the cross-built Qt is kept (default: ~/.cache/velorina-windows)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
cache="${VELORINA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorina-windows}"
jobs="$(nproc)"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"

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

key="$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain";
          x86_64-w64-mingw32-g++-posix --version | head -n1; } | sha256sum | cut -c1-12)"
prefix="$cache/qt-$version-$key"

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9  # one build at a time; a second run waits for the first and then uses its result

if [ -f "$prefix/.complete" ]; then
  echo "qt: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
bash "$repo/scripts/qt-source.sh" "$version" "$work"

echo "qt: building $version for Windows into $prefix" >&2
cmake -S "$work/src/qtbase" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2
# Qt's licence texts and Debian's record of its source, for the packages' notice.
mkdir -p "$prefix/licenses"
cp "$work/src/qtbase/LICENSES"/*.txt "$prefix/licenses/"
cp "$work/src/qtbase/debian/copyright" "$prefix/licenses/debian-copyright"
cp "$work/src"/qt6-base_*.dsc "$prefix/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
