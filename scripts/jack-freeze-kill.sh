#!/usr/bin/env bash
# Freeze-and-kill rounds on JACK servers, each followed by a fresh server of
# the same name that must answer its clients.
#
#   scripts/jack-freeze-kill.sh [--shared] [rounds]      (200 rounds unless given)
#
# In each round a server whose clients open, close and write metadata
# (jack_lsp, jack_property) is frozen at a random moment and killed, with its
# clients; then a fresh server of the same name starts, and a client must
# open on it, write and read metadata and close within FRESH_WAIT seconds.
#
# Every JACK process of one /dev/shm opens JACK's metadata database there
# (jack_db-<uid>, a Berkeley DB environment without recovery), and a lock
# that a killed process held stays taken: a fresh server of that /dev/shm
# then hangs at its start, or at the first close of a client. By default each
# frozen server and its clients live in a /dev/shm of their own
# (scripts/own-shm.sh), as the JACK test support runs each child case that
# freezes or kills a server, and every fresh server answers. With --shared
# they share the fresh servers' /dev/shm, as all the servers of a JACK test
# run once did, and within some hundred rounds a fresh server hangs.
#
# The whole script runs in a /dev/shm of its own: it touches no other JACK
# server. Exit status: 0 when every fresh server answered, 1 at the first
# that did not (its round is told), 77 where user namespaces are not open
# to this user.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

if ! command -v jackd >/dev/null 2>&1 || ! command -v jack_property >/dev/null 2>&1; then
    echo "jack-freeze-kill: jackd and JACK's example clients are not installed" >&2
    exit 77
fi
if [ -z "${ZERU5_FREEZE_KILL_INSIDE:-}" ]; then
    if ! "$here/own-shm.sh" true 2>/dev/null; then
        echo "jack-freeze-kill: user namespaces are not open to this user; nothing was run" >&2
        exit 77
    fi
    ZERU5_FREEZE_KILL_INSIDE=1 exec "$here/own-shm.sh" "$0" "$@"
fi

shared=0
if [ "${1:-}" = --shared ]; then
    shared=1
    shift
fi
rounds="${1:-200}"
fresh_wait="${FRESH_WAIT:-20}"

export JACK_DEFAULT_SERVER="zeru5-freeze-kill"
export JACK_NO_AUDIO_RESERVATION=1
server=(jackd --no-realtime -d dummy -r 48000 -p 256)

# Waits until a client opens on the server, at most $1 seconds.
answers_within() {
    local until=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$until" ]; do
        timeout 5 jack_lsp >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# One frozen and killed server with its clients. $1: a seed. Every one of
# them is reaped here: a killed server nobody reaps holds its name for good.
doomed_round() {
    RANDOM=$1
    "${server[@]}" >/dev/null 2>&1 &
    local jack=$!
    local until=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$until" ] && ! timeout 5 jack_lsp >/dev/null 2>&1; do sleep 0.05; done
    local c loops=()
    # The database grows as they go: every close of a client and every
    # listing reads all of it, so much of the time some process is inside it.
    for c in 1 2 3 4 5 6; do
        (
            n=0
            while :; do
                n=$((n + 1))
                jack_lsp >/dev/null 2>&1
                jack_property --client -s system "zeru5.client$c.$n" "$n" >/dev/null 2>&1
                jack_property -l >/dev/null 2>&1
            done
        ) &
        loops+=($!)
    done
    # A random moment in the clients' traffic, then a random while frozen.
    sleep "0.$((RANDOM % 900 + 50))"
    kill -STOP "$jack" "${loops[@]}"
    sleep "0.$((RANDOM % 200))"
    local loop
    for loop in "${loops[@]}"; do pkill -KILL -P "$loop"; done
    kill -KILL "$jack" "${loops[@]}"
    wait
}
export -f doomed_round
log="$(mktemp -t jack-freeze-kill.XXXXXX.log)"
trap 'rm -f "$log"' EXIT
export server_line="${server[*]}"

for round in $(seq "$rounds"); do
    # The doomed round: its own process group, killed whole by itself.
    own=()
    [ "$shared" -eq 1 ] || own=("$here/own-shm.sh")
    "${own[@]}" bash -c 'server=($server_line); doomed_round "$1"' bash "$round$RANDOM" >/dev/null 2>&1

    # The fresh server of the same name, in this script's /dev/shm.
    "${server[@]}" >"$log" 2>&1 &
    jack=$!
    ok=0
    if answers_within "$fresh_wait" &&
        timeout "$fresh_wait" jack_property --client -s system zeru5.fresh "$round" >/dev/null 2>&1 &&
        timeout "$fresh_wait" jack_property --client -l system zeru5.fresh 2>/dev/null | grep -q "$round" &&
        answers_within "$fresh_wait"; then
        ok=1
    fi
    if [ "$ok" -eq 0 ]; then
        echo "jack-freeze-kill: round $round of $rounds: the fresh server did not answer within ${fresh_wait} s" \
             "($([ "$shared" -eq 1 ] && echo shared || echo own) /dev/shm)"
        if kill -0 "$jack" 2>/dev/null; then
            echo "  the server runs, with $(ls /proc/"$jack"/task | wc -l) thread(s)"
            if command -v gdb >/dev/null 2>&1; then
                echo "  where they wait (the database's lock, held by a process killed in an earlier round):"
                gdb -batch -p "$jack" -ex 'thread apply all bt' 2>/dev/null | grep -E '^#' |
                    grep -E 'db_|Jack|main' | sed 's/^/    /' | head -20
            fi
        else
            echo "  the server ended; its log:"
            sed 's/^/    /' "$log"
        fi
        ls -la /dev/shm/jack_db-* 2>/dev/null | sed 's/^/  /'
        kill -KILL "$jack" 2>/dev/null
        wait "$jack" 2>/dev/null
        exit 1
    fi
    # Stopped as a user stops it: JACK then removes its metadata database.
    kill -TERM "$jack"
    for _ in $(seq 100); do kill -0 "$jack" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$jack" 2>/dev/null
    wait "$jack" 2>/dev/null
    [ $((round % 20)) -eq 0 ] && echo "jack-freeze-kill: $round rounds, every fresh server answered"
done
echo "jack-freeze-kill: all $rounds rounds passed ($([ "$shared" -eq 1 ] && echo shared || echo own) /dev/shm)"
