// A compiled sprite of one store, run through the sprite runner as its
// translation would run it: for tests that replace guest code and must see
// that the runner decodes the new code instead of replaying the old.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "guest/sprites/sprite_runner.h"
#include "runtime/cpu/cpu_state.h"

// Its instructions, the RTS counted.
constexpr u32 SPRITE_LONG_COUNT = 2;

// The routine's code: `move.l #value,(a0); rts`.
inline std::array<u8, 8> sprite_long_code(u32 value) {
    return {0x20, 0xBC, u8(value >> 24), u8(value >> 16), u8(value >> 8), u8(value), 0x4E, 0x75};
}

// Writes the routine at `address`.
inline void write_sprite_long(u32 address, u32 value) {
    const std::array<u8, 8> code = sprite_long_code(value);
    for (u32 i = 0; i < code.size(); i++) mem_write8(address + i, code[i]);
}

// Runs the routine of `site` once with A0 at `cell` and the return address
// on a stack just above it; returns the long it stored at `cell`.
inline u32 run_sprite_long(SpriteSite& site, u32 cell) {
    constexpr u32 RETURN = 0x1234;
    g_cpu.a[0] = cell;
    g_cpu.a[7] = cell + 16;
    mem_write32(cell + 16, RETURN);
    EXPECT_EQ(sprite_run(site), RETURN);
    return mem_read32(cell);
}
