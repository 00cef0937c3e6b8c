#!/usr/bin/python3
# Fails when a compile's macro values name the checkout or the build folder.
# ccache (CCACHE_BASEDIR) makes paths in compiler options relative, but not
# inside -D values, so such a compile misses the cache in every other clone of
# the same commit; tests and benchmarks take paths from tavlo::build_paths.
# Arguments: COMPILE_COMMANDS_JSON SOURCE_DIR BUILD_DIR
import collections
import json
import shlex
import sys

commands_path, *folders = sys.argv[1:]
with open(commands_path, encoding="utf-8") as commands_file:
    entries = json.load(commands_file)

offenders = collections.defaultdict(list)
for entry in entries:
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    for previous, argument in zip([""] + arguments, arguments):
        definition = argument[2:] if argument.startswith("-D") else argument if previous == "-D" else None
        if definition and any(folder in definition for folder in folders):
            offenders[definition].append(entry["file"])

for definition, files in sorted(offenders.items()):
    print(f"{definition}\n    in {len(files)} compiles, e.g. {files[0]}")
if offenders:
    print(f"{len(offenders)} macro values name {' or '.join(folders)}")
    sys.exit(1)
print(f"{len(entries)} compiles, none with a path of this checkout in a macro value")
