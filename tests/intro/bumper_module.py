#!/usr/bin/env python3
"""Builds a synthetic `cdi_bumper`, the intro player's module file, for the
intro's tests: the program module that the kernel places at 0xE0000 and the
parameter data module behind it.

The program module has the player's layout and none of its code: its entry
is 0xE0054, its statics 0x5C8 bytes (and a stack), and its code area is
zero except for the module data that the translations read in place (the
texts, the fade-out's table, the names). Its initialised data gives the
statics whose first use is a read the values the code relies on (the
parameter module's name, the csd path, the heap's anchor, the ctype table,
...), relocated by the kernel. The values are this fixture's own choice; the
real module's come with the player's disc.

The parameter data module holds the BumperParams block (ten longs, the
device name, the status long) that the game fills and the player answers.

    bumper_module.py -o FILE

Usable as a module: build() returns the file's bytes; the constants name
what a test may want to look at.
"""

import argparse
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import os9_module  # noqa: E402

LOAD = 0xE0000                 # where the kernel places the file
ENTRY = 0xE0054                # the C start-up
CODE_END = 0xE2CB6             # the first byte behind the module's code
STATICS = 0x5C8                # data size: the statics end, the stack limit starts, here
STACK = 0xC00                  # stack size: the start-up's 252 bytes and the deepest frames, with room
PROGRAM_NAME = "cdi_bumper"
PARAMS_NAME = "cdi_bparam"     # the parameter data module
PARAMS_NAME_AT = CODE_END      # its name's text, the first byte behind the code
PARAMS_STATUS = 0xFFFFFFFF     # the status long as the disc holds it (the player writes it)
PARAMS_REPLAY = 0              # p7 as the disc holds it

# Module data the translations read in place, by guest address.
TEXTS = {
    0xE01F8: b"intro: stack overflow\r",   # the stack check's line
    0xE0212: b"intro: no trap handler\r",  # the TRAP handler's first line
    0xE0238: b"------",                    # around the name on the TRAP handler's line
    0xE023F: b"math",                      # the trap library (TRAP #15)
    0xE106E: b"intro.rtf",                 # the real-time file
    0xE1079: b"head",                      # the item directory's four names
    0xE107F: b"tail",
    0xE1085: b"sectors",
    0xE1091: b"count",
    0xE16CE: b"/nvr/csd",                  # the csd file's path
}
# The fade-out's table at 0xE0B6C: phases 2-5 to its three continuations
# (plane A only, the cross-fade, plane B only), as words from the table.
FADE_TABLE = 0xE0B6C
FADE_WORDS = (-100, -82, -34, -34)

# Initialised statics (offset, bytes); the block copied runs from the first
# to the end of the statics.
IDATA_FROM = 0x4C6
CTYPE_AT = 0x542  # EOF, then characters 0-127
HEAP_BASE_AT = 0x52A
PARAM_NAME_AT, CSD_PATH_AT = 0x4E6, 0x526
RELOC_MODULE = (PARAM_NAME_AT, CSD_PATH_AT)  # longs that get the module's address
RELOC_DATA = (HEAP_BASE_AT,)                 # longs that get the data area's address
STATIC_VALUES = {
    PARAM_NAME_AT: PARAMS_NAME_AT - LOAD,  # + the module: the parameter module's name
    0x4F6: 1,                              # the playback phase before the main play
    0x50A: 1,                              # the fade-out's set-up pending
    0x50E: 1,                              # both planes dark before the fade-out's set-up
    0x512: 1,
    CSD_PATH_AT: 0xE16CE - LOAD,           # + the module: the csd path
    HEAP_BASE_AT: HEAP_BASE_AT,            # + the data area: the heap's anchor points at itself
    0x53E: 64,                             # heap_grain, in units
    0x5C4: 0x400,                          # the chunk allocator's smallest chunk
}

CTYPE_UPPER, CTYPE_LOWER, CTYPE_DIGIT, CTYPE_SPACE = 0x02, 0x04, 0x08, 0x10


def ctype_table():
    table = bytearray(129)
    for c in range(128):
        ch = chr(c)
        bits = 0
        if ch.isascii() and ch.isupper():
            bits |= CTYPE_UPPER
        if ch.isascii() and ch.islower():
            bits |= CTYPE_LOWER
        if ch.isdigit():
            bits |= CTYPE_DIGIT
        if ch in " \t\n\v\f\r":
            bits |= CTYPE_SPACE
        table[1 + c] = bits
    return bytes(table)


def program_code():
    """The code area from the module's offset 0x48: zero, with the module
    data in place and the parameter module's name behind the code."""
    code = bytearray(CODE_END - (LOAD + os9_module.CODE_OFFSET))
    for at, text in TEXTS.items():
        o = at - LOAD - os9_module.CODE_OFFSET
        code[o:o + len(text) + 1] = text + b"\0"
    for i, word in enumerate(FADE_WORDS):
        struct.pack_into(">h", code, FADE_TABLE - LOAD - os9_module.CODE_OFFSET + 2 * i, word)
    return bytes(code) + PARAMS_NAME.encode() + b"\0"


def initialised_statics():
    data = bytearray(STATICS - IDATA_FROM)
    for offset, value in STATIC_VALUES.items():
        struct.pack_into(">I", data, offset - IDATA_FROM, value)
    table = ctype_table()
    data[CTYPE_AT - IDATA_FROM:CTYPE_AT - IDATA_FROM + len(table)] = table
    return bytes(data)


def params_block(status=PARAMS_STATUS, replay=PARAMS_REPLAY):
    """BumperParams as the disc holds it: p0-p9 (p7 the replay sector), the
    device name's 12 bytes, the status long."""
    longs = [0] * 10
    longs[7] = replay
    return struct.pack(">10I", *longs) + bytes(12) + struct.pack(">I", status)


def build():
    program = os9_module.build_module(
        program_code(), PROGRAM_NAME, entry=ENTRY - LOAD - os9_module.CODE_OFFSET,
        data_size=STATICS, stack_size=STACK, idata=initialised_statics(), idata_offset=IDATA_FROM,
        reloc_module=RELOC_MODULE, reloc_data=RELOC_DATA)
    params = os9_module.build_module(
        params_block(), PARAMS_NAME, type_lang=os9_module.TYPE_DATA << 8,
        attr_rev=(os9_module.ATTR_REENTRANT << 8) | 1, data_size=0, stack_size=0)
    padding = bytes(-len(program) % 4)
    return program + padding + params


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args(argv)
    data = build()
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
