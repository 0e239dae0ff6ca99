// The intro player's block copy (0xE23F2-0xE24A9) and block fill
// (0xE2504-0xE25B9): the copy right for overlapping areas in both
// directions, both moving longs wherever the alignment allows.
//
// The same code as the main module's func_11e3ea-func_11e47a, 0x3BFF8 bytes
// lower, and func_11e52e, 0x3C02A bytes lower (the intro has no setjmp and
// longjmp between its case conversion and the fill).
#include "guest/clib/block_steps.h"
#include "guest/modules/intro_player/intro_data_area.h"

// ---------------------------------------------------------------------------
// Block copy: D0 destination, D1 source, stack: byte count. Returns D0 =
// destination; right for overlapping areas in both directions.
// ---------------------------------------------------------------------------

// func_0e23f2: the front end. Frame, D0-D2/A0-A2 saved; A0 = destination,
// A2 = source, D2 = count for the core.
#define FUNC_0E23F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E23F2, 6)  /* frame, save six registers, set A0, A2, D2; count 0 -> 0x0E2406 */ \
    BLOCK(0x0E2404, 1)  /* call 0x0E2410 */ \
    ENTRY(0x0E2406, 3)  /* restore, unlink, return */
GUEST_FUNCTION(func_0e23f2, FUNC_0E23F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E23F2_BLOCKS);
AT(0x0E23F2)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d2/a0-a2"));
    A0 = D0;
    A2 = D1;
    D2 = test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x0E2406);
AT(0x0E2404)
    CALL(func_0e2410, 0x0E2406);
AT(0x0E2406)
    movem_load_l(A5 - 24, reglist("d0-d2/a0-a2"));
    unlk(A5);
    RTS();
}

// func_0e2410: the core. Upwards unless the destination lies above the
// source; one byte first when the source is odd; byte by byte when the two
// differ in parity, else through the word-and-long loops (func_0e2438 up,
// func_0e2482 down) and one last byte when the count was odd. D2 counts in
// its low word, then in its high word.
#define FUNC_0E2410_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2410, 2)  /* count 0 -> 0x0E245E */ \
    BLOCK(0x0E2414, 2)  /* destination above source -> 0x0E2460 */ \
    BLOCK(0x0E2418, 1)  /* equal -> 0x0E245E */ \
    BLOCK(0x0E241A, 3)  /* source even -> 0x0E2426 */ \
    BLOCK(0x0E2422, 2)  /* copy one byte up, count - 1 */ \
    BLOCK(0x0E2426, 3)  /* destination odd -> 0x0E2452 */ \
    BLOCK(0x0E242E, 2)  /* halve the count; low bit clear -> 0x0E2438 */ \
    BLOCK(0x0E2432, 1)  /* call 0x0E2438 */ \
    ENTRY(0x0E2434, 2)  /* copy one byte up; return */ \
    ENTRY(0x0E2450, 1)  /* copy one byte up */ \
    BLOCK(0x0E2452, 1)  /* count down the low word -> 0x0E2450 */ \
    BLOCK(0x0E2456, 3)  /* decrement the high word; not exhausted -> 0x0E2450 */ \
    BLOCK(0x0E245C, 1)  /* D2 = 0 */ \
    BLOCK(0x0E245E, 1)  /* return */ \
    BLOCK(0x0E2460, 5)  /* advance A2 and A0 by the count; source end even -> 0x0E2470 */ \
    BLOCK(0x0E246C, 2)  /* copy one byte down, count - 1 */ \
    BLOCK(0x0E2470, 3)  /* destination end odd -> 0x0E249C */ \
    BLOCK(0x0E2478, 2)  /* halve the count; low bit clear -> 0x0E2482 */ \
    BLOCK(0x0E247C, 1)  /* call 0x0E2482 */ \
    ENTRY(0x0E247E, 2)  /* copy one byte down; return */ \
    ENTRY(0x0E249A, 1)  /* copy one byte down */ \
    BLOCK(0x0E249C, 1)  /* count down the low word -> 0x0E249A */ \
    BLOCK(0x0E24A0, 3)  /* decrement the high word; not exhausted -> 0x0E249A */ \
    BLOCK(0x0E24A6, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_0e2410, FUNC_0E2410_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2410_BLOCKS);
AT(0x0E2410)
    test_l(D2);
    if (cc_eq()) GOTO(0x0E245E);
AT(0x0E2414)
    cmp_l(A0, A2);
    if (cc_hi()) GOTO(0x0E2460);
AT(0x0E2418)
    if (cc_eq()) GOTO(0x0E245E);
AT(0x0E241A)
    set_w(D0, A2);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x0E2426);
AT(0x0E2422)
    copy_up(1);
    D2 = sub_l(D2, 1);
AT(0x0E2426)
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_ne()) GOTO(0x0E2452);
AT(0x0E242E)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) JUMP(func_0e2438);
AT(0x0E2432)
    CALL(func_0e2438, 0x0E2434);
