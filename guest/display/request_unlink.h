// The unlink of a LineRequest, which the display library (func_11692e) and
// the TRAP #5 module (func_0f18a8) both carry: D0 = the request block, D1 =
// the request. The walk for its predecessor starts at its trigger, whose +0
// heads the requests chained through +0. Frame: D0, D1, D4, A0, A2-A4 saved;
// D4, A0, A2-A4 restored; D0 = the predecessor (0 when the request is on no
// list). Only the miss counter differs between the two copies.
#pragma once

#include "guest/display/display_records.h"
#include "guest/guest_function.h"

// Frame; A2 = block, A3 = request, D4 = A4 = its trigger.
inline void unlink_enter() {
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1/d4/a0/a2-a4"));
    A2 = D0;
    A3 = D1;
    D4 = test_l(mem_read32(A3 + LR_TRIGGER));
    A4 = D4;
}
// The predecessor at A4 skips the request; the trigger's holders - 1 (Z when 0).
inline void unlink_take_out() {
    mem_write32(A4, mem_read32(A3 + LR_NEXT));
    A0 = D4;
    mem_write8(A0 + LT_HOLDERS, sub_b(mem_read8(A0 + LT_HOLDERS), 1));
}
// The request onto the block's free list.
inline void unlink_free() {
    mem_write32(A3 + LR_NEXT, mem_read32(A2 + RB_FREE_REQUESTS));
    mem_write32(A2 + RB_FREE_REQUESTS, A3);
}
// D0 = the predecessor; restore D4, A0, A2-A4; unlink the frame.
inline void unlink_leave() {
    D0 = test_l(A4);
    movem_load_l(A5 - 20, reglist("d4/a0/a2-a4"));
    unlk(A5);
}
