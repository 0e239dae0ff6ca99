#!/usr/bin/env python3
"""Writes the object bench's synthetic guest code, as GNU as sources, and a
C++ header with what the tests need to know of it:

  object_module.s  linked at 0x100000: the part of a main module image the
                   object system reads: the debris steps at 0x10513A, the
                   compiled sprites of the directly drawn objects at their
                   addresses (image A, the bolt, and its erase; image E, the
                   missile; the other erases), the streak set with its
                   offset table, the debris table, the debris' and the
                   chain's sets and banks, the quarter discs and the ball
                   frames, frame 7's erase and frame 8 (images and
                   footprints of the descriptions, other pixels our own),
                   frames 1-7 of our own with the routines' figures and
                   the explosion bank, and stand-ins for the scene engine
                   routines the passes and the ship call (life-lost step,
                   random step, gauge redraw) and for later object types'
                   code (the action routines, the enemy shot's free).
  sprite_cases.s   linked at 0x130000: small images for the runner against
                   the interpreter, erases with fill registers, refusals,
                   and a routine of 291 instructions.
  object_heap.s    linked at 0x300000: loaded code the way the game has it
                   outside the module: the ship's bank routines, the loss
                   notice's image, a target for the stage's scenario, and a
                   probe handler whose record says what it does.
  object_images.h  addresses, instruction counts and figures of all that.

    object_images.py OUTDIR [--cases-only]

--cases-only writes sprite_cases.s alone, with sprite_cases.h for its
addresses (the benchmark's).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_encoder import (encode_draw, encode_erase, footprint_of, grid,  # noqa: E402
                            parse_footprint)

# ---------------------------------------------------------------------------
# Images
# ---------------------------------------------------------------------------

# Image A, the bolt (5 x 9): every byte is the description's.
IMAGE_A = grid([".565.", "56195", "56195", "56195", "56195", "56195", "56195", "56195", ".565."],
               {"1": 1, "5": 5, "6": 6, "9": 9})

# Image B, the enemy shot (8 x 8): the description's round body, our
# colours (its figures: 23 and 35 instructions, A0 left at (6, 6) and (6, 7)).
IMAGE_B = grid(["..abba..", ".acddca.", "acdeedca", "bdeffedb", "bdeffedb", "acdeedca", ".acddca.", "..abba.."],
               {"a": 35, "b": 36, "c": 37, "d": 39, "e": 40, "f": 42})

# Image E, the missile (6 x 14): the description's shape, our colours.
IMAGE_E = grid(["..ab..",
                ".cdef.", ".ghij.", ".cdef.", ".ghij.", ".cdef.", ".ghij.",
                "cklmnc", "cklmnc", "cklmnc", "cklmnc", "cklmnc",
                "..oo..", "..pp.."],
               {"a": 14, "b": 15, "c": 14, "d": 1, "e": 8, "f": 14, "g": 14, "h": 10, "i": 11, "j": 14,
                "k": 12, "l": 1, "m": 8, "n": 15, "o": 6, "p": 3})

# Image C, the falling star (8 x 8, 38 pixels): the description's spiky
# lump, points at column 4 of rows 0 and 7, at the left of row 3 and the
# right of row 4; outline 75, inside 72 and 74 about a diagonal core of 65.
# The shape gives the draws' 25 and 23 instructions.
IMAGE_C = grid(["....a...", "..aabaa.", ".abcbca.", "abcdcba.", ".abcdbca", ".acbcba.", "..aaaaa.", "....a..."],
               {"a": 75, "b": 72, "c": 74, "d": 65})

# Image D, the missile pod (17 x 7, 87 pixels): the description's dome,
# rows 5, 7, 11, 15, 17, 17 and 15 wide, outline 14, the inside in bands by
# column. 37 instructions for either parity.
IMAGE_D_BANDS = [14, 12, 12, 15, 15, 10, 8, 8, 1, 10, 10, 15, 15, 12, 13, 11, 14]


def image_d():
    widths = [5, 7, 11, 15, 17, 17, 15]
    cells = {((17 - w) // 2 + k, y) for y, w in enumerate(widths) for k in range(w)}
    return {(x, y): 14 if edge(cells, x, y) else IMAGE_D_BANDS[x] for (x, y) in cells}


# Frame 8 of the explosion, as the description draws it (cell rows 3-35).
FRAME_8_ROWS = [
    ".aa........................aa..", ".aba......................aba..", "..aaaa...................aba...",
    "...abba....aaa...........aa....", "....aba...acbba......aa........", ".....a...acdcbba....abca.......",
    ".........abccbba...abdcba.aa...", "..........abbba.aa.abbba.abba..", "...........aaa.acba.aba..accba.",
    "..............accbba.a..abcbba.", "..............abbbba.....abba..", "...............abba..aaa..aa...",
    ".......aaa......aa..abbba......", "......abcba........abbccba.....", "......accbba.......abcccba.....",
    ".....abbbbba........abbba......", "......abbba..........aaa.......", ".......aaa....aaa..........aa..",
    ".............accba........abba.", "............abccbba......abcbba", ".............abbba........abba.",
    "..............aaa..........aa..", "...............................", "...............................",
    "...............................", "...............................", "...............................",
    ".aa.................aa.........", "aba.................aba........", "aa...................aba.......",
    "......................aaa......", ".......................aba.....", "........................aa.....",
]
FRAME_8 = grid(FRAME_8_ROWS, {"a": 33, "b": 34, "c": 35, "d": 36}, top=3, left=1)

# Explosion frames 1-7: images of our own, each shaped to its routines'
# figures (for the frames of EXPLOSION_EXACT all of them: box, pixels,
# stores by size, displacement stores, A0 moves and A0 at the return, and
# the erase's rows, bytes and box; for the others the counts and lengths).
# Per frame its top row and, row by row, its runs as (first, last column).
EXPLOSION_RUNS = {
    1: (10, [[(10, 25)], [(10, 26)], [(11, 26)], [(17, 25)], [(10, 25)], [(10, 24)], [(10, 26)], [(17, 26)],
             [(12, 21)], [(16, 24)], [(11, 19)], [(10, 26)], [(17, 24)], [(10, 26)], [(10, 24)], [(10, 20)]]),
    2: (7, [[(7, 18)], [(13, 27)], [(8, 24)], [(11, 25)], [(10, 25)], [(7, 27)], [(8, 28)], [(9, 26)],
            [(7, 29)], [(8, 29)], [(8, 29)], [(7, 26)], [(8, 29)], [(7, 28)], [(8, 29)], [(21, 28)],
            [(11, 29)], [(10, 27)], [(7, 29)], [(7, 29)], [(9, 19)]]),
    3: (4, [[(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)],
            [(3, 28)], [(3, 28)], [(3, 28)], [(3, 28)], [(12, 15)], [(3, 28)], [(4, 29)], [(4, 29)], [(4, 29)],
            [(4, 29)], [(4, 27)], [(4, 23)], [(4, 23)], [(4, 23)], [(4, 23)], [(4, 23)], [(4, 23)], [(4, 23)]]),
    4: (2, [[(7, 31)], [(2, 25)], [(2, 32)], [(4, 30)], [(11, 32)], [(3, 32)], [(8, 23)], [(4, 28)], [(3, 31)],
            [(8, 31)], [(3, 23)], [(9, 30)], [(12, 31)], [(4, 31)], [(6, 30)], [(3, 33)], [(3, 32)], [(4, 32)],
            [(5, 33)], [(7, 33)], [(3, 31)], [(4, 33)], [(2, 30)], [(5, 31)], [(2, 33)], [(3, 33)], [(9, 33)],
            [(12, 15)], [(9, 28)], [(9, 21)]]),
    5: (1, [[(5, 17)], [(10, 26)], [(2, 34)], [(3, 27)], [(6, 33)], [(5, 30)], [(2, 30)], [(8, 33)], [(3, 34)],
            [(1, 26)], [(2, 30)], [(3, 32)], [(7, 29)], [(15, 32)], [(2, 33)], [(9, 32)], [(9, 33)], [(3, 29)],
            [(7, 30)], [(8, 28)], [(22, 25)], [(6, 33)], [(3, 31)], [(11, 32)], [(1, 29)], [(1, 34)], [(2, 34)],
            [(2, 34)], [(2, 34)], [(7, 28)], [(6, 27)], [(8, 20)]]),
    6: (1, [[(1, 26)], [(1, 26)], [(1, 26)], [(1, 26)], [(1, 26)], [(1, 26)], [(1, 26)], [(1, 27), (29, 29)],
            [(1, 27), (29, 29)], [(1, 27), (29, 29)], [(1, 27), (29, 29)], [(1, 27), (29, 29)],
            [(1, 27), (29, 29)], [(1, 27), (29, 29)], [(1, 27), (29, 29)], [(1, 27)], [(12, 15)], [(1, 27)],
            [(1, 27)], [(1, 27)], [(1, 25)], [(1, 25)], [(1, 25)], [(1, 25)], [(1, 25)], [(1, 25)], [(1, 25)],
            [(1, 29)], [(1, 29)], [(1, 29)], [(1, 29)], [(1, 29)], [(1, 29)]]),
    7: (2, [[(28, 30)], [(10, 18), (28, 30)], [(0, 26)], [(3, 30)], [(5, 28)], [(5, 30)], [(5, 27)],
            [(5, 27), (31, 33)], [(4, 27), (31, 33)], [(7, 25), (31, 33)], [(6, 27), (31, 33)], [(5, 34)],
            [(2, 32)], [(2, 33)], [(2, 32)], [(0, 28)], [(0, 34)], [(2, 34)], [(3, 29)], [(8, 31)], [(6, 34)],
            [(4, 34)], [(6, 31)], [(5, 34)], [(5, 27)], [(5, 27)], [(4, 28)], [(1, 22)], [(0, 4), (14, 25)],
            [(1, 5), (13, 25)], [(20, 22)], [(20, 22)], [(24, 26)]]),
}
# The frames whose images show every figure of their routines; the others
# show the counts and lengths only (instructions, code bytes, stores by
# size, displacement stores and A0 moves; for the erase, rows and length).
EXPLOSION_EXACT = {1, 2, 4, 5}
EXPLOSION_COLOURS = {1: [33, 35, 36, 38, 39, 40, 42], 2: list(range(33, 41)), 3: list(range(33, 41)),
                     4: list(range(33, 41)), 5: list(range(33, 41)), 6: list(range(33, 40)),
                     7: list(range(33, 40))}
# Frame n's draw and erase (frame 7's erase and frame 8 are 0x113ED0 on).
EXPLOSION_ROUTINES = {1: (0x111B74, 0x111D22), 2: (0x111D84, 0x112064), 3: (0x1120E4, 0x112554),
                      4: (0x1125F8, 0x112B28), 5: (0x112BDE, 0x11317E), 6: (0x113240, 0x11386A),
                      7: (0x113932, 0x113ED0), 8: (0x113FA4, 0x1142CC)}
EXPLOSION_BANK = 0x10E312


def explosion_frame(n):
    """Frame n's image: an outline of index 33 (a pixel with a transparent
    side), the inside through the frame's other indices."""
    top, rows = EXPLOSION_RUNS[n]
    cells = set()
    for i, runs in enumerate(rows):
        for (a, b) in runs:
            cells.update((x, top + i) for x in range(a, b + 1))
    inner = EXPLOSION_COLOURS[n][1:]
    image = {}
    k = 0
    for (x, y) in sorted(cells, key=lambda p: (p[1], p[0])):
        if all(q in cells for q in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))):
            image[(x, y)] = inner[k % len(inner)]
            k += 1
        else:
            image[(x, y)] = 33
    return image


