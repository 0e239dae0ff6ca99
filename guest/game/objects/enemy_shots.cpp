// The action routines at the start of the action area (guest 0x106090 +
// the actor's action offset): a split into a second flyer and three shots,
// and the EnemyShot (handler offset 0x1446) they fire: an 8 x 8 bullet
// (image B) that flies straight until a hit or the field's edge.
//
// An action routine is entered by the action step's jump (it returns to the
// action step's caller) or by the formation leader's JSR, with A1 the
// actor's record + 4 and D4, D5 its two parameters: the new object's offset
// from the actor. Each takes its record itself, in A5, from free_slot on.
// They keep A1-A4, D6, D7 and A6.
//
// The guest's scans for a free record have no end test; ours stop at the
// end of the table, and with no free record left the action does nothing:
// no object is written or counted.
#include "guest/game/object_records.h"
#include "guest/sprites/sprite_runner.h"

// func_106090: the split: a PathFlyer worth 25 at the actor's position +
// (D4, D5), one frame further on in the actor's table, on the path
// 0x095C-0x0A1C or 0x0A1C-0x0ADC by bit 0 of a random number; counted.
//
// The actor's frame offset + 12 is the child's unwrapped: when the actor
// shows the last entry of its table, that is the table's length (the word
// before it), an entry past the table. The child then starts at entry 0.
#define FUNC_106090_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106090, 1, CHOSEN)     /* A5 = free_slot */ \
    ENTRY(0x106094, 2, CHOSEN)     /* free record -> 0x10609E */ \
    BLOCK(0x10609A, 2, CHOSEN)     /* A5 + 32; -> 0x106094 */ \
    BLOCK(0x10609E, 6, ESTIMATED)  /* free_slot; a PathFlyer at x + D4, y + D5; a random number: call 0x106E92 */ \
    ENTRY(0x1060BC, 2, CHOSEN)     /* bit 0 clear -> 0x1060C8 */ \
    BLOCK(0x1060C2, 2, CHOSEN)     /* path 0x095C-0x0A1C; -> 0x1060D0 */ \
    BLOCK(0x1060C8, 1, CHOSEN)     /* path 0x0A1C-0x0ADC */ \
    BLOCK(0x1060D0, 5, ESTIMATED)  /* frame + 12 within the table -> 0x1060DE */ \
    BLOCK(0x1060DA, 1, CHOSEN)     /* frame := 0 */ \
    BLOCK(0x1060DE, 9, ESTIMATED)  /* the rest of the record; live_objects + 1; return */
GUEST_FUNCTION(func_106090, FUNC_106090_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106090_BLOCKS);
AT(0x106090)
    A5 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x106094)
    if (!object_in_table(A5)) RTS();
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x10609E);
AT(0x10609A)
    A5 += ObjectRecord::SIZE;
    LOOP(0x106094);
AT(0x10609E)
    mem_write32(A6 + DATA_FREE_SLOT, A5);
    mem_write32(A5 + ObjectRecord::HANDLER, HANDLER_PATH_FLYER);
    mem_write16(A5 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + D4);
    mem_write16(A5 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)) + D5);
    mem_write16(A5 + ObjectRecord::BOX_W, SPLIT_BOX);
    CALL(func_106e92, 0x1060BC);
AT(0x1060BC)
    btst(D5, 0);
    if (cc_eq()) GOTO(0x1060C8);
AT(0x1060C2)
    mem_write32(A5 + PathMover::POSITION, SPLIT_PATH_ODD);
    GOTO(0x1060D0);
AT(0x1060C8)
    mem_write32(A5 + PathMover::POSITION, SPLIT_PATH_EVEN);
AT(0x1060D0)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::FRAME)) + SpriteBankEntry::SIZE);
    cmp_w(D0, mem_read16(mem_read32(rec(A1, ObjectRecord::BANK)) - 2));
    if (cc_ne()) GOTO(0x1060DE);
AT(0x1060DA)
    D0 = 0;
