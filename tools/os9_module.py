#!/usr/bin/env python3
"""Build OS-9 68000 memory modules from raw 68000 code, for test discs.

A module is one block of bytes that begins with this header (big-endian):

  offset  size  field
  0x00    u16   sync word 0x4AFC
  0x02    u16   system revision (1)
  0x04    u32   module size in bytes, the 3 CRC bytes at the end included
  0x08    u32   owner (group.user; 0)
  0x0C    u32   offset of the module's name (NUL-terminated text)
  0x10    u16   access permissions (0x0555)
  0x12    u16   type (high byte) and language (low byte); program/object = 0x0101
  0x14    u16   attributes (high byte) and revision (low byte); re-entrant = 0x80
  0x16    u16   edition
  0x18    u32   usage comment offset (0)
  0x1C    u32   symbol table offset (0)
  0x20    14    reserved (0)
  0x2E    u16   header parity: complement of the XOR of the words 0x00-0x2C
  0x30    u32   exec offset (entry point)
  0x34    u32   exception entry offset (0)
  0x38    u32   data size (static storage the process gets)
  0x3C    u32   stack size
  0x40    u32   initialised-data offset, 0 = none
  0x44    u32   relocation-table offset, 0 = none
  0x48          the code, then the name, the initialised data, the
                relocation table, and the 3-byte CRC as the last bytes

Initialised-data block: u32 destination offset in the data area, u32 byte
count, then the bytes; the kernel copies them into the new data area.

Relocation table, all u16: two lists one after the other, the first naming
the long words of the data area that receive the module's address, the
second those that receive the data area's address. Each list is groups of
{high word, count, count x low word} ended by a group {0, 0}; a long word at
data offset (high << 16) + low is named.

The code is placed at 0x48, so code assembled at BASE = load address + 0x48
may use absolute addresses; position-independent code can go anywhere.

Usable as a module (build_module, parse_header) and from the command line:

  os9_module.py -o prog.mod --name prog --code prog.bin --data-size 0x400 \
      --stack-size 0x800 [--entry 0] [--type-lang 0x0101] [--attr-rev 0x8001] \
      [--idata idata.bin --idata-offset 0] [--reloc-module 0x10,0x14] \
      [--reloc-data 0x20]
  os9_module.py --dump prog.mod
"""

import argparse
import struct
import sys

SYNC = 0x4AFC
HEADER_SIZE = 0x48
CODE_OFFSET = HEADER_SIZE
NAME_MAX = 31                          # name bytes the kernel reads
NAME_ENDS = (0x00, 0x0A, 0x0D, 0x20)   # bytes that end a name

TYPE_PROGRAM = 0x01
TYPE_SUBROUTINE = 0x02
TYPE_DATA = 0x04
TYPE_TRAP = 0x0B
LANG_OBJECT = 0x01
ATTR_REENTRANT = 0x80


def crc24(data, crc=0xFFFFFF):
    """The module CRC: x^24 + x^23 + x^6 + x^5 + x + 1, register preset to all ones."""
    for byte in data:
        crc ^= byte << 16
        for _ in range(8):
            crc <<= 1
            if crc & 0x1000000:
                crc ^= 0x1800063
    return crc & 0xFFFFFF


def relocation_table(module_offsets, data_offsets):
    """The two relocation lists for long words at the given data-area offsets."""
    out = bytearray()
    for offsets in (module_offsets, data_offsets):
        groups = {}
        for off in sorted(set(offsets)):
            groups.setdefault(off >> 16, []).append(off & 0xFFFF)
        for high in sorted(groups):
            lows = groups[high]
            out += struct.pack(">HH", high, len(lows))
            out += b"".join(struct.pack(">H", low) for low in lows)
        out += struct.pack(">HH", 0, 0)
    return bytes(out)


def _align(buf, n):
    while len(buf) % n:
        buf.append(0)


