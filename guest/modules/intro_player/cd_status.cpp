// The intro player's CD file status and play-control bindings
// (0xE16D8-0xE184B): one I$SetStt or I$GetStt status request each on an
// open path, argument 1 the path in D0. The same code as the main module's
// func_11c080-func_11c1e0, 0x3A9A8 bytes lower, with the intro's errno.
// No frame pointer: MOVEM.L D1-D2/A0,-(A7) (argument 3 then at 16(A7)), the
// status code into D1's low word (MOVE.W, so D1's high word keeps argument
// 2's; status 0 too is MOVE.W #0,D1), the trap, and one of the shared
// tails:
//   0xE1760  the I$SetStt trap that ten routines branch to (func_0e1758's code)
//   0xE17DC  the I$GetStt trap of func_0e17d4 and func_0e17fc
//   0xE1806  error: MOVE.L D1,-32756(A6); MOVEM.L (A7)+,D1-D2/A0; MOVEQ #-1,D0; RTS
//   0xE1812  MOVE.L #0,D0 (six bytes, one instruction)
//   0xE1818  BCS.S 0xE1806 (backward); 0xE181A MOVEM.L (A7)+,D1-D2/A0; RTS
// The exits 0xE1806-0xE181A lie in func_0e17fc's code, which owns them here
// (the main module's entry table gives its copy of them to func_11c080 and
// func_11c09c); every other routine that reaches them carries a copy
// (SHARED rows).
#include "guest/bindings/binding_steps.h"
#include "guest/guest_tail.h"
#include "guest/modules/intro_player/intro_data_area.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x0E1760, func_0e1758: the shared I$SetStt trap
#define TAIL_0E1760 (0x0E1760, 1, ENTRY, GIVEN, \
    TRAP0(0x8E, 0x0E1764);)

// 0x0E1764, func_0e1758: carry set -> 0x0E1806
#define TAIL_0E1764 (0x0E1764, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E1806);)

// 0x0E1768, func_0e1758: -> 0x0E1812
#define TAIL_0E1768 (0x0E1768, 1, ENTRY, GIVEN, \
    GOTO(0x0E1812);)

// 0x0E17DC, func_0e17d4: the shared I$GetStt trap
#define TAIL_0E17DC (0x0E17DC, 1, ENTRY, GIVEN, \
    TRAP0(0x8D, 0x0E17E0);)

// 0x0E17E0, func_0e17d4: carry set -> 0x0E1806
#define TAIL_0E17E0 (0x0E17E0, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E1806);)

// 0x0E17E2, func_0e17d4: D0 := D2 -> 0x0E1818
#define TAIL_0E17E2 (0x0E17E2, 2, ENTRY, GIVEN, \
    D0 = test_l(D2);                            \
    GOTO(0x0E1818);)

// 0x0E1806, func_0e17fc: errno := D1, restore, -1
#define TAIL_0E1806 (0x0E1806, 4, ENTRY, GIVEN, \
    cd_fail();                                  \
    RTS();)

// 0x0E1812, func_0e17fc: D0 := 0
#define TAIL_0E1812 (0x0E1812, 1, ENTRY, GIVEN, \
    D0 = test_l(0);                             \
    GOTO(0x0E1818);)

// 0x0E1818, func_0e17fc: carry set (never, after a move into D0) -> 0x0E1806
#define TAIL_0E1818 (0x0E1818, 1, ENTRY, GIVEN, \
    if (cc_cs()) LOOP(0x0E1806);)

// 0x0E181A, func_0e17fc: restore, return
#define TAIL_0E181A (0x0E181A, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, BINDING_SAVED);             \
    RTS();)

