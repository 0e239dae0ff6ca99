# The game's synthetic disc: every file the top level reads, for scenarios
# that run the game from its C start-up on the real kernel and devices.
#
#   CMDS/cdi_kelm   the main module at 0x100000: its code bytes are zero (the
#                   code is the translation) but for the module data the
#                   routines read by address (MODULE_DATA), and its
#                   initialised data area (initialised_data(): the far-call
#                   slots, the C library's words, the display library's and
#                   the message loop's words, the intro's argument vector,
#                   the object system's erase lists, the CD play manager's
#                   base table)
#   CMDS/cdi_bp     the display services (tests/display/discs/display_services.py)
#   cdi_bumper      the intro player's file: a stand-in program that exits 0
#                   at once (STAND_IN_ENTRY) and the parameter module
#                   cdi_bparam. A disc may put the real player's file there
#                   instead (--file cdi_bumper=...): the game's side does not
#                   change.
#   SOUNDS/*.AIF    the three sound files the start loads (SOUNDS)
#   DATA/SPRITES    the sprite-bank file, DATA/PICTURE the start-up picture
#   PLAY.RTF        the real-time file of the play mode, MUSIC/TRK1.AIF
#                   and MUSIC/TRK2.AIF the two music files
#
# Names of the data area come from guest/main_data_area.h, read as text, so
# the disc follows that header. describe(without=...) leaves files out: a
# second disc without one sound file shows the notice screen.
import os
import re
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "display", "discs"))
sys.path.insert(0, os.path.join(ROOT, "tests", "guest", "discs"))
sys.path.insert(0, os.path.join(ROOT, "tests", "intro"))
import os9_module  # noqa: E402
import display_services  # noqa: E402
from sound_files import BLOCK, aiff  # noqa: E402
from bumper_module import params_block  # noqa: E402

BASE = 0x100000
CODE_END = 0x122000          # the module's code area ends here (past the last routine)
A6_BIAS = 0x8000
IDATA_SIZE = 0x62FA          # the initialised part of the data area: up to the colour tables' end
DATA_SIZE = 0x128B6          # the data area's static part
ERASE_BUFFER_BYTES = 482     # an EraseList of 60 entries

# Module data in the spare room behind the last routine: texts the
# initialised words point at, the display context, the message ring, the
# stand-in scene handler.
SPARE = 0x121000
CONTEXT = 0x121000           # DisplayContext (0x40 bytes)
RING = 0x121100              # the message ring, RING_CAPACITY x 12 bytes
RING_CAPACITY = 64
SERVER_NAME_TEXT = 0x121400
CSD_PATH_TEXT = 0x121410
BUMPER_NAME_TEXT = 0x121420
PARAMS_NAME_TEXT = 0x121430
NO_MODULE_TEXT = 0x121440    # "nomodule": an intro argument that names no module
SCENE_HANDLER = 0x121F00     # every scene's handler: RTS (a scenario puts its own in)

SOUNDS = ["SOUNDS/BACK.AIF", "SOUNDS/UNITS.AIF", "SOUNDS/SHOTS.AIF"]
SPRITES = "DATA/SPRITES"
PICTURE = "DATA/PICTURE"
PLAY_FILE = "PLAY.RTF"
MUSIC = ["MUSIC/TRK1.AIF", "MUSIC/TRK2.AIF"]

NOTICE = "NO SOUND"          # the notice screen's text

SPRITE_BANK_SIZE = 0x39DE
PLAY_FILE_SECTORS = 12       # a real-time play ends after 12 sectors and starts again
PICTURE_SIZE = 100000
LAST_LINE = 479              # the tail trigger's key and line
EXT_IDENTITY = 0x1323        # what the driver extension answers for 0x4212

# The bumper stand-in: a program module at the intro player's place whose
# code is MOVEQ #0,D1; TRAP #0; F$Exit.
STAND_IN_LOAD = 0xE0000
STAND_IN_ENTRY = STAND_IN_LOAD + os9_module.CODE_OFFSET
STAND_IN_CODE = bytes.fromhex("7200" "4e40" "0006")


