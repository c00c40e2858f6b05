#!/usr/bin/env bash
# The reply road explored with fresh seeds, for as long as asked: batches of
# schedules (ReplySchedules in test_editor), each batch from a seed of its
# own, until the time is up or a batch fails. A failing batch prints the
# seed and the schedule, shrunk; ZERU5_SCHEDULE_SEED=<seed>
# ZERU5_SCHEDULES=1 runs that one schedule again.
#
#   scripts/explore-replies.sh [minutes] [build-dir]   (10, build-asan)
#
# BATCH (schedules per batch, 5000) and PARALLEL (batches at once, the
# machine's cores) are read from the environment.
set -uo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
dir="${2:-build-asan}"
source scripts/sanitizers.env
export QT_QPA_PLATFORM=offscreen ZERU5_RESOURCES="$PWD/$dir/Resources"
batch="${BATCH:-5000}"
parallel="${PARALLEL:-$(nproc)}"
logs="$(mktemp -d)"
end=$((SECONDS + minutes * 60))
started=$SECONDS
runs=0
failed=0
while [ $SECONDS -lt $end ] && [ $failed -eq 0 ]; do
    pids=()
    for ((i = 0; i < parallel; i++)); do
        seed=$(( (RANDOM << 45) ^ (RANDOM << 30) ^ (RANDOM << 15) ^ RANDOM ))
        ZERU5_SCHEDULES="$batch" ZERU5_SCHEDULE_SEED="$seed" \
            "$dir/bin/test_editor" --gtest_filter='ReplySchedules.*' >"$logs/$seed.log" 2>&1 &
        pids+=("$!:$seed")
    done
    for entry in "${pids[@]}"; do
        if wait "${entry%%:*}"; then
            runs=$((runs + batch))
        else
            failed=1
            echo "FAIL  schedules from seed ${entry#*:}:"
            grep -v "knob pictures\|raise()" "$logs/${entry#*:}.log"
        fi
    done
    echo "$runs schedules passed in $((SECONDS - started)) s"
done
rm -rf "$logs"
exit $failed
