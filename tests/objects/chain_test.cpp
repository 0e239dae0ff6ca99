// The chain on the object bench: the builder (and its count of the free
// records first), the head's moves and turns, the segments following two
// updates behind, the order of threats and draws, hits on segments and
// heads in both table orders, and a chain that fills the whole table run
// with a slice end at every back-edge.
#include <algorithm>
#include <vector>

#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 HEAD_RIGHT_ERASE = 0x10ED92, HEAD_LEFT_ERASE = 0x10EFD2;
constexpr u32 SEGMENT_1_ERASE = 0x10F388, SEGMENT_2_ERASE = 0x10F79C;
constexpr u32 BODY_EVEN_HOOK = 0x105A30, BODY_ODD_HOOK = 0x105A3C;
constexpr u32 HEAD_EVEN_HOOK = 0x105B6C, HEAD_ODD_HOOK = 0x105B78;

u32 at(u16 x, u16 y) { return static_cast<u32>(x) << 16 | y; }
u16 x_of(u32 position) { return static_cast<u16>(position >> 16); }
u16 y_of(u32 position) { return static_cast<u16>(position); }

class ChainTest : public ObjectBench {
protected:
    void builder(u32 n, u16 x, u16 y, u16 count) {
        const u32 r = make_record(n, HANDLER_CHAIN_BUILDER, 0, 0);
        mem_write32(r + Chain::POSITION, at(x, y));
        mem_write16(r + Chain::COUNT, count);
    }
    // A chain written directly: the head in the first of `records`, then its
    // segments, all at `place` with histories there, linked in that order.
    void chain(const std::vector<u32>& records, u32 place, s16 vx = 6, s16 vy = 10) {
        for (size_t i = 0; i < records.size(); i++) {
            const u32 r = record(records[i]);
            for (u32 k = 0; k < ObjectRecord::SIZE; k += 4) mem_write32(r + k, 0);
            mem_write32(r + ObjectRecord::HANDLER, i == 0 ? HANDLER_CHAIN_HEAD : HANDLER_CHAIN_BODY);
            mem_write32(r + Chain::POSITION, place);
            mem_write16(r + Chain::BOX, i == 0 ? Chain::HEAD_BOX : Chain::BODY_BOX);
            mem_write32(r + Chain::HISTORY_1, place);
            mem_write32(r + Chain::HISTORY_2, place);
            if (i == 0) {
                mem_write16(r + Chain::VX, static_cast<u16>(vx));
                mem_write16(r + Chain::VY, static_cast<u16>(vy));
            } else {
                mem_write16(r + Chain::FRAME_TIMER, static_cast<u16>(10 - i));
            }
            mem_write32(r + Chain::LINK, i + 1 < records.size() ? record(records[i + 1]) + OBJECT_A1_BIAS : 0);
        }
    }
    u32 position(u32 n) { return r32(n, Chain::POSITION); }
    s16 vx(u32 n) { return static_cast<s16>(r16(n, Chain::VX)); }
    s16 vy(u32 n) { return static_cast<s16>(r16(n, Chain::VY)); }
    u32 link(u32 n) { return r32(n, Chain::LINK); }
    static u32 link_to(u32 n) { return record(n) + OBJECT_A1_BIAS; }
    u16 live() { return mem_read16(data(DATA_OBJECT_COUNTER)); }
    u16 kills() { return mem_read16(data(DATA_STAGE_COUNTER)); }
    u32 score() { return mem_read32(data(DATA_SCORE)); }
    void hit(u32 n) { mem_write8(record(n) + ObjectRecord::HIT, 1); }

