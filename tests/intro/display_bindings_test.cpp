// The intro player's display-control, pointer and memory bindings on the
// binding bench: the main module's listings of the same code re-based to
// the intro's addresses (the display-control and pointer run 0x3AB70 bytes
// lower, F$Load with a type and F$DatMod 0x3D6C0 lower) and the intro's own
// pointer-signal pair and typed-memory request (tests/intro/m68k/
// pointer_memory.s), each under the interpreter against its translation;
// then the real kernel and video device behind them, and the display
// set-up (translated only) on the real video driver.
#include <fstream>
#include <iterator>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "runtime/devices/video.h"
#include "tests/guest/binding_cases.h"

namespace {

constexpr u32 PATH = 3;
constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
const u16 WITH_A0 = reglist("d0-d1/a0");  // routines that do not keep A0 (the device leaves it)

constexpr u32 FLNK = 0xE184C, LLNK = 0xE1876, WRLI = 0xE1882, WRFI = 0xE188E, LINE_SIGNAL = 0xE1896, EXEC = 0xE189E,
              READ_LCT = 0xE18A6, READ_ROWS = 0xE18DC, WRITE_LCT = 0xE18E4, WRITE_ROWS = 0xE18EC, READ_FCT = 0xE18F4,
              WRITE_FCT = 0xE1900, FILL_LCT = 0xE190C, POINTER = 0xE1916, SET_SIGNAL = 0xE1956,
              RELEASE_SIGNAL = 0xE1960, TYPED_MEMORY = 0xE1980, TYPED_LOAD = 0xE19A0, DATA_MODULE = 0xE19CC;
constexpr u32 DISPLAY_SET_UP = 0xE109A;

std::vector<char> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>{std::istreambuf_iterator<char>(in), {}};
}
// Bytes [first, end) of a listing assembled at `base`, written `distance`
// bytes lower.
void copy_run(const std::vector<char>& listing, u32 base, u32 first, u32 end, u32 distance) {
    for (u32 a = first; a < end && a - base < listing.size(); a++) mem_write8(a - distance, static_cast<u8>(listing[a - base]));
}

class IntroDeviceBindings : public Bindings {
protected:
    void SetUp() override {
        Bindings::SetUp();
        static const std::vector<char> os9 = read_file(LISTING_INTRO_BINDINGS);
        static const std::vector<char> device = read_file(LISTING_DEVICE_BINDINGS);
        static const std::vector<char> own = read_file(LISTING_INTRO_POINTER_MEMORY);
        ASSERT_FALSE(os9.empty() || device.empty() || own.empty());
        // The whole OS-9 listing at F$DatMod's distance: its branch to the
        // shared tail lands in this copy for the interpreter (the
        // translation runs its own copy at 0xE2C74).
        copy_run(os9, 0x11E700, 0x11E700, 0x11E700 + static_cast<u32>(os9.size()), 0x3D6C0);
        copy_run(device, 0x11C1F4, 0x11C3BC, 0x11C4C6, 0x3AB70);
        copy_run(own, 0xE1954, 0xE1956, 0xE19A0, 0);
    }
};

