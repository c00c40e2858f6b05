#!/usr/bin/env bash
# Runs every test of a build folder twice over: each case in a process of its
# own (ctest), then each test program whole in one process, as a developer
# runs it, so state one case leaves behind for the next is found too. A
# program that fails whole is named and fails the run (ZERU5_WHOLE_STRICT=0 only names it).
#
#   scripts/run-suite.sh build-asan      (under scripts/with-jack.sh for the JACK cases)
set -uo pipefail
cd "$(dirname "$0")/.."
dir="${1:?usage: $0 build-folder}"
source scripts/sanitizers.env
export QT_QPA_PLATFORM=offscreen
export ZERU5_RESOURCES="$PWD/$dir/Resources"

# The cases on JACK ports run last and alone: a JACK server starved of CPU by
# the other cases misses cycles, and JACK answers that by dropping MIDI.
(cd "$dir" && ctest --output-on-failure -j "${ZERU5_JOBS:-$(nproc)}" -E '^Jack')
cases=$?
(cd "$dir" && ctest --output-on-failure -R '^Jack') || cases=1

failed=()
for program in "$dir"/bin/test_*; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program") whole"
    if ! "$program" --gtest_brief=1; then failed+=("$(basename "$program")"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "run-suite: failed when run whole: ${failed[*]}" >&2
    [ "${ZERU5_WHOLE_STRICT:-1}" = 1 ] && exit 1
fi
exit $cases
