#!/usr/bin/python3
# Runs scripts/run-benchmarks over a build folder of stand-in benchmark
# programs: one that meets its goals, one that misses one and one that leaves
# files in its temporary folder. Checks the status, the closing list, that each
# program gets an empty temporary folder of its own, the runtime folder, and
# that the run leaves nothing in the temporary folder it was given.
import os
import stat
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))
runner = os.path.join(here, "..", "..", "scripts", "run-benchmarks")

programs = {
    # Says where it ran, and whether its temporary folder was empty as it started.
    "bench_clean": 'echo "temporary=$TMPDIR runtime=$XDG_RUNTIME_DIR empty=$(ls -A "$TMPDIR" | wc -l)"\n',
    "bench_missing": "echo 'MISSED: a goal'\nexit 1\n",
    "bench_leaving": 'mkdir "$TMPDIR/left folder"\ntouch "$TMPDIR/left-file"\n',
}


def run(folder, names, environment):
    build = os.path.join(folder, "build")
    os.makedirs(os.path.join(build, "bench"), exist_ok=True)
    for name in names:
        path = os.path.join(build, "bench", name)
        with open(path, "w", encoding="utf-8") as out:
            out.write("#!/bin/sh\n" + programs[name])
        os.chmod(path, stat.S_IRWXU)
    return subprocess.run([runner, build], capture_output=True, text=True, env=environment)


failures = []


def expect(condition, what, output):
    if not condition:
        failures.append(f"{what}\n--- output:\n{output}")


with tempfile.TemporaryDirectory() as folder:
    given = os.path.join(folder, "tmp")
    os.mkdir(given)
    environment = {k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"}
    environment["TMPDIR"] = given

    mixed = run(os.path.join(folder, "mixed"), programs, environment)
    out = mixed.stdout
    expect(mixed.returncode == 1, f"status {mixed.returncode} with a missed goal and files left behind", out)
    closing = out.split("== Errored, missed a goal or left files behind")[-1].splitlines()[1:]
    expect(
        sorted(line.strip() for line in closing) == ["bench_leaving (left files behind)", "bench_missing"],
        "the closing list names exactly the missing and the leaving program",
        out,
    )
    lines = out.splitlines()
    expect("   left folder" in lines and "   left-file" in lines, "what was left is named", out)
    clean_line = next((line for line in lines if line.startswith("temporary=")), "")
    fields = dict(field.split("=", 1) for field in clean_line.split(" ") if "=" in field)
    expect(fields.get("temporary", "").startswith(given + "/"), "the program's temporary folder lies in the given one",
           out)
    expect(fields.get("empty") == "0", "the program's temporary folder is empty as it starts", out)
    expect(fields.get("runtime", "").startswith(given + "/"),
           "without a runtime folder the run gets a private one", out)
    expect(os.listdir(given) == [], f"the run left {os.listdir(given)} in the temporary folder", out)

    environment["XDG_RUNTIME_DIR"] = os.path.join(folder, "session-runtime")
    clean = run(os.path.join(folder, "clean"), ["bench_clean"], environment)
    out = clean.stdout
    expect(clean.returncode == 0, f"status {clean.returncode} when every program met its goals", out)
    expect(f"runtime={environment['XDG_RUNTIME_DIR']} " in out, "the session's runtime folder is kept", out)
    expect(out.rstrip().endswith("left nothing behind."), "a clean run says so last", out)
    expect(os.listdir(given) == [], f"the run left {os.listdir(given)} in the temporary folder", out)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
