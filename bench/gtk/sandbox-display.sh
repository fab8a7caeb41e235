# Sourced by the start-up benchmarks: one virtual display, one session bus and one carrier
# sandbox for every run, and the page both programs load first (the identity service's login
# page). Sets work, settings, control, page, trakko, minibrowser and the cleanup trap.
build=${build:-build/release}
trakko="$build/shell/gtk/trakko"
sandbox="$build/sandbox/carrier-sandbox"
minibrowser=$(ls /usr/lib/*/webkitgtk-6.0/MiniBrowser 2>/dev/null | head -1)
for program in "$trakko" "$sandbox" "$minibrowser"; do
    [ -x "$program" ] || { echo "$(basename "$0"): missing $program (scripts/setup installs MiniBrowser)" >&2; exit 1; }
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
    # A session bus that starts no services (no keyring or accessibility daemons left behind).
    { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --fork --print-address=1 --print-pid=1 \
        --config-file=shell/gtk/data/quiet-session-bus.conf)
    export DBUS_SESSION_BUS_ADDRESS
    pids+=("$bus_pid")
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
