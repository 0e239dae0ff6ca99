// The frame steps of the OS-9 bindings, without a data area: every copy of
// the C library (the main module's, the intro player's) opens and closes its
// bindings this way. The error tails, which store errno, belong to each
// module's own data area (guest/bindings/binding_frame.h for the main
// module).
//
// An OS-9 binding opens LINK A5,#0; MOVEM.L D1-D2/A0,-(A7), so D1 sits at
// A5-12, D2 at A5-8, A0 at A5-4, and its shared tail restores the three from
// there.
#pragma once

#include "guest/guest_ops.h"

constexpr u16 BINDING_SAVED = reglist("d1-d2/a0");

// LINK A5,#0; MOVEM.L D1-D2/A0,-(A7)
inline void binding_enter() {
    link(A5, 0);
    movem_push_l(A7, BINDING_SAVED);
}

// MOVEM.L -12(A5),D1-D2/A0; UNLK A5 (the RTS follows)
inline void binding_leave() {
    movem_load_l(A5 - 12, BINDING_SAVED);
    unlk(A5);
}
