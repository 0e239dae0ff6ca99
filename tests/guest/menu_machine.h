// The menu screens' module data and graphics on the engine machine
// (tests/guest/engine_machine.h), all synthetic: the small font's offsets
// (code 96 a negative offset), DollarGlyph, the texts, the button records
// and sheet, the starfield's motion script, the picture names and caption,
// MenuFont in the graphics buffer, and the letter entry's StreakTable.
#pragma once

#include <string>
#include <vector>

#include "guest/game/screens/screens.h"
#include "tests/guest/engine_machine.h"

namespace engine_test {

// MenuFont's glyphs: code c (32-95) shows glyph (c - 32) % MENU_GLYPHS;
// code 96 the 40 bytes in front of MenuFont (offset 0xFFD8).
constexpr u32 MENU_GLYPHS = 24;
constexpr u32 SMALL_GLYPH = 40;
constexpr u16 NEGATIVE_OFFSET = 0xFFD8;
inline u32 menu_glyph_offset(u32 c) { return c == 96 ? NEGATIVE_OFFSET : ((c - 32) % MENU_GLYPHS) * SMALL_GLYPH; }

// A small-font text: the lines joined by 0 bytes, then `end`.
std::vector<u8> small_text(const std::vector<std::string>& lines, u8 end = 0xFF);

// The texts the setup writes (StartText, MenuText, ExitText, PanelText).
extern const std::vector<std::string> START_LINES, MENU_LINES, EXIT_LINES;
extern const std::string PANEL_LINE;

// MenuButtonTable's records {destination, width in words, source}.
struct ButtonRecord {
    s16 destination;
    u16 words;
    s16 source;
};
extern const ButtonRecord MENU_BUTTONS[4];

// The motion script's records {frames, x, y, z acceleration}, its end record
// (frames 0) last.
struct StarRecord {
    u16 frames;
    s16 ax, ay, az;
};
extern const std::vector<StarRecord> STAR_RECORDS;

extern const char* const MENU_PICTURE, *const TIMED_PICTURE, *const ENTRY_PICTURE;
extern const std::vector<std::string> TIMED_CAPTION_LINES;

enum MenuPattern : u32 { P_MENU_FONT = 20, P_DOLLAR, P_BUTTONS };

// StreakTable at 0x103FF0: pair k's offsets lead to the streak doubles
// STREAK_DRAWS + 32 k (even) and + 16 (odd) (tests/guest/engine_machine.h).
constexpr u32 STREAK_TABLE_AT = 0x103FF0;

// Writes all of it for the data area at `a6`.
void set_up_menu_data(u32 a6);

}  // namespace engine_test
