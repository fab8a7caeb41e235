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
source bench/gtk/sandbox-display.sh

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
