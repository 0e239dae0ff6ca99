#!/usr/bin/env python3
"""Checks of the test-disc tools that the C++ tests cannot see: what
parse_header reports, and descriptions whose damage would miss the image."""

import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import cdi_master  # noqa: E402
import os9_module  # noqa: E402

CODE = bytes.fromhex("72004e400006")  # moveq #0,d1; trap #0; F$Exit


class ModuleHeader(unittest.TestCase):
    def test_name_is_read_as_the_kernel_reads_it(self):
        forty = "n" * 40
        cases = [
            # (name given, name offset's high byte, name read)
            ("prog", 0x00, "prog"),
            (forty, 0x00, forty[:31]),
            ("two words", 0x00, "two"),
            ("line\rend", 0x00, "line"),
            ("prog", 0xFF, "prog"),  # only the low 24 bits are an offset
        ]
        for given, high, read in cases:
            with self.subTest(given=given, high=high):
                mod = bytearray(os9_module.build_module(CODE, given))
                offset = struct.unpack_from(">I", mod, 0x0C)[0]
                struct.pack_into(">I", mod, 0x0C, (high << 24) | offset)
                self.assertEqual(os9_module.parse_header(bytes(mod))["name"], read)


class DescriptionErrors(unittest.TestCase):
    def master(self, desc):
        with tempfile.TemporaryDirectory() as out:
            return cdi_master.master(desc, out, "t")

    def test_damage_that_would_miss_the_image_is_refused(self):
        entries = [{"file": "X", "text": "x"}]
        bad = [
            {"patches": [{"lsn": 16, "offset": 2040, "hex": "00" * 300}]},  # past the sector
            {"patches": [{"lsn": 16, "raw_offset": 2352, "hex": "00"}]},
            {"patches": [{"lsn": 100000, "hex": "00"}]},                    # past the track
            {"tracks": {"split": [0]}},
            {"tracks": {"split": [20, 20]}},
            {"tracks": {"split": [100000]}},
        ]
        for extra in bad:
            with self.subTest(extra=extra):
                with self.assertRaises(ValueError):
                    self.master(dict(extra, entries=entries))
        # The last byte of a sector and a split inside the track are fine.
        layout = self.master({"entries": entries, "tracks": {"split": [20]},
                              "patches": [{"lsn": 16, "raw_offset": 2351, "hex": "aa"}]})
        self.assertEqual([t["first_lsn"] for t in layout["_tracks"]], [0, 20])


if __name__ == "__main__":
    unittest.main()