AT(0x0E2434)
    copy_up(1);
    RTS();
AT(0x0E2450)
    copy_up(1);
AT(0x0E2452)
    if (dbra(D2)) LOOP(0x0E2450);
AT(0x0E2456)
    if (count_down_high_word(D2)) LOOP(0x0E2450);
AT(0x0E245C)
    D2 = 0;
AT(0x0E245E)
    RTS();
AT(0x0E2460)
    A2 += D2;
    A0 += D2;
    set_w(D0, A2);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x0E2470);
AT(0x0E246C)
    copy_down(1);
    D2 = sub_l(D2, 1);
AT(0x0E2470)
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_ne()) GOTO(0x0E249C);
AT(0x0E2478)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) JUMP(func_0e2482);
AT(0x0E247C)
    CALL(func_0e2482, 0x0E247E);
AT(0x0E247E)
    copy_down(1);
    RTS();
AT(0x0E249A)
    copy_down(1);
AT(0x0E249C)
    if (dbra(D2)) LOOP(0x0E249A);
AT(0x0E24A0)
    if (count_down_high_word(D2)) LOOP(0x0E249A);
AT(0x0E24A6)
    D2 = 0;
    RTS();
}

// func_0e2438 / func_0e2482: D2 two-byte units upwards / downwards: one word
// when the unit count is odd, then longs.
#define FUNC_0E2438_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2438, 2)  /* halve the count; bit clear -> 0x0E2442 */ \
    BLOCK(0x0E243C, 2)  /* copy one word; -> 0x0E2442 */ \
    ENTRY(0x0E2440, 1)  /* copy one long */ \
    BLOCK(0x0E2442, 1)  /* count down the low word -> 0x0E2440 */ \
    BLOCK(0x0E2446, 3)  /* decrement the high word; not exhausted -> 0x0E2440 */ \
    BLOCK(0x0E244C, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_0e2438, FUNC_0E2438_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2438_BLOCKS);
AT(0x0E2438)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x0E2442);
AT(0x0E243C)
    copy_up(2);
    GOTO(0x0E2442);
AT(0x0E2440)
    copy_up(4);
AT(0x0E2442)
    if (dbra(D2)) LOOP(0x0E2440);
AT(0x0E2446)
    if (count_down_high_word(D2)) LOOP(0x0E2440);
AT(0x0E244C)
    D2 = 0;
    RTS();
}

#define FUNC_0E2482_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2482, 2)  /* halve the count; bit clear -> 0x0E248C */ \
    BLOCK(0x0E2486, 2)  /* copy one word down; -> 0x0E248C */ \
    ENTRY(0x0E248A, 1)  /* copy one long down */ \
    BLOCK(0x0E248C, 1)  /* count down the low word -> 0x0E248A */ \
    BLOCK(0x0E2490, 3)  /* decrement the high word; not exhausted -> 0x0E248A */ \
    BLOCK(0x0E2496, 2)  /* D2 = 0; return */
GUEST_FUNCTION(func_0e2482, FUNC_0E2482_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2482_BLOCKS);
AT(0x0E2482)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x0E248C);
AT(0x0E2486)
    copy_down(2);
    GOTO(0x0E248C);
AT(0x0E248A)
    copy_down(4);
AT(0x0E248C)
    if (dbra(D2)) LOOP(0x0E248A);
AT(0x0E2490)
    if (count_down_high_word(D2)) LOOP(0x0E248A);
AT(0x0E2496)
    D2 = 0;
    RTS();
}


// ---------------------------------------------------------------------------
// Block fill: D0 destination, D1 fill byte (low byte), stack: byte count.
// Returns D0 = destination. Below 12 bytes byte by byte; else aligned to a
// long, longs, and from 96 bytes on eight-long groups stored downwards from
// the end of the 32-byte part; then a word and a byte for the tail. From 12
// bytes on D1 ends holding the byte in all four places.
// ---------------------------------------------------------------------------

