// The UnitBitmap of an LCT: one unit byte per line (or pair of lines), bit k
// = column k in use. Columns are claimed over a run of lines before a user
// writes there and released afterwards; a rebuild takes the bits of a run
// from an image of the LCT lines. Each entry's test and set (or clear) has
// no back-edge inside, so another process's claims and releases (the
// display server's) fall only between entries.
#include "guest/clib/library_frame.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

// func_119de6: the column mask, no frame. D0 = shift, D1 = width. D0 =
// (0xFF >> (8 - width)) << shift in 8 bits; D1 = 0xFFFFFF00 | the mask.
#define FUNC_119DE6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119DE6, 10, ESTIMATED)  /* 0xFF >> (8 - width) << shift in D1.b; D0 = it; return */
GUEST_FUNCTION(func_119de6, FUNC_119DE6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119DE6_BLOCKS);
AT(0x119DE6)
    push32(D0);
    D0 = 8;
    set_b(D0, sub_b(D0, D1));
    D1 = 0xFFFFFFFF;
    set_b(D1, lsr_b(D1 & 0xFF, D0));
    D0 = pop32();
    set_b(D1, lsl_b(D1 & 0xFF, D0));
    D0 = 0;
    set_b(D0, test_b(D1));
    return pop32();
}
