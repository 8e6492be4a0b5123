#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as Debian would: its control fields, its contents and
# lintian, which must report no error.
# Usage: check_deb.sh CPACK LINTIAN BUILD_DIR WORK_DIR
set -euo pipefail
cpack=$1 lintian=$2 build=$3 work=$4

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
(umask 022 && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" || {
  cat "$work/cpack.log" >&2
  exit 1
}
shopt -s nullglob
debs=("$work"/velorina_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: cpack made ${#debs[@]} packages named velorina_*.deb" >&2
  exit 1
fi
deb=${debs[0]}
echo "package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velorina ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "there is no Maintainer"
[ -n "$(field Description)" ] || fail "there is no Description"
# A relation field's package names, one a line, without their versions.
package_names() { sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$1"; }
# dpkg-shlibdeps names the library packages that the program links with.
depends=$(field Depends)
names=$(package_names "$depends")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

# What the program works better with: the fonts its designs meet best, and Qt's translations.
recommends=$(package_names "$(field Recommends)")
for package in fonts-liberation qt6-translations-l10n; do
  grep -qxF "$package" <<<"$recommends" || fail "Recommends lacks $package: $(field Recommends)"
done

mkdir "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
binary=$work/contents/usr/bin/velorina
if [ -f "$binary" ]; then
  file -b "$binary" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$binary")"
else
  fail "the package has no usr/bin/velorina"
fi
# The manual page in English where man looks by default, and in Italian where it looks for Italian readers.
for manual in usr/share/man/man6/velorina.6.gz usr/share/man/it/man6/velorina.6.gz; do
  [ -f "$work/contents/$manual" ] || fail "the package has no $manual"
done
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files are owned by $owners"

"$lintian" --fail-on error --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors"
cat "$work/lintian.log"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "Debian package: fields, contents and lintian as expected"
