"""A test-only encoder of the compiled-sprite form: from an image (or a
footprint) to the 68000 routine the game's generator makes of it, as GNU as
source, with the figures the routine must show.

The draw form: rows top to bottom, runs left to right; each run split into
stores by address parity (an odd address takes a byte; an even one a long
while 4 or more pixels remain, a word for 2 or 3, a byte for 1); a run of
one store, or of two stores without a long, is drawn with displacement
stores (d16(A0)); any other run is a chain: LEA d16(A0),A0 onto its first
pixel (none when A0 is there already), post-increment stores, the last one
through (A0) (a byte-word-byte chain ends post-incremented too). RTS ends
it.

The erase form: per footprint row, each group of consecutive longs is one
MOVEM.L of the first registers of the sequence (D0-D6, A3, A4, or from D2
where asked) at 384 x row + the group's column; a single long is MOVE.L
D1. A group at displacement 0 is stored through (A0), except in the erases
whose registers start at D2, which keep a d16 word of 0 (so the lengths of
the module's routines come out: 0x10951C and 0x10FC4A against 0x109660 and
0x109A9C). A draw's displacement store at displacement 0 goes through (A0)
(the upper right quarter disc's lengths, 124 and 146 bytes, need it) and
counts as no displacement store. GNU as would shorten "0(a0)" to "(a0)",
so the erases' zero words are spelled as words.

Images are dicts {(x, y): colour}, x and y cell coordinates.
"""

LINE = 384
REGISTERS = ["d0", "d1", "d2", "d3", "d4", "d5", "d6", "a3", "a4"]
MASK_BIT = {"d%d" % n: n for n in range(8)}
MASK_BIT.update({"a%d" % n: 8 + n for n in range(8)})


class Routine:
    """One routine: its source lines and its figures."""

    def __init__(self):
        self.lines = []
        self.instructions = 0
        self.code_bytes = 0
        self.stores = {1: 0, 2: 0, 4: 0}
        self.displacement_stores = 0
        self.a0_moves = 0
        self.a0_exit = 0
        self.written = {}  # offset from entry A0 -> value (draws); offset -> register (erases)

    def emit(self, text, size):
        self.lines.append("        " + text)
        self.instructions += 1
        self.code_bytes += size


SIZE_LETTER = {1: "b", 2: "w", 4: "l"}


def immediate_size(bytes_):
    return 2 if bytes_ < 4 else 4


def split_run(start_offset, odd, colours):
    """The stores of one run: [(offset from entry, size, [colours])]."""
    stores = []
    i = 0
    while i < len(colours):
        address = start_offset + i + (1 if odd else 0)
        left = len(colours) - i
        if address & 1:
            size = 1
        elif left >= 4:
            size = 4
        elif left >= 2:
            size = 2
        else:
            size = 1
        stores.append((start_offset + i, size, colours[i:i + size]))
        i += size
    return stores


def runs(image):
    """[(y, x0, [colours])] in drawing order."""
    out = []
    for y in sorted({y for (_, y) in image}):
        xs = sorted(x for (x, yy) in image if yy == y)
        run = [xs[0]]
        for x in xs[1:]:
            if x == run[-1] + 1:
                run.append(x)
            else:
                out.append((y, run[0], [image[(c, y)] for c in run]))
                run = [x]
        out.append((y, run[0], [image[(c, y)] for c in run]))
    return out


def value_of(colours):
    v = 0
    for c in colours:
        v = v << 8 | c
    return v


