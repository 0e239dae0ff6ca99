// The memory and signal bindings: three allocators of zero-cleared pieces
// (system-memory chunks, the gap between data and stack, a grown data area)
// with their shared clear loop, F$SRqMem, F$SRtMem and F$SRqCMem, the
// installer of the C signal routine with the glue the kernel enters, and the
// signal mask.
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11EED0, func_11eea4: A0 := start, D2 := 0, D1 := longs; bit 1 of the size clear -> 0x11EEDE
#define TAIL_11EED0 (0x11EED0, 4, ENTRY, GIVEN, \
    A0 = D0;                                    \
    D2 = test_l(0);                             \
    D1 = lsr_l(D1, 2);                          \
    if (cc_cc()) GOTO(0x11EEDE);)

// 0x11EED8, func_11eea4: one 16-bit zero -> 0x11EEDE
#define TAIL_11EED8 (0x11EED8, 2, ENTRY, GIVEN, \
    mem_write16(postinc(A0, 2), test_w(D2));    \
    GOTO(0x11EEDE);)

// 0x11EEDC, func_11eea4: one 32-bit zero
#define TAIL_11EEDC (0x11EEDC, 1, ENTRY, GIVEN, \
    mem_write32(postinc(A0, 4), test_l(D2));)

// 0x11EEDE, func_11eea4: count down D1's low word -> 0x11EEDC
#define TAIL_11EEDE (0x11EEDE, 1, ENTRY, GIVEN, \
    if (dbra(D1)) LOOP(0x11EEDC);)

// 0x11EEE2, func_11eea4: take one from the high word; no borrow -> 0x11EEDC
#define TAIL_11EEE2 (0x11EEE2, 3, ENTRY, GIVEN, \
    set_w(D1, add_w(D1, 1));                    \
    D1 = sub_l(D1, 1);                          \
    if (cc_cc()) LOOP(0x11EEDC);)

// 0x11EEE8, func_11eea4: test D0 -> 0x11F0E0
#define TAIL_11EEE8 (0x11EEE8, 2, ENTRY, GIVEN, \
    test_l(D0);                                 \
    GOTO(0x11F0E0);)

// 0x11EF00, func_11eeee: restore A2, unlink, return
#define TAIL_11EF00 (0x11EF00, 3, ENTRY, GIVEN, \
    A2 = mem_read32(A5 - 4);                    \
    unlk(A5);                                   \
    RTS();)

// 0x11EF16, func_11ef08: errno := D1, D0 := -1 -> 0x11EF00 (backward)
#define TAIL_11EF16 (0x11EF16, 3, ENTRY, GIVEN, \
    binding_fail();                             \
    LOOP(0x11EF00);)

