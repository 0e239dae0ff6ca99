// The SwayingLauncher (handler offset 0x92E, record 1): the stage's source
// of enemies. Its velocity swings between two limits on each axis; at a
// fixed interval, while fewer enemies live than the stage allows, it writes
// the next SpawnRecord of the stage's SpawnStream into a free record; it
// animates through the first stage bank and draws itself every frame.
#include "guest/game/object_records.h"

// func_105654: the launcher's handler. D0 and D1 carry the sway, then the
// stream position P in A0 while a record is written through A4 (saved
// around it), then the frame offset and the destination; D3 the erase
// routine; A5 the bank entry.
//
// A spawn that finds no free record is put off like one over the enemy
// limit: nothing is counted or read from the stream, the timer stays
// negative and the next frame tries again.
#define FUNC_105654_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105654, 2, ESTIMATED)  /* x timer - 1; not 0 -> 0x105686 */ \
    BLOCK(0x10565A, 6, ESTIMATED)  /* reload it; D0 = vx + ax, D1 = the limit; at +limit -> 0x105680 */ \
    BLOCK(0x105672, 3, ESTIMATED)  /* not at -limit -> 0x105682 */ \
    BLOCK(0x105680, 1, CHOSEN)     /* ax := -ax */ \
    BLOCK(0x105682, 1, CHOSEN)     /* vx := D0 */ \
    BLOCK(0x105686, 2, ESTIMATED)  /* y timer - 1; not 0 -> 0x1056B8 */ \
    BLOCK(0x10568C, 6, ESTIMATED)  /* reload it; D0 = vy + ay, D1 = the limit; at +limit -> 0x1056B2 */ \
    BLOCK(0x1056A4, 3, ESTIMATED)  /* not at -limit -> 0x1056B4 */ \
    BLOCK(0x1056B2, 1, CHOSEN)     /* ay := -ay */ \
    BLOCK(0x1056B4, 1, CHOSEN)     /* vy := D0 */ \
    BLOCK(0x1056B8, 6, ESTIMATED)  /* x + vx, y + vy; spawn timer - 1 not negative -> 0x105788 */ \
    BLOCK(0x1056CA, 2, ESTIMATED)  /* live_objects not below the limit -> 0x105788 */ \
    BLOCK(0x1056D4, 2, CHOSEN)     /* save A4; a free record: call 0x104D26 */ \
    ENTRY(0x1056DA, 1, CHOSEN)     /* none -> 0x105784 */ \
    BLOCK(0x1056DC, 4, ESTIMATED)  /* live_objects + 1, timer := interval, A0 = P; no marker -> 0x105710 */ \
    BLOCK(0x1056EC, 2, CHOSEN)     /* plays - 1; used up -> 0x1056FA */ \
    BLOCK(0x1056F2, 2, CHOSEN)     /* P = the group's start; -> 0x105710 */ \
    BLOCK(0x1056FA, 4, CHOSEN)     /* plays := the marker's, P + 4, the group's start := P */ \
    BLOCK(0x105710, 18, ESTIMATED) /* the new record from the SpawnRecord; no sound -> 0x105780 */ \
    BLOCK(0x10576A, 2, CHOSEN)     /* a louder sound holds -> 0x105780 */ \
    BLOCK(0x105770, 4, CHOSEN)     /* sound n + 3, priority 4, hold 25 */ \
    BLOCK(0x105780, 1, CHOSEN)     /* spawn_stream := P */ \
    BLOCK(0x105784, 1, CHOSEN)     /* restore A4 */ \
    BLOCK(0x105788, 5, ESTIMATED)  /* A5 = the first stage bank, D0 = frame; frame timer - 1 not 0 -> 0x1057A6 */ \
    BLOCK(0x105796, 3, ESTIMATED)  /* timer 4, D0 + 12; not the table's end -> 0x1057A6 */ \
    BLOCK(0x1057A4, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1057A6, 12, ESTIMATED) /* store it, A5 = the entry, D0 = destination, D3, A1 = next; odd -> 0x1057D2 */ \
    BLOCK(0x1057C8, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x1057CE, 2, ESTIMATED)  /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x1057D2, 3, ESTIMATED)  /* the erase entry at the even address */ \
    BLOCK(0x1057DA, 2, ESTIMATED)  /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_105654, FUNC_105654_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105654_BLOCKS);
