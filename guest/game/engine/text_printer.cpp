// The 16 x 16 text printer and the message screen.
//
// A printer text is bytes: 0x01-0x7F a character (its glyph's offset in
// TextFont from GlyphOffsetTable, the codes below 0x20 indexing the words in
// front of the table), 0x00 the end of a line (the next starts 19 pixel rows
// lower), a byte with bit 7 set the end of the text. Each line is centred
// on x = 192: its first glyph at 192 - 8 x its characters. Glyphs are copied
// opaque, colour 0 included. Nothing is bounded: the texts are module data
// that fit.
//
// Three entries fall into each other: func_1092fc (from line 15 of the draw
// plane), func_109300 (from 15 lines below A1), func_109306 (from A1).
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 TEXT_TOP = 15 * PLANE_LINE;  // 5760
constexpr u32 LINE_CENTRE = 192;
constexpr u32 GLYPH_ROW_STEP = PLANE_LINE - 16;  // 368: from a row's end to the next row

}  // namespace

#define FUNC_1092FC_BLOCKS(ENTRY, BLOCK) ENTRY(0x1092FC, 1) /* A1 := draw_plane; on in func_109300 */
GUEST_FUNCTION(func_1092fc, FUNC_1092FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1092FC_BLOCKS);
AT(0x1092FC)
    A1 = mem_read32(A6 + DATA_DRAW_PLANE);
    JUMP(func_109300);
}

#define FUNC_109300_BLOCKS(ENTRY, BLOCK) ENTRY(0x109300, 1) /* A1 += 15 lines; on in func_109306 */
GUEST_FUNCTION(func_109300, FUNC_109300_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109300_BLOCKS);
AT(0x109300)
    A1 += TEXT_TOP;
    JUMP(func_109306);
}

// func_109306: prints the text at A0 from A1 (x = 0 of the first line's top
// row). Leaves A0 past the end byte, A1 on the end byte's line, A4 right of
// that line's last glyph (A1 + 192 when it has none), A2 = TextFont, D0 the
// end byte (N set).
#define FUNC_109306_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x109306, 3)  /* A5 := GlyphOffsetTable, A2 := TextFont */ \
    ENTRY(0x109312, 2)  /* a line: A3 := A0, D0 := 0 */ \
    ENTRY(0x109316, 2)  /* count: the next byte; not above 0 -> 0x10931E */ \
    BLOCK(0x10931A, 2)  /* one more character; back */ \
    BLOCK(0x10931E, 4)  /* A4 := the line's first glyph, centred */ \
    ENTRY(0x109328, 3)  /* D0 := the next byte; 0 -> 0x109348 */ \
    BLOCK(0x10932E, 1)  /* bit 7 -> 0x109346 */ \
    BLOCK(0x109330, 5)  /* its glyph from GlyphOffsetTable: draw it */ \
    ENTRY(0x109340, 2)  /* A4 += 16; back */ \
    BLOCK(0x109346, 1)  /* return */ \
    BLOCK(0x109348, 2)  /* the next line, 19 rows lower; back */
GUEST_FUNCTION(func_109306, FUNC_109306_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109306_BLOCKS);
AT(0x109306)
    A5 = GLYPH_OFFSET_TABLE;
    A2 = A6 + DATA_TEXT_FONT;
AT(0x109312)
    A3 = A0;
    D0 = test_l(0);
AT(0x109316)
    test_b(mem_read8(postinc(A3, 1)));
    if (cc_le()) GOTO(0x10931E);
AT(0x10931A)
    set_w(D0, add_w(D0, 1));
    LOOP(0x109316);
AT(0x10931E)
    set_w(D0, lsl_w(D0, 3));
    A4 = A1 - sext_w(D0) + LINE_CENTRE;
AT(0x109328)
    D0 = test_l(0);
    set_b(D0, test_b(mem_read8(postinc(A0, 1))));
    if (cc_eq()) GOTO(0x109348);
AT(0x10932E)
    if (cc_mi()) GOTO(0x109346);
AT(0x109330)
    set_w(D0, sub_w(D0, 0x20));
    set_w(D0, add_w(D0, D0));
    set_w(D0, test_w(mem_read16(GLYPH_OFFSET_TABLE + sext_w(D0))));
    A3 = A2 + (D0 & 0xFFFF);  // the offset unsigned
    CALL(func_10934e, 0x109340);
AT(0x109340)
    A4 += GLYPH_WIDTH;
    LOOP(0x109328);
AT(0x109346)
    RTS();
AT(0x109348)
    A1 += TEXT_LINE;
    LOOP(0x109312);
}

// func_10934e: the glyph at A3 to A4, 16 rows of 16 bytes. Leaves A4, A3 +=
// 256, A5 = A4 + 6144, D3 = D4 = 0xFFFF.
#define FUNC_10934E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10934E, 2)  /* A5 := A4; D3 := 15 */ \
    ENTRY(0x109352, 1)  /* a row: D4 := 15 */ \
    ENTRY(0x109354, 2)  /* one byte; DBRA D4 */ \
    BLOCK(0x10935A, 2)  /* the next row; DBRA D3 */ \
    BLOCK(0x109362, 1)  /* return */
GUEST_FUNCTION(func_10934e, FUNC_10934E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10934E_BLOCKS);
AT(0x10934E)
    A5 = A4;
    D3 = test_l(15);
AT(0x109352)
    D4 = test_l(15);
AT(0x109354)
    mem_write8(postinc(A5, 1), test_b(mem_read8(postinc(A3, 1))));
    if (dbra(D4)) LOOP(0x109354);
AT(0x10935A)
    A5 += GLYPH_ROW_STEP;
    if (dbra(D3)) LOOP(0x109352);
AT(0x109362)
    RTS();
}

// func_1091da: the message screen, for the top level's notice: the planes
// cleared, the message printed from line 15 of the draw plane. D0-D7 and
// A0-A5 come back; A6 is not touched.
#define FUNC_1091DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1091DA, 2)  /* keep D0-D7/A0-A5; clear the planes */ \
    ENTRY(0x1091E2, 2)  /* print the message */ \
    ENTRY(0x1091EA, 2)  /* registers back; return */
GUEST_FUNCTION(func_1091da, FUNC_1091DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1091DA_BLOCKS);
AT(0x1091DA)
    movem_push_l(A7, reglist("d0-d7/a0-a5"));
    CALL(func_104b30, 0x1091E2);
AT(0x1091E2)
    A0 = MESSAGE_TEXT;
    CALL(func_1092fc, 0x1091EA);
AT(0x1091EA)
    movem_pop_l(A7, reglist("d0-d7/a0-a5"));
    RTS();
}
