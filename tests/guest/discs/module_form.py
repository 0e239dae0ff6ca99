# A disc whose main module has, at the addresses the translations read, the
# form of the player's: the checks of tests/guest/player_disc_test.cpp run
# on it on every build. CMDS/cdi_kelm at 0x100000 holds only these bytes
# (the code is the translation):
#
#   0x100B84  ModeTable: the mode switch's seven blocks, in another order
#             than their addresses (the table's order is its own)
#   0x1035FC  the high-score file's identity text (open), 0x103607 its
#             second text, 0x103616 and 0x103621 the identity text again
#             (create, reopen)
#   0x10489E  SceneTable: 24 offsets to scene handlers of the translation
#   0x104B18  CMPI.W #PAUSES,pause_count(A6); BNE.S 0x104B2E
#   0x104B20  CMPI.W #EVENTS,player_event_count(A6); BNE.S 0x104B2E
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "top_level", "discs"))
import os9_module  # noqa: E402
from game import BASE, header_constants  # noqa: E402

MODE_TABLE = 0x100B84
MODE_BLOCKS = [0x10073A, 0x10082E, 0x1008F0, 0x10092E, 0x1009E8, 0x100AB0, 0x100AD0]
SCENE_TABLE = 0x10489E
# Scene handlers of the translation, scene n served by HANDLERS[n % len].
HANDLERS = [0x101FBE, 0x102724, 0x10275C, 0x103274, 0x10334E, 0x103366, 0x103C88, 0x103F32,
            0x1048FE, 0x108FDE, 0x1090CC, 0x1090E4, 0x109104, 0x10911C, 0x101EE8, 0x101FC0]
IDENTITY = "SK SCORES"
SECOND_TEXT = "TABLE"
PAUSES, EVENTS = 3, 17
CMPI_W_D16_A6 = 0x0C6E
ACCESS_FAIL = 0x104B2E
CODE_END = 0x104B30


def module_bytes():
    o, _ = header_constants()

    def text(s):
        return s.encode("latin-1") + b"\0"

    def access_compare(at, value, variable):
        bne = 0x6600 | (ACCESS_FAIL - (at + 8))
        return struct.pack(">HHhH", CMPI_W_D16_A6, value, variable - 0x8000, bne)

    return [
        (MODE_TABLE, b"".join(struct.pack(">h", b - MODE_TABLE) for b in reversed(MODE_BLOCKS))),
        (0x1035FC, text(IDENTITY)), (0x103607, text(SECOND_TEXT)),
        (0x103616, text(IDENTITY)), (0x103621, text(IDENTITY)),
        (SCENE_TABLE, b"".join(struct.pack(">i", HANDLERS[n % len(HANDLERS)] - SCENE_TABLE) for n in range(24))),
        (0x104B18, access_compare(0x104B18, PAUSES, o["DATA_PAUSE_COUNT"])),
        (0x104B20, access_compare(0x104B20, EVENTS, o["DATA_PLAYER_EVENT_COUNT"])),
    ]


def cdi_kelm():
    code = bytearray(CODE_END - BASE - os9_module.CODE_OFFSET)
    for at, data in module_bytes():
        start = at - BASE - os9_module.CODE_OFFSET
        code[start:start + len(data)] = data
    return os9_module.build_module(bytes(code), "cdi_kelm", entry=0x100052 - BASE - os9_module.CODE_OFFSET,
                                   data_size=0x128B6, stack_size=0x4000)


def describe():
    return {"volume": "KELM", "entries": [{"file": "CMDS/cdi_kelm", "data": cdi_kelm()}]}
