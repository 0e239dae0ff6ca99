#!/usr/bin/env python3
"""Checks a 68000 reading of translated functions against their block lists:
every row of every function the reading holds must be an assembled site of
the reading (`at 0x......`), and the instructions from one row to the next
(or to the end of the function, `fin`) must number exactly the row's count.

    reading_blocks.py --objdump OBJDUMP --nm NM --elf READING.elf SOURCE...

SOURCE are the translations' .cpp files. A function belongs to the reading
when its start is a site; the check covers all of its rows.
"""

import argparse
import bisect
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import guest_marks  # noqa: E402

SITE = re.compile(r"^([0-9a-f]+) [tT] (at_0x([0-9a-fA-F]+)|fin_\d+)$")
INSN = re.compile(r"^\s*([0-9a-f]+):\t")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--nm", required=True)
    parser.add_argument("--elf", required=True)
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()

    sites, ends = set(), set()
    for line in subprocess.run([args.nm, args.elf], check=True, capture_output=True, text=True).stdout.split("\n"):
        m = SITE.match(line.strip())
        if m:
            (sites if m.group(3) else ends).add(int(m.group(1), 16))
    starts = []
    listing = subprocess.run([args.objdump, "-d", "--no-show-raw-insn", args.elf],
                             check=True, capture_output=True, text=True).stdout
    for line in listing.split("\n"):
        m = INSN.match(line)
        if m:
            starts.append(int(m.group(1), 16))
    starts.sort()
    bounds = sorted(sites | ends)

    failures = checked = 0
    for path in args.sources:
        for name, rows in guest_marks.block_lists(path):
            if rows[0][1] not in sites:
                continue
            checked += 1
            for _, address, count, _, line in rows:
                if address not in sites:
                    print("%s:%d: %s: 0x%06X is no site of the reading" % (path, line, name, address))
                    failures += 1
                    continue
                later = bisect.bisect_right(bounds, address)
                if later == len(bounds):
                    print("%s:%d: %s: block 0x%06X has no end (fin)" % (path, line, name, address))
                    failures += 1
                    continue
                # A block that shares its last instructions with the rows after
                # it (a branch lands inside it, kit rule 3) counts on to a later
                # site.
                first = bisect.bisect_left(starts, address)
                found = bisect.bisect_left(starts, bounds[later]) - first
                shared = found
                for end in bounds[later + 1:]:
                    if shared >= count:
                        break
                    shared = bisect.bisect_left(starts, end) - first
                if found != count and shared != count:
                    print("%s:%d: %s: block 0x%06X counts %d, the reading has %d instructions"
                          % (path, line, name, address, count, found))
                    failures += 1
    print("%d functions checked, %d mismatches" % (checked, failures))
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
