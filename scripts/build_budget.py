#!/usr/bin/env python3
"""Where a build's time went, from its folder's .ninja_log.

Usage: scripts/build_budget.py [BUILD_DIR] [--top N] [--summary] [--run K] [--two-core-seconds]

Reads the steps of the last ninja run in BUILD_DIR (default: build; --run 2 the run before it) and prints its wall time, the
step time summed over all steps (core-minutes: what the build costs on any number of cores, near
enough), the core-minutes per kind of step and the N slowest steps (20 by default). --summary prints
the one-line figure alone. On two cores a clean build takes about its core-minutes / 2 of wall time.
Beside it, the core-minutes per 1,000 lines of C++ (the .cpp and .h files under src/, server/,
tests/ and bench/ of the checkout this script belongs to): the cost of a line, which should hold
while code is added. --two-core-seconds prints only the seconds the build would take on two cores
(its wall time or half its core-seconds, whichever is longer), for scripts/test.sh's estimate.
"""
import os
import sys
from collections import defaultdict

KINDS = [
    # (kind, test on the output path), first match wins
    ("precompiled headers", lambda o: o.endswith((".gch", ".pch"))),
    ("C++ generated from QML (qmlcachegen)", lambda o: "/.rcc/qmlcache/" in o and o.endswith(".o")),
    ("qmlcachegen runs", lambda o: "/.rcc/qmlcache/" in o),
    ("moc output", lambda o: "_autogen/" in o and o.endswith(".o")),
    ("Qt's other generated C++ (type registrations, plugins, resources)",
     lambda o: o.endswith(".o") and ("qmltyperegistrations" in o or "_plugin" in o or "/.rcc/" in o or "/.qt/" in o)),
    ("the local service's C++", lambda o: o.startswith("server/") and o.endswith(".o")),
    ("tests' C++", lambda o: o.startswith("tests/") and o.endswith(".o")),
    ("benches' and fuzz targets' C++", lambda o: o.startswith(("bench/", "fuzz/")) and o.endswith(".o")),
    ("C++ of the client", lambda o: o.endswith(".o")),
    ("links and archives", lambda o: o.endswith((".a", ".so", ".dll", ".exe"))
     or ("." not in os.path.basename(o) and os.path.basename(o) not in ("timestamp", "qmldir"))),
]


CODE_FOLDERS = ("src", "server", "tests", "bench")


def cpp_lines(root):
    """Lines of the .cpp and .h files under the code folders of the checkout at `root`."""
    lines = 0
    for folder in CODE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(dirpath, name), "rb") as f:
                        lines += sum(1 for _ in f)
    return lines


def kind_of(output):
    for name, test in KINDS:
        if test(output):
            return name
    return "other steps (moc and rcc runs, qmldir, type info, lint)"


def last_run(log_path, build_dir, back=1):
    """The steps of the last run: ninja appends a run's steps in the order they end, so a step that
    ends before the one above it starts a newer run."""
    runs = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        header = log.readline()
        if not header.startswith("# ninja log"):
            raise SystemExit(f"{log_path}: not a ninja log")
        last_end = None
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            if output.startswith(build_dir):
                output = output[len(build_dir):]
            if last_end is None or end < last_end:
                runs.append({})
            last_end = end
            runs[-1][output] = (start, end)  # a step ninja ran twice in one run counts once
    return runs[-back] if len(runs) >= back else {}


def main():
    args = sys.argv[1:]
    top = 20
    summary_only = False
    two_core_only = False
    back = 1
    build_dir = "build"
    i = 0
    while i < len(args):
        if args[i] == "--top" and i + 1 < len(args):
            top = int(args[i + 1])
            i += 2
            continue
        if args[i] == "--run" and i + 1 < len(args):
            back = int(args[i + 1])
            i += 2
            continue
        if args[i] == "--summary":
            summary_only = True
        elif args[i] == "--two-core-seconds":
            two_core_only = True
        else:
            build_dir = args[i]
        i += 1
    log_path = os.path.join(build_dir, ".ninja_log")
    if not os.path.exists(log_path):
        raise SystemExit(f"{log_path}: no ninja log (build with -G Ninja first)")
    steps = last_run(log_path, os.path.abspath(build_dir) + os.sep, back)
    if not steps:
        print("0" if two_core_only else "Build budget: the last ninja run ran no step")
        return
    wall = (max(e for _, e in steps.values()) - min(s for s, _ in steps.values())) / 1000.0
    # Several outputs of one command (byproducts) share its times: count the command once.
    commands = {}
    for output, (start, end) in steps.items():
        commands.setdefault((start, end, kind_of(output)), output)
    per_kind = defaultdict(float)
    for (start, end, kind) in commands:
        per_kind[kind] += (end - start) / 1000.0
    total = sum(per_kind.values())
    if two_core_only:
        print(f"{max(wall, total / 2):.0f}")
        return
    lines = cpp_lines(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    per_line = f"{total / 60 / (lines / 1000):.2f}" if lines else "?"
    line = (f"Build budget: {len(commands)} steps, {wall / 60:.1f} min wall, {total / 60:.1f} core-minutes "
            f"(about {total / 120:.0f} min on two cores); {per_line} core-minutes per 1,000 lines of C++ "
            f"({lines:,} lines of .cpp and .h under {', '.join(f + '/' for f in CODE_FOLDERS)})")
    if summary_only:
        print(line)
        return
    print(line)
    print("\nCore-minutes per kind of step:")
    for kind, seconds in sorted(per_kind.items(), key=lambda kv: -kv[1]):
        count = sum(1 for (_, _, k) in commands if k == kind)
        print(f"  {seconds / 60:7.1f}  {count:5d} steps  {kind}")
    print(f"\nThe {top} slowest steps (seconds):")
    slowest = sorted(commands.items(), key=lambda kv: -(kv[0][1] - kv[0][0]))[:top]
    for (start, end, _), output in slowest:
        print(f"  {(end - start) / 1000.0:7.1f}  {output}")


if __name__ == "__main__":
    main()
