// Audio output over a fake wave-out device that records the buffers handed to
// it and lets the test say when one has finished playing; the WAV recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "host/audio_out.h"
#include "host/platform.h"

namespace {

// The fake device: buffer areas as given at open, a done flag per buffer.
struct FakeWaveOut {
    bool opens = true;          // whether open succeeds
    unsigned char* area = nullptr;
    unsigned bytes = 0;
    bool done[WAVEOUT_BUFFERS] = {};
    std::vector<int> written;   // buffer indices in the order written
    std::vector<std::vector<s16>> contents;  // what each write carried
};
FakeWaveOut s_fake;

const WaveOutDevice FAKE_DEVICE = {
    [](int, unsigned char* area, int count, unsigned bytes) {
        if (!s_fake.opens) return false;
        s_fake.area = area;
        s_fake.bytes = bytes;
        for (int i = 0; i < count; i++) s_fake.done[i] = true;
        return true;
    },
    [](int index) { return s_fake.done[index]; },
    [](int index) {
        s_fake.done[index] = false;
        s_fake.written.push_back(index);
        const unsigned char* p = s_fake.area + size_t(index) * s_fake.bytes;
        std::vector<s16> frames(s_fake.bytes / 2);
        for (size_t i = 0; i < frames.size(); i++) frames[i] = s16(p[2 * i] | (p[2 * i + 1] << 8));
        s_fake.contents.push_back(frames);
    },
};

class AudioOut : public ::testing::Test {
protected:
    WaveOutDevice saved_device_ = g_waveout_device;
    int saved_headless_ = g_headless;

