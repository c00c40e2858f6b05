#!/usr/bin/env bash
# Runs a command with a JACK server of its own: the dummy driver (no sound
# card), not realtime, under a server name no other run shares. The server is
# stopped when the command ends, whatever its result, and the command's exit
# code is passed on.
#
#   scripts/with-jack.sh ctest --output-on-failure
#
# The command finds the server through JACK_DEFAULT_SERVER and is told to use
# JACK for MIDI through ZERU5_MIDI_API=jack. It is also told how the server was
# started (ZERU5_JACK_SERVER, the command line) and its process (ZERU5_JACK_PID):
# a JACK test program starts a fresh server of the same name when this one
# dies mid-run, and stops that one itself.
#
# Clients of a server that is not realtime are ordinary threads; on a busy
# machine they miss their cycle, and JACK drops the MIDI of a late client.
# So the server runs synchronous (it waits for every client, up to 2 s) with
# a period of 1024 frames (21 ms) unless ZERU5_JACK_PERIOD says otherwise;
# 256 works on a quiet machine.
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 command [args...]" >&2
    exit 64
fi

if ! command -v jackd >/dev/null 2>&1; then
    echo "with-jack: jackd not installed; running the command without a JACK server" >&2
    exec "$@"
fi

# JACK keeps all a server shares with its clients in /dev/shm, at places no
# setting moves (not TMPDIR, HOME, XDG_* nor JACK_PROMISCUOUS_SERVER): the
# machine's registry of servers, the servers' sockets, and the metadata
# database (jack_db-<uid>) that every server and client of one /dev/shm
# opens: a copy of it half made by another server makes a client's open wait
# many seconds or fail, and a lock in it that a killed process held stays
# taken, so that every later server there hangs. So where the machine allows
# user namespaces to anyone, the command and its server run with a /dev/shm
# of their own (scripts/own-shm.sh): they see no other JACK server and leave
# nothing behind. ZERU5_JACK_SHM tells the command which it got ("private" or
# "shared"); where private, ZERU5_OWN_SHM names scripts/own-shm.sh, through
# which the JACK test support gives each child case a /dev/shm of its own too.
own_shm="$(cd "$(dirname "$0")" && pwd)/own-shm.sh"
if [ -z "${ZERU5_JACK_SHM:-}" ]; then
    if "$own_shm" true 2>/dev/null; then
        ZERU5_JACK_SHM=private exec "$own_shm" "$0" "$@"
    fi
    echo "with-jack: no /dev/shm of our own (user namespaces are not open to this user);" \
         "the JACK server shares JACK's registry and metadata database with every other one" >&2
    export ZERU5_JACK_SHM=shared
fi
if [ "$ZERU5_JACK_SHM" = private ]; then
    export ZERU5_OWN_SHM="$own_shm"
else
    unset ZERU5_OWN_SHM
fi

log="$(mktemp -t with-jack.XXXXXX.log)"
export JACK_NO_AUDIO_RESERVATION=1

# The machine keeps one registry of JACK servers, with eight places shared by
# every JACK user. A place is given back when its server ends cleanly, or
# when a later server of the same name starts. So our servers take their names
# from a small pool: a place left by a server that had to be killed is taken
# back by the next run, and we give it back ourselves below.
registry_full=0
server_command=(jackd --sync --no-realtime --timeout 2000 -d dummy -r 48000 -p "${ZERU5_JACK_PERIOD:-1024}")
start_server() {
    local slot
    for slot in 0 1 2 3 4 5 6 7; do
        server="zeru5-$(id -u)-$slot"
        export JACK_DEFAULT_SERVER="$server"
        "${server_command[@]}" >"$log" 2>&1 &
        jack_pid=$!
        for _ in $(seq 100); do
            if ! kill -0 "$jack_pid" 2>/dev/null; then break; fi
            if jack_lsp >/dev/null 2>&1; then return 0; fi
            sleep 0.1
        done
        if kill -0 "$jack_pid" 2>/dev/null; then
            return 1  # running but not answering: stop_server kills it
        fi
        wait "$jack_pid" 2>/dev/null
        if grep -qi "too many servers" "$log"; then
            registry_full=1
            return 1
        fi
        # Another run holds this name: try the next one.
        grep -qi "already active" "$log" || return 1
    done
    return 1
}

# A server that had to be killed left its place taken: a server of the same
# name started and stopped cleanly gives it back.
give_back_place() {
    jackd --no-realtime -d dummy -r 48000 -p 1024 >/dev/null 2>&1 &
    local again=$!
    for _ in $(seq 50); do
        jack_lsp >/dev/null 2>&1 && break
        kill -0 "$again" 2>/dev/null || break
        sleep 0.1
    done
    kill "$again" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$again" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$again" 2>/dev/null
    wait "$again" 2>/dev/null
}

jack_pid=
stop_server() {
    if [ -n "$jack_pid" ] && kill -0 "$jack_pid" 2>/dev/null; then
        kill "$jack_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$jack_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$jack_pid" 2>/dev/null; then
            kill -9 "$jack_pid" 2>/dev/null
            wait "$jack_pid" 2>/dev/null
            give_back_place
        fi
    fi
    [ -n "$jack_pid" ] && wait "$jack_pid" 2>/dev/null
    rm -f "$log"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

if ! start_server; then
    if [ "$registry_full" -eq 1 ]; then
        echo "with-jack: the machine's JACK server registry is full (eight servers, shared by every" >&2
        echo "with-jack: JACK user); the JACK tests cannot run. Stop a JACK server, or remove the" >&2
        echo "with-jack: registry of servers that were killed (/dev/shm/jack-shm-registry), and try again." >&2
        exit 75
    fi
    echo "with-jack: the JACK server did not start; its log:" >&2
    cat "$log" >&2
    echo "with-jack: running the command WITHOUT a JACK server: the JACK tests are skipped" >&2
    unset JACK_DEFAULT_SERVER
    "$@"
    exit $?
fi

export ZERU5_MIDI_API=jack
export ZERU5_JACK_SERVER="${server_command[*]}"
export ZERU5_JACK_PID="$jack_pid"
"$@"
exit $?
