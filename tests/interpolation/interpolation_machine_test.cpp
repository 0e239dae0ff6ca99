// Sprite interpolation on the whole machine: a main module (m68k/sprites.s)
// draws one sprite through the object system's draw site and flips between
// two display buffers every second field, run field by field through the
// main loop with and without run-ahead.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/interpolation/interpolation.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "host/snapshot.h"
#include "runtime/devices/video.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "tests/interpolation/interpolation_machine.h"
#include "tests/os9/os9_fixture.h"

namespace {

// The module's data-area words (offsets from A6).
constexpr s32 PAGE0 = -0x7EFC;
constexpr s32 PAGE1 = -0x7EF8;
constexpr s32 ROUND = -0x7EEC;

// Where nested guest routines (the sprite routines the interpolation runs)
// keep their stack: this memory is written by the field that renders, which
// with run-ahead is a hidden field that is undone.
constexpr u32 NESTED_STACK_END = 0xA000;

// The composed colours of the module's CLUT entries 1 (background), 5 and 6
// (a sprite drawn at an even and at an odd x): video levels 16 and 235 are
// the ends of the full range.
constexpr u32 RED = 0xFF0000;
constexpr u32 GREEN = 0x00FF00;
constexpr u32 BLUE = 0x0000FF;

// FNV-1a over the 8-byte words of guest memory [from, to) (both multiples of 8).
u64 digest(u32 from, u32 to) {
    u64 h = 0xCBF29CE484222325ull;
    for (u32 a = from; a < to; a += 8) {
        u64 w;
        std::memcpy(&w, g_ram + a, sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
    }
    return h;
}

// Guest memory outside the nested-run stack: the part the snapshot holds
// byte for byte, and a digest of the rest without the in-between copy.
struct Memory {
    std::vector<u8> held;
    u64 above;
    bool operator==(const Memory&) const = default;
};

class InterpolationMachine : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        g_interpret_all = 1;
        if (!ipol_enabled()) ipol_toggle();
        boot();
    }
    void TearDown() override {
        g_interpret_all = 0;
        ipol_clear_records();
        KernelTest::TearDown();
    }

    // The machine as the program entry starts it, without disc and window.
    static void boot() { boot_machine(read_binary(SK_IPOL_SPRITES)); }

    static u32 data_word(s32 offset) { return mem_read32(os9_main_static() + static_cast<u32>(offset)); }

    static Memory memory() {
        const u32 extent = os9_ram_extent();
        Memory m;
        m.held.assign(g_ram + NESTED_STACK_END, g_ram + extent);
        m.above = digest(extent, IPOL_COPY) ^ digest(IPOL_COPY + IPOL_PAGE_BYTES, GUEST_RAM_SIZE) * 3;
        static_assert(IPOL_PAGE_BYTES % 8 == 0);
        return m;
    }

    // Guest memory after each of `frames` host frames with `runahead`.
    static std::vector<Memory> run_frames(int runahead, int frames) {
        boot();
        SerialStream stream{};
        std::vector<Memory> out;
        for (int i = 0; i < frames; i++) {
            host_run_fields(runahead, &stream);
            out.push_back(memory());
        }
        state_stream_free(&stream);
        return out;
    }

    // Runs single fields until one has just shown an in-between picture of a
    // flip every 2 fields; the fields run.
    static int run_to_flip_field() {
        SerialStream stream{};
        int fields = 0;
        while (fields < 40) {
            host_run_fields(0, &stream);
            if (++fields > 8 && g_ipol.last_flip == g_ipol.field_count - 1 && g_ipol.interval == 2) break;
        }
        state_stream_free(&stream);
        EXPECT_EQ(g_ipol.last_flip, g_ipol.field_count - 1) << "no flip field";
        EXPECT_EQ(g_ipol.interval, 2);
        return fields;
    }

    // The frame holds the background with one 2 x 2 sprite of `colour` at
    // source pixel (x, y) and nothing else.
    static void expect_frame(u32 x, u32 y, u32 colour) {
        int wrong = 0;
        int first = -1;
        for (u32 line = 0; line < FRAME_HEIGHT; line++)
            for (u32 px = 0; px < FRAME_WIDTH; px++) {
                const bool sprite = line - y < 2 && px / 2 - x < 2;
                if (g_frame_buffer[line * FRAME_WIDTH + px] != (sprite ? colour : RED)) {
                    if (first < 0) first = static_cast<int>(line * FRAME_WIDTH + px);
                    wrong++;
                }
            }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at line " << first / FRAME_WIDTH << " x "
                            << first % FRAME_WIDTH;
    }
};

// The flip field composes the copy: the sprite 5 pixels right (odd x, so
// drawn by the bank's odd routine) and 2 lines down (1.5 rounded away from
// zero) of where the previous buffer had it, erased where the shown buffer
// has it; the next field shows the buffer as drawn.
TEST_F(InterpolationMachine, TheFlipFieldComposesTheSpriteHalfWay) {
    const int fields = run_to_flip_field();
    const u32 n = data_word(ROUND);
    EXPECT_EQ(g_ipol.shown.base, data_word(n & 1 ? PAGE1 : PAGE0)) << "the buffer of the last round is shown";
    EXPECT_EQ(g_ipol.shown.count, 1);
    const u32 px = 40 + 10 * (n - 1), py = 20 + 3 * (n - 1);
    expect_frame(px + 5, py + 2, BLUE);

    SerialStream stream{};
    host_run_fields(0, &stream);
    ASSERT_EQ(data_word(ROUND), n) << "the next field still shows the same round";
    expect_frame(40 + 10 * n, 20 + 3 * n, GREEN);

    // Switched off, the same field shows the buffer as drawn.
    boot();
    ipol_toggle();
    for (int i = 0; i < fields; i++) host_run_fields(0, &stream);
    state_stream_free(&stream);
    ipol_toggle();
    ASSERT_EQ(data_word(ROUND), n);
    expect_frame(40 + 10 * n, 20 + 3 * n, GREEN);
}

// Run-ahead keeps the interpolation's records aside and runs the sprite
// routines only in the shown hidden field, whose effects the restore undoes;
// each host frame therefore ends with guest memory as it is without
// run-ahead. Two areas differ by design: the nested-run stack below 0xA000
// (written by whichever field renders) and the in-between copy at 0xF10000,
// which, like the frame buffer, is not part of the machine state and holds
// the look-ahead field's picture.
TEST_F(InterpolationMachine, RunAheadLeavesGuestMemoryAsWithout) {
    const int frames = 16;
    const std::vector<Memory> plain = run_frames(0, frames);
    EXPECT_GE(data_word(ROUND), 5u) << "the module drew and flipped";
    for (int runahead : {1, 2}) {
        const std::vector<Memory> ahead = run_frames(runahead, frames);
        for (int i = 0; i < frames; i++)
            ASSERT_TRUE(ahead[i] == plain[i]) << "guest memory differs after host frame " << i + 1
                                              << " with run-ahead " << runahead;
        // The shown field interpolated: the copy holds an odd-x sprite.
        bool odd_sprite = false;
        for (u32 i = 0; i < IPOL_PAGE_BYTES && !odd_sprite; i++) odd_sprite = g_ram[IPOL_COPY + i] == 6;
        EXPECT_TRUE(odd_sprite) << "run-ahead " << runahead;
    }
    EXPECT_EQ(os9_process_by_pid(1)->exited, 0u);
}

}  // namespace
