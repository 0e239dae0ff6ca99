// The flyers that change their ways once: the DivingFlyer turns away when
// level with the player, the SplittingFlyer splits in two at its first hit,
// and the FallingFlyer (a DroppingFlyer after its first hit, func_105c90)
// falls under gravity, lifted by every further hit until it breaks.
#include "guest/game/object_records.h"

// func_105ba0: the DivingFlyer (handler offset 0xE7A). On its first frame
// it takes its side from the player's x (the player to its right: 0x00FF;
// otherwise 1, with the third image of its table). While it is above the
// player's y + 16 it is a PathFlyer on its spawner's path; then it turns,
// once: points x 4 (16-bit), the next image, a PathFlyer from now on on the
// path of its side. Only a side word of exactly 1 (an action step may have
// changed it) takes the first turning path.
#define FUNC_105BA0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105BA0, 2, ESTIMATED)  /* side chosen -> 0x105BC4 */ \
    BLOCK(0x105BA6, 3, ESTIMATED)  /* the player to its right -> 0x105BBC */ \
    BLOCK(0x105BAE, 3, ESTIMATED)  /* side 1, frame 24; -> 0x105BC4 */ \
    BLOCK(0x105BBC, 1, ESTIMATED)  /* side 0x00FF */ \
    BLOCK(0x105BC4, 4, ESTIMATED)  /* above the player's y + 16 -> 0x105CC0 */ \
    BLOCK(0x105BD2, 5, ESTIMATED)  /* points x 4, frame + 12, a PathFlyer; side not 1 -> 0x105C02 */ \
    BLOCK(0x105BF6, 2, ESTIMATED)  /* the path of side 1; -> 0x105CC0 */ \
    BLOCK(0x105C02, 2, ESTIMATED)  /* the path of the other side; -> 0x105CC0 */
GUEST_FUNCTION(func_105ba0, FUNC_105BA0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105BA0_BLOCKS);
AT(0x105BA0)
    test_w(mem_read16(rec(A1, DivingFlyer::SIDE)));
    if (cc_ne()) GOTO(0x105BC4);
AT(0x105BA6)
    set_w(D0, mem_read16(object_record(0) + ObjectRecord::X));
    cmp_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    if (cc_gt()) GOTO(0x105BBC);
AT(0x105BAE)
    mem_write16(rec(A1, DivingFlyer::SIDE), DIVING_SIDE_LEFT);
    mem_write16(rec(A1, ObjectRecord::FRAME), 2 * SpriteBankEntry::SIZE);
    GOTO(0x105BC4);
AT(0x105BBC)
    mem_write16(rec(A1, DivingFlyer::SIDE), DIVING_SIDE_RIGHT);
AT(0x105BC4)
    set_w(D0, mem_read16(object_record(0) + ObjectRecord::Y));
    set_w(D0, D0 + DIVING_LINE_BELOW_PLAYER);
    cmp_w(D0, mem_read16(rec(A1, ObjectRecord::Y)));
    if (cc_gt()) JUMP_AT(func_105c90, 0x105CC0);
AT(0x105BD2)
    mem_write16(rec(A1, ObjectRecord::DAMAGE), mem_read16(rec(A1, ObjectRecord::DAMAGE)) << 2);
    mem_write16(rec(A1, ObjectRecord::FRAME), mem_read16(rec(A1, ObjectRecord::FRAME)) + SpriteBankEntry::SIZE);
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
    cmp_w(mem_read16(rec(A1, DivingFlyer::SIDE)), DIVING_SIDE_LEFT);
    if (cc_ne()) GOTO(0x105C02);
AT(0x105BF6)
    mem_write32(rec(A1, PathMover::POSITION), DIVING_PATH_LEFT);
    JUMP_AT(func_105c90, 0x105CC0);
AT(0x105C02)
    mem_write32(rec(A1, PathMover::POSITION), DIVING_PATH_RIGHT);
    JUMP_AT(func_105c90, 0x105CC0);
}

// func_105c12: the SplittingFlyer (handler offset 0xEEC): a PathFlyer
// without the hit test (0x105CC6) until its first hit (two at once split it
// once). Then it pays its points and becomes a PathFlyer worth 50 on the
// first half's path with the next image and a 26 x 9 box, and a copy of it
// on the second half's path takes a free record (searched with A5, so that
// A4 stays) and is counted; both take their first step from here.
//
// The search stops at the table's end: with no record free there is no
// second half, and nothing is counted for it.
#define FUNC_105C12_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105C12, 2, ESTIMATED)  /* not hit -> 0x105CC6 */ \
    BLOCK(0x105C18, 10, ESTIMATED) /* the first half; score + points, points 50; A5 = free_slot */ \
    ENTRY(0x105C42, 2, ESTIMATED)  /* past record 59 -> 0x105CC6; free -> 0x105C4C */ \
    BLOCK(0x105C48, 2, ESTIMATED)  /* A5 + 32; -> 0x105C42 */ \
    BLOCK(0x105C4C, 12, ESTIMATED) /* free_slot = A5; the second half; live_objects + 1; -> 0x105CC6 */
GUEST_FUNCTION(func_105c12, FUNC_105C12_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105C12_BLOCKS);
AT(0x105C12)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_eq()) JUMP_AT(func_105c90, 0x105CC6);
AT(0x105C18)
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
    mem_write32(rec(A1, PathMover::POSITION), SplittingFlyer::FIRST_PATH);
    mem_write16(rec(A1, ObjectRecord::FRAME), mem_read16(rec(A1, ObjectRecord::FRAME)) + SpriteBankEntry::SIZE);
    mem_write8(rec(A1, ObjectRecord::HIT), 0);
    mem_write16(rec(A1, ObjectRecord::BOX_W), SplittingFlyer::HALF_BOX);
    object_pay_points();
    mem_write16(rec(A1, ObjectRecord::DAMAGE), SplittingFlyer::HALF_POINTS);
    A5 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x105C42)
    if (!object_in_table(A5)) JUMP_AT(func_105c90, 0x105CC6);
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x105C4C);
AT(0x105C48)
    A5 += ObjectRecord::SIZE;
    LOOP(0x105C42);
