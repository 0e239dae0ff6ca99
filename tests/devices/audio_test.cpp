// The audio device on synthetic input: the ADPCM group decoder, the two
// resamplers, the rings, the mixer with its attenuation, the field pump and
// the snapshot section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/audio_out.h"
#include "host/log.h"
#include "host/platform.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/device_status.h"
#include "runtime/os9/timer.h"

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        std::memset(g_ram, 0, GUEST_RAM_SIZE);
        g_cpu = GuestCpu{};
        g_headless = 1;
        g_field_audio_out = 1;
        g_log_level = LOG_NORMAL;
        audio_init();
    }

    // A map that plays `frames` from sample index `start`.
    static void play_frames(const std::vector<s16>& frames, s64 start = 0) {
        SoundMapPlayback& p = g_audio.playing;
        p.active = 1;
        p.map_id = 1;
        p.samples = frames;
        p.sample_count = s32(frames.size() / 2);
        p.start_sample = start;
    }

    // The frame the mixer makes of one map frame plus one CD-DA frame.
    static std::pair<int, int> mix_one(s16 map_l, s16 map_r, s16 cd_l, s16 cd_r) {
        play_frames({map_l, map_r});
        audio_ring_push(g_audio.cdda_ring, cd_l, cd_r);
        g_audio.field_count = 0;
        g_audio.mix_position = 0;
        audio_mix(1);
        EXPECT_EQ(g_audio.field_count, 1u);
        return {g_audio.field_frames[0], g_audio.field_frames[1]};
    }

    static u32 atten(u32 d3) {
        g_cpu.d[3] = d3;
        return audio_setstat(SS_SC);
    }
};

// A group whose every parameter byte is `parameters` and every data byte `data`.
std::vector<u8> group_of(u8 parameters, u8 data) {
    std::vector<u8> g(SOUND_GROUP_SIZE, data);
    std::memset(g.data(), parameters, 16);
    return g;
}

struct GroupCase {
    const char* what;
    u32 coding;
    u8 parameters;
    u8 data;
    AdpcmHistory history;
    s16 first;  // first left sample
};

TEST_F(Audio, GroupDecoderExactSamples) {
    const GroupCase cases[] = {
        {"8-bit 0x7F", 0x10, 0x00, 0x7F, {}, 32512},
        {"8-bit 0x80", 0x10, 0x00, 0x80, {}, -32768},
        {"4-bit nibble 8", 0x00, 0x00, 0x88, {}, -32768},
        {"4-bit nibble 8, range 12", 0x00, 0x0C, 0x88, {}, -8},
        {"4-bit nibble 7, range 15", 0x00, 0x0F, 0x77, {}, 0},
        {"filter 1, s1 1000", 0x00, 0x10, 0x00, {1000, 0, 0, 0}, 938},
        {"filter 2 clamps high", 0x10, 0x20, 0x7F, {32767, 0, 0, 0}, 32767},
        {"filter 3 clamps low", 0x10, 0x30, 0x80, {-32768, 0, 32767, 0}, -32768},
        {"filter 3, s1 -1000, s2 500", 0x00, 0x30, 0x00, {-1000, 0, 500, 0}, (98 * -1000 - 55 * 500 + 32) >> 6},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> g = group_of(c.parameters, c.data);
        AdpcmHistory h = c.history;
        s16 left[GROUP_FRAMES_MAX], right[GROUP_FRAMES_MAX];
        audio_adpcm_decode_group(g.data(), c.coding, &h, left, right);
        EXPECT_EQ(left[0], c.first);
        EXPECT_EQ(right[0], c.first) << "mono goes to both outputs";
    }
}

