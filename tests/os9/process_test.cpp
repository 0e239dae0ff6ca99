// Processes: the start registers and data area of a forked child, F$Wait,
// the full process table, F$Sleep, F$Exit and F$Chain.
#include "tests/os9/machine_fixture.h"

namespace {

using Processes = MachineTest;
using ProcessesDeathTest = MachineTest;

TEST_F(Processes, AForkedChildStartsWithTheOs9StartRegisters) {
    run_to_exit("fork_regs");

    const ModuleDirEntry* regs = os9_module_find("regs");
    ASSERT_NE(regs, nullptr);
    const u32 module = regs->address;
    // The child's registers as it found them (m68k/regs.s).
    const u32 a6 = res32(0x38);
    const u32 base = a6 - 0x8000;
    // Extra memory 0x300 + data 0x100 + parameters 5 rounded to 16 + stack
    // 0x400 + 256 spare bytes.
    const u32 granted = 0x300 + 0x100 + 0x10 + 0x400 + 0x100;
    const u32 top = base + granted;
    const u32 expected[16] = {2,   0, 128, 3, 0, 5, granted, 0,  // D0-D7
                              0, top, 0, module, 0, top - 32, a6, top - 32};  // A0-A7
    for (int r = 0; r < 16; r++) EXPECT_EQ(res32(4 * r), expected[r]) << (r < 8 ? "D" : "A") << r % 8;
    EXPECT_GE(base, HEAP_START);
    EXPECT_EQ(res16(0x40), 0u) << "flags and system byte";
    // Its parameters at A5, then zeros to the top.
    const char* params = "hello";
    for (u32 i = 0; i < 5; i++) EXPECT_EQ(mem_read8(top - 32 + i), static_cast<u8>(params[i]));
    for (u32 i = 5; i < 32; i++) EXPECT_EQ(mem_read8(top - 32 + i), 0u);
    // Initialised data at offset 0x10, relocated by module and data area.
    EXPECT_EQ(mem_read32(base + 0x10), module + 0x10);
    EXPECT_EQ(mem_read32(base + 0x14), base + 0x20);

    // The parent: D0 the child's pid, A0 past the name.
    EXPECT_EQ(carry(0x80), 0);
    EXPECT_EQ(res32(0x84), 2u);
    char name[8];
    os9_copy_name(res32(0x88) - 4, name, sizeof name);
    EXPECT_STREQ(name, "regs");
    EXPECT_EQ(mem_read8(res32(0x88)), 0u);
    // F$Wait waited for the running child: its pid and status.
    EXPECT_EQ(carry(0x8C), 0);
    EXPECT_EQ(res32(0x90), 2u);
    EXPECT_EQ(res32(0x94), 0x7001u);
    EXPECT_EQ(g_kernel.processes[1].in_use, 0u) << "collected";
    // Without children: 226, the upper half of D1 kept.
    EXPECT_EQ(carry(0x98), 1);
    EXPECT_EQ(res32(0x9C), 0x000000E2u);
}

TEST_F(Processes, WaitCollectsExitedChildrenInSlotOrder) {
    ::testing::internal::CaptureStderr();
    run_to_exit("wait_order");
    std::string log = ::testing::internal::GetCapturedStderr();
    const u32 collected[3][2] = {{2, 0x102}, {4, 0x104}, {3, 0x103}};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(res32(8 * i), collected[i][0]) << i;
        EXPECT_EQ(res32(8 * i + 4), collected[i][1]) << i;
    }
    EXPECT_EQ(carry(0x18), 1);
    EXPECT_EQ(res32(0x1C) & 0xFFFF, 226u);
    for (u32 slot = 1; slot < PROCESS_MAX; slot++) EXPECT_EQ(g_kernel.processes[slot].in_use, 0u) << slot;
    EXPECT_NE(log.find("process 3 exited (259)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("F$Wait: child pid 4 exited (260)\n"), std::string::npos) << log;
}

TEST_F(Processes, TheNinthProcessCannotBeForked) {
    run_to_exit("nine");
    EXPECT_EQ(carry(0x00), 1);
    EXPECT_EQ(res32(0x04), 0x000100E5u) << "229, upper half of D1 kept";
    EXPECT_EQ(res32(0x08), 0xFFFFFFFFu) << "D0 untouched";
    u32 in_use = 0;
    u32 exited = 0;
    for (const Os9Process& p : g_kernel.processes) {
        in_use += p.in_use;
        exited += p.exited;
    }
    EXPECT_EQ(in_use, 8u);
    EXPECT_EQ(exited, 3u + 1u) << "three children and process 1";
    EXPECT_EQ(g_kernel.next_pid, 9u);
}

TEST_F(Processes, SleepWakesAtTheFirstSchedulingPointAfterItsTicks) {
    // The program sleeps 5 ticks (200,000 counts) from its second
    // instruction, at counter 2. Every timer call while it sleeps comes from
    // the idle path, which jumps straight to the deadline.
    std::vector<s64> service_times;
    s64 wake_time = -1;
    on_service_ = [&] {
        service_times.push_back(g_cpu.time);
        const Os9Process& p = g_kernel.processes[0];
        if (p.wait_state == WAIT_SLEEP) wake_time = p.wake_time;
    };
    start("sleep");
    run();
    EXPECT_EQ(wake_time, 200'002);
    ASSERT_EQ(service_times.size(), 21u);
    for (size_t i = 0; i < service_times.size(); i++) EXPECT_EQ(service_times[i], PERIOD * s64(i + 1));
    // Resumed at 210,000 with D0 = 0, then three instructions to F$Exit.
    EXPECT_EQ(exit_status_, 0x40);
    EXPECT_EQ(exit_time_, 210'003);
}

TEST_F(ProcessesDeathTest, ExitOfProcessOneEndsTheProgramWithTheLowWordOfD1) {
    EXPECT_EXIT(
        {
            g_os9_program_exit = s_real_exit;
            start("exit");
            run();
        },
        ::testing::ExitedWithCode(5), "F\\$Exit\\(65541\\) at 10004e \\(\\?\\)");
}

TEST_F(Processes, ExitOfAChildEndsOnlyThatProcessAndHandsItsChildrenToProcessOne) {
    Os9Process* t = g_kernel.processes;
    auto make = [&](u32 slot, u32 pid, u32 parent, u32 exited) {
        t[slot] = {};
        t[slot].in_use = 1;
        t[slot].pid = pid;
        t[slot].parent = parent;
        t[slot].exited = exited;
        t[slot].wait_state = exited ? WAIT_EXITED : WAIT_NONE;
    };
    make(1, 5, 1, 0);
    make(2, 6, 5, 0);
    make(3, 7, 5, 1);
    t[0].wait_state = WAIT_CHILD;  // process 1 waits, but 5 has not exited
    EXPECT_FALSE(os9_can_resume(&t[0]));
    g_kernel.current_slot = 1;
    g_cpu.d[1] = 0xABCD0042;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(call(0x06), PC_BLOCKED);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "process 5 exited (66)\n");
    EXPECT_EQ(t[1].in_use, 1u);
    EXPECT_EQ(t[1].exited, 1u);
    EXPECT_EQ(t[1].exit_status, 0x42u);
    EXPECT_EQ(t[1].wait_state, WAIT_EXITED);
    EXPECT_EQ(t[1].resume_address, RETURN_PC);
    EXPECT_FALSE(os9_can_resume(&t[1]));
    EXPECT_EQ(t[2].parent, 1u);
    EXPECT_EQ(t[3].parent, 1u);
    // The orphan that had already exited can now end process 1's wait.
    EXPECT_TRUE(os9_can_resume(&t[0]));
}

TEST_F(ProcessesDeathTest, ChainIsFatal) {
    EXPECT_EXIT(call(0x05), ::testing::ExitedWithCode(1), "FATAL: F\\$Chain not supported");
}

TEST_F(ProcessesDeathTest, DataAreaSizeIsSummedIn64Bits) {
    // 0xFFFFFF00 extra bytes + the child's stack and spare bytes pass 4 GB;
    // summed in 32 bits they would wrap to a small block.
    EXPECT_EXIT(
        {
            put_guest_string(0x20000, "quick");
            g_cpu.a[0] = 0x20000;
            g_cpu.d[1] = 0xFFFFFF00;
            g_cpu.d[2] = 0;
            call(0x03);
        },
        ::testing::ExitedWithCode(1), "FATAL: out of memory creating process");
}

}  // namespace
