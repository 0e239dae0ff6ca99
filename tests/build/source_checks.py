#!/usr/bin/env python3
"""Rules of the source tree that no running test can see:

- ASCII case folding has one home (runtime/cpu/ascii.h): the C library's
  tolower and toupper depend on the locale and are not used;
- the OS-9 error numbers are defined once (runtime/os9/errors.h): nothing else
  defines or returns a bare error number;
- comments speak of the code, not of how the work on it is organised.

    source_checks.py --source SOURCE_DIR
"""

import argparse
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # leave no cache in the source tree
ARGS = None

CODE_FOLDERS = ["runtime", "host", "guest", "bench"]
ERRORS_HEADER = os.path.join("runtime", "os9", "errors.h")


def sources(folders, suffixes):
    for folder in folders:
        for root, _, files in os.walk(os.path.join(ARGS.source, folder)):
            for name in sorted(files):
                if name.endswith(suffixes):
                    path = os.path.join(root, name)
                    with open(path, encoding="utf-8") as f:
                        yield os.path.relpath(path, ARGS.source), f.read().splitlines()


def code_part(line):
    """The line without its comments (a name in a comment calls nothing)."""
    return re.sub(r"/\*.*?\*/|//.*", "", line)


def findings(pattern, folders, skip=(), suffixes=(".cpp", ".h"), only_top=False, code_only=False):
    found = []
    for rel, lines in sources(folders, suffixes):
        if rel in skip or (only_top and os.sep in rel):
            continue
        for number, line in enumerate(lines, 1):
            if re.search(pattern, code_part(line) if code_only else line):
                found.append(f"{rel}:{number}: {line.strip()}")
    return found


class SourceRules(unittest.TestCase):
    def test_case_folding_is_ascii_only(self):
        self.assertEqual(findings(r"\b(std::)?(tolower|toupper|towlower|towupper)\s*\(", CODE_FOLDERS, code_only=True), [])

    def test_error_numbers_are_defined_once(self):
        # A constant named like an error number, or an error number returned bare.
        defined = findings(r"constexpr\s+\w+\s+(E|ERR)_[A-Z_]+\s*=", ["runtime", "host"], skip=(ERRORS_HEADER,))
        bare = findings(r"return\s+(1[6-9][0-9]|2[0-4][0-9])u?\s*;", ["runtime", "host"])
        self.assertEqual(defined + bare, [])

    def test_comments_speak_of_the_code(self):
        pattern = r"(//|#).*\bissues?\b"
        found = findings(pattern, CODE_FOLDERS + ["tests", "cmake"], suffixes=(".cpp", ".h", ".cmake", ".txt"))
        found += findings(pattern, ["."], only_top=True, suffixes=("CMakeLists.txt",))
        self.assertEqual(found, [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