TEST_F(Audio, GroupFrameCountsAndStereoUnitOrder) {
    const struct { u32 coding; int frames; } counts[] = {
        {0x00, 224}, {0x10, 112}, {0x01, 112}, {0x11, 56}, {0x03, 224}, {0x30, 224}, {0x20, 224}};
    s16 left[GROUP_FRAMES_MAX], right[GROUP_FRAMES_MAX];
    for (auto c : counts) {
        AdpcmHistory h{};
        std::vector<u8> g = group_of(0, 0);
        EXPECT_EQ(audio_adpcm_decode_group(g.data(), c.coding, &h, left, right), c.frames) << c.coding;
    }
    // 4-bit stereo: low nibbles (even units) are left, high nibbles (odd units) right.
    std::vector<u8> g = group_of(0, 0x21);
    AdpcmHistory h{};
    ASSERT_EQ(audio_adpcm_decode_group(g.data(), 0x01, &h, left, right), 112);
    for (int i = 0; i < 112; i++) {
        ASSERT_EQ(left[i], 4096) << i;
        ASSERT_EQ(right[i], 8192) << i;
    }
    EXPECT_EQ(h.left1, 4096);
    EXPECT_EQ(h.right1, 8192);
    // 8-bit stereo: units 0 and 2 left, 1 and 3 right; unit 0's samples come first.
    for (int j = 0; j < 28; j++) {
        g[16 + 4 * j + 0] = 1;
        g[16 + 4 * j + 1] = 2;
        g[16 + 4 * j + 2] = 3;
        g[16 + 4 * j + 3] = 4;
    }
    h = AdpcmHistory{};
    ASSERT_EQ(audio_adpcm_decode_group(g.data(), 0x11, &h, left, right), 56);
    EXPECT_EQ(left[0], 256);
    EXPECT_EQ(left[28], 768);
    EXPECT_EQ(right[27], 512);
    EXPECT_EQ(right[55], 1024);
}

// A sound map record over groups written at `buffer`.
void put_map(u32 id, u32 coding, u32 groups, u32 buffer, u8 parameters, u8 data) {
    g_audio.maps[id] = SoundMapRecord{1, coding, groups, 0, buffer};
    for (u32 g = 0; g < groups; g++) {
        std::vector<u8> bytes = group_of(parameters, data);
        for (u32 b = 0; b < SOUND_GROUP_SIZE; b++) mem_write8(buffer + g * SOUND_GROUP_SIZE + b, bytes[b]);
    }
}

TEST_F(Audio, SoundMapResamplingCountsAndHeldEnd) {
    SoundMapPlayback map{};
    put_map(1, 0x00, 10, 0x20000, 0, 0x11);
    audio_sm_decode(&map, 1, 0);
    EXPECT_EQ(map.sample_count, 2613) << "2240 frames at 37.8 kHz";
    ASSERT_EQ(map.samples.size(), 2613u * 2);

    // One group of 8-bit stereo at 18.9 kHz: a ramp on the left, whose last
    // output frames hold the last input sample.
    put_map(2, 0x15, 1, 0x30000, 0, 0);
    for (int j = 0; j < 28; j++) {
        mem_write8(0x30000 + 16 + 4 * j + 0, u8(j));
        mem_write8(0x30000 + 16 + 4 * j + 2, u8(28 + j));
    }
    audio_sm_decode(&map, 2, 0);
    ASSERT_EQ(map.sample_count, 130);
    EXPECT_EQ(map.samples[0], 0);
    EXPECT_EQ(map.samples[2 * 1], s16(3 * 256 / 7)) << "p = 3/7 between 0 and 256, truncated";
    EXPECT_EQ(map.samples[2 * 129], 55 * 256);
}

TEST_F(Audio, SoundMapDecodeContinuesOrClearsItsHistory) {
    SoundMapPlayback map{};
    put_map(1, 0x10, 1, 0x20000, 0x10, 0x00);  // filter 1, zero data: decays from the history
    g_audio.sm_history = AdpcmHistory{1000, 0, 0, 0};
    audio_sm_decode(&map, 1, 1);
    EXPECT_EQ(map.samples[0], 938);
    g_audio.sm_history = AdpcmHistory{1000, 0, 0, 0};
    audio_sm_decode(&map, 1, 0);
    EXPECT_EQ(map.samples[0], 0);
}

