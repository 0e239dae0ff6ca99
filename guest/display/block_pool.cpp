// Two small facilities of the display library: clearing a run of equal
// bytes (the LCT fills walk a UnitBitmap's unit bytes with it), and the
// DisplayBlockPool, count blocks of one size with an in-use byte each, from
// which the band generator and the colour-load writer take a scratch block.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {
constexpr u16 RUN_SAVED = reglist("d2-d4/a0");
constexpr u32 BYTE_LOOP_LIMIT = 16;  // runs up to this long go byte by byte
}  // namespace

// func_119dfc: clear a run. D0 = first byte, D1.w = the most bytes to clear.
// Clears the bytes equal to the first one, from it on; D0 = the first byte
// not cleared. Long runs go a long word at a time from an even address,
// with the pattern (the first byte four times) in D4; memory and result are
// those of the byte loop. A0 walks the bytes, D3 = the bytes left (at least
// 4 at a long that differs, the last 0-3 behind the longs), D1 = the long
// words left.
#define FUNC_119DFC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119DFC, 7, ESTIMATED)  /* frame, save D2-D4/A0; A0, D3, fill 0; longer than 16 -> 0x119E16 */ \
    ENTRY(0x119E10, 2, ESTIMATED)  /* D1 = length; -> 0x119E9A */ \
    ENTRY(0x119E16, 4, ESTIMATED)  /* D0.b = the first byte; even -> 0x119E24 */ \
    ENTRY(0x119E20, 2, ESTIMATED)  /* clear the odd byte, one less */ \
    ENTRY(0x119E24, 1, ESTIMATED)  /* D4 = the pattern */ \
    ENTRY(0x119E26, 4, ESTIMATED)  /* length - 4 into D3 and D1; byte 0 differs -> 0x119E96 */ \
    ENTRY(0x119E32, 3, ESTIMATED)  /* clear byte 0; byte 1 differs -> 0x119E96 */ \
    ENTRY(0x119E38, 3, ESTIMATED)  /* clear byte 1; byte 2 differs -> 0x119E96 */ \
    ENTRY(0x119E3E, 4, ESTIMATED)  /* clear byte 2, D1 = longs; byte 3 differs -> 0x119E9C */ \
    ENTRY(0x119E48, 3, ESTIMATED)  /* clear the long before; none left -> 0x119E62 */ \
    ENTRY(0x119E52, 2, ESTIMATED)  /* this long differs -> 0x119E6C */ \
    ENTRY(0x119E58, 3, ESTIMATED)  /* next long, 4 bytes less; -> 0x119E48 */ \
    ENTRY(0x119E62, 3, ESTIMATED)  /* no bytes behind the longs -> 0x119E96 */ \
    ENTRY(0x119E6C, 1, ESTIMATED)  /* D1 = 0 */ \
    ENTRY(0x119E6E, 2, ESTIMATED)  /* byte differs -> 0x119E96 */ \
    ENTRY(0x119E72, 3, ESTIMATED)  /* clear it; none left -> 0x119E96 */ \
    ENTRY(0x119E7A, 2, ESTIMATED)  /* byte differs -> 0x119E96 */ \
    ENTRY(0x119E7E, 3, ESTIMATED)  /* clear it; none left -> 0x119E96 */ \
    ENTRY(0x119E86, 2, ESTIMATED)  /* byte differs -> 0x119E96 */ \
    ENTRY(0x119E8A, 3, ESTIMATED)  /* clear it; none left -> 0x119E96 */ \
    ENTRY(0x119E92, 2, ESTIMATED)  /* the fourth byte of a long that differs: D0 = A0; -> 0x119EA2 */ \
    ENTRY(0x119E96, 2, ESTIMATED)  /* D0 = A0; -> 0x119EA2 */ \
    ENTRY(0x119E9A, 1, ESTIMATED)  /* byte loop: call 0x119EAC */ \
    ENTRY(0x119E9C, 2, ESTIMATED)  /* D0 = A0 - 1 */ \
    ENTRY(0x119EA2, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119dfc, FUNC_119DFC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119DFC_BLOCKS);
