// The UnitBitmap of an LCT: one unit byte per line (or pair of lines), bit k
// = column k in use. Columns are claimed over a run of lines before a user
// writes there and released afterwards; a rebuild takes the bits of a run
// from an image of the LCT lines. Each entry's test and set (or clear) has
// no back-edge inside, so another process's claims and releases (the
// display server's) fall only between entries.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

// func_119de6: the column mask, no frame. D0 = shift, D1 = width. D0 =
// (0xFF >> (8 - width)) << shift in 8 bits; D1 = 0xFFFFFF00 | the mask.
#define FUNC_119DE6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119DE6, 10, ESTIMATED)  /* 0xFF >> (8 - width) << shift in D1.b; D0 = it; return */
GUEST_FUNCTION(func_119de6, FUNC_119DE6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119DE6_BLOCKS);
AT(0x119DE6)
    push32(D0);
    D0 = 8;
    set_b(D0, sub_b(D0, D1));
    D1 = 0xFFFFFFFF;
    set_b(D1, lsr_b(D1 & 0xFF, D0));
    D0 = pop32();
    set_b(D1, lsl_b(D1 & 0xFF, D0));
    D0 = 0;
    set_b(D0, test_b(D1));
    return pop32();
}

namespace {

constexpr u16 CLAIM_SAVED = reglist("d0-d1/d4-d7/a2-a3");
constexpr u16 CLAIM_RESTORED = reglist("d4-d7/a2-a3");
constexpr u16 RELEASE_SAVED = reglist("d0-d1/d4-d5/a2");
constexpr u16 RELEASE_RESTORED = reglist("d4-d5/a2");

// The line halving of a paired UnitBitmap: D4 = first line -> its entry,
// D5 = count -> the entries the run touches.
inline void halve_run() {
    D5 = asr_l(D5 + (D4 & 1) + 1, 1);
    D4 = asr_l(D4, 1);
}

// The release, at 0x119B90 and again at 0x119BE0, block by block.
inline void release_start() {
    library_enter(RELEASE_SAVED);
    A2 = D0;
    D4 = D1;
    test_l(A2);
}
inline void release_mask_arguments() {
    D0 = argument(0);
    D1 = argument(2);
}
inline void release_clear_arguments() {
    push32(D0);           // mask
    push32(argument(1));  // count
    D0 = A2;
    D1 = D4;
}
inline void release_result() {
    A7 += 8;
    D1 = 0xFFFFFFFF;
    cmp_l(D0, D1);
}

}  // namespace

// func_119c9a: claim. D0 = UnitBitmap, D1 = first line, stack: shift,
// count, width. Sets the columns in each entry of the run; an entry that
// has one of them already ends it with 0x2B35 (the entries before keep the
// new bits). 0, or -1 with errno. A2 = record, D4 = entry, D5 = entries,
// D6 = mask, D7 = i, A3 = the unit byte.
#define FUNC_119C9A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119C9A, 7, ESTIMATED)  /* frame, save; A2, D4, D5; record not 0 -> 0x119CBC */ \
    ENTRY(0x119CB2, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119D0E */ \
    ENTRY(0x119CBC, 2, ESTIMATED)  /* a byte per line -> 0x119CD0 */ \
    ENTRY(0x119CC2, 6, ESTIMATED)  /* pairs: halve the run */ \
    ENTRY(0x119CD0, 3, ESTIMATED)  /* mask(shift, width): call 0x119DE6 */ \
    ENTRY(0x119CDA, 5, ESTIMATED)  /* D6 = mask, A3 = unit byte of the entry, i = 0; -> 0x119CFE */ \
    ENTRY(0x119CE6, 3, ESTIMATED)  /* none of the columns in use -> 0x119CF6 */ \
    ENTRY(0x119CEE, 3, ESTIMATED)  /* errno = 0x2B35, D0 = -1; -> 0x119D0E */ \
    ENTRY(0x119CF6, 1, ESTIMATED)  /* set them */ \
    ENTRY(0x119CFA, 2, ESTIMATED)  /* next entry */ \
    ENTRY(0x119CFE, 2, ESTIMATED)  /* i < entries -> 0x119CE6 */ \
    ENTRY(0x119D06, 2, ESTIMATED)  /* +7 |= 0x04; D0 = 0 */ \
    ENTRY(0x119D0E, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119c9a, FUNC_119C9A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119C9A_BLOCKS);
AT(0x119C9A)
    library_enter(CLAIM_SAVED);
    A2 = D0;
    D4 = D1;
    D5 = argument(1);
    test_l(A2);
    if (cc_ne()) GOTO(0x119CBC);
AT(0x119CB2)
    bad_argument();
    GOTO(0x119D0E);
AT(0x119CBC)
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x119CD0);
AT(0x119CC2)
    halve_run();