    // The draws of the last frame (or call): {hook, A1 - 32 = the record}.
    struct Draw {
        u32 hook, record;
        bool operator==(const Draw&) const = default;
    };
    // The bench runs everything twice (straight and resumed): the second
    // run's draws, which must be the first's.
    std::vector<Draw> draws;
    void watch_draws() {
        seen_.clear();
        g_fake_ipol.draws.clear();
        g_fake_ipol.on_draw = [this](u32 hook) { seen_.push_back({hook, A1 - ObjectRecord::SIZE}); };
    }
    void settle_draws() {
        const size_t half = seen_.size() / 2;
        draws.assign(seen_.begin() + static_cast<long>(half), seen_.end());
        EXPECT_TRUE(std::equal(draws.begin(), draws.end(), seen_.begin())) << "the runs drew differently";
    }
    std::vector<Draw> seen_;
    // ThreatList owners of the last frame, as record numbers.
    std::vector<u32> threat_owners() {
        std::vector<u32> out;
        const u32 list = data(DATA_THREAT_LIST);
        for (u32 i = 0; i < mem_read16(list); i++) {
            const u32 owner = mem_read32(list + LIST_ENTRIES + i * ThreatEntry::SIZE + ThreatEntry::OWNER);
            out.push_back((owner - OBJECT_A1_BIAS - record(0)) / ObjectRecord::SIZE);
        }
        return out;
    }
    // The erase routines of the last frame's list.
    std::vector<u32> erase_routines() {
        std::vector<u32> out;
        const u32 list = mem_read32(data(DATA_ERASE_LIST));
        for (u32 i = 0; i < mem_read16(list); i++)
            out.push_back(mem_read32(list + 2 + i * EraseEntry::SIZE + EraseEntry::ROUTINE));
        return out;
    }
    bool is_body_hook(u32 hook) { return hook == BODY_EVEN_HOOK || hook == BODY_ODD_HOOK; }
    int body_draws() {
        int n = 0;
        for (const Draw& d : draws) n += is_body_hook(d.hook);
        return n;
    }
};

TEST_F(ChainTest, TheBuilderMakesAHeadAndNPlusOneSegmentsOnItsSpot) {
    struct Case {
        u16 count;
        std::vector<u32> records;  // head, then the segments (the builder sits in record 5)
        std::vector<u16> timers;
    } cases[] = {
        {0, {2, 3}, {2}},
        {4, {2, 3, 4, 6, 7, 8}, {10, 9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        builder(5, 120, 40, c.count);
        call_handler(5);
        EXPECT_EQ(A1, record(6)) << "the next record";
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "A4 restored";
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), 0u) << "the builder freed";
        for (size_t i = 0; i < c.records.size(); i++) {
            const u32 n = c.records[i];
            SCOPED_TRACE(n);
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), i == 0 ? HANDLER_CHAIN_HEAD : HANDLER_CHAIN_BODY);
            EXPECT_EQ(position(n), at(120, 40));
            EXPECT_EQ(r32(n, Chain::HISTORY_1), at(120, 40));
            EXPECT_EQ(r32(n, Chain::HISTORY_2), at(120, 40));
            EXPECT_EQ(r16(n, Chain::BOX), i == 0 ? 0x110Au : 0x0C14u);
            EXPECT_EQ(r16(n, ObjectRecord::HIT), 0u);
            EXPECT_EQ(link(n), i + 1 < c.records.size() ? link_to(c.records[i + 1]) : 0u);
            if (i == 0) {
                EXPECT_EQ(r32(n, Chain::VX), 0x0006000Au);
            } else {
                EXPECT_EQ(r16(n, Chain::FRAME), 0u);
                EXPECT_EQ(r16(n, Chain::FRAME_TIMER), c.timers[i - 1]);
            }
        }
        u32 parts = 0;
        for (u32 n = 2; n < OBJECT_COUNT; n++) parts += r32(n, ObjectRecord::HANDLER) != 0;
        EXPECT_EQ(parts, c.records.size()) << "nothing else written";
    }
}

// The guest takes n + 2 records without asking whether the table has
// them; the builder counts them first and waits while there are too few.
TEST_F(ChainTest, TheBuilderWaitsForEnoughFreeRecords) {
    struct Case {
        const char* what;
        u32 builder_record;
        u16 count;
        u32 free;  // free records from record 2 on (the rest taken)
        bool built;
    } cases[] = {
        {"5 free for a head and 5 segments", 10, 4, 5, false},
        {"6 free", 10, 4, 6, true},
        {"the whole table for a head and 57 segments", 1, 56, 58, true},
        {"one segment more than the table holds", 1, 57, 58, false},
        {"a count of 0xFFFF", 1, 0xFFFF, 58, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0x14);
        for (u32 n = 0, freed = 0; freed < c.free; n++)
            if (OBJECT_COUNT - 1 - n != c.builder_record) {
                mem_write32(record(OBJECT_COUNT - 1 - n), 0);
                freed++;
            }
        mem_write32(data(DATA_FREE_SLOT), record(2));
        mem_write16(data(DATA_OBJECT_COUNTER), 3);
        builder(c.builder_record, 100, 30, c.count);
        guard_beyond_table();
        call_handler(c.builder_record);
        EXPECT_EQ(A1, record(c.builder_record + 1));
        EXPECT_EQ(live(), 3u) << "the builder was counted when it was made";
        EXPECT_TRUE(beyond_table_intact());
        u32 chain_records = 0;
        for (u32 n = 2; n < OBJECT_COUNT; n++) {
            const u32 h = r32(n, ObjectRecord::HANDLER);
            chain_records += h == HANDLER_CHAIN_HEAD || h == HANDLER_CHAIN_BODY;
        }
        if (c.built) {
            EXPECT_EQ(chain_records, c.count + 2u);
            EXPECT_EQ(r32(c.builder_record, ObjectRecord::HANDLER), 0u);
            continue;
        }
        EXPECT_EQ(chain_records, 0u) << "nothing built";
        EXPECT_EQ(r32(c.builder_record, ObjectRecord::HANDLER), HANDLER_CHAIN_BUILDER) << "the builder stays";
        // Once a record more is free, the next run builds.
        if (c.free < 58) {
            for (u32 n = 2; n < OBJECT_COUNT; n++)
                if (r32(n, ObjectRecord::HANDLER) == 0x14) {
                    mem_write32(record(n), 0);
                    break;
                }
            call_handler(c.builder_record);
            EXPECT_EQ(r32(c.builder_record, ObjectRecord::HANDLER), 0u) << "built on the retry";
        }
    }
}

