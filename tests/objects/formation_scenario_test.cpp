// A formation in play on the object bench, frame after frame through the
// real passes: the launcher reads a SpawnStream holding a formation block
// (a flyer, a leader pair and two followers), a bomb carrier and an
// oriented flyer; the leader fires straight shots, the oriented flyer aimed
// ones, the carrier drops bombs; the ship (invincible) sits under the leader
// and shoots it down: the leader pays once, its followers leave on the
// fixed path, the wreck plays the explosion list that follows in the stream
// and at its end marker puts objects of handler 0x270 into the table, whose
// routine (a stand-in at 0x104F96, run by the interpreter) counts them.
// Every frame the lists stay within their room and nothing is left on the
// plane but what this frame's erase list covers; the memory outside the
// object system's words, table, lists, planes and the stack is unchanged.
#include <algorithm>
#include <array>

#include "runtime/cpu/hooks.h"
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/formation_stream.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 STREAM = 0x2E2000;
constexpr u32 TABLES = 0x2E5002;  // the stage's animation tables, end to end
using namespace formation_stream;
constexpr u16 SHIP_X = 180, SHIP_Y = 190;

class FormationScenario : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        tables = lay_out(TABLES, data(DATA_LOADED_FILE_TABLE),
                         [](u32) { return std::array<u32, 3>{PROBE_DRAW_EVEN, PROBE_DRAW_ODD, PROBE_ERASE}; });
        list = formation_stream::write(STREAM, DATA_A6);
        write_launcher(record(1), DATA_A6);
        make_ship(SHIP_X, SHIP_Y);
        if (!cpu_invincibility_enabled()) cpu_invincibility_toggle();
    }
    void TearDown() override {
        if (cpu_invincibility_enabled()) cpu_invincibility_toggle();
        ObjectBench::TearDown();
    }

    // A digest of what the run must leave alone.
    u64 digest() {
        struct Range {
            u32 from, to;
        };
        const Range skip[] = {
            {data(DATA_DRAW_PLANE), data(DATA_PLAYER_EVENT_COUNT) + 2},  // the object system's words, table, lists
            {PLANE_A, PLANE_A + PLANE_BYTES},
            {PLANE_B, PLANE_B + PLANE_BYTES},
            {BACKGROUND, BACKGROUND + 0x19884},
            {STACK_TOP - 0x1000, STACK_TOP},
            {MARKER_CALLS, MARKER_CALLS + 2},
        };
        u64 h = 14695981039346656037ull;
        for (u32 a = WATCH_LOW; a < WATCH_HIGH; a++)
            if (std::none_of(std::begin(skip), std::end(skip), [a](const Range& r) { return a >= r.from && a < r.to; }))
                h = (h ^ mem_read8(a)) * 1099511628211ull;
        return h;
    }
    // The painted bytes of the plane just drawn that no erase entry of this
    // frame's list covers (an entry's image lies within 36 x 36 of it).
    u32 uncovered() {
        const u32 plane = draw_plane(), list = mem_read32(data(DATA_ERASE_LIST));
        const u32 entries = mem_read16(list);
        u32 n = 0;
        for (const auto& [offset, colour] : painted(plane)) {
            bool covered = false;
            for (u32 e = 0; e < entries && !covered; e++) {
                const u32 d = plane + offset - mem_read32(list + 2 + e * EraseEntry::SIZE);
                covered = d % PLANE_LINE_BYTES < 36 && d / PLANE_LINE_BYTES < 36;
            }
            n += !covered;
        }
        return n;
    }
    u32 count_of(u32 handler) {
        u32 k = 0;
        for (u32 n = 0; n < OBJECT_COUNT; n++) k += r32(n, ObjectRecord::HANDLER) == handler;
        return k;
    }
    std::vector<u32> tables;
    u32 list = 0;
};

