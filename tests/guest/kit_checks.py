#!/usr/bin/env python3
"""Checks of the translation kit that a running test cannot make: mistakes in
a translated function that must not compile, the lint for the ones that
compile, and the marks tool.

    kit_checks.py --cxx COMPILER --source SOURCE_DIR
"""

import argparse
import concurrent.futures
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no cache in the source tree
ARGS = None

GOOD = r"""
#include "guest/main_data_area.h"
GUEST_TEST_FN(func_120000, 0x120000)
#define FUNC_120000_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120000, 2) \
    BLOCK(0x120004, 2, ESTIMATED) \
    ENTRY(0x120008, 1) \
    ENTRY(0x12000C, 1, CHOSEN) \
    ENTRY(0x120010, 2) \
    ENTRY(0x120014, 1) \
    ENTRY(0x11E6B4, 2, SHARED)
GUEST_FUNCTION(func_120000, FUNC_120000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120000_BLOCKS);
AT(0x120000)
    if (cc_eq()) GOTO(0x120008);
AT(0x120004)
    movem_push_l(A7, reglist("d2-d4"));
    CALL(func_11e656, 0x120008);
AT(0x120008)
    if (dbra(D0)) LOOP(0x120008);
AT(0x12000C)
    CALL_FAR(func_11e5e4, -9758, 0x120010);
AT(0x120010)
    TRAPV(0x120012);
    CALL_AT(func_11e656, 0x11E6B4, 0x120014);
AT(0x120014)
    HOOK(0x1051F6);
    CALL_LAST(func_11e5e4, 0x120018);
AT(0x11E6B4)
    if (dbra(D0)) LOOP(0x11E6B4);
    if (cc_cs()) LOOP_OUT(0x11E656);
    return 0x11E6B8;
}

// The register names are no macros: other code may use them as it likes.
struct Sheet {
    int A4;
    enum Size { A3, A5 } size;
};
namespace {
void kit_forms() {
    u32 D0 = 1;  // a local of that name hides the register
    divu_w(::D3, D0, 0x120000);
    btst(::D0, 33);
    mem_write8(A0, bset(mem_read8(A0), 9));
}
}  // namespace
"""

# (what is wrong, text replaced, replacement, the compiler's complaint)
MISTAKES = [
    ("a row without its block", "AT(0x120004)\n", "", r"guest_entry_0x120004.*used but not defined"),
    ("a block without its row", "AT(0x120010)\n", "AT(0x120012)\n", r"no row for this address"),
    ("a jump to no block", "GOTO(0x120008)", "GOTO(0x12000A)", r"guest_entry_0x12000A.*used but not defined"),
    ("a loop head that is no entry", "LOOP(0x120008)", "LOOP(0x120004)", r"a loop head is an ENTRY row"),
    ("a return point that is no entry", "ENTRY(0x120008, 1)", "BLOCK(0x120008, 1)", r"a return point is an ENTRY row"),
    ("a name that is not the start", "GUEST_FUNCTION(func_120000,", "GUEST_FUNCTION(func_120002,",
     r"rows start with an ENTRY at the function's own address"),
    ("rows out of order", "ENTRY(0x120008, 1) \\\n    ENTRY(0x12000C, 1, CHOSEN)",
     "ENTRY(0x12000C, 1, CHOSEN) \\\n    ENTRY(0x120008, 1)", r"ascend by even addresses"),
    ("an unknown mark", "ESTIMATED)", "ESTIMATE)", r"GUEST_MARK_ESTIMATE"),
    ("the start marked as another function's code", "ENTRY(0x120000, 2)", "ENTRY(0x120000, 2, SHARED)",
     r"rows start with an ENTRY at the function's own address"),
    ("a count of 0 not marked EMPTY", "ENTRY(0x120014, 1)", "ENTRY(0x120014, 0)", r"an EMPTY entry's 0"),
    ("an EMPTY row with instructions", "ENTRY(0x120014, 1)", "ENTRY(0x120014, 1, EMPTY)", r"an EMPTY entry's 0"),
    ("an EMPTY row that is no entry", "BLOCK(0x120004, 2, ESTIMATED)", "BLOCK(0x120004, 0, EMPTY)",
     r"an EMPTY entry's 0"),
    ("a bad register list", '"d2-d4"', '"d2-d9"', r"reglist: bad register"),
    ("a far call through another function's slot", "-9758", "-9752", r"this far-call slot leads to another function"),
    ("a function missing from the list", "GUEST_TEST_FN(func_120000, 0x120000)\n", "",
     r"func_120000_listed.*not declared"),
    ("a function listed with another start", "GUEST_FUNCTION(func_120000,",
     "GUEST_FN_DECLARE_(func_11e656, 0x11E658)\nGUEST_FUNCTION(func_120000,", r"listed with another start"),
    ("a divide into an address register", "divu_w(::D3,", "divu_w(A3,", r"a data register, D0-D7"),
    ("a divide into a local", "divu_w(::D3,", "divu_w(D0,", r"a data register, D0-D7|not a constant expression"),
    ("a divide into a register chosen at run time", "divu_w(::D3,", "divu_w(g_cpu.d[D0 & 7],",
     r"not usable in a constant expression|not a constant expression"),
    ("a bit test on a computed value", "btst(::D0, 33)", "btst(::D0 >> 8, 1)", r"use of deleted function"),
]


