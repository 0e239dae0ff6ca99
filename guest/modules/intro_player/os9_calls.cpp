// The intro player's OS-9 bindings for modules, system memory, system
// globals, signals and exit (0xE29E2 to the end of the module's code), with
// the return tail they share with the module's other bindings and
// allocators (0xE2C74-0xE2C8B, in func_0e2c54's code; every binding that
// runs it carries a copy), the signal glue and the short routines at the
// end.
//
// The same code as the main module's bindings, in five runs, each at its
// own distance: func_11eb9a-func_11ec6a 0x3C1B8 bytes lower,
// func_11ed9e-func_11edea 0x3C2D0, func_11eeee and func_11ef08 0x3C2F2,
// func_11f014 and func_11f030 0x3C3E8, func_11f0c0-func_11f11e 0x3C46C.
// What differs is where the statics lie (heap_granted +0x4D6, the C signal
// routine +0x4DA), the glue's address, and exit's second call, which lands
// on the empty func_0e2cb4 (the main module closes its streams there).
//
// The tail, as the main module's at 0x11F0E0:
//   0xE2C74  BCC.S 0xE2C82          success: D0 as it stands
//   0xE2C76  MOVE.L D1,-32756(A6)   errno := D1, all 32 bits
//            MOVEQ #-1,D0; BRA.S 0xE2C82
//   0xE2C7E  BCS.S 0xE2C76          (backward) fail, or
//   0xE2C80  MOVEQ #0,D0            return 0
//   0xE2C82  MOVEM.L -12(A5),D1-D2/A0; UNLK A5; RTS
// (guest/modules/intro_player/intro_tails.h).
#include "guest/modules/intro_player/intro_tails.h"

constexpr u16 MODULE_SAVED = reglist("a1-a2");
constexpr u16 DATMOD_SAVED = reglist("d3-d4/a1-a2");
constexpr u32 SIGNAL_GLUE = 0xE2C48;

// Shared tails: blocks that functions of this file branch into, written once.

// 0x0E2A88, func_0e2a7c: F$SetSys
#define TAIL_0E2A88 (0x0E2A88, 1, ENTRY, GIVEN, \
    TRAP0(0x27, 0x0E2A8C);)

// 0x0E2A8C, func_0e2a7c: carry set -> 0x0E2C76
#define TAIL_0E2A8C (0x0E2A8C, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E2C76);)

// 0x0E2A90, func_0e2a7c: D0 := D2 -> 0x0E2C74
#define TAIL_0E2A90 (0x0E2A90, 2, ENTRY, GIVEN, \
    D0 = test_l(D2);                            \
    GOTO(0x0E2C74);)

// 0x0E2AE2, func_0e2ace: carry set -> 0x0E2AE6
#define TAIL_0E2AE2 (0x0E2AE2, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E2AE6);)

// 0x0E2AE4, func_0e2ace: D0 := the module header (A2)
#define TAIL_0E2AE4 (0x0E2AE4, 1, ENTRY, GIVEN, \
    D0 = test_l(A2);)

// 0x0E2AE6, func_0e2ace: restore A1, A2 -> 0x0E2C74
#define TAIL_0E2AE6 (0x0E2AE6, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, MODULE_SAVED);              \
    GOTO(0x0E2C74);)

// 0x0E2C0E, func_0e2bfc: restore A2, unlink, return
#define TAIL_0E2C0E (0x0E2C0E, 3, ENTRY, GIVEN, \
    A2 = mem_read32(A5 - 4);                    \
    unlk(A5);                                   \
    RTS();)

// 0x0E2C24, func_0e2c16: errno := D1, D0 := -1 -> 0x0E2C0E (backward)
#define TAIL_0E2C24 (0x0E2C24, 3, ENTRY, GIVEN, \
    intro_binding_fail();                       \
    LOOP(0x0E2C0E);)

// 0x0E2CA4, func_0e2ca2: F$Exit
#define TAIL_0E2CA4 (0x0E2CA4, 1, ENTRY, GIVEN, \
    TRAP0_LAST(0x06, 0x0E2CA8);)

