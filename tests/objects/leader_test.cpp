// The FormationLeader and its wreck: damage against the strength (signed),
// a hit explosion for each new damage with its sound, the shot-proof flag
// from the shown entry, its action, the destruction (points once, the
// followers sent away up to the first stranger), the wreck's explosion
// list and end marker, damage held while a life is lost; the draw hooks of
// kinds 7, 8 and 9; and the free-record limits.
#include <map>

#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 LEADER_TABLE = 0x2E5002;  // four 14-byte entries, byte 13 = 1, 0, 0, 0
constexpr u32 WRECK_TABLE = 0x2E6002;   // three 12-byte entries
constexpr u32 FLYER_TABLE = 0x2E7002;
constexpr u32 LIST = 0x2E8000;          // the explosion list in the stream
// C is R + 1, so record(R + 1) in the A1 checks is the companion, and followers begin at record 8,
// right after the pair.
constexpr u32 R = 6, C = 7;             // the leader's records

class Leader : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        // The length word sits two bytes before the table: 4 entries of 14 bytes make 56, and the
        // frame offset wraps from 42 back to 0.
        mem_write16(LEADER_TABLE - 2, 4 * FormationLeader::ENTRY_SIZE);
        for (u32 e = 0; e < 4; e++) {
            const u32 entry = LEADER_TABLE + e * FormationLeader::ENTRY_SIZE;
            // Each routine is stored as an offset from its own entry, so entry plus stored value
            // gives the probe routine's address.
            mem_write32(entry + SpriteBankEntry::EVEN, PROBE_DRAW_EVEN - entry);
            mem_write32(entry + SpriteBankEntry::ODD, PROBE_DRAW_ODD - entry);
            mem_write32(entry + SpriteBankEntry::ERASE, PROBE_ERASE - entry);
            // The word at 12 puts 1 in byte 13 of entry 0 only; the handler copies that byte to
            // SHOT_PROOF whenever that entry is shown.
            mem_write16(entry + 12, e == 0 ? 0x0001 : 0x0000);
        }
        probe_table(WRECK_TABLE, 3);
        probe_table(FLYER_TABLE, 1);
        // The leader's own path, with END 0x0402, is a single zero step, so a living leader stays
        // at (100, 60).
        mem_write16(PATH_TABLE + 0x0400, 0);  // its own path: one step of (0, 0)
        for (u32 p = FormationLeader::LEAVE_PATH; p < FormationLeader::LEAVE_END; p += 2)
            mem_write16(PATH_TABLE + p, 0x0100);  // the fixed path: (1, 0) steps
        // Three (dx, dy) pairs relative to the wreck, then the end marker; the first blast at
        // frame 4 lands at (100 + 3 + 10, 60 - 4) = (113, 56).
        const s16 pairs[] = {10, -4, -6, 8, 0, 20};
        for (u32 i = 0; i < 6; i++) mem_write16(LIST + 2 * i, static_cast<u16>(pairs[i]));
        mem_write32(LIST + 12, EXPLOSION_LIST_END);
        // The wreck reads its explosion list through this pointer and advances it by 4 for each
        // pair it consumes.
        mem_write32(data(DATA_SCRIPT_POINTER), LIST);
        // 1000 plus the companion's 700 points gives the 1700 that the destruction tests expect.
        mem_write32(data(DATA_SCORE), 1000);
        mem_write16(data(DATA_OBJECT_COUNTER), 9);
        // Notes every draw hook with A0, A1, A5 and the erase entry just written, which is the two
        // longs before A2: its destination and its routine.
        g_fake_ipol.on_draw = [this](u32 address) {
            HookSeen seen{address, A0, A1, A5, mem_read32(A2 - 8), mem_read32(A2 - 4)};
            hooks.push_back(seen);
        };
        leader(100, 60);
    }
    // The pair as the reader leaves it: strength 3, worth 700.
    void leader(u16 x, u16 y) {
        // Box 0x1C1E means w 0x1C and h 0x1E, in the w << 8 | h form that make_record takes.
        const u32 r = make_record(R, HANDLER_FORMATION_LEADER, x, y, 0x1C1E);
        const u32 c = make_record(C, HANDLER_COMPANION, 0, 0);
        // POSITION, END and RESTART all point into the one-step path at 0x0400, so each step
        // reaches the end and restarts.
        mem_write16(r + PathMover::POSITION, 0x0400);
        mem_write16(r + PathMover::END, 0x0402);
        mem_write16(r + FormationFlyer::RESTART, 0x0400);
        mem_write16(r + ObjectRecord::FRAME_TIMER, 0x8080);  // its image changes every 128 frames
        mem_write32(r + FormationFlyer::TABLE, LEADER_TABLE);
        // The companion holds what the leader's handler reads about its fate: the strength at
        // offset 10, the last damage, the wreck table, the blast timers and the points.
        mem_write16(c + ObjectRecord::HIT, 0xFFFF);
        mem_write16(c + 10, 3);
        mem_write32(c + CompanionRecord::WRECK_TABLE, WRECK_TABLE);
        // Both bytes are 3, a timer and a period, so a blast comes every 4 frames, as on frames 4,
        // 8 and 12 in the wreck test.
        mem_write16(c + CompanionRecord::BLAST_TIMER, 0x0303);
        mem_write16(c + CompanionRecord::POINTS, 700);
    }
    void follower(u32 n) {
        // It has its own one-step path at (150, 50), so after the leader dies its only movement
        // comes from the fixed path it is switched to.
        const u32 r = make_record(n, HANDLER_FORMATION_FLYER, 150, 50);
        mem_write16(r + PathMover::POSITION, 0x0400);
        mem_write16(r + PathMover::END, 0x0402);
        mem_write16(r + FormationFlyer::RESTART, 0x0400);
        mem_write16(r + ObjectRecord::FRAME_TIMER, 0x8080);
        mem_write32(r + FormationFlyer::TABLE, FLYER_TABLE);
        // r8 reads this word's high byte, which is 0, until the destruction writes FOLLOWER_HIT
        // there.
        mem_write16(r + ObjectRecord::HIT, 0x0001);
    }
    // Only DAMAGE is written; the companion's LAST_DAMAGE is left alone, so a value that differs
    // from it counts as new damage.
    void damage(u8 d) { mem_write8(record(R) + FormationLeader::DAMAGE, d); }
    // The records holding the dying state, as {x, y}.
    std::vector<std::pair<u16, u16>> explosions() {
        std::vector<std::pair<u16, u16>> out;
        // The search starts at record 2, where the free-slot search also starts.
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            if (r32(n, ObjectRecord::HANDLER) == HANDLER_DYING) out.push_back({r16(n, ObjectRecord::X), r16(n, ObjectRecord::Y)});
        return out;
    }
    u32 count_handler(u32 handler) {
        u32 k = 0;
        for (u32 n = 2; n < OBJECT_COUNT; n++) k += r32(n, ObjectRecord::HANDLER) == handler;
        return k;
    }
    struct HookSeen {
        u32 address, a0, a1, a5, erase_destination, erase_routine;
    };
    std::vector<HookSeen> hooks;
};

