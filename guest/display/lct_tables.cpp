// The line control tables of a display object: each with its UnitBitmap,
// created and deleted together; the fills that turn an LCT (or the used
// parts of a line range) back into no-ops and clear the unit bytes; and
// the two per-line instruction makers the band generator's column writer
// calls by address. The fills make their display-control call inside the
// context bracket; the create and the delete do not.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {

// D1 = the record's LCT, D0 = the video path: the display-control call's
// first two arguments.
inline void lct_call_arguments() {
    D1 = mem_read32(A2 + UNITS_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
}

constexpr u32 DYUV_START_A = 0xCA, DYUV_START_B = 0xCB;

}  // namespace

// func_119b54: the size of a UnitBitmap. D0 = lines (below 0: the display
// settings' lines), D1 = a byte per line. 24 + the unit bytes, even.
#define FUNC_119B54_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119B54, 4, ESTIMATED)  /* frame, save; D4 = lines; not below 0 -> 0x119B6A */ \
    ENTRY(0x119B64, 1, ESTIMATED)  /* D4 = DisplayParams.lines */ \
    ENTRY(0x119B6A, 3, ESTIMATED)  /* D5 = lines; a byte per line -> 0x119B74 */ \
    ENTRY(0x119B70, 3, ESTIMATED)  /* D5 = (lines + 1) >> 1 */ \
    ENTRY(0x119B74, 3, ESTIMATED)  /* D6 = 24 + D5; even -> 0x119B82 */ \
    ENTRY(0x119B7C, 1, ESTIMATED)  /* D6 += 1 */ \
    ENTRY(0x119B82, 1, ESTIMATED)  /* D0 = D6 */ \
    ENTRY(0x119B84, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119b54, FUNC_119B54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119B54_BLOCKS);
AT(0x119B54)
    library_enter(reglist("d0-d1/d4-d6/a0"));
    D4 = test_l(D0);
    if (cc_pl()) GOTO(0x119B6A);
AT(0x119B64)
    D4 = sext_w(mem_read16(A6 + DATA_DISPLAY_LINES));
AT(0x119B6A)
    D5 = D4;
    test_l(D1);
    if (cc_ne()) GOTO(0x119B74);
AT(0x119B70)
    D5 = asr_l(D4 + 1, 1);
AT(0x119B74)
    D6 = D5 + UNIT_BITMAP_HEADER;
    btst(D6, 0);
    if (cc_eq()) GOTO(0x119B82);
AT(0x119B7C)
    D6 += 1;
AT(0x119B82)
    D0 = D6;
AT(0x119B84)
    return library_leave(reglist("d4-d6/a0"));
}

// func_119a9c: create. D0 = plane, D1 = lines, stack: flag (not 0: a unit
// byte per line), the record's block. The record zeroed and filled in, its
// LCT made by DC_CrLCT (+0 = its result, -1 included). The block, or 0 when
// DC_CrLCT failed. D4 = lines, D5 = half, D6 = flag, D7 = plane, A3 = block.
#define FUNC_119A9C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119A9C, 9, ESTIMATED)   /* frame, save; D7, D4, A3, D5 = (lines + 1) >> 1; flag 0 -> 0x119AC2 */ \
    ENTRY(0x119ABE, 3, ESTIMATED)   /* D6 = 1, n = lines; -> 0x119AC4 */ \
    ENTRY(0x119AC2, 2, ESTIMATED)   /* D6 = 0, n = half */ \
    ENTRY(0x119AC4, 5, ESTIMATED)   /* zero n + 24 bytes: call 0x11BDF8 */ \
    ENTRY(0x119AD2, 11, ESTIMATED)  /* the header; DC_CrLCT(plane, lines, flag): call 0x11C352 */ \
    ENTRY(0x119B02, 4, ESTIMATED)   /* +0 = the id; not -1 -> 0x119B10 */ \
    ENTRY(0x119B0C, 2, ESTIMATED)   /* D0 = 0; -> 0x119B12 */ \
    ENTRY(0x119B10, 1, ESTIMATED)   /* D0 = block */ \
    ENTRY(0x119B12, 3, ESTIMATED)   /* restore, unlink, return */
