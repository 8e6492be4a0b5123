#!/usr/bin/env bash
# Orca's own time from a key on the ring to its speech, and from Tab into the
# ring to its first word, from its log: the program of BUILD, beside two
# floors, a bare Qt list of the same 365 days (velorina_bare_list) and a GTK 3
# list box of them (bare_list_gtk.py, GTK being the toolkit Orca knows best),
# and the programs given after BUILD (an earlier build, say); each run RUNS
# times in turn, 40 keys a run.
#
#   bench/orca.sh BUILD [PROGRAM...]      VELORINA_BENCH_RUNS (3)
set -euo pipefail
build="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
table="$here/../resources/strings.txt"
runs="${VELORINA_BENCH_RUNS:-3}"
# The floors start on 2 January, as the program does on the day this is run
# only by chance: what counts is the key, not the day.
programs=("$build/app/velorina" "$build/bench/velorina_bare_list $table 102"
          "/usr/bin/python3 $here/bare_list_gtk.py $table 102" "$@")
orca --version
for ((run = 1; run <= runs; ++run)); do
  for program in "${programs[@]}"; do
    "$build/bench/velorina_orca_keys" "$program" 40
  done
done
