// The path status bindings (0x11E75E-0x11E8EB): one generic I$GetStt or
// I$SetStt status code each, argument 1 the path (D0, passed on), argument 2
// a buffer (A0) or a value (D2). The status code goes into D1's low word with
// MOVE.W, so a failure leaves argument 2's high word in errno's high word.
// Most share a sibling's trap: the I$GetStt traps at 0x11E76C and 0x11E7E0,
// the I$SetStt trap at 0x11E80A (several through the branch at 0x11E86E);
// all leave through the shared tail at 0x11F0E0 (binding_frame.h).
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11E76C, func_11e75e: the I$GetStt trap of func_11e7b0 and func_11e7c4 too
#define TAIL_11E76C (0x11E76C, 1, ENTRY, GIVEN, \
    TRAP0(0x8D, 0x11E770);)

// 0x11E770, func_11e75e: -> 0x11F0E0
#define TAIL_11E770 (0x11E770, 1, ENTRY, GIVEN, \
    GOTO(0x11F0E0);)

// 0x11E7E0, func_11e7d4: the I$GetStt trap of func_11e7ee too
#define TAIL_11E7E0 (0x11E7E0, 1, ENTRY, GIVEN, \
    TRAP0(0x8D, 0x11E7E4);)

// 0x11E7E4, func_11e7d4: carry set -> 0x11F0E2
#define TAIL_11E7E4 (0x11E7E4, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11F0E2);)

// 0x11E7E8, func_11e7d4: D0 := D2 -> 0x11F0E0
#define TAIL_11E7E8 (0x11E7E8, 2, ENTRY, GIVEN, \
    D0 = test_l(D2);                            \
    GOTO(0x11F0E0);)

// 0x11E80A, func_11e7fc: the I$SetStt trap of the other I$SetStt bindings
#define TAIL_11E80A (0x11E80A, 1, ENTRY, GIVEN, \
    TRAP0(0x8E, 0x11E80E);)

// 0x11E80E, func_11e7fc: -> 0x11F0E0
#define TAIL_11E80E (0x11E80E, 1, ENTRY, GIVEN, \
    GOTO(0x11F0E0);)

// 0x11E86E, func_11e860: -> 0x11E80A (backward)
#define TAIL_11E86E (0x11E86E, 1, ENTRY, GIVEN, \
    LOOP(0x11E80A);)

// I$GetStt SS_Opt: the 128-byte option section at argument 2; the result is the
// path number (D0 unchanged).
#define FUNC_11E75E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E75E, 4)  /* frame, A0 := buffer, SS_Opt */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e75e, FUNC_11E75E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E75E_BLOCKS);
AT(0x11E75E)
    binding_enter();
    A0 = D1;
    set_w(D1, test_w(0x00));
