#!/usr/bin/env bash
# Checks Authenticode signing: the packages that scripts/package-windows.sh made without a certificate carry
# no signature; made again from the same tree with a throwaway certificate, velorina.exe in the zip, the
# installer, the uninstaller that it installs (under Wine) and the MSI each carry a signature that
# osslsigncode verifies against that certificate.
#   check_signing.sh PACKAGES_DIR VERSION WORK_DIR
set -euo pipefail
packages=$(realpath "$1") version=$2 work=$3
repo="$(cd "$(dirname "$0")/../.." && pwd)"
name="Velorina-$version-win64"
fail() { echo "check_signing: $*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work/unsigned"
work=$(realpath "$work")
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export HOME="$work/home"
cleanup() { [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true; }
trap cleanup EXIT

signed_by() {  # FILE CERT: whether osslsigncode verifies FILE's signature against CERT
  osslsigncode verify -CAfile "$2" -in "$1" >"$work/verify.log" 2>&1
}

# Without a certificate: nothing signed.
cmake -E chdir "$work/unsigned" cmake -E tar xf "$packages/$name.zip"
for file in "$work/unsigned/$name/velorina.exe" "$packages/$name-setup.exe" "$packages/$name.msi"; do
  osslsigncode extract-signature -in "$file" -out "$work/signature" >/dev/null 2>&1 &&
    fail "$(basename "$file") carries a signature, made without a certificate"
  rm -f "$work/signature"
done

# A throwaway certificate for code signing, its key in a PKCS#12 file whose password is in a file of its own.
key="$work/key"
mkdir -m 700 "$key"
head -c 24 /dev/urandom | base64 >"$key/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$key/key.pem" -out "$key/cert.pem" -days 2 \
  -subj "/CN=Velorina test signing" -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
  2>/dev/null
openssl pkcs12 -export -inkey "$key/key.pem" -in "$key/cert.pem" -out "$key/cert.p12" -passout "file:$key/password"

# One variable without the other is a mistake, not a reason to leave the packages unsigned.
cp "$work/unsigned/$name/velorina.exe" "$work/lonely.exe"
VELORINA_SIGN_PKCS12="$key/cert.p12" bash "$repo/scripts/windows/sign.sh" "$work/lonely.exe" 2>/dev/null &&
  fail "sign.sh went on with a PKCS#12 file and no password file"

VELORINA_SIGN_PKCS12="$key/cert.p12" VELORINA_SIGN_PASSWORD_FILE="$key/password" \
  bash "$repo/scripts/windows/package.sh" "$packages/build" "$work/signed" 2>"$work/package.log" ||
  { cat "$work/package.log" >&2; fail "the packages could not be made with a certificate"; }
signed="$work/signed"
mkdir -p "$work/zip"
cmake -E chdir "$work/zip" cmake -E tar xf "$signed/$name.zip"
for file in "$work/zip/$name/velorina.exe" "$signed/$name-setup.exe" "$signed/$name.msi"; do
  signed_by "$file" "$key/cert.pem" || { cat "$work/verify.log" >&2; fail "$(basename "$file") is not signed"; }
done
(cd "$signed" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the signed packages"

# The uninstaller exists only once the installer has run: installed silently, in a prefix of the check's own.
env -u DISPLAY wine wineboot --init >/dev/null 2>&1 || true
env -u DISPLAY wine winecfg /v win10 >/dev/null 2>&1
env -u DISPLAY wine "$signed/$name-setup.exe" /S >/dev/null 2>&1 || fail "the signed installer did not install"
wineserver -w
uninstaller="$WINEPREFIX/drive_c/Program Files/Velorina/Uninstall.exe"
[ -f "$uninstaller" ] || fail "the signed installer left no uninstaller"
signed_by "$uninstaller" "$key/cert.pem" || { cat "$work/verify.log" >&2; fail "the uninstaller is not signed"; }
signed_by "$WINEPREFIX/drive_c/Program Files/Velorina/velorina.exe" "$key/cert.pem" ||
  fail "the installed velorina.exe is not signed"

rm -rf "$key"
echo "check_signing: unsigned without a certificate; velorina.exe, the installer, its uninstaller and the MSI signed with one"
