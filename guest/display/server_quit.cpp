// The quit handshake with the display server: at the video close the game
// sets the quit bit of the DisplayContext, pulses the service event on which
// the server waits (it then ends its process) and waits for the child's
// death, so that it never exits while the server still works on the shared
// context. The event link stays; nothing unlinks it.
//
// A wait that fails with anything but "no child" (226) returns -1; as the
// game was written it returned the unwritten status long, which its caller
// took for success.
//
// Calls (direct): Ev$Link 0x11ECB0, Ev$Pulse 0x11ED32, F$SigMask 0x11F0C0 and
// F$Wait 0x11EF2E.
#include "guest/clib/library_frame.h"
#include "guest/display/display_records.h"
#include "guest/main_data_area.h"

namespace {
constexpr u32 SERVICE_EVENT_NAME = 0x11A118;  // text of the module, right behind the routine
constexpr u32 PULSE_ALL = 0x8000;             // Ev$Pulse: every waiting process
constexpr u32 QUIT_BIT = 6;                   // of the context's flag byte (CTX_QUIT)
constexpr u32 NO_CHILDREN = 226;
constexpr s32 CHILD_STATUS = -24;  // the local below the saved registers
}  // namespace

// func_11a0ae: stop the display server and wait for it. The ended child's
// status, 0 without a child, or -1 (no event; a failed wait). D4 = the
// event id, D5 = the wait's answer.
#define FUNC_11A0AE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A0AE, 6, ESTIMATED)  /* frame, save D0-D1/D4-D5/A0, a local; link the event: call 0x11ECB0 */ \
    ENTRY(0x11A0C2, 3, ESTIMATED)  /* D4 = id; linked -> 0x11A0CE */ \
    ENTRY(0x11A0CA, 2, ESTIMATED)  /* D0 = -1; -> 0x11A10C */ \
    ENTRY(0x11A0CE, 7, ESTIMATED)  /* the quit bit; pulse 1 to all: call 0x11ED32 */ \
    ENTRY(0x11A0E4, 3, ESTIMATED)  /* drop; clear the signal mask: call 0x11F0C0 */ \
    ENTRY(0x11A0EC, 2, ESTIMATED)  /* wait for the child: call 0x11EF2E */ \
    ENTRY(0x11A0F4, 3, ESTIMATED)  /* D5 = its id; not negative -> 0x11A10A */ \
    ENTRY(0x11A0FA, 3, ESTIMATED)  /* errno not 226: D0 = -1, -> 0x11A10C */ \
    ENTRY(0x11A104, 2, ESTIMATED)  /* errno = 0, status = 0 */ \
    ENTRY(0x11A10A, 1, ESTIMATED)  /* D0 = the status */ \
    ENTRY(0x11A10C, 3, ESTIMATED)  /* restore D1/D4-D5/A0, unlink, return */
GUEST_FUNCTION(func_11a0ae, FUNC_11A0AE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A0AE_BLOCKS);
AT(0x11A0AE)
    library_enter(reglist("d0-d1/d4-d5/a0"));
    A7 -= 4;
    A0 = SERVICE_EVENT_NAME;
    D0 = A0;
    CALL(func_11ecb0, 0x11A0C2);
AT(0x11A0C2)
    D4 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11A0CE);
AT(0x11A0CA)
    D0 = 0xFFFFFFFF;
    GOTO(0x11A10C);
AT(0x11A0CE)
    A0 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    mem_write8(A0 + CTX_FLAGS, bset(mem_read8(A0 + CTX_FLAGS), QUIT_BIT));
    push32(PULSE_ALL);
    D1 = 1;
    D0 = D4;
    CALL(func_11ed32, 0x11A0E4);
AT(0x11A0E4)
    A7 += 4;
    D0 = 0;
    CALL(func_11f0c0, 0x11A0EC);
AT(0x11A0EC)
    D0 = A5 + CHILD_STATUS;
    CALL(func_11ef2e, 0x11A0F4);
AT(0x11A0F4)
    D5 = test_l(D0);
    if (cc_pl()) GOTO(0x11A10A);
AT(0x11A0FA)
    if (guest_errno() != NO_CHILDREN) {
        D0 = 0xFFFFFFFF;
        GOTO(0x11A10C);
    }
AT(0x11A104)
    guest_set_errno(0);
    mem_write32(A5 + CHILD_STATUS, 0);
AT(0x11A10A)
    D0 = mem_read32(A5 + CHILD_STATUS);
AT(0x11A10C)
    A7 += 4;
    return library_leave(reglist("d1/d4-d5/a0"));
}
