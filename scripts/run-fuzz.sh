#!/usr/bin/env bash
# Runs the fuzz targets of the sanitized build (build-asan, made by
# scripts/build-asan.sh) briefly, each starting from its committed seed
# corpus (fuzz/corpus/<target>/). What the fuzzer finds on the way stays in
# build-asan/fuzz-corpus/<target>/.
#
#   scripts/run-fuzz.sh                 every target, ZERU5_FUZZ_SECONDS (10) each
#   scripts/run-fuzz.sh packet_fuzz     one target
#
# Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(sysex_fuzz packet_fuzz files_fuzz file_readers_fuzz)
seconds="${ZERU5_FUZZ_SECONDS:-10}"
for t in "${targets[@]}"; do [ -x "build-asan/bin/$t" ] || { scripts/build-asan.sh; break; }; done
source scripts/sanitizers.env
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
    corpus="build-asan/fuzz-corpus/$t"
    mkdir -p "$corpus"
    echo "== $t ($seconds s)"
    # 4,695 bytes is a program dump with its header; larger inputs reach past it.
    "build-asan/bin/$t" "$corpus" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len=20000 \
        -rss_limit_mb=1024 -timeout=10 -print_final_stats=1
done