def header_constants():
    """Data-area offsets by name (`DATA_X = from_a6(0x...)`, struct members
    by their own name) and the far-call slots {from_a6: target}."""
    with open(os.path.join(ROOT, "guest", "main_data_area.h")) as fh:
        text = fh.read()
    offsets = {}
    for name, value in re.findall(r"constexpr s32 (\w+) = from_a6\((0x[0-9A-Fa-f]+)\)", text):
        offsets.setdefault(name, int(value, 16))
    table = text[text.index("MAIN_FAR_CALLS[] = {"):]
    table = table[:table.index("};")]
    slots = {int(a): int(t, 16) for a, t in re.findall(r"\{(-\d+), 0x([0-9A-Fa-f]+)\}", table)}
    return offsets, slots


# The colour tables (data offset: entries), entry k of table t coloured
# colour(t, k).
COLOUR_TABLES = {0x5B4A: 128, 0x5CCA: 128, 0x5E4A: 128, 0x5FCA: 128, 0x614A: 16, 0x617A: 128}


def colour(table, k):
    return bytes((((table >> 4) + k) & 0xFF, (k * 3) & 0xFF, 255 - k))


# The display library's coding-method table (s16 words by the library's
# coding number, 0x54EC): the video device's image coding method of a buffer
# of that coding. The game's planes are coding 4, CLUT7; codings 9 and 11
# take no word from the table. Without it every band would switch both
# planes off (0xC0001010).
CODING_METHODS = {3: 11, 4: 3, 5: 1, 6: 11, 7: 3, 8: 5}


# Slots whose target long is only read: the colour writer, the process
# creation routine (the fork binding with its path count), the explosion bank,
# the debris table and the chain's head and segment banks.
READ_SLOTS = {-10100: 0x11977C, -9794: 0x11EF80, -9680: 0x10E312, -9674: 0x10E1FE, -9662: 0x10E28E,
              -9656: 0x10E276}


