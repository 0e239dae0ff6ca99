// The pointer and driver-extension bindings (0x11C486-0x11C511): SS_PT 0x59
// with I$GetStt or I$SetStt on the video or pointer path (argument 1, in
// D0), and the driver-extension install, I$SetStt status 0x5A. No frame
// pointer; each saves its own registers. Their error tails store errno
// before D0 := -1.
#include "guest/bindings/binding_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11C4CC, func_11c4c6: D3 := argument 2.w : argument 3.w, I$SetStt SS_PT
#define TAIL_11C4CC (0x11C4CC, 5, ENTRY, GIVEN, \
    set_w(D3, test_w(D1));                      \
    swap(D3);                                   \
    set_w(D3, test_w(mem_read16(A7 + 18)));     \
    set_w(D1, test_w(SS_PT));                   \
    TRAP0(0x8E, 0x11C4DC);)

// 0x11C4DC, func_11c4c6: carry set -> 0x11C4E6
#define TAIL_11C4DC (0x11C4DC, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C4E6);)

// 0x11C4DE, func_11c4c6: D0 := 0
#define TAIL_11C4DE (0x11C4DE, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x11C4E0, func_11c4c6: restore, return
#define TAIL_11C4E0 (0x11C4E0, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, PT_SET_SAVED);              \
    RTS();)

// 0x11C4E6, func_11c4c6: errno := D1, -1 -> 0x11C4E0 (backward)
#define TAIL_11C4E6 (0x11C4E6, 3, ENTRY, GIVEN, \
    binding_fail();                             \
    LOOP(0x11C4E0);)

constexpr u16 PT_SET_SAVED = reglist("d1-d3");
constexpr u32 SS_PT = 0x59;
constexpr u32 SS_EXT_INSTALL = 0x5A;

// The pointer (path, &buttons, &x, &y): stores the buttons (the service's
// D0 low word), y (D1 low word) and x (D1 high word), each sign- or
// zero-extended into a cleared long, in that order; 0. Nothing is stored on
// failure. D1 gets the status by MOVEQ, so errno's high word is 0.
#define FUNC_11C486_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C486, 4)  /* save, D1 := SS_PT, D2.w := 0, I$GetStt */ \
    ENTRY(0x11C494, 1)  /* carry set -> 0x11C4BE */ \
    ENTRY(0x11C496, 14, ESTIMATED)  /* buttons, y, x through the three pointers; D0 := 0 */ \
    ENTRY(0x11C4B8, 2)  /* restore, return */ \
    ENTRY(0x11C4BE, 3)  /* errno := D1, -1 -> 0x11C4B8 (backward) */
GUEST_FUNCTION(func_11c486, FUNC_11C486_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C486_BLOCKS);
AT(0x11C486)
    movem_push_l(A7, BINDING_SAVED);
    D1 = test_l(SS_PT);
    set_w(D2, test_w(0));
    TRAP0(0x8D, 0x11C494);
AT(0x11C494)
    if (cc_cs()) GOTO(0x11C4BE);
AT(0x11C496)
    A0 = mem_read32(A7);
    mem_write32(A0, test_l(0));
    mem_write16(A0 + 2, test_w(D0));
    set_w(D0, test_w(D1));
    ext_l(D0);
    A0 = mem_read32(A7 + 20);
    mem_write32(A0, test_l(0));
    mem_write32(A0, test_l(D0));
    swap(D1);
    ext_l(D1);
    A0 = mem_read32(A7 + 16);
    mem_write32(A0, test_l(0));
    mem_write32(A0, test_l(D1));
    D0 = test_l(0);
AT(0x11C4B8)
    movem_pop_l(A7, BINDING_SAVED);
    RTS();
AT(0x11C4BE)
    binding_fail();
    LOOP(0x11C4B8);
}

// Set the pointer (path, x, y): D3 = argument 2.w : argument 3.w, SS_PT
// function 3; 0. Its code holds the loads, the trap and the tail that
// func_11c4ee branches back to.
#define FUNC_11C4C6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C4C6, 2)  /* save, D2 := 3 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C4CC, TAIL_11C4DC, TAIL_11C4DE, TAIL_11C4E0, TAIL_11C4E6)
GUEST_FUNCTION(func_11c4c6, FUNC_11C4C6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C4C6_BLOCKS);
AT(0x11C4C6)
    movem_push_l(A7, PT_SET_SAVED);
    D2 = test_l(3);
TAIL_BLOCKS(TAIL_11C4CC, TAIL_11C4DC, TAIL_11C4DE, TAIL_11C4E0, TAIL_11C4E6)
}

// SS_PT function 4 (path, x, y), which the device accepts without effect.
#define FUNC_11C4EE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C4EE, 3)  /* save, D2 := 4 -> 0x11C4CC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C4CC, TAIL_11C4DC, TAIL_11C4DE, TAIL_11C4E0, TAIL_11C4E6)
GUEST_FUNCTION(func_11c4ee, FUNC_11C4EE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C4EE_BLOCKS);
AT(0x11C4EE)
    movem_push_l(A7, PT_SET_SAVED);
    D2 = test_l(4);
    LOOP(0x11C4CC);
TAIL_BLOCKS(TAIL_11C4CC, TAIL_11C4DC, TAIL_11C4DE, TAIL_11C4E0, TAIL_11C4E6)
}

// Install a driver extension (path, module name): A0 := the name, status
// 0x5A; 0. Only A0 is kept, so D1 comes back with the status or the error
// number in its low word; D2 reaches the service as the caller had it.
#define FUNC_11C4F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C4F6, 4)  /* save A0, A0 := the name, I$SetStt 0x5A */ \
    ENTRY(0x11C502, 1)  /* carry set -> 0x11C50A */ \
    ENTRY(0x11C504, 1)  /* D0 := 0 */ \
    ENTRY(0x11C506, 2)  /* restore A0, return */ \
    ENTRY(0x11C50A, 3)  /* errno := D1, -1 -> 0x11C506 (backward) */
GUEST_FUNCTION(func_11c4f6, FUNC_11C4F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C4F6_BLOCKS);
AT(0x11C4F6)
    push32(A0);
    A0 = D1;
    set_w(D1, test_w(SS_EXT_INSTALL));
    TRAP0(0x8E, 0x11C502);
AT(0x11C502)
    if (cc_cs()) GOTO(0x11C50A);
AT(0x11C504)
    D0 = test_l(0);
AT(0x11C506)
    A0 = pop32();
    RTS();
AT(0x11C50A)
    binding_fail();
    LOOP(0x11C506);
}
