#!/usr/bin/env python3
"""Master small CD-i disc images for tests: a .cue sheet and .bin track files
of raw 2352-byte sectors.

The data track holds, by LSN:
  0-15   empty form-1 sectors (system area)
  16     disc label: record type 1, "CD-I ", version 1, system "CD-RTOS",
         volume name, volume size, block size 2048, path table size and LSN
  17     label terminator (record type 0xFF, "CD-I ")
  18-    the path table (one record per directory, root first)
  then   the directories, breadth first, each in whole sectors
  then   the files, in the order they were added; form-1 files carry their
         file number in every subheader, real-time files carry the file
         number, channel, submode and coding given per sector (an alias
         entry names a second file on the same sectors: interleaved files)
  then   empty form-1 sectors up to min_sectors, if set.
CD-DA tracks follow the data track, each in its own track file.

Raw sector: sync, BCD address (LSN + 150 as minute:second:frame), mode 2,
subheader (file number, channel, submode, coding) twice, 2048 bytes of user
data (form 1) or 2324 (form 2). EDC and ECC bytes are left zero: the runtime
never checks them.

Directory record (numbers big-endian, as the runtime reads them):
  0 length, 1 extended attribute length, 6-9 LSN, 14-17 size, 18-23 date,
  32 name length N, 33 name, then the system-use area at S = 33 + N (+1 when
  N is even): S+0 owner (4 bytes), S+4 attributes (u16, 0x8000 directory),
  S+6 reserved, S+8 file number, S+9 reserved. A directory starts with its
  own record (name byte 0x00) and its parent's (0x01). Records never cross a
  sector's end.

A disc is described by a dict (a JSON file, or a Python file whose describe()
returns the dict); see tools/README.md for every key. From the command line:

  cdi_master.py DESCRIPTION -o OUT_DIR [-n NAME] [--file DISC_PATH=HOST_FILE]...

writes OUT_DIR/NAME.cue and its track files. As a module:

  import cdi_master
  layout = cdi_master.master(description_dict, out_dir, name, base_dir=".")
"""

import argparse
import json
import os
import struct
import sys

SECTOR = 2352
FORM1 = 2048
FORM2 = 2324
SYNC = bytes([0x00] + [0xFF] * 10 + [0x00])

SM_EOR = 0x01
SM_VIDEO = 0x02
SM_AUDIO = 0x04
SM_DATA = 0x08
SM_TRIGGER = 0x10
SM_FORM2 = 0x20
SM_RT = 0x40
SM_EOF = 0x80
SUBMODE_NAMES = {"eor": SM_EOR, "video": SM_VIDEO, "audio": SM_AUDIO, "data": SM_DATA,
                 "trigger": SM_TRIGGER, "form2": SM_FORM2, "rt": SM_RT, "eof": SM_EOF}

ATTR_DIRECTORY = 0x8000
ATTR_FILE_DEFAULT = 0x0555   # read and execute for owner, group and world
ATTR_DIR_DEFAULT = 0x8555

LABEL_LSN = 16
PATH_TABLE_LSN = 18
SYSTEM_USE_SIZE = 10


# ---------------------------------------------------------------------------
# ECMA-130 scrambler
# ---------------------------------------------------------------------------

def scramble_table():
    """2340 bytes for sector bytes 12-2351: x^15 + x + 1, register preset to 1."""
    reg = 1
    out = bytearray()
    for _ in range(2340):
        out.append(reg & 0xFF)
        for _ in range(8):
            fb = (reg ^ (reg >> 1)) & 1
            reg = (reg >> 1) | (fb << 14)
    return bytes(out)


_SCRAMBLE = scramble_table()


def scramble(sector):
    """Applies (or removes) the scrambling of bytes 12-2351; the sync stays."""
    s = bytearray(sector)
    for i, b in enumerate(_SCRAMBLE):
        s[12 + i] ^= b
    return bytes(s)


# ---------------------------------------------------------------------------
# Sectors
# ---------------------------------------------------------------------------

