// The LCTs of display objects with their UnitBitmaps on the library bench,
// with the real kernel and video device: size, create, delete, the whole
// and the range fills, and the two per-line instruction makers.
#include <array>
#include <vector>

#include "guest/display/library_records.h"
#include "runtime/devices/video.h"
#include "tests/display/library_bench.h"

namespace {

constexpr u32 SIZE = 0x119B54, CREATE = 0x119A9C, DELETE = 0x119B1C, FILL_ALL = 0x119938, FILL_RANGE = 0x1199B4,
              START_MAKER = 0x1194C0, DYUV_MAKER = 0x1194F4;
constexpr u32 RECORD = 0x214000;
constexpr u32 TABLE = 0x214400;
constexpr u32 BUFFER = 0x214600;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 I_SETSTT = 0x8E, SS_DC = 0x56, DC_CRLCT = 6, DC_NOP_FILL = 16;
constexpr u16 REGS_D0_D1_A1 = reglist("d0-d1/a1");     // the fills: the memset's A1
constexpr u16 CREATE_CHANGES = reglist("d0-d1/a0-a1");  // the create: the memset's A0 and A1

using Fill = std::array<u32, 4>;  // line, column, lines, columns

class LctTables : public DisplayLibraryBench {
protected:
    void SetUp() override {
        DisplayLibraryBench::SetUp();
        path_ = open_path("/video", 3);
        ASSERT_GE(path_, 0);
        mem_write32(DATA_A6 + DATA_VIDEO_PATH, static_cast<u32>(path_));
        mem_write32(DATA_A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        mem_write8(CONTEXT, 0);  // no bracket active
    }
    // The display-control calls of the last run with this function code.
    std::vector<SeamTrap> dc(u16 function) const {
        std::vector<SeamTrap> out;
        for (const SeamTrap& t : traps())
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_DC && (t.regs.d[2] & 0xFFFF) == function)
                out.push_back(t);
        return out;
    }
    std::vector<Fill> fills() const {
        std::vector<Fill> out;
        for (const SeamTrap& t : dc(DC_NOP_FILL))
            out.push_back({t.regs.d[4] & 0xFFFF, t.regs.d[5] & 0xFFFF, t.regs.d[6] & 0xFFFF, t.regs.d[7] & 0xFFFF});
        return out;
    }
    // A record made by the create, its unit bytes then set as given.
    void created(u32 lines, u32 flag, const std::vector<u8>& bytes = {}, u32 from = 0) {
        call(CREATE, 0, lines, {flag, RECORD}, CREATE_CHANGES);
        ASSERT_EQ(D0, RECORD);
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(RECORD + UNIT_BITMAP_HEADER + from + static_cast<u32>(i), bytes[i]);
    }
    static std::vector<u8> units(u32 from, u32 n) {
        std::vector<u8> v;
        for (u32 i = 0; i < n; i++) v.push_back(static_cast<u8>(mem_read8(RECORD + UNIT_BITMAP_HEADER + from + i)));
        return v;
    }
    static constexpr u32 CONTEXT = 0x214800;
    int path_ = -1;
};

TEST_F(LctTables, SizeHasAUnitBytePerLineOrPairRoundedToEven) {
    struct Case {
        s32 lines;
        u32 per_line, display_lines, size;
    };
    const Case cases[] = {{240, 1, 480, 264}, {240, 0, 480, 144}, {241, 0, 480, 146}, {-1, 0, 480, 264},
                          {-1, 0, 560, 304}, {-1, 1, 480, 504}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, per line " << c.per_line);
        mem_write16(DATA_A6 + DATA_DISPLAY_LINES, c.display_lines);
        call(SIZE, static_cast<u32>(c.lines), c.per_line);
        EXPECT_EQ(D0, c.size);
    }
}

TEST_F(LctTables, CreateMakesTheLctAndAZeroedRecord) {
    for (u32 i = 0; i < 160; i++) mem_write8(RECORD + i, 0xFF);
    call(CREATE, 1, 240, {0, RECORD}, CREATE_CHANGES);
    EXPECT_EQ(D0, RECORD);
    const u32 id = mem_read32(RECORD + UNITS_LCT);
    ASSERT_NE(video_lct(static_cast<s32>(id)), nullptr);
    EXPECT_EQ(video_lct(static_cast<s32>(id))->full_resolution, 0);
    EXPECT_EQ(mem_read16(RECORD + UNITS_LINES), 240u);
    EXPECT_EQ(mem_read8(RECORD + UNITS_PER_LINE), 0u);
    EXPECT_EQ(mem_read8(RECORD + UNITS_STATE), 0u);
    EXPECT_EQ(mem_read16(RECORD + UNITS_PLANE), 1u);
    EXPECT_EQ(mem_read16(RECORD + 10), 0u);
    EXPECT_EQ(mem_read16(RECORD + UNITS_LINE_OFFSET), 0u);
    EXPECT_EQ(mem_read16(RECORD + UNITS_HALF), 121u);
    EXPECT_EQ(mem_read32(RECORD + UNITS_BYTES), RECORD + 24);
    EXPECT_EQ(units(0, 120), std::vector<u8>(120, 0));
    EXPECT_EQ(mem_read8(RECORD + 144), 0xFFu) << "nothing behind the record";
    ASSERT_EQ(dc(DC_CRLCT).size(), 1u);
    EXPECT_EQ(dc(DC_CRLCT)[0].regs.d[4] & 0xFFFF, 240u);
    EXPECT_EQ(dc(DC_CRLCT)[0].regs.d[5] & 0xFFFF, 0u);

    call(CREATE, 0, 10, {5, RECORD}, CREATE_CHANGES);
    EXPECT_EQ(mem_read8(RECORD + UNITS_PER_LINE), 1u);
    EXPECT_EQ(dc(DC_CRLCT)[0].regs.d[5] & 0xFFFF, 1u);
    EXPECT_EQ(video_lct(static_cast<s32>(mem_read32(RECORD + UNITS_LCT)))->full_resolution, 1);

    answer(error(189));
    call(CREATE, 0, 10, {1, RECORD}, CREATE_CHANGES);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(RECORD + UNITS_LCT), FAILED);
    EXPECT_EQ(guest_errno_value(), 189u);
}