std::vector<u8> xa_sector(u32 coding, u8 data) {
    std::vector<u8> s(2352, 0);
    s[XA_SECTOR_CODING] = u8(coding);
    for (u32 g = 0; g < XA_SECTOR_GROUPS; g++) {
        std::vector<u8> bytes = group_of(0, data);
        std::memcpy(&s[XA_SECTOR_DATA + g * SOUND_GROUP_SIZE], bytes.data(), bytes.size());
    }
    return s;
}

TEST_F(Audio, RealTimeSectorsResampleAsOneStream) {
    std::vector<u8> first = xa_sector(0x00, 0x11);   // 4-bit mono 37.8 kHz: 4032 frames of 4096
    std::vector<u8> second = xa_sector(0x00, 0x22);  // then 8192
    audio_xa_sector(first.data());
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 4705u);
    const double carried = g_audio.resampler.position;
    EXPECT_NEAR(carried, 6.0 / 7.0, 1e-6);
    EXPECT_EQ(g_audio.resampler.last_left, 4096);
    // The first frame is interpolated from the carried 0 at position 0.
    EXPECT_EQ(g_audio.xa_ring.frames[0], 0);
    audio_xa_sector(second.data());
    const u32 at = 4705;
    EXPECT_EQ(g_audio.xa_ring.frames[2 * at], s16(4096 + 4096 * carried))
        << "the next sector starts between the last sample before it and its own first";
    EXPECT_EQ(g_audio.xa_ring.frames[2 * at + 1], s16(4096 + 4096 * carried));

    // 18.9 kHz 8-bit stereo: 18 x 56 frames give 7/3 as many.
    audio_init();
    std::vector<u8> low = xa_sector(0x15, 0x01);
    audio_xa_sector(low.data());
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 2352u);
}

// The decoder only ever carries a position in [0, 1); any other (a damaged
// state) starts the sector from its first frame instead of indexing outside
// its input.
TEST_F(Audio, ASectorFromAPositionOutsideItsRangeStartsAtItsFirstFrame) {
    const std::vector<u8> sector = xa_sector(0x00, 0x11);
    audio_xa_sector(sector.data());
    const std::vector<s16> want(g_audio.xa_ring.frames.begin(), g_audio.xa_ring.frames.begin() + 2 * 4705);
    for (double position : {-3.0, -2e6, -1e12, 1.0, 5000.0, std::nan(""), -HUGE_VAL, HUGE_VAL}) {
        SCOPED_TRACE(position);
        audio_init();
        g_audio.resampler.position = position;
        audio_xa_sector(sector.data());
        ASSERT_EQ(audio_ring_backlog(g_audio.xa_ring), 4705u);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), g_audio.xa_ring.frames.begin()));
    }
}

