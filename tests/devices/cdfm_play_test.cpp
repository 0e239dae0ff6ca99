// The real-time play engine driven sector by sector on a mastered interleaved
// file (discs/play.json), with the guest's play records built in guest memory
// and the signals caught by the fake kernel.
//
// RT/film, file number 1, ten sectors (index: channel, submode):
//   0-1 ch0 video        2 ch0 video EOR    3 ch1 audio       4 ch2 data trigger
//   5 ch0 video EOR      6 ch3 video EOF of file number 2     7 ch0 video
//   8 ch5 data EOF       9 ch0 video EOF
// RT/high, file number 1: 0 ch17 audio, 1 ch17 data EOF.
// Every sector's payload starts with its index as a big-endian u32.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/os9/timer.h"
#include "tests/devices/disc_test_support.h"
#include "runtime/os9/kernel.h"

namespace {

constexpr u32 PCB = 0x1000;
constexpr u32 VIDEO_CIL = 0x1100;
constexpr u32 AUDIO_CIL = 0x1200;
constexpr u32 DATA_CIL = 0x1300;
constexpr u32 PCL_A = 0x2000;
constexpr u32 PCL_B = 0x2040;
constexpr u32 BUF_A = 0x10000;
constexpr u32 BUF_B = 0x20000;
constexpr u32 PID = 3;

class CdPlay : public DiscTest {
protected:
    int film_ = -1;

    void SetUp() override {
        DiscTest::SetUp();
        ASSERT_EQ(disc_mount(disc_fixture_cue("play").c_str()), 0);
        ASSERT_TRUE(cpu_alloc_ram());
        std::memset(&g_cpu, 0, sizeof g_cpu);
        std::memset(g_ram, 0, 0x40000);
        cdfm_init();
        audio_init();
        // One process, the current one, with a handler: its queue keeps
        // every signal the engine sends.
        std::memset(&g_kernel, 0, sizeof g_kernel);
        Os9Process& p = g_kernel.processes[0];
        p.in_use = 1;
        p.pid = PID;
        p.signal_handler = 0x400;
        g_kernel.current_set = 1;
        g_kernel.current_slot = 0;
        film_ = cdfm_open("RT/film");
        ASSERT_EQ(film_, 0);
    }

    // A block selecting `channels`, with its signal and record count; the
    // three index lists at their fixed addresses.
    static void pcb(u32 channels, u32 records, u16 audio_mask = 0, u16 signal = 0x55) {
        mem_write16(PCB, 0xFFFF);  // status and submode: cleared by SS_Play
        mem_write16(PCB + 2, signal);
        mem_write32(PCB + 4, records);
        mem_write32(PCB + 8, channels);
        mem_write16(PCB + 12, audio_mask);
        mem_write32(PCB + 14, VIDEO_CIL);
        mem_write32(PCB + 18, AUDIO_CIL);
        mem_write32(PCB + 22, DATA_CIL);
    }
    static void pcl(u32 at, u32 buffer, u32 sectors, u32 next, u16 signal) {
        for (u32 i = 0; i < 28; i++) mem_write8(at + i, 0);
        mem_write16(at + 4, signal);
        mem_write32(at + 6, next);
        mem_write32(at + 10, buffer);
        mem_write32(at + 14, sectors);
    }
    u32 play(u32 position = 0) {
        cdfm_seek(u32(film_), position);
        g_cpu.a[0] = PCB;
        return cdfm_ss_play(u32(film_));
    }
    // Steps until the play ends (at most `limit` steps); returns the steps.
    static int run(int limit = 20) {
        int steps = 0;
        while (g_cdfm.play.active && steps < limit) {
            cdfm_play_step();
            steps++;
        }
        return steps;
    }
    static std::vector<u32> signals() {
        const Os9Process& p = g_kernel.processes[0];
        return std::vector<u32>(p.signal_queue, p.signal_queue + p.queued_count);
    }
    static void clear_signals() { g_kernel.processes[0].queued_count = 0; }
};

TEST_F(CdPlay, StartPositionAndRecordCountZero) {
    // From 4096 the play begins with sector 2, and the position follows it.
    pcb(1, 5);
    mem_write32(VIDEO_CIL, PCL_A);
    pcl(PCL_A, BUF_A, 8, 0, 0);
    ASSERT_EQ(play(4096), 0u);
    EXPECT_EQ(mem_read16(PCB), 0u) << "status and submode cleared";
    EXPECT_EQ(g_timer_hooks.cdfm_play_step, &cdfm_play_step);
    g_timer_hooks.cdfm_play_step();
    EXPECT_EQ(mem_read32(BUF_A), 2u);
    EXPECT_EQ(mem_read32(PCL_A + 24), 2324u);
    EXPECT_EQ(cdfm_position(u32(film_)), 3u * 2048);
    EXPECT_EQ(mem_read32(PCB + 4), 4u) << "one record done";
    EXPECT_EQ(mem_read8(PCB + 1), 0x63u) << "the sector's submode: real-time form-2 video, EOR";

    // A record count of 0 ends after the first selected sector, which is
    // still delivered. The running play is replaced, with the busy line and
    // no status or signal for the old one.
    pcb(1, 0);
    pcl(PCL_A, BUF_A, 8, 0, 0);
    clear_signals();
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(play(0), 0u);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "SS_Play while busy (old pcb 001000 film, new pcb 001000 film):\n"),
              std::string::npos);
    EXPECT_EQ(signals(), std::vector<u32>{});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(mem_read32(PCL_A + 24), 2324u);
    EXPECT_EQ(mem_read8(PCB), 1u);
    EXPECT_EQ(signals(), std::vector<u32>{0x55});
}

