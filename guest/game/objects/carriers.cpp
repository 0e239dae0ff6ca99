// The bomb carrier family: the BombCarrier (handler offset 0x11BE) flies a
// looping path, opens every so often and, high enough on the screen, drops
// a CarrierBomb (0x133C); five hits turn it into a TumblingCarrier (0x12DA)
// that falls out of the field, faster and faster, without paying. All three
// draw entries of the carrier's table through the shared draw tail.
#include "guest/game/object_records.h"

// func_105ee4: the BombCarrier (0x105EE4) and the TumblingCarrier (0x106000).
// The path step, the silent free and the draw tail lie before it.
//
// The bomb's free-record search stops at the end of the table: with no free
// record left no bomb is dropped (nothing is written), and the carrier goes
// back to waiting as after a drop.
#define FUNC_105EE4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105EE4, 2, ESTIMATED)  /* fewer than 5 hits -> 0x105F1A */ \
    BLOCK(0x105EEC, 9, ESTIMATED)  /* become a TumblingCarrier; -> 0x106000 */ \
    BLOCK(0x105F1A, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; not the end -> 0x105F2A */ \
    BLOCK(0x105F26, 1, ESTIMATED)  /* D0 = the restart word at the end */ \
    BLOCK(0x105F2A, 8, ESTIMATED)  /* A5 + D0, position := D0 + 2; x + dx beyond 352 -> 0x105D08 */ \
    BLOCK(0x105F3E, 4, ESTIMATED)  /* y + dy beyond 222 -> 0x105D08 */ \
    BLOCK(0x105F4A, 2, CHOSEN)     /* waiting -> 0x105FA0 */ \
    BLOCK(0x105F50, 2, CHOSEN)     /* frame timer 0 -> 0x105F5A */ \
    BLOCK(0x105F54, 2, CHOSEN)     /* frame timer - 1; -> 0x105FC6 */ \
    BLOCK(0x105F5A, 3, CHOSEN)     /* frame timer := 4; frame 48 -> 0x105F68 */ \
    BLOCK(0x105F64, 2, CHOSEN)     /* frame + 12; -> 0x105FC6 */ \
    BLOCK(0x105F68, 2, CHOSEN)     /* y at or below line 130 -> 0x105FC6 */ \
    BLOCK(0x105F6E, 3, CHOSEN)     /* frame := 0, mode := 0; A5 = free_slot */ \
    ENTRY(0x105F78, 2, CHOSEN)     /* free record -> 0x105F82 */ \
    BLOCK(0x105F7E, 2, CHOSEN)     /* A5 + 32; -> 0x105F78 */ \
    BLOCK(0x105F82, 9, ESTIMATED)  /* free_slot := A5; the bomb; -> 0x105FC6 */ \
    BLOCK(0x105FA0, 2, CHOSEN)     /* delay 0 -> 0x105FA8 */ \
    BLOCK(0x105FA4, 2, CHOSEN)     /* delay - 1; -> 0x105FC6 */ \
    BLOCK(0x105FA8, 4, ESTIMATED)  /* delay := reload, mode 1, frame timer 4, delay - 1 */ \
    BLOCK(0x105FC6, 6, ESTIMATED)  /* the ThreatEntry; A5 = table + frame; -> 0x105D48 */ \
    ENTRY(0x106000, 4, ESTIMATED)  /* TumblingCarrier: y + speed beyond 220 -> 0x105D08 */ \
    BLOCK(0x10600E, 2, CHOSEN)     /* speed 8 -> 0x106030 */ \
    BLOCK(0x106014, 2, CHOSEN)     /* speed timer 0 -> 0x10601E */ \
    BLOCK(0x10601A, 2, CHOSEN)     /* speed timer - 1; -> 0x106030 */ \
    BLOCK(0x10601E, 2, CHOSEN)     /* reload 0 -> 0x10602C */ \
    BLOCK(0x106024, 2, CHOSEN)     /* reload - 1, speed timer := reload */ \
    BLOCK(0x10602C, 1, CHOSEN)     /* speed + 1 */ \
    BLOCK(0x106030, 2, CHOSEN)     /* frame timer - 1 not 0 -> 0x106046 */ \
    BLOCK(0x106036, 4, CHOSEN)     /* reload it, frame + 12; not 108 -> 0x106046 */ \
    BLOCK(0x106044, 1, CHOSEN)     /* frame := 60 */ \
    BLOCK(0x106046, 6, ESTIMATED)  /* the ThreatEntry; A5 = table + frame; -> 0x105D48 */
GUEST_FUNCTION(func_105ee4, FUNC_105EE4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105EE4_BLOCKS);
AT(0x105EE4)
    cmp_b(mem_read8(rec(A1, ObjectRecord::HIT)), BombCarrier::HITS);
    if (cc_lt()) GOTO(0x105F1A);
AT(0x105EEC)
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_TUMBLING_CARRIER);
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + 5);
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + 3);
    mem_write16(rec(A1, ObjectRecord::BOX_W), TumblingCarrier::BOX);
    mem_write16(rec(A1, TumblingCarrier::SPEED), 1);
    mem_write8(rec(A1, TumblingCarrier::ACCEL_TIMER), 3);
    mem_write8(rec(A1, TumblingCarrier::ACCEL_RELOAD), 3);
    mem_write16(rec(A1, ObjectRecord::FRAME), TumblingCarrier::FIRST_FRAME);
    mem_write16(rec(A1, ObjectRecord::FRAME_TIMER), 0x0404);
    GOTO(0x106000);
