// The explosion's last compiled sprites: frame 8's draw and the erases of
// frames 7 and 8, on a plane of 384-byte lines, through the guest fixture.
#include <map>
#include <vector>

#include "tests/guest/guest_fixture.h"

namespace {

constexpr u32 DRAW_FRAME8 = 0x113FA4, ERASE_FRAME8 = 0x1142CC, ERASE_FRAME7 = 0x113ED0;
// The plane is 48 lines of 384 bytes at 0x300000, and an address splits as PLANE + row * LINE +
// column, so row 2, column 8 is PLANE + 776.
constexpr u32 PLANE = 0x300000, LINE = 384, PLANE_SIZE = 48 * LINE;
// Every plane byte starts as this value, so any byte a routine stores with another value shows up
// in written(); a store of 0xEE itself would not.
constexpr u8 BACKGROUND = 0xEE;

class Explosion : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        watch(PLANE, PLANE + PLANE_SIZE);
        clear_plane();
    }
    void clear_plane() {
        for (u32 i = 0; i < PLANE_SIZE; i++) mem_write8(PLANE + i, BACKGROUND);
    }
    // The plane's bytes that no longer hold the background, by address.
    std::map<u32, u8> written() const {
        std::map<u32, u8> out;
        // Scans the whole plane byte by byte; the map's keys come out in address order, so two
        // maps compare equal only with the same addresses and the same values.
        for (u32 a = PLANE; a < PLANE + PLANE_SIZE; a++)
            if (mem_read8(a) != BACKGROUND) out[a] = mem_read8(a);
        return out;
    }
    // The fill registers D0-D6, A3, A4 with distinct values: register k
    // (in that order) holds 0x11 * (k + 1) in every byte.
    void distinct_fill() {
        // Indices 0-6 are D0-D6 and 11, 12 are A3, A4, so A3 (k = 7) gets 0x88888888 and A4 (k =
        // 8) gets 0x99999999.
        static const int ORDER[] = {0, 1, 2, 3, 4, 5, 6, 11, 12};
        for (u32 k = 0; k < 9; k++) guest_reg(ORDER[k]) = 0x11111111u * (k + 1);
    }
    void zero_fill() {
        for (int n : {0, 1, 2, 3, 4, 5, 6, 11, 12}) guest_reg(n) = 0;
    }
};

// Frame 8 as the grid shows it: rows 3-35, columns 1-31; a-d = 33-36.
const char* const FRAME8[] = {
    ".aa........................aa..", ".aba......................aba..", "..aaaa...................aba...",
    "...abba....aaa...........aa....", "....aba...acbba......aa........", ".....a...acdcbba....abca.......",
    ".........abccbba...abdcba.aa...", "..........abbba.aa.abbba.abba..", "...........aaa.acba.aba..accba.",
    "..............accbba.a..abcbba.", "..............abbbba.....abba..", "...............abba..aaa..aa...",
    ".......aaa......aa..abbba......", "......abcba........abbccba.....", "......accbba.......abcccba.....",
    ".....abbbbba........abbba......", "......abbba..........aaa.......", ".......aaa....aaa..........aa..",
    ".............accba........abba.", "............abccbba......abcbba", ".............abbba........abba.",
    "..............aaa..........aa..", "...............................", "...............................",
    "...............................", "...............................", "...............................",
    ".aa.................aa.........", "aba.................aba........", "aa...................aba.......",
    "......................aaa......", ".......................aba.....", "........................aa.....",
};

// Builds the expected writes of a frame-8 draw from the grid: grid row r, column x lands at cell +
// (3 + r) * LINE + 1 + x with value 33 + letter - 'a', so row 0's first 'a' is cell + 1154 holding
// 33.
std::map<u32, u8> frame8_at(u32 cell) {
    std::map<u32, u8> out;
    for (u32 r = 0; r < 33; r++)
        for (u32 x = 0; x < 31; x++)
            if (FRAME8[r][x] != '.') out[cell + (3 + r) * LINE + 1 + x] = static_cast<u8>(33 + FRAME8[r][x] - 'a');
    return out;
}

TEST_F(Explosion, Frame8DrawsItsGridAndLeavesA0OnRow23) {
    // One cell is even (PLANE + 776) and one is odd (PLANE + 1636), so the draw is checked at both
    // byte parities.
    for (u32 cell : {PLANE + 2 * LINE + 8, PLANE + 4 * LINE + 100}) {
        for (u8 x : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << std::hex << "cell " << cell << " X " << int(x));
            clear_plane();
            A0 = cell;
            // X is set both ways and N, Z, V, C are all set beforehand, so the checks below show
            // that the draw clears N, Z, V, C and leaves X as it found it.
            g_cpu.x = x;
            g_cpu.n = g_cpu.z = g_cpu.v = g_cpu.c = 1;
            GuestCallResult r = call(DRAW_FRAME8, 0x12345678, 0x9ABCDEF0, {}, reglist("a0"));
            EXPECT_EQ(written(), frame8_at(cell));
            EXPECT_EQ(written().size(), 248u);
            // 8863 = 23 * 384 + 31, so A0 ends on row 23, column 31 of the cell.
            EXPECT_EQ(A0, cell + 8863);
            EXPECT_EQ(r.time, 157);
            EXPECT_EQ(g_cpu.n | g_cpu.z | g_cpu.v | g_cpu.c, 0);
            EXPECT_EQ(g_cpu.x, x);
        }
    }
}

