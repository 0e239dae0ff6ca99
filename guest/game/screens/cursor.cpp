// The main menu's software cursor: a 12 x 12 arrow drawn into the background
// plane at the pointer, and the 14 x 12 bytes under it saved first (from the
// even address at or before the tip), so that the next frame can put them
// back before anything under the arrow is redrawn. Nothing is clipped: at
// the right edge the arrow runs on into the next line, and so does the save.
#include "guest/game/screens/screens.h"

namespace {

constexpr u32 CURSOR_LINES = 12;
constexpr u32 SAVE_WIDTH = 14;  // three longs and a word a line

// The arrow, tip at the top left: CLUT indices, '.' transparent (67 pixels
// in six colours). The two drawing bodies store these from immediates.
constexpr const char* CURSOR_IMAGE[CURSOR_LINES] = {
    "9887655.....", "887665......", "877652......", "766765......", "6656765.....", "55256765....",
    "5...56765...", ".....56765..", "......56765.", ".......56765", "........5665", ".........55.",
};

void draw_arrow(u32 tip) {
    for (u32 r = 0; r < CURSOR_LINES; r++)
        for (u32 c = 0; CURSOR_IMAGE[r][c] != 0; c++)
            if (CURSOR_IMAGE[r][c] != '.') mem_write8(tip + PLANE_LINE * r + c, static_cast<u8>(CURSOR_IMAGE[r][c] - '0'));
}

// What both bodies leave in D0 and D1: colour patterns 6765 and 5676.
void body_patterns() {
    D0 = 0x06070605;
    D1 = 0x05060706;
}

}  // namespace

// func_102194: puts the saved bytes back at cursor_address (when not 0),
// which stays: a second erase writes the same bytes again. Leaves A0 =
// cursor_address, A1 past the save.
#define FUNC_102194_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102194, 2)  /* cursor_address not 0 -> 0x10219C */ \
    ENTRY(0x10219A, 1)  /* return */ \
    ENTRY(0x10219C, 51) /* 12 lines of three longs and a word back; return */
GUEST_FUNCTION(func_102194, FUNC_102194_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102194_BLOCKS);
AT(0x102194)
    test_l(mem_read32(A6 + DATA_CURSOR_ADDRESS));
    if (cc_ne()) GOTO(0x10219C);
AT(0x10219A)
    RTS();
AT(0x10219C)
    A0 = mem_read32(A6 + DATA_CURSOR_ADDRESS);
    A1 = A6 + DATA_CURSOR_SAVE;
    for (u32 line = 0; line < CURSOR_LINES; line++) {
        const u32 at = A0 + PLANE_LINE * line;
        for (u32 i = 0; i < 12; i += 4) mem_write32(at + i, test_l(mem_read32(postinc(A1, 4))));
        mem_write16(at + 12, test_w(mem_read16(postinc(A1, 2))));
    }
    RTS();
}

// func_102266: the tip P := background_plane + (pointer_x ASR 1) + 384 x
// (pointer_y / 2) (each on the low word, the upper words kept), the window
// at P with bit 0 cleared saved and made cursor_address, then the arrow
// drawn by the body for P's parity (they lie apart, between module tables).
// Leaves D2 = A1 = the window, A2 past the save; the bodies leave colour
// patterns in D0-D5 and A0 as below.
#define FUNC_102266_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102266, 65) /* P; the window saved; P odd -> 0x102F22 */ \
    ENTRY(0x102358, 1)  /* -> 0x102E84 */ \
    ENTRY(0x102E84, 37) /* the arrow at an even P; return */ \
    ENTRY(0x102F22, 49) /* the arrow at an odd P; return */
GUEST_FUNCTION(func_102266, FUNC_102266_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102266_BLOCKS);
AT(0x102266)
    D0 = mem_read32(A6 + DATA_POINTER_X);
    set_w(D0, static_cast<u32>(static_cast<s16>(D0) >> 1));
    D1 = mem_read32(A6 + DATA_POINTER_Y);
    set_w(D1, ((D1 & 0xFFFF) >> 1) << 7);
    D0 = add_l(D0, D1);
    D1 = add_l(D1, D1);
    D0 = add_l(D0, D1);
    D0 = add_l(D0, mem_read32(A6 + DATA_BACKGROUND_PLANE));  // X from here on
    A0 = D0;
    D2 = D0;
    set_w(D2, D2 & 0xFFFE);
    A1 = D2;
    mem_write32(A6 + DATA_CURSOR_ADDRESS, D2);
    A2 = A6 + DATA_CURSOR_SAVE;
    for (u32 line = 0; line < CURSOR_LINES; line++)
        for (u32 i = 0; i < SAVE_WIDTH; i += 2) mem_write16(postinc(A2, 2), mem_read16(A1 + PLANE_LINE * line + i));
    btst(D0, 0);
    if (cc_ne()) GOTO(0x102F22);
AT(0x102358)
    GOTO(0x102E84);
AT(0x102E84)
    draw_arrow(A0);
    body_patterns();
    D2 = 0x06060506;
    D3 = 0x05050205;
    D4 = 0x05060605;
    D5 = 0x07060607;
    test_b(5);  // the last store: the byte 5 of row 11
    RTS();
AT(0x102F22)
    draw_arrow(A0);
    body_patterns();
    D2 = 8;
    set_w(D3, 0x0505);
    A0 += PLANE_LINE * 11 + 9;  // the odd body walks A0 to row 11's pair of 5s
    test_w(0x0505);
    RTS();
}
