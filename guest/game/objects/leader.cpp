// The FormationLeader (handler offset 0x1A14), the strong member of a
// formation: a pair whose CompanionRecord C (the record after its own, R)
// holds its strength, its wreck's table, the wreck's explosion timer and
// its points. It shows a small explosion for every new hit, fires through
// the action routines and, once its damage exceeds its strength, pays,
// sends the FormationFlyers after it away and becomes a LeaderWreck
// (0x1B34) that flies on and plays the explosion list of the stream.
#include "guest/game/objects/formation_steps.h"

// The companion's field n, from the leader's A1.
inline u32 companion(u32 field) { return rec(A1, ObjectRecord::SIZE + field); }

// func_1066d8: the destruction (0x1066D8, entered from the leader's frame)
// and the wreck's frame (0x10685A, which lies after func_10673a's start).
//
// The follower loop stops at record 59 as well as at the first record that
// is no FormationFlyer. A wreck explosion that finds no free record is
// skipped, its {dx, dy} consumed; at the list's end marker nothing changes
// and the marker comes again after the next countdown.
#define FUNC_1066D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1066D8, 1, CHOSEN)     /* A0 = the record after the companion */ \
    ENTRY(0x1066DC, 2, CHOSEN)     /* not a FormationFlyer -> 0x106702 */ \
    BLOCK(0x1066E4, 6, ESTIMATED)  /* it leaves on the fixed path; A0 + 32; -> 0x1066DC */ \
    BLOCK(0x106702, 11, ESTIMATED) /* score + points; the wreck; -> 0x10685A */ \
    ENTRY(0x10685A, 2, CHOSEN)     /* LeaderWreck: explosion countdown 0 -> 0x106866 */ \
    BLOCK(0x106860, 2, CHOSEN)     /* countdown - 1; -> 0x1068C6 */ \
    BLOCK(0x106866, 4, ESTIMATED)  /* reload it; save A4; a free record: call 0x104D26 */ \
    ENTRY(0x106872, 1, CHOSEN)     /* (none: skipped) */ \
    BLOCK(0x106874, 3, CHOSEN)     /* A0 = spawn_stream; not the marker -> 0x106888 */ \
    BLOCK(0x10687C, 3, CHOSEN)     /* handler 0x270; countdown and period 255; -> 0x1068C4 */ \
    BLOCK(0x106888, 10, ESTIMATED) /* an explosion at the wreck + {dx, dy}; no sound -> 0x1068C4 */ \
    BLOCK(0x1068B4, 3, CHOSEN)     /* sound 2, priority 4, hold 25 */ \
    BLOCK(0x1068C4, 1, CHOSEN)     /* restore A4 */ \
    BLOCK(0x1068C6, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; not the end -> 0x1068D8 */ \
    BLOCK(0x1068D4, 1, CHOSEN)     /* D0 = the restart */ \
    BLOCK(0x1068D8, 9, ESTIMATED)  /* A5 + D0, position := D0 + 2, x + dx, y + dy */ \
    BLOCK(0x1068F0, 4, ESTIMATED)  /* A5 = table, D0 = frame; countdown - 1 not 0 -> 0x106906 */ \
    BLOCK(0x1068FC, 4, ESTIMATED)  /* reload it, D0 + 12; not the length -> 0x106906 */ \
    BLOCK(0x106904, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x106906, 13, ESTIMATED) /* store it, A5 + D0; D0 = destination, D3 = erase, A1 = next; odd -> 0x106958 */ \
    BLOCK(0x106950, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x106954, 2, CHOSEN)     /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x106958, 3, CHOSEN)     /* the erase entry at the even address */ \
    BLOCK(0x106960, 2, CHOSEN)     /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_1066d8, FUNC_1066D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1066D8_BLOCKS);
AT(0x1066D8)
    A0 = rec(A1, 2 * ObjectRecord::SIZE);
