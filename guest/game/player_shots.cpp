// The player's shots: the two weapon routines the ship calls (single and
// triple shot), the Bolt (handler offset 0x848) and the Missile (0x89E) they
// create, and the record search of the notice event.
//
// A shot reports its point in the ShotList, draws itself with its own set of
// routines (no bank, no hook point) and frees itself once the collision pass
// marked it hit or once it leaves the top of the field. At most 18 are
// alive: the ShotList's room.
//
// The weapon routines' free-record search stops at the table's end (see
// func_104d26): with no record left a weapon makes no shot, leaves
// shot_count and asks for no sound (a missing side shot drops the triple
// shot's sound, as a shot limit does).
#include "guest/game/object_records.h"
#include "guest/sprites/sprite_runner.h"

constexpr u32 BOLT_ERASE = 0x10951C;     // func_10951c
constexpr u32 MISSILE_ERASE = 0x109A9C;  // func_109a9c
constexpr u32 MISSILE_STEPS = 0x00040004;  // step delay 4, step length 4

// Shot sound: effect 1 at priority 6, when nothing more important holds.
static inline bool shot_sound_free() {
    cmp_w(mem_read16(A6 + DATA_EVENT_STATE), 6);
    return cc_ge();
}
static inline void shot_sound(u32 hold) {
    mem_write32(A6 + DATA_SOUND_REQUEST, 1);
    mem_write16(A6 + DATA_EVENT_STATE, 6);
    mem_write16(A6 + DATA_EVENT_TIMER, hold);
}
static inline bool shot_limit_reached() {
    cmp_b(mem_read8(A6 + DATA_PLAYER_FLAG_BYTE), SHOT_LIMIT);
    return cc_ge();
}
static inline void shot_count_add(u32 n) {
    mem_write8(A6 + DATA_PLAYER_FLAG_BYTE, mem_read8(A6 + DATA_PLAYER_FLAG_BYTE) + n);
}

// The search found no record (past the table's end): no shot, the count
// taken back.
static inline bool no_record_for_shot() {
    if (A4 != 0) return false;
    shot_count_add(0xFF);
    return true;
}

// A Bolt in the record at A4, at the ship's x + dx and y (A1 = the ship + 4).
static inline void make_bolt(u32 dx) {
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_BOLT);
    mem_write16(A4 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + dx);
    mem_write16(A4 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)));
    mem_write16(A4 + Shot::SPEED, mem_read16(rec(A1, PlayerShip::SHOT_SPEED)));
    mem_write16(A4 + ObjectRecord::DAMAGE, 1);
}
// The centre shot: a Missile while missile mode is on.
static inline void make_missile() {
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_MISSILE);
    mem_write16(A4 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + 12);
    mem_write16(A4 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)) - 12);
    mem_write16(A4 + Shot::SPEED, 1);
    mem_write16(A4 + Shot::TOP_SPEED, mem_read16(rec(A1, PlayerShip::SHOT_SPEED)));
    mem_write32(A4 + Shot::STEP_DELAY, MISSILE_STEPS);
    mem_write16(A4 + ObjectRecord::DAMAGE, 10);
}
// Both: no hit box; hit byte 0, shot-proof.
static inline void finish_shot() {
    mem_write16(A4 + ObjectRecord::BOX_W, 0);
    mem_write16(A4 + ObjectRecord::HIT, 0x0001);
}

// func_1053b4: single shot. A1 = the ship + 4; D0 and A4 change.
#define FUNC_1053B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1053B4, 2, ESTIMATED)  /* 18 shots -> 0x10544C */ \
    BLOCK(0x1053BE, 2, CHOSEN)     /* shot_count + 1; call 0x104D26 */ \
    ENTRY(0x1053C6, 2, CHOSEN)     /* no missile mode -> 0x105404 */ \
    BLOCK(0x1053CC, 12, ESTIMATED) /* a Missile; -> 0x105426 */ \
    BLOCK(0x105404, 7, ESTIMATED)  /* a Bolt at x + 12 */ \
    BLOCK(0x105426, 4, CHOSEN)     /* no box, shot-proof; a more important sound -> 0x10544C */ \
    BLOCK(0x105438, 3, CHOSEN)     /* sound 1, priority 6, hold 5 */ \
    BLOCK(0x10544C, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_1053b4, FUNC_1053B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1053B4_BLOCKS);
