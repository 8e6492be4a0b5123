#!/usr/bin/env bash
# Makes Velorina's Windows packages in build-windows/: cross-builds Qt once (scripts/windows/qt.sh keeps it
# outside the repository), cross-builds the program in Release with MinGW-w64, then makes with
# scripts/windows/package.sh
#   Velorina-VERSION-win64.zip         the portable folder,
#   Velorina-VERSION-win64-setup.exe   the NSIS installer,
#   Velorina-VERSION-win64.msi         the Windows Installer package, made with wixl,
#   SHA256SUMS                         the checksums of the three,
# signed when the environment names a certificate (VELORINA_SIGN_PKCS12 and VELORINA_SIGN_PASSWORD_FILE,
# see scripts/windows/sign.sh).
# The bare Qt window of the start-up figures is built beside the program, against the same Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${VELORINA_JOBS:-$(nproc)}"  # VELORINA_JOBS: a machine shared with other builds
umask 022

qt="$(bash scripts/windows/qt.sh | tail -n1)"
out=build-windows
build="$out/build"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DVELORINA_WERROR=ON -DVELORINA_TESTS=OFF -DVELORINA_E2E=OFF
cmake --build "$build" -j"$jobs"

bash scripts/windows/package.sh "$build" "$out"
echo "packages:"
ls -l "$out"/Velorina-* "$out"/SHA256SUMS
