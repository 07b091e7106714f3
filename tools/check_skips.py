#!/usr/bin/env python3
"""Fails when a test of a ctest run did not run, unless its own output gives
one of the reasons below: facts of the platform the test cannot change. A
test skipped for anything else (a missing locale, tool or package, no root)
ran on a machine short of what tools/deps.sh makes, and its pass would be
no pass.

Usage: check_skips.py <ctest's JUnit file>"""

import sys
import xml.etree.ElementTree as ET

STATED_REASONS = (
    # Wine's UI Automation annotation service is a stub that keeps nothing.
    "the system's annotation service keeps no names (Wine's is a stub)",
)


def main(path):
    bad = []
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is None and case.get("status") not in ("notrun", "disabled"):
            continue
        out = case.findtext("system-out") or ""
        if any(reason in out for reason in STATED_REASONS):
            continue
        lines = [l for l in out.splitlines() if "skip" in l.lower()] or out.splitlines()[-3:]
        bad.append(f"  {case.get('name')}: {' / '.join(l.strip() for l in lines) or '(no output)'}")
    if bad:
        print(f"{len(bad)} test(s) did not run, for no reason of the platform's:", *bad, sep="\n",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