AT(0x105654)
    // The horizontal sway.
    mem_write8(rec(A1, SwayingLauncher::X_TIMER), sub_b(mem_read8(rec(A1, SwayingLauncher::X_TIMER)), 1));
    if (cc_ne()) GOTO(0x105686);
AT(0x10565A)
    mem_write8(rec(A1, SwayingLauncher::X_TIMER), mem_read8(rec(A1, SwayingLauncher::X_PERIOD)));
    set_w(D0, mem_read16(rec(A1, SwayingLauncher::VX)) + mem_read16(rec(A1, SwayingLauncher::AX)));
    D1 = mem_read8(rec(A1, SwayingLauncher::X_LIMIT));
    cmp_w(D0, D1);
    if (cc_eq()) GOTO(0x105680);
AT(0x105672)
    set_w(D1, neg_w(D1));
    cmp_w(D0, D1);
    if (cc_ne()) GOTO(0x105682);
AT(0x105680)
    mem_write16(rec(A1, SwayingLauncher::AX), -mem_read16(rec(A1, SwayingLauncher::AX)));
AT(0x105682)
    mem_write16(rec(A1, SwayingLauncher::VX), D0);
AT(0x105686)
    // The vertical sway.
    mem_write8(rec(A1, SwayingLauncher::Y_TIMER), sub_b(mem_read8(rec(A1, SwayingLauncher::Y_TIMER)), 1));
    if (cc_ne()) GOTO(0x1056B8);
AT(0x10568C)
    mem_write8(rec(A1, SwayingLauncher::Y_TIMER), mem_read8(rec(A1, SwayingLauncher::Y_PERIOD)));
    set_w(D0, mem_read16(rec(A1, SwayingLauncher::VY)) + mem_read16(rec(A1, SwayingLauncher::AY)));
    D1 = mem_read8(rec(A1, SwayingLauncher::Y_LIMIT));
    cmp_w(D0, D1);
    if (cc_eq()) GOTO(0x1056B2);
AT(0x1056A4)
    set_w(D1, neg_w(D1));
    cmp_w(D0, D1);
    if (cc_ne()) GOTO(0x1056B4);
AT(0x1056B2)
    mem_write16(rec(A1, SwayingLauncher::AY), -mem_read16(rec(A1, SwayingLauncher::AY)));
AT(0x1056B4)
    mem_write16(rec(A1, SwayingLauncher::VY), D0);
AT(0x1056B8)
    // The move, then the spawn timer.
    mem_write16(rec(A1, ObjectRecord::X),
                mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(rec(A1, SwayingLauncher::VX)));
    mem_write16(rec(A1, ObjectRecord::Y),
                mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(rec(A1, SwayingLauncher::VY)));
    mem_write16(rec(A1, SwayingLauncher::SPAWN_TIMER),
                sub_w(mem_read16(rec(A1, SwayingLauncher::SPAWN_TIMER)), 1));
    if (cc_pl()) GOTO(0x105788);
AT(0x1056CA)
    cmp_w(mem_read16(A6 + DATA_OBJECT_COUNTER), mem_read16(A6 + DATA_OBJECT_COUNTER_LIMIT));
    if (cc_ge()) GOTO(0x105788);
AT(0x1056D4)
    push32(A4);
    CALL(func_104d26, 0x1056DA);
AT(0x1056DA)
    if (A4 == 0) GOTO(0x105784);
AT(0x1056DC)
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) + 1);
    mem_write16(rec(A1, SwayingLauncher::SPAWN_TIMER), mem_read16(rec(A1, SwayingLauncher::SPAWN_INTERVAL)));
    A0 = mem_read32(A6 + DATA_SCRIPT_POINTER);
    cmp_w(mem_read16(A0), SpawnStream::MARKER);
    if (cc_ne()) GOTO(0x105710);
AT(0x1056EC)
    mem_write16(A6 + DATA_SCRIPT_WORD_B, sub_w(mem_read16(A6 + DATA_SCRIPT_WORD_B), 1));
    if (cc_eq()) GOTO(0x1056FA);
