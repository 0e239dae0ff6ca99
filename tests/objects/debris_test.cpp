// The debris (func_10583c) on the object bench: its flight, its bounds, the
// turn through the six views, its erase entries and draws through the
// debris table, and the wrap past the table's last entry.
#include <algorithm>

#include "tests/objects/object_bench.h"

namespace {

class DebrisPiece : public ObjectBench {
protected:
    static constexpr u32 N = 5;  // its record

    void make(u16 x, u16 y, s16 vx, s16 vy, u16 frame = 0, u16 timer = 4) {
        const u32 r = record(N);
        mem_write32(r + ObjectRecord::HANDLER, HANDLER_DEBRIS);
        mem_write16(r + ObjectRecord::X, x);
        mem_write16(r + ObjectRecord::Y, y);
        mem_write16(r + Debris::FRAME, frame);
        mem_write16(r + Debris::FRAME_TIMER, timer);
        mem_write16(r + Debris::VX, static_cast<u16>(vx));
        mem_write16(r + Debris::VY, static_cast<u16>(vy));
        mem_write16(r + ObjectRecord::HIT, 0xFFFF);
    }
    // The routine of entry `frame` / 12 of the table at `table`, slot k.
    static u32 routine(u32 table, u32 frame, u32 k) { return table + mem_read32(table + frame + 4 * k); }
    u32 erase_start() { return mem_read32(data(DATA_ERASE_WRITE)); }
    // A new case: the drawing plane clean, the erase list empty.
    void clean() {
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
        mem_write32(data(DATA_ERASE_WRITE), data(DATA_ERASE_BUFFERS) + 2);
    }
};

TEST_F(DebrisPiece, FliesAndIsFreedOnceItsNextPlaceLeavesTheField) {
    struct Case {
        const char* what;
        u16 x, y;
        s16 vx, vy;
        bool kept;
    } cases[] = {
        {"y 237 + 3: drawn at line 240", 100, 237, 0, 3, true},
        {"y 238 + 3: 241, freed undrawn", 100, 238, 0, 3, false},
        {"x 358 + 2: drawn at column 360", 358, 100, 2, 0, true},
        {"x 359 + 2: 361, freed", 359, 100, 2, 0, false},
        {"x 2 - 3: 0xFFFF, freed", 2, 100, -3, 0, false},
        {"y 1 - 2: 0xFFFF, freed", 100, 1, 0, -2, false},
        {"x 3 - 3, y 2 - 2: drawn at 0, 0", 3, 2, -3, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clean();
        make(c.x, c.y, c.vx, c.vy);
        const u32 list = erase_start();
        call_handler(N);
        EXPECT_EQ(A1, record(N) + ObjectRecord::SIZE);
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "A4 restored";
        EXPECT_EQ(shot_end, data(DATA_SHOT_LIST) + LIST_ENTRIES);
        if (!c.kept) {
            EXPECT_EQ(r32(N, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(erase_end, list) << "no erase entry";
            EXPECT_TRUE(painted(PLANE_A).empty()) << "nothing drawn";
            continue;
        }
        const u32 x = static_cast<u16>(c.x + c.vx), y = static_cast<u16>(c.y + c.vy);
        EXPECT_EQ(r32(N, ObjectRecord::HANDLER), HANDLER_DEBRIS);
        EXPECT_EQ(r16(N, ObjectRecord::X), x);
        EXPECT_EQ(r16(N, ObjectRecord::Y), y);
        const u32 destination = PLANE_A + y * PLANE_LINE_BYTES + x;
        ASSERT_EQ(erase_end, list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list + EraseEntry::DESTINATION), destination & ~1u);
        EXPECT_EQ(mem_read32(list + EraseEntry::ROUTINE), 0x10E480u) << "view 1's erase";
        // View 1 (the even or the odd draw by the destination's parity).
        std::vector<std::pair<u32, u8>> want;
        for (const ImagePixel& p : DEBRIS_1_PIXELS) want.push_back({destination - PLANE_A + p.y * PLANE_LINE_BYTES + p.x, p.colour});
        std::sort(want.begin(), want.end());
        EXPECT_TRUE(painted(PLANE_A) == want) << "view 1 at its place";
        EXPECT_TRUE(guards_intact());
    }
}

TEST_F(DebrisPiece, TurnsThroughItsViewsAFourthFrame) {
    // {frame offset, timer} before -> after one call. Offsets past the bent
    // piece's views go back to 0; past the quarter discs (the table's end)
    // back to 72, the first quarter disc.
    struct Case {
        u16 frame, timer, next_frame, next_timer;
    } cases[] = {
        {0, 4, 0, 3},   {0, 2, 0, 1},    {0, 1, 12, 4},  {12, 1, 24, 4}, {48, 1, 60, 4},
        {60, 1, 0, 4},  {24, 240, 24, 239}, {72, 1, 84, 4}, {96, 1, 108, 4}, {108, 1, 72, 4},
    };
    // A table of the bench's own: the bent piece's six entries of the
    // module's, the quarter discs the probe's image.
    const u32 table = 0x2D0000;
    for (u32 i = 0; i < 18; i++) mem_write32(table + 4 * i, DEBRIS_BANK + mem_read32(DEBRIS_BANK + 4 * i) - table);
    for (u32 e = 6; e < 10; e++) {
        mem_write32(table + 12 * e + 0, PROBE_DRAW_EVEN - table);
        mem_write32(table + 12 * e + 4, PROBE_DRAW_ODD - table);
        mem_write32(table + 12 * e + 8, PROBE_ERASE - table);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.frame << ", timer " << c.timer);
        clean();
        mem_write32(data(DATA_DEBRIS_BANK), table);
        make(100, 50, 1, 1, c.frame, c.timer);
        const u32 list = erase_start();
        call_handler(N);
        EXPECT_EQ(r16(N, Debris::FRAME), c.next_frame);
        EXPECT_EQ(r16(N, Debris::FRAME_TIMER), c.next_timer);
        EXPECT_EQ(mem_read32(list + EraseEntry::ROUTINE), routine(table, c.next_frame, 2));
        EXPECT_EQ(mem_read32(list + EraseEntry::DESTINATION), PLANE_A + 51 * PLANE_LINE_BYTES + 100);
        EXPECT_FALSE(painted(PLANE_A).empty());
    }
}

TEST_F(DebrisPiece, ShowsEachViewForFourFramesInTheHandlerPass) {
    // Through the frame passes: the piece flies 2 columns and a line a frame
    // and each frame's erase entry names its view's erase. The timer counts
    // down before the draw: a first timer of 4 shows view 1 for three frames,
    // then each view lasts four.
    make(40, 20, 2, 1, 0, 4);
    for (u32 f = 0; f < 26; f++) {
        SCOPED_TRACE(f);
        frame();
        const u32 list = mem_read32(data(DATA_ERASE_LIST));
        ASSERT_EQ(mem_read16(list), 1u) << "one erase entry";
        const u32 view = (f + 1) / 4 % 6;
        EXPECT_EQ(mem_read32(list + 2 + EraseEntry::ROUTINE), routine(DEBRIS_BANK, 12 * view, 2));
        EXPECT_EQ(r16(N, ObjectRecord::X), 42 + 2 * f);
    }
}

}  // namespace
