// The frame of the C library's routines: LINK A5 with room for locals, the
// used registers pushed below it, and at the end the ones to restore loaded
// back from below the frame (D0 and D1 are often pushed too and not
// restored: they come first in the list, so the restored ones are its tail).
#pragma once

#include "guest/guest_ops.h"

// LINK A5,#-locals; MOVEM.L saved,-(A7).
inline void library_enter(u16 saved, u32 locals = 0) {
    link(A5, -static_cast<s32>(locals));
    movem_push_l(A7, saved);
}

// MOVEM.L -n(A5),restored; UNLK A5; RTS. Returns the address popped.
inline u32 library_leave(u16 restored, u32 locals = 0) {
    movem_load_l(A5 - locals - 4 * static_cast<u32>(__builtin_popcount(restored)), restored);
    unlk(A5);
    return pop32();
}
