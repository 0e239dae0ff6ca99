// The main menu's text strip: PanelText scrolls right to left through
// background-plane lines 212-216, 2 pixels a frame. Its image (panel_buffer)
// is 5 rows of 784 bytes holding the 392-pixel strip twice side by side, so
// the 384-byte window at any scroll from byte 8 to 398 is one run: each
// character is drawn at byte p and again at p + 392. A character is drawn
// every fourth frame at the scroll then in force; when the text runs out
// it starts again and the same frame makes the menu's choice of scene 15.
// The glyph offsets are added unsigned here (the printer takes them signed).
#include "guest/game/screens/screens.h"
#include "guest/guest_tail.h"

namespace {

constexpr u32 STRIP_WIDTH = 392;
constexpr u32 STRIP_ROW = 2 * STRIP_WIDTH;  // 784
constexpr u32 STRIP_ROWS = 5;
constexpr u32 WINDOW_START = 8;
constexpr u32 STRIP_LINES = 212 * PLANE_LINE;  // 81408
constexpr u32 CHARACTER_STEPS = 4;
constexpr u32 STRIP_CHOICE = 15;
constexpr u32 LEAVING_FRAMES = 70;

// The automatic choice: what the menu writes for scene 15.
void choose_scene_15() {
    mem_write16(A6 + DATA_PANEL_WRAPPED, test_w(0));
    mem_write16(A6 + DATA_PENDING_SCENE, test_w(STRIP_CHOICE));
    mem_write16(A6 + DATA_COUNTDOWN, test_w(LEAVING_FRAMES));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(2));
    mem_write16(A6 + DATA_MUSIC_FADE, test_w(0));
}

// The glyph at A3 to A1 and A4, a long at a time to each.
void draw_strip_glyph() {
    for (u32 r = 0; r < STRIP_ROWS; r++)
        for (u32 half = 0; half < 2; half++) {
            const u32 at = STRIP_ROW * r + 4 * half;
            mem_write32(A1 + at, test_l(mem_read32(A3)));
            mem_write32(A4 + at, test_l(mem_read32(postinc(A3, 4))));
        }
}

}  // namespace

// The character step (0x102436-0x1024C3 and 0x102546-0x102567, around
// MenuFontOffsets), owned by func_1023f6; func_1023fe carries a copy. With
// A0 = MenuFont, A1 and A4 the character's two places in row 0, A2 the text:
// the next character (or, at the end byte, the text's first and
// panel_wrapped := 1), its glyph at both places, the window copy, then the
// automatic choice while panel_wrapped is set.
#define TAIL_102436 (0x102436, 3, ENTRY, GIVEN, \
    D1 = 0;                                     \
    set_b(D1, test_b(mem_read8(postinc(A2, 1)))); \
    if (cc_pl()) GOTO(0x102448);)
#define TAIL_10243C (0x10243C, 3, BLOCK, GIVEN, \
    A2 = PANEL_TEXT;                            \
    set_b(D1, test_b(mem_read8(postinc(A2, 1)))); \
    mem_write16(A6 + DATA_PANEL_WRAPPED, test_w(1));)
#define TAIL_102448 (0x102448, 3, BLOCK, GIVEN, \
    mem_write32(A6 + DATA_PANEL_TEXT, test_l(A2)); \
    cmp_b(D1, '$');                             \
    if (cc_ne()) GOTO(0x102458);)
#define TAIL_102452 (0x102452, 2, BLOCK, GIVEN, \
    A3 = DOLLAR_GLYPH;                          \
    GOTO(0x102466);)
#define TAIL_102458 (0x102458, 4, BLOCK, GIVEN, \
    set_w(D1, sub_w(D1, 32));                   \
    set_w(D1, add_w(D1, D1));                   \
    set_w(D1, test_w(mem_read16(MENU_FONT_OFFSETS + sext_w(D1)))); \
    A3 = A0 + D1;)
#define TAIL_102466 (0x102466, 21, BLOCK, GIVEN, \
    draw_strip_glyph();                          \
    CALL(func_102568, 0x1024BA);)
#define TAIL_1024BA (0x1024BA, 2, ENTRY, GIVEN, \
    test_w(mem_read16(A6 + DATA_PANEL_WRAPPED)); \
    if (cc_ne()) GOTO(0x102546);)
#define TAIL_1024C2 (0x1024C2, 1, BLOCK, GIVEN, RTS();)
#define TAIL_102546 (0x102546, 7, BLOCK, GIVEN, \
    choose_scene_15();                          \
    RTS();)