AT(0x119CD0)
    D0 = argument(0);
    D1 = argument(2);
    CALL(func_119de6, 0x119CDA);
AT(0x119CDA)
    D6 = D0;
    A3 = mem_read32(A2 + UNITS_BYTES) + D4;
    D7 = 0;
    GOTO(0x119CFE);
AT(0x119CE6)
    D0 = mem_read8(A3);
    test_b(D0 & D6);
    if (cc_eq()) GOTO(0x119CF6);
AT(0x119CEE)
    guest_set_errno(DISPLAY_COLUMN_TAKEN);
    D0 = 0xFFFFFFFF;
    GOTO(0x119D0E);
AT(0x119CF6)
    mem_write8(A3, mem_read8(A3) | D6);
AT(0x119CFA)
    A3 += 1;
    D7 += 1;
AT(0x119CFE)
    cmp_l(D7, D5);
    if (cc_lt()) LOOP(0x119CE6);
AT(0x119D06)
    mem_write8(A2 + UNITS_STATE, mem_read8(A2 + UNITS_STATE) | UNITS_CHANGED);
    D0 = 0;
AT(0x119D0E)
    return library_leave(CLAIM_RESTORED);
}

// func_119b90: release, reached only by address. D0 = UnitBitmap, D1 =
// first line, stack: shift, count, width. Clears the columns over the run
// (claimed or not) with the clear loop. 0, or -1 with errno; D1 = -1. A2 =
// record, D4 = first line.
#define FUNC_119B90_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119B90, 6, ESTIMATED)  /* frame, save; A2, D4; record not 0 -> 0x119BB0 */ \
    ENTRY(0x119BA6, 3, ESTIMATED)  /* errno = 0x2A01, D0 = D1 = -1; -> 0x119BD6 */ \
    ENTRY(0x119BB0, 3, ESTIMATED)  /* mask(shift, width): call 0x119DE6 */ \
    ENTRY(0x119BB8, 5, ESTIMATED)  /* push mask, count; clear loop: call 0x119C30 */ \
    ENTRY(0x119BC8, 4, ESTIMATED)  /* drop them; not -1 -> 0x119BD4 */ \
    ENTRY(0x119BD0, 2, ESTIMATED)  /* D0 = -1; -> 0x119BD6 */ \
    ENTRY(0x119BD4, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119BD6, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119b90, FUNC_119B90_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119B90_BLOCKS);
AT(0x119B90)
    release_start();
    if (cc_ne()) GOTO(0x119BB0);
AT(0x119BA6)
    bad_argument();
    D1 = D0;
    GOTO(0x119BD6);
AT(0x119BB0)
    release_mask_arguments();
    CALL(func_119de6, 0x119BB8);
AT(0x119BB8)
    release_clear_arguments();
    CALL(func_119c30, 0x119BC8);
AT(0x119BC8)
    release_result();
    if (cc_ne()) GOTO(0x119BD4);
AT(0x119BD0)
    D0 = D1;
    GOTO(0x119BD6);
AT(0x119BD4)
    D0 = 0;
AT(0x119BD6)
    return library_leave(RELEASE_RESTORED);
}

// func_119be0: the release again, at the address the DisplayContext routine
// calls.
#define FUNC_119BE0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119BE0, 6, ESTIMATED)  /* frame, save; A2, D4; record not 0 -> 0x119C00 */ \
    ENTRY(0x119BF6, 3, ESTIMATED)  /* errno = 0x2A01, D0 = D1 = -1; -> 0x119C26 */ \
    ENTRY(0x119C00, 3, ESTIMATED)  /* mask(shift, width): call 0x119DE6 */ \
    ENTRY(0x119C08, 5, ESTIMATED)  /* push mask, count; clear loop: call 0x119C30 */ \
    ENTRY(0x119C18, 4, ESTIMATED)  /* drop them; not -1 -> 0x119C24 */ \
    ENTRY(0x119C20, 2, ESTIMATED)  /* D0 = -1; -> 0x119C26 */ \
    ENTRY(0x119C24, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119C26, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119be0, FUNC_119BE0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119BE0_BLOCKS);
AT(0x119BE0)
    release_start();
    if (cc_ne()) GOTO(0x119C00);
AT(0x119BF6)
    bad_argument();
    D1 = D0;
    GOTO(0x119C26);
