# The game's disc (game.py) for the road through the game's screens: its own
# SceneTable chains the real handlers, the menu's opener at scene 17 (which
# the start-up leaves) and the menu's frame at 18, the new game's road to
# play and on from the game over to the table; every other scene is still the
# stand-in handler. The high-score file can be made, so the start-up shows
# no notice and goes straight on to the menu.
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game  # noqa: E402

SCENES = {17: 0x101EE8, 18: 0x101FC0, 3: 0x106966, 7: 0x108FDE, 9: 0x1090CC, 5: 0x104A62, 8: 0x109104, 0: 0x1048FE,
          # The game over: the fade-out (4), a timed picture screen (10, its
          # frame 2) whose end ranks the score (mode request 5, carried out
          # after the step of scene 11's handler), a bare switch (11) so the
          # letter entry's setter (15) finds the place, the entry's frame
          # (13), the table screen (14, its frame 16) and back to the menu's
          # opener (6).
          4: 0x1090E4, 10: 0x103366, 2: 0x103274, 11: 0x103C88, 15: 0x103640, 13: 0x10378E, 14: 0x103CC0,
          16: 0x103F32, 6: 0x101EE8,
          # The menu's third button (23): scene 22 with mode request 7 (the
          # pointer confined to the entry's letters), the level-code entry's
          # setter (22); its end is the table screen's (14) code check.
          23: 0x10377A, 22: 0x103708}
# The new game's request 2 runs the real-time play with the non-play frame
# routine (block D), the stage load's request 3 play (block B).
MODES = {2: 0x10092E, 3: 0x10082E}


# The menu's, the timed screen's, the letter entry's and the table's pictures
# (tests/guest/menu_machine.h names the first three, the module data below
# the last): a 28-byte header and 200 rows of
# 320 bytes, then, where the graphics buffer has them, MenuFont (the glyph
# in front of it included) and the button sheet, as menu_machine.cpp's
# set_up_menu_data writes them; so each load brings the menu font back over
# what a stage's background file left.
MENU_FONT, SMALL_GLYPH, MENU_GLYPHS = 0x1519C, 40, 24
BUTTON_SHEET, BUTTON_SHEET_BYTES = 0x15F0C, 0x0A10 + 16 * 92
P_MENU_FONT, P_BUTTONS = 20, 22


def pattern_byte(pattern, i):
    return (((pattern * 0x3B) ^ (i * 7) ^ (i >> 5)) | 1) & 0xFF


def picture(seed):
    data = bytearray(((i + seed) % 251) for i in range(BUTTON_SHEET + BUTTON_SHEET_BYTES))
    font = MENU_FONT - SMALL_GLYPH
    for i in range((MENU_GLYPHS + 1) * SMALL_GLYPH):
        data[font + i] = pattern_byte(P_MENU_FONT, i)
    for i in range(BUTTON_SHEET_BYTES):
        data[BUTTON_SHEET + i] = pattern_byte(P_BUTTONS, i)
    return bytes(data)


PICTURES = [{"file": "MENUPIC", "data": picture(10)}, {"file": "TIMEDPIC", "data": picture(8)},
            {"file": "ENTRYPIC", "data": picture(9)}, {"file": "TABLEPIC", "data": picture(11)}]


# The high-score file's identity texts and path format ("%s/scores" with the
# NVRAM device's CSD text: /nvr/scores.hsc), so the file can be made, and
# The toolkit's record files: the skip text, the default directory and
# extension, the accepted extensions and the replacement.
HIGH_SCORE_TEXTS = [(0x1035FC, b"TEN\0"), (0x103607, b"KELM\0"), (0x103616, b"TEN\0"), (0x103621, b"TEN\0"),
                    (0x10362C, b"%s/scores\0"), (0x103C7A, b"TABLEPIC\0"),
                    (0x114C9A, b"*\0"), (0x1151A0, b"/nvr/\0"), (0x1151A6, b".hsc\0"), (0x1151AC, b"hsc\0"),
                    (0x1151B1, b"dat\0"), (0x1151B6, b"hsc\0")]


def describe():
    return game.describe(scenes=SCENES, modes=MODES, files=PICTURES, extra=HIGH_SCORE_TEXTS)
