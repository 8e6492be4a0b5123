#!/usr/bin/env bash
# Signs a Windows program or package in place with Authenticode (osslsigncode), when the environment names a
# certificate; with neither variable set it leaves the file as it is.
#   VELORINA_SIGN_PKCS12          the PKCS#12 file that holds the certificate and its key
#   VELORINA_SIGN_PASSWORD_FILE   a file that holds the PKCS#12 file's password
# The password is read from its file by osslsigncode itself, so it is never on a command line.
#   sign.sh FILE
set -euo pipefail
file=$1
pkcs12=${VELORINA_SIGN_PKCS12:-}
password=${VELORINA_SIGN_PASSWORD_FILE:-}
[ -z "$pkcs12" ] && [ -z "$password" ] && exit 0
fail() { echo "sign: $*" >&2; exit 1; }
[ -n "$pkcs12" ] && [ -n "$password" ] || fail "VELORINA_SIGN_PKCS12 and VELORINA_SIGN_PASSWORD_FILE go together"
[ -r "$pkcs12" ] || fail "cannot read $pkcs12"
[ -r "$password" ] || fail "cannot read $password"
signed="$file.signed"
rm -f "$signed"
osslsigncode sign -pkcs12 "$pkcs12" -readpass "$password" -h sha256 -n Velorina -in "$file" -out "$signed" \
  >/dev/null || { rm -f "$signed"; fail "osslsigncode could not sign $file"; }
chmod --reference="$file" "$signed"
mv "$signed" "$file"
echo "sign: signed $file" >&2
