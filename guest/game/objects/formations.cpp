// Formations: a FormationSpawner (handler offset 0x1822) writes the
// FormationBlock that follows its SpawnRecord in the stream into records 2
// onward, at once: FlyerEntries become FormationFlyers (0x1914), PairEntries
// an object of any type and its CompanionRecord (0x17CC), each member
// taking the next of the stage's animation tables.
#include "guest/game/objects/formation_steps.h"

// func_1064f2: the companion's handler: nothing but the next record.
#define FUNC_1064F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1064F2, 2, ESTIMATED)  /* A1 + 28; return */
GUEST_FUNCTION(func_1064f2, FUNC_1064F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1064F2_BLOCKS);
AT(0x1064F2)
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
}

// func_106548: the spawner's handler: its origin in D0, D1 and its count - 1
// in D7, then on into the reader.
#define FUNC_106548_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106548, 4, ESTIMATED)  /* D0 = x, D1 = y, D7 = count - 1 */
GUEST_FUNCTION(func_106548, FUNC_106548_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106548_BLOCKS);
AT(0x106548)
    set_w(D0, mem_read16(rec(A1, ObjectRecord::X)));
    set_w(D1, mem_read16(rec(A1, ObjectRecord::Y)));
    set_w(D7, mem_read16(rec(A1, FormationSpawner::COUNT)));
    set_w(D7, D7 - 1);
    JUMP(func_106554);
}

// The next animation table of the stage's run: T + its length + 2.
inline u32 formation_next_table(u32 table) { return table + static_cast<u32>(static_cast<s16>(mem_read16(table - 2))) + 2; }

// The first 18 bytes of either entry kind from (A5)+ into the record at A4:
// the handler offset, x := D0 + dx and y := D1 + dy (through D2), +8 to +17.
inline void formation_copy_entry() {
    mem_write32(A4 + ObjectRecord::HANDLER, mem_read32(postinc(A5, 4)));
    set_w(D2, mem_read16(postinc(A5, 2)) + D0);
    mem_write16(A4 + ObjectRecord::X, D2);
    set_w(D2, mem_read16(postinc(A5, 2)) + D1);
    mem_write16(A4 + ObjectRecord::Y, D2);
    mem_write32(A4 + ObjectRecord::BOX_W, mem_read32(postinc(A5, 4)));
    mem_write32(A4 + PathMover::END, mem_read32(postinc(A5, 4)));
    mem_write16(A4 + ObjectRecord::FRAME_TIMER, mem_read16(postinc(A5, 2)));
}

// func_106554: the reader. A3 walks the animation tables from the stage
// bank at 0x4BE6, A4 the records from record 2, A5 the stream; D2 carries
// each position sum. The stream position ends past the block, and the
// spawner's own record is freed (a member just written there with it).
// Records 2 onward are written whatever they hold, without a count.
//
// The guest reads count + 1 entries for a count of 0 (the DBRA's 65,536)
// and writes on past the table; here a count of 0 reads none, and an entry
// that would land past record 59 (a pair's companion included) is read but
// not written.
#define FUNC_106554_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106554, 4, ESTIMATED)  /* save A3-A5; A3 = the first table, A4 = record 2, A5 = the stream */ \
    ENTRY(0x106566, 2, CHOSEN)     /* not a FlyerEntry -> 0x1065AE */ \
    BLOCK(0x10656E, 18, ESTIMATED) /* the FormationFlyer; next table, next record; -> 0x106624 */ \
    BLOCK(0x1065AE, 30, ESTIMATED) /* the pair's object and its companion; two tables, two records */ \
    BLOCK(0x106624, 1, CHOSEN)     /* the next entry -> 0x106566 */ \
    BLOCK(0x106628, 5, ESTIMATED)  /* spawn_stream := A5; restore A3-A5; free the spawner; return */
GUEST_FUNCTION(func_106554, FUNC_106554_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106554_BLOCKS);
AT(0x106554)
    movem_push_l(A7, reglist("a3-a5"));
    A3 = mem_read32(A6 + DATA_LOADED_FILE_TABLE + 4);
    A4 = object_record(FORMATION_FIRST_RECORD);
    A5 = mem_read32(A6 + DATA_SCRIPT_POINTER);
    if ((D7 & 0xFFFF) == 0xFFFF) GOTO(0x106628);
AT(0x106566)
    cmp_l(mem_read32(A5), HANDLER_FORMATION_FLYER);
    if (cc_ne()) GOTO(0x1065AE);
AT(0x10656E)
    if (!object_in_table(A4)) {
        A5 += FlyerEntry::SIZE;
        A3 = formation_next_table(A3);
        A4 += ObjectRecord::SIZE;
        GOTO(0x106624);
    }
    formation_copy_entry();
    mem_write32(A4 + FormationFlyer::TABLE, A3);
    mem_write16(A4 + ObjectRecord::HIT, 0x0001);
    mem_write16(A4 + FormationFlyer::RESTART, mem_read16(A4 + PathMover::POSITION));
    A3 = formation_next_table(A3);
    A4 += ObjectRecord::SIZE;
    GOTO(0x106624);
