#!/usr/bin/python3
# Runs scripts/install-deps against the package sets of the machines it meets, with dpkg-query answering from
# each set and apt-get recording what it is asked to install: the user's sound server is never replaced (no
# PulseAudio where PipeWire's server is, no pipewire-pulse where PulseAudio is, never pipewire-audio or
# pipewire-alsa), and a CI machine gets both servers for the tests.
import os
import stat
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))
script = os.path.join(here, "..", "..", "scripts", "install-deps")

# Answers as dpkg-query -W -f FORMAT NAME... does, from the names in $INSTALLED; unknown names are left out.
fake_dpkg_query = r'''#!/usr/bin/python3
import os, sys
installed = set(os.environ["INSTALLED"].split())
form = next(a[3:] for a in sys.argv[1:] if a.startswith("-f="))
names = [a for a in sys.argv[1:] if not a.startswith("-")]
for name in names:
    if name in installed:
        sys.stdout.write(form.replace("${Package}", name).replace("${db:Status-Abbrev}", "ii ").replace("\\n", "\n"))
sys.exit(0 if all(n in installed for n in names) else 1)
'''
fake_apt_get = '#!/bin/sh\n[ "$1" = install ] || exit 0\nshift\necho "$@" >>"$APT_LOG"\n'
fake_sudo = '#!/bin/sh\nexec "$@"\n'

gnome = "pipewire pipewire-bin pipewire-pulse pipewire-audio pipewire-alsa wireplumber"
pipewire_server = {"pipewire", "pipewire-pulse", "wireplumber"}
# (machine, installed packages, CI set, must be asked for, must not be asked for)
cases = [
    ("GNOME's PipeWire", gnome, False, set(), {"pulseaudio"}),
    ("GNOME's PipeWire on CI", gnome, True, set(), {"pulseaudio"}),
    ("a PulseAudio desktop", "pulseaudio", False, set(), pipewire_server),
    ("a bare system", "", False, {"pulseaudio"}, pipewire_server),
    ("a fresh CI machine", "", True, {"pulseaudio"} | pipewire_server, set()),
]

failures = []
with tempfile.TemporaryDirectory() as folder:
    for name, text in (("dpkg-query", fake_dpkg_query), ("apt-get", fake_apt_get), ("sudo", fake_sudo)):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        os.chmod(path, stat.S_IRWXU)
    log = os.path.join(folder, "apt")
    for machine, installed, ci, wanted, unwanted in cases:
        if os.path.exists(log):
            os.remove(log)
        environment = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"], INSTALLED=installed,
                           APT_LOG=log)
        environment.pop("CI", None)
        if ci:
            environment["CI"] = "true"
        run = subprocess.run(["bash", script], capture_output=True, text=True, env=environment, timeout=60)
        asked = set(open(log, encoding="utf-8").read().split()) if os.path.exists(log) else set()
        if run.returncode != 0:
            failures.append(f"{machine}: status {run.returncode}\n{run.stdout}{run.stderr}")
        for missing in sorted(wanted - asked):
            failures.append(f"{machine}: {missing} is not installed")
        for replacing in sorted((unwanted | {"pipewire-audio", "pipewire-alsa"}) & asked):
            failures.append(f"{machine}: {replacing} is installed")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
