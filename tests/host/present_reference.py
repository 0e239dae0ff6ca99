"""A CPU model of the Direct3D presenter: where the picture and the blurred
backdrop go in the window, and what each filter computes for a pixel, with the
presenter's constants. Pixels are (r, g, b) floats 0-1; a frame is 768 x 240
values 0x00RRGGBB, rows from the top. The end-to-end tests compare the
program's screenshots with it."""
import math

ASPECT = 4.0 / 3.0


def layout(aspect, width, height):
    """(picture, backdrop): each a (left, top, width, height, u0, v0, du, dv) in pixels of the
    window, or backdrop None when no blur pass is drawn."""
    W, H = float(width), float(height)
    aspect %= 4
    if aspect in (0, 1):
        pw, ph = (H * ASPECT, H) if W / H > ASPECT else (W, W / ASPECT)
    elif aspect == 3:
        pw, ph = (H * ASPECT, H) if H > W / ASPECT else (W, W / ASPECT)
    else:
        pw, ph = W, H
    picture = ((W - pw) / 2, (H - ph) / 2, pw, ph, 0.0, 0.0, 1.0, 1.0)
    backdrop = None
    if aspect == 0 and pw < W - 1:
        cw, ch = (H * ASPECT, H) if H > W / ASPECT else (W, W / ASPECT)
        backdrop = (0.0, 0.0, W, H, (1 - W / cw) / 2, (1 - H / ch) / 2, W / cw, H / ch)
    return picture, backdrop


def clamp(x, lo, hi):
    return lo if x < lo else hi if x > hi else x


def saturate(c):
    return tuple(clamp(v, 0.0, 1.0) for v in c)


