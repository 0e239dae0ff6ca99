// The C library's decimal digit generators behind the formatted output of
// floating-point numbers: a double (or a single, widened) to decimal digits
// and a decimal exponent, and a 32-bit integer to ten zero-padded digits.
#include "guest/guest_function.h"

// ---------------------------------------------------------------------------
// Integers to ten digits
// ---------------------------------------------------------------------------

// func_11f136: D0 (unsigned) as ten digits at A0..A0+9 and a zero byte at
// A0+10, written downwards from A0+10: while the value is 10 or more the
// unsigned divide (func_11e656) gives the next digit; then the last digit,
// and "0"s from A0 up to it (D7 holds the buffer's start, then the places
// left). Returns D0 = the D1 of the call (the MOVEM that restores the
// registers loads the saved D1 into D0); D1 is the last divisor or
// remainder digit.
#define FUNC_11F136_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F136, 7, ESTIMATED)  /* save D1/D7/A0, D7 = A0, A0 + 10, the zero byte; below 10 -> 0x11F160 */ \
    ENTRY(0x11F148, 2, ESTIMATED)  /* divide by 10: call 0x11E656 */ \
    ENTRY(0x11F152, 2, ESTIMATED)  /* store the remainder's digit */ \
    ENTRY(0x11F158, 2, ESTIMATED)  /* 10 or more left -> 0x11F148 */ \
    ENTRY(0x11F160, 5, ESTIMATED)  /* store the last digit; A0 = the buffer, D7 = the places left -> 0x11F170 */ \
    ENTRY(0x11F16C, 1, ESTIMATED)  /* store "0" upwards */ \
    ENTRY(0x11F170, 1, ESTIMATED)  /* count down -> 0x11F16C */ \
    ENTRY(0x11F174, 2, ESTIMATED)  /* restore D0 (the saved D1)/D7/A0, return */
GUEST_FUNCTION(func_11f136, FUNC_11F136_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F136_BLOCKS);
AT(0x11F136)
    movem_push_l(A7, reglist("d1/d7/a0"));
    D7 = A0;
    D1 = 10;
    A0 += 10;
    mem_write8(A0, 0);
    cmp_l(D0, D1);
    if (cc_cs()) GOTO(0x11F160);
AT(0x11F148)
    D1 = 10;
    CALL(func_11e656, 0x11F152);
AT(0x11F152)
    set_b(D1, D1 + 0x30);
    mem_write8(predec(A0, 1), D1);
AT(0x11F158)
    cmp_l(D0, 10);
    if (cc_cc()) LOOP(0x11F148);
AT(0x11F160)
    set_b(D0, D0 + 0x30);
    mem_write8(predec(A0, 1), D0);
    exg(D7, A0);
    D7 = sub_l(D7, A0);
    GOTO(0x11F170);
AT(0x11F16C)
    mem_write8(postinc(A0, 1), test_b(0x30));
AT(0x11F170)
    if (dbra(D7)) LOOP(0x11F16C);
AT(0x11F174)
    movem_pop_l(A7, reglist("d0/d7/a0"));
    RTS();
}

// func_11f120: D0 (signed) as ten digits of its magnitude; N set on return
// for a negative value (the status word in D5).
#define FUNC_11F120_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F120, 4, ESTIMATED)  /* save D5, status 0; not negative -> 0x11F12C */ \
    ENTRY(0x11F128, 2, ESTIMATED)  /* status N, negate */ \
    ENTRY(0x11F12C, 1, ESTIMATED)  /* call 0x11F136 */ \
    ENTRY(0x11F12E, 3, ESTIMATED)  /* status to CCR, restore D5, return */
GUEST_FUNCTION(func_11f120, FUNC_11F120_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F120_BLOCKS);
AT(0x11F120)
    push32(D5);
    D5 = 0;
    test_l(D0);
    if (cc_pl()) GOTO(0x11F12C);
AT(0x11F128)
    D5 = 8;
    D0 = neg_l(D0);
AT(0x11F12C)
    CALL(func_11f136, 0x11F12E);
AT(0x11F12E)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d5"));
    RTS();
}

