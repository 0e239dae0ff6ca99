// The module, data-module and directory bindings: F$Link, F$Load (also with
// a memory type), F$UnLink, F$UnLoad, F$DatMod in two forms and I$ChgDir in
// two. The module services leave the header's address in A2 and the entry
// in A1; the link, load and data-module forms keep both for their caller.
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11EDB2, func_11ed9e: carry set -> 0x11EDB6
#define TAIL_11EDB2 (0x11EDB2, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11EDB6);)

// 0x11EDB4, func_11ed9e: D0 := the module header (A2)
#define TAIL_11EDB4 (0x11EDB4, 1, ENTRY, GIVEN, \
    D0 = test_l(A2);)

// 0x11EDB6, func_11ed9e: restore A1, A2 -> 0x11F0E0
#define TAIL_11EDB6 (0x11EDB6, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, MODULE_SAVED);              \
    GOTO(0x11F0E0);)

// 0x11EE08, func_11edfe: D0 := the mode, A0 := the name, I$ChgDir
#define TAIL_11EE08 (0x11EE08, 3, ENTRY, GIVEN, \
    exg(D0, D1);                                \
    A0 = D1;                                    \
    TRAP0(0x86, 0x11EE10);)

// 0x11EE10, func_11edfe: -> 0x11F0EA
#define TAIL_11EE10 (0x11EE10, 1, ENTRY, GIVEN, \
    GOTO(0x11F0EA);)

constexpr u16 MODULE_SAVED = reglist("a1-a2");
constexpr u16 DATA_MODULE_SAVED = reglist("d3-d4/a1-a2");
constexpr u16 TYPED_LOAD_SAVED = reglist("d1/a0-a2");

// F$Link (name, type and language): the module header's address. Its code
// holds the result steps that the load branches back to.
#define FUNC_11ED9E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ED9E, 6)  /* frame, save A1 and A2, A0 := the name, D0.w := argument 2, F$Link */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EDB2, TAIL_11EDB4, TAIL_11EDB6) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ed9e, FUNC_11ED9E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ED9E_BLOCKS);
AT(0x11ED9E)
    binding_enter();
    movem_push_l(A7, MODULE_SAVED);
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x00, 0x11EDB2);
TAIL_BLOCKS(TAIL_11EDB2, TAIL_11EDB4, TAIL_11EDB6, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$Load (name, type and language): the module header's address.
#define FUNC_11EDBE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EDBE, 6)  /* frame, save A1 and A2, A0 := the name, D0.w := argument 2, F$Load */ \
    ENTRY(0x11EDD2, 1)  /* -> 0x11EDB2 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EDB2, TAIL_11EDB4, TAIL_11EDB6, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11edbe, FUNC_11EDBE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDBE_BLOCKS);
AT(0x11EDBE)
    binding_enter();
    movem_push_l(A7, MODULE_SAVED);
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x01, 0x11EDD2);
AT(0x11EDD2)
    LOOP(0x11EDB2);
TAIL_BLOCKS(TAIL_11EDB2, TAIL_11EDB4, TAIL_11EDB6, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$UnLink (module header): D0 unchanged.
#define FUNC_11EDD4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EDD4, 5)  /* frame, save A2, A2 := the header, F$UnLink */ \
    ENTRY(0x11EDE4, 2)  /* restore A2 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11edd4, FUNC_11EDD4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDD4_BLOCKS);
AT(0x11EDD4)
    binding_enter();
    push32(A2);
    A2 = D0;
    TRAP0(0x02, 0x11EDE4);
AT(0x11EDE4)
    A2 = pop32();
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$UnLoad (name, type and language): D0 as loaded for the service, the
// name's high word and argument 2's low word.
#define FUNC_11EDEA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EDEA, 5)  /* frame, A0 := the name, D0.w := argument 2, F$UnLoad */ \
    ENTRY(0x11EDFA, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11edea, FUNC_11EDEA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDEA_BLOCKS);
AT(0x11EDEA)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x1D, 0x11EDFA);
AT(0x11EDFA)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$ChgDir (name), the data directory (mode 3): 0. Its code holds the trap
// that the execution-directory form branches back to.
#define FUNC_11EDFE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EDFE, 3)  /* frame, D1 := 3 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EE08, TAIL_11EE10) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11edfe, FUNC_11EDFE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDFE_BLOCKS);
AT(0x11EDFE)
    binding_enter();
    D1 = test_l(3);
