#!/usr/bin/env bash
# Runs a command in a mount namespace of its own whose /dev/shm is an empty
# tmpfs, under the caller's user and group ids (a second user namespace maps
# them back, so files the caller may not read stay unreadable). What the
# command and its children leave in /dev/shm goes when the last of them
# ends, and they see nothing the caller's /dev/shm holds.
#
#   scripts/own-shm.sh command [args...]
#
# The command keeps this script's process (each step execs the next), so a
# signal sent to the process the caller started reaches the command.
# Needs user namespaces open to the caller: `scripts/own-shm.sh true` fails
# where they are not, without running anything.
#
# JACK keeps in /dev/shm all a server shares with its clients, at places no
# setting moves: the registry of servers, the servers' sockets, and the
# metadata database (jack_db-<uid>), a Berkeley DB environment that every
# server and client of one /dev/shm opens, and whose locks a killed process
# keeps for good. scripts/with-jack.sh gives a run a /dev/shm of its own
# through this script, and the JACK test support gives one to each child
# case, whose server may be frozen and killed (see tests/support/ChildCase.h).
set -euo pipefail
if [ $# -eq 0 ]; then
    echo "usage: $0 command [args...]" >&2
    exit 64
fi
exec unshare --user --map-root-user --mount bash -c \
    'mount -t tmpfs -o mode=1777 zeru5-shm /dev/shm &&
     exec unshare --user --map-user="$1" --map-group="$2" -- "${@:3}"' \
    bash "$(id -u)" "$(id -g)" "$@"
