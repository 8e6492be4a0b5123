# Sourced by scripts/windows/qt.sh and scripts/web/qt.sh: builds Qt for another target from Debian's own
# qt6-base source, the same version as the host's Qt (whose moc, rcc and uic the build uses), once. The result
# is kept outside the repository under a key made of the version, the options and the toolchain, so a second
# run, or CI on the same machine, skips the build.
#
#   qt_version   Debian's version of the host's Qt, which is the version built
#   qt_cache_key TOOLCHAIN COMPILER OPTION...
#                the key of a build with these options, this CMake toolchain file and this compiler (the first
#                line of its --version)
#   qt_build_cached CACHE TOOLCHAIN COMPILER TARGET JOBS OPTION...
#                builds into CACHE unless the build of that key is there already (TARGET names it in the log),
#                and prints its prefix as the last line

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"

qt_cache_key() {
  local toolchain="$1" compiler="$2"
  shift 2
  { echo "$qt_version"; printf '%s\n' "$@"; cat "$toolchain";
    "$compiler" --version | head -n1; } | sha256sum | cut -c1-12
}

qt_build_cached() {
  local cache="$1" toolchain="$2" compiler="$3" target="$4" jobs="$5"
  shift 5
  local key prefix work
  key="$(qt_cache_key "$toolchain" "$compiler" "$@")"
  prefix="$cache/qt-$qt_version-$key"

  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  flock 9  # one build at a time; a second run waits for the first and then uses its result

  if [ -f "$prefix/.complete" ]; then
    echo "qt: cached in $prefix" >&2
    echo "$prefix"
    return 0
  fi

  work="$cache/work-$key"
  # A configure that once ran with other options keeps some of them: every build starts clean.
  rm -rf "$work" "$prefix"
  bash "$(dirname "${BASH_SOURCE[0]}")/qt-source.sh" "$qt_version" "$work"

  echo "qt: building $qt_version for $target into $prefix" >&2
  cmake -S "$work/src/qtbase" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$work/build" -j"$jobs" >&2
  cmake --install "$work/build" >&2
  # Qt's licence texts and Debian's record of its source, for the notice that goes with the program.
  mkdir -p "$prefix/licenses"
  cp "$work/src/qtbase/LICENSES"/*.txt "$prefix/licenses/"
  cp "$work/src/qtbase/debian/copyright" "$prefix/licenses/debian-copyright"
  cp "$work/src"/qt6-base_*.dsc "$prefix/"
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}
