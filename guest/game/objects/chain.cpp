// The chain: a ChainHead (handler offset 0xD1C) leading a row of ChainBody
// segments (0xC1E), each in its own record and linked to the next. The head
// runs across the field 6 pixels a frame and steps 10 lines at each turn;
// every segment follows the one in front of it two updates behind. The
// head's handler moves, lists and draws the whole chain through the body
// update, which calls itself once per segment: the last segment appends its
// threat entry and draws first, the head last. A hit segment becomes a head
// leading the segments behind it; a hit head hands the lead to the segment
// behind it and explodes. The whole chain counts as one live enemy.
//
// A ChainBuilder (0xBAC), written by the launcher from a SpawnRecord, builds
// the chain on its first run and frees its own record.
//
// The images come from two banks (SpriteBankEntry, offsets from each entry)
// whose addresses are the target longs of the far slots at 0x5A42 and
// 0x5A48, read, never jumped through: the head's (entry 0 moving right, 1
// moving left) and the segment's (two frames shown in turn, 8 frames each).
#include "guest/game/object_records.h"

constexpr u16 CHAIN_SPEED = 6;        // pixels a frame
constexpr u16 CHAIN_STEP = 10;        // lines a turn
constexpr u16 CHAIN_RIGHT_TURN = 335;  // an x from here on turns the head left
constexpr u16 CHAIN_LEFT_TURN = 32;    // an x below this turns it right
constexpr u16 CHAIN_TOP = 15;         // a turn keeps y within 15-215
constexpr u16 CHAIN_ROWS = 200;
constexpr u16 CHAIN_FOLLOW_UP = 5;    // the first segment rides 5 lines above the head's track
constexpr u16 CHAIN_SPLIT_DROP = 15;  // a new head starts 15 lines lower
constexpr u16 CHAIN_BODY_HOLD = 8;    // frames per segment image
constexpr u32 CHAIN_BODY_FRAMES_END = 2 * SpriteBankEntry::SIZE;
constexpr u32 CHAIN_HEAD_EXPLOSION = 0x0007000E;  // x - 7, y - 14 as one long: the explosion's cell
constexpr u32 CHAIN_SEGMENT_POINTS = 10;
constexpr u32 CHAIN_HEAD_POINTS = 50;

// The records the free-record search can still give out this frame: those
// with a zero handler long from free_slot to the table's end.
static u32 chain_free_records() {
    u32 free = 0;
    for (u32 r = mem_read32(A6 + DATA_FREE_SLOT); r - object_record(0) < OBJECT_COUNT * ObjectRecord::SIZE;
         r += ObjectRecord::SIZE)
        free += mem_read32(r + ObjectRecord::HANDLER) == 0;
    return free;
}

// The destination and erase routine of the image at A5 for the record of
// A1; A1 moves on to the next record.
static inline void chain_place() {
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    D3 = A5 + mem_read32(A5 + SpriteBankEntry::ERASE);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    A0 = D0;
}

// The draw's end, for the head and the segments alike: the erase entry
// {D0, D3}, and the JMP to the entry's routine in `slot`, whose RTS
// returns to whoever called the update.
static inline void chain_erase_entry() {
    mem_write32(postinc(A2, 4), D0);
    mem_write32(postinc(A2, 4), D3);
}
static inline u32 chain_jump(u32 slot) {
    A5 += mem_read32(A5 + slot);
    return cpu_call_guest(A5);
}

// The ThreatEntry of the record of A1: its position, its hit box, A1.
static inline void chain_threat() {
    mem_write32(postinc(A4, 4), mem_read32(rec(A1, Chain::POSITION)));
    mem_write16(postinc(A4, 2), mem_read16(rec(A1, Chain::BOX)));
    mem_write32(postinc(A4, 4), A1);
}

// func_1058d2: the ChainBuilder's handler (offset 0xBAC): D7 = the count of
// segments less one, D0 = the place; on in func_1058d8.
#define FUNC_1058D2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1058D2, 2, ESTIMATED)  /* D7 = +10, D0 = the position; on in func_1058d8 */
GUEST_FUNCTION(func_1058d2, FUNC_1058D2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1058D2_BLOCKS);
AT(0x1058D2)
    set_w(D7, mem_read16(rec(A1, Chain::COUNT)));
    D0 = mem_read32(rec(A1, Chain::POSITION));
    JUMP(func_1058d8);
}