GUEST_FUNCTION(func_119a9c, FUNC_119A9C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119A9C_BLOCKS);
AT(0x119A9C)
    library_enter(reglist("d0-d1/d4-d7/a2-a3"));
    D7 = D0;
    D4 = D1;
    A3 = argument(1);
    D5 = asr_l(D4 + 1, 1);
    test_l(argument(0));
    if (cc_eq()) GOTO(0x119AC2);
AT(0x119ABE)
    D6 = 1;
    D0 = D4;
    GOTO(0x119AC4);
AT(0x119AC2)
    D6 = 0;
    D0 = D5;
AT(0x119AC4)
    push32(D0 + UNIT_BITMAP_HEADER);
    D0 = A3;
    D1 = 0;
    CALL(func_11bdf8, 0x119AD2);
AT(0x119AD2)
    A7 += 4;
    mem_write32(A3 + UNITS_BYTES, A3 + UNIT_BITMAP_HEADER);
    mem_write16(A3 + UNITS_LINES, D4);
    mem_write8(A3 + UNITS_PER_LINE, D6);
    mem_write16(A3 + UNITS_HALF, D5 + 1);
    mem_write16(A3 + UNITS_PLANE, D7);
    push32(D6);
    push32(D4);
    D1 = D7;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c352, 0x119B02);
AT(0x119B02)
    A7 += 8;
    mem_write32(A3 + UNITS_LCT, D0);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x119B10);
AT(0x119B0C)
    D0 = 0;
    GOTO(0x119B12);
AT(0x119B10)
    D0 = A3;
AT(0x119B12)
    return library_leave(reglist("d4-d7/a2-a3"));
}

