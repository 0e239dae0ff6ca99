// The ship's two upgrades: the triple shot (func_106484) and missile mode,
// which the MissilePod (handler offset 0x17D2, func_1064f8) shows on the
// ship. The pod is added with every new ship while missile mode is on
// (func_1064b0, from the ship's creation) and removed when missile mode
// ends (func_1064d0) or in the first frame of the life-lost countdown.
//
// Both record searches run from record 58 towards the ship. The guest's
// have no bound: with no free record (func_1064b0) or no pod (func_1064d0,
// as after the countdown freed it) they walk on below the object table and
// write into whatever long they stop at. Here they stop after record 1:
// nothing found, nothing written.
#include "guest/game/object_records.h"
#include "guest/sprites/sprite_runner.h"

constexpr u32 POD_FIRST_RECORD = 58;     // where both searches start
constexpr u32 TRIPLE_SHOT_WEAPON = 0xA0;  // weapon offset of the triple shot
constexpr u32 TRIPLE_SHOT_FRAME = 36;    // its group of ship images
constexpr u32 TRIPLE_SHOT_X_MIN = 104;   // pointer limits with the wider ship
constexpr u32 TRIPLE_SHOT_X_MAX = 608;
constexpr u32 POD_ERASE = 0x109906;      // func_109906, image D's erase
constexpr u16 POD_DX = 6;                // the pod's cell from the ship's x, y
constexpr u16 POD_DY = 7;

// True once a downward search has stepped from record 1 onto the ship.
static inline bool past_record_1(u32 a5) { return a5 == object_record(0); }

// func_106484: the triple-shot upgrade, for the ship in play and every
// later one until the life-lost step resets it. D0 is left 36.
#define FUNC_106484_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106484, 8, ESTIMATED)  /* weapon 0xA0 twice, frame base 36 twice, pointer limits; return */
GUEST_FUNCTION(func_106484, FUNC_106484_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106484_BLOCKS);
AT(0x106484)
    mem_write32(A6 + DATA_PLAYER_CARRY_12, TRIPLE_SHOT_WEAPON);
    mem_write32(object_record(0) + PlayerShip::WEAPON, TRIPLE_SHOT_WEAPON);
    D0 = TRIPLE_SHOT_FRAME;
    mem_write16(object_record(0) + PlayerShip::FRAME_BASE, D0);
    mem_write16(A6 + DATA_PLAYER_CARRY_10, D0);
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS, TRIPLE_SHOT_X_MIN);
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS + 4, test_l(TRIPLE_SHOT_X_MAX));
    RTS();
}

// func_1064b0: a MissilePod in the highest free record from 58 down, at
// (0, 0) until its first frame; shot-proof, no hit box. Only A5 changes:
// the pod's record + 10 (record 0 when there was no free record).
#define FUNC_1064B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1064B0, 1, ESTIMATED)  /* A5 = record 58 */ \
    ENTRY(0x1064B4, 2, CHOSEN)     /* free -> 0x1064BE */ \
    BLOCK(0x1064B8, 2, CHOSEN)     /* A5 - 32; -> 0x1064B4 (past record 1 -> 0x1064CE) */ \
    BLOCK(0x1064BE, 4, CHOSEN)     /* handler 0x17D2, x and y 0, +8 0, +30 := 1 */ \
    BLOCK(0x1064CE, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_1064b0, FUNC_1064B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1064B0_BLOCKS);
AT(0x1064B0)
    A5 = object_record(POD_FIRST_RECORD);
AT(0x1064B4)
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x1064BE);
AT(0x1064B8)
    A5 -= ObjectRecord::SIZE;
    if (past_record_1(A5)) GOTO(0x1064CE);
    LOOP(0x1064B4);
AT(0x1064BE)
    mem_write32(postinc(A5, 4), HANDLER_MISSILE_POD);
    mem_write32(postinc(A5, 4), 0);
    mem_write16(postinc(A5, 2), 0);
    mem_write16(A5 + ObjectRecord::HIT - 10, test_w(0x0001));
