// The band program generator with its per-line column writer, the three
// band builders and the state-word merge on the library bench, with the
// real kernel, video device, block pool, UnitBitmaps and per-line makers: a
// small buffer, band and object of the test's own.
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "guest/display/library_records.h"
#include "guest/guest_function.h"
#include "runtime/devices/video.h"
#include "tests/display/library_bench.h"

// Tests, on the library bench, the guest band program generator, its per-line column writer, the
// three band builders and the state-word merge, each run through `call` against a plane buffer,
// band and object that the fixture lays out in guest memory. SetUp opens the video path, creates
// three UnitBitmaps and fills the line and DYUV tables; fresh() then resets the pool, unit bytes,
// buffer, band and object, so a looping case calls it to start again from the same state. Results
// are read back through image() for the two image lines, lct() and units() for a UnitBitmap's LCT
// rows and unit bytes, and writes() for the SS_DC calls the seam trapped. A guest notify routine
// logs what it is passed and what the buffer holds at that moment.
GUEST_TEST_FN(func_0ef300, 0x0EF300)

namespace {

constexpr u32 GENERATE = 0x118EF8, WRITE_COLUMN = 0x119366, START_MAKER = 0x1194C0;
constexpr u32 BUILD_PLAIN = 0x118C1E, BUILD_CODING_9 = 0x118CCE, BUILD_CODING_11 = 0x118D7C, MERGE = 0x1192B4;
constexpr u32 POOL_FORMAT = 0x11A014, POOL_TAKE = 0x119ED2, CREATE = 0x119A9C;
constexpr u32 POOL = 0x211000;      // one block of 2240 bytes
constexpr u32 UNITS_A = 0x212000;   // 40 lines, plane 0, a unit byte per line
constexpr u32 UNITS_B = 0x212100;   // 40 lines, plane 1, a unit byte per line
constexpr u32 UNITS_P = 0x212200;   // 40 lines, plane 0, in pairs
constexpr u32 PLANE_BUF = 0x212400;
constexpr u32 BAND = 0x212500;
constexpr u32 OBJECT = 0x212540;
constexpr u32 IMAGE = 0x212600;     // the BandLctImage
constexpr u32 TABLE = 0x212800;     // line table of the own plane
constexpr u32 TABLE_2 = 0x212900;   // of the other plane
constexpr u32 DYUV = 0x212A00;      // three bytes per buffer line
// Equal to the address func_0ef300 is registered at, so storing it in PB_NOTIFY makes the
// generator call the logging routine.
constexpr u32 NOTIFY = 0x0EF300;
constexpr u32 CACHE = 0x212B00;     // the PlaneWordCache
constexpr u32 SOURCES = 0x212B40;   // the merge's four source words
constexpr u32 NOTIFY_LOG = 0x212C00;  // calls, D0, D1, A0, the buffer's format word and +88
// TABLE entry i is START + PITCH x i and TABLE_2 entry i is START_2 + PITCH x i, which is what
// start_of relies on.
constexpr u32 START = 0x080000, START_2 = 0x0A0000, PITCH = 384;
// The band's LCT lines for plane A and plane B; lines past the two image lines are written from
// two LCT lines below these.
constexpr s32 LCT_LINE_A = 10, LCT_LINE_B = 20;
// -1 read back as an unsigned 32-bit D0.
constexpr u32 FAILED = 0xFFFFFFFF;
// The trap code, SS_DC sub-call and the two function numbers that writes() picks out of the seam's
// trap list.
constexpr u16 I_SETSTT = 0x8E, SS_DC = 0x56, DC_WRITE_LINES = 8, DC_WRITE_PAIRS = 28;

// The notify routine: logs its call.
#define FUNC_0EF300_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF300, 4)
// Counts its calls and records D0, D1, A0, the buffer's format word and its parameters as they are
// at the moment of the call, so a builder that restores those fields afterwards can still be
// checked. The 0x1234 it leaves in D0 lets a test see that the caller does not pass it on.
GUEST_FUNCTION(func_0ef300, FUNC_0EF300_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF300_BLOCKS);
AT(0x0EF300)
    mem_write32(NOTIFY_LOG, mem_read32(NOTIFY_LOG) + 1);
    mem_write32(NOTIFY_LOG + 4, D0);
    mem_write32(NOTIFY_LOG + 8, D1);
    mem_write32(NOTIFY_LOG + 12, A0);
    // The 16-bit format word is stored zero-extended in a 32-bit slot.
    mem_write32(NOTIFY_LOG + 16, mem_read16(PLANE_BUF + PB_FORMAT));
    mem_write32(NOTIFY_LOG + 20, mem_read32(PLANE_BUF + PB_PARAMETERS));
    D0 = 0x1234;
    RTS();
}