AT(0x119DFC)
    library_enter(RUN_SAVED);
    A0 = D0;
    D3 = D1;
    D2 = 0;
    cmp_w(D3, BYTE_LOOP_LIMIT);
    if (cc_gt()) GOTO(0x119E16);
AT(0x119E10)
    set_w(D1, D3);
    GOTO(0x119E9A);
AT(0x119E16)
    set_b(D0, test_b(mem_read8(A0)));
    set_w(D4, A0);
    btst(D4, 0);
    if (cc_eq()) GOTO(0x119E24);
AT(0x119E20)
    mem_write8(postinc(A0, 1), 0);
    set_w(D3, sub_w(D3, 1));
AT(0x119E24)
    D4 = test_l(mem_read32(A0));
AT(0x119E26)
    set_w(D3, sub_w(D3, 4));
    set_w(D1, D3);
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E32)
    mem_write8(postinc(A0, 1), 0);
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E38)
    mem_write8(postinc(A0, 1), 0);
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E3E)
    mem_write8(postinc(A0, 1), 0);
    set_w(D1, lsr_w(D1, 2));
    cmp_b(D0, mem_read8(postinc(A0, 1)));
    if (cc_ne()) GOTO(0x119E9C);
AT(0x119E48)
    mem_write32(A0 - 4, 0);
    set_w(D1, sub_w(D1, 1));
    if (cc_mi()) GOTO(0x119E62);
AT(0x119E52)
    cmp_l(D4, mem_read32(A0));
    if (cc_ne()) GOTO(0x119E6C);
AT(0x119E58)
    A0 += 4;
    set_w(D3, sub_w(D3, 4));
    LOOP(0x119E48);
AT(0x119E62)
    set_w(D1, test_w(D3 & 3));
    if (cc_eq()) GOTO(0x119E96);
AT(0x119E6C)
    D1 = 0;
AT(0x119E6E)
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E72)
    mem_write8(postinc(A0, 1), 0);
    set_w(D3, sub_w(D3, 1));
    if (cc_eq()) GOTO(0x119E96);
AT(0x119E7A)
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E7E)
    mem_write8(postinc(A0, 1), 0);
    set_w(D3, sub_w(D3, 1));
    if (cc_eq()) GOTO(0x119E96);
AT(0x119E86)
    cmp_b(D0, mem_read8(A0));
    if (cc_ne()) GOTO(0x119E96);
AT(0x119E8A)
    mem_write8(postinc(A0, 1), 0);
    set_w(D3, sub_w(D3, 1));
    if (cc_eq()) GOTO(0x119E96);
AT(0x119E92)
    D0 = test_l(A0);
    GOTO(0x119EA2);
AT(0x119E96)
    D0 = test_l(A0);
    GOTO(0x119EA2);
AT(0x119E9A)
    CALL(func_119eac, 0x119E9C);
AT(0x119E9C)
    A0 -= 1;
    D0 = test_l(A0);
AT(0x119EA2)
    return library_leave(RUN_SAVED);
}

// func_119eac: the byte loop, no frame. A0 = first byte, D1.w = the most
// bytes, D2.b = the fill. Fills the bytes equal to the first one (D0.b),
// from it on; A0 - 1 is the first byte not filled on return. The counter
// counts down in D1 (DBNE). A length of 0, or one with bit 15 set, fills
// nothing (the counter would run through 65,536 bytes).
#define FUNC_119EAC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119EAC, 4, ESTIMATED)  /* D0.b = the first byte, one less, Z set; -> 0x119EBC */ \
    ENTRY(0x119EB6, 2, ESTIMATED)  /* fill the byte before, compare the next */ \
    ENTRY(0x119EBC, 1, ESTIMATED)  /* equal and bytes left -> 0x119EB6 */ \
    ENTRY(0x119EC0, 2, ESTIMATED)  /* ended on a byte that differs -> 0x119ED0 */ \
    ENTRY(0x119EC6, 2, ESTIMATED)  /* fill the last byte */ \
    ENTRY(0x119ED0, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_119eac, FUNC_119EAC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119EAC_BLOCKS);
