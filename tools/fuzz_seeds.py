#!/usr/bin/env python3
"""Writes the committed inputs of the fuzz targets (tests/fuzz/corpus/): a few
seeds per target in the input formats that tests/fuzz/fuzz_*.cpp describe,
and the crafted inputs that once crashed or hung the program. The replay test
runs every one of them; tools/fuzz.sh starts its campaigns from them.

Usage: tools/fuzz_seeds.py <main module file>   (the test disc's CMDS/cdi_kelm,
e.g. build/native/modules/testdisc_cdi_kelm, for the guest-code inputs)
"""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- disc: user data of the sectors from LSN 16 on -------------------------

def record(name, lsn, size, directory=False, fnum=0):
    su = 33 + len(name) + (1 if len(name) % 2 == 0 else 0)
    r = bytearray(su + 10)
    r[0] = len(r)
    r[6:10] = struct.pack(">I", lsn)
    r[14:18] = struct.pack(">I", size)
    r[32] = len(name)
    r[33:33 + len(name)] = name
    if directory:
        r[su + 4] = 0x80
    r[su + 8] = fnum
    return bytes(r)


def sectors(*records_per_sector):
    """User data of LSN 16 (label), 17 (path table) and then the given sectors from 18 on."""
    label = bytearray(2048)
    label[1:6] = b"CD-I "
    label[148:152] = struct.pack(">I", 17)
    table = bytearray(2048)
    table[2:6] = struct.pack(">I", 18)
    out = bytes(label) + bytes(table)
    for recs in records_per_sector:
        s = b"".join(recs) if isinstance(recs, list) else recs
        out += s + bytes(2048 - len(s))
    return out


def disc_seeds():
    basic = sectors(
        [record(b"\0", 18, 2048, True), record(b"\1", 18, 2048, True), record(b"CMDS", 19, 2048, True),
         record(b"readme.txt", 20, 26)],
        [record(b"\0", 19, 2048, True), record(b"prog", 21, 3000, fnum=1)],
        b"Hello from the fuzz disc.\n",
        bytes(range(256)) * 8)
    put("disc", "seed-basic", b"\0" + basic)
    put("disc", "seed-cue", b"\1" + b'FILE "t.bin" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n\0' + basic)
    raw = bytearray(2352 * 18)
    for i in range(18):
        raw[i * 2352 + 1:i * 2352 + 11] = b"\xff" * 10
        raw[i * 2352 + 15] = 0x62  # looks scrambled
    put("disc", "seed-raw", b"\2" + bytes(raw))
    # Two directories claiming the same sector.
    put("disc", "overlapping-directories", b"\0" + sectors(
        [record(b"\0", 18, 2048, True), record(b"A", 19, 4096, True), record(b"B", 20, 2048, True)],
        [record(b"\0", 19, 2048, True)],
        [record(b"X", 21, 10)]))
    # A chain of directories, each claiming 4 GB and pointing at the next.
    chain = [[record(b"\0", 18, 2048, True), record(b"C", 19, 0xFFFFFFFF, True)]]
    for lsn in range(19, 19 + 48):
        chain.append([record(b"C", lsn + 1, 0xFFFFFFFF, True)])
    put("disc", "directory-chain", b"\0" + sectors(*chain))
    # A name that begins with the path separator: no path can name the file.
    put("disc", "name-begins-with-a-slash", b"\0" + sectors([record(b"\0", 18, 2048, True), record(b"/x", 19, 10)]))
    # A file record claiming 4 GB.
    put("disc", "file-claims-4gb", b"\0" + sectors([record(b"\0", 18, 2048, True), record(b"BIG", 19, 0xFFFFFFFF)]))


# --- snapshot: patches on the real snapshot --------------------------------

# The parts of a snapshot (tests/fuzz/fuzz_support.h).
CORE, RAM, KERNEL, VIDEO_TABLES, VIDEO_TAIL, AUDIO_RINGS, AUDIO_STATE, AUDIO_MIX, CD, EXT = range(10)
NEXT_FIELD, NEXT_SECTOR, FIELD_PERIOD, SECTOR_PERIOD = 17376, 17384, 17392, 17400
ALARMS = 16856
PC, TIME, DEADLINE = 64, 80, 88
LIMIT = 1 << 62
# In the video tail: plane A's mosaic factor (after the signal words and the
# display registers), its mosaic switch right behind.
MOSAIC_A = 24 + 1072 + 16
# In the audio mix part: the attenuation (after the queued map, the map
# history and the mix position).
ATTENUATION = 48 + 16 + 8
# In the driver-extension section: the first alarm slot and the next id.
EXT_SLOT0, EXT_NEXT_ID = 20, 276


