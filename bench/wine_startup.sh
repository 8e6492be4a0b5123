#!/usr/bin/env bash
# Start to first frame of the Windows build under Wine, beside the bare Qt window built the same way (the same
# cross-built Qt, the same folder of DLLs), on its own X server with openbox, at Windows' 100% and 150% display
# scaling (LogPixels 96 and 144); and the sizes of the zip, the installer and the MSI.
#
#   bench/wine_startup.sh [BUILD_DIR [PACKAGES_DIR]]   (default: build-bench and build-windows)
#
# BUILD_DIR is a Linux build with -DVELORINA_BENCH=ON, for its paint probe; PACKAGES_DIR is what
# scripts/package-windows.sh made. VELORINA_BENCH_RUNS (default 7) runs of each program, alternating;
# VELORINA_BENCH_LOGPIXELS (default "96 144") the scalings.
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and in every figure

cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-bench}")"
packages="$(realpath "${2:-build-windows}")"
runs="${VELORINA_BENCH_RUNS:-7}"
logpixels="${VELORINA_BENCH_LOGPIXELS:-96 144}"
probe="$build/bench/velorina_paint_probe"
version="$(sed -n 's/^project(velorina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
zip="$packages/Velorina-$version-win64.zip"
setup="$packages/Velorina-$version-win64-setup.exe"
msi="$packages/Velorina-$version-win64.msi"
bare="$packages/build/velorina_bare_window.exe"
for f in "$probe" "$zip" "$setup" "$msi" "$bare"; do
  [ -e "$f" ] || { echo "wine_startup.sh: $f is missing" >&2; exit 1; }
done
# The orange of "estate", at 70,67 at 100% and as far in at other scalings; the bare window is all of it.
painted() { echo "wait=$((70 * $1 / 96)),$((67 * $1 / 96)),ff8000"; }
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

# The prefix is made once, with no display, and reports Windows 10 as the classrooms run it; a server then
# stays up for every run at one scaling.
env -u DISPLAY wine wineboot --init >/dev/null 2>&1
env -u DISPLAY wine winecfg /v win10 >/dev/null 2>&1
wineserver -k
wineserver -w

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
  ms=$("$probe" --pid "$pid" --since "$t0" --timeout "$TIMEOUT" "$(painted "$dpi")") ||
    { echo "wine_startup.sh: $1 did not paint within $TIMEOUT s" >&2; kill "$pid"; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$ms"
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Each scaling with a server of its own: Wine's desktop process reads LogPixels when it starts. Its first start
# of each program also starts that process: one of each, not counted.
for dpi in $logpixels; do
  env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  wineserver --foreground --persistent &
  server=$!
  start_one velorina.exe >/dev/null
  start_one velorina_bare_window.exe >/dev/null
  : >"$workdir/velorina" && : >"$workdir/bare"
  for _ in $(seq "$runs"); do
    start_one velorina.exe >>"$workdir/velorina"
    start_one velorina_bare_window.exe >>"$workdir/bare"
  done
  wineserver -k
  wait "$server" 2>/dev/null || true
  program=$(median <"$workdir/velorina")
  floor=$(median <"$workdir/bare")

  echo "Start to first frame under Wine at LogPixels $dpi, median of $runs runs (ms):"
  printf '  %-34s %8.1f   (%s)\n' "velorina.exe" "$program" "$(tr '\n' ' ' <"$workdir/velorina")"
  printf '  %-34s %8.1f   (%s)\n' "bare Qt window, built the same way" "$floor" "$(tr '\n' ' ' <"$workdir/bare")"
  awk -v a="$program" -v b="$floor" 'BEGIN {printf "  ratio %.2fx\n", a / b}'
done
echo "Packages (bytes):"
printf '  %-34s %10d\n' "$(basename "$zip")" "$(stat -c %s "$zip")" "$(basename "$setup")" "$(stat -c %s "$setup")" \
  "$(basename "$msi")" "$(stat -c %s "$msi")"
printf '  %-34s %10d\n' "unpacked folder" "$(du -sb "$folder" | cut -f1)"
