// The player's ship (record 0, handler offset 0x4C8) and the notice its
// loss leaves in record 59 (handler offset 0x542).
//
// The ship sits where the pointer is, fires its weapon routine while button
// 1 is held, leans toward the side it moved to and draws itself from the
// player's sprite bank. Each life starts with 120 frames of shield (the
// ship blinks, hits are dropped, the gauge runs down); after that a hit
// destroys it: the life-lost countdown starts, the record becomes the dying
// state, eight pieces of debris fly and the loss notice takes record 59.
#include "guest/game/object_records.h"

constexpr u32 DEBRIS_STEPS = 0x10513A;  // 4 sets of 8 longs in the module: the debris' x and y steps
constexpr u16 SHIP_COUNTDOWN = 125;     // frames from the ship's loss to the next scene
constexpr u32 DEBRIS_OFFSET = 0x0020000A;  // debris start: x + 32 (the ship's x - 20 + 32), y + 10

// func_1051ee: the PlayerShip handler (see the file's head). D0 carries the
// debris position and the draw address, D5 and A5 pick the debris steps, D7
// counts the debris; A0 and A5 end as the draw's destination and bank entry.
#define FUNC_1051EE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1051EE, 2, ESTIMATED)  /* shielded -> 0x10528A */ \
    BLOCK(0x1051F6, 2, ESTIMATED)  /* the invincibility point; not hit -> 0x1052B2 */ \
    BLOCK(0x1051FE, 4, CHOSEN)     /* countdown 125, priority 99, x - 20; kill: call 0x1051BA */ \
    ENTRY(0x105210, 7, CHOSEN)     /* priority 0, x + 15, A1 + 28, D0 = debris place, save A4; call 0x106E92 */ \
    ENTRY(0x10522A, 5, CHOSEN)     /* A5 = the chosen steps, D7 = 7 */ \
    ENTRY(0x105238, 1, CHOSEN)     /* a free record: call 0x104D26 */ \
    ENTRY(0x10523C, 6, CHOSEN)     /* a piece of debris; next; -> 0x105238 */ \
    BLOCK(0x10525C, 3, CHOSEN)     /* restore A4, record 59 := the loss notice; return */ \
    BLOCK(0x10528A, 4, CHOSEN)     /* shield - 1, hit := 0; gauge 0 -> 0x1052B2 */ \
    BLOCK(0x105298, 2, CHOSEN)     /* gauge delay 0 -> 0x1052A4 */ \
    BLOCK(0x10529E, 2, CHOSEN)     /* gauge delay - 1; -> 0x1052B2 */ \
    BLOCK(0x1052A4, 3, CHOSEN)     /* reload the delay, gauge - 1; call 0x106FE0 */ \
    ENTRY(0x1052B2, 8, CHOSEN)     /* x, y from the pointer; button 1 held -> 0x1052D8 */ \
    BLOCK(0x1052CC, 3, CHOSEN)     /* latch 0, autofire countdown 1; -> 0x10530C */ \
    BLOCK(0x1052D8, 2, CHOSEN)     /* no autofire -> 0x1052E6 */ \
    BLOCK(0x1052DE, 2, CHOSEN)     /* countdown - 1 reaches 0 -> 0x1052EC */ \
    BLOCK(0x1052E4, 1, CHOSEN)     /* -> 0x10530C */ \
    BLOCK(0x1052E6, 2, CHOSEN)     /* latched -> 0x10530C */ \
    BLOCK(0x1052EC, 7, CHOSEN)     /* fire: countdown 5, latch 1, shots_fired + 1, save A4; call the weapon */ \
    ENTRY(0x10530A, 1, CHOSEN)     /* restore A4 */ \
    BLOCK(0x10530C, 5, CHOSEN)     /* D0 = previous x - x, previous x := x; leaning -> 0x10532C */ \
    BLOCK(0x10531E, 2, CHOSEN)     /* moved left by 2 or more -> 0x105336 */ \
    BLOCK(0x105324, 2, CHOSEN)     /* moved right by 2 or more -> 0x10533A */ \
    BLOCK(0x10532A, 1, CHOSEN)     /* -> 0x105332 */ \
    BLOCK(0x10532C, 2, CHOSEN)     /* moved left -> 0x105336 */ \
    BLOCK(0x105330, 1, CHOSEN)     /* moved right -> 0x10533A */ \
    BLOCK(0x105332, 2, CHOSEN)     /* level: D1 = 12; -> 0x10533C */ \
    BLOCK(0x105336, 2, CHOSEN)     /* D1 = 0; -> 0x10533C */ \
    BLOCK(0x10533A, 1, CHOSEN)     /* D1 = 24 */ \
    BLOCK(0x10533C, 3, CHOSEN)     /* lean := D1; shield odd (blink) -> 0x1053AE */ \
    BLOCK(0x105348, 17, ESTIMATED) /* A0 = destination, A5 = the bank entry, A1 + 28; odd -> 0x10539A */ \
    BLOCK(0x10538C, 4, ESTIMATED)  /* the erase entry */ \
    BLOCK(0x105396, 2, ESTIMATED)  /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x10539A, 5, ESTIMATED)  /* the erase entry at the even base */ \
    BLOCK(0x1053A8, 2, ESTIMATED)  /* the odd draw's hook point: jump to the odd draw */ \
    BLOCK(0x1053AE, 1, CHOSEN)     /* not drawn: A1 + 28 */ \
    ENTRY(0x1053B2, 1, ESTIMATED)  /* return (also weapon offset 0) */
