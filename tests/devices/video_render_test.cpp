// Field rendering, decoders and compositor: the scenes of video_model.py (the
// reference model) replayed through the driver calls and compared pixel by
// pixel with the model's frames; then the field's other duties (line_event,
// the line signal, the frame hand-over, the state dump).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/log.h"
#include "runtime/os9/events.h"
#include "tests/devices/video_fixture.h"

namespace {

std::vector<u8> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// Reads the little-endian words of a scene file.
struct SceneReader {
    std::vector<u8> bytes;
    size_t pos = 0;
    bool ok() const { return pos + 4 <= bytes.size(); }
    u32 word() {
        if (!ok()) {
            pos = bytes.size() + 1;
            return 0;
        }
        const u32 v = u32{bytes[pos]} | u32{bytes[pos + 1]} << 8 | u32{bytes[pos + 2]} << 16 | u32{bytes[pos + 3]} << 24;
        pos += 4;
        return v;
    }
};

class VideoScene : public VideoTest {
protected:
    // Replays the scene; every rendered field's frame must equal the model's.
    void replay(const char* name) {
        const std::string path = std::string(SK_VIDEO_SCENES) + "/" + name + ".scene";
        SceneReader r{read_file(path)};
        ASSERT_GE(r.bytes.size(), 8u) << path;
        ASSERT_EQ(std::string(r.bytes.begin(), r.bytes.begin() + 4), "SKVS");
        r.pos = 4;
        int fields = 0;
        for (;;) {
            ASSERT_TRUE(r.ok()) << "scene ends without END";
            const u32 op = r.word();
            if (op == 0) break;
            switch (op) {
            case 1: {  // MEM
                const u32 address = r.word(), length = r.word();
                ASSERT_LE(r.pos + length, r.bytes.size());
                for (u32 i = 0; i < length; i++) mem_write8(address + i, r.bytes[r.pos + i]);
                r.pos += (length + 3) & ~3u;
                break;
            }
            case 2: {  // FCT
                const u32 id = r.word(), plane = r.word(), length = r.word();
                ASSERT_EQ(dc(0, plane, length, 0), 0u);
                ASSERT_EQ(g_cpu.d[0], id) << "lowest free FCT id";
                for (u32 i = 0; i < length; i++) ASSERT_EQ(dc(4, id, i, r.word()), 0u);
                break;
            }
            case 3: {  // LCT
                const u32 id = r.word(), plane = r.word(), guest_lines = r.word(), full = r.word();
                ASSERT_EQ(dc(6, plane, guest_lines, full), 0u);
                ASSERT_EQ(g_cpu.d[0], id) << "lowest free LCT id";
                const LctRecord* l = video_lct(static_cast<s32>(id));
                ASSERT_NE(l, nullptr);
                for (s32 line = 0; line < l->lines; line++)
                    for (u32 c = 0; c < 8; c++) {
                        const u32 ins = r.word();
                        if (ins != DC_NOP) {
                            ASSERT_EQ(dc(10, id, u32(line * (full ? 1 : 2)), c, ins), 0u);
                        }
                    }
                break;
            }
            case 4: {  // FLNK
                const u32 f = r.word(), l = r.word(), line = r.word();
                ASSERT_EQ(dc(12, f, l, line), 0u);
                break;
            }
            case 5: {  // LLNK
                const u32 l = r.word(), line = r.word(), t = r.word(), tline = r.word();
                ASSERT_EQ(dc(13, l, line, t, tline), 0u);
                break;
            }
            case 6: {  // EXEC
                const u32 a = r.word(), b = r.word();
                ASSERT_EQ(dc(14, a, b), 0u);
                break;
            }
            case 7:  // DEL
                ASSERT_EQ(dc(5, r.word()), 0u);
                break;
            case 8: {  // FIELD
                const u32 render = r.word(), has_frame = r.word();
                field(render != 0);
                if (has_frame) {
                    int wrong = 0;
                    for (int y = 0; y < FRAME_HEIGHT; y++)
                        for (int x = 0; x < FRAME_WIDTH; x++) {
                            const u32 want = r.word();
                            if (pixel(x, y) != want && wrong++ < 5)
                                ADD_FAILURE() << "field " << fields << " pixel (" << x << ", " << y << "): got "
                                              << std::hex << pixel(x, y) << ", model " << want;
                        }
                    ASSERT_EQ(wrong, 0) << "pixels that differ in field " << fields;
                }
                fields++;
                break;
            }
            case 9: {  // WRLI
                const u32 l = r.word(), line = r.word(), col = r.word(), ins = r.word();
                ASSERT_EQ(dc(10, l, line, col, ins), 0u);
                break;
            }
            default:
                FAIL() << "unknown scene step " << op;
            }
        }
        EXPECT_GT(fields, 0);
    }
};

// Scenes of video_model.py (kept in step with its SCENES).
TEST_F(VideoScene, ClutMethodsTransparencyKeysAndPlaneOrder) { replay("clut_methods"); }
TEST_F(VideoScene, Rgb555AndDyuv) { replay("rgb555_dyuv"); }
TEST_F(VideoScene, RunLengthLines) { replay("run_length"); }
TEST_F(VideoScene, LevelsWeightingRegionsMosaicAndBackdrop) { replay("compose"); }
TEST_F(VideoScene, EveryModeRegionFactorAndMosaicAcrossSpansAndPairs) { replay("compose_spans"); }
TEST_F(VideoScene, LinksRenderOffFieldsDeletedAndMissingPrograms) { replay("links"); }

using VideoField = VideoTest;

TEST_F(VideoField, WithoutExecRowsAreZeroLineEventIsSetAndTheFrameIsHandedOver) {
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) g_frame_buffer[i] = 0x123456;
    Os9Event* line_event = os9_event_by_name("line_event");
    ASSERT_NE(line_event, nullptr);
    line_event->value = 0;
    // The cursor is still drawn over the cleared rows.
    const u32 pattern = 0x8000;
    mem_write16(0x9000, pattern);
    gc(3, 0, 16u << 16 | 1, 1, 0x9000);
    gc(4, 0x80808080);
    gc(0, 10u << 16 | 20);
    gc(1);
    field(false);
    EXPECT_EQ(pixel(100, 100), 0u) << "rows are cleared whatever the RENDER switch";
    EXPECT_EQ(pixel(10, 10), 0u) << "no cursor without RENDER";
    EXPECT_EQ(line_event->value, 1);
    EXPECT_EQ(g_fake_frames.calls, 1);
    EXPECT_EQ(g_fake_frames.frame, g_frame_buffer);
    EXPECT_EQ(g_fake_frames.width, 768);
    EXPECT_EQ(g_fake_frames.height, 240);
    field(true);
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(g_video_field.field_count, 2u);
}

