#!/usr/bin/env bash
# Runs the SysEx fuzz target of the sanitized build (build-asan, made by
# scripts/build-asan.sh) briefly. Extra arguments go to libFuzzer
# (e.g. -max_total_time=300).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build-asan/bin/sysex_fuzz ] || scripts/build-asan.sh
source scripts/sanitizers.env
corpus=build-asan/fuzz-corpus/sysex
mkdir -p "$corpus"
build-asan/bin/sysex_fuzz "$corpus" -max_total_time=20 -rss_limit_mb=512 -timeout=10 -print_final_stats=1 "$@"
