#!/usr/bin/env python3
"""Checks that every unity batch of a build folder names its sources so that ninja sees each of
them under the name of the step that writes it.

Usage: scripts/check_unity_deps.py [BUILD_DIR]

Two faults are caught, each failing the check with the names it found:
- a dependency recorded by the compiler for a unity batch that reaches into the build folder by way
  of its parent ("../build/src/.rcc/qmlcache/X_qml.cpp"): ninja knows the generated file only as
  "src/.rcc/qmlcache/X_qml.cpp", so when a QML file is edited the batch holding its compiled C++ is
  built again only by the build after the next, and the app runs the old code in between;
- a batch's include, written relative to the source and build folders (scripts/unity_relative.py),
  that names a file in both: the compiler would take the source folder's.
Run after a build (scripts/test.sh does): the dependencies are the ones ninja recorded.
"""
import glob
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []

    deps = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    target = None
    for line in deps.splitlines():
        if line and not line.startswith(" "):
            target = line.split(":", 1)[0]
            continue
        dep = line.strip()
        if not dep.startswith("../") or "/Unity/" not in (target or ""):
            continue
        resolved = os.path.normpath(os.path.join(build_dir, dep))
        if resolved.startswith(build_dir + os.sep):
            faults.append(f"{target}: depends on {dep}, which ninja knows as {os.path.relpath(resolved, build_dir)}")

    for batch in glob.glob(os.path.join(build_dir, "**", "Unity", "unity_*_cxx.cxx"), recursive=True):
        with open(batch, encoding="utf-8") as f:
            for name in INCLUDE.findall(f.read()):
                if os.path.isabs(name):
                    continue
                if os.path.exists(os.path.join(root, name)) and os.path.exists(os.path.join(build_dir, name)):
                    faults.append(f"{os.path.relpath(batch, build_dir)}: {name} is in both the source and the build folder")

    if faults:
        print("Unity batches whose sources ninja cannot follow:", file=sys.stderr)
        for fault in faults[:20]:
            print("  " + fault, file=sys.stderr)
        if len(faults) > 20:
            print(f"  ... and {len(faults) - 20} more", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