AT(0x119C00)
    release_mask_arguments();
    CALL(func_119de6, 0x119C08);
AT(0x119C08)
    release_clear_arguments();
    CALL(func_119c30, 0x119C18);
AT(0x119C18)
    release_result();
    if (cc_ne()) GOTO(0x119C24);
AT(0x119C20)
    D0 = D1;
    GOTO(0x119C26);
AT(0x119C24)
    D0 = 0;
AT(0x119C26)
    return library_leave(RELEASE_RESTORED);
}

// func_119c30: the clear loop. D0 = UnitBitmap, D1 = first line, stack:
// count, mask. Clears the mask's bits in each entry of the run. 0, or -1
// with errno. A2 = record, D4 = entry, D5 = entries, D6 = NOT mask, D7 = i,
// A3 = the unit byte.
#define FUNC_119C30_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119C30, 8, ESTIMATED)  /* frame, save; A2, D4, D5, D6; record not 0 -> 0x119C54 */ \
    ENTRY(0x119C48, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119C90 */ \
    ENTRY(0x119C54, 2, ESTIMATED)  /* a byte per line -> 0x119C68 */ \
    ENTRY(0x119C5A, 6, ESTIMATED)  /* pairs: halve the run */ \
    ENTRY(0x119C68, 5, ESTIMATED)  /* A3 = unit byte of the entry, D6 = NOT mask, i = 0; -> 0x119C86 */ \
    ENTRY(0x119C74, 3, ESTIMATED)  /* clear the bits */ \
    ENTRY(0x119C7E, 1, ESTIMATED)  /* next entry */ \
    ENTRY(0x119C80, 1, ESTIMATED)  /* i += 1 */ \
    ENTRY(0x119C86, 2, ESTIMATED)  /* i < entries -> 0x119C74 */ \
    ENTRY(0x119C8E, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119C90, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119c30, FUNC_119C30_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119C30_BLOCKS);
AT(0x119C30)
    library_enter(CLAIM_SAVED);
    A2 = D0;
    D4 = D1;
    D5 = argument(0);
    D6 = argument(1);
    test_l(A2);
    if (cc_ne()) GOTO(0x119C54);
AT(0x119C48)
    bad_argument();
    GOTO(0x119C90);
AT(0x119C54)
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x119C68);
AT(0x119C5A)
    halve_run();
AT(0x119C68)
    A3 = mem_read32(A2 + UNITS_BYTES) + D4;
    set_b(D6, ~D6);
    D7 = 0;
    GOTO(0x119C86);
AT(0x119C74)
    D0 = mem_read8(A3);
    mem_write8(A3, D0 & D6);
AT(0x119C7E)
    A3 += 1;
AT(0x119C80)
    D7 += 1;
AT(0x119C86)
    cmp_l(D7, D5);
    if (cc_lt()) LOOP(0x119C74);
AT(0x119C8E)
    D0 = 0;
AT(0x119C90)
    return library_leave(CLAIM_RESTORED);
}