// Strength is 3 and the comparison is signed: 4 and 0x7F are above it, while 0x80 (-128), 0xFF
// (-1) and 3 itself are not.
TEST_F(Leader, DamageAboveTheStrengthDestroysIt) {
    for (u8 d : {0, 3, 0x80, 0xFF, 4, 0x7F}) {
        SCOPED_TRACE(static_cast<int>(d));
        // A fresh pair for each case, because a destroyed leader would stay a wreck.
        leader(100, 60);
        damage(d);
        mem_write8(record(C) + CompanionRecord::LAST_DAMAGE, d);  // no hit explosion
        call_handler(R);
        const bool destroyed = d == 4 || d == 0x7F;
        EXPECT_EQ(r32(R, ObjectRecord::HANDLER), destroyed ? HANDLER_LEADER_WRECK : HANDLER_FORMATION_LEADER);
        // Whatever the outcome, the handler returns with A1 at record 7, the companion's start.
        EXPECT_EQ(A1, record(R + 1));
    }
}

TEST_F(Leader, EachNewDamageShowsAHitExplosionWithItsSound) {
    // The sound is requested when the priority before the frame is 100 or 4, but not when it is 3;
    // a repeated damage of 2 gives neither explosion nor sound.
    struct Frame {
        u8 damage;
        u16 priority;  // sound_priority before the frame
        bool explosion, sound;
    } frames[] = {{1, 100, true, true}, {2, 4, true, true}, {2, 4, false, false}, {3, 3, true, false}};
    u32 shown = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(static_cast<int>(f.damage));
        damage(f.damage);
        mem_write16(data(DATA_EVENT_STATE), f.priority);
        mem_write32(data(DATA_SOUND_REQUEST), 0);
        call_handler(R);
        shown += f.explosion;
        const auto ex = explosions();
        ASSERT_EQ(ex.size(), shown);
        // The hit explosion goes 5 right of the leader; when no new one is made, back() is still
        // the previous one at the same spot.
        EXPECT_EQ(ex.back(), (std::pair<u16, u16>{105, 60}));
        EXPECT_EQ(r8(C, CompanionRecord::LAST_DAMAGE), f.damage);
        // A sound that is granted writes request 2, sets the state to 4 and sets the timer to 25.
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), f.sound ? 2u : 0u);
        if (f.sound) {
            EXPECT_EQ(mem_read16(data(DATA_EVENT_STATE)), 4);
            EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), 25);
        }
        EXPECT_EQ(A4, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "A4 restored; no ThreatEntry";
    }
    // The first explosion took record 2, the free slot the bench sets up.
    const u32 first = record(2);
    EXPECT_EQ(mem_read32(first + ObjectRecord::BOX_W), 2u);
    EXPECT_EQ(mem_read16(first + ObjectRecord::HIT), 0xFFFF);
}

