# The display services' module file as the game's disc holds it: CMDS/cdi_bp,
# three modules that the kernel's F$Load puts at 0xF0000 on end to end, each
# where the translation of its code was made for, with the data their
# routines read in place. Their code is the translation's, so the code bytes
# are zero here.
#
#   0xF0000  bp_ext   driver extension: the entry-offset table at its exec
#                     address 0xF003C, the function table at 0xF0188
#   0xF1000  cdi_bps  the display server program, code from 0xF10D8; the
#                     trap module's name at 0xF138A
#   0xF1480  bp_trap  the TRAP #5 module, entry 0xF1518; its function table
#                     at 0xF1538, its event's name at 0xF15E2
#   0xF1990  the end of the file
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import os9_module  # noqa: E402

BASE = 0xF0000


def module(at, end, name, exec_at, type_lang, data_size=0, stack_size=0, places=()):
    """One module of exactly end - at bytes at guest address `at`; `places`
    are (guest address, bytes) put into it; exec_at is its entry."""
    # After the code: the name with its NUL (to an even length), a padding
    # byte and the 3-byte CRC, which keep the size even.
    tail = (len(name) + 2) // 2 * 2 + 1 + 3
    code = bytes(end - at - os9_module.HEADER_SIZE - tail)
    m = bytearray(os9_module.build_module(code, name, type_lang=type_lang, data_size=data_size,
                                          stack_size=stack_size))
    assert len(m) == end - at, (name, len(m))
    struct.pack_into(">I", m, 0x30, exec_at - at)
    for address, data in places:
        m[address - at:address - at + len(data)] = data
    crc = os9_module.crc24(m[:-3]) ^ 0xFFFFFF
    m[-3:] = bytes(((crc >> 16) & 0xFF, (crc >> 8) & 0xFF, crc & 0xFF))
    return bytes(m)


def offsets(table, routines):
    return b"".join(struct.pack(">h", r - table) for r in routines)


def cdi_bp():
    ext = module(0xF0000, 0xF1000, "bp_ext", 0xF003C, 0x0E01, places=[
        # init, SetStat, GetStat and terminate; the terminate word is the module's own
        (0xF003C, offsets(0xF003C, [0xF00B4, 0xF0126, 0xF0164]) + struct.pack(">H", 0x2329)),
        (0xF0188, offsets(0xF0188, [0xF0636, 0xF062C, 0xF01B4, 0xF04F6, 0xF02C4, 0xF01FE, 0xF016A, 0xF0210,
                                    0xF03D6, 0xF021A])),
    ])
    server = module(0xF1000, 0xF1480, "cdi_bps", 0xF10D8, 0x0101, data_size=0x400, stack_size=0x400,
                    places=[(0xF138A, b"bp_trap\0")])
    trap = module(0xF1480, 0xF1990, "bp_trap", 0xF1518, 0x0B01, places=[
        (0xF1538, offsets(0xF1538, [0xF1544, 0xF1560, 0xF1576, 0xF15B4, 0xF154E, 0xF1554])),
        (0xF15E2, b"line_event\0"),
    ])
    return ext + server + trap


def describe():
    return {"volume": "DISPLAY", "entries": [{"file": "CMDS/cdi_bp", "data": cdi_bp()}]}