// Pieces of system memory (size): the size rounded up to even, cut from the
// current chunk (data-area 0x171C, bytes left at 0x1720) and cleared; when it
// does not fit, a new chunk of max(minimum at 0x5876, size) from F$SRqMem
// replaces it (the rest of the old one is given up) and the total at 0x0010
// grows. Size 0 fails with MOVEQ #-53,D1: errno 0xFFFFFFCB (203 in its low
// byte), no request made.
#define FUNC_11EE20_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EE20, 4)  /* frame, D1 := size; not 0 -> 0x11EE32 */ \
    ENTRY(0x11EE2C, 2, ESTIMATED)  /* size 0: D1 := -53 -> 0x11F0E2 */ \
    ENTRY(0x11EE32, 5, ESTIMATED)  /* round up to even, D2 := left - size; borrow -> 0x11EE50 */ \
    ENTRY(0x11EE40, 4, ESTIMATED)  /* D0 := chunk pointer, advance it, left := D2 -> clear loop */ \
    ENTRY(0x11EE50, 3, ESTIMATED)  /* D0 := minimum chunk; above the size -> 0x11EE5A */ \
    ENTRY(0x11EE58, 1)  /* D0 := size */ \
    ENTRY(0x11EE5A, 2)  /* save A2 in A0, F$SRqMem */ \
    ENTRY(0x11EE60, 2)  /* A0 := the block, A2 back; carry set -> 0x11F0E2 */ \
    ENTRY(0x11EE66, 4, ESTIMATED)  /* the new chunk, total += granted -> 0x11EE32 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ee20, FUNC_11EE20_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EE20_BLOCKS);
AT(0x11EE20)
    binding_enter();
    D1 = test_l(D0);
    if (cc_ne()) GOTO(0x11EE32);
AT(0x11EE2C)
    D1 = test_l(0xFFFFFFCBu);
    GOTO(0x11F0E2);
AT(0x11EE32)
    D1 = add_l(D1, 1);
    set_b(D1, test_b(D1 & 0xFE));
    D2 = test_l(mem_read32(A6 + DATA_SYSMEM_LEFT));
    D2 = sub_l(D2, D1);
    if (cc_cs()) GOTO(0x11EE50);
AT(0x11EE40)
    D0 = test_l(mem_read32(A6 + DATA_SYSMEM_CHUNK));
    mem_write32(A6 + DATA_SYSMEM_CHUNK, add_l(mem_read32(A6 + DATA_SYSMEM_CHUNK), D1));
    mem_write32(A6 + DATA_SYSMEM_LEFT, test_l(D2));
    GOTO(0x11EED0);
AT(0x11EE50)
    D0 = test_l(mem_read32(A6 + DATA_SYSMEM_MIN_PIECE));
    cmp_l(D0, D1);
    if (cc_hi()) GOTO(0x11EE5A);
AT(0x11EE58)
    D0 = test_l(D1);
AT(0x11EE5A)
    A0 = A2;
    TRAP0(0x28, 0x11EE60);
AT(0x11EE60)
    exg(A0, A2);
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EE66)
    mem_write32(A6 + DATA_SYSMEM_CHUNK, test_l(A0));
    mem_write32(A6 + DATA_SYSMEM_LEFT, test_l(D0));
    mem_write32(A6 + DATA_MEMORY_SIZE, add_l(mem_read32(A6 + DATA_MEMORY_SIZE), D0));
    LOOP(0x11EE32);
TAIL_BLOCKS(TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Pieces between the data and the stack (size): the size rounded up to even,
// taken at the end of data (0x0004) while the new end stays below the stack
// low-water mark (0x0008), and cleared. No room fails with MOVEQ #-49,D1:
// errno 0xFFFFFFCF (207 in its low byte), the end of data kept.
#define FUNC_11EE74_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EE74, 8, ESTIMATED)  /* frame, round up, D2 := size, D1 += end of data; carry -> 0x11EE9E */ \
    ENTRY(0x11EE8C, 2, ESTIMATED)  /* not below the stack low-water mark -> 0x11EE9E */ \
    ENTRY(0x11EE92, 4, ESTIMATED)  /* D0 := old end, end := D1, D1 := size -> clear loop */ \
    ENTRY(0x11EE9E, 2, ESTIMATED)  /* no room: D1 := -49 -> 0x11F0E2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ee74, FUNC_11EE74_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EE74_BLOCKS);
AT(0x11EE74)
    binding_enter();
    D1 = test_l(D0);
    D1 = add_l(D1, 1);
    set_b(D1, test_b(D1 & 0xFE));
    D2 = test_l(D1);
    D1 = add_l(D1, mem_read32(A6 + DATA_BREAK));
    if (cc_cs()) GOTO(0x11EE9E);
AT(0x11EE8C)
    cmp_l(D1, mem_read32(A6 + DATA_STACK_LOW));
    if (cc_cc()) GOTO(0x11EE9E);
AT(0x11EE92)
    D0 = test_l(mem_read32(A6 + DATA_BREAK));
    mem_write32(A6 + DATA_BREAK, test_l(D1));
    D1 = test_l(D2);
    GOTO(0x11EED0);
AT(0x11EE9E)
    D1 = test_l(0xFFFFFFCFu);
    GOTO(0x11F0E2);
TAIL_BLOCKS(TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// A piece at the top of a grown data area (size): F$Mem asks for the data
// area size (0x0014) plus the size rounded up to even; the piece is the last
// bytes below the new upper bound (A1 of the service) and is cleared. Holds
// the clear loop that the two allocators above branch to: D0 = start, D1 =
// size in bytes (even), one 16-bit zero when bit 1 of the size is set, then
// longs with a 32-bit count (DBRA on the low word, then the high word).
#define FUNC_11EEA4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EEA4, 8, ESTIMATED)  /* frame, round up, D1 := size, D0 += data size, save A1, F$Mem */ \
    ENTRY(0x11EEBE, 2)  /* A0 := the upper bound, A1 back; carry set -> 0x11F0E2 */ \
    ENTRY(0x11EEC4, 4, ESTIMATED)  /* data size := D0, total += size, D0 := bound - size */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11eea4, FUNC_11EEA4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EEA4_BLOCKS);
