// The event bindings (0x11EC86-0x11ED9D): F$Event 0x53, the function code
// in D1. Four families share code:
//   A  Ev$Creat, Ev$Info    trap 0x11EC9A (func_11ec86's code), D0 of the service
//   B  Ev$Link, Ev$UnLnk, Ev$Delet    trap 0x11ECBC (func_11ecb0's code), D0
//   C  Ev$Pulse, Ev$Set, Ev$SetR    0x11ED4E (func_11ed46's code), D1
//   D  Ev$Wait, Ev$WaitR    0x11ED74 (func_11ed6a's code), D1
// and Ev$Signl and Ev$Read have code of their own (D1). The D1 families set
// D1 := -1 on error and hand D1 to D0, so an error gives -1 either way.
#include "guest/bindings/binding_frame.h"

constexpr u16 EVENT_A_SAVED = reglist("d2-d3/a0");
constexpr u16 EVENT_B_SAVED = reglist("d1-d3/a0");
constexpr u16 EVENT_WAIT_SAVED = reglist("d2-d3");

// MOVE.L D1,-32756(A6); MOVEQ #-1,D1: the tails of the bindings that return
// D1.
static inline void event_fail_in_d1() {
    guest_set_errno(D1);
    D1 = test_l(0xFFFFFFFFu);
}

// Ev$Creat (value, wait increment, signal increment, name): the identifier.
// Its code holds family A's trap and tail.
#define FUNC_11EC86_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC86, 6)  /* frame, D2, D3, A0 from the arguments, D1 := Ev$Creat */ \
    ENTRY(0x11EC9A, 1)  /* F$Event */ \
    ENTRY(0x11EC9E, 1)  /* carry clear -> 0x11ECA6 */ \
    ENTRY(0x11ECA0, 2)  /* errno := D1, D0 := -1 */ \
    ENTRY(0x11ECA6, 3)  /* restore D2, D3, A0; unlink; return */
GUEST_FUNCTION(func_11ec86, FUNC_11EC86_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC86_BLOCKS);
AT(0x11EC86)
    link(A5, 0);
    movem_push_l(A7, EVENT_A_SAVED);
    D2 = test_l(D1);
    D3 = test_l(mem_read32(A5 + 8));
    A0 = mem_read32(A5 + 12);
    D1 = test_l(2);
AT(0x11EC9A)
    TRAP0(0x53, 0x11EC9E);
AT(0x11EC9E)
    if (cc_cc()) GOTO(0x11ECA6);
AT(0x11ECA0)
    binding_fail();
AT(0x11ECA6)
    movem_load_l(A5 - 12, EVENT_A_SAVED);
    unlk(A5);
    RTS();
}

// Ev$Link (name): the identifier. Its code holds family B's trap and tail.
#define FUNC_11ECB0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECB0, 4)  /* frame, A0 := the name, D1 := Ev$Link */ \
    ENTRY(0x11ECBC, 1)  /* F$Event */ \
    ENTRY(0x11ECC0, 1)  /* carry clear -> 0x11ECC8 */ \
    ENTRY(0x11ECC2, 2)  /* errno := D1, D0 := -1 */ \
    ENTRY(0x11ECC8, 3)  /* restore D1, D2, D3, A0; unlink; return */
GUEST_FUNCTION(func_11ecb0, FUNC_11ECB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECB0_BLOCKS);
AT(0x11ECB0)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    A0 = D0;
    D1 = test_l(0);
AT(0x11ECBC)
    TRAP0(0x53, 0x11ECC0);
AT(0x11ECC0)
    if (cc_cc()) GOTO(0x11ECC8);
AT(0x11ECC2)
    binding_fail();
AT(0x11ECC8)
    movem_load_l(A5 - 16, EVENT_B_SAVED);
    unlk(A5);
    RTS();
}

