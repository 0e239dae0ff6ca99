// The object table's three passes of every in-game frame, in the order the
// frame chain calls them (each with BSR): the collision pass on the lists
// the previous frame's handlers filled, the erase pass that replays the
// erase list of the plane about to be drawn, and the handler pass that calls
// every live record's handler. With them the free-record search the
// handlers share and the kill that turns a record into the dying state.
//
// The passes keep all their state in guest registers and memory: a handler
// may come back through the run loop (an interpreted handler or draw, a
// branch back into another function's code), which then resumes the pass at
// its return point.
#include "guest/game/object_records.h"
#include "host/log.h"

// Harmless plane placements are the rule; one that is not is worth a line.
void object_note_plane_low_word(u32 plane) {
    static bool noted = false;
    if (noted) return;
    noted = true;
    log_print(LOG_NORMAL, "objects: plane %06x leaves less than a line below 0x10000 in its low word; "
              "draws near its right edge wrap within the 64 KB page", plane);
}

// func_104b6a: the collision pass. Phase 1 scans records 1 to 58 (A1,
// counter D7) against the ShotList (A0, counter D6): a record's box is x, y
// in D2, D3 and its inclusive extents in D4, D5 (34 by 37 for the launcher
// in record 1). Phase 2 scans the ThreatList against the player's x, y in
// D2, D3. Every "0 <= d <= e" is one unsigned compare of the 16-bit d.
#define FUNC_104B6A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104B6A, 4, ESTIMATED)  /* A1 = record 1, D7 = 57; no launcher there -> 0x104B8C */ \
    BLOCK(0x104B7C, 5, CHOSEN)     /* its x, y; the fixed box 34 x 37; -> 0x104BA8 */ \
    ENTRY(0x104B8C, 2, CHOSEN)     /* free -> 0x104BE2 */ \
    BLOCK(0x104B90, 2, CHOSEN)     /* shot-proof -> 0x104BE2 */ \
    BLOCK(0x104B96, 5, CHOSEN)     /* x, y, width, height */ \
    BLOCK(0x104BA8, 2, CHOSEN)     /* no shot -> 0x104BEA (phase 2) */ \
    BLOCK(0x104BAE, 2, CHOSEN)     /* A0 = the first ShotEntry */ \
    ENTRY(0x104BB4, 4, CHOSEN)     /* columns miss -> 0x104BDA */ \
    BLOCK(0x104BBE, 4, CHOSEN)     /* lines miss -> 0x104BDA */ \
    BLOCK(0x104BC8, 5, CHOSEN)     /* hit: the owner's hit byte 1, its damage to ours; -> 0x104BE2 */ \
    BLOCK(0x104BDA, 2, CHOSEN)     /* next entry; -> 0x104BB4 */ \
    ENTRY(0x104BE2, 2, CHOSEN)     /* next record; -> 0x104B8C */ \
    BLOCK(0x104BEA, 2, CHOSEN)     /* the player already hit -> 0x104C98 */ \
    BLOCK(0x104BF0, 4, CHOSEN)     /* px, py; no threat -> 0x104C98 */ \
    BLOCK(0x104BFC, 2, CHOSEN)     /* A0 = the first ThreatEntry */ \
    ENTRY(0x104C02, 4, CHOSEN)     /* py - ey within its height -> 0x104C14 */ \
    BLOCK(0x104C0C, 3, CHOSEN)     /* ey - py beyond 29 -> 0x104C8E */ \
    BLOCK(0x104C14, 4, CHOSEN)     /* px - ex within its width -> 0x104C26 */ \
    BLOCK(0x104C1E, 3, CHOSEN)     /* ex - px beyond 29 -> 0x104C8E */ \
    BLOCK(0x104C26, 5, CHOSEN)     /* bottom edge more than 11 below py -> 0x104C4A */ \
    BLOCK(0x104C34, 5, CHOSEN)     /* px + 7 - ex within its width -> 0x104C4A */ \
    BLOCK(0x104C42, 3, CHOSEN)     /* ex - px beyond 22 -> 0x104C8E */ \
    BLOCK(0x104C4A, 3, CHOSEN)     /* touches; not a 0x1572 object -> 0x104C62 */ \
    BLOCK(0x104C58, 2, CHOSEN)     /* its hit byte 1; -> 0x104C8E */ \
    BLOCK(0x104C62, 3, CHOSEN)     /* its hit byte + 1, the player's 1; -> 0x104C98 */ \
    BLOCK(0x104C8E, 2, CHOSEN)     /* next entry; -> 0x104C02 */ \
    BLOCK(0x104C98, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_104b6a, FUNC_104B6A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B6A_BLOCKS);