AT(0x119EAC)
    if (static_cast<s16>(D1) <= 0) {  // nothing to fill
        set_b(D0, mem_read8(postinc(A0, 1)));
        return pop32();
    }
    set_b(D0, test_b(mem_read8(postinc(A0, 1))));
    set_w(D1, sub_w(D1, 1));
    cmp_b(D0, D0);
    GOTO(0x119EBC);
AT(0x119EB6)
    mem_write8(A0 - 1, D2);
    cmp_b(D0, mem_read8(postinc(A0, 1)));
AT(0x119EBC)
    if (dbcc(cc_ne(), D1)) LOOP(0x119EB6);
AT(0x119EC0)
    test_w(D1);
    if (cc_pl()) GOTO(0x119ED0);
AT(0x119EC6)
    mem_write8(A0 - 1, test_b(D2));
    A0 += 1;
AT(0x119ED0)
    return pop32();
}

// func_11a014: format a pool. D0 = count, D1 = size, stack: the memory (16
// + count x size + count bytes). Header, and every in-use byte 0; D0 = the
// memory. A2 = pool, D4 = count, D5 = size, A3 = the in-use bytes, D6 = i.
#define FUNC_11A014_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A014, 12, ESTIMATED)  /* frame, save; header +0, +4, +8; size x count: call 0x11E5E4 */ \
    ENTRY(0x11A03C, 4, ESTIMATED)   /* +12 = the in-use bytes; i = 0; -> 0x11A054 */ \
    ENTRY(0x11A04A, 2, ESTIMATED)   /* in-use byte i = 0, next */ \
    ENTRY(0x11A054, 2, ESTIMATED)   /* i < count -> 0x11A04A */ \
    ENTRY(0x11A058, 4, ESTIMATED)   /* D0 = pool; restore, unlink, return */
GUEST_FUNCTION(func_11a014, FUNC_11A014_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A014_BLOCKS);
AT(0x11A014)
    library_enter(reglist("d0-d1/d4-d6/a0/a2-a3"));
    A2 = mem_read32(A5 + 8);
    D4 = D0;
    D5 = D1;
    A0 = A2 + POOL_HEADER;
    mem_write32(A2 + POOL_BLOCKS, A0);
    mem_write32(A2 + POOL_COUNT, D4);
    mem_write32(A2 + POOL_SIZE, D5);
    D0 = D5;
    D1 = D4;
    CALL(func_11e5e4, 0x11A03C);
AT(0x11A03C)
    A3 = A2 + POOL_HEADER + D0;
    mem_write32(A2 + POOL_IN_USE, A3);
    D6 = 0;
    GOTO(0x11A054);
AT(0x11A04A)
    mem_write8(A3 + D6, 0);
    D6 += 1;
AT(0x11A054)
    cmp_l(D6, D4);
    if (cc_lt()) LOOP(0x11A04A);
AT(0x11A058)
    D0 = A2;
    return library_leave(reglist("d4-d6/a0/a2-a3"));
}

// func_119fe6: the size of a pool. D0 = count (1 when not above 0), D1 =
// size. D0 = 16 + count x size + count; D1 = count + 16.
#define FUNC_119FE6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119FE6, 6, ESTIMATED)  /* frame, save; D4 = count, D5 = size; above 0 -> 0x119FF8 */ \
    ENTRY(0x119FF6, 1, ESTIMATED)  /* count = 1 */ \
    ENTRY(0x119FF8, 3, ESTIMATED)  /* size x count: call 0x11E5E4 */ \
    ENTRY(0x11A000, 6, ESTIMATED)  /* D1 = count + 16, D0 += D1; restore, unlink, return */
GUEST_FUNCTION(func_119fe6, FUNC_119FE6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119FE6_BLOCKS);
AT(0x119FE6)
    library_enter(reglist("d0-d1/d4-d6"));
    D4 = D0;
    D5 = D1;
    test_l(D4);
    if (cc_gt()) GOTO(0x119FF8);
AT(0x119FF6)
    D4 = 1;
AT(0x119FF8)
    D0 = D5;
    D1 = D4;
    CALL(func_11e5e4, 0x11A000);