GUEST_FUNCTION(func_1051ee, FUNC_1051EE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1051EE_BLOCKS);
AT(0x1051EE)
    test_w(mem_read16(rec(A1, PlayerShip::SHIELD)));
    if (cc_ne()) GOTO(0x10528A);
AT(0x1051F6)
    HOOK(0x1051F6);
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_eq()) GOTO(0x1052B2);
AT(0x1051FE)
    // The death sequence.
    mem_write16(A6 + DATA_COUNTDOWN, SHIP_COUNTDOWN);
    mem_write16(A6 + DATA_EVENT_STATE, 99);
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) - 20);
    CALL(func_1051ba, 0x105210);
AT(0x105210)
    // Priority 0: no sound of priority 1 or more is taken while the
    // explosion's hold runs.
    mem_write16(A6 + DATA_EVENT_STATE, 0);
    D0 = mem_read32(rec(A1, ObjectRecord::X));
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + 15);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    D0 += DEBRIS_OFFSET;
    push32(A4);
    CALL(func_106e92, 0x10522A);
AT(0x10522A)
    set_w(D5, D5 & 3);
    set_w(D5, lsl_w(D5, 5));
    A5 = DEBRIS_STEPS + (D5 & 0xFFFF);
    D7 = 7;
AT(0x105238)
    CALL(func_104d26, 0x10523C);
AT(0x10523C)
    // No free record left: this piece is not thrown (its steps are passed
    // over all the same).
    if (A4 != 0) {
        mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_DEBRIS);
        mem_write32(A4 + ObjectRecord::X, D0);
        mem_write32(A4 + ObjectRecord::BOX_W, 4);
        mem_write32(A4 + Debris::STEP, mem_read32(A5));
        mem_write16(A4 + ObjectRecord::HIT, 0xFFFF);
    }
    A5 += 4;
    if (dbra(D7)) LOOP(0x105238);
AT(0x10525C)
    A4 = pop32();
    mem_write32(object_record(59) + ObjectRecord::HANDLER, HANDLER_LOSS_NOTICE);
    RTS();
AT(0x10528A)
    // The shield step.
    mem_write16(rec(A1, PlayerShip::SHIELD), mem_read16(rec(A1, PlayerShip::SHIELD)) - 1);
    mem_write8(rec(A1, ObjectRecord::HIT), 0);
    test_w(mem_read16(rec(A1, PlayerShip::GAUGE)));
    if (cc_eq()) GOTO(0x1052B2);
AT(0x105298)
    test_b(mem_read8(rec(A1, PlayerShip::GAUGE_DELAY)));
    if (cc_eq()) GOTO(0x1052A4);
AT(0x10529E)
    mem_write8(rec(A1, PlayerShip::GAUGE_DELAY), mem_read8(rec(A1, PlayerShip::GAUGE_DELAY)) - 1);
    GOTO(0x1052B2);
AT(0x1052A4)
    mem_write8(rec(A1, PlayerShip::GAUGE_DELAY), mem_read8(rec(A1, PlayerShip::GAUGE_PERIOD)));
    mem_write16(rec(A1, PlayerShip::GAUGE), mem_read16(rec(A1, PlayerShip::GAUGE)) - 1);
    CALL(func_106fe0, 0x1052B2);
AT(0x1052B2)
    // The control step: the ship sits at the pointer (two units a pixel).
    set_w(D0, asr_w(mem_read16(A6 + DATA_POINTER_X + 2), 1));
    mem_write16(rec(A1, ObjectRecord::X), D0);
    set_w(D0, asr_w(mem_read16(A6 + DATA_POINTER_Y + 2), 1));
    mem_write16(rec(A1, ObjectRecord::Y), D0);
    btst(mem_read8(A6 + DATA_POINTER_STATUS + 3), 0);
    if (cc_ne()) GOTO(0x1052D8);
AT(0x1052CC)
    mem_write16(rec(A1, PlayerShip::FIRE_LATCH), 0);
    mem_write16(rec(A1, PlayerShip::AUTOFIRE_COUNTDOWN), 1);
    GOTO(0x10530C);
