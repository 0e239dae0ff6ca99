// The scrolling background of play. The stage picture (288 lines) lies in
// the background plane from line 35; the play area shows it as strips of 32
// lines, each one display-start instruction in display_table, which the play
// frame hands to its line control table. Each frame the strip instructions
// move one pair (one display line) down and the top strip starts one plane
// line earlier; every 32 frames the stage's strip list gives a new top strip.
//
// display_table: pairs of longs, one display line each; only the second long
// of a pair is ever written after the fill. Strip k's home is long 1 + 64k
// (DATA_DISPLAY_TABLE + 4 + 256k): slot 0 the top strip, slots 1-6 shown,
// slot 7 beyond the shown part.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 TABLE_FILL_LONGS_LESS_ONE = 425;
constexpr s32 SLOT_0 = DATA_DISPLAY_TABLE + 4;
constexpr u32 SLOT_STRIDE = 256;
constexpr s32 TRAILING_COPY = DATA_DISPLAY_TABLE + 12;  // long 3, pair 1's second long
constexpr u32 STRIP_LINES_BYTES = 32 * PLANE_LINE;      // 12288
constexpr u32 PLAY_AREA_LINE = 35 * PLANE_LINE;         // 13440
constexpr u32 PICTURE_AT = PLAY_AREA_LINE + 32;         // line 35, byte 32
constexpr u32 PICTURE_ROWS_LESS_ONE = 287;
constexpr u32 FILE_COLOURS = 28;                        // StageBackgroundFile: colour block, then strips
constexpr u32 FILE_COLOUR_BYTES_LESS_ONE = 47;
constexpr u32 STRIP_LIST_END = 0xFFFFFFFF;

}  // namespace

// func_106ad6: the table's longs 0-425 become no-ops. Leaves D0 = the no-op,
// D7.W = 0xFFFF, A0 past the fill.
#define FUNC_106AD6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106AD6, 3)  /* D0 := no-op, D7.W := 425, A0 := display_table */ \
    ENTRY(0x106AE4, 2)  /* one long; DBRA D7 */ \
    BLOCK(0x106AEA, 1)  /* return */
GUEST_FUNCTION(func_106ad6, FUNC_106AD6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106AD6_BLOCKS);
AT(0x106AD6)
    D0 = test_l(DC_NO_OPERATION);
    set_w(D7, test_w(TABLE_FILL_LONGS_LESS_ONE));
    A0 = A6 + DATA_DISPLAY_TABLE;
AT(0x106AE4)
    mem_write32(postinc(A0, 4), test_l(D0));
    if (dbra(D7)) LOOP(0x106AE4);
AT(0x106AEA)
    RTS();
}

// func_106da0: the scroll state from the StageBackgroundFile in
// graphics_buffer (colour block, strip list up to the first 0xFFFFFFFF, the
// first eight entries into slots 7 down to 0), then the picture drawn by
// the band's row loop, which ends with the lives and the gauge.
#define FUNC_106DA0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106DA0, 5)   /* A0 := the file's colour block, D7.W := 47, A1 := stage_colours */ \
    ENTRY(0x106DB4, 2)   /* one colour byte; DBRA D7 */ \
    BLOCK(0x106DBA, 1)   /* A1 := strip_list */ \
    ENTRY(0x106DBE, 3)   /* D0 := the next entry; the end -> 0x106DCC */ \
    BLOCK(0x106DC8, 2)   /* keep it; back */ \
    BLOCK(0x106DCC, 49)  /* the end too; slots from the first eight entries; the picture -> 0x106C2A */
GUEST_FUNCTION(func_106da0, FUNC_106DA0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106DA0_BLOCKS);
AT(0x106DA0)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + FILE_COLOURS;
    set_w(D7, test_w(FILE_COLOUR_BYTES_LESS_ONE));
    A1 = A6 + DATA_STAGE_COLOURS;
AT(0x106DB4)
    mem_write8(postinc(A1, 1), test_b(mem_read8(postinc(A0, 1))));
    if (dbra(D7)) LOOP(0x106DB4);
AT(0x106DBA)
    A1 = A6 + DATA_STRIP_LIST;
AT(0x106DBE)
    D0 = test_l(mem_read32(postinc(A0, 4)));
    cmp_l(D0, STRIP_LIST_END);
    if (cc_eq()) GOTO(0x106DCC);
AT(0x106DC8)
    mem_write32(postinc(A1, 4), test_l(D0));
    LOOP(0x106DBE);
