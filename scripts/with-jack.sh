#!/usr/bin/env bash
# Runs a command with a JACK server of its own: the dummy driver (no sound
# card), not realtime, under a server name no other run shares. The server is
# stopped when the command ends, whatever its result, and the command's exit
# code is passed on.
#
#   scripts/with-jack.sh ctest --output-on-failure
#
# The command finds the server through JACK_DEFAULT_SERVER and is told to use
# JACK for MIDI through ZERU5_MIDI_API=jack.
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

server="zeru5-$$-$RANDOM"
log="$(mktemp -t with-jack.XXXXXX.log)"
export JACK_DEFAULT_SERVER="$server"
export JACK_NO_AUDIO_RESERVATION=1

jackd --sync --no-realtime --timeout 2000 -d dummy -r 48000 -p "${ZERU5_JACK_PERIOD:-1024}" >"$log" 2>&1 &
jack_pid=$!

stop_server() {
    if kill -0 "$jack_pid" 2>/dev/null; then
        kill "$jack_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$jack_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$jack_pid" 2>/dev/null
    fi
    wait "$jack_pid" 2>/dev/null
    rm -f "$log"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Wait until the server answers (at most 10 s).
ready=0
for _ in $(seq 100); do
    if ! kill -0 "$jack_pid" 2>/dev/null; then break; fi
    if jack_lsp >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.1
done
if [ "$ready" -ne 1 ]; then
    echo "with-jack: the JACK server did not start; its log:" >&2
    cat "$log" >&2
    echo "with-jack: running the command without a JACK server" >&2
    unset JACK_DEFAULT_SERVER
    "$@"
    exit $?
fi

export ZERU5_MIDI_API=jack
"$@"
exit $?
