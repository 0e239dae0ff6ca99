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
//   0x2A4000 StageTable's records: stage k's text and description at
//            STAGES + 0x200 k
//   0x2B0000 sprite bank buffer (its pause entry leads to PAUSE_ROUTINE)
//   0x2C0000 the doubles' log: u32 count, then LogEntry records
// The data area is the guest fixture's (A6 = 0x208000). In the module's
// range: SceneTable, StageTable, PowersOfTen, DecimalPowers, the printer's texts,
// GlyphOffsetTable, the shared file's name and the stage-select check's
// CMPI.W words; in the data area TextFont and every far-call slot.
#pragma once

#include <gtest/gtest.h>

#include <string>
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
constexpr u32 STAGES = 0x2A4000;
constexpr u32 STAGE_RECORD = 0x200;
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
constexpr u32 SOUND_STOP = 0x10A050;       // a sound-stop slot's other target: logs, D0 := -1
// The loader's far calls, once route_loader_to_doubles() leads their slots
// here (a far call by address runs the slot's JMP, so only where the
// interpreter runs): a file named in the stage records opens as path 7 and
// reads as file_bytes() of its name; a
// sound file loads as sound_id() of its name, or fails (-1) when its name
// starts with "SX"; close and release answer 0.
constexpr u32 FILE_OPEN = 0x10A060;
constexpr u32 FILE_READ = 0x10A070;
constexpr u32 FILE_CLOSE = 0x10A080;
constexpr u32 SOUND_LOAD = 0x10A090;
constexpr u32 SOUND_RELEASE = 0x10A0A0;

// The log: what each double saw.
enum LogKind : u32 {
    LOG_HANDLER = 1, LOG_PAUSE, LOG_SOUND_STOP, LOG_OPEN, LOG_READ, LOG_CLOSE, LOG_SOUND_LOAD, LOG_RELEASE,
    LOG_STREAK,
};
struct LogEntry {
    u32 kind;
    u32 a, b, c;  // handler: D0, the long on top of the stack, its own address; pause: A0, D0;
                  // sound stop: D0; open: name, mode; read: buffer, count, bytes read;
                  // close: path; sound load: name, audio path; release: id, audio path;
                  // streak: its own address, A0, D7
};
std::vector<LogEntry> log_entries();

// The next double to be entered whose address is in BLOCK_ONCE blocks
// (returns PC_BLOCKED) and clears it; the kernel's blocked hook then resumes
// it at its address + 2, where it finishes. A handler double blocks only
// where it is HANDLER_BLOCKING.
constexpr u32 BLOCK_ONCE = LOG_END - 16;
constexpr u32 BLOCK_RESUME = LOG_END - 12;  // where the blocked double resumes
void resume_blocked();  // for FakeKernel::on_blocked: g_cpu.pc := BLOCK_RESUME

// The system calls of the engine's code and of the real bindings it calls,
// for FakeKernel::on_syscall: F$Time answers F_TIME_D0 and F_TIME_D1, every
// other call succeeds and changes nothing. With BLOCK_ONCE = SYSCALL_BLOCK |
// code the next call with that code blocks once, after its answer, and
// resumes at its return address.
constexpr u32 SYSCALL_BLOCK = 0x5C000000;
constexpr u32 F_TIME_D0 = 0x00172A09;  // 23:42:09
constexpr u32 F_TIME_D1 = 0x07CC0B1D;  // 1996-11-29
u32 engine_syscall(u16 code, u32 return_address);

// Every double, ready for translation_with_doubles.
std::vector<TranslatedFunction> engine_doubles();

// The letter entry's streak draws, which are module code: ten doubles at
// STREAK_DRAWS + 16 k (k = 2 x pair + 1 for the odd draw), each logging and
// writing STREAK_MARK + k at A0 and at the far corner of the 13 x 13 cell
// (A0 + 12 lines + 12); A0 is changed. StreakTable's offsets lead to them
// (set_up_menu_data, tests/guest/menu_machine.h).
constexpr u32 STREAK_DRAWS = 0x10A100;
constexpr u8 STREAK_MARK = 0xA0;
std::vector<TranslatedFunction> streak_doubles();

// The loader's far-call slots (open, read, close, sound file, sound-map
// release) lead to the file doubles.
void route_loader_to_doubles(u32 a6);

// Distinct bytes for the pictures and planes: picture `id`, byte `i`.
inline u8 pattern_byte(u32 id, u32 i) { return static_cast<u8>(((id * 0x3B) ^ (i * 7) ^ (i >> 5)) | 1); }
enum Pattern : u32 { P_BAND = 1, P_TILES, P_LIFE, P_GAUGE_SET, P_GAUGE_CLEAR, P_DRAW, P_DISPLAY, P_BACKGROUND, P_FONT };

