#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing need.
# Idempotent: packages already installed are left alone, so a machine that has them needs no network.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfluidsynth-dev libfreetype-dev
  timgm6mb-soundfont
  libfontconfig-dev fonts-dejavu-core
  nettle-dev libsqlite3-dev libfmt-dev
  xvfb xauth xdotool
  desktop-file-utils appstream dpkg-dev file
  clang-format
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=280 \
  install -y --no-install-recommends "${missing[@]}"
