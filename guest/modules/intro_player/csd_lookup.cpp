// The intro player's lookups in the csd file, CD-RTOS's list of the
// player's devices (0xE14CE-0xE16CD, and the file's path text at 0xE16CE):
// one record a line, "type:name:attributes" and a carriage return. The
// numbered lookup finds the n-th record of a type and returns a heap copy of
// its name (field 2); the name lookup finds a record by name, ignoring case,
// and returns a heap copy of its attribute text. Both read line by line,
// 256 bytes at most, into the static line buffer (IntroDataArea + 0x46),
// and the field routines cut the fields out of it in place.
//
// A read does not end the text: behind a short line the buffer still holds
// bytes of earlier, longer ones, and a line of more than 256 bytes comes in
// pieces, each taken as a line. The scans for ':' and CR stop only at the
// byte they look for, and at the end of the line buffer when the text they
// are given lies in it (or starts right behind it): a line that lacks the
// colons or the carriage return it needs then has no field (0) and is no
// match, where the scans of the module's own code would run on through the
// statics behind the buffer. A line of the kernel's file always has them.
//
// Calls: open 0xE2750, close 0xE2766, the line read 0xE286A, and the C
// library's strlen 0xE1A74, strcpy 0xE1A92, atoi 0xE1AE2, malloc 0xE1EF4 and
// toupper 0xE24AA. Rows beyond the routines' starts
// are our reading of the code (CHOSEN).
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

constexpr u32 OPEN_READ = 1;
constexpr u8 CSD_FIELD_END = ':', CSD_LINE_END = 0x0D;
constexpr u16 SCAN_SAVED = reglist("a0-a1");

// The end of the line buffer when `text` lies in it or starts right behind
// it; otherwise a bound no scan reaches.
u32 scan_bound(u32 text) {
    const u32 line = A6 + INTRO_CSD_LINE;
    return text - line <= INTRO_CSD_LINE_SIZE ? line + INTRO_CSD_LINE_SIZE : 0xFFFFFFFFu;
}
// MOVEM.L A0-A1,-(A7); A0 := the text; A1 := its bound.
void scan_enter() {
    movem_push_l(A7, SCAN_SAVED);
    A1 = scan_bound(D0);
    A0 = D0;
}
// CMPA.L A1,A0: the scan has reached its bound (BCC).
bool scan_at_bound() {
    cmp_l(A0, A1);
    return cc_cc();
}
// MOVEM.L (A7)+,A0-A1 (the RTS follows).
void scan_leave() { movem_pop_l(A7, SCAN_SAVED); }

// D0 := the line buffer.
void line_to_d0() {
    A0 = A6 + INTRO_CSD_LINE;
    D0 = A0;
}
// open(the csd file, read): D1 = the mode, D0 = the path text.
void open_args() {
    D1 = OPEN_READ;
    D0 = test_l(mem_read32(A6 + INTRO_CSD_PATH_NAME));
}
// The read of one line into the buffer from the path in D5: the count pushed,
// D1 = the buffer, D0 = the path.
void read_args() {
    push32(INTRO_CSD_LINE_SIZE);
    A0 = A6 + INTRO_CSD_LINE;
    D1 = A0;
    D0 = D5;
}
// After the read: the count dropped, N and Z from the bytes read.
void read_done() {
    A7 += 4;
    test_l(D0);
}
// MOVE.B (An),D0; EXT.W D0; EXT.L D0: the byte at `at` as a 32-bit character.
void char_to_d0(u32 at) { D0 = sext_b(mem_read8(at)); }

}  // namespace

// func_0e14ce: the address after the first ':' of the text in D0; 0 when the
// line buffer ends first.
#define FUNC_0E14CE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E14CE, 5, ESTIMATED)  /* save A0-A1, A0 := text, A1 := its bound */ \
    ENTRY(0x0E14D8, 2, CHOSEN)     /* at the bound -> 0xE14E2 */ \
    BLOCK(0x0E14DC, 2, CHOSEN)     /* not ':' -> 0xE14D8 (backward) */ \
    BLOCK(0x0E14E0, 2, CHOSEN)     /* D0 := the address after it -> 0xE14E4 */ \
    BLOCK(0x0E14E2, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E14E4, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0e14ce, FUNC_0E14CE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E14CE_BLOCKS);
AT(0x0E14CE)
    scan_enter();
AT(0x0E14D8)
    if (scan_at_bound()) GOTO(0x0E14E2);
AT(0x0E14DC)
    cmp_b(mem_read8(postinc(A0, 1)), CSD_FIELD_END);
    if (cc_ne()) LOOP(0x0E14D8);