TEST_F(VideoField, LineSignalGoesOutOnceAfterTheArmedCountOfInterrupts) {
    Os9Process* p = catch_signals();
    ASSERT_NE(p, nullptr);
    // Plane A's FCT raises two display interrupts per field.
    ASSERT_EQ(dc(0, 0, 2), 0u);
    const u32 f = g_cpu.d[0];
    dc(4, f, 0, 0x60000000);
    dc(4, f, 1, 0x6F000000);
    dc(14, f, 0);
    struct Case {
        s16 count;       // D4 of the arming call
        int field_sent;  // the field (from 1) after which the signal is queued; 0 never (in 4 fields)
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 3}, Case{-1, 0}}) {
        SCOPED_TRACE(c.count);
        p->queued_count = 0;
        dc(17, 0x77, static_cast<u16>(c.count));
        int sent_at = 0;
        for (int i = 1; i <= 4; i++) {
            field();
            if (p->queued_count && !sent_at) sent_at = i;
        }
        EXPECT_EQ(sent_at, c.field_sent);
        EXPECT_LE(p->queued_count, 1u) << "sent once";
        if (p->queued_count) {
            EXPECT_EQ(p->signal_queue[0], 0x77u);
        }
    }
    // Released: nothing more.
    dc(17, 0x78, 0);
    dc(18);
    p->queued_count = 0;
    field();
    EXPECT_EQ(p->queued_count, 0u);
}

