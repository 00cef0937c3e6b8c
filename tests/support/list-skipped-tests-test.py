#!/usr/bin/python3
# Runs ctest over two stand-in test programs that print as GoogleTest does, one
# with a case that skips for a reason of two lines and one with a case that
# skips without a reason beside a failing one and a case that skips by design,
# then scripts/list-skipped-tests over the log ctest kept: each skipped case is
# listed once, with its program and its reason, those that skip by design in a
# list of their own after the others, and nothing else is.
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.realpath(__file__))
lister = os.path.join(here, "..", "..", "scripts", "list-skipped-tests")

programs = {
    "first_tests": """echo '[==========] Running 2 tests from 1 test suite.'
echo '[ RUN      ] Drawers.KeepTheirItems'
echo '[       OK ] Drawers.KeepTheirItems (3 ms)'
echo '[ RUN      ] Drawers.StayWhenUnremovable'
echo './tests/pocket/PocketAddingTest.cpp:168: Skipped'
echo 'an unremovable file refused here:'
echo 'chattr: Operation not permitted'
echo ''
echo '[  SKIPPED ] Drawers.StayWhenUnremovable (1 ms)'
""",
    "second_tests": """echo '[ RUN      ] Sandbox.Sends'
echo './tests/support/x.cpp:9: Skipped'
echo ''
echo '[  SKIPPED ] Sandbox.Sends (0 ms)'
echo '[ RUN      ] Child.RunsWhenStarted'
echo './tests/support/x.cpp:10: Skipped'
echo 'by design: run by the killing tests'
echo ''
echo '[  SKIPPED ] Child.RunsWhenStarted (0 ms)'
echo '[ RUN      ] Sandbox.Fails'
echo './tests/support/x.cpp:12: Failure'
echo 'Skipped'
echo '[  FAILED  ] Sandbox.Fails (0 ms)'
exit 1
""",
}

with tempfile.TemporaryDirectory() as folder:
    source = os.path.join(folder, "source")
    build = os.path.join(folder, "build")
    os.makedirs(source)
    lines = ["cmake_minimum_required(VERSION 3.16)", "project(stand_in NONE)", "enable_testing()"]
    for name, text in programs.items():
        with open(os.path.join(source, name), "w", encoding="utf-8") as out:
            out.write("#!/bin/sh\n" + text)
        os.chmod(os.path.join(source, name), 0o755)
        lines.append(f"add_test(NAME {name} COMMAND ${{CMAKE_CURRENT_SOURCE_DIR}}/{name})")
    with open(os.path.join(source, "CMakeLists.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    subprocess.run(["cmake", "-S", source, "-B", build], check=True, capture_output=True)
    subprocess.run(["ctest", "-j", "2"], cwd=build, capture_output=True)
    listed = subprocess.run([lister, os.path.join(build, "Testing", "Temporary", "LastTest.log")],
                            capture_output=True, text=True)

expected_refused = """
2 test cases skipped:
  Drawers.StayWhenUnremovable (first_tests): an unremovable file refused here: chattr: Operation not permitted
  Sandbox.Sends (second_tests): (no reason given)"""
expected_by_design = """
1 test cases skipped by design, as on every machine (another run runs them):
  Child.RunsWhenStarted (second_tests): run by the killing tests
"""
expected = expected_refused + "\n" + expected_by_design
# ctest runs the programs side by side: within a list their order may change, never the lists' own.
listed_refused, _, listed_by_design = listed.stdout.partition("\n\n1 test cases skipped by design")
if (listed.returncode != 0 or sorted(listed_refused.splitlines()) != sorted(expected_refused.splitlines())
        or "\n1 test cases skipped by design" + listed_by_design != expected_by_design):
    print(f"status {listed.returncode}\n--- listed:\n{listed.stdout}{listed.stderr}--- expected:{expected}")
    sys.exit(1)
print("the skipped cases and their reasons were listed")
