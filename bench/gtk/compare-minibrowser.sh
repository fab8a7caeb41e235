#!/usr/bin/env bash
# trakko against WebKitGTK's own MiniBrowser, loading the same sandbox page (the identity
# service's login page, trakko's first page) in one virtual display: the time from the start of
# the process to the page being loaded, and the peak memory of the process with its WebKit
# helper processes, each as trakko / MiniBrowser: the ratios of the medians over the runs, the
# two programs taking turns. Prints every run, then one JSON line. Not part of ctest.
#
#   bench/gtk/compare-minibrowser.sh [BUILD_DIR] [RUNS]     (default build/release, 3 runs)
#
# "Loaded" is seen from outside, the same way for both: the moment the sandbox has served the
# page and its last resource (the style sheet), plus the settle until the page's scripts ran.
# trakko's own trace adds the moment its window first drew (the first frame).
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

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
list() { local IFS=,; echo "[$*]"; }
first_frame_ms() { awk '/^startup .* ms first frame$/ { print $2; found = 1 } END { if (!found) print 0 }' "$work/trakko.log"; }

t_times=(); b_times=(); t_mems=(); b_mems=(); frames=()
for run in $(seq "$runs"); do
    state="$work/state-$run"
    read -r t_time t_mem < <(measure trakko "$trakko" --settings "$work/settings.json" --state-dir "$state" --trace-startup)
    frame=$(first_frame_ms)
    read -r b_time b_mem < <(measure MiniBrowser "$minibrowser" "$page")
    printf 'run %d: trakko %.3f s %d kB (first frame %.0f ms) | MiniBrowser %.3f s %d kB\n' \
        "$run" "$t_time" "$t_mem" "$frame" "$b_time" "$b_mem"
    t_times+=("$(printf '%.3f' "$t_time")"); b_times+=("$(printf '%.3f' "$b_time")")
    t_mems+=("$t_mem"); b_mems+=("$b_mem"); frames+=("$frame")
done
t=$(median "${t_times[@]}"); b=$(median "${b_times[@]}")
tm=$(median "${t_mems[@]}"); bm=$(median "${b_mems[@]}")
printf '{"bench": "trakko vs MiniBrowser", "runs": %d, "load_time_ratio": %.3f, "peak_memory_ratio": %.3f, ' \
    "$runs" "$(echo "$t / $b" | bc -l)" "$(echo "$tm / $bm" | bc -l)"
printf '"trakko_load_s": %.3f, "minibrowser_load_s": %.3f, "trakko_peak_kb": %.0f, "minibrowser_peak_kb": %.0f, ' \
    "$t" "$b" "$tm" "$bm"
printf '"trakko_first_frame_ms": %.0f, "trakko_load_runs_s": %s, "minibrowser_load_runs_s": %s, ' \
    "$(median "${frames[@]}")" "$(list "${t_times[@]}")" "$(list "${b_times[@]}")"
printf '"trakko_peak_runs_kb": %s, "minibrowser_peak_runs_kb": %s}\n' "$(list "${t_mems[@]}")" "$(list "${b_mems[@]}")"
