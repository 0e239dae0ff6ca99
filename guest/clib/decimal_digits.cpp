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
// 0.d1d2... x 10^E, and returns D0 = E with N set for a negative value.
//
// The magnitude v is scaled into [1, 10) with two tables of doubles in the
// module (read only): table A, centred at 0x11F3E4, holds 10^(16 j) for j =
// -20..20, table B, centred at 0x11F514, 10^j for j = -17..17. An estimate
// of the entry from the binary exponent (x 1233 / 65536, log10 2 / 16; then
// x 19728 / 65536) is corrected an entry at a time until the entry is at or
// below v and the next one above it; the searches stop at the tables' ends,
// which no finite double reaches (an exponent field of 2047, scaled as
// 0x7FF00000:0, ends there too). v is multiplied by the opposite entry
// (func_11fb16). D6 gathers the decimal exponent, D4 the index.
//
// n = min(most digits, E + digits after the point) digits follow, each the
// integral part of v (bits 20-23 of the high long) before the fraction is
// multiplied by ten; the rest rounds half up, a carry past the first digit
// putting a 1 in front (one digit more, E + 1). With n = 0 only a value of
// at least one half of the first place writes something: the digit 1, E + 1.
// A first digit of 10 (v rounded up to 10.0 by the scaling) is written as 1
// and 0, E + 1.
#define FUNC_11F188_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F188, 4, ESTIMATED)    /* save D3-D7/A0-A1, status 0, clear the sign; it was clear -> 0x11F196 */ \
    ENTRY(0x11F194, 1, ESTIMATED)    /* negative: status N */ \
    ENTRY(0x11F196, 4, ESTIMATED)    /* push the status and the count word; not zero -> 0x11F1AC */ \
    ENTRY(0x11F1A0, 4, ESTIMATED)    /* zero: mantissa 0, exponent 0 -> 0x11F2A2 */ \
    ENTRY(0x11F1AC, 3, ESTIMATED)    /* e = field - 1023; not 1024 -> 0x11F1BA */ \
    ENTRY(0x11F1B2, 2, ESTIMATED)    /* field 2047: 0x7FF00000:0 */ \
    ENTRY(0x11F1BA, 2, ESTIMATED)    /* i = e x 1233 / 65536 to D4, A1 = table A's entry i */ \
    ENTRY(0x11F1C6, 2, ESTIMATED)    /* at entry -20 -> 0x11F1DA */ \
    ENTRY(0x11F1CC, 2, ESTIMATED)    /* v above A[i] -> 0x11F1DA */ \
    ENTRY(0x11F1CE, 1, ESTIMATED)    /* below -> 0x11F1D8 */ \
    ENTRY(0x11F1D4, 2, ESTIMATED)    /* low longs: not below -> 0x11F1DA */ \
    ENTRY(0x11F1D8, 3, ESTIMATED)    /* one entry down -> 0x11F1C6 */ \
    ENTRY(0x11F1DA, 2, ESTIMATED)    /* at entry 19 -> 0x11F1EE */ \
    ENTRY(0x11F1E0, 2, ESTIMATED)    /* v below A[i+1] -> 0x11F1EE */ \
    ENTRY(0x11F1E2, 1, ESTIMATED)    /* above -> 0x11F1EC */ \
    ENTRY(0x11F1E8, 2, ESTIMATED)    /* low longs: below -> 0x11F1EE */ \
    ENTRY(0x11F1EC, 3, ESTIMATED)    /* one entry up -> 0x11F1DA */ \
    ENTRY(0x11F1EE, 3, ESTIMATED)    /* D6 = 0; i negative -> 0x11F200 */ \
    ENTRY(0x11F1F0, 4, ESTIMATED)    /* i = 0 -> 0x11F222 */ \
    ENTRY(0x11F1FC, 1, ESTIMATED)    /* D6 = 16 i, A1 = A[-i] -> 0x11F21C */ \
    ENTRY(0x11F200, 2, ESTIMATED)    /* D6 = 16 (i + 1), A1 = A[-i-1]; that is entry 0 -> 0x11F222 */ \
    ENTRY(0x11F21C, 2, ESTIMATED)    /* v x the entry: call 0x11FB16 */ \
    ENTRY(0x11F222, 4, ESTIMATED)    /* k = (f x 19728 - 1023 x 19728) / 65536 to D4, A1 = table B's entry k */ \
    ENTRY(0x11F224, 2, ESTIMATED)    /* at entry -17 -> 0x11F238 */ \
    ENTRY(0x11F22A, 2, ESTIMATED)    /* v above B[k] -> 0x11F238 */ \
    ENTRY(0x11F22E, 1, ESTIMATED)    /* below -> 0x11F236 */ \
    ENTRY(0x11F230, 2, ESTIMATED)    /* low longs: not below -> 0x11F238 */ \
    ENTRY(0x11F236, 3, ESTIMATED)    /* one entry down -> 0x11F224 */ \
    ENTRY(0x11F238, 2, ESTIMATED)    /* at entry 16 -> 0x11F26E */ \
    ENTRY(0x11F23E, 2, ESTIMATED)    /* v below B[k+1] -> 0x11F26E */ \
    ENTRY(0x11F242, 1, ESTIMATED)    /* above -> 0x11F26A */ \
    ENTRY(0x11F254, 2, ESTIMATED)    /* low longs: below -> 0x11F26E */ \
    ENTRY(0x11F26A, 3, ESTIMATED)    /* one entry up -> 0x11F238 */ \
    ENTRY(0x11F26E, 2, ESTIMATED)    /* k = 0 -> 0x11F282 */ \
    ENTRY(0x11F272, 8, ESTIMATED)    /* D6 + k, v x B[-k]: call 0x11FB16 */ \
    ENTRY(0x11F282, 4, ESTIMATED)    /* binary exponent b (0-3) to D7, the mantissa with its hidden bit */ \
    ENTRY(0x11F290, 2, ESTIMATED)    /* b done -> 0x11F2A2 */ \
    ENTRY(0x11F296, 3, ESTIMATED)    /* mantissa up one place -> 0x11F290 */ \
    ENTRY(0x11F2A2, 6, ESTIMATED)    /* E = D6 + 1; n = min(low word, E + high word) to D4 */ \
    ENTRY(0x11F2A4, 1, ESTIMATED)    /* low word the smaller -> 0x11F2AC */ \
    BLOCK(0x11F2A6, 1, CHOSEN)       /* n = E + high word */ \
    ENTRY(0x11F2AC, 2, ESTIMATED)    /* n above 0 -> 0x11F2CC */ \
    ENTRY(0x11F2B6, 1, ESTIMATED)    /* below 0 -> 0x11F336 */ \
    ENTRY(0x11F2C2, 2, ESTIMATED)    /* n = 0: below one half of the first place -> 0x11F336 */ \
    ENTRY(0x11F2C6, 3, ESTIMATED)    /* the digit 1, E + 1 -> 0x11F336 */ \
    ENTRY(0x11F2CC, 6, ESTIMATED)    /* count n - 1, A1 = the first digit; the first digit not 10 -> 0x11F2F2 */ \
    ENTRY(0x11F2CE, 4, ESTIMATED)    /* 10: the digit 1, E + 1, the digit 0 follows -> 0x11F2F2 */ \
    ENTRY(0x11F2D2, 10, ESTIMATED)   /* the fraction x 10: x 2 kept in D2:D3, x 8, the sum */ \
    ENTRY(0x11F2F2, 7, ESTIMATED)    /* store the digit (bits 20-23), clear it; count down -> 0x11F2D2 */ \
    ENTRY(0x11F2FC, 2, ESTIMATED)    /* the rest below one half -> 0x11F336 */ \
    ENTRY(0x11F308, 1, ESTIMATED)    /* from the last digit */ \
    ENTRY(0x11F310, 2, ESTIMATED)    /* past the first digit -> 0x11F334 */ \
    ENTRY(0x11F318, 3, ESTIMATED)    /* the digit before is not 9 -> 0x11F326 */ \
    ENTRY(0x11F31E, 2, ESTIMATED)    /* 9 becomes 0 -> 0x11F310 */ \
    ENTRY(0x11F326, 2, ESTIMATED)    /* the digit + 1 -> 0x11F336 */ \
    ENTRY(0x11F334, 3, ESTIMATED)    /* all were 9: 1 in front, a 0 more at the end, E + 1 */ \
    ENTRY(0x11F336, 3, ESTIMATED)    /* the zero byte, D0 = E, pop, status to CCR, restore, return */