// Ev$UnLnk (identifier): D0 unchanged.
#define FUNC_11ECD2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECD2, 4)  /* frame, D1 := Ev$UnLnk -> 0x11ECBC (backward) */ \
    ENTRY(0x11ECBC, 1, SHARED)  /* F$Event */ \
    ENTRY(0x11ECC0, 1, SHARED)  /* carry clear -> 0x11ECC8 */ \
    ENTRY(0x11ECC2, 2, SHARED)  /* errno := D1, D0 := -1 */ \
    ENTRY(0x11ECC8, 3, SHARED)  /* restore D1, D2, D3, A0; unlink; return */
GUEST_FUNCTION(func_11ecd2, FUNC_11ECD2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECD2_BLOCKS);
AT(0x11ECD2)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    D1 = test_l(1);
    LOOP(0x11ECBC);
AT(0x11ECBC)
    TRAP0(0x53, 0x11ECC0);
AT(0x11ECC0)
    if (cc_cc()) GOTO(0x11ECC8);
AT(0x11ECC2)
    binding_fail();
AT(0x11ECC8)
    movem_load_l(A5 - 16, EVENT_B_SAVED);
    unlk(A5);
    RTS();
}

// Ev$Delet (name): D0 unchanged, the name's address.
#define FUNC_11ECDE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECDE, 5)  /* frame, A0 := the name, D1 := Ev$Delet -> 0x11ECBC (backward) */ \
    ENTRY(0x11ECBC, 1, SHARED)  /* F$Event */ \
    ENTRY(0x11ECC0, 1, SHARED)  /* carry clear -> 0x11ECC8 */ \
    ENTRY(0x11ECC2, 2, SHARED)  /* errno := D1, D0 := -1 */ \
    ENTRY(0x11ECC8, 3, SHARED)  /* restore D1, D2, D3, A0; unlink; return */
GUEST_FUNCTION(func_11ecde, FUNC_11ECDE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECDE_BLOCKS);
AT(0x11ECDE)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    A0 = D0;
    D1 = test_l(3);
    LOOP(0x11ECBC);
AT(0x11ECBC)
    TRAP0(0x53, 0x11ECC0);
AT(0x11ECC0)
    if (cc_cc()) GOTO(0x11ECC8);
AT(0x11ECC2)
    binding_fail();
AT(0x11ECC8)
    movem_load_l(A5 - 16, EVENT_B_SAVED);
    unlk(A5);
    RTS();
}

// Ev$Info (slot index, buffer): the index of the event found.
#define FUNC_11ECEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECEC, 5)  /* frame, A0 := the buffer, D1 := Ev$Info -> 0x11EC9A (backward) */ \
    ENTRY(0x11EC9A, 1, SHARED)  /* F$Event */ \
    ENTRY(0x11EC9E, 1, SHARED)  /* carry clear -> 0x11ECA6 */ \
    ENTRY(0x11ECA0, 2, SHARED)  /* errno := D1, D0 := -1 */ \
    ENTRY(0x11ECA6, 3, SHARED)  /* restore D2, D3, A0; unlink; return */
GUEST_FUNCTION(func_11ecec, FUNC_11ECEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECEC_BLOCKS);
AT(0x11ECEC)
    link(A5, 0);
    movem_push_l(A7, EVENT_A_SAVED);
    A0 = D1;
    D1 = test_l(7);
    LOOP(0x11EC9A);
AT(0x11EC9A)
    TRAP0(0x53, 0x11EC9E);
AT(0x11EC9E)
    if (cc_cc()) GOTO(0x11ECA6);
AT(0x11ECA0)
    binding_fail();
AT(0x11ECA6)
    movem_load_l(A5 - 12, EVENT_A_SAVED);
    unlk(A5);
    RTS();
}

// Ev$Signl (identifier, 0 or 0x8000): D1 of the service, the function word
// as passed. Nothing is saved.
#define FUNC_11ECFA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECFA, 3)  /* frame, D1.w |= Ev$Signl, F$Event */ \
    ENTRY(0x11ED06, 1)  /* carry clear -> 0x11ED0E */ \
    ENTRY(0x11ED08, 2)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED0E, 3)  /* D0 := D1, unlink, return */