# The debris' six views and the chain's head and segment frames: our own
# pixels with every figure their descriptions give (box, cell offset, pixel
# count, colours, each draw's instruction count and A0 at return, the
# erase's footprint), each routine within the module's room for it. Shapes
# are '#' grids; the colours follow from the shape.


def shape(rows, left=0, top=0):
    return {(left + x, top + y) for y, text in enumerate(rows) for x, ch in enumerate(text) if ch == "#"}


def edge(pixels, x, y):
    return any(n not in pixels for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))


def debris_colours(pixels):
    """The outline 14, a light band 12 inside it along the top and left, the
    fill 10."""
    def colour(x, y):
        if edge(pixels, x, y):
            return 14
        above, left = (x, y - 1), (x - 1, y)
        if edge(pixels, *above) or edge(pixels, *left):
            return 12
        return 10
    image = {(x, y): colour(x, y) for (x, y) in pixels}
    assert set(image.values()) == {10, 12, 14}, "a colour unused"
    return image


def chain_colours(pixels, colours):
    """The body's shades (49-56) inside, accents (57-63) on the edge."""
    body = [c for c in colours if c < 57]
    accents = [c for c in colours if c >= 57]
    image = {(x, y): accents[(x + y) % len(accents)] if edge(pixels, x, y) else body[(x + 2 * y) % len(body)]
             for (x, y) in pixels}
    assert set(image.values()) == set(colours), "a colour unused"
    return image