TEST_F(ChainTest, TheHeadRunsAcrossAndStepsAtTheTurns) {
    struct Case {
        const char* what;
        u16 x, y;
        s16 vx, vy;
        u16 x_after, y_after;
        s16 vx_after, vy_after;
    } cases[] = {
        {"on its way right", 100, 50, 6, 10, 106, 50, 6, 10},
        {"at an odd column", 101, 50, 6, 10, 107, 50, 6, 10},
        {"330 + 6 = 336: turns left, stored at 336", 330, 50, 6, 10, 336, 60, -6, 10},
        {"the next frame: back to 330", 336, 60, -6, 10, 330, 60, -6, 10},
        {"340 - 6 = 334: no turn", 340, 50, -6, 10, 334, 50, -6, 10},
        {"34 - 6 = 28: turns right", 34, 50, -6, -10, 28, 40, 6, -10},
        {"38 - 6 = 32: no turn", 38, 50, -6, 10, 32, 50, -6, 10},
        {"a turn at y 210 down: vy reverses, y stays", 330, 210, 6, 10, 336, 210, -6, -10},
        {"a turn at y 205 down: 215 is taken", 330, 205, 6, 10, 336, 215, -6, 10},
        {"a turn at y 20 up: 10 is out", 30, 20, -6, -10, 24, 20, 6, 10},
        {"a turn at y 25 up: 15 is taken", 30, 25, -6, -10, 24, 15, 6, -10},
        {"made beyond the right turn: turns in every frame", 400, 100, -6, 10, 394, 110, -6, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chain({10}, at(c.x, c.y), c.vx, c.vy);
        mem_write32(record(10) + Chain::HISTORY_1, at(1, 2));
        watch_draws();
        const u32 list = mem_read32(data(DATA_ERASE_WRITE));
        call_handler(10);
        settle_draws();
        EXPECT_EQ(position(10), at(c.x_after, c.y_after));
        EXPECT_EQ(vx(10), c.vx_after);
        EXPECT_EQ(vy(10), c.vy_after);
        EXPECT_EQ(r32(10, Chain::HISTORY_1), at(c.x, c.y));
        EXPECT_EQ(r32(10, Chain::HISTORY_2), at(1, 2));
        EXPECT_EQ(A1, record(11));
        // Its threat, and its image by the sign of vx in this very frame.
        ASSERT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES + ThreatEntry::SIZE);
        const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
        EXPECT_EQ(mem_read32(threat), at(c.x_after, c.y_after));
        EXPECT_EQ(mem_read16(threat + ThreatEntry::W), 0x110Au);
        EXPECT_EQ(mem_read32(threat + ThreatEntry::OWNER), link_to(10));
        const u32 destination = PLANE_A + c.y_after * PLANE_LINE_BYTES + c.x_after;
        ASSERT_EQ(erase_end, list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list), destination & ~1u);
        EXPECT_EQ(mem_read32(list + 4), c.vx_after < 0 ? HEAD_LEFT_ERASE : HEAD_RIGHT_ERASE);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0], (Draw{c.x_after & 1 ? HEAD_ODD_HOOK : HEAD_EVEN_HOOK, record(10)}));
        EXPECT_EQ(g_fake_ipol.draws[0].a0, destination);
    }
}

