// The object system on the stage fixture: ObjectStage puts the ship in
// record 0 and a target (a handler of the object bench's loaded code) in
// record 1 on a built stage in play, and gives the scenarios their frame
// step, the memory digest outside what the object system and the lower
// pieces may change, and the run's missed entries. The scenarios derive
// from it and put their own objects into the table.
#pragma once

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "object_images.h"
#include "runtime/cpu/hooks.h"
#include "runtime/os9/kernel.h"
#include "tests/top_level/stage_bench.h"

namespace object_stage {

using namespace engine_test;

constexpr u16 TARGET_X = 150, TARGET_Y = 40;
constexpr u8 TARGET_W = 34, TARGET_H = 90;  // its threat: lines 40-130 (the ship flies at 120 and below)
constexpr u32 TARGET_DAMAGE = 12, TARGET_HIT_FRAMES = 14;  // the target's words

// The images: the chain's and a debris view's routines of the module image.
constexpr u32 IMAGES[][3] = {{0x10F010, 0x10F196, 0x10F388}, {0x10F424, 0x10F5F2, 0x10F79C},
                             {0x10EB8E, 0x10EC88, 0x10ED92}, {0x10EDCE, 0x10EED4, 0x10EFD2},
                             {0x10E372, 0x10E3FC, 0x10E480}};

constexpr u32 MODULE_CODE = 0x100000;  // the main module's first byte

// A spy among the erase routines: put last into the list the erase pass
// replays, it copies every record's hit byte as the collision pass left them
// (the handler pass then reads and clears them).
constexpr u32 HIT_SPY = 0x10A100;    // the spy's routine, in the engine doubles' room
constexpr u32 HITS_SEEN = 0x2B6000;  // a hit byte per record, as the spy found them

inline u32 hit_spy(u32 entry) {
    if (entry != HIT_SPY) cpu_bad_entry(entry, HIT_SPY);
    g_cpu.time += 1;
    for (u32 n = 0; n < OBJECT_COUNT; n++)
        mem_write8(HITS_SEEN + n, mem_read8(A6 + DATA_OBJECTS + n * ObjectRecord::SIZE + ObjectRecord::HIT));
    return pop32();
}
inline constexpr u32 HIT_SPY_ENTRIES[] = {HIT_SPY};
inline const TranslatedFunction HIT_SPY_FUNCTION = {HIT_SPY, "hit_spy", hit_spy, HIT_SPY_ENTRIES, 1};

struct Range {
    u32 from, to;
};

class ObjectStage : public StageBench {
protected:
    void SetUp() override {
        StageBench::SetUp();
        play_with_ship();
        // The main module as the kernel holds it once the game runs: its
        // data area, and its code in the module directory (the host's
        // invincibility and sprite interpolation look for both).
        g_kernel.main_data = DATA_BASE;
        ASSERT_LT(g_kernel.module_count, MODULE_MAX);
        ModuleDirEntry& module = g_kernel.modules[g_kernel.module_count++];
        module = ModuleDirEntry{"main", MODULE_CODE, MODULE_IMAGE_END - MODULE_CODE, 1};
        make_record(1, loaded_object_code(TARGET_HANDLER) - OBJECT_HANDLER_BASE, TARGET_X, TARGET_Y,
                    TARGET_W << 8 | TARGET_H);
    }

