// The UnitBitmap routines on the library bench (real kernel): claim, the
// release at both its addresses, the clear loop and the rebuild from an
// image of LCT rows.
#include <map>
#include <vector>

#include "guest/display/library_records.h"
#include "tests/display/library_bench.h"

namespace {

constexpr u32 CLAIM = 0x119C9A, RELEASE = 0x119B90, RELEASE_AT = 0x119BE0, CLEAR = 0x119C30, REBUILD = 0x119D18;
constexpr u32 RECORD = 0x214000;
constexpr u32 ROWS = 0x214400;  // image rows of 32 bytes
constexpr u32 FAILED = 0xFFFFFFFF;
// Fills the unit bytes before a rebuild, so a byte the rebuild never wrote still reads as this
// value.
constexpr u8 UNTOUCHED = 0xEE;

using Bytes = std::map<u32, u8>;  // unit byte index -> value

class UnitBitmap : public DisplayLibraryBench {
protected:
    // A record of `lines` lines; unit bytes 0 except those given.
    static void record(bool per_line, u32 lines, const Bytes& bytes = {}) {
        // 88 bytes are cleared so nothing from an earlier case remains in the record.
        for (u32 i = 0; i < 24 + 64; i++) mem_write8(RECORD + i, 0);
        mem_write16(RECORD + UNITS_LINES, lines);
        mem_write8(RECORD + UNITS_PER_LINE, per_line ? 1 : 0);
        // The unit bytes pointer aims inside the same record, just past its header.
        mem_write32(RECORD + UNITS_BYTES, RECORD + UNIT_BITMAP_HEADER);
        for (const auto& [i, v] : bytes) mem_write8(RECORD + UNIT_BITMAP_HEADER + i, v);
    }
    // Only nonzero bytes are kept, so a result of all zeros equals an empty map.
    static Bytes units(u32 n = 16) {
        Bytes b;
        for (u32 i = 0; i < n; i++)
            if (u8 v = mem_read8(RECORD + UNIT_BITMAP_HEADER + i)) b[i] = v;
        return b;
    }
    static u8 state() { return mem_read8(RECORD + UNITS_STATE); }
    // Zeroing errno first means a check sees only what this call set.
    static void no_errno() { mem_write32(DATA_A6 + DATA_ERRNO, 0); }
};

TEST_F(UnitBitmap, ClaimSetsTheColumnsOrStopsAtTheFirstEntryInUse) {
    struct Case {
        const char* what;
        bool per_line;
        Bytes before;
        u32 first, shift, count, width;
        u32 result;
        Bytes after;
    };
    const Case cases[] = {
        {"lines 5-7, column 6", true, {}, 5, 6, 3, 1, 0, {{5, 0x40}, {6, 0x40}, {7, 0x40}}},
        {"the same again", true, {{5, 0x40}, {6, 0x40}, {7, 0x40}}, 5, 6, 3, 1, FAILED,
         {{5, 0x40}, {6, 0x40}, {7, 0x40}}},
        {"stops at line 6", true, {{6, 0x02}}, 5, 0, 3, 2, FAILED, {{5, 0x03}, {6, 0x02}}},
        {"pairs: lines 3-4 touch two", false, {}, 3, 0, 2, 8, 0, {{1, 0xFF}, {2, 0xFF}}},
        {"pairs: lines 2-3 touch one", false, {}, 2, 0, 2, 8, 0, {{1, 0xFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(c.per_line, 20, c.before);
        no_errno();
        call(CLAIM, RECORD, c.first, {c.shift, c.count, c.width});
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(units(), c.after);
        EXPECT_EQ(state(), c.result == 0 ? UNITS_CHANGED : 0);
        EXPECT_EQ(guest_errno_value(), c.result == 0 ? 0 : DISPLAY_COLUMN_TAKEN);
    }
    // A null record fails with a bad argument, unlike a taken column.
    call(CLAIM, 0, 5, {6, 3, 1});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(UnitBitmap, ReleaseClearsTheColumnsAtBothAddresses) {
    struct Case {
        const char* what;
        bool per_line;
        Bytes before;
        u32 first, shift, count, width;
        Bytes after;
    };
    const Case cases[] = {
        {"claimed", true, {{5, 0xFF}, {6, 0xFF}, {7, 0xFF}, {8, 0xFF}}, 5, 6, 3, 2,
         {{5, 0x3F}, {6, 0x3F}, {7, 0x3F}, {8, 0xFF}}},
        {"never claimed", true, {{5, 0x01}}, 5, 6, 3, 2, {{5, 0x01}}},
        {"pairs: lines 3-4", false, {{0, 0x0F}, {1, 0x0F}, {2, 0x0F}, {3, 0x0F}}, 3, 0, 2, 2,
         {{0, 0x0F}, {1, 0x0C}, {2, 0x0C}, {3, 0x0F}}},
    };
    for (u32 entry : {RELEASE, RELEASE_AT}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << entry << " " << c.what);
            record(c.per_line, 20, c.before);
            call(entry, RECORD, c.first, {c.shift, c.count, c.width});
            EXPECT_EQ(D0, 0u);
            // Both release entries return D0 0 and D1 -1 on success.
            EXPECT_EQ(D1, FAILED);
            EXPECT_EQ(units(), c.after);
            EXPECT_EQ(state(), 0) << "a release does not touch +7";
        }
        no_errno();
        call(entry, 0, 5, {6, 3, 2});
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
    }
    call(CLEAR, 0, 5, {3, 0x40});
    EXPECT_EQ(D0, FAILED);
}

TEST_F(UnitBitmap, RebuildTakesEachBytesBitsFromItsRow) {
    // Row r has a used word in column r (rows 0-7), except where a case
    // writes its own.
    auto rows = [](u32 n) {
        for (u32 r = 0; r < n; r++)
            for (u32 c = 0; c < 8; c++) mem_write32(ROWS + 32 * r + 4 * c, c == r % 8 ? 0x40000000 + r : LCT_NOP);
    };
    struct Case {
        const char* what;
        bool per_line;
        u32 lines;
        s32 first;
        u32 count, result;
        Bytes after;
    };
    const Case cases[] = {
        {"clipped to lines 8-9", true, 10, 8, 5, 0, {{7, UNTOUCHED}, {8, 0x01}, {9, 0x02}, {10, UNTOUCHED}}},
        {"past the end", false, 10, 12, 1, FAILED, {{0, UNTOUCHED}, {1, UNTOUCHED}, {2, UNTOUCHED}, {3, UNTOUCHED}}},
        {"pairs 0-5: rows 1, 3, 5", false, 20, 0, 6, 0,
         {{0, 0x02}, {1, 0x08}, {2, 0x20}, {3, UNTOUCHED}}},
        {"pairs, line 3 alone: row 0", false, 20, 3, 1, 0, {{0, UNTOUCHED}, {1, 0x01}, {2, UNTOUCHED}}},
        {"a negative first line: line 0 from the row given", true, 10, -1, 2, 0,
         {{0, 0x01}, {1, UNTOUCHED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(c.per_line, c.lines);
        for (u32 i = 0; i < 16; i++) mem_write8(RECORD + UNIT_BITMAP_HEADER + i, UNTOUCHED);
        rows(8);
        no_errno();
        // The cast passes -1 as 0xFFFFFFFF.
        call(REBUILD, RECORD, ROWS, {static_cast<u32>(c.first), c.count}, reglist("d0-d1"));
        EXPECT_EQ(D0, c.result);
        Bytes b = units();
        for (const auto& [i, v] : c.after) EXPECT_EQ(b[i], v) << "unit byte " << i;
        EXPECT_EQ(state(), c.result == 0 ? UNITS_CHANGED : 0);
        EXPECT_EQ(guest_errno_value(), c.result == 0 ? 0 : DISPLAY_BAD_ARGUMENT);
    }
    // A row of no-ops gives 0, a used word in column 7 alone 0x80.
    record(true, 10);
    rows(2);
    for (u32 c = 0; c < 8; c++) mem_write32(ROWS + 4 * c, LCT_NOP);
    // Row 1 holds a zero word in column 7: a zero word counts as used and sets bit 7, while row 0,
    // all no-ops, leaves byte 8 at 0.
    for (u32 c = 0; c < 8; c++) mem_write32(ROWS + 32 + 4 * c, c == 7 ? 0 : LCT_NOP);
    call(REBUILD, RECORD, ROWS, {8, 2}, reglist("d0-d1"));
    EXPECT_EQ(units(), (Bytes{{9, 0x80}}));
}

}  // namespace