TEST_F(CdPlay, RecordsTriggersAndEndOfFile) {
    // EOR signals and counts down; EOF of another file number (sector 6) is
    // ignored; EOF on an unselected channel of this file (sector 8) ends.
    struct Case {
        const char* what;
        u32 channels;
        u32 records;
        std::vector<u32> signals;
        u32 records_left;
        u32 position;  // in sectors, after the end
    };
    const Case cases[] = {
        {"count 1 ends at the first EOR", 1, 1, {0x55}, 0, 3},
        {"count 3: two EORs, then EOF of channel 5", 1, 3, {0x55, 0x55, 0x55}, 1, 9},
        {"a trigger sector signals too", 1 | 4, 3, {0x55, 0x55, 0x55, 0x55}, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pcb(c.channels, c.records);
        mem_write32(VIDEO_CIL, PCL_A);
        pcl(PCL_A, BUF_A, 16, 0, 0);
        clear_signals();
        ASSERT_EQ(play(), 0u);
        run();
        EXPECT_FALSE(g_cdfm.play.active);
        EXPECT_EQ(signals(), c.signals);
        EXPECT_EQ(mem_read32(PCB + 4), c.records_left);
        EXPECT_EQ(mem_read8(PCB), 1u);
        EXPECT_EQ(cdfm_position(u32(film_)), c.position * 2048);
    }
    // The last case's video list: sectors 0, 1, 2, 5 and 7 (the data sector
    // had no list, and sector 6 is another file's).
    EXPECT_EQ(mem_read32(PCL_A + 24), 5u * 2324);
    EXPECT_EQ(mem_read32(BUF_A + 3 * 2324), 5u);
    EXPECT_EQ(mem_read32(BUF_A + 4 * 2324), 7u);
}

TEST_F(CdPlay, AListFillsSignalsAndHandsOverToTheNext) {
    pcb(1, 10);
    mem_write32(VIDEO_CIL, PCL_A);
    pcl(PCL_A, BUF_A, 2, 0, 0x21);  // next list 0: later sectors are dropped
    ASSERT_EQ(play(), 0u);
    cdfm_play_step();
    EXPECT_EQ(mem_read8(PCL_A), 0u);
    EXPECT_EQ(signals(), std::vector<u32>{});
    cdfm_play_step();
    EXPECT_EQ(mem_read32(PCL_A + 24), 4648u);
    EXPECT_EQ(mem_read8(PCL_A), 1u) << "full";
    EXPECT_EQ(mem_read8(PCL_A + 2), 0x62u);
    EXPECT_EQ(mem_read32(VIDEO_CIL), 0u) << "the next list took the channel";
    EXPECT_EQ(signals(), std::vector<u32>{0x21});
    EXPECT_EQ(mem_read32(BUF_A), 0u);
    EXPECT_EQ(mem_read32(BUF_A + 2324), 1u);
    cdfm_play_step();  // sector 2 is dropped, its EOR still signals
    EXPECT_EQ(mem_read32(PCL_A + 24), 4648u);
    EXPECT_EQ(mem_read8(BUF_A + 4648), 0u);
    EXPECT_EQ(signals(), (std::vector<u32>{0x21, 0x55}));

    // A list without a buffer counts as full with its first sector; a list
    // with the full bit still set is an overrun: error 244, bits 0 and 7,
    // the old signal still sent.
    pcb(1, 10);
    mem_write32(VIDEO_CIL, PCL_A);
    pcl(PCL_A, 0, 4, PCL_A, 0x22);  // a ring of one list, never emptied
    clear_signals();
    ASSERT_EQ(play(), 0u);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("play overrun on PCL 002000 (chan 0)"), std::string::npos);
    EXPECT_EQ(mem_read8(PCB), 0x81u);
    EXPECT_EQ(mem_read16(PCB + 2), 244u);
    EXPECT_EQ(signals(), (std::vector<u32>{0x22, 0x55}));
    EXPECT_EQ(mem_read32(PCL_A + 24), 0u);
}