AT(0x1066DC)
    if (!object_in_table(A0)) GOTO(0x106702);
    cmp_l(mem_read32(A0 + ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
    if (cc_ne()) GOTO(0x106702);
AT(0x1066E4)
    mem_write8(A0 + ObjectRecord::HIT, FormationLeader::FOLLOWER_HIT);
    mem_write16(A0 + PathMover::POSITION, FormationLeader::LEAVE_PATH);
    mem_write16(A0 + FormationFlyer::RESTART, FormationLeader::LEAVE_PATH);
    mem_write16(A0 + PathMover::END, FormationLeader::LEAVE_END);
    A0 += ObjectRecord::SIZE;
    LOOP(0x1066DC);
AT(0x106702)
    D0 = mem_read16(companion(CompanionRecord::POINTS));
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + D0);
    mem_write32(rec(A1, FormationFlyer::TABLE), mem_read32(companion(CompanionRecord::WRECK_TABLE)));
    mem_write16(rec(A1, ObjectRecord::FRAME), 0);
    mem_write16(rec(A1, ObjectRecord::HIT), 0xFFFF);
    mem_write16(rec(A1, PathMover::POSITION), FormationLeader::LEAVE_PATH);
    mem_write16(rec(A1, FormationFlyer::RESTART), FormationLeader::LEAVE_PATH);
    mem_write16(rec(A1, PathMover::END), FormationLeader::LEAVE_END);
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_LEADER_WRECK);
    GOTO(0x10685A);
AT(0x10685A)
    test_b(mem_read8(companion(CompanionRecord::BLAST_TIMER)));
    if (cc_eq()) GOTO(0x106866);
AT(0x106860)
    mem_write8(companion(CompanionRecord::BLAST_TIMER), mem_read8(companion(CompanionRecord::BLAST_TIMER)) - 1);
    GOTO(0x1068C6);
AT(0x106866)
    mem_write8(companion(CompanionRecord::BLAST_TIMER), mem_read8(companion(CompanionRecord::BLAST_PERIOD)));
    push32(A4);
    CALL(func_104d26, 0x106872);
AT(0x106872)
    if (A4 == 0) {
        if (mem_read32(mem_read32(A6 + DATA_SCRIPT_POINTER)) != EXPLOSION_LIST_END)
            mem_write32(A6 + DATA_SCRIPT_POINTER, mem_read32(A6 + DATA_SCRIPT_POINTER) + 4);
        GOTO(0x1068C4);
    }
AT(0x106874)
    A0 = mem_read32(A6 + DATA_SCRIPT_POINTER);
    cmp_l(mem_read32(A0), EXPLOSION_LIST_END);
    if (cc_ne()) GOTO(0x106888);
AT(0x10687C)
    mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_WRECK_MARKER);
    mem_write16(companion(CompanionRecord::BLAST_TIMER), 0xFFFF);
    GOTO(0x1068C4);
AT(0x106888)
    formation_explosion();
    mem_write16(A4 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(postinc(A0, 2)));
    mem_write16(A4 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)) + mem_read16(postinc(A0, 2)));
    mem_write32(A6 + DATA_SCRIPT_POINTER, A0);
    cmp_w(mem_read16(A6 + DATA_EVENT_STATE), 4);
    if (cc_lt()) GOTO(0x1068C4);
AT(0x1068B4)
    formation_explosion_sound();
AT(0x1068C4)
    A4 = pop32();
AT(0x1068C6)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_ne()) GOTO(0x1068D8);
AT(0x1068D4)
    set_w(D0, mem_read16(rec(A1, FormationFlyer::RESTART)));
AT(0x1068D8)
    formation_path_step();
AT(0x1068F0)
    A5 = mem_read32(rec(A1, FormationFlyer::TABLE));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::FRAME)));
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), sub_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x106906);
AT(0x1068FC)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), mem_read8(rec(A1, ObjectRecord::FRAME_PERIOD)));
    set_w(D0, D0 + SpriteBankEntry::SIZE);
    cmp_w(D0, mem_read16(A5 - 2));
    if (cc_ne()) GOTO(0x106906);
