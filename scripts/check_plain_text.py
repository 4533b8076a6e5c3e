#!/usr/bin/env python3
"""Finds QML Text and Label elements that may show outside data with rich-text detection on.

QML's Text guesses the format of its text: a name, e-mail or any service text holding markup is
rendered as HTML and can make the client fetch a remote image. So every Text or Label whose text
is anything but a string literal (a binding, or set from outside) must say `textFormat:` itself,
normally `Text.PlainText`. The theme's AppText already defaults to plain text and is not checked.

    scripts/check_plain_text.py [FILE_OR_FOLDER...]      (default: src)
Exit status 1 lists each offending element as file:line.
"""
import re
import sys
from pathlib import Path

ELEMENTS = ("Text", "Label")
LITERAL = re.compile(r'^\s*(qsTr\(\s*)?"(?:[^"\\]|\\.)*"\s*\)?\s*$')


def strip_comments(src: str) -> str:
    """Blanks out comments, keeping strings and line numbers."""
    out, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if c in "\"'`":
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == "\\" else 1
            out.append(src[i:j + 1])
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


def skip_string(src: str, i: int) -> int:
    q, j = src[i], i + 1
    while j < len(src) and src[j] != q:
        j += 2 if src[j] == "\\" else 1
    return j + 1


def top_level_bindings(src: str, start: int):
    """Yields (name, value) for the bindings directly inside the object whose '{' is at start."""
    i, n, depth = start + 1, len(src), 0
    stmt_start = i
    while i < n:
        c = src[i]
        if c in "\"'`":
            i = skip_string(src, i)
            continue
        if c in "{([":
            depth += 1
        elif c in "})]":
            if depth == 0:
                yield from parse_statement(src[stmt_start:i])
                return
            depth -= 1
        elif depth == 0 and c in ";\n":
            yield from parse_statement(src[stmt_start:i])
            stmt_start = i + 1
        i += 1


def parse_statement(text: str):
    m = re.match(r"\s*(?:readonly\s+)?(?:property\s+\S+\s+)?([A-Za-z_][\w.]*)\s*:(.*)$", text, re.S)
    if m:
        yield m.group(1), m.group(2).strip()


def offenders(path: Path):
    src = strip_comments(path.read_text(encoding="utf-8"))
    for m in re.finditer(r"(?<![\w.])(%s)\s*\{" % "|".join(ELEMENTS), src):
        bindings = dict(top_level_bindings(src, m.end() - 1))
        if "textFormat" in bindings:
            continue
        text = bindings.get("text")
        if text is not None and LITERAL.match(text):
            continue
        yield src.count("\n", 0, m.start()) + 1, m.group(1), text


def main(argv):
    roots = [Path(a) for a in argv] or [Path(__file__).resolve().parent.parent / "src"]
    files = []
    for root in roots:
        files += sorted(root.rglob("*.qml")) if root.is_dir() else [root]
    bad = 0
    for f in files:
        for line, kind, text in offenders(f):
            what = "text set from outside" if text is None else "text: " + text.splitlines()[0][:60]
            print(f"{f}:{line}: {kind} without textFormat ({what})")
            bad += 1
    if bad:
        print(f"{bad} element(s) may render outside text as rich text: set textFormat: Text.PlainText "
              "(or use AppText); an explicit textFormat marks deliberate rich text.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
