#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info, clang, the
# compiler the tests are built with too, so both builds meet the same
# warnings): the editor, its tools and, when asked, the benchmarks. Warnings
# are errors here (ZERU5_WERROR=OFF for a compiler that warns about more).
# ZERU5_JOBS caps the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
CC="${CC:-clang}" CXX="${CXX:-clang++}" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERU5_WERROR=ON "$@" >/dev/null
cmake --build build ${ZERU5_JOBS:+-j "$ZERU5_JOBS"}