// F$DatMod (name, size, attributes, permissions, type, memory type): the
// module header's address; D3 and D4 only when bit 15 of argument 4 is set.
#define FUNC_0E29E2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E29E2, 6)  /* frame, save D3, D4, A1, A2, D2 := argument 4; bit 15 clear -> 0x0E2A00 */ \
    ENTRY(0x0E29F8, 2)  /* D3 := argument 5, D4 := argument 6 */ \
    ENTRY(0x0E2A00, 4)  /* A0 := the name, D0 := the size, D1 := argument 3, F$DatMod */ \
    ENTRY(0x0E2A0C, 1)  /* carry set -> 0x0E2A10 */ \
    ENTRY(0x0E2A0E, 1)  /* D0 := the module header (A2) */ \
    ENTRY(0x0E2A10, 2)  /* restore D3, D4, A1, A2 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e29e2, FUNC_0E29E2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E29E2_BLOCKS);
AT(0x0E29E2)
    binding_enter();
    movem_push_l(A7, DATMOD_SAVED);
    D2 = test_l(mem_read32(A5 + 12));
    btst(D2, 15);
    if (cc_eq()) GOTO(0x0E2A00);
AT(0x0E29F8)
    D3 = test_l(mem_read32(A5 + 16));
    D4 = test_l(mem_read32(A5 + 20));
AT(0x0E2A00)
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x25, 0x0E2A0C);
AT(0x0E2A0C)
    if (cc_cs()) GOTO(0x0E2A10);
AT(0x0E2A0E)
    D0 = test_l(A2);
AT(0x0E2A10)
    movem_pop_l(A7, DATMOD_SAVED);
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$GModDr (buffer, size): the bytes copied (D1 of the service).
#define FUNC_0E2A18_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A18, 4)  /* frame, A0 := the buffer, TRAP */ \
    ENTRY(0x0E2A26, 1)  /* carry set -> 0x0E2C76 */ \
    ENTRY(0x0E2A2A, 2)  /* D0 := D1 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a18, FUNC_0E2A18_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A18_BLOCKS);
AT(0x0E2A18)
    binding_enter();
    A0 = D0;
    TRAP0(0x1A, 0x0E2A26);
AT(0x0E2A26)
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2A2A)
    D0 = test_l(D1);
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$GPrDBT (buffer, size): the bytes copied (D1 of the service).
#define FUNC_0E2A30_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A30, 4)  /* frame, A0 := the buffer, TRAP */ \
    ENTRY(0x0E2A3E, 1)  /* carry set -> 0x0E2C76 */ \
    ENTRY(0x0E2A42, 2)  /* D0 := D1 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a30, FUNC_0E2A30_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A30_BLOCKS);
AT(0x0E2A30)
    binding_enter();
    A0 = D0;
    TRAP0(0x1F, 0x0E2A3E);
AT(0x0E2A3E)
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2A42)
    D0 = test_l(D1);
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$GPrDsc (process id, size, buffer): D0 unchanged.
#define FUNC_0E2A48_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A48, 4)  /* frame, A0 := argument 3, F$GPrDsc */ \
    ENTRY(0x0E2A58, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a48, FUNC_0E2A48_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A48_BLOCKS);
AT(0x0E2A48)
    binding_enter();
    A0 = mem_read32(A5 + 8);
    TRAP0(0x18, 0x0E2A58);
AT(0x0E2A58)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SetCRC (module): D0 unchanged.
#define FUNC_0E2A5C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A5C, 4)  /* frame, A0 := the module, F$SetCRC */ \
    ENTRY(0x0E2A6A, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a5c, FUNC_0E2A5C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A5C_BLOCKS);
AT(0x0E2A5C)
    binding_enter();
    A0 = D0;
    TRAP0(0x26, 0x0E2A6A);
AT(0x0E2A6A)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SetSys, read (offset, size): the value read (D2 of the service), by the
// trap of the write form.
#define FUNC_0E2A6E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A6E, 4)  /* frame, bit 31 of the size set -> 0x0E2A88 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2A88, TAIL_0E2A8C, TAIL_0E2A90, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a6e, FUNC_0E2A6E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A6E_BLOCKS);
AT(0x0E2A6E)
    binding_enter();
    D1 = bset(D1, 31);
    GOTO(0x0E2A88);