AT(0x104B6A)
    A1 = object_record(1);
    D7 = 57;
    cmp_l(mem_read32(A1 + ObjectRecord::HANDLER), HANDLER_SWAYING_LAUNCHER);
    if (cc_ne()) GOTO(0x104B8C);
AT(0x104B7C)
    set_w(D2, mem_read16(A1 + ObjectRecord::X));
    set_w(D3, mem_read16(A1 + ObjectRecord::Y));
    D4 = 34;
    D5 = 37;
    GOTO(0x104BA8);
AT(0x104B8C)
    test_l(mem_read32(A1 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x104BE2);
AT(0x104B90)
    test_b(mem_read8(A1 + ObjectRecord::SHOT_PROOF));
    if (cc_ne()) GOTO(0x104BE2);
AT(0x104B96)
    set_w(D2, mem_read16(A1 + ObjectRecord::X));
    set_w(D3, mem_read16(A1 + ObjectRecord::Y));
    D4 = mem_read8(A1 + ObjectRecord::BOX_W);
    D5 = mem_read8(A1 + ObjectRecord::BOX_H);
AT(0x104BA8)
    set_w(D6, test_w(mem_read16(A6 + DATA_SHOT_LIST + LIST_COUNT)));
    if (cc_eq()) GOTO(0x104BEA);
AT(0x104BAE)
    A0 = A6 + DATA_SHOT_LIST + LIST_ENTRIES;
    set_w(D6, D6 - 1);
AT(0x104BB4)
    set_w(D0, sub_w(mem_read16(A0 + ShotEntry::X), D2));
    cmp_w(D0, D4);
    if (cc_hi()) GOTO(0x104BDA);
AT(0x104BBE)
    set_w(D0, sub_w(mem_read16(A0 + ShotEntry::Y), D3));
    cmp_w(D0, D5);
    if (cc_hi()) GOTO(0x104BDA);
AT(0x104BC8)
    A2 = mem_read32(A0 + ShotEntry::OWNER);
    mem_write8(rec(A2, ObjectRecord::HIT), 1);
    set_b(D0, mem_read8(rec(A2, ObjectRecord::DAMAGE) + 1));
    mem_write8(A1 + ObjectRecord::HIT, add_b(mem_read8(A1 + ObjectRecord::HIT), D0));
    GOTO(0x104BE2);
AT(0x104BDA)
    A0 += ShotEntry::SIZE;
    if (dbra(D6)) LOOP(0x104BB4);
AT(0x104BE2)
    A1 += ObjectRecord::SIZE;
    if (dbra(D7)) LOOP(0x104B8C);
AT(0x104BEA)
    test_b(mem_read8(object_record(0) + ObjectRecord::HIT));
    if (cc_ne()) GOTO(0x104C98);
AT(0x104BF0)
    set_w(D2, mem_read16(object_record(0) + ObjectRecord::X));
    set_w(D3, mem_read16(object_record(0) + ObjectRecord::Y));
    set_w(D6, test_w(mem_read16(A6 + DATA_THREAT_LIST + LIST_COUNT)));
    if (cc_eq()) GOTO(0x104C98);
AT(0x104BFC)
    A0 = A6 + DATA_THREAT_LIST + LIST_ENTRIES;
    set_w(D6, D6 - 1);
AT(0x104C02)
    set_w(D0, sub_w(D3, mem_read16(A0 + ThreatEntry::Y)));
    cmp_w(D0, mem_read8(A0 + ThreatEntry::H));
    if (cc_ls()) GOTO(0x104C14);
AT(0x104C0C)
    set_w(D0, sub_w(mem_read16(A0 + ThreatEntry::Y), D3));
    cmp_w(D0, 29);
    if (cc_hi()) GOTO(0x104C8E);
AT(0x104C14)
    set_w(D0, sub_w(D2, mem_read16(A0 + ThreatEntry::X)));
    cmp_w(D0, mem_read8(A0 + ThreatEntry::W));
    if (cc_ls()) GOTO(0x104C26);
AT(0x104C1E)
    set_w(D0, sub_w(mem_read16(A0 + ThreatEntry::X), D2));
    cmp_w(D0, 29);
    if (cc_hi()) GOTO(0x104C8E);
AT(0x104C26)
    // The threat's bottom edge against the player's top 12 lines.
    set_w(D0, mem_read8(A0 + ThreatEntry::H));
    set_w(D0, add_w(D0, mem_read16(A0 + ThreatEntry::Y)));
    set_w(D0, sub_w(D0, D3));
    cmp_w(D0, 11);
    if (cc_gt()) GOTO(0x104C4A);
AT(0x104C34)
    set_w(D0, add_w(D2, 7));
    set_w(D0, sub_w(D0, mem_read16(A0 + ThreatEntry::X)));
    cmp_w(D0, mem_read8(A0 + ThreatEntry::W));
    if (cc_ls()) GOTO(0x104C4A);
AT(0x104C42)
    set_w(D0, sub_w(mem_read16(A0 + ThreatEntry::X), D2));
    cmp_w(D0, 22);
    if (cc_hi()) GOTO(0x104C8E);
AT(0x104C4A)
    A2 = mem_read32(A0 + ThreatEntry::OWNER);
    cmp_l(mem_read32(rec(A2, ObjectRecord::HANDLER)), HANDLER_HARMLESS);
    if (cc_ne()) GOTO(0x104C62);
AT(0x104C58)
    mem_write8(rec(A2, ObjectRecord::HIT), 1);
    GOTO(0x104C8E);
AT(0x104C62)
    mem_write8(rec(A2, ObjectRecord::HIT), mem_read8(rec(A2, ObjectRecord::HIT)) + 1);
    mem_write8(object_record(0) + ObjectRecord::HIT, 1);
    GOTO(0x104C98);
AT(0x104C8E)
    A0 += ThreatEntry::SIZE;
    if (dbra(D6)) LOOP(0x104C02);
AT(0x104C98)
    RTS();
}

