// The Patroller, its shot and the Descender: enemies that report a threat
// every frame and draw through the shared draw tail (0x105D48).
#include "guest/game/object_records.h"

// func_104d56: the Patroller (handler offset 0x30). Destroyed at 10 hits
// through its own copy of the destroy steps (0x104D5E). It approaches its
// line and column 192 a step a frame; the frame that finds it on both arms
// the patrol, which from the next frame on sets x to the table's words.
// When the fire countdown runs out it is reloaded and a shot is aimed: at
// fewer than 100 columns from the player straight down (entry + 24, column
// + 8), otherwise slanting toward the player (entry + 36 and +4, column
// + 16 to the right; entry + 12 and -4, column + 0 to the left). The shot's
// record is searched with A5, so that A4, the ThreatList's write pointer,
// stays; D1 holds the column offset, D2 the x speed, A0 the image.
//
// The search stops at the table's end: with no record free there is no
// shot, and the countdown has been reloaded as after any shot.
#define FUNC_104D56_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104D56, 2, ESTIMATED)  /* fewer than 10 hits -> 0x104D80 */ \
    BLOCK(0x104D5E, 4, ESTIMATED)  /* destroyed: score + points; kill: call 0x1051BA */ \
    ENTRY(0x104D6C, 5, ESTIMATED)  /* x - 2, y - 3 as one long; A1 = next; counts; return */ \
    BLOCK(0x104D80, 2, CHOSEN)     /* approaching (no patrol pointer) -> 0x104D9C */ \
    BLOCK(0x104D86, 3, CHOSEN)     /* A0 = the pointer, D0 = its word; not negative -> 0x104D94 */ \
    BLOCK(0x104D8E, 2, CHOSEN)     /* A0 = the table, D0 = its first word */ \
    BLOCK(0x104D94, 3, CHOSEN)     /* store the pointer; x := D0; -> 0x104DE0 */ \
    BLOCK(0x104D9C, 3, CHOSEN)     /* y not on its line -> 0x104DB6 */ \
    BLOCK(0x104DA4, 2, CHOSEN)     /* x not 192 -> 0x104DC4 */ \
    BLOCK(0x104DAA, 2, CHOSEN)     /* arm the patrol; -> 0x104DE0 */ \
    BLOCK(0x104DB6, 1, CHOSEN)     /* y below its line -> 0x104DBE */ \
    BLOCK(0x104DB8, 2, CHOSEN)     /* y + 1; -> 0x104DC4 */ \
    BLOCK(0x104DBE, 1, CHOSEN)     /* y - 1 */ \
    BLOCK(0x104DC4, 2, CHOSEN)     /* x at 192 -> 0x104DE0 */ \
    BLOCK(0x104DCC, 1, CHOSEN)     /* x right of it -> 0x104DD6 */ \
    BLOCK(0x104DCE, 2, CHOSEN)     /* x + 1; -> 0x104DE0 */ \
    BLOCK(0x104DD6, 1, CHOSEN)     /* x - 1 */ \
    BLOCK(0x104DE0, 2, CHOSEN)     /* countdown 0 -> 0x104DEA */ \
    BLOCK(0x104DE4, 2, CHOSEN)     /* countdown - 1; -> 0x104E4C */ \
    BLOCK(0x104DEA, 5, CHOSEN)     /* reload; D2 = 0, D0 = player x - x; not negative -> 0x104DFA */ \
    BLOCK(0x104DF6, 2, CHOSEN)     /* D0 = -D0, D2 = 1: the player is to the left */ \
    BLOCK(0x104DFA, 2, CHOSEN)     /* fewer than 100 columns -> 0x104E1A */ \
    BLOCK(0x104E00, 2, CHOSEN)     /* to the left -> 0x104E10 */ \
    BLOCK(0x104E04, 4, CHOSEN)     /* A0 = entry + 36, D2 = 4, D1 = 16; -> 0x104E26 */ \
    BLOCK(0x104E10, 4, CHOSEN)     /* A0 = entry + 12, D2 = -4, D1 = 0; -> 0x104E26 */ \
    BLOCK(0x104E1A, 3, CHOSEN)     /* A0 = entry + 24, D2 = 0, D1 = 8 */ \
    BLOCK(0x104E26, 1, CHOSEN)     /* A5 = free_slot */ \
    ENTRY(0x104E2A, 2, CHOSEN)     /* past record 59 -> 0x104E4C; free -> 0x104E34 */ \
    BLOCK(0x104E30, 2, CHOSEN)     /* A5 + 32; -> 0x104E2A */ \
    BLOCK(0x104E34, 9, CHOSEN)     /* free_slot = A5; the PatrollerShot */ \
    BLOCK(0x104E4C, 5, CHOSEN)     /* the ThreatEntry; A5 = its entry; -> 0x105D48 */
