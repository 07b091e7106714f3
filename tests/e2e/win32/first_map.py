#!/usr/bin/env python3
"""Checks, from the X server's own record of a start-up (xev on the root
window's substructure), that the overlay window was mapped once, already at
its final place and size, so no frame of it was ever shown anywhere else.

    first_map.py <xev log> <overlay's X window id> <x> <y> <width> <height>
"""
import re
import sys

log, wid = sys.argv[1], int(sys.argv[2], 16)
final = tuple(int(v) for v in sys.argv[3:7])

events = []  # (kind, geometry or None)
for block in re.split(r"\n(?=\w+ event, serial)", open(log).read()):
    head = re.match(r"(\w+) event", block)
    if not head:
        continue
    kind = head.group(1)
    if kind not in ("CreateNotify", "ConfigureNotify", "MapNotify", "UnmapNotify"):
        continue
    target = re.search(r"\bwindow (0x[0-9a-f]+)(?:, \((-?\d+),(-?\d+)\), width (\d+), height (\d+))?",
                       block.split("\n", 1)[1] if "\n" in block else "")
    if not target or int(target.group(1), 16) != wid:
        continue
    geometry = tuple(int(g) for g in target.groups()[1:]) if target.group(2) else None
    events.append((kind, geometry))

maps = [i for i, (kind, _) in enumerate(events) if kind == "MapNotify"]
if not maps:
    sys.exit(f"no MapNotify of window {wid:#x} in {log}")
placed = [g for kind, g in events[: maps[0]] if g]
at_map = placed[-1] if placed else None
moved_after = [g for kind, g in events[maps[0]:] if kind == "ConfigureNotify" and g != final]
problems = []
if at_map != final:
    problems.append(f"mapped at {at_map}, final place and size {final}")
if len(maps) > 1:
    problems.append(f"mapped {len(maps)} times")
if moved_after:
    problems.append(f"moved or resized after its first map: {moved_after}")
if problems:
    sys.exit("overlay: " + "; ".join(problems))
print(f"overlay {wid:#x}: mapped once, at its final place and size {final}")