TEST_F(LctTables, DeleteRemovesTheLctAndAcceptsAnIdNotInUse) {
    created(10, 1);
    const s32 id = static_cast<s32>(mem_read32(RECORD + UNITS_LCT));
    call(DELETE, RECORD, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(video_lct(id), nullptr);
    call(DELETE, RECORD, 0);
    EXPECT_EQ(D0, 0u) << "the video device accepts an id not in use";
    call(DELETE, 0, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(LctTables, WholeFillCoversEveryLineThenClearsTheUnitBytes) {
    created(240, 0, std::vector<u8>(120, 0x81));
    call(FILL_ALL, RECORD, 0, {}, REGS_D0_D1_A1);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(fills(), (std::vector<Fill>{{0, 0, 240, 8}}));
    EXPECT_EQ(units(0, 120), std::vector<u8>(120, 0));

    mem_write8(RECORD + UNIT_BITMAP_HEADER, 0x81);
    answer(error(188));
    call(FILL_ALL, RECORD, 0, {}, REGS_D0_D1_A1);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(mem_read8(RECORD + UNIT_BITMAP_HEADER), 0x81u) << "a refused fill leaves the unit bytes";
}

TEST_F(LctTables, RangeFillFillsEachUsedRunFromItsLowestToItsHighestColumn) {
    struct Case {
        const char* what;
        u32 lines, per_line;
        std::vector<u8> bytes;  // from unit byte `from`
        u32 from, first, count;
        u32 result;
        std::vector<Fill> fills;
    };
    const Case cases[] = {
        {"lines 10-13", 20, 1, {0x06, 0x06, 0x00, 0x81}, 10, 10, 4, 2, {{10, 1, 2, 2}, {13, 0, 1, 8}}},
        {"pairs: lines 5-8", 20, 0, {0x01, 0x01, 0x00}, 2, 5, 4, 1, {{4, 0, 4, 1}}},
        {"one pair touched by an odd first line", 20, 0, {0x30}, 3, 7, 1, 1, {{6, 4, 2, 2}}},
        {"all zero", 20, 1, {0, 0, 0}, 3, 3, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        created(c.lines, c.per_line, c.bytes, c.from);
        call(FILL_RANGE, RECORD, c.first, {c.count}, REGS_D0_D1_A1);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(fills(), c.fills);
        EXPECT_EQ(units(c.from, static_cast<u32>(c.bytes.size())), std::vector<u8>(c.bytes.size(), 0));
    }
}

TEST_F(LctTables, RefusedRangeFillStopsWithItsRunCleared) {
    created(20, 1, {0x06, 0x06, 0x00, 0x81}, 10);
    answer(error(188));
    call(FILL_RANGE, RECORD, 10, {4}, REGS_D0_D1_A1);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), 188u);
    EXPECT_EQ(fills().size(), 1u);
    EXPECT_EQ(units(10, 4), (std::vector<u8>{0, 0, 0, 0x81}));

    call(FILL_RANGE, 0, 10, {4}, REGS_D0_D1_A1);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
}

// An empty range fills nothing and leaves the unit bytes: the walk would
// clear on past it.
TEST_F(LctTables, EmptyRangeFillsNothing) {
    created(20, 1, {0x06, 0x06, 0x06, 0x06}, 10);
    for (u32 count : {0u, FAILED}) {
        SCOPED_TRACE(static_cast<s32>(count));
        call(FILL_RANGE, RECORD, 10, {count}, REGS_D0_D1_A1);
        EXPECT_EQ(D0, 0u);
        EXPECT_TRUE(fills().empty());
        EXPECT_EQ(units(10, 4), (std::vector<u8>{0x06, 0x06, 0x06, 0x06}));
    }
}

TEST_F(LctTables, MakersBuildTheLinesInstruction) {
    struct Case {
        u32 entry;
        s16 offset;
        u32 word;
    };
    const Case starts[] = {{0x00123456, -2, 0x40123454}, {0x00FFFFFF, 1, 0x40000000}};
    for (const Case& c : starts) {
        mem_write32(TABLE + 4 * 3, c.entry);
        mem_write16(BUFFER + PB_START_OFFSET, static_cast<u16>(c.offset));
        call(START_MAKER, TABLE, BUFFER, {3});
        EXPECT_EQ(D0, c.word);
        EXPECT_EQ(D1, static_cast<u32>(static_cast<s32>(c.offset)));
    }
    const u8 yuv[] = {0x10, 0x80, 0x80, 0x20, 0x30, 0x40};
    for (u32 i = 0; i < 6; i++) mem_write8(TABLE + i, yuv[i]);
    mem_write32(BUFFER + PB_DYUV_STARTS, TABLE);
    struct Dyuv {
        u16 plane;
        u32 line, word;
    };
    for (const Dyuv& c : {Dyuv{1, 0, 0xCB108080}, Dyuv{0, 1, 0xCA203040}}) {
        mem_write16(BUFFER + PB_PLANE, c.plane);
        call(DYUV_MAKER, 0x5555, BUFFER, {c.line});
        EXPECT_EQ(D0, c.word);
        EXPECT_EQ(D1, BUFFER);
    }
}

}  // namespace
