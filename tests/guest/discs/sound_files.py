#!/usr/bin/env python3
"""AIFF sound files for the bench disc, too large for an NVRAM file.

  sound_files.py OUT_DIR

writes OUT_DIR/back.aif, 23,100 bytes of sound data with the 2,304-byte
blocks back to back (ten whole blocks and 60 bytes), and OUT_DIR/units.aif,
ten 2,324-byte sector units of 23,240 bytes (each a block, then 20 bytes of
0x7E that are not sound). Sound byte i of a file is (i * 13 + i // 256) mod
256, counted over the sound bytes only, so a test can tell each byte's place.
Both are 4-bit mono at 18,900 Hz.
"""

import os
import struct
import sys

BLOCK = 2304
RATE_18900 = bytes.fromhex("400d93a8000000000000")


def chunk(ident, body):
    return ident + struct.pack(">I", len(body)) + body


def aiff(data):
    comm = chunk(b"COMM", struct.pack(">HIH", 1, 4608, 4) + RATE_18900)
    ssnd = chunk(b"SSND", struct.pack(">II", 0, 0) + data)
    contents = b"AIFF" + comm + ssnd
    return b"FORM" + struct.pack(">I", len(contents)) + contents


def sound(n):
    return bytes((i * 13 + i // 256) & 0xFF for i in range(n))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "back.aif"), "wb") as f:
        f.write(aiff(sound(23100)))
    blocks = sound(10 * BLOCK)
    units = b"".join(blocks[u * BLOCK:(u + 1) * BLOCK] + b"\x7e" * 20 for u in range(10))
    with open(os.path.join(out, "units.aif"), "wb") as f:
        f.write(aiff(units))


if __name__ == "__main__":
    main()
