// Steps the formation's members share: the FormationFlyer, the
// FormationLeader and the LeaderWreck each carry their own copy of these
// instructions; the blocks around them (and so the counts) are theirs.
#pragma once

#include "guest/game/object_records.h"

// The path step at position D0.w (A5 = PathTable): A5 on the step, the
// position := D0 + 2, x + dx and y + dy (signed bytes, 16-bit sums); no
// bounds.
inline void formation_path_step() {
    A5 += static_cast<u32>(static_cast<s16>(D0));
    set_w(D0, D0 + 2);
    mem_write16(rec(A1, PathMover::POSITION), D0);
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + D0);
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + D0);
}

// Before the draw, A5 at the image's SpriteBankEntry: D0 = A0 = the
// destination (the column on the plane's low word, (y mod 512) x 384 as 32
// bits), D3 = the erase routine, A1 = the next record.
inline void formation_draw_setup() {
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    D3 = A5 + mem_read32(A5 + SpriteBankEntry::ERASE);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
}

// The erase entry {D0 with bit 0 clear, D3} at (A2)+.
inline void formation_erase_entry() {
    mem_write32(postinc(A2, 4), D0 & ~1u);
    mem_write32(postinc(A2, 4), D3);
}

// A4's record becomes an explosion (the dying state, 0 in its word at +8,
// never hit again).
inline void formation_explosion() {
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_DYING);
    mem_write32(A4 + ObjectRecord::BOX_W, 2);
    mem_write16(A4 + ObjectRecord::HIT, 0xFFFF);
}

// The explosion's sound: sound 2 at priority 4, held 25 frames.
inline void formation_explosion_sound() {
    mem_write32(A6 + DATA_SOUND_REQUEST, 2);
    mem_write16(A6 + DATA_EVENT_STATE, 4);
    mem_write16(A6 + DATA_EVENT_TIMER, 25);
}