AT(0x106904)
    D0 = 0;
AT(0x106906)
    mem_write16(rec(A1, ObjectRecord::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s16>(D0));
    formation_draw_setup();
    if (D0 & 1) GOTO(0x106958);
AT(0x106950)
    formation_erase_entry();
AT(0x106954)
    HOOK(0x106954);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x106958)
    formation_erase_entry();
AT(0x106960)
    HOOK(0x106960);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
}

// func_10673a: the leader's frame. While a life is being lost (countdown)
// damage waits. Damage above the strength: the destruction (0x1066D8, back
// before this function). New damage: an explosion at (x + 5, y) with its
// sound, unless a more important one holds. Then its looping path, its
// action (JSR, every period, no random delay), its animation in 14-byte
// entries whose byte 13 is its shot-proof flag, and its draw, hook points
// 0x106848 and 0x106854.
//
// A hit explosion that finds no free record is skipped (the damage is still
// noted; no sound without it).
#define FUNC_10673A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10673A, 2, CHOSEN)     /* countdown running -> 0x1067A0 */ \
    BLOCK(0x106740, 3, CHOSEN)     /* strength below the damage -> 0x1066D8 */ \
    BLOCK(0x10674A, 2, CHOSEN)     /* no new damage -> 0x1067A0 */ \
    BLOCK(0x106752, 3, CHOSEN)     /* note it; save A4; a free record: call 0x104D26 */ \
    ENTRY(0x10675C, 1, CHOSEN)     /* none -> 0x10679E */ \
    BLOCK(0x10675E, 7, ESTIMATED)  /* an explosion at x + 5, y; no sound -> 0x10679E */ \
    BLOCK(0x10678C, 3, CHOSEN)     /* sound 2, priority 4, hold 25 */ \
    BLOCK(0x10679E, 1, CHOSEN)     /* restore A4 */ \
    BLOCK(0x1067A0, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; not the end -> 0x1067B2 */ \
    BLOCK(0x1067AE, 1, CHOSEN)     /* D0 = the restart */ \
    BLOCK(0x1067B2, 9, ESTIMATED)  /* A5 + D0, position := D0 + 2, x + dx, y + dy */ \
    BLOCK(0x1067CA, 2, CHOSEN)     /* no action -> 0x1067F2 */ \
    BLOCK(0x1067D0, 2, CHOSEN)     /* action countdown - 1 not 0 -> 0x1067F2 */ \
    BLOCK(0x1067D6, 7, ESTIMATED)  /* reload it; D0 = offset, D4, D5 = parameters; call the action */ \
    ENTRY(0x1067F2, 4, ESTIMATED)  /* A5 = table, D0 = frame; countdown - 1 not 0 -> 0x10680E */ \
    BLOCK(0x106802, 4, ESTIMATED)  /* reload it, D0 + 14; not the length -> 0x10680E */ \
    BLOCK(0x10680C, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x10680E, 14, ESTIMATED) /* store it, A5 + D0, shot-proof; D0 = destination, D3, A1 = next; odd -> 0x10684C */ \
    BLOCK(0x106844, 2, CHOSEN)     /* the erase entry */ \
    BLOCK(0x106848, 2, CHOSEN)     /* the even draw's hook point: jump to the even draw */ \
    BLOCK(0x10684C, 3, CHOSEN)     /* the erase entry at the even address */ \
    BLOCK(0x106854, 2, CHOSEN)     /* the odd draw's hook point: jump to the odd draw */
GUEST_FUNCTION(func_10673a, FUNC_10673A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10673A_BLOCKS);
AT(0x10673A)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_ne()) GOTO(0x1067A0);
AT(0x106740)
    set_b(D0, mem_read8(companion(CompanionRecord::STRENGTH)));
    cmp_b(D0, mem_read8(rec(A1, FormationLeader::DAMAGE)));
    if (cc_lt()) LOOP_OUT(0x1066D8);
