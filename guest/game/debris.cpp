// Debris (handler offset 0xB16): a small piece thrown out by the ship's
// death or a burst, flying in a straight line until it leaves the field and
// spinning through the six views of the bent piece, 4 frames each. It cannot
// be hit, hurts no one and has no hook point.
//
// Its images come from the debris table, whose address is the target long of
// the far slot at 0x5A36 (read, never jumped through): SpriteBankEntry
// layout, but every offset counted from the table's first byte. Entries 0-5
// (offsets 0-60) are the bent piece, 6-9 (72-108) the quarter discs.
//
// The guest steps a frame offset of 108 on to 120, past the table's last
// entry, and jumps through whatever follows it. Here 120 goes back to 72,
// the first quarter disc, as 72 goes back to 0 for the bent piece.
#include "guest/game/object_records.h"

constexpr u32 DEBRIS_PERIOD = 4;          // frames per image
constexpr u32 DEBRIS_BENT_END = 72;       // past the bent piece's views
constexpr u32 DEBRIS_TABLE_END = 120;     // past the quarter discs: the table's end
constexpr u32 DEBRIS_LAST_LINE = 240;     // lines 0-240 are in the field
constexpr u32 DEBRIS_LAST_COLUMN = 360;   // columns 0-360

// The draw's end: the erase entry {D0, D3}; A5 := the table (in A4) + the
// entry's offset in `slot`; A4 restored; the JMP to the draw, whose RTS
// returns to the handler pass.
static inline u32 debris_draw(u32 slot) {
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
    A5 = A4 + mem_read32(A5 + slot);
    A4 = pop32();
    return cpu_call_guest(A5);
}

// func_10583c: the Debris handler. A1 = record + 4, A2 the erase list's
// write pointer; A4 is saved and restored; D0, D1, D3, A0 and A5 change.
#define FUNC_10583C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10583C, 6, ESTIMATED)  /* save A4; A4 = A5 = the table; timer - 1; not out -> 0x105860 */ \
    BLOCK(0x10584E, 4, CHOSEN)     /* timer 4, next entry; not past the bent piece -> 0x105860 */ \
    BLOCK(0x10585E, 1, CHOSEN)     /* back to entry 0 */ \
    BLOCK(0x105860, 7, CHOSEN)     /* store the offset, A5 on the entry; Y past line 240 -> 0x1058C6 */ \
    BLOCK(0x105878, 4, CHOSEN)     /* X past column 360 -> 0x1058C6 */ \
    BLOCK(0x105884, 14, CHOSEN)    /* move; the destination, the erase routine; odd -> 0x1058B4 */ \
    BLOCK(0x1058A8, 6, CHOSEN)     /* erase entry; restore A4; jump to the even draw */ \
    BLOCK(0x1058B4, 7, CHOSEN)     /* erase entry at the even base; restore A4; jump to the odd draw */ \
    BLOCK(0x1058C6, 4, CHOSEN)     /* free the record; restore A4; return */
GUEST_FUNCTION(func_10583c, FUNC_10583C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10583C_BLOCKS);
AT(0x10583C)
    push32(A4);
    A5 = mem_read32(A6 + DATA_DEBRIS_BANK);
    A4 = A5;
    set_w(D0, mem_read16(rec(A1, Debris::FRAME)));
    mem_write16(rec(A1, Debris::FRAME_TIMER), sub_w(mem_read16(rec(A1, Debris::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x105860);
AT(0x10584E)
    mem_write16(rec(A1, Debris::FRAME_TIMER), DEBRIS_PERIOD);
    set_w(D0, D0 + 12);
    if ((D0 & 0xFFFF) != DEBRIS_BENT_END) {
        // Past the table's last entry: back to the first quarter disc.
        if ((D0 & 0xFFFF) == DEBRIS_TABLE_END) set_w(D0, DEBRIS_BENT_END);
        GOTO(0x105860);
    }
AT(0x10585E)
    D0 = 0;
AT(0x105860)
    mem_write16(rec(A1, Debris::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s32>(static_cast<s16>(D0)));
    A0 = mem_read32(A6 + DATA_DRAW_PLANE);
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(rec(A1, Debris::VY)));
    if ((D1 & 0xFFFF) > DEBRIS_LAST_LINE) GOTO(0x1058C6);
AT(0x105878)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(rec(A1, Debris::VX)));
    if ((D0 & 0xFFFF) > DEBRIS_LAST_COLUMN) GOTO(0x1058C6);
AT(0x105884)
    mem_write16(rec(A1, ObjectRecord::X), D0);
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    D0 = A0 + (D0 & 0xFFFF) + (D1 & 0xFFFF) * PLANE_LINE_BYTES;
    A0 = D0;
    D3 = A4 + mem_read32(A5 + SpriteBankEntry::ERASE);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    if (D0 & 1) GOTO(0x1058B4);
AT(0x1058A8)
    return debris_draw(SpriteBankEntry::EVEN);
AT(0x1058B4)
    D0 &= ~1u;
    return debris_draw(SpriteBankEntry::ODD);
AT(0x1058C6)
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    A4 = pop32();
    RTS();
}
