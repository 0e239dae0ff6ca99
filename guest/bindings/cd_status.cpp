// The CD file status and play-control bindings (0x11C080-0x11C1F3): one
// I$SetStt or I$GetStt status request each on an open path, argument 1 the
// path in D0. No frame pointer: MOVEM.L D1-D2/A0,-(A7) (argument 3 then at
// 16(A7)), the status code into D1's low word, the trap, and one of the
// shared tails:
//   0x11C108  the I$SetStt trap that ten routines branch to (func_11c100's code)
//   0x11C184  the I$GetStt trap of func_11c17c and func_11c1a4
//   0x11C1AE  error: MOVE.L D1,-32756(A6); MOVEM.L (A7)+,D1-D2/A0; MOVEQ #-1,D0; RTS
//   0x11C1BA  MOVE.L #0,D0 (six bytes, one instruction)
//   0x11C1C0  BCS.S 0x11C1AE (backward); 0x11C1C2 MOVEM.L (A7)+,D1-D2/A0; RTS
// The entry table gives 0x11C1AE, 0x11C1C0 and 0x11C1C2 to func_11c080 and
// 0x11C1BA to func_11c09c; every other routine that reaches them carries a
// copy (SHARED rows).
#include "guest/bindings/binding_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11C108, func_11c100: the shared I$SetStt trap
#define TAIL_11C108 (0x11C108, 1, ENTRY, GIVEN, \
    TRAP0(0x8E, 0x11C10C);)

// 0x11C10C, func_11c100: carry set -> 0x11C1AE
#define TAIL_11C10C (0x11C10C, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C1AE);)

// 0x11C110, func_11c100: -> 0x11C1BA
#define TAIL_11C110 (0x11C110, 1, ENTRY, GIVEN, \
    GOTO(0x11C1BA);)

// 0x11C184, func_11c17c: the shared I$GetStt trap
#define TAIL_11C184 (0x11C184, 1, ENTRY, GIVEN, \
    TRAP0(0x8D, 0x11C188);)

// 0x11C188, func_11c17c: carry set -> 0x11C1AE
#define TAIL_11C188 (0x11C188, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C1AE);)

// 0x11C18A, func_11c17c: D0 := D2 -> 0x11C1C0
#define TAIL_11C18A (0x11C18A, 2, ENTRY, GIVEN, \
    D0 = test_l(D2);                            \
    GOTO(0x11C1C0);)

// 0x11C1AE, func_11c080: errno := D1, restore, -1
#define TAIL_11C1AE (0x11C1AE, 4, ENTRY, GIVEN, \
    cd_fail();                                  \
    RTS();)

// 0x11C1BA, func_11c09c: D0 := 0
#define TAIL_11C1BA (0x11C1BA, 1, ENTRY, GIVEN, \
    D0 = test_l(0);                             \
    GOTO(0x11C1C0);)

// 0x11C1C0, func_11c080: carry set (never, after a move into D0) -> 0x11C1AE
#define TAIL_11C1C0 (0x11C1C0, 1, ENTRY, GIVEN, \
    if (cc_cs()) LOOP(0x11C1AE);)

// 0x11C1C2, func_11c080: restore, return
#define TAIL_11C1C2 (0x11C1C2, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, BINDING_SAVED);             \
    RTS();)

