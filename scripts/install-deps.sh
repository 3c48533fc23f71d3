#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  libwxgtk3.2-dev
  liblouis-dev liblouis-data
  libiksemel-dev zlib1g-dev
  python3 python3-chardet
  rime-data-jyut6ping3 libopencc-dev opencc
  fortunes-zh
  gettext locales wx3.2-i18n
  libcups2-dev cups cups-client cups-daemon
  libcanberra-dev libasound2-dev sox
  libgtk-3-dev
  xvfb xauth openbox xclip
  dbus-daemon at-spi2-core python3-gi gir1.2-gtk-3.0 python3-pyatspi
  orca xdotool util-linux libxtst-dev
  fonts-dejavu-core fonts-wqy-zenhei
)

# The C library's locales. zh_TW and zh_HK are the program's Chinese
# interface: its own catalogue is read without them, but GTK's own texts
# (file dialogs, stock buttons), its input methods and its warning-free start
# under LANG=zh_TW.UTF-8 need the locale to exist. The window tests also start
# the program under en_US, de_DE and zh_CN, languages it has no catalogue
# for, which must come up wholly in English.
LOCALES=(zh_TW.UTF-8 zh_HK.UTF-8 en_US.UTF-8 de_DE.UTF-8 zh_CN.UTF-8)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# locale -a spells "zh_TW.UTF-8" as "zh_TW.utf8".
generate=0
for l in "${LOCALES[@]}"; do
  short="${l%%.*}.utf8"
  if ! locale -a 2>/dev/null | grep -qx "$short"; then
    echo "install-deps: enabling locale $l"
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      $SUDO sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    generate=1
  fi
done
if [ $generate -eq 1 ]; then
  $SUDO locale-gen
fi