def initialised_data(intro_argument=PARAMS_NAME_TEXT, extra=(), size=IDATA_SIZE):
    """The initialised data area from offset 0 (`size` bytes), and the
    offsets of the longs that the kernel relocates by the data area's
    address. `intro_argument` is the text the intro's argv[1] points at;
    `extra` more (data offset, bytes) places."""
    o, slots = header_constants()
    data = bytearray(size)
    reloc_data = []

    def put32(at, value):
        struct.pack_into(">I", data, at, value)

    def put_text(at, text):
        data[at:at + len(text) + 1] = text.encode("latin-1") + b"\0"

    for from_a6, target in list(slots.items()) + list(READ_SLOTS.items()):
        struct.pack_into(">HI", data, from_a6 + A6_BIAS, 0x4EF9, target)
    # The C library: the heap's base record linked to itself, granule 16;
    # the character table of ASCII (its EOF entry first; class 0x20 the path
    # punctuation the record files accept); the record files' packing table.
    put32(o["BASE"], o["BASE"])
    reloc_data.append(o["BASE"])
    put32(o["GRANULE"], 16)
    ctype = o["DATA_CTYPE"] + 1
    for c in range(128):
        ch = chr(c)
        data[ctype + c] = (0x02 if ch.isupper() else 0) | (0x04 if ch.islower() else 0) | \
            (0x08 if ch.isdigit() else 0) | (0x10 if ch in " \t\n\v\f\r" else 0) | (0x20 if ch in "/_-" else 0)
    put_text(o["DATA_PACK_CODE_TABLE"], " ETAOINSHRDL")
    put32(o["DATA_SCORE_FILE_OK"], 1)  # until the high-score file fails
    put32(o["DATA_SCORE_PLACE"], 0xFFFFFFFF)  # no score placed before a game
    # The display library and the message loop.
    put32(o["DATA_DISPLAY_CONTEXT_PTR"], CONTEXT)
    struct.pack_into(">h", data, o["DATA_TAIL_LINE_KEY"], LAST_LINE)
    put32(o["DATA_SERVER_ARGV"], SERVER_NAME_TEXT)
    struct.pack_into(">h", data, o["DATA_APP_QUEUE"], RING_CAPACITY)  # AppMessageQueue: capacity at +0,
    put32(o["DATA_APP_QUEUE"] + 30, RING)                              # the ring at +30
    put_text(o["DATA_QUEUE_EVENT_NAME"], "QEV_")
    put32(o["DATA_CSD_FILE_NAME_PTR"], CSD_PATH_TEXT)
    put32(o["DATA_EXTENSION_IDENTITY"], EXT_IDENTITY)
    put32(o["DATA_PLANE_MEMORY_TYPE"], 0x81)
    put32(o["DATA_PLANE_MEMORY_TYPE"] + 4, 0x82)
    data[o["DATA_COMPLETION_COUNT"]] = 2
    for coding, method in CODING_METHODS.items():
        struct.pack_into(">h", data, o["DATA_CODING_METHODS"] + 2 * coding, method)
    for table, entries in COLOUR_TABLES.items():
        data[table:table + 3 * entries] = b"".join(colour(table, k) for k in range(entries))
    # The intro: argv {cdi_bumper, cdi_bparam} and the parameter module's name.
    put32(o["DATA_INTRO_ARGV"], BUMPER_NAME_TEXT)
    put32(o["DATA_INTRO_ARGV"] + 4, intro_argument)
    put32(o["DATA_INTRO_PARAM_NAME"], PARAMS_NAME_TEXT)
    put32(o["DATA_INTRO_PARAM_NAME"] + 4, 0)
    # The two erase lists of the object system's frame passes, in the data
    # area: pointers the kernel relocates.
    put32(o["DATA_ERASE_LIST"], o["DATA_ERASE_BUFFERS"])
    put32(o["DATA_ERASE_LIST_SPARE"], o["DATA_ERASE_BUFFERS"] + ERASE_BUFFER_BYTES)
    reloc_data += [o["DATA_ERASE_LIST"], o["DATA_ERASE_LIST_SPARE"]]
    # The CD play manager's base table: the first slot of each type.
    for i, base in enumerate((0, 16, 48)):
        put32(o["DATA_PLAY_SLOT_BASES"] + 4 * i, base)
    for at, value in extra:
        data[at:at + len(value)] = value
    return bytes(data), reloc_data


def module_data(scenes=None, modes=None, extra=()):
    """(guest address, bytes) of the module data the routines read;
    `scenes` maps scene numbers to their handlers (the rest SCENE_HANDLER),
    `modes` mode requests to blocks of the mode switch (the rest in order),
    `extra` more (guest address, bytes) places."""
    def text(s):
        return s.encode("latin-1") + b"\0"
    places = [
        (0x101898, text("CMDS/cdi_bp")),
        (0x1018D7, text(SPRITES)),
        (0x1018E5, text(PICTURE)),
        (0x1018F3, text(PLAY_FILE)),
        (0x116BBC, text("bp_trap")),
        (0x11A118, text("line_event")),
        (0x11BA7E, text("bp_ext")),
        (SERVER_NAME_TEXT, text("cdi_bps")),
        (CSD_PATH_TEXT, text("/nvr/csd")),
        (BUMPER_NAME_TEXT, text("cdi_bumper")),
        (PARAMS_NAME_TEXT, text("cdi_bparam")),
        (NO_MODULE_TEXT, text("nomodule")),
        (SCENE_HANDLER, bytes.fromhex("4e75")),
        # The display-mode keywords, each twice: "PL" and "LI=" (the video
        # device's csd record has the second).
        (0x101C02, text("PL")), (0x101C05, text("PL")), (0x101C08, text("LI=")), (0x101C0C, text("LI=")),
    ]
    for i, name in enumerate(SOUNDS):
        places.append((0x1018A4 + 17 * i, text(name)))
    for i, name in enumerate(MUSIC):
        places.append((0x101904 + 16 * i, text(name)))
    places.append((0x109212, NOTICE.encode("latin-1") + b"\x80"))  # the printer's end of text
    # SceneTable: every scene's handler is SCENE_HANDLER unless `scenes` names one.
    scenes = scenes or {}
    places.append((0x10489E, b"".join(struct.pack(">i", scenes.get(n, SCENE_HANDLER) - 0x10489E) for n in range(24))))
    # ModeTable: the mode state machine's seven blocks, request n to block n - 1.
    blocks = [0x10073A, 0x10082E, 0x1008F0, 0x10092E, 0x1009E8, 0x100AB0, 0x100AD0]
    blocks = [(modes or {}).get(n + 1, b) for n, b in enumerate(blocks)]
    places.append((0x100B84, b"".join(struct.pack(">h", b - 0x100B84) for b in blocks)))
    # The message loop's context: the quit flag clear.
    places.append((CONTEXT, bytes(0x40)))
    return places + list(extra)


