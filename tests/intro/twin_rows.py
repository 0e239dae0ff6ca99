#!/usr/bin/env python3
"""Checks the intro player's translations against their twins: the intro
module (cdi_bumper) carries its own copy of the C library, the start-up and
the OS-9 bindings, and each such routine is the same guest code as a routine
of the main module, at a fixed distance. Its block list must be the twin's,
moved by that distance: the same rows (ENTRY or BLOCK), counts and marks,
copies of shared code (SHARED rows) moved by the distance of the run that
code lies in.

    twin_rows.py [--source DIR] [--list]

Every function of the intro's run of guest/tables/functions.inc must be a
pair's intro half, one of the player's own routines (OWN) or a routine that
has no twin (NO_TWIN). A difference that is meant is listed in DEVIATIONS
with the rows it adds or drops and why; one that no longer occurs is
reported too. --list prints the pairs' deviations. Exit status 1 on any
finding.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import guest_marks  # noqa: E402

# The runs of the main module's code that the intro carries, each at its own
# distance: (first address, end, main address - intro address).
RUNS = [
    (0x100052, 0x100292, 0x1FFFE),  # C start-up, stack check, TRAP handler, string copy
    (0x11C3BC, 0x11C4C6, 0x3AB70),  # display-control and pointer bindings
    (0x11D90E, 0x11D9F0, 0x3BF0E),  # strcmp ... the high-bit copy
    (0x11DADA, 0x11E4FC, 0x3BFF8),  # atoi ... the unsigned parser, standard streams, the heap, block
                                    # copy, case conversion
    (0x11E52E, 0x11E6DA, 0x3C02A),  # block fill, long arithmetic
    (0x11E6DA, 0x11E75E, 0x3C02A),  # argument splitter
    (0x11EB9A, 0x11EC86, 0x3C1B8),  # F$DatMod ... F$CpyMem
    (0x11ED9E, 0x11EDFE, 0x3C2D0),  # F$Link, F$Load, F$UnLink, F$UnLoad
    (0x11EE20, 0x11EF1E, 0x3C2F2),  # the allocators, F$SRqMem, F$SRtMem
    (0x11F014, 0x11F03C, 0x3C3E8),  # F$Icpt, the signal glue
    (0x11F03C, 0x11F04C, 0x3D6BC),  # F$SRqCMem up to its static store
    (0x11F04C, 0x11F0C0, 0x3D6C0),  # the rest of it, F$Load with a type, F$DatMod
    (0x11F0C0, 0x11F120, 0x3C46C),  # F$SigMask, the shared tail, exit, the stubs
]

# (intro function, its twin). A new translation with a twin adds its pair here.
PAIRS = [
    # start-up and stack check
    ("func_0e0054", "func_100052"), ("func_0e0156", "func_100154"), ("func_0e0170", "func_10016e"),
    ("func_0e019c", "func_10019a"), ("func_0e01aa", "func_1001a8"), ("func_0e01b4", "func_1001b2"),
    ("func_0e01be", "func_1001bc"), ("func_0e0238", "func_100236"), ("func_0e0244", "func_100242"),
    ("func_0e028a", "func_100288"), ("func_0e028e", "func_10028c"),
    # display-control and pointer bindings
    ("func_0e184c", "func_11c3bc"), ("func_0e1876", "func_11c3e6"), ("func_0e1882", "func_11c3f2"),
    ("func_0e188e", "func_11c3fe"), ("func_0e1896", "func_11c406"), ("func_0e189e", "func_11c40e"),
    ("func_0e18a6", "func_11c416"), ("func_0e18dc", "func_11c44c"), ("func_0e18e4", "func_11c454"),
    ("func_0e18ec", "func_11c45c"), ("func_0e18f4", "func_11c464"), ("func_0e1900", "func_11c470"),
    ("func_0e190c", "func_11c47c"), ("func_0e1916", "func_11c486"),
    # memory and module bindings
    ("func_0e1980", "func_11f03c"), ("func_0e19a0", "func_11f060"), ("func_0e19cc", "func_11f08c"),
    # argument splitter and standard streams
    ("func_0e26b0", "func_11e6da"), ("func_0e1d36", "func_11dd2e"),
    # module, memory, signal and exit bindings
    ("func_0e29e2", "func_11eb9a"), ("func_0e2a18", "func_11ebd0"), ("func_0e2a30", "func_11ebe8"),
    ("func_0e2a48", "func_11ec00"), ("func_0e2a5c", "func_11ec14"), ("func_0e2a6e", "func_11ec26"),
    ("func_0e2a7c", "func_11ec34"), ("func_0e2a96", "func_11ec4e"), ("func_0e2aa6", "func_11ec5e"),
    ("func_0e2ab2", "func_11ec6a"), ("func_0e2ace", "func_11ed9e"), ("func_0e2aee", "func_11edbe"),
    ("func_0e2b04", "func_11edd4"), ("func_0e2b1a", "func_11edea"), ("func_0e2bfc", "func_11eeee"),
    ("func_0e2c16", "func_11ef08"), ("func_0e2c2c", "func_11f014"), ("func_0e2c48", "func_11f030"),
    ("func_0e2c54", "func_11f0c0"), ("func_0e2c8c", "func_11f0f8"), ("func_0e2ca2", "func_11f10e"),
    ("func_0e2ca8", "func_11f114"), ("func_0e2cac", "func_11f118"), ("func_0e2cb2", "func_11f11e"),
    # data-area and chunk allocators
    ("func_0e2b2e", "func_11ee20"), ("func_0e2b82", "func_11ee74"), ("func_0e2bb2", "func_11eea4"),
    # strings, number parsing and case conversion
    ("func_0e1a00", "func_11d90e"), ("func_0e1a74", "func_11d982"), ("func_0e1a92", "func_11d9a0"),
    ("func_0e1aae", "func_11d9bc"), ("func_0e1acc", "func_11d9da"), ("func_0e1ae2", "func_11dada"),
    ("func_0e1b04", "func_11dafc"), ("func_0e1baa", "func_11dba2"), ("func_0e24aa", "func_11e4a2"),
    ("func_0e24d8", "func_11e4d0"),
    # heap
    ("func_0e1d64", "func_11dd5c"), ("func_0e1df2", "func_11ddea"), ("func_0e1e4a", "func_11de42"),
    ("func_0e1eb0", "func_11dea8"), ("func_0e1ef4", "func_11deec"), ("func_0e1f32", "func_11df2a"),
    ("func_0e209a", "func_11e092"), ("func_0e2100", "func_11e0f8"), ("func_0e2136", "func_11e12e"),
    ("func_0e2172", "func_11e16a"), ("func_0e21d0", "func_11e1c8"), ("func_0e2220", "func_11e218"),
    ("func_0e22b0", "func_11e2a8"), ("func_0e2306", "func_11e2fe"), ("func_0e234a", "func_11e342"),
    ("func_0e2382", "func_11e37a"),
    # block copy and fill, long arithmetic
    ("func_0e23f2", "func_11e3ea"), ("func_0e2410", "func_11e408"), ("func_0e2438", "func_11e430"),
    ("func_0e2482", "func_11e47a"), ("func_0e2504", "func_11e52e"), ("func_0e25ba", "func_11e5e4"),
    ("func_0e25f2", "func_11e61c"), ("func_0e261c", "func_11e646"), ("func_0e2624", "func_11e64e"),
    ("func_0e262c", "func_11e656"),
]

# The player's own routines (no twin): their frames are exact, the other rows
# chosen or estimated.
OWN = ["func_0e0294", "func_0e042c", "func_0e043a", "func_0e04c6", "func_0e051a", "func_0e05a6", "func_0e064e",
       "func_0e0ae0", "func_0e0c0e", "func_0e0eac", "func_0e103c", "func_0e109a", "func_0e12d0", "func_0e1386",
       "func_0e1440", "func_0e1490"]

# Routines with no twin in the main module, and why.
NO_TWIN = {
    "func_0e2cb4": "exit's second call lands here, an RTS; the main module calls its stream closer",
    "func_0e1956": "sets the pointer signal (SS_PT 1); the main module's code here sets the position (function 3)",
    "func_0e1960": "releases the pointer signal (SS_PT 2), running on into func_0e1956's trap",
}

# Meant differences: rows the intro function has and its twin's moved rows
# have not ("extra"), or the other way round ("missing"), as (address, kind,
# count, mark), with the reason.
DEVIATIONS = {
    "func_0e2c54": {
        "why": "owns the bindings' shared tail 0xE2C74-0xE2C8B, which follows its code; in the main "
               "module the tail at 0x11F0E0 is served by func_11e75e and func_11e78e",
        "extra": [(0xE2C74, "ENTRY", 1, ""), (0xE2C76, "ENTRY", 3, ""), (0xE2C7E, "ENTRY", 1, ""),
                  (0xE2C80, "ENTRY", 1, ""), (0xE2C82, "ENTRY", 3, "")],
    },
    "func_0e1980": {
        "why": "keeps no copy of the block's address in a static: the block at 0xE198E lacks the main module's "
               "MOVE.L A2,-26836(A6)",
        "extra": [(0xE198E, "ENTRY", 1, "")],
        "missing": [(0xE198E, "ENTRY", 2, "")],
    },
    "func_0e1a00": {
        "why": "leaves D1 just past the last s2 byte read: the exit exchanges it into D1 (one instruction more)",
        "extra": [(0xE1A6E, "BLOCK", 3, "ESTIMATED")],
        "missing": [(0xE1A6E, "BLOCK", 2, "ESTIMATED")],
    },
    "func_0e1a92": {
        "why": "its loop head 0xE1A98 and its exit 0xE1AA8 are entries, where strcat goes on; the main "
               "module's strcat has a loop of its own",
        "extra": [(0xE1A98, "ENTRY", 2, "ESTIMATED"), (0xE1A9C, "BLOCK", 2, "ESTIMATED"),
                  (0xE1AA0, "BLOCK", 2, "ESTIMATED"), (0xE1AA4, "BLOCK", 2, "ESTIMATED"),
                  (0xE1AA8, "ENTRY", 3, "ESTIMATED")],
        "missing": [(0xE1A9A, "ENTRY", 2, "CHOSEN"), (0xE1A9E, "BLOCK", 2, "ESTIMATED"),
                    (0xE1AA2, "BLOCK", 2, "ESTIMATED"), (0xE1AA6, "BLOCK", 2, "ESTIMATED"),
                    (0xE1AAA, "BLOCK", 3, "ESTIMATED")],
    },
    "func_0e1aae": {
        "why": "after the search it stores the first source byte and goes on in strcpy's loop (0xE1A98) or "
               "exit (0xE1AA8)",
        "extra": [(0xE1ABA, "BLOCK", 2, "ESTIMATED"), (0xE1ABE, "BLOCK", 2, "ESTIMATED"),
                  (0xE1AC2, "BLOCK", 2, "ESTIMATED"), (0xE1AC6, "BLOCK", 3, "ESTIMATED"),
                  (0xE1ACA, "BLOCK", 1, "ESTIMATED")],
        "missing": [(0xE1ABA, "BLOCK", 1, "ESTIMATED"), (0xE1ABC, "ENTRY", 2, "CHOSEN"),
                    (0xE1AC0, "BLOCK", 3, "ESTIMATED")],
    },
    "func_0e1ae2": {
        "why": "atoi keeps D1: it saves and restores it around the call",
        "extra": [(0xE1AE2, "ENTRY", 5, "ESTIMATED"), (0xE1AEA, "ENTRY", 3, "ESTIMATED")],
        "missing": [(0xE1AE2, "ENTRY", 4, ""), (0xE1AEA, "ENTRY", 2, "CHOSEN")],
    },
    "func_0e1b04": {
        "why": "one overflow test for both signs (a magnitude above 0x7FFFFFFF), so -2147483648 saturates "
               "with errno 0x100; the main module tests the negative side against 0x80000000",
        "extra": [(0xE1B64, "BLOCK", 2, "ESTIMATED")],
        "missing": [(0xE1B68, "BLOCK", 2, "ESTIMATED"), (0xE1B6E, "BLOCK", 2, "ESTIMATED"),
                    (0xE1B72, "BLOCK", 1, "ESTIMATED")],
    },
    "func_0e1d64": {
        "why": "entering a chunk joins it with one neighbour only: after the join with the chunk above it "
               "does not look at the next one for a second merge",
        "extra": [(0xE1DA0, "ENTRY", 1, "CHOSEN")],
        "missing": [(0xE1DA0, "ENTRY", 5, "CHOSEN"), (0xE1DAC, "BLOCK", 6, "ESTIMATED"),
                    (0xE1DBC, "ENTRY", 1, "CHOSEN")],
    },
    "func_0e1eb0": {
        "why": "the sign test uses the condition codes the system-global read returns with (no TST)",
        "extra": [(0xE1EC8, "ENTRY", 1, "CHOSEN")],
        "missing": [(0xE1EC8, "ENTRY", 2, "CHOSEN")],
    },
}


def intro_address(main_address):
    for first, end, distance in RUNS:
        if first <= main_address < end:
            return main_address - distance
    return None


def rows_of(source):
    """Every translated function's rows, by name, from the guest/ tree."""
    out = {}
    for path in guest_marks.source_files([os.path.join(source, "guest")]):
        for name, rows in guest_marks.block_lists(path):
            out[name] = [(address, kind, count, mark or "") for kind, address, count, mark, _ in rows]
    return out


