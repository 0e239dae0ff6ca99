// The translation contract, the entry map and the run loop, shown with small
// hand-written functions that follow the contract the way translated code does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "guest/guest_function.h"
#include "host/platform.h"
#include "runtime/os9/timer.h"
#include "tests/fakes/fakes.h"

namespace {

int g_calls_10019a = 0;
int g_calls_100400 = 0;

// Two entries: the start and a return point inside it.
GUEST_TEST_FN(func_10019a, 0x10019A)
#define FUNC_10019A_BLOCKS(ENTRY, BLOCK) ENTRY(0x10019A, 1) ENTRY(0x1001A4, 1)
GUEST_FUNCTION(func_10019a, FUNC_10019A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10019A_BLOCKS);
AT(0x10019A)
    g_calls_10019a++;
AT(0x1001A4)
    RTS();
}

// loop: addq.l #1,d0 ; bra.s loop  (one block of two instructions, a back-edge)
GUEST_TEST_FN(func_100200, 0x100200)
#define FUNC_100200_BLOCKS(ENTRY, BLOCK) ENTRY(0x100200, 2)
GUEST_FUNCTION(func_100200, FUNC_100200_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100200_BLOCKS);
AT(0x100200)
    D0 += 1;
    LOOP(0x100200);
}

// A process that blocks: trap #0 / F$Wait, answered with PC_BLOCKED.
GUEST_TEST_FN(func_100400, 0x100400)
#define FUNC_100400_BLOCKS(ENTRY, BLOCK) ENTRY(0x100400, 1)
GUEST_FUNCTION(func_100400, FUNC_100400_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100400_BLOCKS);
AT(0x100400)
    g_calls_100400++;
    return PC_BLOCKED;
}

// bsr func_100400 ; moveq #1,d7 ; rts
GUEST_TEST_FN(func_100300, 0x100300)
#define FUNC_100300_BLOCKS(ENTRY, BLOCK) ENTRY(0x100300, 1) ENTRY(0x100304, 2)
GUEST_FUNCTION(func_100300, FUNC_100300_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100300_BLOCKS);
AT(0x100300)
    CALL(func_100400, 0x100304);
AT(0x100304)
    D7 = 1;
    RTS();
}

// jmp (a0): a computed jump, back to itself when A0 holds its start. (After
// `g_jumps_left` jumps it stops the run loop: a guard for the test.)
int g_jumps_left = 0;
int* g_guard_stop = nullptr;
GUEST_TEST_FN(func_100500, 0x100500)
#define FUNC_100500_BLOCKS(ENTRY, BLOCK) ENTRY(0x100500, 1)
GUEST_FUNCTION(func_100500, FUNC_100500_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100500_BLOCKS);
AT(0x100500)
    if (--g_jumps_left == 0) *g_guard_stop = 2;
    return A0;
}

const TranslatedFunction kFunctions[] = {
    {0x0F1980, "func_0f1980", func_100400, func_100400_entries, 0},  // name only
    {0x10019A, "func_10019a", func_10019a, func_10019a_entries, func_10019a_entry_count},
    {0x100200, "func_100200", func_100200, func_100200_entries, func_100200_entry_count},
    {0x100300, "func_100300", func_100300, func_100300_entries, func_100300_entry_count},
    {0x100400, "func_100400", func_100400, func_100400_entries, func_100400_entry_count},
    {0x100500, "func_100500", func_100500, func_100500_entries, func_100500_entry_count},
    {0x12017A, "func_12017a", func_100400, func_100400_entries, 0},  // name only
};

class RunLoop : public ::testing::Test {
protected:
    std::filesystem::path saves_;
    int stop_ = 0;

    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        g_cpu = GuestCpu{};
        g_cpu.a[7] = 0x8000;
        g_cpu.deadline = 1'000'000;
        g_interpret_all = 0;
        g_fake_kernel = FakeKernel{};
        g_fake_interp = FakeInterp{};
        g_calls_10019a = g_calls_100400 = 0;
        ASSERT_TRUE(cpu_install_translations(kFunctions, std::size(kFunctions)));
        cpu_reset_missed_entries();
        saves_ = std::filesystem::path(::testing::TempDir()) /
                 ("sk_run_loop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saves_);
        std::filesystem::create_directories(saves_);
        host_set_saves_dir(saves_.string());
        stop_ = 0;
    }
    void TearDown() override { std::filesystem::remove_all(saves_); }