TEST_F(Explosion, Frame8EraseClearsTheFrameDrawnAtEitherParity) {
    const u32 cell = PLANE + 2 * LINE + 16;
    A0 = cell;
    call(DRAW_FRAME8, 0, 0, {}, reglist("a0"));
    // A second draw one byte to the right overlaps the first, and the single erase at the even
    // cell must clear both copies.
    A0 = cell + 1;
    call(DRAW_FRAME8, 0, 0, {}, reglist("a0"));
    A0 = cell;
    zero_fill();
    g_cpu.n = g_cpu.v = g_cpu.c = 1;
    g_cpu.z = 0;
    GuestCallResult r = call(ERASE_FRAME8, 0, 0, {}, 0);
    // The erase stores zeros, so the count of zero bytes is the erase's whole footprint, which has
    // to cover every byte of both drawn copies.
    u32 zeros = 0;
    for (const auto& [at, value] : written()) {
        EXPECT_EQ(value, 0) << std::hex << "drawn byte left at " << at;
        zeros += value == 0;
    }
    EXPECT_EQ(zeros, 472u) << "the footprint's bytes, and no others";
    EXPECT_EQ(r.time, 46);
    EXPECT_EQ(g_cpu.z, 1);  // from the last MOVE.L D1
    EXPECT_EQ(g_cpu.n | g_cpu.v | g_cpu.c, 0);
}

TEST_F(Explosion, Frame7EraseWritesItsFootprintRowByRow) {
    const u32 cell = PLANE + 4 * LINE;
    A0 = cell;
    zero_fill();
    GuestCallResult r = call(ERASE_FRAME7, 0, 0, {}, 0);
    EXPECT_EQ(r.time, 37);
    // Bytes per row, rows 2-34.
    const u32 per_row[] = {4,  16, 32, 32, 28, 28, 28, 32, 32, 32, 32, 36, 36, 36, 36, 36, 36, 36,
                           36, 32, 32, 32, 32, 32, 28, 28, 28, 28, 24, 24, 8,  8,  4};
    // counted is indexed by row inside a 36 x 36 box; the ASSERTs below stop the test before a
    // byte outside the box could index past its end.
    std::vector<u32> counted(36, 0);
    for (const auto& [at, value] : written()) {
        EXPECT_EQ(value, 0);
        // The cell sits at column 0 of its line, so each offset splits straight into a row and a
        // column.
        const u32 row = (at - cell) / LINE, column = (at - cell) % LINE;
        ASSERT_LT(row, 36u);
        ASSERT_LT(column, 36u);
        counted[row]++;
    }
    // Rows 0, 1 and 35 must stay untouched, and each of rows 2-34 must count exactly its per_row
    // entry, every one a multiple of 4.
    for (u32 row = 0; row < 36; row++)
        EXPECT_EQ(counted[row], row >= 2 && row <= 34 ? per_row[row - 2] : 0) << "row " << row;
}

// Each span takes the first n fill registers, D0 at its lowest column; a
// one-unit span takes D1, and row 20 of frame 8 keeps three spans apart.
TEST_F(Explosion, SpansTakeTheirRegistersInFillOrder) {
    struct Unit {
        u32 routine, row, column, register_k;  // k in the fill order D0 ... A4
    };
    const Unit units[] = {
        {ERASE_FRAME8, 3, 0, 0},  {ERASE_FRAME8, 3, 4, 1},  {ERASE_FRAME8, 3, 28, 1},
        {ERASE_FRAME8, 20, 8, 1}, {ERASE_FRAME8, 20, 12, 0}, {ERASE_FRAME8, 20, 16, 1}, {ERASE_FRAME8, 20, 28, 1},
        {ERASE_FRAME8, 22, 12, 0}, {ERASE_FRAME8, 22, 32, 5}, {ERASE_FRAME8, 35, 24, 1},
        {ERASE_FRAME7, 2, 28, 1}, {ERASE_FRAME7, 3, 8, 0},  {ERASE_FRAME7, 3, 16, 2}, {ERASE_FRAME7, 5, 28, 7},
        {ERASE_FRAME7, 13, 0, 0}, {ERASE_FRAME7, 13, 32, 8}, {ERASE_FRAME7, 28, 28, 6}, {ERASE_FRAME7, 30, 12, 0},
        {ERASE_FRAME7, 34, 24, 1},
    };
    for (u32 routine : {ERASE_FRAME8, ERASE_FRAME7}) {
        // Cleared per routine, so bytes left by the frame-8 erase cannot show up in the frame-7
        // checks.
        clear_plane();
        // Column 40 keeps each unit's address, cell + row * LINE + column, on a multiple of 4.
        const u32 cell = PLANE + 2 * LINE + 40;
        A0 = cell;
        distinct_fill();
        // D0 and D1 are passed in as they stand, so the fill pattern set just above stays in them.
        call(routine, D0, D1, {}, 0);
        EXPECT_EQ(g_cpu.z | g_cpu.n | g_cpu.v | g_cpu.c, 0);  // N, Z from D1 = 0x22222222
        for (const Unit& u : units) {
            if (u.routine != routine) continue;
            SCOPED_TRACE(::testing::Message() << std::hex << routine << std::dec << " row " << u.row << " column "
                                              << u.column);
            // For example, {ERASE_FRAME8, 22, 32, 5} expects D5's 0x66666666 in the four bytes at
            // cell + 22 * 384 + 32.
            EXPECT_EQ(mem_read32(cell + u.row * LINE + u.column), 0x11111111u * (u.register_k + 1));
        }
        if (routine == ERASE_FRAME8) {
            // Row 20: the gap between its second and third span stays.
            EXPECT_EQ(mem_read32(cell + 20 * LINE + 20), 0xEEEEEEEEu);
        }
    }
}

}  // namespace
