// The band program builder on one band of an object, with the real row
// clearing and occupancy update on UnitBitmap records and recording doubles
// for the band builders and hooks 5 and 6. The fake video device's LCT
// writes land in an image of the two LCTs (eight words per line, indexed by
// the line the write names), so the tests read the program where the device
// would meet it.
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
constexpr u32 ANSWERS = 0x23F500;                      // u32 per kind below, from K_BUILDER
constexpr u32 HOOK_CELLS = 0x0EF500, HOOK_BUILT = 0x0EF540;
constexpr u32 PLAIN = 0x118C1E, CODING_9 = 0x118CCE, CODING_11 = 0x118D7C;
constexpr s32 FIRST_LINE = 100;       // the band's first display line
constexpr u32 LINE_A = 60, LINE_B = 62;  // its first LCT lines (apart, so a mix-up shows)

// The doubles' kinds, and the device's NOP fill of an LCT rectangle (SS_DC
// function 16) with which the row clearing empties used rows.
enum BuilderKind : u32 { K_BUILDER = 0x100, K_CELLS, K_BUILT, K_WRITE, K_FILL = 0x5610 };
constexpr u8 USED = 0x01;  // the unit byte every row starts with: column 0 in use

u32 stack_arg(int n) { return mem_read32(A7 + 4 * static_cast<u32>(n)); }
u32 answer_of(u32 kind) { return mem_read32(ANSWERS + 4 * (kind - K_BUILDER)); }
void set_answer(u32 kind, u32 value) { mem_write32(ANSWERS + 4 * (kind - K_BUILDER), value); }
// A failing double leaves its own errno.
void answer_with(u32 kind) {
    D0 = answer_of(kind);
    if (D0 == FAILED) guest_set_errno(0x4000 + kind);
    A0 = A1 = 0x0BAD0BAD;
}

// Each builder marks row 0 and row 1 of its half (column 0 and 1) with the
// plane, so the image shows which half reached which table. The answer of
// K_BUILDER is the plane that fails, + 1 (0 = none).
template <u32 START>
void band_builder() {
    log_call(K_BUILDER, START, D0, D1, stack_arg(1), stack_arg(2));
    const u32 half = stack_arg(3);
    mem_write32(half, 0xB0000000 | D1);
    mem_write32(half + 36, 0xB1000000 | D1);
    const bool fails = answer_of(K_BUILDER) == D1 + 1;
    D0 = fails ? FAILED : 0;
    if (fails) guest_set_errno(0x4000 + K_BUILDER);
    A0 = A1 = 0x0BAD0BAD;
}
template <u32 KIND>
void hook() {
    log_call(KIND, D0, D1);
    answer_with(KIND);
}