# A shared tail owned by one function and carried by another.
TAIL = r"""
#include "guest/guest_tail.h"
GUEST_TEST_FN(func_120100, 0x120100)
GUEST_TEST_FN(func_120200, 0x120200)
#define TAIL_120104 (0x120104, 1, ENTRY, ESTIMATED, \
    if (cc_cc()) GOTO(0x120106);)
#define TAIL_120106 (0x120106, 1, ENTRY, GIVEN, \
    RTS();)
#define FUNC_120100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120100, 2) \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_120104, TAIL_120106)
GUEST_FUNCTION(func_120100, FUNC_120100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120100_BLOCKS);
AT(0x120100)
    test_l(D0);
TAIL_BLOCKS(TAIL_120104, TAIL_120106)
}
#define FUNC_120200_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120200, 1) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_120104, TAIL_120106)
GUEST_FUNCTION(func_120200, FUNC_120200_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120200_BLOCKS);
AT(0x120200)
    LOOP(0x120104);
TAIL_BLOCKS(TAIL_120104, TAIL_120106)
}
static_assert(func_120100_entry_count == 3 && func_120200_entry_count == 1, "copies register no entries");
"""


def compile_text(text):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "snippet.cpp")
        with open(path, "w") as f:
            f.write(text)
        run = subprocess.run([ARGS.cxx, "-std=c++20", "-fsyntax-only", "-I", ARGS.source, path],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


class CompileChecks(unittest.TestCase):
    def test_good_function_compiles_and_each_mistake_does_not(self):
        for what, old, _, _ in MISTAKES:
            self.assertIn(old, GOOD, what)
        texts = [GOOD] + [GOOD.replace(old, new, 1) for _, old, new, _ in MISTAKES]
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            results = list(pool.map(compile_text, texts))
        code, errors = results[0]
        self.assertEqual(code, 0, errors)
        for (what, _, _, complaint), (code, errors) in zip(MISTAKES, results[1:]):
            with self.subTest(what):
                self.assertNotEqual(code, 0)
                self.assertRegex(errors, complaint)


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import guest_marks  # noqa: E402


import guest_lint  # noqa: E402

# (what is wrong, text replaced everywhere, replacement, the finding); each compiles.
LINT_MISTAKES = [
    ("a branch back written as GOTO", "LOOP(0x120008)", "GOTO(0x120008)",
     r":20: func_120000: GOTO\(0x120008\) from the block at 0x120008 goes back"),
    ("a forward branch written as LOOP", "GOTO(0x120008)", "LOOP(0x120008)",
     r":15: func_120000: LOOP\(0x120008\) from the block at 0x120000 goes forward"),
    ("a jump back into an earlier function", "return 0x11E6B8;", "JUMP(func_11e656);",
     r":32: func_120000: JUMP\(func_11e656\) from the block at 0x11E6B4 goes back"),
    ("a jump back to another function's entry", "return 0x11E6B8;", "JUMP_AT(func_11e656, 0x11E6B4);",
     r":32: func_120000: JUMP_AT\(func_11e656, 0x11E6B4\) from the block at 0x11E6B4 goes back"),
    ("a returned address going back", "return 0x11E6B8;", "return 0x11E6B4;",
     r":32: func_120000: return 0x11E6B4; from the block at 0x11E6B4 goes back; .* LOOP_OUT"),
    ("a branch out of the function forward written as LOOP_OUT", "LOOP_OUT(0x11E656)", "LOOP_OUT(0x11E6D2)",
     r":31: func_120000: LOOP_OUT\(0x11E6D2\) from the block at 0x11E6B4 goes forward"),
    ("a block list under another name", "FUNC_120000_BLOCKS", "ROWS_120000",
     r":12: GUEST_FUNCTION\(func_xxxxxx, FUNC_XXXXXX_BLOCKS\) is how"),
    ("a C++ local at the top level, across the blocks", "AT(0x120004)\n",
     "AT(0x120004)\n    u32 saved;\n    saved = D0;\n", r":17: func_120000: a C\+\+ local at the function's top level"),
    ("a block opened inside braces", "AT(0x120014)\n    HOOK(0x1051F6);\n",
     "    {\nAT(0x120014)\n    HOOK(0x1051F6);\n    }\n", r":27: func_120000: AT\(0x120014\) inside braces"),
    ("blocks written out of the list's order",
     "AT(0x12000C)\n    CALL_FAR(func_11e5e4, -9758, 0x120010);\nAT(0x120010)\n    TRAPV(0x120012);\n",
     "AT(0x120010)\n    TRAPV(0x120012);\nAT(0x12000C)\n    CALL_FAR(func_11e5e4, -9758, 0x120010);\n",
     r"the blocks are written in the order 120000 120004 120008 120010 12000C 120014 11E6B4"),
]


class SharedTails(unittest.TestCase):
    def test_a_tail_compiles_once_for_its_owner_and_each_copy(self):
        texts = [TAIL, TAIL.replace("TAIL_BLOCKS(TAIL_120104, TAIL_120106)\n}\nstatic", "}\nstatic")]
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            (code, errors), (bad_code, bad_errors) = pool.map(compile_text, texts)
        self.assertEqual(code, 0, errors)
        self.assertNotEqual(bad_code, 0)
        self.assertRegex(bad_errors, r"guest_entry_0x120104.*used but not defined")

    def test_the_tools_see_the_tail_where_it_is_used(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "f.cpp")
            with open(path, "w") as f:
                f.write(TAIL.replace("GOTO(0x120106)", "GOTO(0x120100)"))
            rows = {name: rows for name, rows in guest_marks.block_lists(path)}
            out = io.StringIO()
            code = guest_lint.main([path], out=out)
        self.assertEqual([(a, m) for _, a, _, m, _ in rows["func_120100"]],
                         [(0x120100, None), (0x120104, "ESTIMATED"), (0x120106, None)])
        self.assertEqual([(a, m) for _, a, _, m, _ in rows["func_120200"]],
                         [(0x120200, None), (0x120104, "SHARED"), (0x120106, "SHARED")])
        # The tail's branch back is found in both functions, at the line that writes it.
        self.assertEqual(code, 1)
        self.assertEqual(len(re.findall(r"f\.cpp:16: func_120100: GOTO\(0x120100\) from the block at 0x120104 goes back",
                                        out.getvalue())), 1, out.getvalue())
        self.assertIn("f.cpp:25: func_120200: GOTO(0x120100)", out.getvalue())


class LintTool(unittest.TestCase):
    def findings(self, text):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "f.cpp")
            with open(path, "w") as f:
                f.write(text)
            out = io.StringIO()
            code = guest_lint.main([path], out=out)
            return code, out.getvalue()

    def test_each_mistake_compiles_and_is_found(self):
        self.assertEqual(self.findings(GOOD), (0, ""))
        texts = [GOOD.replace(old, new) for _, old, new, _ in LINT_MISTAKES]
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            compiled = list(pool.map(compile_text, texts))
        for (what, old, _, finding), text, (compile_code, errors) in zip(LINT_MISTAKES, texts, compiled):
            with self.subTest(what):
                self.assertIn(old, GOOD)
                self.assertEqual(compile_code, 0, errors)
                code, out = self.findings(text)
                self.assertEqual(code, 1)
                self.assertRegex(out, finding)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_the_translations_and_the_test_functions_pass(self):
        out = io.StringIO()
        code = guest_lint.main([os.path.join(ARGS.source, "guest"), os.path.join(ARGS.source, "tests", "guest")],
                               out=out)
        self.assertEqual(code, 0, out.getvalue())