// Each segment takes the place its predecessor had two updates earlier
// (the first the head's, 5 lines up); the last segment is listed and drawn
// first, the head last; the segments change images every 8 frames, a frame
// apart.
TEST_F(ChainTest, SegmentsFollowTwoUpdatesBehind) {
    builder(10, 300, 30, 2);  // head 2, segments 3, 4, 5
    frame();
    std::vector<std::vector<u32>> places(4);  // [part][frame]
    auto before = [&places](u32 part, int f) { return f < 0 ? at(300, 30) : places[part][f]; };
    for (int f = 0; f < 24; f++) {
        SCOPED_TRACE(f);
        watch_draws();
        frame();
        settle_draws();
        places[0].push_back(position(2));
        for (u32 k = 1; k < 4; k++) {
            u32 want = before(k - 1, f - 2);
            if (k == 1) want = (want & 0xFFFF0000u) | static_cast<u16>(want - 5);
            EXPECT_EQ(position(2 + k), want) << "segment " << k;
            places[k].push_back(position(2 + k));
        }
        EXPECT_EQ(threat_owners(), (std::vector<u32>{5, 4, 3, 2}));
        ASSERT_EQ(draws.size(), 4u);
        for (u32 k = 0; k < 4; k++) {
            EXPECT_EQ(draws[k].record, record(5 - k));
            EXPECT_EQ(is_body_hook(draws[k].hook), k < 3);
        }
        // Timers 6, 5, 4 at the build: segment k shows frame 2 from the
        // frame its timer first runs out, for 8 frames.
        const std::vector<u32> erases = erase_routines();
        ASSERT_EQ(erases.size(), 4u);
        for (u32 k = 1; k < 4; k++) {
            const int first_change = 6 - static_cast<int>(k);
            const bool second = f >= first_change && (f - first_change) / 8 % 2 == 0;
            EXPECT_EQ(erases[3 - k], second ? SEGMENT_2_ERASE : SEGMENT_1_ERASE) << "segment " << k;
        }
    }
    EXPECT_NE(x_of(position(2)), 300) << "the head moved";
    EXPECT_TRUE(guards_intact());
}

