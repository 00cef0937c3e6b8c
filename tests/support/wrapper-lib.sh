# shellcheck shell=bash
# Shared by the with-* wrappers (sourced, not run): gives each run a fresh
# private home, starts components with their output in a log, records their
# PIDs and stops them on every way out, and runs the program under test with
# its exit status passed on.

if [ $# -eq 0 ]; then
    echo "usage: $(basename "$0") PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi

wrapper_name=$(basename "$0")
wrapper_pids=()
wrapper_root=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-$wrapper_name.XXXXXXXX") || exit 1

wrapper_stop_all() {
    local status=$? pid i
    trap - EXIT HUP INT TERM
    for ((i = ${#wrapper_pids[@]} - 1; i >= 0; i--)); do
        pid=${wrapper_pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        # Give it 5 s to finish cleanly, then force it.
        for _ in $(seq 250); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$wrapper_root"
    exit "$status"
}
trap wrapper_stop_all EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

export HOME=$wrapper_root/home
# The data folder follows the fresh home, never one the calling session exported.
unset TAVLO_DATA_DIR
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$wrapper_root/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
# Qt and D-Bus services refuse a runtime folder that others can enter.
mkdir -m 700 "$XDG_RUNTIME_DIR"

# wrapper_start NAME COMMAND...: starts a component in the background with its
# output in NAME.log and no input; its PID is in wrapper_last_pid.
wrapper_start() {
    local name=$1
    shift
    wrapper_start_with_input "$name" /dev/null "$@"
}

# wrapper_start_with_input NAME FILE COMMAND...: the same, reading FILE.
wrapper_start_with_input() {
    local name=$1 input=$2
    shift 2
    "$@" <"$input" >"$wrapper_root/$name.log" 2>&1 &
    wrapper_last_pid=$!
    wrapper_pids+=("$wrapper_last_pid")
}

# wrapper_wait_until NAME PID COMMAND...: polls COMMAND until it succeeds; fails
# (showing NAME.log) when PID exits first or after 20 s.
wrapper_wait_until() {
    local name=$1 pid=$2 tries=1000
    shift 2
    until "$@" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$wrapper_name: $name exited before it was ready:" >&2
        elif ((--tries == 0)); then
            echo "$wrapper_name: $name was not ready after 20 s:" >&2
        else
            sleep 0.02
            continue
        fi
        cat "$wrapper_root/$name.log" >&2
        exit 1
    done
}

# A private session bus. The daemon runs as our own child rather than under
# dbus-run-session so that the trap can stop it however the run ends.
wrapper_start_session_bus() {
    wrapper_start dbus dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$wrapper_root/bus-address"
    wrapper_wait_until dbus "$wrapper_last_pid" test -s "$wrapper_root/bus-address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$wrapper_root/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

wrapper_bus_name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# Runs the program under test as a recorded child, so that a signal to the
# wrapper also stops it, and exits with its status.
wrapper_run() {
    "$@" &
    local pid=$!
    wrapper_pids+=("$pid")
    wait "$pid"
    exit $?
}