GUEST_FUNCTION(func_11f188, FUNC_11F188_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F188_BLOCKS);
AT(0x11F188)
    movem_push_l(A7, reglist("d3-d7/a0-a1"));
    D5 = 0;
    D0 = bclr(D0, 31);
    if (cc_eq()) GOTO(0x11F196);
AT(0x11F194)
    D5 = 8;
AT(0x11F196)
    push32(D5);
    push32(D2);
    test_l(D0);
    if (cc_ne()) GOTO(0x11F1AC);
AT(0x11F1A0)
    D0 = 0;
    D1 = 0;
    D6 = 0;
    GOTO(0x11F2A2);
AT(0x11F1AC)
    D7 = D0;
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    set_w(D7, sub_w(D7, 1023));
    cmp_w(D7, 1024);
    if (cc_ne()) GOTO(0x11F1BA);
AT(0x11F1B2)
    D0 = 0x7FF00000;
    D1 = 0;
AT(0x11F1BA)
    D7 = muls_w(D7, 1233);
    swap(D7);
    ext_l(D7);
    D4 = D7;
    A1 = 0x11F3E4;
    D7 = lsl_l(D7, 3);
    A1 += D7;
AT(0x11F1C6)
    cmp_w(D4, static_cast<u32>(-20));
    if (cc_le()) GOTO(0x11F1DA);
