# The game's road disc: the game's disc (game.py) carrying everything the
# game reads on its road from the start-up through the menu, a stage, the
# game over, the letter entry and the high-score table, each piece where the
# game takes it from. Nothing of it is written into guest memory by a test.
#
# The main module (CMDS/cdi_kelm), besides game.py's places:
#   SceneTable     chains the real handlers so that every way out of the
#                  menu ends back in it (SCENES)
#   ModeTable      game.py's: request n runs the n-th block
#   menu           MenuFontOffsets, DollarGlyph, the small-font texts, the
#                  strip's text, MenuButtonTable, the starfield's motion
#                  script, the picture names and the timed screen's caption
#   engine         PowersOfTen, DecimalPowers, the printer's texts,
#                  GlyphOffsetTable, StageTable with 26 stage records (after
#                  the table), the shared file's name, the stage-select
#                  check's CMPI.W words
#   C library      the formatted print's flag, kind and digit tables and the
#                  decimal converter's powers of ten
#   objects        the object system's module tables and compiled sprites
#                  (tests/objects/object_images.py: the streak set, the
#                  debris steps and burst table, the directly drawn objects'
#                  sets, the module's banks, the debris, chain, quarter-disc,
#                  ball and explosion routines), and the two handlers without
#                  a translation (0x104F96, 0x106298), run by the interpreter
# Its initialised data, besides game.py's: the formatted print's conversion
# routines, the CD play manager's base table, the colour tables, the HUD
# band, score tiles, life icon and gauge pictures, TextFont, and the
# player's bank (DA+0xA022) with the ship's compiled sprites behind it in the
# data area, so that the bank's offsets hold wherever the data area lies.
# The music starts quiet with the menu's fade (sound_follows_fade set).
#
# Files, besides game.py's:
#   cdi_bumper     the intro player's own file and its real-time file
#                  (game_intro.py)
#   MENUPIC, TIMEDPIC, ENTRYPIC, TABLEPIC  the screens' pictures: 28-byte
#                  header, 320 x 200 pixels; the menu's (and the table's,
#                  which the menu after the table keeps) the glyph sheet
#                  (64,028), the table's heading, MenuFont and the labelled
#                  buttons; the letter entry's the glyph sheet and the code
#                  entry's two bands
#   DATA/SPRITES   the sprite-bank file: the notice point's offsets and the
#                  notice, pause and loss-notice images as compiled sprites
#   BACKDROP       the stages' background file (colours, strips, picture)
#   COMMON.DAT     the shared file: the launcher's animation table and images
#   DATA000        the stages' data file: the descender's animation table and
#                  images; SND000 its sound file (the spawn sound)
#   PLAY.RTF       a real-time file of XA audio (channel 0), played by the
#                  game-over screen's mode (block D)
# Every sprite routine is in the compiled-sprite form (sprite_encoder.py),
# assembled by GNU as (m68k_code.py); every bank offset is relative to its
# entry within the same file or data area.
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "objects"))
sys.path.insert(0, os.path.join(ROOT, "tests", "guest", "discs"))
import font5x7  # noqa: E402
import game  # noqa: E402
import game_intro  # noqa: E402
import m68k_code  # noqa: E402
import object_images  # noqa: E402
from sound_files import BLOCK, aiff  # noqa: E402
from sprite_encoder import encode_draw, encode_erase, footprint_of, grid  # noqa: E402

OFFSETS, _ = game.header_constants()

# SceneTable. The handlers write fixed scene numbers; the table gives each
# number its handler, so that every way out of the menu ends back in it:
#   17, 6     the menu's opener (17 at the start-up, after a score without a
#             place and after a code that matches none; 6 after the table),
#             its frame 18
#   3         the first button: a new game. 7 the stage's intro, 9 the wait
#             for its fade-in, 5 the intro's fade-out (at once after a lost
#             life, when the picture has already faded), 10 the stage's
#             set-up, 8 the stage load's switch, 0 play. The fade-out before
#             the set-up lets the set-up's fade-in (planes A and B) start
#             from 0, so the first life shows the background and the HUD.
#   4         the game over: the picture (its frame 2), whose end ranks the
#             score (mode request 5, carried out after the step of scene
#             11's handler); 11 a switch to 12, the name entry's setter, so
#             that it finds the place: none is the menu, a place the entry
#             (13). The entry's end (14, mode request 6: the table saved and
#             the music stopped after the step of 14's handler) is a switch
#             to 15, so that the table loads its file
#   15        the second button and the strip's own choice, and after an
#             entry: the table (its frame 16), then the menu; after a code
#             entry the code check instead
#   23        the third button: scene 22 with mode request 7 (the pointer
#             confined to the entry's letters), the level-code entry's setter
#             (22); its end is the code check: a new game at the code's
#             stage, or the menu
#   20        the fourth button: the exit screen (its frame 21), which ends
#             the program
#   19        the stage select's frame; 1 is never chosen: the routine that
#             only returns
SCENES = {17: 0x101EE8, 6: 0x101EE8, 18: 0x101FC0,
          3: 0x106966, 7: 0x108FDE, 9: 0x1090CC, 5: 0x1090E4, 10: 0x104A62, 8: 0x109104, 0: 0x1048FE,
          4: 0x103366, 2: 0x103274, 11: 0x10334E, 12: 0x103640, 13: 0x10378E, 14: 0x103C88, 15: 0x103CC0,
          16: 0x103F32, 23: 0x10377A, 22: 0x103708, 20: 0x102724, 21: 0x10275C, 19: 0x10911C, 1: 0x101FBE}
