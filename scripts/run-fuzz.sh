#!/usr/bin/env bash
# Builds the fuzz targets with clang in ./build-fuzz and runs each briefly:
# the SysEx receive path and the file readers (seeded from fuzz/corpus/).
# Extra arguments go to libFuzzer (e.g. -max_total_time=300).
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERU5_FUZZ=ON -DZERU5_TESTS=OFF -DZERU5_BENCH=OFF >/dev/null
cmake --build build-fuzz --target sysex_fuzz file_readers_fuzz -j "${ZERU5_JOBS:-$(nproc)}"
# A smaller quarantine keeps the sanitizer's own memory well under the RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
for target in sysex file_readers; do
    corpus=build-fuzz/fuzz-corpus/$target
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
    build-fuzz/bin/${target}_fuzz "$corpus" "${seeds[@]}" -max_total_time=20 -rss_limit_mb=512 -timeout=10 \
        -print_final_stats=1 "$@"
done
