#!/usr/bin/env bash
# Start-up time of trakko against WebKitGTK's own MiniBrowser, both loading the sandbox's login
# page (trakko's first page on a first start) in one virtual display, timed by hyperfine from
# the start of the process to the page and its style sheet served. The two take turns in
# rounds (hyperfine's runs of one, then of the other), so that a change of the machine's load
# meets both. Prints one JSON line with every run's time, the medians and their ratio; then
# one traced trakko start (--trace-startup). Not part of ctest.
#
#   bench/gtk/compare-startup.sh [BUILD_DIR] [ROUNDS] [RUNS_PER_ROUND]   (build/release, 5, 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
rounds=${2:-5}
per_round=${3:-3}
source bench/gtk/sandbox-display.sh

once="$PWD/bench/gtk/startup-once.sh"
pidfile="$work/program.pid"
state="$work/state"
prepare="$once --reap $control $pidfile; rm -rf $state"
for round in $(seq "$rounds"); do
    hyperfine --style none --runs "$per_round" --warmup 1 --export-json "$work/round-$round.json" --prepare "$prepare" \
        --command-name trakko "$once $control $pidfile $trakko --settings $work/settings.json --state-dir $state" \
        --command-name MiniBrowser "$once $control $pidfile $minibrowser '$page'"
done
$once --reap "$control" "$pidfile"

python3 - "$work"/round-*.json <<'PY'
import json, statistics, sys
times = {"trakko": [], "MiniBrowser": []}
for name in sys.argv[1:]:
    for result in json.load(open(name))["results"]:
        times[result["command"]] += result["times"]
t, b = statistics.median(times["trakko"]), statistics.median(times["MiniBrowser"])
print(json.dumps({"bench": "trakko vs MiniBrowser start-up", "runs": len(times["trakko"]),
                  "trakko_median_s": round(t, 4), "minibrowser_median_s": round(b, 4), "median_ratio": round(t / b, 3),
                  "trakko_s": [round(x, 3) for x in times["trakko"]],
                  "minibrowser_s": [round(x, 3) for x in times["MiniBrowser"]]}))
PY

echo "one traced start (ms since the process started):"
rm -rf "$state"
printf 'launch\nsettle\n' >"$work/start.sim"
timeout 60 "$trakko" --settings "$work/settings.json" --state-dir "$state" --trace-startup --script "$work/start.sim" 2>&1 \
    | grep '^startup' || true
