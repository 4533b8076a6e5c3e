#!/usr/bin/env python3
"""Rewrites the unity batch files of a freshly configured build folder to name their sources
relative to the source folder.

Usage: scripts/unity_relative.py [BUILD_DIR]

CMake writes each batch (BUILD_DIR/**/Unity/unity_*_cxx.cxx) as a list of #include lines with
absolute paths. The compiler cache hashes a file's text before anything else, so a batch written in
one clone never matches the same batch of a clone in another folder by its text: the cache falls
back to running the preprocessor over the whole batch first, about a second each. With the paths
relative to the source folder (found through the -iquote of it that CMakeLists.txt adds), a batch
is the same text in every clone. Only paths under the source folder change; files whose text is
already relative are left untouched (their time stamps too, so ninja rebuilds nothing).

Run it right after configuring a new build folder (scripts/test.sh does). CMake writes a batch
again only when its list of sources changes, with absolute paths; that batch then hits the cache
the slower way until the folder is configured from scratch.
"""
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) + os.sep
    changed = 0
    for path in glob.glob(os.path.join(build_dir, "**", "Unity", "unity_*_cxx.cxx"), recursive=True):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = INCLUDE.sub(lambda m: '#include "%s"' % (m.group(1)[len(root):] if m.group(1).startswith(root) else m.group(1)),
                          text)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            changed += 1
    print(f"Unity batches naming their sources relative to the source folder: {changed} rewritten")


if __name__ == "__main__":
    main()
