#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   - the layout of the sources (clang-format);
#   - build/: the editor, its tools and the benchmarks (gcc; a short smoke run
#     of the benchmarks);
#   - build-asan/: the tests and the fuzz targets, once, with clang,
#     AddressSanitizer and UndefinedBehaviorSanitizer; every test there, case
#     by case and each program whole, then a short fuzzing run.
# ZERU5_JOBS caps the parallel jobs of the builds and of ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format.sh
scripts/build.sh -DZERU5_TESTS=OFF -DZERU5_BENCH=ON
QT_QPA_PLATFORM=offscreen ZERU5_RESOURCES="$PWD/build/Resources" \
    build/bin/zeru5_bench --benchmark_min_time=0.01 >/dev/null
scripts/build-asan.sh
# A private JACK server (dummy driver) for the tests on real MIDI ports.
scripts/with-jack.sh scripts/run-suite.sh build-asan
scripts/run-fuzz.sh