AT(0x0E14E0)
    D0 = test_l(A0);
    GOTO(0x0E14E4);
AT(0x0E14E2)
    D0 = test_l(0);
AT(0x0E14E4)
    scan_leave();
    RTS();
}

// func_0e14ea: the address after the first carriage return of the text in
// D0; 0 when the line buffer ends first. Nothing in the module calls it.
#define FUNC_0E14EA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E14EA, 5, ESTIMATED)  /* save A0-A1, A0 := text, A1 := its bound */ \
    ENTRY(0x0E14F4, 2, CHOSEN)     /* at the bound -> 0xE14FE */ \
    BLOCK(0x0E14F8, 2, CHOSEN)     /* not CR -> 0xE14F4 (backward) */ \
    BLOCK(0x0E14FC, 2, CHOSEN)     /* D0 := the address after it -> 0xE1500 */ \
    BLOCK(0x0E14FE, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E1500, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0e14ea, FUNC_0E14EA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E14EA_BLOCKS);
AT(0x0E14EA)
    scan_enter();
AT(0x0E14F4)
    if (scan_at_bound()) GOTO(0x0E14FE);
AT(0x0E14F8)
    cmp_b(mem_read8(postinc(A0, 1)), CSD_LINE_END);
    if (cc_ne()) LOOP(0x0E14F4);
AT(0x0E14FC)
    D0 = test_l(A0);
    GOTO(0x0E1500);
AT(0x0E14FE)
    D0 = test_l(0);
AT(0x0E1500)
    scan_leave();
    RTS();
}

// func_0e1506: 1 when the name in D0 and the field in D1 are equal ignoring
// case, each ending at a NUL or ':'; else 0. A0 = the name, A1 = the field,
// D2 = the field's character in upper case (the field's is converted first).
#define FUNC_0E1506_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1506, 4, ESTIMATED)  /* frame, save D2/A0-A1, A0 := name, A1 := field */ \
    ENTRY(0x0E1512, 4, CHOSEN)     /* the name ends (NUL or ':') -> 0xE1540 */ \
    BLOCK(0x0E151E, 4, CHOSEN)     /* toupper(the field's character) */ \
    ENTRY(0x0E1528, 5, CHOSEN)     /* D2 := it; toupper(the name's character) */ \
    ENTRY(0x0E1534, 2, CHOSEN)     /* they differ -> 0xE1556 */ \
    BLOCK(0x0E1538, 3, CHOSEN)     /* A0 + 1, A1 + 1 -> 0xE1512 (backward) */ \
    BLOCK(0x0E1540, 4, CHOSEN)     /* the field ends too -> 0xE1550, else -> 0xE1556 */ \
    BLOCK(0x0E1550, 2, CHOSEN)     /* D0 := 1 -> 0xE1558 */ \
    BLOCK(0x0E1556, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E1558, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_0e1506, FUNC_0E1506_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1506_BLOCKS);
AT(0x0E1506)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x0E1512)
    set_b(D0, test_b(mem_read8(A0)));
    if (cc_eq()) GOTO(0x0E1540);
    cmp_b(D0, CSD_FIELD_END);
    if (cc_eq()) GOTO(0x0E1540);
AT(0x0E151E)
    char_to_d0(A1);
    CALL(func_0e24aa, 0x0E1528);
AT(0x0E1528)
    D2 = D0;
    char_to_d0(A0);
    CALL(func_0e24aa, 0x0E1534);
AT(0x0E1534)
    cmp_l(D0, D2);
    if (cc_ne()) GOTO(0x0E1556);
AT(0x0E1538)
    A0 += 1;
    A1 += 1;
    LOOP(0x0E1512);
AT(0x0E1540)
    set_b(D0, test_b(mem_read8(A1)));
    if (cc_eq()) GOTO(0x0E1550);
    cmp_b(D0, CSD_FIELD_END);
    if (cc_ne()) GOTO(0x0E1556);
AT(0x0E1550)
    D0 = test_l(1);
    GOTO(0x0E1558);
AT(0x0E1556)
    D0 = test_l(0);
AT(0x0E1558)
    movem_load_l(A5 - 12, reglist("d2/a0-a1"));
    unlk(A5);
    RTS();
}