// func_119b1c: delete the record's LCT. D0 = UnitBitmap (not changed). 0,
// or -1 with errno.
#define FUNC_119B1C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119B1C, 4, ESTIMATED)  /* frame, save; A2; not 0 -> 0x119B34 */ \
    ENTRY(0x119B2A, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119B4A */ \
    ENTRY(0x119B34, 3, ESTIMATED)  /* delete the LCT: call 0x11C36A */ \
    ENTRY(0x119B3E, 2, ESTIMATED)  /* not -1 -> 0x119B48 */ \
    ENTRY(0x119B44, 1, ESTIMATED)  /* -> 0x119B4A with -1 */ \
    ENTRY(0x119B48, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119B4A, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119b1c, FUNC_119B1C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119B1C_BLOCKS);
AT(0x119B1C)
    library_enter(reglist("d0-d1/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x119B34);
AT(0x119B2A)
    bad_argument();
    GOTO(0x119B4A);
AT(0x119B34)
    lct_call_arguments();
    CALL(func_11c36a, 0x119B3E);
AT(0x119B3E)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x119B48);
AT(0x119B44)
    GOTO(0x119B4A);
AT(0x119B48)
    D0 = 0;
AT(0x119B4A)
    return library_leave(reglist("a2"));
}

// func_119938: fill the whole LCT with no-ops (in the bracket), then clear
// every unit byte. 0, or -1 with errno (a refused fill leaves the unit
// bytes). A2 = record, D4 = the fill's result, D5 = unit bytes.
#define FUNC_119938_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119938, 4, ESTIMATED)  /* frame, save; A2; not 0 -> 0x119950 */ \
    ENTRY(0x119946, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x1199AA */ \
    ENTRY(0x119950, 7, ESTIMATED)  /* push 8 columns, the lines, column 0, line 0; enter: call 0x11BB0C */ \
    ENTRY(0x119968, 1, ESTIMATED)  /* no-op fill: call 0x11C47C */ \
    ENTRY(0x11996C, 3, ESTIMATED)  /* D4 = result; drop; leave: call 0x11BB2C */ \
    ENTRY(0x119976, 2, ESTIMATED)  /* not -1 -> 0x119980 */ \
    ENTRY(0x11997C, 2, ESTIMATED)  /* D0 = -1; -> 0x1199AA */ \
    ENTRY(0x119980, 2, ESTIMATED)  /* a byte per line -> 0x119994 */ \
    ENTRY(0x119986, 3, ESTIMATED)  /* D5 = (lines + 1) >> 1; -> 0x11999A */ \
    ENTRY(0x119994, 1, ESTIMATED)  /* D5 = lines */ \
    ENTRY(0x11999A, 4, ESTIMATED)  /* clear D5 unit bytes: call 0x11BDF8 */ \
    ENTRY(0x1199A6, 2, ESTIMATED)  /* drop; D0 = 0 */ \
    ENTRY(0x1199AA, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119938, FUNC_119938_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119938_BLOCKS);
AT(0x119938)
    library_enter(reglist("d0-d1/d4-d5/a0/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x119950);
AT(0x119946)
    bad_argument();
    GOTO(0x1199AA);
AT(0x119950)
    push32(LCT_LINE_COLUMNS);
    push32(sext_w(mem_read16(A2 + UNITS_LINES)));
    push32(0);
    push32(0);
    lct_call_arguments();
    CALL(func_11bb0c, 0x119968);
AT(0x119968)
    CALL(func_11c47c, 0x11996C);
AT(0x11996C)
    D4 = D0;
    A7 += 16;
    CALL(func_11bb2c, 0x119976);
AT(0x119976)
    cmp_l(D4, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x119980);
AT(0x11997C)
    D0 = D4;
    GOTO(0x1199AA);
AT(0x119980)
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x119994);
AT(0x119986)
    D5 = asr_l(sext_w(mem_read16(A2 + UNITS_LINES)) + 1, 1);
    GOTO(0x11999A);
AT(0x119994)
    D5 = sext_w(mem_read16(A2 + UNITS_LINES));
AT(0x11999A)
    push32(D5);
    D0 = mem_read32(A2 + UNITS_BYTES);
    D1 = 0;
    CALL(func_11bdf8, 0x1199A6);
AT(0x1199A6)
    A7 += 4;
    D0 = 0;
AT(0x1199AA)
    return library_leave(reglist("d4-d5/a0/a2"));
}

// func_1199b4: fill the used parts of a line range with no-ops. D0 =
// UnitBitmap, D1 = first line, stack: lines. Walks the range's unit bytes
// in runs of equal bytes (each run cleared by 0x119DFC) and fills, in the
// bracket, the rectangle of each non-zero run: its lines (doubled back for
// a paired LCT), from its lowest to its highest column. The number of
// rectangles filled, or -1 with errno (a refused fill stops the walk, its
// run already cleared). A range that is empty after the halving fills
// nothing and leaves the unit bytes (the walk would run on past it).
// A2 = record, D4 = unit bytes left, D5 = first entry, D6 = 1 for a paired
// LCT, A3 = unit byte 0, A4 = the walk, D7 = filled; locals: -4 the run's
// start, -8 its value (then the fill's result), -12 its lowest column; D0
// shifts the value, D1 counts the width.
#define FUNC_1199B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1199B4, 7, ESTIMATED)   /* frame, save; A2, D5, D4; record not 0 -> 0x1199D6 */ \
    ENTRY(0x1199CA, 3, ESTIMATED)   /* errno = 0x2A01, D0 = -1; -> 0x119A8E */ \
    ENTRY(0x1199D6, 2, ESTIMATED)   /* a byte per line -> 0x1199FA */ \
    ENTRY(0x1199DC, 8, ESTIMATED)   /* pairs: halve the range, D6 = 1; -> 0x1199FC */ \
    ENTRY(0x1199FA, 1, ESTIMATED)   /* D6 = 0 */ \
    ENTRY(0x1199FC, 4, ESTIMATED)   /* A3 = unit byte 0, A4 = first, filled = 0 */ \
    ENTRY(0x119A0A, 5, ESTIMATED)   /* start, value; clear the run: call 0x119DFC */ \
    ENTRY(0x119A16, 4, ESTIMATED)   /* A4 = behind it, lines left -= run; value 0 -> 0x119A80 */ \
    ENTRY(0x119A22, 2, ESTIMATED)   /* D0 = value, lowest column 0 */ \
    ENTRY(0x119A28, 2, ESTIMATED)   /* bit 0 set -> 0x119A32 */ \
    ENTRY(0x119A2C, 3, ESTIMATED)   /* shift, lowest column + 1; -> 0x119A28 */ \
    ENTRY(0x119A32, 1, ESTIMATED)   /* width 0 */ \
    ENTRY(0x119A34, 2, ESTIMATED)   /* shift, width + 1 */ \
    ENTRY(0x119A38, 2, ESTIMATED)   /* bits left -> 0x119A34 */ \
    ENTRY(0x119A3C, 12, ESTIMATED)  /* push width, lines, column, line; enter: call 0x11BB0C */ \
    ENTRY(0x119A64, 1, ESTIMATED)   /* no-op fill: call 0x11C47C */ \
    ENTRY(0x119A68, 3, ESTIMATED)   /* drop; keep the result; leave: call 0x11BB2C */ \
    ENTRY(0x119A74, 3, ESTIMATED)   /* the fill -1 -> 0x119A8A */ \
    ENTRY(0x119A7C, 1, ESTIMATED)   /* filled += 1 */ \
    ENTRY(0x119A80, 2, ESTIMATED)   /* lines left -> 0x119A0A */ \
    ENTRY(0x119A84, 2, ESTIMATED)   /* D0 = filled; -> 0x119A8E */ \
    ENTRY(0x119A8A, 1, ESTIMATED)   /* D0 = -1 */ \
    ENTRY(0x119A8E, 3, ESTIMATED)   /* restore, unlink, return */
GUEST_FUNCTION(func_1199b4, FUNC_1199B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1199B4_BLOCKS);
AT(0x1199B4)
    library_enter(reglist("d0-d1/d4-d7/a2-a4"), 12);
    A2 = D0;
    D5 = D1;
    D4 = argument(0);
    test_l(A2);
    if (cc_ne()) GOTO(0x1199D6);
AT(0x1199CA)
    bad_argument();
    GOTO(0x119A8E);
AT(0x1199D6)
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x1199FA);
AT(0x1199DC)
    D4 = asr_l(D4 + (D5 & 1) + 1, 1);
    D5 = asr_l(D5, 1);
    D6 = 1;
    GOTO(0x1199FC);
AT(0x1199FA)
    D6 = 0;
AT(0x1199FC)
    A3 = mem_read32(A2 + UNITS_BYTES);
    A4 = A3 + D5;
    D7 = 0;
    if (static_cast<s32>(D4) <= 0) {  // an empty range: nothing to walk
        D0 = 0;
        GOTO(0x119A8E);
    }
AT(0x119A0A)
    mem_write32(A5 - 4, A4);
    mem_write32(A5 - 8, mem_read8(A4));
    D0 = A4;
    D1 = D4;
    CALL(func_119dfc, 0x119A16);
AT(0x119A16)
    A4 = D0;
    D4 -= A4 - mem_read32(A5 - 4);
    test_l(mem_read32(A5 - 8));
    if (cc_eq()) GOTO(0x119A80);
AT(0x119A22)
    D0 = mem_read32(A5 - 8);
    mem_write32(A5 - 12, 0);
AT(0x119A28)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x119A32);
AT(0x119A2C)
    D0 = lsr_l(D0, 1);
    mem_write32(A5 - 12, mem_read32(A5 - 12) + 1);
    LOOP(0x119A28);
