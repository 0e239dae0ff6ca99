// The event bindings (0x11EC86-0x11ED9D): F$Event 0x53, the function code
// in D1. Four families share code:
//   A  Ev$Creat, Ev$Info    trap 0x11EC9A (func_11ec86's code), D0 of the service
//   B  Ev$Link, Ev$UnLnk, Ev$Delet    trap 0x11ECBC (func_11ecb0's code), D0
//   C  Ev$Pulse, Ev$Set, Ev$SetR    0x11ED4E (func_11ed46's code), D1
//   D  Ev$Wait, Ev$WaitR    0x11ED74 (func_11ed6a's code), D1
// and Ev$Signl and Ev$Read have code of their own (D1). The D1 families set
// D1 := -1 on error and hand D1 to D0, so an error gives -1 either way.
#include "guest/bindings/binding_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11EC9A, func_11ec86: F$Event
#define TAIL_11EC9A (0x11EC9A, 1, ENTRY, GIVEN, \
    TRAP0(0x53, 0x11EC9E);)

// 0x11EC9E, func_11ec86: carry clear -> 0x11ECA6
#define TAIL_11EC9E (0x11EC9E, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x11ECA6);)

// 0x11ECA0, func_11ec86: errno := D1, D0 := -1
#define TAIL_11ECA0 (0x11ECA0, 2, ENTRY, GIVEN, \
    binding_fail();)

// 0x11ECA6, func_11ec86: restore D2, D3, A0; unlink; return
#define TAIL_11ECA6 (0x11ECA6, 3, ENTRY, GIVEN, \
    movem_load_l(A5 - 12, EVENT_A_SAVED);       \
    unlk(A5);                                   \
    RTS();)

// 0x11ECBC, func_11ecb0: F$Event
#define TAIL_11ECBC (0x11ECBC, 1, ENTRY, GIVEN, \
    TRAP0(0x53, 0x11ECC0);)

// 0x11ECC0, func_11ecb0: carry clear -> 0x11ECC8
#define TAIL_11ECC0 (0x11ECC0, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x11ECC8);)

// 0x11ECC2, func_11ecb0: errno := D1, D0 := -1
#define TAIL_11ECC2 (0x11ECC2, 2, ENTRY, GIVEN, \
    binding_fail();)

// 0x11ECC8, func_11ecb0: restore D1, D2, D3, A0; unlink; return
#define TAIL_11ECC8 (0x11ECC8, 3, ENTRY, GIVEN, \
    movem_load_l(A5 - 16, EVENT_B_SAVED);       \
    unlk(A5);                                   \
    RTS();)

// 0x11ED4E, func_11ed46: D2 := argument 2, D1 := the function | argument 3's low word, F$Event
#define TAIL_11ED4E (0x11ED4E, 3, ENTRY, GIVEN,  \
    exg(D1, D2);                                 \
    set_w(D1, test_w(D1 | mem_read16(A7 + 14))); \
    TRAP0(0x53, 0x11ED58);)

// 0x11ED58, func_11ed46: carry clear -> 0x11ED60
#define TAIL_11ED58 (0x11ED58, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x11ED60);)

// 0x11ED5A, func_11ed46: errno := D1, D1 := -1
#define TAIL_11ED5A (0x11ED5A, 2, ENTRY, GIVEN, \
    event_fail_in_d1();)

// 0x11ED60, func_11ed46: D0 := D1, restore D2, unlink, return
#define TAIL_11ED60 (0x11ED60, 4, ENTRY, GIVEN, \
    D0 = test_l(D1);                            \
    D2 = test_l(mem_read32(A5 - 4));            \
    unlk(A5);                                   \
    RTS();)

// 0x11ED74, func_11ed6a: D2 := minimum, D1 := the function, D3 := maximum, F$Event
#define TAIL_11ED74 (0x11ED74, 3, ENTRY, GIVEN, \
    exg(D1, D2);                                \
    D3 = test_l(mem_read32(A7 + 16));           \
    TRAP0(0x53, 0x11ED7E);)

// 0x11ED7E, func_11ed6a: carry clear -> 0x11ED86
#define TAIL_11ED7E (0x11ED7E, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x11ED86);)

// 0x11ED80, func_11ed6a: errno := D1, D1 := -1
#define TAIL_11ED80 (0x11ED80, 2, ENTRY, GIVEN, \
    event_fail_in_d1();)

// 0x11ED86, func_11ed6a: D0 := D1, restore D2 and D3, unlink, return
#define TAIL_11ED86 (0x11ED86, 4, ENTRY, GIVEN, \
    D0 = test_l(D1);                            \
    movem_load_l(A5 - 8, EVENT_WAIT_SAVED);     \
    unlk(A5);                                   \
    RTS();)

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
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EC9A, TAIL_11EC9E, TAIL_11ECA0, TAIL_11ECA6)
GUEST_FUNCTION(func_11ec86, FUNC_11EC86_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC86_BLOCKS);
AT(0x11EC86)
    link(A5, 0);
    movem_push_l(A7, EVENT_A_SAVED);
    D2 = test_l(D1);
    D3 = test_l(mem_read32(A5 + 8));
    A0 = mem_read32(A5 + 12);
    D1 = test_l(2);
