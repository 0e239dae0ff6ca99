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

A block list may name shared tails (guest/guest_tail.h): TAIL_ROWS and
TAIL_COPY_ROWS stand for the rows of the TAIL_... definitions they name,
read from the file and the headers it includes.
"""

import argparse
import os
import re
import sys

LIST_START = re.compile(r"^\s*#define\s+FUNC_([0-9A-F]{6})_BLOCKS\s*\(\s*ENTRY\s*,\s*BLOCK\s*\)")
ROW = re.compile(r"\b(ENTRY|BLOCK)\(\s*(0x[0-9A-Fa-f]+)\s*,\s*(\d+)\s*(?:,\s*(\w+)\s*)?\)")
# A shared tail's definition: #define TAIL_X (address, count, kind, mark, statements)
TAIL_DEF = re.compile(r"^\s*#define\s+(TAIL_\w+)\s+\(\s*(0x[0-9A-Fa-f]+)\s*,\s*(\d+)\s*,\s*(ENTRY|BLOCK)\s*,"
                      r"\s*(\w+)\s*,(.*)$")
# A row or the rows of shared tails in a block list.
ROW_OR_TAILS = re.compile(ROW.pattern + r"|\b(TAIL_ROWS|TAIL_COPY_ROWS)\(\s*ENTRY\s*,\s*BLOCK\s*,([^)]*)\)")
INCLUDE = re.compile(r'^\s*#include\s+"([^"]+)"')
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MARKS = ("CHOSEN", "ESTIMATED")
KNOWN_MARKS = MARKS + ("SHARED", "EMPTY")  # SHARED: a copy of another function's block, at its address;
# EMPTY: a return point of no instructions (count 0)


def tail_definitions(path, seen=None):
    """{name: (kind, address, count, mark, statements)} of the shared tails
    defined in the file and in the headers it includes (found beside it or
    from the top of the checkout); the mark is None for GIVEN."""
    seen = set() if seen is None else seen
    path = os.path.normpath(path)
    if path in seen or not os.path.isfile(path):
        return {}
    seen.add(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    tails = {}
    i = 0
    while i < len(lines):
        include = INCLUDE.match(lines[i])
        if include:
            for base in (os.path.dirname(path), ROOT):
                tails.update(tail_definitions(os.path.join(base, include.group(1)), seen))
        m = TAIL_DEF.match(lines[i])
        if m:
            text = m.group(6)
            while lines[i].rstrip().endswith("\\") and i + 1 < len(lines):
                text = text.rstrip().rstrip("\\") + "\n"
                i += 1
                text += lines[i]
            statements = text.rstrip()
            if statements.endswith(")"):
                statements = statements[:-1]
            mark = None if m.group(5) == "GIVEN" else m.group(5)
            tails[m.group(1)] = (m.group(4), int(m.group(2), 16), int(m.group(3)), mark, statements)
        i += 1
    return tails


def tail_names(text):
    return [name.strip() for name in text.split(",") if name.strip()]


def block_lists(path):
    """Yields (function name, [(kind, address, count, mark, line)]) for every
    block list in the file; a list runs over backslash-continued lines."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    tails = None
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
            for row in ROW_OR_TAILS.finditer(re.sub(r"/\*.*?\*/", "", text)):
                kind, address, count, mark, use, names = row.groups()
                if use:
                    if tails is None:
                        tails = tail_definitions(path)
                    for tail in tail_names(names):
                        if tail not in tails:
                            raise ValueError("%s:%d: no definition of the shared tail %s" % (path, i + 1, tail))
                        t_kind, t_address, t_count, t_mark, _ = tails[tail]
                        rows.append((t_kind, t_address, t_count, "SHARED" if use == "TAIL_COPY_ROWS" else t_mark,
                                     i + 1))
                    continue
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
