#!/usr/bin/env python3
"""Icons are the theme's line icons (its SVGs and the icon font), never colour emoji: a pictograph
written into a QML file, as a character or as an escape, draws in the emoji font in full colour,
at its own size, in both themes alike. Text the user or the service wrote is data, not QML source,
so it never shows here. Lines that are comments are skipped."""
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
    if hits:
        print("These QML lines draw an emoji as an icon; use the theme's SVG icon (SvgIcon, svgAsset) instead:")
        print("\n".join(hits))
        return 1
    print("Emoji check: the views draw their icons with the theme's line icons.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
