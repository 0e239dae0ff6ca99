// The C library's block copy and fill, character case conversion and
// non-local jumps (setjmp / longjmp).
#include "guest/clib/block_steps.h"
#include "guest/main_data_area.h"

// ---------------------------------------------------------------------------
// Block copy: D0 destination, D1 source, stack: byte count. Returns D0 =
// destination; right for overlapping areas in both directions.
// ---------------------------------------------------------------------------

// func_11e3ea: the front end. Frame, D0-D2/A0-A2 saved; A0 = destination,
// A2 = source, D2 = count for the core.
#define FUNC_11E3EA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E3EA, 6)  /* frame, save six registers, set A0, A2, D2; count 0 -> 0x11E3FE */ \
    BLOCK(0x11E3FC, 1)  /* call 0x11E408 */ \
    ENTRY(0x11E3FE, 3)  /* restore, unlink, return */
GUEST_FUNCTION(func_11e3ea, FUNC_11E3EA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E3EA_BLOCKS);
AT(0x11E3EA)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d2/a0-a2"));
    A0 = D0;
    A2 = D1;
    D2 = test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x11E3FE);
AT(0x11E3FC)
    CALL(func_11e408, 0x11E3FE);
AT(0x11E3FE)
    movem_load_l(A5 - 24, reglist("d0-d2/a0-a2"));
    unlk(A5);
    RTS();
}

// func_11e408: the core. Upwards unless the destination lies above the
// source; one byte first when the source is odd; byte by byte when the two
// differ in parity, else through the word-and-long loops (func_11e430 up,
// func_11e47a down) and one last byte when the count was odd. D2 counts in
// its low word, then in its high word.
#define FUNC_11E408_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E408, 2)  /* count 0 -> 0x11E456 */ \
    BLOCK(0x11E40C, 2)  /* destination above source -> 0x11E458 */ \
    BLOCK(0x11E410, 1)  /* equal -> 0x11E456 */ \
    BLOCK(0x11E412, 3)  /* source even -> 0x11E41E */ \
    BLOCK(0x11E41A, 2)  /* copy one byte up, count - 1 */ \
    BLOCK(0x11E41E, 3)  /* destination odd -> 0x11E44A */ \
    BLOCK(0x11E426, 2)  /* halve the count; low bit clear -> 0x11E430 */ \
    BLOCK(0x11E42A, 1)  /* call 0x11E430 */ \
    ENTRY(0x11E42C, 2)  /* copy one byte up; return */ \
    ENTRY(0x11E448, 1)  /* copy one byte up */ \
    BLOCK(0x11E44A, 1)  /* count down the low word -> 0x11E448 */ \
    BLOCK(0x11E44E, 3)  /* decrement the high word; not exhausted -> 0x11E448 */ \
    BLOCK(0x11E454, 1)  /* D2 = 0 */ \
    BLOCK(0x11E456, 1)  /* return */ \
    BLOCK(0x11E458, 5)  /* advance A2 and A0 by the count; source end even -> 0x11E468 */ \
    BLOCK(0x11E464, 2)  /* copy one byte down, count - 1 */ \
    BLOCK(0x11E468, 3)  /* destination end odd -> 0x11E494 */ \
    BLOCK(0x11E470, 2)  /* halve the count; low bit clear -> 0x11E47A */ \
    BLOCK(0x11E474, 1)  /* call 0x11E47A */ \
    ENTRY(0x11E476, 2)  /* copy one byte down; return */ \
    ENTRY(0x11E492, 1)  /* copy one byte down */ \
    BLOCK(0x11E494, 1)  /* count down the low word -> 0x11E492 */ \
    BLOCK(0x11E498, 3)  /* decrement the high word; not exhausted -> 0x11E492 */ \
    BLOCK(0x11E49E, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_11e408, FUNC_11E408_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E408_BLOCKS);
AT(0x11E408)
    test_l(D2);
    if (cc_eq()) GOTO(0x11E456);
AT(0x11E40C)
    cmp_l(A0, A2);
    if (cc_hi()) GOTO(0x11E458);
AT(0x11E410)
    if (cc_eq()) GOTO(0x11E456);
AT(0x11E412)
    set_w(D0, A2);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x11E41E);
AT(0x11E41A)
    copy_up(1);
    D2 = sub_l(D2, 1);
AT(0x11E41E)
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_ne()) GOTO(0x11E44A);
AT(0x11E426)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) JUMP(func_11e430);
AT(0x11E42A)
    CALL(func_11e430, 0x11E42C);
AT(0x11E42C)
    copy_up(1);
    RTS();
AT(0x11E448)
    copy_up(1);
AT(0x11E44A)
    if (dbra(D2)) LOOP(0x11E448);