    // One play frame with the pointer at (x, y) in pointer units.
    void frame(s32 x, s32 y, bool button1) {
        pointer(x, y, button1);
        const u32 draw = data(DATA_DRAW_PLANE);
        play_frames(1);
        frames_++;
        ASSERT_NE(data(DATA_DRAW_PLANE), draw) << "frame " << frames_ << ": no in-game frame";
    }
    // `n` frames at (x, y), button 1 held for two frames and released for
    // two when `firing`; while the ship lives it sits at the pointer.
    void fly(int n, s32 x, s32 y, bool firing) {
        for (int f = 0; f < n; f++) {
            frame(x, y, firing && f % 4 < 2);
            if (mem_read32(record(0)) == HANDLER_PLAYER_SHIP) {
                EXPECT_EQ(mem_read16(record(0) + ObjectRecord::X), x / 2) << "frame " << frames_;
                EXPECT_EQ(mem_read16(record(0) + ObjectRecord::Y), y / 2) << "frame " << frames_;
            }
        }
    }
    static u16 target_damage() { return static_cast<u16>(mem_read16(record(1) + TARGET_DAMAGE)); }
    static u8 shots_alive() { return mem_read8(DATA_A6 + DATA_PLAYER_FLAG_BYTE); }
    static int records_of(u32 handler) {
        int n = 0;
        for (u32 r = 0; r < OBJECT_COUNT; r++) n += mem_read32(record(r)) == handler;
        return n;
    }
    // The colours painted in the two display planes.
    static std::set<u8> painted() {
        std::set<u8> seen;
        for (u32 plane : {engine_test::DRAW, DISPLAY})  // (the bench's own DRAW is the top level's)
            for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++)
                if (u8 v = mem_read8(plane + i)) seen.insert(v);
        return seen;
    }
    static bool shot_colour(u8 c) { return c < 20; }  // images A and E
    static constexpr u8 SHIP_LEVEL = 101, NOTICE = 120;  // the ship's image, level; the loss notice's

    // What the run may change: the object system's words, records, lists
    // and erase buffers; the words of the system calls, the play frame, the
    // engine step and the pointer poll; the stack; the planes (the
    // background has the HUD); the engine machine's log.
    static std::vector<Range> changeable() {
        auto words = [](s32 from, s32 to) { return Range{DATA_A6 + from, DATA_A6 + to}; };
        return {
            words(DATA_ERRNO, DATA_ERRNO + 4),                   // the system calls'
            words(DATA_DRAW_PLANE, DATA_BACKGROUND_PLANE),       // the planes swapped
            words(DATA_STEP_FLAG, DATA_HUD_ADDRESS),             // engine step: flag, hold, the C registers
            words(DATA_POINTER_X, DATA_POINTER_Y + 4),           // the pointer poll's
            words(DATA_POINTER_STATUS, DATA_FADE_ATTENUATION + 4),  // and sound request, event state, fades
            words(DATA_PLAYER_FLAG_BYTE, DATA_SCRIPT_WORD_B),    // shot count, erase lists, table, lists
            words(DATA_SCRIPT_WORD_B, DATA_SCRIPT_WORD_B + 2),   // the spawn stream's plays,
            words(DATA_OBJECT_COUNTER, DATA_OBJECT_COUNTER + 2),  // live objects
            words(DATA_SCRIPT_POINTER, DATA_SCRIPT_POINTER + 4),  // its position
            words(DATA_SCRIPT_MARK, DATA_SCRIPT_MARK + 4),      // and its group's start
            words(DATA_STAGE_COUNTER, DATA_STAGE_COUNTER + 2),   // kills
            words(DATA_SCORE, DATA_SCORE + 4),
            words(DATA_COUNTDOWN, DATA_COUNTDOWN + 2),
            words(DATA_RANDOM_STATE, DATA_RANDOM_STATE + 4),
            words(DATA_PLAYER_EVENT_COUNT, DATA_PLAYER_EVENT_COUNT + 2),  // shots fired
            words(DATA_STRIP_NEXT, DATA_DISPLAY_TABLE + 450 * 4),  // the scroll and the display table
            {DATA_BASE + DATA_STATIC_SIZE, STACK_TOP + 0x100},   // the stack
            {engine_test::DRAW, engine_test::DRAW + DISPLAY_PLANE_BYTES},
            {DISPLAY, DISPLAY + DISPLAY_PLANE_BYTES},
            {engine_test::BACKGROUND, engine_test::BACKGROUND + BACKGROUND_PLANE_BYTES},
            {LOG, LOG_END},
        };
    }
    // A digest of the rest, from the module's code to the engine machine's
    // end (and what `also` names).
    static u64 digest(const std::vector<Range>& also = {}) {
        std::vector<Range> skip = changeable();
        skip.insert(skip.end(), also.begin(), also.end());
        u64 h = 14695981039346656037ull;
        for (u32 a = MODULE_CODE; a < MACHINE_HIGH; a++)
            if (std::none_of(skip.begin(), skip.end(), [a](const Range& r) { return a >= r.from && a < r.to; }))
                h = (h ^ mem_read8(a)) * 1099511628211ull;
        return h;
    }