AT(0x1060DE)
    mem_write16(A5 + ObjectRecord::FRAME, D0);
    mem_write16(A5 + ObjectRecord::FRAME_TIMER, mem_read16(rec(A1, ObjectRecord::FRAME_TIMER)));
    mem_write16(A5 + ObjectRecord::DAMAGE, SPLIT_POINTS);
    mem_write32(A5 + EnemyAction::WORD, 0);
    mem_write16(A5 + EnemyAction::OFFSET, 0);
    mem_write32(A5 + ObjectRecord::BANK, mem_read32(rec(A1, ObjectRecord::BANK)));
    mem_write16(A5 + ObjectRecord::HIT, 0);
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) + 1);
    RTS();
}

// func_1060f8: a shot straight down at 4 lines a frame.
#define FUNC_1060F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1060F8, 2, ESTIMATED)  /* D1 = 4; -> 0x106138 */
GUEST_FUNCTION(func_1060f8, FUNC_1060F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1060F8_BLOCKS);
AT(0x1060F8)
    D1 = 4;
    JUMP_AT(func_106108, 0x106138);
}

// func_106100: a shot straight down at 6 lines a frame.
#define FUNC_106100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106100, 2, ESTIMATED)  /* D1 = 6; -> 0x106138 */
GUEST_FUNCTION(func_106100, FUNC_106100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106100_BLOCKS);
AT(0x106100)
    D1 = 6;
    JUMP_AT(func_106108, 0x106138);
}

// func_106108: a shot aimed sideways at the player: 4 lines a frame down and
// |player x - x| / 20 columns towards the player, none from a distance of
// 140 on. Then the shot spawn the other two enter (0x106138): a record with
// the step D1 (vx in the upper half, vy in the lower), uncounted.
#define FUNC_106108_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106108, 6, ESTIMATED)  /* D1 = 8, D2 = 0, D0 = player x - x; not negative -> 0x106118 */ \
    BLOCK(0x106114, 2, CHOSEN)     /* D0 = -D0, D2 = 1 */ \
    BLOCK(0x106118, 3, ESTIMATED)  /* D0 / 20; beyond 6 -> 0x106136 */ \
    BLOCK(0x106120, 3, CHOSEN)     /* D1 = the quotient; towards the right -> 0x10612A */ \
    BLOCK(0x106128, 1, CHOSEN)     /* D1 = -D1 */ \
    BLOCK(0x10612A, 3, CHOSEN)     /* vx to the upper half, vy 4; -> 0x106138 */ \
    BLOCK(0x106136, 1, CHOSEN)     /* return: no shot */ \
    ENTRY(0x106138, 1, CHOSEN)     /* A5 = free_slot */ \
    ENTRY(0x10613C, 2, CHOSEN)     /* free record -> 0x106146 */ \
    BLOCK(0x106142, 2, CHOSEN)     /* A5 + 32; -> 0x10613C */ \
    BLOCK(0x106146, 10, ESTIMATED) /* free_slot; the EnemyShot at x + D4, y + D5, step D1; return */
GUEST_FUNCTION(func_106108, FUNC_106108_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106108_BLOCKS);
AT(0x106108)
    D1 = 8;
    D2 = 0;
    D0 = 0;
    set_w(D0, mem_read16(A6 + DATA_OBJECTS + ObjectRecord::X));
    set_w(D0, sub_w(D0, mem_read16(rec(A1, ObjectRecord::X))));
    if (cc_pl()) GOTO(0x106118);
AT(0x106114)
    set_w(D0, neg_w(D0));
    D2 = 1;
AT(0x106118)
    divu_w(D0, AIMED_SHOT_DIVISOR, 0x106118);
    cmp_w(D0, AIMED_SHOT_STEP_LAST);
    if (cc_hi()) GOTO(0x106136);
AT(0x106120)
    set_w(D1, D0);
    test_b(D2);
    if (cc_eq()) GOTO(0x10612A);
AT(0x106128)
    set_w(D1, neg_w(D1));
AT(0x10612A)
    D1 = D1 << 16 | AIMED_SHOT_VY;
    GOTO(0x106138);
AT(0x106136)
    RTS();
