#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test the editor.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev librtmidi-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang clang-format lld jackd2 libjack-jackd2-dev ccache fonts-dejavu-core
          fonts-liberation)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    # jackd2 asks about realtime priority; answer no without a terminal.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