def patch(section, offset, data):
    return struct.pack("<BIB", section, offset, len(data)) + data


def s64(v):
    return struct.pack("<q", v)


def le32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def alarm(due, period, pid=1, signal=2, ident=1):
    return struct.pack("<IIIIqq", 1, pid, ident, signal, due, period)


def snapshot_seeds():
    put("snapshot", "seed-real", b"\1")
    put("snapshot", "seed-raw", b"\x10" + bytes(64))
    # Each section overwritten from its start (nothing yet: the real one),
    # and an empty patch in each part.
    for k, name in enumerate(["core", "kernel", "video", "audio", "cd", "extensions"]):
        put("snapshot", "seed-raw-" + name, bytes([k << 1]))
    for part, name in [(VIDEO_TABLES, "video-tables"), (VIDEO_TAIL, "video-tail"), (AUDIO_RINGS, "audio-rings"),
                       (AUDIO_STATE, "audio-state"), (AUDIO_MIX, "audio-mix"), (EXT, "extensions")]:
        put("snapshot", "seed-part-" + name, b"\1" + patch(part, 0, b""))
    put("snapshot", "schedule-all-zero", b"\1" + patch(KERNEL, NEXT_FIELD, bytes(32)))
    put("snapshot", "next-field-near-limit-blocked",
        b"\1" + patch(KERNEL, NEXT_FIELD, s64(LIMIT - 10)) + patch(CORE, PC, struct.pack("<I", 0xFFFFFFFC)))
    put("snapshot", "sector-far-behind", b"\1" + patch(KERNEL, NEXT_SECTOR, s64(-LIMIT)))
    put("snapshot", "alarm-far-behind", b"\1" + patch(KERNEL, ALARMS, alarm(-LIMIT, 1)))
    put("snapshot", "field-period-max", b"\1" + patch(KERNEL, FIELD_PERIOD, s64(2**63 - 1)))
    put("snapshot", "alarm-period-max", b"\1" + patch(KERNEL, ALARMS, alarm(300000, 2**63 - 1)))
    put("snapshot", "deadline-far", b"\1" + patch(CORE, DEADLINE, s64(2**63 - 1)))
    put("snapshot", "cd-handle", b"\1" + patch(CD, 0, struct.pack("<I", 5)))
    # The machine's own kinds of state: an alarm due before counter 0, every
    # count; a counter close to its limit with its schedule beside it.
    put("snapshot", "alarm-before-zero-every-count", b"\1" + patch(KERNEL, ALARMS, alarm(-1000, 1)))
    t = LIMIT - 40000
    put("snapshot", "counter-near-limit",
        b"\1" + patch(CORE, TIME, s64(t) + s64(t + 100)) + patch(KERNEL, NEXT_FIELD, s64(t + 100) + s64(t + 200))
        + b"".join(patch(KERNEL, ALARMS + 32 * i, bytes(32)) for i in range(16)))
    # Far along, but short of the limit: the sample index of the counter
    # overflowed 64 bits on the way.
    t = 1 << 61
    put("snapshot", "counter-far-along",
        b"\1" + patch(CORE, TIME, s64(t) + s64(t + 100)) + patch(KERNEL, NEXT_FIELD, s64(t + 100) + s64(t + 200))
        + b"".join(patch(KERNEL, ALARMS + 32 * i, bytes(32)) for i in range(16)))
    # Refused after the core section loaded: registers and memory stay.
    put("snapshot", "good-core-bad-kernel",
        b"\1" + patch(CORE, 0, struct.pack("<I", 0x12345678)) + patch(RAM, 0x1000, b"\xAA" * 64)
        + patch(KERNEL, SECTOR_PERIOD, s64(0)))
    # A system alarm, due at once, whose routine (at 0x7000, its register
    # block at 0x7100) never returns: it used to hold the machine for ever.
    put("snapshot", "extension-alarm-never-returns",
        b"\1" + patch(RAM, 0x7000, bytes.fromhex("60FE")) + patch(RAM, 0x7100 + 66, struct.pack(">I", 0x7000))
        + patch(EXT, EXT_SLOT0, struct.pack("<IIIIqq", 1, 0x10000, 0x7100, 0, 66666, 0))
        + patch(EXT, EXT_NEXT_ID, le32(0x10001)))
    # Attenuation no SC_Atten can set: INT_MIN was negated, far below 0 it
    # gave an infinite gain and NaN samples.
    put("snapshot", "attenuation-int-min", b"\1" + patch(AUDIO_MIX, ATTENUATION, le32(0x80000000)))
    put("snapshot", "attenuation-far-below-zero", b"\1" + patch(AUDIO_MIX, ATTENUATION, le32(-100000) * 4))
    # A mosaic factor no instruction can set overflowed the cell width.
    put("snapshot", "mosaic-factor-2-30", b"\1" + patch(VIDEO_TAIL, MOSAIC_A, le32(0x40000000) + le32(1)))


