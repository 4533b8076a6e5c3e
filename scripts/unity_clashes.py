#!/usr/bin/env python3
"""Finds the sources that cannot share a unity batch, from a configured build folder.

Usage: scripts/unity_clashes.py [BUILD_DIR]

CMake compiles a target's sources in batches of 8 (APP_UNITY_BUILD). A file-local name (in an
anonymous namespace, static, or a macro a .cpp defines) that a later file of the same batch defines
too no longer compiles; one that a later file only uses, meaning another function (a free call that
a header or a using-directive resolves), silently changes that call. A file-scope
"using namespace" of the app's own likewise changes the lookup of every later file. This reads the
batches CMake wrote (the Unity/unity_*_cxx.cxx files), finds such names with universal-ctags, and
prints the files to list in cmake/unity_skip.txt: files with a using-directive of the app's own, and
the later file of each clashing pair, batches re-formed after each skip as CMake would form them.
Run it on a folder configured with an empty skip list to get the whole list. Needs universal-ctags
(Debian package universal-ctags).
"""
import glob
import json
import os
import re
import subprocess
import sys

BATCH = 8
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
LOCAL_KINDS = {"function", "variable", "struct", "class", "enum", "typedef", "alias", "macro", "union"}


def target_sources(build_dir):
    """Each target's unity sources in CMake's order, from the batch files it generated."""
    targets = {}
    for path in glob.glob(os.path.join(build_dir, "**", "Unity", "unity_*_cxx.cxx"), recursive=True):
        target = os.path.dirname(os.path.dirname(path))
        index = int(re.search(r"unity_(\d+)_cxx", path).group(1))
        with open(path, encoding="utf-8") as f:
            files = re.findall(r'#include "([^"]+)"', f.read())
        # A batch rewritten by scripts/unity_relative.py names its sources from the source folder.
        files = [p if os.path.isabs(p) else os.path.join(ROOT, p) for p in files]
        targets.setdefault(target, {})[index] = files
    # Sources generated during the build (the QML's C++) may not exist yet: they define names in
    # namespaces of their own file's name and never clash.
    return {t: [f for i in sorted(b) for f in b[i] if os.path.exists(f)] for t, b in targets.items()}


def names(path, cache={}):
    """(file-local names, all top-level names) of one source file."""
    if path in cache:
        return cache[path]
    out = subprocess.run(["ctags", "--output-format=json", "--fields=+S", "--extras=+q", "--c++-kinds=+d",
                          "-f", "-", path], capture_output=True, text=True).stdout
    local, top = set(), set()
    for line in out.splitlines():
        try:
            tag = json.loads(line)
        except ValueError:
            continue
        name, scope, kind = tag.get("name", ""), tag.get("scope", ""), tag.get("kind", "")
        if "::" in name or kind not in LOCAL_KINDS:
            continue
        if scope.startswith("__anon") and "::" not in scope:
            local.add(name)
            top.add(name)
        elif not scope and (tag.get("file") or kind == "macro"):
            local.add(name)
            top.add(name)
        elif not scope:
            top.add(name)
    cache[path] = (local, top)
    return cache[path]


# Namespaces whose using-directives are harmless in a batch: the standard library's and Qt's.
HARMLESS_USING = re.compile(r"^using namespace (std|Qt|std::\w+|Qt::\w+|QCoro|nlohmann)\b")
USING_DIRECTIVE = re.compile(r"^using namespace [\w:]+;", re.M)
IDENT = re.compile(r"(?<![\w.>:])([A-Za-z_]\w*)")


def leaky(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return any(not HARMLESS_USING.match(m.group(0)) for m in USING_DIRECTIVE.finditer(text))


def used(path, cache={}):
    """Identifiers a file names unqualified (not after ".", "->" or "::")."""
    if path not in cache:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"', " ", f.read(), flags=re.S)
        cache[path] = set(IDENT.findall(text))
    return cache[path]


def clashes(files):
    skipped = [f for f in files if leaky(f)]
    while True:
        kept = [f for f in files if f not in skipped]
        found = None
        for start in range(0, len(kept), BATCH):
            batch = kept[start:start + BATCH]
            seen = {}
            for f in batch:
                local, top = names(f)
                for other, (olocal, otop) in seen.items():
                    if (local & otop) or (olocal & top) or (olocal & used(f)):
                        found = f
                        break
                if found:
                    break
                seen[f] = names(f)
            if found:
                break
        if not found:
            return skipped
        skipped.append(found)


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else "build"
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    for target, files in sorted(target_sources(build_dir).items()):
        for f in clashes(files):
            print(os.path.relpath(f, root))


if __name__ == "__main__":
    main()
