// Guest time: the timer service's schedule, order and deadline, F$Alarm,
// F$Time and F$SetSys.
#include "tests/os9/timed_machine.h"

#include "host/log.h"

namespace {

using Timer = TimedMachineTest;

TEST_F(Timer, TheScheduleStartsAtTheFirstSectorAndFollowsBothPeriodsExactly) {
    EXPECT_EQ(g_cpu.deadline, SECTOR_COUNTS);
    EXPECT_EQ(g_kernel.next_field_time, FIELD_COUNTS);
    // Time jumping from deadline to deadline, as when nothing runs.
    std::vector<TimerNote> all;
    while (all.size() < 60 + 75) {
        for (const TimerNote& n : service_at(g_cpu.deadline)) all.push_back(n);
    }
    std::vector<s64> sectors, fields;
    for (const TimerNote& n : all) (n.kind == 's' ? sectors : fields).push_back(n.time);
    ASSERT_GE(sectors.size(), 2u);
    ASSERT_GE(fields.size(), 60u);
    EXPECT_EQ(sectors[0], 53'333);
    EXPECT_EQ(sectors[1], 106'666);
    EXPECT_EQ(fields[0], 66'666);
    EXPECT_EQ(fields[1], 133'332);
    EXPECT_EQ(fields[59], 3'999'960);
    EXPECT_EQ(sectors.size(), 75u) << "75 sectors to 60 fields";
}

TEST_F(Timer, AJumpTo200000HandlesOneSectorThenTheFieldAndStops) {
    EXPECT_EQ(service_at(200'000), (std::vector<TimerNote>{{'s', 200'000}, {'f', 200'000}}));
    EXPECT_EQ(g_field_done, 1);
    EXPECT_EQ(g_kernel.next_sector_time, 106'666);
    EXPECT_EQ(g_kernel.next_field_time, 133'332);
    EXPECT_EQ(g_cpu.deadline, 106'666);
    // The overdue ones in the calls that follow, one field per call.
    EXPECT_EQ(service_at(200'000), (std::vector<TimerNote>{{'s', 200'000}, {'f', 200'000}}));
    EXPECT_EQ(service_at(200'000), (std::vector<TimerNote>{{'s', 200'000}, {'f', 200'000}}));
    EXPECT_EQ(g_kernel.next_sector_time, 213'332);
    EXPECT_EQ(g_kernel.next_field_time, 266'664);
    EXPECT_TRUE(service_at(200'000).empty());
    EXPECT_EQ(g_field_done, 0);
    EXPECT_EQ(g_cpu.deadline, 213'332);
}

// Recording devices for the full order: a sound map ending at s_sm_end, and
// extension alarms due at s_ext_due that take 1,000 counts of guest time.
s64 s_sm_end;
s64 s_ext_due;

TEST_F(Timer, OnePassFiresEveryKindOfEventInItsFixedOrder) {
    g_timer_hooks.audio_next_sm_end = [] { return s_sm_end; };
    g_timer_hooks.audio_sm_end_event = [] {
        note('m');
        s_sm_end = TIME_NEVER;
    };
    g_timer_hooks.audio_field_pump = [] { note('p'); };
    g_timer_hooks.ext_next_alarm_time = [] { return s_ext_due; };
    g_timer_hooks.ext_fire_alarms = [] {
        note('x');
        s_ext_due += 500'000;
        g_cpu.time += 1'000;
    };
    s_sm_end = 60'000;
    s_ext_due = 65'000;
    // Process 1 takes signals; its alarm is due only after the extension
    // alarms have moved the counter on.
    Os9Process& p = g_kernel.processes[0];
    p.signal_handler = 0x150000;
    g_kernel.alarms[3] = {1, 1, 4, 9, 70'500, 0};

    EXPECT_EQ(service_at(70'000),
              (std::vector<TimerNote>{{'m', 70'000}, {'s', 70'000}, {'f', 70'000}, {'p', 70'000}, {'x', 70'000}}));
    EXPECT_EQ(p.queued_count, 1u);
    EXPECT_EQ(p.signal_queue[0], 9u);
    EXPECT_EQ(p.wake_pending, 1u);
    EXPECT_EQ(g_kernel.alarms[3].in_use, 0u) << "a one-shot alarm is freed";
    EXPECT_EQ(g_cpu.pc, 0u) << "queued, not delivered";
    EXPECT_EQ(g_cpu.deadline, 106'666);

    // The deadline is the earliest of everything pending.
    struct Case {
        const char* what;
        s64 sm_end;
        s64 ext_due;
        s64 alarm_due;  // 0: no alarm
        s64 deadline;
    };
    const Case cases[] = {
        {"sector", TIME_NEVER, TIME_NEVER, 0, 106'666},
        {"sound-map end", 80'000, TIME_NEVER, 0, 80'000},
        {"extension alarm", 90'000, 75'000, 0, 75'000},
        {"F$Alarm alarm", 90'000, 95'000, 72'000, 72'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_sm_end = c.sm_end;
        s_ext_due = c.ext_due;
        g_kernel.alarms[5] = c.alarm_due ? Os9Alarm{1, 1, 5, 9, c.alarm_due, 0} : Os9Alarm{};
        EXPECT_TRUE(service_at(71'000).empty());
        EXPECT_EQ(g_cpu.deadline, c.deadline);
    }
}

TEST_F(Timer, OverdueSectorsAreCaughtUpOnePerPassUntilNothingIsDue) {
    // A cyclic alarm far behind the counter fires once in every pass, but
    // its firing does not make the service go round again.
    Os9Process& p = g_kernel.processes[0];
    p.signal_handler = 0x150000;
    g_kernel.alarms[0] = {1, 1, 1, 9, 0, 1};
    g_kernel.next_sector_time = 0;
    EXPECT_EQ(service_at(60'000), (std::vector<TimerNote>{{'s', 60'000}, {'s', 60'000}}));
    EXPECT_EQ(g_kernel.next_sector_time, 106'666);
    EXPECT_EQ(g_field_done, 0);
    EXPECT_EQ(p.queued_count, 3u) << "two passes with a sector, one without";
    EXPECT_EQ(g_kernel.alarms[0].due, 3);
    EXPECT_EQ(g_cpu.deadline, 3);
}

TEST_F(Timer, BeforeTheScheduleStartsNothingIsDue) {
    g_kernel.next_field_time = g_kernel.next_sector_time = 0;
    g_kernel.field_period = g_kernel.sector_period = 0;
    EXPECT_TRUE(service_at(1'000).empty());
    EXPECT_EQ(g_cpu.deadline, TIME_NEVER);
}

// ---------------------------------------------------------------------------
// F$Alarm
// ---------------------------------------------------------------------------

TEST_F(Timer, AlarmTimes) {
    struct Case {
        u32 fn;
        u32 d3;
        s64 span;    // counts to the first firing
        s64 period;  // 0 = one-shot
    };
    const Case cases[] = {
        {1, 5, 200'000, 0},
        {2, 0x80000100, 4'000'000, 4'000'000},
        {2, 0, 1, 1},
        {2, 0x80000000, 1, 1},
        {3, 3, 120'000, 0},
        {2, 0x7FFFFFFF, 0x7FFFFFFFll * 40'000, 0x7FFFFFFFll * 40'000},
        {2, 0xFFFFFFFF, 0x7FFFFFFFll * 15'625, 0x7FFFFFFFll * 15'625},
    };
    g_cpu.time = 1'000;
    g_log_level = LOG_TRACE;
    u32 id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d3);
        g_cpu.d[0] = 0;
        g_cpu.d[1] = c.fn;
        g_cpu.d[2] = 0x10009;  // D2.w = 9
        g_cpu.d[3] = c.d3;
        g_cpu.c = 1;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(call(0x56), RETURN_PC);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_cpu.c, 0);
        EXPECT_EQ(g_cpu.d[0], id);
        const Os9Alarm& a = g_kernel.alarms[id - 1];
        EXPECT_EQ(a.in_use, 1u);
        EXPECT_EQ(a.pid, 1u);
        EXPECT_EQ(a.signal, 9u);
        EXPECT_EQ(a.due, 1'000 + c.span);
        EXPECT_EQ(a.period, c.period);
        char expected[80];
        std::snprintf(expected, sizeof expected, "F$Alarm fn %u sig 9 t %x -> id %u\n", c.fn, c.d3, id);
        // After the call trace of level 2.
        EXPECT_TRUE(log.ends_with(expected)) << log;
        id++;
    }
    // The deadline came down to the earliest alarm at once.
    EXPECT_EQ(g_cpu.deadline, 1'001);
}

TEST_F(Timer, AOneShotAlarmFiresOnceAndACyclicOneEveryPeriod) {
    Os9Process& p = g_kernel.processes[0];
    p.signal_handler = 0x150000;
    g_cpu.time = 1'000;
    g_cpu.d[1] = 1;
    g_cpu.d[2] = 5;
    g_cpu.d[3] = 5;
    call(0x56);
    g_cpu.d[1] = 2;
    g_cpu.d[2] = 6;
    g_cpu.d[3] = 0;  // every count
    call(0x56);

    service_at(200'999);
    EXPECT_EQ(p.queued_count, 1u) << "only the cyclic one";
    service_at(201'000);
    ASSERT_EQ(p.queued_count, 3u);
    EXPECT_EQ(p.signal_queue[1], 5u) << "slot order";
    EXPECT_EQ(p.signal_queue[2], 6u);
    EXPECT_EQ(g_kernel.alarms[0].in_use, 0u);
    service_at(201'000);
    EXPECT_EQ(p.queued_count, 4u) << "the cyclic one is due at every call";
    EXPECT_EQ(g_kernel.alarms[1].due, 1'004);
    EXPECT_EQ(g_cpu.deadline, 1'004);
}

// An every-count alarm stays due at every call, but never more than
// ALARM_LAG_MAX behind: otherwise the idle path would catch up one count per
// call, and the machine's own snapshot would fall outside the load window.
TEST_F(Timer, ACyclicAlarmFallsAtMostTwoSecondsBehind) {
    g_kernel.alarms[2] = {1, 1, 7, 6, 1'000, 1};
    const s64 later = 1'000 + 10 * ALARM_LAG_MAX;
    service_at(later);
    EXPECT_EQ(g_kernel.alarms[2].due, later - ALARM_LAG_MAX);
    service_at(later);
    EXPECT_EQ(g_kernel.alarms[2].due, later - ALARM_LAG_MAX + 1) << "then one period per call";
}

// Only a crafted snapshot brings the counter near its limit; the machine
// stops before it reaches states no snapshot may hold.
TEST_F(Timer, ACounterNearItsLimitStopsTheMachine) {
    EXPECT_EXIT(service_at(TIME_LOAD_LIMIT - TIME_LOAD_WINDOW), ::testing::ExitedWithCode(1),
                "guest time has run out");
}

TEST_F(Timer, TheAlarmTableHolds16AndDeletesByIdOrAll) {
    for (u32 i = 0; i < ALARM_MAX; i++) {
        g_cpu.d[1] = 1;
        g_cpu.d[3] = 10 + i;
        call(0x56);
        ASSERT_EQ(g_cpu.c, 0);
    }
    g_kernel.alarms[7].pid = 5;  // another process's
    g_cpu.d[1] = 0x00010001;     // D1.w = 1
    call(0x56);
    EXPECT_EQ(g_cpu.c, 1);
    EXPECT_EQ(g_cpu.d[1], 0x000100CFu);

    struct Case {
        u32 d0;
        u32 freed_slot;  // ALARM_MAX: none
    };
    for (const Case& c : {Case{8, 7}, Case{99, ALARM_MAX}, Case{8, ALARM_MAX}}) {
        const KernelBlock before = g_kernel;
        g_cpu.d[0] = c.d0;
        g_cpu.d[1] = 0;
        g_cpu.c = 1;
        call(0x56);
        EXPECT_EQ(g_cpu.c, 0);
        for (u32 s = 0; s < ALARM_MAX; s++)
            EXPECT_EQ(g_kernel.alarms[s].in_use, s == c.freed_slot ? 0u : before.alarms[s].in_use) << s;
    }
    // The freed slot is taken again; ids go on (the refused call took none).
    g_cpu.d[1] = 1;
    call(0x56);
    EXPECT_EQ(g_cpu.d[0], 17u);
    EXPECT_EQ(g_kernel.alarms[7].id, 17u);
    g_cpu.d[0] = 0;
    g_cpu.d[1] = 0;
    call(0x56);
    for (const Os9Alarm& a : g_kernel.alarms) EXPECT_EQ(a.in_use, 0u);
}

TEST_F(Timer, ACyclicAlarmWithBit31RepeatsEverySecond) {
    std::vector<s64> dues;
    start("alarm_cycle");
    for (int field = 0; field < 250 && exit_status_ < 0; field++) {
        run_fields(1);
        const Os9Alarm& a = g_kernel.alarms[0];
        if (a.in_use && (dues.empty() || dues.back() != a.due)) dues.push_back(a.due);
    }
    ASSERT_EQ(exit_status_, 0);
    // Signalled at 1, 2 and 3 seconds after the F$Alarm call.
    EXPECT_EQ(guest_log(0x10), (std::vector<u32>{100, 200, 300}));
    ASSERT_EQ(dues.size(), 3u);
    EXPECT_EQ(dues[1] - dues[0], COUNTS_PER_SECOND);
    EXPECT_EQ(dues[2] - dues[1], COUNTS_PER_SECOND);
    EXPECT_LT(dues[0], COUNTS_PER_SECOND + 100);
    EXPECT_EQ(res32(4), 1u) << "alarm id";
    EXPECT_EQ(g_kernel.alarms[0].in_use, 0u) << "deleted";
}

// ---------------------------------------------------------------------------
// F$Time and F$SetSys
// ---------------------------------------------------------------------------

TEST_F(Timer, HeadlessTimeIsTheFixedEpochPlusGuestTimeInLocalTime) {
    struct Case {
        const char* zone;
        u32 d0;  // hour, minute, second
        u32 d1;  // year, month, day
    };
    const Case cases[] = {
        {"UTC0", 0x00000002, 0x07CC0101},  // 1996-01-01 00:00:02
        {"EST5", 0x00130002, 0x07CB0C1F},  // 1995-12-31 19:00:02
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        TearDown();
        SetUp();
        run_to_exit("time_at_2s");
        EXPECT_GE(exit_time_, 8'000'000);
        EXPECT_LT(exit_time_, 8'000'100);
        EXPECT_EQ(res32(0x00), c.d0);
        EXPECT_EQ(res32(0x04), c.d1);
        EXPECT_EQ(res32(0x08), 0x00640000u);
        EXPECT_EQ(res32(0x0C), 200u);
        EXPECT_EQ(carry(0x10), 0);
        EXPECT_EQ(g_kernel.alarms[0].in_use, 0u) << "the one-shot alarm is gone";
    }
}

TEST_F(Timer, WindowedTimeIsTheHostsLocalTime) {
    g_headless = 0;
    g_cpu.time = 4'123'456;
    call(0x15);
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    EXPECT_EQ(g_cpu.d[1] >> 16, u32(local->tm_year + 1900));
    EXPECT_EQ(g_cpu.d[2], 0x00640000u + 3);
    EXPECT_EQ(g_cpu.d[3], 103u);
}

TEST_F(Timer, SetSysReadsTheTickRateOrTheTicksAndIgnoresWrites) {
    g_log_level = LOG_TRACE;
    g_cpu.time = 400'000;
    struct Case {
        u32 d0;
        u32 d1;
        u32 d2;  // after
        const char* log;
    };
    const Case cases[] = {
        {14, 0x80000004, 100, "F$SetSys read e -> 100\n"},
        {0x10, 0x80000004, 10, "F$SetSys read 10 -> 10\n"},
        {0xABCD000E, 0x80000000, 100, "F$SetSys read e -> 100\n"},
        {14, 4, 0x1234, "F$SetSys write e = 1234 (ignored)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        g_cpu.d[0] = c.d0;
        g_cpu.d[1] = c.d1;
        g_cpu.d[2] = 0x1234;
        g_cpu.c = 1;
        const KernelBlock before = g_kernel;
        log_end_repeat();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(call(0x27), RETURN_PC);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(log.ends_with(c.log)) << log;  // after the call trace
        EXPECT_EQ(g_cpu.d[2], c.d2);
        EXPECT_EQ(g_cpu.c, 0);
        EXPECT_EQ(std::memcmp(&before, &g_kernel, sizeof before), 0);
    }
}

}  // namespace
