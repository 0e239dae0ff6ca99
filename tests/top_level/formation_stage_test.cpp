// A formation in play on the stage fixture, field after field through the
// top level's play frames and the real engine step: the launcher reads a
// spawn stream holding a formation block (a flyer, a leader pair and two
// followers), a bomb carrier and an oriented flyer; the leader fires a
// straight shot and, its action turned to the aimed shot, aimed ones, the
// oriented flyer aimed ones too, the carrier drops bombs;
// the ship (invincible) sits under the leader and shoots it down: the
// leader pays once, its followers leave on the fixed path, the wreck plays
// the explosion list that follows in the stream and at its end marker puts
// objects of handler 0x270 into the table, whose routine (a stand-in at
// 0x104F96, run by the interpreter) counts them. Every field the three
// lists stay within their room, the erase list filled two fields ago is the
// one replayed and the list just filled removes every image drawn through
// the module's routines; the memory outside the object system's words,
// table, lists, planes and the lower pieces' words is unchanged.
#include "tests/top_level/formation_stage.h"

namespace {

using namespace engine_test;
using namespace object_stage;

TEST_F(FormationStage, TheShipShootsDownTheLeaderAndItsWreckPlaysTheList) {
    InvincibleShip invincible;
    // Besides the object system's: the marker objects' count and the limit the test sets.
    const std::vector<Range> also = {{MARKER_COUNT, MARKER_COUNT + 2},
                                     {DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, DATA_A6 + DATA_OBJECT_COUNTER_LIMIT + 2}};
    const u64 before = digest(also);
    u32 leader = 0;  // the leader's record
    int destroyed = 0, first_marker = 0, second_marker = 0;
    u32 shots = 0, bombs = 0, blasts = 0, leader_straight = 0, leader_aimed = 0;
    // The ship holds its fire while the leader fires a straight shot and,
    // its action turned to the aimed shot, aimed ones.
    constexpr int AIMED_FROM = 26, HOLD_FIRE = 60;
    int expected_live = 0, left = 0;
    for (int f = 1; f <= 400; f++) {
        SCOPED_TRACE(f);
        const u32 score = data(DATA_SCORE);
        const u16 kills = word(DATA_STAGE_COUNTER), live = word(DATA_OBJECT_COUNTER);
        const u16 markers = static_cast<u16>(mem_read16(MARKER_COUNT));
        std::vector<u32> pre(OBJECT_COUNT);
        for (u32 n = 0; n < OBJECT_COUNT; n++) pre[n] = handler(n);
        checked_frame(!destroyed && f > HOLD_FIRE && f % 4 < 2);
        if (f == AIMED_FROM) mem_write16(record(leader) + FormationLeader::ACTION_OFFSET, ACTION_AIMED_SHOT);
        if (HasFatalFailure()) return;
        if (f == 1) {
            // The spawner's formation: its record 2 freed with the first
            // flyer written there; the leader pair and its followers after.
            EXPECT_EQ(handler(2), 0u);
            EXPECT_EQ(handler(3), HANDLER_FORMATION_LEADER);
            EXPECT_EQ(handler(4), HANDLER_COMPANION);
            EXPECT_EQ(handler(5), HANDLER_FORMATION_FLYER);
            EXPECT_EQ(handler(6), HANDLER_FORMATION_FLYER);
            EXPECT_EQ(mem_read16(record(3) + ObjectRecord::X), LEADER_X);
            EXPECT_EQ(live, 0);
            EXPECT_EQ(word(DATA_OBJECT_COUNTER), 1) << "the spawner's count stays";
            leader = 3;
        }
        if (f == 3) {
            EXPECT_EQ(records_of(HANDLER_BOMB_CARRIER), 1);
            EXPECT_EQ(records_of(HANDLER_ORIENTED_FLYER), 1);
            EXPECT_EQ(data(DATA_SCRIPT_POINTER), list_) << "the stream stops at the list";
            // The stream's position is the wreck's list from now on: a
            // limit of 2 keeps the launcher from reading it as spawns when
            // an enemy leaves.
            mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 2);
        }
        // The spawner, the carrier and the oriented flyer are counted;
        // shots, bombs and explosions are not, the leader's fall neither.
        // A counted enemy that leaves the field (the oriented flyer at its
        // path's end, the carrier tumbling out) is one less; none is
        // destroyed.
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const bool counted = pre[n] == HANDLER_BOMB_CARRIER || pre[n] == HANDLER_TUMBLING_CARRIER ||
                                 pre[n] == HANDLER_ORIENTED_FLYER;
            if (counted && handler(n) == 0) expected_live--, left++;
            EXPECT_FALSE(counted && handler(n) == HANDLER_DYING) << "record " << n << " destroyed";
        }
        if (f == 3) expected_live = 3;
        if (f >= 3) {
            ASSERT_EQ(word(DATA_OBJECT_COUNTER), expected_live);
        }
        ASSERT_EQ(word(DATA_STAGE_COUNTER), 0);
        shots = std::max(shots, static_cast<u32>(records_of(HANDLER_ENEMY_SHOT)));
        // The leader's shots, new this field 8 right of its cell: straight
        // down at 6 until its action becomes the aimed shot (at 4).
        for (u32 n = 1; leader && !destroyed && n < OBJECT_COUNT; n++) {
            if (handler(n) != HANDLER_ENEMY_SHOT || pre[n] == HANDLER_ENEMY_SHOT) continue;
            if (mem_read16(record(n) + ObjectRecord::X) != mem_read16(record(leader) + ObjectRecord::X) + 8) continue;
            const u16 vy = mem_read16(record(n) + EnemyShot::VY);
            EXPECT_EQ(vy, f < AIMED_FROM ? 6 : 4) << "record " << n;
            (vy == 6 ? leader_straight : leader_aimed)++;
        }
        bombs = std::max(bombs, static_cast<u32>(records_of(HANDLER_CARRIER_BOMB)));
        if (!destroyed && leader && handler(leader) == HANDLER_LEADER_WRECK) {
            destroyed = f;
            EXPECT_EQ(data(DATA_SCORE), score + 700) << "the points, once";
            EXPECT_EQ(word(DATA_STAGE_COUNTER), kills);
            EXPECT_EQ(word(DATA_OBJECT_COUNTER), live);
            for (u32 n : {5u, 6u}) {
                EXPECT_EQ(mem_read8(record(n) + ObjectRecord::HIT), FormationLeader::FOLLOWER_HIT);
                EXPECT_EQ(mem_read16(record(n) + PathMover::END), FormationLeader::LEAVE_END);
            }
        } else if (destroyed) {
            EXPECT_EQ(data(DATA_SCORE), score) << "the wreck pays nothing";
        } else {
            EXPECT_EQ(data(DATA_SCORE), score) << "nothing else is destroyed";
        }
        if (destroyed && data(DATA_SCRIPT_POINTER) != list_ + 4 * blasts) blasts++;
        if (mem_read16(MARKER_COUNT) != markers) (first_marker ? second_marker : first_marker) = f;
    }
    ASSERT_NE(destroyed, 0) << "the leader was shot down";
    EXPECT_EQ(blasts, 3u);
    EXPECT_EQ(data(DATA_SCRIPT_POINTER), list_ + 12) << "the marker stays";
    EXPECT_GE(first_marker, destroyed + 15);
    EXPECT_LE(first_marker, destroyed + 16) << "made on wreck frame 16, run in that pass or the next";
    EXPECT_EQ(second_marker - first_marker, 256);
    EXPECT_GT(shots, 0u) << "shots fired";
    EXPECT_EQ(leader_straight, 1u);
    EXPECT_GE(leader_aimed, 1u);
    EXPECT_GT(bombs, 0u) << "bombs dropped";
    EXPECT_GT(left, 0) << "an enemy left the field";
    EXPECT_EQ(missed_entries(), std::set<u32>{MARKER_ROUTINE}) << "only the marker objects' routine interpreted";
    EXPECT_EQ(digest(also), before) << "memory outside the object system changed";
}

}  // namespace
