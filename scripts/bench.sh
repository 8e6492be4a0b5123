#!/usr/bin/env bash
# Builds the program and its benchmarks for release, runs the benchmarks
# (each figure next to its floor, repeated and interleaved, medians), then the
# start-up, switching, memory and idle figures of the real program under its
# own X server. Arguments go to the benchmark binary, e.g.
# --benchmark_filter=YearPress.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-bench

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELORINA_WERROR=ON -DVELORINA_BENCH=ON
cmake --build "$build" -j"$(nproc)" --target velorina velorina_bench velorina_bare_window velorina_paint_probe

echo "machine: $(nproc) x$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
QT_QPA_PLATFORM=offscreen "$build/bench/velorina_bench" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.1 "$@"
bench/startup.sh "$build"
