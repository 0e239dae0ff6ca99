// A whole stage in play (first part): the formation stage's stream with two
// falling stars, a drifting ball and an object of handler 0x1572 (its
// routine a stand-in at 0x106298, run by the interpreter) after the
// oriented flyer; the ship fires single shots, then triple shots after the
// upgrade, then missiles with the pod on. Every field: the formation
// stage's checks (the lists' room, the erase lists' replay); score, kills
// and live objects against a tally of what was seen spawned, destroyed and
// leaving; at the end the memory outside the object system unchanged and
// only the two stand-ins interpreted.
#include "tests/top_level/formation_stage.h"

namespace {

using namespace engine_test;
using namespace object_stage;

constexpr u32 HARMLESS_ROUTINE = OBJECT_HANDLER_BASE + HANDLER_HARMLESS;

class ClosingStage : public FormationStage {
protected:
    void SetUp() override {
        FormationStage::SetUp();
        // The 0x1572 object's routine, a stand-in: it keeps its record and
        // draws nothing (LEA 28(A1),A1; RTS).
        const u16 harmless[] = {0x43E9, 28, 0x4E75};
        for (u32 i = 0; i < std::size(harmless); i++) mem_write16(HARMLESS_ROUTINE + 2 * i, harmless[i]);
        cpu_guest_code_changed();
    }
    void more_spawns(formation_stream::Writer& w) override {
        w.spawn_record(HANDLER_FALLING_STAR, 7, 8, {2u << 16, 0, 0, 0}, 0);
        w.spawn_record(HANDLER_FALLING_STAR, 7, 8, {3u << 16, 0, 0, 0}, 0);
        w.spawn_record(HANDLER_DRIFTING_BALL, 15, 15, {0, 0, 0, 2}, 0);
        w.spawn_record(HANDLER_HARMLESS, 16, 16, {0, 0, 0, 0}, 0);
    }
};

TEST_F(ClosingStage, SingleTripleAndMissileShotsThroughAWholeStage) {
    InvincibleShip invincible;
    // Besides the object system's: the marker objects' count, the limit the
    // test sets, and what the upgrades change (the weapon and ship frame
    // the next life takes, the pointer bounds, missile mode).
    auto words = [](s32 from, u32 size) { return Range{DATA_A6 + from, DATA_A6 + from + size}; };
    const std::vector<Range> also = {{MARKER_COUNT, MARKER_COUNT + 2},   words(DATA_OBJECT_COUNTER_LIMIT, 2),
                                     words(DATA_PLAYER_CARRY_12, 4),     words(DATA_PLAYER_CARRY_10, 2),
                                     words(DATA_PLAY_POINTER_BOUNDS, 8), words(DATA_PLAYER_EXTRA, 2)};
    const u64 before = digest(also);
    int expected_live = 0, expected_kills = 0, stars_shot = 0, stars_out = 0;
    u32 expected_score = data(DATA_SCORE);
    bool leader_paid = false;
    int missiles = 0, pods = 0;
    std::set<u16> bolt_columns[2];  // the x of the bolts seen, single and triple
    for (int f = 1; f <= 400; f++) {
        SCOPED_TRACE(f);
        if (f == 3) mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 7);  // the formation laid out: the rest may come
        if (f == 100) call(0x106484, 0, 0, {}, REGS_D0_D1);  // the triple shot
        if (f == 200) {
            mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 1);  // missile mode, and its pod
            call(0x1064B0, 0, 0, {}, reglist("d0-d1/a5"));  // the pod's record in A5
        }
        std::vector<u32> pre(OBJECT_COUNT);
        for (u32 n = 0; n < OBJECT_COUNT; n++) pre[n] = handler(n);
        const u32 position = data(DATA_SCRIPT_POINTER);
        checked_frame(f > 4 && f % 4 < 2);  // no bolt in the formation's records as it is laid out
        if (HasFatalFailure()) break;
        if (position < list_ && data(DATA_SCRIPT_POINTER) != position) expected_live++;  // a spawn (past it, the wreck reads its list)
        if (data(DATA_SCRIPT_POINTER) == list_) mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 0);
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const u32 now = handler(n);
            if (pre[n] == HANDLER_FALLING_STAR && now == HANDLER_DYING) {
                expected_live--, expected_kills++, stars_shot++;
                expected_score += 50;
            } else if (pre[n] == HANDLER_FALLING_STAR && now == 0) {
                expected_live--, stars_out++;
            } else if ((pre[n] == HANDLER_BOMB_CARRIER || pre[n] == HANDLER_TUMBLING_CARRIER ||
                        pre[n] == HANDLER_ORIENTED_FLYER) && now == 0) {
                expected_live--;
            }
            if (pre[n] == HANDLER_FORMATION_LEADER && now == HANDLER_LEADER_WRECK) {
                EXPECT_FALSE(leader_paid);
                leader_paid = true;
                expected_score += 700;
            }
        }
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            if (handler(n) == HANDLER_BOLT && f < 100) bolt_columns[0].insert(mem_read16(record(n) + ObjectRecord::X));
            if (handler(n) == HANDLER_BOLT && f > 110 && f < 200) bolt_columns[1].insert(mem_read16(record(n) + ObjectRecord::X));
            missiles += handler(n) == HANDLER_MISSILE && pre[n] != HANDLER_MISSILE;
        }
        if (f > 200) pods += records_of(HANDLER_MISSILE_POD);
        EXPECT_EQ(word(DATA_OBJECT_COUNTER), expected_live);
        EXPECT_EQ(word(DATA_STAGE_COUNTER), expected_kills);
        EXPECT_EQ(data(DATA_SCORE), expected_score);
    }
    EXPECT_TRUE(leader_paid) << "the leader was shot down";
    EXPECT_EQ(stars_shot + stars_out, 2) << "both stars gone";
    EXPECT_EQ(bolt_columns[0].size(), 1u) << "single shots: one column";
    EXPECT_EQ(bolt_columns[1].size(), 3u) << "triple shots: three columns";
    EXPECT_GT(missiles, 0) << "missiles fired";
    EXPECT_EQ(pods, 200) << "the pod on from field 201 on";
    EXPECT_EQ(missed_entries(), (std::set<u32>{MARKER_ROUTINE, HARMLESS_ROUTINE}));
    EXPECT_EQ(digest(also), before) << "memory outside the object system changed";
}

}  // namespace

