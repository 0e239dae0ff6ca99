# 68000 code for the game's discs, assembled as the build assembles the
# project's own 68000 programs (cmake/m68k.cmake): GNU as for m68k, linked at
# a base address, the raw .text taken out.
import os
import subprocess
import tempfile


def tool(name):
    return "m68k-linux-gnu-" + name


def assemble(source, base=0):
    """The raw code of GNU as `source` (text) linked at `base`."""
    with tempfile.TemporaryDirectory(prefix="sk_m68k_") as tmp:
        s, o, elf, raw = (os.path.join(tmp, "code" + ext) for ext in (".s", ".o", ".elf", ".bin"))
        with open(s, "w") as f:
            f.write(source)
        subprocess.run([tool("as"), "-m68000", "-o", o, s], check=True)
        subprocess.run([tool("ld"), "-Ttext=0x%x" % base, "-e", "0", "--no-warn-rwx-segments", "-o", elf, o],
                       check=True)
        subprocess.run([tool("objcopy"), "-O", "binary", "-j", ".text", elf, raw], check=True)
        with open(raw, "rb") as f:
            return f.read()