template <u32 START, void (*BODY)()>
u32 builder_double(u32 entry) {
    if (entry != START) cpu_bad_entry(entry, START);
    g_cpu.time += 6;
    BODY();
    return pop32();
}
#define BUILDER_DOUBLE(start, body)                                                       \
    [] {                                                                                  \
        static const u32 entries[] = {start};                                             \
        return TranslatedFunction{start, #body, builder_double<start, body>, entries, 1}; \
    }()

u32 lct_word(u32 id, u32 line, u32 column) { return mem_read32(IMAGE + 0x4000 * (id - LCT_A) + 32 * line + 4 * column); }

class ProgramBuilder : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        std::vector<TranslatedFunction> all = library_doubles();
        for (const TranslatedFunction& f : {
                 BUILDER_DOUBLE(PLAIN, band_builder<PLAIN>),
                 BUILDER_DOUBLE(CODING_9, band_builder<CODING_9>),
                 BUILDER_DOUBLE(CODING_11, band_builder<CODING_11>),
                 BUILDER_DOUBLE(HOOK_CELLS, hook<K_CELLS>),
                 BUILDER_DOUBLE(HOOK_BUILT, hook<K_BUILT>),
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
        unit_records();
        for (u32 i = 0; i < 1024; i++) mem_write8(TAKEN + i, USED);
        for (const auto& [record, id] : {std::pair{UNITS_A, LCT_A}, std::pair{UNITS_B, LCT_B}}) {
            mem_write32(record + UNITS_LCT, id);
            mem_write16(record + UNITS_LINES, 512);
        }
        for (u32 c = 0; c < 16; c++) mem_write16(A6 + DATA_CODING_METHODS + 2 * c, 0x20 + c);
        mem_write16(A6 + DATA_CODING_METHODS + 2 * 7, 0xFF07);  // a negative word
        for (u32 kind = K_BUILDER; kind <= K_WRITE; kind++) set_answer(kind, 0);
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
        mem_write16(at + PB_FORMAT, 0x0040 | coding);
        mem_write16(at + PB_TRANSPARENCY, 8);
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
                           {K_BUILDER, PLAIN, BAND, 0, BUF_A, WORDS_A},
                           {K_BUILDER, PLAIN, BAND, 1, BUF_B, WORDS_B},
                           {K_WRITE, LCT_A, LINE_A, 0, 2, 8, VIDEO},
                           {K_WRITE, LCT_B, LINE_B, 0, 2, 8, VIDEO},
                       }));
    // The eight lines below the first two emptied between the hook-5 calls;
    // the first two marked from what each table got (a bit per column that
    // is no no-op): plane A's builder mark, coding, order and transparency,
    // plane B's builder mark only.
    EXPECT_EQ(fills(), (std::vector<std::pair<u32, u32>>{{LCT_A, LINE_A + 2}, {LCT_B, LINE_B + 2}}));
    EXPECT_EQ(kinds()[1], K_FILL);
    for (u32 line = 2; line < 10; line++) {
        EXPECT_EQ(unit(0, LINE_A + line), 0u) << line;
        EXPECT_EQ(unit(1, LINE_B + line), 0u) << line;
    }
    EXPECT_EQ(unit(0, LINE_A + 10), USED);
    EXPECT_EQ(unit(0, LINE_A), 0x39u);
    EXPECT_EQ(unit(0, LINE_A + 1), 0x3Au);
    EXPECT_EQ(unit(1, LINE_B), 0x01u);
    EXPECT_EQ(unit(1, LINE_B + 1), 0x02u);
    // Plane A's table: the builder's words, then coding, plane order and
    // transparency in columns 3-5 of both rows; plane B's: its builder's only.
    const u32 coding = 0xC0001010 | 0x23 | 0x2400, transparency = 0xC1800000 | 0x08 | 0x0800;
    const u32 plane_a[2][8] = {{0xB0000000, NOP, NOP, coding, 0xC2000000, transparency, NOP, NOP},
                               {NOP, 0xB1000000, NOP, coding, 0xC2000000, transparency, NOP, NOP}};
    const u32 plane_b[2][8] = {{0xB0000001, NOP, NOP, NOP, NOP, NOP, NOP, NOP},
                               {NOP, 0xB1000001, NOP, NOP, NOP, NOP, NOP, NOP}};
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
        u32 builder_a, builder_b;  // 0: not called
        u32 coding, order, transparency;
    } cases[] = {
        {"no map, no buffers", -1, 0xFF, 0xFF, 8, 0, 0, 0, 0xC0001010, 0xC2000000, 0xC1800000},
        {"map 0x00", 0x00, 0xFF, 0xFF, 8, 0, 0, 0, 0xC0001010, 0xC2000000, 0xC1000000},
        {"map 0x10", 0x10, 0xFF, 0xFF, 8, 0, 0, 0, 0xC0080000, 0xC2000000, 0xC1000000},
        {"map 0x30", 0x30, 0xFF, 0xFF, 8, 0, 0, 0, 0xC00C0000, 0xC2000000, 0xC1000000},
        {"map 0x60", 0x60, 0xFF, 0xFF, 8, 0, 0, 0, 0xC0041010, 0xC2000000, 0xC1800000},
        {"plane B assigned last", -1, 0xFF, 0xFF, 8, 1, 0, 0, 0xC0001010, 0xC2000001, 0xC1800000},
        {"plane A only", -1, 3, 0xFF, 8, 0, PLAIN, 0, 0xC0001033, 0xC2000000, 0xC1800008},
        {"plane B only", -1, 0xFF, 3, 8, 1, 0, PLAIN, 0xC0003310, 0xC2000001, 0xC1800800},
        {"negative words on B", -1, 0xFF, 7, 0xFFFE, 1, 0, PLAIN, 0xFFFF1710, 0xC2000001, 0xFFFFFE00},
        {"coding 9 on both", 0x40, 9, 9, 8, 0, CODING_9, CODING_9, 0xC0001110, 0xC2000000, 0xC1800800},
        {"coding 9 on A", -1, 9, 0xFF, 8, 0, CODING_9, 0, 0xC0001010, 0xC2000000, 0xC1800000},
        {"coding 9 on B", -1, 0xFF, 9, 8, 1, 0, CODING_9, 0xC0001110, 0xC2000001, 0xC1800800},
        {"coding 11 on both", 0x40, 11, 11, 8, 0, CODING_11, CODING_11, 0xC0001010, 0xC2000000, 0xC1000808},
        {"coding 11 on A", 0x00, 11, 0xFF, 8, 0, CODING_11, 0, 0xC0001010, 0xC2000000, 0xC1000008},
        {"coding 11 on B", 0x10, 0xFF, 11, 8, 1, 0, CODING_11, 0xC0080000, 0xC2000001, 0xC1000800},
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
        std::vector<Call> builders;
        if (c.builder_a) builders.push_back({K_BUILDER, c.builder_a, BAND, 0, BUF_A, WORDS_A});
        if (c.builder_b) builders.push_back({K_BUILDER, c.builder_b, BAND, 1, BUF_B, WORDS_B});
        EXPECT_EQ(calls_of(K_BUILDER), builders);
        for (u32 row = 0; row < 2; row++) {
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 3), c.coding) << row;
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 4), c.order) << row;
            EXPECT_EQ(lct_word(LCT_A, LINE_A + row, 5), c.transparency) << row;
            for (u32 column = 3; column < 6; column++) EXPECT_EQ(lct_word(LCT_B, LINE_B + row, column), NOP);
        }
        EXPECT_EQ(mem_read32(BAND + BAND_CODING), c.coding);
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
            EXPECT_EQ(unit(plane, first), plane ? 0x01u : 0x39u);
            EXPECT_EQ(unit(plane, first + 1), c.rows == 1 ? USED : plane ? 0x02u : 0x3Au);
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
        std::vector<u32> expected = {K_CELLS, K_FILL, K_FILL, K_CELLS, K_BUILDER};
        if (!c.called) expected = {K_FILL, K_FILL, K_BUILDER};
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
        u32 builder_fails;  // plane + 1
        u32 write_fails;    // the n-th LCT write
        bool mark_fails;        // plane A's LCT ends at its band's first line
        u32 error;
        std::vector<u32> tail;  // the calls from the first builder on
    } cases[] = {
        {"plane A's builder", 1, 0, false, 0x4000 + K_BUILDER, {K_BUILDER}},
        {"plane B's builder", 2, 0, false, 0x4000 + K_BUILDER, {K_BUILDER, K_BUILDER}},
        {"plane A's write", 0, 1, false, 188, {K_BUILDER, K_BUILDER, 0x5608}},
        {"plane B's write", 0, 2, false, 188, {K_BUILDER, K_BUILDER, 0x5608, K_WRITE, 0x5608}},
        {"the occupancy", 0, 0, true, DISPLAY_BAD_ARGUMENT, {K_BUILDER, K_BUILDER, 0x5608, K_WRITE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mem_write32(A6 + DATA_BACKEND_HOOKS + 24, HOOK_BUILT);
        mem_write32(OBJ + OBJ_HOOKS_ON, 1);
        set_answer(K_BUILDER, c.builder_fails);
        if (c.write_fails) fail_dc(8, c.write_fails);
        if (c.mark_fails) mem_write16(UNITS_A + UNITS_LINES, LINE_A);
        build();
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno(), c.error);
        std::vector<u32> seen = kinds();
        seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), K_BUILDER));  // hook 5 and the clearing
        EXPECT_EQ(seen, c.tail);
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

}  // namespace
}  // namespace display_lib