GUEST_FUNCTION(func_11ecfa, FUNC_11ECFA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECFA_BLOCKS);
AT(0x11ECFA)
    link(A5, 0);
    set_w(D1, test_w(D1 | 8));
    TRAP0(0x53, 0x11ED06);
AT(0x11ED06)
    if (cc_cc()) GOTO(0x11ED0E);
AT(0x11ED08)
    event_fail_in_d1();
AT(0x11ED0E)
    D0 = test_l(D1);
    unlk(A5);
    RTS();
}

// Ev$Read (identifier): the event's value.
#define FUNC_11ED14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED14, 4)  /* frame, save D1, D1 := Ev$Read, F$Event */ \
    ENTRY(0x11ED20, 1)  /* carry clear -> 0x11ED28 */ \
    ENTRY(0x11ED22, 2)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED28, 4)  /* D0 := D1, restore D1, unlink, return */
GUEST_FUNCTION(func_11ed14, FUNC_11ED14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED14_BLOCKS);
AT(0x11ED14)
    link(A5, 0);
    push32(D1);
    D1 = test_l(6);
    TRAP0(0x53, 0x11ED20);
AT(0x11ED20)
    if (cc_cc()) GOTO(0x11ED28);
AT(0x11ED22)
    event_fail_in_d1();
AT(0x11ED28)
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 - 4));
    unlk(A5);
    RTS();
}

// Ev$Pulse (identifier, pulse value, 0 or 0x8000): the function word as passed.
#define FUNC_11ED32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED32, 4)  /* frame, save D2, D2 := Ev$Pulse -> 0x11ED4E */ \
    ENTRY(0x11ED4E, 3, SHARED)  /* D2 := argument 2, D1 := the function | argument 3's low word, F$Event */ \
    ENTRY(0x11ED58, 1, SHARED)  /* carry clear -> 0x11ED60 */ \
    ENTRY(0x11ED5A, 2, SHARED)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED60, 4, SHARED)  /* D0 := D1, restore D2, unlink, return */
GUEST_FUNCTION(func_11ed32, FUNC_11ED32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED32_BLOCKS);
AT(0x11ED32)
    link(A5, 0);
    push32(D2);
    D2 = test_l(9);
    GOTO(0x11ED4E);
AT(0x11ED4E)
    exg(D1, D2);
    set_w(D1, test_w(D1 | mem_read16(A7 + 14)));
    TRAP0(0x53, 0x11ED58);
AT(0x11ED58)
    if (cc_cc()) GOTO(0x11ED60);
AT(0x11ED5A)
    event_fail_in_d1();
AT(0x11ED60)
    D0 = test_l(D1);
    D2 = test_l(mem_read32(A5 - 4));
    unlk(A5);
    RTS();
}

// Ev$Set (identifier, value, 0): the previous value.
#define FUNC_11ED3C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED3C, 4)  /* frame, save D2, D2 := Ev$Set -> 0x11ED4E */ \
    ENTRY(0x11ED4E, 3, SHARED)  /* D2 := argument 2, D1 := the function | argument 3's low word, F$Event */ \
    ENTRY(0x11ED58, 1, SHARED)  /* carry clear -> 0x11ED60 */ \
    ENTRY(0x11ED5A, 2, SHARED)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED60, 4, SHARED)  /* D0 := D1, restore D2, unlink, return */
GUEST_FUNCTION(func_11ed3c, FUNC_11ED3C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED3C_BLOCKS);
AT(0x11ED3C)
    link(A5, 0);
    push32(D2);
    D2 = test_l(10);
    GOTO(0x11ED4E);
AT(0x11ED4E)
    exg(D1, D2);
    set_w(D1, test_w(D1 | mem_read16(A7 + 14)));
    TRAP0(0x53, 0x11ED58);
AT(0x11ED58)
    if (cc_cc()) GOTO(0x11ED60);
AT(0x11ED5A)
    event_fail_in_d1();
AT(0x11ED60)
    D0 = test_l(D1);
    D2 = test_l(mem_read32(A5 - 4));
    unlk(A5);
    RTS();
}