AT(0x11EEA4)
    binding_enter();
    D0 = add_l(D0, 1);
    set_b(D0, test_b(D0 & 0xFE));
    D1 = test_l(D0);
    D0 = add_l(D0, mem_read32(A6 + DATA_MEMORY_SIZE_NOW));
    A0 = A1;
    TRAP0(0x07, 0x11EEBE);
AT(0x11EEBE)
    exg(A0, A1);
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EEC4)
    mem_write32(A6 + DATA_MEMORY_SIZE_NOW, test_l(D0));
    mem_write32(A6 + DATA_MEMORY_SIZE, add_l(mem_read32(A6 + DATA_MEMORY_SIZE), D1));
    A0 -= D1;
    D0 = test_l(A0);
TAIL_BLOCKS(TAIL_11EED0, TAIL_11EED8, TAIL_11EEDC, TAIL_11EEDE, TAIL_11EEE2, TAIL_11EEE8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SRqMem (size): the block address (A2 of the service); data-area 0x1724 :=
// the granted size. Saves A2 only; its epilogue 0x11EF00 is shared with
// func_11ef08, whose error tail 0x11EF16 it uses.
#define FUNC_11EEEE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EEEE, 3)  /* frame, save A2, F$SRqMem */ \
    ENTRY(0x11EEF8, 1)  /* carry set -> 0x11EF16 */ \
    ENTRY(0x11EEFA, 2)  /* granted size kept, D0 := the block */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EF00) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EF16)
GUEST_FUNCTION(func_11eeee, FUNC_11EEEE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EEEE_BLOCKS);
AT(0x11EEEE)
    link(A5, 0);
    push32(A2);
    TRAP0(0x28, 0x11EEF8);
AT(0x11EEF8)
    if (cc_cs()) GOTO(0x11EF16);
AT(0x11EEFA)
    mem_write32(A6 + DATA_SYSMEM_GRANTED, test_l(D0));
    D0 = test_l(A2);
TAIL_BLOCKS(TAIL_11EF00, TAIL_11EF16)
}

// F$SRtMem (size, address): D0 comes back (the size).
#define FUNC_11EF08_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EF08, 4)  /* frame, save A2, A2 := address, F$SRtMem */ \
    ENTRY(0x11EF14, 1)  /* no error -> 0x11EF00 (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EF16) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EF00)
GUEST_FUNCTION(func_11ef08, FUNC_11EF08_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF08_BLOCKS);
AT(0x11EF08)
    link(A5, 0);
    push32(A2);
    A2 = D1;
    TRAP0(0x29, 0x11EF14);
AT(0x11EF14)
    if (cc_cc()) LOOP(0x11EF00);
TAIL_BLOCKS(TAIL_11EF16, TAIL_11EF00)
}

// Install the C signal routine (routine, 0 to remove): data-area 0x1728 :=
// the routine; F$Icpt with the glue 0x11F030 (or 0) and the caller's A6.
// D0 comes back.
#define FUNC_11F014_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F014, 5)  /* frame, A0 := the glue, keep the routine; not 0 -> 0x11F028 */ \
    ENTRY(0x11F026, 1)  /* A0 := 0 */ \
    ENTRY(0x11F028, 1)  /* F$Icpt */ \
    ENTRY(0x11F02C, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11f014, FUNC_11F014_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F014_BLOCKS);