TEST_F(FormationScenario, TheShipShootsDownTheLeaderAndItsWreckPlaysTheList) {
    const u64 before = digest();
    u32 leader = 0;  // the leader's record
    int destroyed = 0, first_marker = 0, second_marker = 0;
    u32 shots = 0, bombs = 0, blasts = 0;
    for (int f = 1; f <= 340; f++) {
        SCOPED_TRACE(f);
        const u32 score = mem_read32(data(DATA_SCORE));
        const u16 kills = static_cast<u16>(mem_read16(data(DATA_STAGE_COUNTER)));
        const u16 live = static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER)));
        const u16 markers = static_cast<u16>(mem_read16(MARKER_CALLS));
        pointer(2 * SHIP_X, 2 * SHIP_Y, !destroyed && f > 4 && f % 4 < 2);
        frame();
        ASSERT_LE(mem_read16(data(DATA_THREAT_LIST)), THREAT_ENTRIES);
        ASSERT_LE(mem_read16(data(DATA_SHOT_LIST)), SHOT_ENTRIES);
        ASSERT_LE(mem_read16(mem_read32(data(DATA_ERASE_LIST))), OBJECT_COUNT);
        ASSERT_EQ(uncovered(), 0u) << "an image left on the plane";
        ASSERT_EQ(r32(0, ObjectRecord::HANDLER), HANDLER_PLAYER_SHIP);
        if (f == 1) {
            // The spawner's formation: its record 2 freed with the first
            // flyer written there; the leader pair and its followers after.
            EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(r32(3, ObjectRecord::HANDLER), HANDLER_FORMATION_LEADER);
            EXPECT_EQ(r32(4, ObjectRecord::HANDLER), HANDLER_COMPANION);
            EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
            EXPECT_EQ(r32(6, ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
            EXPECT_EQ(r16(3, ObjectRecord::X), LEADER_X);
            EXPECT_EQ(live, 0);
            EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 1) << "the spawner's count stays";
            leader = 3;
        }
        if (f == 3) {
            EXPECT_EQ(count_of(HANDLER_BOMB_CARRIER), 1u);
            EXPECT_EQ(count_of(HANDLER_ORIENTED_FLYER), 1u);
            EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), list) << "the stream stops at the list";
        }
        if (f >= 3) {
            // The spawner, the carrier and the oriented flyer; shots, bombs
            // and explosions are not counted, the leader's fall neither.
            ASSERT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 3);
            ASSERT_EQ(mem_read16(data(DATA_STAGE_COUNTER)), 0);
        }
        shots = std::max(shots, count_of(HANDLER_ENEMY_SHOT));
        bombs = std::max(bombs, count_of(HANDLER_CARRIER_BOMB));
        if (!destroyed && leader && r32(leader, ObjectRecord::HANDLER) == HANDLER_LEADER_WRECK) {
            destroyed = f;
            EXPECT_EQ(mem_read32(data(DATA_SCORE)), score + 700) << "the points, once";
            EXPECT_EQ(mem_read16(data(DATA_STAGE_COUNTER)), kills);
            EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), live);
            for (u32 n : {5u, 6u}) {
                EXPECT_EQ(r8(n, ObjectRecord::HIT), FormationLeader::FOLLOWER_HIT);
                EXPECT_EQ(r16(n, PathMover::END), FormationLeader::LEAVE_END);
            }
        } else if (destroyed) {
            EXPECT_EQ(mem_read32(data(DATA_SCORE)), score) << "the wreck pays nothing";
        }
        if (destroyed && mem_read32(data(DATA_SCRIPT_POINTER)) != list + 4 * blasts) blasts++;
        if (mem_read16(MARKER_CALLS) != markers) (first_marker ? second_marker : first_marker) = f;
    }
    ASSERT_NE(destroyed, 0) << "the leader was shot down";
    EXPECT_EQ(blasts, 3u);
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), list + 12) << "the marker stays";
    EXPECT_GE(first_marker, destroyed + 15);
    EXPECT_LE(first_marker, destroyed + 16) << "made on wreck frame 16, run in that pass or the next";
    EXPECT_EQ(second_marker - first_marker, 256);
    EXPECT_GT(shots, 0u) << "shots fired";
    EXPECT_GT(bombs, 0u) << "bombs dropped";
    EXPECT_EQ(digest(), before);
}

}  // namespace