// func_104c9a: the erase pass. A1 walks the current erase list, D7 counts
// its entries; every erase routine is called with A0 = its destination and
// D0-D6, A3-A5 zero, cleared once for the whole list.
#define FUNC_104C9A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104C9A, 5, ESTIMATED)  /* A1 = the list, D7 = its count, count := 0; none -> 0x104CC4 */ \
    BLOCK(0x104CA6, 10, ESTIMATED) /* clear the fill registers */ \
    ENTRY(0x104CBA, 3, CHOSEN)     /* A0, A2 = the next entry; call A2 */ \
    ENTRY(0x104CC0, 1, CHOSEN)     /* next; -> 0x104CBA */ \
    BLOCK(0x104CC4, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_104c9a, FUNC_104C9A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104C9A_BLOCKS);
AT(0x104C9A)
    A1 = mem_read32(A6 + DATA_ERASE_LIST);
    set_w(D7, mem_read16(A1));
    mem_write16(postinc(A1, 2), 0);
    set_w(D7, sub_w(D7, 1));
    if (cc_mi()) GOTO(0x104CC4);
AT(0x104CA6)
    D0 = D1 = D2 = D3 = D4 = D5 = D6 = 0;
    A3 = A4 = A5 = 0;
AT(0x104CBA)
    A0 = mem_read32(postinc(A1, 4));
    A2 = mem_read32(postinc(A1, 4));
    CALL_PTR(A2, 0x104CC0);
AT(0x104CC0)
    if (dbra(D7)) LOOP(0x104CBA);
AT(0x104CC4)
    RTS();
}

// func_104cc6: the handler pass. A1 walks the table (a handler returns it
// at the next record), D6 counts the records down; A2, A3 and A4 are the
// write pointers of the erase list, the ShotList and the ThreatList, which
// the handlers advance. The handler at OBJECT_HANDLER_BASE + the record's
// offset is a computed call.
#define FUNC_104CC6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104CC6, 2, ESTIMATED)  /* no countdown -> 0x104CD0 */ \
    BLOCK(0x104CCC, 1, CHOSEN)     /* the life-lost step: call 0x104AA4 */ \
    ENTRY(0x104CD0, 5, CHOSEN)     /* A1 = record 0, A2 = erase_start, D6 = 59, A3, A4 = the lists */ \
    ENTRY(0x104CE2, 2, CHOSEN)     /* D0 = the handler, A1 + 4; free -> 0x104CEC */ \
    BLOCK(0x104CE6, 1, CHOSEN)     /* call OBJECT_HANDLER_BASE + D0 */ \
    ENTRY(0x104CEA, 1, CHOSEN)     /* -> 0x104CF0 */ \
    BLOCK(0x104CEC, 1, CHOSEN)     /* A1 + 28 */ \
    BLOCK(0x104CF0, 1, CHOSEN)     /* next record; -> 0x104CE2 */ \
    BLOCK(0x104CF4, 11, ESTIMATED) /* the three counts; return */