def turned(image, width, height, left, top, new_left, new_top):
    """Half a turn within the box, the box placed at (new_left, new_top)."""
    return {(new_left + left + width - 1 - x, new_top + top + height - 1 - y): c for (x, y), c in image.items()}


# View 1 (8 x 8 at (1, 1)) is the description's two blocks, 7 x 5 at the
# upper left and 5 x 4 at the lower right.
DEBRIS_1 = debris_colours(shape(["#######.", "#######.", "#######.", "#######.", "########",
                                 "...#####", "...#####", "...#####"], 1, 1))
DEBRIS_2 = debris_colours(shape(["...###..", "..####..", ".#####..", "#######.", ".#######", "#######.",
                                 ".#######", "########", "#####...", ".####...", ".#......"], 2, 0))
DEBRIS_3 = debris_colours(shape(["......###..", "..#########", ".#########.", "###########", "#########..",
                                 "###########", "....#####.."], 0, 2))
DEBRIS_4 = turned(DEBRIS_1, 8, 8, 1, 1, 1, 1)
# View 5 is view 2 turned but for four pixels it lacks and an outline pixel
# of its own.
DEBRIS_5 = {p: c for p, c in turned(DEBRIS_2, 8, 11, 2, 0, 1, 0).items() if p not in {(1, 3), (1, 4), (3, 9), (8, 2)}}
DEBRIS_5[(2, 9)] = 14
DEBRIS_6 = turned(DEBRIS_3, 11, 7, 0, 2, 0, 2)

HEAD_COLOURS = [49, 50, 51, 53, 54, 55, 56, 57, 59, 61, 62, 63]
HEAD_RIGHT = chain_colours(shape(["########.........", "...########......", "################.",
                                  "#################", ".#############...", "##############...",
                                  "..###############", ".###############.", "###########......",
                                  "########........."]), HEAD_COLOURS)
HEAD_LEFT = chain_colours(shape(["...........####..", "....#############", "..###############",
                                 "...#############.", ".################", ".###############.",
                                 ".################", "################.", "....############.",
                                 ".........#####..."]), HEAD_COLOURS)
SEGMENT_1 = chain_colours(shape(["###.....###.", ".##.......##", ".##.......##", "##........##", "##........##"]
                                + ["############"] * 10
                                + ["##........##", "##........##", ".##.......##", ".##.......##", "###.....###."]),
                          [49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63])
SEGMENT_2 = chain_colours(shape([".....#####..", "###..####...", "..#########.", ".##########.", ".##########.",
                                 "###########.", ".#########..", "############", ".###########", "#.##########",
                                 "...#########", "#####.....##", "############", ".#########..", ".##########.",
                                 "..###..####.", ".####..####.", "...#.....##.", "...##.###...", "....####..#."]),
                          [49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63])

DEBRIS_BANK, SEGMENT_BANK, HEAD_BANK = 0x10E1FE, 0x10E276, 0x10E28E

# {even draw, odd draw, erase}, the image and a name.
DEBRIS_AND_CHAIN = [
    (0x10E372, 0x10E3FC, 0x10E480, DEBRIS_1, "debris_1"),
    (0x10E4B2, 0x10E554, 0x10E5FC, DEBRIS_2, "debris_2"),
    (0x10E640, 0x10E6C8, 0x10E750, DEBRIS_3, "debris_3"),
    (0x10E77C, 0x10E806, 0x10E88A, DEBRIS_4, "debris_4"),
    (0x10E8BC, 0x10E95C, 0x10EA0E, DEBRIS_5, "debris_5"),
    (0x10EA52, 0x10EADA, 0x10EB62, DEBRIS_6, "debris_6"),
    (0x10EB8E, 0x10EC88, 0x10ED92, HEAD_RIGHT, "head_right"),
    (0x10EDCE, 0x10EED4, 0x10EFD2, HEAD_LEFT, "head_left"),
    (0x10F010, 0x10F196, 0x10F388, SEGMENT_1, "segment_1"),
    (0x10F424, 0x10F5F2, 0x10F79C, SEGMENT_2, "segment_2"),
]

ERASES = {
    0x10951C: ("0-8=0-7", 2),
    0x109660: ("0-1=0-7; 2-5=0-11; 6-7=0-7", 0),
    0x10976C: ("0=4-7; 1-3=0-7; 4=0-11; 5-6=0-7; 7=4-7", 0),
    0x109906: ("0=4-11; 1=4-15; 2=0-15; 3-6=0-19", 0),
    0x109A9C: ("0-13=0-7", 0),
    0x10E480: ("1-5=0-11; 6-8=4-11", 0),
    0x10E5FC: ("0-1=4-11; 2-7=0-11; 8-10=0-7", 0),
    0x10E750: ("2=4-11; 3-7=0-11; 8=4-11", 0),
    0x10E88A: ("1-3=0-7; 4-8=0-11", 0),
    0x10EA0E: ("0-2=4-11; 3-8=0-11; 9-10=0-7", 0),
    0x10EB62: ("2=0-7; 3-7=0-11; 8=0-7", 0),
    0x10ED92: ("0-1=0-11; 2-3=0-19; 4-5=0-15; 6-7=0-19; 8-9=0-11", 0),
    0x10EFD2: ("0=8-15; 1=4-19; 2-7=0-19; 8=4-19; 9=8-15", 0),
    0x10F388: ("0=0-3,8-11; 1-4=0-3,8-15; 5-14=0-15; 15-18=0-3,8-15; 19=0-3,8-11", 0),
    0x10F79C: ("0=4-11; 1-6=0-11; 7-12=0-15; 13-18=0-11; 19=4-11", 0),
    0x113ED0: ("2=28-31; 3=8-19,28-31; 4-5=0-31; 6-8=4-31; 9-12=4-35; 13-20=0-35; 21-25=4-35; 26-28=4-31; "
               "29=0-27; 30-31=0-7,12-27; 32-33=20-27; 34=24-27", 0),
    0x1142CC: ("3=0-7,28-31; 4-5=0-7,24-31; 6=4-15,24-31; 7-8=4-27; 9-10=8-31; 11-13=12-31; 14=16-31; "
               "15=8-11,16-27; 16-19=4-15,20-27; 20=8-11,12-19,28-31; 21=12-19,24-31; 22=12-35; "
               "23=12-19,24-31; 24=12-19,28-31; 30=0-7,20-23; 31=0-7,20-27; 32=0-3,20-27; 33=20-27; "
               "34-35=24-27", 0),
}

