#!/usr/bin/env bash
# Builds Velorina for release in build-package/, makes the Debian package with
# cpack and checks it with lintian, which must report no error. The package is
# left in build-package/, named velorina_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
umask 022

# Debian's own packages are built with these hardening and optimisation flags.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVELORINA_WERROR=ON -DVELORINA_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build-package -j"$jobs"
rm -f build-package/velorina_*.deb
(cd build-package && cpack -G DEB)

deb="$(ls build-package/velorina_*.deb)"
lintian --fail-on error "$deb"
echo "package: $deb"
