#!/usr/bin/env python3
"""A reference model of the video device's field rendering, plane decoders
and compositor, written from the device's formulas (not from its C++), and
the picture scenes the renderer tests run against it.

For every scene it writes <out>/<name>.scene: the steps that build the
display programs and plane memory, and after every rendered field the frame
the model expects. The C++ test replays the steps through the driver calls
and compares its frames pixel by pixel.

Scene file, all little-endian u32:
    "SKVS"
    MEM   1, address, length, bytes (padded to 4)
    FCT   2, expected id, plane, length, instructions[length]
    LCT   3, expected id, plane, guest lines, full resolution, instructions[stored lines x 8]
    FLNK  4, fct, lct, guest line
    LLNK  5, lct, guest line, target lct, target guest line
    EXEC  6, fct A, fct B
    DEL   7, fct id
    FIELD 8, render, has frame, [768 x 240 pixels 0x00RRGGBB]
    WRLI  9, lct, guest line, column, instruction
    END   0

    video_model.py OUTDIR
    video_model.py --picture FILE    (the test disc's picture, 768 x 240 u32)
"""
import os
import struct
import sys

W, H = 768, 240
NOP = 0x10000000
DYUV = [0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255]


def tdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def clamp(v, lo=0, hi=255):
    return lo if v < lo else hi if v > hi else v


def yuv_to_rgb(y, u, v):
    r = y + tdiv((v - 128) * 1371, 1000)
    b = y + tdiv((u - 128) * 1733, 1000)
    g = tdiv(y * 1000 - r * 299 - b * 114, 587)
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b)


# When a plane is transparent, by its transparency mode, from the key match,
# its bit byte and the two region flags.
TRANSPARENT = [
    lambda key, bit, rf0, rf1: True,                      # 0
    lambda key, bit, rf0, rf1: key,                       # 1
    lambda key, bit, rf0, rf1: bit == 1,                  # 2
    lambda key, bit, rf0, rf1: rf0 == 1,                  # 3
    lambda key, bit, rf0, rf1: rf1 == 1,                  # 4
    lambda key, bit, rf0, rf1: rf0 == 1 or key,           # 5
    lambda key, bit, rf0, rf1: rf1 == 1 or key,           # 6
    lambda key, bit, rf0, rf1: False,                     # 7
    lambda key, bit, rf0, rf1: False,                     # 8
    lambda key, bit, rf0, rf1: not key,                   # 9
    lambda key, bit, rf0, rf1: bit == 0,                  # 10
    lambda key, bit, rf0, rf1: rf0 == 0,                  # 11
    lambda key, bit, rf0, rf1: rf1 == 0,                  # 12
    lambda key, bit, rf0, rf1: rf0 == 0 or not key,       # 13
    lambda key, bit, rf0, rf1: rf1 == 0 or not key,       # 14
    lambda key, bit, rf0, rf1: False,                     # 15
]


class Plane:
    def __init__(self):
        self.start = 0
        self.params = 0
        self.factor = 63
        self.mosaic = 0
        self.mosaic_on = 0
        self.transp = 0
        self.mask = 0
        self.dyuv = 0
        self.bank = 0


