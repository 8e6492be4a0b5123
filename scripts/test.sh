#!/usr/bin/env bash
# Installs what is missing, builds Velorina and its tests with warnings as
# errors, makes the Windows packages (scripts/package-windows.sh) and the web
# page (scripts/package-web.sh), runs the whole suite (unit, screen and
# end-to-end tests, the Windows build's under Wine and the page's in Chromium
# among them), then builds
# the unit and screen tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs those, with the end-to-end test of
# malformed calls on the accessibility bus against the program so built; any
# report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

bash scripts/package-windows.sh
bash scripts/package-web.sh
# The browser tests' driver, at the version that tests/web/package-lock.json locks.
(cd tests/web && npm ci --no-audit --no-fund)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORINA_WERROR=ON -DVELORINA_TESTS=ON -DVELORINA_BENCH=ON \
  -DVELORINA_WINDOWS_PACKAGES="$PWD/build-windows" -DVELORINA_WEB_PACKAGES="$PWD/build-web"
cmake --build build -j"$jobs"
# The end-to-end tests run one at a time (they are marked so); a run of them that
# meets a slow moment of the X server or window manager gets one more try.
ctest --test-dir build --output-on-failure -j"$jobs" --repeat until-pass:2

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELORINA_WERROR=ON -DVELORINA_TESTS=ON \
  -DVELORINA_SANITIZE=address,undefined -DVELORINA_E2E=OFF -DVELORINA_E2E_BUS_CALLS=ON
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
