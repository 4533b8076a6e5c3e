#!/usr/bin/env python3
"""Counts the fixed waits in tests/ against a ceiling that only falls.

A fixed wait is a pause of a set length: `QTest::qWait(...)` in C++ and a QML TestCase's
`wait(...)` (a number or a name). A test waits on what it checks instead (`QTRY_*`,
`QSignalSpy::wait`, `tryCompare`, `tryVerify`, `waitForRendering`, a SignalSpy's `wait`), so
those are not counted. The count may not pass the ceiling kept in tests/fixed_waits_ceiling.txt;
when it falls below, the check says so and asks for the ceiling to be lowered to it (it passes).

A fixed wait that must stay (an animation seen half-way, a debounce whose length is what is
tested) carries a one-line reason: a comment on its own line or on the line before. The check
lists the waits without one (it does not fail on them).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests")
CEILING_FILE = os.path.join(TESTS, "fixed_waits_ceiling.txt")

CPP_WAIT = re.compile(r"\bQTest::qWait\s*\(")
# `wait(` not reached through an object (`spy.wait(`) and not a function's own name.
QML_WAIT = re.compile(r"(?<![.\w])wait\s*\(\s*[^)\s]")
QML_FUNCTION = re.compile(r"\bfunction\s+wait\s*\(")


def code_of(line):
    """The line without its `//` comment (a `//` inside a string literal is rare in tests)."""
    at = line.find("//")
    return line if at < 0 else line[:at]


def has_comment(line):
    return "//" in line


def is_comment_line(line):
    stripped = line.strip()
    return stripped.startswith("//") or stripped.startswith("*") or stripped.startswith("/*")


def scan():
    waits = []  # (path, line number, kind, explained)
    for folder, dirs, files in os.walk(TESTS):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".cpp.in")):
                kind, pattern = "QTest::qWait", CPP_WAIT
            elif name.endswith((".qml", ".js")):
                kind, pattern = "QML wait", QML_WAIT
            else:
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.read().split("\n")
            for i, line in enumerate(lines):
                code = code_of(line)
                if kind == "QML wait" and QML_FUNCTION.search(code):
                    continue
                for _ in pattern.finditer(code):
                    explained = has_comment(line) or (i > 0 and is_comment_line(lines[i - 1]))
                    waits.append((os.path.relpath(path, ROOT), i + 1, kind, explained))
    return waits


def read_ceiling():
    with open(CEILING_FILE, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                return int(line)
    raise SystemExit(f"{CEILING_FILE}: no number")


def main():
    waits = scan()
    ceiling = read_ceiling()
    count = len(waits)
    cpp = sum(1 for w in waits if w[2] == "QTest::qWait")
    unexplained = [w for w in waits if not w[3]]
    if unexplained:
        print(f"Fixed waits without a reason comment (on the line or the line before): {len(unexplained)}")
        for path, line, kind, _ in unexplained:
            print(f"  {path}:{line}: {kind}")
    print(f"Fixed waits in tests/: {count} ({cpp} QTest::qWait, {count - cpp} QML wait), ceiling {ceiling}")
    if count > ceiling:
        print(
            f"Error: {count - ceiling} fixed wait(s) over the ceiling. Wait on what is checked instead "
            "(QTRY_*, QSignalSpy::wait, tryCompare, tryVerify).",
            file=sys.stderr,
        )
        return 1
    if count < ceiling:
        print(
            f"The count fell below the ceiling: lower it to {count} in "
            f"{os.path.relpath(CEILING_FILE, ROOT)} in this change."
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())