AT(0x119A32)
    D1 = 0;
AT(0x119A34)
    D0 = lsr_l(D0, 1);
    D1 += 1;
AT(0x119A38)
    test_l(D0);
    if (cc_ne()) LOOP(0x119A34);
AT(0x119A3C)
    push32(D1);
    push32(lsl_l(A4 - mem_read32(A5 - 4), D6));
    push32(mem_read32(A5 - 12));
    push32(lsl_l(mem_read32(A5 - 4) - A3, D6));
    lct_call_arguments();
    CALL(func_11bb0c, 0x119A64);
AT(0x119A64)
    CALL(func_11c47c, 0x119A68);
AT(0x119A68)
    A7 += 16;
    mem_write32(A5 - 8, D0);
    CALL(func_11bb2c, 0x119A74);
AT(0x119A74)
    cmp_l(mem_read32(A5 - 8), 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x119A8A);
AT(0x119A7C)
    D7 += 1;
AT(0x119A80)
    test_l(D4);
    if (cc_ne()) LOOP(0x119A0A);
AT(0x119A84)
    D0 = D7;
    GOTO(0x119A8E);
AT(0x119A8A)
    D0 = 0xFFFFFFFF;
AT(0x119A8E)
    return library_leave(reglist("d4-d7/a2-a4"), 12);
}

