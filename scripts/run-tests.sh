#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   - the layout of the sources (clang-format);
#   - build-asan/: the editor, its tools, the tests, the fuzz targets and the
#     benchmarks, built once with clang, AddressSanitizer and
#     UndefinedBehaviorSanitizer;
#   - every test program whole, in order and shuffled (scripts/run-suite.sh);
#   - a short smoke run of every benchmark (its figures mean nothing under
#     the sanitizers: scripts/run-bench.sh gives the real ones);
#   - a short fuzzing run.
# ZERU5_JOBS caps the parallel jobs of the build and of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format.sh
scripts/build-asan.sh
# A private JACK server (dummy driver) for the tests on real MIDI ports.
scripts/with-jack.sh scripts/run-suite.sh build-asan
(source scripts/sanitizers.env
 QT_QPA_PLATFORM=offscreen ZERU5_RESOURCES="$PWD/build-asan/Resources" \
     build-asan/bin/zeru5_bench --benchmark_min_time=0.01 >/dev/null)
scripts/run-fuzz.sh
