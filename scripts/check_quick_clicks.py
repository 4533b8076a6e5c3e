#!/usr/bin/env python3
"""Finds Qt Quick test input aimed at an item found in the same statement.

An item found the moment it appears is not laid out yet: the next frame places it, so a press on
it lands where it will be, or outside the window, and is lost on a busy machine. A case first
waits until a user could reach the item, through the shared TestCase's reached()
(tests/support/qml/UserTestCase.qml):

    mouseClick(reached(find(page, "save")))        // waits, then clicks
    mouseClick(find(page, "save"))                 // refused

So a mouse call (mouseClick, mousePress, mouseRelease, mouseMove, mouseDrag, mouseWheel,
mouseDoubleClickSequence) whose item argument calls anything is refused unless that argument is
reached(...) itself.

    scripts/check_quick_clicks.py [FILE_OR_FOLDER...]      (default: tests)
Exit status 1 lists each offending call as file:line.
"""
import re
import sys
from pathlib import Path

CALLS = ("mouseClick", "mousePress", "mouseRelease", "mouseMove", "mouseDrag", "mouseWheel",
         "mouseDoubleClickSequence")
CALL = re.compile(r"(?<![\w$])(?:\w+\.)?(" + "|".join(CALLS) + r")\s*\(")
REACHED = re.compile(r"^(?:\w+\.)?reached\s*\(")


def strip_comments(src: str) -> str:
    """Blanks out comments and the insides of strings, keeping line numbers."""
    out, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if c in "\"'`":
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == "\\" else 1
            out.append(c + re.sub(r"[^\n]", " ", src[i + 1:j]) + (c if j < n else ""))
            i = j + 1
        elif src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", src[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def first_argument(src: str, start: int) -> str:
    """The text of the argument that starts at `start`, up to its comma or closing bracket."""
    depth = 0
    for j in range(start, len(src)):
        c = src[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return src[start:j]
            depth -= 1
        elif c == "," and depth == 0:
            return src[start:j]
    return src[start:]


def offences(path: Path):
    src = strip_comments(path.read_text(encoding="utf-8"))
    for m in CALL.finditer(src):
        line_start = src.rfind("\n", 0, m.start()) + 1
        if re.match(r"\s*function\s*$", src[line_start:m.start()]):
            continue  # a definition, not a call
        argument = first_argument(src, m.end()).strip()
        if REACHED.match(argument) or "(" not in argument:
            continue
        line = src.count("\n", 0, m.start()) + 1
        yield line, m.group(1), " ".join(argument.split())


def main(argv):
    roots = [Path(a) for a in argv[1:]] or [Path("tests")]
    files = []
    for root in roots:
        files.extend(sorted(root.rglob("*.qml")) if root.is_dir() else [root])
    found = 0
    for path in files:
        for line, call, argument in offences(path):
            print(f"{path}:{line}: {call}({argument}, ...) presses an item found in the same statement; "
                  f"wait for it first: {call}(reached({argument}), ...)")
            found += 1
    if found:
        print(f"{found} press(es) on an item that may not be laid out yet (see tests/support/qml/UserTestCase.qml)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