AT(0x1053B4)
    if (shot_limit_reached()) GOTO(0x10544C);
AT(0x1053BE)
    shot_count_add(1);
    CALL(func_104d26, 0x1053C6);
AT(0x1053C6)
    if (no_record_for_shot()) RTS();
    test_w(mem_read16(A6 + DATA_PLAYER_EXTRA));
    if (cc_eq()) GOTO(0x105404);
AT(0x1053CC)
    make_missile();
    GOTO(0x105426);
AT(0x105404)
    make_bolt(12);
AT(0x105426)
    finish_shot();
    if (!shot_sound_free()) GOTO(0x10544C);
AT(0x105438)
    shot_sound(5);
AT(0x10544C)
    RTS();
}

// func_105452: triple shot: the single shot's centre shot, then Bolts at x -
// 15 and x + 39 while the limit allows; the sound only with all three.
#define FUNC_105452_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105452, 2, ESTIMATED)  /* 18 shots -> 0x105566 */ \
    BLOCK(0x10545C, 2, CHOSEN)     /* shot_count + 1; call 0x104D26 */ \
    ENTRY(0x105464, 2, CHOSEN)     /* no missile mode -> 0x1054A2 */ \
    BLOCK(0x10546A, 12, ESTIMATED) /* a Missile; -> 0x1054C4 */ \
    BLOCK(0x1054A2, 7, ESTIMATED)  /* a Bolt at x + 12 */ \
    BLOCK(0x1054C4, 2, CHOSEN)     /* no box, shot-proof */ \
    BLOCK(0x1054CE, 2, CHOSEN)     /* 18 shots -> 0x105566 */ \
    BLOCK(0x1054D8, 2, CHOSEN)     /* shot_count + 1; call 0x104D26 */ \
    ENTRY(0x1054E0, 9, ESTIMATED)  /* a Bolt at x - 15 */ \
    BLOCK(0x10550C, 2, CHOSEN)     /* 18 shots -> 0x105566 */ \
    BLOCK(0x105516, 2, CHOSEN)     /* shot_count + 1; call 0x104D26 */ \
    ENTRY(0x10551E, 9, ESTIMATED)  /* a Bolt at x + 39 */ \
    BLOCK(0x10554A, 2, CHOSEN)     /* a more important sound -> 0x105566 */ \
    BLOCK(0x105552, 3, CHOSEN)     /* sound 1, priority 6, hold 9 */ \
    BLOCK(0x105566, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_105452, FUNC_105452_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105452_BLOCKS);
AT(0x105452)
    if (shot_limit_reached()) GOTO(0x105566);
AT(0x10545C)
    shot_count_add(1);
    CALL(func_104d26, 0x105464);
AT(0x105464)
    if (no_record_for_shot()) RTS();
    test_w(mem_read16(A6 + DATA_PLAYER_EXTRA));
    if (cc_eq()) GOTO(0x1054A2);
AT(0x10546A)
    make_missile();
    GOTO(0x1054C4);
AT(0x1054A2)
    make_bolt(12);
AT(0x1054C4)
    finish_shot();
AT(0x1054CE)
    if (shot_limit_reached()) GOTO(0x105566);
AT(0x1054D8)
    shot_count_add(1);
    CALL(func_104d26, 0x1054E0);
AT(0x1054E0)
    if (no_record_for_shot()) RTS();
    make_bolt(static_cast<u32>(-15));
    finish_shot();
AT(0x10550C)
    if (shot_limit_reached()) GOTO(0x105566);
AT(0x105516)
    shot_count_add(1);
    CALL(func_104d26, 0x10551E);
AT(0x10551E)
    if (no_record_for_shot()) RTS();
    make_bolt(39);
    finish_shot();
AT(0x10554A)
    if (!shot_sound_free()) GOTO(0x105566);
AT(0x105552)
    shot_sound(9);
AT(0x105566)
    RTS();
}

