#!/usr/bin/env bash
# Start to first frame of the Windows build under Wine, beside the bare Qt window built the same way (the same
# cross-built Qt, the same folder of DLLs), on its own X server with openbox; and the sizes of the zip and the
# installer.
#
#   bench/wine_startup.sh [BUILD_DIR [PACKAGES_DIR]]   (default: build-bench and build-windows)
#
# BUILD_DIR is a Linux build with -DVELORINA_BENCH=ON, for its paint probe; PACKAGES_DIR is what
# scripts/package-windows.sh made. VELORINA_BENCH_RUNS (default 7) runs of each program, alternating.
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and in every figure

cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-bench}")"
packages="$(realpath "${2:-build-windows}")"
runs="${VELORINA_BENCH_RUNS:-7}"
probe="$build/bench/velorina_paint_probe"
version="$(sed -n 's/^project(velorina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
zip="$packages/Velorina-$version-win64.zip"
setup="$packages/Velorina-$version-win64-setup.exe"
bare="$packages/build/velorina_bare_window.exe"
for f in "$probe" "$zip" "$setup" "$bare"; do
  [ -e "$f" ] || { echo "wine_startup.sh: $f is missing" >&2; exit 1; }
done
readonly PAINTED="wait=70,67,ff8000"  # the orange of "estate"; the bare window is all of it
readonly TIMEOUT=60

workdir="$(mktemp -d)"
started=()
cleanup() {
  local pid
  [ -d "$workdir/prefix" ] && WINEPREFIX="$workdir/prefix" wineserver -k 2>/dev/null || true
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The folder as it unpacks, with the bare window beside the program, so that both load the same DLLs.
cmake -E chdir "$workdir" cmake -E tar xf "$zip"
folder="$workdir/Velorina-$version-win64"
cp "$bare" "$folder/"

mkdir -p "$workdir/locale" "$workdir/home"
localedef -i it_IT -f UTF-8 "$workdir/locale/it_IT.UTF-8"
export WINEPREFIX="$workdir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export HOME="$workdir/home"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# Windows takes its locale from these, in Italian as in the classroom; this script itself keeps C.
italian=(env LOCPATH="$workdir/locale" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8)

# The prefix is made once, with no display; a server then stays up for every run.
env -u DISPLAY wine wineboot --init >/dev/null 2>&1
wineserver -k
wineserver -w
wineserver --foreground --persistent &
started+=("$!")

fifo="$workdir/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
started+=("$!")
read -r -t 10 display <"$fifo" || { echo "wine_startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
started+=("$!")
end=$((SECONDS + 10))
until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id"; do
  [ "$SECONDS" -lt "$end" ] || { echo "wine_startup.sh: openbox did not start" >&2; exit 1; }
  sleep 0.05
done

# One start of a program to its first painted frame, in milliseconds; then it is ended.
start_one() {
  local t0=$EPOCHREALTIME ms
  "${italian[@]}" wine "$folder/$1" >/dev/null 2>&1 &
  local pid=$!
  ms=$("$probe" --pid "$pid" --since "$t0" --timeout "$TIMEOUT" "$PAINTED") ||
    { echo "wine_startup.sh: $1 did not paint within $TIMEOUT s" >&2; kill "$pid"; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$ms"
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The first start in a new X session also starts Wine's desktop process: one of each, not counted.
start_one velorina.exe >/dev/null
start_one velorina_bare_window.exe >/dev/null
: >"$workdir/velorina" && : >"$workdir/bare"
for _ in $(seq "$runs"); do
  start_one velorina.exe >>"$workdir/velorina"
  start_one velorina_bare_window.exe >>"$workdir/bare"
done
program=$(median <"$workdir/velorina")
floor=$(median <"$workdir/bare")

echo "Start to first frame under Wine, median of $runs runs (ms):"
printf '  %-34s %8.1f   (%s)\n' "velorina.exe" "$program" "$(tr '\n' ' ' <"$workdir/velorina")"
printf '  %-34s %8.1f   (%s)\n' "bare Qt window, built the same way" "$floor" "$(tr '\n' ' ' <"$workdir/bare")"
awk -v a="$program" -v b="$floor" 'BEGIN {printf "  ratio %.2fx\n", a / b}'
echo "Packages (bytes):"
printf '  %-34s %10d\n' "$(basename "$zip")" "$(stat -c %s "$zip")" "$(basename "$setup")" "$(stat -c %s "$setup")"
printf '  %-34s %10d\n' "unpacked folder" "$(du -sb "$folder" | cut -f1)"