TEST_F(IntroDeviceBindings, EveryRoutineOnTheSeam) {
    using R = Result;
    const std::vector<u32> four = {3, 4, 5}, block = {3, 4, 5, 6, BUFFER};
    const BindingCase cases[] = {
        {FLNK, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {LLNK, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {WRLI, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {WRFI, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {LINE_SIGNAL, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {EXEC, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {READ_LCT, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {READ_ROWS, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {WRITE_LCT, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {WRITE_ROWS, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {READ_FCT, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {WRITE_FCT, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {FILL_LCT, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        // the pointer: MOVEQ loads the read's status, MOVE.W the pair's
        {POINTER, PATH, BUFFER, {BUFFER + 4, BUFFER + 8}, 0x8D, 0x59, R::ZERO, 0},
        {SET_SIGNAL, PATH, ARG2, {}, 0x8E, 0x59, R::ZERO, HIGH2, WITH_A0},
        {RELEASE_SIGNAL, PATH, ARG2, {}, 0x8E, 0x59, R::ZERO, HIGH2, WITH_A0},
        // memory and modules
        {TYPED_MEMORY, 0x3810, 0x00070080, {}, 0x5C, 0xFFFF, R::FROM_A2, HIGH2},
        {TYPED_LOAD, NAMES, 0x00050101, {0x00060080}, 0x01, 0xFFFF, R::FROM_A2, 0x0006},
        {DATA_MODULE, NAMES, 0x100, {0x00060001, 0x0003, 0x11, 0x22}, 0x25, 0xFFFF, R::FROM_A2, 0x0006},
    };
    for (const BindingCase& c : cases) run_case(c);
}

// Every head that branches back into its body, with a slice end at that
// branch: the run loop resumes in the body, which completes the same call.
TEST_F(IntroDeviceBindings, SliceEndAtAHeadsBranchResumesInItsBody) {
    for (u32 head : {LLNK, WRLI, WRFI, LINE_SIGNAL, EXEC, READ_ROWS, WRITE_LCT, WRITE_ROWS, READ_FCT, WRITE_FCT, FILL_LCT,
                     SET_SIGNAL}) {
        SCOPED_TRACE(::testing::Message() << std::hex << head);
        answers_clear();
        const BenchResult r = call(head, PATH, 5, {3, 4, 5, 6, BUFFER}, WITH_A0);
        EXPECT_EQ(r.end, SENTINEL);
    }
}

// What each routine hands the service: word or long arguments, the
// caller's registers with high words of their own.
TEST_F(IntroDeviceBindings, RegistersAtTheTrap) {
    const u32 a2 = 0x00110002, a3 = 0x00220003, a4 = 0x00330004, a5 = 0x00440005, a6 = 0x00550006,
              a7 = 0x00660007;
    auto caller = [](int n) { return 0xD0D0D000u + static_cast<u32>(n); };
    auto w = [&](int n, u32 arg) { return (caller(n) & 0xFFFF0000u) | (arg & 0xFFFF); };
    const u32 ca0 = 0x0A0A0A00;
    struct Row {
        u32 entry;
        u16 status;
        u32 d2, d3, d4, d5, d6, d7, a0;
    };
    const Row rows[] = {
        {FLNK, 0x56, 12, w(3, a2), w(4, a3), a4, caller(6), caller(7), ca0},
        {LLNK, 0x56, 13, w(3, a2), w(4, a3), a4, w(6, a5), caller(7), ca0},
        {WRLI, 0x56, 10, w(3, a2), w(4, a3), a4, a5, caller(7), ca0},
        {WRFI, 0x56, 4, w(3, a2), w(4, a3), a4, caller(6), caller(7), ca0},
        {EXEC, 0x56, 14, w(3, a2), w(4, a3), caller(5), caller(6), caller(7), ca0},
        {READ_LCT, 0x56, 7, w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), a7},
        {WRITE_FCT, 0x56, 2, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), a5},
        {FILL_LCT, 0x56, w(2, 16), w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), ca0},
        {SET_SIGNAL, 0x59, 1, a2, caller(4), caller(5), caller(6), caller(7), ca0},
        {RELEASE_SIGNAL, 0x59, 2, caller(3), caller(4), caller(5), caller(6), caller(7), ca0},
    };
    const GuestCpu start = g_cpu;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.entry);
        g_cpu = start;
        call(row.entry, PATH, a2, {a3, a4, a5, a6, a7, 0x00770008});
        ASSERT_EQ(traps().size(), 1u);
        const GuestCpu& at = traps()[0].regs;
        EXPECT_EQ(at.d[0], PATH);
        EXPECT_EQ(at.d[1], (a2 & 0xFFFF0000u) | row.status);
        const u32 want[] = {row.d2, row.d3, row.d4, row.d5, row.d6, row.d7};
        for (int n = 2; n <= 7; n++) EXPECT_EQ(at.d[n], want[n - 2]) << "D" << n;
        EXPECT_EQ(at.a[0], row.a0);
        EXPECT_EQ(g_cpu.d[2], caller(2)) << "the caller's D2 comes back";
        EXPECT_EQ(g_cpu.d[3], caller(3)) << "and D3";
    }

    // F$Load with a type: mode | 0x80 in D0's low byte; F$DatMod: bit 15 of
    // the permissions.
    g_cpu = start;
    call(TYPED_LOAD, 0x00123456, 0x01, {0x80});
    EXPECT_EQ(traps()[0].regs.d[0], 0x00123481u);
    EXPECT_EQ(traps()[0].regs.d[1], 0x80u);
    g_cpu = start;
    call(DATA_MODULE, NAMES, 0x100, {1, 0x0003, 0x11, 0x22});
    EXPECT_EQ(traps()[0].regs.d[2], 0x8003u);
}

// ---------------------------------------------------------------------------
// Behind the real kernel
// ---------------------------------------------------------------------------

class IntroKernelDevices : public IntroDeviceBindings {
protected:
    void SetUp() override {
        IntroDeviceBindings::SetUp();
        use_kernel();
        video_driver_reset();
        video_pointer_reset();
        g_pointer_input = PointerInput{};
    }
    void TearDown() override {
        g_pointer_input = PointerInput{};
        IntroDeviceBindings::TearDown();
    }
    u32 bind(u32 entry, u32 d0, u32 d1, const std::vector<u32>& args = {}, u16 may_change = WITH_A0) {
        call(entry, d0, d1, args, may_change);
        return D0;
    }
    u32 video() {
        const int path = open_path("/vid", 3);
        EXPECT_GE(path, 3);
        return static_cast<u32>(path);
    }
};

TEST_F(IntroKernelDevices, PointerAndDisplayControl) {
    const u32 path = video();
    // Both buttons, the pointer at (700, 470): the button long 0x00008003,
    // x and y as longs.
    g_pointer.x = 700;
    g_pointer.y = 470;
    g_pointer_input.button1 = g_pointer_input.button2 = 1;
    for (u32 i = 0; i < 3; i++) mem_write32(BUFFER + 4 * i, 0xEEEEEEEE);
    EXPECT_EQ(bind(POINTER, path, BUFFER, {BUFFER + 4, BUFFER + 8}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(BUFFER), 0x00008003u);
    EXPECT_EQ(mem_read32(BUFFER + 4), 700u);
    EXPECT_EQ(mem_read32(BUFFER + 8), 470u);

    // The pointer signal, set and released.
    EXPECT_EQ(bind(SET_SIGNAL, path, 400), 0u);
    EXPECT_EQ(g_pointer.signal, 400u);
    EXPECT_EQ(bind(RELEASE_SIGNAL, path, 0), 0u);
    EXPECT_EQ(g_pointer.signal, 0u);

    // An LCT (with the main module's create), an instruction written and a
    // rectangle read: 0, not the count of cells.
    const u32 lct = bind(0x11C352, path, 0, {480, 0});
    ASSERT_EQ(lct, 1u);
    EXPECT_EQ(bind(WRLI, path, lct, {40, 3, 0x40123456}), 0u);
    EXPECT_EQ(bind(READ_LCT, path, lct, {40, 3, 2, 1, BUFFER}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(BUFFER), 0x40123456u);
    // A failure: -1 with all of D1, the argument's high word and the error.
    EXPECT_EQ(bind(WRLI, path, 0x00030009, {0, 0, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000300BCu);
    EXPECT_EQ(bind(WRFI, 40, 1, {4, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 201u);
}

TEST_F(IntroKernelDevices, TypedMemoryAndModules) {
    const u32 block = bind(TYPED_MEMORY, 0x3810, 0x80, {}, REGS_D0_D1);
    ASSERT_NE(block, 0xFFFFFFFFu);
    for (u32 i = 0; i < 0x3810; i += 4) ASSERT_EQ(mem_read32(block + i), 0u) << i;
    EXPECT_EQ(bind(TYPED_MEMORY, 0x7FFFFFF0, 0x80, {}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 207u);
    put_string(NAMES, "CMDS/none");
    EXPECT_EQ(bind(TYPED_LOAD, NAMES, 1, {0x80}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 216u);
    EXPECT_EQ(bind(DATA_MODULE, NAMES, 0x100, {1, 3, 0x11, 0x22}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 208u);
}

// ---------------------------------------------------------------------------
// The display set-up on the real video driver
// ---------------------------------------------------------------------------

class IntroDisplaySetUp : public IntroKernelDevices {
protected:
    static constexpr u32 IDS = BUFFER + 0x800;
    static constexpr u32 NOOP = 0x10000000;  // what a new table holds
    u32 path_ = 0;
    void SetUp() override {
        IntroKernelDevices::SetUp();
        translation_only();
        path_ = video();
        // The parent's tables: FCT A 1 and B 2 of 350, LCT A 1 and B 2 of 480 lines.
        for (u32 n = 0; n < 2; n++) ASSERT_EQ(bind(0x11C32A, path_, n, {350, 0}), n + 1);
        for (u32 n = 0; n < 2; n++) ASSERT_EQ(bind(0x11C352, path_, n, {480, 0}), n + 1);
        for (u32 n = 0; n < 4; n++) mem_write32(IDS + 4 * n, n % 2 + 1);
    }
    u32 set_up(u32 height, u32 link, u32 line) {
        call(DISPLAY_SET_UP, path_, IDS, {height, link, line});
        return D0;
    }
    static u32 lct(s32 id, u32 row, u32 column) { return video_lct(id)->instructions[row * 8 + column]; }
    static u32 fct(s32 id, u32 index) { return video_fct(id)->instructions[index]; }
};

TEST_F(IntroDisplaySetUp, ProgramsBothPlanes) {
    ASSERT_EQ(set_up(480, 0, 40), 0u);
    const u32 plane_a[] = {0xC1000808, 0xC2000000, 0xC0001010, 0x78000402, 0xDB000000, 0x10000000,
                           0x10000000, 0x10000000, 0x10000000, 0xD9000001, 0xD0000000, 0xD4000000};
    const u32 plane_b[] = {0x10000000, 0x10000000, 0x10000000, 0x78000400, 0xDC000000, 0x10000000,
                           0x10000000, 0xCB808080, 0x10000000, 0xDA000001, 0x10000000, 0x10000000};
    for (u32 i = 0; i < 12; i++) {
        EXPECT_EQ(fct(1, i), plane_a[i]) << i;
        EXPECT_EQ(fct(2, i), plane_b[i]) << i;
    }
    EXPECT_EQ(fct(1, 20), 0xC3000000u);
    EXPECT_EQ(fct(1, 85), 0xC3000001u);
    EXPECT_EQ(fct(1, 21), NOOP) << "the colours are the play set-up's";
    EXPECT_EQ(fct(2, 12), NOOP);
    EXPECT_EQ(lct(1, 20, 1), 0xC0001513u) << "line 40: row 20";
    EXPECT_EQ(lct(1, 239, 1), 0xC0001010u) << "line 478: row 239";
    EXPECT_EQ(lct(1, 239, 7), NOOP) << "no link";
    EXPECT_EQ(lct(2, 239, 7), NOOP);
}

TEST_F(IntroDisplaySetUp, LinksTheLastLineBelow560Lines) {
    struct Case {
        u32 height, link;
        u32 a, b;  // column 7 of row 239 in LCT A and B
    };
    for (const Case& c : {Case{480, 1, 0x200010EF, 0x200020EF}, Case{481, 1, 0x200010EF, 0x200020EF},
                          Case{560, 1, 0, 0}, Case{480, 0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.link);
        video_write_lct(1, 239, 7, 0);
        video_write_lct(2, 239, 7, 0);
        ASSERT_EQ(set_up(c.height, c.link, 0), 0u);
        EXPECT_EQ(lct(1, 239, 7), c.a);
        EXPECT_EQ(lct(2, 239, 7), c.b);
        EXPECT_EQ(lct(1, 0, 1), 0xC0001513u);
    }
}

TEST_F(IntroDisplaySetUp, AnFctNotInUseFailsFirstAndWritesNothing) {
    mem_write32(IDS, 5);
    EXPECT_EQ(set_up(480, 1, 40), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 188u);
    for (u32 i = 0; i < 12; i++) EXPECT_EQ(fct(2, i), NOOP) << i;
    EXPECT_EQ(lct(1, 20, 1), NOOP);
    EXPECT_EQ(lct(1, 239, 7), NOOP);
}

}  // namespace
