#!/usr/bin/env python3
"""Where one program's memory goes beyond another's: /proc/PID/smaps dumps
(bench/painted --smaps) grouped by what is mapped (a file by its name, the
heap, the stack, anonymous memory, System V shared memory), Rss and
Private_Dirty in kB, the largest differences first.

    smaps_diff.py BASE.smaps PROGRAM.smaps [rows, default 25]
"""
import os
import re
import sys
from collections import defaultdict

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")


def groups(path):
    sums = defaultdict(lambda: [0, 0])
    name = None
    with open(path) as f:
        for line in f:
            m = HEADER.match(line)
            if m:
                target = m.group(1).strip()
                if not target:
                    name = "[anonymous]"
                elif target.startswith("/SYSV"):
                    name = "[System V shared memory]"
                elif target.startswith("/"):
                    name = os.path.basename(target.replace(" (deleted)", ""))
                else:
                    name = target
                continue
            key, _, value = line.partition(":")
            if key == "Rss":
                sums[name][0] += int(value.split()[0])
            elif key == "Private_Dirty":
                sums[name][1] += int(value.split()[0])
    return sums


def main():
    base, prog = groups(sys.argv[1]), groups(sys.argv[2])
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    names = set(base) | set(prog)
    diff = {n: (prog.get(n, [0, 0])[0] - base.get(n, [0, 0])[0], prog.get(n, [0, 0])[1] - base.get(n, [0, 0])[1])
            for n in names}
    total = [sum(v[i] for v in prog.values()) - sum(v[i] for v in base.values()) for i in (0, 1)]
    print(f"| mapping | Rss, base | Rss, program | Δ Rss | Δ private dirty |")
    print("|---|---:|---:|---:|---:|")
    for n in sorted(names, key=lambda n: -abs(diff[n][0]) - abs(diff[n][1]))[:rows]:
        if diff[n] == (0, 0):
            continue
        print(f"| {n} | {base.get(n, [0, 0])[0]} | {prog.get(n, [0, 0])[0]} | {diff[n][0]:+d} | {diff[n][1]:+d} |")
    print(f"| all | {sum(v[0] for v in base.values())} | {sum(v[0] for v in prog.values())} | {total[0]:+d} | {total[1]:+d} |")


if __name__ == "__main__":
    main()