// The display start of buffer line `line` of the own plane (table entries
// and start + line x pitch agree).
u32 start_of(s32 line, u32 start = START) { return 0x40000000 | ((start + PITCH * static_cast<u32>(line)) & 0xFFFFFF); }
u32 dyuv_of(u32 opcode, s32 line) { return opcode | (0x10 + line) << 16 | (0x40 + line) << 8 | (0x80 + line); }

// Fixture: builds one video path, three UnitBitmaps and the buffer, band and object records; the
// helpers below run the routines and read back what they left.
class BandProgram : public DisplayLibraryBench {
protected:
    // Makes the logging routine callable from the guest at NOTIFY.
    std::vector<TranslatedFunction> extra_functions() const override { return {GUEST_TRANSLATED(func_0ef300)}; }

    void SetUp() override {
        DisplayLibraryBench::SetUp();
        // The path number goes into the data area at DATA_VIDEO_PATH, where the library reads it;
        // without an open path every later call would be meaningless, so SetUp stops here.
        const int path = open_path("/video", 3);
        ASSERT_GE(path, 0);
        mem_write32(DATA_A6 + DATA_VIDEO_PATH, static_cast<u32>(path));
        // A and B are per-line records for planes 0 and 1; P is a plane-0 record kept in pairs
        // (per_line 0). CREATE returns the record address in D0, checked against the address
        // given.
        for (auto [record, plane, per_line] : {std::tuple{UNITS_A, 0u, 1u}, {UNITS_B, 1u, 1u}, {UNITS_P, 0u, 0u}}) {
            call(CREATE, plane, 40, {per_line, record}, reglist("d0-d1/a0-a1"));
            ASSERT_EQ(D0, record);
        }
        // Fills both line tables and the three-byte DYUV entries for all 40 lines; these are never
        // rewritten, so fresh() does not touch them.
        for (s32 i = 0; i < 40; i++) {
            mem_write32(TABLE + 4 * i, START + PITCH * i);
            mem_write32(TABLE_2 + 4 * i, START_2 + PITCH * i);
            mem_write8(DYUV + 3 * i, 0x10 + i);
            mem_write8(DYUV + 3 * i + 1, 0x40 + i);
            mem_write8(DYUV + 3 * i + 2, 0x80 + i);
        }
        fresh();
    }
    // A free pool block, empty UnitBitmaps and the buffer, band and object
    // as every case starts from: a coding-3 buffer in line mode 01 on plane
    // A, shown from line 0; a band of lines 4-9 at LCT lines 10 and 20.
    void fresh() {
        // One block large enough for the generator's words; later tests shrink it or take it to
        // force failures.
        pool(2240);
        for (u32 record : {UNITS_A, UNITS_B, UNITS_P})
            for (u32 i = 0; i < 40; i++) mem_write8(record + UNIT_BITMAP_HEADER + i, 0);
        for (u32 i = 0; i < PLANE_BUFFER_SIZE; i++) mem_write8(PLANE_BUF + i, 0);
        mem_write32(NOTIFY_LOG, 0);
        // Going by the cases below, bits 7-6 of this word select the line mode (0x43 is mode 01,
        // 0x03 mode 00, 0xC3 mode 11) and the low bits the coding.
        mem_write16(PLANE_BUF + PB_FORMAT, 0x0043);
        mem_write16(PLANE_BUF + PB_LINE_BYTES, PITCH);
        mem_write32(PLANE_BUF + PB_IMAGE, START);
        mem_write32(PLANE_BUF + PB_LINE_TABLE, TABLE);
        mem_write32(PLANE_BUF + PB_IMAGE_2, START_2);
        mem_write32(PLANE_BUF + PB_LINE_TABLE_2, TABLE_2);
        mem_write32(PLANE_BUF + PB_OWNER, OBJECT);
        // Appears unchanged in image column 1 of both image lines.
        mem_write32(PLANE_BUF + PB_PARAMETERS, 0x78000400);
        // Turns into the column-2 word, 0xDB00003F for plane index 0 and 0xDC00003F for plane
        // index 1.
        mem_write16(PLANE_BUF + PB_CONTRIBUTION, 63);
        mem_write32(BAND + BAND_OWNER, OBJECT);
        mem_write32(BAND + BAND_UNITS_A, UNITS_A);
        mem_write32(BAND + BAND_UNITS_B, UNITS_B);
        mem_write16(BAND + BAND_FIRST_LINE, 4);
        mem_write16(BAND + BAND_LINES, 6);
        mem_write16(BAND + BAND_LCT_LINE_A, LCT_LINE_A);
        mem_write16(BAND + BAND_LCT_LINE_B, LCT_LINE_B);
        // Equal to the pitch; one case doubles it so that the further lines are not written by the
        // generator.
        mem_write16(OBJECT + OBJ_LINE_WIDTH, PITCH);
    }
    // Formats a one-block pool of block_size bytes at POOL and points the data area's display-area
    // pointer at it, so every block the library takes comes from here.
    void pool(u32 block_size) {
        call(POOL_FORMAT, 1, block_size, {POOL});
        mem_write32(DATA_A6 + DATA_DISPLAY_AREA, POOL);
    }
    static void clear_image() {
        // Sixteen words: two image lines of eight columns, all set to LCT_NOP so that any column a
        // routine leaves alone reads back as a no-op.
        for (u32 i = 0; i < 16; i++) mem_write32(IMAGE + 4 * i, LCT_NOP);
    }
    // Clearing first keeps words from an earlier run from satisfying the checks of this one.
    void generate(u32 plane_index, u32 buffer = PLANE_BUF, u32 band = BAND, u32 image = IMAGE) {
        clear_image();
        call(GENERATE, buffer, plane_index, {band, image});
    }
    static u32 image(u32 line, u32 column) { return mem_read32(IMAGE + 32 * line + 4 * column); }
    // Column `column` of lines first.. of the record's LCT.
    static std::vector<u32> lct(u32 record, u32 column, s32 first, u32 n) {
        // The record holds an LCT handle at UNITS_LCT, which video_lct resolves to the device's
        // LCT; each LCT line has eight instruction slots.
        const LctRecord* l = video_lct(static_cast<s32>(mem_read32(record + UNITS_LCT)));
        std::vector<u32> out;
        for (u32 i = 0; i < n; i++) out.push_back(l->instructions[(first + i) * 8 + column]);
        return out;
    }
    static std::vector<u32> units(u32 record, s32 first, u32 n) {
        std::vector<u32> out;
        // One unit byte per line after the header; bit n set means column n is claimed, so 0x41 is
        // columns 0 and 6.
        for (u32 i = 0; i < n; i++) out.push_back(mem_read8(record + UNIT_BITMAP_HEADER + first + i));
        return out;
    }
    // The LCT writes of the last run: function, first line, lines.
    std::vector<std::array<u32, 3>> writes() const {
        std::vector<std::array<u32, 3>> out;
        for (const SeamTrap& t : traps()) {
            // For these traps, d1's low word carries the SS_DC code, d2 the function, d4 the first
            // LCT line and d6 the line count.
            const u32 fn = t.regs.d[2] & 0xFFFF;
            // Every other trap the run raised is skipped.
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_DC && (fn == DC_WRITE_LINES || fn == DC_WRITE_PAIRS))
                out.push_back({fn, t.regs.d[4] & 0xFFFF, t.regs.d[6] & 0xFFFF});
        }
        return out;
    }
    static constexpr u32 MESSAGE = DATA_A6 + DATA_DISPLAY_MESSAGE;
    // Reads the byte that follows the 16-byte pool header and the pool's recorded size; every test
    // expects it to be 0 once the block has been given back.
    static u32 block_in_use() { return mem_read8(POOL + 16 + mem_read32(POOL + POOL_SIZE)); }
};

