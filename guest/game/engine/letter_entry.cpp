// The letter entry's input step and its screen block save. The step runs
// last in every letter-entry frame (the frame's flip returns into it) and
// turns one pointer press into one action by where the pointer is, in plane
// pixels:
//
//   y 0-106     letters, row base 0     column c = (x - 48) / 19 (unsigned
//   y 107-124   letters, row base 15    16 bits), glyph (base + c) mod 256
//   y 125-131   nothing
//   y 132-      x -100 Delete, 101-105 nothing, 106-158 Space,
//               159-281 nothing, 282- End
//
// A letter is stored as its glyph number at entry_text and its 16 x 16
// glyph drawn into the next 18-pixel cell from entry_row; Delete takes the
// last cell back (clears it, 0x28 into the byte before entry_text), Space
// steps over a cell and its byte, End starts the fade-out. The press latch
// makes a held button one action.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 BLANK = 0x28;
constexpr u32 CELL = 18;
constexpr u32 GLYPH_SHEET = 64028;  // in graphics_buffer, after the entry picture
constexpr u32 FIRST_COLUMN_X = 48, COLUMN_WIDTH = 19;
constexpr u32 LOWER_ROW_BASE = 15;
constexpr u32 END_FRAMES = 70;

// The 16 x 16 block at A1 (rows a plane line apart) from the 16-byte rows
// at A0 on; A1 ends at the next row.
void copy_glyph_rows() {
    for (u32 row = 0; row < 16; row++) {
        for (u32 n = 0; n < 4; n++) mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
        A1 += PLANE_LINE - GLYPH_WIDTH;
    }
}

}  // namespace

// func_10392c: the input step. A5 := entry_text from the button test on;
// D0, D1, A0 and A1 change (after a Delete D2 and D3 too, to 0). D0's high
// half is pointer_buttons' (0) when the column is divided.
#define FUNC_10392C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10392C, 2)   /* fading out -> return */ \
    BLOCK(0x103932, 1)   /* return */ \
    BLOCK(0x103934, 4)   /* A5 := entry_text; a button down -> 0x103948 */ \
    BLOCK(0x103942, 2)   /* no button: latch := 0; return */ \
    BLOCK(0x103948, 1)   /* the idle timer's input */ \
    ENTRY(0x10394C, 2)   /* press not yet taken -> 0x103954 */ \
    BLOCK(0x103952, 1)   /* return */ \
    BLOCK(0x103954, 4)   /* latch := 1; D0.W := y; below the band -> 0x10396E */ \
    BLOCK(0x103964, 2)   /* above the band -> the letters */ \
    BLOCK(0x10396C, 1)   /* the band between: return */ \
    BLOCK(0x10396E, 3)   /* D0.W := x; Delete -> 0x1039AA */ \
    BLOCK(0x103978, 2)   /* End -> 0x103A32 */ \
    BLOCK(0x103980, 2)   /* past the first gap -> 0x103988 */ \
    BLOCK(0x103986, 1)   /* return */ \
    BLOCK(0x103988, 2)   /* Space -> 0x103990 */ \
    BLOCK(0x10398E, 1)   /* return */ \
    BLOCK(0x103990, 3)   /* Space: not full -> 0x10399C */ \
    BLOCK(0x10399A, 1)   /* return */ \
    BLOCK(0x10399C, 4)   /* step over a cell; return */ \
    BLOCK(0x1039AA, 2)   /* Delete: not empty -> 0x1039B2 */ \
    BLOCK(0x1039B0, 1)   /* return */ \
    BLOCK(0x1039B2, 27)  /* the last cell cleared, its byte blanked; return */ \
    ENTRY(0x103A32, 5)   /* End: countdown 70, fade out, screen_timer 0xFFFF; return */ \
    BLOCK(0x103A4C, 3)   /* letters: not full -> 0x103A58 */ \
    BLOCK(0x103A56, 1)   /* return */ \
    BLOCK(0x103A58, 3)   /* D1 := 0; upper row -> 0x103A62 */ \
    BLOCK(0x103A60, 1)   /* D1 := 15 */ \
    BLOCK(0x103A62, 95)  /* the column, the glyph stored and drawn; return */
GUEST_FUNCTION(func_10392c, FUNC_10392C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10392C_BLOCKS);
AT(0x10392C)
    test_l(mem_read32(A6 + DATA_FADE_OUT_REQUEST));
    if (cc_eq()) GOTO(0x103934);
AT(0x103932)
    RTS();
AT(0x103934)
    A5 = mem_read32(A6 + DATA_ENTRY_TEXT);
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
    if (cc_ne()) GOTO(0x103948);
AT(0x103942)
    mem_write16(A6 + DATA_ENTRY_LATCH, test_w(0));
    RTS();
AT(0x103948)
    CALL(func_102006, 0x10394C);
AT(0x10394C)
    test_w(mem_read16(A6 + DATA_ENTRY_LATCH));
    if (cc_eq()) GOTO(0x103954);
AT(0x103952)
    RTS();