# ModeTable is game.py's, request n to the n-th block: 1 (the menu) block A
# (menu music, track 1); 2 (the new game) play's frames (B), which stop the
# music, so that the stage load reads the stage's files, and show the plane
# the stage's intro prints its title into; 3 (the stage loaded) its colours
# (C); 4 (the game-over picture) the real-time play of PLAY.RTF (D); 5 the
# rank (E); 6 the save (F); 7 (the code entry) G.


def text(s):
    return s.encode("latin-1") + b"\0"


def be16(*values):
    return b"".join(struct.pack(">H", v & 0xFFFF) for v in values)


def be32(*values):
    return b"".join(struct.pack(">I", v & 0xFFFFFFFF) for v in values)


# ---------------------------------------------------------------------------
# Colours: one palette of 128 entries for every colour table, the stage file's
# 16 colours its first entries.
# ---------------------------------------------------------------------------

def ramp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


PALETTE_BANDS = [  # 16 entries each: from, to
    ((0, 0, 0), (200, 200, 210)),       # 0-15 greys (0 black)
    ((60, 0, 0), (250, 60, 40)),        # 16-31 reds
    ((120, 20, 0), (255, 250, 170)),    # 32-47 fire: the explosions and debris
    ((0, 60, 20), (150, 255, 120)),     # 48-63 greens: the chain
    ((0, 60, 80), (120, 240, 255)),     # 64-79 cyans: quarter discs, balls
    ((10, 10, 60), (90, 120, 255)),     # 80-95 blues: the pictures
    ((80, 0, 90), (255, 120, 230)),     # 96-111 purples: the ship, the enemies
    ((120, 110, 60), (255, 255, 255)),  # 112-127 pale to white
]


