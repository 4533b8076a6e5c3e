#!/usr/bin/env python3
"""Icons are the theme's line icons (its SVGs and the icon font), never colour emoji nor symbols
drawn as text: a pictograph written into a QML file, as a character or as an escape, draws in the
emoji font in full colour, at its own size, in both themes alike; a symbol of the text planes
(a cross, a pencil, a tick, a warning sign, a star, an arrow standing for "reload" or "open") draws
in whatever face has it, at the text's weight and baseline, unlike the icons beside it. Text the
user or the service wrote is data, not QML source, so it never shows here; a line that reads such
text (comparing a service's marker) says so with a trailing "// service text". Arrows inside a
sentence ("Continue →", "Settings → API Keys") are punctuation and pass. A plus sign that is a
button's whole label or glyph stands for "add" and draws thinner and smaller than the icons beside
it; a count ("+3") passes. Lines that are comments are skipped."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# The pictographs of the emoji planes (U+1F000 to U+1FAFF), literal, as a surrogate pair escape
# ("\uD83D\uDD12") or as a code point escape ("\u{1F512}"), and the keyboard sign (U+2328) that
# only the emoji font draws.
PATTERN = re.compile(
    r"[\U0001F000-\U0001FAFF\u2328]"
    r"|\\u[dD]83[cCdDeE]\\u[dD][c-fC-F][0-9a-fA-F]{2}"
    r"|\\u\{1[fF][0-9a-fA-F]{3}\}"
    r"|\\u2328"
)
# Symbols of the text planes that stand for icons wherever they appear: technical signs (U+2300 to
# U+23FF), enclosed marks (U+24B6 to U+24FF), geometric shapes (U+25A0 to U+25FF), the symbols and
# dingbats (U+2600 to U+27BF), the extra arrows and shapes (U+2900 to U+2BFF).
SYMBOL = r"\u2300-\u23FF\u24B6-\u24FF\u25A0-\u25FF\u2600-\u27BF\u2900-\u2BFF"
SYMBOL_ESCAPE = r"\\u(?:23[0-9a-fA-F]{2}|24[b-fB-F][0-9a-fA-F]|25[a-fA-F][0-9a-fA-F]|2[67][0-9a-fA-F]{2}|2[9aAbB][0-9a-fA-F]{2})"
# Arrows (U+2190 to U+21FF) and the multiplication sign stand for icons when they are a string of
# their own or lead a label ("↻ Regenerate", "↗ Open"), not inside a sentence.
ARROW = r"(?:[\u2190-\u21FF\u00D7]|\\u21[9a-fA-F][0-9a-fA-F]|\\u00[dD]7)"
SYMBOLS = re.compile(
    "[" + SYMBOL + "]"
    + "|" + SYMBOL_ESCAPE
    + "|" + r'"\s*' + ARROW + r'\s*"'
    + "|" + r'"' + ARROW + r'\s'
)
# A lone plus as a control's label or glyph: the "add" icon drawn as text.
LONE_PLUS = re.compile(r'\b(?:glyph|text)\s*:\s*"\s*\+\s*"\s*(?:$|[;}])')
SERVICE_TEXT = "// service text"
# Views that still draw a text symbol as an icon, each waiting for its line icon; the list only
# shrinks (it is empty: every view draws line icons), and a file not named here is refused at its
# first symbol.
STANDING = set()


def main():
    hits = []
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in sorted(files):
            if not name.endswith((".qml", ".js")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if line.lstrip().startswith("//"):
                        continue
                    if PATTERN.search(line):
                        hits.append(f"  {os.path.relpath(path, ROOT)}:{number}: {line.strip()[:120]}")
                    elif ((SYMBOLS.search(line) or LONE_PLUS.search(line)) and not line.rstrip().endswith(SERVICE_TEXT)
                          and os.path.relpath(path, ROOT) not in STANDING):
                        hits.append(f"  {os.path.relpath(path, ROOT)}:{number}: {line.strip()[:120]}")
    if hits:
        print("These QML lines draw an emoji or a text symbol as an icon; use the theme's SVG icon (SvgIcon, svgAsset) instead:")
        print("\n".join(hits))
        return 1
    print("Emoji check: the views draw their icons with the theme's line icons.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
