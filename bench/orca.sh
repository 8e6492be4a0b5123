#!/usr/bin/env bash
# Orca's own time from a key on the ring to its speech, from its log: the
# program of BUILD, and the programs given after it (an earlier build, say),
# each run RUNS times in turn, 40 keys a run.
#
#   bench/orca.sh BUILD [PROGRAM...]      VELORINA_BENCH_RUNS (3)
set -euo pipefail
build="$1"
shift
runs="${VELORINA_BENCH_RUNS:-3}"
programs=("$build/app/velorina" "$@")
orca --version
for ((run = 1; run <= runs; ++run)); do
  for program in "${programs[@]}"; do
    "$build/bench/velorina_orca_keys" "$program" 40
  done
done
