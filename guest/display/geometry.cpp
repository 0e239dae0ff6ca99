// Display geometry of an object (first and end line, line width) from the
// DisplayParams and a display mode, and the self-linked last rows of a
// four-line object's two LCTs.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 DISPLAY_NO_BLOCK = 0x2B07;  // the object has no request block
constexpr u32 RB_FIRST_LINE_NEGATED = 6;  // s16

// func_117ae4: display geometry. D0 = DisplayObject, D1 = display mode.
// Block +66 := 0, +68 := the line count, object +88 := the width; display
// variants 0-2 with some modes move the lines (40-520, -40-520, 0-480) or
// set the width to 720 or 768 with the override bit. Then block +6 := -(+66)
// and bits 1 (override) and 3 of block +0. 0, or -1 with errno. A2 =
// object, A0 = block, D2 = override, D3 = variant.
#define FUNC_117AE4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117AE4, 4, ESTIMATED)  /* frame, save D2-D3/A2; object not 0 -> 0x117AFA */ \
    BLOCK(0x117AEE, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x117BD6 */ \
    BLOCK(0x117AFA, 2, CHOSEN)     /* A0 = block; not 0 -> 0x117B0C */ \
    BLOCK(0x117B00, 3, CHOSEN)     /* errno = 0x2B07, D0 = -1; -> 0x117BD6 */ \
    BLOCK(0x117B0C, 6, CHOSEN)     /* D2 = 0, lines 0 to the count, width; D3 = variant */ \
    BLOCK(0x117B24, 2, CHOSEN)     /* variant not 0 -> 0x117B4E */ \
    BLOCK(0x117B2A, 2, CHOSEN)     /* mode not 1 -> 0x117B3C */ \
    BLOCK(0x117B30, 3, CHOSEN)     /* override, 720; -> 0x117BAE */ \
    BLOCK(0x117B3C, 2, CHOSEN)     /* mode not 2 -> 0x117BAE */ \
    BLOCK(0x117B42, 3, CHOSEN)     /* lines 40 to 520; -> 0x117BAE */ \
    BLOCK(0x117B4E, 2, CHOSEN)     /* variant not 1 -> 0x117B7C */ \
    BLOCK(0x117B54, 2, CHOSEN)     /* mode 0 -> 0x117B66 */ \
    BLOCK(0x117B5A, 2, CHOSEN)     /* mode not 2 -> 0x117BAE */ \
    BLOCK(0x117B60, 2, CHOSEN)     /* lines 40 to 520 */ \
    BLOCK(0x117B66, 3, CHOSEN)     /* override, 768; -> 0x117BAE */ \
    BLOCK(0x117B7C, 2, CHOSEN)     /* variant not 2 -> 0x117BAE */ \
    BLOCK(0x117B82, 2, CHOSEN)     /* mode not 0 -> 0x117B92 */ \
    BLOCK(0x117B88, 3, CHOSEN)     /* lines -40 to 520; -> 0x117BAE */ \
    BLOCK(0x117B92, 2, CHOSEN)     /* mode not 1 -> 0x117BAE */ \
    BLOCK(0x117B98, 3, CHOSEN)     /* override, 720, end line 480 */ \
    BLOCK(0x117BAE, 6, CHOSEN)     /* +6 = -first line; bits 1 and 3 of +0; D0 = 0 */ \
    BLOCK(0x117BD6, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117ae4, FUNC_117AE4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117AE4_BLOCKS);
AT(0x117AE4)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x117AFA);
AT(0x117AEE)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x117BD6);
AT(0x117AFA)
    A0 = mem_read32(A2 + OBJ_BLOCK);
    test_l(A0);
    if (cc_ne()) GOTO(0x117B0C);
AT(0x117B00)
    guest_set_errno(DISPLAY_NO_BLOCK);
    D0 = 0xFFFFFFFF;
    GOTO(0x117BD6);
AT(0x117B0C)
    D2 = 0;
    mem_write16(A0 + RB_FIRST_LINE, 0);
    mem_write16(A0 + RB_END_LINE, mem_read16(A6 + DATA_DISPLAY_LINES));
    mem_write16(A2 + OBJ_LINE_WIDTH, mem_read16(A6 + DATA_DISPLAY_WIDTH));
    D3 = mem_read16(A6 + DATA_DISPLAY_STANDARD);
AT(0x117B24)
    test_w(D3);
    if (cc_ne()) GOTO(0x117B4E);
AT(0x117B2A)
    cmp_l(D1, 1);
    if (cc_ne()) GOTO(0x117B3C);
AT(0x117B30)
    D2 = 1;
    mem_write16(A2 + OBJ_LINE_WIDTH, 720);
    GOTO(0x117BAE);
AT(0x117B3C)
    cmp_l(D1, 2);
    if (cc_ne()) GOTO(0x117BAE);
AT(0x117B42)
    mem_write16(A0 + RB_FIRST_LINE, 40);
    mem_write16(A0 + RB_END_LINE, 520);
    GOTO(0x117BAE);
