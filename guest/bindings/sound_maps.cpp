// The sound-map and attenuation bindings (0x11C1F4-0x11C2C5): SS_SM 0x3B
// with I$SetStt or I$GetStt and SS_SC 0x3D, argument 1 the audio path in D0.
// No frame pointer: each saves its registers with one MOVEM.L, moves
// argument 2's low word into D3 (MOVE.W D1,D3) before the status code
// replaces D1's low word, so a failure leaves argument 2's high word in
// errno. SM_Out, the stop and the two releases share the loads, the trap and
// the tail at 0x11C228-0x11C243 (func_11c21e's code).
#include "guest/bindings/binding_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11C228, func_11c21e: D3.w := argument 2, I$SetStt SS_SM
#define TAIL_11C228 (0x11C228, 3, ENTRY, GIVEN, \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_SM));                   \
    TRAP0(0x8E, 0x11C232);)

// 0x11C232, func_11c21e: carry set -> 0x11C23C
#define TAIL_11C232 (0x11C232, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C23C);)

// 0x11C234, func_11c21e: D0 := 0
#define TAIL_11C234 (0x11C234, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x11C236, func_11c21e: restore, return
#define TAIL_11C236 (0x11C236, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, SM_SAVED);                  \
    RTS();)

// 0x11C23C, func_11c21e: -1, errno := D1 -> 0x11C236 (backward)
#define TAIL_11C23C (0x11C23C, 3, ENTRY, GIVEN, \
    binding_fail_result_first();                \
    LOOP(0x11C236);)

constexpr u16 SM_CREAT_SAVED = reglist("d1-d4/a0-a1");
constexpr u16 SM_SAVED = reglist("d1-d4/a0");
constexpr u16 SM_HEADER_SAVED = reglist("d1-d3/a0");
constexpr u16 SC_SAVED = reglist("d1-d3");
constexpr u32 SS_SM = 0x3B;
constexpr u32 SS_SC = 0x3D;

// SM_Creat (path, coding, groups, &buffer): the map id; the buffer's address
// goes through argument 4 only on success.
#define FUNC_11C1F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C1F4, 7)  /* save, D2 := 0, D3.w := coding, D4.w := groups, A1 := argument 4, I$SetStt SS_SM */ \
    ENTRY(0x11C20C, 1)  /* carry set -> 0x11C216 */ \
    ENTRY(0x11C20E, 1)  /* the buffer's address to the caller's long */ \
    ENTRY(0x11C210, 2)  /* restore, return */ \
    ENTRY(0x11C216, 3)  /* -1, errno := D1 -> 0x11C210 (backward) */
GUEST_FUNCTION(func_11c1f4, FUNC_11C1F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C1F4_BLOCKS);
AT(0x11C1F4)
    movem_push_l(A7, SM_CREAT_SAVED);
    D2 = test_l(0);
    set_w(D3, test_w(D1));
    set_w(D1, test_w(SS_SM));
    set_w(D4, test_w(mem_read16(A7 + 30)));
    A1 = mem_read32(A7 + 32);
    TRAP0(0x8E, 0x11C20C);
AT(0x11C20C)
    if (cc_cs()) GOTO(0x11C216);
AT(0x11C20E)
    mem_write32(A1, test_l(A0));
AT(0x11C210)
    movem_pop_l(A7, SM_CREAT_SAVED);
    RTS();
AT(0x11C216)
    binding_fail_result_first();
    LOOP(0x11C210);
}

// SM_Out (path, map id, status block): 0. Its code holds the loads, the trap
// and the tail that the stop and the releases branch back to.
#define FUNC_11C21E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C21E, 3)  /* save, D2 := 1, A0 := argument 3 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
GUEST_FUNCTION(func_11c21e, FUNC_11C21E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C21E_BLOCKS);
AT(0x11C21E)
    movem_push_l(A7, SM_SAVED);
    D2 = test_l(1);
    A0 = mem_read32(A7 + 24);
TAIL_BLOCKS(TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
}

// The stop (path, anything): function 2, by a branch back into SM_Out's code.
#define FUNC_11C244_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C244, 3)  /* save, D2 := 2 -> 0x11C228 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
GUEST_FUNCTION(func_11c244, FUNC_11C244_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C244_BLOCKS);
AT(0x11C244)
    movem_push_l(A7, SM_SAVED);
    D2 = test_l(2);
    LOOP(0x11C228);
TAIL_BLOCKS(TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
}

