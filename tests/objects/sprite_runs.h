// Compiled sprites run on the object bench: a caller's registers, the plane
// filled with a backdrop that no image's index matches, and what a run
// leaves (registers, flags, guest time, the plane), compared in full.
#pragma once

#include <vector>

#include "runtime/interp/interp.h"
#include "tests/objects/object_bench.h"

struct SpriteOutcome {
    GuestCpu cpu;
    s64 time;
    std::vector<u8> plane;
};

class SpriteRuns : public ObjectBench {
protected:
    static constexpr u32 CELL = PLANE_A + 40 * PLANE_LINE_BYTES + 64;  // an even cell address
    static u8 backdrop(u32 i) { return static_cast<u8>(0xC0 | (i % 37)); }  // plane byte i before a run

    // A caller's registers (distinct fill values, or the erase pass's zeros)
    // with every flag set, and the plane at its backdrop.
    void seed(u32 a0, bool fill = true) {
        const u32 values[] = {0x11111111, 0x82222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666, 0x77777777};
        for (int n = 0; n < 7; n++) g_cpu.d[n] = fill ? values[n] : 0;
        D7 = 0xD7D7D7D7;
        A3 = fill ? 0xA3A3A3A3 : 0;
        A4 = fill ? 0xA4A4A4A4 : 0;
        A5 = fill ? 0xA5A5A5A5 : 0;
        A0 = a0;
        g_cpu.x = g_cpu.n = g_cpu.z = g_cpu.v = g_cpu.c = 1;
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, backdrop(i));
    }

    SpriteOutcome outcome(s64 time) {
        return {g_cpu, time, std::vector<u8>(g_ram + PLANE_A, g_ram + PLANE_A + PLANE_BYTES)};
    }
    SpriteOutcome finish(s64 start) { return outcome(g_cpu.time - start); }

    // The routine at `address` under the interpreter alone.
    SpriteOutcome interpreted(u32 address, u32 a0, bool fill = true) {
        seed(a0, fill);
        const s64 start = g_cpu.time;
        push32(SENTINEL);
        g_interpret_all = 1;
        EXPECT_EQ(interp_run(address), PC_EXT_DONE);
        g_interpret_all = 0;
        g_cpu.time -= 1;  // the sentinel's A-line word
        return finish(start);
    }

    static void expect_same(const SpriteOutcome& got, const SpriteOutcome& want) {
        for (int n = 0; n < 8; n++) {
            EXPECT_EQ(got.cpu.d[n], want.cpu.d[n]) << "D" << n;
            EXPECT_EQ(got.cpu.a[n], want.cpu.a[n]) << "A" << n;
        }
        EXPECT_EQ((got.cpu.x << 4) | (got.cpu.n << 3) | (got.cpu.z << 2) | (got.cpu.v << 1) | got.cpu.c,
                  (want.cpu.x << 4) | (want.cpu.n << 3) | (want.cpu.z << 2) | (want.cpu.v << 1) | want.cpu.c)
            << "XNZVC";
        EXPECT_EQ(got.time, want.time) << "guest time";
        EXPECT_TRUE(got.plane == want.plane) << "the plane differs";
    }
};
