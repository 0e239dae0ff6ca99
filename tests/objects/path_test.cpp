// Path movement: the PathFlyer's step through PathTable with its bounds and
// end, the silent free, the destroy with score and its position borrow,
// the LoopingFlyer's restart and its five hits, and the DroppingFlyer's
// first hit.
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 TABLE_ANIMATION = 0x2E5002;  // one entry, the probe's image
constexpr u16 PATH = 0x0400;               // where the tests write their paths

class Paths : public ObjectBench {
protected:
    // One probe entry serves every frame. The counter starts at 10 so that a free or a destroy
    // reads 9.
    void SetUp() override {
        ObjectBench::SetUp();
        probe_table(TABLE_ANIMATION, 1);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
    // Record n: handler, at x, y with box height h, on the path of `steps`
    // (dx, dy pairs written at PATH) ending after them, worth 70 points.
    void flyer(u32 n, u32 handler, u16 x, u16 y, u8 h, std::initializer_list<std::pair<s8, s8>> steps) {
        // The box packs width 8 in the high byte and h in the low one, e.g. 8 << 8 | 10 = 0x080A.
        const u32 r = make_record(n, handler, x, y, static_cast<u16>(8 << 8 | h));
        u32 at = PATH_TABLE + PATH;
        for (const auto& [dx, dy] : steps) {
            mem_write8(at++, static_cast<u8>(dx));
            mem_write8(at++, static_cast<u8>(dy));
        }
        mem_write16(r + PathMover::POSITION, PATH);
        // Two bytes per step, so two steps end at PATH + 4.
        mem_write16(r + PathMover::END, static_cast<u16>(PATH + 2 * steps.size()));
        mem_write16(r + ObjectRecord::DAMAGE, 70);
        // A negative frame timer (0x80) holds the animation.
        mem_write8(r + ObjectRecord::FRAME_TIMER, 0x80);
        mem_write32(r + ObjectRecord::BANK, TABLE_ANIMATION);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    bool drawn() { return erase_end != mem_read32(data(DATA_ERASE_WRITE)); }
};

TEST_F(Paths, AStepIsDrawnWithinTheBoundsAndFreesTheObjectBeyondThem) {
    struct Case {
        const char* what;
        u16 x, y;
        u8 h;
        s8 dx, dy;
        bool kept;
    } cases[] = {
        {"x 342 is drawn", 340, 50, 8, 2, 0, true},
        {"x 343 frees", 341, 50, 8, 2, 0, false},
        {"below column 0 frees", 1, 50, 8, -2, 0, false},
        {"y 0 is drawn", 100, 1, 8, 0, -1, true},
        {"y -1 frees", 100, 0, 8, 0, -1, false},
        {"y + height 271 is drawn", 100, 260, 10, 0, 1, true},
        {"y + height 272 frees", 100, 261, 10, 0, 1, false},
    };
    // The PathFlyer's right bound is x 342, ten less than the OrientedFlyer's 352. The step
    // updates x and the position whether or not the record is then freed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flyer(5, HANDLER_PATH_FLYER, c.x, c.y, c.h, {{c.dx, c.dy}, {0, 0}});
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        EXPECT_EQ(r16(5, ObjectRecord::X), static_cast<u16>(c.x + c.dx));
        EXPECT_EQ(r16(5, PathMover::POSITION), PATH + 2);
        EXPECT_EQ(drawn(), c.kept);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), c.kept ? HANDLER_PATH_FLYER : 0u);
        EXPECT_EQ(live(), c.kept ? 10 : 9);
        // Reset for the next case, since a free took the counter to 9.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
}

TEST_F(Paths, APathFlyerFollowsItsStepsAndIsFreedUndrawnAtTheEnd) {
    // After the two steps, x is 100 + 3 - 1 = 102 and y is 100 - 2 + 4 = 102.
    flyer(5, HANDLER_PATH_FLYER, 100, 100, 8, {{3, -2}, {-1, 4}});
    call_handler(5);
    call_handler(5);
    EXPECT_EQ(r16(5, ObjectRecord::X), 102);
    EXPECT_EQ(r16(5, ObjectRecord::Y), 102);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(pixel(PLANE_A, 102, 102), 90);
    call_handler(5);  // position = end: the step there is never taken
    EXPECT_EQ(r32(5, ObjectRecord::HANDLER), 0u);
    EXPECT_FALSE(drawn());
    EXPECT_EQ(A1, record(6));
    EXPECT_EQ(live(), 9);
    EXPECT_EQ(r16(5, ObjectRecord::X), 102);
}

