# The game's disc (game.py) without its third sound file: the start's third
# sound load fails and the game shows the notice screen.
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game  # noqa: E402


def describe():
    return game.describe(without=(game.SOUNDS[2],))
