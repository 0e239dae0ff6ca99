// What the menu screens share besides the data area and the engine's
// definitions: the module's tables and texts they read in place, and where
// their pictures lie in the graphics buffer.
#pragma once

#include "guest/game/engine/engine.h"

// The small 8 x 5 font. MenuFont lies in the menu graphics; a glyph is 40
// bytes, 5 rows of 8 pixel bytes, drawn opaque. MenuFontOffsets: big-endian
// 16-bit offsets into MenuFont for the codes 32-96 (the printer adds them
// signed, the strip unsigned); '$' draws DollarGlyph instead.
constexpr u32 MENU_FONT = 0x1519C;  // in graphics_buffer
constexpr u32 MENU_FONT_OFFSETS = 0x1024C4;
constexpr u32 DOLLAR_GLYPH = 0x102FCE;
constexpr u32 SMALL_GLYPH_ROWS = 5;
constexpr u32 SMALL_GLYPH_WIDTH = 8;
constexpr u32 SMALL_TEXT_LINE = 8 * PLANE_LINE;  // 3072

// Texts of the small-font printer: bytes, 0 a line end, bit 7 the end.
constexpr u32 START_TEXT = 0x102772;
constexpr u32 MENU_TEXT = 0x1027FC;
constexpr u32 EXIT_TEXT = 0x102810;
constexpr u32 PANEL_TEXT = 0x1029FA;

// The main menu: its picture file's name, the button records {s16
// destination, u16 width in words, s16 source, u16 unused}, the button images
// in the graphics (rows of 92 bytes, the lit image 28 rows further on).
constexpr u32 MENU_PICTURE_NAME = 0x101EDA;
constexpr u32 MENU_BUTTON_TABLE = 0x102174;
constexpr u32 BUTTON_SHEET = 0x15F0C;  // in graphics_buffer
constexpr u32 BUTTON_LIT_IMAGE = 0x0A10;
constexpr u32 BUTTON_SHEET_ROW = 92;

// The starfield's motion script: records {u16 frames, s16 x, y, z
// acceleration}; a frames word of 0 ends it.
constexpr u32 STAR_SCRIPT = 0x102FF6;

// The timed screen's picture and caption, the letter-entry screens' picture.
constexpr u32 TIMED_PICTURE_NAME = 0x1032CC;
constexpr u32 TIMED_CAPTION = 0x10332A;
constexpr u32 ENTRY_PICTURE_NAME = 0x103C14;

// A picture file: a 28-byte header, then 200 rows of 320 pixel bytes.
constexpr u32 PICTURE_HEADER = 28;
constexpr u32 PICTURE_ROWS = 200;
constexpr u32 PICTURE_LONGS = 80;
constexpr u32 PICTURE_ROW_GAP = PLANE_LINE - 4 * PICTURE_LONGS;  // 64