# ---------------------------------------------------------------------------
# The streak set (0x103FF0-0x104867), the quarter discs and the ball frames
# (0x10F816-0x111B73): shapes and colour ranges of their descriptions, our
# pixels. Each shape was chosen so that the encoded routines take exactly
# the instruction counts, code lengths, stores and A0 at return the
# descriptions give (sprite_figures.cpp).
# ---------------------------------------------------------------------------

# The streak's silhouette, box rows 0-12 as [first, last] column spans: 3
# widening to 9, three rows of 6, the spur cut off by a notch of one and
# then two columns, a tip of 4 and 2 at the right edge. 71 pixels.
STREAK_SPANS = [[(0, 2)], [(0, 3)], [(1, 5)], [(1, 7)], [(2, 9)], [(2, 10)], [(3, 8)], [(3, 8)], [(4, 9)],
                [(4, 5), (7, 10)], [(5, 5), (8, 11)], [(9, 12)], [(11, 12)]]
# Per image: the inside's indices, the left edges', the right-hand ends'.
STREAK_COLOURS = [([17, 18, 19, 20, 21, 22], [21, 22], [23, 24, 25, 26]),
                  ([18, 19, 20, 21, 22], [21, 22], [24, 25, 26]),
                  ([19, 20, 21, 22], [21, 22], [24, 25, 26]),
                  ([20, 21, 22], [21, 22], [25, 26]),
                  ([22, 22, 20, 22, 21, 22], [22, 21], [25, 26])]
STREAK_TABLE = 0x103FF0
STREAK_OFFSETS = [0x28, 0xF6, 0x1C2, 0x28E, 0x35C, 0x428, 0x4F6, 0x5C2, 0x6DE, 0x7AA]
STREAK_ERASE = 0x104680
STREAK_FOOTPRINT = "1=0-3; 2-3=0-7; 4-8=0-11; 9-10=4-11; 11=4-15; 12-13=8-15"


def streak_image(i):
    """Image i (1-5): image 1 one column further right in its cell."""
    inside, left, right = STREAK_COLOURS[i - 1]
    image = {}
    n = 0
    for row, spans in enumerate(STREAK_SPANS):
        last = spans[-1][1]
        for a, b in spans:
            for x in range(a, b + 1):
                if x == last:
                    colour = right[row % len(right)]
                elif x == a:
                    colour = left[row % len(left)]
                else:
                    colour = inside[n % len(inside)]
                    n += 1
                image[(x + (1 if i == 1 else 0), row + 1)] = colour
    return image