// Column 0 uses the buffer's own image and table when its plane equals the plane index and the
// other image otherwise; the plane index alone chooses UnitBitmap, LCT line and the column-2
// opcode.
TEST_F(BandProgram, ImageColumnsFollowThePlaneIndexAndTheBuffersPlane) {
    struct Case {
        u16 buffer_plane;
        u32 plane_index;
        u16 weight;
        u32 factor, start;  // image start of the plane used
        u32 units;
        s32 lct_line;
    };
    const Case cases[] = {
        {0, 0, 63, 0xDB00003F, START, UNITS_A, LCT_LINE_A},
        {0, 1, 63, 0xDC00003F, START_2, UNITS_B, LCT_LINE_B},
        {1, 1, 63, 0xDC00003F, START, UNITS_B, LCT_LINE_B},
        {1, 0, 0xFFC0, 0xF8FFFFC0, START_2, UNITS_A, LCT_LINE_A},  // a negative weight fills the top bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer plane " << c.buffer_plane << ", plane index " << c.plane_index);
        fresh();
        mem_write16(PLANE_BUF + PB_PLANE, c.buffer_plane);
        mem_write16(PLANE_BUF + PB_CONTRIBUTION, c.weight);
        generate(c.plane_index);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(image(0, 0), start_of(4, c.start));
        EXPECT_EQ(image(1, 0), start_of(5, c.start));
        for (u32 line : {0u, 1u}) {
            EXPECT_EQ(image(line, 1), 0x78000400u);
            EXPECT_EQ(image(line, 2), c.factor);
            for (u32 column = 3; column < 8; column++) EXPECT_EQ(image(line, column), LCT_NOP) << column;
        }
        const std::vector<u32> starts = {start_of(6, c.start), start_of(7, c.start), start_of(8, c.start),
                                         start_of(9, c.start)};
        EXPECT_EQ(lct(c.units, 0, c.lct_line + 2, 4), starts);
        // Unit byte 1 is the column-0 claim for each line written.
        EXPECT_EQ(units(c.units, c.lct_line + 2, 4), (std::vector<u32>{1, 1, 1, 1}));
        // A single SS_DC 8 call covers all four further lines.
        EXPECT_EQ(writes(), (std::vector<std::array<u32, 3>>{{DC_WRITE_LINES, static_cast<u32>(c.lct_line + 2), 4}}));
    }
}

