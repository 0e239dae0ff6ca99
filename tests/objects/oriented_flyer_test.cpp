// The OrientedFlyer (handler 0x10E2): three-byte path steps whose third
// byte picks the image within the animation frame, two hits that add up,
// its bounds (x up to 352), a path whose end the steps of 3 miss, and an
// action run while the facing word lies on the guest stack.
#include <array>

#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

// The frame word steps by 12 and is multiplied by 8, so frame 12 starts 96 bytes into TABLE; the
// 24 written just before the table is the frame value at which the animation wraps back to 0.
constexpr u32 TABLE = 0x2E5002;  // two frames of eight entries; the length word says 24
constexpr u16 PATH = 0x0400;

class OrientedFlyer : public ObjectBench {
protected:
    // Sixteen probe entries cover both frames. The counter starts at 10 so that a free or a
    // destroy reads 9. The draw hook keeps A5, the entry the handler drew, for the tests to
    // compare with TABLE.
    void SetUp() override {
        ObjectBench::SetUp();
        probe_table(TABLE, 16);
        mem_write16(TABLE - 2, 24);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        g_fake_ipol.on_draw = [this](u32) { drawn_entry = A5; };
    }
    // Record n at x, y (box 8 x h) on the path of `steps` {dx, dy, facing},
    // ending after them; animation held (timer negative), worth 40 points.
    void flyer(u32 n, u16 x, u16 y, u8 h, std::initializer_list<std::array<s8, 3>> steps) {
        const u32 r = make_record(n, HANDLER_ORIENTED_FLYER, x, y);
        // Width and height are written as separate bytes here, the same 8 x h box that the Paths
        // fixture packs as one word.
        mem_write8(r + ObjectRecord::BOX_W, 8);
        mem_write8(r + ObjectRecord::BOX_H, h);
        // Each step is three bytes at PATH_TABLE + PATH: dx, dy, then the facing offset added to
        // the frame's base.
        u32 at = PATH_TABLE + PATH;
        for (const auto& step : steps)
            for (s8 b : step) mem_write8(at++, static_cast<u8>(b));
        mem_write16(r + PathMover::POSITION, PATH);
        // Three bytes per step, so four steps end at PATH + 12.
        mem_write16(r + PathMover::END, static_cast<u16>(PATH + 3 * steps.size()));
        mem_write8(r + ObjectRecord::FRAME_TIMER, 0x80);
        mem_write16(r + ObjectRecord::DAMAGE, 40);
        mem_write32(r + ObjectRecord::BANK, TABLE);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    // A draw appends to the erase list, so its write pointer moves away from erase_end only when
    // the handler drew.
    bool drawn() { return erase_end != mem_read32(data(DATA_ERASE_WRITE)); }
    u32 drawn_entry = 0;  // A5 at the draw hook
};

TEST_F(OrientedFlyer, TheFacingBytePicksTheEntryWithinTheFrame) {
    // Trace: x is 100+1+1+1+0 = 103 and y is 60+0+1+0+1 = 62. With frame 12 held by the negative
    // timer, the entries are 96+0, 96+12, 96+84 and 96+36.
    flyer(5, 100, 60, 8, {{1, 0, 0}, {1, 1, 12}, {1, 0, 84}, {0, 1, 36}});
    mem_write16(record(5) + ObjectRecord::FRAME, 12);
    std::vector<u32> entries;
    for (int f = 0; f < 4; f++) {
        drawn_entry = 0;
        call_handler(5);
        // Every handler call returns with A1 moved on to the next record, here record 6.
        EXPECT_EQ(A1, record(6));
        entries.push_back(drawn_entry - TABLE);
    }
    EXPECT_EQ(entries, (std::vector<u32>{96, 108, 180, 132})) << "frame 12 x 8 + facing";
    EXPECT_EQ(r16(5, ObjectRecord::X), 103);
    EXPECT_EQ(r16(5, ObjectRecord::Y), 62);
    EXPECT_EQ(r16(5, PathMover::POSITION), PATH + 12);
    EXPECT_EQ(pixel(PLANE_A, 103, 62), 90);
    const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
    // The last call appended exactly one ThreatEntry, at the flyer's final x, owned by the
    // record's address plus OBJECT_A1_BIAS.
    EXPECT_EQ(threat_end, threat + ThreatEntry::SIZE);
    EXPECT_EQ(mem_read16(threat + ThreatEntry::X), 103);
    EXPECT_EQ(mem_read32(threat + ThreatEntry::OWNER), record(5) + OBJECT_A1_BIAS);
}

TEST_F(OrientedFlyer, AnimatesInFramesOfEightEntries) {
    flyer(5, 100, 60, 8, {{0, 0, 24}, {0, 0, 24}, {0, 0, 24}, {0, 0, 24}});
    // With the timer at 1 and period 2, the frame advances on the first and third calls: 0 to 12,
    // then 12 to 24. That equals the length word and wraps to 0, so facing 24 gives 96+24 and then
    // 0+24.
    mem_write8(record(5) + ObjectRecord::FRAME_TIMER, 1);
    mem_write8(record(5) + ObjectRecord::FRAME_PERIOD, 2);
    std::vector<u32> entries;
    for (int f = 0; f < 4; f++) {
        call_handler(5);
        entries.push_back(drawn_entry - TABLE);
    }
    EXPECT_EQ(entries, (std::vector<u32>{120, 120, 24, 24})) << "frames 12, 12, 0 (the length word 24), 0";
}

TEST_F(OrientedFlyer, TwoHitsDestroyItWithItsPoints) {
    // Hit 2 or 3 destroys it, while 0, 1 and 0x80 leave it flying. A destroy adds the 40 points,
    // drops the counter to 9, skips the draw and leaves HIT at 0xFF.
    for (u8 hit : {0, 1, 0x80, 2, 3}) {
        SCOPED_TRACE(hit);
        flyer(5, 100, 60, 8, {{1, 1, 0}});
        mem_write8(record(5) + ObjectRecord::HIT, hit);
        mem_write32(data(DATA_SCORE), 1000);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        const bool destroyed = hit == 2 || hit == 3;
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), destroyed ? HANDLER_DYING : HANDLER_ORIENTED_FLYER);
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), destroyed ? 1040u : 1000u);
        EXPECT_EQ(live(), destroyed ? 9 : 10);
        EXPECT_EQ(drawn(), !destroyed);
        EXPECT_EQ(r8(5, ObjectRecord::HIT), destroyed ? 0xFF : hit) << "hits are not cleared";
    }
}

