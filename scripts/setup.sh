#!/bin/sh
# Installs the Debian/Ubuntu packages the build, the tests and the fuzzers need.
# Only missing packages are installed; sudo is used when not running as root.
set -eu

# fonts-liberation: the window's 11-pixel narrow face; desktop-file-utils and shared-mime-info
# check the desktop entry and the section files' type; libzip-dev: mod packs are zip archives;
# clang-tidy and clang-format: make lint.
PACKAGES="cmake make g++ pkg-config zlib1g-dev libpng-dev qt6-base-dev qt6-image-formats-plugins \
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth \
fonts-liberation desktop-file-utils shared-mime-info libzip-dev libssl-dev clang-tidy clang-format"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