    // The addresses the run noted as missed entries (and the note gone, so
    // the bench's own check stays for the rest).
    std::set<u32> missed_entries() {
        std::set<u32> out;
        const fs::path file = saves_ / "missed_entries.txt";
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.insert(static_cast<u32>(std::stoul(line, nullptr, 16)));
        in.close();
        fs::remove(file);
        return out;
    }

    // The spy, as the last entry of the list the next erase pass replays;
    // HITS_SEEN marked 0xEE until it runs.
    static void arm_hit_spy() {
        const u32 due = data(DATA_ERASE_LIST_SPARE), count = mem_read16(due);
        ASSERT_LT(count, ERASE_BUFFER_BYTES / EraseEntry::SIZE);
        mem_write32(due + 2 + count * EraseEntry::SIZE + EraseEntry::DESTINATION, 0);
        mem_write32(due + 2 + count * EraseEntry::SIZE + EraseEntry::ROUTINE, HIT_SPY);
        mem_write16(due, count + 1);
        for (u32 n = 0; n < OBJECT_COUNT; n++) mem_write8(HITS_SEEN + n, 0xEE);
    }

    static constexpr u32 SCRATCH = 0xE00000;  // a copy of a plane, far above the machine
    // The erase list just filled: its buffer and its bytes.
    struct List {
        u32 buffer;
        std::vector<u8> bytes;
    };
    static List current_list() {
        const u32 buffer = data(DATA_ERASE_LIST);
        const u32 size = 2 + mem_read16(buffer) * EraseEntry::SIZE;
        return {buffer, std::vector<u8>(g_ram + buffer, g_ram + buffer + size)};
    }
    // An erase routine, when translated, run at `a0` as the erase pass runs
    // it; the registers and the stack as they were.
    static void erase_on_copy(u32 routine, u32 a0) {
        const GuestFunction erase = cpu_native_at(routine);
        if (!erase) return;
        const GuestCpu saved = g_cpu;
        const u32 below_stack = mem_read32(A7 - 4);
        for (int k = 0; k < 7; k++) g_cpu.d[k] = 0;
        A3 = A4 = A5 = 0;
        A0 = a0;
        push32(0);
        EXPECT_EQ(erase(routine), 0u);
        g_cpu = saved;
        mem_write32(A7 - 4, below_stack);
    }
    // The list's entries whose routine is translated, run on a copy of
    // `plane`: the bytes of the copy left below colour `kept`.
    static int left_after_replay(u32 plane, const List& list, u8 kept) {
        std::memcpy(g_ram + SCRATCH, g_ram + plane, DISPLAY_PLANE_BYTES);
        for (u32 i = 0; i < mem_read16(list.buffer); i++) {
            const u32 entry = list.buffer + 2 + i * EraseEntry::SIZE;
            erase_on_copy(mem_read32(entry + EraseEntry::ROUTINE), SCRATCH + mem_read32(entry + EraseEntry::DESTINATION) - plane);
        }
        int left = 0;
        for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++) left += g_ram[SCRATCH + i] != 0 && g_ram[SCRATCH + i] < kept;
        return left;
    }

    int frames_ = 0;
};

// The ship invincible while it lives, so that it plays on under fire.
struct InvincibleShip {
    InvincibleShip() {
        if (!cpu_invincibility_enabled()) cpu_invincibility_toggle();
    }
    ~InvincibleShip() {
        if (cpu_invincibility_enabled()) cpu_invincibility_toggle();
    }
};

}  // namespace object_stage
