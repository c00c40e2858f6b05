#!/usr/bin/env bash
# Builds the fuzz targets with clang in ./build-fuzz and runs each briefly,
# starting from its committed seed corpus (fuzz/corpus/<target>/). What the
# fuzzer finds on the way stays in build-fuzz/fuzz-corpus/<target>/.
#
#   scripts/run-fuzz.sh                 every target, ZERU5_FUZZ_SECONDS (20) each
#   scripts/run-fuzz.sh packet_fuzz     one target
#   ZERU5_FUZZ_SECONDS=300 scripts/run-fuzz.sh
#
# Exits non-zero when a target fails to build or the fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(sysex_fuzz packet_fuzz files_fuzz file_readers_fuzz)
seconds="${ZERU5_FUZZ_SECONDS:-20}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERU5_FUZZ=ON -DZERU5_TESTS=OFF -DZERU5_BENCH=OFF >/dev/null
cmake --build build-fuzz -j3 --target "${targets[@]}"
# A smaller quarantine keeps the sanitizer's own memory well under the RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
    corpus="build-fuzz/fuzz-corpus/$t"
    mkdir -p "$corpus"
    echo "== $t ($seconds s)"
    # 4,695 bytes is a program dump with its header; larger inputs reach past it.
    "build-fuzz/bin/$t" "$corpus" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len=20000 \
        -rss_limit_mb=1024 -timeout=10 -print_final_stats=1
done
