// In-between pictures from the object system's own draws: a main module
// (m68k/object_frames.s) runs the collision, erase and handler passes once
// per game frame and shows the page just drawn every second field, on the
// real kernel, video device and sprite interpolation. The objects are a
// chain built by its builder, moving 6 pixels a game frame, drawn through
// the sprite banks and routines of the object bench's module
// (tests/objects/object_images.py) placed at their addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest/game/object_records.h"
#include "host/interpolation/interpolation.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "host/snapshot.h"
#include "object_images.h"
#include "runtime/os9/process.h"
#include "tests/interpolation/interpolation_machine.h"
#include "tests/os9/os9_fixture.h"

namespace {

constexpr s32 FRAMES = -0x7EFC;  // the module's count of game frames (from A6)
constexpr u32 NESTED_STACK_END = 0xA000;  // below: the nested guest routines' stack
constexpr u32 BUILDER = 2, HEAD = 3;      // records: the builder, then the head and 3 segments
constexpr u32 SEGMENTS = 3;
constexpr u16 START_X = 100, START_Y = 60;

// The object bench's module: the stretches the chain draws with.
struct Stretch {
    u32 from, to;
};
constexpr Stretch CHAIN_CODE[] = {{SEGMENT_BANK, HEAD_BANK + 24}, {0x10EB8E, 0x10F816}};

class ChainInterpolation : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        g_interpret_all = 0;
        ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
    }
    void TearDown() override {
        if (!ipol_enabled()) ipol_toggle();
        ipol_clear_records();
        KernelTest::TearDown();
    }

    // The machine as the program entry starts it, the module with the
    // chain's banks and routines, and a builder in record 2.
    static void boot(bool interpolate) {
        std::vector<u8> m = read_binary(SK_IPOL_OBJECT_FRAMES);
        const std::vector<u8> objects = read_binary(std::string(SK_OBJECT_IMAGES) + "/object_module.bin");
        for (const Stretch& s : CHAIN_CODE)
            for (u32 a = s.from; a < s.to; a++) m.at(a - GUEST_MAIN_MODULE_BASE) = objects.at(a - GUEST_MAIN_MODULE_BASE);
        boot_machine(m);
        if (ipol_enabled() != interpolate) ipol_toggle();

        const u32 a6 = os9_main_static();
        mem_write32(a6 + DATA_CHAIN_HEAD_BANK, HEAD_BANK);
        mem_write32(a6 + DATA_CHAIN_BODY_BANK, SEGMENT_BANK);
        const u32 b = record(BUILDER);
        mem_write32(b + ObjectRecord::HANDLER, HANDLER_CHAIN_BUILDER);
        mem_write16(b + ObjectRecord::X, START_X);
        mem_write16(b + ObjectRecord::Y, START_Y);
        mem_write16(b + Chain::COUNT, SEGMENTS - 1);
    }
    static u32 record(u32 n) { return os9_main_static() + DATA_OBJECTS + n * ObjectRecord::SIZE; }
    static u32 game_frames() { return mem_read32(os9_main_static() + static_cast<u32>(FRAMES)); }

    // Guest memory but the nested routines' stack and the in-between copy.
    static std::vector<u8> memory() {
        std::vector<u8> m(g_ram + NESTED_STACK_END, g_ram + IPOL_COPY);
        m.insert(m.end(), g_ram + IPOL_COPY + IPOL_PAGE_BYTES, g_ram + GUEST_RAM_SIZE);
        return m;
    }

    // A cleared page with the chain's images drawn where its records are,
    // `shift` columns to the left, in the order of the game's draws: the
    // last segment first, the head last.
    static std::vector<u8> chain_page(int shift) {
        std::vector<u8> page(IPOL_PAGE_BYTES, 0);
        auto draw = [&page, shift](u32 r, const ImagePixel* pixels, size_t count) {
            const u32 x = mem_read16(r + ObjectRecord::X) - static_cast<u32>(shift);
            const u32 y = mem_read16(r + ObjectRecord::Y);
            for (size_t i = 0; i < count; i++)
                page.at((y + pixels[i].y) * IPOL_LINE_BYTES + x + pixels[i].x) = pixels[i].colour;
        };
        for (u32 n = HEAD + SEGMENTS; n > HEAD; n--) {
            const bool second = mem_read16(record(n) + Chain::FRAME) != 0;
            if (second) draw(record(n), SEGMENT_2_PIXELS, std::size(SEGMENT_2_PIXELS));
            else draw(record(n), SEGMENT_1_PIXELS, std::size(SEGMENT_1_PIXELS));
        }
        draw(record(HEAD), HEAD_RIGHT_PIXELS, std::size(HEAD_RIGHT_PIXELS));
        return page;
    }
};

// Once every segment follows in a straight line, each page has the chain 6
// pixels right of the other page's; the flip field shows it half way: the
// shown page's draws erased in the copy and made again 3 pixels left, by the
// routines the game drew with (head and segments matched by their keys).
TEST_F(ChainInterpolation, TheFlipFieldShowsTheChainHalfWay) {
    boot(true);
    SerialStream stream{};
    int fields = 0;
    bool flip = false;
    while (fields < 60 && !flip) {
        host_run_fields(0, &stream);
        fields++;
        flip = game_frames() >= 12 && g_ipol.last_flip == g_ipol.field_count - 1 && g_ipol.interval == 2;
    }
    ASSERT_TRUE(flip) << "no flip field every second field";
    EXPECT_EQ(mem_read32(record(BUILDER)), 0u) << "the builder is gone";
    ASSERT_EQ(mem_read32(record(HEAD)), HANDLER_CHAIN_HEAD);
    EXPECT_EQ(mem_read16(record(HEAD) + ObjectRecord::X), START_X + 6 * game_frames()) << "the head runs in the frame it is built";

    const u32 page = mem_read32(os9_main_static() + DATA_DRAW_PLANE);
    ASSERT_EQ(g_ipol.shown.base, page) << "the page just drawn is shown";
    ASSERT_EQ(g_ipol.shown.count, 1 + static_cast<int>(SEGMENTS));
    ASSERT_EQ(g_ipol.previous.count, 1 + static_cast<int>(SEGMENTS));
    for (u32 i = 0; i <= SEGMENTS; i++) {
        const u32 n = HEAD + SEGMENTS - i;
        const u32 kind = i < SEGMENTS ? 4 : 5;
        EXPECT_EQ(g_ipol.shown.draws[i].key, kind << 24 | ((record(n) + ObjectRecord::SIZE) & 0xFFFFFF)) << i;
        EXPECT_EQ(g_ipol.previous.draws[i].key, g_ipol.shown.draws[i].key) << i;
    }
    EXPECT_TRUE(std::vector<u8>(g_ram + page, g_ram + page + IPOL_PAGE_BYTES) == chain_page(0))
        << "the page holds the chain as drawn";
    EXPECT_TRUE(std::vector<u8>(g_ram + IPOL_COPY, g_ram + IPOL_COPY + IPOL_PAGE_BYTES) == chain_page(3))
        << "the in-between picture holds it 3 pixels back";
    const std::vector<u8> with = memory();

    // Without interpolation the machine runs the same.
    boot(false);
    for (int i = 0; i < fields; i++) host_run_fields(0, &stream);
    state_stream_free(&stream);
    EXPECT_TRUE(memory() == with) << "guest memory differs from a run without interpolation";
    EXPECT_EQ(os9_process_by_pid(1)->exited, 0u);
}

}  // namespace
