// The pointer device (movement, clamping, signals, SS_PT) and the graphics
// cursor (pattern, colour, resolution, blink) over whole fields.
#include "tests/devices/video_fixture.h"

namespace {

class Pointer : public VideoTest {
protected:
    Os9Process* p_ = nullptr;

    void SetUp() override {
        VideoTest::SetUp();
        p_ = catch_signals();
        ASSERT_NE(p_, nullptr);
    }
    static u32 ptr_setstat(u32 fn, u32 d3 = 0) {
        g_cpu.d[2] = fn;
        g_cpu.d[3] = d3;
        return video_ptr_setstat(SS_PT);
    }
    // Runs one field with this input; returns the signals it queued.
    u32 step(s32 dx, s32 dy, s32 b1 = 0, s32 b2 = 0) {
        g_pointer_input = PointerInput{dx, dy, b1, b2};
        p_->queued_count = 0;
        field(false);
        return p_->queued_count;
    }
};

TEST_F(Pointer, MovesAreClampedAndStillSignal) {
    EXPECT_EQ(step(0, 0), 0u) << "nothing armed";
    EXPECT_EQ(g_pointer.x, 384);
    EXPECT_EQ(g_pointer.y, 240);
    ASSERT_EQ(ptr_setstat(1, 0x00AB), 0u);
    EXPECT_EQ(g_pointer.signal_pid, 1);
    EXPECT_EQ(step(0, 0), 0u) << "no input, no signal";
    ASSERT_EQ(ptr_setstat(3, 4u << 16 | 479), 0u);
    EXPECT_EQ(step(-10, 6), 1u) << "a clamped move is still a move";
    EXPECT_EQ(p_->signal_queue[0], 0xABu);
    EXPECT_EQ(g_pointer.x, 0);
    EXPECT_EQ(g_pointer.y, 479);
    ASSERT_EQ(ptr_setstat(2), 0u);
    EXPECT_EQ(step(5, 5), 0u) << "disarmed";
}

TEST_F(Pointer, ButtonPressHoldAndReleaseSignalOnChangesOnly) {
    ASSERT_EQ(ptr_setstat(1, 0x42), 0u);
    EXPECT_EQ(step(0, 0, 1, 0), 1u) << "press";
    EXPECT_EQ(step(0, 0, 1, 0), 0u) << "hold";
    EXPECT_EQ(step(0, 0, 0, 0), 1u) << "release";
    EXPECT_EQ(step(0, 0, 0, 1), 1u) << "button 2";
    g_cpu.d[2] = 0;
    EXPECT_EQ(video_ptr_getstat(SS_PT), 0u);
    EXPECT_EQ(g_cpu.d[0], 0x8002u);
    // Changes while nothing is armed still update the last states.
    ASSERT_EQ(ptr_setstat(2), 0u);
    step(0, 0, 1, 1);
    ASSERT_EQ(ptr_setstat(1, 0x42), 0u);
    EXPECT_EQ(step(0, 0, 1, 1), 0u);
}

TEST_F(Pointer, PositionIsSetUnclampedAndClampedByTheNextField) {
    ASSERT_EQ(ptr_setstat(3, 0x03000200), 0u);
    g_cpu.d[2] = 0;
    ASSERT_EQ(video_ptr_getstat(SS_PT), 0u);
    EXPECT_EQ(g_cpu.d[1], 0x03000200u) << "(768, 512) until the next field";
    step(0, 0);
    ASSERT_EQ(video_ptr_getstat(SS_PT), 0u);
    EXPECT_EQ(g_cpu.d[1], (767u << 16) | 479);
    ASSERT_EQ(ptr_setstat(3, 0xFFF0FFF0), 0u);
    step(0, 0);
    EXPECT_EQ(g_pointer.x, 0);
    EXPECT_EQ(g_pointer.y, 0);
    // Functions and codes the pointer does not serve.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ptr_setstat(4), 0u);
    EXPECT_EQ(ptr_setstat(5), 208u);
    g_cpu.d[2] = 1;
    EXPECT_EQ(video_ptr_setstat(0x58), 208u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PTR setstat 59 fn 5"), std::string::npos) << log;
    EXPECT_NE(log.find("PTR setstat 58 fn 1"), std::string::npos) << log;
}

using Cursor = VideoTest;

TEST_F(Cursor, BlinkWordsDecideTheFieldsItIsDrawnIn) {
    mem_write16(0x9000, 0x8000);
    gc(3, 0, 16u << 16 | 1, 1, 0x9000);  // one pixel, resolution 1
    gc(4, 0x80800000);                    // full red
    gc(0, 100u << 16 | 100);              // frame line 50
    gc(1);
    struct Case {
        u16 blink;
        int drawn;  // of the fields counted 1-48
    };
    for (const Case c : {Case{0x0101, 24}, Case{0x8101, 48}, Case{0x0100, 48}, Case{0x0302, 35}}) {
        SCOPED_TRACE(c.blink);
        g_video_field.field_count = 0;
        gc(6, c.blink);
        int drawn = 0;
        for (int i = 0; i < 48; i++) {
            field();
            drawn += pixel(100, 50) == 0xFF0000u;
            // 0x0101: fields counted 1-11 and 24-35 drawn, 12-23 hidden.
            if (c.blink == 0x0101 && (i == 10 || i == 11)) {
                EXPECT_EQ(pixel(100, 50) != 0, i == 10);
            }
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(Cursor, PatternColourResolutionAndClipping) {
    // Rows 0-3: bits 15 and 0 (the row's first and last pixel).
    for (u32 i = 0; i < 4; i++) mem_write16(0x9000 + i * 4, 0x8001);
    mem_write16(0x9002, 0xFFFF);  // second word of each 32-pixel row, never read
    gc(4, 0x00008080);            // half-intensity green and blue
    gc(1);

    // Resolution 0: two output pixels per bit; rows two half lines apart.
    gc(3, 0, 32u << 16 | 4, 0, 0x9000);
    gc(0, 10u << 16 | 20);
    field();
    for (int y : {10, 11, 12, 13}) {
        EXPECT_EQ(pixel(10, y), 0x007F7Fu) << y;
        EXPECT_EQ(pixel(11, y), 0x007F7Fu) << y;
        EXPECT_EQ(pixel(12, y), 0u) << "bit 14 is clear";
        EXPECT_EQ(pixel(40, y), 0x007F7Fu) << "bit 0";
        EXPECT_EQ(pixel(42, y), 0u) << "only 16 pattern pixels";
    }
    EXPECT_EQ(pixel(10, 14), 0u);

    // Resolution 2: one pixel per bit, a row per half line: 4 rows on 2 lines.
    gc(3, 0, 16u << 16 | 4, 2, 0x9000);
    gc(5, 0xFFFF0000u | 2);  // origin (-1, 2)
    gc(0, 3u << 16 | 40);    // x0 = 2, y0 = 42
    field();
    EXPECT_EQ(pixel(2, 21), 0x007F7Fu);
    EXPECT_EQ(pixel(17, 22), 0x007F7Fu);
    EXPECT_EQ(pixel(3, 21), 0x007F7Fu) << "the odd row (all bits) shares line 21 with row 0";
    EXPECT_EQ(pixel(3, 22), 0u);
    EXPECT_EQ(pixel(2, 23), 0u);

    // A pattern that starts at x0 = -4 draws what lies at 0 and above.
    gc(5, 0);
    gc(0, 0xFFFC0000u | 100);
    mem_write16(0x9000, 0xFFFF);
    gc(3, 0, 16u << 16 | 1, 1, 0x9000);
    field();
    EXPECT_EQ(pixel(0, 50), 0x007F7Fu);
    EXPECT_EQ(pixel(11, 50), 0x007F7Fu);
    EXPECT_EQ(pixel(12, 50), 0u);
}

}  // namespace
