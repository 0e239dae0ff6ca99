// The band program builder on one band of an object, with the real band
// builders, row clearing and occupancy update on buffers and UnitBitmap
// records of the test's own, and recording doubles for hooks 5 and 6. The
// fake video device's LCT writes land in an image of the two LCTs (eight
// words per line, indexed by the line the write names), so the tests read
// the program where the device would meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/display/library_doubles.h"
#include "tests/fakes/fakes.h"

namespace display_lib {
namespace {

constexpr u32 BUILD = 0x117E06;
constexpr u32 OBJ = 0x262000, BAND = 0x262100, BUF_A = 0x262200, BUF_B = 0x262280, MAP = 0x262400;
constexpr u32 WORDS_A = 0x262700, WORDS_B = 0x262710;  // the plane words the refresh read back
constexpr u32 LCT_A = 21, LCT_B = 22;                  // the ids in UNITS_A and UNITS_B
constexpr u32 IMAGE = 0x270000;                        // LCT id n at IMAGE + 0x4000 (n - LCT_A)
constexpr u32 ANSWERS = 0x23F500;                      // u32 per kind below, from K_CELLS
constexpr u32 HOOK_CELLS = 0x0EF500, HOOK_BUILT = 0x0EF540;
constexpr u32 TABLE = 0x263000, TABLE_2 = 0x263200;     // the buffers' line tables, own and other plane
constexpr u32 POOL = 0x263400;                         // a block pool of one block
constexpr u32 POOL_FORMAT = 0x11A014;
constexpr u32 START = 0x080000, START_2 = 0x0A0000, PITCH = 384;
constexpr s32 FIRST_LINE = 100;       // the band's first display line
constexpr u32 LINE_A = 60, LINE_B = 62;  // its first LCT lines (apart, so a mix-up shows)

// The band builder a buffer's coding chooses.
enum Builder : u32 { NONE, PLAIN, CODING_9, CODING_11 };
// The buffers' words: each builder's state words show which one ran. The
// default places the transparent colour and the DYUV start (the zero mask
// and mosaic words equal their cache slots), the coding-9 one the mosaic
// word of the plane, the coding-11 one the DYUV start and the mosaic word
// (and ORs its codings into plane A's coding word).
constexpr u32 PARAMETERS = 0x78000400, TRANSPARENT_WORD = 0xC4000011, DYUV_WORD = 0xCA334455;
constexpr u32 MOSAIC_A = 0xD9000000, MOSAIC_B = 0xDA000000;
constexpr u32 CODING_11_OWN = 0x0B05;
constexpr u32 NO_FREE_COLUMN = 0x2B35;
// Flag 0x8000 with line mode 01: the object's width covers the band's
// further lines, so the builders write only the two lines of the image.
constexpr u16 WIDTH_LINES = 0x8040;

// The doubles' kinds, and the device's NOP fill of an LCT rectangle (SS_DC
// function 16) with which the row clearing empties used rows.
enum BuilderKind : u32 { K_CELLS = 0x101, K_BUILT, K_WRITE, K_FILL = 0x5610 };
constexpr u8 USED = 0x01;  // the unit byte every row starts with: column 0 in use

u32 answer_of(u32 kind) { return mem_read32(ANSWERS + 4 * (kind - K_CELLS)); }
void set_answer(u32 kind, u32 value) { mem_write32(ANSWERS + 4 * (kind - K_CELLS), value); }
// A failing double leaves its own errno.
void answer_with(u32 kind) {
    D0 = answer_of(kind);
    if (D0 == FAILED) guest_set_errno(0x4000 + kind);
    A0 = A1 = 0x0BAD0BAD;
}

template <u32 KIND>
void hook() {
    log_call(KIND, D0, D1);
    answer_with(KIND);
}

template <u32 AT, void (*BODY)()>
u32 hook_double(u32 entry) {
    if (entry != AT) cpu_bad_entry(entry, AT);
    g_cpu.time += 6;
    BODY();
    return pop32();
}
#define HOOK_DOUBLE(start, body)                                                    \
    [] {                                                                            \
        static const u32 entries[] = {start};                                       \
        return TranslatedFunction{start, #body, hook_double<start, body>, entries, 1}; \
    }()

u32 lct_word(u32 id, u32 line, u32 column) { return mem_read32(IMAGE + 0x4000 * (id - LCT_A) + 32 * line + 4 * column); }
// The display start of buffer line `line`, from the own plane's table.
u32 start_of(u32 line) { return 0x40000000 | (START + PITCH * line); }
// What a plane's builder leaves in columns 6 and 7 of its table.
std::pair<u32, u32> state_words(Builder b, u32 plane) {
    const u32 mosaic = plane ? MOSAIC_B : MOSAIC_A;
    switch (b) {
    case PLAIN: return {TRANSPARENT_WORD, DYUV_WORD};
    case CODING_9: return {NOP, mosaic};
    case CODING_11: return {DYUV_WORD, mosaic};
    default: return {NOP, NOP};
    }
}

class ProgramBuilder : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        std::vector<TranslatedFunction> all = library_doubles();
        for (const TranslatedFunction& f : {
                 HOOK_DOUBLE(HOOK_CELLS, hook<K_CELLS>),
                 HOOK_DOUBLE(HOOK_BUILT, hook<K_BUILT>),
             }) {
            std::erase_if(all, [&](const TranslatedFunction& t) { return t.start == f.start; });  // its translation
            all.push_back(f);
        }
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        // The fake device's LCT writes go into the image as well.
        g_fake_kernel.on_syscall = [fake = g_fake_kernel.on_syscall](u16 code, u32 ret) {
            const bool write = code == 0x8E && (D1 & 0xFFFF) == 0x56 && (D2 & 0xFFFF) == 8;
            const u32 path = D0 & 0xFFFF, id = D3 & 0xFFFF, line = D4 & 0xFFFF, column = D5 & 0xFFFF,
                      rows = D6 & 0xFFFF, columns = D7 & 0xFFFF, words = A0;
            const u32 next = fake(code, ret);
            if (!write || g_cpu.c) return next;
            log_call(K_WRITE, id, line, column, rows, columns, path);
            for (u32 r = 0; r < rows; r++)
                for (u32 c = 0; c < columns; c++)
                    mem_write32(IMAGE + 0x4000 * (id - LCT_A) + 32 * (line + r) + 4 * c,
                                mem_read32(words + 4 * (8 * r + c)));
            return next;
        };
        reset();
    }
    // The band of ten lines with a plane-A buffer of coding 3 and a plane-B
    // buffer of coding 4, in a full-resolution object during a refresh.
    void reset() {
        mem_write32(S_FAIL_DC_FN, 0xFF);
        mem_write32(S_DC_COUNT, 0);
        guest_set_errno(0);
        for (u32 i = 0; i < 0x8000; i += 4) mem_write32(IMAGE + i, NOP);
        for (u32 a = OBJ; a < 0x262800; a += 4) mem_write32(a, 0);
        for (u32 i = 0; i < 128; i++) {
            mem_write32(TABLE + 4 * i, START + PITCH * i);
            mem_write32(TABLE_2 + 4 * i, START_2 + PITCH * i);
        }
        mem_write16(OBJ + OBJ_LINE_WIDTH, 2 * PITCH);
        unit_records();
        for (u32 i = 0; i < 1024; i++) mem_write8(TAKEN + i, USED);
        for (const auto& [record, id] : {std::pair{UNITS_A, LCT_A}, std::pair{UNITS_B, LCT_B}}) {
            mem_write32(record + UNITS_LCT, id);
            mem_write16(record + UNITS_LINES, 512);
        }
        for (u32 c = 0; c < 16; c++) mem_write16(A6 + DATA_CODING_METHODS + 2 * c, 0x20 + c);
        mem_write16(A6 + DATA_CODING_METHODS + 2 * 7, 0xFF07);  // a negative word
        for (u32 kind = K_CELLS; kind <= K_WRITE; kind++) set_answer(kind, 0);
        mem_write32(A6 + DATA_BACKEND_HOOKS + 20, HOOK_CELLS);
        mem_write32(A6 + DATA_BACKEND_HOOKS + 24, 0);
        mem_write32(OBJ + OBJ_STATE, OBJS_CREATED | OBJS_COMMITTING | OBJF_FULL_RES);
        mem_write32(BAND + BAND_OWNER, OBJ);
        mem_write32(BAND + BAND_UNITS_A, UNITS_A);
        mem_write32(BAND + BAND_UNITS_B, UNITS_B);
        mem_write16(BAND + BAND_FIRST_LINE, FIRST_LINE);
        mem_write16(BAND + BAND_LINES, 10);
        mem_write16(BAND + BAND_LCT_LINE_A, LINE_A);
        mem_write16(BAND + BAND_LCT_LINE_B, LINE_B);
        buffer(BUF_A, 3, 0);
        buffer(BUF_B, 4, 1);
        set_answer(K_CELLS, FAILED);  // a result nobody reads
    }
    // A PlaneBuffer of that coding on that plane with the default
    // transparency mode 8, put into the band.
    void buffer(u32 at, u32 coding, u32 plane) {
        for (u32 i = 0; i < PLANE_BUFFER_SIZE; i++) mem_write8(at + i, 0);
        mem_write16(at + PB_FORMAT, WIDTH_LINES | coding);
        mem_write16(at + PB_TRANSPARENCY, 8);
        mem_write16(at + PB_PLANE, plane);
        mem_write16(at + PB_LINE_BYTES, PITCH);
        mem_write32(at + PB_IMAGE, START);
        mem_write32(at + PB_LINE_TABLE, TABLE);
        mem_write32(at + PB_IMAGE_2, START_2);
        mem_write32(at + PB_LINE_TABLE_2, TABLE_2);
        mem_write32(at + PB_PARAMETERS, PARAMETERS);
        mem_write16(at + PB_CONTRIBUTION, 63);
        mem_write32(at + PB_TRANSPARENT, TRANSPARENT_WORD);
        mem_write32(at + PB_DYUV, DYUV_WORD);
        mem_write32(BAND + (plane ? BAND_BUFFER_B : BAND_BUFFER_A), at);
    }
    // The map with every line 0x40 but the band's first, which gets `first`.
    void line_map(u8 first) {
        for (u32 i = 0; i < LINE_MAP_SIZE; i++) mem_write8(MAP + i, LINE_MAP_FILL);
        mem_write8(MAP + LINE_MAP_LINE_0 + FIRST_LINE, first);
        mem_write32(OBJ + OBJ_LINE_MAP, MAP + LINE_MAP_LINE_0);
    }
    void build() {
        mem_write32(LOG, 0);
        run(BUILD, BAND, WORDS_A, {WORDS_B});
    }
    static std::vector<u32> kinds() {
        std::vector<u32> out;
        for (const Call& c : calls()) out.push_back(c.kind);
        return out;
    }
    // The NOP fills by LCT and first line.
    static std::vector<std::pair<u32, u32>> fills() {
        std::vector<std::pair<u32, u32>> out;
        for (const Call& c : calls_of(K_FILL)) out.push_back({c.a, c.b});
        return out;
    }
    // The unit byte of an LCT line of plane A's or plane B's record.
    static u32 unit(u32 plane, u32 line) { return mem_read8(TAKEN + 512 * plane + line); }
};

TEST_F(ProgramBuilder, BuildsTheBandsProgram) {
    build();
    EXPECT_EQ(D0, 0u) << "the clearing's count and hook 5's -1 are not read";
    std::vector<Call> seen = calls();  // the device's own record of the write is K_WRITE's
    std::erase_if(seen, [](const Call& c) { return c.kind == 0x5608 || c.kind == K_FILL; });
    EXPECT_EQ(seen, (std::vector<Call>{
                           {K_CELLS, BAND, 0},
                           {K_CELLS, BAND, 1},
                           {K_WRITE, LCT_A, LINE_A, 0, 2, 8, VIDEO},
                           {K_WRITE, LCT_B, LINE_B, 0, 2, 8, VIDEO},
                       }));
    // The eight lines below the first two emptied between the hook-5 calls;
    // the first two marked from what each table got (a bit per column that
    // is no no-op): plane A's builder columns 0-2, coding, order,
    // transparency and state word, plane B's builder columns and state word.
    EXPECT_EQ(fills(), (std::vector<std::pair<u32, u32>>{{LCT_A, LINE_A + 2}, {LCT_B, LINE_B + 2}}));
    EXPECT_EQ(kinds()[1], K_FILL);
    for (u32 line = 2; line < 10; line++) {
        EXPECT_EQ(unit(0, LINE_A + line), 0u) << line;
        EXPECT_EQ(unit(1, LINE_B + line), 0u) << line;
    }
    EXPECT_EQ(unit(0, LINE_A + 10), USED);
    for (u32 line : {LINE_A, LINE_A + 1}) EXPECT_EQ(unit(0, line), 0xFFu);
    for (u32 line : {LINE_B, LINE_B + 1}) EXPECT_EQ(unit(1, line), 0xC7u);
    // Plane A's table: the builder's display start, parameters and factor,
    // then coding, plane order and transparency in columns 3-5 of both rows
    // and the builder's state word in the highest free column; plane B's:
    // its builder's words only. Each builder got its own plane's half.
    const u32 coding = 0xC0001010 | 0x23 | 0x2400, transparency = 0xC1800000 | 0x08 | 0x0800;
    u32 plane_a[2][8], plane_b[2][8];
    for (u32 r = 0; r < 2; r++) {
        const u32 a[8] = {start_of(100 + r), PARAMETERS, 0xDB00003F, coding, 0xC2000000, transparency,
                          TRANSPARENT_WORD, DYUV_WORD};
        const u32 b[8] = {start_of(100 + r), PARAMETERS, 0xDC00003F, NOP, NOP, NOP, TRANSPARENT_WORD, DYUV_WORD};
        std::copy(std::begin(a), std::end(a), plane_a[r]);
        std::copy(std::begin(b), std::end(b), plane_b[r]);
    }
    for (u32 r = 0; r < 2; r++)
        for (u32 c = 0; c < 8; c++) {
            EXPECT_EQ(lct_word(LCT_A, LINE_A + r, c), plane_a[r][c]) << "A row " << r << " column " << c;
            EXPECT_EQ(lct_word(LCT_B, LINE_B + r, c), plane_b[r][c]) << "B row " << r << " column " << c;
        }
    EXPECT_EQ(mem_read32(BAND + BAND_CODING), coding);
    EXPECT_EQ(mem_read32(BAND + BAND_TRANSPARENCY), transparency);
}

// The coding and transparency words from the line map and the two buffers'
// codings and transparency modes, and the builder each plane gets.
TEST_F(ProgramBuilder, CodingAndTransparencyWords) {
    struct Case {
        const char* what;
        int map;  // -1: no map
        u32 coding_a, coding_b;  // 0xFF: no buffer
        u16 mode_b;
        u8 last_plane;
        Builder builder_a, builder_b;
        u32 coding, order, transparency;  // coding: the program builder's, before a coding-11 builder's OR
    } cases[] = {
        {"no map, no buffers", -1, 0xFF, 0xFF, 8, 0, NONE, NONE, 0xC0001010, 0xC2000000, 0xC1800000},
        {"map 0x00", 0x00, 0xFF, 0xFF, 8, 0, NONE, NONE, 0xC0001010, 0xC2000000, 0xC1000000},
        {"map 0x10", 0x10, 0xFF, 0xFF, 8, 0, NONE, NONE, 0xC0080000, 0xC2000000, 0xC1000000},
        {"map 0x30", 0x30, 0xFF, 0xFF, 8, 0, NONE, NONE, 0xC00C0000, 0xC2000000, 0xC1000000},
        {"map 0x60", 0x60, 0xFF, 0xFF, 8, 0, NONE, NONE, 0xC0041010, 0xC2000000, 0xC1800000},
        {"plane B assigned last", -1, 0xFF, 0xFF, 8, 1, NONE, NONE, 0xC0001010, 0xC2000001, 0xC1800000},
        {"plane A only", -1, 3, 0xFF, 8, 0, PLAIN, NONE, 0xC0001033, 0xC2000000, 0xC1800008},
        {"plane B only", -1, 0xFF, 3, 8, 1, NONE, PLAIN, 0xC0003310, 0xC2000001, 0xC1800800},
        {"negative words on B", -1, 0xFF, 7, 0xFFFE, 1, NONE, PLAIN, 0xFFFF1710, 0xC2000001, 0xFFFFFE00},
        {"coding 9 on both", 0x40, 9, 9, 8, 0, CODING_9, CODING_9, 0xC0001110, 0xC2000000, 0xC1800800},
        {"coding 9 on A", -1, 9, 0xFF, 8, 0, CODING_9, NONE, 0xC0001010, 0xC2000000, 0xC1800000},
        {"coding 9 on B", -1, 0xFF, 9, 8, 1, NONE, CODING_9, 0xC0001110, 0xC2000001, 0xC1800800},
        {"coding 11 on both", 0x40, 11, 11, 8, 0, CODING_11, CODING_11, 0xC0001010, 0xC2000000, 0xC1000808},
        {"coding 11 on A", 0x00, 11, 0xFF, 8, 0, CODING_11, NONE, 0xC0001010, 0xC2000000, 0xC1000008},
        {"coding 11 on B", 0x10, 0xFF, 11, 8, 1, NONE, CODING_11, 0xC0080000, 0xC2000001, 0xC1000800},
        {"mixed with the map", 0x30, 5, 8, 8, 1, PLAIN, PLAIN, 0xC00C2825, 0xC2000001, 0xC1000808},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.map >= 0) line_map(static_cast<u8>(c.map));
        mem_write32(BAND + BAND_BUFFER_A, 0);
        mem_write32(BAND + BAND_BUFFER_B, 0);
        if (c.coding_a != 0xFF) buffer(BUF_A, c.coding_a, 0);
        if (c.coding_b != 0xFF) buffer(BUF_B, c.coding_b, 1);
        mem_write16(BUF_B + PB_TRANSPARENCY, c.mode_b);
        mem_write8(BAND + BAND_LAST_PLANE, c.last_plane);
        build();
        EXPECT_EQ(D0, 0u);
        const u32 coding_a = c.builder_a == CODING_11 ? c.coding | CODING_11_OWN : c.coding;
        for (u32 plane = 0; plane < 2; plane++) {
            const Builder b = plane ? c.builder_b : c.builder_a;
            const u32 id = plane ? LCT_B : LCT_A, line = plane ? LINE_B : LINE_A;
            EXPECT_EQ(lct_word(id, line, 0), b ? start_of(100) : NOP) << "plane " << plane;
            EXPECT_EQ((std::pair{lct_word(id, line, 6), lct_word(id, line, 7)}), state_words(b, plane))
                << "plane " << plane;
        }
        for (u32 row = 0; row < 2; row++) {
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 3), coding_a) << row;
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 4), c.order) << row;
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 5), c.transparency) << row;
            for (u32 column = 3; column < 6; column++) EXPECT_EQ(lct_word(LCT_B, LINE_B + row, column), NOP);
        }
        EXPECT_EQ(mem_read32(BAND + BAND_CODING), coding_a) << "kept as the table got it";
        EXPECT_EQ(mem_read32(BAND + BAND_TRANSPARENCY), c.transparency);
    }
}