// func_1058d8: builds a head and D7 + 1 segments at the place D0 for the
// builder of A1 and frees the builder. All start on one spot; the first
// segment's frame timer is 2 (D7 + 1) and each next one's 1 less, so the
// segments change images a frame apart. A4 and A5 are saved and restored
// (A4 takes each new record, A5 the link field still to fill); D1, D5 and
// D7 change.
//
// The guest takes its n + 2 records from the free-record search without
// asking whether the table has them. Here the free records are counted
// first: with too few, nothing is built, the builder keeps its record and
// tries again next frame (it is already counted among the live enemies).
#define FUNC_1058D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1058D8, 2, ESTIMATED)  /* save A4, A5; the head's record: call 0x104D26 */ \
    ENTRY(0x1058E0, 11, CHOSEN)    /* the head; A5 = its link; D5 = (D7 + 1) x 2 */ \
    ENTRY(0x105906, 1, CHOSEN)     /* a segment's record: call 0x104D26 */ \
    ENTRY(0x10590A, 13, CHOSEN)    /* the segment, linked; A5 = its link, D5 - 1; another -> 0x105906 */ \
    BLOCK(0x105934, 5, CHOSEN)     /* the last link 0; restore; free the builder; return */
GUEST_FUNCTION(func_1058d8, FUNC_1058D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1058D8_BLOCKS);
AT(0x1058D8)
    if (chain_free_records() < (D7 & 0xFFFF) + 2) {
        A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
        RTS();
    }
    movem_push_l(A7, reglist("a4-a5"));
    CALL(func_104d26, 0x1058E0);
AT(0x1058E0)
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_CHAIN_HEAD);
    mem_write32(A4 + Chain::POSITION, D0);
    mem_write16(A4 + Chain::BOX, Chain::HEAD_BOX);
    mem_write32(A4 + Chain::HISTORY_1, D0);
    mem_write32(A4 + Chain::HISTORY_2, D0);
    mem_write32(A4 + Chain::VX, static_cast<u32>(CHAIN_SPEED) << 16 | CHAIN_STEP);
    mem_write16(A4 + ObjectRecord::HIT, 0);
    A5 = A4 + Chain::LINK;
    set_w(D5, D7 + 1);
    set_w(D5, D5 + D5);
AT(0x105906)
    CALL(func_104d26, 0x10590A);
AT(0x10590A)
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_CHAIN_BODY);
    D1 = A4 + OBJECT_A1_BIAS;
    mem_write32(A5, D1);
    mem_write32(A4 + Chain::POSITION, D0);
    mem_write16(A4 + Chain::BOX, Chain::BODY_BOX);
    mem_write32(A4 + Chain::HISTORY_1, D0);
    mem_write32(A4 + Chain::HISTORY_2, D0);
    mem_write16(A4 + Chain::FRAME, 0);
    mem_write16(A4 + Chain::FRAME_TIMER, D5);
    mem_write16(A4 + ObjectRecord::HIT, 0);
    A5 = A4 + Chain::LINK;
    set_w(D5, D5 - 1);
    if (dbra(D7)) LOOP(0x105906);
AT(0x105934)
    mem_write32(A5, 0);
    movem_pop_l(A7, reglist("a4-a5"));
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
}

// func_105944: the ChainBody's handler (offset 0xC1E). Unhit, it only
// passes on: the segment in front moves and draws it. Hit, it becomes a
// head turned against its last horizontal direction, 15 lines lower, +10
// points and one more live enemy. The segment in front cuts its link at its
// next update, when it finds a head there.
#define FUNC_105944_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105944, 2, ESTIMATED)  /* hit -> 0x105950 */ \
    BLOCK(0x10594A, 2, CHOSEN)     /* A1 = the next record; return */ \
    BLOCK(0x105950, 4, CHOSEN)     /* a head's handler and box; x beyond history 2's -> 0x105966 */ \
    BLOCK(0x10595E, 2, CHOSEN)     /* vx := +6; -> 0x10596C */ \
    BLOCK(0x105966, 1, CHOSEN)     /* vx := -6 */ \
    BLOCK(0x10596C, 9, CHOSEN)     /* vy 10, y + 15, the histories' y + 5, hit word 0; next; counts; return */
GUEST_FUNCTION(func_105944, FUNC_105944_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105944_BLOCKS);
AT(0x105944)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) GOTO(0x105950);
AT(0x10594A)
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
AT(0x105950)
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
    mem_write16(rec(A1, Chain::BOX), Chain::HEAD_BOX);
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    cmp_w(D0, mem_read16(rec(A1, Chain::HISTORY_2)));
    if (cc_gt()) GOTO(0x105966);
AT(0x10595E)
    mem_write16(rec(A1, Chain::VX), CHAIN_SPEED);
    GOTO(0x10596C);
AT(0x105966)
    mem_write16(rec(A1, Chain::VX), -CHAIN_SPEED);