// The image lines and the further lines by line mode, for a band above the
// buffer, a coding-6 buffer without line table and a band whose further
// lines the object's width makes the refresh's own.
TEST_F(BandProgram, LinesShownByLineModeAndPosition) {
    struct Case {
        const char* what;
        u16 format;
        s16 band_first, buffer_first;
        u32 table;
        s32 image_0, image_1;
        std::vector<s32> further;  // buffer lines of LCT lines 12-15; empty: none written
    };
    const Case cases[] = {
        {"line mode 01", 0x0043, 4, 0, TABLE, 4, 5, {6, 7, 8, 9}},
        {"line mode 00 halves both", 0x0003, 4, 0, TABLE, 2, 2, {3, 3, 4, 4}},
        {"line mode 10 halves only the image", 0x0083, 4, 0, TABLE, 2, 2, {6, 7, 8, 9}},
        {"line mode 11 halves only the image", 0x00C3, 5, 0, TABLE, 2, 3, {7, 8, 9, 10}},
        {"above the buffer", 0x0043, 1, 3, TABLE, -2, -1, {0, 1, 2, 3}},
        {"coding 6 without a table", 0x0046, 4, 0, 0, 0, 0, {}},
        {"coding 7 without a table", 0x0087, 4, 0, 0, 0, 0, {}},
        {"halving, bit 7 clear, twice the pitch the object's width", 0x0003, 4, 0, TABLE, 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        mem_write16(PLANE_BUF + PB_FORMAT, c.format);
        mem_write16(BAND + BAND_FIRST_LINE, static_cast<u16>(c.band_first));
        mem_write16(PLANE_BUF + PB_OFFSET, static_cast<u16>(c.buffer_first));
        mem_write32(PLANE_BUF + PB_LINE_TABLE, c.table);
        // This holds only in the last case, where a doubled object width with halving and bit 7
        // clear means no further lines are written.
        if (c.further.empty() && c.table) mem_write16(OBJECT + OBJ_LINE_WIDTH, 2 * PITCH);
        generate(0);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(image(0, 0), start_of(c.image_0));
        EXPECT_EQ(image(1, 0), start_of(c.image_1));
        std::vector<u32> starts;
        for (s32 line : c.further) starts.push_back(start_of(line));
        if (c.further.empty()) {
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(units(UNITS_A, 12, 4), (std::vector<u32>{0, 0, 0, 0}));
        } else {
            EXPECT_EQ(lct(UNITS_A, 0, 12, 4), starts);
        }
    }
}

TEST_F(BandProgram, DyuvStartsInColumnSixWhenTheLctIsTheBuffersPlane) {
    mem_write32(PLANE_BUF + PB_DYUV_STARTS, DYUV);
    generate(0);
    EXPECT_EQ(D0, 0u);
    // The generator copies the DYUV table entry for the band line into column 6 under opcode 0xCA
    // for plane index 0.
    EXPECT_EQ(image(0, 6), dyuv_of(0xCA000000, 4));
    EXPECT_EQ(image(1, 6), dyuv_of(0xCA000000, 5));
    EXPECT_EQ(lct(UNITS_A, 6, 12, 4), (std::vector<u32>{dyuv_of(0xCA000000, 6), dyuv_of(0xCA000000, 7),
                                                         dyuv_of(0xCA000000, 8), dyuv_of(0xCA000000, 9)}));
    // Each further line claims column 0 and column 6, so 0x41.
    EXPECT_EQ(units(UNITS_A, 12, 4), (std::vector<u32>{0x41, 0x41, 0x41, 0x41}));
    EXPECT_EQ(block_in_use(), 0u) << "the writer gives its block back";

    SCOPED_TRACE("plane B's buffer in plane A's LCT");
    fresh();
    mem_write32(PLANE_BUF + PB_DYUV_STARTS, DYUV);
    // The buffer is on plane 1 while plane index 0 is generated, so column 6 is neither written
    // nor claimed.
    mem_write16(PLANE_BUF + PB_PLANE, 1);
    generate(0);
    EXPECT_EQ(image(0, 6), LCT_NOP);
    EXPECT_EQ(image(1, 6), LCT_NOP);
    EXPECT_EQ(units(UNITS_A, 12, 4), (std::vector<u32>{1, 1, 1, 1}));

    SCOPED_TRACE("plane B's buffer in its own LCT");
    // The same buffer now matches the plane index, and the column-6 opcode becomes 0xCB.
    generate(1);
    EXPECT_EQ(image(0, 6), dyuv_of(0xCB000000, 4));
    EXPECT_EQ(lct(UNITS_B, 6, 22, 1), (std::vector<u32>{dyuv_of(0xCB000000, 6)}));
}

TEST_F(BandProgram, BandOfTwoLinesWritesOnlyTheImage) {
    mem_write32(PLANE_BUF + PB_DYUV_STARTS, DYUV);
    // No fresh() between iterations is needed, since neither band length writes or claims any LCT
    // line.
    for (u16 lines : {1, 2}) {
        SCOPED_TRACE(lines);
        mem_write16(BAND + BAND_LINES, lines);
        generate(0);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(image(0, 0), start_of(4));
        EXPECT_EQ(image(1, 6), dyuv_of(0xCA000000, 5));
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(units(UNITS_A, 10, 6), std::vector<u32>(6, 0));
    }
}

// A UnitBitmap in pairs: SS_DC 28 from the pair's line plus the record's
// offset; an odd first line is skipped.
TEST_F(BandProgram, PairedUnitBitmapWritesPairsThroughFunction28) {
    mem_write32(BAND + BAND_UNITS_A, UNITS_P);
    // The record's offset of 1 is added to the pair number before the SS_DC 28 call.
    mem_write16(UNITS_P + UNITS_LINE_OFFSET, 1);
    struct Case {
        s16 lct_line;  // the band's; the further lines start 2 below
        u32 first, count;
        std::vector<s32> lines;
    };
    const Case cases[] = {{10, 7, 2, {6, 8}}, {11, 8, 1, {7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lct_line);
        mem_write16(BAND + BAND_LCT_LINE_A, static_cast<u16>(c.lct_line));
        // Clears the pair bytes so the second case's claims are not refused by the first's.
        for (u32 i = 0; i < 20; i++) mem_write8(UNITS_P + UNIT_BITMAP_HEADER + i, 0);
        generate(0);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(writes(), (std::vector<std::array<u32, 3>>{{DC_WRITE_PAIRS, c.first, c.count}}));
        std::vector<u32> starts;
        for (s32 line : c.lines) starts.push_back(start_of(line));
        EXPECT_EQ(lct(UNITS_P, 0, static_cast<s32>(c.first), c.count), starts);
    }
}

TEST_F(BandProgram, NotifiesTheBuffersOwnerWithTheMessageBlock) {
    // A marker in each of the five message words shows whether the generator touched the block.
    for (u32 i = 0; i < 5; i++) mem_write32(MESSAGE + 4 * i, 0xEEEEEEEE);
    generate(0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(MESSAGE), 0xEEEEEEEEu) << "no notify routine";

    mem_write32(PLANE_BUF + PB_NOTIFY, NOTIFY);
    mem_write32(PLANE_BUF + PB_NOTIFY_VALUE, 0x5555);
    // With no band owner, the block's first word must come from the buffer's owner, OBJECT.
    mem_write32(BAND + BAND_OWNER, 0);  // the buffer's owner stands in
    // Two lines keep the run to the image, so only the notify is under test.
    mem_write16(BAND + BAND_LINES, 2);
    generate(1);
    EXPECT_EQ(D0, 0u) << "the routine's result is not read";
    EXPECT_EQ(mem_read32(NOTIFY_LOG), 1u);
    EXPECT_EQ(mem_read32(NOTIFY_LOG + 4), 0xF7010000u);
    // D1 and A0 both carry the message block address.
    EXPECT_EQ(mem_read32(NOTIFY_LOG + 8), MESSAGE);
    EXPECT_EQ(mem_read32(NOTIFY_LOG + 12), MESSAGE);
    const std::vector<u32> block = {mem_read32(MESSAGE), mem_read32(MESSAGE + 4), mem_read32(MESSAGE + 8),
                                    mem_read32(MESSAGE + 12), mem_read32(MESSAGE + 16)};
    // The block holds owner, band, buffer, image and the buffer's notify value, in that order.
    EXPECT_EQ(block, (std::vector<u32>{OBJECT, BAND, PLANE_BUF, IMAGE, 0x5555}));
}

TEST_F(BandProgram, FailuresReturnMinusOneAndKeepWhatWasDone) {
    mem_write32(PLANE_BUF + PB_NOTIFY, NOTIFY);
    // Each case nulls one of buffer, band or image; the generator refuses before writing any image
    // word.
    for (auto [buffer, band, lct_image] : {std::tuple{0u, BAND, IMAGE}, {PLANE_BUF, 0u, IMAGE}, {PLANE_BUF, BAND, 0u}}) {
        generate(0, buffer, band, lct_image);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
        EXPECT_EQ(image(0, 0), LCT_NOP);
    }

    SCOPED_TRACE("the column-6 claim refused halfway");
    mem_write32(PLANE_BUF + PB_DYUV_STARTS, DYUV);
    mem_write8(UNITS_A + UNIT_BITMAP_HEADER + 14, 0x40);
    generate(0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_COLUMN_TAKEN);
    EXPECT_EQ(image(0, 0), start_of(4)) << "the image words so far stay";
    EXPECT_EQ(image(0, 6), LCT_NOP);
    EXPECT_EQ(lct(UNITS_A, 0, 12, 1), (std::vector<u32>{start_of(6)}));
    EXPECT_EQ(units(UNITS_A, 12, 4), (std::vector<u32>{0x41, 0x41, 0x41, 0x01})) << "claims made stay";
    // A failed run does not call the notify routine.
    EXPECT_EQ(mem_read32(NOTIFY_LOG), 0u);

    SCOPED_TRACE("no free pool block");
    fresh();
    // Takes the pool's only block so the writer finds none free.
    call(POOL_TAKE, POOL, 0);
    generate(0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_NO_FREE_BLOCK);
    EXPECT_TRUE(writes().empty());

    SCOPED_TRACE("the LCT write refused");
    fresh();
    // The seam answers the next trap with error 188, which the generator passes on as errno.
    answer(error(188));
    generate(0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), 188u);
    EXPECT_EQ(block_in_use(), 0u) << "the block goes back";
}

// The column writer takes a pool block for its words: more than the block
// holds are refused before any is made.
TEST_F(BandProgram, WriterRefusesMoreWordsThanItsBlockHolds) {
    // A 16-byte block holds four 32-bit words, so five lines must be refused and four accepted.
    pool(16);  // four words
    for (u32 lines : {5u, 4u}) {
        SCOPED_TRACE(lines);
        call(WRITE_COLUMN, PLANE_BUF, 0, {UNITS_A, 12, TABLE, lines, 0, START_MAKER});
        if (lines == 5) {
            EXPECT_EQ(D0, FAILED);
            EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(lct(UNITS_A, 0, 12, 1), (std::vector<u32>{LCT_NOP}));
        } else {
            EXPECT_EQ(D0, 0u);
            EXPECT_EQ(lct(UNITS_A, 0, 12, 4), (std::vector<u32>{start_of(0), start_of(1), start_of(2), start_of(3)}));
        }
        EXPECT_EQ(block_in_use(), 0u);
    }
}

// The merge on its own: which source words it collects, where they land,
// and what the cache holds afterwards.
TEST_F(BandProgram, MergePlacesChangedWordsInTheHighestFreeColumns) {
    // E marks an empty cache slot or source; T, M, Y and S stand as transparent, mask, DYUV and
    // mosaic words in source order.
    constexpr u32 E = 0xFFFFFFFF, NOP = LCT_NOP;
    constexpr u32 T = 0xC4000011, M = 0xC7000022, Y = 0xCA334455, S = 0xD9000003;
    using Words = std::array<u32, 4>;
    struct Case {
        const char* what;
        Words sources, cache_before;
        u32 busy;  // image columns 0 to busy - 1 in use
        u32 result;
        std::vector<std::pair<u32, u32>> placed;  // column, word
        Words cache_after;
    };
    // Collected words are placed from column 7 downwards, the last source first: in the first case
    // T equals its slot and is skipped, leaving S, Y, M in columns 7, 6, 5, and the cache takes
    // each word collected.
    const Case cases[] = {
        {"a word equal to its slot is skipped, an empty slot lets any through", {T, M, Y, S}, {T, E, Y + 1, E}, 3, 0,
         {{7, S}, {6, Y}, {5, M}}, {T, M, Y, S}},
        {"an empty source is skipped", {E, M, E, S}, {E, E, E, E}, 3, 0, {{7, S}, {6, M}}, {E, M, E, S}},
        {"a no-op ends the collection", {T, NOP, Y, S}, {E, E, E, E}, 3, 0, {{7, T}}, {T, E, E, E}},
        {"a no-op equal to its slot is skipped", {NOP, M, E, E}, {NOP, E, E, E}, 3, 0, {{7, M}}, {NOP, M, E, E}},
        {"a zero opcode ends the collection", {0x00123456, M, Y, S}, {E, E, E, E}, 3, 0, {}, {E, E, E, E}},
        {"two words into columns 7 and 6", {T, E, E, S}, {E, E, E, E}, 6, 0, {{7, S}, {6, T}}, {T, E, E, S}},
        {"more words than free columns", {T, E, E, S}, {E, E, E, E}, 7, FAILED, {{7, S}}, {T, E, E, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_image();
        // Fills the busy columns with distinct non-no-op words so that they count as in use.
        for (u32 column = 0; column < c.busy; column++) mem_write32(IMAGE + 4 * column, 0x20000000 | column);
        for (u32 i = 0; i < 4; i++) {
            mem_write32(SOURCES + 4 * i, c.sources[i]);
            mem_write32(CACHE + 4 * i, c.cache_before[i]);
        }
        call(MERGE, SOURCES, CACHE, {IMAGE});
        EXPECT_EQ(D0, c.result);
        if (c.result == FAILED) {
            EXPECT_EQ(guest_errno_value(), DISPLAY_COLUMN_TAKEN);
        }
        std::vector<std::pair<u32, u32>> placed;
        // Walks from column 7 down to the first busy column; the merge writes the same word into
        // both image lines.
        for (u32 column = 8; column-- > c.busy;) {
            if (image(0, column) != LCT_NOP) placed.push_back({column, image(0, column)});
            EXPECT_EQ(image(1, column), image(0, column)) << "both lines, column " << column;
        }
        EXPECT_EQ(placed, c.placed);
        const Words cache = {mem_read32(CACHE), mem_read32(CACHE + 4), mem_read32(CACHE + 8), mem_read32(CACHE + 12)};
        EXPECT_EQ(cache, c.cache_after);
    }
}

// The default builder places the transparent, mask, DYUV start and mosaic
// words, and empties the cache's DYUV slot after each band of a buffer
// without DYUV table, so the next band gets that word again.
TEST_F(BandProgram, DefaultBuilderPlacesTheStateWordsOncePerRefresh) {
    mem_write32(PLANE_BUF + PB_TRANSPARENT, 0xC4000011);
    mem_write32(PLANE_BUF + PB_MASK, 0xC7000022);
    mem_write32(PLANE_BUF + PB_DYUV, 0xCA334455);
    mem_write32(PLANE_BUF + PB_MOSAIC, 0xD9000003);
    // An empty cache lets every state word through on the first band.
    for (u32 i = 0; i < 4; i++) mem_write32(CACHE + 4 * i, 0xFFFFFFFF);
    clear_image();
    call(BUILD_PLAIN, BAND, 0, {PLANE_BUF, CACHE, IMAGE});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(image(0, 0), start_of(4)) << "the generator ran";
    const std::vector<u32> placed = {image(0, 4), image(0, 5), image(0, 6), image(0, 7)};
    // After the generator's columns the merge fills 7 down to 4, so the words appear in source
    // order from column 4.
    EXPECT_EQ(placed, (std::vector<u32>{0xC4000011, 0xC7000022, 0xCA334455, 0xD9000003}));
    // Without a DYUV table the DYUV slot is emptied again after the band.
    EXPECT_EQ(mem_read32(CACHE + 8), 0xFFFFFFFFu);

    SCOPED_TRACE("the next band");
    mem_write16(BAND + BAND_LCT_LINE_A, 20);
    clear_image();
    // Transparent, mask and mosaic now equal their cache slots and are skipped, so the DYUV word
    // alone takes column 7.
    call(BUILD_PLAIN, BAND, 0, {PLANE_BUF, CACHE, IMAGE});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(image(0, 7), 0xCA334455u);
    EXPECT_EQ(image(0, 6), LCT_NOP);

    SCOPED_TRACE("a buffer with a DYUV table");
    fresh();
    mem_write32(PLANE_BUF + PB_DYUV, 0xCA334455);
    mem_write32(PLANE_BUF + PB_DYUV_STARTS, DYUV);
    for (u32 i = 0; i < 4; i++) mem_write32(CACHE + 4 * i, 0xFFFFFFFF);
    clear_image();
    call(BUILD_PLAIN, BAND, 0, {PLANE_BUF, CACHE, IMAGE});
    EXPECT_EQ(D0, 0u);
    // With a DYUV table the generator writes column 6 from the table, and the word at PB_DYUV is
    // not merged.
    EXPECT_EQ(image(0, 6), dyuv_of(0xCA000000, 4)) << "the table's word, not +84";
    EXPECT_EQ(image(0, 7), LCT_NOP);
}

TEST_F(BandProgram, Coding9BuilderPlacesOnlyTheMosaicOfThePlaneIndex) {
    mem_write16(PLANE_BUF + PB_FORMAT, 0x0049);
    mem_write32(PLANE_BUF + PB_TRANSPARENT, 0xC4000011);
    mem_write32(PLANE_BUF + PB_MOSAIC, 0xD9000003);
    // The mosaic opcode follows the plane index, 0xD9 for 0 and 0xDA for 1, whatever the buffer
    // holds; the transparent word is never placed.
    for (auto [plane_index, word] : {std::pair{0u, 0xD9000003u}, {1u, 0xDA000003u}}) {
        SCOPED_TRACE(plane_index);
        for (u32 i = 0; i < 4; i++) mem_write32(CACHE + 4 * i, 0xFFFFFFFF);
        clear_image();
        call(BUILD_CODING_9, BAND, plane_index, {PLANE_BUF, CACHE, IMAGE});
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(image(0, 7), word);
        EXPECT_EQ(image(0, 6), LCT_NOP);
    }
}

// The coding-11 builder: the codings in plane A's coding word, and the
// buffer's format word and display parameters as the generator (and the
// notify routine) see them, put back afterwards.
TEST_F(BandProgram, Coding11BuilderShowsTheBufferForThePlaneDuringTheGenerator) {
    struct Case {
        const char* what;
        u16 buffer_plane;
        u32 plane_index;
        u16 format, format_seen;
        u32 parameters_seen, coding_word, dyuv_word;
    };
    // During the generator the buffer is shown as, for example: own plane, 0x00CB as 0x000B; other
    // plane with bit 12 clear, coding 6 with 0x8000 set and parameters 0x78000502; with bit 12
    // set, coding 3 in line mode 01 and parameters 0x78000500. Column 3 holds the coding word only
    // for plane index 0.
    const Case cases[] = {
        {"own plane, line mode 11 as 00", 0, 0, 0x00CB, 0x000B, 0x78000400, LCT_NOP | 0xB05, 0xCA334455},
        {"own plane, line mode 01 kept", 0, 0, 0x004B, 0x004B, 0x78000400, LCT_NOP | 0xB05, 0xCA334455},
        {"other plane, bit 12 clear: coding 6", 1, 0, 0x003B, 0x8036, 0x78000502, LCT_NOP | 0x50B, LCT_NOP},
        {"other plane, bit 12 set: coding 3, line mode 11 as 01", 1, 0, 0x10CB, 0x1043, 0x78000500,
         LCT_NOP | 0x50B, LCT_NOP},
        {"other plane, plane index 1: column 3 untouched", 0, 1, 0x804B, 0x8046, 0x78000502, LCT_NOP, LCT_NOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        mem_write16(PLANE_BUF + PB_FORMAT, c.format);
        mem_write16(PLANE_BUF + PB_PLANE, c.buffer_plane);
        mem_write32(PLANE_BUF + PB_NOTIFY, NOTIFY);
        mem_write32(PLANE_BUF + PB_MOSAIC, 0xDA000007);
        mem_write32(PLANE_BUF + PB_DYUV, 0xCA334455);
        for (u32 i = 0; i < 4; i++) mem_write32(CACHE + 4 * i, 0xFFFFFFFF);
        clear_image();
        call(BUILD_CODING_11, BAND, c.plane_index, {PLANE_BUF, CACHE, IMAGE});
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read32(NOTIFY_LOG + 16), c.format_seen);
        EXPECT_EQ(mem_read32(NOTIFY_LOG + 20), c.parameters_seen);
        // Format word and parameters are put back after the generator, whatever it saw.
        EXPECT_EQ(mem_read16(PLANE_BUF + PB_FORMAT), c.format);
        EXPECT_EQ(mem_read32(PLANE_BUF + PB_PARAMETERS), 0x78000400u);
        EXPECT_EQ(image(0, 3), c.coding_word);
        // The mosaic opcode is taken from the plane index, not from the 0xDA word stored in the
        // buffer.
        EXPECT_EQ(image(0, 7), (c.plane_index ? 0xDA000007u : 0xD9000007u));
        EXPECT_EQ(image(0, 6), c.dyuv_word) << "the DYUV start on the own plane only";
    }

    SCOPED_TRACE("the generator fails");
    fresh();
    mem_write16(PLANE_BUF + PB_FORMAT, 0x10CB);
    mem_write16(PLANE_BUF + PB_PLANE, 1);
    // Taking the only block makes the generator fail inside the builder.
    call(POOL_TAKE, POOL, 0);
    call(BUILD_CODING_11, BAND, 0, {PLANE_BUF, CACHE, IMAGE});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_NO_FREE_BLOCK);
    // Even on failure the builder puts the format word and parameters back.
    EXPECT_EQ(mem_read16(PLANE_BUF + PB_FORMAT), 0x10CBu);
    EXPECT_EQ(mem_read32(PLANE_BUF + PB_PARAMETERS), 0x78000400u);
}

TEST_F(BandProgram, BuildersRefuseNullArguments) {
    struct Case {
        u32 builder, band, buffer, cache, image;
    };
    // Each builder is called with exactly one of band, buffer, cache or image null.
    const Case cases[] = {
        {BUILD_PLAIN, 0, PLANE_BUF, CACHE, IMAGE},     {BUILD_PLAIN, BAND, 0, CACHE, IMAGE},
        {BUILD_PLAIN, BAND, PLANE_BUF, 0, IMAGE},      {BUILD_PLAIN, BAND, PLANE_BUF, CACHE, 0},
        {BUILD_CODING_9, 0, PLANE_BUF, CACHE, IMAGE},  {BUILD_CODING_9, BAND, 0, CACHE, IMAGE},
        {BUILD_CODING_9, BAND, PLANE_BUF, 0, IMAGE},   {BUILD_CODING_9, BAND, PLANE_BUF, CACHE, 0},
        {BUILD_CODING_11, 0, PLANE_BUF, CACHE, IMAGE}, {BUILD_CODING_11, BAND, 0, CACHE, IMAGE},
        {BUILD_CODING_11, BAND, PLANE_BUF, 0, IMAGE},  {BUILD_CODING_11, BAND, PLANE_BUF, CACHE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.builder << " " << c.band << " " << c.buffer << " " << c.cache
                                        << " " << c.image);
        // Clearing errno first keeps a value left by an earlier case from passing the check.
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(c.builder, c.band, 0, {c.buffer, c.cache, c.image});
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
        EXPECT_TRUE(writes().empty());
    }
}

}  // namespace