// Sample indices and the time of a map's end stay exact up to the counter's
// limit, where time x 44,100 no longer fits 64 bits.
TEST_F(Audio, SampleIndicesHoldUpToTheCountersLimit) {
    for (s64 t : {s64{0}, s64{66'666}, s64{3'999'999}, s64{4'000'000}, (s64{1} << 61) + 12'345, TIME_LOAD_LIMIT - 1}) {
        SCOPED_TRACE(t);
        const s64 sample = audio_sample_of(t);
        EXPECT_EQ(sample, s64(__int128{t} * AUDIO_RATE / COUNTS_PER_SECOND));
        // A map ending at that sample ends at the first time that reaches it.
        play_frames({1, 1}, sample - 1);
        const s64 end = audio_next_sm_end();
        EXPECT_GE(audio_sample_of(end), sample);
        if (end > 0) {
            EXPECT_LT(audio_sample_of(end - 1), sample);
        }
    }
}

TEST_F(Audio, AFullRingDropsFramesButThePositionAdvances) {
    std::vector<u8> s = xa_sector(0x00, 0x11);
    audio_xa_sector(s.data());
    const double free_position = g_audio.resampler.position;

    audio_init();
    AudioRing& ring = g_audio.xa_ring;
    ring.read = 0;
    ring.write = ring.size - 101;  // room for 100 more
    audio_xa_sector(s.data());
    EXPECT_EQ(audio_ring_backlog(ring), ring.size - 1);
    EXPECT_EQ(g_audio.resampler.position, free_position);
    EXPECT_FALSE(audio_ring_push(ring, 1, 1));

    // CD-DA: 588 little-endian frames in order, the ones that do not fit lost.
    audio_init();
    std::vector<u8> cd(2352);
    for (u32 k = 0; k < 588; k++) {
        cd[4 * k] = u8(k);
        cd[4 * k + 1] = u8(k >> 8);
        cd[4 * k + 2] = 0xFF;
        cd[4 * k + 3] = 0xFF;
    }
    g_audio.cdda_ring.write = g_audio.cdda_ring.size - 11;
    audio_cdda_sector(cd.data());
    EXPECT_EQ(audio_ring_backlog(g_audio.cdda_ring), g_audio.cdda_ring.size - 1);
    const u32 last = g_audio.cdda_ring.size - 2;
    EXPECT_EQ(g_audio.cdda_ring.frames[2 * last], 9);
    EXPECT_EQ(g_audio.cdda_ring.frames[2 * last + 1], -1);
}

TEST_F(Audio, AttenuationMatrixAndClamping) {
    struct Case {
        const char* what;
        u32 d3;  // 0xFFFFFFFF: the default left in place
        s16 map_l, map_r, cd_l, cd_r;
        int left, right;
    };
    const Case cases[] = {
        {"default passes through", 0xFFFFFFFF, 1000, -2000, 0, 0, 1000, -2000},
        {"all four paths at full level", 0x00000000, 1000, -2000, 0, 0, -1000, -1000},
        {"30000 + 30000 clamps", 0xFFFFFFFF, 30000, -30000, 30000, -30000, 32767, -32768},
        {"gain of 6: 10^-0.3", 0xFF06FF00, 10000, 0, 0, 0, 5011, 0},
        {"127 is nearly silent", 0xFF7FFF00, 32767, 0, 0, 0, 0, 0},
        {"128 and up silence", 0xFF80FF80, 30000, 30000, 0, 0, 0, 0},
        // A silenced path adds nothing at all, not even the little that would
        // lift a -1 from the other path to 0 (sums truncate toward zero).
        {"128 beside a -1 at full level", 0xFF8000FF, 30000, -1, 30000, 0, -1, 0},
        {"255 beside a -1 at full level", 0xFFFF00FF, 30000, -1, 30000, 0, -1, 0},
        {"swapped channels", 0x00FF00FF, 1000, -2000, 0, 0, -2000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio_init();
        if (c.d3 != 0xFFFFFFFF) {
            ASSERT_EQ(atten(c.d3), 0u);
        }
        auto [l, r] = mix_one(c.map_l, c.map_r, c.cd_l, c.cd_r);
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(r, c.right);
    }
    EXPECT_NEAR(std::pow(10.0, -6 / 20.0), 0.501, 0.001);
    // SC_Atten's byte order: left->left 16-23, left->right 24-31, right->right 0-7, right->left 8-15.
    atten(0x11223344);
    EXPECT_EQ(g_audio.atten[0], 0x22);
    EXPECT_EQ(g_audio.atten[1], 0x11);
    EXPECT_EQ(g_audio.atten[2], 0x44);
    EXPECT_EQ(g_audio.atten[3], 0x33);
}

TEST_F(Audio, SCAttenAppliesFromTheCurrentSampleOn) {
    play_frames(std::vector<s16>(200, 1000));
    g_cpu.time = 50 * COUNTS_PER_SECOND / AUDIO_RATE + 1;  // sample index 50
    ASSERT_EQ(atten(0x80808080), 0u);
    EXPECT_EQ(g_audio.mix_position, 50);
    audio_mix(100);
    EXPECT_EQ(g_audio.field_frames[2 * 49], 1000);
    EXPECT_EQ(g_audio.field_frames[2 * 50], 0);
}

// A mix position days behind the counter (a damaged state) catches up in
// the time the buffers take, with the rings drained and the buffer filled as
// mixing every sample would leave them.
TEST_F(Audio, AFarBehindMixPositionCatchesUpAtOnce) {
    for (int i = 0; i < 10; i++) audio_ring_push(g_audio.xa_ring, 7, 7);
    for (int i = 0; i < 10; i++) audio_ring_push(g_audio.cdda_ring, 1, 1);
    const s64 far = s64(AUDIO_RATE) * 86'400 * 30;
    audio_mix(far);
    EXPECT_EQ(g_audio.mix_position, far);
    EXPECT_EQ(g_audio.field_count, u32(FIELD_BUFFER_FRAMES));
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 0u);
    EXPECT_EQ(audio_ring_backlog(g_audio.cdda_ring), 0u);
    EXPECT_EQ(g_audio.field_frames[0], 8);
    EXPECT_EQ(g_audio.field_frames[2 * 10], 0);
}

TEST_F(Audio, AMapCoversTheXaStreamAndCddaIsAlwaysAdded) {
    for (int i = 0; i < 10; i++) audio_ring_push(g_audio.xa_ring, 100 + i, 0);
    for (int i = 0; i < 10; i++) audio_ring_push(g_audio.cdda_ring, 1, 1);
    play_frames({5000, 5000, 5000, 5000, 5000, 5000}, 2);  // samples 2, 3, 4
    audio_mix(8);
    const int want_left[8] = {101, 102, 5001, 5001, 5001, 103, 104, 105};
    for (int i = 0; i < 8; i++) EXPECT_EQ(g_audio.field_frames[2 * i], want_left[i]) << i;
    EXPECT_EQ(g_audio.mix_position, 8);
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 5u);
    EXPECT_EQ(audio_ring_backlog(g_audio.cdda_ring), 2u);
    // Not beyond the mix position: nothing.
    audio_mix(8);
    audio_mix(3);
    EXPECT_EQ(g_audio.field_count, 8u);
    // More than 8,192 frames between pumps: the excess is dropped, the sources used up.
    audio_mix(8 + FIELD_BUFFER_FRAMES);
    EXPECT_EQ(g_audio.field_count, FIELD_BUFFER_FRAMES);
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), 0u);
    EXPECT_EQ(g_audio.mix_position, 8 + s64(FIELD_BUFFER_FRAMES));
}

struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const char* name) : path(std::filesystem::temp_directory_path() / name) {}
    ~TempFile() { std::filesystem::remove(path); }
};

TEST_F(Audio, FieldPumpHandsOverOnlyWithAudioOut) {
    TempFile wav("sk_audio_pump_test.wav");
    host_wav_open(wav.path.string().c_str());
    // Backlogs above 0.5 s are cut at the pump.
    for (u32 i = 0; i < 30'000; i++) audio_ring_push(g_audio.xa_ring, 7, 7);
    g_cpu.time = FIELD_COUNTS;
    audio_field_pump();
    EXPECT_EQ(g_audio.mix_position, 734);
    EXPECT_EQ(host_wav_frames(), 734u);
    EXPECT_EQ(g_audio.field_count, 0u);
    EXPECT_EQ(audio_ring_backlog(g_audio.xa_ring), RING_BACKLOG_MAX - 734);

    g_field_audio_out = 0;
    g_cpu.time = 2 * FIELD_COUNTS;
    audio_field_pump();
    EXPECT_EQ(g_audio.mix_position, 1469) << "the mix position advances with AUDIO OUT off";
    EXPECT_EQ(host_wav_frames(), 734u);
    EXPECT_EQ(g_audio.field_count, 0u);

    // Empty sources give silence frames, not an empty hand-over.
    audio_init();
    g_field_audio_out = 1;
    g_audio.mix_position = 1469;
    g_cpu.time = 3 * FIELD_COUNTS;
    audio_field_pump();
    EXPECT_EQ(host_wav_frames(), 734u + 735u);
    host_wav_close();
    std::ifstream in(wav.path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 4 * (734 + 735));
    EXPECT_EQ(bytes[44], 7);
    for (size_t i = 44 + 4 * 734; i < bytes.size(); i++) ASSERT_EQ(bytes[i], 0) << i;
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// A device in the middle of things: wrapped rings, a playing map, a queued
// one, waiting frames and a changed matrix.
void busy_device() {
    audio_init();
    AudioState& a = g_audio;
    a.xa_ring.read = a.xa_ring.write = a.xa_ring.size - 3;
    for (int i = 0; i < 9; i++) audio_ring_push(a.xa_ring, i, -i);
    for (int i = 0; i < 5; i++) audio_ring_push(a.cdda_ring, 10 * i, 1);
    a.resampler = XaResampler{0.25, 11, -11};
    a.xa_history = AdpcmHistory{1, 2, 3, 4};
    a.sm_history = AdpcmHistory{5, 6, 7, 8};
    a.maps[3] = SoundMapRecord{1, 0x11, 2, 0x150000, 0x150030};
    a.playing.active = 1;
    a.playing.map_id = 3;
    a.playing.status_block = 0x20000;
    // The map's whole decoded length, as SM_Out leaves it.
    a.playing.sample_count = s32(audio_sm_frame_count(2, 0x11));
    a.playing.samples.assign(size_t(a.playing.sample_count) * 2, 0);
    for (size_t i = 0; i < a.playing.samples.size(); i++) a.playing.samples[i] = s16(300 + i);
    a.playing.start_sample = 40;
    a.playing.pid = 2;
    a.queued = SoundMapPlayback{1, 3, 0x20010, {}, 0, 0, 1};
    a.mix_position = 38;
    a.atten[1] = 7;
    a.field_frames[0] = 99;
    a.field_count = 1;
}

std::vector<s16> mixed_after(s64 target) {
    audio_mix(target);
    return std::vector<s16>(g_audio.field_frames.begin(), g_audio.field_frames.begin() + 2 * g_audio.field_count);
}

// The section of a fresh device: with empty rings and a playing map of no
// frames, its 820 bytes hold every field at a fixed offset.
std::vector<u8> fresh_section() {
    audio_init();
    SerialStream s;
    state_stream_begin_save(&s);
    audio_serialize(&s);
    std::vector<u8> bytes(s.data, s.data + s.size);
    state_stream_free(&s);
    return bytes;
}

// Loads `bytes` as the audio section; returns the stream's error flag.
int load_section(const std::vector<u8>& bytes) {
    SerialStream s;
    state_stream_begin_save(&s);
    state_stream_io(&s, const_cast<u8*>(bytes.data()), bytes.size());
    state_stream_begin_load(&s);
    g_log_mute = 1;
    audio_serialize(&s);
    g_log_mute = 0;
    state_stream_end_load(&s);
    const int error = s.error;
    state_stream_free(&s);
    return error;
}

TEST_F(Audio, SnapshotRestoresTheSameOutput) {
    busy_device();
    SerialStream s;
    state_stream_begin_save(&s);
    audio_serialize(&s);
    ASSERT_EQ(s.error, 0);
    const std::vector<s16> want = mixed_after(50);

    audio_init();
    state_stream_begin_load(&s);
    audio_serialize(&s);
    ASSERT_EQ(s.error, 0);
    EXPECT_EQ(s.read_pos, s.size);
    state_stream_end_load(&s);
    EXPECT_EQ(g_audio.xa_ring.read, 0u);
    EXPECT_EQ(g_audio.xa_ring.write, 9u);
    EXPECT_EQ(g_audio.queued.status_block, 0x20010u);
    EXPECT_EQ(g_audio.atten[1], 7);
    EXPECT_EQ(mixed_after(50), want);
    state_stream_free(&s);
}

TEST_F(Audio, ADamagedSnapshotLeavesTheDeviceUntouched) {
    const std::vector<u8> good = fresh_section();
    ASSERT_EQ(good.size(), 820u);
    // The section with `count` bytes at `offset` replaced by `bytes`.
    auto patched = [&good](u64 offset, u64 count, const std::vector<u8>& bytes) {
        std::vector<u8> out(good.begin(), good.begin() + offset);
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.insert(out.end(), good.begin() + std::min<u64>(offset + count, good.size()), good.end());
        return out;
    };
    auto le32 = [](u32 v) { return std::vector<u8>{u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)}; };
    // A backlog of the ring's full size with all its frames there: a ring
    // holds one frame less.
    std::vector<u8> full_ring = le32(XA_RING_FRAMES);
    full_ring.resize(4 + size_t(XA_RING_FRAMES) * 4);
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    };
    const Case cases[] = {
        {"XA backlog of the ring's size", patched(0, 4, full_ring)},
        {"CD-DA backlog beyond it", patched(4, 4, le32(0xFFFFFFFF))},
        {"map record with more than 65,535 groups", patched(40 + 20 * 5 + 8, 4, le32(0x10000))},
        {"playing map id 32", patched(680 + 4, 4, le32(32))},
        {"negative sample count", patched(680 + 24, 4, le32(0x80000000))},
        {"sample count above any map", patched(680 + 24, 4, le32(u32(SOUND_MAP_FRAMES_MAX + 1)))},
        {"queued map id 40", patched(728 + 4, 4, le32(40))},
        {"more than 8,192 waiting frames", patched(816, 4, le32(FIELD_BUFFER_FRAMES + 1))},
        {"cut short", patched(818, 2, {})},
    };
    busy_device();
    const std::vector<s16> want = mixed_after(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        busy_device();
        EXPECT_EQ(load_section(c.bytes), 1);
        EXPECT_EQ(mixed_after(50), want);
    }
    // The largest sample count is accepted.
    EXPECT_EQ(SOUND_MAP_FRAMES_MAX, 34'252'960);
}