AT(0x10596C)
    mem_write16(rec(A1, Chain::VY), CHAIN_STEP);
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + CHAIN_SPLIT_DROP);
    mem_write16(rec(A1, Chain::HISTORY_1 + 2), mem_read16(rec(A1, Chain::HISTORY_1 + 2)) + CHAIN_FOLLOW_UP);
    mem_write16(rec(A1, Chain::HISTORY_2 + 2), mem_read16(rec(A1, Chain::HISTORY_2 + 2)) + CHAIN_FOLLOW_UP);
    mem_write16(rec(A1, ObjectRecord::HIT), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + CHAIN_SEGMENT_POINTS);
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) + 1);
    RTS();
}

// func_1059a8: the body update's way on for a segment whose link leads to
// no segment any more (it became a head): the link is cut, then the
// segment is listed and drawn as in func_1059ae. Reached only by the branch
// back from func_1059ae's link test.
#define FUNC_1059A8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1059A8, 2, ESTIMATED)  /* the link := 0; -> 0x1059DA in func_1059ae */
GUEST_FUNCTION(func_1059a8, FUNC_1059A8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1059A8_BLOCKS);
AT(0x1059A8)
    mem_write32(rec(A1, Chain::LINK), 0);
    JUMP_AT(func_1059ae, 0x1059DA);
}

// func_1059ae: the body update of the segment of A1 to the place D0: its
// histories move on, the next segment is updated to the place this one had
// two updates ago (a call of itself, 8 bytes of stack a level), then the
// segment's threat entry, its image (8 frames each of the bank's two) and
// its draw, whose RTS returns to the caller: the segment in front, or the
// head. A2 and A4 come back past what this segment and all behind it
// appended.
#define FUNC_1059AE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1059AE, 7, ESTIMATED)  /* position := D0, D2 = history 1 := the old; history 2 := D2; no link -> 0x1059DA */ \
    BLOCK(0x1059C4, 3, CHOSEN)     /* A0 = the link; not a segment -> 0x1059A8 */ \
    BLOCK(0x1059D0, 4, CHOSEN)     /* save A1; A1 = the link, D0 = D2: call 0x1059AE */ \
    ENTRY(0x1059D8, 1, CHOSEN)     /* restore A1 */ \
    ENTRY(0x1059DA, 7, CHOSEN)     /* the ThreatEntry; A5 = the bank, D0 = frame; timer - 1 not 0 -> 0x105A02 */ \
    BLOCK(0x1059F0, 4, CHOSEN)     /* timer 8, D0 + 12; not past the second -> 0x105A02 */ \
    BLOCK(0x105A00, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x105A02, 16, CHOSEN)    /* store it, A5 + D0; D0 = destination, D3, A1 = next, A0; odd -> 0x105A34 */ \
    BLOCK(0x105A2C, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x105A30, 2, ESTIMATED)  /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x105A34, 3, ESTIMATED)  /* the erase entry at the even address */ \
    BLOCK(0x105A3C, 2, ESTIMATED)  /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_1059ae, FUNC_1059AE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1059AE_BLOCKS);
AT(0x1059AE)
    D1 = mem_read32(rec(A1, Chain::POSITION));
    mem_write32(rec(A1, Chain::POSITION), D0);
    D2 = mem_read32(rec(A1, Chain::HISTORY_1));
    mem_write32(rec(A1, Chain::HISTORY_1), D1);
    mem_write32(rec(A1, Chain::HISTORY_2), D2);
    D1 = test_l(mem_read32(rec(A1, Chain::LINK)));
    if (cc_eq()) GOTO(0x1059DA);
AT(0x1059C4)
    A0 = D1;
    if (mem_read32(rec(A0, ObjectRecord::HANDLER)) != HANDLER_CHAIN_BODY) LOOP_OUT(0x1059A8);
AT(0x1059D0)
    push32(A1);
    A1 = A0;
    D0 = D2;
    CALL(func_1059ae, 0x1059D8);
AT(0x1059D8)
    A1 = pop32();
