// The triple-shot upgrade in play on the stage fixture: the real play frame
// routine polls the real pointer device within the play pointer bounds, so
// after func_106484 neither the pointer nor the ship that follows it can
// reach beyond 104-608 pointer units (52-304 pixels), where before they
// reached 64-646.
#include "tests/top_level/stage_bench.h"

namespace {

class UpgradeStage : public StageBench {
protected:
    void SetUp() override {
        StageBench::SetUp();
        play_with_ship();
    }
    // Two play frames with the pointer pushed to (x, 360): the first moves
    // the device pointer, the ship takes it in the second.
    void push_to(s32 x) {
        pointer(x, 360, false);
        play_frames(2);
    }
    static s32 pointer_x() { return static_cast<s32>(mem_read32(DATA_A6 + DATA_POINTER_X)); }
    static u16 ship_x() { return static_cast<u16>(mem_read16(record(0) + ObjectRecord::X)); }
};

TEST_F(UpgradeStage, TheTripleShotNarrowsWhereThePointerAndTheShipCanGo) {
    struct Limits {
        s32 low, high;
    };
    const auto reach = [this]() {
        Limits seen{};
        push_to(0);
        seen.low = pointer_x();
        EXPECT_EQ(ship_x(), seen.low / 2);
        push_to(767);
        seen.high = pointer_x();
        EXPECT_EQ(ship_x(), seen.high / 2);
        return seen;
    };
    const Limits single = reach();
    EXPECT_EQ(single.low, 64);
    EXPECT_EQ(single.high, 646);

    call(0x106484, 0, 0, {}, REGS_D0_D1);
    EXPECT_EQ(mem_read32(record(0) + PlayerShip::WEAPON), 0xA0u);
    const Limits triple = reach();
    EXPECT_EQ(triple.low, 104);
    EXPECT_EQ(triple.high, 608);
}

}  // namespace
