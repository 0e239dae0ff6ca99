// The shared animated draw: how most enemy handlers end. It reports the
// object as a threat, runs its timed action and its animation step, and
// draws the current image of its animation table through the draw tail,
// whose two hook points report every such draw (kind 6). Handlers that
// pick their image themselves branch to the tail (0x105D48) directly.
#include "guest/game/object_records.h"

// func_105d36: threat entry, action step, animation step, then the draw
// tail (0x105D48) with A5 at the frame's SpriteBankEntry. The tail: D0 the
// destination (the column on the plane's low word, (y mod 512) x 384 as a
// 16-bit shift and two 32-bit adds), D1 = (y mod 512) x 256, D3 the erase
// routine, A1 the next record; the even and odd halves append the erase
// entry and jump into the image's routine, whose RTS returns to the pass.
#define FUNC_105D36_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105D36, 4, ESTIMATED)  /* the ThreatEntry; the action step: call 0x105E78 */ \
    ENTRY(0x105D42, 1, ESTIMATED)  /* the animation step: call 0x105EB8 */ \
    ENTRY(0x105D46, 1, ESTIMATED)  /* A5 + D0.w */ \
    ENTRY(0x105D48, 14, ESTIMATED) /* D0 = destination, D1, D3 = erase routine, A1 = next; odd -> 0x105D74 */ \
    ENTRY(0x105D6C, 2, ESTIMATED)  /* the erase entry */ \
    BLOCK(0x105D70, 2, ESTIMATED)  /* the even draw's hook point: jump to the even draw */ \
    ENTRY(0x105D74, 3, ESTIMATED)  /* the erase entry at the even address */ \
    BLOCK(0x105D7C, 2, ESTIMATED)  /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_105d36, FUNC_105D36_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105D36_BLOCKS);
AT(0x105D36)
    object_append_threat();
    CALL(func_105e78, 0x105D42);
AT(0x105D42)
    CALL(func_105eb8, 0x105D46);
AT(0x105D46)
    A5 += static_cast<u32>(static_cast<s16>(D0));
AT(0x105D48)
    {
        const u32 plane = mem_read32(A6 + DATA_DRAW_PLANE);
        object_check_draw_plane(plane);
        D0 = (plane & 0xFFFF0000u) | ((plane + mem_read16(postinc(A1, 2))) & 0xFFFF);
    }
    D1 = mem_read16(postinc(A1, 2));
    set_w(D1, D1 << 7);
    D0 += D1;
    D1 += D1;
    D0 += D1;
    D3 = A5 + mem_read32(A5 + SpriteBankEntry::ERASE);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS - 4;
    A0 = D0;
    if (D0 & 1) GOTO(0x105D74);
AT(0x105D6C)
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
AT(0x105D70)
    HOOK(0x105D70);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x105D74)
    D0 &= ~1u;
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
AT(0x105D7C)
    HOOK(0x105D7C);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
}

// func_105e78: the action step. A negative action timer draws a random
// delay of 2 to 65 first; when the timer runs out it is reloaded from the
// period and the action routine at 0x106090 + the action offset is jumped
// to with D4, D5 its two parameters; its RTS returns to our caller.
#define FUNC_105E78_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105E78, 2, ESTIMATED)  /* no action -> 0x105E94 */ \
    BLOCK(0x105E7E, 2, ESTIMATED)  /* timer not negative -> 0x105E8E */ \
    BLOCK(0x105E84, 1, ESTIMATED)  /* a random number: call 0x106E92 */ \
    ENTRY(0x105E88, 3, ESTIMATED)  /* timer := (D5 & 0x3F) + 2 */ \
    BLOCK(0x105E8E, 2, CHOSEN)     /* timer - 1; 0 -> 0x105E96 */ \
    BLOCK(0x105E94, 1, CHOSEN)     /* return */ \
    BLOCK(0x105E96, 7, CHOSEN)     /* reload; A5, D0 = offset, D4, D5 = the parameters; jump */
GUEST_FUNCTION(func_105e78, FUNC_105E78_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105E78_BLOCKS);
AT(0x105E78)
    test_w(mem_read16(rec(A1, EnemyAction::WORD)));
    if (cc_eq()) GOTO(0x105E94);
AT(0x105E7E)
    test_b(mem_read8(rec(A1, EnemyAction::TIMER)));
    if (cc_pl()) GOTO(0x105E8E);
AT(0x105E84)
    CALL(func_106e92, 0x105E88);
AT(0x105E88)
    set_w(D5, D5 & 0x3F);
    set_w(D5, D5 + 2);
    mem_write8(rec(A1, EnemyAction::TIMER), D5);
AT(0x105E8E)
    mem_write8(rec(A1, EnemyAction::TIMER), sub_b(mem_read8(rec(A1, EnemyAction::TIMER)), 1));
    if (cc_eq()) GOTO(0x105E96);
AT(0x105E94)
    RTS();
AT(0x105E96)
    mem_write8(rec(A1, EnemyAction::TIMER), mem_read8(rec(A1, EnemyAction::PERIOD)));
    A5 = ENEMY_ACTION_BASE;
    set_w(D0, mem_read16(rec(A1, EnemyAction::OFFSET)));
    D4 = 0;
    D5 = 0;
    set_b(D4, mem_read8(rec(A1, EnemyAction::WORD)));
    set_b(D5, test_b(mem_read8(rec(A1, EnemyAction::WORD) + 1)));
    return cpu_call_guest(A5 + static_cast<u32>(static_cast<s16>(D0)));
}

// func_105eb8: the animation step: A5 = the animation table, D0.w = the
// frame offset, advanced by one entry each time the frame timer runs out
// (back to 0 at the table's length word); a negative timer holds the frame.
#define FUNC_105EB8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105EB8, 4, ESTIMATED)  /* A5 = the table, D0 = frame; timer negative -> 0x105EDA */ \
    BLOCK(0x105EC4, 2, CHOSEN)     /* timer - 1; not 0 -> 0x105ED6 */ \
    BLOCK(0x105ECA, 4, CHOSEN)     /* reload, D0 + 12; not the length -> 0x105ED6 */ \
    BLOCK(0x105ED4, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x105ED6, 1, CHOSEN)     /* store the frame */ \
    BLOCK(0x105EDA, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_105eb8, FUNC_105EB8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105EB8_BLOCKS);
AT(0x105EB8)
    A5 = mem_read32(rec(A1, ObjectRecord::BANK));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::FRAME)));
    test_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)));
    if (cc_mi()) GOTO(0x105EDA);
AT(0x105EC4)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), sub_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x105ED6);
AT(0x105ECA)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), mem_read8(rec(A1, ObjectRecord::FRAME_PERIOD)));
    set_w(D0, D0 + SpriteBankEntry::SIZE);
    cmp_w(D0, mem_read16(A5 - 2));
    if (cc_ne()) GOTO(0x105ED6);
AT(0x105ED4)
    D0 = 0;
AT(0x105ED6)
    mem_write16(rec(A1, ObjectRecord::FRAME), D0);
AT(0x105EDA)
    RTS();
}