AT(0x1059DA)
    chain_threat();
    A5 = mem_read32(A6 + DATA_CHAIN_BODY_BANK);
    set_w(D0, mem_read16(rec(A1, Chain::FRAME)));
    mem_write16(rec(A1, Chain::FRAME_TIMER), sub_w(mem_read16(rec(A1, Chain::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x105A02);
AT(0x1059F0)
    mem_write16(rec(A1, Chain::FRAME_TIMER), CHAIN_BODY_HOLD);
    set_w(D0, D0 + SpriteBankEntry::SIZE);
    if ((D0 & 0xFFFF) != CHAIN_BODY_FRAMES_END) GOTO(0x105A02);
AT(0x105A00)
    D0 = 0;
AT(0x105A02)
    mem_write16(rec(A1, Chain::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s16>(D0));
    chain_place();
    if (D0 & 1) GOTO(0x105A34);
AT(0x105A2C)
    chain_erase_entry();
AT(0x105A30)
    HOOK(0x105A30);
    return chain_jump(SpriteBankEntry::EVEN);
AT(0x105A34)
    D0 &= ~1u;
    chain_erase_entry();
AT(0x105A3C)
    HOOK(0x105A3C);
    return chain_jump(SpriteBankEntry::ODD);
}

// func_105a42: the ChainHead's handler (offset 0xD1C). Unhit, it moves
// (turning at columns 335 and 32 with a step of vy, kept within lines
// 15-215 by reversing vy), updates the first segment to its place of two
// moves ago 5 lines up, and draws itself last, its image by the sign of vx.
// Hit, it hands the lead to the segment behind it (reversed vx, its vy, 15
// lines lower), or with none behind it takes the chain out of the live
// enemies, then explodes 7 left and 14 up of its place: +50 points, a
// kill. A hit head moves no segment that frame.
#define FUNC_105A42_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105A42, 2, ESTIMATED)  /* not hit -> 0x105ABC */ \
    BLOCK(0x105A4A, 2, CHOSEN)     /* no link -> 0x105A8A */ \
    BLOCK(0x105A50, 3, CHOSEN)     /* A0 = the link; not a segment -> 0x105A8A */ \
    BLOCK(0x105A5C, 9, CHOSEN)     /* the segment leads: handler, box, vx reversed, vy, y + 15, histories; -> 0x105A8E */ \
    BLOCK(0x105A8A, 1, CHOSEN)     /* live_objects - 1 */ \
    BLOCK(0x105A8E, 1, CHOSEN)     /* kill: call 0x1051BA */ \
    ENTRY(0x105A92, 5, CHOSEN)     /* the explosion's cell; A1 = next; score + 50, kills + 1; return */ \
    BLOCK(0x105ABC, 6, CHOSEN)     /* histories move on; D0 = x + vx; below 335 -> 0x105ADA */ \
    BLOCK(0x105AD2, 2, CHOSEN)     /* vx := -6; -> 0x105AE6 */ \
    BLOCK(0x105ADA, 2, CHOSEN)     /* not below 32 -> 0x105B04 */ \
    BLOCK(0x105AE0, 1, CHOSEN)     /* vx := +6 */ \
    BLOCK(0x105AE6, 6, CHOSEN)     /* the turn: D1 = y + vy; outside 15-215 -> 0x105B00 */ \
    BLOCK(0x105AFA, 2, CHOSEN)     /* y := D1; -> 0x105B04 */ \
    BLOCK(0x105B00, 1, CHOSEN)     /* vy := -vy */ \
    BLOCK(0x105B04, 3, CHOSEN)     /* x := D0; no link -> 0x105B2E */ \
    BLOCK(0x105B0C, 3, CHOSEN)     /* A0 = the link; a segment -> 0x105B1E */ \
    BLOCK(0x105B18, 2, CHOSEN)     /* the link := 0; -> 0x105B2E */ \
    BLOCK(0x105B1E, 5, CHOSEN)     /* save A1; D0 = history 2, 5 lines up; A1 = the link: call 0x1059AE */ \
    ENTRY(0x105B2C, 1, CHOSEN)     /* restore A1 */ \
    BLOCK(0x105B2E, 6, CHOSEN)     /* the ThreatEntry; A5 = the bank; vx not negative -> 0x105B44 */ \
    BLOCK(0x105B40, 1, CHOSEN)     /* A5 + 12: moving left */ \
    BLOCK(0x105B44, 14, CHOSEN)    /* D0 = destination, D3, A1 = next, A0; odd -> 0x105B70 */ \
    BLOCK(0x105B68, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x105B6C, 2, ESTIMATED)  /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x105B70, 3, ESTIMATED)  /* the erase entry at the even address */ \
    BLOCK(0x105B78, 2, ESTIMATED)  /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_105a42, FUNC_105A42_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105A42_BLOCKS);
AT(0x105A42)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_eq()) GOTO(0x105ABC);
AT(0x105A4A)
    D1 = test_l(mem_read32(rec(A1, Chain::LINK)));
    if (cc_eq()) GOTO(0x105A8A);
AT(0x105A50)
    A0 = D1;
    if (mem_read32(rec(A0, ObjectRecord::HANDLER)) != HANDLER_CHAIN_BODY) GOTO(0x105A8A);