// 0x11C1AE: the error tail; the RTS follows.
static inline void cd_fail() {
    guest_set_errno(D1);
    movem_pop_l(A7, BINDING_SAVED);
    D0 = test_l(0xFFFFFFFFu);
}
// Status 0x30: the file position := argument 2 (D2); the result is A0 as the
// service leaves it (argument 3).
#define FUNC_11C080_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C080, 5)  /* save, D2 := argument 2, A0 := argument 3, I$SetStt 0x30 */ \
    ENTRY(0x11C092, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C096, 2)  /* D0 := A0 -> 0x11C1C0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c080, FUNC_11C080_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C080_BLOCKS);
AT(0x11C080)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    A0 = mem_read32(A7 + 16);
    set_w(D1, test_w(0x30));
    TRAP0(0x8E, 0x11C092);
AT(0x11C092)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C096)
    D0 = test_l(A0);
    GOTO(0x11C1C0);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}

// The routines that load their status code and branch to the shared I$SetStt
// trap at 0x11C108; the result is 0.
#define FUNC_11C09C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C09C, 4)  /* save, SS_Play: A0 := the PlayControlBlock -> 0x11C108 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C1BA) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c09c, FUNC_11C09C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C09C_BLOCKS);
AT(0x11C09C)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x2D));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C1BA, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0A8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0A8, 3)  /* save, SS_Abort -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0a8, FUNC_11C0A8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0A8_BLOCKS);
AT(0x11C0A8)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x31));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0B2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0B2, 5)  /* save, SS_CDDA: D2 := sector count, A0 := argument 3 (SmStatusBlock) -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0b2, FUNC_11C0B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0B2_BLOCKS);
AT(0x11C0B2)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    A0 = mem_read32(A7 + 16);
    set_w(D1, test_w(0x32));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0C2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0C2, 3)  /* save, status 0x33 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0c2, FUNC_11C0C2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0C2_BLOCKS);
AT(0x11C0C2)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x33));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0CC, 3)  /* save, status 0x34 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0cc, FUNC_11C0CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0CC_BLOCKS);
AT(0x11C0CC)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x34));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0D6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0D6, 4)  /* save, status 0x35: D2 := argument 2 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0d6, FUNC_11C0D6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0D6_BLOCKS);
AT(0x11C0D6)
    movem_push_l(A7, BINDING_SAVED);
    D2 = test_l(D1);
    set_w(D1, test_w(0x35));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0E2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0E2, 3)  /* save, status 0x38 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0e2, FUNC_11C0E2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0E2_BLOCKS);
AT(0x11C0E2)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x38));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0EC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0EC, 3)  /* save, status 0x39 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0ec, FUNC_11C0EC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0EC_BLOCKS);
AT(0x11C0EC)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x39));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C0F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C0F6, 3)  /* save, status 0x37 -> 0x11C108 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c0f6, FUNC_11C0F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C0F6_BLOCKS);
AT(0x11C0F6)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x37));
    GOTO(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

#define FUNC_11C100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C100, 2)  /* save, status 0x36 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c100, FUNC_11C100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C100_BLOCKS);
AT(0x11C100)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x36));
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// Status 0x2F: A0 := argument 2, D2 := argument 3; the result is D1 as the
// service leaves it.
#define FUNC_11C114_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C114, 5)  /* save, A0, D2, I$SetStt 0x2F */ \
    ENTRY(0x11C126, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C12A, 2)  /* D0 := D1 -> 0x11C1C0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c114, FUNC_11C114_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C114_BLOCKS);
AT(0x11C114)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    D2 = test_l(mem_read32(A7 + 16));
    set_w(D1, test_w(0x2F));
    TRAP0(0x8E, 0x11C126);
AT(0x11C126)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C12A)
    D0 = test_l(D1);
    GOTO(0x11C1C0);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}

// Status 0x3A: A0 := argument 2, D2 := argument 3; result 0.
#define FUNC_11C130_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C130, 5)  /* save, A0, D2, I$SetStt 0x3A */ \
    ENTRY(0x11C142, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C146, 1)  /* -> 0x11C1BA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c130, FUNC_11C130_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C130_BLOCKS);
AT(0x11C130)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    D2 = test_l(mem_read32(A7 + 16));
    set_w(D1, test_w(0x3A));
    TRAP0(0x8E, 0x11C142);
AT(0x11C142)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C146)
    GOTO(0x11C1BA);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// SetStt SS_Opt: A0 := argument 2; result 0.
#define FUNC_11C14A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C14A, 4)  /* save, A0, I$SetStt SS_Opt */ \
    ENTRY(0x11C158, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C15C, 1)  /* -> 0x11C1BA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c14a, FUNC_11C14A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C14A_BLOCKS);
AT(0x11C14A)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x00));
    TRAP0(0x8E, 0x11C158);
AT(0x11C158)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C15C)
    GOTO(0x11C1BA);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// Status 0x91, by a branch back to the shared I$SetStt trap; result 0.
#define FUNC_11C160_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C160, 3)  /* save, status 0x91 -> 0x11C108 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c160, FUNC_11C160_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C160_BLOCKS);
AT(0x11C160)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x91));
    LOOP(0x11C108);
TAIL_BLOCKS(TAIL_11C108, TAIL_11C10C, TAIL_11C110, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// GetStt SS_Opt: the 128-byte option section at argument 2; result 0.
#define FUNC_11C16A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C16A, 4)  /* save, A0, I$GetStt SS_Opt */ \
    ENTRY(0x11C178, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C17A, 1)  /* -> 0x11C1BA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c16a, FUNC_11C16A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C16A_BLOCKS);
AT(0x11C16A)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x00));
    TRAP0(0x8D, 0x11C178);
AT(0x11C178)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C17A)
    GOTO(0x11C1BA);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// SS_Size: the result is D2 as the service leaves it (the file size); D2
// itself comes back restored.
#define FUNC_11C17C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C17C, 2)  /* save, SS_Size */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C184, TAIL_11C188, TAIL_11C18A) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c17c, FUNC_11C17C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C17C_BLOCKS);
AT(0x11C17C)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x02));
TAIL_BLOCKS(TAIL_11C184, TAIL_11C188, TAIL_11C18A, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}