def cdi_kelm(intro_argument=PARAMS_NAME_TEXT, scenes=None, modes=None, extra=(), idata_extra=(), idata_size=IDATA_SIZE):
    code = bytearray(CODE_END - BASE - os9_module.CODE_OFFSET)
    for at, data in module_data(scenes, modes, extra):
        code[at - BASE - os9_module.CODE_OFFSET:at - BASE - os9_module.CODE_OFFSET + len(data)] = data
    idata, reloc_data = initialised_data(intro_argument, idata_extra, idata_size)
    return os9_module.build_module(bytes(code), "cdi_kelm", entry=0x100052 - BASE - os9_module.CODE_OFFSET,
                                   data_size=DATA_SIZE, stack_size=0x4000, idata=idata, idata_offset=0,
                                   reloc_data=reloc_data)


def cdi_bumper():
    program = os9_module.build_module(STAND_IN_CODE, "cdi_bumper", data_size=0x100, stack_size=0x400)
    params = os9_module.build_module(params_block(), "cdi_bparam", type_lang=os9_module.TYPE_DATA << 8,
                                     data_size=0, stack_size=0)
    return program + bytes(-len(program) % 4) + params


def sound(seed, blocks):
    return aiff(bytes((n * 7 + n // 256 + seed) & 0xFF for n in range(blocks * BLOCK)))


def describe(without=(), intro_argument=PARAMS_NAME_TEXT, scenes=None, modes=None, files=(), extra=(),
             idata_extra=(), idata_size=IDATA_SIZE):
    """The disc without the files named in `without`, with `files` (disc
    entries) added, SceneTable and ModeTable as `scenes` and `modes` give them,
    the module data places `extra` and the initialised data places
    `idata_extra` (data offset, bytes) added, the initialised data
    `idata_size` bytes long. A file of `files` replaces the one of the same
    name."""
    replaced = {f.get("file") or f.get("realtime") for f in files}
    entries = [
        {"file": "CMDS/cdi_kelm", "data": cdi_kelm(intro_argument, scenes, modes, extra, idata_extra, idata_size)},
        {"file": "CMDS/cdi_bp", "data": display_services.cdi_bp()},
        {"file": "cdi_bumper", "data": cdi_bumper()},
        {"file": SPRITES, "size": SPRITE_BANK_SIZE, "seed": 5},
        {"file": PICTURE, "size": PICTURE_SIZE, "seed": 6},
        {"file": PLAY_FILE, "size": PLAY_FILE_SECTORS * 2048, "seed": 7},
    ]
    for i, name in enumerate(SOUNDS):
        entries.append({"file": name, "data": sound(i, 1 + i)})
    for i, name in enumerate(MUSIC):
        entries.append({"file": name, "data": sound(10 + i, 4)})
    entries = [e for e in entries if e.get("file") not in replaced] + list(files)
    return {"volume": "KELM", "entries": [e for e in entries if e.get("file") not in without]}