TEST_F(Leader, TheShownEntrySaysWhetherShotsCanHitIt) {
    // A timer of 0x0101 changes the image every frame; starting from the last entry, 42, the first
    // call wraps to 0.
    mem_write16(record(R) + ObjectRecord::FRAME_TIMER, 0x0101);
    mem_write16(record(R) + ObjectRecord::FRAME, 3 * FormationLeader::ENTRY_SIZE);
    std::vector<u8> flags;
    std::vector<u16> frames;
    for (int f = 0; f < 5; f++) {
        call_handler(R);
        frames.push_back(r16(R, ObjectRecord::FRAME));
        flags.push_back(r8(R, ObjectRecord::SHOT_PROOF));
    }
    EXPECT_EQ(frames, (std::vector<u16>{0, 14, 28, 42, 0}));
    // SHOT_PROOF follows byte 13 of the entry just shown, so it is 1 only at entry 0.
    EXPECT_EQ(flags, (std::vector<u8>{1, 0, 0, 0, 1}));
}

TEST_F(Leader, ItsActionRunsEveryPeriodWithItsParameters) {
    mem_write32(record(R) + FormationLeader::ACTION_WORD, 0x08140102);  // 8, 20; countdown 1, period 2
    mem_write16(record(R) + FormationLeader::ACTION_OFFSET, ACTION_SHOT_4);
    std::vector<int> fired;
    for (int f = 1; f <= 5; f++) {
        call_handler(R);
        // A new shot shows up as one more HANDLER_ENEMY_SHOT record than the number of shots seen
        // so far.
        if (count_handler(HANDLER_ENEMY_SHOT) != fired.size()) fired.push_back(f);
        EXPECT_EQ(A1, record(R + 1));
    }
    // Countdown 1 fires on frame 1, then the period of 2 gives frames 3 and 5.
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5}));
    // The shot is made at the leader plus (8, 20), which is (108, 80), in record 2.
    EXPECT_EQ(r16(2, ObjectRecord::X), 108);
    EXPECT_EQ(r16(2, ObjectRecord::Y), 80);
    mem_write8(record(R) + FormationLeader::ACTION_TIMER, 0);
    call_handler(R);
    EXPECT_EQ(r8(R, FormationLeader::ACTION_TIMER), 255) << "a countdown of 0: the next action 256 frames later";
}

TEST_F(Leader, ItsDestructionPaysOnceAndSendsTheFollowersAway) {
    // Followers 8 and 9 come right after the companion; the probe at 10 is a stranger, so 11 is
    // never reached.
    follower(8);
    follower(9);
    make_probe(10, 0);
    follower(11);
    damage(4);
    call_handler(R);
    // Paid once: 1000 + 700.
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1700u);
    EXPECT_EQ(r32(R, ObjectRecord::HANDLER), HANDLER_LEADER_WRECK);
    EXPECT_EQ(r32(R, FormationFlyer::TABLE), WRECK_TABLE);
    EXPECT_EQ(r16(R, ObjectRecord::HIT), 0xFFFF);
    EXPECT_EQ(r16(R, PathMover::END), FormationLeader::LEAVE_END);
    EXPECT_EQ(r16(R, FormationFlyer::RESTART), FormationLeader::LEAVE_PATH);
    EXPECT_EQ(r16(R, PathMover::POSITION), FormationLeader::LEAVE_PATH + 2) << "its first step this frame";
    // One (1, 0) step of the fixed path moves it from 100 to 101.
    EXPECT_EQ(r16(R, ObjectRecord::X), 101);
    EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 9);
    for (u32 n : {8u, 9u}) {
        EXPECT_EQ(r8(n, ObjectRecord::HIT), FormationLeader::FOLLOWER_HIT) << n;
        EXPECT_EQ(r16(n, PathMover::POSITION), FormationLeader::LEAVE_PATH);
        EXPECT_EQ(r16(n, FormationFlyer::RESTART), FormationLeader::LEAVE_PATH);
        EXPECT_EQ(r16(n, PathMover::END), FormationLeader::LEAVE_END);
    }
    EXPECT_EQ(r16(11, PathMover::POSITION), 0x0400) << "after a stranger: not a follower";
    EXPECT_EQ(r8(11, ObjectRecord::HIT), 0);
    // A follower now flies the fixed path and threatens no more.
    call_handler(8);
    // One fixed step takes it from 150 to 151, and A4 comes back at the list start, so no threat
    // entry was added.
    EXPECT_EQ(r16(8, ObjectRecord::X), 151);
    EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES);
    // The wreck pays nothing more.
    for (int f = 0; f < 20; f++) call_handler(R);
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1700u);
}