AT(0x105A5C)
    mem_write32(rec(A0, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
    mem_write16(rec(A0, Chain::BOX), mem_read16(rec(A1, Chain::BOX)));
    mem_write16(rec(A1, Chain::VX), neg_w(mem_read16(rec(A1, Chain::VX))));
    mem_write16(rec(A0, Chain::VX), mem_read16(rec(A1, Chain::VX)));
    mem_write16(rec(A0, Chain::VY), mem_read16(rec(A1, Chain::VY)));
    mem_write16(rec(A0, ObjectRecord::Y), mem_read16(rec(A0, ObjectRecord::Y)) + CHAIN_SPLIT_DROP);
    mem_write16(rec(A0, Chain::HISTORY_1 + 2), mem_read16(rec(A0, Chain::HISTORY_1 + 2)) + CHAIN_FOLLOW_UP);
    mem_write16(rec(A0, Chain::HISTORY_2 + 2), mem_read16(rec(A0, Chain::HISTORY_2 + 2)) + CHAIN_FOLLOW_UP);
    GOTO(0x105A8E);
AT(0x105A8A)
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) - 1);
AT(0x105A8E)
    CALL(func_1051ba, 0x105A92);
AT(0x105A92)
    mem_write32(rec(A1, Chain::POSITION), mem_read32(rec(A1, Chain::POSITION)) - CHAIN_HEAD_EXPLOSION);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + CHAIN_HEAD_POINTS);
    mem_write16(A6 + DATA_STAGE_COUNTER, mem_read16(A6 + DATA_STAGE_COUNTER) + 1);
    RTS();
AT(0x105ABC)
    mem_write32(rec(A1, Chain::HISTORY_2), mem_read32(rec(A1, Chain::HISTORY_1)));
    mem_write32(rec(A1, Chain::HISTORY_1), mem_read32(rec(A1, Chain::POSITION)));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(rec(A1, Chain::VX)));
    cmp_w(D0, CHAIN_RIGHT_TURN);
    if (cc_lt()) GOTO(0x105ADA);
AT(0x105AD2)
    mem_write16(rec(A1, Chain::VX), -CHAIN_SPEED);
    GOTO(0x105AE6);
AT(0x105ADA)
    cmp_w(D0, CHAIN_LEFT_TURN);
    if (cc_ge()) GOTO(0x105B04);
AT(0x105AE0)
    mem_write16(rec(A1, Chain::VX), CHAIN_SPEED);
AT(0x105AE6)
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(rec(A1, Chain::VY)));
    set_w(D2, D1 - CHAIN_TOP);
    cmp_w(D2, CHAIN_ROWS);
    if (cc_hi()) GOTO(0x105B00);
AT(0x105AFA)
    mem_write16(rec(A1, ObjectRecord::Y), D1);
    GOTO(0x105B04);
AT(0x105B00)
    mem_write16(rec(A1, Chain::VY), neg_w(mem_read16(rec(A1, Chain::VY))));
AT(0x105B04)
    mem_write16(rec(A1, ObjectRecord::X), D0);
    D1 = test_l(mem_read32(rec(A1, Chain::LINK)));
    if (cc_eq()) GOTO(0x105B2E);
AT(0x105B0C)
    A0 = D1;
    if (mem_read32(rec(A0, ObjectRecord::HANDLER)) == HANDLER_CHAIN_BODY) GOTO(0x105B1E);
AT(0x105B18)
    mem_write32(rec(A1, Chain::LINK), 0);
    GOTO(0x105B2E);
AT(0x105B1E)
    push32(A1);
    D0 = mem_read32(rec(A1, Chain::HISTORY_2));
    set_w(D0, D0 - CHAIN_FOLLOW_UP);
    A1 = A0;
    CALL(func_1059ae, 0x105B2C);
AT(0x105B2C)
    A1 = pop32();
AT(0x105B2E)
    chain_threat();
    A5 = mem_read32(A6 + DATA_CHAIN_HEAD_BANK);
    test_w(mem_read16(rec(A1, Chain::VX)));
    if (cc_pl()) GOTO(0x105B44);
AT(0x105B40)
    A5 += SpriteBankEntry::SIZE;
AT(0x105B44)
    chain_place();
    if (D0 & 1) GOTO(0x105B70);
AT(0x105B68)
    chain_erase_entry();
AT(0x105B6C)
    HOOK(0x105B6C);
    return chain_jump(SpriteBankEntry::EVEN);
AT(0x105B70)
    D0 &= ~1u;
    chain_erase_entry();
AT(0x105B78)
    HOOK(0x105B78);
    return chain_jump(SpriteBankEntry::ODD);
}