// func_0e1560: a heap copy of the text in D0 (malloc of strlen + 1); -1
// when malloc gives nothing. A0 = the text; D1 kept.
#define FUNC_0E1560_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1560, 4, ESTIMATED)  /* frame, save D1/A0, A0 := text; strlen */ \
    ENTRY(0x0E156C, 2, CHOSEN)     /* malloc(length + 1) */ \
    ENTRY(0x0E1572, 2, CHOSEN)     /* a block -> 0xE157C */ \
    BLOCK(0x0E1576, 2, CHOSEN)     /* D0 := -1 -> 0xE1584 */ \
    BLOCK(0x0E157C, 2, CHOSEN)     /* strcpy(block, text) */ \
    ENTRY(0x0E1584, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_0e1560, FUNC_0E1560_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1560_BLOCKS);
AT(0x0E1560)
    link(A5, 0);
    movem_push_l(A7, reglist("d1/a0"));
    A0 = D0;
    CALL(func_0e1a74, 0x0E156C);
AT(0x0E156C)
    D0 = add_l(D0, 1);
    CALL(func_0e1ef4, 0x0E1572);
AT(0x0E1572)
    test_l(D0);
    if (cc_ne()) GOTO(0x0E157C);
AT(0x0E1576)
    D0 = test_l(0xFFFFFFFFu);
    GOTO(0x0E1584);
AT(0x0E157C)
    D1 = A0;
    CALL(func_0e1a92, 0x0E1584);
AT(0x0E1584)
    movem_load_l(A5 - 8, reglist("d1/a0"));
    unlk(A5);
    RTS();
}

// func_0e1594: the numbered lookup. D0 = record type, D1 = occurrence (1 =
// the first); a copy of field 2 of that record, 0 when the file does not
// open, on a read error, when no line matches or the line has no field 2;
// -1 when the copy cannot be made. D2 = the type, D3 = the occurrence, D4 =
// the occurrences seen + 1, D5 = the path; D1 comes back changed. The path is
// closed before the field is cut out; a match without its field gives 0, as
// no match does (no later line can be that occurrence).
#define FUNC_0E1594_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1594, 7, ESTIMATED)  /* frame, save D2-D5/A0, keep the arguments; open */ \
    ENTRY(0x0E15A6, 3, CHOSEN)     /* D5 := the path; -1 -> 0xE1600 */ \
    BLOCK(0x0E15AE, 1, CHOSEN)     /* D4 := 1 */ \
    ENTRY(0x0E15B0, 5, CHOSEN)     /* read a line */ \
    ENTRY(0x0E15BC, 3, CHOSEN)     /* nothing read -> 0xE15F8 */ \
    BLOCK(0x0E15C2, 3, CHOSEN)     /* atoi(the line) */ \
    ENTRY(0x0E15CA, 2, CHOSEN)     /* another type -> 0xE15B0 (backward) */ \
    BLOCK(0x0E15CE, 4, CHOSEN)     /* D4 + 1; not the occurrence asked for -> 0xE15B0 (backward) */ \
    BLOCK(0x0E15D8, 2, CHOSEN)     /* close */ \
    ENTRY(0x0E15DE, 3, CHOSEN)     /* field 2 of the line */ \
    ENTRY(0x0E15E6, 2, CHOSEN)     /* none -> 0xE1602 */ \
    BLOCK(0x0E15EA, 1, CHOSEN)     /* copy it */ \
    ENTRY(0x0E15EE, 1, CHOSEN)     /* -> 0xE1602 */ \
    BLOCK(0x0E15F8, 2, CHOSEN)     /* close */ \
    ENTRY(0x0E1600, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E1602, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_0e1594, FUNC_0E1594_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1594_BLOCKS);
AT(0x0E1594)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d5/a0"));
    D2 = D0;
    D3 = D1;
    open_args();
    CALL(func_0e2750, 0x0E15A6);
AT(0x0E15A6)
    D5 = D0;
    cmp_l(D0, 0xFFFFFFFFu);
    if (cc_eq()) GOTO(0x0E1600);
AT(0x0E15AE)
    D4 = test_l(1);
AT(0x0E15B0)
    read_args();
    CALL(func_0e286a, 0x0E15BC);
AT(0x0E15BC)
    read_done();
    if (cc_le()) GOTO(0x0E15F8);
AT(0x0E15C2)
    line_to_d0();
    CALL(func_0e1ae2, 0x0E15CA);
AT(0x0E15CA)
    cmp_l(D0, D2);
    if (cc_ne()) LOOP(0x0E15B0);
AT(0x0E15CE)
    D1 = D4;
    D4 = add_l(D4, 1);
    cmp_l(D1, D3);
    if (cc_ne()) LOOP(0x0E15B0);