// func_11f17a: single D0 to digits: widened by func_11f696, then func_11f188;
// D1 saved.
#define FUNC_11F17A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F17A, 2, ESTIMATED)  /* save D1, call 0x11F696 */ \
    ENTRY(0x11F180, 1, ESTIMATED)  /* call 0x11F188 */ \
    ENTRY(0x11F182, 2, ESTIMATED)  /* restore D1 (the flags stay), return */
GUEST_FUNCTION(func_11f17a, FUNC_11F17A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F17A_BLOCKS);
AT(0x11F17A)
    push32(D1);
    CALL(func_11f696, 0x11F180);
AT(0x11F180)
    CALL(func_11f188, 0x11F182);
AT(0x11F182)
    movem_pop_l(A7, reglist("d1"));
    RTS();
}

// ---------------------------------------------------------------------------
// Double to digits
// ---------------------------------------------------------------------------

// func_11f188: D0:D1 = a double, A0 = the digit buffer, D2 = the count word
// (high word: digits wanted after the point, low word: the most digits).
// Writes digits d1 d2 ... and a zero byte at A0, the value being about
// 0.d1d2... x 10^E, and returns D0 = E with N set for a negative value (the
// status word pushed on entry is popped into the condition codes). D2-D7,
// A0 and A1 are saved and restored; D1 is left as the digits leave it.
//
// The magnitude v is scaled into [1, 10) with two tables of doubles in the
// module (read only), indexed in D4 by entry x 8: table A, centred at
// 0x11F3E4, holds 10^(16 j) for j = -20..20, table B, centred at 0x11F514,
// 10^j for j = -17..17. An estimate of the entry from the binary exponent
// (x 1233 / 65536, log10 2 / 16; then x 19728 / 65536) is corrected an entry
// at a time until the entry is at or below v and the next one above it. No
// finite double passes table A's ends (entry -20 has a high long of 0, entry
// 20 is above every finite double), so the searches need no index checks;
// an exponent field of 2047 is scaled as 0x7FEFFFFF:D1, so it ends inside
// the table too. v is multiplied by the opposite entry (func_11fb16): A[-i]
// for i > 0, A[-i-1] for i < -1. D6 first holds the index x -8 of table A's
// entry, then the decimal exponent.
//
// n = min(most digits, E + digits after the point) digits follow, each the
// integral part of v (bits 20-23 of the high long) before the fraction is
// multiplied by ten; the rest rounds half up, a carry past the first digit
// putting a 1 in front (one digit more, E + 1). With n = 0 only a value of
// at least one half of the first place writes something: the digit 1, E + 1.
// A first digit of 10 (v rounded up to 10.0 by the scaling) is written as 1
// and 0, E + 1 (the test sits at 0x11F200, between the table-A dispatch and
// its multiply call). The two words at 0x11F210 are reached by no path.
#define FUNC_11F188_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F188, 4, ESTIMATED)    /* save D2-D7/A0-A1, status 0, clear the sign; it was clear -> 0x11F196 */ \
    ENTRY(0x11F194, 1, ESTIMATED)    /* negative: status N */ \
    ENTRY(0x11F196, 4, ESTIMATED)    /* push the status word; the high long zero? not -> 0x11F1A8 */ \
    ENTRY(0x11F1A0, 3, ESTIMATED)    /* zero: low long 0, exponent 0 -> 0x11F2A2 */ \
    BLOCK(0x11F1A8, 1, CHOSEN)       /* A1 = table A */ \
    ENTRY(0x11F1AC, 2, ESTIMATED)    /* field below 2047 -> 0x11F1B8 */ \
    ENTRY(0x11F1B2, 1, ESTIMATED)    /* field 2047: the high long 0x7FEFFFFF */ \
    BLOCK(0x11F1B8, 1, CHOSEN)       /* the field */ \
    ENTRY(0x11F1BA, 4, ESTIMATED)    /* i = (field - 1023) x 1233 / 65536, x 8 in D4 */ \
    ENTRY(0x11F1C6, 2, ESTIMATED)    /* v above A[i] -> 0x11F1DA */ \
    ENTRY(0x11F1CC, 1, ESTIMATED)    /* below -> 0x11F1D4 */ \
    ENTRY(0x11F1CE, 2, ESTIMATED)    /* low longs: not below -> 0x11F1DA */ \
    ENTRY(0x11F1D4, 2, ESTIMATED)    /* one entry down -> 0x11F1C6 */ \
    ENTRY(0x11F1D8, 1, ESTIMATED)    /* one entry up */ \
    ENTRY(0x11F1DA, 2, ESTIMATED)    /* v below A[i+1] -> 0x11F1E8 */ \
    ENTRY(0x11F1E0, 1, ESTIMATED)    /* above -> 0x11F1D8 */ \
    ENTRY(0x11F1E2, 2, ESTIMATED)    /* low longs: not below -> 0x11F1D8 */ \
    ENTRY(0x11F1E8, 2, ESTIMATED)    /* D6 = 0, D7 = i x 8 */ \
    ENTRY(0x11F1EC, 1, ESTIMATED)    /* i > 0 -> 0x11F214 */ \
    ENTRY(0x11F1EE, 1, ESTIMATED)    /* (i + 1) x 8 */ \
    ENTRY(0x11F1F0, 1, ESTIMATED)    /* i = -1 -> 0x11F222 */ \
    BLOCK(0x11F1F2, 1, CHOSEN)       /* i = 0 -> 0x11F222 */ \
    BLOCK(0x11F1F4, 2, CHOSEN)       /* i < -1: entry -i-1 to D2:D3 */ \
    ENTRY(0x11F1FC, 1, ESTIMATED)    /* -> 0x11F21C */ \
    ENTRY(0x11F200, 3, ESTIMATED)    /* first digit: count n - 1; not 10 -> 0x11F2E6 */ \
    BLOCK(0x11F20C, 1, CHOSEN)       /* 10 -> 0x11F326 */ \
    BLOCK(0x11F210, 2, CHOSEN)       /* (not read: no path comes here) */ \
    BLOCK(0x11F214, 2, CHOSEN)       /* i > 0: entry -i to D2:D3 */ \
    ENTRY(0x11F21C, 2, ESTIMATED)    /* D6 = its index x -8; v x the entry: call 0x11FB16 */ \
    ENTRY(0x11F222, 1, ESTIMATED)    /* the field of v ... */ \
    ENTRY(0x11F224, 2, ESTIMATED)    /* ... x 16 */ \
    ENTRY(0x11F22A, 1, ESTIMATED)    /* - 1023 x 16 */ \
    ENTRY(0x11F22E, 1, ESTIMATED)    /* / 16 */ \
    ENTRY(0x11F230, 2, ESTIMATED)    /* k = x 19728 / 65536 */ \
    ENTRY(0x11F236, 1, ESTIMATED)    /* k to D4 */ \
    ENTRY(0x11F238, 2, ESTIMATED)    /* x 8, A1 = table B */ \
    ENTRY(0x11F23E, 2, ESTIMATED)    /* D6 = the exponent so far, 16 j */ \
    ENTRY(0x11F242, 2, ESTIMATED)    /* v above B[k] -> 0x11F256 */ \
    BLOCK(0x11F248, 1, CHOSEN)       /* below -> 0x11F250 */ \
    BLOCK(0x11F24A, 2, CHOSEN)       /* low longs: not below -> 0x11F256 */ \
    BLOCK(0x11F250, 2, CHOSEN)       /* one entry down -> 0x11F242 */ \
    ENTRY(0x11F254, 1, ESTIMATED)    /* one entry up */ \
    BLOCK(0x11F256, 2, CHOSEN)       /* v below B[k+1] -> 0x11F26A */ \
    BLOCK(0x11F25E, 1, CHOSEN)       /* above -> 0x11F254 */ \
    BLOCK(0x11F262, 2, CHOSEN)       /* low longs: not below -> 0x11F254 */ \
    ENTRY(0x11F26A, 2, ESTIMATED)    /* k = 0 -> 0x11F282 */ \
    ENTRY(0x11F26E, 2, ESTIMATED)    /* exponent + k */ \
    ENTRY(0x11F272, 5, ESTIMATED)    /* v x B[-k]: call 0x11FB16 */ \
    ENTRY(0x11F282, 5, ESTIMATED)    /* binary exponent b (0-3) to D7, the mantissa's hidden bit */ \
    ENTRY(0x11F290, 1, ESTIMATED)    /* the mantissa alone */ \
    ENTRY(0x11F296, 2, ESTIMATED)    /* b done -> 0x11F2A2 */ \
    BLOCK(0x11F29C, 3, CHOSEN)       /* mantissa up one place -> 0x11F296 */ \
    ENTRY(0x11F2A2, 1, ESTIMATED)    /* E = D6 + 1 */ \
    ENTRY(0x11F2A4, 3, ESTIMATED)    /* the count word */ \
    ENTRY(0x11F2AC, 3, ESTIMATED)    /* n = E + high word; not above the low word -> 0x11F2B4 */ \
    BLOCK(0x11F2B2, 1, CHOSEN)       /* n = low word */ \
    BLOCK(0x11F2B4, 1, CHOSEN)       /* test n */ \
    ENTRY(0x11F2B6, 1, ESTIMATED)    /* n above 0 -> 0x11F2CC */ \
    BLOCK(0x11F2B8, 1, CHOSEN)       /* below 0 -> 0x11F336 */ \
    BLOCK(0x11F2BA, 2, CHOSEN)       /* n = 0: below one half of the first place -> 0x11F336 */ \
    ENTRY(0x11F2C2, 1, ESTIMATED)    /* the digit 1 */ \
    ENTRY(0x11F2C6, 2, ESTIMATED)    /* E + 1 -> 0x11F336 */ \
    ENTRY(0x11F2CC, 1, ESTIMATED)    /* D5 = the first digit's address */ \
    ENTRY(0x11F2CE, 1, ESTIMATED)    /* -> 0x11F200 */ \
    ENTRY(0x11F2D2, 10, ESTIMATED)   /* the fraction x 10: x 2 kept in D2:D3, x 8, the sum */ \
    BLOCK(0x11F2E6, 5, CHOSEN)       /* store the digit (bits 20-23) */ \
    ENTRY(0x11F2F2, 2, ESTIMATED)    /* clear it; count down -> 0x11F2D2 */ \
    ENTRY(0x11F2FC, 2, ESTIMATED)    /* the rest below one half -> 0x11F336 */ \
    BLOCK(0x11F306, 1, CHOSEN)       /* from the last digit */ \
    ENTRY(0x11F308, 2, ESTIMATED)    /* at the first digit -> 0x11F31E */ \
    BLOCK(0x11F30C, 1, CHOSEN)       /* the digit before */ \
    ENTRY(0x11F310, 1, ESTIMATED)    /* not 9 -> 0x11F318 */ \
    BLOCK(0x11F312, 2, CHOSEN)       /* 9 becomes 0 -> 0x11F308 */ \
    ENTRY(0x11F318, 2, ESTIMATED)    /* the digit + 1 -> 0x11F336 */ \
    ENTRY(0x11F31E, 3, ESTIMATED)    /* all were 9: 1 in front, a 0 more -> 0x11F334 */ \
    ENTRY(0x11F326, 4, ESTIMATED)    /* the first digit 10: "10", E + 1 -> 0x11F2F2 */ \
    ENTRY(0x11F334, 1, ESTIMATED)    /* E + 1 */ \
    ENTRY(0x11F336, 6, ESTIMATED)    /* the zero byte, D0 = E, status to CCR, restore, return */