def _bcd(v):
    v %= 100
    return ((v // 10) << 4) | (v % 10)


def raw_sector(lsn, data=b"", *, file_number=0, channel=0, submode=SM_DATA, coding=0):
    """A mode-2 sector; form 2 when submode has bit 5, else form 1."""
    size = FORM2 if submode & SM_FORM2 else FORM1
    if len(data) > size:
        raise ValueError(f"sector payload of {len(data)} bytes exceeds {size}")
    a = lsn + 150
    s = bytearray(SECTOR)
    s[0:12] = SYNC
    s[12:15] = bytes((_bcd(a // 4500), _bcd((a // 75) % 60), _bcd(a % 75)))
    s[15] = 2
    sub = bytes((file_number & 0xFF, channel & 0xFF, submode & 0xFF, coding & 0xFF))
    s[16:20] = sub
    s[20:24] = sub
    s[24:24 + len(data)] = data
    return bytes(s)


def parse_submode(value):
    """An int, or names joined by '|' ("audio|rt|eor")."""
    if isinstance(value, int):
        return value
    sm = 0
    for part in str(value).split("|"):
        part = part.strip().lower()
        if part:
            sm |= SUBMODE_NAMES[part] if part in SUBMODE_NAMES else int(part, 0)
    return sm


# ---------------------------------------------------------------------------
# The tree
# ---------------------------------------------------------------------------

class Node:
    """A directory, file, real-time file or link (a directory record that
    points at an existing directory)."""

    def __init__(self, kind, name, parent, **opts):
        self.kind = kind            # "dir", "file", "rt", "link", "alias"
        self.name = name
        self.parent = parent
        self.children = []
        self.data = b""             # file contents
        self.sectors = []           # rt: [(file number, channel, submode, coding, payload)]
        self.target = None          # link: the target directory; alias: the target file
        self.file_number = opts.get("file_number", 0)
        self.channel = opts.get("channel", 0)
        self.attributes = opts.get("attributes")
        self.record_length = opts.get("record_length")
        self.record_size = opts.get("record_size")
        self.record_lsn = opts.get("record_lsn")
        self.name_bytes = opts.get("name_bytes")
        self.lsn = 0
        self.extent = 0             # bytes a directory occupies (whole sectors)

    def path(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))


class Disc:
    """A CD-i disc under construction. Paths use '/' and no leading slash."""

    def __init__(self, volume="CDI_TEST"):
        self.volume = volume
        self.root = Node("dir", "", None)
        self.cdda = []          # per CD-DA track: raw audio bytes (whole sectors)

    def _find_leaf(self, path):
        folder, _, name = path.rpartition("/")
        d = self._find(folder) if folder else self.root
        if d is None:
            return None
        return next((c for c in d.children if c.name == name and c.kind in ("file", "rt")), None)

    def _find(self, path):
        node = self.root
        for part in [p for p in path.split("/") if p]:
            nxt = next((c for c in node.children if c.name == part and c.kind == "dir"), None)
            if nxt is None:
                return None
            node = nxt
        return node

    def add_dir(self, path, **opts):
        """Adds a directory and any missing parents; returns it."""
        node = self.root
        parts = [p for p in path.split("/") if p]
        for i, part in enumerate(parts):
            nxt = next((c for c in node.children if c.name == part and c.kind == "dir"), None)
            if nxt is None:
                nxt = Node("dir", part, node, **(opts if i == len(parts) - 1 else {}))
                node.children.append(nxt)
            node = nxt
        return node

    def _add_leaf(self, kind, path, **opts):
        folder, _, name = path.rstrip("/").rpartition("/")
        parent = self.add_dir(folder) if folder else self.root
        node = Node(kind, name, parent, **opts)
        parent.children.append(node)
        return node

    def add_file(self, path, data, **opts):
        """A form-1 file. opts: file_number, channel, attributes, and the
        damage knobs record_length, record_size, record_lsn, name_bytes."""
        node = self._add_leaf("file", path, **opts)
        node.data = bytes(data)
        return node

    def add_realtime_file(self, path, sectors, **opts):
        """A file of sectors given one by one: each a dict with channel,
        submode, coding and payload (bytes); form 2 when submode has 0x20."""
        node = self._add_leaf("rt", path, **opts)
        for s in sectors:
            node.sectors.append((s.get("file_number", node.file_number), s.get("channel", 0),
                                 parse_submode(s.get("submode", SM_DATA)), s.get("coding", 0),
                                 bytes(s.get("payload", b""))))
        return node

    def add_alias(self, path, target, **opts):
        """A file record that covers the same sectors as the file `target`,
        with its own name and file number: interleaved files share one run
        of sectors and are told apart by the file number in each subheader
        (give the sectors their numbers with a per-sector file_number)."""
        node = self._add_leaf("alias", path, **opts)
        node.target = target
        return node

    def add_link(self, path, target, **opts):
        """A directory record at `path` that points at directory `target`
        ("" for the root): makes a looped tree."""
        node = self._add_leaf("link", path, **opts)
        node.target = target
        return node

    def add_cdda_track(self, audio):
        """A CD-DA track: raw 16-bit stereo samples, padded to whole sectors."""
        audio = bytes(audio)
        if len(audio) % SECTOR:
            audio += bytes(SECTOR - len(audio) % SECTOR)
        self.cdda.append(audio)

    # -- layout --------------------------------------------------------------

    def directories(self):
        """Breadth first, root first: the path table's order."""
        out, queue = [], [self.root]
        while queue:
            d = queue.pop(0)
            out.append(d)
            queue += [c for c in d.children if c.kind == "dir"]
        return out

    def leaves(self):
        """Files and real-time files in walk order (depth first, record order)."""
        out = []

        def walk(d):
            for c in d.children:
                if c.kind in ("file", "rt"):
                    out.append(c)
                elif c.kind == "dir":
                    walk(c)
        walk(self.root)
        return out


def _record(node, name, lsn, size, attributes, file_number, length=None):
    name = bytes(name)
    n = len(name)
    s = 33 + n + (1 if n % 2 == 0 else 0)
    rec = bytearray(s + SYSTEM_USE_SIZE)
    rec[6:10] = struct.pack(">I", lsn & 0xFFFFFFFF)
    rec[14:18] = struct.pack(">I", size & 0xFFFFFFFF)
    rec[18:24] = bytes((95, 12, 14, 0, 0, 0))   # 1995-12-14 00:00:00
    rec[30:32] = struct.pack(">H", 1)
    rec[32] = n
    rec[33:33 + n] = name
    rec[s + 4:s + 6] = struct.pack(">H", attributes & 0xFFFF)
    rec[s + 8] = file_number & 0xFF
    if length is not None:
        rec = rec[:length] + bytes(max(0, length - len(rec)))
    if len(rec) > 255:
        raise ValueError(f"directory record for {name!r} is {len(rec)} bytes")
    rec[0] = len(rec)
    return bytes(rec)


def _node_record(node, disc):
    name = node.name_bytes if node.name_bytes is not None else node.name.encode("latin-1")
    if node.kind == "dir":
        lsn, size, attr = node.lsn, node.extent, ATTR_DIR_DEFAULT
    elif node.kind == "link":
        target = disc._find(node.target)
        if target is None:
            raise ValueError(f"link {node.path()} names no directory {node.target!r}")
        lsn, size, attr = target.lsn, target.extent, ATTR_DIR_DEFAULT
    elif node.kind == "alias":
        target = disc._find_leaf(node.target)
        if target is None:
            raise ValueError(f"alias {node.path()} names no file {node.target!r}")
        size = len(target.sectors) * FORM1 if target.kind == "rt" else len(target.data)
        lsn, attr = target.lsn, ATTR_FILE_DEFAULT
    elif node.kind == "rt":
        lsn, size, attr = node.lsn, len(node.sectors) * FORM1, ATTR_FILE_DEFAULT
    else:
        lsn, size, attr = node.lsn, len(node.data), ATTR_FILE_DEFAULT
    if node.attributes is not None:
        attr = node.attributes
    if node.record_lsn is not None:
        lsn = node.record_lsn
    if node.record_size is not None:
        size = node.record_size
    return _record(node, name, lsn, size, attr, node.file_number, node.record_length)


def _pack_records(records):
    """Records into 2048-byte sectors, none crossing a sector's end."""
    sectors, cur = [], bytearray()
    for r in records:
        if len(cur) + len(r) > FORM1:
            sectors.append(bytes(cur))
            cur = bytearray()
        cur += r
    sectors.append(bytes(cur))
    return sectors


def _dir_records(d, disc):
    parent = d.parent if d.parent is not None else d
    recs = [_record(d, b"\x00", d.lsn, d.extent, ATTR_DIR_DEFAULT, 0),
            _record(parent, b"\x01", parent.lsn, parent.extent, ATTR_DIR_DEFAULT, 0)]
    recs += [_node_record(c, disc) for c in d.children]
    return recs


def _path_table(dirs):
    index = {id(d): i + 1 for i, d in enumerate(dirs)}
    out = bytearray()
    for d in dirs:
        name = d.name.encode("latin-1") if d.parent is not None else b"\x00"
        parent = index[id(d.parent)] if d.parent is not None else 1
        out += bytes((len(name), 0)) + struct.pack(">IH", d.lsn, parent) + name
        if len(name) % 2:
            out.append(0)
    return bytes(out)


def _label(volume, total_sectors, path_table_size):
    b = bytearray(FORM1)
    b[0] = 1
    b[1:6] = b"CD-I "
    b[6] = 1
    b[8:40] = b"CD-RTOS".ljust(32)
    b[40:72] = volume.encode("latin-1")[:32].ljust(32)
    b[84:88] = struct.pack(">I", total_sectors)
    b[122:124] = struct.pack(">H", 1)
    b[126:128] = struct.pack(">H", 1)
    b[130:132] = struct.pack(">H", FORM1)
    b[136:140] = struct.pack(">I", path_table_size)
    b[148:152] = struct.pack(">I", PATH_TABLE_LSN)
    return bytes(b)


def _chunks(data, size):
    return [data[i:i + size] for i in range(0, len(data), size)] or [b""]


def build_data_track(disc, min_sectors=0):
    """Lays the disc out and returns (list of raw sectors, layout dict)."""
    dirs = disc.directories()
    # Directory sizes depend only on their records' lengths, not on LSNs.
    for d in dirs:
        d.extent = FORM1 * len(_pack_records(_dir_records(d, disc)))
    pt_size = len(_path_table(dirs))
    lsn = PATH_TABLE_LSN + (pt_size + FORM1 - 1) // FORM1
    for d in dirs:
        d.lsn = lsn
        lsn += d.extent // FORM1
    for f in disc.leaves():
        f.lsn = lsn
        lsn += len(f.sectors) if f.kind == "rt" else max(1, (len(f.data) + FORM1 - 1) // FORM1)
    total = max(lsn, min_sectors)

    sectors = []
    for i in range(LABEL_LSN):
        sectors.append(raw_sector(i))
    sectors.append(raw_sector(LABEL_LSN, _label(disc.volume, total, pt_size),
                              submode=SM_DATA | SM_EOR))
    sectors.append(raw_sector(LABEL_LSN + 1, bytes((0xFF,)) + b"CD-I " + bytes((1,)),
                              submode=SM_DATA | SM_EOR | SM_EOF))
    pt = _chunks(_path_table(dirs), FORM1)
    for i, chunk in enumerate(pt):
        last = i == len(pt) - 1
        sectors.append(raw_sector(len(sectors), chunk,
                                  submode=SM_DATA | (SM_EOR | SM_EOF if last else 0)))
    layout = {}
    for d in dirs:
        assert len(sectors) == d.lsn
        packed = _pack_records(_dir_records(d, disc))
        for i, chunk in enumerate(packed):
            last = i == len(packed) - 1
            sectors.append(raw_sector(len(sectors), chunk,
                                      submode=SM_DATA | (SM_EOR | SM_EOF if last else 0)))
        layout[d.path()] = {"lsn": d.lsn, "size": d.extent, "sectors": len(packed), "dir": True}
    for f in disc.leaves():
        assert len(sectors) == f.lsn
        if f.kind == "rt":
            for fn, ch, sm, ci, payload in f.sectors:
                sectors.append(raw_sector(len(sectors), payload, file_number=fn,
                                          channel=ch, submode=sm, coding=ci))
            count, size = len(f.sectors), len(f.sectors) * FORM1
        else:
            chunks = _chunks(f.data, FORM1)
            for i, chunk in enumerate(chunks):
                last = i == len(chunks) - 1
                sectors.append(raw_sector(len(sectors), chunk, file_number=f.file_number,
                                          channel=f.channel,
                                          submode=SM_DATA | (SM_EOR | SM_EOF if last else 0)))
            count, size = len(chunks), len(f.data)
        layout[f.path()] = {"lsn": f.lsn, "size": size, "sectors": count,
                            "file_number": f.file_number}
    while len(sectors) < total:
        sectors.append(raw_sector(len(sectors)))
    return sectors, layout


# ---------------------------------------------------------------------------
# Descriptions
# ---------------------------------------------------------------------------

def _payload(item, base_dir, size_hint=None):
    """File or sector contents from one of: data (bytes), text, hex, source
    (host file), module (build an OS-9 module), or size with fill/pattern."""
    if "data" in item:
        return bytes(item["data"])
    if "text" in item:
        return item["text"].encode("latin-1")
    if "hex" in item:
        return bytes.fromhex(item["hex"])
    if "source" in item:
        sources = item["source"] if isinstance(item["source"], list) else [item["source"]]
        out = bytearray()
        for src in sources:
            with open(os.path.join(base_dir, src), "rb") as fh:
                out += fh.read()
            while len(out) % item.get("align", 1):
                out.append(0)
        return bytes(out)
    if "module" in item:
        sys.dont_write_bytecode = True   # leave no cache in the source tree
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import os9_module
        m = dict(item["module"])
        with open(os.path.join(base_dir, m.pop("code")), "rb") as fh:
            code = fh.read()
        name = m.pop("name")
        if "idata_hex" in m:
            m["idata"] = bytes.fromhex(m.pop("idata_hex"))
        return os9_module.build_module(code, name, **m)
    size = item.get("size", size_hint if size_hint is not None else 0)
    if "fill" in item:
        return bytes([item["fill"] & 0xFF]) * size
    # Default pattern: byte i holds (i + seed) mod 251, so every offset is checkable.
    seed = item.get("seed", 0)
    return bytes(((i + seed) % 251) for i in range(size))


def _rt_sectors(item, base_dir):
    out = []
    index = 0
    for group in item:
        for _ in range(group.get("count", 1)):
            sm = parse_submode(group.get("submode", SM_DATA))
            size = FORM2 if sm & SM_FORM2 else FORM1
            if any(k in group for k in ("data", "text", "hex", "source", "fill")):
                payload = _payload(group, base_dir, size)
            else:
                # Default: the sector's index in the file, then that index's low byte.
                payload = struct.pack(">I", index) + bytes([index & 0xFF]) * (size - 4)
            sector = {"channel": group.get("channel", 0), "submode": sm,
                      "coding": group.get("coding", 0), "payload": payload[:size]}
            if "file_number" in group:
                sector["file_number"] = group["file_number"]
            out.append(sector)
            index += 1
    return out


ENTRY_OPTIONS = ("file_number", "channel", "attributes", "record_length", "record_size",
                 "record_lsn")


def disc_from_description(desc, base_dir=".", files=None):
    """A Disc from a description dict; `files` maps disc paths to host files
    that replace or add form-1 files."""
    disc = Disc(desc.get("volume", "CDI_TEST"))
    files = dict(files or {})
    for e in desc.get("entries", []):
        opts = {k: e[k] for k in ENTRY_OPTIONS if k in e}
        if "name_hex" in e:
            opts["name_bytes"] = bytes.fromhex(e["name_hex"])
        if "dir" in e:
            disc.add_dir(e["dir"], **opts)
        elif "link" in e:
            disc.add_link(e["link"], e.get("target", ""), **opts)
        elif "alias" in e:
            disc.add_alias(e["alias"], e["target"], **opts)
        elif "realtime" in e:
            disc.add_realtime_file(e["realtime"], _rt_sectors(e.get("sectors", []), base_dir), **opts)
        elif "file" in e:
            if e["file"] in files:
                with open(files.pop(e["file"]), "rb") as fh:
                    data = fh.read()
            else:
                data = _payload(e, base_dir)
            disc.add_file(e["file"], data, **opts)
        else:
            raise ValueError(f"entry without dir, file, realtime, alias or link: {e}")
    for path, host in files.items():
        with open(host, "rb") as fh:
            disc.add_file(path, fh.read())
    for t in desc.get("tracks", {}).get("cdda", []):
        disc.add_cdda_track(_payload(t, base_dir, t.get("sectors", 1) * SECTOR))
    return disc


def _apply_patches(sectors, patches, layout):
    for p in patches:
        if "lsn" in p:
            lsn = p["lsn"]
        else:
            key = p.get("dir", p.get("file"))
            if key not in layout:
                raise ValueError(f"patch names nothing on the disc: {p}")
            lsn = layout[key]["lsn"]
        lsn += p.get("sector", 0)
        at = p["raw_offset"] if "raw_offset" in p else 24 + p.get("offset", 0)
        data = bytes.fromhex(p["hex"]) if "hex" in p else bytes([p["fill"]]) * p["count"]
        # A patch that missed its sector would leave the damage it describes
        # out of the image without a word.
        if not 0 <= lsn < len(sectors) or at < 0 or at + len(data) > SECTOR:
            raise ValueError(f"patch lies outside the data track's sectors: {p}")
        s = bytearray(sectors[lsn])
        s[at:at + len(data)] = data
        sectors[lsn] = bytes(s)


def master(desc, out_dir, name, base_dir=".", files=None):
    """Writes OUT_DIR/NAME.cue and its track files; returns the layout:
    {disc path: {lsn, size, sectors, ...}, "_tracks": [{file, first_lsn, sectors}]}."""
    disc = desc if isinstance(desc, Disc) else disc_from_description(desc, base_dir, files)
    item = {} if isinstance(desc, Disc) else desc
    tracks = item.get("tracks", {})
    cue = item.get("cue", {})

    sectors, layout = build_data_track(disc, tracks.get("min_sectors", 0))

    scr = tracks.get("scramble", False)
    if scr:
        lsns = range(len(sectors)) if scr is True else scr
        for lsn in lsns:
            sectors[lsn] = scramble(sectors[lsn])
    _apply_patches(sectors, item.get("patches", []), layout)

    # Track files: the data track, split where asked, then each CD-DA track.
    bounds = [0] + sorted(tracks.get("split", [])) + [len(sectors)]
    if any(a >= b for a, b in zip(bounds, bounds[1:])):
        raise ValueError(f"split LSNs must lie inside the data track of {len(sectors)} sectors, "
                         f"each once: {tracks.get('split')}")
    pieces = [b"".join(sectors[a:b]) for a, b in zip(bounds, bounds[1:])]
    if tracks.get("tail_bytes"):
        pieces[-1] += bytes(tracks["tail_bytes"])
    kinds = ["MODE2/2352"] * len(pieces) + ["AUDIO"] * len(disc.cdda)
    pieces += disc.cdda
    names = list(tracks.get("names", []))
    for i in range(len(names), len(pieces)):
        names.append(f"{name}.bin" if len(pieces) == 1 else f"{name}_{i + 1:02d}.bin")

    os.makedirs(out_dir, exist_ok=True)
    first = 0
    layout["_tracks"] = []
    for fname, data in zip(names, pieces):
        with open(os.path.join(out_dir, fname), "wb") as fh:
            fh.write(data)
        layout["_tracks"].append({"file": fname, "first_lsn": first, "sectors": len(data) // SECTOR})
        first += len(data) // SECTOR

    nl = "\r\n" if cue.get("crlf") else "\n"
    lines = list(cue.get("head", []))
    for i, (fname, kind) in enumerate(zip(names, kinds)):
        ref = os.path.abspath(os.path.join(out_dir, fname)) if cue.get("absolute") else fname
        ref = f'"{ref}"' if cue.get("quote", True) else ref
        lines += [f"FILE {ref} BINARY", f"  TRACK {i + 1:02d} {kind}", "    INDEX 01 00:00:00"]
    lines += list(cue.get("tail", []))
    with open(os.path.join(out_dir, f"{name}.cue"), "w", newline="") as fh:
        fh.write(nl.join(lines) + nl)
    return layout


def load_description(path):
    """A JSON description, or a Python file whose describe() returns one."""
    if path.endswith(".py"):
        scope = {"__file__": path, "__name__": "disc_description"}
        with open(path) as fh:
            exec(compile(fh.read(), path, "exec"), scope)
        return scope["describe"]()
    with open(path) as fh:
        return json.load(fh)


def main(argv=None):
    p = argparse.ArgumentParser(description="Master a CD-i test disc image (.cue + .bin).")
    p.add_argument("description", help="JSON description, or a .py file with describe()")
    p.add_argument("-o", "--out-dir", required=True)
    p.add_argument("-n", "--name", help="base name of the .cue (default: the description's)")
    p.add_argument("--file", action="append", default=[], metavar="DISC_PATH=HOST_FILE",
                   help="put a host file on the disc (replaces an entry of that path)")
    p.add_argument("--layout", action="store_true", help="print where everything went")
    a = p.parse_args(argv)

    desc = load_description(a.description)
    name = a.name or os.path.splitext(os.path.basename(a.description))[0]
    files = dict(f.split("=", 1) for f in a.file)
    layout = master(desc, a.out_dir, name, os.path.dirname(os.path.abspath(a.description)), files)
    if a.layout:
        print(json.dumps(layout, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