AT(0x1052D8)
    test_w(mem_read16(A6 + DATA_PLAYER_CARRY_20));
    if (cc_eq()) GOTO(0x1052E6);
AT(0x1052DE)
    mem_write16(rec(A1, PlayerShip::AUTOFIRE_COUNTDOWN),
                sub_w(mem_read16(rec(A1, PlayerShip::AUTOFIRE_COUNTDOWN)), 1));
    if (cc_eq()) GOTO(0x1052EC);
AT(0x1052E4)
    GOTO(0x10530C);
AT(0x1052E6)
    test_w(mem_read16(rec(A1, PlayerShip::FIRE_LATCH)));
    if (cc_ne()) GOTO(0x10530C);
AT(0x1052EC)
    mem_write16(rec(A1, PlayerShip::AUTOFIRE_COUNTDOWN), 5);
    mem_write16(rec(A1, PlayerShip::FIRE_LATCH), 1);
    mem_write16(A6 + DATA_PLAYER_EVENT_COUNT, mem_read16(A6 + DATA_PLAYER_EVENT_COUNT) + 1);
    push32(A4);
    D0 = mem_read32(rec(A1, PlayerShip::WEAPON));
    A0 = PLAYER_WEAPON_BASE;
    CALL_PTR(A0 + D0, 0x10530A);
AT(0x10530A)
    A4 = pop32();
AT(0x10530C)
    // The lean, from the move since the last frame.
    set_w(D0, mem_read16(rec(A1, PlayerShip::PREVIOUS_X)));
    set_w(D0, sub_w(D0, mem_read16(rec(A1, ObjectRecord::X))));
    mem_write16(rec(A1, PlayerShip::PREVIOUS_X), mem_read16(rec(A1, ObjectRecord::X)));
    cmp_w(mem_read16(rec(A1, PlayerShip::LEAN)), 12);
    if (cc_ne()) GOTO(0x10532C);
AT(0x10531E)
    cmp_w(D0, 2);
    if (cc_ge()) GOTO(0x105336);
AT(0x105324)
    cmp_w(D0, 0xFFFE);
    if (cc_le()) GOTO(0x10533A);
AT(0x10532A)
    GOTO(0x105332);
AT(0x10532C)
    test_w(D0);
    if (cc_gt()) GOTO(0x105336);
AT(0x105330)
    if (cc_mi()) GOTO(0x10533A);
AT(0x105332)
    D1 = 12;
    GOTO(0x10533C);
AT(0x105336)
    D1 = 0;
    GOTO(0x10533C);
AT(0x10533A)
    D1 = 24;
AT(0x10533C)
    mem_write16(rec(A1, PlayerShip::LEAN), D1);
    btst(mem_read8(rec(A1, PlayerShip::SHIELD) + 1), 0);
    if (cc_ne()) GOTO(0x1053AE);
AT(0x105348)
    // The draw: the column on the plane's low word, 20 to the left, the line.
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y))) +
         static_cast<u32>(PlayerShip::DRAW_X);
    A0 = D0;
    D1 = (mem_read16(rec(A1, PlayerShip::LEAN)) + mem_read16(rec(A1, PlayerShip::FRAME_BASE))) & 0xFFFF;
    A5 = A6 + DATA_PLAYER_BANK + D1;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x10539A);
AT(0x10538C)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), A5 + mem_read32(A5 + SpriteBankEntry::ERASE));
AT(0x105396)
    HOOK(0x105396);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x10539A)
    mem_write32(postinc(A2, 4), D0 & ~1u);
    mem_write32(postinc(A2, 4), A5 + mem_read32(A5 + SpriteBankEntry::ERASE));
AT(0x1053A8)
    HOOK(0x1053A8);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
AT(0x1053AE)
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
AT(0x1053B2)
    RTS();
}

// func_105268: the LossNotice handler (record 59): the notice image at line
// 110, column 126 of the plane being drawn, with no erase entry, so it
// stays in both planes. Its routine is the one the notice point's long at
// +16 leads to.
#define FUNC_105268_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105268, 9)  /* A1 + 28, A0 = the even destination, A5 = the routine; jump there */
GUEST_FUNCTION(func_105268, FUNC_105268_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105268_BLOCKS);
AT(0x105268)
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    D0 = mem_read32(A6 + DATA_DRAW_PLANE) + 110 * PLANE_LINE_BYTES + 126;
    D0 = bclr(D0, 0);
    A0 = D0;
    A5 = mem_read32(A6 + DATA_SPRITE_BANK_BUFFER) + NOTICE_POINT;
    A5 += mem_read32(A5 + 16);
    return cpu_call_guest(A5);
}