TEST_F(Leader, TheWreckPlaysItsListThenTheMarkerEvery256Frames) {
    // Damage 4 with LAST_DAMAGE already 4 destroys it on frame 1 and makes no hit explosion.
    damage(4);
    mem_write8(record(C) + CompanionRecord::LAST_DAMAGE, 4);
    std::map<int, std::vector<std::pair<u16, u16>>> blasts;
    std::vector<int> markers;
    for (int f = 1; f <= 272; f++) {
        const u32 before = explosions().size(), marked = count_handler(HANDLER_WRECK_MARKER);
        mem_write16(data(DATA_EVENT_STATE), 100);
        call_handler(R);
        EXPECT_EQ(A1, record(R + 1));
        const auto ex = explosions();
        if (ex.size() != before) blasts[f] = {ex.back()};
        if (count_handler(HANDLER_WRECK_MARKER) != marked) markers.push_back(f);
    }
    // The wreck moves 1 right a frame, after its explosion: at frame f the
    // explosion takes x 100 + f - 1.
    using P = std::pair<u16, u16>;
    // One blast every 4 frames: frame 4 at 103 + 10 = 113, 56; frame 8 at 107 - 6 = 101, 68; frame
    // 12 at 111, 80.
    EXPECT_EQ(blasts, (std::map<int, std::vector<P>>{{4, {P{113, 56}}}, {8, {P{101, 68}}}, {12, {P{111, 80}}}}));
    // After the list runs out, the marker makes a HANDLER_WRECK_MARKER record on frame 16 and
    // again 256 frames later, on frame 272.
    EXPECT_EQ(markers, (std::vector<int>{16, 272}));
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), LIST + 12) << "the marker is not consumed";
    for (u32 n = 2; n < OBJECT_COUNT; n++)
        if (r32(n, ObjectRecord::HANDLER) == HANDLER_WRECK_MARKER) {
            EXPECT_EQ(r32(n, ObjectRecord::X), 0u) << "nothing but its handler";
        }
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1700u);
}

TEST_F(Leader, DamageWaitsWhileALifeIsLost) {
    // A non-zero DATA_COUNTDOWN holds the damage back with no destruction and no explosion; at 0
    // the same damage destroys it.
    damage(9);
    mem_write16(data(DATA_COUNTDOWN), 30);
    call_handler(R);
    EXPECT_EQ(r32(R, ObjectRecord::HANDLER), HANDLER_FORMATION_LEADER);
    EXPECT_TRUE(explosions().empty());
    mem_write16(data(DATA_COUNTDOWN), 0);
    call_handler(R);
    EXPECT_EQ(r32(R, ObjectRecord::HANDLER), HANDLER_LEADER_WRECK);
}

