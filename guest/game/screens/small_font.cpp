// The small-font printer: texts in the 8 x 5 menu font, printed straight
// into a plane of 384-byte lines. A text is bytes: bit 7 set ends it, 0 ends
// a line (the next starts 8 pixel lines lower at the same left edge), '$'
// prints DollarGlyph, any other code the MenuFont glyph at the offset
// MenuFontOffsets gives it, taken signed (codes below 32 read the words in
// front of the table). Glyphs are opaque and nothing is clipped.
#include "guest/game/screens/screens.h"

// func_10239a: prints the text at A2 from A5 with the font at A0. Leaves A2
// past the end byte, A5 at the last line, A1 past its last glyph, A3 =
// MenuFontOffsets, A4 past the last glyph read, D1 the end byte (N set).
// The start's count takes in the pen's MOVEA at the line loop's head.
#define FUNC_10239A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10239A, 2)  /* A3 := MenuFontOffsets; A1 := A5 (the MOVEA of 0x10239E) */ \
    ENTRY(0x10239E, 1)  /* a line: A1 := A5 */ \
    ENTRY(0x1023A0, 3)  /* D1 := the next byte; bit 7 -> 0x1023F4 */ \
    BLOCK(0x1023A6, 1)  /* 0 -> 0x1023EE */ \
    BLOCK(0x1023A8, 2)  /* not '$' -> 0x1023B4 */ \
    BLOCK(0x1023AE, 2)  /* A4 := DollarGlyph */ \
    BLOCK(0x1023B4, 4)  /* A4 := A0 + the code's offset, signed */ \
    BLOCK(0x1023C2, 12) /* the glyph's 5 rows of two longs; A1 += 8; back */ \
    BLOCK(0x1023EE, 2)  /* A5 += 8 lines; back */ \
    BLOCK(0x1023F4, 1)  /* return */
GUEST_FUNCTION(func_10239a, FUNC_10239A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10239A_BLOCKS);
AT(0x10239A)
    A3 = MENU_FONT_OFFSETS;
    A1 = A5;
    GOTO(0x1023A0);
AT(0x10239E)
    A1 = A5;
AT(0x1023A0)
    D1 = 0;
    set_b(D1, test_b(mem_read8(postinc(A2, 1))));
    if (cc_mi()) GOTO(0x1023F4);
AT(0x1023A6)
    if (cc_eq()) GOTO(0x1023EE);
AT(0x1023A8)
    cmp_b(D1, '$');
    if (cc_ne()) GOTO(0x1023B4);
AT(0x1023AE)
    A4 = DOLLAR_GLYPH;
    GOTO(0x1023C2);
AT(0x1023B4)
    set_w(D1, sub_w(D1, 32));
    set_w(D1, add_w(D1, D1));
    set_w(D1, test_w(mem_read16(A3 + sext_w(D1))));
    A4 = A0 + sext_w(D1);
AT(0x1023C2)
    for (u32 r = 0; r < SMALL_GLYPH_ROWS; r++)
        for (u32 half = 0; half < 2; half++) mem_write32(A1 + PLANE_LINE * r + 4 * half, test_l(mem_read32(postinc(A4, 4))));
    A1 += SMALL_GLYPH_WIDTH;
    LOOP(0x1023A0);
AT(0x1023EE)
    A5 += SMALL_TEXT_LINE;
    LOOP(0x10239E);
AT(0x1023F4)
    RTS();
}

// func_10235c: MenuText at line 25, byte 116 of the background plane; the
// printer's RTS returns to the caller.
#define FUNC_10235C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10235C, 6) /* A0 := MenuFont, A2 := MenuText, A5; on in the printer */
GUEST_FUNCTION(func_10235c, FUNC_10235C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10235C_BLOCKS);
AT(0x10235C)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + MENU_FONT;
    A2 = MENU_TEXT;
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + 25 * PLANE_LINE + 116;
    JUMP(func_10239a);
}

// func_102376: StartText at line 110, byte 32 of the background plane, for
// the top level's start-up (C code): every register comes back.
#define FUNC_102376_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102376, 7)  /* keep D0-D7/A0-A6; A0 := MenuFont, A2 := StartText, A5; print */ \
    ENTRY(0x102394, 2)  /* registers back; return */
GUEST_FUNCTION(func_102376, FUNC_102376_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102376_BLOCKS);
AT(0x102376)
    movem_push_l(A7, reglist("d0-d7/a0-a6"));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + MENU_FONT;
    A2 = START_TEXT;
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + 110 * PLANE_LINE + 32;
    CALL(func_10239a, 0x102394);
AT(0x102394)
    movem_pop_l(A7, reglist("d0-d7/a0-a6"));
    RTS();
}