// A hit segment becomes a head leading the segments behind it; whether it
// is drawn once more as a segment in the frame of the hit depends on
// whether its own handler runs before its predecessor's update.
TEST_F(ChainTest, AHitSegmentSplitsTheChain) {
    struct Case {
        const char* what;
        std::vector<u32> records;  // head, segments 1, 2, 3
        int body_draws_in_hit_frame;
    } cases[] = {
        {"the table in chain order: drawn once more as a segment", {2, 3, 4, 5}, 3},
        {"the table in reverse: cut and not drawn", {12, 11, 10, 9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        chain(c.records, at(200, 60), 6, 10);
        for (int f = 0; f < 8; f++) frame();
        const u32 s2 = c.records[2];
        const u32 place = position(s2), old = r32(s2, Chain::HISTORY_2);
        const u32 h1 = r32(s2, Chain::HISTORY_1);
        mem_write16(data(DATA_OBJECT_COUNTER), 1);
        mem_write32(data(DATA_SCORE), 1000);
        hit(s2);
        watch_draws();
        frame();
        settle_draws();
        EXPECT_EQ(body_draws(), c.body_draws_in_hit_frame);
        EXPECT_EQ(score(), 1010u);
        EXPECT_EQ(live(), 2u);
        EXPECT_EQ(r32(s2, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
        EXPECT_EQ(r16(s2, Chain::BOX), 0x110Au);
        EXPECT_EQ(r16(s2, ObjectRecord::HIT), 0u);
        EXPECT_EQ(vy(s2), 10);
        if (c.body_draws_in_hit_frame == 1) {
            // Not moved since it turned into a head, and its histories.
            EXPECT_EQ(position(s2), place + 15);
            EXPECT_EQ(r32(s2, Chain::HISTORY_1), h1 + 5);
            EXPECT_EQ(r32(s2, Chain::HISTORY_2), old + 5);
        }
        EXPECT_EQ(vx(s2), -6) << "against its last horizontal direction";
        // From the next frame on two chains: the head with segment 1, the
        // new head with segment 3.
        watch_draws();
        frame();
        settle_draws();
        EXPECT_EQ(link(c.records[1]), 0u) << "cut";
        EXPECT_EQ(link(c.records[0]), link_to(c.records[1]));
        EXPECT_EQ(link(s2), link_to(c.records[3]));
        EXPECT_EQ(body_draws(), 2);
        EXPECT_EQ(draws.size(), 4u);
        EXPECT_EQ(live(), 2u);
        EXPECT_TRUE(guards_intact());
    }
}

// A hit head hands the lead to the segment behind it and explodes: +50, a
// kill; the chain stays one live enemy while a segment takes over and is
// gone when none does. The new head moves and draws the chain in the frame
// of the hit only when its record comes later in the table.
TEST_F(ChainTest, AHitHeadHandsOverTheLeadOrEndsTheChain) {
    struct Case {
        const char* what;
        std::vector<u32> records;
        u16 y;
        int draws_in_hit_frame;
        u16 live_after;
    } cases[] = {
        {"a follower later in the table", {2, 3, 4}, 80, 2, 1},
        {"a follower earlier in the table", {12, 11, 10}, 80, 0, 1},
        {"no follower", {7}, 80, 0, 0},
        {"no follower at y 10: the cell's y borrows from x", {7}, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        chain(c.records, at(150, c.y), -6, -10);
        for (int f = 0; f < 4; f++) frame();
        const u32 h = c.records[0];
        const u32 place = position(h);
        mem_write16(data(DATA_OBJECT_COUNTER), 1);
        mem_write16(data(DATA_STAGE_COUNTER), 7);
        mem_write32(data(DATA_SCORE), 1000);
        u32 follower_place = 0, follower_h1 = 0;
        if (c.records.size() > 1) {
            follower_place = position(c.records[1]);
            follower_h1 = r32(c.records[1], Chain::HISTORY_1);
        }
        hit(h);
        watch_draws();
        frame();
        settle_draws();
        EXPECT_EQ(score(), 1050u);
        EXPECT_EQ(kills(), 8u);
        EXPECT_EQ(live(), c.live_after);
        EXPECT_EQ(r32(h, ObjectRecord::HANDLER), HANDLER_DYING);
        EXPECT_EQ(position(h), place - 0x0007000Eu) << "the explosion's cell";
        EXPECT_EQ(static_cast<int>(draws.size()), c.draws_in_hit_frame);
        if (c.records.size() == 1) continue;
        const u32 f = c.records[1];
        EXPECT_EQ(r32(f, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
        EXPECT_EQ(vx(h), 6) << "reversed in the old head";
        EXPECT_EQ(r16(f, Chain::BOX), 0x110Au);
        if (c.draws_in_hit_frame == 0) {
            EXPECT_EQ(vx(f), 6);
            EXPECT_EQ(vy(f), -10);
            EXPECT_EQ(position(f), follower_place + 15);
            EXPECT_EQ(r32(f, Chain::HISTORY_1), follower_h1 + 5);
        } else {
            EXPECT_EQ(draws.back(), (Draw{x_of(position(f)) & 1 ? HEAD_ODD_HOOK : HEAD_EVEN_HOOK, record(f)}));
            EXPECT_EQ(position(f), at(x_of(follower_place) + 6, y_of(follower_place) + 15));
        }
        watch_draws();
        frame();
        settle_draws();
        EXPECT_EQ(draws.size(), 3u) << "the segment, the new head, the explosion";
        EXPECT_EQ(body_draws(), 1);
        EXPECT_EQ(live(), 1u);
    }
}

// A chain as long as the table holds (57 segments behind the head, records
// 2 to 59), run through the frame passes with a slice end at every
// back-edge, split deep down and beheaded: every level of the body update
// resumes from guest state.
TEST_F(ChainTest, AChainFillingTheTableRunsWithSliceEnds) {
    builder(1, 60, 40, 56);
    frame();
    ASSERT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
    for (u32 n = 3; n < OBJECT_COUNT; n++) ASSERT_EQ(r32(n, ObjectRecord::HANDLER), HANDLER_CHAIN_BODY) << n;
    for (int f = 0; f < 40; f++) {
        SCOPED_TRACE(f);
        if (f == 12) hit(45);
        if (f == 20) hit(2);
        watch_draws();
        frame();
        settle_draws();
        size_t parts = 0;
        for (const Draw& d : draws) parts += d.hook != 0x105838;
        EXPECT_EQ(parts, f < 20 ? 58u : 57u) << "one draw per part";
        EXPECT_EQ(mem_read16(data(DATA_THREAT_LIST)), parts);
    }
    EXPECT_EQ(r32(45, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
    EXPECT_EQ(link(44), 0u);
    EXPECT_EQ(r32(3, ObjectRecord::HANDLER), HANDLER_CHAIN_HEAD);
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0u) << "exploded and freed";
    EXPECT_TRUE(guards_intact());
}

}  // namespace
