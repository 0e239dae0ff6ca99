// The object bench: the machine the object system's translations expect,
// for their tests (and those of the later object types).
//
// Guest memory holds the real translations' entry map, a data area (A6 =
// DATA_A6) with the object table, the lists, the erase buffers and the
// player's bank, two display planes with guard bytes, the sprite-bank buffer
// with the notice point, and three pieces of synthetic code written by
// object_images.py: a module image at 0x100000 (the compiled sprites of the
// directly drawn objects at their addresses, the streak set, the quarter
// discs and ball frames, the debris steps, frames 7 and 8 of the explosion,
// stand-ins for the scene engine's routines), loaded
// code at 0x300000 (the ship's bank routines, the loss notice, a probe
// handler) and the runner's cases at 0x130000. Code without a translation
// runs in the real interpreter; the kernel and the driver extensions are
// fakes, the interpolation recorder a fake that notes the draw hooks.
//
// call() runs guest code from an entry to its return like the guest fixture
// does: twice from the same state, straight through and with a slice end at
// every back-edge, and both runs must agree in registers, flags, time and
// memory.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "guest/game/object_records.h"
#include "object_images.h"

class ObjectBench : public ::testing::Test {
protected:
    static constexpr u32 DATA_BASE = 0x200000;
    static constexpr u32 DATA_A6 = DATA_BASE + DATA_A6_BIAS;
    static constexpr u32 PLANE_A = 0x220000;  // draw_plane at start
    static constexpr u32 PLANE_B = 0x23A000;  // display_plane at start
    static constexpr u32 BACKGROUND = 0x260000;   // background_plane (the shield gauge is drawn there)
    static constexpr u32 BANK_BUFFER = 0x2E0000;  // sprite_bank_buffer
    static constexpr u32 STACK_TOP = 0x2F0000;
    static constexpr u32 SENTINEL = 0x2FFF00;  // the caller's return address: an A-line word that stops the run
    static constexpr u32 WATCH_LOW = 0x200000, WATCH_HIGH = 0x310000;  // what both runs must leave alike
    static constexpr u8 GUARD = 0xC5;  // around the planes
    static constexpr u32 GUARD_BYTES = 64;

    void SetUp() override;
    void TearDown() override;

    // Runs the code entered at `entry` until it returns, in both modes (see
    // above); returns the guest time it counted. The machine is left as the
    // second run left it.
    s64 call(u32 entry);

    // A handler called the way the handler pass calls it: A1 = record n + 4,
    // A2, A3, A4 at the lists' current ends (given), D6 = 59, D0 = its offset.
    s64 call_handler(u32 n);
    u32 erase_end = 0, shot_end = 0, threat_end = 0;  // the write pointers a handler left

    // One in-game frame of the object system: the frame tail's bookkeeping
    // (planes and erase lists swapped, erase_start, free_slot := record 2),
    // then the collision, erase and handler passes.
    void frame();

    // Records and fields.
    static u32 record(u32 n) { return DATA_A6 + DATA_OBJECTS + n * ObjectRecord::SIZE; }
    static u32 data(s32 from_a6) { return DATA_A6 + static_cast<u32>(from_a6); }
    static u32 handler_offset(u32 address) { return address - OBJECT_HANDLER_BASE; }
    u16 r16(u32 n, u32 field) { return static_cast<u16>(mem_read16(record(n) + field)); }
    u8 r8(u32 n, u32 field) { return mem_read8(record(n) + field); }
    u32 r32(u32 n, u32 field) { return mem_read32(record(n) + field); }

    // The PlayerShip in record 0 as a life starts (the engine's creation).
    void make_ship(u16 x = 192, u16 y = 175);
    // Record n cleared and given a handler, x, y and its hit box (w << 8 | h);
    // returns its address.
    u32 make_record(u32 n, u32 handler, u16 x, u16 y, u16 box = 0);
    // A probe in record n (object_images.py: bits 0 threat, 1 shot, 2 spawn,
    // 3 free itself, 4 draw at x, y).
    void make_probe(u32 n, u16 flags, u16 x = 0, u16 y = 0, u8 w = 0, u8 h = 0, u32 spawn = 0);
    static constexpr u16 PROBE_THREAT = 1, PROBE_SHOT = 2, PROBE_SPAWN = 4, PROBE_FREE = 8, PROBE_DRAW = 16;
    // The handler offset of a record that is merely taken: the probe's,
    // which with its flags 0 only counts its calls.
    static constexpr u32 TAKEN = PROBE_HANDLER - OBJECT_HANDLER_BASE;

    // An animation table at `table` of `entries` SpriteBankEntries, each the
    // probe's image, its length word before it.
    void probe_table(u32 table, u32 entries);

    // The pointer in pointer units (two per pixel) and button 1.
    void pointer(u32 x, u32 y, bool button);

    u32 draw_plane() { return mem_read32(data(DATA_DRAW_PLANE)); }
    u8 pixel(u32 plane, u32 x, u32 y) { return mem_read8(plane + y * PLANE_LINE_BYTES + x); }
    // The bytes of a plane that differ from 0, as {offset, value}.
    std::vector<std::pair<u32, u8>> painted(u32 plane);
    bool guards_intact();
    // Guard bytes where an unbounded free-record search or a spawn into no
    // record would write: the lists after the table and guest address 0.
    void guard_beyond_table();
    bool beyond_table_intact();

    // Loads a file of the build into guest memory at `address`.
    static void load(const char* file, u32 address);

    bool stopped_ = false;
    std::vector<u8> ram_before_, ram_after_;  // kept across calls: no fresh pages each time
};
