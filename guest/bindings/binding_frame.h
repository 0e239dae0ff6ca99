// The frame that the system-call bindings of the main module share, and the
// steps of their shared tails (the frame steps themselves, free of any data
// area, are in binding_steps.h).
//
// An OS-9 binding opens LINK A5,#0; MOVEM.L D1-D2/A0,-(A7), so D1 sits at
// A5-12, D2 at A5-8, A0 at A5-4, and leaves through the tail at 0x11F0E0:
//   0x11F0E0  BCC.S 0x11F0EE          success: D0 as it stands
//   0x11F0E2  MOVE.L D1,-32756(A6)    errno := D1, all 32 bits
//             MOVEQ #-1,D0; BRA.S 0x11F0EE
//   0x11F0EA  BCS.S 0x11F0E2          (backward) fail, or
//   0x11F0EC  MOVEQ #0,D0             return 0
//   0x11F0EE  MOVEM.L -12(A5),D1-D2/A0; UNLK A5; RTS
// The CD-RTOS bindings (0x11C080-0x11C1F3) have no frame pointer: MOVEM.L
// D1-D2/A0,-(A7) and their own tails at 0x11C1AE-0x11C1C7.
//
// The kernel answers a failed call with carry set and the error number in
// D1's low word only, so errno's high word is what D1's high word held at
// the trap.
#pragma once

#include "guest/bindings/binding_steps.h"
#include "guest/guest_tail.h"
#include "guest/main_data_area.h"

// MOVE.L D1,-32756(A6); MOVEQ #-1,D0: errno := D1, result -1 (N set, Z V C
// clear). Used by every error tail of the bindings.
inline void binding_fail() {
    guest_set_errno(D1);
    D0 = test_l(0xFFFFFFFFu);
}

// MOVEQ #-1,D0; MOVE.L D1,-32756(A6): the same in the other order, as the
// sound-map, display-control and F$Load-with-type tails have it; the flags
// are then those of D1.
inline void binding_fail_result_first() {
    D0 = 0xFFFFFFFFu;
    guest_set_errno(test_l(D1));
}
