# The game's disc (game.py) for the road through the game's screens: its own
# SceneTable chains the real handlers, the menu's opener at scene 17 (which
# the start-up leaves) and the menu's frame at 18; every other scene is still
# the stand-in handler. The menu's picture load reads nothing (the start-up's
# music plays), so the disc has no menu picture.
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game  # noqa: E402

SCENES = {17: 0x101EE8, 18: 0x101FC0, 3: 0x106966, 7: 0x108FDE, 9: 0x1090CC, 5: 0x104A62, 8: 0x109104, 0: 0x1048FE}
# The new game's request 2 runs the real-time play with the non-play frame
# routine (block D), the stage load's request 3 play (block B).
MODES = {2: 0x10092E, 3: 0x10082E}


def describe():
    return game.describe(scenes=SCENES, modes=MODES)
