/*
 * Writes a menu's guest data into memory from the constants defined here: set_up_menu_data places
 * fonts, texts, a button table, a star script, picture names, a caption and a streak table, each
 * at its fixed address or relative to the graphics buffer. Patterned bytes from pattern_byte fill
 * the image areas, so each area holds bytes unique to its id.
 */
#include "tests/guest/menu_machine.h"

namespace engine_test {

const std::vector<std::string> START_LINES = {"PRESS A BUTTON", "", "$ 1996"};
const std::vector<std::string> MENU_LINES = {"MENU $5"};
const std::vector<std::string> EXIT_LINES = {"GOOD BYE", "", "SEE YOU"};
const std::string PANEL_LINE = "THE STRIP $ RUNS ON";
const ButtonRecord MENU_BUTTONS[4] = {{4, 20, 0}, {100, 18, 40}, {-184, 16, 92 * 8}, {264, 10, 92 * 8 + 40}};
const std::vector<StarRecord> STAR_RECORDS = {{3, 1, -1, 40}, {2, -2, 3, 250}, {0, 7, 7, 7}};
const char* const MENU_PICTURE = "MENUPIC";
const char* const TIMED_PICTURE = "TIMEDPIC";
const char* const ENTRY_PICTURE = "ENTRYPIC";
const std::vector<std::string> TIMED_CAPTION_LINES = {"WELL DONE"};

// Lines are joined with one 0 byte between them and closed by `end`, so {"A", "", "B"} becomes
// 'A', 0, 0, 'B', end; an empty line shows up as two zeros in a row.
std::vector<u8> small_text(const std::vector<std::string>& lines, u8 end) {
    std::vector<u8> bytes;
    for (size_t i = 0; i < lines.size(); i++) {
        if (i > 0) bytes.push_back(0);
        bytes.insert(bytes.end(), lines[i].begin(), lines[i].end());
    }
    bytes.push_back(end);
    return bytes;
}

namespace {

// Copies the name with a terminating 0 byte.
void write_name(u32 at, const char* name) {
    const std::string text(name);
    std::vector<u8> bytes(text.begin(), text.end());
    bytes.push_back(0);
    write_bytes(at, bytes);
}

void write_pattern(u32 at, u32 bytes, u32 id) {
    for (u32 i = 0; i < bytes; i++) mem_write8(at + i, pattern_byte(id, i));
}

}  // namespace

void set_up_menu_data(u32 a6) {
    // The font and button sheet are written relative to the graphics buffer whose address the data
    // area holds, so the data area must already carry that pointer; the other tables go to fixed
    // addresses.
    const u32 graphics = mem_read32(a6 + DATA_GRAPHICS_BUFFER);
    // The fill starts one glyph before MENU_FONT, which is why MENU_GLYPHS + 1 glyphs are written.
    write_pattern(graphics + MENU_FONT - SMALL_GLYPH, (MENU_GLYPHS + 1) * SMALL_GLYPH, P_MENU_FONT);
    // One 16-bit offset per character from 32 to 96, indexed by c - 32: 65 entries, with 'A' (65)
    // at MENU_FONT_OFFSETS + 66.
    for (u32 c = 32; c <= 96; c++) mem_write16(MENU_FONT_OFFSETS + 2 * (c - 32), menu_glyph_offset(c));
    write_pattern(DOLLAR_GLYPH, SMALL_GLYPH, P_DOLLAR);
    write_bytes(START_TEXT, small_text(START_LINES));
    write_bytes(MENU_TEXT, small_text(MENU_LINES));
    write_bytes(EXIT_TEXT, small_text(EXIT_LINES));
    write_bytes(PANEL_TEXT, small_text({PANEL_LINE}));
    // Each button record is 8 bytes: destination, words, source, then 0xDEAD at +6; a negative
    // destination is stored as its 16-bit two's complement, so -184 becomes 0xFF48.
    for (u32 b = 0; b < 4; b++) {
        mem_write16(MENU_BUTTON_TABLE + 8 * b, static_cast<u16>(MENU_BUTTONS[b].destination));
        mem_write16(MENU_BUTTON_TABLE + 8 * b + 2, MENU_BUTTONS[b].words);
        mem_write16(MENU_BUTTON_TABLE + 8 * b + 4, static_cast<u16>(MENU_BUTTONS[b].source));
        mem_write16(MENU_BUTTON_TABLE + 8 * b + 6, 0xDEAD);
    }
    write_pattern(graphics + BUTTON_SHEET, BUTTON_LIT_IMAGE + 16 * BUTTON_SHEET_ROW, P_BUTTONS);
    // Star records are 8 bytes each: frames, then ax, ay and az truncated to 16 bits.
    for (size_t i = 0; i < STAR_RECORDS.size(); i++) {
        const StarRecord& r = STAR_RECORDS[i];
        const u32 at = STAR_SCRIPT + 8 * static_cast<u32>(i);
        mem_write16(at, r.frames);
        mem_write16(at + 2, static_cast<u16>(r.ax));
        mem_write16(at + 4, static_cast<u16>(r.ay));
        mem_write16(at + 6, static_cast<u16>(r.az));
    }
    write_name(MENU_PICTURE_NAME, MENU_PICTURE);
    write_name(TIMED_PICTURE_NAME, TIMED_PICTURE);
    write_name(ENTRY_PICTURE_NAME, ENTRY_PICTURE);
    write_bytes(TIMED_CAPTION, printer_text(TIMED_CAPTION_LINES));
    // Each of the 10 entries holds the distance from the table's start to its draw block, 16 bytes
    // apart: entry 2 holds STREAK_DRAWS + 32 - STREAK_TABLE_AT.
    for (u32 k = 0; k < 10; k++) mem_write32(STREAK_TABLE_AT + 4 * k, STREAK_DRAWS + 16 * k - STREAK_TABLE_AT);
}

}  // namespace engine_test