// func_1023f6: A1 += 8; unless D0.W was 0, one character step (D0.W counted
// down). No routine of the module calls it.
#define FUNC_1023F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1023F6, 2)  /* A1 += 8; DBRA D0 -> 0x102436 */ \
    BLOCK(0x1023FC, 1)  /* return */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_102436, TAIL_10243C, TAIL_102448, TAIL_102452, TAIL_102458, TAIL_102466, TAIL_1024BA, TAIL_1024C2, TAIL_102546)
GUEST_FUNCTION(func_1023f6, FUNC_1023F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1023F6_BLOCKS);
AT(0x1023F6)
    A1 += 8;
    if (dbra(D0)) GOTO(0x102436);
AT(0x1023FC)
    RTS();
TAIL_BLOCKS(TAIL_102436, TAIL_10243C, TAIL_102448, TAIL_102452, TAIL_102458, TAIL_102466, TAIL_1024BA, TAIL_1024C2, TAIL_102546)
}

// func_1023fe: the strip's frame step: the scroll on by 2 (392 is 0); every
// fourth call the next character at panel_buffer + scroll and 392 further,
// in every call the window copy.
#define FUNC_1023FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1023FE, 4)  /* D0 := panel_scroll + 2; not 392 -> 0x10240C */ \
    BLOCK(0x10240A, 1)  /* D0 := 0 */ \
    BLOCK(0x10240C, 3)  /* panel_scroll := D0; panel_char_timer -= 1; not 0 -> func_102568 */ \
    BLOCK(0x102418, 7)  /* the timer 4 again; A0, A1, A4, A2 for the character step */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_102436, TAIL_10243C, TAIL_102448, TAIL_102452, TAIL_102458, TAIL_102466, TAIL_1024BA, TAIL_1024C2, TAIL_102546)
GUEST_FUNCTION(func_1023fe, FUNC_1023FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1023FE_BLOCKS);
AT(0x1023FE)
    set_w(D0, test_w(mem_read16(A6 + DATA_PANEL_SCROLL)));
    set_w(D0, add_w(D0, 2));
    cmp_w(D0, STRIP_WIDTH);
    if (cc_ne()) GOTO(0x10240C);
AT(0x10240A)
    D0 = test_l(0);
AT(0x10240C)
    mem_write16(A6 + DATA_PANEL_SCROLL, test_w(D0));
    mem_write16(A6 + DATA_PANEL_CHAR_TIMER, sub_w(mem_read16(A6 + DATA_PANEL_CHAR_TIMER), 1));
    if (cc_ne()) JUMP(func_102568);
AT(0x102418)
    mem_write16(A6 + DATA_PANEL_CHAR_TIMER, test_w(CHARACTER_STEPS));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + MENU_FONT;
    A1 = A6 + DATA_PANEL_BUFFER + sext_w(D0);
    A4 = A1 + STRIP_WIDTH;
    A2 = mem_read32(A6 + DATA_PANEL_TEXT);
TAIL_BLOCKS(TAIL_102436, TAIL_10243C, TAIL_102448, TAIL_102452, TAIL_102458, TAIL_102466, TAIL_1024BA, TAIL_1024C2, TAIL_102546)
}

// func_102568: the window (panel_buffer + panel_scroll + 8, 384 bytes of
// each row) to background-plane lines 212-216, 48 bytes a MOVEM. Leaves A0
// the window + 3920, A1 the strip's first line, D0-D7/A2-A5 the last 48
// bytes.
#define FUNC_102568_BLOCKS(ENTRY, BLOCK) ENTRY(0x102568, 92) /* the five rows; return */
GUEST_FUNCTION(func_102568, FUNC_102568_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102568_BLOCKS);
AT(0x102568)
    set_w(D0, test_w(mem_read16(A6 + DATA_PANEL_SCROLL)));
    set_w(D0, add_w(D0, WINDOW_START));
    A0 = A6 + DATA_PANEL_BUFFER + sext_w(D0);
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + STRIP_LINES;
    for (u32 r = 0; r < STRIP_ROWS; r++) {
        for (u32 j = 0; j < 8; j++) {
            movem_load_l(A0, reglist("d0-d7/a2-a5"));
            A0 += 48;
            movem_store_l(A1 + PLANE_LINE * r + 48 * j, reglist("d0-d7/a2-a5"));
        }
        A0 += STRIP_ROW - PLANE_LINE;
    }
    RTS();
}