TAIL_BLOCKS(TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_Ready: the result is D1 (the bytes ready).
#define FUNC_11E774_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E774, 4)  /* frame, SS_Ready, I$GetStt */ \
    ENTRY(0x11E784, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11E788, 2)  /* D0 := D1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e774, FUNC_11E774_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E774_BLOCKS);
AT(0x11E774)
    binding_enter();
    set_w(D1, test_w(0x01));
    TRAP0(0x8D, 0x11E784);
AT(0x11E784)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11E788)
    D0 = test_l(D1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_EOF: 0 before the end of file, 1 at error 211 (errno left alone);
// any other error fails.
#define FUNC_11E78E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E78E, 4)  /* frame, SS_EOF, I$GetStt */ \
    ENTRY(0x11E79E, 1)  /* no error -> 0x11F0EA */ \
    ENTRY(0x11E7A2, 2)  /* not 211 -> 0x11F0E2 */ \
    ENTRY(0x11E7AA, 2)  /* D0 := 1 -> 0x11F0E0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11F0EA, TAIL_11F0EC) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e78e, FUNC_11E78E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E78E_BLOCKS);
AT(0x11E78E)
    binding_enter();
    set_w(D1, test_w(0x06));
    TRAP0(0x8D, 0x11E79E);
AT(0x11E79E)
    if (cc_cc()) GOTO(0x11F0EA);
AT(0x11E7A2)
    cmp_w(D1, 211);
    if (cc_ne()) GOTO(0x11F0E2);
AT(0x11E7AA)
    D0 = test_l(1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_FD: A0 := buffer, D2 := argument 3 (the byte count); D0 unchanged.
#define FUNC_11E7B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E7B0, 6)  /* frame, A0, SS_FD, D2 -> 0x11E76C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e7b0, FUNC_11E7B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E7B0_BLOCKS);
AT(0x11E7B0)
    binding_enter();
    A0 = D1;
    set_w(D1, test_w(0x0F));
    D2 = test_l(mem_read32(A5 + 8));
    LOOP(0x11E76C);
TAIL_BLOCKS(TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_DevNm: A0 := buffer; D0 unchanged.
#define FUNC_11E7C4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E7C4, 5)  /* frame, A0, SS_DevNm -> 0x11E76C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e7c4, FUNC_11E7C4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E7C4_BLOCKS);
AT(0x11E7C4)
    binding_enter();
    A0 = D1;
    set_w(D1, test_w(0x0E));
    LOOP(0x11E76C);
TAIL_BLOCKS(TAIL_11E76C, TAIL_11E770, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_Size: the result is D2 (the file size).
#define FUNC_11E7D4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E7D4, 3)  /* frame, SS_Size */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11E7E0, TAIL_11E7E4, TAIL_11E7E8) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e7d4, FUNC_11E7D4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E7D4_BLOCKS);
AT(0x11E7D4)
    binding_enter();
    set_w(D1, test_w(0x02));