AT(0x11F014)
    binding_enter();
    A0 = 0x11F030;
    mem_write32(A6 + DATA_SIGNAL_WORD, test_l(D0));
    if (cc_ne()) GOTO(0x11F028);
AT(0x11F026)
    A0 = 0;
AT(0x11F028)
    TRAP0(0x09, 0x11F02C);
AT(0x11F02C)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// The glue the kernel enters on a signal (D1 = the signal, A6 as F$Icpt
// recorded it): the C routine of 0x1728 with the signal in D0, then F$RTE,
// which goes back to the interrupted code.
#define FUNC_11F030_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F030, 3)  /* D0 := signal, call the routine */ \
    ENTRY(0x11F038, 1)  /* F$RTE */
GUEST_FUNCTION(func_11f030, FUNC_11F030_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F030_BLOCKS);
AT(0x11F030)
    D0 = test_l(D1);
    A0 = mem_read32(A6 + DATA_SIGNAL_WORD);
    CALL_PTR(A0, 0x11F038);
AT(0x11F038)
    TRAP0_LAST(0x1E, 0x11F03C);
}

// F$SRqCMem (size, memory type): the block address (A2 of the service), also
// kept at data-area 0x172C. Saves D1 and A2.
#define FUNC_11F03C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F03C, 3)  /* frame, save D1/A2, F$SRqCMem */ \
    ENTRY(0x11F048, 1)  /* carry set -> 0x11F058 */ \
    ENTRY(0x11F04A, 2)  /* keep the block, D0 := the block */ \
    ENTRY(0x11F050, 3)  /* restore D1/A2, unlink, return */ \
    ENTRY(0x11F058, 3)  /* errno := D1, D0 := -1 -> 0x11F050 (backward) */
GUEST_FUNCTION(func_11f03c, FUNC_11F03C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F03C_BLOCKS);
AT(0x11F03C)
    link(A5, 0);
    movem_push_l(A7, reglist("d1/a2"));
    TRAP0(0x5C, 0x11F048);
AT(0x11F048)
    if (cc_cs()) GOTO(0x11F058);
AT(0x11F04A)
    mem_write32(A6 + DATA_MEMORY_TYPE_WORD, test_l(A2));
    D0 = test_l(A2);
AT(0x11F050)
    movem_pop_l(A7, reglist("d1/a2"));
    unlk(A5);
    RTS();
AT(0x11F058)
    binding_fail();
    LOOP(0x11F050);
}

// The signal mask (level): F$SigMask with the level in D1 (0 clears, 1 raises,
// -1 lowers); result 0. When the mask falls to 0 with a signal queued, the
// kernel runs the glue before 0x11F0CE and F$RTE comes back there. Saves D1
// only.
#define FUNC_11F0C0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F0C0, 5)  /* frame, save D1, D1 := level, D0 := 0, F$SigMask */ \
    ENTRY(0x11F0CE, 1)  /* carry set -> 0x11F0D8 */ \
    ENTRY(0x11F0D0, 1)  /* D0 := 0 */ \
    ENTRY(0x11F0D2, 3)  /* restore D1, unlink, return */ \
    ENTRY(0x11F0D8, 3)  /* errno := D1, D0 := -1 -> 0x11F0D2 (backward) */
GUEST_FUNCTION(func_11f0c0, FUNC_11F0C0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F0C0_BLOCKS);
AT(0x11F0C0)
    link(A5, 0);
    push32(D1);
    D1 = test_l(D0);
    D0 = test_l(0);
    TRAP0(0x57, 0x11F0CE);
AT(0x11F0CE)
    if (cc_cs()) GOTO(0x11F0D8);
AT(0x11F0D0)
    D0 = test_l(0);
AT(0x11F0D2)
    D1 = test_l(pop32());
    unlk(A5);
    RTS();
AT(0x11F0D8)
    binding_fail();
    LOOP(0x11F0D2);
}