#define FUNC_0E2504_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2504, 6)   /* frame, save D0, D2, A0; A0, D2; count >= 12 -> 0x0E252A */ \
    BLOCK(0x0E251A, 2)   /* decrement the low word; count was 0 -> 0x0E25B0 */ \
    ENTRY(0x0E2520, 2)   /* store b, advance; count down -> 0x0E2520 */ \
    BLOCK(0x0E2526, 1)   /* -> 0x0E25B0 */ \
    BLOCK(0x0E252A, 6)   /* D1 low word = b * 0x0101; destination even -> 0x0E2540 */ \
    BLOCK(0x0E253A, 3)   /* store b, advance, count - 1 */ \
    BLOCK(0x0E2540, 2)   /* address bit 1 clear -> 0x0E254A */ \
    BLOCK(0x0E2546, 2)   /* store a word, advance, count - 2 */ \
    BLOCK(0x0E254A, 6)   /* D1 = four copies of b; count < 96 -> 0x0E2594 */ \
    BLOCK(0x0E2556, 14)  /* split the count, advance A0, save D3-D7/A0-A2, load the pattern */ \
    ENTRY(0x0E2578, 2)   /* store 32 bytes below A0; count down -> 0x0E2578 */ \
    BLOCK(0x0E2580, 3)   /* decrement the high word; not exhausted -> 0x0E2578 */ \
    BLOCK(0x0E2586, 3)   /* restore D3-D7/A0-A2; D0 low word = remaining count; zero -> 0x0E25B0 */ \
    BLOCK(0x0E258E, 2)   /* D0 low word / 4; nonzero -> 0x0E2598 */ \
    BLOCK(0x0E2592, 1)   /* -> 0x0E25A0 */ \
    BLOCK(0x0E2594, 3)   /* D0 low word = count / 4 - 1 (its last instruction is 0x0E2598's) */ \
    BLOCK(0x0E2598, 1)   /* D0 low word - 1 */ \
    ENTRY(0x0E259A, 2)   /* store a long, advance; count down -> 0x0E259A */ \
    BLOCK(0x0E25A0, 2)   /* count bit 1 clear -> 0x0E25A8 */ \
    BLOCK(0x0E25A6, 1)   /* store a word, advance */ \
    BLOCK(0x0E25A8, 2)   /* count bit 0 clear -> 0x0E25B0 */ \
    BLOCK(0x0E25AE, 1)   /* store b */ \
    BLOCK(0x0E25B0, 3)   /* restore D0, D2, A0, unlink, return */
GUEST_FUNCTION(func_0e2504, FUNC_0E2504_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2504_BLOCKS);
AT(0x0E2504)
    link(A5, 0);
    movem_push_l(A7, reglist("d0/d2/a0"));
    A0 = D0;
    D2 = mem_read32(A5 + 8);
    cmp_l(D2, 12);
    if (cc_cc()) GOTO(0x0E252A);
AT(0x0E251A)
    set_w(D2, sub_w(D2, 1));
    if (cc_cs()) GOTO(0x0E25B0);
AT(0x0E2520)
    mem_write8(postinc(A0, 1), D1);
    if (dbra(D2)) LOOP(0x0E2520);
AT(0x0E2526)
    GOTO(0x0E25B0);
AT(0x0E252A)
    set_w(D1, (D1 & 0xFF) * 0x0101);
    set_w(D0, A0);
    btst(D0, 0);
    if (cc_eq()) GOTO(0x0E2540);
AT(0x0E253A)
    mem_write8(postinc(A0, 1), D1);
    D2 = sub_l(D2, 1);
    set_w(D0, A0);
AT(0x0E2540)
    btst(D0, 1);
    if (cc_eq()) GOTO(0x0E254A);
AT(0x0E2546)
    mem_write16(postinc(A0, 2), D1);
    D2 = sub_l(D2, 2);
AT(0x0E254A)
    D1 = (D1 & 0xFFFF) * 0x10001;
    D0 = 96;
    cmp_l(D2, D0);
    if (cc_cs()) GOTO(0x0E2594);
AT(0x0E2556)
    D0 = D2 & 0xFFFFFFE0;
    set_w(D2, D2 & 31);
    A0 += D0;
    movem_push_l(A7, reglist("d3-d7/a0-a2"));
    D3 = D4 = D5 = D6 = D7 = A1 = A2 = D1;
    D0 = (D0 >> 5) - 1;
AT(0x0E2578)
    movem_push_l(A0, reglist("d1/d3-d7/a1-a2"));
    if (dbra(D0)) LOOP(0x0E2578);
AT(0x0E2580)
    if (count_down_high_word(D0)) LOOP(0x0E2578);
AT(0x0E2586)
    movem_pop_l(A7, reglist("d3-d7/a0-a2"));
    set_w(D0, test_w(D2));
    if (cc_eq()) GOTO(0x0E25B0);
AT(0x0E258E)
    set_w(D0, lsr_w(D0, 2));
    if (cc_ne()) GOTO(0x0E2598);
AT(0x0E2592)
    GOTO(0x0E25A0);
AT(0x0E2594)
    set_w(D0, (D2 & 0xFFFF) / 4 - 1);
    GOTO(0x0E259A);
AT(0x0E2598)
    set_w(D0, D0 - 1);
AT(0x0E259A)
    mem_write32(postinc(A0, 4), D1);
    if (dbra(D0)) LOOP(0x0E259A);
AT(0x0E25A0)
    btst(D2, 1);
    if (cc_eq()) GOTO(0x0E25A8);
AT(0x0E25A6)
    mem_write16(postinc(A0, 2), D1);
AT(0x0E25A8)
    btst(D2, 0);
    if (cc_eq()) GOTO(0x0E25B0);
AT(0x0E25AE)
    mem_write8(A0, D1);
AT(0x0E25B0)
    movem_load_l(A5 - 12, reglist("d0/d2/a0"));
    unlk(A5);
    RTS();
}
