# The game's disc with the intro player (game_intro.py), the game handing
# the player an argv[1] that names no module: the player exits 221 and the
# game goes on.
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game  # noqa: E402
import game_intro  # noqa: E402


def describe():
    return game_intro.describe(intro_argument=game.NO_MODULE_TEXT)
