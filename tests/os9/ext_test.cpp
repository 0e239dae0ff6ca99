// Driver extensions: the test extension ptrx (m68k/ptrx.s), loaded from the
// test disc into the guest heap, installed and called by small programs
// under the real kernel, scheduler and timer service; its system alarms; the
// host's guest-routine call; nesting; and the snapshot section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/serial_stream.h"
#include "host/snapshot.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "tests/os9/timed_machine.h"

namespace {

// The extension's memory and the programs' blocks (m68k/ext.i).
constexpr u32 X = 0x3000;
constexpr u32 X_INITS = X + 0x00;
constexpr u32 X_PATH = X + 0x10;
constexpr u32 X_AREA = X + 0x14;
constexpr u32 X_ALARM_ID = X + 0x0C;
constexpr u32 X_TICKS = X + 0x18;
constexpr u32 X_NEST = X + 0x1C;
constexpr u32 X_NESTED = X + 0x20;
constexpr u32 X_FN = X + 0x24;
constexpr u32 X_INIT_SPIN = X + 0x28;
constexpr u32 T_COUNT = 8;
constexpr u32 T_BURN = 10;
constexpr u32 T_SPIN = 14;
constexpr u32 B_ROUTINE = 66;
constexpr u32 B_RUNS = 72;
constexpr u32 B_ID = 76;
constexpr u32 BLOCKS = 0x4000;
constexpr u32 BLOCK_SIZE = 0x60;

// A block of the test's own, past the programs' blocks.
constexpr u32 SPARE_BLOCK = 0x5100;

class DriverExtensions : public TimedMachineTest {
protected:
    void SetUp() override {
        TimedMachineTest::SetUp();
        ext_init();  // the fixture cleared the timer hooks
    }

    static u32 block(int n) { return BLOCKS + BLOCK_SIZE * static_cast<u32>(n - 1); }
    static u32 d0(u32 rec) { return res32(rec + 4); }
    static u32 d1(u32 rec) { return res32(rec + 8); }
    static u32 d2(u32 rec) { return res32(rec + 12); }

    // An alarm routine of the installed extension, by its entry-table word.
    static u32 routine(u32 word) {
        const u32 table = g_ext.module + mem_read32(g_ext.module + 0x30);
        return table + mem_read16(table + word);
    }

    // Makes slot `slot` a system alarm for the routine at `address`, with
    // its register block at SPARE_BLOCK (A3 = the block).
    static ExtAlarm& put_alarm(int slot, u32 address, s64 period, s64 due) {
        mem_write32(SPARE_BLOCK + 44, SPARE_BLOCK);
        mem_write16(SPARE_BLOCK + 64, 0);
        mem_write32(SPARE_BLOCK + B_ROUTINE, address);
        mem_write32(SPARE_BLOCK + B_RUNS, 0);
        ExtAlarm& a = g_ext.alarms[slot];
        a = ExtAlarm{1, g_ext.next_alarm_id++, SPARE_BLOCK, 0, period, due};
        return a;
    }

    static void clear_alarms() { std::memset(g_ext.alarms, 0, sizeof g_ext.alarms); }

