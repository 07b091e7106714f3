#!/usr/bin/env python3
"""The core's includes: no two of its files reach each other (a module is a
header with its source), design.h rests on the interface's value types
alone, and nothing of a backend or a desktop reaches the core."""
import os
import re
import sys

root = sys.argv[1]
core_dirs = ("model", "overlay", "panel")
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def includes(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return include.findall(f.read())


files = ["core.h", "design.h"] + [
    os.path.join(d, n) for d in core_dirs for n in sorted(os.listdir(os.path.join(root, d)))
    if n.endswith((".h", ".cpp"))
]
faults = []
uses = {}
for path in files:
    module = os.path.splitext(path)[0]
    for kind, name in includes(path):
        if kind == "<":
            # A standard header is one lowercase word: <windows.h> and <QLabel> are not.
            if not re.fullmatch(r"[a-z_]+", name):
                faults.append(f"{path}: includes <{name}>, not the standard library")
            continue
        if name.startswith(("platform/qt/", "platform/win32/")):
            faults.append(f"{path}: includes the backend's {name}")
        target = os.path.splitext(name)[0]
        if target != module:
            uses.setdefault(module, set()).add(target)

for kind, name in includes("design.h"):
    if kind == '"' and name != "platform/types.h":
        faults.append(f"design.h: includes {name}; the design needs only the interface's types")


def cycle_from(start):
    stack, seen = [(start, [start])], set()
    while stack:
        node, path = stack.pop()
        for nxt in sorted(uses.get(node, ())):
            if nxt == start:
                return path + [nxt]
            if nxt not in seen:
                seen.add(nxt)
                stack.append((nxt, path + [nxt]))
    return None


reported = set()
for module in sorted(uses):
    c = cycle_from(module)
    if c and frozenset(c) not in reported:
        reported.add(frozenset(c))
        faults.append("include cycle: " + " -> ".join(c))

for f in faults:
    print(f)
sys.exit(1 if faults else 0)
