#!/usr/bin/env bash
# Runs every test of a build folder: each test program whole in one process,
# twice over, first in its own order, then shuffled with a fixed seed, so
# state one case leaves behind for another is found in either direction and a
# failure repeats on the next run. Programs run side by side, up to
# ZERU5_JOBS (the machine's cores) at a time; each is stopped after
# ZERU5_TEST_TIMEOUT seconds (900; test_jack, whose cases start editors on
# servers of their own one after another, ZERU5_JACK_TEST_TIMEOUT, 1800).
# Both only guard against a hang, far beyond what a program needs. Every
# case also runs in a process of its own under ctest (`cd <build-folder> &&
# ctest`), which is slower: most of a case's time there is the process's
# start under the sanitizers; the suite does that for the JACK cases only.
#
#   scripts/run-suite.sh build-asan      (under scripts/with-jack.sh for the JACK cases)
set -uo pipefail
cd "$(dirname "$0")/.."
dir="${1:?usage: $0 build-folder}"
source scripts/sanitizers.env
export QT_QPA_PLATFORM=offscreen
export ZERU5_RESOURCES="$PWD/$dir/Resources"
export ZERU5_TEST_TIMEOUT="${ZERU5_TEST_TIMEOUT:-900}"
logs="$dir/test-logs"
rm -rf "$logs" && mkdir -p "$logs"

# One run of one program; its output is kept in the log folder and shown
# when it fails.
run_one() {
    local program="$1" order="$2" name log
    name="$(basename "$program")"
    log="$logs/$name.$order.log"
    local args=(--gtest_brief=1)
    [ "$order" = shuffled ] && args+=(--gtest_shuffle --gtest_random_seed=1)
    if timeout "$ZERU5_TEST_TIMEOUT" "$program" "${args[@]}" >"$log" 2>&1; then
        echo "ok    $name ($order)"
    else
        echo "FAIL  $name ($order), output:"
        cat "$log"
        echo "$name ($order)" >>"$logs/failed"
    fi
}
export -f run_one
export logs

programs=()
for program in "$dir"/bin/test_*; do
    [ -x "$program" ] && [ "$(basename "$program")" != test_jack ] && programs+=("$program")
done
for order in ordered shuffled; do
    printf '%s\n' "${programs[@]}" |
        xargs -P "${ZERU5_JOBS:-$(nproc)}" -I{} bash -c "run_one {} $order"
done
# The cases on JACK ports run last and alone: a JACK server starved of CPU by
# the other programs misses cycles, and JACK answers that by dropping MIDI.
# Then once more through ctest, each case in a process of its own, as a
# developer's `ctest -j` runs them: so every run uses what ctest gives the
# cases (their lock on the server, their environment).
if [ -x "$dir/bin/test_jack" ]; then
    for order in ordered shuffled; do
        ZERU5_TEST_TIMEOUT="${ZERU5_JACK_TEST_TIMEOUT:-1800}" run_one "$dir/bin/test_jack" "$order"
    done
    if (cd "$dir" && ctest --output-on-failure --no-tests=error -L '^jack$' -j "${ZERU5_JOBS:-$(nproc)}") \
        >"$logs/test_jack.ctest.log" 2>&1; then
        echo "ok    test_jack (ctest)"
    else
        echo "FAIL  test_jack (ctest), output:"
        cat "$logs/test_jack.ctest.log"
        echo "test_jack (ctest)" >>"$logs/failed"
    fi
fi
# The tests that are not cases of a test program (the layer checks).
(cd "$dir" && ctest --output-on-failure --no-tests=error -L '^check$') || echo "ctest -L check" >>"$logs/failed"

if [ -s "$logs/failed" ]; then
    echo "run-suite: failed: $(paste -sd, "$logs/failed")" >&2
    exit 1
fi
echo "run-suite: every test program passed, in order and shuffled"
