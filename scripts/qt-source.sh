#!/usr/bin/env bash
# Fetches and unpacks Debian's own qt6-base source of one version into DIR/qtbase, with Debian's record of it
# (the .dsc) beside it in DIR/src. apt-get source needs deb-src entries: they are made from the machine's own
# sources, in DIR, so the machine's apt setup is left as it is.
#
#   scripts/qt-source.sh VERSION DIR
set -euo pipefail
version="$1"
work="$2"
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/src"

: >"$work/apt/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$work/apt/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$work/apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
done
apt_own=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
         -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
         -o APT::Sandbox::User=root)
apt-get -q "${apt_own[@]}" update </dev/null >&2
(cd "$work/src" && apt-get -q "${apt_own[@]}" source --download-only "qt6-base=$version" </dev/null >&2)
dpkg-source -x "$work/src"/qt6-base_*.dsc "$work/src/qtbase" >&2
