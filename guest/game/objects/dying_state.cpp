// The dying state (handler offset 0xABA): where every destroyed object ends.
// The kill routine (or a handler writing the same fields) leaves the record
// with 0 in its word at +8; from the next handler pass on this handler
// shows one explosion image a frame, entries 1 to 7 of the explosion bank
// (frames 2 to 8), at the record's x, y as the cell's top-left corner, and
// frees the record on the 8th call.
#include "guest/game/object_records.h"

// Where the cell's last byte lies from the plane's start.
constexpr u32 CELL_LAST_BYTE = (EXPLOSION_CELL - 1) * PLANE_LINE_BYTES + EXPLOSION_CELL - 1;

// func_1057e0: the dying state's handler. D0 is the frame offset, then the
// destination; D1 the line; D3 the erase routine; A5 the bank entry.
//
// A cell that would end past the plane (an x the kill left right of the
// field, or a column that wrapped in the plane's low word) is neither drawn
// nor listed for the erase pass: it would write into whatever follows the
// plane. The record plays on and frees itself as usual.
#define FUNC_1057E0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1057E0, 4, ESTIMATED)  /* D0 = frame offset + 12; not 96 -> 0x1057F4 */ \
    ENTRY(0x1057EA, 3, CHOSEN)     /* free: handler 0, A1 = the next record; return */ \
    BLOCK(0x1057F4, 4, CHOSEN)     /* store it; A5 = the bank entry; x not negative -> 0x105804 */ \
    BLOCK(0x105802, 1, CHOSEN)     /* x := 0 */ \
    BLOCK(0x105804, 4, CHOSEN)     /* D0 = plane + x in the low word, D1 = y; not negative -> 0x105812 */ \
    BLOCK(0x105810, 1, CHOSEN)     /* D1 = 0 */ \
    BLOCK(0x105812, 2, CHOSEN)     /* below line 235 -> 0x1057EA */ \
    BLOCK(0x105818, 12, ESTIMATED) /* + D1 x 384, A1 = the next record, even A0, the erase entry */ \
    BLOCK(0x105838, 2, ESTIMATED)  /* the hook point; jump to the even draw */
GUEST_FUNCTION(func_1057e0, FUNC_1057E0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1057E0_BLOCKS);
AT(0x1057E0)
    D0 = (D0 & 0xFFFF0000u) | ((mem_read16(rec(A1, Dying::FRAME)) + 12) & 0xFFFF);
    cmp_w(D0, EXPLOSION_FRAMES_END);
    if (cc_ne()) GOTO(0x1057F4);
AT(0x1057EA)
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
AT(0x1057F4)
    mem_write16(rec(A1, Dying::FRAME), D0);
    A5 = mem_read32(A6 + DATA_EXPLOSION_BANK) + (D0 & 0xFFFF);
    test_w(mem_read16(rec(A1, ObjectRecord::X)));
    if (cc_pl()) GOTO(0x105804);
AT(0x105802)
    mem_write16(rec(A1, ObjectRecord::X), 0);
AT(0x105804)
    {
        const u32 plane = mem_read32(A6 + DATA_DRAW_PLANE);
        object_check_draw_plane(plane);
        D0 = (plane & 0xFFFF0000u) | ((plane + mem_read16(rec(A1, ObjectRecord::X))) & 0xFFFF);
    }
    D1 = mem_read16(rec(A1, ObjectRecord::Y));
    test_w(D1);
    if (cc_pl()) GOTO(0x105812);
AT(0x105810)
    D1 = 0;
AT(0x105812)
    cmp_w(D1, DYING_LAST_LINE);
    if (cc_hi()) LOOP(0x1057EA);
AT(0x105818)
    D0 += D1 * PLANE_LINE_BYTES;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    D0 &= ~1u;
    A0 = D0;
    if (D0 + CELL_LAST_BYTE - mem_read32(A6 + DATA_DRAW_PLANE) >= PLANE_BYTES) RTS();
    D3 = A5 + mem_read32(A5 + SpriteBankEntry::ERASE);
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
AT(0x105838)
    HOOK(0x105838);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
}