// GetStt 0x90: A0 := argument 2, D2's low word := argument 3's low word;
// result 0.
#define FUNC_11C18E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C18E, 5)  /* save, A0, D2.w, I$GetStt 0x90 */ \
    ENTRY(0x11C1A0, 1)  /* carry set -> 0x11C1AE */ \
    ENTRY(0x11C1A2, 1)  /* -> 0x11C1BA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c18e, FUNC_11C18E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C18E_BLOCKS);
AT(0x11C18E)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x90));
    set_w(D2, test_w(mem_read16(A7 + 18)));
    TRAP0(0x8D, 0x11C1A0);
AT(0x11C1A0)
    if (cc_cs()) GOTO(0x11C1AE);
AT(0x11C1A2)
    GOTO(0x11C1BA);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// SS_Pos, by a branch back to the I$GetStt trap of func_11c17c: the result is
// D2 as the service leaves it (the file position).
#define FUNC_11C1A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C1A4, 3)  /* save, SS_Pos -> 0x11C184 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C184, TAIL_11C188, TAIL_11C18A, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c1a4, FUNC_11C1A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C1A4_BLOCKS);
AT(0x11C1A4)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x05));
    LOOP(0x11C184);
TAIL_BLOCKS(TAIL_11C184, TAIL_11C188, TAIL_11C18A, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}

// SS_EOF: 0 before the end; at error 211 (end of file) the result is 1 and
// errno is left alone; any other error fails.
#define FUNC_11C1C8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C1C8, 3)  /* save, I$GetStt SS_EOF */ \
    ENTRY(0x11C1D4, 1)  /* no error -> 0x11C1BA (backward) */ \
    ENTRY(0x11C1D6, 2)  /* not 211 -> 0x11C1AE (backward) */ \
    ENTRY(0x11C1DC, 2)  /* D0 := 1 -> 0x11C1C0 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c1c8, FUNC_11C1C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C1C8_BLOCKS);
AT(0x11C1C8)
    movem_push_l(A7, BINDING_SAVED);
    set_w(D1, test_w(0x06));
    TRAP0(0x8D, 0x11C1D4);
AT(0x11C1D4)
    if (cc_cc()) LOOP(0x11C1BA);
AT(0x11C1D6)
    cmp_w(D1, 211);
    if (cc_ne()) LOOP(0x11C1AE);
AT(0x11C1DC)
    D0 = test_l(1);
    LOOP(0x11C1C0);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1BA, TAIL_11C1C0, TAIL_11C1C2)
}

// GetStt 0x2C: A0 := argument 2; the result is A0 as the service leaves it.
#define FUNC_11C1E0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C1E0, 4)  /* save, A0, I$GetStt 0x2C */ \
    ENTRY(0x11C1EE, 1)  /* carry set -> 0x11C1AE (backward) */ \
    ENTRY(0x11C1F0, 2)  /* D0 := A0 -> 0x11C1C0 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
GUEST_FUNCTION(func_11c1e0, FUNC_11C1E0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C1E0_BLOCKS);
AT(0x11C1E0)
    movem_push_l(A7, BINDING_SAVED);
    A0 = D1;
    set_w(D1, test_w(0x2C));
    TRAP0(0x8D, 0x11C1EE);
AT(0x11C1EE)
    if (cc_cs()) LOOP(0x11C1AE);
AT(0x11C1F0)
    D0 = test_l(A0);
    LOOP(0x11C1C0);
TAIL_BLOCKS(TAIL_11C1AE, TAIL_11C1C0, TAIL_11C1C2)
}