// 0xE1806: the error tail; the RTS follows.
static inline void cd_fail() {
    intro_set_errno(D1);
    movem_pop_l(A7, BINDING_SAVED);
    D0 = test_l(0xFFFFFFFFu);
}
// Status 0x30: the file position := argument 2 (D2); the result is A0 as the
// service leaves it (argument 3).
#define FUNC_0E16D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E16D8, 5)  /* save, D2 := argument 2, A0 := argument 3, I$SetStt 0x30 */ \
    ENTRY(0x0E16EA, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E16EE, 2)  /* D0 := A0 -> 0x0E1818 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e16d8, FUNC_0E16D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E16D8_BLOCKS);
AT(0x0E16D8)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    A0 = mem_read32(A7 + 16);
    set_w(D1, test_w(0x30));
    TRAP0(0x8E, 0x0E16EA);
AT(0x0E16EA)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E16EE)
    D0 = test_l(A0);
    GOTO(0x0E1818);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
}

// The routines that load their status code and branch to the shared I$SetStt
// trap at 0x0E1760; the result is 0.
#define FUNC_0E16F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E16F4, 4)  /* save, SS_Play: A0 := the PlayControlBlock -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e16f4, FUNC_0E16F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E16F4_BLOCKS);
AT(0x0E16F4)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x2D));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E1700_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1700, 3)  /* save, SS_Abort -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1700, FUNC_0E1700_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1700_BLOCKS);
AT(0x0E1700)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x31));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E170A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E170A, 5)  /* save, SS_CDDA: D2 := sector count, A0 := argument 3 (SmStatusBlock) -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e170a, FUNC_0E170A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E170A_BLOCKS);
AT(0x0E170A)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    A0 = mem_read32(A7 + 16);
    set_w(D1, test_w(0x32));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E171A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E171A, 3)  /* save, status 0x33 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e171a, FUNC_0E171A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E171A_BLOCKS);
AT(0x0E171A)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x33));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E1724_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1724, 3)  /* save, status 0x34 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1724, FUNC_0E1724_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1724_BLOCKS);
AT(0x0E1724)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x34));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E172E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E172E, 4)  /* save, status 0x35: D2 := argument 2 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e172e, FUNC_0E172E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E172E_BLOCKS);
AT(0x0E172E)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    set_w(D1, test_w(0x35));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E173A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E173A, 3)  /* save, status 0x38 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e173a, FUNC_0E173A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E173A_BLOCKS);
AT(0x0E173A)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x38));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E1744_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1744, 3)  /* save, status 0x39 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1744, FUNC_0E1744_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1744_BLOCKS);
AT(0x0E1744)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x39));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E174E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E174E, 3)  /* save, status 0x37 -> 0x0E1760 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e174e, FUNC_0E174E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E174E_BLOCKS);
AT(0x0E174E)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x37));
    GOTO(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

#define FUNC_0E1758_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1758, 2)  /* save, status 0x36 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1758, FUNC_0E1758_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1758_BLOCKS);
AT(0x0E1758)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x36));
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// Status 0x2F: A0 := argument 2, D2 := argument 3; the result is D1 as the
// service leaves it.
#define FUNC_0E176C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E176C, 5)  /* save, A0, D2, I$SetStt 0x2F */ \
    ENTRY(0x0E177E, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E1782, 2)  /* D0 := D1 -> 0x0E1818 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e176c, FUNC_0E176C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E176C_BLOCKS);
AT(0x0E176C)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    D2 = test_l(mem_read32(A7 + 16));
    set_w(D1, test_w(0x2F));
    TRAP0(0x8E, 0x0E177E);
AT(0x0E177E)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E1782)
    D0 = test_l(D1);
    GOTO(0x0E1818);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
}

// Status 0x3A: A0 := argument 2, D2 := argument 3; result 0.
#define FUNC_0E1788_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1788, 5)  /* save, A0, D2, I$SetStt 0x3A */ \
    ENTRY(0x0E179A, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E179E, 1)  /* -> 0x0E1812 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1788, FUNC_0E1788_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1788_BLOCKS);
AT(0x0E1788)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    D2 = test_l(mem_read32(A7 + 16));
    set_w(D1, test_w(0x3A));
    TRAP0(0x8E, 0x0E179A);
AT(0x0E179A)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E179E)
    GOTO(0x0E1812);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// SetStt SS_Opt: A0 := argument 2; result 0.
#define FUNC_0E17A2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17A2, 4)  /* save, A0, I$SetStt SS_Opt */ \
    ENTRY(0x0E17B0, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E17B4, 1)  /* -> 0x0E1812 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e17a2, FUNC_0E17A2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17A2_BLOCKS);
AT(0x0E17A2)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x00));
    TRAP0(0x8E, 0x0E17B0);
AT(0x0E17B0)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E17B4)
    GOTO(0x0E1812);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// Status 0x91, by a branch back to the shared I$SetStt trap; result 0.
#define FUNC_0E17B8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17B8, 3)  /* save, status 0x91 -> 0x0E1760 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e17b8, FUNC_0E17B8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17B8_BLOCKS);
AT(0x0E17B8)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x91));
    LOOP(0x0E1760);
TAIL_BLOCKS(TAIL_0E1760, TAIL_0E1764, TAIL_0E1768, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// GetStt SS_Opt: the 128-byte option section at argument 2; result 0.
#define FUNC_0E17C2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17C2, 4)  /* save, A0, I$GetStt SS_Opt */ \
    ENTRY(0x0E17D0, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E17D2, 1)  /* -> 0x0E1812 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e17c2, FUNC_0E17C2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17C2_BLOCKS);
AT(0x0E17C2)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x00));
    TRAP0(0x8D, 0x0E17D0);
AT(0x0E17D0)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E17D2)
    GOTO(0x0E1812);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// SS_Size: the result is D2 as the service leaves it (the file size); D2
// itself comes back restored.
#define FUNC_0E17D4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17D4, 2)  /* save, SS_Size */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E17DC, TAIL_0E17E0, TAIL_0E17E2) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e17d4, FUNC_0E17D4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17D4_BLOCKS);
AT(0x0E17D4)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x02));
TAIL_BLOCKS(TAIL_0E17DC, TAIL_0E17E0, TAIL_0E17E2, TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
}