AT(0x11E44E)
    if (count_down_high_word(D2)) LOOP(0x11E448);
AT(0x11E454)
    D2 = 0;
AT(0x11E456)
    RTS();
AT(0x11E458)
    A2 += D2;
    A0 += D2;
    set_w(D0, A2);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x11E468);
AT(0x11E464)
    copy_down(1);
    D2 = sub_l(D2, 1);
AT(0x11E468)
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_ne()) GOTO(0x11E494);
AT(0x11E470)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) JUMP(func_11e47a);
AT(0x11E474)
    CALL(func_11e47a, 0x11E476);
AT(0x11E476)
    copy_down(1);
    RTS();
AT(0x11E492)
    copy_down(1);
AT(0x11E494)
    if (dbra(D2)) LOOP(0x11E492);
AT(0x11E498)
    if (count_down_high_word(D2)) LOOP(0x11E492);
AT(0x11E49E)
    D2 = 0;
    RTS();
}

// func_11e430 / func_11e47a: D2 two-byte units upwards / downwards: one word
// when the unit count is odd, then longs.
#define FUNC_11E430_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E430, 2)  /* halve the count; bit clear -> 0x11E43A */ \
    BLOCK(0x11E434, 2)  /* copy one word; -> 0x11E43A */ \
    ENTRY(0x11E438, 1)  /* copy one long */ \
    BLOCK(0x11E43A, 1)  /* count down the low word -> 0x11E438 */ \
    BLOCK(0x11E43E, 3)  /* decrement the high word; not exhausted -> 0x11E438 */ \
    BLOCK(0x11E444, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_11e430, FUNC_11E430_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E430_BLOCKS);
AT(0x11E430)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x11E43A);
AT(0x11E434)
    copy_up(2);
    GOTO(0x11E43A);
AT(0x11E438)
    copy_up(4);
AT(0x11E43A)
    if (dbra(D2)) LOOP(0x11E438);
AT(0x11E43E)
    if (count_down_high_word(D2)) LOOP(0x11E438);
AT(0x11E444)
    D2 = 0;
    RTS();
}

#define FUNC_11E47A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E47A, 2)  /* halve the count; bit clear -> 0x11E484 */ \
    BLOCK(0x11E47E, 2)  /* copy one word down; -> 0x11E484 */ \
    ENTRY(0x11E482, 1)  /* copy one long down */ \
    BLOCK(0x11E484, 1)  /* count down the low word -> 0x11E482 */ \
    BLOCK(0x11E488, 3)  /* decrement the high word; not exhausted -> 0x11E482 */ \
    BLOCK(0x11E48E, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_11e47a, FUNC_11E47A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E47A_BLOCKS);
AT(0x11E47A)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x11E484);
AT(0x11E47E)
    copy_down(2);
    GOTO(0x11E484);
AT(0x11E482)
    copy_down(4);
AT(0x11E484)
    if (dbra(D2)) LOOP(0x11E482);
AT(0x11E488)
    if (count_down_high_word(D2)) LOOP(0x11E482);
AT(0x11E48E)
    D2 = 0;
    RTS();
}

// ---------------------------------------------------------------------------
// Character case: D0 = c (a signed 32-bit index into the ctype table).
// Frame, D0, D1 and A0 saved; D1 and A0 restored.
// ---------------------------------------------------------------------------

// The shared first block: frame, save, the table byte sign-extended into
// D1's low word, BTST of `bit`.
static inline void case_prologue(u32 bit) {
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1/a0"));
    A0 = guest_ctype_address(0);
    set_w(D1, sext_b(mem_read8(A0 + D0)));
    btst(D1, bit);
}
static inline u32 case_epilogue() {
    movem_load_l(A5 - 8, reglist("d1/a0"));
    unlk(A5);
    return pop32();
}

// func_11e4a2: upper case: a lower-case letter becomes c AND 0xDF (bits 8-31
// cleared too), anything else comes back unchanged.
#define FUNC_11E4A2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E4A2, 8)  /* frame, save D0, D1, A0, read the table byte; bit clear -> 0x11E4C4 */ \
    BLOCK(0x11E4BC, 2)  /* D0 = c AND 0xDF; -> 0x11E4C6 */ \
    BLOCK(0x11E4C4, 1)  /* D0 = c */ \
    BLOCK(0x11E4C6, 3)  /* restore D1 and A0, unlink, return */
GUEST_FUNCTION(func_11e4a2, FUNC_11E4A2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E4A2_BLOCKS);
AT(0x11E4A2)
    case_prologue(2);  // CTYPE_LOWER
    if (cc_eq()) GOTO(0x11E4C4);
AT(0x11E4BC)
    D0 = test_l(D0 & 0xDF);
    GOTO(0x11E4C6);