TAIL_BLOCKS(TAIL_0E2A88, TAIL_0E2A8C, TAIL_0E2A90, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SetSys, write (offset, size, value): D2 of the service, the value
// passed.
#define FUNC_0E2A7C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A7C, 3)  /* frame, D2 := argument 3 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2A88, TAIL_0E2A8C, TAIL_0E2A90) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a7c, FUNC_0E2A7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A7C_BLOCKS);
AT(0x0E2A7C)
    binding_enter();
    D2 = test_l(mem_read32(A5 + 8));
TAIL_BLOCKS(TAIL_0E2A88, TAIL_0E2A8C, TAIL_0E2A90, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SSpd (process id): D0 unchanged.
#define FUNC_0E2A96_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2A96, 3)  /* frame, F$SSpd */ \
    ENTRY(0x0E2AA2, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2a96, FUNC_0E2A96_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2A96_BLOCKS);
AT(0x0E2A96)
    binding_enter();
    TRAP0(0x0B, 0x0E2AA2);
AT(0x0E2AA2)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SysDbg: no register saved, no carry test, errno untouched.
#define FUNC_0E2AA6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2AA6, 2)  /* frame, F$SysDbg */ \
    ENTRY(0x0E2AAE, 2)  /* unlink, return */
GUEST_FUNCTION(func_0e2aa6, FUNC_0E2AA6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2AA6_BLOCKS);
AT(0x0E2AA6)
    link(A5, 0);
    TRAP0(0x52, 0x0E2AAE);
AT(0x0E2AAE)
    unlk(A5);
    RTS();
}

// F$CpyMem (process id, count, source, destination): D0 unchanged.
#define FUNC_0E2AB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2AB2, 6)  /* frame, save A1, A0 := argument 3, A1 := argument 4, F$CpyMem */ \
    ENTRY(0x0E2AC8, 2)  /* restore A1 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2ab2, FUNC_0E2AB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2AB2_BLOCKS);
AT(0x0E2AB2)
    binding_enter();
    push32(test_l(A1));  // MOVE.L A1,-(A7): its flags reach the trap
    A0 = mem_read32(A5 + 8);
    A1 = mem_read32(A5 + 12);
    TRAP0(0x1B, 0x0E2AC8);
AT(0x0E2AC8)
    A1 = pop32();
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$Link (name, type and language): the module header's address. Its code
// holds the result steps that the load branches back to.
#define FUNC_0E2ACE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2ACE, 6)  /* frame, save A1 and A2, A0 := the name, D0.w := argument 2, F$Link */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2AE2, TAIL_0E2AE4, TAIL_0E2AE6) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2ace, FUNC_0E2ACE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2ACE_BLOCKS);
AT(0x0E2ACE)
    binding_enter();
    movem_push_l(A7, MODULE_SAVED);
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x00, 0x0E2AE2);
TAIL_BLOCKS(TAIL_0E2AE2, TAIL_0E2AE4, TAIL_0E2AE6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$Load (name, type and language): the module header's address.
#define FUNC_0E2AEE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2AEE, 6)  /* frame, save A1 and A2, A0 := the name, D0.w := argument 2, F$Load */ \
    ENTRY(0x0E2B02, 1)  /* -> 0x0E2AE2 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2AE2, TAIL_0E2AE4, TAIL_0E2AE6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2aee, FUNC_0E2AEE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2AEE_BLOCKS);
AT(0x0E2AEE)
    binding_enter();
    movem_push_l(A7, MODULE_SAVED);
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x01, 0x0E2B02);
AT(0x0E2B02)
    LOOP(0x0E2AE2);
TAIL_BLOCKS(TAIL_0E2AE2, TAIL_0E2AE4, TAIL_0E2AE6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$UnLink (module header): D0 unchanged.
#define FUNC_0E2B04_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2B04, 5)  /* frame, save A2, A2 := the header, F$UnLink */ \
    ENTRY(0x0E2B14, 2)  /* restore A2 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2b04, FUNC_0E2B04_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2B04_BLOCKS);
AT(0x0E2B04)
    binding_enter();
    push32(A2);
    A2 = D0;
    TRAP0(0x02, 0x0E2B14);
AT(0x0E2B14)
    A2 = pop32();
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$UnLoad (name, type and language): D0 as loaded for the service, the
// name's high word and argument 2's low word.
#define FUNC_0E2B1A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2B1A, 5)  /* frame, A0 := the name, D0.w := argument 2, F$UnLoad */ \
    ENTRY(0x0E2B2A, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2b1a, FUNC_0E2B1A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2B1A_BLOCKS);
AT(0x0E2B1A)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x1D, 0x0E2B2A);
AT(0x0E2B2A)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$SRqMem (size): the block address (A2 of the service); heap_granted (+0x4D6)
// := the granted size. Saves A2 only; its epilogue 0x0E2C0E is shared with
// func_0e2c16, whose error tail 0x0E2C24 it uses.
#define FUNC_0E2BFC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2BFC, 3)  /* frame, save A2, F$SRqMem */ \
    ENTRY(0x0E2C06, 1)  /* carry set -> 0x0E2C24 */ \
    ENTRY(0x0E2C08, 2)  /* granted size kept, D0 := the block */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2C0E) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C24)