    void SetUp() override {
        s_fake = FakeWaveOut{};
        g_waveout_device = FAKE_DEVICE;
        g_headless = 0;
        host_audio_open(44'100);
        g_headless = saved_headless_;
    }
    void TearDown() override {
        g_waveout_device = saved_device_;
        g_headless = 1;
        host_audio_open(44'100);  // no device again
        g_headless = saved_headless_;
    }

    // `count` frames numbered from `first` (left = number, right = -number).
    static void submit(int first, int count) {
        std::vector<s16> frames;
        for (int i = 0; i < count; i++) {
            frames.push_back(s16(first + i));
            frames.push_back(s16(-(first + i)));
        }
        host_audio_submit(frames.data(), count);
    }
};

TEST_F(AudioOut, AFieldThatCrossesABufferEndSendsItAndGoesOnInTheNext) {
    submit(0, 735);
    EXPECT_TRUE(s_fake.written.empty());
    submit(735, 735);
    ASSERT_EQ(s_fake.written, (std::vector<int>{0}));
    submit(1470, 1000);
    submit(2470, 735);  // 470 fill buffer 1, 265 go on into buffer 2
    ASSERT_EQ(s_fake.written, (std::vector<int>{0, 1}));
    const std::vector<s16>& second = s_fake.contents[1];
    EXPECT_EQ(second[0], 1470);
    EXPECT_EQ(second[2 * 1469], 2939);
    EXPECT_EQ(second[2 * 1469 + 1], -2939);
    submit(3205, 1470 - 265);
    ASSERT_EQ(s_fake.written.size(), 3u);
    EXPECT_EQ(s_fake.contents[2][0], 2940) << "the rest of the crossing field opened buffer 2";
    EXPECT_EQ(s_fake.contents[2][2 * 1469], 4409);
}

TEST_F(AudioOut, TwelveBusyBuffersDropTheRestUntilTheOldestIsDone) {
    submit(0, 12 * 1470);
    EXPECT_EQ(s_fake.written.size(), 12u);
    submit(9000, 735);  // buffer 0 still plays: dropped
    EXPECT_EQ(s_fake.written.size(), 12u);
    s_fake.done[0] = true;
    submit(5000, 1470);
    ASSERT_EQ(s_fake.written.size(), 13u);
    EXPECT_EQ(s_fake.written.back(), 0);
    EXPECT_EQ(s_fake.contents.back()[0], 5000) << "the dropped frames left nothing behind";
    // Buffer 1 is still busy: dropped; once done it fills from fields in turn.
    submit(6000, 100);
    s_fake.done[1] = true;
    submit(7000, 100);
    submit(7100, 1370);
    ASSERT_EQ(s_fake.written.size(), 14u);
    EXPECT_EQ(s_fake.contents.back()[0], 7000);
    EXPECT_EQ(s_fake.contents.back()[2 * 100], 7100);
}

TEST_F(AudioOut, ADeviceThatDoesNotOpenLeavesTheRunSilent) {
    s_fake = FakeWaveOut{};
    s_fake.opens = false;
    g_headless = 0;
    testing::internal::CaptureStderr();
    host_audio_open(44'100);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("waveOutOpen failed; audio disabled"), std::string::npos);
    g_headless = saved_headless_;
    submit(0, 3000);
    EXPECT_TRUE(s_fake.written.empty());
}

std::vector<unsigned char> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {});
}

u32 le32(const std::vector<unsigned char>& b, size_t at) {
    return u32(b[at]) | u32(b[at + 1]) << 8 | u32(b[at + 2]) << 16 | u32(b[at + 3]) << 24;
}

TEST_F(AudioOut, TheWavHeaderIsWrittenAtCloseOverItsPlaceholder) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "sk_audio_out_test.wav";
    host_wav_open(path.string().c_str());
    EXPECT_EQ(read_file(path).size(), 44u);
    for (int i = 0; i < 60; i++) submit(i * 735, 735);
    submit(44'100, 0);
    host_wav_close();
    const std::vector<unsigned char> b = read_file(path);
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 44u + 44'100 * 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), 176'436u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le32(b, 20), 1u | 2u << 16);
    EXPECT_EQ(le32(b, 24), 44'100u);
    EXPECT_EQ(le32(b, 28), 176'400u);
    EXPECT_EQ(le32(b, 32), 4u | 16u << 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le32(b, 40), 176'400u);
    EXPECT_EQ(b[44 + 4 * 1000], 1000 & 0xFF);
    EXPECT_EQ(b[44 + 4 * 1000 + 2], u8(-1000 & 0xFF));
    // The recording took every frame though the device dropped most of them.
    EXPECT_EQ(s_fake.written.size(), 12u);
}

// A recording that cannot be made says so; the run goes on without it.
TEST_F(AudioOut, AWavPathInAMissingFolderIsLogged) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "sk_no_such_folder" / "a.wav";
    ::testing::internal::CaptureStderr();
    host_wav_open(path.string().c_str());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("--wav: cannot create " + path.string()), std::string::npos) << log;
    submit(0, 735);
    EXPECT_EQ(host_wav_frames(), 0u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AudioOut, ARecordingStopsWhereItsSizesWouldOverflow) {
    EXPECT_EQ(WAV_FRAMES_MAX, 1'073'741'814u);
    EXPECT_EQ(36ull + 4ull * WAV_FRAMES_MAX, 0xFFFFFFFFull - 3);
    EXPECT_EQ(host_wav_room(0, 735), 735u);
    EXPECT_EQ(host_wav_room(WAV_FRAMES_MAX - 100, 735), 100u);
    EXPECT_EQ(host_wav_room(WAV_FRAMES_MAX, 735), 0u);
}

// A recording 100 frames short of the limit takes 100 of the next field's
// frames, says so once, takes nothing more, and its header's sizes still
// fit in 32 bits.
TEST_F(AudioOut, ARecordingAtItsLimitTakesNoMoreFrames) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "sk_audio_out_limit.wav";
    host_wav_open(path.string().c_str());
    host_wav_skip(WAV_FRAMES_MAX - 100);
    testing::internal::CaptureStderr();
    submit(0, 735);
    submit(735, 735);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host_wav_frames(), WAV_FRAMES_MAX);
    host_wav_close();
    const std::vector<unsigned char> b = read_file(path);
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 44u + 100 * 4) << "the frames written";
    EXPECT_EQ(b[44 + 4 * 99], 99);
    EXPECT_EQ(le32(b, 40), WAV_FRAMES_MAX * 4);
    EXPECT_EQ(le32(b, 4), 36 + WAV_FRAMES_MAX * 4);
    const std::string line = "WAV recording reached the format's 4 GB limit; recording stops here";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said more than once";
}

}  // namespace