AT(0x11E4C4)
    D0 = mem_read32(A7);  // the saved copy
AT(0x11E4C6)
    return case_epilogue();
}

// func_11e4d0: lower case: an upper-case letter gets bit 5 set, the other
// bits kept; anything else comes back unchanged.
#define FUNC_11E4D0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E4D0, 8)  /* frame, save D0, D1, A0, read the table byte; bit clear -> 0x11E4F0 */ \
    BLOCK(0x11E4EA, 2)  /* D0 = c OR 0x20; -> 0x11E4F2 */ \
    BLOCK(0x11E4F0, 1)  /* D0 = c */ \
    BLOCK(0x11E4F2, 3)  /* restore D1 and A0, unlink, return */
GUEST_FUNCTION(func_11e4d0, FUNC_11E4D0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E4D0_BLOCKS);
AT(0x11E4D0)
    case_prologue(1);  // CTYPE_UPPER
    if (cc_eq()) GOTO(0x11E4F0);
AT(0x11E4EA)
    D0 = bset(D0, 5);
    GOTO(0x11E4F2);
AT(0x11E4F0)
    D0 = mem_read32(A7);
AT(0x11E4F2)
    return case_epilogue();
}

// ---------------------------------------------------------------------------
// Non-local jumps. GuestJmpBuf, 15 longs: +0 the return address of the
// saving call, +4 D1-D7, +32 A1-A4, +48 the caller's A5, +52 A6, +56 A7
// inside the saving routine (4 below its return address).
// ---------------------------------------------------------------------------

// func_11e4fc: save a context at D0; returns D0 = 0, A0 = the buffer.
#define FUNC_11E4FC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E4FC, 8)  /* frame, fill the buffer, D0 = 0, unlink, return */
GUEST_FUNCTION(func_11e4fc, FUNC_11E4FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E4FC_BLOCKS);
AT(0x11E4FC)
    link(A5, 0);
    A0 = D0;
    mem_write32(A0, mem_read32(A5 + 4));
    movem_store_l(A0 + 4, reglist("d1-d7/a1-a7"));
    mem_write32(A0 + 48, mem_read32(A5));
    D0 = test_l(0);
    unlk(A5);
    RTS();
}

// func_11e516: return to the context at D0 with value D1 (1 when it is 0):
// the registers come back from the buffer and execution continues at the
// saved return address, a return point of the saving function's caller.
#define FUNC_11E516_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E516, 4)  /* frame, A0, D0 = value; nonzero -> 0x11E522 */ \
    BLOCK(0x11E520, 1)  /* D0 = 1 */ \
    BLOCK(0x11E522, 4)  /* reload, adjust A7, jump */
GUEST_FUNCTION(func_11e516, FUNC_11E516_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E516_BLOCKS);
AT(0x11E516)
    link(A5, 0);
    A0 = D0;
    D0 = test_l(D1);
    if (cc_ne()) GOTO(0x11E522);
AT(0x11E520)
    D0 = test_l(1);
AT(0x11E522)
    movem_load_l(A0 + 4, reglist("d1-d7/a1-a7"));
    A7 += 8;
    A0 = mem_read32(A0);
    return A0;
}

// ---------------------------------------------------------------------------
// Block fill: D0 destination, D1 fill byte (low byte), stack: byte count.
// Returns D0 = destination. Below 12 bytes byte by byte; else aligned to a
// long, longs, and from 96 bytes on eight-long groups stored downwards from
// the end of the 32-byte part; then a word and a byte for the tail. From 12
// bytes on D1 ends holding the byte in all four places.
// ---------------------------------------------------------------------------