// Every field of the section at the edge of what the device can hold loads;
// one step past it is refused and the device stays as it was. Offsets in
// the section of a fresh device (empty rings, no map decoded).
TEST_F(Audio, FieldsAtTheirLimitsLoadAndOnePastAreRefused) {
    const std::vector<u8> fresh = fresh_section();
    ASSERT_EQ(fresh.size(), 820u);

    using Bytes = std::vector<u8>;
    auto le = [](u64 v, int n) {
        Bytes b;
        for (int i = 0; i < n; i++) b.push_back(i < 8 ? u8(v >> (8 * i)) : 0);
        return b;
    };
    auto f64 = [&le](double d) {
        u64 bits;
        std::memcpy(&bits, &d, 8);
        return le(bits, 8);
    };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    constexpr u64 POSITION = 8, ZERO = 20, XA_HISTORY = 24, MAPS = 40, PLAYING = 680, QUEUED = 728,
                  SM_HISTORY = 776, MIX = 792, ATTEN = 800;
    const s64 window = 176'400;  // 4 s of samples around the counter's (0 here)
    struct Row {
        const char* what;
        u64 offset;
        Bytes limit;  // loads (empty: no such edge)
        Bytes past;   // refused
    };
    const Bytes record_free = cat({le(0, 4), le(0, 4), le(0, 4), le(0, 4), le(0, 4)});
    const Row rows[] = {
        {"resampler position", POSITION, f64(std::nextafter(1.0, 0.0)), f64(1.0)},
        {"resampler position below 0", POSITION, f64(0.0), f64(-1e12)},
        {"resampler position NaN", POSITION, {}, f64(std::nan(""))},
        {"resampler zero word", ZERO, le(0, 4), le(1, 4)},
        {"XA history high", XA_HISTORY, le(32767, 4), le(32768, 4)},
        {"XA history low", XA_HISTORY + 12, le(u32(-32768), 4), le(u32(-32769), 4)},
        {"map history", SM_HISTORY + 4, le(u32(-32768), 4), le(u32(INT32_MIN), 4)},
        {"map record coding", MAPS + 20,
         cat({le(1, 4), le(0xFF, 4), le(0xFFFF, 4), le(0xFFFFFF, 4), le(0xFFFFFF, 4)}),
         cat({le(1, 4), le(0x100, 4), le(0xFFFF, 4), le(0xFFFFFF, 4), le(0xFFFFFF, 4)})},
        {"map record buffer", MAPS + 20, cat({le(1, 4), le(0, 4), le(0, 4), le(0, 4), le(0, 4)}),
         cat({le(1, 4), le(0, 4), le(0, 4), le(0, 4), le(0x1000000, 4)})},
        {"record 0 in use", MAPS, record_free, cat({le(1, 4), le(0, 16)})},
        {"free record with a buffer", MAPS + 40, record_free, cat({le(0, 16), le(0x150000, 4)})},
        {"playing a map not in use", PLAYING, le(0, 8), cat({le(1, 4), le(2, 4)})},
        {"queued without one playing", QUEUED, le(0, 8), cat({le(1, 4), le(2, 4)})},
        {"queued map with a length", QUEUED + 24, le(0, 4), le(1, 4)},
        {"queued map with a start", QUEUED + 32, le(0, 8), le(1, 8)},
        {"mix position ahead", MIX, le(u64(window), 8), le(u64(window + 1), 8)},
        {"mix position behind", MIX, le(u64(-window), 8), le(u64(-window - 1), 8)},
        {"attenuation high", ATTEN + 4, le(255, 4), le(256, 4)},
        {"attenuation low", ATTEN + 12, le(0, 4), le(u32(-1), 4)},
        {"attenuation INT_MIN", ATTEN, {}, le(u32(INT32_MIN), 4)},
    };
    busy_device();
    const std::vector<s16> want = mixed_after(50);
    for (const Row& r : rows) {
        for (const Bytes* bytes : {&r.limit, &r.past}) {
            if (bytes->empty()) continue;
            const bool loads = bytes == &r.limit;
            SCOPED_TRACE(std::string(r.what) + (loads ? " at its limit" : " past it"));
            Bytes section = fresh;
            std::copy(bytes->begin(), bytes->end(), section.begin() + r.offset);
            busy_device();
            EXPECT_EQ(load_section(section), loads ? 0 : 1);
            if (!loads) {
                EXPECT_EQ(mixed_after(50), want) << "the device as it was";
            }
        }
    }
}