// func_119d18: rebuild. D0 = UnitBitmap, D1 = image row of the first line,
// stack: first line, count. Each unit byte of the run (clipped to the
// LCT's lines) gets a bit for every column of its row that is no no-op; a
// paired byte takes the odd line of its pair when the run holds it. 0, or
// -1 with errno 0x2A01 (no record, or nothing left of the run). A2 =
// record, A3 = row, D4 = first, D5 = lines left, D6 = total, A4 = unit
// byte, D7 = bits, D1 = bit; the column counter is the local at -4(A5).
#define FUNC_119D18_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119D18, 7, ESTIMATED)  /* frame, save; A2, A3, D4, D5; record not 0 -> 0x119D38 */ \
    ENTRY(0x119D34, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119DDA */ \
    ENTRY(0x119D38, 2, ESTIMATED)  /* first not below 0 -> 0x119D4A */ \
    ENTRY(0x119D3C, 2, ESTIMATED)  /* count += first, first = 0 */ \
    ENTRY(0x119D4A, 4, ESTIMATED)  /* D6 = lines; first + count not above -> 0x119D5C */ \
    ENTRY(0x119D58, 2, ESTIMATED)  /* count = lines - first */ \
    ENTRY(0x119D5C, 2, ESTIMATED)  /* count not above 0 -> 0x119D34 */ \
    ENTRY(0x119D6A, 2, ESTIMATED)  /* pairs -> 0x119D82 */ \
    ENTRY(0x119D70, 3, ESTIMATED)  /* A4 = unit byte of first; -> 0x119D9A */ \
    ENTRY(0x119D82, 4, ESTIMATED)  /* A4 = unit byte of first / 2; count below 2 -> 0x119D9A */ \
    ENTRY(0x119D88, 2, ESTIMATED)  /* first odd -> 0x119D9A */ \
    ENTRY(0x119D90, 2, ESTIMATED)  /* skip the even line */ \
    ENTRY(0x119D9A, 4, ESTIMATED)  /* one line less; bits 0, bit 1, column 0 */ \
    ENTRY(0x119DA2, 3, ESTIMATED)  /* the column's word a no-op -> 0x119DAC */ \
    ENTRY(0x119DAA, 1, ESTIMATED)  /* bits |= bit */ \
    ENTRY(0x119DAC, 1, ESTIMATED)  /* bit x 2 */ \
    ENTRY(0x119DB0, 3, ESTIMATED)  /* next column; below 8 -> 0x119DA2 */ \
    ENTRY(0x119DB6, 3, ESTIMATED)  /* unit byte = bits; a byte per line -> 0x119DCA */ \
    ENTRY(0x119DBE, 2, ESTIMATED)  /* fewer than 2 lines left -> 0x119DCA */ \
    ENTRY(0x119DC4, 2, ESTIMATED)  /* skip the next pair's even line */ \
    ENTRY(0x119DCA, 2, ESTIMATED)  /* lines left -> 0x119D9A */ \
    ENTRY(0x119DD2, 2, ESTIMATED)  /* +7 |= 0x04; D0 = 0 */ \
    ENTRY(0x119DDA, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119d18, FUNC_119D18_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119D18_BLOCKS);
AT(0x119D18)
    library_enter(reglist("d0-d1/d4-d7/a2-a4"), 4);
    A2 = D0;
    A3 = D1;
    D4 = argument(0);
    D5 = argument(1);
    test_l(A2);
    if (cc_ne()) GOTO(0x119D38);
AT(0x119D34)
    bad_argument();
    GOTO(0x119DDA);
AT(0x119D38)
    test_l(D4);
    if (cc_ge()) GOTO(0x119D4A);
AT(0x119D3C)
    D5 += D4;
    D4 = 0;
AT(0x119D4A)
    D6 = sext_w(mem_read16(A2 + UNITS_LINES));
    D0 = D4 + D5;
    cmp_l(D0, D6);
    if (cc_le()) GOTO(0x119D5C);
AT(0x119D58)
    D5 = D6 - D4;
AT(0x119D5C)
    test_l(D5);
    if (cc_le()) LOOP(0x119D34);
AT(0x119D6A)
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_eq()) GOTO(0x119D82);
AT(0x119D70)
    A4 = mem_read32(A2 + UNITS_BYTES) + D4;
    GOTO(0x119D9A);
AT(0x119D82)
    A4 = mem_read32(A2 + UNITS_BYTES) + asr_l(D4, 1);
    cmp_l(D5, 2);
    if (cc_lt()) GOTO(0x119D9A);
AT(0x119D88)
    btst(D4, 0);
    if (cc_ne()) GOTO(0x119D9A);
AT(0x119D90)
    A3 += 32;
    D5 -= 1;
AT(0x119D9A)
    D5 -= 1;
    D7 = 0;
    D1 = 1;
    mem_write32(A5 - 4, 0);
AT(0x119DA2)
    D0 = mem_read32(postinc(A3, 4));
    cmp_l(D0, LCT_NOP);
    if (cc_eq()) GOTO(0x119DAC);
AT(0x119DAA)
    D7 |= D1;
AT(0x119DAC)
    D1 += D1;
AT(0x119DB0)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + 1);
    cmp_l(mem_read32(A5 - 4), 8);
    if (cc_lt()) LOOP(0x119DA2);
AT(0x119DB6)
    mem_write8(postinc(A4, 1), D7);
    test_b(mem_read8(A2 + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x119DCA);
AT(0x119DBE)
    cmp_l(D5, 2);
    if (cc_lt()) GOTO(0x119DCA);
AT(0x119DC4)
    A3 += 32;
    D5 -= 1;
AT(0x119DCA)
    test_l(D5);
    if (cc_gt()) LOOP(0x119D9A);
AT(0x119DD2)
    mem_write8(A2 + UNITS_STATE, mem_read8(A2 + UNITS_STATE) | UNITS_CHANGED);
    D0 = 0;
AT(0x119DDA)
    return library_leave(reglist("d4-d7/a2-a4"), 4);
}
