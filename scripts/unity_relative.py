#!/usr/bin/env python3
"""Rewrites the unity batch files of a freshly configured build folder to name their sources
relative to the source folder, and the sources generated in the build folder relative to that.

Usage: scripts/unity_relative.py [BUILD_DIR]

CMake writes each batch (BUILD_DIR/**/Unity/unity_*_cxx.cxx) as a list of #include lines with
absolute paths. The compiler cache hashes a file's text before anything else, so a batch written in
one clone never matches the same batch of a clone in another folder by its text: the cache falls
back to running the preprocessor over the whole batch first, about a second each. With the paths
relative to the source folder (found through the -iquote of it that CMakeLists.txt adds), a batch
is the same text in every clone. Sources the build generates (QML compiled to C++, type
registrations) are named relative to the build folder (its -iquote): named from the source folder,
the compiler would list them in the batch's dependencies under a name ninja does not know as the
output of the step that writes them. Only paths under the two folders change; files whose text is
already relative are left untouched (their time stamps too, so ninja rebuilds nothing).

Run it after configuring a build folder (scripts/test.sh does, at every run). CMake writes a batch
again only when its list of sources changes, with absolute paths; the next run names them relative
again.
"""
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) + os.sep
    build = build_dir + os.sep
    # A batch rewritten before generated sources were named from the build folder names them
    # "build/..." from the source folder.
    build_from_root = build[len(root):] if build.startswith(root) else None

    def relative(name):
        if name.startswith(build):
            return name[len(build):]
        if build_from_root and name.startswith(build_from_root):
            return name[len(build_from_root):]
        if name.startswith(root):
            return name[len(root):]
        return name

    changed = 0
    for path in glob.glob(os.path.join(build_dir, "**", "Unity", "unity_*_cxx.cxx"), recursive=True):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = INCLUDE.sub(lambda m: '#include "%s"' % relative(m.group(1)), text)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            changed += 1
    print(f"Unity batches naming their sources relative to the source and build folders: {changed} rewritten")


if __name__ == "__main__":
    main()
