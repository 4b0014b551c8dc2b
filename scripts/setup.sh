#!/usr/bin/env bash
# Installs the Debian packages a task needs:
#   scripts/setup.sh play   building and playing the game
#   scripts/setup.sh web    that, and building the game for the browser (scripts/web.sh)
#   scripts/setup.sh        (or test) all that, and everything the tests, the checks and the
#                           package need
# Idempotent: packages already installed are left alone, so a machine that has them needs no
# network. Runs apt-get as root, or through sudo for a normal user.
set -euo pipefail

play_packages=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev libvorbis-dev
  fluidsynth timgm6mb-soundfont
  libfontconfig-dev fonts-dejavu-core
  nettle-dev libsqlite3-dev
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool strace x11-apps netpbm
  desktop-file-utils appstream
  dpkg-dev file help2man lintian
  clang-format git
)
web_packages=(
  emscripten autoconf m4
)
# The browser check plays the web build in a real browser.
browser_packages=(
  chromium chromium-driver python3-selenium
)

case ${1:-test} in
  play) packages=("${play_packages[@]}") ;;
  web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
  test)
    packages=("${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
      "${browser_packages[@]}")
    ;;
  *)
    echo "usage: scripts/setup.sh [play|web|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: installing them needs root, and sudo is not installed; as root, run:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=280 \
  install -y --no-install-recommends "${missing[@]}"