// Ev$SetR (identifier, increment, 0): the previous value. Its code holds
// family C's loads, trap and tail.
#define FUNC_11ED46_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED46, 3)  /* frame, save D2, D2 := Ev$SetR */ \
    ENTRY(0x11ED4E, 3)  /* D2 := argument 2, D1 := the function | argument 3's low word, F$Event */ \
    ENTRY(0x11ED58, 1)  /* carry clear -> 0x11ED60 */ \
    ENTRY(0x11ED5A, 2)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED60, 4)  /* D0 := D1, restore D2, unlink, return */
GUEST_FUNCTION(func_11ed46, FUNC_11ED46_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED46_BLOCKS);
AT(0x11ED46)
    link(A5, 0);
    push32(D2);
    D2 = test_l(11);
AT(0x11ED4E)
    exg(D1, D2);
    set_w(D1, test_w(D1 | mem_read16(A7 + 14)));
    TRAP0(0x53, 0x11ED58);
AT(0x11ED58)
    if (cc_cc()) GOTO(0x11ED60);
AT(0x11ED5A)
    event_fail_in_d1();
AT(0x11ED60)
    D0 = test_l(D1);
    D2 = test_l(mem_read32(A5 - 4));
    unlk(A5);
    RTS();
}

// Ev$Wait (identifier, minimum, maximum): the value when the wait ended; a
// process that blocks resumes at 0x11ED7E. Its code holds family D's loads,
// trap and tail.
#define FUNC_11ED6A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED6A, 3)  /* frame, save D2 and D3, D2 := Ev$Wait */ \
    ENTRY(0x11ED74, 3)  /* D2 := minimum, D1 := the function, D3 := maximum, F$Event */ \
    ENTRY(0x11ED7E, 1)  /* carry clear -> 0x11ED86 */ \
    ENTRY(0x11ED80, 2)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED86, 4)  /* D0 := D1, restore D2 and D3, unlink, return */
GUEST_FUNCTION(func_11ed6a, FUNC_11ED6A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED6A_BLOCKS);
AT(0x11ED6A)
    link(A5, 0);
    movem_push_l(A7, EVENT_WAIT_SAVED);
    D2 = test_l(4);
AT(0x11ED74)
    exg(D1, D2);
    D3 = test_l(mem_read32(A7 + 16));
    TRAP0(0x53, 0x11ED7E);
AT(0x11ED7E)
    if (cc_cc()) GOTO(0x11ED86);
AT(0x11ED80)
    event_fail_in_d1();
AT(0x11ED86)
    D0 = test_l(D1);
    movem_load_l(A5 - 8, EVENT_WAIT_SAVED);
    unlk(A5);
    RTS();
}

// Ev$WaitR (identifier, minimum, maximum relative to the value).
#define FUNC_11ED92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED92, 4)  /* frame, save D2 and D3, D2 := Ev$WaitR -> 0x11ED74 (backward) */ \
    ENTRY(0x11ED74, 3, SHARED)  /* D2 := minimum, D1 := the function, D3 := maximum, F$Event */ \
    ENTRY(0x11ED7E, 1, SHARED)  /* carry clear -> 0x11ED86 */ \
    ENTRY(0x11ED80, 2, SHARED)  /* errno := D1, D1 := -1 */ \
    ENTRY(0x11ED86, 4, SHARED)  /* D0 := D1, restore D2 and D3, unlink, return */
GUEST_FUNCTION(func_11ed92, FUNC_11ED92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED92_BLOCKS);
AT(0x11ED92)
    link(A5, 0);
    movem_push_l(A7, EVENT_WAIT_SAVED);
    D2 = test_l(5);
    LOOP(0x11ED74);
AT(0x11ED74)
    exg(D1, D2);
    D3 = test_l(mem_read32(A7 + 16));
    TRAP0(0x53, 0x11ED7E);
AT(0x11ED7E)
    if (cc_cc()) GOTO(0x11ED86);
AT(0x11ED80)
    event_fail_in_d1();
AT(0x11ED86)
    D0 = test_l(D1);
    movem_load_l(A5 - 8, EVENT_WAIT_SAVED);
    unlk(A5);
    RTS();
}
