// The display control driver: a 68000 program makes a table of SS_DC, SS_GC
// and SS_PT calls on a video path through the kernel; each outcome is
// checked against the rows below. Then the table edges that need a direct
// look: rectangles, halving and the rest of the cursor calls.
#include <string>

#include "runtime/devices/video.h"
#include "tests/devices/video_fixture.h"
#include "tests/os9/machine_fixture.h"

namespace {

class VideoDriverProgram : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        video_init();
    }
};

struct Row {
    int row;
    int carry;
    u32 d0_or_error;  // D0 on success (the path number when the call sets none), D1.w on an error
};

TEST_F(VideoDriverProgram, CallsFromAGuestProgram) {
    // A 40-row cursor pattern, one word per row.
    for (u32 i = 0; i < 40; i++) mem_write16(0x18000 + i * 2, 0x1000 + i);
    start("dc_calls");
    ::testing::internal::CaptureStderr();
    run();
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(exit_status_, 0) << log;

    std::vector<Row> rows;
    for (int i = 0; i < 31; i++) rows.push_back({i, 0, u32(i + 1)});
    const Row more[] = {
        {31, 1, 189},                                         // the 32nd FCT
        {32, 0, 3}, {33, 0, 3}, {34, 0, 5}, {35, 0, 9},     // lowest free id first
        {36, 1, 189},
        {37, 0, 3}, {38, 0, 3},                               // deleting ids 0 and 40 succeeds
        {39, 1, 188}, {40, 1, 188},                           // reading them does not
        {41, 0, 0},                                           // index = length reads 0
        {42, 0, 3}, {43, 1, 188}, {44, 1, 188}, {45, 0, 31},  // negative sizes take no slot
        {46, 0, 1},                                           // LCT 1: 480 lines at half resolution
        {49, 0, 0x80222222},                                  // guest lines 2 and 3 share a stored line
        {50, 0, DC_NOP},                                      // guest line 479 is stored line 239
        {51, 0, 0},                                           // 480 lies outside
        {52, 0, 2}, {57, 0, 7},
        {58, 0, 3}, {59, 0, 0x20007003},                      // LCT 7 line 3 in column 7
        {60, 1, 188},                                         // a target that does not exist
        {61, 1, 188},                                         // a negative LCT size
        {63, 0, 0x20005234},                                  // the target line keeps 12 bits
        {65, 0, 3}, {66, 1, 208},
        {67, 0, 0x8000},                                      // pointer: no buttons
        {69, 0, 4},                                           // 2 x 2 halved lines, column 0 only
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        const u32 at = static_cast<u32>(r.row) * 16;
        EXPECT_EQ(carry(at), r.carry);
        if (r.carry)
            EXPECT_EQ(res32(at + 8) & 0xFFFF, r.d0_or_error);
        else
            EXPECT_EQ(res32(at + 4), r.d0_or_error);
    }
    EXPECT_EQ(res32(67 * 16 + 8), (384u << 16) | 240) << "pointer position in D1";

    // The tables as the calls left them.
    EXPECT_EQ(video_lct(1)->lines, 240);
    EXPECT_EQ(g_video_driver.exec_fct[0], 1);
    EXPECT_EQ(g_video_driver.exec_fct[1], 2);
    const CursorState& c = g_video_driver.cursor;
    EXPECT_EQ(c.rows, 32) << "40 rows keep 32";
    EXPECT_EQ(c.hot_x, 2);
    EXPECT_EQ(c.hot_y, 3);
    EXPECT_EQ(c.width, 16);
    EXPECT_EQ(c.pattern[0], 0x1000);
    EXPECT_EQ(c.pattern[31], 0x101F);
    EXPECT_EQ(mem_read32(0x18800), 0u) << "column -1 leaves its gap";
    EXPECT_EQ(mem_read32(0x18804), DC_NOP);
    EXPECT_EQ(mem_read32(0x18814), 0x80222222u) << "guest line 2, column 0";
    EXPECT_NE(log.find("DC function 16 not implemented (d3=1 d4=2 d5=3 d6=4 d7=5)"), std::string::npos) << log;
    EXPECT_NE(log.find("UCM setstat 51 fn 0 not implemented"), std::string::npos) << log;
}

using VideoDriver = VideoTest;

