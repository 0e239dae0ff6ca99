// The formation scenarios' spawn stream, written at a guest address: a
// formation block (a flyer, a leader pair firing straight shots, two
// followers), a bomb carrier, an oriented flyer firing aimed shots, what
// the caller adds, then the wreck's explosion list. The paths it names
// (STILL_PATH, LOOP_PATH, ORIENTED_PATH) are the caller's to lay out.
#pragma once

#include <array>
#include <functional>

#include "guest/game/object_records.h"
#include "runtime/cpu/cpu_state.h"

namespace formation_stream {

constexpr u16 STILL_PATH = 0x0400;     // one step of (0, 0), looping
constexpr u16 LOOP_PATH = 0x0410;      // the formation flyers' loop: four steps
constexpr u16 ORIENTED_PATH = 0x0800;  // 360 three-byte steps
constexpr u16 LEADER_X = 180, LEADER_Y = 50;

struct Writer {
    u32 at;
    void put16(u32 v) { mem_write16(at, v), at += 2; }
    void put32(u32 v) { mem_write32(at, v), at += 4; }
    void spawn_record(u32 handler, u8 w, u8 h, std::array<u32, 4> fields, u16 bank) {
        put32(handler);
        mem_write8(at, w), mem_write8(at + 1, h), at += 2;
        for (u32 f : fields) put32(f);
        put16(bank);
        put16(0);
    }
    void flyer_entry(s16 dx, s16 dy) {
        put32(HANDLER_FORMATION_FLYER);
        put16(static_cast<u16>(dx));
        put16(static_cast<u16>(dy));
        put32(0x0A0A0000u | LOOP_PATH);
        put32(static_cast<u32>(LOOP_PATH + 8) << 16);
        put16(0x0103);
    }
};

// Writes the stream at `stream` (`more` adds its spawn records after the
// oriented flyer's); returns the explosion list's address.
inline u32 write(u32 stream, const std::function<void(Writer&)>& more = {}) {
    Writer w{stream};
    w.put16(0);
    w.put16(1);
    // The spawner (count 4 as its box bytes: the origin at the launcher
    // + (16, 14)) and its block; its own record takes the first flyer.
    w.spawn_record(HANDLER_FORMATION_SPAWNER, 0, 4, {0, 0, 0, 0}, 0);
    w.flyer_entry(0, 0);
    w.put32(HANDLER_FORMATION_LEADER);
    w.put16(LEADER_X - 116);
    w.put16(LEADER_Y - 34);
    w.put32(0x1C1E0000u | STILL_PATH);
    w.put32(static_cast<u32>(STILL_PATH + 2) << 16);
    w.put16(0x0406);
    w.put32(0x08201920);  // straight shots 8 right and 32 below, every 32 frames from 25
    w.put16(ACTION_SHOT_6);
    w.put16(3);    // strength
    w.put16(700);  // points
    w.flyer_entry(-40, 0);
    w.flyer_entry(40, 0);
    // A bomb carrier (32 x 48) on the loop, opening after 5 frames, every 40.
    w.spawn_record(HANDLER_BOMB_CARRIER, 32, 48,
                   {static_cast<u32>(LOOP_PATH) << 16 | static_cast<u16>(LOOP_PATH + 8), 0, 5, 0x00280000}, 8);
    // An oriented flyer (16 x 16) firing aimed shots every 45 frames, worth 90.
    w.spawn_record(HANDLER_ORIENTED_FLYER, 16, 16,
                   {static_cast<u32>(ORIENTED_PATH) << 16 | static_cast<u16>(ORIENTED_PATH + 3 * 360), 0x00008001,
                    0x005A0406, static_cast<u32>(0x2D2D) << 16 | ACTION_AIMED_SHOT},
                   12);
    if (more) more(w);
    // The wreck's explosion list.
    const u32 list = w.at;
    for (s16 v : {4, 0, -6, 10, 12, 20}) w.put16(static_cast<u16>(v));
    w.put32(EXPLOSION_LIST_END);
    return list;
}

}  // namespace formation_stream