TEST_F(OrientedFlyer, AStepIsDrawnWithinTheBoundsAndFreesItBeyondThem) {
    struct Case {
        const char* what;
        u16 x, y;
        u8 h;
        s8 dx, dy;
        bool kept;
    } cases[] = {
        {"x 352 is drawn", 350, 50, 8, 2, 0, true},
        {"x 353 frees", 351, 50, 8, 2, 0, false},
        {"below column 0 frees", 1, 50, 8, -2, 0, false},
        {"y 0 is drawn", 100, 1, 8, 0, -1, true},
        {"y -1 frees", 100, 0, 8, 0, -1, false},
        {"y + height 271 is drawn", 100, 260, 10, 0, 1, true},
        {"y + height 272 frees", 100, 261, 10, 0, 1, false},
    };
    // The bounds are checked after the step. x may reach 352, y may reach 0, and y plus the box
    // height may reach 271. Beyond them the record is freed with no points and no draw, yet the
    // path position has still advanced by 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second step keeps the path from ending after the first, so only the bounds decide.
        flyer(5, c.x, c.y, c.h, {{c.dx, c.dy, 0}, {0, 0, 0}});
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        EXPECT_EQ(drawn(), c.kept);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), c.kept ? HANDLER_ORIENTED_FLYER : 0u);
        EXPECT_EQ(live(), c.kept ? 10 : 9);
        EXPECT_EQ(r16(5, PathMover::POSITION), PATH + 3);
    }
}

TEST_F(OrientedFlyer, APathWhoseEndTheStepsMissRunsOnToABound) {
    // An END of PATH + 4 never equals a position that starts at PATH and grows by 3 (PATH + 3, +
    // 6, + 9). The path runs on and x grows by 100 per call until 400 lies past 352.
    flyer(5, 100, 60, 8, {{100, 0, 0}, {100, 0, 0}, {100, 0, 0}});
    mem_write16(record(5) + PathMover::END, PATH + 4);
    for (u16 x : {200, 300}) {
        call_handler(5);
        EXPECT_TRUE(drawn());
        EXPECT_EQ(r16(5, ObjectRecord::X), x);
    }
    call_handler(5);
    EXPECT_EQ(r16(5, PathMover::POSITION), PATH + 9) << "past the end";
    EXPECT_EQ(r32(5, ObjectRecord::HANDLER), 0u) << "x 400 frees it";
    EXPECT_FALSE(drawn());
}

TEST_F(OrientedFlyer, AnActionRunsWithTheFacingWordStillPushed) {
    // Timer 1 makes the action due on this call. ACTION_SHOT_4 puts an enemy shot in record 2 at x
    // 101, and the draw still uses facing 60 with frame 0, the entry at TABLE + 60.
    flyer(5, 100, 60, 8, {{0, 0, 60}});
    mem_write16(record(5) + EnemyAction::WORD, 0x0102);
    mem_write8(record(5) + EnemyAction::TIMER, 1);
    mem_write8(record(5) + EnemyAction::PERIOD, 9);
    mem_write16(record(5) + EnemyAction::OFFSET, ACTION_SHOT_4);
    call_handler(5);  // the bench checks the stack comes back where it was
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_ENEMY_SHOT);
    EXPECT_EQ(r16(2, ObjectRecord::X), 101);
    EXPECT_EQ(drawn_entry, TABLE + 60) << "the facing popped after the action";
}

}  // namespace