GUEST_FUNCTION(func_104cc6, FUNC_104CC6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104CC6_BLOCKS);
AT(0x104CC6)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_eq()) GOTO(0x104CD0);
AT(0x104CCC)
    CALL(func_104aa4, 0x104CD0);
AT(0x104CD0)
    A1 = object_record(0);
    A2 = mem_read32(A6 + DATA_ERASE_WRITE);
    D6 = 59;
    A3 = A6 + DATA_SHOT_LIST + LIST_ENTRIES;
    A4 = A6 + DATA_THREAT_LIST + LIST_ENTRIES;
AT(0x104CE2)
    D0 = test_l(mem_read32(postinc(A1, 4)));
    if (cc_eq()) GOTO(0x104CEC);
AT(0x104CE6)
    CALL_PTR(OBJECT_HANDLER_BASE + D0, 0x104CEA);
AT(0x104CEA)
    GOTO(0x104CF0);
AT(0x104CEC)
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
AT(0x104CF0)
    if (dbra(D6)) LOOP(0x104CE2);
AT(0x104CF4)
    D0 = A4 - (A6 + DATA_THREAT_LIST + LIST_ENTRIES);
    divu_w(D0, 10, 0x104CFE);
    mem_write16(A6 + DATA_THREAT_LIST + LIST_COUNT, D0);
    D0 = A3 - (A6 + DATA_SHOT_LIST + LIST_ENTRIES);
    set_w(D0, lsr_w(D0, 3));
    mem_write16(A6 + DATA_SHOT_LIST + LIST_COUNT, D0);
    D0 = A2 - mem_read32(A6 + DATA_ERASE_WRITE);
    set_w(D0, lsr_w(D0, 3));
    A0 = mem_read32(A6 + DATA_ERASE_LIST);
    mem_write16(A0, D0);
    RTS();
}

// func_104d26: the free-record search. From the record in free_slot, 32
// bytes at a time, to the first with a zero handler long: A4, stored back
// into free_slot, condition codes from the address.
//
// The search has no bound of its own and would walk past record 59 into the
// ShotList and beyond. Here it stops there: past record 59 it returns A4 = 0
// (Z set) and leaves free_slot; the translated callers skip their spawn on
// 0.
#define FUNC_104D26_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104D26, 1, ESTIMATED)  /* A4 = free_slot */ \
    ENTRY(0x104D2A, 2, CHOSEN)     /* its handler long 0 -> 0x104D34 */ \
    BLOCK(0x104D2E, 2, CHOSEN)     /* A4 + 32; -> 0x104D2A */ \
    BLOCK(0x104D34, 2, CHOSEN)     /* free_slot = A4; return */
GUEST_FUNCTION(func_104d26, FUNC_104D26_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104D26_BLOCKS);
AT(0x104D26)
    A4 = mem_read32(A6 + DATA_FREE_SLOT);
AT(0x104D2A)
    if (A4 - object_record(0) >= OBJECT_COUNT * ObjectRecord::SIZE) {
        // Past the table (or never in it): no record.
        A4 = test_l(0);
        RTS();
    }
    test_l(mem_read32(A4 + ObjectRecord::HANDLER));
    if (cc_eq()) GOTO(0x104D34);
AT(0x104D2E)
    A4 += ObjectRecord::SIZE;
    LOOP(0x104D2A);
AT(0x104D34)
    mem_write32(A6 + DATA_FREE_SLOT, test_l(A4));
    RTS();
}

// func_1051ba: kill. The record of A1 becomes the dying state and asks for
// the explosion sound unless a more important one (priority below 4) holds.
#define FUNC_1051BA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1051BA, 5, ESTIMATED)  /* handler 0xABA, +8 := 2, +30 := 0xFFFF; priority below 4 -> 0x1051EC */ \
    BLOCK(0x1051D8, 3, CHOSEN)     /* sound 2, priority 4, hold 25 */ \
    BLOCK(0x1051EC, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_1051ba, FUNC_1051BA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1051BA_BLOCKS);
AT(0x1051BA)
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_DYING);
    mem_write32(rec(A1, ObjectRecord::BOX_W), 2);
    mem_write16(rec(A1, ObjectRecord::HIT), 0xFFFF);
    cmp_w(mem_read16(A6 + DATA_EVENT_STATE), 4);
    if (cc_lt()) GOTO(0x1051EC);
AT(0x1051D8)
    mem_write32(A6 + DATA_SOUND_REQUEST, 2);
    mem_write16(A6 + DATA_EVENT_STATE, 4);
    mem_write16(A6 + DATA_EVENT_TIMER, 25);
AT(0x1051EC)
    RTS();
}