AT(0x1064CE)
    RTS();
}

// func_1064d0: missile mode ends; the pod's record is freed. Nothing
// happens while missile mode is off. A5 changes.
#define FUNC_1064D0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1064D0, 2, ESTIMATED)  /* missile mode off -> 0x1064EE */ \
    BLOCK(0x1064D6, 2, CHOSEN)     /* missile mode 0; A5 = record 58 */ \
    ENTRY(0x1064DE, 2, CHOSEN)     /* the pod -> 0x1064EC */ \
    BLOCK(0x1064E6, 2, CHOSEN)     /* A5 - 32; -> 0x1064DE (past record 1 -> 0x1064EE) */ \
    BLOCK(0x1064EC, 1, CHOSEN)     /* free it */ \
    BLOCK(0x1064EE, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_1064d0, FUNC_1064D0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1064D0_BLOCKS);
AT(0x1064D0)
    test_w(mem_read16(A6 + DATA_PLAYER_EXTRA));
    if (cc_eq()) GOTO(0x1064EE);
AT(0x1064D6)
    mem_write16(A6 + DATA_PLAYER_EXTRA, 0);
    A5 = object_record(POD_FIRST_RECORD);
AT(0x1064DE)
    cmp_l(mem_read32(A5 + ObjectRecord::HANDLER), HANDLER_MISSILE_POD);
    if (cc_eq()) GOTO(0x1064EC);
AT(0x1064E6)
    A5 -= ObjectRecord::SIZE;
    if (past_record_1(A5)) GOTO(0x1064EE);
    LOOP(0x1064DE);
AT(0x1064EC)
    mem_write32(A5 + ObjectRecord::HANDLER, 0);
AT(0x1064EE)
    RTS();
}

// func_1064f8: the MissilePod's frame. Freed undrawn once the life-lost
// countdown runs; otherwise placed on the ship (which ran first in this
// pass) and drawn there as image D: the even draw 0x10979A or the odd one
// 0x109850, both entries here, run by the sprite runner. No list entries
// but the erase entry; D0, D1, A0 and A5 change.
#define FUNC_1064F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1064F8, 2, ESTIMATED)  /* no countdown -> 0x106508 */ \
    BLOCK(0x1064FE, 3, CHOSEN)     /* free: handler 0, A1 = the next record; return */ \
    BLOCK(0x106508, 15, CHOSEN)    /* x, y from the ship; A0 = D0 = destination, A5 = erase, A1 + 28; odd -> 0x106548 */ \
    BLOCK(0x106540, 3, CHOSEN)     /* the erase entry; -> 0x10979A */ \
    BLOCK(0x106548, 4, CHOSEN)     /* the erase entry at the even base; -> 0x109850 */ \
    ENTRY(0x10979A, 37)            /* image D, even draw */ \
    ENTRY(0x109850, 37)            /* image D, odd draw */
GUEST_FUNCTION(func_1064f8, FUNC_1064F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1064F8_BLOCKS);
AT(0x1064F8)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_eq()) GOTO(0x106508);
AT(0x1064FE)
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
AT(0x106508)
    D0 = static_cast<u16>(mem_read16(object_record(0) + ObjectRecord::X) + POD_DX);
    mem_write16(rec(A1, ObjectRecord::X), D0);
    D1 = static_cast<u16>(mem_read16(object_record(0) + ObjectRecord::Y) - POD_DY);
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    D1 = (D1 & PLANE_Y_MASK) * PLANE_LINE_BYTES;
    D0 += mem_read32(A6 + DATA_DRAW_PLANE) + D1;
    A0 = D0;
    A5 = POD_ERASE;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x106548);
AT(0x106540)
    append_erase_entry(D0, A5);
    GOTO(0x10979A);
AT(0x106548)
    D0 &= ~1u;
    append_erase_entry(D0, A5);
    GOTO(0x109850);
AT(0x10979A)
    SPRITE_RUN(0x10979A);
AT(0x109850)
    SPRITE_RUN(0x109850);
}