GUEST_FUNCTION(func_0e2bfc, FUNC_0E2BFC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2BFC_BLOCKS);
AT(0x0E2BFC)
    link(A5, 0);
    push32(A2);
    TRAP0(0x28, 0x0E2C06);
AT(0x0E2C06)
    if (cc_cs()) GOTO(0x0E2C24);
AT(0x0E2C08)
    mem_write32(A6 + INTRO_HEAP_GRANTED, test_l(D0));
    D0 = test_l(A2);
TAIL_BLOCKS(TAIL_0E2C0E, TAIL_0E2C24)
}

// F$SRtMem (size, address): D0 comes back (the size).
#define FUNC_0E2C16_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2C16, 4)  /* frame, save A2, A2 := address, F$SRtMem */ \
    ENTRY(0x0E2C22, 1)  /* no error -> 0x0E2C0E (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2C24) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C0E)
GUEST_FUNCTION(func_0e2c16, FUNC_0E2C16_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2C16_BLOCKS);
AT(0x0E2C16)
    link(A5, 0);
    push32(A2);
    A2 = D1;
    TRAP0(0x29, 0x0E2C22);
AT(0x0E2C22)
    if (cc_cc()) LOOP(0x0E2C0E);
TAIL_BLOCKS(TAIL_0E2C24, TAIL_0E2C0E)
}

// Install the C signal routine (routine, 0 to remove): +0x4DA := the
// routine; F$Icpt with the glue 0xE2C48 (or 0) and the caller's A6.
// D0 comes back.
#define FUNC_0E2C2C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2C2C, 5)  /* frame, A0 := the glue, keep the routine; not 0 -> 0x0E2C40 */ \
    ENTRY(0x0E2C3E, 1)  /* A0 := 0 */ \
    ENTRY(0x0E2C40, 1)  /* F$Icpt */ \
    ENTRY(0x0E2C44, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2c2c, FUNC_0E2C2C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2C2C_BLOCKS);
AT(0x0E2C2C)
    binding_enter();
    A0 = SIGNAL_GLUE;
    mem_write32(A6 + INTRO_SIGNAL_ROUTINE, test_l(D0));
    if (cc_ne()) GOTO(0x0E2C40);
AT(0x0E2C3E)
    A0 = 0;
AT(0x0E2C40)
    TRAP0(0x09, 0x0E2C44);
AT(0x0E2C44)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// The glue the kernel enters on a signal (D1 = the signal, A6 as F$Icpt
// recorded it): the C routine of +0x4DA with the signal in D0, then F$RTE,
// which goes back to the interrupted code.
#define FUNC_0E2C48_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2C48, 3)  /* D0 := signal, call the routine */ \
    ENTRY(0x0E2C50, 1)  /* F$RTE */
GUEST_FUNCTION(func_0e2c48, FUNC_0E2C48_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2C48_BLOCKS);
AT(0x0E2C48)
    D0 = test_l(D1);
    A0 = mem_read32(A6 + INTRO_SIGNAL_ROUTINE);
    CALL_PTR(A0, 0x0E2C50);
AT(0x0E2C50)
    TRAP0_LAST(0x1E, 0x0E2C54);
}