#define FUNC_11E52E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E52E, 6)   /* frame, save D0, D2, A0; A0, D2; count >= 12 -> 0x11E554 */ \
    BLOCK(0x11E544, 2)   /* decrement the low word; count was 0 -> 0x11E5DA */ \
    ENTRY(0x11E54A, 2)   /* store b, advance; count down -> 0x11E54A */ \
    BLOCK(0x11E550, 1)   /* -> 0x11E5DA */ \
    BLOCK(0x11E554, 6)   /* D1 low word = b * 0x0101; destination even -> 0x11E56A */ \
    BLOCK(0x11E564, 3)   /* store b, advance, count - 1 */ \
    BLOCK(0x11E56A, 2)   /* address bit 1 clear -> 0x11E574 */ \
    BLOCK(0x11E570, 2)   /* store a word, advance, count - 2 */ \
    BLOCK(0x11E574, 6)   /* D1 = four copies of b; count < 96 -> 0x11E5BE */ \
    BLOCK(0x11E580, 14)  /* split the count, advance A0, save D3-D7/A0-A2, load the pattern */ \
    ENTRY(0x11E5A2, 2)   /* store 32 bytes below A0; count down -> 0x11E5A2 */ \
    BLOCK(0x11E5AA, 3)   /* decrement the high word; not exhausted -> 0x11E5A2 */ \
    BLOCK(0x11E5B0, 3)   /* restore D3-D7/A0-A2; D0 low word = remaining count; zero -> 0x11E5DA */ \
    BLOCK(0x11E5B8, 2)   /* D0 low word / 4; nonzero -> 0x11E5C2 */ \
    BLOCK(0x11E5BC, 1)   /* -> 0x11E5CA */ \
    BLOCK(0x11E5BE, 3)   /* D0 low word = count / 4 - 1 (its last instruction is 0x11E5C2's) */ \
    BLOCK(0x11E5C2, 1)   /* D0 low word - 1 */ \
    ENTRY(0x11E5C4, 2)   /* store a long, advance; count down -> 0x11E5C4 */ \
    BLOCK(0x11E5CA, 2)   /* count bit 1 clear -> 0x11E5D2 */ \
    BLOCK(0x11E5D0, 1)   /* store a word, advance */ \
    BLOCK(0x11E5D2, 2)   /* count bit 0 clear -> 0x11E5DA */ \
    BLOCK(0x11E5D8, 1)   /* store b */ \
    BLOCK(0x11E5DA, 3)   /* restore D0, D2, A0, unlink, return */
GUEST_FUNCTION(func_11e52e, FUNC_11E52E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E52E_BLOCKS);
AT(0x11E52E)
    link(A5, 0);
    movem_push_l(A7, reglist("d0/d2/a0"));
    A0 = D0;
    D2 = mem_read32(A5 + 8);
    cmp_l(D2, 12);
    if (cc_cc()) GOTO(0x11E554);
AT(0x11E544)
    set_w(D2, sub_w(D2, 1));
    if (cc_cs()) GOTO(0x11E5DA);
AT(0x11E54A)
    mem_write8(postinc(A0, 1), D1);
    if (dbra(D2)) LOOP(0x11E54A);
AT(0x11E550)
    GOTO(0x11E5DA);
AT(0x11E554)
    set_w(D1, (D1 & 0xFF) * 0x0101);
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x11E56A);
AT(0x11E564)
    mem_write8(postinc(A0, 1), D1);
    D2 = sub_l(D2, 1);
    set_w(D0, A0);
AT(0x11E56A)
    btst(D0, 1);
    if (cc_eq()) GOTO(0x11E574);
AT(0x11E570)
    mem_write16(postinc(A0, 2), D1);
    D2 = sub_l(D2, 2);
AT(0x11E574)
    D1 = (D1 & 0xFFFF) * 0x10001;
    D0 = 96;
    cmp_l(D2, D0);
    if (cc_cs()) GOTO(0x11E5BE);
AT(0x11E580)
    D0 = D2 & 0xFFFFFFE0;
    set_w(D2, D2 & 31);
    A0 += D0;
    movem_push_l(A7, reglist("d3-d7/a0-a2"));
    D3 = D4 = D5 = D6 = D7 = A1 = A2 = D1;
    D0 = (D0 >> 5) - 1;
AT(0x11E5A2)
    movem_push_l(A0, reglist("d1/d3-d7/a1-a2"));
    if (dbra(D0)) LOOP(0x11E5A2);
AT(0x11E5AA)
    if (count_down_high_word(D0)) LOOP(0x11E5A2);
AT(0x11E5B0)
    movem_pop_l(A7, reglist("d3-d7/a0-a2"));
    set_w(D0, test_w(D2));
    if (cc_eq()) GOTO(0x11E5DA);
AT(0x11E5B8)
    set_w(D0, lsr_w(D0, 2));
    if (cc_ne()) GOTO(0x11E5C2);
AT(0x11E5BC)
    GOTO(0x11E5CA);
AT(0x11E5BE)
    set_w(D0, (D2 & 0xFFFF) / 4 - 1);
    GOTO(0x11E5C4);
AT(0x11E5C2)
    set_w(D0, D0 - 1);
AT(0x11E5C4)
    mem_write32(postinc(A0, 4), D1);
    if (dbra(D0)) LOOP(0x11E5C4);
AT(0x11E5CA)
    btst(D2, 1);
    if (cc_eq()) GOTO(0x11E5D2);
AT(0x11E5D0)
    mem_write16(postinc(A0, 2), D1);
AT(0x11E5D2)
    btst(D2, 0);
    if (cc_eq()) GOTO(0x11E5DA);
AT(0x11E5D8)
    mem_write8(A0, D1);
AT(0x11E5DA)
    movem_load_l(A5 - 12, reglist("d0/d2/a0"));
    unlk(A5);
    RTS();
}
