#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12. Idempotent:
# packages already present are left alone, and apt is only asked when one is
# missing.
set -euo pipefail

packages=(
  cmake make g++ python3 ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix
  binutils-m68k-linux-gnu
  wine wine64 xvfb xauth xdotool x11-utils imagemagick
  libssl-dev openssl
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
