#!/usr/bin/env python3
"""Writes golden/osd_filter_crt.bmp: the message "FILTER: CRT" drawn over a
known picture, worked out here on its own from the message's geometry (a band
darkened to a quarter in rows 8-29 from column 16 to 24 x n + 28; cells of 24
pixels from column 24; glyph dots of 4 x 2 pixels from row 12).

The known picture is 768 x 240 pixels of 0xAARRGGBB values, pixel (x, y)
taking PATTERN[(x // 6 + y // 5) % 4]. The file holds its top left 304 x 40
pixels as an 8-bit BMP, rows from the top; each palette entry is blue, green,
red and the pixel's top byte (the picture's "zero" byte, which the band
clears).

    make_osd_golden.py OUTPUT.bmp
"""
import struct
import sys

PATTERN = [0x00FFFFFF, 0x00806040, 0x7F12F0A8, 0x00000000]
TEXT = "FILTER: CRT"
COLOUR = 0x00FFE860
WIDTH, HEIGHT = 304, 40
GLYPHS = {
    "F": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "L": [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    "E": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F],
    "R": [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    ":": [0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E],
}


def picture():
    rows = [[PATTERN[(x // 6 + y // 5) % 4] for x in range(WIDTH)] for y in range(HEIGHT)]
    band_right = 24 * len(TEXT) + 28
    for y in range(8, 30):
        for x in range(16, band_right):
            p = rows[y][x]
            rows[y][x] = ((p >> 16 & 0xFF) >> 2) << 16 | ((p >> 8 & 0xFF) >> 2) << 8 | (p & 0xFF) >> 2
    for i, ch in enumerate(TEXT):
        for r, bits in enumerate(GLYPHS.get(ch, [0] * 7)):
            for c in range(5):
                if bits & (0x10 >> c):
                    for y in (12 + 2 * r, 13 + 2 * r):
                        for x in range(24 + 24 * i + 4 * c, 24 + 24 * i + 4 * c + 4):
                            rows[y][x] = COLOUR
    return rows


def main():
    rows = picture()
    palette = sorted({p for row in rows for p in row})
    index = {p: i for i, p in enumerate(palette)}
    pixels = bytes(index[p] for row in rows for p in row)
    table = b"".join(struct.pack("<BBBB", p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF, p >> 24) for p in palette)
    offset = 54 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    header += struct.pack("<IiiHHIIiiII", 40, WIDTH, -HEIGHT, 1, 8, 0, len(pixels), 0, 0, len(palette), 0)
    with open(sys.argv[1], "wb") as f:
        f.write(header + table + pixels)


if __name__ == "__main__":
    main()