AT(0x103954)
    mem_write16(A6 + DATA_ENTRY_LATCH, test_w(1));
    set_w(D0, test_w(mem_read16(A6 + DATA_ENTRY_Y)));
    cmp_w(D0, 131);
    if (cc_gt()) GOTO(0x10396E);
AT(0x103964)
    cmp_w(D0, 125);
    if (cc_lt()) GOTO(0x103A4C);
AT(0x10396C)
    RTS();
AT(0x10396E)
    set_w(D0, test_w(mem_read16(A6 + DATA_ENTRY_X)));
    cmp_w(D0, 100);
    if (cc_le()) GOTO(0x1039AA);
AT(0x103978)
    cmp_w(D0, 281);
    if (cc_gt()) GOTO(0x103A32);
AT(0x103980)
    cmp_w(D0, 105);
    if (cc_gt()) GOTO(0x103988);
AT(0x103986)
    RTS();
AT(0x103988)
    cmp_w(D0, 158);
    if (cc_le()) GOTO(0x103990);
AT(0x10398E)
    RTS();
AT(0x103990)
    set_w(D1, test_w(mem_read16(A6 + DATA_ENTRY_CELL)));
    cmp_w(D1, mem_read16(A6 + DATA_ENTRY_CELL_LIMIT));
    if (cc_ne()) GOTO(0x10399C);
AT(0x10399A)
    RTS();
AT(0x10399C)
    mem_write16(A6 + DATA_ENTRY_CELL, add_w(mem_read16(A6 + DATA_ENTRY_CELL), CELL));
    A5 += 1;
    mem_write32(A6 + DATA_ENTRY_TEXT, test_l(A5));
    RTS();
AT(0x1039AA)
    test_w(mem_read16(A6 + DATA_ENTRY_CELL));
    if (cc_ne()) GOTO(0x1039B2);
AT(0x1039B0)
    RTS();
AT(0x1039B2)
    mem_write16(A6 + DATA_ENTRY_CELL, sub_w(mem_read16(A6 + DATA_ENTRY_CELL), CELL));
    A0 = mem_read32(A6 + DATA_ENTRY_ROW) + sext_w(mem_read16(A6 + DATA_ENTRY_CELL));
    D0 = D1 = D2 = D3 = test_l(0);
    for (u32 row = 0; row < 16; row++) movem_store_l(A0 + row * PLANE_LINE, reglist("d0-d3"));
    A5 -= 1;
    mem_write8(A5, test_b(BLANK));
    mem_write32(A6 + DATA_ENTRY_TEXT, test_l(A5));
    RTS();
AT(0x103A32)
    mem_write16(A6 + DATA_COUNTDOWN, test_w(END_FRAMES));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(2));
    mem_write16(A6 + DATA_SCREEN_TIMER, test_w(0xFFFF));
    RTS();
AT(0x103A4C)
    set_w(D1, test_w(mem_read16(A6 + DATA_ENTRY_CELL)));
    cmp_w(D1, mem_read16(A6 + DATA_ENTRY_CELL_LIMIT));
    if (cc_ne()) GOTO(0x103A58);
AT(0x103A56)
    RTS();
AT(0x103A58)
    D1 = test_l(0);
    cmp_w(D0, 106);
    if (cc_le()) GOTO(0x103A62);
AT(0x103A60)
    D1 = test_l(LOWER_ROW_BASE);
AT(0x103A62)
    set_w(D0, test_w(mem_read16(A6 + DATA_ENTRY_X)));
    set_w(D0, sub_w(D0, FIRST_COLUMN_X));
    divu_w(D0, COLUMN_WIDTH, 0x103A6A);
    set_w(D1, add_w(D1, D0));
    mem_write8(postinc(A5, 1), test_b(D1));
    mem_write32(A6 + DATA_ENTRY_TEXT, test_l(A5));
    set_w(D1, lsl_w(D1, 8));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER);
    A0 += GLYPH_SHEET;
    A0 += D1;
    A1 = mem_read32(A6 + DATA_ENTRY_ROW);
    set_w(D0, test_w(mem_read16(A6 + DATA_ENTRY_CELL)));
    A1 += sext_w(D0);
    copy_glyph_rows();
    mem_write16(A6 + DATA_ENTRY_CELL, add_w(mem_read16(A6 + DATA_ENTRY_CELL), CELL));
    RTS();
}

// func_103b56: saves the 16 x 15-byte block at D0 (even, in a plane) to A4
// and records where: the long at A3 := A4, A3 += 4, A4 += 240; A5 := D0 and
// D0-D3 hold the last row. N and Z from the A4 stored, V and C clear.
#define FUNC_103B56_BLOCKS(ENTRY, BLOCK) ENTRY(0x103B56, 34) /* record A4; 15 rows of 16 bytes; A4 += 240 */
GUEST_FUNCTION(func_103b56, FUNC_103B56_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103B56_BLOCKS);
AT(0x103B56)
    mem_write32(postinc(A3, 4), test_l(A4));
    A5 = D0;
    for (u32 row = 0; row < 15; row++) {
        movem_load_l(A5 + row * PLANE_LINE, reglist("d0-d3"));
        movem_store_l(A4 + 16 * row, reglist("d0-d3"));
    }
    A4 += 240;
    RTS();
}