# --- slot: a real slot file of the film disc's machine, changed ------------

SLOT_HEADER, SLOT_LENGTH, SLOT_CUT, SLOT_PAYLOAD = range(4)


def slot_seeds():
    put("slot", "seed-real", b"")
    put("slot", "seed-header", bytes([SLOT_HEADER, 0, 0]))
    put("slot", "seed-payload", bytes([SLOT_PAYLOAD]) + patch(AUDIO_STATE, 0, b""))
    put("slot", "tag-another-build", bytes([SLOT_HEADER, 40, 2]) + b"99")
    put("slot", "payload-length-huge", bytes([SLOT_LENGTH]) + struct.pack("<Q", 1 << 40))
    put("slot", "cut-in-payload", bytes([SLOT_CUT]) + le32(100000))
    # The slot that entered the record codec's loop head with a code width no
    # call sets (the shifts by it were undefined in C++).
    put("slot", "codec-loop-wide-code",
        bytes([SLOT_PAYLOAD]) + patch(CORE, PC, le32(0x114FD0)) + bytes([SLOT_PAYLOAD])
        + patch(CORE, 16, le32(5)) + bytes([SLOT_PAYLOAD]) + patch(CORE, 24, le32(0x676767FF)))
    # Resampler positions no decoder leaves: far below 0 the sector decoder
    # crashed, a little below 0 or far below it indexed outside its input.
    for name, position in [("far-below-zero", -1e12), ("minus-3", -3.0), ("minus-2e6", -2e6)]:
        put("slot", "resampler-position-" + name,
            bytes([SLOT_PAYLOAD]) + patch(AUDIO_STATE, 0, struct.pack("<d", position)))


# --- entry: the game's translated code entered with any registers -----------

# GuestCpu in the core section: D0-D7, A0-A7 from offset 0, the PC at 64.
D = range(8)
A = range(8, 16)


def regs(**values):
    """Register changes of the entry target: d0=..., a7=... ."""
    out = b""
    for name, value in values.items():
        op = (D if name[0] == "d" else A)[int(name[1])]
        out += bytes([op]) + le32(value)
    return out