// Lines below the first two are cleared unless the object has flag 0x80;
// one row per table is written in half resolution or for a one-line band.
TEST_F(ProgramBuilder, ClearingAndRowsWritten) {
    struct Case {
        s16 lines;
        u32 flags;
        u32 cleared;  // 0: no clearing
        u32 rows;
    } cases[] = {
        {1, OBJF_FULL_RES, 0, 1},
        {2, OBJF_FULL_RES, 0, 2},
        {3, OBJF_FULL_RES, 1, 2},
        {40, 0, 38, 1},
        {2, 0, 0, 1},
        {40, OBJF_FULL_RES | OBJF_REBUILD, 0, 2},
        {40, OBJF_REBUILD, 0, 1},
        {-4, OBJF_FULL_RES, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, flags " << c.flags);
        reset();
        mem_write16(BAND + BAND_LINES, static_cast<u16>(c.lines));
        mem_write32(OBJ + OBJ_STATE, OBJS_CREATED | OBJS_COMMITTING | c.flags);
        build();
        EXPECT_EQ(D0, 0u);
        std::vector<std::pair<u32, u32>> clears;
        if (c.cleared) clears = {{LCT_A, LINE_A + 2}, {LCT_B, LINE_B + 2}};
        EXPECT_EQ(fills(), clears);
        for (u32 plane = 0; plane < 2; plane++) {
            const u32 first = plane ? LINE_B : LINE_A;
            if (c.cleared) {
                EXPECT_EQ(unit(plane, first + 2), 0u);
                EXPECT_EQ(unit(plane, first + 1 + c.cleared), 0u) << "the last line cleared";
            }
            EXPECT_EQ(unit(plane, first + 2 + c.cleared), USED) << "the line after";
            // The rows written are marked afresh.
            EXPECT_EQ(unit(plane, first), plane ? 0xC7u : 0xFFu);
            EXPECT_EQ(unit(plane, first + 1), c.rows == 1 ? USED : plane ? 0xC7u : 0xFFu);
        }
        EXPECT_EQ(calls_of(K_WRITE), (std::vector<Call>{{K_WRITE, LCT_A, LINE_A, 0, c.rows, 8, VIDEO},
                                                        {K_WRITE, LCT_B, LINE_B, 0, c.rows, 8, VIDEO}}));
        EXPECT_EQ(lct_word(LCT_A, LINE_A + 1, 3), c.rows == 2 ? mem_read32(BAND + BAND_CODING) : NOP);
        EXPECT_EQ(calls_of(K_CELLS).size(), 2u) << "hook 5 with or without clearing";
    }
}

// Hook 5 around the clearing: set, and not both flag 0x04 and the refresh's
// bit 0x00800000; its results and the clearing's are not read.
TEST_F(ProgramBuilder, HookFiveAroundTheClearing) {
    struct Case {
        bool hook;
        u32 state;
        bool called;
    } cases[] = {
        {true, 0, true},
        {true, OBJF_FOUR_LCTS, true},
        {true, OBJS_COMMITTING, true},
        {true, OBJF_FOUR_LCTS | OBJS_COMMITTING, false},
        {false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hook << " " << std::hex << c.state);
        reset();
        mem_write32(A6 + DATA_BACKEND_HOOKS + 20, c.hook ? HOOK_CELLS : 0);
        mem_write32(OBJ + OBJ_STATE, OBJS_CREATED | OBJF_FULL_RES | c.state);
        build();
        EXPECT_EQ(D0, 0u);
        std::vector<u32> expected = {K_CELLS, K_FILL, K_FILL, K_CELLS, 0x5608};
        if (!c.called) expected = {K_FILL, K_FILL, 0x5608};
        std::vector<u32> seen = kinds();
        seen.resize(expected.size());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(calls_of(K_WRITE).size(), 2u);
    }
}

// The optional hook at 0x5524 runs last, with the object and the band, only
// when it is set and the object's +52 is not 0; its -1 is the result.
TEST_F(ProgramBuilder, OptionalHookAfterTheBand) {
    struct Case {
        bool hook;
        u32 enabled;
        u32 answer;
        bool called;
        u32 result;
    } cases[] = {
        {true, 1, 0, true, 0},
        {true, 0x80000000, 5, true, 0},
        {true, 1, FAILED, true, FAILED},
        {true, 0, FAILED, false, 0},
        {false, 1, FAILED, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hook << " " << c.enabled << " " << c.answer);
        reset();
        mem_write32(A6 + DATA_BACKEND_HOOKS + 24, c.hook ? HOOK_BUILT : 0);
        mem_write32(OBJ + OBJ_HOOKS_ON, c.enabled);
        set_answer(K_BUILT, c.answer);
        build();
        EXPECT_EQ(D0, c.result);
        const std::vector<Call> all = calls();
        EXPECT_EQ(all.back() == (Call{K_BUILT, OBJ, BAND}), c.called);
        EXPECT_EQ(calls_of(K_BUILT).size(), c.called ? 1u : 0u);
    }
}

// A failing call ends the build at once with its errno; what was written
// before stays.
TEST_F(ProgramBuilder, FailuresEndTheBuild) {
    struct Case {
        const char* what;
        u32 builder_fails;  // plane + 1: A's has more state words than free columns; B's
                            // writes its further lines itself, and the device refuses that
        u32 write_fails;    // the n-th LCT write
        bool mark_fails;    // plane A's LCT ends at its band's first line
        u32 error;
        std::vector<u32> tail;  // the calls after hook 5's second
        u32 refused_id, refused_line;  // the write refused
        bool b_built;       // plane B's builder placed its word
    } cases[] = {
        {"plane A's builder", 1, 0, false, NO_FREE_COLUMN, {}, 0, 0, false},
        {"plane B's builder", 2, 1, false, 188, {0x5608}, LCT_B, LINE_B + 2, false},
        {"plane A's write", 0, 1, false, 188, {0x5608}, LCT_A, LINE_A, true},
        {"plane B's write", 0, 2, false, 188, {0x5608, K_WRITE, 0x5608}, LCT_B, LINE_B, true},
        {"the occupancy", 0, 0, true, DISPLAY_BAD_ARGUMENT, {0x5608, K_WRITE}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mem_write32(A6 + DATA_BACKEND_HOOKS + 24, HOOK_BUILT);
        mem_write32(OBJ + OBJ_HOOKS_ON, 1);
        if (c.builder_fails == 1) mem_write32(BUF_A + PB_MASK, 0xC7000022);
        if (c.builder_fails == 2) {
            mem_write16(BUF_B + PB_FORMAT, 0x0044);
            run(POOL_FORMAT, 1, 2240, {POOL});
            mem_write32(A6 + DATA_DISPLAY_AREA, POOL);
            mem_write32(LOG, 0);
        }
        if (c.write_fails) fail_dc(8, c.write_fails);
        if (c.mark_fails) mem_write16(UNITS_A + UNITS_LINES, LINE_A);
        build();
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno(), c.error);
        std::vector<u32> seen = kinds();
        const auto hook_5 = std::find(std::find(seen.begin(), seen.end(), K_CELLS) + 1, seen.end(), K_CELLS);
        ASSERT_NE(hook_5, seen.end());
        seen.erase(seen.begin(), hook_5 + 1);  // hook 5 and the clearing
        EXPECT_EQ(seen, c.tail);
        const std::vector<Call> writes = calls_of(0x5608);
        if (c.refused_id) {
            ASSERT_FALSE(writes.empty());
            EXPECT_EQ(writes.back().a, c.refused_id);
            EXPECT_EQ(writes.back().b, c.refused_line);
        }
        EXPECT_EQ(mem_read32(WORDS_B), c.b_built ? TRANSPARENT_WORD : 0u) << "plane B's word cache";
        if (c.mark_fails) {
            EXPECT_EQ(unit(1, LINE_B), USED) << "plane B not reached";
        }
    }
    // A null band: errno 0x2A01 and nothing called.
    reset();
    mem_write32(LOG, 0);
    run(BUILD, 0, WORDS_A, {WORDS_B});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
    EXPECT_TRUE(calls().empty());
}

// The plane loop entered at its head as a save slot can resume it, with a
// plane index whose shift (8 x the index) is 32: the 68000 takes a shift
// count modulo 64 and shifts everything out from 32 on, so that "plane"'s
// transparency mode and coding word add nothing to the block's words.
// (Index 4 reads its buffer from band +24; its builder is handed half 4,
// and what it makes of that is no matter here.)
TEST_F(ProgramBuilder, AShiftOf32AtThePlaneLoopAddsNothing) {
    constexpr u32 PLANE_LOOP = 0x117F32;
    constexpr s32 WORDS = -128, HOOK = -136, FRAME = -140;  // the routine's frame, from A5
    constexpr u32 CODING = 0xC0001010, ORDER = 0xC2000000, TRANSPARENCY = 0xC1800000;
    mem_write32(BAND + 24, BUF_B);
    mem_write32(LOG, 0);
    // The frame as the routine has built it by the loop: the caller's
    // argument and return, LINK, the saved registers, the block of words.
    push32(WORDS_B);
    push32(SENTINEL);
    push32(A5);
    A5 = A7;
    A7 += static_cast<u32>(FRAME);
    movem_push_l(A7, reglist("d2-d7/a2-a4"));
    const u32 words = A5 + static_cast<u32>(WORDS);
    for (u32 i = 0; i < 32; i++) mem_write32(words + 4 * i, NOP);
    mem_write32(words + 12, CODING);
    mem_write32(words + 16, ORDER);
    mem_write32(words + 20, TRANSPARENCY);
    mem_write32(A5 + static_cast<u32>(HOOK), 1);
    A2 = BAND;
    A3 = OBJ;
    D3 = mem_read32(OBJ + OBJ_STATE);
    D7 = WORDS_A;
    D2 = 4;
    run_twice(PLANE_LOOP);
    EXPECT_EQ(mem_read32(words + 12), CODING);
    EXPECT_EQ(mem_read32(words + 20), TRANSPARENCY);
}

}  // namespace
}  // namespace display_lib
