// The machine the scene engine's routines expect, for their tests and for
// later ones of the engine: planes with guard bytes, the module's tables
// (SceneTable, StageTable, PowersOfTen) and the data area's pictures, all
// synthetic, and doubles of what the engine calls that is not built or is
// loaded data: the life-lost step, the pause image routine and scene
// handlers. The doubles log into guest memory, so the two runs of a call
// (and an interpreted and a translated run) can be compared by memory alone.
//
// Layout (guest addresses):
//   0x220000 draw plane, 0x240000 display plane, 0x260000 background plane,
//            each with GUARD bytes of 0xEE before and after
//   0x280000 graphics buffer (0x222E0 bytes)
//   0x2B0000 sprite bank buffer (its pause entry leads to PAUSE_ROUTINE)
//   0x2C0000 the doubles' log: u32 count, then LogEntry records
// The data area is the guest fixture's (A6 = 0x208000).
#pragma once

#include <vector>

#include "guest/game/engine/engine.h"

namespace engine_test {

constexpr u32 DRAW = 0x220000;
constexpr u32 DISPLAY = 0x240000;
constexpr u32 BACKGROUND = 0x260000;
constexpr u32 GUARD = 16;
constexpr u8 GUARD_BYTE = 0xEE;
constexpr u32 GRAPHICS = 0x280000;
constexpr u32 GRAPHICS_BYTES = 0x222E0;
constexpr u32 SPRITE_BANK = 0x2B0000;
constexpr u32 LOG = 0x2C0000;
constexpr u32 LOG_END = 0x2C2000;
constexpr u32 MACHINE_LOW = DRAW - GUARD;  // what the tests compare, besides the data area and stack
constexpr u32 MACHINE_HIGH = LOG_END;

// Doubles, in the translated range (a double takes over a listed function
// that claims its address).
constexpr u32 HANDLER = 0x10A000;          // logs, changes D0-D7/A0-A5, RTS
constexpr u32 HANDLER_BLOCKING = 0x10A010;  // the same, blocking once first (resumes at +2)
constexpr u32 HANDLER_JUMPING = 0x10A020;  // logs and jumps to RTS_ROUTINE
constexpr u32 RTS_ROUTINE = 0x10A030;      // RTS
constexpr u32 HANDLER_BELOW = 0x0ED000;    // HANDLER below SceneTable (a negative entry)
constexpr u32 PAUSE_ROUTINE = 0x10A040;    // logs {A0, D0}, a marker byte at A0, RTS
constexpr u32 PAUSE_MARKER = 0x5A;
constexpr u32 LIFE_LOST_STEP = 0x104AA4;   // the object handler pass calls it: logs, countdown - 1, RTS

// The log: what each double saw.
enum LogKind : u32 { LOG_HANDLER = 1, LOG_PAUSE, LOG_LIFE_LOST };
struct LogEntry {
    u32 kind;
    u32 a, b, c;  // handler: D0, the long on top of the stack, its own address; pause: A0, D0;
                  // life-lost step: the countdown it found
};
std::vector<LogEntry> log_entries();

// The next double to be entered whose address is in BLOCK_ONCE blocks
// (returns PC_BLOCKED) and clears it; the kernel's blocked hook then resumes
// it at its address + 2, where it finishes. A handler double blocks only
// where it is HANDLER_BLOCKING.
constexpr u32 BLOCK_ONCE = LOG_END - 16;
constexpr u32 BLOCK_RESUME = LOG_END - 12;  // where the blocked double resumes
void resume_blocked();  // for FakeKernel::on_blocked: g_cpu.pc := BLOCK_RESUME

// Every double, ready for translation_with_doubles.
std::vector<TranslatedFunction> engine_doubles();

// Distinct bytes for the pictures and planes: picture `id`, byte `i`.
inline u8 pattern_byte(u32 id, u32 i) { return static_cast<u8>(((id * 0x3B) ^ (i * 7) ^ (i >> 5)) | 1); }
enum Pattern : u32 { P_BAND = 1, P_TILES, P_LIFE, P_GAUGE_SET, P_GAUGE_CLEAR, P_DRAW, P_DISPLAY, P_BACKGROUND };

// Sets the machine up for the data area at `a6`: the game's variables
// (DA+0x001E to the display table's end) zero, plane pointers and planes
// filled with their patterns, guards, pictures, hud_address and the display
// table pointer as the play display set-up leaves them, the erase lists,
// PowersOfTen, StageTable, SceneTable (every scene to HANDLER, scene 1 to
// HANDLER_BELOW, scene 2 to HANDLER_BLOCKING, scene 3 to HANDLER_JUMPING,
// scene 9 to the in-game frame), the pause routine's sprite-bank entry and
// an empty log.
void set_up_engine_machine(u32 a6);
// The same, the game's variables left as they are (a data area the top
// level's bench has set up: tests/top_level/stage_bench.h).
void set_up_engine_data(u32 a6);

// A StageBackgroundFile in the graphics buffer: colours, strip entries (the
// terminator added), a picture of the background pattern; returns the
// picture's address.
u32 write_stage_file(const std::vector<u32>& strips);
inline u8 stage_colour(u32 i) { return static_cast<u8>(0xC0 + i); }
inline u8 picture_byte(u32 i) { return pattern_byte(9, i); }

}  // namespace engine_test