// GetStt 0x90: A0 := argument 2, D2's low word := argument 3's low word;
// result 0.
#define FUNC_0E17E6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17E6, 5)  /* save, A0, D2.w, I$GetStt 0x90 */ \
    ENTRY(0x0E17F8, 1)  /* carry set -> 0x0E1806 */ \
    ENTRY(0x0E17FA, 1)  /* -> 0x0E1812 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e17e6, FUNC_0E17E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17E6_BLOCKS);
AT(0x0E17E6)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x90));
    set_w(D2, test_w(mem_read16(A7 + 18)));
    TRAP0(0x8D, 0x0E17F8);
AT(0x0E17F8)
    if (cc_cs()) GOTO(0x0E1806);
AT(0x0E17FA)
    GOTO(0x0E1812);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// SS_Pos, by a branch back to the I$GetStt trap of func_0e17d4: the result is
// D2 as the service leaves it (the file position).
#define FUNC_0E17FC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E17FC, 3)  /* save, SS_Pos -> 0x0E17DC (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E17DC, TAIL_0E17E0, TAIL_0E17E2)
GUEST_FUNCTION(func_0e17fc, FUNC_0E17FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E17FC_BLOCKS);
AT(0x0E17FC)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x05));
    LOOP(0x0E17DC);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A, TAIL_0E17DC, TAIL_0E17E0, TAIL_0E17E2)
}

// SS_EOF: 0 before the end; at error 211 (end of file) the result is 1 and
// errno is left alone; any other error fails.
#define FUNC_0E1820_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1820, 3)  /* save, I$GetStt SS_EOF */ \
    ENTRY(0x0E182C, 1)  /* no error -> 0x0E1812 (backward) */ \
    ENTRY(0x0E182E, 2)  /* not 211 -> 0x0E1806 (backward) */ \
    ENTRY(0x0E1834, 2)  /* D0 := 1 -> 0x0E1818 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1820, FUNC_0E1820_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1820_BLOCKS);
AT(0x0E1820)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x06));
    TRAP0(0x8D, 0x0E182C);
AT(0x0E182C)
    if (cc_cc()) LOOP(0x0E1812);
AT(0x0E182E)
    cmp_w(D1, 211);
    if (cc_ne()) LOOP(0x0E1806);
AT(0x0E1834)
    D0 = test_l(1);
    LOOP(0x0E1818);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1812, TAIL_0E1818, TAIL_0E181A)
}

// GetStt 0x2C: A0 := argument 2; the result is A0 as the service leaves it.
#define FUNC_0E1838_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1838, 4)  /* save, A0, I$GetStt 0x2C */ \
    ENTRY(0x0E1846, 1)  /* carry set -> 0x0E1806 (backward) */ \
    ENTRY(0x0E1848, 2)  /* D0 := A0 -> 0x0E1818 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
GUEST_FUNCTION(func_0e1838, FUNC_0E1838_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1838_BLOCKS);
AT(0x0E1838)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x2C));
    TRAP0(0x8D, 0x0E1846);
AT(0x0E1846)
    if (cc_cs()) LOOP(0x0E1806);
AT(0x0E1848)
    D0 = test_l(A0);
    LOOP(0x0E1818);
TAIL_BLOCKS(TAIL_0E1806, TAIL_0E1818, TAIL_0E181A)
}
