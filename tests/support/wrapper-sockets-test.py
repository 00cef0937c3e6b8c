#!/usr/bin/python3
# Runs each wrapper that makes a socket (a bus, PulseAudio, the accessibility
# bus) under a TMPDIR long enough that a socket inside it could not be named
# (a socket's path holds 107 bytes): each must start its components, reach
# them from the program it runs, and leave neither the temporary folder nor
# its socket folder behind.
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))

# What the program under each wrapper checks: that its buses answer.
session_bus = "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames"
system_bus = session_bus.replace("--session", "--system")
wrappers = {
    "with-system-bus": f"{system_bus} && {session_bus}",
    "with-session-bus": session_bus,
    "with-bare-session-bus": session_bus,
    "with-accessibility": session_bus,
    "with-accessibility-and-secrets": session_bus,
    "with-pulseaudio": "pactl info",
}

failures = []

with tempfile.TemporaryDirectory() as folder:
    long_temporary = os.path.join(folder, "a-temporary-folder-as-deep-as-a-ci-runner-or-benchmark-runner-makes-" + "x" * 40)
    os.mkdir(long_temporary)
    environment = dict(os.environ, TMPDIR=long_temporary)
    for wrapper, check in wrappers.items():
        program = f'{check} >/dev/null && echo "runtime=$XDG_RUNTIME_DIR"'
        run = subprocess.run([os.path.join(here, wrapper), "sh", "-c", program], capture_output=True, text=True,
                             env=environment, timeout=120)
        output = f"--- {wrapper} status {run.returncode}\n{run.stdout}{run.stderr}"
        if run.returncode != 0:
            failures.append(f"{wrapper} did not run its program under a long TMPDIR\n{output}")
            continue
        runtime = next((line[len("runtime="):] for line in run.stdout.splitlines() if line.startswith("runtime=")), "")
        if not runtime or os.path.exists(runtime):
            failures.append(f"{wrapper} left its socket folder {runtime!r}\n{output}")
        if os.listdir(long_temporary):
            failures.append(f"{wrapper} left {os.listdir(long_temporary)} in the temporary folder\n{output}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