TAIL_BLOCKS(TAIL_11EE08, TAIL_11EE10, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// I$ChgDir (name), the execution directory (mode 4): 0.
#define FUNC_11EE14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EE14, 4)  /* frame, D1 := 4 -> 0x11EE08 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EE08, TAIL_11EE10, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11ee14, FUNC_11EE14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EE14_BLOCKS);
AT(0x11EE14)
    binding_enter();
    D1 = test_l(4);
    LOOP(0x11EE08);
TAIL_BLOCKS(TAIL_11EE08, TAIL_11EE10, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// F$DatMod (name, size, attributes, permissions, type, memory type): the
// module header's address; D3 and D4 only when bit 15 of argument 4 is set.
#define FUNC_11EB9A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EB9A, 6)  /* frame, save D3, D4, A1, A2, D2 := argument 4; bit 15 clear -> 0x11EBB8 */ \
    ENTRY(0x11EBB0, 2)  /* D3 := argument 5, D4 := argument 6 */ \
    ENTRY(0x11EBB8, 4)  /* A0 := the name, D0 := the size, D1 := argument 3, F$DatMod */ \
    ENTRY(0x11EBC4, 1)  /* carry set -> 0x11EBC8 */ \
    ENTRY(0x11EBC6, 1)  /* D0 := the module header (A2) */ \
    ENTRY(0x11EBC8, 2)  /* restore D3, D4, A1, A2 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11eb9a, FUNC_11EB9A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EB9A_BLOCKS);
AT(0x11EB9A)
    binding_enter();
    movem_push_l(A7, DATA_MODULE_SAVED);
    D2 = test_l(mem_read32(A5 + 12));
    btst(D2, 15);
    if (cc_eq()) GOTO(0x11EBB8);
AT(0x11EBB0)
    D3 = test_l(mem_read32(A5 + 16));
    D4 = test_l(mem_read32(A5 + 20));
AT(0x11EBB8)
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x25, 0x11EBC4);
AT(0x11EBC4)
    if (cc_cs()) GOTO(0x11EBC8);
AT(0x11EBC6)
    D0 = test_l(A2);
AT(0x11EBC8)
    movem_pop_l(A7, DATA_MODULE_SAVED);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$Load with a memory type (name, access mode, memory type): the module
// header's address; D0's low byte := the mode with bit 7 set. A tail of its
// own.
#define FUNC_11F060_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F060, 7)  /* frame, save D1, A0-A2, A0 := the name, D0.b := mode | 0x80, D1 := argument 3, F$Load */ \
    ENTRY(0x11F078, 1)  /* carry set -> 0x11F084 */ \
    ENTRY(0x11F07A, 1)  /* D0 := the module header (A2) */ \
    ENTRY(0x11F07C, 3)  /* restore D1, A0-A2, unlink, return */ \
    ENTRY(0x11F084, 3)  /* D0 := -1, errno := D1 -> 0x11F07C (backward) */
GUEST_FUNCTION(func_11f060, FUNC_11F060_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F060_BLOCKS);
AT(0x11F060)
    link(A5, 0);
    movem_push_l(A7, TYPED_LOAD_SAVED);
    A0 = D0;
    set_b(D0, test_b(D1));
    set_b(D0, test_b(D0 | 0x80));
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x01, 0x11F078);
AT(0x11F078)
    if (cc_cs()) GOTO(0x11F084);
AT(0x11F07A)
    D0 = test_l(A2);
AT(0x11F07C)
    movem_pop_l(A7, TYPED_LOAD_SAVED);
    unlk(A5);
    RTS();
AT(0x11F084)
    binding_fail_result_first();
    LOOP(0x11F07C);
}

// F$DatMod with bit 15 of the permissions set and D3, D4 always loaded.
#define FUNC_11F08C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F08C, 11)  /* frame, save D3, D4, A1, A2, load A0, D0-D4, F$DatMod */ \
    ENTRY(0x11F0B4, 1)  /* carry set -> 0x11F0B8 */ \
    ENTRY(0x11F0B6, 1)  /* D0 := the module header (A2) */ \
    ENTRY(0x11F0B8, 2)  /* restore D3, D4, A1, A2 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11f08c, FUNC_11F08C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F08C_BLOCKS);
AT(0x11F08C)
    binding_enter();
    movem_push_l(A7, DATA_MODULE_SAVED);
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    D2 = bset(D2, 15);
    D3 = test_l(mem_read32(A5 + 16));
    D4 = test_l(mem_read32(A5 + 20));
    TRAP0(0x25, 0x11F0B4);
AT(0x11F0B4)
    if (cc_cs()) GOTO(0x11F0B8);
AT(0x11F0B6)
    D0 = test_l(A2);
AT(0x11F0B8)
    movem_pop_l(A7, DATA_MODULE_SAVED);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}