TEST_F(CdPlay, AudioGoesToTheDecoderOrIntoItsList) {
    for (u16 mask : {u16(2), u16(0)}) {
        SCOPED_TRACE(mask);
        audio_init();
        pcb(2, 10, mask);
        mem_write32(AUDIO_CIL + 4, PCL_B);
        pcl(PCL_B, BUF_B, 4, 0, 0);
        ASSERT_EQ(play(3 * 2048), 0u);
        cdfm_play_step();
        const bool decoded = g_audio.xa_ring.write != g_audio.xa_ring.read;
        EXPECT_EQ(decoded, mask != 0);
        EXPECT_EQ(mem_read32(PCL_B + 24), mask ? 0u : 2304u);
        EXPECT_EQ(mem_read8(PCB + 1), 0x64u);
    }
}

// Channels 16-31 carry video and data, never audio: an audio sector of
// channel 17 reaches neither the decoder (whatever the audio mask) nor a
// list (the audio lists have 16 entries), while data of the same channel
// fills its list.
TEST_F(CdPlay, AudioOfChannelsFrom16IsDropped) {
    const int high = cdfm_open("RT/high");
    ASSERT_GE(high, 0);
    pcb(1u << 17, 10, 0xFFFF);
    mem_write32(AUDIO_CIL + 4 * 17, PCL_B);
    pcl(PCL_B, BUF_B, 4, 0, 0);
    mem_write32(AUDIO_CIL + 4 * 1, PCL_B);  // where channel 17 would land in 16 entries
    mem_write32(DATA_CIL + 4 * 17, PCL_A);
    pcl(PCL_A, BUF_A, 4, 0, 0);
    cdfm_seek(u32(high), 0);
    g_cpu.a[0] = PCB;
    ASSERT_EQ(cdfm_ss_play(u32(high)), 0u);
    cdfm_play_step();
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 0u) << "decoded";
    EXPECT_EQ(mem_read32(PCL_B + 24), 0u) << "put into a list";
    EXPECT_EQ(mem_read8(PCB + 1), 0x64u) << "the sector was selected";
    cdfm_play_step();
    EXPECT_EQ(mem_read32(PCL_A + 24), 2048u);
    EXPECT_EQ(mem_read32(BUF_A), 1u);
}

// Each selected sector reduces the block's status byte to its bit 0; a
// sector of a channel not selected leaves it alone.
TEST_F(CdPlay, ASelectedSectorKeepsOnlyStatusBit0) {
    pcb(1, 10);
    mem_write32(VIDEO_CIL, PCL_A);
    pcl(PCL_A, BUF_A, 8, 0, 0);
    ASSERT_EQ(play(), 0u);
    struct Case {
        u8 before, after;
    };
    // Sectors 0-2 are channel 0 (selected), 3 and 4 channels 1 and 2 (not).
    const Case cases[] = {{0xFE, 0x00}, {0xFF, 0x01}, {0x81, 0x01}, {0xFE, 0xFE}, {0x7F, 0x7F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << int(c.before));
        mem_write8(PCB, c.before);
        cdfm_play_step();
        EXPECT_EQ(mem_read8(PCB), c.after);
    }
}

