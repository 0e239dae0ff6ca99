// Colour-table updates. Plane A's FCT loads CLUT entries 0-127 (banks 0 and
// 1) at the start of every field, plane B's entries 128-255 (banks 2 and 3):
// the update splits a range at 128 and hands each half, with the FCT id of
// its plane, to a writer routine the caller passes by address. The
// library's writer turns the RGB triplets into colour loads (and a bank
// select between entries 63 and 64 of a half) in a block of the display
// block pool and writes them into the FCT with one display-control call.
// In the FCT, entry i of a half is instruction i + (i >> 6) + 2.
//
// Both refuse negative indexes and counts (0x2A01) and the writer never
// writes past its block: the game passes neither, but the writer's block is
// a fixed size.
//
// Calls: the writer by address; the pool 0x119ED2 / 0x119F32, the bracket
// 0x11BB0C / 0x11BB2C and the FCT block write 0x11C470 directly.
#include "guest/clib/library_frame.h"
#include "guest/display/display_records.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {
constexpr u32 CLUT_ENTRIES = 256, CLUT_HALF = 128, CLUT_BANK = 64;
constexpr u32 COLOUR_LOAD = 0x80;           // | entry within the bank, in the top byte
constexpr u32 BANK_SELECT = 0xC3000000;     // | bank
constexpr u32 FCT_FIRST_LOAD = 2;           // instruction of a half's entry 0
// The update's locals.
constexpr s32 UPPER_FIRST = -4, PART_COUNT = -8;
// The writer's locals.
constexpr s32 W_BLOCK = -4, W_FCT_INDEX = -8, W_RESULT = -12, W_LONGS = -16;

// The longs a writer pass stores for `count` entries from `first`: one per
// entry and a bank select at each multiple of 64 between two of them.
inline u64 writer_longs(u32 first, u32 count) {
    if (count == 0) return 0;
    const u64 last = static_cast<u64>(first) + count - 1;
    return count + (last >> 6) - (first >> 6);
}
}  // namespace