def intro_functions(source):
    with open(os.path.join(source, "guest", "tables", "functions.inc")) as f:
        listed = re.findall(r"^GUEST_FN\((func_([0-9a-f]{6})),", f.read(), re.M)
    return [name for name, start in listed if int(start, 16) < 0xF0000]


def check(source):
    """Returns (findings, deviations in force)."""
    rows = rows_of(source)
    findings = []
    for intro, twin in PAIRS:
        if intro not in rows or twin not in rows:
            findings.append("%s / %s: no block list found" % (intro, twin))
            continue
        moved = set()
        for address, kind, count, mark in rows[twin]:
            at = intro_address(address)
            if at is None:
                findings.append("%s: row 0x%06X of %s lies in no run the intro carries" % (intro, address, twin))
                continue
            moved.add((at, kind, count, mark))
        own = set(rows[intro])
        deviation = DEVIATIONS.get(intro, {})
        extra, missing = set(deviation.get("extra", [])), set(deviation.get("missing", []))
        for row in sorted(own - moved - extra):
            findings.append("%s: row 0x%06X %s count %d %s is not %s's" % ((intro,) + row + (twin,)))
        for row in sorted(moved - own - missing):
            findings.append("%s: %s's row 0x%06X %s count %d %s is missing" % ((intro, twin) + row))
        for row in sorted(extra - (own - moved)) + sorted(missing - (moved - own)):
            findings.append("%s: the listed deviation 0x%06X %s count %d %s no longer occurs" % ((intro,) + row))
    paired = {intro for intro, _ in PAIRS} | set(OWN) | set(NO_TWIN)
    for name in intro_functions(source):
        if name not in paired:
            findings.append("%s: listed for the intro, but neither paired, own nor without a twin" % name)
    for name in sorted(paired):
        if name not in rows:
            findings.append("%s: named here, but no translation has it" % name)
    return findings


def main(argv=None, out=sys.stdout):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.join(HERE, "..", ".."))
    parser.add_argument("--list", action="store_true", help="print the deviations in force")
    args = parser.parse_args(argv)
    findings = check(args.source)
    for line in findings:
        print(line, file=out)
    if args.list:
        for name, deviation in sorted(DEVIATIONS.items()):
            print("%s: %s" % (name, deviation["why"]), file=out)
        for name, why in sorted(NO_TWIN.items()):
            print("%s: no twin: %s" % (name, why), file=out)
    print("%d pairs, %d own, %d without a twin, %d deviations: %d findings"
          % (len(PAIRS), len(OWN), len(NO_TWIN), len(DEVIATIONS), len(findings)), file=out)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
