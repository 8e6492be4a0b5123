#!/usr/bin/env bash
# Installs what is missing, builds Velorina and its tests with warnings as
# errors, and runs the whole suite: unit, screen and end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORINA_WERROR=ON -DVELORINA_TESTS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
