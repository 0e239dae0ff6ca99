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

SCENES = {17: 0x101EE8, 18: 0x101FC0}


def describe():
    return game.describe(scenes=SCENES)