AT(0x10674A)
    set_b(D0, mem_read8(rec(A1, FormationLeader::DAMAGE)));
    cmp_b(D0, mem_read8(companion(CompanionRecord::LAST_DAMAGE)));
    if (cc_eq()) GOTO(0x1067A0);
AT(0x106752)
    mem_write8(companion(CompanionRecord::LAST_DAMAGE), D0);
    push32(A4);
    CALL(func_104d26, 0x10675C);
AT(0x10675C)
    if (A4 == 0) GOTO(0x10679E);
AT(0x10675E)
    formation_explosion();
    mem_write16(A4 + ObjectRecord::X, mem_read16(rec(A1, ObjectRecord::X)) + 5);
    mem_write16(A4 + ObjectRecord::Y, mem_read16(rec(A1, ObjectRecord::Y)));
    cmp_w(mem_read16(A6 + DATA_EVENT_STATE), 4);
    if (cc_lt()) GOTO(0x10679E);
AT(0x10678C)
    formation_explosion_sound();
AT(0x10679E)
    A4 = pop32();
AT(0x1067A0)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_ne()) GOTO(0x1067B2);
AT(0x1067AE)
    set_w(D0, mem_read16(rec(A1, FormationFlyer::RESTART)));
AT(0x1067B2)
    formation_path_step();
AT(0x1067CA)
    test_w(mem_read16(rec(A1, FormationLeader::ACTION_WORD)));
    if (cc_eq()) GOTO(0x1067F2);
AT(0x1067D0)
    mem_write8(rec(A1, FormationLeader::ACTION_TIMER), sub_b(mem_read8(rec(A1, FormationLeader::ACTION_TIMER)), 1));
    if (cc_ne()) GOTO(0x1067F2);
AT(0x1067D6)
    mem_write8(rec(A1, FormationLeader::ACTION_TIMER), mem_read8(rec(A1, FormationLeader::ACTION_PERIOD)));
    set_w(D0, mem_read16(rec(A1, FormationLeader::ACTION_OFFSET)));
    D4 = mem_read8(rec(A1, FormationLeader::ACTION_WORD));
    D5 = mem_read8(rec(A1, FormationLeader::ACTION_WORD) + 1);
    A5 = ENEMY_ACTION_BASE;
    CALL_PTR(A5 + static_cast<u32>(static_cast<s16>(D0)), 0x1067F2);
AT(0x1067F2)
    A5 = mem_read32(rec(A1, FormationFlyer::TABLE));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::FRAME)));
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), sub_b(mem_read8(rec(A1, ObjectRecord::FRAME_TIMER)), 1));
    if (cc_ne()) GOTO(0x10680E);
AT(0x106802)
    mem_write8(rec(A1, ObjectRecord::FRAME_TIMER), mem_read8(rec(A1, ObjectRecord::FRAME_PERIOD)));
    set_w(D0, D0 + FormationLeader::ENTRY_SIZE);
    cmp_w(D0, mem_read16(A5 - 2));
    if (cc_ne()) GOTO(0x10680E);
AT(0x10680C)
    D0 = 0;
AT(0x10680E)
    mem_write16(rec(A1, ObjectRecord::FRAME), D0);
    A5 += static_cast<u32>(static_cast<s16>(D0));
    mem_write8(rec(A1, ObjectRecord::SHOT_PROOF), mem_read8(A5 + FormationLeader::ENTRY_SHOT_PROOF));
    formation_draw_setup();
    if (D0 & 1) GOTO(0x10684C);
AT(0x106844)
    formation_erase_entry();
AT(0x106848)
    HOOK(0x106848);
    A5 += mem_read32(A5 + SpriteBankEntry::EVEN);
    return cpu_call_guest(A5);
AT(0x10684C)
    formation_erase_entry();
AT(0x106854)
    HOOK(0x106854);
    A5 += mem_read32(A5 + SpriteBankEntry::ODD);
    return cpu_call_guest(A5);
}
