// The video section of a snapshot: a load brings back what a save wrote (the
// next field renders the same), and a damaged section is refused without
// touching the live device.
#include <cstddef>
#include <cstring>
#include <vector>

#include "host/serial_stream.h"
#include "tests/devices/video_fixture.h"

namespace {

class VideoState : public VideoTest {
protected:
    SerialStream stream_;

    void TearDown() override {
        state_stream_free(&stream_);
        VideoTest::TearDown();
    }

    // One FCT (id 1, length 2) linked to one LCT (id 1, 3 lines), a CLUT8
    // picture on plane A, the cursor and the pointer.
    static void build() {
        for (u32 i = 0; i < 384 * 240; i++) mem_write8(0x200000 + i, static_cast<u8>(i * 7));
        dc(0, 0, 2);
        dc(4, 1, 0, 0xC0000001);
        dc(4, 1, 1, 0x40200000);
        dc(6, 0, 3, 1);
        dc(10, 1, 1, 2, 0x80EBEBEB);
        dc(10, 1, 2, 0, 0xC3000001);
        dc(12, 1, 1, 0);
        dc(14, 1, 0);
        dc(17, 9, 3);
        for (u32 i = 1; i < 256; i += 3) video_exec_instruction(0, (0x80 + (i & 63)) << 24 | (i * 0x010203));
        gc(4, 0x80800000);
        gc(0, 100u << 16 | 50);
        gc(1);
        g_pointer.x = 17;
    }

    std::vector<u8> saved() {
        state_stream_begin_save(&stream_);
        video_serialize(&stream_);
        EXPECT_EQ(stream_.error, 0);
        return std::vector<u8>(stream_.data, stream_.data + stream_.size);
    }

    // Loads `bytes`; returns the stream's error flag.
    int load(const std::vector<u8>& bytes) {
        state_stream_begin_save(&stream_);
        state_stream_io(&stream_, const_cast<u8*>(bytes.data()), bytes.size());
        state_stream_begin_load(&stream_);
        video_serialize(&stream_);
        const int error = stream_.error;
        state_stream_end_load(&stream_);
        return error;
    }

    static std::vector<u32> frame() { return std::vector<u32>(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT); }
};

// Offsets in the section of the state build() makes.
constexpr size_t FCT1 = 32;                         // FCT slot 1's record
constexpr size_t LCT0 = 32 * 32 + 3 * 4;            // after the FCTs and FCT 1's 3 instructions
constexpr size_t LCT1 = LCT0 + 24;
constexpr size_t SIGNAL = LCT0 + 64 * 24 + 3 * 32;  // after the LCTs and LCT 1's lines
constexpr size_t REGS = SIGNAL + 24;
constexpr size_t CURSOR = REGS + sizeof(VideoRegisters);
constexpr size_t SECTION = CURSOR + sizeof(CursorState) + 28;

TEST_F(VideoState, ALoadedSectionRendersTheSameNextField) {
    build();
    field();
    const std::vector<u8> snapshot = saved();
    ASSERT_EQ(snapshot.size(), SECTION);
    field();
    const std::vector<u32> expected = frame();

    // Change everything the section holds, then load.
    dc(5, 1);
    dc(11, 1);
    dc(0, 1, 40);
    dc(14, 0, 0);
    video_exec_instruction(0, 0x80000000);
    gc(2);
    g_pointer.x = 3;
    field();
    ASSERT_EQ(load(snapshot), 0);
    EXPECT_EQ(saved(), snapshot);
    field();
    EXPECT_TRUE(frame() == expected) << "the field after the load";
    EXPECT_EQ(g_video_field.field_count, 2u) << "the count came back with the section";
}

TEST_F(VideoState, DamagedSectionsAreRefusedAndChangeNothing) {
    build();
    field();
    const std::vector<u8> good = saved();
    ASSERT_EQ(good.size(), SECTION);
    auto put32 = [](std::vector<u8>& b, size_t at, u32 v) { std::memcpy(b.data() + at, &v, 4); };
    struct Case {
        const char* what;
        size_t at;
        u32 value;
    };
    const Case cases[] = {
        {"negative FCT length", FCT1 + 8, 0xFFFFFFFF},
        {"FCT length beyond 32,767", FCT1 + 8, 40000},
        {"FCT in-use flag 2", FCT1, 2},
        {"FCT link to LCT 64", FCT1 + 24, 64},
        {"negative LCT lines", LCT1 + 8, 0x80000000},
        {"LCT lines beyond 32,767", LCT1 + 8, 0x7FFFFFFF},
        {"plane A's CLUT bank 4", REGS + offsetof(VideoRegisters, plane) + offsetof(PlaneState, clut_bank), 4},
        {"cursor rows 33", CURSOR + offsetof(CursorState, rows), 33},
        {"cursor x beyond 16 bits", CURSOR + offsetof(CursorState, x), 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> bad = good;
        put32(bad, c.at, c.value);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(load(bad), 1);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved(), good) << "the live device is untouched";
    }
    // A section cut short anywhere.
    for (size_t cut : {size_t{0}, FCT1 + 40, LCT1 + 30, SIGNAL + 4, SECTION - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(load(std::vector<u8>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), 1);
        EXPECT_EQ(saved(), good);
    }
}

}  // namespace