def palette(k):
    start, end = PALETTE_BANDS[k // 16]
    return ramp(start, end, (k % 16) / 15)


PALETTE = b"".join(bytes(palette(k)) for k in range(128))
INK = 127           # text
INK_SHADE = 120

# ---------------------------------------------------------------------------
# The module's tables
# ---------------------------------------------------------------------------

# The formatted print: the flag table (' ' to '0') and the argument-kind table
# ('e' to 's') of jump offsets, the hexadecimal digits, the conversion
# routines by letter (initialised data) and the decimal converter's powers of
# ten, 10^(16 j) for j = -20..20 centred at 0x11F3E4 and 10^j for j = -17..17
# at 0x11F514.
PRINTF_FLAGS = {" ": -0x46, "-": -0x3E, "+": -0x36, "0": -0x2E, "#": -0x26}
PRINTF_ROUTINES = {"c": 0x11CEB0, "d": 0x11CFA0, "e": 0x11D1C2, "f": 0x11D222, "g": 0x11D278, "o": 0x11CF4A,
                   "s": 0x11CE78, "u": 0x11CFEE, "x": 0x11CED6}


def printf_places():
    flags = be16(*(PRINTF_FLAGS.get(chr(c), 0x22) for c in range(ord(" "), ord("0") + 1)))
    kinds = be16(*(-0x50 if chr(c) in "efg" else -0x32 if c == ord("s") else -0x2E
                   for c in range(ord("e"), ord("s") + 1)))
    places = [(0x11CB48, flags), (0x11CCE8, kinds), (0x11D3EC, b"0123456789ABCDEF"), (0x11D3FD, b"0123456789abcdef")]
    for centre, step, span in ((0x11F3E4, 16, 20), (0x11F514, 1, 17)):
        for j in range(-span, span + 1):
            places.append((centre + 8 * j, struct.pack(">d", float("1e%d" % (step * j)))))
    return places


def printf_idata():
    return [(OFFSETS["DATA_PRINTF_CONVERSIONS"],
             be32(*(PRINTF_ROUTINES.get(chr(ord("a") + i), 0) for i in range(26))))]


# The menu screens (the small font, 8 x 5 glyphs of 40 bytes): code c (32 to
# 95) shows glyph c - 32 of MenuFont, code 96 the glyph in front of it.
MENU_FONT_OFFSETS, DOLLAR_GLYPH = 0x1024C4, 0x102FCE
START_TEXT, MENU_TEXT, EXIT_TEXT, PANEL_TEXT = 0x102772, 0x1027FC, 0x102810, 0x1029FA
MENU_BUTTON_TABLE, STAR_SCRIPT = 0x102174, 0x102FF6
MENU_PICTURE_NAME, TIMED_PICTURE_NAME, TIMED_CAPTION = 0x101EDA, 0x1032CC, 0x10332A
ENTRY_PICTURE_NAME, TABLE_PICTURE_NAME = 0x103C14, 0x103C7A
SMALL_GLYPH = 40
SMALL_ROWS = (0, 2, 3, 4, 6)   # the font's rows a 5-row glyph keeps
START_LINES = ["PRESS A BUTTON", "", "$ 1996"]
MENU_LINES = ["MENU $5"]
EXIT_LINES = ["GOOD BYE", "", "SEE YOU"]
# The strip's text: what the buttons do. Its end makes the automatic choice
# (scene 15, the table), so it is long enough that the road's press comes
# first.
STRIP_TEXT = "PLAY STARTS A GAME  -  SCORES SHOWS THE BEST TEN  -  CODE TAKES A LEVEL CODE  -  QUIT ENDS    "
# MenuButtonTable: {destination, width in words, source, unused} per button,
# each over the stretch of columns that lights it, and the label each one's
# images carry in the button sheet.
MENU_BUTTONS = [(4, 20, 0), (100, 18, 40), (-184, 16, 92 * 8), (264, 12, 92 * 8 + 40)]
MENU_BUTTON_LABELS = ["PLAY", "SCORES", "CODE", "QUIT"]
# The starfield's motion script: {frames, x, y, z acceleration}, frames 0 ends.
STAR_RECORDS = [(3, 1, -1, 40), (2, -2, 3, 250), (0, 7, 7, 7)]


def small_text(lines, end=0xFF):
    return b"\0".join(line.encode("latin-1") for line in lines) + bytes([end])


def printer_text(lines):
    return b"\0".join(line.encode("latin-1") for line in lines) + b"\xff"


def small_glyph(ch):
    return font5x7.glyph(ch, 8, 5, 1, 1, 0, INK, rows=SMALL_ROWS)


def menu_places():
    offsets = be16(*(0x10000 - SMALL_GLYPH if c == 96 else SMALL_GLYPH * (c - 32) for c in range(32, 97)))
    buttons = b"".join(be16(d, w, s, 0xDEAD) for d, w, s in MENU_BUTTONS)
    stars = b"".join(be16(*r) for r in STAR_RECORDS)
    return [(MENU_FONT_OFFSETS, offsets), (DOLLAR_GLYPH, small_glyph("$")),
            (START_TEXT, small_text(START_LINES)), (MENU_TEXT, small_text(MENU_LINES)),
            (EXIT_TEXT, small_text(EXIT_LINES)), (PANEL_TEXT, small_text([STRIP_TEXT])),
            (MENU_BUTTON_TABLE, buttons), (STAR_SCRIPT, stars),
            (MENU_PICTURE_NAME, text("MENUPIC")), (TIMED_PICTURE_NAME, text("TIMEDPIC")),
            (TIMED_CAPTION, printer_text(["WELL DONE"])), (ENTRY_PICTURE_NAME, text("ENTRYPIC")),
            (TABLE_PICTURE_NAME, text("TABLEPIC"))]


# The high-score file's identity texts and path format ("%s/scores" with the
# NVRAM device's CSD text: /nvr/scores.hsc), so the file can be made, and
# the toolkit's record files: the skip text, the default directory and
# extension, the accepted extensions and the replacement.
HIGH_SCORE_TEXTS = [(0x1035FC, b"TEN\0"), (0x103607, b"KELM\0"), (0x103616, b"TEN\0"), (0x103621, b"TEN\0"),
                    (0x10362C, b"%s/scores\0"), (0x114C9A, b"*\0"), (0x1151A0, b"/nvr/\0"), (0x1151A6, b".hsc\0"),
                    (0x1151AC, b"hsc\0"), (0x1151B1, b"dat\0"), (0x1151B6, b"hsc\0")]

# The scene engine: the number tables, the 16 x 16 printer's texts and
# GlyphOffsetTable (TextFont glyph 0 blank, 1-26 the letters, 27-36 the
# digits), StageTable, the shared file's name and the stage-select check.
POWERS_OF_TEN, DECIMAL_POWERS = 0x106F28, 0x103F1A
STAGE_SELECT_CAPTION, ALTERNATIVE_STAGE_TEXT, CODE_LINE = 0x1091F0, 0x109288, 0x1092EB
GLYPH_OFFSET_TABLE = 0x109364
STAGE_TABLE, STAGES = 0x109AF0, 26
SHARED_FILE_NAME, SHARED_FILE = 0x106B12, "COMMON.DAT"
# The stage-select check: CMPI.W #pauses,d16(A6) and CMPI.W #events,d16(A6).
ACCESS_CHECKS = [(0x104B18, 3, "DATA_PAUSE_COUNT"), (0x104B20, 0x111, "DATA_PLAYER_EVENT_COUNT")]
TEXT_FONT_GLYPHS = 37


def text_font_glyph(c):
    """The TextFont glyph of character code c."""
    ch = chr(c).upper()
    if "A" <= ch <= "Z":
        return 1 + ord(ch) - ord("A")
    if "0" <= ch <= "9":
        return 27 + ord(ch) - ord("0")
    return 0


def engine_places():
    powers = be32(100000, 10000, 1000, 100, 10, 1)
    places = [(POWERS_OF_TEN, powers), (DECIMAL_POWERS, powers),
              (STAGE_SELECT_CAPTION, printer_text(["STAGE"])),
              (ALTERNATIVE_STAGE_TEXT, printer_text(["ALL STAGES DONE", "WELL PLAYED"])),
              (CODE_LINE, printer_text(["CODE FOR IT ????"])),
              (GLYPH_OFFSET_TABLE, be16(*(256 * text_font_glyph(c) for c in range(0x20, 0x80)))),
              (SHARED_FILE_NAME, text(SHARED_FILE))]
    for at, value, name in ACCESS_CHECKS:
        places.append((at, be16(0x0C6E, value, OFFSETS[name] - 0x8000)))
    return places + stage_places()


# ---------------------------------------------------------------------------
# The stages: every stage the same description behind its own text
# ---------------------------------------------------------------------------

BACKDROP, DATA_FILE, SOUND_FILE = "BACKDROP", "DATA000", "SND000"
HANDLER_LAUNCHER, HANDLER_DESCENDER = 0x92E, 0x3D4
# Where the road keeps the ship: the pointer at the play bounds' lower right
# (x 646, y 396 in pointer units): column 323, line 198. The launcher above
# it, so that its descenders come down to the ship.
SHIP_X, SHIP_Y = 323, 198
DESCENDER_COLUMN = SHIP_X + 8
LAUNCHER_X, LAUNCHER_Y = DESCENDER_COLUMN - 10, 12
ENEMY_LIMIT = 1
DESCENDER_BOX = 12
DESCENDER_POINTS = 50
DESCENDER_HITS = 6


def name_field(name):
    """A name, its NUL and zeros up to the first whole zero word."""
    field = name.encode("latin-1") + b"\0"
    return field + bytes(1 if len(field) % 2 else 2)


def launcher_record():
    """Record 1 at every set-up: the launcher, swaying across the top, one
    descender at a time from its spawn stream."""
    record = bytearray(32)
    struct.pack_into(">IHH", record, 0, HANDLER_LAUNCHER, LAUNCHER_X, LAUNCHER_Y)
    struct.pack_into(">hhBB", record, 8, 0, 1, 1, 12)      # vx, ax, timer, period
    struct.pack_into(">hhBB", record, 14, 0, 0, 1, 1)      # vy, ay, timer, period
    record[20], record[21] = 1, 0                          # limits
    struct.pack_into(">hHHH", record, 22, 40, 60, 0, 4)   # spawn timer, interval, frame, frame timer
    return bytes(record)


def descender_spawn():
    """A SpawnRecord: a descender that sinks to the ship's line, drifts to
    its column and hovers there, over the ship's shots (x + 12): the ship is
    lost to it once its shield has run out; six hits of the shots destroy
    it."""
    column, line = DESCENDER_COLUMN, SHIP_Y - 4
    return (be32(HANDLER_DESCENDER) + bytes([DESCENDER_BOX, DESCENDER_BOX])
            + be16(2, 0)                              # +10 speed
            + be16(0) + bytes([6, 6])                 # +14 frame, timer, period
            + be16(DESCENDER_POINTS) + bytes([0, DESCENDER_HITS])  # +18 points, +21 limit
            + be16(column, line)                      # +22 column, +24 line
            + be16(4, 1))                             # stage bank 1 (DATA000), spawn sound 1


def spawn_stream():
    """The level script: a header, then one group of one descender played
    again and again."""
    plays = 0x7FFF
    return be16(0, plays) + descender_spawn() + be16(0xFFFF, plays) + descender_spawn() + be16(0xFFFF, plays)


def stage_record(k):
    """Stage k's record: its text, then from the next even address its
    description."""
    body = printer_text(["STAGE %02d" % (k + 1)])
    body += bytes(len(body) % 2)
    body += launcher_record() + be16(ENEMY_LIMIT) + name_field(BACKDROP) + be16(1)
    body += name_field(DATA_FILE) + name_field(SOUND_FILE) + spawn_stream()
    return body


def stage_places():
    records, offsets = bytearray(), []
    first = STAGE_TABLE + 4 * STAGES
    for k in range(STAGES):
        offsets.append(first + len(records) - STAGE_TABLE)
        records += stage_record(k)
        records += bytes(len(records) % 2)
    assert first + len(records) <= object_images.DEBRIS_BANK, "the stage records run into the sprite banks"
    return [(STAGE_TABLE, be32(*offsets)), (first, bytes(records))]


# ---------------------------------------------------------------------------
# Compiled sprites in files and in the data area
# ---------------------------------------------------------------------------

class Code:
    """Code and tables of one file or area, laid out from offset 0 and
    assembled as a whole (position independent: every routine stores through
    A0, every bank offset is relative to its entry in the same area)."""

    def __init__(self, start):
        self.places = []  # (offset, source lines, size)
        self.at = start

    def routine(self, lines, size):
        at = self.at
        self.places.append((at, lines, size))
        self.at = (at + size + 3) & ~3
        return at

    def draw(self, image, odd=False):
        r = encode_draw(image, odd)
        return self.routine(r.lines, r.code_bytes)

    def erase(self, images, even_only=False):
        r = encode_erase(footprint_of(images, even_only))
        return self.routine(r.lines, r.code_bytes)

    def sprite(self, image):
        """{even draw, odd draw, erase} of one image."""
        return self.draw(image), self.draw(image, True), self.erase([image])

    def raw(self, at, lines, size):
        self.places.append((at, ["        " + x for x in lines], size))

    def longs(self, at, values):
        self.raw(at, object_images.words(values), 4 * len(values))

    def bank(self, at, routines):
        """Sprite-bank entries at `at`, one per {even, odd, erase}, offsets
        from each entry."""
        values = []
        for n, trio in enumerate(routines):
            values += [r - (at + 12 * n) for r in trio]
        self.longs(at, values)

    def bytes(self, size=None):
        source = object_images.Source(0)
        for at, lines, length in sorted(self.places, key=lambda p: p[0]):
            source.place(at, lines, length)
        code = m68k_code.assemble(source.text())
        assert size is None or len(code) <= size, "%d bytes of code in %d" % (len(code), size)
        return code + bytes((size or len(code)) - len(code))


def text_image(s, ink, scale=1):
    """A line of text in the 5 x 7 font, 6 columns a character."""
    image = {}
    for n, ch in enumerate(s):
        for (x, y) in font5x7.pixels(ch):
            for dy in range(scale):
                for dx in range(scale):
                    image[(scale * (6 * n + x) + dx, scale * y + dy)] = ink
    return image


def framed(image, ink, margin=2):
    """The image on a box of `ink` with a margin."""
    width = max(x for x, _ in image) + 1 + 2 * margin
    height = max(y for _, y in image) + 1 + 2 * margin
    out = {(x, y): ink for x in range(width) for y in range(height)}
    out.update({(x + margin, y + margin): c for (x, y), c in image.items()})
    return out


# The ship (the player's bank): 40 columns from x - 20, the hull in the
# middle; leaning left, level and right; frame base 36 (the upgraded ship) in
# other colours.
SHIP_ROWS = {
    0: ["......#.........", ".....###........", ".....###........", "....#####.......", "#...#####...#...",
        "#..#######..#...", "#############...", "##############..", "##.#######.##...", "#...#...#...#...",
        "....##.##......."],
    12: ["........#.......", ".......###......", ".......###......", "......#####.....", "..#...#####...#.",
         "..#..#######..#.", "..#############.", ".###############", "..##.#######.##.", "..#...#...#...#.",
         "......##.##....."],
    24: ["..........#.....", ".........###....", ".........###....", "........#####...", "...#....#####..#",
         "...#..#######..#", "...#############", "..##############", "...##.#######.##", "...#...#...#...#",
         ".......##.##...."],
}


def ship_image(lean, base, scale=2):
    """The ship twice the rows' size, centred on the player's box (30 x 30
    from x, cell column 20), where its shots leave (x + 12)."""
    hull, wing, glow = (122, 70, 40) if base == 0 else (126, 100, 44)
    rows = SHIP_ROWS[lean]
    image = {}
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                colour = glow if y == len(rows) - 1 else wing if x in (2, 3, 14, 15) or y < 2 else hull
                for dy in range(scale):
                    for dx in range(scale):
                        image[(19 + scale * x + dx, scale * y + dy)] = colour
    for dy in range(3 * scale):
        image[(35, 2 * scale + dy)] = image[(36, 2 * scale + dy)] = 80  # the cockpit
    return image


def player_bank():
    """The player's bank at DA+0xA022 and the ship's routines behind it, as
    initialised data from offset 0xA022."""
    bank = OFFSETS["DATA_PLAYER_BANK"]
    code = Code(6 * 12)
    trios = [code.sprite(ship_image(lean, base)) for base in (0, 36) for lean in (0, 12, 24)]
    code.bank(0, trios)
    return [(bank, code.bytes())]


def sprite_bank_file():
    """DATA/SPRITES: the notice point at 28 (notice draw and erase, the
    pause image's draw at +12, the loss notice's at +16) and the images."""
    point = 28
    code = Code(64)
    notice = framed(text_image("NOTICE", INK), 20)
    notice_draw, notice_erase = code.draw(notice), code.erase([notice], even_only=True)
    pause_draw = code.draw(framed(text_image("PAUSE", INK, 2), 86, 3))
    loss_draw = code.draw(text_image("SHIP LOST", 26, 2))
    code.longs(point, [notice_draw - point, notice_erase - point, 0, pause_draw - point, loss_draw - point])
    return code.bytes(game.SPRITE_BANK_SIZE)


def animation_file(frames, name):
    """A stage file whose first 30 bytes are a header, the u16 at 28 its
    animation table's length: the table at 30, the images behind it."""
    code = Code(30 + 12 * len(frames))
    trios = [code.sprite(f) for f in frames]
    code.raw(0, [".ascii \"%s\"" % name.ljust(28)[:28], ".word %d" % (12 * len(frames))], 30)
    code.bank(30, trios)
    return code.bytes()


def painted(rows, colour, left=0, top=0):
    """An image of the '#' cells of `rows` from (left, top), cell (x, y) in colour(x, y)."""
    return {(left + x, top + y): colour(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "#"}


def launcher_frames():
    """A saucer in the launcher's 32 x 32 cell, its lights on in turn."""
    rows = ["........########........", ".....##############.....", "...##################...",
            ".######################.", "########################", ".######################.",
            "...##################...", "......############......"]
    return [painted(rows, lambda x, y, lit=lit: 116 if y == 4 and x % 6 == 3 * lit + 1 else 66 if y < 3 else 70 + y,
                    4, 8) for lit in range(2)]


def descender_frames():
    """The descender's 12 x 12 box, three frames of flickering colours."""
    rows = ["....####....", "..########..", ".##########.", "###..##..###", "############", "############",
            ".#.#.##.#.#.", "#..#....#..#", "#...#..#...#", "...#....#...", "..#......#..", ".#........#."]
    return [painted(rows, lambda x, y, k=k: 18 + 4 * k if y == 3 else 100 + (x + y + k) % 4) for k in range(3)]


# The two handlers the Parts leave to the interpreter: each frees its record.
FREEING_HANDLER = ["clr.l -4(%a1)", "lea 28(%a1),%a1", "rts"]
UNTRANSLATED_HANDLERS = [0x104F96, 0x106298]


def object_places():
    """The object system's module image (object_images.py): its tables and
    compiled sprites, without the stand-ins of the object bench."""
    module = object_images.module_source(object_images.Header(), [])
    image = m68k_code.assemble(module.text(), 0x100000)
    stretches = [(0x103FF0, 0x104868), (0x10513A, 0x1051BA), (object_images.BURST_TABLE, object_images.BURST_TABLE + 40),
                 (0x109424, STAGE_TABLE), (object_images.DEBRIS_BANK, len(image) + 0x100000)]
    places = [(a, image[a - 0x100000:b - 0x100000]) for a, b in stretches]
    handler = m68k_code.assemble("\n".join("        " + x for x in FREEING_HANDLER) + "\n")
    return places + [(at, handler) for at in UNTRANSLATED_HANDLERS]


# ---------------------------------------------------------------------------
# Initialised data: colours, the HUD's pictures, TextFont
# ---------------------------------------------------------------------------

COLOUR_TABLE_OFFSETS = [0x5B4A, 0x5CCA, 0x5E4A, 0x5FCA, 0x617A]


def hud_pictures():
    band = bytearray(12 * 320)
    for y in range(12):
        for x in range(320):
            band[y * 320 + x] = 82 + abs(5 - y) if y in (0, 11) or x in (0, 319) else 84 + (x // 40 + y) % 3
    tiles = bytearray()
    for d in "0123456789 ":
        tiles += font5x7.glyph(d, 8, 5, 1, 1, 0, INK, 82, rows=SMALL_ROWS) + bytes(8)
    life = bytearray(10 * 16)
    for (x, y), c in ship_image(12, 0, 1).items():
        if y < 10:
            life[y * 16 + x - 19] = c
    gauge_set = bytes(52 + (x % 4 == 0) for y in range(8) for x in range(40))
    gauge_clear = bytes(2 for y in range(8) for x in range(40))
    return [(OFFSETS["DATA_BAND_PICTURE"], bytes(band)), (OFFSETS["DATA_SMALL_TILES"], bytes(tiles[:10 * 48 + 40])),
            (OFFSETS["DATA_LIFE_ICON"], bytes(life)), (OFFSETS["DATA_GAUGE_SET_PICTURE"], gauge_set),
            (OFFSETS["DATA_GAUGE_CLEAR_PICTURE"], gauge_clear)]


def text_font():
    glyphs = [" "] + [chr(ord("A") + i) for i in range(26)] + [chr(ord("0") + i) for i in range(10)]
    return b"".join(font5x7.glyph(ch, 16, 16, 2, 3, 1, INK) for ch in glyphs)


def idata_places():
    places = printf_idata() + [(at, PALETTE) for at in COLOUR_TABLE_OFFSETS]
    places.append((0x614A, PALETTE[3 * 80:3 * 96]))
    places.append((OFFSETS["DATA_MUSIC_FADE"], be16(1)))
    places += hud_pictures() + [(OFFSETS["DATA_TEXT_FONT"], text_font())] + player_bank()
    return places


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------

PICTURE_HEADER, PICTURE_BYTES = 28, 320 * 200
GLYPH_SHEET = PICTURE_HEADER + PICTURE_BYTES   # 64,028: 40 glyphs of 16 x 16
HEADING, HEADING_ROWS = 74268, 38              # the table's heading, 320 bytes a row
MENU_FONT, BUTTON_SHEET, BUTTON_SHEET_BYTES = 0x1519C, 0x15F0C, 0x0A10 + 16 * 92


def sheet_glyph(g):
    """Glyph g of the letter sheet: A-Z 0-25, signs 26-29, digits 30-39."""
    ch = chr(ord("A") + g) if g < 26 else ".-!?"[g - 26] if g < 30 else chr(ord("0") + g - 30)
    return font5x7.glyph(ch, 16, 16, 2, 3, 1, INK, 81)


def letter_spot(g):
    """The middle of the letter entry's hot spot of glyph g (plane pixels)."""
    column = g if g < 15 else g - 15
    return 57 + 19 * column, 96 if g < 15 else 115


def put_text(pixels, width, s, x, y, scale=1):
    for (dx, dy), c in text_image(s, INK, scale).items():
        pixels[(y + dy) * width + x + dx] = c


def checker(hue):
    """A 320 x 200 picture of blocks in two shades of `hue`."""
    pixels = bytearray(PICTURE_BYTES)
    for y in range(200):
        for x in range(320):
            pixels[y * 320 + x] = hue + ((x // 20 + y // 25) % 2) * 2 + (y * 8 // 200) % 2
    return pixels


def picture(title, hue, title_row=60):
    pixels = checker(hue)
    put_text(pixels, 320, title, 20, title_row, 2)
    return pixels


# The letter entry's picture (from plane line 25, byte 32): the title in the
# rows the code entry's upper band replaces, the letters over their hot
# spots and the buttons under theirs, a dark panel behind the letter cells
# (line 165, byte 120 on, 18 pixels a cell) with a line under each, the
# part under cells 4-7 in the lines the code entry clears, and a hint in
# the rows its lower band replaces.
ENTRY_TITLE_ROW, ENTRY_HINT_ROW = 10, 190
CELL_LINE, CELL_BYTE, CELL_WIDTH = 165, 120, 18
NAME_HINT = "POINT AT THE LETTERS AND PRESS - END WHEN DONE"
CODE_HINT = "A CODE HAS FOUR LETTERS - END WHEN DONE"


def entry_picture(title, hint):
    pixels = checker(84)
    put_text(pixels, 320, title, 20, ENTRY_TITLE_ROW, 2)
    for g in range(26):
        x, y = letter_spot(g)
        put_text(pixels, 320, chr(ord("A") + g), x - 32 - 2, y - 25 - 3)
    for name, x in (("DEL", 70), ("SPACE", 132), ("END", 300)):
        put_text(pixels, 320, name, x - 32 - 3 * len(name), 140 - 25 - 3)
    for y in range(CELL_LINE - 2 - 25, CELL_LINE + 21 - 25):
        for x in range(CELL_BYTE - 4 - 32, CELL_BYTE + 8 * CELL_WIDTH + 14 - 32):
            pixels[y * 320 + x] = 0
    for k in range(8):
        for x in range(16):
            pixels[(CELL_LINE + 18 - 25) * 320 + CELL_BYTE + CELL_WIDTH * k + x - 32] = INK
    put_text(pixels, 320, hint, 20, ENTRY_HINT_ROW)
    return pixels


def plane_lines(pixels, first, count):
    """Background-plane lines `first` on (384 bytes each) as the picture
    fills them, 0 outside it."""
    out = bytearray()
    for line in range(first, first + count):
        row = line - 25
        out += bytes(32) + pixels[row * 320:(row + 1) * 320] + bytes(32)
    return bytes(out)


def picture_file(title, pixels, size=GLYPH_SHEET):
    """A picture file of `size` bytes: the 28-byte header, the picture."""
    data = bytearray(size)
    data[:PICTURE_HEADER] = title.ljust(PICTURE_HEADER).encode("latin-1")
    data[PICTURE_HEADER:GLYPH_SHEET] = pixels
    return data


def glyph_sheet():
    return b"".join(sheet_glyph(g) for g in range(40))


def menu_file():
    """The menu's file: its picture, the glyph sheet and the heading of the
    table shown from the menu (which loads nothing while the menu's
    graphics are there), MenuFont and the button sheet."""
    data = picture_file("SORVU KELM", picture("SORVU KELM", 80), BUTTON_SHEET + BUTTON_SHEET_BYTES)
    data[GLYPH_SHEET:GLYPH_SHEET + 40 * 256] = glyph_sheet()
    heading = bytearray(bytes(86 + (y // 4) % 3 for y in range(HEADING_ROWS) for x in range(320)))
    put_text(heading, 320, "BEST TEN", 112, 12, 2)
    data[HEADING:HEADING + len(heading)] = heading
    data[MENU_FONT:MENU_FONT + 64 * SMALL_GLYPH] = b"".join(small_glyph(chr(c)) for c in range(32, 96))
    data[BUTTON_SHEET:] = button_sheet()
    return bytes(data)


def entry_file():
    """The letter entry's file: the name entry's picture, the glyph sheet,
    and the code entry's two bands, background lines 215-221 and 26-59 of
    its own picture."""
    code = entry_picture("LEVEL CODE", CODE_HINT)
    bands = plane_lines(code, 215, 7) + plane_lines(code, 26, 34)
    data = picture_file("YOUR NAME", entry_picture("YOUR NAME", NAME_HINT), HEADING + len(bands))
    data[GLYPH_SHEET:GLYPH_SHEET + 40 * 256] = glyph_sheet()
    data[HEADING:] = bands
    return bytes(data)


BUTTON_ROW, BUTTON_LIT = 92, 0x0A10


def button_sheet():
    """ButtonSheet: each button's normal image (its label in white on blue)
    and, 28 rows further on, its lit image (dark blue on pale gold), 7 rows
    of twice its width in words, the label in the middle."""
    sheet = bytearray(BUTTON_SHEET_BYTES)
    for (_, words, source), label in zip(MENU_BUTTONS, MENU_BUTTON_LABELS):
        width = 2 * words
        left = (width - (6 * len(label) - 1)) // 2
        ink = {(left + 6 * n + x, y) for n, ch in enumerate(label) for (x, y) in font5x7.pixels(ch)}
        for start, face, letters in ((source, 93, INK), (source + BUTTON_LIT, 118, 82)):
            for y in range(7):
                for x in range(width):
                    sheet[start + BUTTON_ROW * y + x] = letters if (x, y) in ink else face
    return bytes(sheet)


# The table loads TABLEPIC after a letter entry, and the menu after the
# table keeps what it loaded: the table's file is the menu's.
MENU_FILE = menu_file()
PICTURES = [{"file": "MENUPIC", "data": MENU_FILE},
            {"file": "TIMEDPIC", "data": bytes(picture_file("GAME OVER", picture("GAME OVER", 16)))},
            {"file": "ENTRYPIC", "data": entry_file()},
            {"file": "TABLEPIC", "data": MENU_FILE}]


# ---------------------------------------------------------------------------
# Stage files, sounds, the real-time file
# ---------------------------------------------------------------------------

STRIPS = [12288, 49152, 24576, 98304, 36864, 61440, 110592, 73728, 86016, 26496]


def backdrop_file():
    """The StageBackgroundFile: 16 night colours (plane B's entries 0-15 in
    play), the strips, a 320 x 288 picture: a starry sky over hills."""
    colours = b"".join(bytes(ramp((0, 0, 20), (60, 40, 120), k / 15)) for k in range(15)) + bytes((255, 255, 230))
    picture = bytearray(320 * 288)
    seed = 12345
    for y in range(288):
        hill = 250 - int(20 * abs(((y * 7) % 64) - 32) / 32)
        for x in range(320):
            picture[y * 320 + x] = 1 + (y * 10 // 288) if x < hill else 12 + (x + y) % 3
    for _ in range(300):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        picture[seed % len(picture)] = 15
    return (b"BACKDROP".ljust(28) + colours + be32(*STRIPS) + be32(0xFFFFFFFF) + bytes(picture))


def tone(period, blocks):
    """A sound file: 4-bit samples of a square wave of `period` bytes."""
    return aiff(bytes(0x77 if (n // period) % 2 else 0x99 for n in range(blocks * BLOCK)))


PLAY_SECTORS = 32   # one audio sector in four, the last the file's end
MUSIC_SECTORS = 75  # a second of CD-DA


def music(halves):
    """A music file, which the CD plays as CD-DA, its raw sectors taken for
    588 stereo frames each: in every sector's 512 frames of user data a
    square wave of `halves[n]` frames per half wave, a note a sector."""
    out = bytearray()
    for n in range(MUSIC_SECTORS):
        for f in range(512):
            level = 0x1800 if (f // halves[n % len(halves)]) % 2 else -0x1800
            out += struct.pack("<hh", level, level)
    return bytes(out)


def play_file():
    sectors = []
    for n in range(PLAY_SECTORS):
        last = n == PLAY_SECTORS - 1
        if n % 4 == 0:
            sectors.append({"channel": 0, "submode": "audio|form2|rt", "coding": 1})
        else:
            sectors.append({"channel": 1, "submode": "video|form2|rt" + ("|eor|eof" if last else "")})
    return {"realtime": game.PLAY_FILE, "file_number": 1, "sectors": sectors}


def files():
    return PICTURES + [
        {"file": game.SPRITES, "data": sprite_bank_file()},
        {"file": BACKDROP, "data": backdrop_file()},
        {"file": SHARED_FILE, "data": animation_file(launcher_frames(), "LAUNCHER")},
        {"file": DATA_FILE, "data": animation_file(descender_frames(), "DESCENDER")},
        {"file": SOUND_FILE, "data": tone(6, 2)},
        {"file": game.MUSIC[0], "data": music([50, 45, 40, 38, 34, 30, 27, 25])},
        {"file": game.MUSIC[1], "data": music([25, 30, 34, 40, 50])},
        play_file(),
    ]


def describe():
    idata = idata_places()
    # The initialised data reaches to the end of the ship's routines.
    size = max(at + len(value) for at, value in idata)
    assert size <= game.DATA_SIZE, "the initialised data outgrew the data area"
    extra = printf_places() + menu_places() + HIGH_SCORE_TEXTS + engine_places() + object_places()
    return game_intro.with_player(game.describe(scenes=SCENES, files=files(), extra=extra,
                                                idata_extra=idata, idata_size=(size + 1) & ~1))