AT(0x11F1CC)
    cmp_l(D0, mem_read32(A1));
    if (cc_hi()) GOTO(0x11F1DA);
AT(0x11F1CE)
    if (cc_cs()) GOTO(0x11F1D8);
AT(0x11F1D4)
    cmp_l(D1, mem_read32(A1 + 4));
    if (cc_cc()) GOTO(0x11F1DA);
AT(0x11F1D8)
    set_w(D4, D4 - 1);
    A1 -= 8;
    LOOP(0x11F1C6);
AT(0x11F1DA)
    cmp_w(D4, 19);
    if (cc_ge()) GOTO(0x11F1EE);
AT(0x11F1E0)
    cmp_l(D0, mem_read32(A1 + 8));
    if (cc_cs()) GOTO(0x11F1EE);
AT(0x11F1E2)
    if (cc_hi()) GOTO(0x11F1EC);
AT(0x11F1E8)
    cmp_l(D1, mem_read32(A1 + 12));
    if (cc_cs()) GOTO(0x11F1EE);
AT(0x11F1EC)
    set_w(D4, D4 + 1);
    A1 += 8;
    LOOP(0x11F1DA);
AT(0x11F1EE)
    D6 = 0;
    test_w(D4);
    if (cc_mi()) GOTO(0x11F200);
AT(0x11F1F0)
    if (cc_eq()) GOTO(0x11F222);
AT(0x11F1FC)
    set_w(D6, D4);
    set_w(D6, lsl_w(D6, 4));
    D7 = D4;
    D7 = neg_l(D7);
    D7 = lsl_l(D7, 3);
    GOTO(0x11F21C);
AT(0x11F200)
    set_w(D6, D4 + 1);
    set_w(D6, lsl_w(D6, 4));
    D7 = D4;
    D7 = ~D7;
    D7 = lsl_l(D7, 3);
    if (cc_eq()) GOTO(0x11F222);
AT(0x11F21C)
    A1 = 0x11F3E4;
    A1 += D7;
    D2 = mem_read32(A1);
    D3 = mem_read32(A1 + 4);
    CALL(func_11fb16, 0x11F222);
AT(0x11F222)
    D7 = D0;
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    D7 = mulu_w(D7, 19728);
    D7 = sub_l(D7, 20181744);
    swap(D7);
    ext_l(D7);
    D4 = D7;
    A1 = 0x11F514;
    D7 = lsl_l(D7, 3);
    A1 += D7;
AT(0x11F224)
    cmp_w(D4, static_cast<u32>(-17));
    if (cc_le()) GOTO(0x11F238);
AT(0x11F22A)
    cmp_l(D0, mem_read32(A1));
    if (cc_hi()) GOTO(0x11F238);
AT(0x11F22E)
    if (cc_cs()) GOTO(0x11F236);
AT(0x11F230)
    cmp_l(D1, mem_read32(A1 + 4));
    if (cc_cc()) GOTO(0x11F238);
AT(0x11F236)
    set_w(D4, D4 - 1);
    A1 -= 8;
    LOOP(0x11F224);
