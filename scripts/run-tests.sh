#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DZERU5_TESTS=ON -DZERU5_BENCH=ON
# A short fuzzing run of the receive path (its own clang build in build-fuzz).
scripts/run-fuzz.sh
export QT_QPA_PLATFORM=offscreen
cd build
# A private JACK server (dummy driver) for the tests on real MIDI ports.
exec ../scripts/with-jack.sh ctest --output-on-failure -j "$(nproc)"
