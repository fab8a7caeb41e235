#!/usr/bin/env bash
# Start-up time of trakko against WebKitGTK's own MiniBrowser, both loading the sandbox's login
# page (trakko's first page on a first start) in one virtual display, timed by hyperfine from
# the start of the process to the page and its style sheet served. Prints hyperfine's table and
# one JSON line with the medians and their ratio; then one traced trakko start
# (--trace-startup). Not part of ctest.
#
#   bench/gtk/compare-startup.sh [BUILD_DIR] [RUNS]     (default build/release, 10 runs)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
runs=${2:-10}
source bench/gtk/sandbox-display.sh

once="$PWD/bench/gtk/startup-once.sh"
pidfile="$work/program.pid"
state="$work/state"
prepare="$once --reap $control $pidfile; rm -rf $state"
hyperfine --runs "$runs" --warmup 1 --export-json "$work/times.json" --prepare "$prepare" \
    --command-name trakko "$once $control $pidfile $trakko --settings $work/settings.json --state-dir $state" \
    --command-name MiniBrowser "$once $control $pidfile $minibrowser '$page'"
$once --reap "$control" "$pidfile"

python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
t, b = results["trakko"], results["MiniBrowser"]
print(json.dumps({"bench": "trakko vs MiniBrowser start-up", "runs": len(t["times"]),
                  "trakko_median_s": round(t["median"], 4), "minibrowser_median_s": round(b["median"], 4),
                  "median_ratio": round(t["median"] / b["median"], 3),
                  "trakko_s": [round(x, 4) for x in t["times"]], "minibrowser_s": [round(x, 4) for x in b["times"]]}))
PY

echo "one traced start (ms since the process started):"
rm -rf "$state"
timeout 20 "$trakko" --settings "$work/settings.json" --state-dir "$state" --trace-startup --exit-after-load 2>&1 \
    | grep '^startup' || true
