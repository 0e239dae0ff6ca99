// The letter-entry screens' picture: read through the C side into the
// graphics buffer (no sound file), then copied to the background plane at
// line 25, byte 32. The file goes on after the pixels with the glyph sheet
// the letter entry draws from.
#include "guest/game/screens/screens.h"

// func_103c26: the picture. Leaves D0-D5 and A3-A6 as they were, A2 = the
// file's name, A0 past the pixels, A1 at line 225 byte 32, D6.W = D7.W =
// 0xFFFF.
#define FUNC_103C26_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103C26, 8)  /* load pointers, request, no sound; the bridge; call the loader */ \
    ENTRY(0x103C4C, 6)  /* engine registers back; A0 past the header, A1, D7 := 199 */ \
    ENTRY(0x103C66, 1)  /* a row: D6 := 79 */ \
    ENTRY(0x103C6A, 2)  /* a long; DBRA D6 */ \
    BLOCK(0x103C70, 2)  /* A1 to the next line; DBRA D7 */ \
    BLOCK(0x103C78, 1)  /* return */
GUEST_FUNCTION(func_103c26, FUNC_103C26_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103C26_BLOCKS);
AT(0x103C26)
    mem_write32(A6 + DATA_LOAD_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
    mem_write32(A6 + DATA_READ_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
    A2 = ENTRY_PICTURE_NAME;
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A2));
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, test_l(0));
    engine_bridge_enter();
    CALL(func_10157c, 0x103C4C);
AT(0x103C4C)
    engine_bridge_leave();
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + PICTURE_HEADER;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + 25 * PLANE_LINE + 32;
    set_w(D7, test_w(PICTURE_ROWS - 1));
AT(0x103C66)
    set_w(D6, test_w(PICTURE_LONGS - 1));
AT(0x103C6A)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP_BULK(0x103C6A, 0x103C6A, D6, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x103C70)
    A1 += PICTURE_ROW_GAP;
    if (dbra(D7)) LOOP(0x103C66);
AT(0x103C78)
    RTS();
}