GUEST_FUNCTION(func_11f188, FUNC_11F188_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F188_BLOCKS);
AT(0x11F188)
    movem_push_l(A7, reglist("d2-d7/a0-a1"));
    D5 = 0;
    D0 = bclr(D0, 31);
    if (cc_eq()) GOTO(0x11F196);
AT(0x11F194)
    D5 = 8;
AT(0x11F196)
    push16(D5);
    D4 = D0;
    swap(D4);
    if (cc_ne()) GOTO(0x11F1A8);
AT(0x11F1A0)
    D1 = 0;
    D6 = 0;
    GOTO(0x11F2A2);
AT(0x11F1A8)
    A1 = 0x11F3E4;
AT(0x11F1AC)
    cmp_w(D4, 0x7FF0);
    if (cc_cs()) GOTO(0x11F1B8);
AT(0x11F1B2)
    D0 = 0x7FEFFFFF;
AT(0x11F1B8)
    set_w(D4, lsr_w(D4, 4));
AT(0x11F1BA)
    set_w(D4, sub_w(D4, 1023));
    D4 = muls_w(D4, 1233);
    swap(D4);
    set_w(D4, lsl_w(D4, 3));
AT(0x11F1C6)
    cmp_l(D0, mem_read32(A1 + sext_w(D4)));
    if (cc_hi()) GOTO(0x11F1DA);
