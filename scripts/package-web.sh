#!/usr/bin/env bash
# Makes Velorina's web page in build-web/: builds Qt for the web once (scripts/web/qt.sh keeps it outside the
# repository), builds the program and its unit tests with Debian's emscripten, then makes
#   Velorina-VERSION-web.zip   the page: index.html, velorina.js, velorina.wasm, LEGGIMI.txt, the licences.
# The bare Qt page of the start-up figures is built beside the program, against the same Qt.
#
#   VELORINA_JOBS   parallel compile jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
repo="$PWD"
umask 022
export VELORINA_JOBS="${VELORINA_JOBS:-$(nproc)}"

qt="$(bash scripts/web/qt.sh | tail -n1)"
web_cache="$(dirname "$qt")"
source scripts/web/emsdk.sh
out=build-web
build="$out/build"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DVELORINA_WERROR=ON -DVELORINA_TESTS=ON -DVELORINA_E2E=OFF
cmake --build "$build" -j"$VELORINA_JOBS"

version="$(sed -n 's/^project(velorina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
page="$build/page"
rm -rf "$page" "$out"/Velorina-*-web.zip
mkdir -p "$page/licenses"
wasm_bytes="$(stat -c %s "$build/app/velorina.wasm")"
sed -e "s/@VELORINA_VERSION@/$version/g" -e "s/@VELORINA_WASM_BYTES@/$wasm_bytes/g" \
  packaging/web/index.html >"$page/index.html"
cp "$build/app/velorina.js" "$build/app/velorina.wasm" "$page/"
convert resources/moon-32.xpm "$page/velorina.png"
sed "s/@VELORINA_VERSION@/$version/g" packaging/web/LEGGIMI.txt >"$page/LEGGIMI.txt"
cp LICENSE "$page/LICENSE.txt"
cp "$qt/licenses/LGPL-3.0-only.txt" "$page/licenses/Qt-LGPL-3.0.txt"
cp "$qt/licenses/GPL-3.0-only.txt" "$page/licenses/Qt-GPL-3.0.txt" 2>/dev/null || true
cp "$qt"/qt6-base_*.dsc "$page/licenses/"
{ cat <<'NOTE'
The page's fonts "Velorina Page Sans", "Velorina Page Sans Narrow" and "Velorina Page Serif" are changed copies
of Debian's fonts-liberation faces (Sans Regular and Bold, Sans Narrow Regular, Serif Regular and Bold): cut
down to the Latin letters, punctuation and signs by scripts/web/page-font.py, and renamed, as the licence
below asks of a changed face. The unchanged faces are Debian's fonts-liberation package.

NOTE
  cat /usr/share/doc/fonts-liberation/copyright; } >"$page/licenses/fonts-liberation.txt"
(cd "$page" && zip -q -X -r "$repo/$out/Velorina-$version-web.zip" .)
(cd "$out" && sha256sum "Velorina-$version-web.zip" >SHA256SUMS)
echo "page:"
ls -l "$out/Velorina-$version-web.zip"
