// Small assembled programs (tests/interp/programs) for what single
// instructions cannot show: nested interpretation through translated code,
// the deadline at back-edges and the branch flag, system calls, A-line stubs
// and the hand-over to translated code.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guest/guest_function.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/timer.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"

namespace {

constexpr u32 PROGRAM = 0x150000;   // where the programs are linked
constexpr u32 TRANSLATED_END = 0x100600;  // a translated address the programs jump to

bool g_callee_blocks = false;

// A translated function that calls interpreted code (nested.s `inner`)
// through cpu_call_guest and then returns like RTS, or blocks:
//   jsr 0x150100 ; (return point 0x100506) rts
GUEST_TEST_FN(func_100500, 0x100500)
#define FUNC_100500_BLOCKS(ENTRY, BLOCK) ENTRY(0x100500, 1) ENTRY(0x100506, 1)
GUEST_FUNCTION(func_100500, FUNC_100500_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100500_BLOCKS);
AT(0x100500)
    CALL_PTR(0x150100, 0x100506);
AT(0x100506)
    if (g_callee_blocks) return PC_BLOCKED;
    RTS();
}

// Only its entry matters: the interpreter hands the address back.
GUEST_TEST_FN(func_100600, 0x100600)
#define FUNC_100600_BLOCKS(ENTRY, BLOCK) ENTRY(0x100600, 1)
GUEST_FUNCTION(func_100600, FUNC_100600_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100600_BLOCKS);
AT(0x100600)
    return PC_BLOCKED;
}

const TranslatedFunction kFunctions[] = {
    {0x100500, "func_100500", func_100500, func_100500_entries, func_100500_entry_count},
    {0x100600, "func_100600", func_100600, func_100600_entries, func_100600_entry_count},
};

class InterpProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        ASSERT_TRUE(cpu_install_translations(kFunctions, std::size(kFunctions)));
        g_cpu = GuestCpu{};
        g_cpu.a[5] = TRANSLATED_END;
        g_cpu.a[7] = 0x8000;
        g_cpu.deadline = 1'000'000;
        g_interp = InterpState{};
        g_interpret_all = 0;
        g_callee_blocks = false;
        g_fake_kernel = FakeKernel{};
        g_fake_ext = FakeExt{};
    }
    void TearDown() override { g_interpret_all = 0; }

    void load(const char* name, u32 base) {
        std::ifstream in(std::string(SK_M68K_DIR) + "/" + name + ".bin", std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        for (size_t i = 0; i < bytes.size(); i++)
            mem_write8(base + static_cast<u32>(i), static_cast<u8>(bytes[i]));
    }
};

// ---------------------------------------------------------------------------
// Hand-over to translated code and nesting
// ---------------------------------------------------------------------------

TEST_F(InterpProgram, AnAddressWithATranslationIsHandedBackUntouched) {
    g_cpu.time = 7;
    EXPECT_EQ(interp_run(0x100500), 0x100500u);
    EXPECT_EQ(g_cpu.time, 7);
    EXPECT_EQ(g_cpu.a[7], 0x8000u);
}

// start: moveq #1,d1 / jsr 0x100500 / moveq #2,d2 / jmp 0x100600, and the
// callee runs `inner` (moveq #3,d3 / rts) in a nested interp_run.
TEST_F(InterpProgram, NestedRunThroughTranslatedCodeResumesTheOuterLevel) {
    load("interp_nested", PROGRAM);
    const InterpState outer = {0x123456, 1, 1, 0x123450, 0x4E71};  // an enclosing level's state
    g_interp = outer;
    EXPECT_EQ(interp_run(PROGRAM), TRANSLATED_END);
    EXPECT_EQ(g_cpu.d[1], 1u);
    EXPECT_EQ(g_cpu.d[3], 3u);  // the nested level ran
    EXPECT_EQ(g_cpu.d[2], 2u);  // the outer level went on after the JSR
    EXPECT_EQ(g_cpu.a[7], 0x8000u);
    EXPECT_EQ(g_cpu.time, 8);  // 6 interpreted instructions and 2 translated blocks
    EXPECT_EQ(g_interp.pc, outer.pc);
    EXPECT_EQ(g_interp.stop, outer.stop);
    EXPECT_EQ(g_interp.branch, outer.branch);
}

TEST_F(InterpProgram, ACalleeThatBlocksEndsTheRun) {
    load("interp_nested", PROGRAM);
    g_callee_blocks = true;
    EXPECT_EQ(interp_run(PROGRAM), PC_BLOCKED);
    EXPECT_EQ(g_cpu.d[3], 3u);
    EXPECT_EQ(g_cpu.d[2], 0u);
}

