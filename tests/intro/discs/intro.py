# The intro's disc: the player's module file (tests/intro/bumper_module.py)
# at the root, where the game loads it from. The build adds the parent
# program (CMDS/intro_parent).
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bumper_module  # noqa: E402


def describe():
    return {"volume": "INTRO", "entries": [{"file": "cdi_bumper", "hex": bumper_module.build().hex()}]}