# The quarter discs (8 x 8, 52 pixels): rows 3, 5, 6, 7, 7, 8, 8, 8 wide
# from the arc's tip, against the cell's right edge for the left quarters.
# The arc's pixels in the rim's shades, the rest 77.
def quarter_image(upper, left, rim):
    widths = [3, 5, 6, 7, 7, 8, 8, 8]
    image = {}
    for i, width in enumerate(widths):
        row = i if upper else 7 - i
        for k in range(width):
            x = 8 - width + k if left else k
            arc = k == 0 if left else k == width - 1
            image[(x, row)] = rim[row // (8 // len(rim))] if arc else 77
    return image


QUARTERS = [(0x10F816, 0x10F894, quarter_image(True, True, [73, 72])),
            (0x10F928, 0x10F9A4, quarter_image(True, False, [73, 74, 75, 76])),
            (0x10FA36, 0x10FAB0, quarter_image(False, True, [72, 73, 74, 75])),
            (0x10FB40, 0x10FBBA, quarter_image(False, False, [76, 75]))]
QUARTER_ERASE = (0x10FC4A, "0-7=0-11", 2)

# The ball (16 x 16, 209 pixels): rows as (first column, width).
BALL_ROWS = [(6, 7), (3, 10), (2, 12), (1, 14), (1, 14), (0, 16), (0, 16), (0, 16), (0, 16), (0, 16), (0, 16),
             (1, 14), (1, 14), (0, 12), (3, 10), (5, 6)]
BALL_HOLES = [(1, 8), (7, 14)]  # left unwritten by frames 8 and 9
BALL_FIGURE_65 = [44, 80, 60, 45, 55, 62, 41, 75, 39]  # pixels of colour 65 per frame
BALL_SPOT = [(3, 3), (4, 3), (3, 4)]  # colour 65 in every frame
BALL_COMMON = 88  # pixels the same in all nine frames
BALL_DRAWS = [(0x10FC7C, 0x10FE1E), (0x10FFD4, 0x110176), (0x11032C, 0x1104CE), (0x1106E6, 0x110888),
              (0x110A3E, 0x110BE0), (0x110D96, 0x110F38), (0x1110EE, 0x111290), (0x111446, 0x1115F2),
              (0x1117AC, 0x111958)]
BALL_FOOTPRINT = "0=4-15; 1-4=0-15; 5-10=0-19; 11-14=0-15; 15=4-11"
BALL_ERASES = (0x110684, 0x111B12)
BALL_BANK = 0x10E2A6  # the drifting ball's: the nine frames, offsets from its first byte

# BurstTable (module data after the falling star's handler): per piece its
# debris frame (the quarter discs), velocity and the step to the next
# piece. The first step is the description's (8, -4).
BURST_TABLE = 0x10624E
BURST_PIECES = [(72, -2, -2, 8, -4), (84, 2, -2, -8, 12), (96, -2, 2, 8, 0), (108, 2, 2, 3, 5)]


def ball_frames():
    """The nine frames: the ring of the outline's edge pixels in the rim's
    shades, the spot and enough of the body (77) the same in all nine; the
    rest a figure of colour 65 and shades that change from frame to frame."""
    outline = {(x0 + k, y) for y, (x0, n) in enumerate(BALL_ROWS) for k in range(n)}

    def rim(x, y):
        x0, n = BALL_ROWS[y]
        if y == 0 or not {(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)} <= outline:
            if y < 4:
                return 73
            if y > 12:
                return 75 if x < 8 else 74
            return 72 if x < 8 else 76
        return None

    ring = sorted(p for p in outline if rim(*p))
    body = sorted((p for p in outline if not rim(*p) and p not in BALL_SPOT and p not in BALL_HOLES),
                  key=lambda p: ((p[0] * 5 + p[1] * 11) % 17, p))
    common = set(ring) | set(BALL_SPOT) | set(body[:BALL_COMMON - len(ring) - len(BALL_SPOT)])
    varying = sorted(outline - common)
    frames = []
    for f, figure in enumerate(BALL_FIGURE_65):
        image = {}
        for p in common:
            image[p] = 65 if p in BALL_SPOT else rim(*p) or 77
        shown = [p for p in varying if not (f >= 7 and p in BALL_HOLES)]
        order = sorted(shown, key=lambda p: ((p[0] * (f + 3) + p[1] * (2 * f + 5)) % 29, p))
        paint = set(order[:figure - len(BALL_SPOT)])
        for i, p in enumerate(shown):
            image[p] = 65 if p in paint else 72 + (i + f) % 5
        frames.append(image)
    same = [p for p in frames[0] if all(fr.get(p) == frames[0][p] for fr in frames)]
    assert len(same) == BALL_COMMON, len(same)
    return frames


def bench_routine_291():
    """A 34 x 33 blob whose even draw takes 291 instructions (as frame 6's),
    for the runner's time against the interpreter."""
    for notches in range(0, 200):
        image = {}
        for y in range(33):
            half = 17 - abs(16 - y) // 2
            for x in range(17 - half, 17 + half):
                # notches cut runs into pieces: more stores, more chains
                if (x * 7 + y * 13) % 97 < notches * 0.5 and 0 < x < 33:
                    continue
                image[(x + 1, y + 1)] = 34 + (x + y) % 6
        r = encode_draw(image, False)
        if r.instructions == 291:
            return image
    raise SystemExit("no 291-instruction blob found")


# Small images for the runner's table: what each exercises.
def small_cases():
    L = {c: n + 1 for n, c in enumerate("abcdefghijk")}
    L.update({"x": 0x7F, "y": 0x80, "z": 0xFF})
    return [
        ("b_w_b_chain", grid([".abcd"], L)),                    # a 4-pixel run at an odd address
        ("chain_top_left", grid(["abcdabcd", "...a"], L)),     # no A0 move for the first chain
        ("runs_of_2_3", grid(["..ab..abc", "ab...abc"], L)),   # displacement stores only
        ("lone_long", grid(["....abcd"], L)),                   # one long, A0 kept
        ("gaps", grid(["ab.abcde..abcdef.a"], L)),              # several runs in a row
        ("next_lines", grid(["abcdefg", "..abcdefgh", ".abcde", "abcdefghijk"], L)),
        ("top_bit", grid(["xyzz", "..z"], L)),                   # N set by the last store
        ("lone_pixel_at_origin", grid(["a"], L)),                # a store through (A0)
    ]


# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------

class Source:
    def __init__(self, base):
        self.base = base
        self.lines = ["        .text", "origin:"]
        self.here = base

    def place(self, address, routine_lines, size):
        assert address >= self.here, "%06x overlaps" % address
        if address > self.here:
            self.lines.append("        .space %d" % (address - self.here))
        self.lines.append("        | %06x" % address)
        self.lines.extend(routine_lines)
        self.lines.append("        .ifne (. - origin) - (0x%x - 0x%x)" % (address + size, self.base))
        self.lines.append('        .error "a routine is not the length the encoder counted: 0x%x"' % address)
        self.lines.append("        .endif")
        self.here = address + size

    def raw(self, address, lines, size):
        self.place(address, ["        " + x for x in lines], size)

    def text(self):
        return "\n".join(self.lines) + "\n"


def words(values):
    return [".long 0x%08x" % v for v in values]


class Header:
    def __init__(self):
        self.lines = ["// Written by tests/objects/object_images.py: the object bench's synthetic code.",
                      "#pragma once", "", '#include "runtime/cpu/types.h"', ""]

    def const(self, name, value):
        self.lines.append("constexpr u32 %s = 0x%X;" % (name, value))


def image_rows(image):
    """C++ initialiser: the pixels as {x, y, colour} rows."""
    return ", ".join("{%d, %d, %d}" % (x, y, c) for (x, y), c in sorted(image.items(), key=lambda p: (p[0][1], p[0][0])))


def routine_row(name, address, r, erase):
    return '    {"%s", 0x%06X, %d, %d, %d, %d, %d, %d, %d, %d, %s},' % (
        name, address, r.instructions, r.code_bytes, r.a0_exit, r.stores[1], r.stores[2], r.stores[4],
        r.displacement_stores, r.a0_moves, "true" if erase else "false")


def module_source(header, table):
    """The module image's part that the object system reads, linked at
    0x100000: engine stand-ins, tables, banks and compiled sprites (the
    game's road disc takes its tables and sprites, tests/top_level/discs);
    constants go to `header`, routine rows to `table`."""
    module = Source(0x100000)
    # Engine stand-ins (A6 = data area + 0x8000).
    # The streak set: the offset table, ten draws and the erase.
    module.raw(STREAK_TABLE, words(STREAK_OFFSETS), 40)
    streaks = []
    for i in range(5):
        for odd in (False, True):
            address = STREAK_TABLE + STREAK_OFFSETS[2 * i + odd]
            streaks.append((address, encode_draw(streak_image(i + 1), odd),
                            "streak%d_%s" % (i + 1, "odd" if odd else "even")))
    streaks.append((STREAK_ERASE, encode_erase(parse_footprint(STREAK_FOOTPRINT)), "erase_104680"))
    for address, r, name in sorted(streaks):
        module.place(address, r.lines, r.code_bytes)
        table.append(routine_row(name, address, r, name.startswith("erase")))
    module.raw(0x104AA4, ["subq.w #1,-0x3358(%a6)", "rts"], 6)  # life-lost step: countdown - 1
    # The handler the leader's wreck gives the object it makes at the end of
    # its explosion list (0x270, no translation): counts its calls in the
    # word at MARKER_CALLS and frees its record.
    module.raw(0x104F96, ["addq.w #1,0x30FFD0", "clr.l -4(%a1)", "lea 28(%a1),%a1", "rts"], 16)
    header.const("MARKER_CALLS", 0x30FFD0)
    # The debris steps: 4 sets of 8 {vx, vy}, every piece at least 2 lines a
    # frame, so that all leave the field within 70 frames.
    steps = []
    for s in range(4):
        for p in range(8):
            vx, vy = [-4, -3, -2, -1, 1, 2, 3, 4][p], [-2, -3, -4, -2, 2, 3, 4, 2][(p + s) % 8]
            steps.append((vx & 0xFFFF) << 16 | (vy & 0xFFFF))
    module.raw(0x10513A, words(steps), 128)
    burst = []
    for frame, vx, vy, dx, dy in BURST_PIECES:
        burst += [".word 0x%04x" % frame, ".word 0x%04x, 0x%04x" % (vx & 0xFFFF, vy & 0xFFFF),
                  ".word 0x%04x, 0x%04x" % (dx & 0xFFFF, dy & 0xFFFF)]
    module.raw(BURST_TABLE, burst, 40)
    header.const("BURST_TABLE", BURST_TABLE)
    # Random step: new := (s0 ror 1) + 7 xor s1; s0 := s1; s1 := new.
    module.raw(0x106E92, ["move.w -0x3354(%a6),%d5", "ext.l %d5", "ror.w #1,%d5", "addq.w #7,%d5",
                          "move.w -0x3352(%a6),%d4", "ext.l %d4", "move.w %d4,-0x3354(%a6)", "eor.w %d4,%d5",
                          "move.w %d5,-0x3352(%a6)", "rts"], 28)
    module.raw(0x106FE0, ["rts"], 2)  # gauge redraw: nothing drawn
    sprites = [(0x109424, encode_draw(IMAGE_A, False), "image_a_even"),
               (0x1094A0, encode_draw(IMAGE_A, True), "image_a_odd"),
               (0x109554, encode_draw(IMAGE_B, False), "image_b_even"),
               (0x1095CA, encode_draw(IMAGE_B, True), "image_b_odd")]
    for address in (0x10951C, 0x109660, 0x10976C, 0x109906):
        footprint, first = ERASES[address]
        sprites.append((address, encode_erase(parse_footprint(footprint), first), "erase_%06x" % address))
    sprites += [(0x109690, encode_draw(IMAGE_C, False), "image_c_even"),
                (0x109702, encode_draw(IMAGE_C, True), "image_c_odd"),
                (0x10979A, encode_draw(image_d(), False), "image_d_even"),
                (0x109850, encode_draw(image_d(), True), "image_d_odd")]
    sprites.sort()
    sprites.append((0x109932, encode_draw(IMAGE_E, False), "image_e_even"))
    sprites.append((0x1099EC, encode_draw(IMAGE_E, True), "image_e_odd"))
    footprint, first = ERASES[0x109A9C]
    sprites.append((0x109A9C, encode_erase(parse_footprint(footprint), first), "erase_109a9c"))
    for address, r, name in sorted(sprites, key=lambda s: s[0]):
        module.place(address, r.lines, r.code_bytes)
        table.append(routine_row(name, address, r, name.startswith("erase")))
    # The module's sprite banks of the debris and the chain: the debris table
    # (offsets from its first byte; entries 6-9 the quarter discs' routines)
    # and the segment and head banks (offsets from each entry).
    debris_bank = []
    for even, odd, erase, _, _ in DEBRIS_AND_CHAIN[:6]:
        debris_bank += [even - DEBRIS_BANK, odd - DEBRIS_BANK, erase - DEBRIS_BANK]
    for even, odd, _ in QUARTERS:
        debris_bank += [even - DEBRIS_BANK, odd - DEBRIS_BANK, QUARTER_ERASE[0] - DEBRIS_BANK]
    chain_banks = []
    for n, (even, odd, erase, _, _) in enumerate(DEBRIS_AND_CHAIN[8:10] + DEBRIS_AND_CHAIN[6:8]):
        entry = SEGMENT_BANK + 12 * n
        chain_banks += [even - entry, odd - entry, erase - entry]
    module.raw(DEBRIS_BANK, words(debris_bank + chain_banks), 4 * len(debris_bank + chain_banks))
    ball_bank = []
    for even, odd in BALL_DRAWS:
        ball_bank += [even - BALL_BANK, odd - BALL_BANK, BALL_ERASES[1] - BALL_BANK]
    module.raw(BALL_BANK, words(ball_bank), 4 * len(ball_bank))
    header.const("BALL_BANK", BALL_BANK)
    header.const("DEBRIS_BANK", DEBRIS_BANK)
    header.const("SEGMENT_BANK", SEGMENT_BANK)
    header.const("HEAD_BANK", HEAD_BANK)
    # The explosion bank: entry i = {draw of frame i + 1 twice, its erase},
    # offsets from the entry.
    bank = []
    for n in range(1, 9):
        entry = EXPLOSION_BANK + 12 * (n - 1)
        draw, erase = EXPLOSION_ROUTINES[n]
        bank += [draw - entry, draw - entry, erase - entry]
    module.raw(EXPLOSION_BANK, words(bank), 96)
    header.const("EXPLOSION_BANK", EXPLOSION_BANK)
    exact = []
    for n in sorted(EXPLOSION_EXACT):
        exact += [EXPLOSION_ROUTINES[n][0]] + ([EXPLOSION_ROUTINES[n][1]] if n < 7 else [])
    header.lines.append("// The explosion routines whose images show all their figures.")
    header.lines.append("constexpr u32 EXPLOSION_FIGURED[] = {%s};" % ", ".join("0x%X" % a for a in exact))
    sprites = []
    for even, odd, erase, image, name in DEBRIS_AND_CHAIN:
        sprites.append((even, encode_draw(image, False), name + "_even"))
        sprites.append((odd, encode_draw(image, True), name + "_odd"))
        footprint, first = ERASES[erase]
        sprites.append((erase, encode_erase(parse_footprint(footprint), first), "erase_%06x" % erase))
    header.const("DEBRIS_AND_CHAIN_FIRST", DEBRIS_AND_CHAIN[0][0])
    header.const("DEBRIS_AND_CHAIN_LAST", DEBRIS_AND_CHAIN[-1][2])
    for address, r, name in sprites:
        module.place(address, r.lines, r.code_bytes)
        table.append(routine_row(name, address, r, name.startswith("erase")))
    # The quarter discs, their erase, the ball frames and their two erases.
    for n, (even, odd, image) in enumerate(QUARTERS):
        for address, r in ((even, encode_draw(image, False)), (odd, encode_draw(image, True))):
            module.place(address, r.lines, r.code_bytes)
            table.append(routine_row("quarter%d_%s" % (n + 1, "odd" if address == odd else "even"), address, r, False))
    quarter_erase = encode_erase(parse_footprint(QUARTER_ERASE[1]), QUARTER_ERASE[2])
    module.place(QUARTER_ERASE[0], quarter_erase.lines, quarter_erase.code_bytes)
    table.append(routine_row("erase_10fc4a", QUARTER_ERASE[0], quarter_erase, True))
    balls = []
    for n, (pair, image) in enumerate(zip(BALL_DRAWS, ball_frames())):
        for address, odd in ((pair[0], False), (pair[1], True)):
            balls.append((address, encode_draw(image, odd), "ball%d_%s" % (n + 1, "odd" if odd else "even")))
    for address in BALL_ERASES:
        balls.append((address, encode_erase(parse_footprint(BALL_FOOTPRINT)), "erase_%06x" % address))
    for address, r, name in sorted(balls):
        module.place(address, r.lines, r.code_bytes)
        table.append(routine_row(name, address, r, name.startswith("erase")))
    # The explosion frames 1-7 and their erases (frame 7's is 0x113ED0).
    for n in sorted(EXPLOSION_RUNS):
        image = explosion_frame(n)
        draw, erase = EXPLOSION_ROUTINES[n]
        r = encode_draw(image, False)
        module.place(draw, r.lines, r.code_bytes)
        table.append(routine_row("explosion_%d" % n, draw, r, False))
        if n < 7:
            r = encode_erase(footprint_of([image]))
            module.place(erase, r.lines, r.code_bytes)
            table.append(routine_row("explosion_%d_erase" % n, erase, r, True))
    frame7 = encode_erase(parse_footprint(ERASES[0x113ED0][0]))
    module.place(0x113ED0, frame7.lines, frame7.code_bytes)
    table.append(routine_row("erase_113ed0", 0x113ED0, frame7, True))
    frame8 = encode_draw(FRAME_8, False)
    module.place(0x113FA4, frame8.lines, frame8.code_bytes)
    table.append(routine_row("frame8_even", 0x113FA4, frame8, False))
    frame8_erase = encode_erase(parse_footprint(ERASES[0x1142CC][0]))
    module.place(0x1142CC, frame8_erase.lines, frame8_erase.code_bytes)
    table.append(routine_row("erase_1142cc", 0x1142CC, frame8_erase, True))
    header.const("MODULE_IMAGE_END", module.here)
    return module


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("--cases-only", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    header = Header()
    table = []  # routine rows of the header

    # -- sprite cases at 0x130000 -------------------------------------------
    cases = Source(0x130000)
    at = 0x130000
    for name, image in small_cases():
        for odd in (False, True):
            r = encode_draw(image, odd)
            cases.place(at, r.lines, r.code_bytes)
            table.append(routine_row("%s_%s" % (name, "odd" if odd else "even"), at, r, False))
            at = (at + r.code_bytes + 0xF) & ~0xF
    erase_cases = [("erase_single_last", "0=0-7; 1=4-7", 0), ("erase_movem_only", "0=0-7; 1-2=0-11,16-23", 0),
                   ("erase_from_d2", "0-1=0-7; 2=0-11", 2), ("erase_widest", "0=0-35; 1=0-3", 0)]
    for name, footprint, first in erase_cases:
        r = encode_erase(parse_footprint(footprint), first)
        cases.place(at, r.lines, r.code_bytes)
        table.append(routine_row(name, at, r, True))
        at = (at + r.code_bytes + 0xF) & ~0xF
    # Refusals: an instruction of another form in the middle; a routine that
    # counts one fewer than its site says (the test gives the site one more).
    r = encode_draw(small_cases()[5][1], False)
    foreign = r.lines[:3] + ["        move.b #0x21,3(%a1)"] + r.lines[3:]
    cases.place(at, foreign, r.code_bytes + 6)
    header.const("CASE_FOREIGN_OPCODE", at)
    header.const("CASE_FOREIGN_OPCODE_COUNT", r.instructions + 1)
    at = (at + r.code_bytes + 6 + 0xF) & ~0xF
    blob = bench_routine_291()
    r = encode_draw(blob, False)
    cases.place(at, r.lines, r.code_bytes)
    table.append(routine_row("blob_291", at, r, False))
    header.const("CASE_BLOB_291", at)
    at = (at + r.code_bytes + 0xF) & ~0xF
    with open(os.path.join(args.outdir, "sprite_cases.s"), "w") as f:
        f.write(cases.text())
    if args.cases_only:
        with open(os.path.join(args.outdir, "sprite_cases.h"), "w") as f:
            f.write("\n".join(header.lines) + "\n")
        return

    # -- the module image at 0x100000 ------------------------------------------
    module = module_source(header, table)
    with open(os.path.join(args.outdir, "object_module.s"), "w") as f:
        f.write(module.text())

    # -- loaded code at 0x300000 ---------------------------------------------
    heap = Source(0x300000)
    # The ship: six bank entries (frame base 0 and 36, lean 0, 12, 24), each
    # a small image in a colour of its own (100 + entry).
    ship_rows = ["..aaaa..", ".aaaaaa.", "aaaaaaaa"]
    at = 0x300000
    ship = []
    for entry in range(6):
        image = grid(ship_rows, {"a": 100 + entry})
        even, odd = encode_draw(image, False), encode_draw(image, True)
        erase = encode_erase(footprint_of([image]))
        addresses = []
        for r in (even, odd, erase):
            heap.place(at, r.lines, r.code_bytes)
            addresses.append(at)
            at = (at + r.code_bytes + 0xF) & ~0xF
        ship.append(addresses)
    header.lines.append("// The ship's bank routines: {even draw, odd draw, erase} per entry (colour 100 + entry).")
    header.lines.append("constexpr u32 SHIP_ROUTINES[6][3] = {%s};" % ", ".join(
        "{0x%X, 0x%X, 0x%X}" % tuple(a) for a in ship))
    header.lines.append("constexpr struct { u8 x, y; } SHIP_PIXELS[] = {%s};" % ", ".join(
        "{%d, %d}" % p for p in sorted(grid(ship_rows, {"a": 1}))))
    # The loss notice: a 10 x 2 image in colour 120, even destinations only.
    notice = grid(["aaaaaaaaaa", "aaaaaaaaaa"], {"a": 120})
    r = encode_draw(notice, False)
    heap.place(at, r.lines, r.code_bytes)
    header.const("LOSS_NOTICE_DRAW", at)
    at = (at + r.code_bytes + 0xF) & ~0xF
    # A target for the stage's scenario (tests/top_level): adds the damage
    # its hit byte took to its word at +12, counts the frames it was hit at
    # +14, and reports its box (+8, +9) as a threat; never drawn.
    target = ["moveq #0,%d0", "move.b 26(%a1),%d0", "beq.s 1f", "add.w %d0,8(%a1)", "addq.w #1,10(%a1)",
              "clr.b 26(%a1)",
              "1: move.l (%a1),(%a4)+", "move.w 4(%a1),(%a4)+", "move.l %a1,(%a4)+", "lea 28(%a1),%a1", "rts"]
    heap.place(at, ["        " + x if not x[0].isdigit() else x for x in target], 34)
    header.const("TARGET_HANDLER", at)
    at = (at + 34 + 0xF) & ~0xF
    # The probe's image: 2 x 2 in colour 90, its draw and erase.
    probe_image = grid(["aa", "aa"], {"a": 90})
    probe = {}
    for key, r in (("even", encode_draw(probe_image, False)), ("odd", encode_draw(probe_image, True)),
                   ("erase", encode_erase(footprint_of([probe_image])))):
        heap.place(at, r.lines, r.code_bytes)
        probe[key] = at
        at = (at + r.code_bytes + 0xF) & ~0xF
    header.const("PROBE_DRAW_EVEN", probe["even"])
    header.const("PROBE_DRAW_ODD", probe["odd"])
    header.const("PROBE_ERASE", probe["erase"])
    # An erase that keeps what it was given: D0-D6 and A3-A5 at its
    # destination (40 bytes), as seen.
    spy = ["movem.l %d0-%d6/%a3-%a5,(%a0)", "rts"]
    heap.raw(at, spy, 6)
    header.const("SPY_ERASE", at)
    at = (at + 6 + 0xF) & ~0xF
    # The probe handler. Its record: +10 what to do (bits below), +12 the
    # handler offset of the record it spawns, +16 its calls, +18 the
    # sequence number of its last call (the word at PROBE_SEQUENCE counts
    # every call of every probe).
    probe_handler = at
    seq = 0x30FFF0
    header.const("PROBE_HANDLER", probe_handler)
    header.const("PROBE_SEQUENCE", seq)
    lines = [
        "addq.w #1,12(%a1)",
        "addq.w #1,0x%x" % seq,
        "move.w 0x%x,14(%%a1)" % seq,
        "btst #0,7(%a1)", "beq.s 1f",              # bit 0: a ThreatEntry
        "move.l (%a1),(%a4)+", "move.w 4(%a1),(%a4)+", "move.l %a1,(%a4)+",
        "1: btst #1,7(%a1)", "beq.s 2f",           # bit 1: a ShotEntry
        "move.l (%a1),(%a3)+", "move.l %a1,(%a3)+",
        "2: btst #2,7(%a1)", "beq.s 3f",           # bit 2: spawn a record (handler: +12)
        "movem.l %a4-%a5,-(%sp)", "jsr 0x104D26", "beq.s 4f",
        "move.l 8(%a1),(%a4)", "clr.l 4(%a4)", "clr.l 8(%a4)", "clr.l 12(%a4)", "clr.l 16(%a4)",
        "4: movem.l (%sp)+,%a4-%a5",
        "3: btst #3,7(%a1)", "beq.s 5f",           # bit 3: free itself
        "clr.l -4(%a1)",
        "5: btst #4,7(%a1)", "bne.s 6f",           # bit 4: draw the probe image at x, y
        "lea 28(%a1),%a1", "rts",
        "6: move.l -0x4314(%a6),%d0",              # draw_plane
        "moveq #0,%d1", "move.w 2(%a1),%d1", "mulu.w #384,%d1", "add.l %d1,%d0",
        "moveq #0,%d1", "move.w (%a1),%d1", "add.l %d1,%d0", "movea.l %d0,%a0",
        "bclr #0,%d0", "move.l %d0,(%a2)+", "move.l #0x%x,(%%a2)+" % probe["erase"],
        "lea 28(%a1),%a1",
        "move.l %a0,%d0", "btst #0,%d0", "bne.s 7f",
        "jmp 0x%x" % probe["even"],
        "7: jmp 0x%x" % probe["odd"],
    ]
    heap.lines.append("        | %06x" % probe_handler)
    if probe_handler > heap.here:
        heap.lines.append("        .space %d" % (probe_handler - heap.here))
    heap.lines.extend("        " + x if not x[0].isdigit() else x for x in lines)
    with open(os.path.join(args.outdir, "object_heap.s"), "w") as f:
        f.write(heap.text())

    header.lines.append("")
    header.lines.append("// An encoded routine and the figures the encoder counted.")
    header.lines.append("struct EncodedRoutine {")
    header.lines.append("    const char* name;")
    header.lines.append("    u32 address, instructions, code_bytes;")
    header.lines.append("    s32 a0_exit;")
    header.lines.append("    u32 bytes, words, longs, displacement_stores, a0_moves;")
    header.lines.append("    bool erase;")
    header.lines.append("};")
    header.lines.append("constexpr EncodedRoutine ENCODED_ROUTINES[] = {")
    header.lines.extend(table)
    header.lines.append("};")
    header.lines.append("")
    header.lines.append("struct ImagePixel { u8 x, y, colour; };")
    header.lines.append("constexpr ImagePixel IMAGE_A_PIXELS[] = {%s};" % image_rows(IMAGE_A))
    header.lines.append("constexpr ImagePixel IMAGE_B_PIXELS[] = {%s};" % image_rows(IMAGE_B))
    header.lines.append("constexpr ImagePixel IMAGE_C_PIXELS[] = {%s};" % image_rows(IMAGE_C))
    header.lines.append("constexpr ImagePixel IMAGE_D_PIXELS[] = {%s};" % image_rows(image_d()))
    header.lines.append("constexpr ImagePixel IMAGE_E_PIXELS[] = {%s};" % image_rows(IMAGE_E))
    header.lines.append("constexpr ImagePixel FRAME_8_PIXELS[] = {%s};" % image_rows(FRAME_8))
    header.lines.append("constexpr ImagePixel DEBRIS_1_PIXELS[] = {%s};" % image_rows(DEBRIS_1))
    for name, image in (("HEAD_RIGHT", HEAD_RIGHT), ("HEAD_LEFT", HEAD_LEFT), ("SEGMENT_1", SEGMENT_1),
                        ("SEGMENT_2", SEGMENT_2)):
        header.lines.append("constexpr ImagePixel %s_PIXELS[] = {%s};" % (name, image_rows(image)))
    header.lines.append("// The streak images 1-5, in their cells.")
    header.lines.append("constexpr ImagePixel STREAK_PIXELS[5][71] = {%s};" % ", ".join(
        "{%s}" % image_rows(streak_image(i)) for i in range(1, 6)))
    with open(os.path.join(args.outdir, "object_images.h"), "w") as f:
        f.write("\n".join(header.lines) + "\n")


if __name__ == "__main__":
    main()