AT(0x1065AE)
    if (!object_in_table(A4 + ObjectRecord::SIZE)) {
        A5 += PairEntry::SIZE;
        A3 = formation_next_table(formation_next_table(A3));
        A4 += 2 * ObjectRecord::SIZE;
        GOTO(0x106624);
    }
    formation_copy_entry();
    mem_write32(A4 + FormationLeader::ACTION_WORD, mem_read32(postinc(A5, 4)));
    mem_write16(A4 + FormationLeader::ACTION_OFFSET, mem_read16(postinc(A5, 2)));
    mem_write32(A4 + FormationFlyer::TABLE, A3);
    mem_write16(A4 + ObjectRecord::HIT, 0);
    mem_write16(A4 + FormationFlyer::RESTART, mem_read16(A4 + PathMover::POSITION));
    A3 = formation_next_table(A3);
    A4 += ObjectRecord::SIZE;
    // The companion.
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_COMPANION);
    mem_write32(A4 + ObjectRecord::X, 0);
    mem_write16(A4 + ObjectRecord::BOX_W, 0);
    mem_write16(A4 + ObjectRecord::HIT, 0xFFFF);
    mem_write16(A4 + CompanionRecord::STRENGTH - 1, mem_read16(postinc(A5, 2)));
    mem_write32(A4 + CompanionRecord::WRECK_TABLE, A3);
    mem_write16(A4 + CompanionRecord::BLAST_TIMER, 0x0303);
    mem_write16(A4 + CompanionRecord::POINTS, mem_read16(postinc(A5, 2)));
    mem_write16(A4 + CompanionRecord::LAST_DAMAGE - 1, 0);
    A3 = formation_next_table(A3);
    A4 += ObjectRecord::SIZE;
AT(0x106624)
    if (dbra(D7)) LOOP(0x106566);
AT(0x106628)
    mem_write32(A6 + DATA_SCRIPT_POINTER, A5);
    movem_pop_l(A7, reglist("a3-a5"));
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
}

// func_10663a: a FormationFlyer's frame: its looping path (the position
// goes back to the restart at the end), a ThreatEntry unless its hit byte
// is negative (a leader's destruction sets it), its animation (no still
// frames: a countdown of 0 runs 256 frames) and its draw, hook points
// 0x1066C6 and 0x1066D2.
#define FUNC_10663A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10663A, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; not the end -> 0x10664C */ \
    BLOCK(0x106646, 2, CHOSEN)     /* D0 = the restart position, stored */ \
    BLOCK(0x10664C, 9, ESTIMATED)  /* A5 + D0, position := D0 + 2, x + dx, y + dy */ \
    BLOCK(0x106664, 2, CHOSEN)     /* hit byte negative -> 0x106672 */ \
    BLOCK(0x10666A, 3, CHOSEN)     /* the ThreatEntry */ \
    BLOCK(0x106672, 4, ESTIMATED)  /* A5 = table, D0 = frame; countdown - 1 not 0 -> 0x106688 */ \
    BLOCK(0x10667E, 4, ESTIMATED)  /* reload it, D0 + 12; not the length -> 0x106688 */ \
    BLOCK(0x106686, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x106688, 13, ESTIMATED) /* store it, A5 + D0; D0 = destination, D3 = erase, A1 = next; odd -> 0x1066CA */ \
    BLOCK(0x1066C2, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x1066C6, 2, CHOSEN)     /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x1066CA, 3, CHOSEN)     /* the erase entry at the even address */ \
    BLOCK(0x1066D2, 2, CHOSEN)     /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_10663a, FUNC_10663A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10663A_BLOCKS);
AT(0x10663A)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_ne()) GOTO(0x10664C);
AT(0x106646)
    set_w(D0, mem_read16(rec(A1, FormationFlyer::RESTART)));
    mem_write16(rec(A1, PathMover::POSITION), D0);
AT(0x10664C)
    formation_path_step();
AT(0x106664)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_mi()) GOTO(0x106672);
AT(0x10666A)
    object_add_threat();
AT(0x106672)
    A5 = mem_read32(rec(A1, FormationFlyer::TABLE));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::FRAME)));
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), sub_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x106688);
AT(0x10667E)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), mem_read8(rec(A1, ObjectRecord::FRAME_PERIOD)));
    set_w(D0, D0 + SpriteBankEntry::SIZE);
    cmp_w(D0, mem_read16(A5 - 2));
    if (cc_ne()) GOTO(0x106688);
AT(0x106686)
    D0 = 0;
AT(0x106688)
    mem_write16(rec(A1, ObjectRecord::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s16>(D0));
    formation_draw_setup();
    if (D0 & 1) GOTO(0x1066CA);
AT(0x1066C2)
    formation_erase_entry();
AT(0x1066C6)
    HOOK(0x1066C6);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x1066CA)
    formation_erase_entry();
AT(0x1066D2)
    HOOK(0x1066D2);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
}
