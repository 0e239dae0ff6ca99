// Events: Ev$WaitR's bounds, Ev$Pulse to one or all waiters, line_event once
// per field, and the F$Event functions' results and errors.
#include "tests/os9/timed_machine.h"

#include "runtime/os9/events.h"

namespace {

using Events = TimedMachineTest;

TEST_F(Events, WaitRWaitsForTheRangeRelativeToTheValue) {
    run_to_exit("ev_waitr");
    // [6, 15]: 16 did not release it, 15 did; 15 + 100 afterwards.
    EXPECT_EQ(carry(0x00), 0);
    EXPECT_EQ(res32(0x04), 15u);
    EXPECT_EQ(res32(0x08), 6u);
    EXPECT_EQ(res32(0x0C), 15u);
    EXPECT_EQ(res32(0x10), 115u);
    // [115, 120] holds 115 at once.
    EXPECT_EQ(carry(0x14), 0);
    EXPECT_EQ(res32(0x18), 115u);
    EXPECT_EQ(res32(0x1C), 115u);
    EXPECT_EQ(res32(0x20), 120u);
    EXPECT_EQ(res32(0x24), 215u);
}

TEST_F(Events, PulseMarksTheFirstWaiterOrAllOfThem) {
    run_to_exit("ev_pulse");
    struct Waiter {
        u32 phase;  // when it was released
        u32 d1;
    };
    // [1, 5] by the first pulse; [3, 3] and [2, 4] by the pulse to all;
    // [4, 9] only by Ev$Set 5.
    const Waiter expected[4] = {{1, 3}, {2, 3}, {2, 3}, {3, 5}};
    for (u32 i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(res32(0x40 + 16 * i), expected[i].phase);
        EXPECT_EQ(res32(0x44 + 16 * i), expected[i].d1);
        EXPECT_EQ(carry(0x48 + 16 * i), 0);
    }
    EXPECT_EQ(res32(0x08), 100u) << "pulses leave the value";
}

TEST_F(Events, ALineEventWaiterIsReleasedOncePerField) {
    start("line_wait");
    const Os9Event& line = g_kernel.events[0];
    for (int field = 1; field <= 8; field++) {
        SCOPED_TRACE(field);
        run_fields(1);
        // The field set the value; its waiter runs in the next field.
        EXPECT_EQ(line.value, 1);
        EXPECT_EQ(res32(4) + res32(8), u32(field - 1));
    }
    EXPECT_EQ(exit_status_, -1);
    std::vector<TimerNote> fields;
    for (const TimerNote& n : s_notes)
        if (n.kind == 'f') fields.push_back(n);
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[7].time, 8 * FIELD_COUNTS) << "idle time jumped from event to event";
}

// ---------------------------------------------------------------------------
// The functions one by one, as direct calls from process 1
// ---------------------------------------------------------------------------

class EventCalls : public Events {
protected:
    static constexpr u32 BUF = 0x30000;

    // F$Event with function `fn` in D1; returns C.
    int event(u32 fn) {
        g_cpu.d[1] = fn;
        g_cpu.c = 0;
        EXPECT_EQ(call(0x53), RETURN_PC);
        return g_cpu.c;
    }
    // Ev$Creat of `name` (null: unnamed) with value and increments.
    int creat(const char* name, u32 value, u32 winc = 0, u32 sinc = 0) {
        if (name) put_guest_string(NAME_AT, name);
        g_cpu.a[0] = name ? NAME_AT : 0;
        g_cpu.d[0] = value;
        g_cpu.d[2] = winc;
        g_cpu.d[3] = sinc;
        return event(EV_CREAT);
    }
};

TEST_F(EventCalls, InfoReportsLineEventAfterStart) {
    g_cpu.d[0] = 0;
    g_cpu.a[0] = BUF;
    ASSERT_EQ(event(EV_INFO), 0);
    const u8 expected[18] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 1, 0, 1};
    for (u32 i = 0; i < 18; i++) EXPECT_EQ(mem_read8(BUF + i), expected[i]) << i;
    EXPECT_EQ(g_cpu.d[0], 0u);
    // Beyond the last event, and at 32 or more: 167.
    for (u32 index : {1u, 32u, 0xFFFFu}) {
        g_cpu.d[0] = index;
        g_cpu.d[1] = 0;
        EXPECT_EQ(event(EV_INFO), 1) << index;
        EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 167u);
    }
}