TEST_F(CdPlay, StreamsNoticeTheirEndOneStepLate) {
    // CD-DA past the file's end: three sectors, then the end.
    const int tune = cdfm_open("CDDA/tune");
    ASSERT_EQ(tune, 1);
    mem_write16(0x3000, 0x0001);  // byte 1 belongs to the sound maps: kept
    mem_write16(0x3002, 0x31);
    g_cpu.a[0] = 0x3000;
    g_cpu.d[2] = 10;
    ASSERT_EQ(cdfm_ss_cdda(u32(tune)), 0u);
    EXPECT_EQ(g_cdfm.cdda.end_sector, 3u);
    for (int i = 0; i < 3; i++) cdfm_play_step();
    EXPECT_TRUE(g_cdfm.cdda.active);
    EXPECT_EQ(mem_read16(0x3000), 0x0001u);
    EXPECT_EQ(cdfm_position(u32(tune)), 3u * 2048);
    EXPECT_EQ(g_audio.cdda_ring.write - g_audio.cdda_ring.read, 3u * 588);
    cdfm_play_step();
    EXPECT_FALSE(g_cdfm.cdda.active);
    EXPECT_EQ(mem_read16(0x3000), 0x0101u);
    EXPECT_EQ(signals(), std::vector<u32>{0x31});

    // A file whose sectors carry file number 0 while the directory says 1:
    // nothing is delivered, and the play ends one step after its last sector.
    const int stray = cdfm_open("RT/stray");
    ASSERT_EQ(stray, 2);
    clear_signals();
    pcb(1, 10);
    mem_write32(VIDEO_CIL, PCL_A);
    pcl(PCL_A, BUF_A, 4, 0, 0);
    g_cpu.a[0] = PCB;
    ASSERT_EQ(cdfm_ss_play(u32(stray)), 0u);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(mem_read32(PCL_A + 24), 0u);
    EXPECT_EQ(mem_read16(PCB), 0x0100u) << "status bit 0; submode never set";
    EXPECT_EQ(signals(), std::vector<u32>{0x55});
}

TEST_F(CdPlay, AbortStopsSilentlyAndASnapshotContinuesThePlay) {
    auto start = [&] {
        pcb(1 | 4, 10);
        mem_write32(VIDEO_CIL, PCL_A);
        pcl(PCL_A, BUF_A, 3, PCL_B, 0x21);
        pcl(PCL_B, BUF_B, 3, 0, 0x22);
        clear_signals();
        ASSERT_EQ(play(), 0u);
    };
    start();
    cdfm_play_step();
    cdfm_ss_abort(u32(film_));
    EXPECT_FALSE(g_cdfm.play.active);
    cdfm_play_step();
    EXPECT_EQ(mem_read8(PCB), 0u);
    EXPECT_EQ(signals(), std::vector<u32>{});

    // Uninterrupted run from sector 4 on, against one from a reloaded snapshot.
    start();
    for (int i = 0; i < 4; i++) cdfm_play_step();
    SerialStream s;
    state_stream_begin_save(&s);
    cdfm_serialize(&s);
    const std::vector<u8> memory(g_ram, g_ram + 0x30000);
    const std::vector<u32> before = signals();
    run();
    const std::vector<u8> straight(g_ram, g_ram + 0x30000);
    const std::vector<u32> straight_signals = signals();
    const u32 straight_position = cdfm_position(u32(film_));

    cdfm_init();
    std::memcpy(g_ram, memory.data(), memory.size());
    g_kernel.processes[0].queued_count = 0;
    state_stream_begin_load(&s);
    cdfm_serialize(&s);
    ASSERT_EQ(s.error, 0);
    state_stream_end_load(&s);
    state_stream_free(&s);
    ASSERT_TRUE(g_cdfm.play.active);
    run();
    EXPECT_TRUE(std::vector<u8>(g_ram, g_ram + 0x30000) == straight);
    std::vector<u32> resumed = before;
    const std::vector<u32> after = signals();
    resumed.insert(resumed.end(), after.begin(), after.end());
    EXPECT_EQ(resumed, straight_signals);
    EXPECT_EQ(cdfm_position(u32(film_)), straight_position);
}

}  // namespace
