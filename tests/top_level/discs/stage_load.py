# The stage-load disc: the files the synthetic stage records of the engine
# machine (tests/guest/engine_machine.h) name for stages 0 (one file pair)
# and 6 (seven pairs), all in the root directory:
#   BACKDROP     a StageBackgroundFile: 28 bytes 0x11, 48 colour bytes
#                0x60 + i, the strip entries of STRIPS and their 0xFFFFFFFF
#                end, a 320 x 288 picture
#   COMMON.DAT   the shared file the module names at 0x106B12
#   DATAkki      data files of 600 + 250 i bytes in the default pattern
#   SNDkki/SDkki AIFF sound files (4-bit mono, 18,900 Hz) of 1 + i % 3
#                2,304-byte blocks, sound byte n = (n * 13 + n // 256 + i)
#   MENUPIC      the main menu's graphics (the name the menu machine of
#                tests/guest/menu_machine.h writes at 0x101EDA): a 28-byte
#                header of 0x22, then bytes 0x81-0xFF (never a cursor
#                colour, never 0 in CLUT7) up to the end of the lit button
#                images
# Every file differs from what the graphics buffer held before, so a test can
# tell where each byte came from by the disc's own copy of the file.
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "guest", "discs"))
from sound_files import BLOCK, aiff  # noqa: E402

STRIPS = [13824, 27648, 41472, 55296, 69120, 82944, 96768, 11520, 25344, 39168, 52992]
PAIRS = {0: 1, 6: 7}
MENU_GRAPHICS_END = 0x15F0C + 0x0A10 + 16 * 92  # the button sheet's lit images


def backdrop():
    body = bytes([0x11] * 28) + bytes(0x60 + i for i in range(48))
    body += b"".join(struct.pack(">I", s) for s in STRIPS) + b"\xff\xff\xff\xff"
    return body + bytes(((i * 7) ^ (i >> 9)) & 0x7F | 0x80 for i in range(320 * 288))


def menu_picture():
    return bytes([0x22] * 28) + bytes(((i * 11) ^ (i >> 8)) % 127 + 0x81 for i in range(MENU_GRAPHICS_END - 28))


def describe():
    entries = [{"file": "BACKDROP", "hex": backdrop().hex()},
               {"file": "COMMON.DAT", "size": 3001, "seed": 17},
               {"file": "MENUPIC", "hex": menu_picture().hex()}]
    for k, pairs in PAIRS.items():
        for i in range(pairs):
            entries.append({"file": f"DATA{k:02d}{i}", "size": 600 + 250 * i, "seed": 10 * k + i})
            sound = bytes((n * 13 + n // 256 + i) & 0xFF for n in range((1 + i % 3) * BLOCK))
            entries.append({"file": f"{'SD' if i % 2 else 'SND'}{k:02d}{i}", "hex": aiff(sound).hex()})
    return {"volume": "STAGES", "entries": entries}