def entry_seeds():
    put("entry", "seed-c-start-up", le32(0x100052))
    put("entry", "seed-outside-the-range", le32(0xFFFFFFFF))
    # The record codec's loop heads with a code width no call sets: shifts
    # by it and by the bit counts it leaves were undefined in C++.
    put("entry", "codec-decoder-wide-code", le32(0x114FD0) + regs(d1=6, d4=5, d6=0x676767FF, d7=0xFFFFFFFF))
    put("entry", "codec-encoder-wide-code", le32(0x114EA2) + regs(d1=7, d4=0x676767DE, d6=0x676767FF, d7=14))
    # The band program builder's plane loop at index 4: a shift by 32 (its
    # "buffer" the main module's header at A2 + 24).
    put("entry", "program-builder-plane-4", le32(0x117F32) + regs(d2=4, a2=0x100000 - 24))
    # The band rebuild's line arithmetic at the ends of the 32-bit range (a
    # "band" of zeros below the main module): the line after 0x7FFFFFFF, and
    # the first line less 0x80000000, overflowed as signed C++ numbers.
    zeros = 0xFF000
    put("entry", "band-rebuild-last-line-max", le32(0x117676) + regs(a0=zeros, a3=zeros, a4=zeros, d6=0, d7=0x7FFFFFFF))
    put("entry", "band-rebuild-lct-offset-min", le32(0x1179A4) + regs(a0=zeros, d5=0x80000000))
    # The block copy puts the end-of-call stub's A-line word at the top of
    # memory and returns there: outside any extension call that word yields
    # the reserved address 0xFFFFFFFE, which runs the same word again, step
    # after step through the run loop, without a back-edge. It used to hold
    # the machine for ever. (Its frame: the return address, then the count.)
    frame = 0x9000
    put("entry", "end-of-call-word-at-the-top-loops",
        le32(0x11E3EA) + regs(a7=frame, d0=0xFFFFFE, d1=0x2000)
        + bytes([17]) + patch(RAM, frame, struct.pack(">II", 0xFFFFFE, 2)))
    # The inputs a campaign found that hang: each came to 0xFFFFFFFE after
    # earlier inputs had left that word at the top of memory, above the
    # snapshot's extent (which the targets now put back); on their own they
    # run through.
    put("entry", "campaign-hang-after-the-word-was-left",
        bytes.fromhex("695efff8ff2efaffff3d23048ef16767fffffffff77fff"))
    put("snapshot", "campaign-hang-after-the-word-was-left", bytes.fromhex(
        "0102d8410000000054000000000000000000000000000000000258420000200000000000000000000000000000000000"
        "000000000000000000000000000000027801005800000008ffffff00000001ffff420000200000000000000000000001"
        "000000005000"))


# --- options, serial ---------------------------------------------------------

def other_seeds():
    put("options", "seed", b"; comment\r\nrom=C:\\games\\kelm\r\ncheck_updates=0\r\n\0--headless\n--frames\n3\n--size\n800x600\ngame.cue")
    put("options", "value-missing-at-end", b"\0--frames")
    put("options", "negative-frames-and-dump", b"\0--frames\n-1\n--dump\n-5")
    put("options", "long-rom", b"rom=" + "ж".encode() * 700 + b"\n\0")
    # The parser reads a word up to its first NUL: this is --wav, which would
    # create the file named after it.
    put("options", "wav-with-a-nul", b"\0--wav\0x\nsk_fuzz_wav_from_options")
    put("serial", "seed", bytes([3, 4, 1, 2, 3, 4, 2, 9, 9, 0, 1, 0, 2, 0, 1, 1, 0, 2, 0, 0, 0, 50, 0]))
    put("serial", "deferred-commits", bytes([1, 8]) + bytes(range(8)) + b"\1" + b"\2\0\0" * 20 + b"\0\4\0")


# --- module: patches on the test disc's main module -----------------------

def module_seeds(module):
    entry = struct.unpack(">I", module[0x30:0x34])[0]
    here = 0x100000 + entry

    def at_entry(code):
        return struct.pack("<BHB", 1, 0, len(code)) + code

    put("module", "seed-unchanged", b"")
    put("module", "jmp-a0-to-itself", at_entry(bytes.fromhex("41FAFFFE4ED0")))  # lea *(pc),a0; jmp (a0)
    put("module", "jmp-absolute-to-itself", at_entry(bytes.fromhex("4EF9") + struct.pack(">I", here)))
    put("module", "jmp-above-24-bits", at_entry(bytes.fromhex("4EF9") + struct.pack(">I", 0xFF000000 | here)))
    put("module", "pea-rts-loop", at_entry(bytes.fromhex("4879") + struct.pack(">I", here) + bytes.fromhex("4E75")))
    put("module", "illegal-instruction", at_entry(bytes.fromhex("4AFC")))
    put("module", "header-size-huge", struct.pack("<BHB", 0, 4, 4) + b"\xff\xff\xff\xff")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        module = f.read()
    disc_seeds()
    snapshot_seeds()
    slot_seeds()
    other_seeds()
    entry_seeds()
    module_seeds(module)


if __name__ == "__main__":
    main()
