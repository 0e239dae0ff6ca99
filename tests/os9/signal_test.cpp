// Signals: delivery at once and at slice ends, the mask, signals ending
// waits, nested contexts, F$Send, F$SigMask, F$RTE and the queue's limits.
#include "tests/os9/timed_machine.h"

#include "runtime/os9/signals.h"

namespace {

using Signals = TimedMachineTest;
using SignalsDeathTest = TimedMachineTest;

TEST_F(Signals, ASignalSentToItselfReachesTheHandlerAtOnceAndRteRestoresEverything) {
    ::testing::internal::CaptureStderr();
    run_to_exit("sig_self");
    const std::string log = ::testing::internal::GetCapturedStderr();

    // Behind the TRAP, after F$RTE: the registers as the program set them,
    // C cleared by the call, the other flags and the system byte kept.
    const u32 after[15] = {0,          0xAAAA0042, 0x22222222, 0x33333333, 0x44444444,
                           0x55555555, 0x66666666, 0x77777777, 0x00A00000, 0x00A11111,
                           0x00A22222, 0x00A33333, 0x00A44444, 0x00A55555, 0x00567800};
    for (u32 r = 0; r < 15; r++) EXPECT_EQ(res32(4 * r), after[r]) << (r < 8 ? "D" : "A") << r % 8;
    const u32 a7 = res32(0x3C);
    EXPECT_EQ(res16(0x40), 0x271Eu);

    // In the handler: D1 the signal, A6 from F$Icpt, A7 80 bytes lower,
    // everything else as at delivery.
    for (u32 r = 0; r < 16; r++) {
        u32 expected = r < 15 ? after[r] : a7 - 80;
        if (r == 1) expected = 0x42;
        if (r == 14) expected = 0x123400;
        EXPECT_EQ(res32(0x50 + 4 * r), expected) << "handler " << (r < 8 ? "D" : "A") << r % 8;
    }
    EXPECT_EQ(res16(0x90), 0x271Eu);

    const Os9Process& p = g_kernel.processes[0];
    EXPECT_EQ(p.signal_mask, 0u);
    EXPECT_EQ(p.context_count, 0u);
    EXPECT_EQ(p.queued_count, 0u);
    EXPECT_NE(log.find("F$Icpt handler "), std::string::npos) << log;
    EXPECT_NE(log.find(" a6=123400\n"), std::string::npos) << log;
}

TEST_F(Signals, ASecondSignalWaitsUntilTheMaskDrops) {
    run_to_exit("sig_mask");
    // 2 waits in handler 1 until F$SigMask 0; 4 waits past handler 3's
    // F$RTE and the main program's next step, until the slice end.
    EXPECT_EQ(guest_log(4), (std::vector<u32>{1, 0xA, 2, 0xB, 0xC, 3, 0xE, 0xD, 4}));
    ASSERT_FALSE(s_notes.empty());
    EXPECT_EQ(s_notes[0], (TimerNote{'s', SECTOR_COUNTS})) << "the first slice end";
    EXPECT_GE(exit_time_, SECTOR_COUNTS);
    EXPECT_EQ(g_kernel.processes[0].signal_mask, 0u);
    EXPECT_EQ(g_kernel.processes[0].context_count, 0u);
}

TEST_F(Signals, ASignalEndsAnFWaitAndAnEvWaitAndTheHandlerRunsAfterTheResumption) {
    run_to_exit("sig_wait");
    EXPECT_EQ(guest_log(4), (std::vector<u32>{0x21, 0x22}));
    // F$Wait: no child had exited, so D0 = 0 and D1 is kept.
    EXPECT_EQ(carry(0x40), 0);
    EXPECT_EQ(res32(0x44), 0u);
    EXPECT_EQ(res32(0x48), 0x12345678u);
    // Ev$Wait: C = 0, D1 = the value (outside the range), no increment.
    EXPECT_EQ(res32(0x4C), 0x10002u);
    EXPECT_EQ(carry(0x50), 0);
    EXPECT_EQ(res32(0x54), 0u);
    EXPECT_EQ(res32(0x58), 0u);
    EXPECT_EQ(res32(0x5C), 2u) << "the sender collected";
}

TEST_F(Signals, SixteenNestedHandlersWork) {
    // Every 5 ticks a signal; each handler sleeps, so each nests a context.
    start("sig_nest");
    const Os9Process& p = g_kernel.processes[0];
    for (int field = 0; field < 80 && p.context_count < SIGNAL_CONTEXT_MAX; field++) run_fields(1);
    ASSERT_EQ(p.context_count, SIGNAL_CONTEXT_MAX);
    EXPECT_EQ(res32(0), 16u);
    EXPECT_EQ(p.signal_mask, 0u) << "F$Sleep cleared it";
    EXPECT_EQ(p.wait_state, WAIT_SLEEP);
    for (u32 i = 1; i < SIGNAL_CONTEXT_MAX; i++) {
        EXPECT_EQ(p.contexts[i].a[7], p.contexts[0].a[7] - 80 * i) << i;
        EXPECT_EQ(p.contexts[i].pc, p.contexts[1].pc) << "behind the handler's F$Sleep";
    }
    EXPECT_NE(p.contexts[0].pc, p.contexts[1].pc);
}

TEST_F(SignalsDeathTest, TheSeventeenthNestedContextIsFatal) {
    EXPECT_EXIT(
        {
            start("sig_nest");
            run_fields(80);
        },
        ::testing::ExitedWithCode(1), "FATAL: signal context overflow");
}

TEST_F(SignalsDeathTest, RteWithoutAContextIsFatal) {
    EXPECT_EXIT(call(0x1E), ::testing::ExitedWithCode(1), "FATAL: F\\$RTE without signal context");
}

TEST_F(Signals, QueuingWakesAndKeepsAtMost64) {
    Os9Process* t = g_kernel.processes;
    t[1] = {};
    t[1].in_use = 1;
    t[1].pid = 2;
    t[1].wait_state = WAIT_SLEEP;
    t[1].wake_time = TIME_NEVER;

    // Without a handler the signal only wakes.
    os9_queue_signal(2, 5);
    EXPECT_EQ(t[1].wake_pending, 1u);
    EXPECT_EQ(t[1].queued_count, 0u);
    EXPECT_TRUE(os9_can_resume(&t[1]));

    // With one, 64 are kept in order; the 65th is dropped, the wake stays.
    t[1].wake_pending = 0;
    t[1].signal_handler = 0x150000;
    for (u32 s = 1; s <= 65; s++) os9_queue_signal(2, s);
    EXPECT_EQ(t[1].queued_count, SIGNAL_QUEUE_MAX);
    EXPECT_EQ(t[1].signal_queue[0], 1u);
    EXPECT_EQ(t[1].signal_queue[63], 64u);
    EXPECT_EQ(t[1].wake_pending, 1u);

    // Unknown and exited processes: nothing at all.
    t[1] = {};
    t[1].in_use = 1;
    t[1].pid = 2;
    t[1].exited = 1;
    t[1].wait_state = WAIT_EXITED;
    t[1].signal_handler = 0x150000;
    const KernelBlock before = g_kernel;
    os9_queue_signal(2, 5);
    os9_queue_signal(7, 5);
    EXPECT_EQ(std::memcmp(&before, &g_kernel, sizeof before), 0);

    // F$Send to the exited, uncollected process succeeds; to an unknown pid
    // it fails with 224.
    g_cpu.d[0] = 2;
    g_cpu.d[1] = 0xABCD0005;
    g_cpu.c = 1;
    EXPECT_EQ(call(0x08), RETURN_PC);
    EXPECT_EQ(g_cpu.c, 0);
    EXPECT_EQ(t[1].queued_count, 0u);
    g_cpu.d[0] = 0x10007;  // D0.w = 7
    EXPECT_EQ(call(0x08), RETURN_PC);
    EXPECT_EQ(g_cpu.c, 1);
    EXPECT_EQ(g_cpu.d[1], 0xABCD00E0u);
}

TEST_F(Signals, SigMaskLevelsAndRteLowersTheMask) {
    Os9Process& p = g_kernel.processes[0];
    struct Case {
        u32 mask;      // before
        u32 d1;        // the call's D1 (only D1.w counts)
        u32 expected;  // after
    };
    const Case cases[] = {{5, 0, 0}, {5, 1, 6}, {5, 0xFFFF, 4}, {0, 0xFFFF, 0}, {0, 7, 7}, {3, 0x20000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d1);
        p.signal_mask = c.mask;
        g_cpu.d[1] = c.d1;
        g_cpu.c = 1;
        EXPECT_EQ(call(0x57), RETURN_PC);
        EXPECT_EQ(g_cpu.c, 0);
        EXPECT_EQ(p.signal_mask, c.expected);
    }

    // A signal sent to itself nests one context (mask 1); F$SigMask 7 sets
    // 7; F$RTE then lowers it to 6 instead of restoring it.
    p.signal_mask = 0;
    p.signal_handler = 0x150000;
    p.handler_a6 = 0x158000;
    g_cpu.a[7] = 0x160000;
    g_cpu.d[0] = 0;
    g_cpu.d[1] = 3;
    g_cpu.x = 1;
    EXPECT_EQ(call(0x08), 0x150000u);
    EXPECT_EQ(g_cpu.d[1], 3u);
    EXPECT_EQ(g_cpu.a[6], 0x158000u);
    EXPECT_EQ(g_cpu.a[7], 0x160000u - 80);
    EXPECT_EQ(p.signal_mask, 1u);
    g_cpu.d[1] = 7;
    EXPECT_EQ(call(0x57), RETURN_PC) << "the mask holds nothing back now";
    g_cpu.x = 0;
    EXPECT_EQ(call(0x1E), RETURN_PC) << "back behind the F$Send";
    EXPECT_EQ(p.signal_mask, 6u);
    EXPECT_EQ(p.context_count, 0u);
    EXPECT_EQ(g_cpu.d[1], 3u);
    EXPECT_EQ(g_cpu.x, 1);
    EXPECT_EQ(g_cpu.a[7], 0x160000u);
}

TEST_F(Signals, NothingIsDeliveredToABlockedProcessOrWithoutAHandler) {
    Os9Process& p = g_kernel.processes[0];
    p.signal_handler = 0x150000;
    p.queued_count = 1;
    p.signal_queue[0] = 9;
    g_cpu.pc = PC_BLOCKED;
    EXPECT_FALSE(os9_deliver_signal());
    EXPECT_EQ(g_cpu.pc, PC_BLOCKED);
    EXPECT_EQ(p.queued_count, 1u);
    g_cpu.pc = 0x100200;
    p.signal_handler = 0;
    EXPECT_FALSE(os9_deliver_signal());
    p.signal_handler = 0x150000;
    EXPECT_TRUE(os9_deliver_signal());
    EXPECT_EQ(g_cpu.pc, 0x150000u);
    EXPECT_EQ(p.contexts[0].pc, 0x100200u);
}

}  // namespace
