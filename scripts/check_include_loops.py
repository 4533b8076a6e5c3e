#!/usr/bin/env python3
"""Refuses a group of units in src/ that include each other within one layer of src/layers.txt.

A unit is a header and its source (foo.h with foo.cpp): a source that includes another unit's header
depends on that unit as much as the header does. Only includes between units of the same layer count
(an include across layers is check_layers.sh's business). A loop means none of its units can be
built, tested or understood without all the others; break it with a forward declaration, a small
header of its own for what the other side needs, or an interface the lower side defines.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

def read_layers():
    place = {}
    with open(os.path.join(SRC, "layers.txt"), encoding="utf-8") as table:
        for line in table:
            fields = line.split("#")[0].split()
            if len(fields) == 2:
                place[fields[0]] = fields[1]
    return place


def layer_of(place, path):
    while path:
        if path in place:
            return place[path]
        if "/" not in path:
            return None
        path = path.rsplit("/", 1)[0]
    return None


def unit_of(path):
    return path.rsplit(".", 1)[0]


def include_graph(place):
    files = []
    for folder, _, names in os.walk(SRC):
        for name in names:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), SRC).replace(os.sep, "/"))
    known = set(files)
    graph = defaultdict(set)
    for f in files:
        with open(os.path.join(SRC, f), encoding="utf-8", errors="ignore") as source:
            text = source.read()
        here = unit_of(f)
        for match in INCLUDE.finditer(text):
            name = match.group(1)
            candidates = [name, os.path.normpath(os.path.join(os.path.dirname(f), name)).replace(os.sep, "/")]
            target = next((c for c in candidates if c in known), None)
            if target is None:
                continue
            there = unit_of(target)
            if there != here and layer_of(place, there) == layer_of(place, here):
                graph[here].add(there)
    return graph


def loops(graph):
    """Tarjan's strongly connected components of more than one unit, iteratively."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main():
    place = read_layers()
    graph = include_graph(place)
    groups = loops(graph)
    failed = False
    for group in sorted(groups, key=lambda g: (-len(g), g)):
        failed = True
        members = set(group)
        print(f"include loop in layer {layer_of(place, group[0])}: {' '.join(group)}", file=sys.stderr)
        for unit in group:
            inside = sorted(graph[unit] & members)
            print(f"  {unit} includes {' '.join(inside)}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
