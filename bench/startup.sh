#!/usr/bin/env bash
# Start-up, switching, memory and idle figures of the real program under its
# own X server and window manager, side by side in one run with a bare
# maximised Qt 6 window (and the same with one label of text, and with a
# label ticking once a second, alone and with a second hand, for the idle
# figures), xclock and,
# for start-up and memory only, sunclock when it is installed.
#
#   bench/startup.sh [BUILD_DIR]        (default: build-bench)
#
# VELORINA_BENCH_RUNS (default 7) runs of each program, alternating, for the
# medians; VELORINA_BENCH_IDLE_SECONDS (default 60) of the clock screen idle,
# side by side with its floors, VELORINA_BENCH_IDLE_ROUNDS (default 3) times,
# each program in VELORINA_BENCH_IDLE_COPIES (default 3) copies at once;
# VELORINA_BENCH_CALLGRIND (default 1 when valgrind is installed) also counts
# the instructions to each first frame and over 10 s idle under callgrind,
# which the machine's noise does not move (fontconfig's rescan of stale font
# caches does: a start that rescans counts some 900 M more).
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and in every figure

cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-bench}")"
runs="${VELORINA_BENCH_RUNS:-7}"
idle="${VELORINA_BENCH_IDLE_SECONDS:-60}"
rounds="${VELORINA_BENCH_IDLE_ROUNDS:-3}"
idle_copies="${VELORINA_BENCH_IDLE_COPIES:-3}"
counted_idle=$((idle < 10 ? idle : 10))
callgrind="${VELORINA_BENCH_CALLGRIND:-1}"
if [ "$callgrind" = 1 ] && ! command -v valgrind >/dev/null; then
  echo "startup.sh: valgrind is missing; the instruction counts are left out (scripts/setup.sh installs it)" >&2
  callgrind=0
fi
program="$build/app/velorina"
bare="$build/bench/velorina_bare_window"
probe="$build/bench/velorina_paint_probe"
for f in "$program" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build with -DVELORINA_BENCH=ON" >&2; exit 1; }
done
for tool in Xvfb openbox xclock xprop; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
# sunclock is a contender, not a need: without it the rest still runs.
sunclock=$(command -v sunclock || true)
sunclock_note=""
if [ -z "$sunclock" ]; then
  sunclock_note="not installed; scripts/setup.sh installs it"
  echo "startup.sh: sunclock is missing; it is left out (scripts/setup.sh installs it)" >&2
fi

# What the probe looks for, in the windows' inner pixels: the orange of the
# year screen's "estate" label (the bare window paints all of itself in it),
# the red of the clock screen's "ESTATE" label, and the two switch buttons.
readonly YEAR_PAINTED="wait=70,67,ff8000"
readonly CLOCK_PAINTED="wait=643,315,c00000"
readonly YEAR_BUTTON="click=396,494"
readonly CLOCK_BUTTON="click=676,512"
readonly XCLOCK_PAINTED="waitany=000000"
# sunclock, started plainly, opens its small clock window: a world map with
# the night side shaded, over a strip with the date. Its window maps all
# white; the map and the strip come in the next frame, the strip's text
# after that. What is waited for is the grey blue of the sea on the night
# side, which is in no map file and shows only once the shaded map is drawn
# (there is night sea at any hour). Being a plain Xlib program, it sets no
# _NET_WM_PID, so the probe knows its window by its WM_CLASS.
readonly SUNCLOCK_PAINTED="--class sunclock waitany=5f777f"
# Presses on day 90 and day 272, and a background pixel that the first one's
# band covers and the second one's does not.
readonly PRESS_WIDE="click=696,290"
readonly PRESS_NARROW="click=103,303"
readonly NIGHT_SHOWN="wait=1000,1000,500055"
readonly NIGHT_GONE="wait=1000,1000,ffffc0"
readonly TIMEOUT=20

