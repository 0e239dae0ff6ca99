// The formation scenarios' spawn stream, written at a guest address: a
// formation block (a flyer, a leader pair firing straight shots, two
// followers), a bomb carrier, an oriented flyer firing aimed shots, what
// the caller adds, then the wreck's explosion list; the stage data it names
// (tables and paths, lay_out()); and the launcher that plays it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "guest/game/object_records.h"
#include "runtime/cpu/cpu_state.h"
#include "tests/objects/object_code.h"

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

// The stage data the stream names: the animation tables end to end from
// `first`, each with its length word before it (the launcher's, then the
// formation's run (flyer, leader, wreck, flyer, flyer), then the carrier's
// (entries 0-108) and the oriented flyer's (one frame of eight)), every
// entry leading to the routines {even draw, odd draw, erase} that
// `image(e)` gives for its index e (the leader's six 14-byte entries take
// image(2)); the loaded-file table at `files` (the launcher's, the
// flyer's, the carrier's and the oriented flyer's tables, then 0); the
// paths. Returns the tables' addresses.
inline std::vector<u32> lay_out(u32 first, u32 files, const std::function<std::array<u32, 3>(u32)>& image) {
    auto fill = [&image](u32 entry, u32 e) {
        const std::array<u32, 3> routines = image(e);
        for (u32 k = 0; k < 3; k++) mem_write32(entry + 4 * k, routines[k] - entry);
    };
    std::vector<u32> tables;
    u32 t = first;
    for (u32 entries : {1u, 2u, 7u, 3u, 2u, 2u, 2u, 10u, 8u}) {
        mem_write16(t - 2, entries * SpriteBankEntry::SIZE);
        for (u32 e = 0; e < entries; e++) fill(t + e * SpriteBankEntry::SIZE, e);
        tables.push_back(t);
        t += entries * SpriteBankEntry::SIZE + 2;
    }
    mem_write16(tables[2] - 2, 6 * FormationLeader::ENTRY_SIZE);  // the leader's: six 14-byte entries
    for (u32 e = 0; e < 6; e++) {
        const u32 entry = tables[2] + e * FormationLeader::ENTRY_SIZE;
        fill(entry, 2);
        mem_write16(entry + 12, 0);
    }
    mem_write16(tables[8] - 2, 12);  // one frame of eight
    for (u32 i = 0; i < 8; i++) mem_write32(files + 4 * i, 0);
    mem_write32(files, tables[0]);
    mem_write32(files + 4, tables[1]);
    mem_write32(files + 8, tables[7]);
    mem_write32(files + 12, tables[8]);
    // Paths.
    mem_write16(PATH_TABLE + STILL_PATH, 0);
    const u16 loop[4] = {0x0201, 0x02FF, 0xFEFF, 0xFE01};
    for (u32 i = 0; i < 4; i++) mem_write16(PATH_TABLE + LOOP_PATH + 2 * i, loop[i]);
    mem_write16(PATH_TABLE + LOOP_PATH + 8, LOOP_PATH);  // the carrier's restart word
    for (u32 i = 0; i < 360; i++) {
        const u32 at = PATH_TABLE + ORIENTED_PATH + 3 * i;
        mem_write8(at, i % 20 < 10 ? 1 : 0xFF);
        mem_write8(at + 1, 0);
        mem_write8(at + 2, static_cast<u8>(12 * (i % 8)));
    }
    for (u32 i = 0; i < 10; i++)  // the fixed path: a loop, 10 right and 5 down, then back
        mem_write16(PATH_TABLE + FormationLeader::LEAVE_PATH + 2 * i, i < 5 ? 0x0201 : 0xFEFF);
    return tables;
}

// Writes the stream at `stream` (`more` adds its spawn records after the
// oriented flyer's) and points the script words of the data area at `a6`
// at its first group; returns the explosion list's address.
inline u32 write(u32 stream, u32 a6, const std::function<void(Writer&)>& more = {}) {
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
    mem_write16(a6 + DATA_SCRIPT_WORD_B, 1);
    mem_write32(a6 + DATA_SCRIPT_POINTER, stream + SpawnStream::HEADER);
    mem_write32(a6 + DATA_SCRIPT_MARK, stream + SpawnStream::HEADER);
    return list;
}

// The launcher that plays it, in record `r` of the data area at `a6`: at
// (100, 20), still, spawning every frame while fewer than 3 objects live;
// the score 0.
inline void write_launcher(u32 r, u32 a6) {
    write_object_record(r, HANDLER_SWAYING_LAUNCHER, 100, 20);
    for (u32 f : {SwayingLauncher::X_TIMER, SwayingLauncher::X_PERIOD, SwayingLauncher::Y_TIMER,
                  SwayingLauncher::Y_PERIOD})
        mem_write8(r + f, 1);
    mem_write8(r + SwayingLauncher::X_LIMIT, 9);
    mem_write8(r + SwayingLauncher::Y_LIMIT, 9);
    mem_write16(r + SwayingLauncher::FRAME_TIMER, 4);
    mem_write16(a6 + DATA_OBJECT_COUNTER_LIMIT, 3);
    mem_write16(a6 + DATA_OBJECT_COUNTER, 0);
    mem_write32(a6 + DATA_SCORE, 0);
}

}  // namespace formation_stream