class Model:
    def __init__(self):
        self.ram = bytearray(1 << 24)
        self.fct = {}      # id -> dict(plane, length, ins, lct, line)
        self.lct = {}      # id -> dict(lines, full, ins[lines][8])
        self.exec = [0, 0]
        self.clut = [0] * 256
        self.icm = 0
        self.tcr = 0
        self.order = 0
        self.backdrop = 0
        self.region = [0] * 8
        self.planes = [Plane(), Plane()]
        self.line = -1
        self.colours = [[0] * W, [0] * W]
        self.bits = [[0] * W, [0] * W]
        self.methods = [0, 0]
        self.frame = [0] * (W * H)

    # --- driver -----------------------------------------------------------

    def create_fct(self, plane, length):
        fid = min(i for i in range(1, 32) if i not in self.fct)
        self.fct[fid] = dict(plane=plane, length=length, ins=[NOP] * length, lct=0, line=0)
        return fid

    def create_lct(self, plane, guest_lines, full):
        lid = min(i for i in range(1, 64) if i not in self.lct)
        lines = guest_lines if full else tdiv(guest_lines + 1, 2)
        self.lct[lid] = dict(lines=lines, full=full, ins=[[NOP] * 8 for _ in range(lines)])
        return lid

    def stored(self, lid, line):
        return line if self.lct[lid]["full"] else tdiv(line, 2)

    # --- instructions -----------------------------------------------------

    def execute(self, p, ins):
        op, d = ins >> 24, ins & 0xFFFFFF
        pl = self.planes[p]
        a, b = self.planes
        if 0x40 <= op <= 0x4F:
            pl.start = d
        elif 0x78 <= op <= 0x7F:
            pl.params = d
        elif 0x80 <= op <= 0xBF:
            self.clut[pl.bank * 64 + op - 0x80] = d
        elif op == 0xC0 and p == 0:
            self.icm = d
        elif op == 0xC1 and p == 0:
            self.tcr = d
        elif op == 0xC2 and p == 0:
            self.order = d
        elif op == 0xC3:
            pl.bank = d & 3
        elif op in (0xC4, 0xC6):
            (a if op == 0xC4 else b).transp = d
        elif op in (0xC7, 0xC9):
            (a if op == 0xC7 else b).mask = d
        elif op in (0xCA, 0xCB):
            (a if op == 0xCA else b).dyuv = d
        elif 0xD0 <= op <= 0xD7:
            self.region[op - 0xD0] = d
        elif op == 0xD8:
            self.backdrop = d & 0xF
        elif op in (0xD9, 0xDA):
            m = a if op == 0xD9 else b
            m.mosaic, m.mosaic_on = d & 0xFF, (d >> 23) & 1
        elif op in (0xDB, 0xDC):
            (a if op == 0xDB else b).factor = d & 0x3F

    # --- one field --------------------------------------------------------

    def render_field(self, render):
        self.render = render
        links = [[0, 0], [0, 0]]
        self.line = -1
        for p in (0, 1):
            f = self.fct.get(self.exec[p])
            if f is not None:
                for ins in f["ins"]:
                    self.execute(p, ins)
                links[p] = [f["lct"], f["line"]]
        active = self.exec[0] > 0 or self.exec[1] > 0
        for line in range(H):
            self.line = line
            for p in (0, 1):
                lid, ln = links[p]
                t = self.lct.get(lid)
                if t is None:
                    continue
                pending = [lid, ln + 1]
                if 0 <= ln < t["lines"]:
                    for ins in t["ins"][ln]:
                        if ins >> 28 == 2:
                            pending = [(ins >> 12) & 0xFFF, ins & 0xFFF]
                        else:
                            self.execute(p, ins)
                links[p] = pending
            if not active:
                self.frame[line * W:(line + 1) * W] = [0] * W
                continue
            high_start = self.planes[0].start
            self.decode(0, high_start)
            self.decode(1, high_start)
            if render:
                self.compose(line)

    # --- decoding ---------------------------------------------------------

    def rd(self, a):
        return self.ram[a & 0xFFFFFF]

    def decode(self, p, high_start):
        pl = self.planes[p]
        method = (self.icm >> (8 * p)) & 0xF
        self.methods[p] = method
        addr = pl.start
        rl = (pl.params & 3) == 2
        col = self.colours[p]
        if not self.render:
            if method == 0:
                return
            if rl:
                pl.start = self.run_length(addr, None, 0, False)
            elif method in (1, 3, 4, 5):
                pl.start = addr + 384
            elif method == 11:
                pl.start = addr + (384 if (pl.params >> 8) & 3 == 1 else 192)
            return
        self.bits[p] = [0] * W
        if method == 0:
            return
        off = 128 if ((method in (3, 11) and p == 1) or (method == 4 and self.icm >> 22 & 1)) else 0
        if rl:
            pl.start = self.run_length(addr, col, off, method == 11)
            return
        clut = self.clut
        if method == 1 and p == 0:
            for i in range(384):
                col[2 * i] = col[2 * i + 1] = clut[self.rd(addr + i)]
            pl.start = addr + 384
        elif method == 1:
            bits = self.bits[1]
            for i in range(384):
                word = self.rd(high_start + i) << 8 | self.rd(addr + i)
                c = ((word >> 10) & 31) << 19 | ((word >> 5) & 31) << 11 | (word & 31) << 3
                col[2 * i] = col[2 * i + 1] = c
                bits[2 * i] = bits[2 * i + 1] = word >> 15
            pl.start = addr + 384
        elif method in (3, 4):
            for i in range(384):
                col[2 * i] = col[2 * i + 1] = clut[(self.rd(addr + i) & 0x7F) + off]
            pl.start = addr + 384
        elif method == 5:
            y, u, v = (pl.dyuv >> 16) & 0xFF, (pl.dyuv >> 8) & 0xFF, pl.dyuv & 0xFF
            for i in range(192):
                b0, b1 = self.rd(addr + 2 * i), self.rd(addr + 2 * i + 1)
                u2 = (u + DYUV[b0 >> 4]) % 256
                v2 = (v + DYUV[b1 >> 4]) % 256
                y1 = (y + DYUV[b0 & 15]) % 256
                y2 = (y1 + DYUV[b1 & 15]) % 256
                c1 = yuv_to_rgb(y1, (u + u2) // 2, (v + v2) // 2)
                c2 = yuv_to_rgb(y2, u2, v2)
                col[4 * i] = col[4 * i + 1] = c1
                col[4 * i + 2] = col[4 * i + 3] = c2
                u, v, y = u2, v2, y2
            pl.start = addr + 384
        elif method == 11 and (pl.params >> 8) & 3 == 1:
            for i in range(384):
                byte = self.rd(addr + i)
                col[2 * i] = clut[(byte >> 4) + off]
                col[2 * i + 1] = clut[(byte & 15) + off]
            pl.start = addr + 384
        elif method == 11:
            for i in range(192):
                byte = self.rd(addr + i)
                col[4 * i] = col[4 * i + 1] = clut[(byte >> 4) + off]
                col[4 * i + 2] = col[4 * i + 3] = clut[(byte & 15) + off]
            pl.start = addr + 192
        else:
            self.colours[p] = [0] * W

    def run_length(self, addr, col, off, clut4):
        pairs = codes = 0
        while pairs < 384 and codes < 2000:
            code = self.rd(addr)
            addr += 1
            codes += 1
            n = 1
            if code & 0x80:
                n = self.rd(addr)
                addr += 1
                if n == 0:
                    n = 384 - pairs
            if col is not None:
                if clut4:
                    left, right = self.clut[((code >> 4) & 7) + off], self.clut[(code & 7) + off]
                else:
                    left = right = self.clut[(code & 0x7F) + off]
                for k in range(pairs, min(pairs + n, 384)):
                    col[2 * k], col[2 * k + 1] = left, right
            pairs += n
        return addr

    # --- compositor -------------------------------------------------------

    def compose(self, line):
        two_sets = (self.icm >> 19) & 1
        sets = [list(range(0, 4)), list(range(4, 8))] if two_sets else [list(range(8))]
        pos = [0] * len(sets)
        ended = [False] * len(sets)
        rf = [0, 0]
        fac = [self.planes[0].factor, self.planes[1].factor]
        mixing = not (self.tcr >> 23) & 1
        out = self.frame
        base = line * W
        back = [16 if not (self.backdrop >> bit) & 1 else (235 if self.backdrop & 8 else 126)
                for bit in (2, 1, 0)]
        for x in range(W):
            for s, entries in enumerate(sets):
                while not ended[s] and pos[s] < len(entries) and (self.region[entries[pos[s]]] & 0x3FF) <= x:
                    e = self.region[entries[pos[s]]]
                    pos[s] += 1
                    if (e >> 20) & 0xF == 0:
                        ended[s] = True
                        break
                    if e >> 23 & 1:
                        rf[(e >> 16) & 1 if not two_sets else s] = (e >> 20) & 1
                    load = (e >> 21) & 3
                    if load == 2:
                        fac[0] = (e >> 10) & 0x3F
                    elif load == 3:
                        fac[1] = (e >> 10) & 0x3F
            trans, cols = [], []
            for p in (0, 1):
                pl = self.planes[p]
                if pl.mosaic_on and pl.mosaic > 1:
                    c = self.colours[p][2 * pl.mosaic * (x // (2 * pl.mosaic))]
                else:
                    c = self.colours[p][x]
                cols.append(c)
                if self.methods[p] == 0:
                    trans.append(True)
                    continue
                mode = (self.tcr >> (8 * p)) & 0xF
                key = ((c ^ pl.transp) & ~pl.mask & 0xFCFCFC) == 0
                trans.append(TRANSPARENT[mode](key, self.bits[p][x], rf[0], rf[1]))
            weighted = [[tdiv((((cols[p] >> sh) & 0xFF) - 16) * fac[p], 63) + 16 for sh in (16, 8, 0)]
                        for p in (0, 1)]
            if mixing:
                if trans[0] and trans[1]:
                    comp = back
                else:
                    comp = [(16 if trans[0] else weighted[0][k]) + (16 if trans[1] else weighted[1][k]) - 16
                            for k in range(3)]
            else:
                front, other = (1, 0) if (self.order & 7) == 1 else (0, 1)
                if not trans[front]:
                    comp = weighted[front]
                elif not trans[other]:
                    comp = weighted[other]
                else:
                    comp = back
            pixel = 0
            for v in comp:
                v = clamp(tdiv((clamp(v) - 16) * 255, 219))
                pixel = pixel << 8 | v
            out[base + x] = pixel


# ---------------------------------------------------------------------------
# Scenes
# ---------------------------------------------------------------------------

def u32s(*values):
    return struct.pack("<%dI" % len(values), *[v & 0xFFFFFFFF for v in values])


class Scene:
    """Builds the model's state and the step list of one scene side by side."""

    def __init__(self):
        self.m = Model()
        self.out = bytearray(b"SKVS")

    def mem(self, addr, data):
        data = bytes(data)
        self.m.ram[addr:addr + len(data)] = data
        self.out += u32s(1, addr, len(data)) + data + bytes((-len(data)) % 4)

    def fct(self, plane, ins):
        fid = self.m.create_fct(plane, len(ins))
        self.m.fct[fid]["ins"] = list(ins)
        self.out += u32s(2, fid, plane, len(ins), *ins)
        return fid

    def lct(self, plane, guest_lines, full, rows):
        """rows: {stored line: [instructions of columns 0..]}"""
        lid = self.m.create_lct(plane, guest_lines, full)
        t = self.m.lct[lid]
        for ln, cols in rows.items():
            for c, ins in enumerate(cols):
                t["ins"][ln][c] = ins
        flat = [i for row in t["ins"] for i in row]
        self.out += u32s(3, lid, plane, guest_lines, full, *flat)
        return lid

    def flnk(self, fid, lid, guest_line):
        self.m.fct[fid]["lct"] = lid
        self.m.fct[fid]["line"] = self.m.stored(lid, guest_line)
        self.out += u32s(4, fid, lid, guest_line)

    def llnk(self, lid, guest_line, target, target_line):
        ins = 0x20000000 | target << 12 | (self.m.stored(target, target_line) & 0xFFF)
        ln = self.m.stored(lid, guest_line)
        if 0 <= ln < self.m.lct[lid]["lines"]:
            self.m.lct[lid]["ins"][ln][7] = ins
        self.out += u32s(5, lid, guest_line, target, target_line)

    def wrli(self, lid, guest_line, col, ins):
        ln = self.m.stored(lid, guest_line)
        if 0 <= ln < self.m.lct[lid]["lines"] and 0 <= col < 8:
            self.m.lct[lid]["ins"][ln][col] = ins
        self.out += u32s(9, lid, guest_line, col, ins)

    def exec(self, a, b):
        self.m.exec = [a, b]
        self.out += u32s(6, a, b)

    def delete(self, fid):
        self.m.fct.pop(fid, None)
        self.out += u32s(7, fid)

    def field(self, render=True):
        self.m.render_field(render)
        self.out += u32s(8, int(render), int(render))
        if render:
            self.out += struct.pack("<%dI" % (W * H), *self.m.frame)

    def write(self, path):
        self.out += u32s(0)
        with open(path, "wb") as f:
            f.write(self.out)


def clut_load(entries, bank=0):
    """Instructions that load CLUT entries (bank select first)."""
    ins = [0xC3000000 | bank]
    for i, c in enumerate(entries):
        ins.append((0x80 + i) << 24 | c)
    return ins


def ramp(n, start=0, step=1):
    return bytes((start + i * step) & 0xFF for i in range(n))


PLANE_A = 0x200000
PLANE_B = 0x280000
GREYS = [0x100000 | (i * 0x030303) for i in range(64)]
COLOURS = [(16 + i * 3) << 16 | (235 - i * 3) << 8 | (16 + (i * 37) % 220) for i in range(64)]


def scene_clut_methods(s):
    """CLUT8 on A over CLUT7 on B with key transparency; lines change methods through the LCT:
    CLUT77 high half, CLUT4 (half and full resolution, B uses entries 128-143), method 2 black."""
    s.mem(PLANE_A, ramp(384 * 240, 0, 7))
    s.mem(PLANE_B, ramp(384 * 240, 3, 5))
    a = clut_load(COLOURS, 0) + clut_load(GREYS, 1) + clut_load(COLOURS[::-1], 2) + clut_load(GREYS[::-1], 3) + [
        0xC3000000,
        0xC0000301,                 # A CLUT8, B CLUT7
        0xC1000101,                 # A key, B key
        0xC4000000 | COLOURS[5],    # A's key colour
        0xC6000000 | GREYS[70 - 64],
        0x40000000 | PLANE_A,
        0xD8000007,
    ]
    b = [0x40000000 | PLANE_B]
    fa = s.fct(0, a)
    fb = s.fct(1, b)
    lct = s.lct(0, 240, 1, {
        40: [0xC0000304 | 0x400000],           # A CLUT77 from the high half
        80: [0xC0000B0B, 0x78000000],          # both CLUT4, half resolution
        120: [0xC0000B0B, 0x78000100],         # A CLUT4 at full resolution
        121: [0x78000000],
        160: [0xC0000202],                     # method 2: black, starts stay
        200: [0xC0000301, 0xC1800000, 0xC2000001],  # no mixing, B in front, both opaque
        220: [0xC2000000],                     # A in front
    })
    s.flnk(fa, lct, 0)
    s.exec(fa, fb)
    s.field()


def scene_rgb555_dyuv(s):
    """RGB555 on B with A's bytes, bit-15 transparency (mode 2 on B, mode 10 on A never/always);
    DYUV from 0x108080 over zero bytes is one colour; DYUV ramps below."""
    s.mem(PLANE_A, bytes((i * 11) & 0xFF for i in range(384 * 241)))
    s.mem(PLANE_B, bytes((i * 29 + 7) & 0xFF for i in range(384 * 240)))
    dyuv = bytearray(384 * 240)
    for ln in range(120, 240):
        for i in range(384):
            dyuv[ln * 384 + i] = (ln * 3 + i * 17) & 0xFF
    s.mem(0x300000, dyuv)
    a = clut_load(COLOURS) + [0xC0000101, 0xC1000202, 0x40000000 | PLANE_A]
    fa = s.fct(0, a)
    fb = s.fct(1, [0x40000000 | PLANE_B])
    lct_a = s.lct(0, 240, 1, {
        60: [0xC1000A02],                    # A mode 10: A's bit bytes are 0, always transparent
        100: [0xC0000500, 0xCA108080, 0x40300000, 0xC1000000],  # A DYUV alone
        180: [0xCA204060],
    })
    s.flnk(fa, lct_a, 0)
    s.exec(fa, fb)
    s.field()


def scene_run_length(s):
    """Run-length lines: a zero count fills the line, a line of single codes that never reaches
    384 pairs stops after 2,000 codes (the next line starts after them), CLUT4 run-length pairs."""
    data = bytearray()
    starts = []
    for ln in range(240):
        starts.append(PLANE_A + len(data))
        kind = ln % 4
        if kind == 0:
            data += bytes([0x85, 10, 0x03, 0x86, 0])                     # 10 pairs, 1 pair, rest
        elif kind == 1:
            data += bytes([0x81 + ln % 60, 200, 0x82, 200, 0x07])        # overrun dropped
        elif kind == 2:
            data += bytes([0x80 | (ln % 50), 1] * 100 + [0x02] * 100 + [0x83, 0])
        else:
            data += bytes([0x80, 0] + [0x11] * 10)
    s.mem(PLANE_A, data)
    # Plane B: single codes only, 300 pairs each... but 2,000 codes end a line: only
    # codes with a count of 1 are there, so the line stops after 2,000 codes, short of 384.
    s.mem(PLANE_B, bytes([0x85, 0] * 2000 + [0x86, 0] * 3000))
    a = clut_load(COLOURS) + clut_load(GREYS, 2) + [
        0xC3000000, 0xC0000B03, 0xC1000001, 0xC6000000 | COLOURS[6], 0x78000002, 0x40000000 | PLANE_A]
    fa = s.fct(0, a)
    fb = s.fct(1, [0x78000002, 0x40000000 | PLANE_B])
    s.exec(fa, fb)
    s.field()


def scene_compose(s):
    """Levels and weighting: 0x101010 black, 0xEBEBEB white at 63, factor 0 turns a plane black,
    backdrop 0x7 grey 128 and 0xF white; mixing of a transparent and an opaque plane; regions change
    flags and factors mid-line (two region sets); mosaic 4 on A."""
    a_px = bytearray(384 * 240)
    for ln in range(240):
        for i in range(384):
            a_px[ln * 384 + i] = (i // 3 + ln) % 64
    s.mem(PLANE_A, a_px)
    s.mem(PLANE_B, bytes(((i * 13) % 64) | 0x40 for i in range(384 * 240)))
    clut = [0x101010, 0xEBEBEB, 0x000000, 0xFFFFFF] + COLOURS[4:]
    a = clut_load(clut) + [0xC3000000, 0xC0000303, 0xC1000000 | 0x0B03, 0xD8000007, 0x40000000 | PLANE_A]
    fa = s.fct(0, a)
    fb = s.fct(1, clut_load(GREYS, 2) + [0xC3000000, 0x40000000 | PLANE_B])
    lct = s.lct(0, 240, 1, {
        # A region 0 transparent (mode 3), B transparent where region 0 is clear (11).
        0: [0xD0000000 | 1 << 23 | 1 << 20 | 100, 0xD1000000 | 1 << 22 | 20 << 10 | 300,
            0xD2000000 | 3 << 21 | 5 << 10 | 300, 0xD3000000 | 1 << 23 | 400, 0xD4000000],
        30: [0xC0080303, 0xD4000000 | 1 << 23 | 1 << 20 | 50, 0xC1000000 | 0x0C04],
        60: [0xC1000000 | 0x0000, 0xDB000000],        # A always transparent: backdrop grey
        61: [0xC1000000 | 0x0008],                    # A opaque, factor 0: black level 16
        62: [0xDB00003F, 0xD8000008, 0xC1000000 | 0x0008],
        90: [0xD9800004, 0xC1000000 | 0x0708],   # mosaic 4 on A
        120: [0xD9000000, 0xC1800000 | 0x0707, 0xC2000001, 0xDC000020],  # no mixing, B front
        150: [0xC1000000 | 0x0000, 0xD800000F],       # both transparent: white backdrop
        151: [0xD8000000 | 0x4],                      # dim red backdrop
        152: [0xC1000000 | 0x0005, 0xC0000303],
    })
    s.flnk(fa, lct, 0)
    s.exec(fa, fb)
    s.field()


def scene_links(s):
    """Links: a link in column 2 still runs columns 3-7; the last link of a row wins; DC_LLnk
    between half-resolution LCTs; a link line past the table runs nothing more; plane B's display
    start, loaded once, runs on through a RENDER-off field (run-length codes walked); a deleted
    FCT still keeps the field active; no DC_Exec gives zero rows."""
    s.mem(PLANE_A, ramp(384 * 480, 0, 1))
    rl = bytearray()
    for k in range(240 * 4):
        rl += bytes([0x80 | (k % 64), 1 + k % 5] * (k % 7) + [k % 64] * (k % 3) + [0x80 | (k * 7 % 64), 0])
    s.mem(PLANE_B, rl)
    a = clut_load(COLOURS) + [0xC0000303, 0xC1000100, 0xC6000000 | COLOURS[9] & 0xFFFFFF, 0xD8000001]
    fa = s.fct(0, a + [0x40000000 | PLANE_A])
    fb = s.fct(1, [0x78000002])
    l1 = s.lct(0, 480, 0, {
        0: [0x80123456, 0xD8000002, 0x20000000, 0x81EBEBEB, 0xD8000004],
        5: [0x40000000 | (PLANE_A + 384 * 100)],
        9: [0x82101010],
    })
    l2 = s.lct(0, 20, 1, {
        0: [0x83ABCDEF],
        3: [0x10000000, 0x20000000 | 4],        # col 1: link to LCT 0 (replaced below by the last link)
    })
    l3 = s.lct(0, 2, 1, {0: [0xC0000303, 0x40000000 | (PLANE_A + 384 * 300)]})
    lb = s.lct(1, 240, 1, {0: [0x40000000 | PLANE_B]})
    s.wrli(l1, 0, 2, 0x20000000 | l2 << 12 | 0)    # column 2 links to l2 line 0; columns 3-7 still run
    s.wrli(l2, 3, 5, 0x20000000 | l1 << 12 | 5)    # the last link of l2 line 3 wins: l1 stored line 5
    s.llnk(l1, 20, l3, 0)                          # guest line 20 of l1 is stored line 10
    s.flnk(fa, l1, 0)
    s.flnk(fb, lb, 0)
    s.exec(fa, fb)
    s.field()
    s.wrli(lb, 0, 0, 0x10000000)                   # plane B runs on from where it stopped
    s.field(render=False)
    s.field()
    fc = s.fct(1, [0xC3000000])
    s.delete(fc)
    s.exec(fa, fc)                                 # deleted FCT for B: active, nothing runs for B
    s.field()
    s.exec(0, 0)                                   # nothing selected: every row zero
    s.field()


def scene_compose_spans(s):
    """Every line a new mix: all sixteen transparency modes of each plane against colour keys
    with mask colours and RGB555 bits, eight region entries at odd and even positions (one and two
    region sets, flags and factors), weighting factors, mixing and both plane orders, mosaic of
    odd and even factors, CLUT4 at full resolution (no equal pairs) over CLUT7 and RGB555, and
    DYUV under CLUT8."""
    seed = [12345]

    def rnd(n):
        seed[0] = (seed[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return (seed[0] >> 8) % n

    s.mem(PLANE_A, bytes((((i % 384) // 3) * 41 + (i // 384) * 7) & 0xFF for i in range(384 * 241)))
    s.mem(PLANE_B, bytes(((i % 384) * 29 + (i // 384) * 13) & 0xFF for i in range(384 * 240)))
    clut = [((i * 53) % 240 + 8) << 16 | ((i * 97) % 240 + 8) << 8 | ((i * 31) % 240 + 8) for i in range(256)]
    a = []
    for bank in range(4):
        a += clut_load(clut[bank * 64:bank * 64 + 64], bank)
    a += [0xC3000000, 0xC4000000 | clut[40], 0xC7E0E0E0, 0xC6000000 | 0x405020, 0xC9C0E0C0,
          0xCB108080, 0x40000000 | PLANE_A]
    fa = s.fct(0, a)
    fb = s.fct(1, [0x40000000 | PLANE_B])
    rows_a, rows_b = {}, {}
    for ln in range(240):
        group = ln // 48
        ma, mb = ln % 16, (ln * 7 + 3) % 16
        icm = [0x0101, 0x0101, 0x010B if ln % 2 else 0x030B, 0x080501, 0x0B04][group]
        tcr = ma | mb << 8 | (1 << 23 if group == 1 or (group >= 2 and ln & 1) else 0)
        fa_ = 63 if ln % 3 == 0 else rnd(64)
        fb_ = 63 if ln % 4 == 1 else rnd(64)
        mosaic_a = (1 << 23 | (1 + ln % 6)) if group in (2, 4) and ln % 3 else 0
        mosaic_b = (1 << 23 | 3) if group == 2 and ln % 2 else 0
        rows_a[ln] = [0xC0000000 | icm, 0xC1000000 | tcr, 0xC2000000 | (ln >> 1) & 1,
                      0x78000000 | (0x100 if group == 2 else 0), 0xDB000000 | fa_, 0xDC000000 | fb_,
                      0xD9000000 | mosaic_a, 0xDA000000 | mosaic_b]
        entries = []
        for k in range(8):
            x = rnd(780)
            if k == 7 and ln % 5 == 0:
                entries.append(0xD7000000 | x)          # an end entry
                continue
            change = rnd(4) != 0
            entries.append((0xD0 + k) << 24 | int(change) << 23 | rnd(4) << 21 | rnd(2) << 20 |
                           rnd(2) << 16 | rnd(64) << 10 | x | (0 if change else 1 << 21))
        rows_b[ln] = entries
    lct_a = s.lct(0, 240, 1, rows_a)
    lct_b = s.lct(1, 240, 1, rows_b)
    s.flnk(fa, lct_a, 0)
    s.flnk(fb, lct_b, 0)
    s.exec(fa, fb)
    s.field()


SCENES = {
    "clut_methods": scene_clut_methods,
    "rgb555_dyuv": scene_rgb555_dyuv,
    "run_length": scene_run_length,
    "compose": scene_compose,
    "compose_spans": scene_compose_spans,
    "links": scene_links,
}


def testdisc_picture():
    """The finished picture of the test disc's program (tests/testdisc/cdi_kelm.s)."""
    m = Model()
    plane_a, plane_b = 0x200000, 0x280000
    for y in range(240):
        for x in range(384):
            m.ram[plane_a + y * 384 + x] = (x + 2 * y) & 0xFF
            inside = 60 <= y < 180 and 100 <= x < 200
            m.ram[plane_b + y * 384 + x] = 0x10 + y // 8 if inside else 0
    ins = []
    for i in range(256):
        if i % 64 == 0:
            ins.append(0xC3000000 | i // 64)
        ins.append((0x80 + i % 64) << 24 | ((3 * i) & 0xFF) << 16 | ((5 * i) & 0xFF) << 8 | ((7 * i) & 0xFF))
    ins += [0xC3000000, 0xC0000301, 0xC1000108, 0xC6808080, 0x40000000 | plane_a]
    fa = m.create_fct(0, len(ins))
    m.fct[fa]["ins"] = ins
    fb = m.create_fct(1, 1)
    m.fct[fb]["ins"] = [0x40000000 | plane_b]
    lct = m.create_lct(0, 240, 1)
    m.lct[lct]["ins"][120][0] = 0xDB000020
    m.lct[lct]["ins"][200][0] = 0xDB00003F
    m.fct[fa]["lct"], m.fct[fa]["line"] = lct, 0
    m.exec = [fa, fb]
    m.render_field(True)
    return m.frame


def main():
    if sys.argv[1] == "--picture":
        with open(sys.argv[2], "wb") as f:
            f.write(struct.pack("<%dI" % (W * H), *testdisc_picture()))
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, build in SCENES.items():
        s = Scene()
        build(s)
        s.write(os.path.join(out, name + ".scene"))


if __name__ == "__main__":
    main()
