// Sound maps from the guest's side: small 68000 programs on a test disc
// (m68k/sm_*.s) create, play, queue, stop and release maps through I$SetStt
// and I$GetStt on an audio path, under the real kernel, timer service and
// signals, with the real audio device plugged into the timer.
#include "tests/os9/timed_machine.h"

#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/device_status.h"

namespace {

// A map end as the timer service handled it.
struct MapEnd {
    s64 time;          // the time counter then
    s64 start_sample;  // the ended map's first sample
    s32 sample_count;  // and its length
};

class SoundMapLife : public TimedMachineTest {
protected:
    static inline std::vector<MapEnd> s_ends;

    void SetUp() override {
        TimedMachineTest::SetUp();
        audio_init();
        s_ends.clear();
        // Each end the service handles is noted with the map that ended.
        g_timer_hooks.audio_sm_end_event = [] {
            const SoundMapPlayback before = g_audio.playing;
            audio_sm_end_event();
            if (before.active && (!g_audio.playing.active || g_audio.playing.start_sample != before.start_sample))
                s_ends.push_back({g_cpu.time, before.start_sample, before.sample_count});
        };
    }

    // The first counter value whose sample index reaches `sample`.
    static s64 time_of_sample(s64 sample) { return (sample * 4'000'000 + 44'099) / 44'100; }

    static u32 error_of(u32 offset) { return carry(offset) ? res32(offset + 8) & 0xFFFF : 0; }
};

TEST_F(SoundMapLife, AMapPlaysToItsExactEndThenAnotherIsMeasuredStoppedAndReleased) {
    run_to_exit("sm_life");
    EXPECT_EQ(error_of(0x10), 0u);
    EXPECT_EQ(res32(0x14), 1u) << "the lowest free id";
    const u32 buffer = res32(0x20);
    EXPECT_GE(buffer, 0x140000u);
    EXPECT_EQ(error_of(0x24), 0u);
    EXPECT_EQ(res16(0x34), 0u) << "SM_Out clears the status word";
    EXPECT_EQ(res16(0x36), 1u) << "done bit set at the end";
    // The signal arrived, and the end was handled at the first counter value
    // whose sample index reaches the map's 2,613th frame.
    ASSERT_GE(s_ends.size(), 1u);
    EXPECT_EQ(s_ends[0].sample_count, 2613);
    EXPECT_EQ(s_ends[0].time, time_of_sample(s_ends[0].start_sample + 2613));
    // A map shorter than the time to the next sector or field: SM_Out moved
    // the deadline to its end.
    EXPECT_EQ(error_of(0xE0), 0u);
    ASSERT_GE(s_ends.size(), 2u);
    EXPECT_EQ(s_ends[1].sample_count, 65);
    EXPECT_EQ(s_ends[1].time, time_of_sample(s_ends[1].start_sample + 65));
    EXPECT_EQ(guest_log(0x200), (std::vector<u32>{0x41, 0x42}));

    // The 2-second map, half a second in: 37 of 150.
    EXPECT_EQ(error_of(0x38), 0u);
    EXPECT_EQ(res32(0x3C), 3u);
    EXPECT_EQ(error_of(0x48), 0u);
    EXPECT_EQ(error_of(0x58), 0u);
    EXPECT_EQ(res16(0x90), 37u);
    EXPECT_EQ(res16(0x92), 150u);
    EXPECT_EQ(res16(0x94), 0u);
    // Stopped: nothing plays, three zeros; no status block, so nothing written at 0.
    EXPECT_EQ(error_of(0x68), 0u);
    EXPECT_EQ(error_of(0x78), 190u);
    EXPECT_EQ(res16(0x98), 0u);
    EXPECT_EQ(res16(0x9A), 0u);
    EXPECT_EQ(res16(0x9C), 0u);
    EXPECT_EQ(s_ends.size(), 2u) << "the stopped map never reached its end";
    EXPECT_EQ(mem_read32(0), 0u);
    // Released: the header query fails; map 3's header tells its id, buffer and size.
    EXPECT_EQ(error_of(0xA0), 0u);
    EXPECT_EQ(error_of(0xB0), 188u);
    EXPECT_EQ(error_of(0xC0), 0u);
    const u32 header = res32(0xD0);
    EXPECT_EQ(mem_read16(header), 3u);
    EXPECT_EQ(mem_read32(header + 14), 675u * 128);
    EXPECT_EQ(mem_read16(header + 26), 675u);
    EXPECT_EQ(mem_read8(header + 30), 0x15u);
    EXPECT_EQ(g_audio.maps[1].in_use, 0u);
}

TEST_F(SoundMapLife, ASecondOutWhilePlayingPushesTheQueuedMapOutUnplayed) {
    run_to_exit("sm_queue");
    EXPECT_EQ(res32(0x10), 1u);
    EXPECT_EQ(res32(0x14), 2u);
    EXPECT_EQ(res32(0x18), 3u);
    EXPECT_EQ(res16(0x20), 1u) << "the pushed-out map is completed at once";
    // Signals: the pushed-out map's at once, then the first map's at its end,
    // then the third's.
    EXPECT_EQ(guest_log(0x200), (std::vector<u32>{0x52, 0x51, 0x53}));
    for (u32 n = 1; n <= 3; n++) EXPECT_EQ(mem_read16(RES + 0x80 + 4 * n), 1u) << n;
    ASSERT_EQ(s_ends.size(), 2u);
    EXPECT_EQ(s_ends[0].sample_count, 2613);
    EXPECT_EQ(s_ends[1].sample_count, 522) << "two groups: 448 frames at 37.8 kHz";
    EXPECT_EQ(s_ends[1].start_sample, s_ends[0].start_sample + 2613) << "no gap";
    EXPECT_EQ(s_ends[1].time, time_of_sample(s_ends[1].start_sample + 522));
}

TEST_F(SoundMapLife, TheTableHoldsThirtyOneMapsAndAFullPoolLeavesNoMapBehind) {
    run_to_exit("sm_pool");
    for (u32 i = 0; i < 31; i++) EXPECT_EQ(res16(0x100 + 2 * i), i + 1) << i;
    EXPECT_EQ(error_of(0x10), 189u);
    EXPECT_EQ(error_of(0x20), 0u);
    EXPECT_EQ(res32(0x24), 5u) << "a released id is handed out again";
    EXPECT_EQ(error_of(0x30), 0u);
    EXPECT_EQ(res32(0x34), 7u);
    EXPECT_EQ(error_of(0x40), 207u) << "no room for a second 8 MB map";
    EXPECT_EQ(error_of(0x50), 0u);
    EXPECT_EQ(res32(0x54), 8u) << "the failed create kept its id free";
    for (u32 a = 0; a < SOUND_MAP_HEADER_SIZE; a++) ASSERT_EQ(mem_read8(a), 0u) << "nothing written at 0";
}

// The pool after a create it cannot hold is exactly as before: the header
// taken first is given back.
TEST_F(SoundMapLife, ACreateTheHeapCannotHoldReturnsWhatItTook) {
    // Leave the pool room for a header but not for the buffer.
    u32 granted = 0;
    const u32 big = os9_mem_alloc(GUEST_HEAP_SIZE - 0x1000, &granted);
    ASSERT_NE(big, 0u);
    const HeapFreeList before = g_kernel.heap;
    g_cpu.d[2] = 0;
    g_cpu.d[3] = 0;
    g_cpu.d[4] = 0x100;  // 32 KB
    EXPECT_EQ(audio_setstat(SS_SM), 207u);
    EXPECT_EQ(g_kernel.heap.count, before.count);
    for (u32 i = 0; i < before.count; i++) {
        EXPECT_EQ(g_kernel.heap.entries[i].start, before.entries[i].start);
        EXPECT_EQ(g_kernel.heap.entries[i].size, before.entries[i].size);
    }
    EXPECT_EQ(g_audio.maps[1].in_use, 0u);
    os9_mem_free(big, granted);
}

// Status calls made directly, as the kernel makes them for the current process.
u32 sm_call(u32 fn, u32 d3, u32 d4 = 0, u32 a0 = 0) {
    g_cpu.d[2] = fn;
    g_cpu.d[3] = d3;
    g_cpu.d[4] = d4;
    g_cpu.a[0] = a0;
    return audio_setstat(SS_SM);
}

TEST_F(SoundMapLife, ReleasingTheQueuedMapStopsAndCompletesBoth) {
    ASSERT_EQ(sm_call(0, 0x00, 4), 0u);
    ASSERT_EQ(sm_call(0, 0x00, 4), 0u);
    mem_write32(0x20000, 0xFFFF0000);
    mem_write32(0x20010, 0xFFFF0000);
    ASSERT_EQ(sm_call(1, 1, 0, 0x20000), 0u);
    ASSERT_EQ(sm_call(1, 2, 0, 0x20010), 0u);
    EXPECT_EQ(mem_read16(0x20000), 0u);
    EXPECT_EQ(g_audio.queued.active, 1u);
    g_cpu.time = 20'000;
    EXPECT_EQ(sm_call(4, 2), 0u);
    EXPECT_EQ(g_audio.playing.active, 0u);
    EXPECT_EQ(g_audio.queued.active, 0u);
    EXPECT_EQ(mem_read16(0x20000), 1u);
    EXPECT_EQ(mem_read16(0x20010), 1u);
    EXPECT_EQ(g_audio.maps[2].in_use, 0u);
    EXPECT_EQ(g_audio.maps[1].in_use, 1u);
    EXPECT_EQ(g_audio.mix_position, 20'000 * 44'100 / 4'000'000) << "mixed up to the stop";
    EXPECT_EQ(audio_next_sm_end(), TIME_NEVER);
    // Ids outside 1-31 or free: SM_Out and the header query answer 188, release ignores them.
    EXPECT_EQ(sm_call(1, 2), 188u);
    EXPECT_EQ(sm_call(1, 32), 188u);
    EXPECT_EQ(sm_call(4, 0), 0u);
    g_cpu.d[2] = 0;
    g_cpu.d[3] = 0;
    EXPECT_EQ(audio_getstat(SS_SM), 188u);
}

// A map of no groups still takes the pool's smallest block for its buffer;
// releasing it gives that block back with its header, leaving the pool as
// it was.
TEST_F(SoundMapLife, ReleasingAMapOfNoGroupsGivesBackItsBuffer) {
    const HeapFreeList before = g_kernel.heap;
    ASSERT_EQ(sm_call(0, 0x00, 0), 0u);
    EXPECT_NE(g_audio.maps[1].buffer, 0u);
    ASSERT_EQ(sm_call(4, 1), 0u);
    EXPECT_EQ(g_audio.maps[1].in_use, 0u);
    ASSERT_EQ(g_kernel.heap.count, before.count);
    for (u32 i = 0; i < before.count; i++) {
        EXPECT_EQ(g_kernel.heap.entries[i].start, before.entries[i].start);
        EXPECT_EQ(g_kernel.heap.entries[i].size, before.entries[i].size);
    }
}

}  // namespace
