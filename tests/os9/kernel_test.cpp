// The kernel block: the state after start-up, the snapshot round trip and the
// refusal of damaged blocks.
#include "tests/os9/os9_fixture.h"

#include <functional>
#include <vector>

#include "host/serial_stream.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/timer.h"

namespace {

using KernelState = KernelTest;

// Owns the stream buffer and releases it with std::free when the test scope ends, which covers
// both the save's own buffer and the hand-built buffer allocated with std::malloc further down.
struct Stream {
    SerialStream s{};
    ~Stream() { std::free(s.data); }
};

// Starts a save, writes the whole kernel block through os9_serialize and asserts that no error was
// raised; a failed ASSERT here returns only from this helper, not from the calling test.
void save(Stream& st) {
    state_stream_begin_save(&st.s);
    os9_serialize(&st.s);
    ASSERT_EQ(st.s.error, 0);
}

// Loads the stream; returns the error flag.
int load(Stream& st) {
    // The error flag is read after os9_serialize and before state_stream_end_load, so the value
    // returned is the one the block's own read and check produced.
    state_stream_begin_load(&st.s);
    os9_serialize(&st.s);
    int error = st.s.error;
    state_stream_end_load(&st.s);
    return error;
}

// At start-up the heap is a single free block from 0x140000 of 0xDC0000 bytes, ending at 0xF00000,
// with its top still at the start; process 1 is current in slot 0 and the next pid is 2.
TEST_F(KernelState, StartUpState) {
    const KernelBlock& k = g_kernel;
    EXPECT_EQ(k.heap.count, 1u);
    EXPECT_EQ(k.heap.entries[0].start, 0x140000u);
    EXPECT_EQ(k.heap.entries[0].size, 0xDC0000u);
    EXPECT_EQ(k.heap.top, 0x140000u);
    EXPECT_EQ(os9_ram_extent(), 0x140000u);
    EXPECT_EQ(os9_current_pid(), 1u);
    EXPECT_EQ(k.current_slot, 0u);
    EXPECT_EQ(k.processes[0].pid, 1u);
    EXPECT_EQ(k.processes[0].parent, 0u);
    EXPECT_EQ(k.next_pid, 2u);
    EXPECT_EQ(k.next_alarm_id, 1u);
    EXPECT_EQ(os9_main_static(), 0u);

    // The line event is the only event at start-up and takes the first event id, 0x10001, so the
    // next one handed out is 0x10002.
    const Os9Event& line = k.events[0];
    EXPECT_EQ(line.in_use, 1u);
    EXPECT_EQ(line.link_count, 1u);
    EXPECT_STREQ(line.name, "line_event");
    EXPECT_EQ(line.value, 0);
    EXPECT_EQ(line.wait_increment, -1);
    EXPECT_EQ(line.signal_increment, 1);
    EXPECT_EQ(line.id, 0x10001u);
    EXPECT_EQ(k.line_event_id, 0x10001u);
    EXPECT_EQ(k.next_event_id, 0x10002u);

    // Paths 0 to 2 start as console paths and every other path starts free.
    for (u32 i = 0; i < PATH_COUNT; i++) EXPECT_EQ(k.paths[i].type, i < 3 ? PATH_CONSOLE : PATH_FREE) << i;
    EXPECT_EQ(k.field_period, 0);
    EXPECT_EQ(k.next_sector_time, 0);

    // The first allocation is served at the heap's start.
    EXPECT_EQ(os9_mem_alloc(0x100, nullptr), 0x140000u);
}

// os9_init puts the kernel tables back to start-up state but leaves guest RAM, the time counter
// and the deadline as they were, which the last three checks show.
TEST_F(KernelState, InitResetsTheKernelButNotMemoryOrTime) {
    os9_mem_alloc(0x1000, nullptr);
    os9_nvr_create("gone");
    g_kernel.processes[3].in_use = 1;
    g_kernel.main_data = 0x150000;
    mem_write32(0x141000, 0xCAFEF00D);
    g_cpu.time = 12345;
    g_cpu.deadline = 67890;
    os9_init();
    EXPECT_EQ(g_kernel.heap.top, 0x140000u);
    EXPECT_EQ(os9_nvr_open("gone", false), -1);
    EXPECT_EQ(g_kernel.processes[3].in_use, 0u);
    EXPECT_EQ(g_kernel.main_data, 0u);
    EXPECT_EQ(mem_read32(0x141000), 0xCAFEF00Du);
    EXPECT_EQ(g_cpu.time, 12345);
    EXPECT_EQ(g_cpu.deadline, 67890);
}

// The saved stream is exactly sizeof(KernelBlock) bytes; the fixed size of 90448 pins the block's
// layout, so a changed field shows up in this test.
TEST_F(KernelState, SnapshotRoundTripIsByteIdentical) {
    // Some state in most tables, and process slot 3 current.
    os9_mem_alloc(0x2000, nullptr);
    os9_mem_free(0x140000, 0x100);
    int file = os9_nvr_create("score");
    g_kernel.nvr_files[file].size = 5;
    Os9Process& p = g_kernel.processes[3];
    p.in_use = 1;
    p.pid = 7;
    p.queued_count = 64;
    p.context_count = 16;
    p.wait_state = WAIT_EVENT;
    p.regs.pc = PC_BLOCKED;
    // Slot 3 holds pid 7, so after the load the current pid is 7 only if the current process is
    // stored as a slot index.
    g_kernel.current_slot = 3;
    g_kernel.paths[4] = {PATH_CD, 15, 0, 0, "/cd/data"};
    g_kernel.paths[5] = {PATH_NVR, 0, NVR_DEVICE, 0, "/nvr"};
    g_kernel.paths[6] = {PATH_NVR, 0, s32(file), 3, "/nvr/score"};
    g_kernel.module_count = 16;
    g_kernel.field_period = 66666;
    g_kernel.sector_period = 53333;
    g_kernel.next_field_time = 66666;
    g_kernel.next_sector_time = 53333;

    Stream first;
    save(first);
    ASSERT_EQ(first.s.size, sizeof(KernelBlock));
    EXPECT_EQ(first.s.size, 90448u);
    const KernelBlock saved = g_kernel;

    // Everything changes, then the load puts it all back.
    os9_init();
    ASSERT_EQ(os9_current_pid(), 1u);
    EXPECT_EQ(load(first), 0);
    EXPECT_EQ(std::memcmp(&g_kernel, &saved, sizeof saved), 0);
    EXPECT_EQ(os9_current_pid(), 7u) << "the current process is a slot index";

    // A second save after the load must match the first save byte for byte.
    Stream second;
    save(second);
    ASSERT_EQ(second.s.size, first.s.size);
    EXPECT_EQ(std::memcmp(second.s.data, first.s.data, first.s.size), 0);
}

// Each damage is applied to a copy of the live block. The copy must fail os9_check_block, be
// refused by a raw load that logs "kernel state refused", and leave g_kernel byte-identical to the
// live block.
TEST_F(KernelState, DamagedBlocksAreRefusedAndLeaveTheKernelAlone) {
    struct Damage {
        const char* what;
        std::function<void(KernelBlock&)> apply;
    };
    const Damage damages[] = {
        {"current slot out of range", [](KernelBlock& k) { k.current_slot = 8; }},
        {"current slot not in use", [](KernelBlock& k) { k.current_slot = 2; }},
        {"current flag", [](KernelBlock& k) { k.current_set = 2; }},
        {"free-list count", [](KernelBlock& k) { k.heap.count = 513; }},
        {"free list out of order",
         [](KernelBlock& k) {
             // Two entries that are valid on their own but listed with the higher start, 0x200000,
             // before 0x140000.
             k.heap.entries[0] = {0x200000, 0x100};
             k.heap.entries[1] = {0x140000, 0x100};
             k.heap.count = 2;
         }},
        {"free blocks overlap",
         [](KernelBlock& k) {
             // The first block covers 0x140000 to 0x1401FF, so the second, starting at 0x140100,
             // lies inside it.
             k.heap.entries[0] = {0x140000, 0x200};
             k.heap.entries[1] = {0x140100, 0x100};
             k.heap.count = 2;
         }},
        {"free block past the heap", [](KernelBlock& k) { k.heap.entries[0].size += 16; }},
        {"free block below the heap", [](KernelBlock& k) { k.heap.entries[0].start = 0x100000; }},
        {"free block misaligned", [](KernelBlock& k) { k.heap.entries[0] = {0x140008, 0x100}; }},
        {"free block empty", [](KernelBlock& k) { k.heap.entries[0].size = 0; }},
        {"heap top past the heap", [](KernelBlock& k) { k.heap.top = 0xF00010; }},
        {"queued signals", [](KernelBlock& k) { k.processes[6].queued_count = 65; }},
        {"signal contexts", [](KernelBlock& k) { k.processes[0].context_count = 17; }},
        {"wait state", [](KernelBlock& k) { k.processes[0].wait_state = 5; }},
        {"saved flag byte", [](KernelBlock& k) { k.processes[4].regs.z = 2; }},
        {"saved system byte", [](KernelBlock& k) { k.processes[4].regs.sr_sys = 0x40; }},
        {"module count", [](KernelBlock& k) { k.module_count = 17; }},
        {"module name unterminated", [](KernelBlock& k) { std::memset(k.modules[15].name, 'm', 32); }},
        {"event name unterminated", [](KernelBlock& k) { std::memset(k.events[3].name, 'e', 32); }},
        {"NVRAM size", [](KernelBlock& k) { k.nvr_files[0].size = 8193; }},
        {"NVRAM name escapes",
         [](KernelBlock& k) {
             k.nvr_files[2].in_use = 1;
             std::strcpy(k.nvr_files[2].name, "../x");
         }},
        {"NVRAM name not folded", [](KernelBlock& k) { std::strcpy(k.nvr_files[0].name, "CSD"); }},
        {"NVRAM name unterminated", [](KernelBlock& k) { std::memset(k.nvr_files[7].name, 'n', 32); }},
        {"path type", [](KernelBlock& k) { k.paths[9].type = 9; }},
        {"CD handle", [](KernelBlock& k) { k.paths[9] = {PATH_CD, 16, 0, 0, "x"}; }},
        {"NVRAM path index high", [](KernelBlock& k) { k.paths[9] = {PATH_NVR, 0, 8, 0, "/nvr/x"}; }},
        {"NVRAM path index low", [](KernelBlock& k) { k.paths[9] = {PATH_NVR, 0, -2, 0, "/nvr/x"}; }},
        {"path name unterminated", [](KernelBlock& k) { std::memset(k.paths[1].name, 'p', 128); }},
        {"timer period zero",
         [](KernelBlock& k) {
             // A field schedule that is otherwise valid, so the refusal comes only from the zero
             // sector period.
             k.next_field_time = 66666;
             k.next_sector_time = 53333;
             k.field_period = 66666;
             k.sector_period = 0;
         }},
        {"timer period negative",
         [](KernelBlock& k) {
             k.field_period = -1;
             k.sector_period = 53333;
         }},
        // Schedules that crashed, hung or overflowed the timer service.
        {"schedule never started", [](KernelBlock& k) {
             // With every time and period at zero the schedule looks as if it was never started.
             k.next_field_time = k.next_sector_time = k.field_period = k.sector_period = 0;
         }},
        {"field period overflows", [](KernelBlock& k) { k.field_period = INT64_MAX; }},
        {"next field far ahead", [](KernelBlock& k) { k.next_field_time = (s64(1) << 62) - 5; }},
        {"next sector far behind", [](KernelBlock& k) { k.next_sector_time = -TIME_LOAD_WINDOW - 1; }},
        {"alarm far behind", [](KernelBlock& k) { k.alarms[3] = {1, 1, 9, 2, -TIME_LOAD_WINDOW - 1, 40000}; }},
        {"alarm later than F$Alarm sets", [](KernelBlock& k) { k.alarms[0] = {1, 1, 9, 2, ALARM_TIME_MAX + 1, 0}; }},
        {"alarm period overflows", [](KernelBlock& k) { k.alarms[15] = {1, 1, 9, 2, 100, INT64_MAX}; }},
        {"alarm period negative", [](KernelBlock& k) { k.alarms[15] = {1, 1, 9, 2, 100, -1}; }},
        {"alarm flag", [](KernelBlock& k) { k.alarms[1].in_use = 2; }},
    };

    // The schedule a running machine has, at counter 0.
    os9_timer_init();
    // Counter 0 is the reference for the damages that set times far ahead of or behind the
    // counter.
    g_cpu.time = 0;
    const KernelBlock live = g_kernel;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        KernelBlock bad = live;
        d.apply(bad);
        EXPECT_NE(os9_check_block(bad, g_cpu.time, g_cpu.deadline), nullptr);
        Stream st;
        // The buffer comes from std::malloc because Stream frees it with std::free.
        st.s.data = static_cast<u8*>(std::malloc(sizeof bad));
        std::memcpy(st.s.data, &bad, sizeof bad);
        st.s.size = st.s.capacity = sizeof bad;
        log_end_repeat();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(load(st), 1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("kernel state refused"), std::string::npos);
        EXPECT_EQ(std::memcmp(&g_kernel, &live, sizeof live), 0);
    }
    // The undamaged block passes the check, so every refusal above comes from its own damage.
    EXPECT_EQ(os9_check_block(live, g_cpu.time, g_cpu.deadline), nullptr);