// Release (path, map id, A0 argument): function 3.
#define FUNC_11C24C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C24C, 4)  /* save, D2 := 3, A0 := argument 3 -> 0x11C228 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
GUEST_FUNCTION(func_11c24c, FUNC_11C24C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C24C_BLOCKS);
AT(0x11C24C)
    movem_push_l(A7, SM_SAVED);
    D2 = test_l(3);
    A0 = mem_read32(A7 + 24);
    LOOP(0x11C228);
TAIL_BLOCKS(TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
}

// Release (path, map id): function 4.
#define FUNC_11C258_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C258, 3)  /* save, D2 := 4 -> 0x11C228 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
GUEST_FUNCTION(func_11c258, FUNC_11C258_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C258_BLOCKS);
AT(0x11C258)
    movem_push_l(A7, SM_SAVED);
    D2 = test_l(4);
    LOOP(0x11C228);
TAIL_BLOCKS(TAIL_11C228, TAIL_11C232, TAIL_11C234, TAIL_11C236, TAIL_11C23C)
}

// The map's SoundMapHeader (path, map id): its address, or 0 on failure.
#define FUNC_11C260_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C260, 5)  /* save, D2 := 0, D3.w := map id, I$GetStt SS_SM */ \
    ENTRY(0x11C270, 1)  /* carry set -> 0x11C27A */ \
    ENTRY(0x11C272, 1)  /* D0 := A0 */ \
    ENTRY(0x11C274, 2)  /* restore, return */ \
    ENTRY(0x11C27A, 3)  /* errno := D1, 0 -> 0x11C274 (backward) */
GUEST_FUNCTION(func_11c260, FUNC_11C260_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C260_BLOCKS);
AT(0x11C260)
    movem_push_l(A7, SM_HEADER_SAVED);
    D2 = test_l(0);
    set_w(D3, test_w(D1));
    set_w(D1, test_w(SS_SM));
    TRAP0(0x8D, 0x11C270);
AT(0x11C270)
    if (cc_cs()) GOTO(0x11C27A);
AT(0x11C272)
    D0 = test_l(A0);
AT(0x11C274)
    movem_pop_l(A7, SM_HEADER_SAVED);
    RTS();
AT(0x11C27A)
    guest_set_errno(D1);
    D0 = test_l(0);
    LOOP(0x11C274);
}

// The play status (path, six-byte buffer): 0.
#define FUNC_11C282_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C282, 5)  /* save, A0 := the buffer, D2 := 1, I$GetStt SS_SM */ \
    ENTRY(0x11C292, 1)  /* carry set -> 0x11C29C */ \
    ENTRY(0x11C294, 1)  /* D0 := 0 */ \
    ENTRY(0x11C296, 2)  /* restore, return */ \
    ENTRY(0x11C29C, 3)  /* -1, errno := D1 -> 0x11C296 (backward) */
GUEST_FUNCTION(func_11c282, FUNC_11C282_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C282_BLOCKS);
AT(0x11C282)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(SS_SM));
    D2 = test_l(1);
    TRAP0(0x8D, 0x11C292);
AT(0x11C292)
    if (cc_cs()) GOTO(0x11C29C);
AT(0x11C294)
    D0 = test_l(0);
AT(0x11C296)
    movem_pop_l(A7, BINDING_SAVED);
    RTS();
AT(0x11C29C)
    binding_fail_result_first();
    LOOP(0x11C296);
}

// SC_Atten (path, the four attenuation bytes): 0.
#define FUNC_11C2A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C2A4, 5)  /* save, D3 := argument 2, D2 := 0, I$SetStt SS_SC */ \
    ENTRY(0x11C2B4, 1)  /* carry set -> 0x11C2BA */ \
    ENTRY(0x11C2B6, 2)  /* D0 := 0 -> 0x11C2C0 */ \
    ENTRY(0x11C2BA, 2)  /* -1, errno := D1 */ \
    ENTRY(0x11C2C0, 2)  /* restore, return */
GUEST_FUNCTION(func_11c2a4, FUNC_11C2A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C2A4_BLOCKS);
AT(0x11C2A4)
    movem_push_l(A7, SC_SAVED);
    D3 = test_l(D1);
    set_w(D1, test_w(SS_SC));
    D2 = test_l(0);
    TRAP0(0x8E, 0x11C2B4);
AT(0x11C2B4)
    if (cc_cs()) GOTO(0x11C2BA);
AT(0x11C2B6)
    D0 = test_l(0);
    GOTO(0x11C2C0);
AT(0x11C2BA)
    binding_fail_result_first();
AT(0x11C2C0)
    movem_pop_l(A7, SC_SAVED);
    RTS();
}