class MarksTool(unittest.TestCase):
    def listing(self, *argv):
        out = io.StringIO()
        guest_marks.main(list(argv), out=out)
        return out.getvalue().splitlines()

    def test_lists_the_marked_rows_with_their_places(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "f.cpp")
            with open(path, "w") as f:
                f.write(GOOD)
            lines = self.listing(path)
        self.assertEqual(len(lines), 3)
        self.assertRegex(lines[0], r"^func_120000  0x120004  BLOCK  count 2 +ESTIMATED  .*f\.cpp:6$")
        self.assertRegex(lines[1], r"^func_120000  0x12000C  ENTRY  count 1 +CHOSEN  .*f\.cpp:8$")
        self.assertEqual(lines[2], "1 functions: 1 chosen addresses, 2 estimated counts")

    def test_finds_the_block_list_of_every_listed_function(self):
        with open(os.path.join(ARGS.source, "guest", "tables", "functions.inc")) as f:
            listed = sorted(re.findall(r"^GUEST_FN\((func_[0-9a-f]{6}),", f.read(), re.M))
        lines = self.listing("--all", os.path.join(ARGS.source, "guest"))
        found = sorted({line.split()[0] for line in lines[:-1]})
        self.assertEqual(found, listed)


# ---------------------------------------------------------------------------
# Data areas: a module's translations read only their own module's statics
# ---------------------------------------------------------------------------

