# The kernel tests' disc. The assembled programs and children are added by
# the build (MAIN/..., CMDS/...); the module files made here need no code
# that runs, only a layout the module loader must walk:
#   CMDS/multi     three modules with filler to a 2- and to a 4-byte boundary,
#                  then a stray sync word too close to the end
#   CMDS/zero      a module of size 0, then one that is never reached
#   CMDS/huge      a module whose size field reaches far past the file
#   CMDS/wrap      a second module whose size field brings the walk's offset
#                  to exactly 2^32 (32-bit offsets would wrap to the start)
#   CMDS/short, CMDS/nosync
#                  less than a module header, and a module without its sync word
#   CMDS/cdi_bp    two modules, placed at the display services' address
#   cdi_bumper     one module, placed at the intro player's address, whose
#                  code is a compiled sprite (move.l #$0DEC0DED,(a0); rts)
#   EXACT/cdi_bumper, BIG/cdi_bumper
#                  exactly the room of the fixed region, and one byte more
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import os9_module  # noqa: E402

EXIT0 = bytes.fromhex("72004e400006")  # moveq #0,d1; trap #0; F$Exit
NOP = bytes.fromhex("4e71")
SPRITE = bytes.fromhex("20bc0dec0ded4e75")  # move.l #$0DEC0DED,(a0); rts


def module(name, code=EXIT0):
    return os9_module.build_module(code, name, stack_size=0x100)


def with_size(mod, size, extra=b""):
    """The module's bytes plus `extra`, with `size` in its size field."""
    out = bytearray(mod) + extra
    struct.pack_into(">I", out, 4, size)
    return bytes(out)


def odd(mod):
    """One byte longer, and its size field says so."""
    return with_size(mod, len(mod) + 1, b"\xee")


def pad_to(data, step):
    return data + bytes((-len(data)) % step)


def multi():
    data = odd(module("multi_a"))
    data = pad_to(data, 2)  # one filler byte
    b = odd(module("multi_b"))
    if (len(data) + len(b)) % 4 != 1:
        b = odd(module("multi_b", EXIT0 + NOP))
    data += b
    data = pad_to(data, 4)  # three filler bytes: the 2-byte boundary holds no module
    data += module("multi_c")
    data += bytes.fromhex("4afc") + bytes(20)
    return data


def wrap():
    first = module("wrap_a")
    return first + with_size(module("wrap_b"), (1 << 32) - len(first))


def sized(name, total):
    mod = module(name)
    return with_size(mod, total, bytes(total - len(mod)))


def describe():
    files = {
        "CMDS/multi": multi(),
        "CMDS/zero": with_size(module("zero_a"), 0) + module("zero_b"),
        "CMDS/huge": with_size(module("huge_a"), 0xFFFFFFFF) + module("huge_b"),
        "CMDS/wrap": wrap(),
        "CMDS/short": module("short")[:47],
        "CMDS/nosync": b"\x4a\xfd" + module("nosync")[2:],
        "CMDS/cdi_bp": module("bp_ext") + module("bp_server"),
        "cdi_bumper": module("bumper", SPRITE),
        "EXACT/cdi_bumper": sized("bumper_exact", 0x10000),
        "BIG/cdi_bumper": sized("bumper_big", 0x10001),
    }
    entries = [{"file": path, "hex": data.hex()} for path, data in files.items()]
    return {"volume": "OS9TEST", "entries": entries}
