#!/usr/bin/env python3
"""Tables from the runs of bench/painted/painted, taken in interleaved rounds.

Reads a TSV of one run per line:
    round  name  painted_ms  peak_kb  dirty_kb  panel_ms  overlay_ms
Round 0 holds each program's first, cold start and is shown on its own. Every
ratio is the subject's run over the other program's run of the same round, so
a change of the machine's speed between rounds touches both sides alike; the
tables give min / median / max of those ratios, not ratios of averages.

    ratios.py runs.tsv SUBJECT [SUBJECT...]
"""
import statistics
import sys
from collections import defaultdict

FIGURES = [("painted_ms", "start to painted", "ms"), ("peak_kb", "peak RSS", "kB"),
           ("dirty_kb", "private dirty", "kB")]


def spread(values, digits):
    values = sorted(values)
    fmt = f"{{:.{digits}f}}"
    return " / ".join(fmt.format(v) for v in (values[0], statistics.median(values), values[-1]))


def main():
    path, subjects = sys.argv[1], sys.argv[2:]
    runs = defaultdict(dict)  # round -> name -> figures
    names = []
    with open(path) as f:
        for line in f:
            cols = line.split()
            if len(cols) < 7:
                continue
            rnd, name = int(cols[0]), cols[1]
            runs[rnd][name] = dict(zip(["painted_ms", "peak_kb", "dirty_kb", "panel_ms", "overlay_ms"],
                                       map(float, cols[2:7])))
            if name not in names:
                names.append(name)
    warm = sorted(r for r in runs if r > 0)

    print("First, cold start of each (round 0):\n")
    print("| program | start to painted | peak RSS | private dirty |")
    print("|---|---:|---:|---:|")
    for n in names:
        if n in runs.get(0, {}):
            r = runs[0][n]
            print(f"| {n} | {r['painted_ms']:.1f} ms | {r['peak_kb']:.0f} kB | {r['dirty_kb']:.0f} kB |")

    print(f"\nWarm starts, {len(warm)} interleaved rounds, min / median / max:\n")
    print("| program | start to painted (ms) | peak RSS (kB) | private dirty (kB) | panel painted after overlay (ms) |")
    print("|---|---:|---:|---:|---:|")
    for n in names:
        rs = [runs[w][n] for w in warm if n in runs[w]]
        if not rs:
            continue
        gap = [r["panel_ms"] - r["overlay_ms"] for r in rs]
        print(f"| {n} | {spread([r['painted_ms'] for r in rs], 1)} | {spread([r['peak_kb'] for r in rs], 0)} | "
              f"{spread([r['dirty_kb'] for r in rs], 0)} | {spread(gap, 1)} |")

    for s in subjects:
        print(f"\n{s} over each program, ratio of the same round's runs, min / median / max:\n")
        print("| over | " + " | ".join(label for _, label, _ in FIGURES) + " |")
        print("|---|" + "---:|" * len(FIGURES))
        for n in names:
            if n == s:
                continue
            pairs = [(runs[w][s], runs[w][n]) for w in warm if s in runs[w] and n in runs[w]]
            if not pairs:
                continue
            cells = [spread([a[k] / b[k] for a, b in pairs if b[k] > 0], 2) for k, _, _ in FIGURES]
            print(f"| {n} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