    // A block cut short is refused by the stream itself.
    Stream st;
    save(st);
    // One byte short: the stream refuses the load, and the allocation just below changes the
    // kernel, so a partial load would show in the memcmp.
    st.s.size -= 1;
    os9_mem_alloc(64, nullptr);
    const KernelBlock changed = g_kernel;
    EXPECT_EQ(load(st), 1);
    EXPECT_EQ(std::memcmp(&g_kernel, &changed, sizeof changed), 0);
}

// States the machine itself reaches load again: an alarm whose due time lies
// before counter 0, a schedule just behind the counter, and a counter far on.
TEST_F(KernelState, SchedulesTheMachineReachesAreAccepted) {
    os9_timer_init();
    KernelBlock k = g_kernel;
    // From the damage cases, the fifth alarm field is the due time and the sixth the period: here
    // it is due at -40000 with a period of 40000, checked at counter 0 with the deadline at
    // -40000.
    k.alarms[0] = {1, 1, 5, 3, -40000, 40000};
    EXPECT_EQ(os9_check_block(k, 0, -40000), nullptr);

    // far lies 2 TIME_LOAD_WINDOWs below 2^62; the field time sits 10 counts behind the counter,
    // and the alarm's due time and period are both at ALARM_TIME_MAX.
    const s64 far = (s64(1) << 62) - 2 * TIME_LOAD_WINDOW;
    k.next_field_time = far - 10;
    k.next_sector_time = far + SECTOR_COUNTS;
    k.alarms[0] = {1, 1, 5, 3, far + ALARM_TIME_MAX, ALARM_TIME_MAX};
    // The deadline given is far-10, the earliest next time, so the block is accepted; a deadline
    // of far+1 lies later than that time and is refused.
    EXPECT_EQ(os9_check_block(k, far, far - 10), nullptr);
    // The deadline is the earliest next time, never later.
    EXPECT_NE(os9_check_block(k, far, far + 1), nullptr);
}

}  // namespace
