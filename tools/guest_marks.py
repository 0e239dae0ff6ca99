#!/usr/bin/env python3
"""Lists the rows of the translated functions' block lists whose address was
chosen (CHOSEN) or whose instruction count was estimated (ESTIMATED), for
the check against the real module.

    guest_marks.py [--all] [PATH ...]

PATH is a file or a folder (searched for .cpp and .h files); the default is
the guest/ folder of this checkout. One line per row:

    func_11e656  0x11E6D2  ENTRY  count 3  CHOSEN  guest/clib/int_math.cpp:140

--all lists every row (marked or not), e.g. to compare a function with the
documented block table; it also shows the SHARED rows (blocks of a copy of
another function's code, at their known addresses). The last line sums up
what was found.
"""

import argparse
import os
import re
import sys

LIST_START = re.compile(r"^\s*#define\s+FUNC_([0-9A-F]{6})_BLOCKS\s*\(\s*ENTRY\s*,\s*BLOCK\s*\)")
ROW = re.compile(r"\b(ENTRY|BLOCK)\(\s*(0x[0-9A-Fa-f]+)\s*,\s*(\d+)\s*(?:,\s*(\w+)\s*)?\)")
MARKS = ("CHOSEN", "ESTIMATED")
KNOWN_MARKS = MARKS + ("SHARED",)  # SHARED: a copy of another function's block, at its address


def block_lists(path):
    """Yields (function name, [(kind, address, count, mark, line)]) for every
    block list in the file; a list runs over backslash-continued lines."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        m = LIST_START.search(lines[i])
        if not m:
            i += 1
            continue
        name = "func_" + m.group(1).lower()
        rows = []
        text = lines[i][m.end():]
        while True:
            for row in ROW.finditer(re.sub(r"/\*.*?\*/", "", text)):
                kind, address, count, mark = row.groups()
                if mark is not None and mark not in KNOWN_MARKS:
                    raise ValueError("%s:%d: unknown mark %s" % (path, i + 1, mark))
                rows.append((kind, int(address, 16), int(count), mark, i + 1))
            if not lines[i].rstrip().endswith("\\") or i + 1 >= len(lines):
                break
            i += 1
            text = lines[i]
        yield name, rows
        i += 1


def source_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, _, files in sorted(os.walk(path)):
                for name in sorted(files):
                    if name.endswith((".cpp", ".h")):
                        yield os.path.join(folder, name)
        else:
            yield path


def main(argv=None, out=sys.stdout):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="*")
    parser.add_argument("--all", action="store_true", help="list every row, not only the marked ones")
    args = parser.parse_args(argv)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    paths = args.paths or [os.path.join(root, "guest")]

    functions = chosen = estimated = 0
    for path in source_files(paths):
        shown = os.path.relpath(path, root) if not args.paths else path
        for name, rows in block_lists(path):
            functions += 1
            for kind, address, count, mark, line in rows:
                chosen += mark == "CHOSEN"
                estimated += mark in MARKS
                if mark in MARKS or args.all:
                    print("%s  0x%06X  %-5s  count %-3d  %-9s  %s:%d"
                          % (name, address, kind, count, mark or "", shown, line), file=out)
    print("%d functions: %d chosen addresses, %d estimated counts" % (functions, chosen, estimated), file=out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