// The signal mask (level): F$SigMask with the level in D1 (0 clears, 1 raises,
// -1 lowers); result 0. When the mask falls to 0 with a signal queued, the
// kernel runs the glue before 0x0E2C62 and F$RTE comes back there. Saves D1
// only. The bindings' result tail follows its code and is served here.
#define FUNC_0E2C54_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2C54, 5)  /* frame, save D1, D1 := level, D0 := 0, F$SigMask */ \
    ENTRY(0x0E2C62, 1)  /* carry set -> 0x0E2C6C */ \
    ENTRY(0x0E2C64, 1)  /* D0 := 0 */ \
    ENTRY(0x0E2C66, 3)  /* restore D1, unlink, return */ \
    ENTRY(0x0E2C6C, 3)  /* errno := D1, D0 := -1 -> 0x0E2C66 (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2c54, FUNC_0E2C54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2C54_BLOCKS);
AT(0x0E2C54)
    link(A5, 0);
    push32(D1);
    D1 = test_l(D0);
    D0 = test_l(0);
    TRAP0(0x57, 0x0E2C62);
AT(0x0E2C62)
    if (cc_cs()) GOTO(0x0E2C6C);
AT(0x0E2C64)
    D0 = test_l(0);
AT(0x0E2C66)
    D1 = test_l(pop32());
    unlk(A5);
    RTS();
AT(0x0E2C6C)
    intro_binding_fail();
    LOOP(0x0E2C66);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Exit (status): the status into D1, the exit hook, a second empty routine
// (where the main module closes its streams: this exit closes nothing),
// then the F$Exit trap of func_0e2ca2.
#define FUNC_0E2C8C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2C8C, 3)  /* frame, D1 := status, call the exit hook */ \
    ENTRY(0x0E2C96, 1)  /* call 0xE2CB4 */ \
    ENTRY(0x0E2C9A, 1)  /* -> 0x0E2CA4 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2CA4)
GUEST_FUNCTION(func_0e2c8c, FUNC_0E2C8C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2C8C_BLOCKS);
AT(0x0E2C8C)
    link(A5, 0);
    D1 = test_l(D0);
    CALL(func_0e2cb2, 0x0E2C96);
AT(0x0E2C96)
    CALL(func_0e2cb4, 0x0E2C9A);
AT(0x0E2C9A)
    GOTO(0x0E2CA4);
TAIL_BLOCKS(TAIL_0E2CA4)
}

// Immediate exit (status): F$Exit with the status in D1; nothing is closed.
// F$Exit does not come back (another process than 1 gets the blocked marker).
#define FUNC_0E2CA2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2CA2, 1)  /* D1 := status */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2CA4)
GUEST_FUNCTION(func_0e2ca2, FUNC_0E2CA2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2CA2_BLOCKS);
AT(0x0E2CA2)
    D1 = test_l(D0);
TAIL_BLOCKS(TAIL_0E2CA4)
}

// The four bytes behind the F$Exit trap, never executed: ADD.L -8531(A5),D7,
// then on into func_0e2cac.
#define FUNC_0E2CA8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2CA8, 1)  /* D7 += the long at A5-8531 */
GUEST_FUNCTION(func_0e2ca8, FUNC_0E2CA8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2CA8_BLOCKS);
AT(0x0E2CA8)
    D7 = add_l(D7, mem_read32(A5 - 8531));
    JUMP(func_0e2cac);
}

// ORI #1,CCR; RTS: returns with the carry set.
#define FUNC_0E2CAC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2CAC, 2)  /* set the carry, return */
GUEST_FUNCTION(func_0e2cac, FUNC_0E2CAC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2CAC_BLOCKS);
AT(0x0E2CAC)
    cpu_set_ccr(cpu_get_ccr() | 1);
    RTS();
}

// The exit hook: RTS.
#define FUNC_0E2CB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2CB2, 1)  /* return */
GUEST_FUNCTION(func_0e2cb2, FUNC_0E2CB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2CB2_BLOCKS);
AT(0x0E2CB2)
    RTS();
}

// The second routine exit calls: RTS.
#define FUNC_0E2CB4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2CB4, 1)  /* return */
GUEST_FUNCTION(func_0e2cb4, FUNC_0E2CB4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2CB4_BLOCKS);
AT(0x0E2CB4)
    RTS();
}