def encode_draw(image, odd):
    """The draw routine of `image` for an odd or an even destination."""
    r = Routine()
    a0 = 0
    for (y, x0, colours) in runs(image):
        stores = split_run(y * LINE + x0, odd, colours)
        sizes = [s for (_, s, _) in stores]
        chain = not (len(stores) == 1 or (len(stores) == 2 and 4 not in sizes))
        if not chain:
            for (offset, size, cs) in stores:
                d = offset - a0
                v = value_of(cs)
                if d == 0:
                    r.emit("move.%s #0x%x,(%%a0)" % (SIZE_LETTER[size], v), 2 + immediate_size(size))
                else:
                    r.emit("move.%s #0x%x,%d(%%a0)" % (SIZE_LETTER[size], v, d), 2 + immediate_size(size) + 2)
                    r.displacement_stores += 1
                r.stores[size] += 1
                for i, c in enumerate(cs):
                    r.written[offset + i] = c
            continue
        first = stores[0][0]
        if a0 != first:
            r.emit("lea %d(%%a0),%%a0" % (first - a0), 4)
            r.a0_moves += 1
            a0 = first
        bwb = sizes == [1, 2, 1]
        for i, (offset, size, cs) in enumerate(stores):
            v = value_of(cs)
            last = i == len(stores) - 1
            if last and not bwb:
                r.emit("move.%s #0x%x,(%%a0)" % (SIZE_LETTER[size], v), 2 + immediate_size(size))
            else:
                r.emit("move.%s #0x%x,(%%a0)+" % (SIZE_LETTER[size], v), 2 + immediate_size(size))
                a0 += size
            r.stores[size] += 1
            for j, c in enumerate(cs):
                r.written[offset + j] = c
    r.emit("rts", 2)
    r.a0_exit = a0
    return r


def parse_footprint(footprint):
    """'rows=c0-c1,c0-c1; ...' -> [(row, first column, longs)] in row order."""
    groups = []
    for part in footprint.split(";"):
        part = part.strip()
        if not part:
            continue
        rows, columns = part.split("=")
        r0, _, r1 = rows.partition("-")
        for row in range(int(r0), int(r1 or r0) + 1):
            for span in columns.split(","):
                c0, c1 = (int(v) for v in span.split("-"))
                assert c0 % 4 == 0 and (c1 + 1) % 4 == 0, span
                groups.append((row, c0, (c1 + 1 - c0) // 4))
    return sorted(groups)


def footprint_of(images, even_only=False):
    """The footprint rule: per row, the longs holding a pixel of any image at
    column c (or, unless even_only, c + 1); consecutive longs form a group."""
    longs = {}
    for image in images:
        for (x, y) in image:
            for c in ([x] if even_only else [x, x + 1]):
                longs.setdefault(y, set()).add(c // 4)
    groups = []
    for y in sorted(longs):
        ks = sorted(longs[y])
        start = prev = ks[0]
        for k in ks[1:] + [None]:
            if k is not None and k == prev + 1:
                prev = k
                continue
            groups.append((y, start * 4, prev - start + 1))
            if k is not None:
                start = prev = k
    return groups


def encode_erase(groups, first_register=0):
    """The erase routine of footprint groups [(row, column, longs)]."""
    r = Routine()
    for (row, column, longs) in groups:
        d = row * LINE + column
        if longs == 1:
            regs = ["d1"]
            if d == 0 and first_register == 0:
                r.emit("move.l %d1,(%a0)", 2)
            elif d == 0:
                r.emit(".word 0x2141, 0", 4)
            else:
                r.emit("move.l %%d1,%d(%%a0)" % d, 4)
        else:
            regs = REGISTERS[first_register:first_register + longs]
            mask = sum(1 << MASK_BIT[x] for x in regs)
            if d == 0 and first_register == 0:
                r.emit("movem.l %s,(%%a0)" % "/".join("%" + x for x in regs), 4)
            elif d == 0:
                r.emit(".word 0x48e8, 0x%04x, 0" % mask, 6)
            else:
                r.emit("movem.l %s,%d(%%a0)" % ("/".join("%" + x for x in regs), d), 6)
        for i, reg in enumerate(regs):
            for j in range(4):
                r.written[d + 4 * i + j] = reg
    r.emit("rts", 2)
    return r


def grid(rows, legend, top=0, left=0):
    """An image from text rows ('.' transparent) through a legend."""
    image = {}
    for y, text in enumerate(rows):
        for x, ch in enumerate(text):
            if ch != ".":
                image[(left + x, top + y)] = legend[ch]
    return image
