#!/usr/bin/env bash
# trakko against WebKitGTK's own MiniBrowser, loading the same sandbox page (the identity
# service's login page, trakko's first page) in one virtual display: the time from the start of
# the process to the page being loaded, and the peak memory of the process with its WebKit
# helper processes, each as trakko / MiniBrowser. Not part of ctest.
#
#   bench/gtk/compare-minibrowser.sh [BUILD_DIR] [RUNS]     (default build/release, 3 runs)
#
# "Loaded" is seen from outside, the same way for both: the moment the sandbox has served the
# page and its last resource (the style sheet), plus the settle until the page's scripts ran.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
runs=${2:-3}
trakko="$build/shell/gtk/trakko"
sandbox="$build/sandbox/carrier-sandbox"
minibrowser=$(ls /usr/lib/*/webkitgtk-6.0/MiniBrowser 2>/dev/null | head -1)
for program in "$trakko" "$sandbox" "$minibrowser"; do
    [ -x "$program" ] || { echo "compare-minibrowser: missing $program" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export WEBKIT_DISABLE_COMPOSITING_MODE=1 LIBGL_ALWAYS_SOFTWARE=1 GSK_RENDERER=cairo NO_AT_BRIDGE=1
[ "$(id -u)" -eq 0 ] && export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
fi

mkfifo "$work/sandbox.out"
"$sandbox" --port 0 >"$work/sandbox.out" 2>/dev/null &
pids+=($!)
exec 3<"$work/sandbox.out"
IFS= read -r settings <&3
cat <&3 >/dev/null &
printf '%s\n' "$settings" >"$work/settings.json"
control=$(sed -E 's/.*"sandboxControlURL" *: *"([^"]+)".*/\1/' <<<"$settings")
idurl=$(sed -E 's/.*"ravnorIDURL" *: *"([^"]+)".*/\1/' <<<"$settings")
client=$(sed -E 's/.*"main" *: *\{ *"clientID" *: *"([^"]+)".*/\1/' <<<"$settings")
page="$idurl/api/oauth/authorizations/new?response_type=code&client_id=$client&redirect_uri=http%3A%2F%2Flocalhost&state=1"

now() { date +%s.%N; }
# Peak resident memory (VmHWM, kB) of a process and all its descendants, added up.
peak_kb() {
    local total=0 pid
    for pid in $1 $(pgrep -P "$1" 2>/dev/null) $(for c in $(pgrep -P "$1" 2>/dev/null); do pgrep -P "$c"; done); do
        local hwm
        hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        total=$((total + ${hwm:-0}))
    done
    echo "$total"
}
page_served() {
    curl -s "$control/requests?path=/static/carrier.css" | grep -q '"path"'
}

measure() {
    local name=$1; shift
    curl -s -X DELETE "$control/requests" >/dev/null
    local start peak=0 loaded=""
    start=$(now)
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    for _ in $(seq 300); do
        if page_served; then loaded=$(now); break; fi
        sleep 0.02
    done
    # The page's scripts and first paint: sample the memory for a while after the load.
    for _ in $(seq 15); do
        local kb; kb=$(peak_kb "$pid"); [ "$kb" -gt "$peak" ] && peak=$kb
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$loaded" ] || { echo "compare-minibrowser: $name never loaded the page:" >&2; tail -5 "$work/$name.log" >&2; exit 1; }
    echo "$(echo "$loaded - $start" | bc -l) $peak"
}

t_sum=0; m_sum=0; b_sum=0; n_sum=0
for run in $(seq "$runs"); do
    state="$work/state-$run"
    read -r t_time t_mem < <(measure trakko "$trakko" --settings "$work/settings.json" --state-dir "$state")
    read -r b_time b_mem < <(measure MiniBrowser "$minibrowser" "$page")
    printf 'run %d: trakko %.3f s %d kB | MiniBrowser %.3f s %d kB\n' "$run" "$t_time" "$t_mem" "$b_time" "$b_mem"
    t_sum=$(echo "$t_sum + $t_time" | bc -l); b_sum=$(echo "$b_sum + $b_time" | bc -l)
    m_sum=$((m_sum + t_mem)); n_sum=$((n_sum + b_mem))
done
printf '{"bench": "trakko vs MiniBrowser", "runs": %d, "load_time_ratio": %.2f, "peak_memory_ratio": %.2f, ' \
    "$runs" "$(echo "$t_sum / $b_sum" | bc -l)" "$(echo "$m_sum / $n_sum" | bc -l)"
printf '"trakko_load_s": %.3f, "minibrowser_load_s": %.3f, "trakko_peak_kb": %d, "minibrowser_peak_kb": %d}\n' \
    "$(echo "$t_sum / $runs" | bc -l)" "$(echo "$b_sum / $runs" | bc -l)" $((m_sum / runs)) $((n_sum / runs))
