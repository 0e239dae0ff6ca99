// Small pieces the display library's C routines share: their stack
// arguments and the failure for a null or bad argument.
#pragma once

#include "guest/display/library_records.h"
#include "guest/guest_ops.h"
#include "guest/main_data_area.h"

// Stack argument n (0 = the first) of a routine with a LINK A5 frame.
inline u32 argument(u32 n) { return mem_read32(A5 + 8 + 4 * n); }

// errno := 0x2A01, D0 := -1.
inline void bad_argument() {
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
}
