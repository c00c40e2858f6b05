#!/usr/bin/env bash
# The quit after a frozen JACK server, over and over on a loaded machine: the
# faults it looks for (a process that never ends, or crashes after its saves)
# are rare, so it is not part of the suite's regular run.
#
#   scripts/stress-quit.sh [build-dir]          (build-asan unless given)
#
# Two kinds of run, each a JACK test case in a process of its own, on a JACK
# server of its own (scripts/with-jack.sh, so runs may go at once):
#   freeze  JackServerLostChild.CommandsReturnAndTheQuitSaves: the server
#           frozen under the editor, commands, the quit with its saves;
#   editor  JackServerLostChild.AQuitAfterAFreezeAndAThawSavesEveryFileAndEnds:
#           the editor as main starts it, a fast knob turn, the server frozen
#           0.5 s into it and thawed HOLD_MS later, File > Quit 2 s after the
#           thaw, every data file written and the quit's status checked.
# Two busy loops run on the runs' cores (CORES, through taskset) throughout.
#
# Settings (environment): FREEZE_RUNS (100), EDITOR_RUNS (50), PARALLEL (runs
# at once, 3), CORES (4-7), HOLD_MS (6000), TIMEOUT (seconds a run may take
# before it counts as hung, 180), KEEP (a folder for the logs of runs that did
# not pass; a temporary one unless set).
#
# Each run is counted once: passed, failed (the case's own checks), hung (still
# running at TIMEOUT) or crashed (ended by a signal, or a sanitizer's report).
# For the editor runs it prints how long the quit took: from File > Quit, and
# from the thaw, to the end of the event loop (every file written, the ports
# let go), and from there to the end of the process.
set -uo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${1:-build-asan}")"
freeze_runs="${FREEZE_RUNS:-100}"
editor_runs="${EDITOR_RUNS:-50}"
parallel="${PARALLEL:-3}"
cores="${CORES:-4-7}"
hold_ms="${HOLD_MS:-6000}"
timeout_s="${TIMEOUT:-180}"
keep="${KEEP:-$(mktemp -d -t stress-quit.XXXXXX)}"
mkdir -p "$keep"
program="$build/bin/test_jack"
[ -x "$program" ] || { echo "stress-quit: no $program (build first)" >&2; exit 64; }

[ -f scripts/sanitizers.env ] && source scripts/sanitizers.env
export QT_QPA_PLATFORM=offscreen ZERU5_RESOURCES="$build/Resources" ZERU5_TEST_FREEZE_HOLD_MS="$hold_ms"

busy=()
for _ in 1 2; do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    busy+=($!)
done
work="$(mktemp -d -t stress-quit-runs.XXXXXX)"
trap 'kill "${busy[@]}" 2>/dev/null; rm -rf "$work"' EXIT

# One run: kind number. Writes the run's verdict (and times) to $work.
one() {
    local kind="$1" n="$2" mode test
    if [ "$kind" = freeze ]; then
        mode=freeze test=JackServerLostChild.CommandsReturnAndTheQuitSaves
    else
        mode=freeze-thaw-quit test=JackServerLostChild.AQuitAfterAFreezeAndAThawSavesEveryFileAndEnds
    fi
    local log="$work/$kind-$n.log"
    # The end is stamped as soon as the case's process ends, before its server stops.
    ZERU5_TEST_SERVER_LOST="$mode" scripts/with-jack.sh bash -c \
        'timeout -k 10 "$1" taskset -c "$2" "$3" --gtest_filter="$4"; rc=$?; echo "ENDED $(date +%s%3N)"; exit $rc' \
        bash "$timeout_s" "$cores" "$program" "$test" >"$log" 2>&1
    local rc=$? verdict
    if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
        verdict=hung
    elif grep -qE "ERROR: (Address|Leak|Thread)Sanitizer|runtime error:|SEGV" "$log" || [ $rc -ge 128 ]; then
        verdict=crashed
    elif [ $rc -eq 0 ] && grep -q "\[  PASSED  \] 1 test" "$log"; then
        verdict=passed
    else
        verdict=failed
    fi
    local quit quitted thaw ended times=""
    quit=$(sed -n 's/^QUIT \([0-9]*\)$/\1/p' "$log" | tail -1)
    quitted=$(sed -n 's/^QUITTED \([0-9]*\)$/\1/p' "$log" | tail -1)
    thaw=$(sed -n 's/^THAWED \([0-9]*\)$/\1/p' "$log" | tail -1)
    ended=$(sed -n 's/^ENDED \([0-9]*\)$/\1/p' "$log" | tail -1)
    if [ -n "$quit" ] && [ -n "$quitted" ] && [ -n "$thaw" ] && [ -n "$ended" ]; then
        times="$((quitted - quit)) $((quitted - thaw)) $((ended - quitted))"
    fi
    echo "$kind $verdict $rc $times" >"$work/$kind-$n.verdict"
    [ "$verdict" = passed ] || cp "$log" "$keep/"
}
export -f one
export work keep program cores timeout_s

start=$(date +%s)
{
    for n in $(seq "$freeze_runs"); do echo "freeze $n"; done
    for n in $(seq "$editor_runs"); do echo "editor $n"; done
} | xargs -P "$parallel" -L 1 bash -c 'one "$0" "$1"'

echo "stress-quit: $freeze_runs freeze runs and $editor_runs editor runs, $parallel at once, on cores $cores" \
     "beside two busy loops, the freeze held $hold_ms ms; $(( $(date +%s) - start )) s in all"
status=0
for kind in freeze editor; do
    verdicts=("$work"/$kind-*.verdict)
    [ -e "${verdicts[0]}" ] || continue
    runs=$(cat "${verdicts[@]}" | wc -l)
    counts=""
    for verdict in passed failed hung crashed; do
        counts+=", $(cat "${verdicts[@]}" | awk -v v=$verdict '$2 == v' | wc -l) $verdict"
    done
    echo "$kind: $runs runs$counts"
    cat "${verdicts[@]}" | awk '$2 != "passed" { bad = 1 } END { exit !bad }' && status=1
    if cat "${verdicts[@]}" | awk 'NF >= 6 { found = 1 } END { exit !found }'; then
        for column in 4 5 6; do
            values=($(cat "${verdicts[@]}" | awk -v c=$column 'NF >= 6 { print $c }' | sort -n))
            range[$column]="${values[0]}-${values[-1]} ms (median ${values[$(( (${#values[@]} - 1) / 2 ))]})"
        done
        echo "$kind: File > Quit to the end of the event loop (saves, ports let go) ${range[4]};" \
             "the thaw to that end ${range[5]}; from there to the end of the process ${range[6]}" \
             "(the test's own teardown: its JACK server and instrument stopped)"
    fi
done
[ $status -eq 0 ] || echo "stress-quit: the logs of the runs that did not pass are in $keep"
exit $status