def smoothstep(a, b, x):
    t = clamp((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Texture:
    """The frame as the presenter's texture: level 0 and its mip chain (2 x 2 averages, rounded
    to 8 bits per level as the device stores them)."""

    def __init__(self, frame, width=768, height=240):
        level = [[((v >> 16) & 255, (v >> 8) & 255, v & 255) for v in frame[y * width:(y + 1) * width]]
                 for y in range(height)]
        self.levels = [level]
        while width > 1 or height > 1:
            nw, nh = max(width // 2, 1), max(height // 2, 1)
            prev = self.levels[-1]
            nxt = []
            for y in range(nh):
                row = []
                for x in range(nw):
                    ys = {min(2 * y, height - 1), min(2 * y + 1, height - 1)}
                    xs = {min(2 * x, width - 1), min(2 * x + 1, width - 1)}
                    px = [prev[yy][xx] for yy in ys for xx in xs]
                    row.append(tuple(int(sum(p[i] for p in px) / len(px) + 0.5) for i in range(3)))
                nxt.append(row)
            self.levels.append(nxt)
            width, height = nw, nh
        self.w, self.h = len(level[0]), len(level)

    def texel(self, x, y, level=0):
        return tuple(v / 255.0 for v in self.levels[level][int(y)][int(x)])

    def size(self, level):
        return len(self.levels[level][0]), len(self.levels[level])

    def linear(self, u, v, level=0):
        w, h = self.size(level)
        px, py = u * w - 0.5, v * h - 0.5
        ix, iy = math.floor(px), math.floor(py)
        fx, fy = px - ix, py - iy
        x0, x1 = clamp(ix, 0, w - 1), clamp(ix + 1, 0, w - 1)
        y0, y1 = clamp(iy, 0, h - 1), clamp(iy + 1, 0, h - 1)
        top = mix(self.texel(x0, y0, level), self.texel(x1, y0, level), fx)
        bottom = mix(self.texel(x0, y1, level), self.texel(x1, y1, level), fx)
        return mix(top, bottom, fy)

    def nearest(self, u, v):
        return self.texel(clamp(math.floor(u * self.w), 0, self.w - 1), clamp(math.floor(v * self.h), 0, self.h - 1))


def sharp_uv(u, v, ts, out):
    res = []
    for p, t, o in ((u * ts[0], ts[0], out[0]), (v * ts[1], ts[1], out[1])):
        pre = max(math.floor(o / t), 1.0)
        d = p - math.floor(p) - 0.5
        r = 0.5 - 0.5 / pre
        f = (d - clamp(d, -r, r)) * pre + 0.5
        res.append((math.floor(p) + f) / t)
    return res


def bicubic(tex, u, v, ts):
    taps = []
    for p, t in ((u * ts[0], ts[0]), (v * ts[1], ts[1])):
        t1 = math.floor(p - 0.5) + 0.5
        f = p - t1
        w0 = f * (-0.5 + f * (1 - 0.5 * f))
        w1 = 1 + f * f * (-2.5 + 1.5 * f)
        w2 = f * (0.5 + f * (2 - 1.5 * f))
        w3 = f * f * (-0.5 + 0.5 * f)
        taps.append([((t1 - 1) / t, w0), ((t1 + w2 / (w1 + w2)) / t, w1 + w2), ((t1 + 2) / t, w3)])
    c = [0.0, 0.0, 0.0]
    for sy, wy in taps[1]:
        for sx, wx in taps[0]:
            s = tex.linear(sx, sy)
            for i in range(3):
                c[i] += s[i] * wx * wy
    return saturate(c)


def crt(tex, u, v, ts, out, column):
    ty = v * ts[1]
    yc = math.floor(ty) + 0.5
    a = tex.linear(*sharp_uv(u, yc / ts[1], ts, out))
    d = ty - yc
    lum = 0.3 * a[0] + 0.6 * a[1] + 0.1 * a[2]
    width = 6.0 + (2.5 - 6.0) * lum
    beam = math.exp(-d * d * width * 4)
    strength = crt_strength(out[1], ts[1])
    colour = [x * (1 + (1.35 * beam - 1) * strength) for x in a]
    mask = ((1, 0.85, 0.85), (0.85, 1, 0.85), (0.85, 0.85, 1))[column % 3]
    mask = [1 + (m - 1) * strength for m in mask]
    return saturate([colour[i] * mask[i] * (1 + 0.1 * strength) for i in range(3)])


def crt_strength(out_h, tex_h):
    return clamp((out_h / tex_h - 2.5) / 4, 0.0, 1.0)


def yuv_distance(a, b):
    d = [x - y for x, y in zip(a, b)]
    y = 0.299 * d[0] + 0.587 * d[1] + 0.114 * d[2]
    u = -0.169 * d[0] - 0.331 * d[1] + 0.5 * d[2]
    v = 0.5 * d[0] - 0.419 * d[1] - 0.081 * d[2]
    return 48 * abs(y) + 7 * abs(u) + 6 * abs(v)


def cartoon(tex, u, v, ts, out):
    gs = (ts[0] / 2, ts[1])

    def T(px, py):
        px, py = clamp(px, 0, gs[0] - 1), clamp(py, 0, gs[1] - 1)
        return tex.texel(2 * px, py)

    tx, ty = u * gs[0], v * gs[1]
    ex, ey = math.floor(tx), math.floor(ty)
    fx, fy = tx - ex, ty - ey
    sx, sy = (-1 if fx < 0.5 else 1), (-1 if fy < 0.5 else 1)
    fx, fy = (1 - fx if fx < 0.5 else fx), (1 - fy if fy < 0.5 else fy)

    def N(ox, oy):
        return T(ex + sx * ox, ey + sy * oy)

    B, C, D, E, F = N(0, -1), N(1, -1), N(-1, 0), N(0, 0), N(1, 0)
    G, H, I, F4, I4, H5, I5 = N(-1, 1), N(0, 1), N(1, 1), N(2, 0), N(2, 1), N(0, 2), N(1, 2)
    df = yuv_distance
    er = df(E, C) + df(E, G) + df(I, F4) + df(I, H5) + 4 * df(H, F)
    ir = df(H, D) + df(H, I5) + df(F, I4) + df(F, B) + 4 * df(E, I)
    edge = er < ir and df(E, F) > 0.5 and df(E, H) > 0.5
    px = F if df(E, F) <= df(E, H) else H
    k = clamp(gs[1] / max(out[1], 1), 0.04, 0.3)
    a = smoothstep(1.5 - k, 1.5 + k, fx + fy) if edge else 0.0
    c = mix(E, px, a)
    wx = fx - 0.5 if df(E, F) < 10 else 0.0
    wy = fy - 0.5 if df(E, H) < 10 else 0.0
    c = mix(c, F, wx * (1 - a))
    return mix(c, H, wy * (1 - a))


def cartoon_plus(tex, u, v, ts, out):
    c = cartoon(tex, u, v, ts, out)
    stx, sty = 2 / ts[0], 1 / ts[1]
    lx = 0.333 * sum(a - b for a, b in zip(tex.linear(u + stx, v), tex.linear(u - stx, v)))
    ly = 0.333 * sum(a - b for a, b in zip(tex.linear(u, v + sty), tex.linear(u, v - sty)))
    ink = smoothstep(0.12, 0.35, math.sqrt(lx * lx + ly * ly))
    lum = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    c = saturate([lum + (x - lum) * 1.25 for x in c])
    c = [x + (math.floor(x * 6 + 0.5) / 6 - x) * 0.45 for x in c]
    return tuple(x * (1 - 0.65 * ink) for x in c)


def blur(tex, u, v, level, gain):
    w, h = tex.size(level)
    step = (2 ** level / tex.w, 2 ** level / tex.h)
    c, total = [0.0, 0.0, 0.0], 0.0
    for y in range(-2, 3):
        for x in range(-2, 3):
            wt = math.exp(-(x * x + y * y) / 4)
            s = tex.linear(u + x * step[0], v + y * step[1], level)
            for i in range(3):
                c[i] += s[i] * wt
            total += wt
    return tuple(x / total * gain for x in c)


def shade(tex, filter_number, u, v, out, column):
    ts = (tex.w, tex.h)
    if filter_number == 0:
        return tex.linear(*sharp_uv(u, v, ts, out))
    if filter_number == 1:
        return bicubic(tex, u, v, ts)
    if filter_number == 2:
        return crt(tex, u, v, ts, out, column)
    if filter_number == 4:
        return cartoon(tex, u, v, ts, out)
    if filter_number == 5:
        return cartoon_plus(tex, u, v, ts, out)
    return tex.nearest(u, v)


def inside(rect, x, y, margin):
    left, top, w, h = rect[:4]
    return left + margin <= x + 0.5 <= left + w - margin and top + margin <= y + 0.5 <= top + h - margin


def expected_pixel(tex, aspect, filter_number, width, height, x, y):
    """The (r, g, b) the presenter draws at window pixel (x, y) (0-1 floats), or None where the
    pixel lies within a pixel of a rectangle's edge (the rasteriser's choice)."""
    picture, backdrop = layout(aspect, width, height)

    def uv(rect):
        left, top, w, h, u0, v0, du, dv = rect
        return u0 + (x + 0.5 - left) / w * du, v0 + (y + 0.5 - top) / h * dv

    if inside(picture, x, y, 1.0):
        u, v = uv(picture)
        return shade(tex, filter_number, u, v, (picture[2], picture[3]), x)
    if inside(picture, x, y, -1.0):
        return None
    if backdrop is None:
        return (0.0, 0.0, 0.0)
    u, v = uv(backdrop)
    return blur(tex, u, v, min(3, len(tex.levels) - 1), 0.5)


ASPECT_NAMES = ("4:3 + blurred sides", "4:3", "stretch to fill", "zoom to fill width")
FILTER_NAMES = ("sharp", "smooth", "CRT", "nearest", "Cartoon HD", "Cartoon HD+")