GUEST_FUNCTION(func_104d56, FUNC_104D56_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104D56_BLOCKS);
AT(0x104D56)
    cmp_b(mem_read8(rec(A1, ObjectRecord::HIT)), PATROLLER_HITS);
    if (cc_lt()) GOTO(0x104D80);
AT(0x104D5E)
    object_pay_points();
    CALL(func_1051ba, 0x104D6C);
AT(0x104D6C)
    object_destroyed();
    RTS();
AT(0x104D80)
    // Patrolling: x from the table.
    D0 = test_l(mem_read32(rec(A1, Patroller::PATROL)));
    if (cc_eq()) GOTO(0x104D9C);
AT(0x104D86)
    A0 = D0;
    set_w(D0, test_w(mem_read16(postinc(A0, 2))));
    if (cc_pl()) GOTO(0x104D94);
AT(0x104D8E)
    A0 = PATROL_TABLE;
    set_w(D0, mem_read16(postinc(A0, 2)));
AT(0x104D94)
    mem_write32(rec(A1, Patroller::PATROL), A0);
    mem_write16(rec(A1, ObjectRecord::X), D0);
    GOTO(0x104DE0);
AT(0x104D9C)
    // Approaching: y to its line, x to 192.
    set_w(D0, mem_read16(rec(A1, ObjectRecord::Y)));
    cmp_w(D0, mem_read16(rec(A1, Patroller::LINE)));
    if (cc_ne()) GOTO(0x104DB6);
AT(0x104DA4)
    cmp_w(mem_read16(rec(A1, ObjectRecord::X)), PATROL_COLUMN);
    if (cc_ne()) GOTO(0x104DC4);
AT(0x104DAA)
    mem_write32(rec(A1, Patroller::PATROL), PATROL_TABLE);
    GOTO(0x104DE0);
AT(0x104DB6)
    if (cc_gt()) GOTO(0x104DBE);
AT(0x104DB8)
    mem_write16(rec(A1, ObjectRecord::Y), D0 + 1);
    GOTO(0x104DC4);
AT(0x104DBE)
    mem_write16(rec(A1, ObjectRecord::Y), D0 - 1);
AT(0x104DC4)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    cmp_w(D0, PATROL_COLUMN);
    if (cc_eq()) GOTO(0x104DE0);
AT(0x104DCC)
    if (cc_gt()) GOTO(0x104DD6);
AT(0x104DCE)
    mem_write16(rec(A1, ObjectRecord::X), D0 + 1);
    GOTO(0x104DE0);
AT(0x104DD6)
    mem_write16(rec(A1, ObjectRecord::X), D0 - 1);
AT(0x104DE0)
    // The fire countdown.
    test_w(mem_read16(rec(A1, Patroller::FIRE_COUNTDOWN)));
    if (cc_eq()) GOTO(0x104DEA);
AT(0x104DE4)
    mem_write16(rec(A1, Patroller::FIRE_COUNTDOWN), mem_read16(rec(A1, Patroller::FIRE_COUNTDOWN)) - 1);
    GOTO(0x104E4C);
AT(0x104DEA)
    mem_write16(rec(A1, Patroller::FIRE_COUNTDOWN), mem_read16(rec(A1, Patroller::FIRE_PERIOD)));
    D2 = 0;
    set_w(D0, mem_read16(object_record(0) + ObjectRecord::X));
    set_w(D0, sub_w(D0, mem_read16(rec(A1, ObjectRecord::X))));
    if (cc_pl()) GOTO(0x104DFA);
AT(0x104DF6)
    set_w(D0, neg_w(D0));
    D2 = 1;
AT(0x104DFA)
    cmp_w(D0, 100);
    if (cc_lt()) GOTO(0x104E1A);
AT(0x104E00)
    test_w(D2);
    if (cc_ne()) GOTO(0x104E10);
AT(0x104E04)
    A0 = mem_read32(rec(A1, ObjectRecord::BANK)) + 3 * SpriteBankEntry::SIZE;
    D2 = 4;
    D1 = 16;
    GOTO(0x104E26);
AT(0x104E10)
    A0 = mem_read32(rec(A1, ObjectRecord::BANK)) + SpriteBankEntry::SIZE;
    D2 = static_cast<u32>(-4);
    D1 = 0;
    GOTO(0x104E26);
AT(0x104E1A)
    A0 = mem_read32(rec(A1, ObjectRecord::BANK)) + 2 * SpriteBankEntry::SIZE;
    D2 = 0;
    D1 = 8;
AT(0x104E26)
    A5 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x104E2A)
    if (!object_in_table(A5)) GOTO(0x104E4C);
    test_l(mem_read32(A5 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x104E34);
AT(0x104E30)
    A5 += ObjectRecord::SIZE;
    LOOP(0x104E2A);
AT(0x104E34)
    mem_write32(A6 + DATA_FREE_SLOT, A5);
    mem_write32(A5 + ObjectRecord::HANDLER, HANDLER_PATROLLER_SHOT);
    mem_write16(A5 + ObjectRecord::HIT, 0);
    mem_write16(A5 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + D1);
    mem_write16(A5 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)) + 8);
    mem_write16(A5 + ObjectRecord::BOX_W, 0x0707);
    mem_write32(A5 + PatrollerShot::IMAGE, A0);
    mem_write16(A5 + PatrollerShot::VX, D2);
