#!/usr/bin/env python3
"""Refuses a braced temporary, a lambda or a conditional that makes a value inside a co_await
operand, and a member handed out by co_return.

GCC 12 destroys such temporaries once too often when they are part of the awaited expression
(seen as a freed QString that a lambda had captured, and as a search text freed by
`query.isEmpty() ? std::nullopt : std::optional<QString>(query)` handed to a call). A conditional
whose two arms are both `std::move(name)` makes no temporary and passes. Name the value first, or
keep the task:
    auto task = run(...);
    co_await std::move(task);

QCoro's task takes a co_return operand by forwarding reference and moves from it, so
`co_return _member;` empties the member the object keeps (seen: a kept plan and a cached session
context handed out once, then empty). Hand out a copy: `auto copy = _member; co_return copy;`.
"""
import pathlib
import re
import sys

ROOTS = ["src", "server", "tests", "bench", "fuzz"]
# A braced initialiser (Type{...}, f({...}), f(a, {...})) or a lambda introducer followed by its
# parameter list or body.
SUSPECT = re.compile(r"[\w>]\s*\{|\(\s*\{|,\s*\{|\[[^\]]*\]\s*[({]")
# A member (the code base's members start with an underscore) returned whole from a coroutine.
MEMBER_RETURN = re.compile(r"\bco_return\s+(?:this->)?_\w+\s*;")


def operand(text, start):
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                break
        elif c == ";" and depth == 0:
            break
        elif c in "\"'":
            i += 1
            while i < len(text) and text[i] != c:
                i += 2 if text[i] == "\\" else 1
        i += 1
    return text[start:i]


MOVED = re.compile(r"^std::move\(\s*[\w.>\-]+\s*\)$")


def without_strings(text):
    """The text with its string and character literals emptied (a '?' in a message is no operator)."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def makes_value_by_condition(op):
    """Whether `op` holds a conditional operator with an arm other than std::move(name)."""
    text = without_strings(op)
    for q in [i for i, c in enumerate(text) if c == "?"]:
        depth, colon, end = 0, None, len(text)
        for i in range(q + 1, len(text)):
            c = text[i]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                if depth == 0:
                    end = i
                    break
                depth -= 1
            elif c == "?" and depth == 0:
                depth += 100  # a nested conditional: its own colon comes first
            elif c == ":" and depth >= 100 and depth % 100 == 0:
                depth -= 100
            elif c == ":" and depth == 0 and colon is None:
                if text[i - 1 : i + 1] == "::" or text[i : i + 2] == "::":
                    continue
                colon = i
            elif c == "," and depth == 0 and colon is not None:
                end = i
                break
        if colon is None:
            continue
        arms = (text[q + 1 : colon].strip(), text[colon + 1 : end].strip())
        if not all(MOVED.match(arm) for arm in arms):
            return True
    return False


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    bad = 0
    for top in ROOTS:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "build" in path.parts:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for m in re.finditer(r"\bco_await\s", text):
                op = operand(text, m.end())
                if SUSPECT.search(op):
                    line = text.count("\n", 0, m.start()) + 1
                    print(f"{path.relative_to(root)}:{line}: braced temporary or lambda in a co_await operand: "
                          f"{' '.join(op.split())[:100]}")
                    bad = 1
                elif makes_value_by_condition(op):
                    line = text.count("\n", 0, m.start()) + 1
                    print(f"{path.relative_to(root)}:{line}: a conditional makes a temporary in a co_await operand: "
                          f"{' '.join(op.split())[:100]}")
                    bad = 1
            for m in MEMBER_RETURN.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                print(f"{path.relative_to(root)}:{line}: a member handed out by co_return is moved from: {m.group(0)}")
                bad = 1
    if bad:
        print("Name the value before the co_await (GCC 12 destroys these temporaries twice); "
              "hand out a copy of a member, not the member.")
    return bad


if __name__ == "__main__":
    sys.exit(main())
