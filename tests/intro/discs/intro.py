# The intro's disc: the player's module file (tests/intro/bumper_module.py)
# and its real-time file at the root, where the player finds them. The build
# adds the parent program (CMDS/intro_parent; as CMDS/cdi_kelm on the discs of
# introdisc.cmake).
#
# The real-time file (file number 1), by record:
#   1  the first picture, 40 DYUV video sectors on channel 16 (all deltas 0:
#      the FCT's start value, grey); the item directory, one data sector on
#      channel 16; the record's end on channel 0
#   2  six plane-A pictures of 1-3 video sectors on channel 15 (run-length
#      CLUT7, each line one run of colour 1 or 2, red), each followed by an
#      audio sector on channel 15; audio on channel 15 for PADDING sectors,
#      so that the play lasts past the cross-fade; the record's and the
#      file's end on channel 0
#   then TRAIL audio sectors on channel 15, the last one with the file's end:
#      a replay from TRAIL_START drops channel 15 and ends at that unselected
#      end of file.
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bumper_module  # noqa: E402

SECTOR_SIZES = [1, 2, 3, 1, 2, 3]  # item 3: sectors per picture
PADDING = 260
TRAIL = 20
COLOURS = 64                       # item 1: colour instructions in item 2
RED = (235, 16, 16)                # CLUT entries 1 and 2, video levels
RED2 = (200, 16, 16)
FIRST_RECORD = 40 + 1 + 1
PICTURES_START = FIRST_RECORD
TRAIL_START = FIRST_RECORD + sum(SECTOR_SIZES) + len(SECTOR_SIZES) + PADDING + 1


def colour_instructions():
    """Item 2: colour entries 0x80 + i of CLUT bank 0 (entry 1 and 2 red,
    the others black)."""
    out = []
    for i in range(COLOURS):
        r, g, b = RED if i == 1 else RED2 if i == 2 else (16, 16, 16)
        out.append((0x80 + i) << 24 | r << 16 | g << 8 | b)
    return out


def directory():
    """BumperItemDirectory with names: magic, n, r = 0, key kind 1, the
    entries (name offset, item offset, value) ascending by name, then the
    names and the items."""
    items = {
        "count": [len(SECTOR_SIZES)],
        "head": [COLOURS],
        "sectors": SECTOR_SIZES,
        "tail": colour_instructions(),
    }
    names = sorted(items)
    n = len(names)
    body = bytearray()
    at = 16 + 10 * n
    entries = bytearray()
    for name in names:
        name_at = at + len(body)
        body += name.encode() + b"\0"
        body += bytes(-len(body) % 4)
        item_at = at + len(body)
        body += struct.pack(">%dI" % len(items[name]), *items[name])
        entries += struct.pack(">IIh", name_at, item_at, 0)
    data = struct.pack(">IiiI", 0xBABEFACE, n, 0, 1) + bytes(entries) + bytes(body)
    assert len(data) <= 2324
    return data


def picture(colour):
    """A run-length CLUT7 picture: 240 lines of one run to the line's end."""
    return bytes([0x80 | colour, 0]) * 240


def sectors():
    out = [{"count": 40, "channel": 16, "submode": "video|form2|rt", "coding": 5, "fill": 0},
           {"channel": 16, "submode": "data|form2|rt", "hex": directory().hex()},
           {"channel": 0, "submode": "data|rt|eor", "fill": 0}]
    for k, size in enumerate(SECTOR_SIZES):
        out.append({"channel": 15, "submode": "video|form2|rt", "coding": 3, "hex": picture(1 + k % 2).hex()})
        if size > 1:
            out.append({"count": size - 1, "channel": 15, "submode": "video|form2|rt", "coding": 3, "fill": 0})
        out.append({"channel": 15, "submode": "audio|form2|rt", "coding": 0})
    out.append({"count": PADDING, "channel": 15, "submode": "audio|form2|rt", "coding": 0})
    out.append({"channel": 0, "submode": "data|rt|eor|eof", "fill": 0})
    out.append({"count": TRAIL - 1, "channel": 15, "submode": "audio|form2|rt", "coding": 0})
    out.append({"channel": 15, "submode": "audio|form2|rt|eof", "coding": 0})
    return out


def describe():
    name = bumper_module.TEXTS[0xE106E].decode()
    return {"volume": "INTRO", "entries": [
        {"file": "cdi_bumper", "hex": bumper_module.build().hex()},
        {"realtime": name, "file_number": 1, "sectors": sectors()},
    ]}
