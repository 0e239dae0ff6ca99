// What the scene engine's routines share besides the data area: the module's
// tables they read in place and the plane geometry. The two display
// instructions of the play area's table, DC_NO_OPERATION and
// DC_DISPLAY_START, are the top level's (top_level.h).
#pragma once

#include "guest/game/top_level.h"
#include "guest/main_data_area.h"

// SceneTable: 24 signed longs, the handler of scene n at SCENE_TABLE +
// entry[n]; handlers return to SCENE_RETURN in the engine step.
constexpr u32 SCENE_TABLE = 0x10489E;
constexpr u32 SCENE_COUNT = 24;
constexpr u32 SCENE_RETURN = 0x10487E;

// StageTable: 26 entries of 4 bytes; a stage skip past the last wraps.
constexpr u32 STAGE_TABLE = 0x109AF0;
constexpr u32 STAGE_TABLE_END = 0x109B58;

// PowersOfTen: 100000, 10000, 1000, 100, 10, 1 in the module's code; the
// high-score table's DecimalPowers, the same six, in front of its timed
// screen's frame.
constexpr u32 POWERS_OF_TEN = 0x106F28;
constexpr u32 DECIMAL_POWERS = 0x103F1A;

// A table of six powers of ten in the module's code, entered: its 24 bytes
// read as six ORI.B #imm,Dn (0x00 0x0n: to Dn; the extension word's low
// byte), D1 | 0xA0 and then D0 | 0x10, 0xE8, 0x64, 0x0A, 0x01.
inline void powers_of_ten_as_code(u32 table) {
    for (u32 at = table; at < table + 24; at += 4) {
        u32& dn = guest_reg(mem_read16(at) & 7);
        set_b(dn, test_b(dn | mem_read16(at + 2)));
    }
}

// Planes: one CLUT index byte per pixel, 384-byte lines.
constexpr u32 PLANE_LINE = 384;
constexpr u32 DISPLAY_PLANE_BYTES = 0x19884;
constexpr u32 BACKGROUND_PLANE_BYTES = 0x1EC00;

// StageDataHeader: the stage's description, from the even address after its
// text in StageTable's record (stage_data). Big-endian, every field at an
// even address:
//   +0   32 bytes  object image, copied into object record 1
//   +32  u16       counter limit (object_counter_limit)
//   +34  name      the background file (a StageBackgroundFile)
//   then u16 N (1-7) file pairs, each a data file's name and a sound file's
//   name, then the level script.
// A name is NUL-terminated text and zero bytes up to and including the
// first whole zero word: 5 and 6 characters both take 8 bytes.
constexpr u32 STAGE_OBJECT_IMAGE = 0;
constexpr u32 STAGE_COUNTER_LIMIT = 32;
constexpr u32 STAGE_BACKGROUND_NAME = 34;
constexpr u32 OBJECT_RECORD = 32;  // ObjectRecord: 32 bytes
constexpr u32 OBJECT_RECORDS = 60;

// The name of the file every stage loads after its background, in the stage
// load's own code area (between its short path's RTS and 0x106B24).
constexpr u32 SHARED_FILE_NAME = 0x106B12;
// A loaded data file's table entry skips its first 30 bytes.
constexpr u32 LOADED_FILE_SKIP = 30;
constexpr u32 FIRST_STAGE_SOUND_SLOT = 3;

// The engine's printer texts, back to back after the message screen's code;
// the level-code line's four letters are written into the module image
// before it is printed.
constexpr u32 STAGE_SELECT_CAPTION = 0x1091F0;
constexpr u32 MESSAGE_TEXT = 0x109212;
constexpr u32 ALTERNATIVE_STAGE_TEXT = 0x109288;
constexpr u32 CODE_LINE = 0x1092EB;
constexpr u32 CODE_LINE_LETTERS = 0x1092F7;

// GlyphOffsetTable: u16 offsets into TextFont (DATA_TEXT_FONT), added
// unsigned, for the character codes from 0x20 on; codes 0x01-0x1F index the
// words in front of it.
constexpr u32 GLYPH_OFFSET_TABLE = 0x109364;
constexpr u32 GLYPH_BYTES = 256;  // 16 rows of 16 pixel bytes
constexpr u32 GLYPH_WIDTH = 16;
constexpr u32 DIGIT_GLYPHS = 27;  // glyphs 27-36: the digits 0-9
constexpr u32 TEXT_LINE = 19 * PLANE_LINE;  // 16 glyph rows and 3 blank ones

// The register bridge (an engine routine calling a C routine of the top
// level inside an engine step): the engine's registers go onto the stack and
// the frame callback's come back from saved_c_regs, A7 staying where it is;
// after the call the engine's come back from the stack.
inline void engine_bridge_enter() {
    movem_push_l(A7, reglist("d0-d7/a0-a6"));
    movem_load_l(A6 + DATA_SAVED_C_REGS, reglist("d0-d7/a0-a6"));
}
inline void engine_bridge_leave() { movem_pop_l(A7, reglist("d0-d7/a0-a6")); }