AT(0x0E15D8)
    D0 = D5;
    CALL(func_0e2766, 0x0E15DE);
AT(0x0E15DE)
    line_to_d0();
    CALL(func_0e167c, 0x0E15E6);
AT(0x0E15E6)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E1602);
AT(0x0E15EA)
    CALL(func_0e1560, 0x0E15EE);
AT(0x0E15EE)
    GOTO(0x0E1602);
AT(0x0E15F8)
    D0 = D5;
    CALL(func_0e2766, 0x0E1600);
AT(0x0E1600)
    D0 = test_l(0);
AT(0x0E1602)
    movem_load_l(A5 - 20, reglist("d2-d5/a0"));
    unlk(A5);
    RTS();
}

// func_0e160a: the name lookup. D0 = the name (ending at NUL or ':'); a copy
// of the attribute text of the first line whose field 2 is that name,
// without its carriage return; 0 for a name of 0, a file that does not open,
// a read error or no match; -1 when the copy cannot be made. D2 = the name,
// D3 = field 2, D5 = the path; D1 kept. A line without a ':' is no match;
// the path is closed before the attribute text is cut out, and a match
// without its end gives 0. Nothing in the module calls it.
#define FUNC_0E160A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E160A, 5, ESTIMATED)  /* frame, save D1-D3/D5/A0, D2 := name; 0 -> 0xE166E */ \
    BLOCK(0x0E1616, 3, CHOSEN)     /* open */ \
    ENTRY(0x0E161E, 3, CHOSEN)     /* D5 := the path; -1 -> 0xE166E */ \
    ENTRY(0x0E1626, 5, CHOSEN)     /* read a line */ \
    ENTRY(0x0E1632, 3, CHOSEN)     /* nothing read -> 0xE1668 */ \
    BLOCK(0x0E1638, 3, CHOSEN)     /* field 2 of the line */ \
    ENTRY(0x0E1640, 2, CHOSEN)     /* D3 := it; none -> 0xE1626 (backward) */ \
    BLOCK(0x0E1644, 3, CHOSEN)     /* compare it with the name */ \
    ENTRY(0x0E164A, 2, CHOSEN)     /* differs -> 0xE1626 (backward) */ \
    BLOCK(0x0E164E, 2, CHOSEN)     /* close */ \
    ENTRY(0x0E1654, 2, CHOSEN)     /* the attribute text */ \
    ENTRY(0x0E165A, 2, CHOSEN)     /* none -> 0xE1670 */ \
    BLOCK(0x0E165E, 1, CHOSEN)     /* copy it */ \
    ENTRY(0x0E1664, 1, CHOSEN)     /* -> 0xE1670 */ \
    BLOCK(0x0E1668, 2, CHOSEN)     /* close */ \
    ENTRY(0x0E166E, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E1670, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_0e160a, FUNC_0E160A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E160A_BLOCKS);
AT(0x0E160A)
    link(A5, 0);
    movem_push_l(A7, reglist("d1-d3/d5/a0"));
    D2 = test_l(D0);
    if (cc_eq()) GOTO(0x0E166E);
AT(0x0E1616)
    open_args();
    CALL(func_0e2750, 0x0E161E);
AT(0x0E161E)
    D5 = D0;
    cmp_l(D0, 0xFFFFFFFFu);
    if (cc_eq()) GOTO(0x0E166E);
AT(0x0E1626)
    read_args();
    CALL(func_0e286a, 0x0E1632);
AT(0x0E1632)
    read_done();
    if (cc_le()) GOTO(0x0E1668);
AT(0x0E1638)
    line_to_d0();
    CALL(func_0e14ce, 0x0E1640);
AT(0x0E1640)
    D3 = test_l(D0);
    if (cc_eq()) LOOP(0x0E1626);
AT(0x0E1644)
    D1 = D3;
    D0 = D2;
    CALL(func_0e1506, 0x0E164A);
AT(0x0E164A)
    test_l(D0);
    if (cc_eq()) LOOP(0x0E1626);
AT(0x0E164E)
    D0 = D5;
    CALL(func_0e2766, 0x0E1654);
AT(0x0E1654)
    D0 = D3;
    CALL(func_0e16a4, 0x0E165A);
AT(0x0E165A)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E1670);
AT(0x0E165E)
    CALL(func_0e1560, 0x0E1664);
AT(0x0E1664)
    GOTO(0x0E1670);
AT(0x0E1668)
    D0 = D5;
    CALL(func_0e2766, 0x0E166E);
AT(0x0E166E)
    D0 = test_l(0);
