#!/usr/bin/env bash
# Makes the Windows packages from a cross-built tree (scripts/package-windows.sh makes it) into a folder:
#   Velorina-VERSION-win64.zip         the portable folder,
#   Velorina-VERSION-win64-setup.exe   the NSIS installer,
#   Velorina-VERSION-win64.msi         the Windows Installer package, made with wixl,
#   SHA256SUMS                         the checksums of the three.
# With a certificate named as scripts/windows/sign.sh reads it, velorina.exe, the installer, its uninstaller
# and the MSI are signed.
#   package.sh BUILD_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "$1")"
mkdir -p "$2"
out="$(realpath "$2")"
sign="$PWD/scripts/windows/sign.sh"
version="$(sed -n 's/^project(velorina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Velorina-$version-win64"

rm -rf "$out/cpack" "$out/msi" "$out/$name.zip" "$out/$name-setup.exe" "$out/$name.msi" "$out/SHA256SUMS"
# velorina.exe is signed as it is installed, and the uninstaller as makensis makes it.
(cd "$build" && cpack -B "$out/cpack" -G ZIP && cpack -B "$out/cpack" -G NSIS)
mv "$out/cpack/$name.zip" "$out/cpack/$name-setup.exe" "$out/"
rm -rf "$out/cpack"
bash "$sign" "$out/$name-setup.exe"

# The MSI holds the zip's folder as it unpacks: wixl-heat lists its files, wixl makes the package. wixl
# takes only relative paths. The descriptions stay in OUT_DIR/msi, where the tests make a newer version of it.
msi="$out/msi"
mkdir -p "$msi"
cmake -E chdir "$msi" cmake -E tar xf "$out/$name.zip"
cp packaging/windows/velorina.wxs "$build/windows-resources/velorina.ico" "$msi/"
(cd "$msi/$name" && find . -type f | LC_ALL=C sort |
  wixl-heat -p ./ -x velorina.exe --component-group Files --var var.SourceDir --directory-ref INSTALLDIR --win64) \
  >"$msi/files.wxs"
(cd "$msi" && wixl -a x64 -D Version="$version" -D SourceDir="$name" -D Icon=velorina.ico -D Win64=yes \
  -o "$out/$name.msi" velorina.wxs files.wxs)
bash "$sign" "$out/$name.msi"

(cd "$out" && sha256sum "$name.zip" "$name-setup.exe" "$name.msi" >SHA256SUMS)