AT(0x1056F2)
    // Played again from the group's first record.
    A0 = mem_read32(A6 + DATA_SCRIPT_MARK);
    GOTO(0x105710);
AT(0x1056FA)
    // The next group.
    mem_write16(A6 + DATA_SCRIPT_WORD_B, mem_read16(A0 + SpawnStream::MARKER_PLAYS));
    A0 += SpawnStream::MARKER_SIZE;
    mem_write32(A6 + DATA_SCRIPT_MARK, A0);
AT(0x105710)
    // The new record: centred on the launcher's image, its fields as the
    // SpawnRecord gives them (the position in 16-bit arithmetic).
    mem_write32(A4 + ObjectRecord::HANDLER, mem_read32(A0 + SpawnRecord::HANDLER));
    D0 = mem_read32(rec(A1, ObjectRecord::X));
    mem_write32(A4 + ObjectRecord::X, D0);
    D1 = mem_read8(A0 + SpawnRecord::BOX_W) >> 1;
    mem_write16(A4 + ObjectRecord::X, mem_read16(A4 + ObjectRecord::X) + SwayingLauncher::CENTRE - D1);
    D1 = mem_read8(A0 + SpawnRecord::BOX_H) >> 1;
    mem_write16(A4 + ObjectRecord::Y, mem_read16(A4 + ObjectRecord::Y) + SwayingLauncher::CENTRE - D1);
    mem_write16(A4 + ObjectRecord::BOX_W, mem_read16(A0 + SpawnRecord::BOX_W));
    for (u32 i = 0; i < 16; i += 4) mem_write32(A4 + 10 + i, mem_read32(A0 + SpawnRecord::FIELDS + i));
    set_w(D0, mem_read16(A0 + SpawnRecord::BANK));
    mem_write32(A4 + ObjectRecord::BANK,
                mem_read32(A6 + DATA_LOADED_FILE_TABLE + static_cast<u32>(static_cast<s16>(D0))));
    mem_write16(A4 + ObjectRecord::HIT, 0);
    set_w(D0, test_w(mem_read16(A0 + SpawnRecord::SOUND)));
    A0 += SpawnRecord::SIZE;
    if (cc_eq()) GOTO(0x105780);
AT(0x10576A)
    cmp_w(mem_read16(A6 + DATA_EVENT_STATE), 4);
    if (cc_lt()) GOTO(0x105780);
AT(0x105770)
    mem_write16(A6 + DATA_SOUND_REQUEST + 2, D0 + 3);
    mem_write16(A6 + DATA_EVENT_STATE, 4);
    mem_write16(A6 + DATA_EVENT_TIMER, 25);
AT(0x105780)
    mem_write32(A6 + DATA_SCRIPT_POINTER, A0);
AT(0x105784)
    A4 = pop32();
AT(0x105788)
    // The animation: four frames an image through the first stage bank.
    A5 = mem_read32(A6 + DATA_LOADED_FILE_TABLE);
    D0 = mem_read16(rec(A1, SwayingLauncher::FRAME));
    mem_write16(rec(A1, SwayingLauncher::FRAME_TIMER),
                sub_w(mem_read16(rec(A1, SwayingLauncher::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x1057A6);
AT(0x105796)
    mem_write16(rec(A1, SwayingLauncher::FRAME_TIMER), SwayingLauncher::FRAME_HOLD);
    set_w(D0, D0 + SpriteBankEntry::SIZE);
    cmp_w(D0, mem_read16(A5 - 2));
    if (cc_ne()) GOTO(0x1057A6);
AT(0x1057A4)
    D0 = 0;
AT(0x1057A6)
    mem_write16(rec(A1, SwayingLauncher::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s16>(D0));
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    D3 = A5 + mem_read32(A5 + SpriteBankEntry::ERASE);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    if (D0 & 1) GOTO(0x1057D2);
AT(0x1057C8)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
AT(0x1057CE)
    HOOK(0x1057CE);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x1057D2)
    D0 &= ~1u;
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
AT(0x1057DA)
    HOOK(0x1057DA);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
}
