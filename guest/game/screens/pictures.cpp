// The timed screen's picture with its caption, and the register bridge to
// the top level's loader as a routine of its own. A picture file is a
// 28-byte header and 200 rows of 320 pixel bytes; it goes to the background
// plane at line 25, byte 32 (the 64 bytes between rows untouched). A short
// file leaves the rest of the buffer as it was.
#include "guest/game/screens/screens.h"

namespace {

constexpr u32 PICTURE_PLACE = 25 * PLANE_LINE + 32;  // 9632

}  // namespace

// func_1032da: the timed screen's picture (its load names no sound file),
// then the caption printed on the display plane in the 16 x 16 font. Leaves
// A2 = the file's name, D6.W = D7.W = 0xFFFF and what the printer leaves.
#define FUNC_1032DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1032DA, 6)  /* load pointers, request, no sound; load through the C side */ \
    ENTRY(0x1032F4, 5)  /* A0 past the header, A1 := line 25 byte 32, D7 := 199 */ \
    ENTRY(0x10330A, 1)  /* a row: D6 := 79 */ \
    ENTRY(0x10330E, 2)  /* a long; DBRA D6 */ \
    BLOCK(0x103314, 2)  /* A1 to the next line; DBRA D7 */ \
    BLOCK(0x10331C, 3)  /* the caption on the display plane */ \
    ENTRY(0x103328, 1)  /* return */
GUEST_FUNCTION(func_1032da, FUNC_1032DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1032DA_BLOCKS);
AT(0x1032DA)
    mem_write32(A6 + DATA_LOAD_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
    mem_write32(A6 + DATA_READ_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
    A2 = TIMED_PICTURE_NAME;
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A2));
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, test_l(0));
    CALL(func_10333a, 0x1032F4);
AT(0x1032F4)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + PICTURE_HEADER;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + PICTURE_PLACE;
    set_w(D7, test_w(PICTURE_ROWS - 1));
AT(0x10330A)
    set_w(D6, test_w(PICTURE_LONGS - 1));
AT(0x10330E)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP_BULK(0x10330E, 0x10330E, D6, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x103314)
    A1 += PICTURE_ROW_GAP;
    if (dbra(D7)) LOOP(0x10330A);
AT(0x10331C)
    A0 = TIMED_CAPTION;
    A1 = mem_read32(A6 + DATA_DISPLAY_PLANE);
    CALL(func_109300, 0x103328);
AT(0x103328)
    RTS();
}

// func_10333a: runs the loader with the C side's registers; every register,
// A7 included, comes back.
#define FUNC_10333A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10333A, 3)  /* engine registers onto the stack, the C side's in; call the loader */ \
    ENTRY(0x103348, 2)  /* engine registers back; return */
GUEST_FUNCTION(func_10333a, FUNC_10333A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10333A_BLOCKS);
AT(0x10333A)
    engine_bridge_enter();
    CALL(func_10157c, 0x103348);
AT(0x103348)
    engine_bridge_leave();
    RTS();
}