// The caps hold on their own: a count one above its cap is refused even
// when the section goes on to hold every frame the count promises.
TEST_F(Audio, ASnapshotCountAboveItsCapIsRefusedWithAllItsFrames) {
    SerialStream s;
    state_stream_begin_save(&s);
    audio_serialize(&s);
    ASSERT_EQ(s.size, 820u);
    const std::vector<u8> good(s.data, s.data + s.size);
    state_stream_free(&s);
    constexpr u64 SAMPLE_COUNT_AT = 680 + 24, SAMPLES_AT = 680 + 48, FIELD_COUNT_AT = 816;
    struct Case {
        const char* what;
        u64 at;     // the count's offset
        u64 count;  // written there; count x 4 zero bytes follow the count's record
        u64 gap;    // bytes from the count to the frames
    };
    const Case cases[] = {
        {"waiting frames 8,193", FIELD_COUNT_AT, FIELD_BUFFER_FRAMES + 1, 4},
        {"waiting frames 8,192", FIELD_COUNT_AT, FIELD_BUFFER_FRAMES, 4},
        {"sample count one above the largest map", SAMPLE_COUNT_AT, SOUND_MAP_FRAMES_MAX + 1,
         SAMPLES_AT - SAMPLE_COUNT_AT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio_init();
        // Zeroed by calloc, the frames cost no memory until they are read.
        const u64 frames = c.count * 4, size = good.size() + frames;
        SerialStream bad;
        bad.data = static_cast<u8*>(std::calloc(size, 1));
        ASSERT_NE(bad.data, nullptr);
        bad.size = bad.capacity = size;
        const u64 split = c.at + c.gap;
        std::memcpy(bad.data, good.data(), split);
        std::memcpy(bad.data + split + frames, good.data() + split, good.size() - split);
        for (int i = 0; i < 4; i++) bad.data[c.at + i] = static_cast<u8>(c.count >> (8 * i));
        state_stream_begin_load(&bad);
        audio_serialize(&bad);
        const bool within = c.count == FIELD_BUFFER_FRAMES;
        EXPECT_EQ(bad.error, within ? 0 : 1);
        EXPECT_EQ(g_audio.field_count, within ? FIELD_BUFFER_FRAMES : 0u);
        state_stream_end_load(&bad);
        state_stream_free(&bad);
    }
}

}  // namespace