    std::vector<std::string> missed_lines() {
        std::vector<std::string> lines;
        std::ifstream in(saves_ / "missed_entries.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    void write_stub(u32 at, u32 target) {
        mem_write16(at, 0x4EF9);
        mem_write32(at + 2, target);
    }
};

TEST_F(RunLoop, EntryMapHasEveryRowAndNothingElse) {
    EXPECT_TRUE(cpu_has_native_entry(0x10019A));
    EXPECT_TRUE(cpu_has_native_entry(0x1001A4));
    EXPECT_FALSE(cpu_has_native_entry(0x10019C));
    EXPECT_FALSE(cpu_has_native_entry(0x10019B));
    EXPECT_FALSE(cpu_has_native_entry(TRANSLATED_HIGH));
    EXPECT_FALSE(cpu_has_native_entry(0x0E0046));
    size_t rows = 0;
    const TranslationEntry* table = cpu_entry_table(&rows);
    ASSERT_EQ(rows, 7u);
    EXPECT_EQ(table[1].address, 0x1001A4u);
    EXPECT_EQ(table[1].fn, &func_10019a);
    EXPECT_EQ(ENTRY_MAP_SLOTS, 131262u);
}

TEST_F(RunLoop, InstallRefusesDuplicateAndOutOfRangeEntries) {
    static const u32 bad_entries[] = {0x100200, 0x200000};
    const TranslatedFunction bad[] = {
        {0x100200, "func_100200", func_100200, func_100200_entries, 1},
        {0x100200, "func_100200", func_100200, bad_entries, 2},
    };
    EXPECT_FALSE(cpu_install_translations(bad, 2));
}

TEST_F(RunLoop, BadEntryIsFatalWithTheFunctionsName) {
    EXPECT_EXIT(func_10019a(0x10019C), ::testing::ExitedWithCode(1),
                "FATAL: bad entry 10019c into function 10019a \\(func_10019a\\)");
}

TEST_F(RunLoop, LoopBackEdgeEndsTheSliceOneBlockPastTheDeadline) {
    g_cpu.time = g_cpu.deadline - 5;
    g_cpu.pc = 0x100200;
    g_fake_kernel.on_slice_expired = [&] { stop_ = 1; };
    EXPECT_EQ(cpu_run_loop(&stop_), 1);
    EXPECT_EQ(g_cpu.d[0], 3u);
    EXPECT_EQ(g_cpu.time, g_cpu.deadline + 1);
    EXPECT_EQ(g_cpu.pc, 0x100200u);
    EXPECT_EQ(g_cpu.slice, 0);  // cleared by the run loop before the scheduler
    EXPECT_EQ(g_fake_kernel.slice_calls, 1);
}

// A loop without a back-edge, through the run loop: its slice ends once a
// whole field has gone by past the deadline (the guard stops it 4 fields on).
TEST_F(RunLoop, ALoopThroughTheRunLoopEndsItsSliceAFieldPastTheDeadline) {
    g_cpu.time = g_cpu.deadline - 5;
    g_cpu.pc = 0x100500;
    A0 = 0x100500;
    g_jumps_left = 5 * static_cast<int>(FIELD_COUNTS);
    g_guard_stop = &stop_;
    g_fake_kernel.on_slice_expired = [&] { stop_ = 1; };
    EXPECT_EQ(cpu_run_loop(&stop_), 1);
    EXPECT_EQ(g_cpu.time, g_cpu.deadline + FIELD_COUNTS);
    EXPECT_EQ(g_cpu.pc, 0x100500u);
    EXPECT_EQ(g_fake_kernel.slice_calls, 1);
}

TEST_F(RunLoop, BlockedTravelsUpEveryCallerAndSkipsTheSliceCheck) {
    g_cpu.pc = 0x100300;
    g_fake_kernel.on_blocked = [&] {
        g_cpu.slice = 1;  // would be seen if the blocked pass checked the slice
        stop_ = 1;
    };
    cpu_run_loop(&stop_);
    EXPECT_EQ(g_calls_100400, 1);
    EXPECT_EQ(g_cpu.d[7], 0u);  // the caller abandoned the rest of its code
    EXPECT_EQ(g_cpu.pc, PC_BLOCKED);
    EXPECT_EQ(g_fake_kernel.blocked_calls, 1);
    EXPECT_EQ(g_fake_kernel.slice_calls, 0);
    EXPECT_EQ(mem_read32(g_cpu.a[7]), 0x100304u);  // the guest stack as the callee left it
}

TEST_F(RunLoop, ResumingAtAReturnPointContinuesTheCaller) {
    mem_write32(0x8000, 0x150000);  // the caller's own return address, into heap code
    g_cpu.pc = 0x100304;
    g_fake_interp.on_run = [&](u32) {
        stop_ = 1;
        return PC_BLOCKED;
    };
    cpu_run_loop(&stop_);
    EXPECT_EQ(g_cpu.d[7], 1u);
    ASSERT_EQ(g_fake_interp.runs.size(), 1u);
    EXPECT_EQ(g_fake_interp.runs[0], 0x150000u);  // outside the translated range: no note
    EXPECT_TRUE(missed_lines().empty());
}

TEST_F(RunLoop, FarCallSlotWithJmpEntersTheTranslationAndCountsTheJmp) {
    write_stub(0x150000, 0x100400);
    g_cpu.time = 10;
    EXPECT_EQ(cpu_call_guest(0x150000), PC_BLOCKED);
    EXPECT_EQ(g_calls_100400, 1);
    EXPECT_EQ(g_cpu.time, 10 + 1 + 1);  // the JMP, then the callee's block
    EXPECT_TRUE(g_fake_interp.runs.empty());

    mem_write16(0x150010, 0x4EB9);  // JSR, not a JMP stub
    mem_write32(0x150012, 0x100400);
    cpu_call_guest(0x150010);
    ASSERT_EQ(g_fake_interp.runs.size(), 1u);
    EXPECT_EQ(g_fake_interp.runs[0], 0x150010u);
}

TEST_F(RunLoop, FiveJmpStubsCountFourHopsAndInterpretTheFourthTarget) {
    for (u32 i = 0; i < 5; i++) write_stub(0x150000 + 0x10 * i, 0x150000 + 0x10 * (i + 1));
    cpu_call_guest(0x150000);
    EXPECT_EQ(g_cpu.time, 4);
    ASSERT_EQ(g_fake_interp.runs.size(), 1u);
    EXPECT_EQ(g_fake_interp.runs[0], 0x150040u);
}

TEST_F(RunLoop, StubToUntranslatedCodeInterpretsTheStubItself) {
    write_stub(0x150000, 0x100100);
    cpu_call_guest(0x150000);
    EXPECT_EQ(g_cpu.time, 1);
    ASSERT_EQ(g_fake_interp.runs.size(), 1u);
    EXPECT_EQ(g_fake_interp.runs[0], 0x150000u);
    EXPECT_TRUE(missed_lines().empty());
}

TEST_F(RunLoop, GuestNamesAreTheNearestStartBelow) {
    EXPECT_STREQ(cpu_guest_name_of(0x0E0000), "?");
    EXPECT_STREQ(cpu_guest_name_of(0x10019A), "func_10019a");
    EXPECT_STREQ(cpu_guest_name_of(0x1001A4), "func_10019a");
    EXPECT_STREQ(cpu_guest_name_of(0x100000), "func_0f1980");
    EXPECT_STREQ(cpu_guest_name_of(0x500000), "func_12017a");
}

TEST_F(RunLoop, InterpretAllNeverRunsTranslationsNorNotesMisses) {
    g_interpret_all = 1;
    g_cpu.pc = 0x100300;
    g_fake_interp.on_run = [&](u32) {
        stop_ = 1;
        return 0x100102u;
    };
    cpu_run_loop(&stop_);
    cpu_call_guest(0x100100);
    g_interpret_all = 0;
    EXPECT_EQ(g_calls_100400, 0);
    ASSERT_EQ(g_fake_interp.runs.size(), 2u);
    EXPECT_EQ(g_fake_interp.runs[0], 0x100300u);
    EXPECT_TRUE(missed_lines().empty());
}

TEST_F(RunLoop, MissedEntriesAreNotedOncePerAddressWhileFewerThan512) {
    for (u32 i = 0; i < 513; i++) cpu_call_guest(0x110000 + 2 * i);
    cpu_call_guest(0x110000);            // remembered: not noted again
    cpu_call_guest(0x110000 + 2 * 512);  // the 513th: noted every time
    std::vector<std::string> lines = missed_lines();
    ASSERT_EQ(lines.size(), 514u);
    EXPECT_EQ(lines[0], "0x110000");
    EXPECT_EQ(lines[512], "0x110400");
    EXPECT_EQ(lines[513], "0x110400");
    EXPECT_EQ(g_fake_interp.runs.size(), 515u);
}

TEST_F(RunLoop, CpuExceptionIsFatal) {
    EXPECT_EXIT(cpu_exception(7, 0x100202), ::testing::ExitedWithCode(1),
                "FATAL: CPU exception 7 at 100202 \\(func_100200\\)");
}

TEST_F(RunLoop, UserTrapGoesToTheKernelUnchanged) {
    g_fake_kernel.on_trap = [](int trap, u16 code, u32 ret) { return ret + u32(trap) + code; };
    EXPECT_EQ(cpu_trap_n(5, 0x10, 0x100000), 0x100015u);
}

}  // namespace
