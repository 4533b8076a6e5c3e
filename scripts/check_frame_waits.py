#!/usr/bin/env python3
"""Finds Qt Quick test cases that wait for a frame nobody asked for.

waitForRendering() waits for the window's next frame. When the scene's last change has already
been drawn (a key press, a tryVerify() or a tryCompare() turns the event loop, and on a busy
machine the frame it asked for is often drawn there), no next frame comes and the wait runs out:
"no frame drawn" on a loaded machine only. A case that checks the wait's result first asks for a
frame, on one of the two lines before it:

    root.Window.window.update()
    verify(waitForRendering(scene, 20000), "no frame drawn")

    scripts/check_frame_waits.py [FILE_OR_FOLDER...]      (default: tests)
Exit status 1 lists each offending wait as file:line.
"""
import re
import sys
from pathlib import Path

CHECKED_WAIT = re.compile(r"verify\s*\(\s*waitForRendering\s*\(")
ASKED = re.compile(r"\.update\s*\(\s*\)")


def offences(path: Path):
    lines = path.read_text(encoding="utf-8").split("\n")
    for i, line in enumerate(lines):
        if CHECKED_WAIT.search(line) and not any(ASKED.search(l) for l in lines[max(0, i - 2):i + 1]):
            yield i + 1


def main(argv):
    roots = [Path(a) for a in argv] or [Path(__file__).resolve().parent.parent / "tests"]
    files = []
    for root in roots:
        files += [root] if root.is_file() else sorted(root.rglob("*.qml"))
    found = [f"{f}:{n}" for f in files for n in offences(f)]
    if found:
        print("These cases wait for a frame without asking for one (call the window's update() first):")
        for line in found:
            print("  " + line)
        return 1
    print(f"Frame wait check: every checked wait for a frame asks for one first ({len(files)} files).")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
