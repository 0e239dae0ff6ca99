// The steps of the C library's block copy loops, shared by the main
// module's copy and the intro player's: one move up or down through A2
// (source) and A0 (destination), and the high-word count-down behind a DBRA.
#pragma once

#include "guest/guest_ops.h"

// MOVE.x (A2)+,(A0)+ and MOVE.x -(A2),-(A0): the copy loops' one step.
// (Their flags are never read.)
inline void copy_up(u32 bytes) {
    u32 from = postinc(A2, bytes), to = postinc(A0, bytes);
    if (bytes == 1) mem_write8(to, mem_read8(from));
    else if (bytes == 2) mem_write16(to, mem_read16(from));
    else mem_write32(to, mem_read32(from));
}
inline void copy_down(u32 bytes) {
    u32 from = predec(A2, bytes), to = predec(A0, bytes);
    if (bytes == 1) mem_write8(to, mem_read8(from));
    else if (bytes == 2) mem_write16(to, mem_read16(from));
    else mem_write32(to, mem_read32(from));
}

// CLR.W Dn; SUBQ.L #1,Dn; BCC: after a DBRA ran out, one unit less in the
// high word; true while the count is not exhausted.
inline bool count_down_high_word(u32& dn) {
    set_w(dn, 0);
    dn = sub_l(dn, 1);
    return cc_cc();
}
