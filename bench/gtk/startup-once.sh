#!/usr/bin/env bash
# One start of a program that loads the sandbox's login page, for a timer (hyperfine) to time:
# starts the program and returns as soon as the sandbox has served the page's style sheet, its
# last resource. The program runs on; `--reap` (hyperfine's --prepare) ends the one before and
# empties the sandbox's request record, outside the timed part.
#
#   startup-once.sh CONTROL_URL PIDFILE PROGRAM [ARGUMENTS...]
#   startup-once.sh --reap CONTROL_URL PIDFILE
set -uo pipefail

if [ "$1" = --reap ]; then
    control=$2 pidfile=$3
    if [ -s "$pidfile" ]; then
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null
        # Its web and network processes go with it; wait until the whole group is gone.
        for _ in $(seq 200); do kill -0 -- "-$pid" 2>/dev/null || break; sleep 0.02; done
        kill -KILL -- "-$pid" 2>/dev/null
        rm -f "$pidfile"
    fi
    curl -s -X DELETE "$control/requests" >/dev/null
    exit 0
fi

control=$1 pidfile=$2
shift 2
hostport=${control#http://}
hostport=${hostport%%/*}
base=/${control#http://*/}

setsid "$@" >/dev/null 2>&1 &
echo $! >"$pidfile"

# Asks the control service on a connection of the shell's own (no process per poll).
served() {
    exec 4<>"/dev/tcp/${hostport%:*}/${hostport#*:}" || return 1
    printf 'GET %s/requests?path=/static/carrier.css HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' \
        "$base" "$hostport" >&4
    local answer
    answer=$(cat <&4)
    exec 4<&-
    [[ $answer == *'"path"'* ]]
}
for _ in $(seq 3000); do
    served && exit 0
    sleep 0.005
done
echo "startup-once: $1 never loaded the page" >&2
exit 1