AT(0x105F1A)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_ne()) GOTO(0x105F2A);
AT(0x105F26)
    set_w(D0, mem_read16(A5 + static_cast<u32>(static_cast<s16>(D0))));
AT(0x105F2A)
    A5 += static_cast<u32>(static_cast<s16>(D0));
    set_w(D0, D0 + 2);
    mem_write16(rec(A1, PathMover::POSITION), D0);
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::X)), BombCarrier::X_LAST);
    if (cc_hi()) LOOP_OUT(0x105D08);
AT(0x105F3E)
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::Y)), BombCarrier::Y_LAST);
    if (cc_hi()) LOOP_OUT(0x105D08);
AT(0x105F4A)
    test_w(mem_read16(rec(A1, BombCarrier::MODE)));
    if (cc_eq()) GOTO(0x105FA0);
AT(0x105F50)
    // Opening: one image every five frames.
    test_w(mem_read16(rec(A1, BombCarrier::FRAME_TIMER)));
    if (cc_eq()) GOTO(0x105F5A);
AT(0x105F54)
    mem_write16(rec(A1, BombCarrier::FRAME_TIMER), mem_read16(rec(A1, BombCarrier::FRAME_TIMER)) - 1);
    GOTO(0x105FC6);
AT(0x105F5A)
    mem_write16(rec(A1, BombCarrier::FRAME_TIMER), BombCarrier::FRAME_HOLD);
    cmp_w(mem_read16(rec(A1, ObjectRecord::FRAME)), BombCarrier::LAST_FRAME);
    if (cc_eq()) GOTO(0x105F68);
AT(0x105F64)
    mem_write16(rec(A1, ObjectRecord::FRAME), mem_read16(rec(A1, ObjectRecord::FRAME)) + SpriteBankEntry::SIZE);
    GOTO(0x105FC6);
AT(0x105F68)
    cmp_w(mem_read16(rec(A1, ObjectRecord::Y)), static_cast<u16>(BombCarrier::DROP_LINE));
    if (cc_ge()) GOTO(0x105FC6);
AT(0x105F6E)
    // Open above line 130: drop a bomb into the first free record.
    mem_write16(rec(A1, ObjectRecord::FRAME), 0);
    mem_write16(rec(A1, BombCarrier::MODE), 0);
    A5 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x105F78)
    if (!object_in_table(A5)) GOTO(0x105FC6);
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x105F82);
AT(0x105F7E)
    A5 += ObjectRecord::SIZE;
    LOOP(0x105F78);
AT(0x105F82)
    mem_write32(A6 + DATA_FREE_SLOT, A5);
    mem_write32(A5 + ObjectRecord::HANDLER, HANDLER_CARRIER_BOMB);
    mem_write16(A5 + ObjectRecord::HIT, 0);
    mem_write16(A5 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + BombCarrier::BOMB_DX);
    mem_write16(A5 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)) + BombCarrier::BOMB_DY);
    mem_write16(A5 + ObjectRecord::BOX_W, CarrierBomb::BOX);
    mem_write32(A5 + CarrierBomb::TABLE, mem_read32(rec(A1, ObjectRecord::BANK)));
    GOTO(0x105FC6);
AT(0x105FA0)
    // Waiting.
    test_w(mem_read16(rec(A1, BombCarrier::DELAY)));
    if (cc_eq()) GOTO(0x105FA8);
AT(0x105FA4)
    mem_write16(rec(A1, BombCarrier::DELAY), mem_read16(rec(A1, BombCarrier::DELAY)) - 1);
    GOTO(0x105FC6);
