#!/usr/bin/env bash
# Sets up the machine, builds and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DZERU5_TESTS=OFF -DZERU5_BENCH=ON
QT_QPA_PLATFORM=offscreen ZERU5_RESOURCES="$PWD/build/Resources" exec build/bin/zeru5_bench "$@"