AT(0x106DCC)
    mem_write32(postinc(A1, 4), test_l(D0));
    push32(A0);
    A1 = A6 + DATA_STRIP_LIST;
    mem_write32(A6 + DATA_STRIP_NEXT, test_l(A1));
    D0 = test_l(mem_read32(A6 + DATA_BACKGROUND_PLANE));
    D0 = test_l(D0 | DC_DISPLAY_START);
    D0 = add_l(D0, PLAY_AREA_LINE);
    mem_write32(A6 + DATA_STRIP_BASE, test_l(D0));
    // Slots 7 down to 1 from entries 0-6, each showing the 32 lines before
    // its entry; the top slot from entry 7 one line lower (31 lines).
    for (s32 slot = 7; slot >= 0; slot--) {
        D0 = test_l(mem_read32(postinc(A1, 4)));
        D0 = add_l(D0, mem_read32(A6 + DATA_STRIP_BASE));
        D0 = sub_l(D0, slot ? STRIP_LINES_BYTES : STRIP_LINES_BYTES - PLANE_LINE);
        mem_write32(A6 + SLOT_0 + static_cast<s32>(SLOT_STRIDE) * slot, test_l(D0));
    }
    mem_write32(A6 + DATA_STRIP_NEXT, test_l(A1));
    D0 = test_l(0xFFFFFFF8);
    mem_write32(A6 + DATA_SCROLL_STEP, test_l(D0));
    A0 = pop32();
    set_w(D7, test_w(PICTURE_ROWS_LESS_ONE));
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + PICTURE_AT;
    LOOP_OUT(0x106C2A);
}

// func_106a0a: one line of scroll. D1 holds the no-op; changes D0, D1, D2,
// A0 and A1.
#define FUNC_106A0A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106A0A, 4)   /* D0 := scroll_step + 8; not 256 -> 0x106A1A */ \
    BLOCK(0x106A18, 1)   /* D0 := 0 */ \
    BLOCK(0x106A1A, 8)   /* store it; A0 := long 3 + D0; the top strip's copy one pair down; D0.W <= 0 -> 0x106A38 */ \
    BLOCK(0x106A34, 1)   /* no-op behind the copy */ \
    BLOCK(0x106A38, 15)  /* top strip one line back; strips 1-6 one pair down, no-ops behind; D0.W not 0 -> 0x106AA4 */ \
    BLOCK(0x106A80, 3)   /* D2 := the next entry; not negative -> 0x106A8E */ \
    BLOCK(0x106A88, 2)   /* back to the first entry */ \
    BLOCK(0x106A8E, 5)   /* strip_next; the new top strip */ \
    BLOCK(0x106AA4, 1)   /* return */
GUEST_FUNCTION(func_106a0a, FUNC_106A0A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106A0A_BLOCKS);
AT(0x106A0A)
    D0 = test_l(mem_read32(A6 + DATA_SCROLL_STEP));
    D0 = add_l(D0, 8);
    cmp_l(D0, 256);
    if (cc_ne()) GOTO(0x106A1A);
AT(0x106A18)
    D0 = test_l(0);
AT(0x106A1A)
    mem_write32(A6 + DATA_SCROLL_STEP, test_l(D0));
    A0 = D0 + A6 + TRAILING_COPY;
    mem_write32(A0, test_l(mem_read32(A0 - 8)));
    D1 = test_l(DC_NO_OPERATION);
    test_w(D0);
    if (cc_le()) GOTO(0x106A38);
AT(0x106A34)
    mem_write32(A0 - 8, test_l(D1));
AT(0x106A38)
    mem_write32(A6 + SLOT_0, sub_l(mem_read32(A6 + SLOT_0), PLANE_LINE));
    for (u32 j = 0; j < 6; j++)
        mem_write32(A0 + 256 + SLOT_STRIDE * j, test_l(mem_read32(A0 + 248 + SLOT_STRIDE * j)));
    for (u32 j = 0; j < 6; j++) mem_write32(A0 + 248 + SLOT_STRIDE * j, test_l(D1));
    test_w(D0);
    if (cc_ne()) GOTO(0x106AA4);
AT(0x106A80)
    A1 = mem_read32(A6 + DATA_STRIP_NEXT);
    D2 = test_l(mem_read32(postinc(A1, 4)));
    if (cc_pl()) GOTO(0x106A8E);
AT(0x106A88)
    A1 = A6 + DATA_STRIP_LIST;
    D2 = test_l(mem_read32(postinc(A1, 4)));
AT(0x106A8E)
    mem_write32(A6 + DATA_STRIP_NEXT, test_l(A1));
    D2 = add_l(D2, mem_read32(A6 + DATA_STRIP_BASE));
    D2 = bset(D2, 30);
    D2 = sub_l(D2, PLANE_LINE);
    mem_write32(A6 + SLOT_0, test_l(D2));
AT(0x106AA4)
    RTS();
}
