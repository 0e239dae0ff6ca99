#!/usr/bin/env python3
"""Checks what the compiler cannot see in translated guest functions: that
their blocks are written in the order of their block list, so that falling
from one block into the next is what the guest does, and that every branch
goes the way its form says.

    guest_lint.py [PATH ...]

PATH is a file or a folder (searched for .cpp and .h files); the default is
the guest/ folder of this checkout. Each function runs from its
GUEST_FUNCTION line to the first line that is a closing brace alone. Inside it:

- the AT(...) blocks appear in the order of the rows of its block list;
- GOTO(t) in the block at h goes forward (t > h): a branch back must be
  LOOP, which tests the deadline;
- LOOP(t) and LOOP_OUT(t) go back (t <= h): a forward branch never tests
  the deadline;
- JUMP(func_x), JUMP_AT(func_x, t) and a returned address (return 0x...;)
  go forward (x > h, t > h): a branch back out of the function must be
  LOOP_OUT;
- every AT stands at the top level of the function's body, and no C++
  local is declared there: a local lives only in braces inside one block,
  so nothing but guest registers and memory crosses an entry.

TAIL_BLOCKS(...) in a body stands for the blocks of the shared tails it
names (guest/guest_tail.h), read from the file and the headers it includes,
and is checked as if they were written there.

Every finding is printed as "path:line: message"; the exit status is 1 when
there is any.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guest_marks import block_lists, source_files, tail_definitions, tail_names  # noqa: E402

FUNCTION = re.compile(r"^\s*GUEST_FUNCTION\(\s*(func_[0-9a-f]{6})\s*,\s*FUNC_([0-9A-F]{6})_BLOCKS\s*\)")
TOKEN = re.compile(r"\b(AT|GOTO|LOOP|LOOP_OUT)\(\s*(0x[0-9A-Fa-f]+)\s*\)"
                   r"|\bJUMP\(\s*func_([0-9a-f]{6})\s*\)|\bJUMP_AT\(\s*func_[0-9a-f]{6}\s*,\s*(0x[0-9A-Fa-f]+)\s*\)"
                   r"|\breturn\s+(0x[0-9A-Fa-f]+)\s*;")
ANY_FUNCTION = re.compile(r"^\s*GUEST_FUNCTION\(")
TAIL_BLOCKS = re.compile(r"^\s*TAIL_BLOCKS\(([^)]*)\)\s*$")
# A declaration of a C++ local: a type, a name, then ; = , [ ( or {.
LOCAL = re.compile(r"^\s*(?:static\s+|const\s+|constexpr\s+)*"
                   r"(?:u8|u16|u32|u64|s8|s16|s32|s64|int|unsigned|long|short|char|bool|auto|size_t)"
                   r"\b[\s*&]+\w+\s*[;=,\[({]")
BACK = "a branch back out of the function is LOOP_OUT, which tests the deadline"


def strip_comments(line, in_block):
    """The line without comments; in_block tells whether a /* */ comment is
    open at its start. Returns (text, in_block at its end)."""
    out = ""
    i = 0
    while i < len(line):
        if in_block:
            end = line.find("*/", i)
            if end < 0:
                return out, True
            i, in_block = end + 2, False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_block, i = True, i + 2
        else:
            out += line[i]
            i += 1
    return out, in_block


def check_file(path, shown):
    findings = []
    lists = {name: rows for name, rows in block_lists(path)}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    numbers = list(range(len(lines)))  # the source line of each line
    if any(TAIL_BLOCKS.match(line) for line in lines):
        tails = tail_definitions(path)
        expanded, numbers = [], []
        for number, line in enumerate(lines):
            use = TAIL_BLOCKS.match(line)
            if not use:
                expanded.append(line)
                numbers.append(number)
                continue
            for name in tail_names(use.group(1)):
                if name not in tails:
                    findings.append("%s:%d: no definition of the shared tail %s" % (shown, number + 1, name))
                    continue
                _, address, _, _, statements = tails[name]
                for text in ["AT(0x%06X)" % address] + statements.split("\n"):
                    expanded.append(text)
                    numbers.append(number)
        lines = expanded
    i = 0
    while i < len(lines):
        m = FUNCTION.match(lines[i])
        if not m:
            if ANY_FUNCTION.match(lines[i]):
                findings.append("%s:%d: GUEST_FUNCTION(func_xxxxxx, FUNC_XXXXXX_BLOCKS) is how a "
                                "translated function is defined" % (shown, numbers[i] + 1))
            i += 1
            continue
        name, blocks = m.group(1), "func_" + m.group(2).lower()
        rows = lists.get(blocks)
        if rows is None:
            findings.append("%s:%d: %s: no block list FUNC_%s_BLOCKS in this file"
                            % (shown, numbers[i] + 1, name, m.group(2)))
            i += 1
            continue
        order = [address for _, address, _, _, _ in rows]
        seen = []
        here = None
        in_block = False
        depth = lines[i].count("{") - lines[i].count("}")  # 1 inside the function's body
        i += 1
        while i < len(lines) and lines[i].rstrip() != "}":
            text, in_block = strip_comments(lines[i], in_block)
            where = "%s:%d: %s" % (shown, numbers[i] + 1, name)
            if depth == 1 and LOCAL.match(text):
                findings.append("%s: a C++ local at the function's top level outlives its block; "
                                "keep what crosses an entry in guest registers or memory, and "
                                "locals in braces inside one block" % where)
            for t in TOKEN.finditer(text):
                at_depth = depth + text[:t.start()].count("{") - text[:t.start()].count("}")
                if t.group(1) == "AT":
                    here = int(t.group(2), 16)
                    seen.append(here)
                    if at_depth != 1:
                        findings.append("%s: AT(0x%06X) inside braces; blocks open at the function's "
                                        "top level" % (where, here))
                    continue
                if here is None:
                    continue
                if t.group(1):
                    target = int(t.group(2), 16)
                    if t.group(1) == "GOTO" and target <= here:
                        findings.append("%s: GOTO(0x%06X) from the block at 0x%06X goes back; "
                                        "a branch back is LOOP, which tests the deadline"
                                        % (where, target, here))
                    if t.group(1).startswith("LOOP") and target > here:
                        findings.append("%s: %s from the block at 0x%06X goes forward; a forward "
                                        "branch never tests the deadline" % (where, t.group(0), here))
                elif int(t.group(3) or t.group(4) or t.group(5), 16) <= here:
                    findings.append("%s: %s from the block at 0x%06X goes back; %s"
                                    % (where, t.group(0), here, BACK))
            depth += text.count("{") - text.count("}")
            i += 1
        if seen != order:
            findings.append("%s:%d: %s: the blocks are written in the order %s, the block list has %s"
                            % (shown, numbers[min(i, len(numbers) - 1)] + 1, name, " ".join("%X" % a for a in seen),
                               " ".join("%X" % a for a in order)))
        i += 1
    return findings


def main(argv=None, out=sys.stdout):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args(argv)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    paths = args.paths or [os.path.join(root, "guest")]
    findings = []
    for path in source_files(paths):
        findings += check_file(path, os.path.relpath(path, root) if not args.paths else path)
    for finding in findings:
        print(finding, file=out)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
