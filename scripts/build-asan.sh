#!/usr/bin/env bash
# Configures and builds into ./build-asan with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer: the editor, its tools, the tests, the fuzz
# targets and the benchmarks, which link the same sanitized libraries, so
# everything is compiled once for all of them.
# ZERU5_JOBS caps the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 with line tables only: the sanitizers' reports keep file and line, and
# the build and the runs stay quick.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DZERU5_SANITIZE=ON -DZERU5_FUZZ=ON -DZERU5_TESTS=ON -DZERU5_BENCH=ON -DZERU5_WERROR=ON "$@" >/dev/null
cmake --build build-asan ${ZERU5_JOBS:+-j "$ZERU5_JOBS"}