def build_module(code, name, *, type_lang=(TYPE_PROGRAM << 8) | LANG_OBJECT,
                 attr_rev=(ATTR_REENTRANT << 8) | 1, edition=1, entry=0,
                 data_size=0, stack_size=0x1000, idata=None, idata_offset=0,
                 reloc_module=(), reloc_data=(), sysrev=1, access=0x0555):
    """Returns the bytes of one module holding `code` (bytes) at offset 0x48.

    entry: the entry point as an offset into the code.
    idata: bytes copied to data-area offset idata_offset at process start.
    reloc_module / reloc_data: data-area offsets of long words that get the
    module's / the data area's address added at process start.
    """
    body = bytearray(HEADER_SIZE)
    body += code
    _align(body, 2)
    name_offset = len(body)
    body += name.encode("latin-1") + b"\0"
    _align(body, 2)
    idata_at = 0
    if idata is not None:
        idata_at = len(body)
        body += struct.pack(">II", idata_offset, len(idata)) + bytes(idata)
        _align(body, 2)
    reloc_at = 0
    if reloc_module or reloc_data:
        reloc_at = len(body)
        body += relocation_table(reloc_module, reloc_data)
    # The CRC's three bytes end the module; keep the whole size even.
    if (len(body) + 3) % 2:
        body.append(0)
    size = len(body) + 3

    struct.pack_into(">HHIIIHHHH", body, 0, SYNC, sysrev, size, 0, name_offset,
                     access, type_lang, attr_rev, edition)
    struct.pack_into(">IIIIII", body, 0x30, CODE_OFFSET + entry, 0, data_size,
                     stack_size, idata_at, reloc_at)
    parity = 0
    for off in range(0, 0x2E, 2):
        parity ^= struct.unpack_from(">H", body, off)[0]
    struct.pack_into(">H", body, 0x2E, parity ^ 0xFFFF)

    crc = crc24(body) ^ 0xFFFFFF
    body += bytes(((crc >> 16) & 0xFF, (crc >> 8) & 0xFF, crc & 0xFF))
    return bytes(body)


def module_name(module, name_offset):
    """The name as the kernel reads it: at the low 24 bits of the name
    offset, at most 31 bytes, ended by NUL, LF, CR or space."""
    start = name_offset & 0xFFFFFF
    end = start
    while end < min(len(module), start + NAME_MAX) and module[end] not in NAME_ENDS:
        end += 1
    return module[start:end].decode("latin-1")


def parse_header(module):
    """The header fields of a module as a dict (for checks and --dump); the
    name is what the kernel registers the module under."""
    (sync, sysrev, size, owner, name_offset, access, type_lang, attr_rev,
     edition) = struct.unpack_from(">HHIIIHHHH", module, 0)
    exec_off, excpt, data_size, stack_size, idata, irefs = struct.unpack_from(">IIIIII", module, 0x30)
    return {
        "sync": sync, "sysrev": sysrev, "size": size, "owner": owner,
        "name_offset": name_offset, "name": module_name(module, name_offset),
        "access": access, "type_lang": type_lang, "attr_rev": attr_rev,
        "edition": edition, "exec": exec_off, "exception": excpt,
        "data_size": data_size, "stack_size": stack_size,
        "idata": idata, "relocation": irefs,
    }


def _int(text):
    return int(text, 0)


def _offsets(text):
    return [int(t, 0) for t in text.split(",") if t.strip()] if text else []


def main(argv=None):
    p = argparse.ArgumentParser(description="Build an OS-9 68000 module from raw code.")
    p.add_argument("-o", "--output", help="module file to write")
    p.add_argument("--code", help="raw 68000 code (objcopy -O binary output)")
    p.add_argument("--name", help="the module's name")
    p.add_argument("--entry", type=_int, default=0, help="entry point as an offset into the code")
    p.add_argument("--type-lang", type=_int, default=0x0101)
    p.add_argument("--attr-rev", type=_int, default=0x8001)
    p.add_argument("--edition", type=_int, default=1)
    p.add_argument("--data-size", type=_int, default=0)
    p.add_argument("--stack-size", type=_int, default=0x1000)
    p.add_argument("--idata", help="file of initialised data")
    p.add_argument("--idata-offset", type=_int, default=0)
    p.add_argument("--reloc-module", type=_offsets, default=[],
                   help="comma-separated data offsets that receive the module address")
    p.add_argument("--reloc-data", type=_offsets, default=[],
                   help="comma-separated data offsets that receive the data-area address")
    p.add_argument("--dump", metavar="MODULE", help="print the header of a module file and stop")
    a = p.parse_args(argv)

    if a.dump:
        with open(a.dump, "rb") as f:
            for k, v in parse_header(f.read()).items():
                print(f"{k:12} {v:#x}" if isinstance(v, int) else f"{k:12} {v}")
        return 0
    if not (a.output and a.code and a.name):
        p.error("-o, --code and --name are required")
    with open(a.code, "rb") as f:
        code = f.read()
    idata = None
    if a.idata:
        with open(a.idata, "rb") as f:
            idata = f.read()
    module = build_module(code, a.name, type_lang=a.type_lang, attr_rev=a.attr_rev,
                          edition=a.edition, entry=a.entry, data_size=a.data_size,
                          stack_size=a.stack_size, idata=idata, idata_offset=a.idata_offset,
                          reloc_module=a.reloc_module, reloc_data=a.reloc_data)
    with open(a.output, "wb") as f:
        f.write(module)
    return 0


if __name__ == "__main__":
    sys.exit(main())
