// The scheduler: round-robin switching at slice ends, what a switch keeps,
// the results a process finds when an event wait ends, and a snapshot taken
// while processes wait.
#include "tests/os9/machine_fixture.h"

#include <cstring>

#include "host/serial_stream.h"
#include "runtime/os9/timer.h"

namespace {

using Scheduler = MachineTest;

TEST_F(Scheduler, ProcessesThatNeverBlockTakeTurnsBySlotAtEverySliceEnd) {
    std::vector<u32> ran;  // the process whose slice ended, at each timer call
    std::vector<s64> times;
    on_service_ = [&] {
        ran.push_back(os9_current_pid());
        times.push_back(g_cpu.time);
    };
    limit_ = 9;
    start("spin");
    run();
    EXPECT_EQ(ran, (std::vector<u32>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // Slices end at the first backward branch at or after each deadline.
    for (size_t i = 0; i < times.size(); i++) {
        EXPECT_GE(times[i], PERIOD * s64(i + 1));
        EXPECT_LT(times[i], PERIOD * s64(i + 1) + 4);
    }
    EXPECT_GT(res32(0), 0u);
    EXPECT_GT(res32(8), 0u);
    EXPECT_GT(res32(12), 0u);
    EXPECT_EQ(res32(4), 0u);
}

TEST_F(Scheduler, ASwitchKeepsTimeAndDeadlineWithTheMachine) {
    Os9Process* t = g_kernel.processes;
    t[2] = {};
    t[2].in_use = 1;
    t[2].pid = 3;
    for (int i = 0; i < 8; i++) t[2].regs.d[i] = 0x300 + i;
    t[2].regs.pc = 0x150000;
    t[2].regs.z = 1;
    t[2].regs.sr_sys = 0x20;
    t[2].regs.time = 1;
    t[2].regs.deadline = 2;
    t[2].regs.slice = 1;

    g_cpu.d[0] = 0x11;
    g_cpu.pc = 0x160000;
    g_cpu.time = 5000;
    g_cpu.deadline = 7000;
    g_cpu.slice = 1;
    const GuestCpu before = g_cpu;
    ASSERT_EQ(os9_next_runnable(), &t[2]);
    os9_switch_process(&t[2]);

    EXPECT_EQ(os9_current_pid(), 3u);
    EXPECT_EQ(g_cpu.d[7], 0x307u);
    EXPECT_EQ(g_cpu.pc, 0x150000u);
    EXPECT_EQ(g_cpu.z, 1);
    EXPECT_EQ(g_cpu.sr_sys, 0x20);
    EXPECT_EQ(g_cpu.time, 5000);
    EXPECT_EQ(g_cpu.deadline, 7000);
    EXPECT_EQ(g_cpu.slice, 0);
    EXPECT_EQ(std::memcmp(&t[0].regs, &before, sizeof before), 0) << "process 1 kept everything";
    // Back again: process 1 continues where it was.
    os9_switch_process(&t[0]);
    EXPECT_EQ(g_cpu.pc, 0x160000u);
    EXPECT_EQ(g_cpu.d[0], 0x11u);
}

TEST_F(Scheduler, AnEventWaitEndsWithTheEventsValueOrItsError) {
    // Process 1 waits on line_event (value 0, wait increment -1) for [1, 1].
    struct Case {
        const char* what;
        u32 event_id;   // awaited
        s32 value;      // the event's value
        u32 pulse;      // 1: Ev$Pulse marked it with 3
        u32 signalled;  // wake-up pending
        bool resumes;
        int carry;
        u32 d1;
        s32 value_after;
    };
    const Case cases[] = {
        {"value outside the range", 0x10001, 0, 0, 0, false, 0, 0, 0},
        {"value in the range", 0x10001, 1, 0, 0, true, 0, 1, 0},
        {"event gone", 0x10005, 0, 0, 0, true, 1, 0xFFFF00A7, 0},
        // The pulse ends with the wait: left set, it would end the next wait
        // at once with a stale value.
        {"event gone after a pulse", 0x10005, 0, 1, 0, true, 1, 0xFFFF00A7, 0},
        {"pulsed", 0x10001, 0, 1, 0, true, 0, 3, 0},
        {"signalled", 0x10001, 5, 0, 1, true, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Os9Process& p = g_kernel.processes[0];
        Os9Event& e = g_kernel.events[0];
        e.value = c.value;
        p.wait_state = WAIT_EVENT;
        p.event_id = c.event_id;
        p.event_min = 1;
        p.event_max = 1;
        p.pulse_flag = c.pulse;
        p.pulse_value = 3;
        p.wake_pending = c.signalled;
        p.resume_address = 0x150010;
        g_cpu.pc = PC_BLOCKED;
        g_cpu.d[1] = 0xFFFF0000;
        g_cpu.c = 1 - c.carry;
        ASSERT_EQ(os9_can_resume(&p), c.resumes);
        os9_blocked();
        if (!c.resumes) {
            EXPECT_EQ(g_cpu.pc, PC_BLOCKED);
            EXPECT_EQ(p.wait_state, WAIT_EVENT);
            continue;
        }
        EXPECT_EQ(g_cpu.pc, 0x150010u);
        EXPECT_EQ(g_cpu.c, c.carry);
        EXPECT_EQ(g_cpu.d[1], c.d1);
        EXPECT_EQ(e.value, c.value_after);
        EXPECT_EQ(p.wait_state, WAIT_NONE);
        EXPECT_EQ(p.pulse_flag, 0u);
        EXPECT_EQ(p.wake_pending, 0u);
    }
}

TEST_F(Scheduler, ASnapshotTakenDuringAWaitResumesTheSameWait) {
    // Stop at the first timer call that finds process 1 in F$Wait and its
    // child, the napper, asleep.
    on_service_ = [&] {
        if (g_kernel.processes[0].wait_state == WAIT_CHILD) stop_ = 1;
    };
    start("wait_save");
    run();
    ASSERT_EQ(exit_status_, -1);
    ASSERT_EQ(g_kernel.processes[0].wait_state, WAIT_CHILD);
    ASSERT_EQ(g_kernel.processes[1].wait_state, WAIT_SLEEP);
    const u32 resume_address = g_kernel.processes[0].resume_address;

    // The fake timer keeps no schedule: give the block the one a running
    // machine has, due at the deadline, or a load refuses it.
    g_kernel.field_period = FIELD_COUNTS;
    g_kernel.sector_period = SECTOR_COUNTS;
    g_kernel.next_field_time = g_kernel.next_sector_time = g_cpu.deadline;

    SerialStream snapshot{};
    state_stream_begin_save(&snapshot);
    cpu_serialize(&snapshot);
    os9_serialize(&snapshot);
    ASSERT_EQ(snapshot.error, 0);
    const KernelBlock at_save = g_kernel;

    // The run as it goes on from there.
    on_service_ = nullptr;
    stop_ = 0;
    run();
    ASSERT_EQ(exit_status_, 0);
    const s64 exit_time = exit_time_;
    EXPECT_EQ(carry(0x00), 0);
    EXPECT_EQ(res32(0x04), 2u) << "the napper's pid";
    EXPECT_EQ(res32(0x08), 0x155u) << "its status";

    // Another start in between, then the load: the same wait of the same
    // process goes on to the same end.
    os9_init();
    std::memset(mem_ptr(RES), 0xEE, 0x10);
    state_stream_begin_load(&snapshot);
    cpu_serialize(&snapshot);
    os9_serialize(&snapshot);
    EXPECT_EQ(snapshot.error, 0);
    state_stream_end_load(&snapshot);
    state_stream_free(&snapshot);
    EXPECT_EQ(std::memcmp(&g_kernel, &at_save, sizeof at_save), 0);
    EXPECT_EQ(g_kernel.processes[0].resume_address, resume_address);
    EXPECT_EQ(mem_read32(RES), 0u);

    exit_status_ = -1;
    stop_ = 0;
    run();
    EXPECT_EQ(exit_status_, 0);
    EXPECT_EQ(exit_time_, exit_time);
    EXPECT_EQ(carry(0x00), 0);
    EXPECT_EQ(res32(0x04), 2u);
    EXPECT_EQ(res32(0x08), 0x155u);
    EXPECT_EQ(g_kernel.processes[1].in_use, 0u) << "collected";
}

}  // namespace