AT(0x117B4E)
    cmp_w(D3, 1);
    if (cc_ne()) GOTO(0x117B7C);
AT(0x117B54)
    test_l(D1);
    if (cc_eq()) GOTO(0x117B66);
AT(0x117B5A)
    cmp_l(D1, 2);
    if (cc_ne()) GOTO(0x117BAE);
AT(0x117B60)
    mem_write16(A0 + RB_FIRST_LINE, 40);
    mem_write16(A0 + RB_END_LINE, 520);
AT(0x117B66)
    D2 = 1;
    mem_write16(A2 + OBJ_LINE_WIDTH, 768);
    GOTO(0x117BAE);
AT(0x117B7C)
    cmp_w(D3, 2);
    if (cc_ne()) GOTO(0x117BAE);
AT(0x117B82)
    test_l(D1);
    if (cc_ne()) GOTO(0x117B92);
AT(0x117B88)
    mem_write16(A0 + RB_FIRST_LINE, static_cast<u16>(-40));
    mem_write16(A0 + RB_END_LINE, 520);
    GOTO(0x117BAE);
AT(0x117B92)
    cmp_l(D1, 1);
    if (cc_ne()) GOTO(0x117BAE);
AT(0x117B98)
    D2 = 1;
    mem_write16(A2 + OBJ_LINE_WIDTH, 720);
    mem_write16(A0 + RB_END_LINE, 480);
AT(0x117BAE)
    mem_write16(A0 + RB_FIRST_LINE_NEGATED, 0 - mem_read16(A0 + RB_FIRST_LINE));
    {
        const u16 flags = static_cast<u16>((mem_read16(A0 + RB_STATE) & ~0x0002u) | (D2 ? 0x0002 : 0) | 0x0008);
        mem_write16(A0 + RB_STATE, flags);
    }
    D0 = 0;
AT(0x117BD6)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_117be0: the last rows of a four-line object. D0 = plane-A UnitBitmap
// record, D1 = plane-B record, stack: the object flags. For line 2 (and 3 in
// full resolution) each LCT's row links to itself (DC_LLnk) and its link
// cell, column 7, is claimed. 0, or -1 at the first failure. D2 and D3 = the
// records, D4 = the line.
#define FUNC_117BE0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117BE0, 6, ESTIMATED)  /* frame, save D2-D4; D4 = 2 */ \
    ENTRY(0x117BF0, 6, CHOSEN)     /* plane A's row to itself: call 0x11C3E6 */ \
    ENTRY(0x117C0A, 2, CHOSEN)     /* drop; -1 -> 0x117C7E */ \
    BLOCK(0x117C12, 6, CHOSEN)     /* plane B's row to itself: call 0x11C3E6 */ \
    ENTRY(0x117C2A, 2, CHOSEN)     /* drop; -1 -> 0x117C7E */ \
    BLOCK(0x117C32, 6, CHOSEN)     /* claim plane A's cell: call 0x119C9A */ \
    ENTRY(0x117C46, 2, CHOSEN)     /* drop; -1 -> 0x117C7E */ \
    BLOCK(0x117C4E, 6, CHOSEN)     /* claim plane B's cell: call 0x119C9A */ \
    ENTRY(0x117C62, 2, CHOSEN)     /* drop; -1 -> 0x117C7E */ \
    BLOCK(0x117C6A, 5, CHOSEN)     /* next line; not past the last -> 0x117BF0 */ \
    BLOCK(0x117C7C, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x117C7E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117be0, FUNC_117BE0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117BE0_BLOCKS);
AT(0x117BE0)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4"));
    D2 = D0;
    D3 = D1;
    D4 = 2;
AT(0x117BF0)
    push32(D4);
    push32(mem_read32(D2 + UNITS_LCT));
    push32(D4);
    D1 = mem_read32(D2 + UNITS_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3e6, 0x117C0A);
AT(0x117C0A)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117C7E);
AT(0x117C12)
    push32(D4);
    push32(mem_read32(D3 + UNITS_LCT));
    push32(D4);
    D1 = mem_read32(D3 + UNITS_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3e6, 0x117C2A);
AT(0x117C2A)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117C7E);
AT(0x117C32)
    push32(1);
    push32(1);
    push32(7);
    D1 = D4;
    D0 = D2;
    CALL(func_119c9a, 0x117C46);  // claim the cell
AT(0x117C46)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117C7E);
AT(0x117C4E)
    push32(1);
    push32(1);
    push32(7);
    D1 = D4;
    D0 = D3;
    CALL(func_119c9a, 0x117C62);  // claim the cell
AT(0x117C62)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117C7E);
AT(0x117C6A)
    D4 += 1;
    cmp_l(D4, (mem_read32(A5 + 8) & OBJF_FULL_RES) ? 3 : 2);
    if (cc_le()) LOOP(0x117BF0);
AT(0x117C7C)
    D0 = 0;
AT(0x117C7E)
    movem_pop_l(A7, reglist("d2-d4"));
    unlk(A5);
    RTS();
}