AT(0x11F1CC)
    if (cc_cs()) GOTO(0x11F1D4);
AT(0x11F1CE)
    cmp_l(D1, mem_read32(A1 + sext_w(D4) + 4));
    if (cc_cc()) GOTO(0x11F1DA);
AT(0x11F1D4)
    set_w(D4, sub_w(D4, 8));
    LOOP(0x11F1C6);
AT(0x11F1D8)
    set_w(D4, add_w(D4, 8));
AT(0x11F1DA)
    cmp_l(D0, mem_read32(A1 + sext_w(D4) + 8));
    if (cc_cs()) GOTO(0x11F1E8);
AT(0x11F1E0)
    if (cc_hi()) LOOP(0x11F1D8);
AT(0x11F1E2)
    cmp_l(D1, mem_read32(A1 + sext_w(D4) + 12));
    if (cc_cc()) LOOP(0x11F1D8);
AT(0x11F1E8)
    D6 = 0;
    set_w(D7, test_w(D4));
AT(0x11F1EC)
    if (cc_gt()) GOTO(0x11F214);
AT(0x11F1EE)
    set_w(D7, add_w(D7, 8));
AT(0x11F1F0)
    if (cc_eq()) GOTO(0x11F222);
AT(0x11F1F2)
    if (cc_pl()) GOTO(0x11F222);
