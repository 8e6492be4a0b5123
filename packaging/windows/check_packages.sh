#!/usr/bin/env bash
# Checks what scripts/package-windows.sh made, without running it: the zip's files, one by one; that the
# program is a windows-subsystem .exe with its icon, version information and manifest; that every DLL in the
# folder is one that something in it imports, and every import that is not Windows' own is in the folder;
# that the installer is a 64-bit program; that the MSI is a 64-bit per-machine package of this version with
# the upgrade code that every version keeps; and the checksums.
#   check_packages.sh PACKAGES_DIR VERSION WORK_DIR
set -euo pipefail
packages=$1 version=$2 work=$3
objdump=x86_64-w64-mingw32-objdump
folder="Velorina-$version-win64"
fail() { echo "check_packages: $*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work"
cmake -E chdir "$work" cmake -E tar xf "$packages/$folder.zip"
expected="$work/expected" found="$work/found"
sort >"$expected" <<EOF
LEGGIMI.txt
LICENSE.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
licenses/GPL-3.0-only.txt
licenses/LGPL-3.0-only.txt
licenses/Qt-LGPL.txt
licenses/gcc-runtime-copyright.txt
licenses/mingw-w64-copyright.txt
licenses/qt6-base-copyright.txt
plugins/platforms/qwindows.dll
plugins/styles/qwindowsvistastyle.dll
qt.conf
translations/qtbase_it.qm
velorina.exe
EOF
(cd "$work/$folder" && find . -type f | sed 's|^\./||' | sort) >"$found"
diff -u "$expected" "$found" || fail "the zip holds other files than these"

exe="$work/$folder/velorina.exe"
dump=$("$objdump" -p "$exe")
grep -q "Subsystem.*(Windows GUI)" <<<"$dump" || fail "velorina.exe is not a windows-subsystem program"
# The resource directory's first level names the types: 3 icon, 14 icon group, 16 version, 24 manifest.
types=$(sed -n 's/^[0-9a-f]\{3\}   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' <<<"$dump")
for type in 3 e 10 18; do
  grep -qx "$type" <<<"$types" || fail "velorina.exe has no resource of type 0x$type (has: $(echo $types))"
done
wide=$(strings -el "$exe")
grep -qx "ProductVersion" <<<"$wide" || fail "velorina.exe has no version information"
grep -qx "$version" <<<"$wide" || fail "velorina.exe's version information is not $version"
grep -q "PerMonitorV2" <<<"$(strings "$exe")" || fail "velorina.exe's manifest asks for no per-monitor DPI awareness"
grep -q "assemblyIdentity type=\"win32\" name=\"Velorina\" version=\"$version.0\"" <<<"$(strings "$exe")" ||
  fail "velorina.exe's manifest does not carry version $version.0"
# The icon's images, one for each size of the moon; the largest, for Explorer's large icons and the Start menu,
# is 256 pixels square: at four bytes a pixel at least 256 KiB, four times the 128-pixel one.
icons=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$dump" |
  awk '/^[0-9a-f]+   Entry: ID:/ {type = $4} /Leaf: Addr/ && type == "0x000003," {sub(",", "", $6); print $6}')
[ "$(wc -l <<<"$icons")" -eq 6 ] || fail "velorina.exe's icon has $(wc -l <<<"$icons") images, not 6"
largest=0
for size in $icons; do [ $((size)) -gt "$largest" ] && largest=$((size)); done
[ "$largest" -ge $((256 * 256 * 4)) ] || fail "velorina.exe's icon has no 256-pixel image (largest $largest bytes)"

# Every DLL of the folder is imported by something in it, and every import that is Qt's or the compiler's is there.
imports="$work/imports"
for module in "$work/$folder"/*.exe "$work/$folder"/*.dll "$work/$folder"/plugins/*/*.dll; do
  "$objdump" -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p'
done | sort -u >"$imports"
for dll in "$work/$folder"/*.dll; do
  grep -qx "$(basename "$dll")" "$imports" || fail "$(basename "$dll") is in the folder but nothing imports it"
done
while read -r name; do
  case "$name" in
    Qt6*|lib*) [ -e "$work/$folder/$name" ] || fail "$name is imported but not in the folder" ;;
  esac
done <"$imports"

grep -q "file format pei-x86-64" <<<"$("$objdump" -f "$packages/$folder-setup.exe")" || fail "the installer is not a 64-bit program"
msi="$packages/$folder.msi"
grep -q "^Template: x64;" <<<"$(msiinfo suminfo "$msi")" || fail "the MSI is not a 64-bit package"
properties=$(msiinfo export "$msi" Property)
property() { sed -n "s/^$1\t//p" <<<"$properties" | tr -d '\r'; }
[ "$(property ProductVersion)" = "$version" ] || fail "the MSI's ProductVersion is $(property ProductVersion)"
[ "$(property ALLUSERS)" = 1 ] || fail "the MSI does not install for the whole machine"
# Changing it would leave older versions installed beside newer ones.
[ "$(property UpgradeCode)" = "{4F0106C2-4323-4B68-B1E9-2F1A70CCEC16}" ] || fail "the MSI's UpgradeCode has changed"
# The MSI holds the same files as the zip.
msiinfo export "$msi" File | tail -n +4 | cut -f3 | sort >"$work/msi-files"
sed 's|.*/||' "$expected" | sort >"$work/zip-files"
diff -u "$work/zip-files" "$work/msi-files" || fail "the MSI holds other files than the zip"

(cd "$packages" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the packages"
for package in "$folder.zip" "$folder-setup.exe" "$folder.msi"; do
  grep -q " $package\$" "$packages/SHA256SUMS" || fail "SHA256SUMS does not name $package"
done
echo "check_packages: $folder.zip, $folder-setup.exe and $folder.msi as they should be"