AT(0x106138)
    A5 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x10613C)
    if (!object_in_table(A5)) RTS();
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x106146);
AT(0x106142)
    A5 += ObjectRecord::SIZE;
    LOOP(0x10613C);
AT(0x106146)
    mem_write32(A6 + DATA_FREE_SLOT, A5);
    mem_write16(A5 + ObjectRecord::HIT, 0);
    mem_write32(A5 + ObjectRecord::HANDLER, HANDLER_ENEMY_SHOT);
    set_w(D3, mem_read16(rec(A1, ObjectRecord::X)) + D4);
    mem_write16(A5 + ObjectRecord::X, D3);
    set_w(D3, mem_read16(rec(A1, ObjectRecord::Y)) + D5);
    mem_write16(A5 + ObjectRecord::Y, D3);
    mem_write16(A5 + ObjectRecord::BOX_W, EnemyShot::BOX);
    mem_write32(A5 + EnemyShot::STEP, D1);
    RTS();
}

// func_10616c: an EnemyShot's frame: freed (0x106190, also the end of the
// patroller shot and the carrier bomb: no count) when hit or when its next
// position leaves the field (y beyond 240, x beyond 377, either negative);
// else on into its draw with D0, D1 the new x and y.
#define FUNC_10616C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10616C, 2, ESTIMATED)  /* hit -> 0x106190 */ \
    BLOCK(0x106172, 5, ESTIMATED)  /* D1 = y + vy; beyond 240 -> 0x106190 */ \
    BLOCK(0x106182, 5, ESTIMATED)  /* D0 = x + vx; within 377 -> 0x106198 */ \
    ENTRY(0x106190, 3, ESTIMATED)  /* free: handler 0, A1 = the next record; return */
GUEST_FUNCTION(func_10616c, FUNC_10616C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10616C_BLOCKS);
AT(0x10616C)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) GOTO(0x106190);
AT(0x106172)
    D1 = 0;
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(rec(A1, EnemyShot::VY)));
    cmp_w(D1, EnemyShot::Y_LAST);
    if (cc_hi()) GOTO(0x106190);
AT(0x106182)
    D0 = 0;
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(rec(A1, EnemyShot::VX)));
    cmp_w(D0, EnemyShot::X_LAST);
    if (cc_ls()) JUMP(func_106198);
AT(0x106190)
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
}

// func_106198: the shot's ThreatEntry at its old position, the move to D0,
// D1, and image B at draw_plane + x + y x 384: the erase entry (image B's
// erase, func_109660) and a jump into the even or odd draw, both entries
// here (compiled sprites run by the runner), whose RTS returns to the pass.
// No hook point.
#define FUNC_106198_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106198, 14, ESTIMATED) /* ThreatEntry, x := D0, y := D1, A0, A5 = erase, A1 = next; odd -> 0x1061C6 */ \
    BLOCK(0x1061BC, 3, ESTIMATED)  /* the erase entry; -> 0x109554 */ \
    BLOCK(0x1061C6, 4, ESTIMATED)  /* the erase entry at the even base; -> 0x1095CA */ \
    ENTRY(0x109554, 23)            /* image B, even draw */ \
    ENTRY(0x1095CA, 35)            /* image B, odd draw */
GUEST_FUNCTION(func_106198, FUNC_106198_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106198_BLOCKS);
AT(0x106198)
    object_add_threat();
    mem_write16(rec(A1, ObjectRecord::X), D0);
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    A0 = mem_read32(A6 + DATA_DRAW_PLANE) + D0 + D1 * PLANE_LINE_BYTES;
    D1 *= PLANE_LINE_BYTES;
    A5 = IMAGE_B_ERASE;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    D0 = A0;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x1061C6);
AT(0x1061BC)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), A5);
    GOTO(0x109554);
AT(0x1061C6)
    mem_write32(postinc(A2, 4), D0 & ~1u);
    mem_write32(postinc(A2, 4), A5);
    GOTO(0x1095CA);
AT(0x109554)
    SPRITE_RUN(0x109554);
AT(0x1095CA)
    SPRITE_RUN(0x1095CA);
}
