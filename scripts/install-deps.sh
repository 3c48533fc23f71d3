#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libwxgtk3.2-dev
  liblouis-dev liblouis-data
  libiksemel-dev zlib1g-dev
  python3 python3-chardet
  rime-data-jyut6ping3 libopencc-dev opencc
  fortunes-zh
  gettext
  libcups2-dev cups cups-client cups-daemon
  libcanberra-dev
  libgtk-3-dev
  xvfb xauth openbox
  dbus-daemon at-spi2-core python3-gi gir1.2-gtk-3.0 python3-pyatspi
  fonts-dejavu-core fonts-wqy-zenhei
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
