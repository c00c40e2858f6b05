#!/usr/bin/env bash
# Sets up the machine, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DZERU5_TESTS=OFF -DZERU5_BENCH=OFF
exec build/bin/zeru5 "$@"
