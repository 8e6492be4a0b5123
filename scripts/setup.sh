#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Velorina
# needs, skipping those already installed. Run as root or as a user with sudo.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the screen tests switch Qt's accessibility on offscreen, as a screen reader does, through Qt's
  # platform interface
  qt6-base-private-dev
  # fonts that stand in for the designs' Windows fonts
  fonts-liberation fonts-dejavu-core
  # Qt's own texts (a scroll bar's menu, a dialogue's buttons) in the user's language
  qt6-translations-l10n
  # the end-to-end tests: a real X server, window manager and pointer
  xvfb xauth openbox libx11-dev libxtst-dev libxcb-damage0-dev x11-utils xdotool imagemagick faketime
  # a desktop's D-Bus: the launcher that would start a bus for a program with none, and the daemon that
  # stands in for a session bus with its accessibility bus
  dbus-x11 dbus-daemon at-spi2-core
  # a screen reader's view in the end-to-end tests: the accessibility bus's client library, and libdbus for
  # the calls that such a client sends without waiting for an answer
  libatspi2.0-dev libdbus-1-dev
  # busctl, which any process of the user's may point at the program's objects on the accessibility bus
  systemd
  # the real screen reader in the end-to-end tests: Orca, its speech, the Italian locale it is made in
  # (localedef and the locale sources), pgrep for the Orca that may already run
  orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng locales libc-bin procps
  # the Orca benchmark's GTK floor, a GTK 3 list of the days in Python (bench/bare_list_gtk.py)
  python3-gi gir1.2-gtk-3.0
  # the start-up and idle figures compare with xclock, the start-up ones also with sunclock; callgrind
  # counts their instructions
  x11-apps sunclock valgrind
  # installing and packaging: the icons converted and the manual pages compressed (ImageMagick, as the
  # end-to-end tests' screenshots use it too, and gzip), the validators, the Debian package tools and lintian
  gzip desktop-file-utils appstream man-db file dpkg-dev lintian
  # the Windows build: Qt cross-built from Debian's own source (dpkg-dev unpacks it, xz-utils its
  # tarball) with MinGW-w64's POSIX-threads compiler and Ninja, the installer made with NSIS; its tests
  # run it under 64-bit Wine, in the Italian locale that localedef makes
  g++-mingw-w64-x86-64-posix ninja-build xz-utils nsis wine wine64 locales
  # the Windows Installer package: wixl and wixl-heat make it, msitools reads it back in the tests
  wixl msitools
  # Authenticode signing of the Windows packages when a certificate is given, and its test's throwaway
  # certificate
  osslsigncode openssl
  # the web page: Qt for WebAssembly built from the same source with emscripten (and node, which runs its
  # tools and the page's unit tests), the page zipped and, by its tests, unzipped; they drive Chromium,
  # headless, from node
  emscripten nodejs zip unzip chromium
  # the page's fonts, cut down to the letters the screens show
  fonttools
)
# npm fetches the browser tests' driver (tests/web/package-lock.json). A node from elsewhere brings its own npm,
# which Debian's npm would clash with.
if ! command -v npm >/dev/null; then packages+=(npm); fi

# Commits made in this clone keep their subjects short: git runs the project's
# own commit-msg hook. An unpacked source archive is no work tree, and a clone
# that git does not trust as this user's is left as it is.
root="$(cd "$(dirname "$0")/.." && pwd)"
if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" config core.hooksPath .githooks || echo "setup: could not turn on the commit-msg hook" >&2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages already installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Others may be installing at the same time: wait for their lock rather than fail.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" </dev/null