// func_10556e: the Bolt. Freed when hit or above the field (0x10557E, which
// the Missile branches to as well); otherwise its ShotEntry, its erase entry
// and its draw: the even draw 0x109424 or the odd one 0x1094A0, both entries
// here. The draws store image A (5 x 9: an upright capsule, 5 down both
// sides, 6, 1, 9 inside, 5 6 5 on top and bottom) by the compiled-sprite
// form, store for store.
#define FUNC_10556E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10556E, 2, ESTIMATED)  /* hit -> 0x10557E */ \
    BLOCK(0x105574, 3, ESTIMATED)  /* y - speed not negative -> 0x10558C */ \
    ENTRY(0x10557E, 4, ESTIMATED)  /* free: shot_count - 1, handler 0, A1 + 28; return */ \
    BLOCK(0x10558C, 16, ESTIMATED) /* ShotEntry, A0 = destination, A5 = erase, A1 + 28; odd -> 0x1055BC */ \
    BLOCK(0x1055B6, 3, ESTIMATED)  /* the erase entry; -> 0x109424 */ \
    BLOCK(0x1055BC, 4, ESTIMATED)  /* the erase entry at the even base; -> 0x1094A0 */ \
    ENTRY(0x109424, 26)            /* image A, even draw */ \
    ENTRY(0x1094A0, 26)            /* image A, odd draw */
GUEST_FUNCTION(func_10556e, FUNC_10556E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10556E_BLOCKS);
AT(0x10556E)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) GOTO(0x10557E);
AT(0x105574)
    set_w(D0, mem_read16(rec(A1, Shot::SPEED)));
    mem_write16(rec(A1, ObjectRecord::Y), sub_w(mem_read16(rec(A1, ObjectRecord::Y)), D0));
    if (cc_pl()) GOTO(0x10558C);
AT(0x10557E)
    shot_count_add(0xFF);
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
AT(0x10558C)
    mem_write32(postinc(A3, 4), mem_read32(rec(A1, ObjectRecord::X)));
    mem_write32(postinc(A3, 4), A1);
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    A5 = BOLT_ERASE;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x1055BC);
AT(0x1055B6)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), A5);
    GOTO(0x109424);
AT(0x1055BC)
    mem_write32(postinc(A2, 4), D0 & ~1u);
    mem_write32(postinc(A2, 4), A5);
    GOTO(0x1094A0);
AT(0x109424)
    mem_write8(A0 + 1, 0x05);
    mem_write16(A0 + 2, 0x0605);
    A0 += PLANE_LINE_BYTES;  // rows 1-7: 5 6 1 9 | 5
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    A0 += PLANE_LINE_BYTES - 4;
    mem_write32(postinc(A0, 4), 0x05060109);
    mem_write8(A0, 0x05);
    mem_write8(A0 + PLANE_LINE_BYTES - 3, 0x05);  // row 8, from column 4 of row 7
    mem_write16(A0 + PLANE_LINE_BYTES - 2, test_w(0x0605));
    RTS();
AT(0x1094A0)
    mem_write16(A0 + 1, 0x0506);
    mem_write8(A0 + 3, 0x05);
    A0 += PLANE_LINE_BYTES;  // rows 1-7: 5 | 6 1 9 5
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    A0 += PLANE_LINE_BYTES - 1;
    mem_write8(postinc(A0, 1), 0x05);
    mem_write32(A0, 0x06010905);
    mem_write16(A0 + PLANE_LINE_BYTES, 0x0506);  // row 8, from column 1 of row 7
    mem_write8(A0 + PLANE_LINE_BYTES + 2, test_b(0x05));
    RTS();
}