TEST_F(Paths, ADestroyPaysThePointsAndMovesTheCellWithABorrowFromX) {
    struct Case {
        u16 y;
        u16 x_after, y_after;
    } cases[] = {{50, 98, 47}, {3, 98, 0}, {2, 97, 0xFFFF}, {1, 97, 0xFFFE}, {0, 97, 0xFFFD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        flyer(5, HANDLER_PATH_FLYER, 100, c.y, 8, {{1, 1}});
        mem_write8(record(5) + ObjectRecord::HIT, 1);
        mem_write32(data(DATA_SCORE), 1000);
        // The destroy is expected to raise the stage counter from 4 to 5.
        mem_write16(data(DATA_STAGE_COUNTER), 4);
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_DYING);
        EXPECT_EQ(r16(5, ObjectRecord::X), c.x_after);
        EXPECT_EQ(r16(5, ObjectRecord::Y), c.y_after);
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1070u);
        EXPECT_EQ(live(), 9);
        EXPECT_EQ(mem_read16(data(DATA_STAGE_COUNTER)), 5);
        EXPECT_FALSE(drawn());
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
}

TEST_F(Paths, ALoopingFlyerRestartsAndTakesFiveHits) {
    flyer(5, HANDLER_LOOPING_FLYER, 100, 100, 8, {{2, 0}, {2, 0}});
    // The word after the last step holds the position to restart at, PATH + 2.
    mem_write16(PATH_TABLE + PATH + 4, PATH + 2);  // the restart position at the end
    std::vector<u16> xs;
    // Trace: the steps at PATH and PATH + 2 give 102 and 104. From then on each call finds the
    // position at END, restarts at PATH + 2 and takes that step in the same call, adding 2 and
    // ending at PATH + 4 again.
    for (int f = 0; f < 5; f++) {
        call_handler(5);
        xs.push_back(r16(5, ObjectRecord::X));
    }
    EXPECT_EQ(xs, (std::vector<u16>{102, 104, 106, 108, 110}));
    EXPECT_EQ(r16(5, PathMover::POSITION), PATH + 4);
    // Four hits keep it looping; five destroy it.
    for (u8 hits : {4, 5}) {
        SCOPED_TRACE(hits);
        mem_write8(record(5) + ObjectRecord::HIT, hits);
        call_handler(5);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), hits < 5 ? HANDLER_LOOPING_FLYER : HANDLER_DYING);
    }
}

TEST_F(Paths, ADroppingFlyerFollowsItsPathUntilItsFirstHitThenFalls) {
    flyer(5, HANDLER_DROPPING_FLYER, 100, 100, 8, {{1, 1}, {1, 1}});
    call_handler(5);
    EXPECT_EQ(r16(5, ObjectRecord::X), 101);
    EXPECT_TRUE(drawn());
    mem_write8(record(5) + ObjectRecord::HIT, 1);
    mem_write32(record(5) + 20, 0x12345678);
    mem_write32(data(DATA_SCORE), 0);
    call_handler(5);  // on into the FallingFlyer, which falls in this frame
    EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_FALLING_FLYER);
    EXPECT_EQ(r8(5, ObjectRecord::HIT), 0);
    EXPECT_EQ(r16(5, FallingFlyer::DAMAGE), 0) << "the hit that stops it is no damage";
    EXPECT_EQ(r16(5, FallingFlyer::SPEED), 0);
    EXPECT_EQ(r16(5, FallingFlyer::GRAVITY_TIMER), 1) << "2, counted once";
    // The hit that turns it into a FallingFlyer pays the 70 points, even though the FallingFlyer's
    // damage starts at 0.
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 70u);
    EXPECT_EQ(r16(5, ObjectRecord::X), 101) << "no step";
    EXPECT_EQ(r16(5, ObjectRecord::Y), 101);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(A1, record(6));
}

}  // namespace