AT(0x105FA8)
    mem_write16(rec(A1, BombCarrier::DELAY), mem_read16(rec(A1, BombCarrier::DELAY_RELOAD)));
    mem_write16(rec(A1, BombCarrier::MODE), 1);
    mem_write16(rec(A1, BombCarrier::FRAME_TIMER), BombCarrier::FRAME_HOLD);
    mem_write16(rec(A1, BombCarrier::DELAY), mem_read16(rec(A1, BombCarrier::DELAY)) - 1);
AT(0x105FC6)
    object_add_threat();
    A5 = mem_read32(rec(A1, ObjectRecord::BANK)) + static_cast<u32>(static_cast<s16>(mem_read16(rec(A1, ObjectRecord::FRAME))));
    LOOP_OUT(0x105D48);
AT(0x106000)
    // TumblingCarrier: hits no longer count.
    set_w(D0, mem_read16(rec(A1, TumblingCarrier::SPEED)));
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::Y)), TumblingCarrier::Y_LAST);
    if (cc_hi()) LOOP_OUT(0x105D08);
AT(0x10600E)
    cmp_w(mem_read16(rec(A1, TumblingCarrier::SPEED)), TumblingCarrier::TOP_SPEED);
    if (cc_eq()) GOTO(0x106030);
AT(0x106014)
    test_b(mem_read8(rec(A1, TumblingCarrier::ACCEL_TIMER)));
    if (cc_eq()) GOTO(0x10601E);
AT(0x10601A)
    mem_write8(rec(A1, TumblingCarrier::ACCEL_TIMER), mem_read8(rec(A1, TumblingCarrier::ACCEL_TIMER)) - 1);
    GOTO(0x106030);
AT(0x10601E)
    test_b(mem_read8(rec(A1, TumblingCarrier::ACCEL_RELOAD)));
    if (cc_eq()) GOTO(0x10602C);
AT(0x106024)
    mem_write8(rec(A1, TumblingCarrier::ACCEL_RELOAD), mem_read8(rec(A1, TumblingCarrier::ACCEL_RELOAD)) - 1);
    mem_write8(rec(A1, TumblingCarrier::ACCEL_TIMER), mem_read8(rec(A1, TumblingCarrier::ACCEL_RELOAD)));
AT(0x10602C)
    mem_write16(rec(A1, TumblingCarrier::SPEED), mem_read16(rec(A1, TumblingCarrier::SPEED)) + 1);
AT(0x106030)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), sub_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x106046);
AT(0x106036)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), mem_read8(rec(A1, ObjectRecord::FRAME_PERIOD)));
    mem_write16(rec(A1, ObjectRecord::FRAME), mem_read16(rec(A1, ObjectRecord::FRAME)) + SpriteBankEntry::SIZE);
    cmp_w(mem_read16(rec(A1, ObjectRecord::FRAME)), TumblingCarrier::FRAME_END);
    if (cc_ne()) GOTO(0x106046);
AT(0x106044)
    mem_write16(rec(A1, ObjectRecord::FRAME), TumblingCarrier::FIRST_FRAME);
AT(0x106046)
    object_add_threat();
    A5 = mem_read32(rec(A1, ObjectRecord::BANK)) + static_cast<u32>(static_cast<s16>(mem_read16(rec(A1, ObjectRecord::FRAME))));
    LOOP_OUT(0x105D48);
}

// func_106062: the CarrierBomb: 8 lines a frame with the carrier's image at
// 108, freed uncounted (0x106190) by any hit or below line 240.
#define FUNC_106062_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106062, 2, ESTIMATED)  /* hit -> 0x106190 */ \
    BLOCK(0x106068, 4, ESTIMATED)  /* D1 = y + 8; beyond 240 -> 0x106190 */ \
    BLOCK(0x106074, 6, ESTIMATED)  /* y := D1; the ThreatEntry; A5 = table + 108; -> 0x105D48 */
GUEST_FUNCTION(func_106062, FUNC_106062_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106062_BLOCKS);
AT(0x106062)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) JUMP_AT(func_10616c, 0x106190);
AT(0x106068)
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)) + CarrierBomb::SPEED);
    cmp_w(D1, CarrierBomb::Y_LAST);
    if (cc_hi()) JUMP_AT(func_10616c, 0x106190);
AT(0x106074)
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    object_add_threat();
    A5 = mem_read32(rec(A1, CarrierBomb::TABLE)) + CarrierBomb::FRAME;
    LOOP_OUT(0x105D48);
}