AT(0x0E1670)
    movem_load_l(A5 - 20, reglist("d1-d3/d5/a0"));
    unlk(A5);
    RTS();
}

// func_0e167c: field 2. D0 = the line; its start q is the byte after the
// first ':', and the next ':' from q + 1 on (q's own byte is never taken as
// the end) gets a NUL; D0 = q, or 0 when the line buffer ends before either
// ':'. A1 = the line's bound, A0 walks from q + 1.
#define FUNC_0E167C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E167C, 4, ESTIMATED)  /* save A0-A1, A1 := the line's bound; after the first ':' */ \
    ENTRY(0x0E1688, 3, CHOSEN)     /* none -> 0xE169E; A0 := q + 1 */ \
    ENTRY(0x0E168E, 2, CHOSEN)     /* at the bound -> 0xE169C */ \
    BLOCK(0x0E1692, 2, CHOSEN)     /* ':' -> 0xE1698 */ \
    BLOCK(0x0E1696, 2, CHOSEN)     /* A0 + 1 -> 0xE168E (backward) */ \
    BLOCK(0x0E1698, 2, CHOSEN)     /* NUL over it -> 0xE169E */ \
    BLOCK(0x0E169C, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E169E, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0e167c, FUNC_0E167C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E167C_BLOCKS);
AT(0x0E167C)
    movem_push_l(A7, SCAN_SAVED);
    A1 = scan_bound(D0);
    CALL(func_0e14ce, 0x0E1688);
AT(0x0E1688)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E169E);
    A0 = D0 + 1;
AT(0x0E168E)
    if (scan_at_bound()) GOTO(0x0E169C);
AT(0x0E1692)
    cmp_b(mem_read8(A0), CSD_FIELD_END);
    if (cc_eq()) GOTO(0x0E1698);
AT(0x0E1696)
    A0 += 1;
    LOOP(0x0E168E);
AT(0x0E1698)
    mem_write8(A0, 0);
    GOTO(0x0E169E);
AT(0x0E169C)
    D0 = test_l(0);
AT(0x0E169E)
    scan_leave();
    RTS();
}

// func_0e16a4: the attribute text. D0 = a text (field 2 of a line); its
// start q is the byte after the first ':', and the first CR from q on gets a
// NUL; D0 = q, or 0 when the line buffer ends before the ':' or the CR. A1 =
// the text's bound, A0 walks from q.
#define FUNC_0E16A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E16A4, 4, ESTIMATED)  /* save A0-A1, A1 := the text's bound; after the first ':' */ \
    ENTRY(0x0E16B0, 3, CHOSEN)     /* none -> 0xE16C6; A0 := q */ \
    ENTRY(0x0E16B6, 2, CHOSEN)     /* at the bound -> 0xE16C4 */ \
    BLOCK(0x0E16BA, 2, CHOSEN)     /* CR -> 0xE16C0 */ \
    BLOCK(0x0E16BE, 2, CHOSEN)     /* A0 + 1 -> 0xE16B6 (backward) */ \
    BLOCK(0x0E16C0, 2, CHOSEN)     /* NUL over it -> 0xE16C6 */ \
    BLOCK(0x0E16C4, 1, CHOSEN)     /* D0 := 0 */ \
    BLOCK(0x0E16C6, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0e16a4, FUNC_0E16A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E16A4_BLOCKS);
AT(0x0E16A4)
    movem_push_l(A7, SCAN_SAVED);
    A1 = scan_bound(D0);
    CALL(func_0e14ce, 0x0E16B0);
AT(0x0E16B0)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E16C6);
    A0 = D0;
AT(0x0E16B6)
    if (scan_at_bound()) GOTO(0x0E16C4);
AT(0x0E16BA)
    cmp_b(mem_read8(A0), CSD_LINE_END);
    if (cc_eq()) GOTO(0x0E16C0);
AT(0x0E16BE)
    A0 += 1;
    LOOP(0x0E16B6);
AT(0x0E16C0)
    mem_write8(A0, 0);
    GOTO(0x0E16C6);
AT(0x0E16C4)
    D0 = test_l(0);
AT(0x0E16C6)
    scan_leave();
    RTS();
}

// func_0e16ce: the csd file's path text ("/nvr/..."), which the module's
// name table lists as a routine; it is never executed, so entering it is a
// bad entry.
#define FUNC_0E16CE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E16CE, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_0e16ce, FUNC_0E16CE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E16CE_BLOCKS);
AT(0x0E16CE)
    cpu_bad_entry(entry, 0x0E16CE);
}