TEST_F(Leader, EveryDrawReportsItsHookWithTheDrawRegisters) {
    struct Case {
        const char* what;
        u32 handler;
        u16 x;
        u32 hook;
    } cases[] = {
        {"flyer even", HANDLER_FORMATION_FLYER, 100, 0x1066C6}, {"flyer odd", HANDLER_FORMATION_FLYER, 101, 0x1066D2},
        {"leader even", HANDLER_FORMATION_LEADER, 100, 0x106848}, {"leader odd", HANDLER_FORMATION_LEADER, 101, 0x106854},
        {"wreck even", HANDLER_LEADER_WRECK, 100, 0x106954}, {"wreck odd", HANDLER_LEADER_WRECK, 101, 0x106960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leader(c.x, 60);
        // In the flyer case record 6 is rebuilt as a follower, with FLYER_TABLE.
        if (c.handler == HANDLER_FORMATION_FLYER) follower(R);
        mem_write16(record(R) + ObjectRecord::X, c.x);
        mem_write16(record(R) + ObjectRecord::Y, 60);
        if (c.handler == HANDLER_LEADER_WRECK) {
            mem_write32(record(R) + ObjectRecord::HANDLER, HANDLER_LEADER_WRECK);
            mem_write32(record(R) + FormationFlyer::TABLE, WRECK_TABLE);
        }
        const u32 table = mem_read32(record(R) + FormationFlyer::TABLE);
        hooks.clear();
        g_fake_ipol.draws.clear();
        call_handler(R);
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        hooks.erase(hooks.begin(), hooks.end() - 1);  // the bench's second run's
        // Plane A plus 60 lines plus x; the erase entry keeps it rounded down to even, so 101
        // gives 100.
        const u32 destination = PLANE_A + 60 * PLANE_LINE_BYTES + c.x;
        EXPECT_EQ(hooks[0].address, c.hook);
        EXPECT_EQ(hooks[0].a0, destination);
        EXPECT_EQ(hooks[0].a1, record(R + 1));
        EXPECT_EQ(hooks[0].a5, table);
        EXPECT_EQ(hooks[0].erase_destination, destination & ~1u);
        EXPECT_EQ(hooks[0].erase_routine, PROBE_ERASE);
        // The A2 the handler leaves is one EraseEntry past the stored write pointer: one erase
        // entry for each draw.
        EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)) + EraseEntry::SIZE);
        // The probe image leaves 90 at (x, 60).
        EXPECT_EQ(pixel(PLANE_A, c.x, 60), 90);
    }
}

TEST_F(Leader, AFollowerLoopStopsAtTheEndOfTheTable) {
    leader(100, 60);
    for (u32 n : {R, C}) {
        // Copies the pair into records 56 and 57, so their followers, 58 and 59, are the last
        // records of the table.
        for (u32 i = 0; i < ObjectRecord::SIZE; i += 4) mem_write32(record(56 + n - R) + i, r32(n, i));
    }
    follower(58);
    follower(59);
    guard_beyond_table();
    // The first long after the table looks like a follower's handler; a follower loop that ignored
    // the table's end would write past it.
    mem_write32(data(DATA_SHOT_LIST), HANDLER_FORMATION_FLYER);  // what a record 60 would hold
    mem_write8(record(56) + FormationLeader::DAMAGE, 4);
    mem_write8(record(57) + CompanionRecord::LAST_DAMAGE, 4);
    call_handler(56);
    EXPECT_EQ(r8(59, ObjectRecord::HIT), FormationLeader::FOLLOWER_HIT);
    // The guard bytes are put back, and then the whole guarded area must be untouched.
    mem_write32(data(DATA_SHOT_LIST), 0xC5C5C5C5);
    EXPECT_TRUE(beyond_table_intact());
}

TEST_F(Leader, WithNoFreeRecordExplosionsAreSkipped) {
    // Every other record is a probe, so no explosion can find a free record.
    for (u32 n = 2; n < OBJECT_COUNT; n++)
        if (n != R && n != C) make_probe(n, 0);
    // The hit explosion: the damage is noted, nothing made, no sound.
    damage(1);
    mem_write16(data(DATA_EVENT_STATE), 100);
    mem_write32(data(DATA_SOUND_REQUEST), 0);
    guard_beyond_table();
    call_handler(R);
    EXPECT_EQ(r8(C, CompanionRecord::LAST_DAMAGE), 1);
    EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), 0u);
    EXPECT_EQ(A4, data(DATA_THREAT_LIST) + LIST_ENTRIES);
    // The wreck: each pair is consumed on its frame; the marker stays.
    damage(4);
    std::vector<u32> positions;
    for (int f = 1; f <= 20; f++) {
        call_handler(R);
        positions.push_back(mem_read32(data(DATA_SCRIPT_POINTER)) - LIST);
    }
    // The pointer advances by 4 on frames 4, 8 and 12 even though no record is made, then stays at
    // the marker.
    EXPECT_EQ(positions, (std::vector<u32>{0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12, 12}));
    EXPECT_EQ(r8(C, CompanionRecord::BLAST_PERIOD), 3) << "at the marker nothing changes";
    EXPECT_EQ(r8(C, CompanionRecord::BLAST_TIMER), 3) << "reloaded on frame 20: the marker came again";
    for (u32 n = 2; n < OBJECT_COUNT; n++)
        if (n != R && n != C) {
            ASSERT_EQ(r32(n, ObjectRecord::HANDLER), handler_offset(PROBE_HANDLER)) << n;
        }
    EXPECT_TRUE(beyond_table_intact());
    // The 700 points are still paid when there is no free record.
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1700u);
}

}  // namespace
