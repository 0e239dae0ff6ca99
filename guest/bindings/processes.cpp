// The process bindings: sleeping, sending a signal, waiting for a child,
// priority, starting a child (F$Fork) or replacing the program (F$Chain),
// process and user id, set user, and the two ways out (exit with the streams
// closed, immediate exit). The plain ones have the frame of binding_frame.h
// and the shared tail at 0x11F0E0.
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11EF9E, func_11ef90: load the service registers; selector bit 1 clear -> 0x11EFC0
#define TAIL_11EF9E (0x11EF9E, 10, ENTRY, GIVEN, \
    D2 = test_l(D1);                             \
    A0 = D0;                                     \
    A1 = mem_read32(A5 + 8);                     \
    set_w(D0, test_w(mem_read16(A5 + 18)));      \
    swap(D0);                                    \
    set_w(D0, test_w(mem_read16(A5 + 14)));      \
    D1 = test_l(mem_read32(A5 + 20));            \
    D3 = test_l(3);                              \
    btst(D5, 1);                                 \
    if (cc_eq()) GOTO(0x11EFC0);)

// 0x11EFBC, func_11ef90: D3 := argument 8 (path count)
#define TAIL_11EFBC (0x11EFBC, 1, ENTRY, GIVEN, \
    D3 = test_l(mem_read32(A5 + 28));)

// 0x11EFC0, func_11ef90: D4 := argument 7; selector bit 0 set -> 0x11EFD0
#define TAIL_11EFC0 (0x11EFC0, 3, ENTRY, GIVEN, \
    D4 = test_l(mem_read32(A5 + 24));           \
    btst(D5, 0);                                \
    if (cc_ne()) GOTO(0x11EFD0);)

// 0x11EFCA, func_11ef90: F$Fork
#define TAIL_11EFCA (0x11EFCA, 1, ENTRY, GIVEN, \
    TRAP0(0x03, 0x11EFCE);)

// 0x11EFCE, func_11ef90: -> 0x11EFD4
#define TAIL_11EFCE (0x11EFCE, 1, ENTRY, GIVEN, \
    GOTO(0x11EFD4);)

// 0x11EFD0, func_11ef90: F$Chain
#define TAIL_11EFD0 (0x11EFD0, 1, ENTRY, GIVEN, \
    TRAP0(0x05, 0x11EFD4);)

// 0x11EFD4, func_11ef90: restore D3-D5/A1 -> 0x11F0E0
#define TAIL_11EFD4 (0x11EFD4, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, reglist("d3-d5/a1"));       \
    GOTO(0x11F0E0);)

// 0x11F110, func_11f10e: F$Exit
#define TAIL_11F110 (0x11F110, 1, ENTRY, GIVEN, \
    TRAP0_LAST(0x06, 0x11F114);)

// Sleep until a signal: F$Sleep with 0 ticks; the result is D0 of the service (0).
#define FUNC_11EAB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EAB2, 4)  /* frame, D0 := 0, F$Sleep */ \
    ENTRY(0x11EAC0, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11eab2, FUNC_11EAB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EAB2_BLOCKS);
AT(0x11EAB2)
    binding_enter();
    D0 = test_l(0);
    TRAP0(0x0A, 0x11EAC0);
AT(0x11EAC0)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Sleep (ticks): F$Sleep, 0 ticks until a signal; the result is D0 of the
// service (0).
#define FUNC_11EAFE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EAFE, 3)  /* frame, F$Sleep */ \
    ENTRY(0x11EB0A, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11eafe, FUNC_11EAFE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EAFE_BLOCKS);
AT(0x11EAFE)
    binding_enter();
    TRAP0(0x0A, 0x11EB0A);
AT(0x11EB0A)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Send (process id, signal): F$Send; the process id comes back (D0 unchanged).
#define FUNC_11EF1E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF1E, 3)  /* frame, F$Send */ \
    ENTRY(0x11EF2A, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef1e, FUNC_11EF1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF1E_BLOCKS);
AT(0x11EF1E)
    binding_enter();
    TRAP0(0x08, 0x11EF2A);
AT(0x11EF2A)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Wait (status cell): F$Wait; the result is the id of the child that ended. A
// status cell (argument 1, not 0) gets 0 in its high word and the low word of
// D1 (the child's exit status) in its low word.
#define FUNC_11EF2E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF2E, 5)  /* frame, A0 := the cell, D0 := 0, F$Wait */ \
    ENTRY(0x11EF3E, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11EF42, 2)  /* no cell -> 0x11F0E0 */ \
    ENTRY(0x11EF48, 3)  /* store 0 and the status -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef2e, FUNC_11EF2E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF2E_BLOCKS);
AT(0x11EF2E)
    binding_enter();
    A0 = D0;
    D0 = test_l(0);
    TRAP0(0x04, 0x11EF3E);
AT(0x11EF3E)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EF42)
    D2 = test_l(A0);
    if (cc_eq()) GOTO(0x11F0E0);
AT(0x11EF48)
    mem_write16(postinc(A0, 2), test_w(0));
    mem_write16(A0, test_w(D1));
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Set priority (process id, priority): F$SPrior; D0 unchanged.
#define FUNC_11EF50_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF50, 3)  /* frame, F$SPrior */ \
    ENTRY(0x11EF5C, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef50, FUNC_11EF50_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF50_BLOCKS);
AT(0x11EF50)
    binding_enter();
    TRAP0(0x0D, 0x11EF5C);
AT(0x11EF5C)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Chain, path count from argument 8: selector 3 in D5, then the process-start body of func_11ef90.
#define FUNC_11EF60_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF60, 5)  /* frame, save D3-D5/A1, selector -> 0x11EF9E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef60, FUNC_11EF60_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF60_BLOCKS);
AT(0x11EF60)
    binding_enter();
    movem_push_l(A7, reglist("d3-d5/a1"));
    D5 = test_l(3);
    GOTO(0x11EF9E);