TAIL_BLOCKS(TAIL_11EC9A, TAIL_11EC9E, TAIL_11ECA0, TAIL_11ECA6)
}

// Ev$Link (name): the identifier. Its code holds family B's trap and tail.
#define FUNC_11ECB0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECB0, 4)  /* frame, A0 := the name, D1 := Ev$Link */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
GUEST_FUNCTION(func_11ecb0, FUNC_11ECB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECB0_BLOCKS);
AT(0x11ECB0)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    A0 = D0;
    D1 = test_l(0);
TAIL_BLOCKS(TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
}

// Ev$UnLnk (identifier): D0 unchanged.
#define FUNC_11ECD2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECD2, 4)  /* frame, D1 := Ev$UnLnk -> 0x11ECBC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
GUEST_FUNCTION(func_11ecd2, FUNC_11ECD2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECD2_BLOCKS);
AT(0x11ECD2)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    D1 = test_l(1);
    LOOP(0x11ECBC);
TAIL_BLOCKS(TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
}

// Ev$Delet (name): D0 unchanged, the name's address.
#define FUNC_11ECDE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECDE, 5)  /* frame, A0 := the name, D1 := Ev$Delet -> 0x11ECBC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
GUEST_FUNCTION(func_11ecde, FUNC_11ECDE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECDE_BLOCKS);
AT(0x11ECDE)
    link(A5, 0);
    movem_push_l(A7, EVENT_B_SAVED);
    A0 = D0;
    D1 = test_l(3);
    LOOP(0x11ECBC);
TAIL_BLOCKS(TAIL_11ECBC, TAIL_11ECC0, TAIL_11ECC2, TAIL_11ECC8)
}

// Ev$Info (slot index, buffer): the index of the event found.
#define FUNC_11ECEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ECEC, 5)  /* frame, A0 := the buffer, D1 := Ev$Info -> 0x11EC9A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EC9A, TAIL_11EC9E, TAIL_11ECA0, TAIL_11ECA6)
GUEST_FUNCTION(func_11ecec, FUNC_11ECEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ECEC_BLOCKS);
AT(0x11ECEC)
    link(A5, 0);
    movem_push_l(A7, EVENT_A_SAVED);
    A0 = D1;
    D1 = test_l(7);
    LOOP(0x11EC9A);
TAIL_BLOCKS(TAIL_11EC9A, TAIL_11EC9E, TAIL_11ECA0, TAIL_11ECA6)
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
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
GUEST_FUNCTION(func_11ed32, FUNC_11ED32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED32_BLOCKS);
AT(0x11ED32)
    link(A5, 0);
    push32(D2);
    D2 = test_l(9);
    GOTO(0x11ED4E);
TAIL_BLOCKS(TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
}

// Ev$Set (identifier, value, 0): the previous value.
#define FUNC_11ED3C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED3C, 4)  /* frame, save D2, D2 := Ev$Set -> 0x11ED4E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
GUEST_FUNCTION(func_11ed3c, FUNC_11ED3C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED3C_BLOCKS);
AT(0x11ED3C)
    link(A5, 0);
    push32(D2);
    D2 = test_l(10);
    GOTO(0x11ED4E);
TAIL_BLOCKS(TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
}

// Ev$SetR (identifier, increment, 0): the previous value. Its code holds
// family C's loads, trap and tail.
#define FUNC_11ED46_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED46, 3)  /* frame, save D2, D2 := Ev$SetR */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
GUEST_FUNCTION(func_11ed46, FUNC_11ED46_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED46_BLOCKS);
AT(0x11ED46)
    link(A5, 0);
    push32(D2);
    D2 = test_l(11);
TAIL_BLOCKS(TAIL_11ED4E, TAIL_11ED58, TAIL_11ED5A, TAIL_11ED60)
}

// Ev$Wait (identifier, minimum, maximum): the value when the wait ended; a
// process that blocks resumes at 0x11ED7E. Its code holds family D's loads,
// trap and tail.
#define FUNC_11ED6A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED6A, 3)  /* frame, save D2 and D3, D2 := Ev$Wait */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11ED74, TAIL_11ED7E, TAIL_11ED80, TAIL_11ED86)
GUEST_FUNCTION(func_11ed6a, FUNC_11ED6A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED6A_BLOCKS);
AT(0x11ED6A)
    link(A5, 0);
    movem_push_l(A7, EVENT_WAIT_SAVED);
    D2 = test_l(4);
TAIL_BLOCKS(TAIL_11ED74, TAIL_11ED7E, TAIL_11ED80, TAIL_11ED86)
}

// Ev$WaitR (identifier, minimum, maximum relative to the value).
#define FUNC_11ED92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED92, 4)  /* frame, save D2 and D3, D2 := Ev$WaitR -> 0x11ED74 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11ED74, TAIL_11ED7E, TAIL_11ED80, TAIL_11ED86)
GUEST_FUNCTION(func_11ed92, FUNC_11ED92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED92_BLOCKS);
AT(0x11ED92)
    link(A5, 0);
    movem_push_l(A7, EVENT_WAIT_SAVED);
    D2 = test_l(5);
    LOOP(0x11ED74);
TAIL_BLOCKS(TAIL_11ED74, TAIL_11ED7E, TAIL_11ED80, TAIL_11ED86)
}
