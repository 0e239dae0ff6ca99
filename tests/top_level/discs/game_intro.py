# The game's disc (game.py) with the intro player's own file in place of the
# stand-in: the player's module and its parameter module as cdi_bumper, and
# its real-time file at the root (tests/intro/discs/intro.py). The game forks
# the real player, which plays its sequence before the game goes on.
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "intro", "discs"))
import game  # noqa: E402
import intro  # noqa: E402


def with_player(disc):
    """`disc` (a game disc) with the intro player's file and real-time file."""
    player = intro.describe()["entries"]
    for entry in disc["entries"]:
        if entry.get("file") == "cdi_bumper":
            entry.clear()
            entry.update(next(e for e in player if e.get("file") == "cdi_bumper"))
    disc["entries"] += [e for e in player if "realtime" in e]
    return disc


def describe(intro_argument=game.PARAMS_NAME_TEXT):
    return with_player(game.describe(intro_argument=intro_argument))