// Under --interp the JSR does not call the translation: the code at 0x100500
// (here an RTS) is interpreted, and so is 0x100600 (here the stub 0xA000).
TEST_F(InterpProgram, InterpretAllNeverCallsTranslatedCode) {
    load("interp_nested", PROGRAM);
    mem_write16(0x100500, 0x4E75);
    mem_write16(0x100600, 0xA000);
    g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };
    g_interpret_all = 1;
    EXPECT_EQ(interp_run(PROGRAM), PC_EXT_DONE);
    EXPECT_EQ(g_cpu.d[2], 2u);
    EXPECT_EQ(g_cpu.d[3], 0u);
    ASSERT_EQ(g_fake_ext.calls.size(), 1u);
    EXPECT_EQ(g_fake_ext.calls[0].hook, 0);
    EXPECT_EQ(g_fake_ext.calls[0].next, 0x100602u);
}

// ---------------------------------------------------------------------------
// Deadline and branch flag
// ---------------------------------------------------------------------------

TEST_F(InterpProgram, ABranchToItselfRunsOnceWhenOneCountIsLeft) {
    load("interp_loops", PROGRAM);
    g_cpu.time = g_cpu.deadline - 1;
    EXPECT_EQ(interp_run(PROGRAM), PROGRAM);
    EXPECT_EQ(g_cpu.slice, 1);
    EXPECT_EQ(g_cpu.time, g_cpu.deadline);
}

TEST_F(InterpProgram, ForwardBranchesNeverEndASlice) {
    load("interp_loops", PROGRAM);
    g_cpu.time = g_cpu.deadline + 1000;
    g_cpu.z = 1;
    EXPECT_EQ(interp_run(PROGRAM + 0x10), TRANSLATED_END);
    EXPECT_EQ(g_cpu.slice, 0);
}

// Each loop runs with the deadline already passed. A back-edge that counts
// (taken BRA or Bcc, DBcc, JMP through d16(PC) or d8(PC,Xn)) ends the slice
// at its first pass and returns the loop head; any other way back (JMP (An),
// BSR, RTS) goes round again until the loop leaves forward.
TEST_F(InterpProgram, OnlyCountingBackEdgesEndTheSlice) {
    struct Loop {
        const char* back_edge;
        u32 head;
        bool ends_slice;
    };
    const Loop loops[] = {
        {"bra.s", 0x20, true},     {"bne.s", 0x40, true},     {"dbf", 0x60, true},
        {"jmp d16(pc)", 0x80, true}, {"jmp d8(pc,d0.w)", 0xA0, true}, {"jmp (a0)", 0xC0, false},
        {"bsr.s", 0xE0, false},    {"pea/rts", 0x100, false},
    };
    load("interp_loops", PROGRAM);
    for (const Loop& l : loops) {
        SCOPED_TRACE(l.back_edge);
        g_cpu.d[0] = 0;
        g_cpu.d[1] = 0;
        g_cpu.d[2] = 5;
        g_cpu.a[0] = PROGRAM + l.head;
        g_cpu.a[7] = 0x8000;
        g_cpu.slice = 0;
        g_cpu.time = g_cpu.deadline;
        const u32 next = interp_run(PROGRAM + l.head);
        if (l.ends_slice) {
            EXPECT_EQ(next, PROGRAM + l.head);
            EXPECT_EQ(g_cpu.slice, 1);
            EXPECT_EQ(g_cpu.d[1], 1u);
        } else {
            EXPECT_EQ(next, TRANSLATED_END);
            EXPECT_EQ(g_cpu.slice, 0);
            EXPECT_EQ(g_cpu.d[1], 2u);
        }
    }
}

