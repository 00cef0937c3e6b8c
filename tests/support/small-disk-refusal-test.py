#!/usr/bin/python3
# Runs a test program under with-small-disk on a system that refuses the small
# disk (an `unshare` that answers as a kernel without user namespaces does):
# the cases that skip name the facility they needed and the system's answer.
#   small-disk-refusal-test.py TEST-PROGRAM
import os
import stat
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))
answer = "unshare: unshare failed: Operation not permitted"

with tempfile.TemporaryDirectory() as folder:
    refusing = os.path.join(folder, "unshare")
    with open(refusing, "w", encoding="utf-8") as out:
        out.write(f"#!/bin/sh\necho '{answer}' >&2\nexit 1\n")
    os.chmod(refusing, stat.S_IRWXU)
    environment = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
    run = subprocess.run([os.path.join(here, "with-small-disk"), sys.argv[1]], capture_output=True, text=True,
                         env=environment, timeout=600)

output = run.stdout + run.stderr
skips = [line for line in output.splitlines() if "could not make" in line]
failures = []
if run.returncode != 0:
    failures.append(f"status {run.returncode}")
if not skips:
    failures.append("no case said why it skipped")
for line in skips:
    if "private mount namespace" not in line or answer not in line:
        failures.append(f"a skip that names neither the facility nor the answer: {line}")
if failures:
    print("\n".join(failures) + "\n--- output:\n" + output)
sys.exit(1 if failures else 0)