TEST_F(VideoField, StateDumpOfTheChosenFieldBeforeItsCursor) {
    ASSERT_EQ(dc(0, 1, 3), 0u);
    const u32 f = g_cpu.d[0];
    dc(4, f, 1, 0x80ABCDEF);
    ASSERT_EQ(dc(6, 1, 4, 1), 0u);
    const u32 l = g_cpu.d[0];
    dc(10, l, 2, 3, 0xD8000005);
    dc(12, f, l, 0);
    dc(14, 0, f);
    g_video_dump_field = 1;
    ::testing::internal::CaptureStderr();
    field();
    field();
    const std::string log = ::testing::internal::GetCapturedStderr();
    g_video_dump_field = -1;
    EXPECT_EQ(log.find("field 0"), std::string::npos) << log;
    EXPECT_NE(log.find("=== video state at field 1: exec 0 1 icm 000000 tcr 000000 porder 000000 backdrop 5"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" FCT 1 (plane 1, len 3, lct 1 line 0): 1:80abcdef\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  LCT 1 line 2: d8000005\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" CLUT bank 0: abcdef 000000"), std::string::npos) << log;
    EXPECT_NE(log.find(" plane 0: vsr 000000 ddr 000000 icf 63 transp 000000 mask 000000"), std::string::npos)
        << log;
}

// One line of plane A decoded from guest memory at LINE_AT and composed
// with plane B off over a black backdrop, with mixing on: the frame shows
// A's colour where A is opaque and black where it is transparent.
class VideoLine : public VideoTest {
protected:
    static constexpr u32 LINE_AT = 0x10000;

    static void line(u32 coding, u32 params, const std::vector<u8>& bytes, u32 dyuv_start = 0) {
        DisplayRegisters& d = g_video_regs.display;
        d.coding = coding;
        PlaneState& a = g_video_regs.plane[0];
        a.display_start = LINE_AT;
        a.display_params = params;
        a.dyuv_start = dyuv_start;
        g_video_field.window[0] = ReadWindow{};
        for (u32 i = 0; i < bytes.size(); i++) mem_write8(LINE_AT + i, bytes[i]);
        g_field_render = 1;
        video_decode_line(0);
    }
};

TEST_F(VideoLine, DecoderEdges) {
    g_video_regs.display.clut[1] = 0x111111;
    g_video_regs.display.clut[2] = 0x222222;

    // DYUV from Y 16, U 64, V 128 over the pairs 80 00: U goes 64 -> 192 ->
    // 64, so the first pixel of each pair takes the chroma half way, 128,
    // and is grey; the second takes U 192.
    std::vector<u8> dyuv;
    for (int i = 0; i < 192; i++) dyuv.insert(dyuv.end(), {0x80, 0x00});
    line(5, 0, dyuv, 0x104080);
    const DecodedLine& a = g_video_field.decoded[0];
    EXPECT_EQ(a.colour[0], 0x101010u) << "(64 + 192) / 2 = 128";
    EXPECT_EQ(a.colour[1], 0x101010u);
    EXPECT_EQ(a.colour[2], video_yuv_to_rgb(16, 192, 128));
    EXPECT_EQ(a.colour[4], 0x101010u) << "(192 + 64) / 2 = 128";

    // Run-length CLUT8: 200 pairs of colour 1, then a run of 200 of colour
    // 2 that only has room for 184: the rest is dropped, nothing past the
    // line's 768 colours is written, and the line ends after its 4 bytes.
    DecodedLine& b = g_video_field.decoded[1];
    std::memset(&b, 0x5A, sizeof b);
    line(1, 2, {0x81, 200, 0x82, 200});
    EXPECT_EQ(a.colour[399], 0x111111u);
    EXPECT_EQ(a.colour[400], 0x222222u);
    EXPECT_EQ(a.colour[767], 0x222222u);
    for (int x = 0; x < FRAME_WIDTH; x++) ASSERT_EQ(a.bit[x], 0) << "bit byte " << x << " written";
    EXPECT_EQ(b.colour[0], 0x5A5A5A5Au) << "plane B's line written";
    EXPECT_EQ(g_video_regs.plane[0].display_start, LINE_AT + 4);
}

TEST_F(VideoLine, TransparencyModesAgainstTheKey) {
    g_video_regs.display.clut[1] = 0xEBEBEB;  // white
    struct Case {
        u32 mode;
        u32 key;     // plane A's transparent colour
        u32 pixel;   // in the frame: white where A is opaque, the black backdrop where not
    };
    const Case cases[] = {
        {1, 0xEBEBEB, 0x000000},  // transparent where the key matches
        {1, 0x101010, 0xFFFFFF},
        {9, 0xEBEBEB, 0xFFFFFF},  // transparent where it does not
        {9, 0x101010, 0x000000},
        {9, 0xE8E8E8, 0xFFFFFF},  // the two low bits of each component are not compared
        {7, 0x101010, 0xFFFFFF},  // never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << std::hex << ", key " << c.key);
        g_video_regs.display.transparency = c.mode;
        g_video_regs.plane[0].transparent_colour = c.key;
        line(1, 0, std::vector<u8>(PLANE_SOURCE_WIDTH, 1));
        g_video_field.decoded[1].method = 0;
        video_compose_line(0);
        EXPECT_EQ(pixel(0, 0), c.pixel);
        EXPECT_EQ(pixel(767, 0), c.pixel);
    }
}

TEST_F(VideoField, YuvToRgbTakesGreenFromUnclampedRedAndBlue) {
    EXPECT_EQ(video_yuv_to_rgb(16, 128, 128), 0x101010u);
    // R = -47 and B = -93 before clamping make G = 260, clamped to 255.
    EXPECT_EQ(video_yuv_to_rgb(128, 0, 0), 0x00FF00u);
}

// The conversion works from tables and a reciprocal; every input must give
// what the formulas give with their divisions.
TEST_F(VideoField, YuvToRgbEqualsTheFormulasForEveryInput) {
    auto clamp = [](int c) { return static_cast<u32>(c < 0 ? 0 : c > 255 ? 255 : c); };
    int wrong = 0;
    for (int y = 0; y < 256; y++)
        for (int u = 0; u < 256; u++)
            for (int v = 0; v < 256; v++) {
                const int r = y + (v - 128) * 1371 / 1000;
                const int b = y + (u - 128) * 1733 / 1000;
                const int g = (y * 1000 - r * 299 - b * 114) / 587;
                const u32 want = clamp(r) << 16 | clamp(g) << 8 | clamp(b);
                if (video_yuv_to_rgb(y, u, v) != want && wrong++ < 5)
                    ADD_FAILURE() << "Y " << y << " U " << u << " V " << v << ": got " << std::hex
                                  << video_yuv_to_rgb(y, u, v) << ", formula " << want;
            }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