// A guest loop without a counting back-edge (JMP through a register or an
// absolute address, RTS, running off the end of memory) still ends once the
// counter is more than a field past the deadline, at its first way back;
// the PC stays inside 24 bits.
TEST_F(InterpProgram, AnyWayBackEndsTheSliceAFieldPastTheDeadline) {
    struct Spin {
        const char* what;
        u32 at;
        std::vector<u16> words;
        u32 head;  // where the run comes back to
    };
    const Spin spins[] = {
        {"jmp (a0)", PROGRAM, {0x4ED0}, PROGRAM},
        {"jmp abs.l", PROGRAM, {0x4EF9, 0x0015, 0x0000}, PROGRAM},
        {"jmp abs.l above 24 bits", PROGRAM, {0x4EF9, 0xFF15, 0x0000}, PROGRAM},
        {"pea/rts", PROGRAM, {0x4879, 0x0015, 0x0000, 0x4E75}, PROGRAM},
        {"off the end of memory", 0xFFFFFC, {0x0000, 0x0000}, 0},
    };
    for (const Spin& sp : spins) {
        SCOPED_TRACE(sp.what);
        for (size_t i = 0; i < sp.words.size(); i++) mem_write16(sp.at + 2 * static_cast<u32>(i), sp.words[i]);
        mem_write16(0, 0x4EF9);  // address 0: back to where the run came from
        mem_write32(2, sp.at);
        g_cpu.a[0] = PROGRAM;
        g_cpu.a[7] = 0x8000;
        g_cpu.slice = 0;
        // Up to a field past the deadline the loop goes round ...
        g_cpu.time = g_cpu.deadline + FIELD_COUNTS - 50;
        EXPECT_EQ(interp_run(sp.at), sp.head);
        EXPECT_EQ(g_cpu.slice, 1);
        EXPECT_GT(g_cpu.time, g_cpu.deadline + FIELD_COUNTS);
        EXPECT_LT(g_cpu.time, g_cpu.deadline + FIELD_COUNTS + 100);
        // ... and beyond it the first way back ends the slice.
        g_cpu.slice = 0;
        const s64 before = g_cpu.time;
        EXPECT_EQ(interp_run(sp.at), sp.head);
        EXPECT_EQ(g_cpu.slice, 1);
        EXPECT_LE(g_cpu.time - before, 3);
    }
}

// ---------------------------------------------------------------------------
// System calls and A-line stubs
// ---------------------------------------------------------------------------

// moveq #5,d0 / trap #0 $0028 / moveq #1,d7 / trap #3 $0010 / moveq #2,d6 /
// jmp (a5)
TEST_F(InterpProgram, TrapsCallTheKernelAndContinueBehindTheCodeWord) {
    load("interp_trap", PROGRAM);
    u32 seen_d0 = 0, syscall_return = 0, trap_return = 0;
    int trap_number = 0;
    u16 trap_code = 0;
    g_fake_kernel.on_syscall = [&](u16, u32 return_address) {
        seen_d0 = g_cpu.d[0];
        syscall_return = return_address;
        return return_address;
    };
    g_fake_kernel.on_trap = [&](int n, u16 code, u32 return_address) {
        trap_number = n;
        trap_code = code;
        trap_return = return_address;
        return return_address;
    };
    EXPECT_EQ(interp_run(PROGRAM), TRANSLATED_END);
    ASSERT_EQ(g_fake_kernel.syscalls.size(), 1u);
    EXPECT_EQ(g_fake_kernel.syscalls[0], 0x0028);
    EXPECT_EQ(seen_d0, 5u);
    EXPECT_EQ(syscall_return, PROGRAM + 6);
    EXPECT_EQ(trap_number, 3);
    EXPECT_EQ(trap_code, 0x0010);
    EXPECT_EQ(trap_return, PROGRAM + 12);
    EXPECT_EQ(g_cpu.d[7], 1u);
    EXPECT_EQ(g_cpu.d[6], 2u);
    EXPECT_EQ(g_cpu.time, 6);
}

TEST_F(InterpProgram, ASystemCallThatBlocksEndsTheRun) {
    load("interp_trap", PROGRAM);
    g_fake_kernel.on_syscall = [](u16, u32) { return PC_BLOCKED; };
    EXPECT_EQ(interp_run(PROGRAM), PC_BLOCKED);
    EXPECT_EQ(g_cpu.d[7], 0u);
    EXPECT_EQ(g_cpu.time, 2);
}

// The driver-extension stubs: 0xA001 (a driver call) continues at the next
// word, the RTS; 0xA000 ends the nested run.
TEST_F(InterpProgram, ALineStubsContinueOrEndTheNestedRun) {
    mem_write16(0x2000, 0xA000);
    mem_write16(0x2002, 0x4E75);
    mem_write16(0x2004, 0xA001);
    mem_write16(0x2006, 0x4E75);
    g_fake_ext.on_aline = [](int hook, u32 next) { return hook == 0 ? PC_EXT_DONE : next; };
    g_cpu.a[7] = 0x7FFC;
    mem_write32(0x7FFC, 0x2000);  // the return address of the nested run
    EXPECT_EQ(interp_run(0x2004), PC_EXT_DONE);
    ASSERT_EQ(g_fake_ext.calls.size(), 2u);
    EXPECT_EQ(g_fake_ext.calls[0].hook, 1);
    EXPECT_EQ(g_fake_ext.calls[0].next, 0x2006u);
    EXPECT_EQ(g_fake_ext.calls[1].hook, 0);
    EXPECT_EQ(g_cpu.a[7], 0x8000u);
}

}  // namespace