TEST_F(VideoDriver, RectanglesHalveLinesExceptTheUnhalvedForms) {
    ASSERT_EQ(dc(6, 0, 8, 0), 0u);  // 4 stored lines
    const u32 lct = g_cpu.d[0];
    // Write 2 guest lines x 3 columns from column 6: only columns 6 and 7 exist.
    for (u32 i = 0; i < 6; i++) mem_write32(0x20000 + i * 4, 0xA0000000 + i);
    ASSERT_EQ(dc(8, lct, 4, 6, 2, 3, 0x20000), 0u);
    EXPECT_EQ(dc(9, lct, 4, 6), 0u);
    EXPECT_EQ(g_cpu.d[0], 0xA0000003u) << "guest lines 4 and 5 share stored line 2; the second wins";
    EXPECT_EQ(dc(9, lct, 5, 7), 0u);
    EXPECT_EQ(g_cpu.d[0], 0xA0000004u);
    // The unhalved form addresses stored line 3 directly.
    mem_write32(0x20100, 0xB0000000);
    ASSERT_EQ(dc(28, lct, 3, 0, 1, 1, 0x20100), 0u);
    EXPECT_EQ(dc(27, lct, 3, 0, 1, 1, 0x20200), 0u);
    EXPECT_EQ(g_cpu.d[0], 1u);
    EXPECT_EQ(mem_read32(0x20200), 0xB0000000u);
    EXPECT_EQ(dc(9, lct, 6, 0), 0u);
    EXPECT_EQ(g_cpu.d[0], 0xB0000000u);
    // Clearing guest lines 4-7, all columns.
    ASSERT_EQ(dc(16, lct, 4, 0, 4, 8), 0u);
    EXPECT_EQ(dc(9, lct, 6, 0), 0u);
    EXPECT_EQ(g_cpu.d[0], DC_NOP);
    // A huge rectangle only visits what exists.
    EXPECT_EQ(dc(16, lct, 0xC000, 0xFFF0, 0x7FFF, 0x7FFF), 0u);
    EXPECT_EQ(dc(7, lct, 0xC000, 0xFFF0, 0x7FFF, 0x7FFF, 0x30000), 0u);
    EXPECT_EQ(g_cpu.d[0], 72u) << "guest lines -1 to 7 (-1 halves toward zero, to 0), columns 0-7";
    // An error leaves D0 alone.
    g_cpu.d[0] = 0x55;
    EXPECT_EQ(dc(9, 63, 0, 0), 188u);
    EXPECT_EQ(g_cpu.d[0], 0x55u);
}

// DC_LLnk writes 0x20000000 | target LCT << 12 | target line into column
// 7: a target line beyond 12 bits keeps its low 12 and leaves the id alone.
// A program that borrows the display runs FCTs of its own and deletes them
// afterwards: the pair its DC_Exec replaced runs again, when every FCT that
// pair names is still there; otherwise the deleted id stays named and runs
// nothing.
TEST_F(VideoDriver, DeletingARunningFCTGivesTheDisplayBackToThePairItReplaced) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u32>> execs;  // DC_Exec calls in turn
        std::vector<u32> deletes;               // then these FCTs deleted in turn
        s32 a, b;                               // the pair that runs at the end
    };
    const Case cases[] = {
        {"the borrowed pair deleted", {{1, 2}, {3, 4}}, {3, 4}, 1, 2},
        {"plane B's FCT deleted first", {{1, 2}, {3, 4}}, {4, 3}, 1, 2},
        {"an FCT not running", {{1, 2}, {3, 4}}, {1}, 3, 4},
        {"the earlier pair lost one of its FCTs", {{1, 2}, {3, 4}}, {2, 3}, 3, 4},
        {"no earlier pair", {{0, 0}, {3, 4}}, {3}, 3, 4},
        {"an earlier pair on plane A only", {{1, 0xFFFF}, {3, 4}}, {3}, 1, -1},
        {"the same pair twice", {{3, 4}, {3, 4}}, {3}, 3, 4},
        {"given back once only", {{1, 2}, {3, 4}}, {3, 1, 2}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        video_driver_reset();
        for (u32 plane : {0u, 1u, 0u, 1u}) ASSERT_EQ(dc(0, plane, 4), 0u);
        for (const auto& [a, b] : c.execs) ASSERT_EQ(dc(14, a, b), 0u);
        for (u32 id : c.deletes) ASSERT_EQ(dc(5, id), 0u);
        EXPECT_EQ(g_video_driver.exec_fct[0], c.a);
        EXPECT_EQ(g_video_driver.exec_fct[1], c.b);
    }
}

TEST_F(VideoDriver, LinkTargetLineKeepsTwelveBits) {
    ASSERT_EQ(dc(6, 0, 20, 1), 0u);
    const u32 from = g_cpu.d[0];
    ASSERT_EQ(dc(6, 0, 20, 1), 0u);
    const u32 to = g_cpu.d[0];
    struct Case {
        u32 line;  // D6.w, the target line
        u32 link;
    };
    const Case cases[] = {
        {3, 0x20000003},
        {0x0FFF, 0x20000FFF},
        {0x7FFF, 0x20000FFF},
        {0xFFFF, 0x20000FFF},  // -1
        {0x8001, 0x20000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.line);
        ASSERT_EQ(dc(13, from, 4, to, c.line), 0u);
        ASSERT_EQ(dc(9, from, 4, 7), 0u);
        EXPECT_EQ(g_cpu.d[0], c.link | to << 12);
    }
}

TEST_F(VideoDriver, GetstatServesOnlyFunction3AndThePointer) {
    ASSERT_EQ(dc(0, 0, 2), 0u);
    dc(4, 1, 1, 0xC0000301);
    g_cpu.d[2] = 3;
    g_cpu.d[3] = 1;
    g_cpu.d[4] = 1;
    EXPECT_EQ(video_getstat(SS_DC), 0u);
    EXPECT_EQ(g_cpu.d[0], 0xC0000301u);
    ::testing::internal::CaptureStderr();
    g_cpu.d[2] = 0;
    EXPECT_EQ(video_getstat(SS_DC), 208u);
    g_cpu.d[2] = 2;
    EXPECT_EQ(video_getstat(SS_PT), 208u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("UCM getstat 56 fn 0 not implemented"), std::string::npos) << log;
    EXPECT_NE(log.find("PTR getstat 59 fn 2"), std::string::npos) << log;
}

}  // namespace
