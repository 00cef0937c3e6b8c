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
    rm -rf "$wrapper_root" ${wrapper_sockets:+"$wrapper_sockets"}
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
export XDG_STATE_HOME=$HOME/.local/state
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"

# The machine's data folders (schemas, icons, MIME types, sounds) without the
# applications installed in them, for the program the run is for: the programs
# it finds are the ones it installs itself, in $XDG_DATA_HOME/applications,
# whatever mail or chat program the machine has. Each folder is stood in for by
# one of links to all else it holds, in the same order. The components the
# wrapper starts keep the machine's folders.
wrapper_data_folders_without_applications() {
    local system_folders folder mirror entry entries index=0 mirrors=()
    IFS=: read -ra system_folders <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    for folder in "${system_folders[@]}"; do
        [[ $folder == /* && -d $folder ]] || continue
        mirror=$wrapper_root/system-data/$((index++))
        mkdir -p "$mirror"
        entries=()
        for entry in "$folder"/*; do
            [[ -e $entry && ${entry##*/} != applications ]] && entries+=("$entry")
        done
        ((${#entries[@]} == 0)) || ln -s "${entries[@]}" "$mirror/"
        mirrors+=("$mirror")
    done
    # An empty list would stand for the machine's own folders again.
    ((${#mirrors[@]} > 0)) || mkdir -p "${mirrors[0]:=$wrapper_root/system-data/0}"
    wrapper_program_data_dirs=$(IFS=:; echo "${mirrors[*]}")
}
wrapper_data_folders_without_applications
# The runtime folder holds the sockets (the system bus's, PulseAudio's, the
# accessibility bus's), and a socket's path has room for 107 bytes only: under
# a long TMPDIR (a benchmark runner's, a CI's) the wrapper's own folder leaves
# too little, so the sockets get a short folder of their own. mktemp makes it
# 0700: Qt and D-Bus services refuse a runtime folder that others can enter.
wrapper_sockets=$(mktemp -d /tmp/tavlo.XXXXXXXX) || exit 1
export XDG_RUNTIME_DIR=$wrapper_sockets
# Nothing of a desktop session the run was started from: no bus but one the
# wrapper starts (an address no client can use until then, so that none looks
# for the desktop's), and no display or accessibility bus but the wrapper's.
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY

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

# A private session bus whose only service folder is the fresh home's, which
# holds what the wrapper put there before the bus starts (the bus reads its
# service folders as it starts, and again when they change). The machine's own
# folders are never read: a name one of its packages could start on demand (a
# notification daemon, a Secret Service, the desktop portal, a calendar) stays
# unowned unless the run starts it, whatever the machine has installed. The
# daemon runs as our own child rather than under dbus-run-session so that the
# trap can stop it however the run ends.
wrapper_start_session_bus() {
    mkdir -p "$XDG_DATA_HOME/dbus-1/services"
    wrapper_start_session_bus_with_services "$XDG_DATA_HOME/dbus-1/services"
}

# wrapper_activatable NAME COMMAND: the session bus starts COMMAND when a
# message is sent to NAME, as a desktop's bus does. Before the bus starts.
wrapper_activatable() {
    mkdir -p "$XDG_DATA_HOME/dbus-1/services"
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$1" "$2" >"$XDG_DATA_HOME/dbus-1/services/$1.service"
}

# A private session bus that starts no service on demand: it has no service
# folder at all, so a name nobody owns stays unowned.
wrapper_start_bare_session_bus() {
    wrapper_start_session_bus_with_services
}

# wrapper_start_session_bus_with_services [FOLDER...]: the machine's session bus
# configuration without its service folders and the files it includes (where
# installed packages add theirs), with FOLDER... as the only service folders.
wrapper_start_session_bus_with_services() {
    local folders='' folder
    for folder in "$@"; do folders+="  <servicedir>$folder</servicedir>\n"; done
    sed "/<standard_session_servicedirs/d; /<servicedir>/d; /<includedir>/d; /<include /d; s|</busconfig>|$folders</busconfig>|" \
        /usr/share/dbus-1/session.conf >"$wrapper_root/session.conf"
    wrapper_start dbus dbus-daemon --config-file="$wrapper_root/session.conf" --nofork --nopidfile \
        --print-address=3 3>"$wrapper_root/bus-address"
    wrapper_wait_until dbus "$wrapper_last_pid" test -s "$wrapper_root/bus-address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$wrapper_root/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

wrapper_bus_name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# A private X server (Xvfb) with a window manager (openbox); Qt programs use
# the xcb platform there. -displayfd picks a free display number, so parallel
# runs never collide. -noreset: the server otherwise resets when its last client
# leaves, and a window manager that connects during that reset fails to open
# the display (about one start in 80 on a busy machine). TAVLO_TEST_SCREEN
# ("WIDTHxHEIGHT") gives the screen another size than 1280x1024. With
# TAVLO_TEST_WINDOW_MANAGER=xfwm4 the display has no window manager yet: the
# wrapper starts xfwm4 once the session bus is up (wrapper_start_xfwm4).
wrapper_start_display() {
    wrapper_start xvfb Xvfb -displayfd 3 -screen 0 "${TAVLO_TEST_SCREEN:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$wrapper_root/display"
    wrapper_wait_until xvfb "$wrapper_last_pid" test -s "$wrapper_root/display"
    DISPLAY=:$(head -n 1 "$wrapper_root/display")
    export DISPLAY
    # The number is written as the server starts listening; the window manager
    # comes once a client gets through, and a server gone by then says why.
    wrapper_wait_until xvfb "$wrapper_last_pid" xprop -root _NET_SUPPORTED
    export QT_QPA_PLATFORM=xcb
    [ "${TAVLO_TEST_WINDOW_MANAGER:-openbox}" = xfwm4 ] && return
    wrapper_openbox_configuration >"$wrapper_root/openbox-rc.xml" || exit 1
    wrapper_start openbox openbox --sm-disable --config-file "$wrapper_root/openbox-rc.xml"
    wrapper_wait_until openbox "$wrapper_last_pid" wrapper_window_manager_ready
}

# Xfce's window manager with its own defaults (four workspaces, its compositor),
# which it reads from xfconfd on the session bus: call wrapper_xfconf_activatable
# before the bus starts, and this once it runs.
wrapper_xfconf_activatable() {
    wrapper_activatable org.xfce.Xfconf "$(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.xfce.Xfconf.service)"
}
wrapper_start_xfwm4() {
    wrapper_start xfwm4 xfwm4
    wrapper_wait_until xfwm4 "$wrapper_last_pid" wrapper_window_manager_ready
}

# The package's openbox configuration, except that openbox does not grab its
# key bindings again on every change of the keyboard map. Typing characters
# outside the layout changes the map once for each borrowed keycode and once
# for each one given back, and openbox hears of each change several times: the
# typing tests make it ungrab and regrab every binding some 600 times, and on a
# busy machine it fell behind by more than 20 s, leaving the next test's window
# unmanaged (its map request queued behind the regrabs) until that test gave up.
wrapper_openbox_configuration() {
    sed 's|<keyboard>|<keyboard><rebindOnMappingNotify>no</rebindOnMappingNotify>|' /etc/xdg/openbox/rc.xml
}

wrapper_window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# The keyring shows its prompts through the SystemPrompter service. This stands
# in for it, and must run before the session bus starts (the bus reads its
# service folders at start): a prompt that would wait for a user fails at once
# and adds a line to TAVLO_TEST_PROMPT_LOG.
wrapper_refuse_keyring_prompts() {
    export TAVLO_TEST_PROMPT_LOG=$wrapper_root/prompts
    cat >"$wrapper_root/refuse-prompt" <<SCRIPT
#!/bin/sh
echo prompt >>"$TAVLO_TEST_PROMPT_LOG"
exit 1
SCRIPT
    chmod +x "$wrapper_root/refuse-prompt"
    wrapper_activatable org.gnome.keyring.SystemPrompter "$wrapper_root/refuse-prompt"
}

# gnome-keyring's Secret Service on the session bus, its "login" collection
# unlocked with TAVLO_TEST_KEYRING_PASSWORD (exported for tests that lock it
# and unlock it again).
wrapper_start_secret_service() {
    export TAVLO_TEST_KEYRING_PASSWORD=tavlo-test-password
    printf %s "$TAVLO_TEST_KEYRING_PASSWORD" >"$wrapper_root/password"
    wrapper_start_with_input keyring "$wrapper_root/password" \
        gnome-keyring-daemon --foreground --unlock --components=secrets
    # Until the daemon owns the name, a call would make the bus start a second one.
    wrapper_wait_until keyring "$wrapper_last_pid" wrapper_bus_name_has_owner org.freedesktop.secrets
}

# Evolution Data Server (the source registry and the calendar factory) on the
# session bus. Export GSETTINGS_BACKEND=memory before the bus starts, so that
# neither they nor what the bus activates write into a dconf.
wrapper_start_calendar_services() {
    wrapper_start eds-registry /usr/libexec/evolution-source-registry
    wrapper_wait_until eds-registry "$wrapper_last_pid" wrapper_bus_name_has_owner \
        org.gnome.evolution.dataserver.Sources5
    wrapper_start eds-calendar /usr/libexec/evolution-calendar-factory
    wrapper_wait_until eds-calendar "$wrapper_last_pid" wrapper_bus_name_has_owner \
        org.gnome.evolution.dataserver.Calendar8
}

# A notification daemon (python3-dbusmock's template) owning
# org.freedesktop.Notifications on the session bus.
wrapper_start_notification_daemon() {
    # Debian's own interpreter: a python3 earlier on PATH may lack dbusmock.
    wrapper_start notification-daemon /usr/bin/python3 -m dbusmock --session -t notification_daemon
    wrapper_wait_until notification-daemon "$wrapper_last_pid" wrapper_bus_name_has_owner \
        org.freedesktop.Notifications
}

# Runs the program under test as a recorded child, so that a signal to the
# wrapper also stops it, and exits with its status.
wrapper_run() {
    XDG_DATA_DIRS=$wrapper_program_data_dirs "$@" &
    local pid=$!
    wrapper_pids+=("$pid")
    wait "$pid"
    exit $?
}
