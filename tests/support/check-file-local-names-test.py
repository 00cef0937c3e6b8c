#!/usr/bin/python3
# Runs check-file-local-names.py over the sources in file-local-names/: two of
# them declare the same names local to each in every way a source can, the third
# shares names with them only in ways that are no clash.
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))
fixture = os.path.join(here, "file-local-names")
with tempfile.TemporaryDirectory() as build:
    listing = os.path.join(build, "target-sources.txt")
    with open(listing, "w", encoding="utf-8") as out:
        out.write(f"sample\t{fixture}\tFirst.cpp;Second.cpp;Third.cpp\n")
        out.write(f"unrelated\t{fixture}\tFirst.cpp;Third.cpp\n")
    run = subprocess.run(
        [os.path.join(here, "check-file-local-names.py"), listing, fixture, build],
        capture_output=True,
        text=True,
    )
print(run.stdout, end="")
expected = {
    "Phase": 2,
    "RecordingDot": 2,
    "SampleTest_Runs_Test": 2,
    "counted": 2,
    "gap": 2,
    "kRadius": 2,
    "kService": 2,
    "padding": 2,
    "quoted": 2,
}
found = {}
for line in run.stdout.splitlines():
    if line.startswith("sample: ") and " is local to each of " in line:
        name, places = line[len("sample: ") :].split(" is local to each of ")
        files = {place.rsplit(":", 1)[0] for place in places.split(", ")}
        found[name] = len(files)
failures = []
if run.returncode != 1:
    failures.append(f"exit status {run.returncode}, not 1")
if found != expected:
    failures.append(f"clashes {sorted(found.items())}, expected {sorted(expected.items())}")
if "unrelated:" in run.stdout:
    failures.append("a clash reported in the target whose sources share no local name")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