AT(0x11A000)
    D1 = POOL_HEADER + D4;
    D0 += D1;
    return library_leave(reglist("d4-d6"));
}

// func_119ed2: take a block. D0 = pool. The lowest free block, marked
// taken; 0 with errno 0x2A01 (no pool) or 0x2B50 (none free). A2 = pool,
// D4 = i. The in-use byte is tested and set with no back-edge between.
#define FUNC_119ED2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119ED2, 5, ESTIMATED)  /* frame, save; A2 = pool; not 0 -> 0x119EEA */ \
    ENTRY(0x119EE0, 2, ESTIMATED)  /* errno = 0x2A01 (D0 is 0); -> 0x119F28 */ \
    ENTRY(0x119EEA, 2, ESTIMATED)  /* i = 0; -> 0x119EFA */ \
    ENTRY(0x119EEE, 3, ESTIMATED)  /* block i free -> 0x119F00 */ \
    ENTRY(0x119EF8, 1, ESTIMATED)  /* next */ \
    ENTRY(0x119EFA, 2, ESTIMATED)  /* i < count -> 0x119EEE */ \
    ENTRY(0x119F00, 2, ESTIMATED)  /* i not count -> 0x119F12 */ \
    ENTRY(0x119F06, 1, ESTIMATED)  /* errno = 0x2B50 */ \
    ENTRY(0x119F0E, 2, ESTIMATED)  /* D0 = 0; -> 0x119F28 */ \
    ENTRY(0x119F12, 5, ESTIMATED)  /* mark it taken; size x i: call 0x11E5E4 */ \
    ENTRY(0x119F26, 1, ESTIMATED)  /* D0 += block 0 */ \
    ENTRY(0x119F28, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119ed2, FUNC_119ED2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119ED2_BLOCKS);
AT(0x119ED2)
    library_enter(reglist("d0-d1/d4/a0/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x119EEA);
AT(0x119EE0)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x119F28);
AT(0x119EEA)
    D4 = 0;
    GOTO(0x119EFA);
AT(0x119EEE)
    A0 = mem_read32(A2 + POOL_IN_USE);
    test_b(mem_read8(A0 + D4));
    if (cc_eq()) GOTO(0x119F00);
AT(0x119EF8)
    D4 += 1;
AT(0x119EFA)
    cmp_l(D4, mem_read32(A2 + POOL_COUNT));
    if (cc_lt()) LOOP(0x119EEE);
AT(0x119F00)
    cmp_l(D4, mem_read32(A2 + POOL_COUNT));
    if (cc_ne()) GOTO(0x119F12);
AT(0x119F06)
    guest_set_errno(DISPLAY_NO_FREE_BLOCK);
AT(0x119F0E)
    D0 = 0;
    GOTO(0x119F28);
AT(0x119F12)
    A0 = mem_read32(A2 + POOL_IN_USE);
    mem_write8(A0 + D4, 1);
    D0 = mem_read32(A2 + POOL_SIZE);
    D1 = D4;
    CALL(func_11e5e4, 0x119F26);
AT(0x119F26)
    D0 = add_l(D0, mem_read32(A2 + POOL_BLOCKS));
AT(0x119F28)
    return library_leave(reglist("d1/d4/a0/a2"));
}

// func_119f32: give a block back. D0 = pool (not tested), D1 = block. Its
// in-use byte to 0; -1 with errno 0x2B51 when the address is no block's
// start. A2 = pool, D4 = offset then index, D5 = size, A0 = index. The
// remainder's test is the Z flag the modulo leaves.
#define FUNC_119F32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119F32, 9, ESTIMATED)  /* frame, save; offset / size: call 0x11E61C */ \
    ENTRY(0x119F4E, 4, ESTIMATED)  /* A0 = index; offset mod size: call 0x11E646 */ \
    ENTRY(0x119F5A, 1, ESTIMATED)  /* remainder not 0 -> 0x119F72 */ \
    ENTRY(0x119F5C, 2, ESTIMATED)  /* index below 0 -> 0x119F72 */ \
    ENTRY(0x119F60, 2, ESTIMATED)  /* index not below count -> 0x119F72 */ \
    ENTRY(0x119F66, 4, ESTIMATED)  /* in-use byte = 0; D0 = 0; -> 0x119F7C */ \
    ENTRY(0x119F72, 2, ESTIMATED)  /* errno = 0x2B51; D0 = -1 */ \
    ENTRY(0x119F7C, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119f32, FUNC_119F32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119F32_BLOCKS);
