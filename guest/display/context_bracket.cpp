// The TRAP #5 display service's two bindings (function 8 posts a request
// block to the display server, function 10 withdraws it) and the
// display-context bracket around display-control calls.
//
// While the display server runs library code for a request it sets bit 7
// of the DisplayContext's flag byte and points the context's +6 at the
// request's path number; enter then keeps the caller's A1 at context +2,
// loads A1 from +6 and the low word of D0 with the path number there, and
// leave puts A1 back. With the bit clear both change nothing. The saved A1
// lives in the one shared context, so brackets never nest.
//
//   0x11BADA  trap #5 / dc.w 10         0x11BAF0  trap #5 / dc.w 8
//   0x11BADE  bcs.s 0x11BAE4            0x11BAF4  bcs.s 0x11BAFA
//   0x11BAE0  moveq #0,d0 / rts         0x11BAF6  moveq #0,d0 / rts
//   0x11BAE4  move.l d1,errno(a6)       0x11BAFA  (the same)
//             move.l #-1,d0 / rts
//
//   0x11BB06  move.l a0,-(sp) / movea.l d0,a0 / bra.s 0x11BB12
//   0x11BB0C  move.l a0,-(sp) / movea.l DISPLAY_CONTEXT_PTR(a6),a0
//   0x11BB12  btst #7,(a0) / beq.s 0x11BB22
//   0x11BB18  move.l a1,2(a0) / movea.l 6(a0),a1 / move.w (a1),d0
//   0x11BB22  movea.l (sp)+,a0 / rts
//   0x11BB26  move.l a0,-(sp) / movea.l d0,a0 / bra.s 0x11BB32
//   0x11BB2C  move.l a0,-(sp) / movea.l DISPLAY_CONTEXT_PTR(a6),a0
//   0x11BB32  btst #7,(a0) / beq.s 0x11BB3C
//   0x11BB38  movea.l 2(a0),a1
//   0x11BB3C  movea.l (sp)+,a0 / rts
#include "guest/display/display_records.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 CONTEXT_ACTIVE_BIT = 7;  // of the flag byte at CTX_FLAGS

// The bindings' end after the trap: 0 when the carry is clear, else errno :=
// D1 (all 32 bits, the upper half as the caller left it) and -1.
void trap_result_fail() {
    guest_set_errno(test_l(D1));
    D0 = test_l(0xFFFFFFFFu);
}

}  // namespace

// func_11bada: TRAP #5 function 10 with D0 (withdraw the pending value).
#define FUNC_11BADA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BADA, 1, ESTIMATED)  /* TRAP #5, function 10 */ \
    ENTRY(0x11BADE, 1, ESTIMATED)  /* carry set -> 0x11BAE4 */ \
    ENTRY(0x11BAE0, 2, ESTIMATED)  /* D0 = 0, return */ \
    ENTRY(0x11BAE4, 3, ESTIMATED)  /* errno = D1, D0 = -1, return */
GUEST_FUNCTION(func_11bada, FUNC_11BADA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BADA_BLOCKS);
AT(0x11BADA)
    TRAPN(5, 10, 0x11BADE);
AT(0x11BADE)
    if (cc_cs()) GOTO(0x11BAE4);
AT(0x11BAE0)
    D0 = test_l(0);
    RTS();
AT(0x11BAE4)
    trap_result_fail();
    RTS();
}

// func_11baf0: TRAP #5 function 8 with D0 (post a value to the server).
#define FUNC_11BAF0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BAF0, 1, ESTIMATED)  /* TRAP #5, function 8 */ \
    ENTRY(0x11BAF4, 1, ESTIMATED)  /* carry set -> 0x11BAFA */ \
    ENTRY(0x11BAF6, 2, ESTIMATED)  /* D0 = 0, return */ \
    ENTRY(0x11BAFA, 3, ESTIMATED)  /* errno = D1, D0 = -1, return */