workdir="$(mktemp -d)"
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Polls a command until it succeeds, for at most $1 seconds.
until_ok() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# A fresh X server on a free display with openbox managing it; sets
# DISPLAY, xserver and wm.
start_x() {
  local fifo="$workdir/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>"$workdir/xvfb.log" &
  xserver=$!
  started+=("$xserver")
  local display
  read -r -t 10 display <"$fifo" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
  until_ok 10 xprop -root || { echo "startup.sh: the X server does not answer" >&2; exit 1; }
  # Openbox names itself (_NET_SUPPORTING_WM_CHECK) before it has taken
  # over the screen, and a window mapped in between may never show; its
  # (still empty) list of clients comes once it has. Once in a long run it
  # never comes; a second openbox is given the same time.
  local attempt
  for attempt in 1 2; do
    openbox >/dev/null 2>&1 &
    wm=$!
    started+=("$wm")
    until_ok 10 sh -c 'xprop -root _NET_CLIENT_LIST | grep -q "window id"' && return
    stop "$wm"
  done
  echo "startup.sh: openbox did not start" >&2
  exit 1
}

stop_x() {
  stop "$wm"
  stop "$xserver"
}

# Ends a process this script started and forgets it, so that its number,
# once free, is never signalled again.
stop() {
  kill "$1" 2>/dev/null || true
  local end=$((SECONDS + 5))
  while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local kept=() pid
  for pid in "${started[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  started=("${kept[@]}")
}

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# CPU time of a process: its user and system time, which counts the threads
# that have ended too but only in whole clock ticks; then each thread's run
# time, which counts to the nanosecond, as TID:NS.
cpu_ns() {
  local ns rest f threads=""
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$f" || continue
    f=${f%/schedstat}
    threads+=" ${f##*/}:$ns"
  done
  echo "$(awk '{print $14 + $15}' "/proc/$1/stat")$threads"
}
# Nanoseconds used between two readings: what each thread ran in between, a
# thread that began in between all it ran. Qt ends a pool thread after 30 s
# idle, and what a thread ran before it ended is not in that sum; should the
# clock ticks show more than one tick (10 ms) beyond it, they are taken.
used_ns() {
  local t0 t1 rest0 rest1 entry by_threads=0
  local -A before=()
  read -r t0 rest0 <<<"$1"
  read -r t1 rest1 <<<"$2"
  for entry in $rest0; do before[${entry%%:*}]=${entry#*:}; done
  for entry in $rest1; do by_threads=$((by_threads + ${entry#*:} - ${before[${entry%%:*}]:-0})); done
  local by_ticks=$(((t1 - t0) * 1000000000 / hz))
  echo $((by_ticks - by_threads > 1000000000 / hz ? by_ticks : by_threads))
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Starts a program and records the milliseconds until its first painted frame
# and its peak resident memory a second later: start NAME PAINTED COMMAND...,
# where PAINTED is the probe's arguments, split at spaces. A program that does
# not paint is stopped and start_one returns 1, which ends the script (set -e)
# unless the caller tests it.
start_one() {
  local name=$1 painted=$2
  shift 2
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 &
  local pid=$!
  started+=("$pid")
  local ms
  # shellcheck disable=SC2086  # several of the probe's arguments
  if ! ms=$("$probe" --pid "$pid" --since "$t0" --timeout "$TIMEOUT" $painted); then
    echo "startup.sh: $name did not paint within $TIMEOUT s" >&2
    stop "$pid"
    return 1
  fi
  echo "$ms" >>"$workdir/$name.start"
  sleep 1
  peak_kb "$pid" >>"$workdir/$name.peak"
  if [ "$name" = velorina ]; then
    # Presses that shade a band and change it, each from the click to the
    # frame that shows it; then the memory with a band drawn.
    local out
    out=$("$probe" --pid "$pid" --since "$EPOCHREALTIME" --timeout "$TIMEOUT" "$YEAR_PAINTED" \
      "$PRESS_WIDE" "$NIGHT_SHOWN" "$PRESS_NARROW" "$NIGHT_GONE" "$PRESS_WIDE" "$NIGHT_SHOWN" \
      "$PRESS_NARROW" "$NIGHT_GONE") || { echo "startup.sh: the presses did not shade the band" >&2; exit 1; }
    echo "$out" | sed -n 2p >>"$workdir/press.first"
    echo "$out" | sed -n '3,5p' >>"$workdir/press.later"
    sleep 1
    peak_kb "$pid" >>"$workdir/velorina.peak-band"
    # Year -> clock -> year by real clicks; each figure runs from the click
    # to the other screen's first painted frame.
    out=$("$probe" --pid "$pid" --since "$EPOCHREALTIME" --timeout "$TIMEOUT" \
      "$YEAR_PAINTED" "$YEAR_BUTTON" "$CLOCK_PAINTED" "$CLOCK_BUTTON" "$YEAR_PAINTED") ||
      { echo "startup.sh: the switch round trip did not finish" >&2; exit 1; }
    echo "$out" | sed -n 2p >>"$workdir/to-clock"
    echo "$out" | sed -n 3p >>"$workdir/to-year"
  fi
  stop "$pid"
}

# The idle figures: each program on an X server of its own, all at once, so
# that they are measured over the same seconds of the machine's life. Starts
# one: idle_start NAME PAINTED [STEPS] -- COMMAND...
declare -A idle_pid idle_x idle_wm
idle_start() {
  local name=$1 painted=$2
  shift 2
  local steps=()
  while [ "$1" != -- ]; do steps+=("$1"); shift; done
  shift
  start_x
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 &
  local pid=$!
  started+=("$pid")
  "$probe" --pid "$pid" --since "$t0" --timeout "$TIMEOUT" "$painted" "${steps[@]}" >/dev/null ||
    { echo "startup.sh: $name did not reach its idle screen" >&2; exit 1; }
  idle_pid[$name]=$pid
  idle_x[$name]=$xserver
  idle_wm[$name]=$wm
}

# CPU of each program and of its X server over the same idle seconds, once
# all have painted and settled; one line "PROGRAM_NS XSERVER_NS" a round in
# $workdir/NAME.idle, the mean of the program's copies. A copy's figure moves
# by a tenth and more from round to round with what else the machine runs;
# the copies of one round share those seconds, and their mean moves less.
idle_round() {
  local copy copies=()
  for ((copy = 1; copy <= idle_copies; ++copy)); do
    idle_start "velorina#$copy" "$YEAR_PAINTED" "$YEAR_BUTTON" "$CLOCK_PAINTED" -- "$program"
    idle_start "xclock#$copy" "$XCLOCK_PAINTED" -- xclock -update 1
    idle_start "bare-tick#$copy" "$YEAR_PAINTED" -- "$bare" --tick
    idle_start "bare-hand#$copy" "$YEAR_PAINTED" -- "$bare" --tick --hand
    copies+=("velorina#$copy" "xclock#$copy" "bare-tick#$copy" "bare-hand#$copy")
  done
  sleep 2
  local name
  local -A p0 x0
  for name in "${copies[@]}"; do
    p0[$name]=$(cpu_ns "${idle_pid[$name]}")
    x0[$name]=$(cpu_ns "${idle_x[$name]}")
  done
  sleep "$idle"
  for name in "${copies[@]}"; do
    kill -0 "${idle_pid[$name]}" 2>/dev/null || { echo "startup.sh: $name ended while it was idle" >&2; exit 1; }
    echo "$(used_ns "${p0[$name]}" "$(cpu_ns "${idle_pid[$name]}")") $(used_ns "${x0[$name]}" "$(cpu_ns "${idle_x[$name]}")")" \
      >>"$workdir/${name%#*}.copies"
  done
  for name in velorina xclock bare-tick bare-hand; do
    awk '{p += $1; x += $2} END {printf "%.0f %.0f\n", p / NR, x / NR}' "$workdir/$name.copies" >>"$workdir/$name.idle"
    rm "$workdir/$name.copies"
  done
  for name in "${copies[@]}"; do
    stop "${idle_pid[$name]}"
    stop "${idle_wm[$name]}"
    stop "${idle_x[$name]}"
  done
}

# Instructions that a program runs under callgrind, on an X server of its
# own: up to its first painted frame, and over 10 s (at most the idle time)
# once it is idle.
#   counted NAME PAINTED [STEPS] -- COMMAND...
# writes "FIRST_FRAME IDLE" to $workdir/NAME.ir.
counted() {
  local name=$1 painted=$2
  shift 2
  local steps=()
  while [ "$1" != -- ]; do steps+=("$1"); shift; done
  shift
  start_x
  valgrind --tool=callgrind --callgrind-out-file="$workdir/cg-$name.%p" "$@" >/dev/null 2>&1 &
  local pid=$!
  started+=("$pid")
  "$probe" --pid "$pid" --since "$EPOCHREALTIME" --timeout 300 "$painted" >/dev/null ||
    { echo "startup.sh: $name did not paint under callgrind" >&2; exit 1; }
  callgrind_control -d "$pid" >/dev/null 2>&1
  local first
  first=$(instructions "$workdir/cg-$name.$pid.1")
  if [ ${#steps[@]} -gt 0 ]; then
    "$probe" --pid "$pid" --since "$EPOCHREALTIME" --timeout 300 "$painted" "${steps[@]}" >/dev/null ||
      { echo "startup.sh: $name did not reach its idle screen under callgrind" >&2; exit 1; }
  fi
  sleep 5
  callgrind_control -z "$pid" >/dev/null 2>&1
  sleep "$counted_idle"
  callgrind_control -d "$pid" >/dev/null 2>&1
  echo "$first $(instructions "$workdir/cg-$name.$pid.2")" >"$workdir/$name.ir"
  stop "$pid"
  stop_x
}

# The instruction count of a callgrind dump, once it is written.
instructions() {
  until_ok 60 grep -q '^totals:' "$1" || { echo "startup.sh: callgrind wrote no $1" >&2; exit 1; }
  awk '/^totals:/ {print $2}' "$1"
}

# What the middle half of a file's numbers spans, upper quartile minus lower,
# over their median: the spread of a figure.
spread() {
  sort -g "$1" | awk '{v[NR] = $1}
    function q(p,  at, i) { at = 1 + p * (NR - 1); i = int(at); return v[i] + (i < NR ? (v[i + 1] - v[i]) * (at - i) : 0) }
    END {if (NR < 3 || q(0.5) <= 0) print -1; else print (q(0.75) - q(0.25)) / q(0.5)}'
}

hz=$(getconf CLK_TCK)
echo "startup.sh: $runs alternating runs of each program, then ${rounds} x ${idle} s idle of ${idle_copies} copies of each, side by side"
start_x
for ((i = 1; i <= runs; ++i)); do
  start_one velorina "$YEAR_PAINTED" "$program"
  start_one bare "$YEAR_PAINTED" "$bare"
  start_one bare-label "$YEAR_PAINTED" "$bare" --label
  start_one xclock "$XCLOCK_PAINTED" xclock
  if [ -n "$sunclock" ] && ! start_one sunclock "$SUNCLOCK_PAINTED" "$sunclock"; then
    echo "startup.sh: sunclock is left out" >&2
    sunclock=""
    sunclock_note="did not paint"
  fi
done
stop_x

for ((i = 1; i <= rounds; ++i)); do idle_round; done
# Each round's totals, program + X server, and the program's ratios to its floors in that round.
paste -d' ' "$workdir/velorina.idle" "$workdir/xclock.idle" "$workdir/bare-tick.idle" "$workdir/bare-hand.idle" |
  awk -v out="$workdir" '{v = $1 + $2; c = $3 + $4; t = $5 + $6; h = $7 + $8
    print v > (out "/velorina.idle-total"); print c > (out "/xclock.idle-total"); print t > (out "/bare-tick.idle-total")
    print h > (out "/bare-hand.idle-total")
    if (c > 0) print v / c > (out "/over-xclock"); if (t > 0) print v / t > (out "/over-tick")
    if (h > 0) print v / h > (out "/over-hand")}'

ir_note="not counted (VELORINA_BENCH_CALLGRIND=0 or no valgrind)"
if [ "$callgrind" = 1 ]; then
  counted velorina "$YEAR_PAINTED" "$YEAR_BUTTON" "$CLOCK_PAINTED" -- "$program"
  counted bare "$YEAR_PAINTED" -- "$bare"
  counted bare-label "$YEAR_PAINTED" -- "$bare" --label
  counted bare-tick "$YEAR_PAINTED" -- "$bare" --tick
  ir_note=""
fi
ir() { [ -f "$workdir/$1.ir" ] && cut -d' ' -f"$2" "$workdir/$1.ir" || echo ""; }

v_start=$(median <"$workdir/velorina.start")
b_start=$(median <"$workdir/bare.start")
bl_start=$(median <"$workdir/bare-label.start")
x_start=$(median <"$workdir/xclock.start")
v_start_spread=$(spread "$workdir/velorina.start")
b_start_spread=$(spread "$workdir/bare.start")
bl_start_spread=$(spread "$workdir/bare-label.start")
x_start_spread=$(spread "$workdir/xclock.start")
v_peak=$(median <"$workdir/velorina.peak")
b_peak=$(median <"$workdir/bare.peak")
x_peak=$(median <"$workdir/xclock.peak")
s_start=""
s_start_spread=""
s_peak=""
if [ -n "$sunclock" ]; then
  s_start=$(median <"$workdir/sunclock.start")
  s_start_spread=$(spread "$workdir/sunclock.start")
  s_peak=$(median <"$workdir/sunclock.peak")
fi
v_peak_band=$(median <"$workdir/velorina.peak-band")
press_first=$(median <"$workdir/press.first")
press_later=$(median <"$workdir/press.later")
to_clock=$(median <"$workdir/to-clock")
to_year=$(median <"$workdir/to-year")
v_idle=$(median <"$workdir/velorina.idle-total")
c_idle=$(median <"$workdir/xclock.idle-total")
t_idle=$(median <"$workdir/bare-tick.idle-total")
v_idle_spread=$(spread "$workdir/velorina.idle-total")
c_idle_spread=$(spread "$workdir/xclock.idle-total")
t_idle_spread=$(spread "$workdir/bare-tick.idle-total")
h_idle=$(median <"$workdir/bare-hand.idle-total")
h_idle_spread=$(spread "$workdir/bare-hand.idle-total")
over_hand=$(median <"$workdir/over-hand")
over_range_hand=$(sort -g "$workdir/over-hand" | awk 'NR == 1 {a = $1} {b = $1} END {printf "%.2fx-%.2fx", a, b}')
over_xclock=$(median <"$workdir/over-xclock")
over_tick=$(median <"$workdir/over-tick")
over_range_xclock=$(sort -g "$workdir/over-xclock" | awk 'NR == 1 {a = $1} {b = $1} END {printf "%.2fx-%.2fx", a, b}')
over_range_tick=$(sort -g "$workdir/over-tick" | awk 'NR == 1 {a = $1} {b = $1} END {printf "%.2fx-%.2fx", a, b}')
v_parts=$(awk '{print $1}' "$workdir/velorina.idle" | median)" "$(awk '{print $2}' "$workdir/velorina.idle" | median)
c_parts=$(awk '{print $1}' "$workdir/xclock.idle" | median)" "$(awk '{print $2}' "$workdir/xclock.idle" | median)
t_parts=$(awk '{print $1}' "$workdir/bare-tick.idle" | median)" "$(awk '{print $2}' "$workdir/bare-tick.idle" | median)
read -r v_cpu v_x <<<"$v_parts"
read -r c_cpu c_x <<<"$c_parts"
read -r t_cpu t_x <<<"$t_parts"

awk -v vs="$v_start" -v bs="$b_start" -v bls="$bl_start" -v xs="$x_start" -v vp="$v_peak" -v bp="$b_peak" -v xp="$x_peak" \
  -v vss="$v_start_spread" -v bss="$b_start_spread" -v blss="$bl_start_spread" -v xss="$x_start_spread" \
  -v ss="$s_start" -v sss="$s_start_spread" -v sp="$s_peak" -v snote="$sunclock_note" \
  -v vpb="$v_peak_band" -v pf="$press_first" -v pl="$press_later" -v tc="$to_clock" -v ty="$to_year" \
  -v vi="$v_idle" -v ci="$c_idle" -v ti="$t_idle" -v vis="$v_idle_spread" -v cis="$c_idle_spread" -v tis="$t_idle_spread" \
  -v ox="$over_xclock" -v ot="$over_tick" -v oxr="$over_range_xclock" -v otr="$over_range_tick" \
  -v hi="$h_idle" -v his="$h_idle_spread" -v oh="$over_hand" -v ohr="$over_range_hand" \
  -v vc="$v_cpu" -v vx="$v_x" -v cc="$c_cpu" -v cx="$c_x" -v tcpu="$t_cpu" -v tx="$t_x" \
  -v irv="$(ir velorina 1)" -v irb="$(ir bare 1)" -v irbl="$(ir bare-label 1)" \
  -v irvi="$(ir velorina 2)" -v irti="$(ir bare-tick 2)" -v irnote="$ir_note" \
  -v idle="$idle" -v cidle="$counted_idle" -v runs="$runs" -v rounds="$rounds" -v copies="$idle_copies" '
function ms(ns) { return ns / 1e6 }
function pc(s) { return s < 0 ? "-" : sprintf("%.0f%%", s * 100) }
# A ratio goal is judged only on a floor whose spread is within 20%.
function verdict(ok, floorSpread) { return floorSpread > 0.20 ? "floor unsteady" : ok ? "met" : "MISSED" }
function mi(n) { return n / 1e6 }
BEGIN {
  printf "\nStart-up (medians of %d alternating runs; spread: the middle half of the runs over the median)\n", runs
  printf "%-44s %12s %6s  %-28s %12s %6s %8s  %-24s %s\n", "figure", "value", "spread", "floor", "value", "spread",
         "ratio", "goal", ""
  row = "%-44s %9.1f ms %6s  %-28s %9.1f ms %6s %7.2fx  %-24s %s\n"
  printf row, "start to first painted year frame", vs, pc(vss), "bare window, one label", bls, pc(blss), vs / bls,
         "<= 1.0x", verdict(vs <= bls, blss)
  printf row, "start to first painted year frame", vs, pc(vss), "bare maximised Qt window", bs, pc(bss), vs / bs,
         "<= 1.15x", verdict(vs <= 1.15 * bs, bss)
  printf row, "  bare window with one label", bls, pc(blss), "bare maximised Qt window", bs, pc(bss), bls / bs, "", ""
  printf row, "start to first painted year frame", vs, pc(vss), "xclock", xs, pc(xss), vs / xs, "", ""
  if (ss != "")
    printf row, "start to first painted year frame", vs, pc(vss), "sunclock", ss, pc(sss), vs / ss,
           "faster than sunclock", verdict(vs < ss, sss)
  else
    printf "%-44s %9.1f ms %6s  %-28s %12s  (%s)\n", "start to first painted year frame", vs, pc(vss), "sunclock",
           "left out", snote
  printf "%-44s %9.1f MB %6s  %-28s %9.1f MB %6s %+7.1f MB %-23s %s\n", "peak resident memory (VmHWM)", vp / 1024, "",
         "bare maximised Qt window", bp / 1024, "", (vp - bp) / 1024, "<= bare + 8 MB", (vp <= bp + 8192 ? "met" : "MISSED")
  printf "%-44s %9.1f MB %6s  %-28s %9.1f MB\n", "", vp / 1024, "", "xclock", xp / 1024
  if (sp != "")
    printf "%-44s %9.1f MB %6s  %-28s %9.1f MB\n", "", vp / 1024, "", "sunclock", sp / 1024
  printf "%-44s %9.1f MB %6s  %-28s %9.1f MB %6s %+7.1f MB %-23s %s\n", "  the same with a night band drawn",
         vpb / 1024, "", "bare maximised Qt window", bp / 1024, "", (vpb - bp) / 1024, "<= bare + 8 MB",
         (vpb <= bp + 8192 ? "met" : "MISSED")
  printf "%-44s %9.1f ms %6s  %-28s %9.1f ms %6s %8s  %-24s %s\n", "press, click to band painted: first", pf, "",
         "one 60 Hz frame", 1000 / 60, "", "", "< 1 frame", (pf < 1000 / 60 ? "met" : "MISSED")
  printf "%-44s %9.1f ms %6s  %-28s %9.1f ms %6s %8s  %-24s %s\n", "press, click to band painted: later", pl, "",
         "one 60 Hz frame", 1000 / 60, "", "", "< 1 frame", (pl < 1000 / 60 ? "met" : "MISSED")
  rt = tc + ty - 200
  printf row, "switch round trip, 2 x 100 ms pauses apart", rt, "", "first start", vs, pc(vss), rt / vs, "<= 2x",
         verdict(rt <= 2 * vs, vss)
  printf "%-44s %9.1f ms  (click to first painted clock frame, both pauses in it)\n", "  year -> clock", tc
  printf "%-44s %9.1f ms  (click to first painted year frame)\n", "  clock -> year", ty

  printf "\nIdle (%d copies of each program, each on an X server of its own, all over the same %d s; medians of %d rounds of their means)\n",
         copies, idle, rounds
  printf row, "CPU, clock screen idle (program + X server)", ms(vi), pc(vis), "bare Qt label ticking", ms(ti), pc(tis),
         ot, "<= 1.1x", verdict(ot <= 1.1, tis)
  printf "%-44s %12s %6s  %-28s %12s %6s %8s  (the ratio in each round)\n", "", "", "", "", "", "", otr
  printf row, "CPU, clock screen idle (program + X server)", ms(vi), pc(vis), "bare Qt label and second hand", ms(hi),
         pc(his), oh, "", ""
  printf "%-44s %12s %6s  %-28s %12s %6s %8s  (the ratio in each round)\n", "", "", "", "", "", "", ohr
  printf row, "CPU, clock screen idle (program + X server)", ms(vi), pc(vis), "xclock -update 1", ms(ci), pc(cis),
         ox, "<= 1.5x", verdict(ox <= 1.5, cis)
  printf "%-44s %12s %6s  %-28s %12s %6s %8s  (the ratio in each round)\n", "", "", "", "", "", "", oxr
  printf "%-44s %9.1f ms %6s  %-28s %9.1f ms\n", "  program", ms(vc), "", "  bare window ticking", ms(tcpu)
  printf "%-44s %9.1f ms %6s  %-28s %9.1f ms\n", "  X server", ms(vx), "", "  X server", ms(tx)
  printf "%-44s %9.1f ms %6s  %-28s %9.1f ms\n", "  xclock", ms(cc), "", "  its X server", ms(cx)
  printf row, "  a bare Qt label ticking", ms(ti), pc(tis), "xclock -update 1", ms(ci), pc(cis),
         (ci > 0 ? ti / ci : 0), "", ""
  printf row, "  a bare Qt label and second hand", ms(hi), pc(his), "bare Qt label ticking", ms(ti), pc(tis),
         (ti > 0 ? hi / ti : 0), "", ""

  printf "\nInstructions under callgrind (the program alone, not its X server)\n"
  if (irnote != "") { printf "  %s\n", irnote; exit }
  irow = "%-44s %9.1f M  %-28s %9.1f M %7.2fx\n"
  printf irow, "to the first painted year frame", mi(irv), "bare window, one label", mi(irbl), irv / irbl
  printf irow, "to the first painted year frame", mi(irv), "bare maximised Qt window", mi(irb), irv / irb
  printf irow, "  bare window with one label", mi(irbl), "bare maximised Qt window", mi(irb), irbl / irb
  printf irow, sprintf("%d s of the clock screen idle", cidle), mi(irvi), "bare Qt label ticking", mi(irti), irvi / irti
}'