// Sets the machine up for the data area at `a6`: the game's variables
// (DA+0x001E to the display table's end) zero, plane pointers and planes
// filled with their patterns, guards, pictures, hud_address and the display
// table pointer as the play display set-up leaves them, the erase lists,
// PowersOfTen, DecimalPowers, StageTable, SceneTable (every scene to HANDLER, scene 1 to
// HANDLER_BELOW, scene 2 to HANDLER_BLOCKING, scene 3 to HANDLER_JUMPING,
// scene 9 to the in-game frame), the pause routine's sprite-bank entry,
// the printer's module data and font, the stage records, the far-call slots
// with their targets, the stage-select check at ACCESS_PAUSES and
// ACCESS_EVENTS and an empty log.
void set_up_engine_machine(u32 a6);
// The same, the game's variables left as they are (a data area the top
// level's bench has set up: tests/top_level/stage_bench.h).
void set_up_engine_data(u32 a6);
// Of it the module's data and the data area's font alone: PowersOfTen and
// DecimalPowers, the printer's texts, GlyphOffsetTable and TextFont,
// StageTable with its records, the shared file's name and the stage-select
// check (for a game whose planes and buffers are its own).
void set_up_engine_module_data(u32 a6);

// A StageBackgroundFile at `at`: colours, strip entries (the terminator
// added), a picture of the background pattern; returns the picture's
// address.
u32 write_stage_file(const std::vector<u32>& strips, u32 at = GRAPHICS);
inline u8 stage_colour(u32 i) { return static_cast<u8>(0xC0 + i); }
inline u8 picture_byte(u32 i) { return pattern_byte(9, i); }

// ---- the printer's module data ---------------------------------------------

// A printer text: the lines (characters 0x20-0x7F) separated by 0x00, then
// the end byte 0xFF.
std::vector<u8> printer_text(const std::vector<std::string>& lines);
void write_bytes(u32 at, const std::vector<u8>& bytes);
// The TextFont glyph GlyphOffsetTable gives character c (0x20-0x7F): space
// 0, A-Z 1-26, 0-9 27-36, every other character 37 + c % 11.
u32 glyph_of(u32 c);
constexpr u32 FONT_GLYPHS = 48;  // the glyphs of P_FONT in TextFont

// The 16 x 16 glyph of character c stands at `at` (TextFont at `a6`).
::testing::AssertionResult glyph_drawn(u32 a6, u32 at, u32 c);

// The texts at 0x1091F0, 0x109212, 0x109288 and 0x1092EB (the code line's
// letters "????" at 0x1092F7).
extern const std::vector<std::string> CAPTION_LINES, MESSAGE_LINES, ALTERNATIVE_LINES, CODE_LINE_LINES;

// ---- the level codes -------------------------------------------------------

// The twenty letters of the five codes a seed gives, from the RandomStep
// formula: x = (s0 rotated right by one, plus 7) XOR s1; the letters are
// D5's bits five at a time, with D5's upper word the sign of the old s0;
// 26-31 fold onto 0-5.
std::vector<u8> code_letters(u32 seed);

// ---- the stage records --------------------------------------------------------

// Stage k's record at STAGES + 0x200 k: its text ("STAGE " and k + 1 in two
// digits, and for odd k a second line "GO": the description then starts at
// the text's end + 1 for even k and + 0 for odd k), then its description:
// object image bytes stage_image_byte(k, i), counter limit 10 + k, the
// background file BACKDROP_NAME, 1 + k % 7 pairs (data file "DATA" k i, 7
// characters; sound file "SND" k i, or "SD" k i for odd i: 6 or 5), then
// the level script: words 0x0100 + k, 0x0200 + k, 0x0300, 0x0400.
struct StageRecord {
    u32 text;         // its address
    u32 description;  // the even address after the text
    u32 pairs;
    std::vector<std::string> data_files, sound_files;
    u32 script;       // the level script's start
};
StageRecord stage_record(u32 k);
inline u8 stage_image_byte(u32 k, u32 i) { return static_cast<u8>(0x80 + 8 * k + i); }
// A name field: the name, its NUL and zeros up to the first whole zero word.
std::vector<u8> name_field(const std::string& name);
extern const char* const BACKDROP_NAME;
extern const char* const SHARED_NAME;  // at 0x106B12
// What the file doubles read for a name: for BACKDROP_NAME a
// StageBackgroundFile with BACKDROP_STRIPS (as write_stage_file writes it),
// else bytes made from the name. And the id a sound file loads as.
inline const std::vector<u32> BACKDROP_STRIPS = {12288, 23424, 34560, 45696, 56832, 67968, 79104, 90240, 101376, 24960};
std::vector<u8> file_bytes(const std::string& name);
u32 sound_id(const std::string& name);

// The stage-select check's values in the machine's CMPI.W words.
constexpr u32 ACCESS_PAUSES = 0x0003;
constexpr u32 ACCESS_EVENTS = 0x0111;

}  // namespace engine_test