// func_119682: colour-table update. D0 = object, D1 = first index; stack:
// count, colour table, half (1: indexes from entry 128), writer. 0, or -1
// with errno. A2 = object, D4 = first, D5 = count, A3 = table, D6 = half,
// A4 = writer.
#define FUNC_119682_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119682, 10, ESTIMATED)  /* frame, save; arguments; count not 0 -> 0x1196AC */ \
    ENTRY(0x1196A6, 2, ESTIMATED)   /* D0 = 0; -> 0x119770 */ \
    ENTRY(0x1196AC, 2, ESTIMATED)   /* negative first or count -> 0x11976A; half not 1 -> 0x1196BE */ \
    ENTRY(0x1196B2, 1, ESTIMATED)   /* first + 128 */ \
    ENTRY(0x1196BE, 4, ESTIMATED)   /* first + count within 256 -> 0x1196D2 */ \
    ENTRY(0x1196CA, 2, ESTIMATED)   /* errno = 0x2B3C; -> 0x11976A */ \
    ENTRY(0x1196D2, 6, ESTIMATED)   /* first from 128 on -> 0x11970C; part = 128 - first; count not below -> 0x1196E8 */ \
    ENTRY(0x1196E4, 1, ESTIMATED)   /* part = count */ \
    ENTRY(0x1196E8, 9, ESTIMATED)   /* push 0, table, part, first; plane A's FCT id; call the writer */ \
    ENTRY(0x119702, 3, ESTIMATED)   /* drop the arguments; -1 -> 0x11976A */ \
    ENTRY(0x11970C, 4, ESTIMATED)   /* first + count up to 128 -> 0x11976E */ \
    ENTRY(0x119718, 3, ESTIMATED)   /* upper = first - 128; not negative -> 0x119732 */ \
    ENTRY(0x119722, 5, ESTIMATED)   /* table + 3 x (128 - first); upper = 0 */ \
    ENTRY(0x119732, 12, ESTIMATED)  /* part; push 1, table, part, upper; plane B's FCT id; call the writer */ \
    ENTRY(0x119760, 3, ESTIMATED)   /* drop the arguments; not -1 -> 0x11976E */ \
    ENTRY(0x11976A, 2, ESTIMATED)   /* D0 = -1; -> 0x119770 */ \
    ENTRY(0x11976E, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x119770, 3, ESTIMATED)   /* restore D4-D6/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_119682, FUNC_119682_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119682_BLOCKS);
AT(0x119682)
    library_enter(reglist("d0-d1/d4-d6/a0/a2-a4"), 8);
    A2 = D0;
    D4 = D1;
    D5 = argument(0);
    A3 = argument(1);
    D6 = argument(2);
    A4 = argument(3);
    test_l(D5);
    if (cc_ne()) GOTO(0x1196AC);
AT(0x1196A6)
    D0 = 0;
    GOTO(0x119770);
AT(0x1196AC)
    if (static_cast<s32>(D4) < 0 || static_cast<s32>(D5) < 0) {
        guest_set_errno(DISPLAY_BAD_ARGUMENT);
        GOTO(0x11976A);
    }
    cmp_l(D6, 1);
    if (cc_ne()) GOTO(0x1196BE);
AT(0x1196B2)
    D4 += CLUT_HALF;
AT(0x1196BE)
    D0 = D4 + D5;
    cmp_l(D0, CLUT_ENTRIES);
    if (cc_le()) GOTO(0x1196D2);
AT(0x1196CA)
    guest_set_errno(DISPLAY_CLUT_RANGE);
    GOTO(0x11976A);
AT(0x1196D2)
    cmp_l(D4, CLUT_HALF);
    if (cc_ge()) GOTO(0x11970C);
    D0 = CLUT_HALF - D4;
    mem_write32(A5 + PART_COUNT, D0);
    cmp_l(D5, D0);
    if (cc_ge()) GOTO(0x1196E8);
AT(0x1196E4)
    mem_write32(A5 + PART_COUNT, D5);
AT(0x1196E8)
    push32(0);
    push32(A3);
    push32(mem_read32(A5 + PART_COUNT));
    push32(D4);
    A0 = mem_read32(A2 + OBJ_BLOCK);
    D0 = A2;
    D1 = mem_read16(A0 + RB_FCT_A);
    CALL_PTR(A4, 0x119702);
AT(0x119702)
    A7 += 16;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11976A);
AT(0x11970C)
    D0 = D4 + D5;
    cmp_l(D0, CLUT_HALF);
    if (cc_le()) GOTO(0x11976E);
AT(0x119718)
    D0 = sub_l(D4, CLUT_HALF);
    mem_write32(A5 + UPPER_FIRST, D0);
    if (cc_pl()) GOTO(0x119732);
AT(0x119722)
    D0 = CLUT_HALF - D4;
    A3 += 3 * D0;
    mem_write32(A5 + UPPER_FIRST, 0);
AT(0x119732)
    mem_write32(A5 + PART_COUNT, D4 + D5 - mem_read32(A5 + UPPER_FIRST) - CLUT_HALF);
    push32(1);
    push32(A3);
    push32(mem_read32(A5 + PART_COUNT));
    push32(mem_read32(A5 + UPPER_FIRST));
    A0 = mem_read32(A2 + OBJ_BLOCK);
    D0 = A2;
    D1 = mem_read16(A0 + RB_FCT_B);
    CALL_PTR(A4, 0x119760);
AT(0x119760)
    A7 += 16;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11976E);
AT(0x11976A)
    D0 = 0xFFFFFFFF;
    GOTO(0x119770);
AT(0x11976E)
    D0 = 0;
AT(0x119770)
    return library_leave(reglist("d4-d6/a0/a2-a4"), 8);
}

// func_11977c: the library's colour-load writer. D0 = object, D1 = FCT id;
// stack: first entry of the half (0-127), count, RGB triplets, half (1 =
// plane B's). 0, or -1 with errno. A2 = object, D4 = FCT id, D5 = entry,
// D6 = entries after the current one, A3 = triplets, D7 = half, A4 = write
// pointer into the pool block.
#define FUNC_11977C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11977C, 10, ESTIMATED)  /* frame, save; arguments; object not 0 -> 0x1197AA */ \
    ENTRY(0x1197A0, 2, ESTIMATED)   /* errno = 0x2A01, D0 = -1; -> 0x11985E */ \
    ENTRY(0x1197AA, 2, ESTIMATED)   /* a pool block: call 0x119ED2 */ \
    ENTRY(0x1197B2, 2, ESTIMATED)   /* keep it; not 0 -> 0x1197BC */ \
    ENTRY(0x1197B6, 2, ESTIMATED)   /* D0 = -1; -> 0x11985E */ \
    ENTRY(0x1197BC, 3, ESTIMATED)   /* out of the block -> 0x119846; fct-index = first, A4 = block; -> 0x119800 */ \
    ENTRY(0x1197C4, 8, ESTIMATED)   /* colour load of the entry, next entry; not at a bank's start -> 0x119800 */ \
    ENTRY(0x1197DC, 1, ESTIMATED)   /* no entry follows -> 0x119800 */ \
    ENTRY(0x1197E0, 2, ESTIMATED)   /* half 1 -> 0x1197F2 */ \
    ENTRY(0x1197E6, 2, ESTIMATED)   /* D0 = 0 (banks 0, 1); -> 0x1197FC */ \
    ENTRY(0x1197F2, 1, ESTIMATED)   /* D0 = 2 (banks 2, 3) */ \
    ENTRY(0x1197FC, 3, ESTIMATED)   /* bank select 0xC3000000 | D0 | entry >> 6 */ \
    ENTRY(0x119800, 2, ESTIMATED)   /* another entry -> 0x1197C4 */ \
    ENTRY(0x119808, 10, ESTIMATED)  /* fct-index, longs; push block, longs, index; enter: call 0x11BB0C */ \
    ENTRY(0x119836, 1, ESTIMATED)   /* write the FCT block: call 0x11C470 */ \
    ENTRY(0x11983A, 3, ESTIMATED)   /* drop the arguments; keep the result; leave: call 0x11BB2C */ \
    ENTRY(0x119846, 3, ESTIMATED)   /* give the block back: call 0x119F32 */ \
    ENTRY(0x119856, 2, ESTIMATED)   /* D0 = the result */ \
    ENTRY(0x11985E, 3, ESTIMATED)   /* restore D4-D7/A2-A4, unlink, return */