AT(0x11F238)
    cmp_w(D4, 16);
    if (cc_ge()) GOTO(0x11F26E);
AT(0x11F23E)
    cmp_l(D0, mem_read32(A1 + 8));
    if (cc_cs()) GOTO(0x11F26E);
AT(0x11F242)
    if (cc_hi()) GOTO(0x11F26A);
AT(0x11F254)
    cmp_l(D1, mem_read32(A1 + 12));
    if (cc_cs()) GOTO(0x11F26E);
AT(0x11F26A)
    set_w(D4, D4 + 1);
    A1 += 8;
    LOOP(0x11F238);
AT(0x11F26E)
    test_w(D4);
    if (cc_eq()) GOTO(0x11F282);
AT(0x11F272)
    set_w(D6, D6 + D4);
    D7 = D4;
    D7 = neg_l(D7);
    D7 = lsl_l(D7, 3);
    A1 = 0x11F514;
    A1 += D7;
    D2 = mem_read32(A1);
    D3 = mem_read32(A1 + 4); CALL(func_11fb16, 0x11F282);
AT(0x11F282)
    D7 = D0;
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    set_w(D7, D7 - 1023);
    D0 &= 0xFFFFF;
    D0 = bset(D0, 20);
AT(0x11F290)
    set_w(D7, sub_w(D7, 1));
    if (cc_mi()) GOTO(0x11F2A2);
AT(0x11F296)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    LOOP(0x11F290);
AT(0x11F2A2)
    set_w(D6, D6 + 1);
    D2 = mem_read32(A7);
    D4 = D2;
    swap(D2);
    set_w(D2, D2 + D6);
    cmp_w(D4, D2);
AT(0x11F2A4)
    if (cc_le()) GOTO(0x11F2AC);
AT(0x11F2A6)
    set_w(D4, D2);
AT(0x11F2AC)
    test_w(D4);
    if (cc_gt()) GOTO(0x11F2CC);
AT(0x11F2B6)
    if (cc_mi()) GOTO(0x11F336);
AT(0x11F2C2)
    cmp_l(D0, 0x500000);
    if (cc_cs()) GOTO(0x11F336);
AT(0x11F2C6)
    mem_write8(postinc(A0, 1), 0x31);
    set_w(D6, D6 + 1);
    GOTO(0x11F336);
AT(0x11F2CC)
    set_w(D4, D4 - 1);
    A1 = A0;
    D7 = D0;
    swap(D7);
    cmp_w(D7, 0xA0);
    if (cc_cs()) GOTO(0x11F2F2);
AT(0x11F2CE)
    mem_write8(postinc(A0, 1), 0x31);
    set_w(D6, D6 + 1);
    D0 &= 0xFFFFF;
    GOTO(0x11F2F2);
AT(0x11F2D2)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D2 = D0;
    D3 = D1;
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    D1 = add_l(D1, D3);
    D0 = addx_l(D0, D2);
AT(0x11F2F2)
    D7 = D0;
    swap(D7);
    set_w(D7, lsr_w(D7, 4));
    set_b(D7, D7 + 0x30);
    mem_write8(postinc(A0, 1), D7);
    D0 &= 0xFFFFF;
    if (dbra(D4)) LOOP(0x11F2D2);
AT(0x11F2FC)
    cmp_l(D0, 0x80000);
    if (cc_cs()) GOTO(0x11F336);
AT(0x11F308)
    D7 = A0;
AT(0x11F310)
    cmp_l(D7, A1);
    if (cc_eq()) GOTO(0x11F334);
AT(0x11F318)
    D7 -= 1;
    cmp_b(mem_read8(D7), 0x39);
    if (cc_ne()) GOTO(0x11F326);
AT(0x11F31E)
    mem_write8(D7, 0x30);
    LOOP(0x11F310);
AT(0x11F326)
    mem_write8(D7, mem_read8(D7) + 1);
    GOTO(0x11F336);
AT(0x11F334)
    mem_write8(D7, 0x31);
    mem_write8(postinc(A0, 1), test_b(0x30));
    set_w(D6, D6 + 1);
AT(0x11F336)
    mem_write8(A0, 0);
    D0 = sext_w(D6);
    D2 = pop32();
    D1 = pop32();
    cpu_set_ccr(D1);
    movem_pop_l(A7, reglist("d3-d7/a0-a1"));
    RTS();
}