AT(0x119F32)
    library_enter(reglist("d0-d1/d4-d5/a0/a2"));
    A2 = D0;
    D4 = D1 - mem_read32(A2 + POOL_BLOCKS);
    D0 = D4;
    D1 = mem_read32(A2 + POOL_SIZE);
    D5 = D1;
    CALL(func_11e61c, 0x119F4E);
AT(0x119F4E)
    A0 = D0;
    D0 = D4;
    D1 = D5;
    CALL(func_11e646, 0x119F5A);
AT(0x119F5A)
    if (cc_ne()) GOTO(0x119F72);
AT(0x119F5C)
    D4 = test_l(A0);
    if (cc_mi()) GOTO(0x119F72);
AT(0x119F60)
    cmp_l(D4, mem_read32(A2 + POOL_COUNT));
    if (cc_ge()) GOTO(0x119F72);
AT(0x119F66)
    A0 = mem_read32(A2 + POOL_IN_USE);
    mem_write8(A0 + D4, 0);
    D0 = 0;
    GOTO(0x119F7C);
AT(0x119F72)
    guest_set_errno(DISPLAY_NOT_A_BLOCK);
    D0 = 0xFFFFFFFF;
AT(0x119F7C)
    return library_leave(reglist("d4-d5/a0/a2"));
}

// func_119fc0: check a pool argument. D0 = pool; 0, or -1 with errno
// 0x2A01 when it is 0.
#define FUNC_119FC0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119FC0, 5, ESTIMATED)  /* frame, save D0/A2; not 0 -> 0x119FDA */ \
    ENTRY(0x119FCE, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119FDC */ \
    ENTRY(0x119FDA, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119FDC, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119fc0, FUNC_119FC0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119FC0_BLOCKS);
AT(0x119FC0)
    library_enter(reglist("d0/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x119FDA);
AT(0x119FCE)
    bad_argument();
    GOTO(0x119FDC);
AT(0x119FDA)
    D0 = 0;
AT(0x119FDC)
    return library_leave(reglist("a2"));
}

// func_119f86: release a pool's memory. D0 = pool; the release's result
// for the pool's whole size, or -1 (errno 0x2A01) for no pool. A2 = pool,
// D2 = pool for the release.
#define FUNC_119F86_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119F86, 4, ESTIMATED)  /* frame, save; check: call 0x119FC0 */ \
    ENTRY(0x119F96, 3, ESTIMATED)  /* not -1 -> 0x119FA0 */ \
    ENTRY(0x119F9C, 1, ESTIMATED)  /* -> 0x119FB6 with -1 */ \
    ENTRY(0x119FA0, 4, ESTIMATED)  /* its size: call 0x119FE6 */ \
    ENTRY(0x119FB0, 2, ESTIMATED)  /* release it: call 0x11BAB4 */ \
    ENTRY(0x119FB6, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_119f86, FUNC_119F86_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119F86_BLOCKS);
AT(0x119F86)
    library_enter(reglist("d0-d2/a2"));
    A2 = D0;
    CALL(func_119fc0, 0x119F96);
AT(0x119F96)
    D1 = 0xFFFFFFFF;
    cmp_l(D0, D1);
    if (cc_ne()) GOTO(0x119FA0);
AT(0x119F9C)
    GOTO(0x119FB6);
AT(0x119FA0)
    D0 = mem_read32(A2 + POOL_COUNT);
    D1 = mem_read32(A2 + POOL_SIZE);
    D2 = A2;
    CALL(func_119fe6, 0x119FB0);
AT(0x119FB0)
    D1 = D2;
    CALL(func_11bab4, 0x119FB6);
AT(0x119FB6)
    return library_leave(reglist("d1-d2/a2"));
}