TEST_F(EventCalls, CreateLinkAndDeleteByName) {
    ::testing::internal::CaptureStderr();
    // Two unnamed events: consecutive ids; A0 = 0 stays 0.
    ASSERT_EQ(creat(nullptr, 0), 0);
    EXPECT_EQ(g_cpu.d[0], 0x10002u);
    EXPECT_EQ(g_cpu.a[0], 0u);
    ASSERT_EQ(creat(nullptr, 0), 0);
    EXPECT_EQ(g_cpu.d[0], 0x10003u);
    // A named one: A0 past the name.
    ASSERT_EQ(creat("Score tail", static_cast<u32>(-5), 0xFFFE, 3), 0);
    EXPECT_EQ(g_cpu.d[0], 0x10004u);
    EXPECT_EQ(g_cpu.a[0], NAME_AT + 5);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Ev$Creat '' value 0 winc 0 sinc 0 -> 10002\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Ev$Creat 'Score' value -5 winc -2 sinc 3 -> 10004\n"), std::string::npos) << log;

    // A name differing only in case is taken.
    EXPECT_EQ(creat("LINE_EVENT", 0), 1);
    EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 218u);

    // Ev$Link finds names in any case, raises the link count, moves A0.
    put_guest_string(NAME_AT, "sCORE");
    g_cpu.a[0] = NAME_AT;
    ASSERT_EQ(event(EV_LINK), 0);
    EXPECT_EQ(g_cpu.d[0], 0x10004u);
    EXPECT_EQ(g_cpu.a[0], NAME_AT + 5);
    EXPECT_EQ(g_kernel.events[3].link_count, 2u);
    // An empty name finds none of the unnamed events.
    put_guest_string(NAME_AT, "");
    g_cpu.a[0] = NAME_AT;
    EXPECT_EQ(event(EV_LINK), 1);
    EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 167u);

    // Ev$UnLnk never goes below 0.
    g_kernel.events[1].link_count = 0;
    g_cpu.d[0] = 0x10002;
    EXPECT_EQ(event(EV_UNLNK), 0);
    EXPECT_EQ(g_kernel.events[1].link_count, 0u);

    // Ev$Delet frees the slot whatever its link count; the id is gone.
    put_guest_string(NAME_AT, "score");
    g_cpu.a[0] = NAME_AT;
    ASSERT_EQ(event(EV_DELET), 0);
    EXPECT_EQ(g_cpu.a[0], NAME_AT + 5);
    EXPECT_EQ(g_kernel.events[3].in_use, 0u);
    g_cpu.d[0] = 0x10004;
    EXPECT_EQ(event(EV_READ), 1);
    EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 167u);
    // Its slot is taken again, with a new id.
    ASSERT_EQ(creat("other", 0), 0);
    EXPECT_EQ(g_cpu.d[0], 0x10005u);
    EXPECT_EQ(g_kernel.events[3].id, 0x10005u);
}

TEST_F(EventCalls, TheTableHolds32Events) {
    for (u32 i = 1; i < EVENT_MAX; i++) ASSERT_EQ(creat(nullptr, 0), 0) << i;
    g_cpu.d[1] = 0xABCD0000;
    EXPECT_EQ(creat(nullptr, 0), 1);
    EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 207u);
    EXPECT_EQ(g_kernel.next_event_id, 0x10001u + EVENT_MAX);
}