// func_1055c4: the Missile. Its speed steps up to the top speed (a step
// delay that shortens by one per step); otherwise as the Bolt, with image E:
// the even draw is func_109932, the odd one 0x1099EC is an entry here. Both
// hold pixels of the module's and run through the sprite runner.
#define FUNC_1055C4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1055C4, 2, ESTIMATED)  /* hit -> 0x10557E (the Bolt's freeing) */ \
    BLOCK(0x1055CA, 3, CHOSEN)     /* D0 = speed; at the top speed -> 0x1055F0 */ \
    BLOCK(0x1055D2, 2, CHOSEN)     /* no step delay left -> 0x1055DE */ \
    BLOCK(0x1055D8, 2, CHOSEN)     /* step delay - 1; -> 0x1055F0 */ \
    BLOCK(0x1055DE, 4, CHOSEN)     /* speed + 1, D1 = step length; 0 -> 0x1055EC */ \
    BLOCK(0x1055E8, 2, CHOSEN)     /* step length - 1 */ \
    BLOCK(0x1055EC, 1, CHOSEN)     /* step delay := D1 */ \
    BLOCK(0x1055F0, 2, CHOSEN)     /* y - speed negative -> 0x10557E */ \
    BLOCK(0x1055F6, 16, ESTIMATED) /* ShotEntry, A0 = destination, A5 = erase, A1 + 28; odd -> 0x105626 */ \
    BLOCK(0x10561E, 3, ESTIMATED)  /* the erase entry; -> 0x109932 */ \
    BLOCK(0x105626, 4, ESTIMATED)  /* the erase entry at the even base; -> 0x1099EC */ \
    ENTRY(0x1099EC, 33)            /* image E, odd draw */
GUEST_FUNCTION(func_1055c4, FUNC_1055C4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1055C4_BLOCKS);
AT(0x1055C4)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) LOOP_OUT(0x10557E);
AT(0x1055CA)
    set_w(D0, mem_read16(rec(A1, Shot::SPEED)));
    cmp_w(D0, mem_read16(rec(A1, Shot::TOP_SPEED)));
    if (cc_eq()) GOTO(0x1055F0);
AT(0x1055D2)
    test_w(mem_read16(rec(A1, Shot::STEP_DELAY)));
    if (cc_eq()) GOTO(0x1055DE);
AT(0x1055D8)
    mem_write16(rec(A1, Shot::STEP_DELAY), mem_read16(rec(A1, Shot::STEP_DELAY)) - 1);
    GOTO(0x1055F0);
AT(0x1055DE)
    set_w(D0, D0 + 1);
    mem_write16(rec(A1, Shot::SPEED), D0);
    set_w(D1, test_w(mem_read16(rec(A1, Shot::STEP_LENGTH))));
    if (cc_eq()) GOTO(0x1055EC);
AT(0x1055E8)
    set_w(D1, D1 - 1);
    mem_write16(rec(A1, Shot::STEP_LENGTH), D1);
AT(0x1055EC)
    mem_write16(rec(A1, Shot::STEP_DELAY), D1);
AT(0x1055F0)
    mem_write16(rec(A1, ObjectRecord::Y), sub_w(mem_read16(rec(A1, ObjectRecord::Y)), D0));
    if (cc_mi()) LOOP_OUT(0x10557E);
AT(0x1055F6)
    mem_write32(postinc(A3, 4), mem_read32(rec(A1, ObjectRecord::X)));
    mem_write32(postinc(A3, 4), A1);
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    A5 = MISSILE_ERASE;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x105626);
AT(0x10561E)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), A5);
    JUMP(func_109932);
AT(0x105626)
    mem_write32(postinc(A2, 4), D0 & ~1u);
    mem_write32(postinc(A2, 4), A5);
    GOTO(0x1099EC);
AT(0x1099EC)
    SPRITE_RUN(0x1099EC);
}

// func_105636: hands the low word of D0 to the first launcher (handler
// 0x92E) among records 1 to 6, at its +22; D7 counts, A5 walks.
#define FUNC_105636_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105636, 2, ESTIMATED)  /* D7 = 5, A5 = record 1 */ \
    ENTRY(0x10563C, 2, CHOSEN)     /* not a launcher -> 0x10564A */ \
    BLOCK(0x105644, 2, CHOSEN)     /* its +22 := D0; return */ \
    BLOCK(0x10564A, 2, CHOSEN)     /* next; -> 0x10563C */ \
    BLOCK(0x105652, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_105636, FUNC_105636_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105636_BLOCKS);
AT(0x105636)
    D7 = 5;
    A5 = object_record(1);
AT(0x10563C)
    cmp_l(mem_read32(A5 + ObjectRecord::HANDLER), HANDLER_SWAYING_LAUNCHER);
    if (cc_ne()) GOTO(0x10564A);
AT(0x105644)
    mem_write16(A5 + 22, D0);
    RTS();
AT(0x10564A)
    A5 += ObjectRecord::SIZE;
    if (dbra(D7)) LOOP(0x10563C);
AT(0x105652)
    RTS();
}