TAIL_BLOCKS(TAIL_11E7E0, TAIL_11E7E4, TAIL_11E7E8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$GetStt SS_Pos: the result is D2 (the file position).
#define FUNC_11E7EE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E7EE, 4)  /* frame, SS_Pos -> 0x11E7E0 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E7E0, TAIL_11E7E4, TAIL_11E7E8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e7ee, FUNC_11E7EE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E7EE_BLOCKS);
AT(0x11E7EE)
    binding_enter();
    set_w(D1, test_w(0x05));
    LOOP(0x11E7E0);
TAIL_BLOCKS(TAIL_11E7E0, TAIL_11E7E4, TAIL_11E7E8, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Opt: A0 := buffer; D0 unchanged. Holds the trap that every
// I$SetStt binding of this group ends at.
#define FUNC_11E7FC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E7FC, 4)  /* frame, A0, SS_Opt */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e7fc, FUNC_11E7FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E7FC_BLOCKS);
AT(0x11E7FC)
    binding_enter();
    A0 = D1;
    set_w(D1, test_w(0x00));
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Reset; D0 unchanged.
#define FUNC_11E812_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E812, 4)  /* frame, SS_Reset -> 0x11E80A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e812, FUNC_11E812_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E812_BLOCKS);
AT(0x11E812)
    binding_enter();
    set_w(D1, test_w(0x03));
    LOOP(0x11E80A);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Size: D2 := the size; D0 unchanged.
#define FUNC_11E820_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E820, 5)  /* frame, SS_Size -> 0x11E80A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e820, FUNC_11E820_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E820_BLOCKS);
AT(0x11E820)
    binding_enter();
    D2 = test_l(D1);
    set_w(D1, test_w(0x02));
    LOOP(0x11E80A);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_FD: A0 := buffer; D0 unchanged.
#define FUNC_11E830_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E830, 5)  /* frame, SS_FD -> 0x11E80A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e830, FUNC_11E830_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E830_BLOCKS);
AT(0x11E830)
    binding_enter();
    A0 = D1;
    set_w(D1, test_w(0x0F));
    LOOP(0x11E80A);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Ticks: D2 := ticks; D0 unchanged.
#define FUNC_11E840_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E840, 5)  /* frame, SS_Ticks -> 0x11E80A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e840, FUNC_11E840_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E840_BLOCKS);
AT(0x11E840)
    binding_enter();
    D2 = test_l(D1);
    set_w(D1, test_w(0x10));
    LOOP(0x11E80A);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Lock: D2 := size; D0 unchanged.
#define FUNC_11E850_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E850, 5)  /* frame, SS_Lock -> 0x11E80A (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e850, FUNC_11E850_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E850_BLOCKS);
AT(0x11E850)
    binding_enter();
    D2 = test_l(D1);
    set_w(D1, test_w(0x11));
    LOOP(0x11E80A);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_SSig: D2 := the signal; D0 unchanged. Its branch at 0x11E86E
// is where the later I$SetStt bindings go.
#define FUNC_11E860_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E860, 4)  /* frame, D2, SS_SSig */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11E86E) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e860, FUNC_11E860_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E860_BLOCKS);
AT(0x11E860)
    binding_enter();
    D2 = test_l(D1);
    set_w(D1, test_w(0x1A));
TAIL_BLOCKS(TAIL_11E86E, TAIL_11E80A, TAIL_11E80E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Relea; D0 unchanged.
#define FUNC_11E870_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E870, 4)  /* frame, SS_Relea -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e870, FUNC_11E870_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E870_BLOCKS);
AT(0x11E870)
    binding_enter();
    set_w(D1, test_w(0x1B));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_WTrk: D2 := argument 2, D3, D4, A0, A1 := arguments 3 to 6;
// D3, D4 and A1 are saved below the frame and restored before the tail (the
// MOVEQ #4 leaves D1's high word 0).
#define FUNC_11E87E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E87E, 7)  /* frame, save D3-D4/A1, load, I$SetStt */ \
    ENTRY(0x11E898, 2)  /* restore D3-D4/A1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e87e, FUNC_11E87E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E87E_BLOCKS);
AT(0x11E87E)
    binding_enter();
    movem_push_l(A7, reglist("d3-d4/a1"));
    D2 = test_l(D1);
    D1 = test_l(4);
    movem_load_l(A5 + 8, reglist("d3-d4/a0-a1"));
    TRAP0(0x8E, 0x11E898);
AT(0x11E898)
    movem_pop_l(A7, reglist("d3-d4/a1"));
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_Attr: D2 := attributes; D0 unchanged.
#define FUNC_11E8A0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8A0, 5)  /* frame, SS_Attr -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8a0, FUNC_11E8A0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8A0_BLOCKS);
AT(0x11E8A0)
    binding_enter();
    D2 = test_l(D1);
    set_w(D1, test_w(0x1C));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_EnRTS; D0 unchanged.
#define FUNC_11E8B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8B0, 4)  /* frame, SS_EnRTS -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8b0, FUNC_11E8B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8B0_BLOCKS);
AT(0x11E8B0)
    binding_enter();
    set_w(D1, test_w(0x24));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_DsRTS; D0 unchanged.
#define FUNC_11E8BE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8BE, 4)  /* frame, SS_DsRTS -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8be, FUNC_11E8BE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8BE_BLOCKS);
AT(0x11E8BE)
    binding_enter();
    set_w(D1, test_w(0x25));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_DCOn: D2's low word := the signal; D0 unchanged.
#define FUNC_11E8CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8CC, 5)  /* frame, SS_DCOn -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8cc, FUNC_11E8CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8CC_BLOCKS);
AT(0x11E8CC)
    binding_enter();
    set_w(D2, test_w(D1));
    set_w(D1, test_w(0x26));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// I$SetStt SS_DCOff: D2's low word := the signal; D0 unchanged.
#define FUNC_11E8DC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8DC, 5)  /* frame, SS_DCOff -> 0x11E86E (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8dc, FUNC_11E8DC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8DC_BLOCKS);
AT(0x11E8DC)
    binding_enter();
    set_w(D2, test_w(D1));
    set_w(D1, test_w(0x27));
    LOOP(0x11E86E);
TAIL_BLOCKS(TAIL_11E80A, TAIL_11E80E, TAIL_11E86E, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}