GUEST_FUNCTION(func_11977c, FUNC_11977C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11977C_BLOCKS);
AT(0x11977C)
    library_enter(reglist("d0-d1/d4-d7/a2-a4"), 16);
    A2 = D0;
    D4 = D1;
    D5 = argument(0);
    D6 = argument(1);
    A3 = argument(2);
    D7 = argument(3);
    test_l(A2);
    if (cc_ne()) GOTO(0x1197AA);
AT(0x1197A0)
    bad_argument();
    GOTO(0x11985E);
AT(0x1197AA)
    D0 = mem_read32(A6 + DATA_DISPLAY_AREA);
    CALL(func_119ed2, 0x1197B2);
AT(0x1197B2)
    mem_write32(A5 + W_BLOCK, test_l(D0));
    if (cc_ne()) GOTO(0x1197BC);
AT(0x1197B6)
    D0 = 0xFFFFFFFF;
    GOTO(0x11985E);
AT(0x1197BC)
    if (static_cast<s32>(D5) < 0 || static_cast<s32>(D6) < 0 ||
        4 * writer_longs(D5, D6) > mem_read32(mem_read32(A6 + DATA_DISPLAY_AREA) + POOL_SIZE)) {
        guest_set_errno(DISPLAY_BAD_ARGUMENT);
        mem_write32(A5 + W_RESULT, 0xFFFFFFFF);
        GOTO(0x119846);
    }
    mem_write32(A5 + W_FCT_INDEX, D5);
    A4 = mem_read32(A5 + W_BLOCK);
    GOTO(0x119800);
AT(0x1197C4)
    mem_write8(postinc(A4, 1), COLOUR_LOAD | (D5 & 0x3F));
    mem_write8(postinc(A4, 1), mem_read8(postinc(A3, 1)));
    mem_write8(postinc(A4, 1), mem_read8(postinc(A3, 1)));
    mem_write8(postinc(A4, 1), mem_read8(postinc(A3, 1)));
    D5 += 1;
    D0 = test_l(D5 & 0x3F);
    if (cc_ne()) GOTO(0x119800);
AT(0x1197DC)
    test_l(D6);
    if (cc_eq()) GOTO(0x119800);
AT(0x1197E0)
    cmp_l(D7, 1);
    if (cc_eq()) GOTO(0x1197F2);
AT(0x1197E6)
    D0 = 0;
    GOTO(0x1197FC);
AT(0x1197F2)
    D0 = 2;
AT(0x1197FC)
    mem_write32(postinc(A4, 4), BANK_SELECT | D0 | static_cast<u32>(static_cast<s32>(D5) >> 6));
AT(0x119800)
    D6 = sub_l(D6, 1);
    if (cc_pl()) LOOP(0x1197C4);
AT(0x119808)
    D0 = argument(0);
    mem_write32(A5 + W_FCT_INDEX, D0 + static_cast<u32>(static_cast<s32>(D0) >> 6) + FCT_FIRST_LOAD);
    mem_write32(A5 + W_LONGS, (A4 - mem_read32(A5 + W_BLOCK)) >> 2);
    push32(mem_read32(A5 + W_BLOCK));
    push32(mem_read32(A5 + W_LONGS));
    push32(mem_read32(A5 + W_FCT_INDEX));
    D1 = D4;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x119836);
AT(0x119836)
    CALL(func_11c470, 0x11983A);
AT(0x11983A)
    A7 += 12;
    mem_write32(A5 + W_RESULT, D0);
    CALL(func_11bb2c, 0x119846);
AT(0x119846)
    D0 = mem_read32(A6 + DATA_DISPLAY_AREA);
    D1 = mem_read32(A5 + W_BLOCK);
    CALL(func_119f32, 0x119856);
AT(0x119856)
    D0 = mem_read32(A5 + W_RESULT);
AT(0x11985E)
    return library_leave(reglist("d4-d7/a2-a4"), 16);
}