AT(0x11F1F4)
    set_w(D7, sub_w(0, D7));
    D2 = mem_read32(A1 + sext_w(D7));
    D3 = mem_read32(A1 + sext_w(D7) + 4);
AT(0x11F1FC)
    GOTO(0x11F21C);
AT(0x11F200)
    set_w(D4, sub_w(D4, 1));
    cmp_l(D0, 0xA00000);
    if (cc_cs()) GOTO(0x11F2E6);
AT(0x11F20C)
    GOTO(0x11F326);
AT(0x11F210)
AT(0x11F214)
    set_w(D7, sub_w(0, D7));
    D2 = mem_read32(A1 + sext_w(D7));
    D3 = mem_read32(A1 + sext_w(D7) + 4);
AT(0x11F21C)
    set_w(D6, D7);
    CALL(func_11fb16, 0x11F222);
AT(0x11F222)
    D7 = test_l(D0);
AT(0x11F224)
    swap(D7);
    set_w(D7, test_w(D7 & 0x7FF0));
AT(0x11F22A)
    set_w(D7, sub_w(D7, 0x3FF0));
AT(0x11F22E)
    set_w(D7, asr_w(D7, 4));
AT(0x11F230)
    D7 = muls_w(D7, 19728);
    swap(D7);
AT(0x11F236)
    set_w(D4, test_w(D7));
AT(0x11F238)
    set_w(D4, lsl_w(D4, 3));
    A1 = 0x11F514;
AT(0x11F23E)
    set_w(D6, sub_w(0, D6));
    set_w(D6, add_w(D6, D6));
AT(0x11F242)
    cmp_l(D0, mem_read32(A1 + sext_w(D4)));
    if (cc_hi()) GOTO(0x11F256);
AT(0x11F248)
    if (cc_cs()) GOTO(0x11F250);
AT(0x11F24A)
    cmp_l(D1, mem_read32(A1 + sext_w(D4) + 4));
    if (cc_cc()) GOTO(0x11F256);
AT(0x11F250)
    set_w(D4, sub_w(D4, 8));
    LOOP(0x11F242);
AT(0x11F254)
    set_w(D4, add_w(D4, 8));
AT(0x11F256)
    cmp_l(D0, mem_read32(A1 + sext_w(D4) + 8));
    if (cc_cs()) GOTO(0x11F26A);
AT(0x11F25E)
    if (cc_hi()) LOOP(0x11F254);