    static int slots_in_use() {
        int n = 0;
        for (const ExtAlarm& a : g_ext.alarms) n += a.in_use ? 1 : 0;
        return n;
    }
};

TEST_F(DriverExtensions, InstallRunsInitOnceAndStatusCallsReachTheRightCode) {
    g_pointer_input.button1 = 1;
    run_to_exit("ext_calls");
    g_pointer_input.button1 = 0;

    EXPECT_EQ(carry(0x00), 1) << "a module that is not loaded";
    EXPECT_EQ(d1(0x00) & 0xFFFF, 221u);
    EXPECT_EQ(carry(0x10), 0);
    EXPECT_EQ(carry(0x20), 0) << "the second install";
    EXPECT_EQ(mem_read32(X_INITS), 1u) << "init ran once";
    EXPECT_EQ(mem_read32(X_PATH) & 0xFFFF, 3u) << "D0 of init: the video path";
    EXPECT_EQ(mem_read32(X_AREA), 0x2800u + 64 * 3) << "A1 of init: the path's area";
    EXPECT_EQ(mem_read32(X_ALARM_ID), EXT_FIRST_ALARM_ID) << "init's F$Alarm became a system alarm";
    EXPECT_EQ(g_ext.alarms[0].period, 66'666);

    EXPECT_EQ(carry(0x30), 0);
    EXPECT_EQ(d0(0x30), 42u) << "the extension's answer through the image";
    EXPECT_EQ(d2(0x30), 0x4200u) << "the caller's other registers";
    EXPECT_EQ(carry(0x40), 1);
    EXPECT_EQ(d1(0x40), 0xABCD00F0u) << "the extension's error in D1.w, the upper word kept";
    EXPECT_EQ(carry(0x50), 0);
    EXPECT_EQ(d0(0x50), 0x4213u) << "0x4213 reaches the extension";
    EXPECT_EQ(carry(0x60), 1) << "0x4214 reaches the pointer driver";
    EXPECT_EQ(d1(0x60) & 0xFFFF, 208u);
    EXPECT_EQ(d0(0x60), 4u);
    EXPECT_EQ(carry(0x70), 0);
    EXPECT_EQ(d2(0x70), 0x600Du) << "GetStat through the extension";

    // The A001 and A002 stubs: SS_PT to the pointer driver, the rest to the
    // video driver, results and errors back to the extension.
    EXPECT_EQ(carry(0x80), 0);
    EXPECT_EQ(g_pointer.x, 100);
    EXPECT_EQ(g_pointer.y, 50);
    EXPECT_EQ(carry(0x90), 0);
    EXPECT_EQ(g_video_driver.cursor.x, 7);
    EXPECT_EQ(g_video_driver.cursor.y, 9);
    EXPECT_EQ(carry(0xA0), 0);
    EXPECT_EQ(d0(0xA0), 0x8001u) << "the pointer's buttons";
    EXPECT_EQ(d1(0xA0), 0x00640032u) << "the pointer's position";
    EXPECT_EQ(carry(0xB0), 1);
    EXPECT_EQ(d1(0xB0) & 0xFFFF, 208u);
    EXPECT_FALSE(ext_in_call());
}

TEST_F(DriverExtensions, AFailingInitAnswersItsErrorAndStaysInstalled) {
    run_to_exit("ext_fail");
    EXPECT_EQ(carry(0x00), 1);
    EXPECT_EQ(d1(0x00) & 0xFFFF, 0xF5u);
    EXPECT_EQ(carry(0x10), 0);
    EXPECT_EQ(d0(0x10), 0x4213u);
}

TEST_F(DriverExtensions, SystemAlarmsRunOnTheTimerAndTheTableFillsAndEmpties) {
    start("ext_alarms");
    for (int i = 0; i < 20 && res32(0x100) == 0; i++) run_fields(1);
    ASSERT_EQ(res32(0x100), 1u);
    const s64 periods[] = {66'666, 120'000, 4'000'000, 66'666};
    for (int slot = 1; slot <= 4; slot++) {
        const ExtAlarm& a = g_ext.alarms[slot];
        EXPECT_EQ(a.period, periods[slot - 1]) << slot;
        EXPECT_GT(a.due, g_cpu.time - a.period) << slot;
        EXPECT_LE(a.due, g_cpu.time + a.period) << slot;
    }
    run_fields(400);
    ASSERT_EQ(exit_status_, 0);

    // Two seconds of guest time.
    EXPECT_NEAR(mem_read32(block(1) + B_RUNS), 120, 1);
    EXPECT_NEAR(mem_read32(block(2) + B_RUNS), 66.5, 1);
    EXPECT_EQ(mem_read32(block(3) + B_RUNS), 2u);
    EXPECT_NEAR(mem_read32(X_TICKS), 120, 2);
    // The renewing routine deleted itself and made a new alarm at every run.
    const u32 renewals = mem_read32(block(4) + B_RUNS);
    EXPECT_NEAR(renewals, 120, 2);
    EXPECT_GE(mem_read32(block(4) + B_ID), EXT_FIRST_ALARM_ID + 4 + renewals);

    std::vector<u32> ids;
    for (u32 rec : {0x40u, 0x50u, 0x60u, 0x90u, 0xD0u}) {
        EXPECT_EQ(carry(rec), 0) << rec;
        ids.push_back(d0(rec));
    }
    for (size_t i = 1; i < ids.size(); i++) EXPECT_GT(ids[i], ids[i - 1]) << "ids are never reused";
    EXPECT_GT(ids[0], mem_read32(block(4) + B_ID) - 2);
    EXPECT_EQ(carry(0x70), 1) << "the ninth alarm";
    EXPECT_EQ(d1(0x70), 207u);
    EXPECT_EQ(carry(0x80), 0);
    EXPECT_EQ(carry(0xA0), 0) << "deleting an id that does not exist";
    EXPECT_EQ(carry(0xB0), 1) << "and it freed nothing";
    EXPECT_EQ(carry(0xC0), 0);
    ASSERT_EQ(slots_in_use(), 1) << "deleted all, then made one";
    EXPECT_EQ(g_ext.alarms[0].id, ids.back());
    EXPECT_EQ(g_ext.next_alarm_id, ids.back() + 1);
}

// F$Alarm's D2 to the period of a system alarm. 0x80000000 comes out as 0
// counts, which the timer service would fire for ever without moving it on.
TEST_F(DriverExtensions, AlarmPeriods) {
    const struct {
        u32 d2;
        s64 period;
    } cases[] = {
        {0, 66'666}, {3, 120'000}, {0x80000100, 4'000'000}, {0x80000000, 1}, {0x7FFFFFFF, 0x7FFFFFFFLL * 40'000},
    };
    for (const auto& c : cases) {
        ext_init();
        g_cpu.time = 5'000;
        g_cpu.d[1] = 2;
        g_cpu.d[2] = c.d2;
        g_cpu.a[0] = SPARE_BLOCK;
        EXPECT_EQ(ext_sys_alarm(RETURN_PC), RETURN_PC);
        EXPECT_EQ(g_cpu.c, 0);
        EXPECT_EQ(g_ext.alarms[0].period, c.period) << std::hex << c.d2;
        EXPECT_EQ(g_ext.alarms[0].due, 5'000 + c.period);
    }
}

TEST_F(DriverExtensions, AOneCountAlarmCannotHoldTheTimerService) {
    run_to_exit("ext_calls");
    clear_alarms();
    put_alarm(0, routine(T_COUNT), 1, g_cpu.time);
    const s64 end = g_kernel.next_field_time;
    service_at(g_cpu.time);
    EXPECT_EQ(g_field_done, 1) << "the service ran to the field's end";
    EXPECT_GT(mem_read32(SPARE_BLOCK + B_RUNS), 1u);
    EXPECT_GE(g_cpu.time, end);
    EXPECT_GE(g_ext.alarms[0].due, end);
}

TEST_F(DriverExtensions, AnOverdueAlarmRunsOnceAndLaterSlotsSeeTheAdvancedCounter) {
    run_to_exit("ext_calls");
    clear_alarms();
    const s64 t = g_cpu.time + 100'000;
    g_cpu.time = t;
    ExtAlarm& overdue = put_alarm(0, routine(T_COUNT), 1'000, t - 3'000);
    // Due only after the first routine's instructions.
    ExtAlarm& later = g_ext.alarms[1];
    later = overdue;
    later.id = g_ext.next_alarm_id++;
    later.due = t + 1;
    ext_fire_alarms();
    EXPECT_EQ(mem_read32(SPARE_BLOCK + B_RUNS), 2u) << "each slot once";
    EXPECT_EQ(overdue.due, t + 1'000) << "one period after the counter";
    EXPECT_EQ(later.due, t + 1 + 1'000);
    EXPECT_GT(g_cpu.time, t + 1);
}

TEST_F(DriverExtensions, AlarmRoutineTimeCountsAndAHostCallLeavesNoTrace) {
    run_to_exit("ext_calls");
    clear_alarms();
    const u32 burn = routine(T_BURN);

    // An alarm routine of 1,000 rounds moves the counter on.
    const s64 t = g_cpu.time;
    put_alarm(0, burn, FIELD_COUNTS, t);
    ext_fire_alarms();
    EXPECT_EQ(mem_read32(SPARE_BLOCK + B_RUNS), 1u);
    EXPECT_GE(g_cpu.time, t + 1'000);

    // The same routine for the host: everything comes back, time included.
    for (u32 i = 0; i < 8; i++) {
        g_cpu.d[i] = 0x11111111 * (i + 1);
        g_cpu.a[i] = 0x01010100 * (i + 1);
    }
    g_cpu.pc = 0x100200;
    g_cpu.x = 1, g_cpu.n = 0, g_cpu.z = 1, g_cpu.v = 0, g_cpu.c = 0;
    g_cpu.sr_sys = 0x27;
    g_cpu.time = 777'777;
    g_cpu.deadline = 800'000;
    const GuestCpu before = g_cpu;
    const u32 d[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const u32 a[7] = {0, 0, 0, SPARE_BLOCK, 0, 0, 0};
    EXPECT_EQ(ext_call_guest_routine(burn, d, a), 1);
    EXPECT_EQ(mem_read32(SPARE_BLOCK + B_RUNS), 2u) << "the routine ran, with A3 as given";
    EXPECT_EQ(std::memcmp(&g_cpu, &before, sizeof before), 0) << "registers, flags, time and deadline";
    EXPECT_FALSE(ext_in_call());
}

TEST_F(DriverExtensions, SixteenNestedRunsWork) {
    mem_write32(X_NEST, 15);
    mem_write16(X_FN, 0x4210);
    run_to_exit("ext_one");
    EXPECT_EQ(carry(0x00), 0);
    EXPECT_EQ(mem_read32(X_NESTED), 16u);
    EXPECT_FALSE(ext_in_call());
}

// A routine that never returns: the extension's own end the run with the
// fatal report once they have run EXT_RUN_LIMIT counts; a host routine is
// given up and leaves the machine as it was.
struct FatalStop {
    std::string message;
};

TEST_F(DriverExtensions, ExtensionRoutinesThatNeverReturnAreFatalAtTheBound) {
    const struct {
        const char* what;
        void (*arrange)();
        bool alarm;  // fired by the timer service's step, not by a program
    } cases[] = {
        {"init", [] { mem_write32(X_INIT_SPIN, 1); }, false},
        {"SetStat", [] { mem_write16(X_FN, 0x4212); }, false},
        {"system alarm", [] {}, true},
    };
    g_log_fatal_hook = [](const char* message) { throw FatalStop{message}; };
    for (const auto& c : cases) {
        if (&c != cases) {  // a fresh machine for every case
            TearDown();
            SetUp();
        }
        s64 start_time = 0;
        std::string message;
        try {
            if (c.alarm) {
                run_to_exit("ext_calls");
                clear_alarms();
                start_time = g_cpu.time;
                put_alarm(0, routine(T_SPIN), FIELD_COUNTS, start_time);
                ext_fire_alarms();
            } else {
                c.arrange();
                start("ext_one");
                run_fields(200);
            }
        } catch (const FatalStop& stop) {
            message = stop.message;
        }
        EXPECT_NE(message.find("did not return within 4000000 counts"), std::string::npos) << c.what << ": " << message;
        // The programs take a few hundred counts before their call.
        EXPECT_GE(g_cpu.time, start_time + EXT_RUN_LIMIT) << c.what;
        EXPECT_LE(g_cpu.time, start_time + EXT_RUN_LIMIT + 2'000) << c.what;
    }
    g_log_fatal_hook = nullptr;
}

TEST_F(DriverExtensions, AHostRoutineThatNeverReturnsIsGivenUpAndLeavesNoTrace) {
    run_to_exit("ext_calls");
    g_cpu.time = 777'777;
    g_cpu.deadline = 800'000;
    const GuestCpu before = g_cpu;
    const u32 d[8] = {};
    const u32 a[7] = {};
    EXPECT_EQ(ext_call_guest_routine(routine(T_SPIN), d, a), EXT_RUN_ABANDONED);
    EXPECT_EQ(std::memcmp(&g_cpu, &before, sizeof before), 0) << "registers, flags, time and deadline";
    EXPECT_FALSE(ext_in_call());
    EXPECT_EQ(ext_call_guest_routine(routine(T_COUNT), d, a), EXT_RUN_RETURNED) << "the next one runs as ever";
}

using DriverExtensionsDeathTest = DriverExtensions;

TEST_F(DriverExtensionsDeathTest, TheSeventeenthNestedRunIsFatal) {
    mem_write32(X_NEST, 16);
    mem_write16(X_FN, 0x4210);
    EXPECT_EXIT(
        {
            start("ext_one");
            run_fields(10);
        },
        ::testing::ExitedWithCode(1), "FATAL: extension call nesting too deep");
}

// A wait inside a nested run would idle the counter to the nested run's
// deadline, which is the largest time there is.
TEST_F(DriverExtensionsDeathTest, BlockingInsideAnExtensionCallIsFatal) {
    mem_write16(X_FN, 0x4211);
    EXPECT_EXIT(
        {
            start("ext_one");
            run_fields(10);
        },
        ::testing::ExitedWithCode(1), "FATAL: guest blocked inside driver-extension call");
}

TEST_F(DriverExtensionsDeathTest, OtherALineWordsAreFatal) {
    EXPECT_EXIT(ext_aline_hook(3, 0x2010), ::testing::ExitedWithCode(1), "FATAL: unknown native hook 3");
}

// ---------------------------------------------------------------------------
// Snapshots
// ---------------------------------------------------------------------------

std::vector<u8> guest_memory() { return std::vector<u8>(g_ram, g_ram + GUEST_RAM_SIZE); }

TEST_F(DriverExtensions, AReloadedMachineRunsOnLikeTheOriginal) {
    start("ext_spin");
    run_fields(10);
    ASSERT_EQ(slots_in_use(), 3);
    SerialStream snapshot;
    state_save_machine(&snapshot);
    ASSERT_EQ(snapshot.error, 0);
    run_fields(100);
    const std::vector<u8> straight = guest_memory();
    const u32 renewals = mem_read32(block(1) + B_RUNS);
    EXPECT_GE(renewals, 100u);

    ASSERT_EQ(state_load_slot(&snapshot), 0);
    EXPECT_LT(mem_read32(block(1) + B_RUNS), renewals);
    run_fields(100);
    EXPECT_TRUE(guest_memory() == straight) << "the same guest memory after 100 fields";
    state_stream_free(&snapshot);
}

// Offsets in the section: module 0, entries 4-19, slot n at 20 + 32n (in
// use +0, id +4, block +8, reserved +12, period +16, due +24), next id 276.
constexpr u64 SLOT0 = 20;

template <typename T>
void put_le(u8* at, T value) {
    std::memcpy(at, &value, sizeof value);
}
template <typename T>
T get_le(const u8* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The highest id of the alarms in use in a section.
u32 highest_id(const u8* section) {
    u32 top = 0;
    for (u64 slot = SLOT0; slot < SLOT0 + 8 * 32; slot += 32)
        if (get_le<u32>(section + slot)) top = std::max(top, get_le<u32>(section + slot + 4));
    return top;
}

// Each field at the edge of what the extension calls can leave there loads;
// one step past it is refused and the live state stays as it was.
TEST_F(DriverExtensions, SectionFieldsAtTheirLimitsLoadAndOnePastAreRefused) {
    start("ext_spin");
    run_fields(3);
    ASSERT_EQ(slots_in_use(), 3);
    const s64 now = g_cpu.time;
    constexpr u64 SLOT3 = SLOT0 + 3 * 32;  // a free slot
    const struct {
        const char* what;
        bool loads;
        void (*damage)(u8* section, s64 now);
        u64 size;
    } cases[] = {
        {"intact", true, [](u8*, s64) {}, EXT_SECTION_SIZE},
        {"cut short", false, [](u8*, s64) {}, EXT_SECTION_SIZE - 1},
        {"slot flag", false, [](u8* p, s64) { put_le<u32>(p + SLOT0, 2); }, EXT_SECTION_SIZE},
        {"period 1", true, [](u8* p, s64) { put_le<s64>(p + SLOT0 + 16, 1); }, EXT_SECTION_SIZE},
        {"period 0", false, [](u8* p, s64) { put_le<s64>(p + SLOT0 + 16, 0); }, EXT_SECTION_SIZE},
        {"negative period", false, [](u8* p, s64) { put_le<s64>(p + SLOT0 + 16, -66'666); }, EXT_SECTION_SIZE},
        {"longest period", true, [](u8* p, s64) { put_le<s64>(p + SLOT0 + 16, ALARM_TIME_MAX); }, EXT_SECTION_SIZE},
        {"period past F$Alarm's", false, [](u8* p, s64) { put_le<s64>(p + SLOT0 + 16, ALARM_TIME_MAX + 1); },
         EXT_SECTION_SIZE},
        {"next id just past the highest", true, [](u8* p, s64) { put_le<u32>(p + 276, highest_id(p) + 1); },
         EXT_SECTION_SIZE},
        {"next id at the highest", false, [](u8* p, s64) { put_le<u32>(p + 276, highest_id(p)); }, EXT_SECTION_SIZE},
        {"id not yet given", false, [](u8* p, s64) { put_le<u32>(p + SLOT0 + 4, 0x7FFFFFFF); }, EXT_SECTION_SIZE},
        {"two alarms with one id", false, [](u8* p, s64) { put_le<u32>(p + SLOT0 + 36, get_le<u32>(p + SLOT0 + 4)); },
         EXT_SECTION_SIZE},
        {"block at the top of memory", true, [](u8* p, s64) { put_le<u32>(p + SLOT0 + 8, 0xFFFFFF); },
         EXT_SECTION_SIZE},
        {"block outside memory", false, [](u8* p, s64) { put_le<u32>(p + SLOT0 + 8, 0x1000000); }, EXT_SECTION_SIZE},
        {"entry outside memory", false, [](u8* p, s64) { put_le<u32>(p + 8, 0xFFFFFFFF); }, EXT_SECTION_SIZE},
        {"module outside memory", false, [](u8* p, s64) { put_le<u32>(p, 0x1000000); }, EXT_SECTION_SIZE},
        {"entries without a module", false, [](u8* p, s64) { put_le<u32>(p, 0); }, EXT_SECTION_SIZE},
        {"free slot with an id", false, [](u8* p, s64) { put_le<u32>(p + SLOT3 + 4, 0x10000); }, EXT_SECTION_SIZE},
        {"free slot with a due time", false, [](u8* p, s64) { put_le<s64>(p + SLOT3 + 24, 1); }, EXT_SECTION_SIZE},
        {"due far ahead", false, [](u8* p, s64 t) { put_le<s64>(p + SLOT0 + 24, t + (s64(1) << 60)); },
         EXT_SECTION_SIZE},
        {"due far behind", false, [](u8* p, s64 t) { put_le<s64>(p + SLOT0 + 24, t - (s64(1) << 60)); },
         EXT_SECTION_SIZE},
    };
    const ExtState live = g_ext;
    for (const auto& c : cases) {
        SerialStream s;
        ext_serialize(&s);
        ASSERT_EQ(s.size, EXT_SECTION_SIZE);
        c.damage(s.data, now);
        s.size = c.size;
        // A changed machine shows whether the load took effect.
        g_ext.alarms[0].due += 1;
        state_stream_begin_load(&s);
        g_log_mute = 1;
        ext_serialize(&s);
        g_log_mute = 0;
        EXPECT_EQ(s.error, c.loads ? 0 : 1) << c.what;
        if (!c.loads) {
            EXPECT_EQ(g_ext.alarms[0].due, live.alarms[0].due + 1) << c.what;
            EXPECT_EQ(std::memcmp(&g_ext.alarms[1], &live.alarms[1], sizeof(ExtAlarm) * 7), 0) << c.what;
        }
        std::memcpy(g_ext.alarms, live.alarms, sizeof g_ext.alarms);
        g_ext.module = live.module;
        state_stream_free(&s);
    }
}

}  // namespace
