// The intro player's module, memory, signal and exit bindings and its
// allocators on the binding bench: the main module's listing
// (tests/guest/listings/os9_bindings.s) assembled with the intro's statics
// and exit, loaded run by run at the distance that puts the run on the
// intro's addresses; each binding under the interpreter against its
// translation on the seam, and against the real kernel.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "tests/guest/binding_cases.h"

namespace {

// The runs of the listing (from 0x11E700) and how far below it each lies
// in the intro: the intro's address is the main module's minus the distance.
struct ListingRun {
    u32 first, end, distance;
};
constexpr ListingRun RUNS[] = {
    {0xE29E2, 0xE2ACE, 0x3C1B8},  // F$DatMod ... F$CpyMem
    {0xE2ACE, 0xE2B2E, 0x3C2D0},  // F$Link, F$Load, F$UnLink, F$UnLoad
    {0xE2B2E, 0xE2C2C, 0x3C2F2},  // the allocators, F$SRqMem, F$SRtMem
    {0xE2C2C, 0xE2C54, 0x3C3E8},  // F$Icpt and the glue
    {0xE2C54, 0xE2CB6, 0x3C46C},  // F$SigMask, the tail, exit, the stubs
};
constexpr u32 LISTING_BASE = 0x11E700;

constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
constexpr u32 CALLER_D1 = 0x00090000;
constexpr u16 CALLER_HIGH = 0x0009;
const u16 UNSAVED = reglist("d0-d2/a0");

constexpr u32 DATMOD = 0xE29E2, GMODDR = 0xE2A18, GPRDBT = 0xE2A30, GPRDSC = 0xE2A48, SETCRC = 0xE2A5C,
              SETSYS_READ = 0xE2A6E, SETSYS_WRITE = 0xE2A7C, SSPD = 0xE2A96, SYSDBG = 0xE2AA6, CPYMEM = 0xE2AB2,
              LINK = 0xE2ACE, LOAD = 0xE2AEE, UNLINK = 0xE2B04, UNLOAD = 0xE2B1A, CHUNKS = 0xE2B2E, GAP = 0xE2B82,
              SRQMEM = 0xE2BFC, SRTMEM = 0xE2C16, INTERCEPT = 0xE2C2C, GLUE = 0xE2C48, MASK = 0xE2C54,
              EXIT = 0xE2C8C, QUICK_EXIT = 0xE2CA2, ADD_FRAGMENT = 0xE2CA8, SET_CARRY = 0xE2CAC, HOOK = 0xE2CB2,
              SECOND_HOOK = 0xE2CB4;

class IntroBindings : public Bindings {
protected:
    // The intro's code from 0xE29E2 as the listing's runs make it up, each
    // run at its distance; beyond it, the whole listing at the distance of
    // the run that holds `entry`, whose branches to the shared tail land
    // there (the interpreter runs that copy, the translation its own).
    static void load_run_of(u32 entry) {
        static const std::vector<char> listing = [] {
            std::ifstream in(LISTING_INTRO_BINDINGS, std::ios::binary);
            return std::vector<char>{std::istreambuf_iterator<char>(in), {}};
        }();
        ASSERT_FALSE(listing.empty()) << LISTING_INTRO_BINDINGS;
        auto copy = [](u32 to, size_t from, size_t count) {
            for (size_t i = 0; i < count && from + i < listing.size(); i++)
                mem_write8(to + static_cast<u32>(i), static_cast<u8>(listing[from + i]));
        };
        bool found = false;
        for (const ListingRun& run : RUNS) {
            if (entry < run.first || entry >= run.end) continue;
            copy(LISTING_BASE - run.distance, 0, listing.size());
            found = true;
        }
        ASSERT_TRUE(found) << std::hex << "no run holds " << entry;
        for (const ListingRun& run : RUNS) copy(run.first, run.first + run.distance - LISTING_BASE, run.end - run.first);
    }
    void intro_case(const BindingCase& c) {
        load_run_of(c.entry);
        run_case(c);
    }
    static u32 intro_word(s32 from_a6) { return mem_read32(DATA_A6 + from_a6); }
    static void set_intro_word(s32 from_a6, u32 value) { mem_write32(DATA_A6 + from_a6, value); }
    BenchResult bind(u32 entry, u32 d0, u32 d1, const std::vector<u32>& args = {}, u16 may_change = REGS_D0_D1) {
        load_run_of(entry);
        return call(entry, d0, d1, args, may_change);
    }
};

TEST_F(IntroBindings, EveryBindingOnTheSeam) {
    using R = Result;
    const std::vector<u32> data_module = {0x00060001, 0x8000, 0x11, 0x22};
    const BindingCase cases[] = {
        {DATMOD, NAMES, 0x100, data_module, 0x25, 0xFFFF, R::FROM_A2, 0x0006},
        {GMODDR, BUFFER, ARG2, {}, 0x1A, 0xFFFF, R::FROM_D1, HIGH2},
        {GPRDBT, BUFFER, ARG2, {}, 0x1F, 0xFFFF, R::FROM_D1, HIGH2},
        {GPRDSC, 2, ARG2, {BUFFER}, 0x18, 0xFFFF, R::SVC_D0, HIGH2},
        {SETCRC, NAMES, CALLER_D1, {}, 0x26, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {SETSYS_READ, 0x4C, 0x00070002, {}, 0x27, 0xFFFF, R::FROM_D2, 0x8007},  // BSET #31
        {SETSYS_WRITE, 0x4C, ARG2, {0xFF}, 0x27, 0xFFFF, R::FROM_D2, HIGH2},
        {SSPD, 2, ARG2, {}, 0x0B, 0xFFFF, R::SVC_D0, HIGH2},
        {CPYMEM, 2, ARG2, {BUFFER, BUFFER + 0x100}, 0x1B, 0xFFFF, R::SVC_D0, HIGH2},
        // F$SysDbg: no carry test, D0 as it was, errno left alone
        {SYSDBG, 0x1234, CALLER_D1, {}, 0x52, 0xFFFF, R::SVC_D0, 0, UNSAVED, 0x1234, false},
        {LINK, NAMES, 0x00050101, {}, 0x00, 0xFFFF, R::FROM_A2, 0x0005},
        {LOAD, NAMES, 0x00050101, {}, 0x01, 0xFFFF, R::FROM_A2, 0x0005},
        {UNLINK, 0x140000, CALLER_D1, {}, 0x02, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {UNLOAD, NAMES, 0x00050201, {}, 0x1D, 0xFFFF, R::SVC_D0, 0x0005},
        {CHUNKS, 3, CALLER_D1, {}, 0x28, 0xFFFF, R::FROM_A2, 0},  // an empty chunk: a new one first
        {SRQMEM, 100, CALLER_D1, {}, 0x28, 0xFFFF, R::FROM_A2, CALLER_HIGH},
        {SRTMEM, 112, SVC_A2, {}, 0x29, 0xFFFF, R::SVC_D0, 0x0013, UNSAVED},
        {INTERCEPT, SIGNAL_ROUTINE, CALLER_D1, {}, 0x09, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {MASK, 0x00020001, CALLER_D1, {}, 0x57, 0xFFFF, R::ZERO, 0x0002, UNSAVED},
    };
    for (const BindingCase& c : cases) intro_case(c);
}

// Where the intro differs from the main module: its statics and its glue.
TEST_F(IntroBindings, TheIntrosStaticsGlueAndExit) {
    bind(INTERCEPT, SIGNAL_ROUTINE, CALLER_D1);
    EXPECT_EQ(intro_word(INTRO_SIGNAL_ROUTINE), SIGNAL_ROUTINE);
    EXPECT_EQ(traps()[0].regs.a[0], GLUE);

    answer(success([] {
        D0 = 0x70;
        A2 = 0x130C00;
    }));
    bind(SRQMEM, 100, CALLER_D1);
    EXPECT_EQ(D0, 0x130C00u);
    EXPECT_EQ(intro_word(INTRO_HEAP_GRANTED), 0x70u);

}

TEST_F(IntroBindings, StubsAndTheUnreachedFragment) {
    load_run_of(SET_CARRY);
    g_cpu.c = 0;
    call(SET_CARRY, 0, 0);
    EXPECT_EQ(g_cpu.c, 1);
    for (u32 hook : {HOOK, SECOND_HOOK}) {
        g_cpu.c = 0;
        call(hook, 0, 0);
        EXPECT_EQ(g_cpu.c, 0);
    }
    A5 = BUFFER + 8531;  // ADD.L -8531(A5),D7, then on into the carry stub
    mem_write32(BUFFER, 0x100);
    D7 = 0x23;
    call(ADD_FRAGMENT, 0, 0, {}, reglist("d0-d1/d7"));
    EXPECT_EQ(D7, 0x123u);
    EXPECT_EQ(g_cpu.c, 1);
}

TEST_F(IntroBindings, GrownDataAreaPieceLiesBelowTheNewBound) {
    set_intro_word(INTRO_MEMORY_SIZE_NOW, 0x1000);
    set_intro_word(INTRO_MEMORY_SIZE, 0x1000);
    answer(success([] {
        D0 = 0x2000;
        A1 = BUFFER + 0x100;
    }));
    bind(0xE2BB2, 9, CALLER_D1);  // 10 bytes: one word and two longs
    EXPECT_EQ(traps()[0].regs.d[0], 0x100Au);
    EXPECT_EQ(D0, BUFFER + 0x100 - 10);
    EXPECT_EQ(intro_word(INTRO_MEMORY_SIZE_NOW), 0x2000u);
    EXPECT_EQ(intro_word(INTRO_MEMORY_SIZE), 0x100Au);
}

// ---------------------------------------------------------------------------
// Against the real kernel
// ---------------------------------------------------------------------------

class IntroKernelBindings : public IntroBindings {
protected:
    void SetUp() override {
        IntroBindings::SetUp();
        use_kernel();
    }
    u32 result(u32 entry, u32 d0, u32 d1 = CALLER_D1, const std::vector<u32>& args = {},
               u16 may_change = REGS_D0_D1) {
        bind(entry, d0, d1, args, may_change);
        return D0;
    }
    static u32 mask() { return os9_current_process()->signal_mask; }
};

// The eight services this kernel does not serve: -1 with 208, D1, D2 and A0
// kept; F$SysDbg reports nothing.
TEST_F(IntroKernelBindings, UnservedCallsFailWith208AndKeepTheirRegisters) {
    struct Case {
        u32 entry, d0, d1;
        std::vector<u32> args;
    };
    const Case cases[] = {
        {DATMOD, NAMES, 0x100, {1, 0x8000, 2, 3}}, {GMODDR, BUFFER, ARG2, {}}, {GPRDBT, BUFFER, ARG2, {}},
        {GPRDSC, 2, ARG2, {BUFFER}},               {SETCRC, NAMES, CALLER_D1, {}}, {SSPD, 2, ARG2, {}},
        {CPYMEM, 2, ARG2, {BUFFER, BUFFER + 0x100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "binding at " << c.entry);
        EXPECT_EQ(result(c.entry, c.d0, c.d1, c.args, reglist("d0")), 0xFFFFFFFFu);
        EXPECT_EQ(guest_errno_value() & 0xFFFF, 208u);
    }
    mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
    EXPECT_EQ(result(SYSDBG, 0x1234), 0x1234u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
}

TEST_F(IntroKernelBindings, ModulesAndSystemGlobals) {
    put_string(NAMES, "child");
    EXPECT_EQ(result(LINK, NAMES, 0), 0xFFFFFFFFu) << "a link never reads the disc";
    EXPECT_EQ(guest_errno_value(), 221u);
    put_string(NAMES + 0x40, "CMDS/none");
    EXPECT_EQ(result(LOAD, NAMES + 0x40, 0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 216u);
    put_string(NAMES + 0x80, "CMDS/child");
    const u32 header = result(LOAD, NAMES + 0x80, 0);
    EXPECT_EQ(mem_read16(header), 0x4AFCu);
    EXPECT_EQ(result(LINK, NAMES, 0), header);
    EXPECT_EQ(result(UNLINK, header), header);
    EXPECT_EQ(result(UNLOAD, 0x123456, 0x0201), 0x00120201u) << "the name's high word, the type's low word";

    EXPECT_EQ(result(SETSYS_READ, 0x0E, 4), 100u);
    EXPECT_EQ(result(SETSYS_WRITE, 0x7C, 4, {0xFF}), 0xFFu);
}

TEST_F(IntroKernelBindings, SignalMaskLevels) {
    const std::pair<u32, u32> steps[] = {{0xFFFFFFFF, 0}, {1, 1}, {1, 2}, {0xFFFFFFFF, 1}, {0, 0}};
    for (auto [level, after] : steps) {
        EXPECT_EQ(result(MASK, level), 0u);
        EXPECT_EQ(mask(), after) << std::hex << level;
    }
}

TEST_F(IntroKernelBindings, AQueuedSignalRunsTheHandlerInsideTheMaskCall) {
    EXPECT_EQ(result(INTERCEPT, SIGNAL_ROUTINE), SIGNAL_ROUTINE);
    result(MASK, 1);
    os9_queue_signal(1, 7);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 0u);
    EXPECT_EQ(result(MASK, 0), 0u);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
    EXPECT_EQ(mem_read32(SIGNAL_SEEN), 7u);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].next, GLUE) << "delivered at the F$SigMask";
    EXPECT_EQ(traps()[1].code, 0x1E);
    EXPECT_EQ(traps()[1].next, 0xE2C62u) << "F$RTE comes back behind it";

    EXPECT_EQ(result(INTERCEPT, 0), 0u);
    EXPECT_EQ(traps()[0].regs.a[0], 0u);
    EXPECT_EQ(intro_word(INTRO_SIGNAL_ROUTINE), 0u);
    EXPECT_EQ(os9_current_process()->signal_handler, 0u);
}

TEST_F(IntroKernelBindings, ExitTakesTheLowWordAndMemoryRequestsRoundUp) {
    EXPECT_NE(result(SRQMEM, 0), 0xFFFFFFFFu);
    EXPECT_EQ(intro_word(INTRO_HEAP_GRANTED), 16u);
    bind(EXIT, 0x10001, CALLER_D1, {}, 0xFFFF);
    EXPECT_EQ(exit_status(), 1);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].return_address, 0xE2CA8u);
    bind(QUICK_EXIT, 0x10007, CALLER_D1, {}, 0xFFFF);
    EXPECT_EQ(exit_status(), 7);
}

// The chunk and data-area allocators (the data-area growth is dead code with
// this kernel's F$Mem and is not run against it).
TEST_F(IntroKernelBindings, ChunkAllocator) {
    set_intro_word(INTRO_MIN_CHUNK, 0x100);
    set_intro_word(INTRO_MEMORY_SIZE, 0x1000);
    EXPECT_EQ(result(CHUNKS, 0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0xFFFFFFCBu) << "MOVEQ #-53: 203 in the low byte";
    EXPECT_TRUE(traps().empty());

    set_intro_word(INTRO_CHUNK_LEFT, 3);  // fewer than the 4 bytes asked for
    const u32 first = result(CHUNKS, 3);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].regs.d[0], 0x100u) << "the smallest chunk";
    EXPECT_EQ(intro_word(INTRO_CHUNK), first + 4);
    EXPECT_EQ(intro_word(INTRO_CHUNK_LEFT), 0xFCu);
    EXPECT_EQ(intro_word(INTRO_MEMORY_SIZE), 0x1100u);

    for (u32 i = 0; i < 16; i++) mem_write8(first + 4 + i, 0xFF);
    EXPECT_EQ(result(CHUNKS, 5), first + 4) << "the next block right behind the first";
    EXPECT_TRUE(traps().empty());
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(mem_read8(first + 4 + i), i < 6 ? 0 : 0xFF) << i;
}

TEST_F(IntroKernelBindings, DataAreaAllocator) {
    constexpr u32 TOP = 0x150000, MARK = 0x150100;
    set_intro_word(INTRO_STACK_LIMIT, TOP);
    set_intro_word(INTRO_STACK_LOW, MARK);
    for (u32 i = 0; i < 16; i++) mem_write8(TOP + i, 0xFF);
    EXPECT_EQ(result(GAP, 5), TOP);
    EXPECT_EQ(intro_word(INTRO_STACK_LIMIT), TOP + 6);
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(mem_read8(TOP + i), i < 6 ? 0 : 0xFF) << i;

    EXPECT_EQ(result(GAP, MARK - TOP - 6), 0xFFFFFFFFu) << "up to the stack's low-water mark";
    EXPECT_EQ(guest_errno_value(), 0xFFFFFFCFu);
    EXPECT_EQ(intro_word(INTRO_STACK_LIMIT), TOP + 6);
    EXPECT_EQ(result(GAP, 0xFFFFFFF0), 0xFFFFFFFFu) << "the sum carries";
    EXPECT_EQ(intro_word(INTRO_STACK_LIMIT), TOP + 6);
}

}  // namespace
