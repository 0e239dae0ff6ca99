// The intro player's three allocators of zero-filled pieces that are never
// given back (0xE2B2E-0xE2BFB): from chunks of system memory, from the
// room between the statics and the stack, and from a data area grown with
// F$Mem, with the zero fill they share (0xE2BDE, in func_0e2bb2's code).
// No routine of the module calls them.
//
// The same code as the main module's func_11ee20, func_11ee74 and
// func_11eea4, 0x3C2F2 bytes lower, with the intro's statics: the chunk at
// +0x4CE, the bytes left in it at +0x4D2, the smallest chunk at +0x5C4. The
// room between the statics and the stack runs from the stack limit (+0x04,
// which the start-up sets to the end of the statics) to the stack's
// low-water mark (+0x08).
#include "guest/modules/intro_player/intro_tails.h"

// The zero fill (in func_0e2bb2's code), written once.

// 0x0E2BDE, func_0e2bb2: A0 := start, D2 := 0, D1 := longs; bit 1 of the size clear -> 0x0E2BEC
#define TAIL_0E2BDE (0x0E2BDE, 4, ENTRY, GIVEN, \
    A0 = D0;                                    \
    D2 = test_l(0);                             \
    D1 = lsr_l(D1, 2);                          \
    if (cc_cc()) GOTO(0x0E2BEC);)

// 0x0E2BE6, func_0e2bb2: one 16-bit zero -> 0x0E2BEC
#define TAIL_0E2BE6 (0x0E2BE6, 2, ENTRY, GIVEN, \
    mem_write16(postinc(A0, 2), test_w(D2));    \
    GOTO(0x0E2BEC);)

// 0x0E2BEA, func_0e2bb2: one 32-bit zero
#define TAIL_0E2BEA (0x0E2BEA, 1, ENTRY, GIVEN, \
    mem_write32(postinc(A0, 4), test_l(D2));)

// 0x0E2BEC, func_0e2bb2: count down D1's low word -> 0x0E2BEA
#define TAIL_0E2BEC (0x0E2BEC, 1, ENTRY, GIVEN, \
    if (dbra(D1)) LOOP(0x0E2BEA);)

// 0x0E2BF0, func_0e2bb2: take one from the high word; no borrow -> 0x0E2BEA
#define TAIL_0E2BF0 (0x0E2BF0, 3, ENTRY, GIVEN, \
    set_w(D1, add_w(D1, 1));                    \
    D1 = sub_l(D1, 1);                          \
    if (cc_cc()) LOOP(0x0E2BEA);)

// 0x0E2BF6, func_0e2bb2: test D0 -> 0x0E2C74
#define TAIL_0E2BF6 (0x0E2BF6, 2, ENTRY, GIVEN, \
    test_l(D0);                                 \
    GOTO(0x0E2C74);)

