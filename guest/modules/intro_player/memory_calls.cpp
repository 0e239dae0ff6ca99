// The intro player's bindings of typed memory, module loading and data
// modules (0xE1980-0xE19FF): F$SRqCMem, F$Load with a memory type and
// F$DatMod. Only the first has a caller (the plane blocks' allocation).
//
// The same code as the main module's func_11f03c, func_11f060 and
// func_11f08c. The typed-memory request keeps no copy of the address in a
// static (the main module's stores it at +0x172C), so it is one
// instruction and four bytes shorter: its first two blocks lie 0x3D6BC
// bytes below the main module's, the rest and the other two routines
// 0x3D6C0. The data-module binding leaves through the bindings' shared tail
// at 0xE2C74 (func_0e2c54's code, guest/modules/intro_player/intro_tails.h).
#include "guest/modules/intro_player/intro_tails.h"

namespace {

constexpr u16 CMEM_SAVED = reglist("d1/a2");
constexpr u16 TYPED_LOAD_SAVED = reglist("d1/a0-a2");
constexpr u16 DATA_MODULE_SAVED = reglist("d3-d4/a1-a2");

}  // namespace

// F$SRqCMem (size, memory type): the block address (A2 of the service).
// Saves D1 and A2.
#define FUNC_0E1980_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1980, 3)  /* frame, save D1/A2, F$SRqCMem */ \
    ENTRY(0x0E198C, 1)  /* carry set -> 0x0E1998 */ \
    ENTRY(0x0E198E, 1)  /* D0 := the block */ \
    ENTRY(0x0E1990, 3)  /* restore D1/A2, unlink, return */ \
    ENTRY(0x0E1998, 3)  /* errno := D1, D0 := -1 -> 0x0E1990 (backward) */
GUEST_FUNCTION(func_0e1980, FUNC_0E1980_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1980_BLOCKS);
AT(0x0E1980)
    link(A5, 0);
    movem_push_l(A7, CMEM_SAVED);
    TRAP0(0x5C, 0x0E198C);
AT(0x0E198C)
    if (cc_cs()) GOTO(0x0E1998);
AT(0x0E198E)
    D0 = test_l(A2);
AT(0x0E1990)
    movem_pop_l(A7, CMEM_SAVED);
    unlk(A5);
    RTS();
AT(0x0E1998)
    intro_binding_fail();
    LOOP(0x0E1990);
}

// F$Load with a memory type (name, access mode, memory type): the module
// header's address; D0's low byte := the mode with bit 7 set. A tail of its
// own.
#define FUNC_0E19A0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E19A0, 7)  /* frame, save D1, A0-A2, A0 := the name, D0.b := mode | 0x80, D1 := argument 3, F$Load */ \
    ENTRY(0x0E19B8, 1)  /* carry set -> 0x0E19C4 */ \
    ENTRY(0x0E19BA, 1)  /* D0 := the module header (A2) */ \
    ENTRY(0x0E19BC, 3)  /* restore D1, A0-A2, unlink, return */ \
    ENTRY(0x0E19C4, 3)  /* D0 := -1, errno := D1 -> 0x0E19BC (backward) */
GUEST_FUNCTION(func_0e19a0, FUNC_0E19A0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E19A0_BLOCKS);
AT(0x0E19A0)
    link(A5, 0);
    movem_push_l(A7, TYPED_LOAD_SAVED);
    A0 = D0;
    set_b(D0, test_b(D1));
    set_b(D0, test_b(D0 | 0x80));
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x01, 0x0E19B8);
AT(0x0E19B8)
    if (cc_cs()) GOTO(0x0E19C4);
AT(0x0E19BA)
    D0 = test_l(A2);
AT(0x0E19BC)
    movem_pop_l(A7, TYPED_LOAD_SAVED);
    unlk(A5);
    RTS();
AT(0x0E19C4)
    D0 = 0xFFFFFFFFu;
    intro_set_errno(test_l(D1));
    LOOP(0x0E19BC);
}

// F$DatMod with bit 15 of the permissions set and D3, D4 always loaded.
#define FUNC_0E19CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E19CC, 11)  /* frame, save D3, D4, A1, A2, load A0, D0-D4, F$DatMod */ \
    ENTRY(0x0E19F4, 1)   /* carry set -> 0x0E19F8 */ \
    ENTRY(0x0E19F6, 1)   /* D0 := the module header (A2) */ \
    ENTRY(0x0E19F8, 2)   /* restore D3, D4, A1, A2 -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e19cc, FUNC_0E19CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E19CC_BLOCKS);
AT(0x0E19CC)
    binding_enter();
    movem_push_l(A7, DATA_MODULE_SAVED);
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    D2 = bset(D2, 15);
    D3 = test_l(mem_read32(A5 + 16));
    D4 = test_l(mem_read32(A5 + 20));
    TRAP0(0x25, 0x0E19F4);
AT(0x0E19F4)
    if (cc_cs()) GOTO(0x0E19F8);
AT(0x0E19F6)
    D0 = test_l(A2);
AT(0x0E19F8)
    movem_pop_l(A7, DATA_MODULE_SAVED);
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}
