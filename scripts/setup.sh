#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian machine (only what is missing).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev libpng-dev libtiff-dev libjpeg62-turbo-dev
  clang libclang-rt-14-dev libomp-14-dev clang-format
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