// func_1194c0: the display-start instruction of a buffer line, called by
// address. D0 = line-address table, D1 = PlaneBuffer, stack: the line.
// 0x40000000 | (table[line] + the buffer's offset) & 0xFFFFFF; D1 = the
// offset. A2 = table, A3 = buffer, D4 = line.
#define FUNC_1194C0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1194C0, 13, ESTIMATED)  /* frame, save; the word; restore, unlink, return */
GUEST_FUNCTION(func_1194c0, FUNC_1194C0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1194C0_BLOCKS);
AT(0x1194C0)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    A2 = D0;
    A3 = D1;
    D4 = argument(0);
    D1 = sext_w(mem_read16(A3 + PB_START_OFFSET));
    D0 = mem_read32(A2 + 4 * D4) + D1;
    D0 = (D0 & 0x00FFFFFF) | LCT_DISPLAY_START;
    return library_leave(reglist("d4/a2-a3"));
}

// func_1194f4: the DYUV start instruction of a buffer line, called by
// address. D1 = PlaneBuffer, stack: the line (D0 not used). 0xCA (plane
// A) or 0xCB, then the line's three start bytes, built in the local at
// -4(A5). A3 = buffer, D4 = line, A4 = its bytes, A2 = the local.
#define FUNC_1194F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1194F4, 11, ESTIMATED)  /* frame, save; the three bytes; plane B -> 0x11952A */ \
    ENTRY(0x119524, 2, ESTIMATED)   /* 0xCA; -> 0x11952E */ \
    ENTRY(0x11952A, 1, ESTIMATED)   /* 0xCB */ \
    ENTRY(0x11952E, 4, ESTIMATED)   /* D0 = the local; restore, unlink, return */
GUEST_FUNCTION(func_1194f4, FUNC_1194F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1194F4_BLOCKS);
AT(0x1194F4)
    library_enter(reglist("d0-d1/d4/a2-a4"), 4);
    A3 = D1;
    D4 = argument(0);
    A4 = mem_read32(A3 + PB_DYUV_STARTS) + 3 * D4;
    A2 = A5 - 4;
    mem_write8(A2 + 1, mem_read8(A4));
    mem_write8(A2 + 2, mem_read8(A4 + 1));
    mem_write8(A2 + 3, mem_read8(A4 + 2));
    test_w(mem_read16(A3 + PB_PLANE));
    if (cc_ne()) GOTO(0x11952A);
AT(0x119524)
    mem_write8(A2, DYUV_START_A);
    GOTO(0x11952E);
AT(0x11952A)
    mem_write8(A2, DYUV_START_B);
AT(0x11952E)
    D0 = mem_read32(A2);
    return library_leave(reglist("d4/a2-a4"), 4);
}
