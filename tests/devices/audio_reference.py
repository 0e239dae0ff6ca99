#!/usr/bin/env python3
"""A reference decoder for CD-i ADPCM and the two resamplers, written
straight from the format, checked sample for sample against the audio
device's own (audio_decode_tool) on seeded random sound groups and sectors.

    audio_reference.py --tool build/.../audio_decode_tool
"""
import argparse
import random
import struct
import subprocess
import sys

K0 = (0, 60, 115, 98)
K1 = (0, 0, -52, -55)


def clamp16(v):
    return max(-32768, min(32767, v))


def stereo(coding):
    return coding & 3 == 1


def eight_bit(coding):
    return (coding >> 4) & 3 == 1


def rate(coding):
    return 18900 if (coding >> 2) & 3 == 1 else 37800


def decode_group(group, coding, hist):
    """One 128-byte group; hist = [[l1, l2], [r1, r2]] is updated. Returns (left, right)."""
    units = 4 if eight_bit(coding) else 8
    decoded = []
    for u in range(units):
        rng = group[4 + u] & 0x0F
        flt = (group[4 + u] >> 4) & 3
        h = hist[1] if stereo(coding) and u % 2 else hist[0]
        out = []
        for j in range(28):
            if eight_bit(coding):
                b = group[16 + 4 * j + u]
                data = (b - 256 if b >= 128 else b) * 256
            else:
                b = group[16 + 4 * j + u // 2]
                nib = b >> 4 if u % 2 else b & 0x0F
                data = (nib - 16 if nib >= 8 else nib) * 4096
            # Python's >> on negative ints is arithmetic, as the format wants.
            s = clamp16((data >> rng) + ((K0[flt] * h[0] + K1[flt] * h[1] + 32) >> 6))
            h[1], h[0] = h[0], s
            out.append(s)
        decoded.append(out)
    if stereo(coding):
        left = [s for k in range(0, units, 2) for s in decoded[k]]
        right = [s for k in range(1, units, 2) for s in decoded[k]]
        return left, right
    mono = [s for unit in decoded for s in unit]
    return mono, list(mono)


def decode_groups(data, coding, hist):
    left, right = [], []
    for at in range(0, len(data) - 127, 128):
        l, r = decode_group(data[at:at + 128], coding, hist)
        left += l
        right += r
    return left, right


def resample_map(left, right, coding):
    n, r = len(left), rate(coding)
    m = int(n * 44100 / r)
    frames = []
    for i in range(m):
        p = i * r / 44100
        k = int(p)
        k1 = k + 1 if k + 1 < n else k
        f = p - k
        frames.append((int(left[k] + (left[k1] - left[k]) * f), int(right[k] + (right[k1] - right[k]) * f)))
    return frames


def resample_stream(sectors):
    """Real-time sectors: one interpolation across sector borders."""
    hist = [[0, 0], [0, 0]]
    position, last = 0.0, (0, 0)
    frames = []
    for sector in sectors:
        coding = sector[19]
        left, right = decode_groups(sector[24:24 + 18 * 128], coding, hist)
        n, step = len(left), rate(coding) / 44100
        p = position
        while p < n:
            i = int(p)
            f = p - i
            el = last[0] if i == 0 else left[i - 1]
            er = last[1] if i == 0 else right[i - 1]
            frames.append((int(el + (left[i] - el) * f), int(er + (right[i] - er) * f)))
            p += step
        position = p - n
        if n:
            last = (left[n - 1], right[n - 1])
    return frames


def random_group(rnd):
    g = bytearray(rnd.getrandbits(8) for _ in range(128))
    # Mostly moderate ranges, so that the filters do their work without
    # every sample hitting the clamp; a few extreme groups still clamp.
    if rnd.random() < 0.8:
        for u in range(8):
            g[4 + u] = (g[4 + u] & 0x30) | rnd.randint(4, 12)
    return bytes(g)


def run_tool(tool, args, data):
    out = subprocess.run([tool] + args, input=data, capture_output=True, check=True).stdout
    return [struct.unpack_from("<hh", out, at) for at in range(0, len(out), 4)]


def first_difference(got, want):
    if len(got) != len(want):
        return f"{len(got)} frames, expected {len(want)}"
    for i, (g, w) in enumerate(zip(got, want)):
        if g != w:
            return f"frame {i}: {g} != {w}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args = parser.parse_args()
    failures = 0
    codings = (0x00, 0x01, 0x04, 0x05, 0x10, 0x11, 0x14, 0x15, 0x3F, 0x2A)
    for seed, coding in enumerate(codings):
        rnd = random.Random(seed)
        data = b"".join(random_group(rnd) for _ in range(24))
        left, right = decode_groups(data, coding, [[0, 0], [0, 0]])
        checks = {
            "groups": (run_tool(args.tool, ["groups", hex(coding)], data), list(zip(left, right))),
            "map": (run_tool(args.tool, ["map", hex(coding)], data), resample_map(left, right, coding)),
        }
        for name, (got, want) in checks.items():
            problem = first_difference(got, want)
            if problem:
                print(f"FAILED {name} coding {coding:#04x} seed {seed}: {problem}")
                failures += 1
    # A real-time stream changing its coding between sectors.
    rnd = random.Random(99)
    sectors = []
    for coding in (0x00, 0x00, 0x04, 0x11, 0x15, 0x01, 0x00):
        sector = bytearray(2352)
        sector[19] = coding
        sector[24:24 + 18 * 128] = b"".join(random_group(rnd) for _ in range(18))
        sectors.append(bytes(sector))
    problem = first_difference(run_tool(args.tool, ["xa"], b"".join(sectors)), resample_stream(sectors))
    if problem:
        print(f"FAILED xa stream: {problem}")
        failures += 1
    print("passed" if not failures else f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