AT(0x105C4C)
    mem_write32(A6 + DATA_FREE_SLOT, A5);
    mem_write32(postinc(A5, 4), HANDLER_PATH_FLYER);
    mem_write32(postinc(A5, 4), mem_read32(rec(A1, ObjectRecord::X)));
    mem_write16(postinc(A5, 2), mem_read16(rec(A1, ObjectRecord::BOX_W)));
    mem_write32(postinc(A5, 4), SplittingFlyer::SECOND_PATH);
    mem_write16(postinc(A5, 2), mem_read16(rec(A1, ObjectRecord::FRAME)));
    for (u32 i = 0; i < 12; i += 4) mem_write32(postinc(A5, 4), mem_read32(rec(A1, ObjectRecord::FRAME_TIMER) + i));
    mem_write16(postinc(A5, 2), mem_read16(rec(A1, ObjectRecord::FRAME_TIMER) + 12));
    mem_write16(postinc(A5, 2), 0);
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) + 1);
    JUMP_AT(func_105c90, 0x105CC6);
}

// func_105d82: the FallingFlyer (handler offset 0x105C). A frame with hits
// adds them to its damage and pays its points; at 4 damage it is destroyed
// with 300 more, otherwise the hits lift it (speed - 4 each frame hit).
// Every second frame its speed grows by 1; below line 235 or above line 0
// it is freed silently. It keeps its image (no animation, no action) and
// draws through the tail (0x105D48, behind us).
#define FUNC_105D82_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105D82, 3, ESTIMATED)  /* D0 = the hit byte; none -> 0x105DC4 */ \
    BLOCK(0x105D8A, 4, ESTIMATED)  /* damage + D0; score + points */ \
    BLOCK(0x105D98, 2, ESTIMATED)  /* damage below 4 -> 0x105DBA */ \
    BLOCK(0x105D9E, 2, ESTIMATED)  /* score + 300; kill: call 0x1051BA */ \
    ENTRY(0x105DA8, 5, ESTIMATED)  /* x - 2, y - 3 as one long; A1 = next; counts; return */ \
    BLOCK(0x105DBA, 2, ESTIMATED)  /* hit byte 0; speed - 4 */ \
    BLOCK(0x105DC4, 2, ESTIMATED)  /* gravity timer - 1; not 0 -> 0x105DD4 */ \
    BLOCK(0x105DCA, 2, ESTIMATED)  /* speed + 1, timer 2 */ \
    BLOCK(0x105DD4, 4, ESTIMATED)  /* y + speed; within line 235 -> 0x105DEE */ \
    BLOCK(0x105DE2, 4, ESTIMATED)  /* free; live_objects - 1; return */ \
    BLOCK(0x105DEE, 6, ESTIMATED)  /* the ThreatEntry; A5 = table + frame; -> 0x105D48 */
GUEST_FUNCTION(func_105d82, FUNC_105D82_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105D82_BLOCKS);
AT(0x105D82)
    D0 = 0;
    set_b(D0, test_b(mem_read8(rec(A1, ObjectRecord::HIT))));
    if (cc_eq()) GOTO(0x105DC4);
AT(0x105D8A)
    mem_write16(rec(A1, FallingFlyer::DAMAGE), mem_read16(rec(A1, FallingFlyer::DAMAGE)) + D0);
    D1 = mem_read16(rec(A1, ObjectRecord::DAMAGE));
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + D1);
AT(0x105D98)
    cmp_w(mem_read16(rec(A1, FallingFlyer::DAMAGE)), FALLING_DAMAGE);
    if (cc_lt()) GOTO(0x105DBA);
AT(0x105D9E)
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + FALLING_BONUS);
    CALL(func_1051ba, 0x105DA8);
AT(0x105DA8)
    object_destroyed();
    RTS();
AT(0x105DBA)
    mem_write8(rec(A1, ObjectRecord::HIT), 0);
    mem_write16(rec(A1, FallingFlyer::SPEED), mem_read16(rec(A1, FallingFlyer::SPEED)) - FALLING_LIFT);
AT(0x105DC4)
    mem_write16(rec(A1, FallingFlyer::GRAVITY_TIMER), sub_w(mem_read16(rec(A1, FallingFlyer::GRAVITY_TIMER)), 1));
    if (cc_ne()) GOTO(0x105DD4);
AT(0x105DCA)
    mem_write16(rec(A1, FallingFlyer::SPEED), mem_read16(rec(A1, FallingFlyer::SPEED)) + 1);
    mem_write16(rec(A1, FallingFlyer::GRAVITY_TIMER), 2);
AT(0x105DD4)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(rec(A1, FallingFlyer::SPEED)));
    mem_write16(rec(A1, ObjectRecord::Y), D0);
    cmp_w(D0, FALLING_LAST_LINE);
    if (cc_ls()) GOTO(0x105DEE);
AT(0x105DE2)
    object_free_counted();
    RTS();
AT(0x105DEE)
    object_append_threat();
    A5 = mem_read32(rec(A1, ObjectRecord::BANK)) + static_cast<u32>(static_cast<s16>(mem_read16(rec(A1, ObjectRecord::FRAME))));
    LOOP_OUT(0x105D48);
}