TAIL_BLOCKS(TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Chain with 3 paths: selector 1 in D5, then the process-start body of func_11ef90.
#define FUNC_11EF70_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF70, 5)  /* frame, save D3-D5/A1, selector -> 0x11EF9E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef70, FUNC_11EF70_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF70_BLOCKS);
AT(0x11EF70)
    binding_enter();
    movem_push_l(A7, reglist("d3-d5/a1"));
    D5 = test_l(1);
    GOTO(0x11EF9E);
TAIL_BLOCKS(TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Fork, path count from argument 8: selector 2 in D5, then the process-start body of func_11ef90.
#define FUNC_11EF80_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF80, 5)  /* frame, save D3-D5/A1, selector -> 0x11EF9E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef80, FUNC_11EF80_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF80_BLOCKS);
AT(0x11EF80)
    binding_enter();
    movem_push_l(A7, reglist("d3-d5/a1"));
    D5 = test_l(2);
    GOTO(0x11EF9E);
TAIL_BLOCKS(TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Fork (module name, parameter size, parameter address, type, language, data
// size, priority) with 3 paths: selector 0 in D5 and the process-start body
// that the other three share. Bit 0 of the selector chooses F$Chain, bit 1 the
// path count of argument 8; D0 := language << 16 | type (the low words of
// arguments 5 and 4). The result is the child's process id.
#define FUNC_11EF90_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF90, 4)  /* frame, save D3-D5/A1, selector 0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ef90, FUNC_11EF90_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF90_BLOCKS);
AT(0x11EF90)
    binding_enter();
    movem_push_l(A7, reglist("d3-d5/a1"));
    D5 = test_l(0);
TAIL_BLOCKS(TAIL_11EF9E, TAIL_11EFBC, TAIL_11EFC0, TAIL_11EFCA, TAIL_11EFCE, TAIL_11EFD0, TAIL_11EFD4, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Process id: F$ID; the result is D0 of the service.
#define FUNC_11EFDC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EFDC, 3)  /* frame, F$ID */ \
    ENTRY(0x11EFE8, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11efdc, FUNC_11EFDC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EFDC_BLOCKS);
AT(0x11EFDC)
    binding_enter();
    TRAP0(0x0C, 0x11EFE8);
AT(0x11EFE8)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// User id: F$ID; the result is D1 of the service.
#define FUNC_11EFEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EFEC, 3)  /* frame, F$ID */ \
    ENTRY(0x11EFF8, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11EFFC, 2)  /* D0 := D1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11efec, FUNC_11EFEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EFEC_BLOCKS);
AT(0x11EFEC)
    binding_enter();
    TRAP0(0x0C, 0x11EFF8);
AT(0x11EFF8)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EFFC)
    D0 = test_l(D1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Set user (user id): F$SUser with the id in D1; D0 unchanged.
#define FUNC_11F002_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F002, 4)  /* frame, D1 := the user id, F$SUser */ \
    ENTRY(0x11F010, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11f002, FUNC_11F002_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F002_BLOCKS);
AT(0x11F002)
    binding_enter();
    D1 = test_l(D0);
    TRAP0(0x1C, 0x11F010);
AT(0x11F010)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Exit (status): the status into D1, the exit hook, every stream closed by
// func_11d528 (which keeps D1), then the F$Exit trap of func_11f10e.
#define FUNC_11F0F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F0F8, 3)  /* frame, D1 := status, call the exit hook */ \
    ENTRY(0x11F102, 1)  /* close every stream */ \
    ENTRY(0x11F106, 1)  /* -> 0x11F110 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F110)
GUEST_FUNCTION(func_11f0f8, FUNC_11F0F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F0F8_BLOCKS);
AT(0x11F0F8)
    link(A5, 0);
    D1 = test_l(D0);
    CALL(func_11f11e, 0x11F102);
AT(0x11F102)
    CALL(func_11d528, 0x11F106);
AT(0x11F106)
    GOTO(0x11F110);
TAIL_BLOCKS(TAIL_11F110)
}

// Immediate exit (status): F$Exit with the status in D1; nothing is closed.
// F$Exit does not come back (another process than 1 gets the blocked marker).
#define FUNC_11F10E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F10E, 1)  /* D1 := status */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11F110)
GUEST_FUNCTION(func_11f10e, FUNC_11F10E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F10E_BLOCKS);
AT(0x11F10E)
    D1 = test_l(D0);
TAIL_BLOCKS(TAIL_11F110)
}

// The four bytes behind the F$Exit trap, never executed: ADD.L -8531(A5),D7,
// then on into func_11f118.
#define FUNC_11F114_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F114, 1)  /* D7 += the long at A5-8531 */
GUEST_FUNCTION(func_11f114, FUNC_11F114_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F114_BLOCKS);
AT(0x11F114)
    D7 = add_l(D7, mem_read32(A5 - 8531));
    JUMP(func_11f118);
}

// ORI #1,CCR; RTS: returns with the carry set.
#define FUNC_11F118_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F118, 2)  /* set the carry, return */
GUEST_FUNCTION(func_11f118, FUNC_11F118_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F118_BLOCKS);
AT(0x11F118)
    cpu_set_ccr(cpu_get_ccr() | 1);
    RTS();
}

// The exit hook: RTS.
#define FUNC_11F11E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F11E, 1)  /* return */
GUEST_FUNCTION(func_11f11e, FUNC_11F11E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F11E_BLOCKS);
AT(0x11F11E)
    RTS();
}
