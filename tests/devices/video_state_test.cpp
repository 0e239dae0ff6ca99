// The video section of a snapshot: a load brings back what a save wrote (the
// next field renders the same), and a damaged section is refused without
// touching the live device.
#include <cstddef>
#include <cstring>
#include <string>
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

// The pair a DC_Exec replaced comes back with the section, signs and all:
// deleting the running FCT after a load gives the display back to it.
TEST_F(VideoState, ThePairADCExecReplacedIsKept) {
    build();
    ASSERT_EQ(dc(0, 1, 2), 0u);  // FCT 2
    ASSERT_EQ(dc(14, 1, 0xFFFF), 0u);  // plane B names none with -1
    ASSERT_EQ(dc(14, 2, 0), 0u);
    const std::vector<u8> snapshot = saved();
    video_driver_reset();
    ASSERT_EQ(load(snapshot), 0);
    ASSERT_EQ(dc(5, 2), 0u);
    EXPECT_EQ(g_video_driver.exec_fct[0], 1);
    EXPECT_EQ(g_video_driver.exec_fct[1], -1);
}

// Every field at the edge of what the driver and the instructions can put
// there loads; one step past it is refused and the live device stays as it
// was. (Lengths and line counts that size the arrays after them can only be
// tried past their edge.)
TEST_F(VideoState, FieldsAtTheirLimitsLoadAndOnePastAreRefused) {
    build();
    field();
    const std::vector<u8> good = saved();
    ASSERT_EQ(good.size(), SECTION);
    auto put32 = [](std::vector<u8>& b, size_t at, u32 v) { std::memcpy(b.data() + at, &v, 4); };
    constexpr size_t FCT1_END = FCT1 + 32 + 2 * 4;  // the word behind FCT 1's two instructions
    constexpr size_t FCT2 = FCT1 + 32 + 3 * 4;
    constexpr size_t PLANE_A = REGS + offsetof(VideoRegisters, plane);
    constexpr size_t DISPLAY = REGS + offsetof(VideoRegisters, display);
    constexpr size_t POINTER = CURSOR + sizeof(CursorState);
    constexpr u32 NONE = 0xDEADBEEF;  // no edge that loads
    struct Row {
        const char* what;
        size_t at;
        u32 limit;  // loads
        u32 past;   // refused
    };
    const auto neg = [](s32 v) { return static_cast<u32>(v); };
    const Row rows[] = {
        {"FCT in-use flag", FCT1, 1, 2},
        {"FCT plane", FCT1 + 4, 1, 2},
        {"FCT length", FCT1 + 8, NONE, 40000},
        {"negative FCT length", FCT1 + 8, NONE, 0xFFFFFFFF},
        {"FCT attribute", FCT1 + 12, 0xFF, 0x100},
        {"FCT reserved word", FCT1 + 16, 0, 1},
        {"FCT link", FCT1 + 24, 63, 64},
        {"FCT link line", FCT1 + 28, 32767, 32768},
        {"FCT negative link line", FCT1 + 28, neg(-32768), neg(-32769)},
        {"FCT end word", FCT1_END, 0, 1},
        {"free FCT with a plane", FCT2 + 4, 0, 1},
        {"LCT plane", LCT1 + 4, 1, 2},
        {"negative LCT lines", LCT1 + 8, NONE, 0x80000000},
        {"LCT lines beyond 32,767", LCT1 + 8, NONE, 0x7FFFFFFF},
        {"LCT resolution byte", LCT1 + 12, 0xFF, 0x100},
        {"DC_Exec id A", SIGNAL, 32767, 32768},
        {"DC_Exec id B", SIGNAL + 4, neg(-32768), neg(-32769)},
        {"line signal code", SIGNAL + 8, 0xFFFF, 0x10000},
        {"line countdown", SIGNAL + 12, neg(-32768), neg(-32769)},
        {"line signal process", SIGNAL + 16, 0, neg(-1)},
        {"the pair DC_Exec replaced", SIGNAL + 20, 0xFFFFFFFF, NONE},
        {"CLUT entry", DISPLAY + 4 * 5, 0xFFFFFF, 0x1000000},
        {"coding methods", DISPLAY + offsetof(DisplayRegisters, coding), 0xFFFFFF, 0x1000000},
        {"transparency", DISPLAY + offsetof(DisplayRegisters, transparency), 0xFFFFFF, 0x1000000},
        {"plane order", DISPLAY + offsetof(DisplayRegisters, plane_order), 0xFFFFFF, 0x1000000},
        {"backdrop", DISPLAY + offsetof(DisplayRegisters, backdrop), 0xF, 0x10},
        {"region entry", DISPLAY + offsetof(DisplayRegisters, region) + 4 * 7, 0xFFFFFF, 0x1000000},
        {"display-start flag", PLANE_A + offsetof(PlaneState, start_loaded), 1, 2},
        {"display parameters", PLANE_A + offsetof(PlaneState, display_params), 0xFFFFFF, 0x1000000},
        {"contribution factor", PLANE_A + offsetof(PlaneState, factor), 63, 64},
        {"mosaic factor", PLANE_A + offsetof(PlaneState, mosaic_factor), 0xFF, 0x100},
        {"mosaic factor 2^30", PLANE_A + offsetof(PlaneState, mosaic_factor), NONE, 0x40000000},
        {"mosaic switch", PLANE_A + offsetof(PlaneState, mosaic_enable), 1, 2},
        {"transparent colour", PLANE_A + offsetof(PlaneState, transparent_colour), 0xFFFFFF, 0x1000000},
        {"mask colour", PLANE_A + 40 + offsetof(PlaneState, mask_colour), 0xFFFFFF, 0x1000000},
        {"DYUV start", PLANE_A + offsetof(PlaneState, dyuv_start), 0xFFFFFF, 0x1000000},
        {"CLUT bank", PLANE_A + offsetof(PlaneState, clut_bank), 3, 4},
        {"display interrupts", REGS + offsetof(VideoRegisters, interrupts), 0, neg(-1)},
        {"cursor shown", CURSOR + offsetof(CursorState, shown), 0, 2},
        {"cursor rows", CURSOR + offsetof(CursorState, rows), 32, 33},
        {"cursor x", CURSOR + offsetof(CursorState, x), 32767, 0x10000},
        {"cursor resolution", CURSOR + offsetof(CursorState, resolution), 0xFFFF, 0x10000},
        {"pointer x", POINTER + 4, 32767, 32768},
        {"pointer y", POINTER + 8, neg(-32768), neg(-32769)},
        {"pointer signal", POINTER + 12, 0xFFFF, 0x10000},
        {"pointer process", POINTER + 16, 0, neg(-1)},
        {"pointer button 1", POINTER + 20, 1, 2},
        {"pointer button 2", POINTER + 24, 0, neg(-1)},
    };
    for (const Row& r : rows) {
        for (const u32 value : {r.limit, r.past}) {
            if (value == NONE) continue;
            const bool loads = value == r.limit;
            SCOPED_TRACE(std::string(r.what) + (loads ? " at its limit" : " past it"));
            std::vector<u8> bytes = good;
            put32(bytes, r.at, value);
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(load(bytes), loads ? 0 : 1);
            ::testing::internal::GetCapturedStderr();
            if (loads)
                ASSERT_EQ(load(good), 0);
            else
                EXPECT_EQ(saved(), good) << "the live device is untouched";
        }
    }
    // A section cut short anywhere.
    for (size_t cut : {size_t{0}, FCT1 + 40, LCT1 + 30, SIGNAL + 4, SECTION - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(load(std::vector<u8>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), 1);
        EXPECT_EQ(saved(), good);
    }
}

}  // namespace