GUEST_FUNCTION(func_11baf0, FUNC_11BAF0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BAF0_BLOCKS);
AT(0x11BAF0)
    TRAPN(5, 8, 0x11BAF4);
AT(0x11BAF4)
    if (cc_cs()) GOTO(0x11BAFA);
AT(0x11BAF6)
    D0 = test_l(0);
    RTS();
AT(0x11BAFA)
    trap_result_fail();
    RTS();
}

// func_11bb06: enter with the context in D0; goes on in func_11bb0c.
#define FUNC_11BB06_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB06, 3, ESTIMATED)  /* save A0, A0 = D0; -> 0x11BB12 */
GUEST_FUNCTION(func_11bb06, FUNC_11BB06_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB06_BLOCKS);
AT(0x11BB06)
    push32(A0);
    A0 = D0;
    JUMP_AT(func_11bb0c, 0x11BB12);
}

// func_11bb0c: enter. D0 = the path the caller is about to use; with the
// bracket active its low word becomes the context's path number and A1 the
// address of that number. A0 is kept.
#define FUNC_11BB0C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB0C, 2, ESTIMATED)  /* save A0, A0 = the DisplayContext */ \
    ENTRY(0x11BB12, 2, ESTIMATED)  /* bit 7 clear -> 0x11BB22 */ \
    ENTRY(0x11BB18, 3, ESTIMATED)  /* keep A1, A1 = path word, D0.w = path */ \
    ENTRY(0x11BB22, 2, ESTIMATED)  /* restore A0, return */
GUEST_FUNCTION(func_11bb0c, FUNC_11BB0C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB0C_BLOCKS);
AT(0x11BB0C)
    push32(A0);
    A0 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
AT(0x11BB12)
    btst(mem_read8(A0 + CTX_FLAGS), CONTEXT_ACTIVE_BIT);
    if (cc_eq()) GOTO(0x11BB22);
AT(0x11BB18)
    mem_write32(A0 + CTX_SAVED_A1, A1);
    A1 = mem_read32(A0 + CTX_PATH_WORD);
    set_w(D0, test_w(mem_read16(A1)));
AT(0x11BB22)
    A0 = pop32();
    RTS();
}

// func_11bb26: leave with the context in D0; goes on in func_11bb2c.
#define FUNC_11BB26_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB26, 3, ESTIMATED)  /* save A0, A0 = D0; -> 0x11BB32 */
GUEST_FUNCTION(func_11bb26, FUNC_11BB26_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB26_BLOCKS);
AT(0x11BB26)
    push32(A0);
    A0 = D0;
    JUMP_AT(func_11bb2c, 0x11BB32);
}

// func_11bb2c: leave. With the bracket active A1 comes back from the
// context; D0 (the binding's result) and the rest are kept.
#define FUNC_11BB2C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB2C, 2, ESTIMATED)  /* save A0, A0 = the DisplayContext */ \
    ENTRY(0x11BB32, 2, ESTIMATED)  /* bit 7 clear -> 0x11BB3C */ \
    ENTRY(0x11BB38, 1, ESTIMATED)  /* A1 = the kept A1 */ \
    ENTRY(0x11BB3C, 2, ESTIMATED)  /* restore A0, return */
GUEST_FUNCTION(func_11bb2c, FUNC_11BB2C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB2C_BLOCKS);
AT(0x11BB2C)
    push32(A0);
    A0 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
AT(0x11BB32)
    btst(mem_read8(A0 + CTX_FLAGS), CONTEXT_ACTIVE_BIT);
    if (cc_eq()) GOTO(0x11BB3C);
AT(0x11BB38)
    A1 = mem_read32(A0 + CTX_SAVED_A1);
AT(0x11BB3C)
    A0 = pop32();
    RTS();
}

// func_11bb40: the library's identification text (24 bytes up to
// 0x11BB58), not code: entering it is a bad entry.
#define FUNC_11BB40_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB40, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11bb40, FUNC_11BB40_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB40_BLOCKS);
AT(0x11BB40)
    cpu_bad_entry(entry, 0x11BB40);
}