TEST_F(EventCalls, ValueArithmeticWraps) {
    ASSERT_EQ(creat("w", 0x7FFFFFFF, 1, 0x7FFF), 0);
    const u32 id = g_cpu.d[0];
    const Os9Event& e = g_kernel.events[1];
    struct Case {
        const char* what;
        u32 fn;
        u32 d2;
        u32 d3;
        u32 value_before;
        u32 d1;           // result
        u32 value_after;
    };
    const Case cases[] = {
        {"Ev$Signl", EV_SIGNL, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x80007FFE},
        {"Ev$SetR", EV_SETR, 0x10, 0, 0x7FFFFFF8, 0x7FFFFFF8, 0x80000008},
        {"Ev$SetR down", EV_SETR, 0xFFFFFFFF, 0, 0x80000000, 0x80000000, 0x7FFFFFFF},
        {"Ev$Set", EV_SET, 0x12345678, 0, 5, 5, 0x12345678},
        {"Ev$Read", EV_READ, 0, 0, 0x87654321, 0x87654321, 0x87654321},
        {"Ev$Wait satisfied", EV_WAIT, 0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x80000000},
        {"Ev$WaitR satisfied", EV_WAITR, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_kernel.events[1].value = static_cast<s32>(c.value_before);
        g_cpu.d[0] = id;
        g_cpu.d[2] = c.d2;
        g_cpu.d[3] = c.d3;
        g_cpu.d[1] = 0;
        EXPECT_EQ(event(c.fn), 0);
        if (c.fn != EV_SIGNL) {
            EXPECT_EQ(g_cpu.d[1], c.d1);
        }
        EXPECT_EQ(static_cast<u32>(e.value), c.value_after);
    }
    // Ev$WaitR's bounds wrap the same way: 0x7FFFFFFF + 1 is the minimum.
    g_kernel.events[1].value = 0x7FFFFFFF;
    g_cpu.d[0] = id;
    g_cpu.d[2] = 1;
    g_cpu.d[3] = 2;
    g_cpu.d[1] = EV_WAITR;
    EXPECT_EQ(call(0x53), PC_BLOCKED);
    EXPECT_EQ(g_cpu.d[2], 0x80000000u);
    EXPECT_EQ(g_cpu.d[3], 0x80000001u);
    const Os9Process& p = g_kernel.processes[0];
    EXPECT_EQ(p.wait_state, WAIT_EVENT);
    EXPECT_EQ(p.event_id, id);
    EXPECT_EQ(p.event_min, INT32_MIN);
    EXPECT_EQ(p.event_max, INT32_MIN + 1);
    EXPECT_EQ(p.resume_address, RETURN_PC);
}

TEST_F(EventCalls, PulseMarksOnlyUnpulsedWaitersOnThisEventWhoseRangeHoldsTheValue) {
    ASSERT_EQ(creat("p", 100), 0);
    const u32 id = g_cpu.d[0];
    struct Waiter {
        const char* what;
        u32 wait_state;
        u32 event_id;
        s32 minimum, maximum;
        u32 pulsed;      // pulse flag before
        u32 after_one;   // pulse value after Ev$Pulse 3 to the first (0: not marked)
        u32 after_all;   // pulse value after Ev$Pulse 4 to all (0: not marked)
    };
    const Waiter waiters[] = {
        {"on another event", WAIT_EVENT, 0x10001, 0, 9, 0, 0, 0},
        {"pulsed already", WAIT_EVENT, id, 3, 3, 1, 7, 7},
        {"outside the range", WAIT_EVENT, id, 4, 9, 0, 0, 4},
        {"asleep, an old event wait", WAIT_SLEEP, id, 0, 9, 0, 0, 0},
        {"first match", WAIT_EVENT, id, -5, 5, 0, 3, 3},
        {"second match", WAIT_EVENT, id, 3, 10, 0, 0, 4},
    };
    auto place = [&] {
        for (u32 i = 0; i < 6; i++) {
            Os9Process& p = g_kernel.processes[i + 1];
            p = {};
            p.in_use = 1;
            p.pid = i + 2;
            p.wait_state = waiters[i].wait_state;
            p.event_id = waiters[i].event_id;
            p.event_min = waiters[i].minimum;
            p.event_max = waiters[i].maximum;
            p.pulse_flag = waiters[i].pulsed;
            p.pulse_value = waiters[i].pulsed ? 7 : 0;
        }
    };
    place();
    g_cpu.d[0] = id;
    g_cpu.d[2] = 3;
    EXPECT_EQ(event(EV_PULSE), 0);
    for (u32 i = 0; i < 6; i++) {
        const Os9Process& p = g_kernel.processes[i + 1];
        EXPECT_EQ(p.pulse_flag ? p.pulse_value : 0, waiters[i].after_one) << waiters[i].what;
    }
    g_cpu.d[0] = id;
    g_cpu.d[2] = 4;
    EXPECT_EQ(event(EV_PULSE | EV_PULSE_ALL), 0);
    for (u32 i = 0; i < 6; i++) {
        const Os9Process& p = g_kernel.processes[i + 1];
        EXPECT_EQ(p.pulse_flag ? p.pulse_value : 0, waiters[i].after_all) << waiters[i].what;
    }
    EXPECT_EQ(g_kernel.events[1].value, 100);
}

TEST_F(EventCalls, UnknownIdsAndFunctions) {
    for (u32 fn : {EV_UNLNK, EV_WAIT, EV_WAITR, EV_READ, EV_SIGNL, EV_PULSE, EV_SET, EV_SETR}) {
        SCOPED_TRACE(fn);
        g_cpu.d[0] = 0x10002;  // never created
        g_cpu.d[2] = 7;
        g_cpu.d[3] = 8;
        EXPECT_EQ(event(fn | 0x12340000), 1);
        EXPECT_EQ(g_cpu.d[1], 0x123400A7u);
        EXPECT_EQ(g_cpu.d[2], 7u);
        EXPECT_EQ(g_cpu.d[3], 8u);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(event(12), 1);
    EXPECT_EQ(g_cpu.d[1], 208u);
    EXPECT_EQ(event(0x7FFF), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "F$Event function 12 not implemented\nF$Event function 32767 not implemented\n");
}

TEST_F(EventCalls, LineEventIsSetOnlyWhenBelowOne) {
    Os9Event& line = g_kernel.events[0];
    for (s32 value : {-3, 0}) {
        line.value = value;
        os9_line_event_set();
        EXPECT_EQ(line.value, 1);
    }
    line.value = 4;
    os9_line_event_set();
    EXPECT_EQ(line.value, 4);
}

}  // namespace