// Pieces of system memory (size): the size rounded up to even, cut from the
// current chunk (+0x4CE, bytes left at +0x4D2) and cleared; when it does not
// fit, a new chunk of max(smallest chunk at +0x5C4, size) from F$SRqMem
// replaces it (the rest of the old one is given up) and the total at +0x10
// grows. Size 0 fails with MOVEQ #-53,D1: errno 0xFFFFFFCB (203 in its low
// byte), no request made.
#define FUNC_0E2B2E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2B2E, 4)  /* frame, D1 := size; not 0 -> 0x0E2B40 */ \
    ENTRY(0x0E2B3A, 2, ESTIMATED)  /* size 0: D1 := -53 -> 0x0E2C76 */ \
    ENTRY(0x0E2B40, 5, ESTIMATED)  /* round up to even, D2 := left - size; borrow -> 0x0E2B5E */ \
    ENTRY(0x0E2B4E, 4, ESTIMATED)  /* D0 := chunk pointer, advance it, left := D2 -> clear loop */ \
    ENTRY(0x0E2B5E, 3, ESTIMATED)  /* D0 := minimum chunk; above the size -> 0x0E2B68 */ \
    ENTRY(0x0E2B66, 1)  /* D0 := size */ \
    ENTRY(0x0E2B68, 2)  /* save A2 in A0, F$SRqMem */ \
    ENTRY(0x0E2B6E, 2)  /* A0 := the block, A2 back; carry set -> 0x0E2C76 */ \
    ENTRY(0x0E2B74, 4, ESTIMATED)  /* the new chunk, total += granted -> 0x0E2B40 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2b2e, FUNC_0E2B2E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2B2E_BLOCKS);
AT(0x0E2B2E)
    binding_enter();
    D1 = test_l(D0);
    if (cc_ne()) GOTO(0x0E2B40);
AT(0x0E2B3A)
    D1 = test_l(0xFFFFFFCBu);
    GOTO(0x0E2C76);
AT(0x0E2B40)
    D1 = add_l(D1, 1);
    set_b(D1, test_b(D1 & 0xFE));
    D2 = test_l(mem_read32(A6 + INTRO_CHUNK_LEFT));
    D2 = sub_l(D2, D1);
    if (cc_cs()) GOTO(0x0E2B5E);
AT(0x0E2B4E)
    D0 = test_l(mem_read32(A6 + INTRO_CHUNK));
    mem_write32(A6 + INTRO_CHUNK, add_l(mem_read32(A6 + INTRO_CHUNK), D1));
    mem_write32(A6 + INTRO_CHUNK_LEFT, test_l(D2));
    GOTO(0x0E2BDE);
AT(0x0E2B5E)
    D0 = test_l(mem_read32(A6 + INTRO_MIN_CHUNK));
    cmp_l(D0, D1);
    if (cc_hi()) GOTO(0x0E2B68);
AT(0x0E2B66)
    D0 = test_l(D1);
AT(0x0E2B68)
    A0 = A2;
    TRAP0(0x28, 0x0E2B6E);
AT(0x0E2B6E)
    exg(A0, A2);
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2B74)
    mem_write32(A6 + INTRO_CHUNK, test_l(A0));
    mem_write32(A6 + INTRO_CHUNK_LEFT, test_l(D0));
    mem_write32(A6 + INTRO_MEMORY_SIZE, add_l(mem_read32(A6 + INTRO_MEMORY_SIZE), D0));
    LOOP(0x0E2B40);
TAIL_BLOCKS(TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Pieces between the statics and the stack (size): the size rounded up to
// even, taken at the allocation top (+0x04) while the new top stays below
// the stack's low-water mark (+0x08), and cleared. No room fails with
// MOVEQ #-49,D1: errno 0xFFFFFFCF (207 in its low byte), the top kept.
#define FUNC_0E2B82_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2B82, 8, ESTIMATED)  /* frame, round up, D2 := size, D1 += the top; carry -> 0x0E2BAC */ \
    ENTRY(0x0E2B9A, 2, ESTIMATED)  /* not below the stack low-water mark -> 0x0E2BAC */ \
    ENTRY(0x0E2BA0, 4, ESTIMATED)  /* D0 := old top, top := D1, D1 := size -> clear loop */ \
    ENTRY(0x0E2BAC, 2, ESTIMATED)  /* no room: D1 := -49 -> 0x0E2C76 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2b82, FUNC_0E2B82_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2B82_BLOCKS);
AT(0x0E2B82)
    binding_enter();
    D1 = test_l(D0);
    D1 = add_l(D1, 1);
    set_b(D1, test_b(D1 & 0xFE));
    D2 = test_l(D1);
    D1 = add_l(D1, mem_read32(A6 + INTRO_STACK_LIMIT));
    if (cc_cs()) GOTO(0x0E2BAC);
AT(0x0E2B9A)
    cmp_l(D1, mem_read32(A6 + INTRO_STACK_LOW));
    if (cc_cc()) GOTO(0x0E2BAC);
AT(0x0E2BA0)
    D0 = test_l(mem_read32(A6 + INTRO_STACK_LIMIT));
    mem_write32(A6 + INTRO_STACK_LIMIT, test_l(D1));
    D1 = test_l(D2);
    GOTO(0x0E2BDE);
AT(0x0E2BAC)
    D1 = test_l(0xFFFFFFCFu);
    GOTO(0x0E2C76);
TAIL_BLOCKS(TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// A piece at the top of a grown data area (size): F$Mem asks for the data
// area size (+0x14) plus the size rounded up to even; the piece is the last
// bytes below the new upper bound (A1 of the service) and is cleared. Holds
// the clear loop that the two allocators above branch to: D0 = start, D1 =
// size in bytes (even), one 16-bit zero when bit 1 of the size is set, then
// longs with a 32-bit count (DBRA on the low word, then the high word).
// This kernel's F$Mem grants nothing (D0 = 0, A1 = 0), so a call would clear
// the bytes just below the top of the address space and set +0x14 to 0; no
// routine of the module calls it, and it is kept as the main module's is.
#define FUNC_0E2BB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2BB2, 8, ESTIMATED)  /* frame, round up, D1 := size, D0 += data size, save A1, F$Mem */ \
    ENTRY(0x0E2BCC, 2)  /* A0 := the upper bound, A1 back; carry set -> 0x0E2C76 */ \
    ENTRY(0x0E2BD2, 4, ESTIMATED)  /* data size := D0, total += size, D0 := bound - size */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2bb2, FUNC_0E2BB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2BB2_BLOCKS);
AT(0x0E2BB2)
    binding_enter();
    D0 = add_l(D0, 1);
    set_b(D0, test_b(D0 & 0xFE));
    D1 = test_l(D0);
    D0 = add_l(D0, mem_read32(A6 + INTRO_MEMORY_SIZE_NOW));
    A0 = A1;
    TRAP0(0x07, 0x0E2BCC);
AT(0x0E2BCC)
    exg(A0, A1);
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2BD2)
    mem_write32(A6 + INTRO_MEMORY_SIZE_NOW, test_l(D0));
    mem_write32(A6 + INTRO_MEMORY_SIZE, add_l(mem_read32(A6 + INTRO_MEMORY_SIZE), D1));
    A0 -= D1;
    D0 = test_l(A0);
TAIL_BLOCKS(TAIL_0E2BDE, TAIL_0E2BE6, TAIL_0E2BEA, TAIL_0E2BEC, TAIL_0E2BF0, TAIL_0E2BF6, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}