AT(0x11F262)
    cmp_l(D1, mem_read32(A1 + sext_w(D4) + 12));
    if (cc_cc()) LOOP(0x11F254);
AT(0x11F26A)
    set_w(D7, test_w(D4));
    if (cc_eq()) GOTO(0x11F282);
AT(0x11F26E)
    set_w(D4, asr_w(D4, 3));
    set_w(D6, add_w(D6, D4));
AT(0x11F272)
    set_w(D7, sub_w(0, D7));
    ext_l(D7);
    D2 = test_l(mem_read32(A1 + D7));
    D3 = test_l(mem_read32(A1 + D7 + 4));
    CALL(func_11fb16, 0x11F282);
AT(0x11F282)
    D7 = test_l(D0);
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    set_w(D7, sub_w(D7, 1023));
    D0 = bset(D0, 20);
AT(0x11F290)
    D0 = test_l(D0 & 0x1FFFFF);
AT(0x11F296)
    set_w(D7, sub_w(D7, 1));
    if (cc_mi()) GOTO(0x11F2A2);
AT(0x11F29C)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    LOOP(0x11F296);
AT(0x11F2A2)
    set_w(D6, add_w(D6, 1));
AT(0x11F2A4)
    D4 = test_l(mem_read32(A7 + 2));
    set_w(D7, test_w(D4));
    swap(D4);
AT(0x11F2AC)
    set_w(D4, add_w(D4, D6));
    cmp_w(D4, D7);
    if (cc_le()) GOTO(0x11F2B4);
AT(0x11F2B2)
    set_w(D4, test_w(D7));
AT(0x11F2B4)
    test_w(D4);
AT(0x11F2B6)
    if (cc_gt()) GOTO(0x11F2CC);
AT(0x11F2B8)
    if (cc_mi()) GOTO(0x11F336);
AT(0x11F2BA)
    cmp_l(D0, 0x500000);
    if (cc_cs()) GOTO(0x11F336);
AT(0x11F2C2)
    mem_write8(postinc(A0, 1), test_b(0x31));
AT(0x11F2C6)
    set_w(D6, add_w(D6, 1));
    GOTO(0x11F336);
AT(0x11F2CC)
    D5 = test_l(A0);
AT(0x11F2CE)
    LOOP(0x11F200);
AT(0x11F2D2)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D2 = test_l(D0);
    D3 = test_l(D1);
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D1 = add_l(D1, D3);
    D0 = addx_l(D0, D2);
AT(0x11F2E6)
    D7 = test_l(D0);
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    set_b(D7, add_b(D7, 0x30));
    mem_write8(postinc(A0, 1), test_b(D7));
AT(0x11F2F2)
    D0 = test_l(D0 & 0xFFFFF);
    if (dbra(D4)) LOOP(0x11F2D2);
AT(0x11F2FC)
    cmp_l(D0, 0x80000);
    if (cc_cs()) GOTO(0x11F336);
AT(0x11F306)
    A1 = A0;
AT(0x11F308)
    cmp_l(A1, D5);
    if (cc_eq()) GOTO(0x11F31E);
AT(0x11F30C)
    cmp_b(mem_read8(predec(A1, 1)), 0x39);
AT(0x11F310)
    if (cc_ne()) GOTO(0x11F318);
AT(0x11F312)
    mem_write8(A1, test_b(0x30));
    LOOP(0x11F308);
AT(0x11F318)
    mem_write8(A1, add_b(mem_read8(A1), 1));
    GOTO(0x11F336);
AT(0x11F31E)
    mem_write8(A1, add_b(mem_read8(A1), 1));
    mem_write8(postinc(A0, 1), test_b(0x30));
    GOTO(0x11F334);
AT(0x11F326)
    set_w(D6, add_w(D6, 1));
    mem_write8(postinc(A0, 1), test_b(0x31));
    mem_write8(postinc(A0, 1), test_b(0x30));
    LOOP(0x11F2F2);
AT(0x11F334)
    set_w(D6, add_w(D6, 1));
AT(0x11F336)
    mem_write8(A0, test_b(0));
    set_w(D0, test_w(D6));
    ext_l(D0);
    cpu_set_ccr(pop16());
    movem_pop_l(A7, reglist("d2-d7/a0-a1"));
    RTS();
}
