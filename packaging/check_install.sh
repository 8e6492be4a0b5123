#!/usr/bin/env bash
# Installs the build into an empty DESTDIR under /usr and checks the tree file by file, as a desktop and a
# Debian system would read it.
# Usage: check_install.sh CMAKE BUILD_DIR WORK_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3 source=$4

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log"
root=$work/root/usr

expected="bin/velorina
share/applications/velorina.desktop
share/doc/velorina/changelog.gz
share/doc/velorina/copyright
share/icons/hicolor/128x128/apps/velorina.png
share/icons/hicolor/16x16/apps/velorina.png
share/icons/hicolor/32x32/apps/velorina.png
share/icons/hicolor/48x48/apps/velorina.png
share/icons/hicolor/64x64/apps/velorina.png
share/man/it/man6/velorina.6.gz
share/man/man6/velorina.6.gz
share/metainfo/velorina.metainfo.xml"
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  fail "installed files differ from the expected tree:"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi

# The program must run for everyone, and nothing else may be executable.
while IFS= read -r f; do
  mode=$(stat -c %a "$root/$f")
  want=644
  [ "$f" = bin/velorina ] && want=755
  [ "$mode" = "$want" ] || fail "$f has mode $mode, not $want"
done <<<"$actual"

# Every icon is an RGBA PNG at its own size whose pixels are those drawn in the XPM of that size.
for size in 16 32 48 64 128; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/velorina.png
  [ -f "$icon" ] || continue
  kind=$(file -b "$icon")
  case "$kind" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "$size icon is '$kind'" ;;
  esac
  differing=$(compare -metric AE "$source/resources/moon-$size.xpm" "$icon" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$size icon differs from moon-$size.xpm in $differing pixels"
done

# The menu entry starts the installed program and names the installed icon.
desktop=$root/share/applications/velorina.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "the installed desktop entry does not validate"
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [ -x "$root/bin/${exec_line%% *}" ] || fail "Exec=$exec_line does not name the installed program"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$root/share/icons/hicolor/32x32/apps/$icon_name.png" ] || fail "Icon=$icon_name is not installed"
  # A desktop shows the untagged texts in any language it has no tag for, so they are the English ones; the
  # Italian ones carry [it], and nothing is tagged as English.
  for key in GenericName Comment Keywords; do
    plain=$(sed -n "s/^$key=//p" "$desktop")
    italian=$(sed -n "s/^$key\[it\]=//p" "$desktop")
    { [ -n "$plain" ] && [ -n "$italian" ] && [ "$plain" != "$italian" ]; } ||
      fail "the desktop entry's $key is not English untagged and Italian under [it]"
  done
  grep -q '^Keywords=.*;night;' "$desktop" || fail "the untagged keywords are not the English ones"
  grep -q '^Keywords\[it\]=.*;notte;' "$desktop" || fail "the keywords under [it] are not the Italian ones"
  grep -q '^[A-Za-z]*\[en' "$desktop" && fail "the desktop entry tags English texts"
fi

metainfo=$root/share/metainfo/velorina.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" || {
    cat "$work/metainfo.log" >&2
    fail "the installed metainfo does not validate"
  }
  grep -q '<launchable type="desktop-id">velorina.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch velorina.desktop"
  # Each text untagged in English has its Italian beside it under xml:lang="it".
  for element in name summary developer_name p caption keyword; do
    plain=$(grep -c "<$element>" "$metainfo" || true)
    italian=$(grep -c "<$element xml:lang=\"it\">" "$metainfo" || true)
    { [ "$plain" -gt 0 ] && [ "$plain" = "$italian" ]; } ||
      fail "the metainfo has $plain untagged <$element> and $italian under xml:lang=\"it\""
  done
  grep -q '<keyword>night</keyword>' "$metainfo" || fail "the untagged keywords are not the English ones"
  grep -q '<keyword xml:lang="it">notte</keyword>' "$metainfo" || fail "the Italian keywords are not tagged"
  grep -q 'xml:lang="en' "$metainfo" && fail "the metainfo tags English texts"
fi

# Each manual page is a valid gzip file that man renders without a warning, with its sections named in its
# language; the English one is where man looks by default, the Italian one where it looks for Italian readers.
# Both tell of every option the program takes.
check_manual() {
  local manual=$1 language=$2
  shift 2
  [ -f "$manual" ] || return 0
  gzip -t "$manual" || fail "the $language manual page is not a valid gzip file"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>"$work/man.log")
  [ -s "$work/man.log" ] && { cat "$work/man.log" >&2; fail "man warns about the $language manual page"; }
  for section in "$@"; do
    grep -qx "$section" <<<"$rendered" || fail "the $language manual page has no $section section"
  done
  head -n1 <<<"$rendered" | grep -q '^VELORINA(6)' || fail "the $language manual page is not in section 6"
  for option in -h --help -v --version -display -platform; do
    grep -q -- "$option\b" <<<"$rendered" || fail "the $language manual page does not tell of $option"
  done
}
check_manual "$root/share/man/man6/velorina.6.gz" English NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"
check_manual "$root/share/man/it/man6/velorina.6.gz" Italian NOME SINTASSI DESCRIZIONE OPZIONI "STATO D'USCITA"

doc=$root/share/doc/velorina
[ -f "$doc/changelog.gz" ] && { gzip -t "$doc/changelog.gz" || fail "the changelog is not a valid gzip file"; }
[ -f "$doc/copyright" ] && { grep -q '^License: Expat' "$doc/copyright" || fail "the copyright file names no licence"; }

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "installed tree: $(wc -l <<<"$actual") files as expected"