# The headers that name a module's statics, and the module they belong to.
DATA_AREA_HEADERS = {
    "guest/main_data_area.h": "CMDS/cdi_kelm",
    "guest/modules/display_services/server_data_area.h": "CMDS/cdi_bp",
    "guest/modules/intro_player/intro_data_area.h": "cdi_bumper",
}
# (folder, its module, whether headers it includes count too). A module's
# translations may reach no other module's data-area header, not even
# through a header they include; its tests may include fixtures that do, but
# no such header themselves.
MODULE_FOLDERS = [
    ("guest/modules/display_services", "CMDS/cdi_bp", True),
    ("guest/modules/intro_player", "cdi_bumper", True),
    ("tests/intro", "cdi_bumper", False),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def foreign_data_headers(roots, folder, module, transitive):
    """(file, include chain) for every file under `folder` (in the first of
    `roots`) that reaches another module's data-area header; includes are
    looked up in `roots` in order."""
    def find(name):
        for root in roots:
            if os.path.isfile(os.path.join(root, name)):
                return os.path.join(root, name)
        return None

    def reach(path, chain, seen):
        with open(path, encoding="utf-8") as f:
            names = INCLUDE.findall(f.read())
        for name in names:
            owner = DATA_AREA_HEADERS.get(name)
            if owner is not None and owner != module:
                yield chain + [name]
            elif transitive and name not in seen and find(name):
                seen.add(name)
                yield from reach(find(name), chain + [name], seen)

    found = []
    for path in guest_marks.source_files([os.path.join(roots[0], folder)]):
        for chain in reach(path, [], set()):
            found.append((os.path.relpath(path, roots[0]), chain))
    return found


class DataAreaHeaders(unittest.TestCase):
    def test_each_module_folder_keeps_to_its_own_data_area(self):
        for folder, module, transitive in MODULE_FOLDERS:
            with self.subTest(folder):
                self.assertEqual(foreign_data_headers([ARGS.source], folder, module, transitive), [])

    def test_a_foreign_header_is_found_also_through_another_header(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "guest", "modules", "intro_player")
            os.makedirs(folder)
            with open(os.path.join(folder, "f.cpp"), "w") as f:
                f.write('#include "guest/modules/intro_player/intro_data_area.h"\n'
                        '#include "guest/bindings/binding_frame.h"\n')
            found = foreign_data_headers([tmp, ARGS.source], "guest/modules/intro_player", "cdi_bumper", True)
            self.assertEqual(found, [(os.path.join("guest", "modules", "intro_player", "f.cpp"),
                                      ["guest/bindings/binding_frame.h", "guest/main_data_area.h"])])
            self.assertEqual(foreign_data_headers([tmp, ARGS.source], "guest/modules/intro_player", "cdi_bumper",
                                                  False), [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