AT(0x104E4C)
    object_append_threat();
    A5 = mem_read32(rec(A1, ObjectRecord::BANK));
    JUMP_AT(func_105d36, 0x105D48);
}

// func_104e5e: the PatrollerShot (handler offset 0x138): 4 lines a frame
// down, slanted by its x speed; freed (through the enemy shot's free at
// 0x106190, not counted) once it touched the player, passed line 236 or
// left columns 0 to 377; else its threat and its image.
#define FUNC_104E5E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104E5E, 2, ESTIMATED)  /* hit -> 0x106190 */ \
    BLOCK(0x104E66, 4, ESTIMATED)  /* D1 = y + 4; beyond 236 -> 0x106190 */ \
    BLOCK(0x104E78, 4, ESTIMATED)  /* D0 = x + x speed; beyond 377 -> 0x106190 */ \
    BLOCK(0x104E88, 7, ESTIMATED)  /* store them; the ThreatEntry; A5 = its image; -> 0x105D48 */
GUEST_FUNCTION(func_104e5e, FUNC_104E5E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104E5E_BLOCKS);
AT(0x104E5E)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) JUMP_AT(func_10616c, SHOT_FREE_TAIL);
AT(0x104E66)
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)));
    set_w(D1, D1 + 4);
    cmp_w(D1, 236);
    if (cc_hi()) JUMP_AT(func_10616c, SHOT_FREE_TAIL);
AT(0x104E78)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    set_w(D0, D0 + mem_read16(rec(A1, PatrollerShot::VX)));
    cmp_w(D0, 377);
    if (cc_hi()) JUMP_AT(func_10616c, SHOT_FREE_TAIL);
AT(0x104E88)
    mem_write16(rec(A1, ObjectRecord::X), D0);
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    object_append_threat();
    A5 = mem_read32(rec(A1, PatrollerShot::IMAGE));
    JUMP_AT(func_105d36, 0x105D48);
}

// func_1050fa: the Descender (handler offset 0x3D4): destroyed with score
// (0x105D14) once its hits reach its limit; it sinks at its speed while
// above its line (and may pass it), drifts a column a frame to its column,
// and draws its animation's current frame.
#define FUNC_1050FA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1050FA, 3, ESTIMATED)  /* hits at its limit -> 0x105D14 */ \
    BLOCK(0x105106, 3, ESTIMATED)  /* y not above its line -> 0x105114 */ \
    BLOCK(0x105110, 2, ESTIMATED)  /* y + speed */ \
    BLOCK(0x105114, 3, ESTIMATED)  /* x at its column -> 0x105126 */ \
    BLOCK(0x10511C, 1, CHOSEN)     /* right of it -> 0x105122 */ \
    BLOCK(0x10511E, 2, CHOSEN)     /* x + 1; -> 0x105126 */ \
    BLOCK(0x105122, 1, CHOSEN)     /* x - 1 */ \
    BLOCK(0x105126, 4, ESTIMATED)  /* the ThreatEntry; the animation step: call 0x105EB8 */ \
    ENTRY(0x105132, 2, ESTIMATED)  /* A5 + D0.w; -> 0x105D48 */
GUEST_FUNCTION(func_1050fa, FUNC_1050FA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1050FA_BLOCKS);
AT(0x1050FA)
    set_b(D0, mem_read8(rec(A1, ObjectRecord::HIT)));
    cmp_b(D0, mem_read8(rec(A1, Descender::LIMIT)));
    if (cc_ge()) JUMP_AT(func_105c90, 0x105D14);
AT(0x105106)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::Y)));
    cmp_w(D0, mem_read16(rec(A1, Descender::LINE)));
    if (cc_ge()) GOTO(0x105114);
AT(0x105110)
    set_w(D1, mem_read16(rec(A1, Descender::SPEED)));
    mem_write16(rec(A1, ObjectRecord::Y), D0 + D1);
AT(0x105114)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    cmp_w(D0, mem_read16(rec(A1, Descender::COLUMN)));
    if (cc_eq()) GOTO(0x105126);
AT(0x10511C)
    if (cc_gt()) GOTO(0x105122);
AT(0x10511E)
    mem_write16(rec(A1, ObjectRecord::X), D0 + 1);
    GOTO(0x105126);
AT(0x105122)
    mem_write16(rec(A1, ObjectRecord::X), D0 - 1);
AT(0x105126)
    object_append_threat();
    CALL(func_105eb8, 0x105132);
AT(0x105132)
    A5 += static_cast<u32>(static_cast<s16>(D0));
    JUMP_AT(func_105d36, 0x105D48);
}
