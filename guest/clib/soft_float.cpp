// The C library's software floating point: double-precision add, subtract,
// multiply, divide, compare, sign change, increment and decrement, and the
// unpack, pack and normalise-and-round routines they share with the
// conversions (conversions.cpp).
//
// A double travels in two registers, the high long first: D0:D1 is the
// result and first operand, D2:D3 the second. The high long holds the sign
// (bit 31), an 11-bit exponent field biased by 1023 and the top 20 fraction
// bits. The library knows no special values: every non-zero operand has its
// hidden bit, so a field of 0 is 2^-1023 x 1.f and a field of 2047 is
// 2^1024 x 1.f. A zero result is always +0.0; a result out of range ends in
// TRAPV with V set.
//
// Inside the routines a mantissa is a 53-bit integer (hidden bit at bit 20
// of the high long) with a 32-bit rounding word below it; the rounding is to
// nearest, ties to even, decided on the rounding word alone (bits below it
// are never seen). Status bits gather in D5 (8 N, 4 Z, 2 V, 1 C) and are
// moved to the condition codes just before the TRAPV.
#include <cstring>

#include "guest/guest_function.h"

// TST.L of a double's high long, where a negative zero (high long
// 0x80000000) counts as zero and is made +0.0 first, so that -0.0 + -0.0
// and -0.0 - 0.0 give +0.0 like every other zero sum.
static inline void test_zero_high(u32& high) {
    if (high == 0x80000000u) high = 0;
    test_l(high);
}

// ---------------------------------------------------------------------------
// Add and subtract
// ---------------------------------------------------------------------------

// func_11f6f8: the front end. Subtract flips the sign of b and goes on as
// add; a zero operand returns the other one.
#define FUNC_11F6F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F6F8, 2)  /* subtract: b zero -> 0x11F700 */ \
    ENTRY(0x11F6FC, 1)  /* flip the sign of b */ \
    ENTRY(0x11F700, 2)  /* add: b not zero -> 0x11F708 */ \
    ENTRY(0x11F704, 2)  /* return a, tested */ \
    ENTRY(0x11F708, 2)  /* a not zero -> the body 0x11F714 */ \
    ENTRY(0x11F70C, 4)  /* D0:D1 = b, tested; return */
GUEST_FUNCTION(func_11f6f8, FUNC_11F6F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F6F8_BLOCKS);
AT(0x11F6F8)
    test_zero_high(D2);
    if (cc_eq()) GOTO(0x11F700);
AT(0x11F6FC)
    D2 = bchg(D2, 31);
AT(0x11F700)
    test_zero_high(D2);
    if (cc_ne()) GOTO(0x11F708);
AT(0x11F704)
    test_zero_high(D0);
    RTS();
AT(0x11F708)
    test_zero_high(D0);
    if (cc_ne()) JUMP(func_11f714);
AT(0x11F70C)
    D0 = D2;
    D1 = D3;
    test_l(D0);
    RTS();
}

// func_11f714: the add body. The high words of both operands are split
// into the exponent field with the sign (D7, D6) and the top fraction bits
// with the hidden bit (D0, D2); D7 keeps a's field, then its exponent, D4
// the difference, then the result sign; the second operand is shifted right
// across D2:D3:D6 (arithmetically, both mantissas being two's complement),
// the 96-bit sum is normalised and rounded by 0x11F81C and packed.
#define FUNC_11F714_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F714, 17) /* save D4-D7, split both high words, hidden bits, D5 = 0; a positive -> 0x11F740 */ \
    ENTRY(0x11F73C, 2)  /* negate a's mantissa */ \
    ENTRY(0x11F740, 2)  /* b's field x 32; b positive -> 0x11F748 */ \
    ENTRY(0x11F744, 2)  /* negate b's mantissa */ \
    ENTRY(0x11F748, 8)  /* the fields, D4 = ea - eb, unbias a, D6 = 0; equal -> 0x11F7C6 */ \
    ENTRY(0x11F75C, 1)  /* a has the larger exponent -> 0x11F766 */ \
    ENTRY(0x11F75E, 4)  /* exchange the operands, D4 = eb - ea, D7 = eb */ \
    ENTRY(0x11F766, 3)  /* D6 = 0; difference at most 54 -> 0x11F782 */ \
    ENTRY(0x11F76E, 3)  /* b too small: D4 = 0; a positive -> 0x11F77E */ \
    ENTRY(0x11F778, 3)  /* negate back, the sign (X) into D4 */ \
    ENTRY(0x11F77E, 1)  /* -> pack 0x11F800 */ \
    ENTRY(0x11F782, 2)  /* difference below 32 -> 0x11F796 */ \
    ENTRY(0x11F788, 6)  /* shift right by 32, sign fill; nothing left -> 0x11F7CA */ \
    ENTRY(0x11F796, 2)  /* below 16 -> 0x11F7AC */ \
    ENTRY(0x11F79C, 7)  /* shift right by 16 */ \
    ENTRY(0x11F7AC, 2)  /* below 8 -> 0x11F7C6 */ \
    ENTRY(0x11F7B2, 7)  /* shift right by 8 -> 0x11F7C6 */ \
    ENTRY(0x11F7C0, 3)  /* shift right by one */ \
    ENTRY(0x11F7C6, 1)  /* count down -> 0x11F7C0 */ \
    ENTRY(0x11F7CA, 1)  /* add the low longs */ \
    ENTRY(0x11F7CC, 1)  /* add the high longs with the carry */ \
    ENTRY(0x11F7CE, 4)  /* rounding word to D2, D4 = 0; sum positive -> 0x11F7E8 */ \
    ENTRY(0x11F7D6, 4)  /* negate the 96-bit sum, D4 = 1 */ \
    ENTRY(0x11F7E2, 3)  /* D4 = the sign; high long not zero -> 0x11F7FE */ \
    ENTRY(0x11F7E8, 2)  /* high long not zero -> 0x11F7FE */ \
    ENTRY(0x11F7EC, 2)  /* move up by 32 bits ... */ \
    ENTRY(0x11F7F0, 2)  /* ... exponent - 32, what is left ... */ \
    ENTRY(0x11F7F6, 2)  /* ... tested; nothing left -> 0x11F80E */ \
    ENTRY(0x11F7FC, 1)  /* -> 0x11F7E8 */ \
    ENTRY(0x11F7FE, 1)  /* call 0x11F81C */ \
    ENTRY(0x11F800, 1)  /* call the double pack */ \
    ENTRY(0x11F804, 2)  /* D0 not negative -> 0x11F80C */ \
    ENTRY(0x11F808, 1)  /* N */ \
    ENTRY(0x11F80C, 1)  /* D0 not zero -> 0x11F812 */ \
    ENTRY(0x11F80E, 1)  /* Z */ \
    ENTRY(0x11F812, 4)  /* status to CCR, restore, TRAPV, return */
GUEST_FUNCTION(func_11f714, FUNC_11F714_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F714_BLOCKS);
AT(0x11F714)
    movem_push_l(A7, reglist("d4-d7"));
    swap(D0);  // a's sign, field and top four fraction bits in the low word
    set_w(D7, D0);
    set_w(D7, D7 & 0xFFF0);
    set_w(D0, D0 ^ D7);
    swap(D2);
    set_w(D6, D2);
    set_w(D6, D6 & 0xFFF0);
    set_w(D2, D2 ^ D6);
    D4 = 16;  // the hidden bits
    set_w(D0, D0 | D4);
    set_w(D2, D2 | D4);
    swap(D0);
    swap(D2);
    D5 = 0;
    set_w(D7, asr_w(D7, 4));  // a's sign and field; N = the sign
    if (cc_pl()) GOTO(0x11F740);
AT(0x11F73C)
    D1 = neg_l(D1);
    D0 = negx_l(D0);
AT(0x11F740)
    set_w(D6, add_w(D6, D6));  // b's field x 32; C = b's sign
    if (cc_cc()) GOTO(0x11F748);
AT(0x11F744)
    D3 = neg_l(D3);
    D2 = negx_l(D2);
AT(0x11F748)
    set_w(D7, D7 & 0x7FF);
    set_w(D6, D6 >> 5 & 0x7FF);
    set_w(D4, D7);
    set_w(D4, D4 - D6);
    set_w(D7, D7 - 1023);
    D6 = 0;
    ext_l(D4);
    if (cc_eq()) GOTO(0x11F7C6);
AT(0x11F75C)
    if (cc_pl()) GOTO(0x11F766);
AT(0x11F75E)
    D4 = neg_l(D4);
    set_w(D7, D7 + D4);
    exg(D0, D2);
    exg(D1, D3);
AT(0x11F766)
    D6 = 0;
    cmp_w(D4, 54);
    if (cc_le()) GOTO(0x11F782);
AT(0x11F76E)
    D4 = 0;
    test_l(D0);
    if (cc_pl()) GOTO(0x11F77E);
AT(0x11F778)
    D1 = neg_l(D1);
    D0 = negx_l(D0);  // X = 1: the operand is not zero
    D4 = roxr_l(D4, 1);
AT(0x11F77E)
    GOTO(0x11F800);
AT(0x11F782)
    cmp_w(D4, 32);
    if (cc_lt()) GOTO(0x11F796);
AT(0x11F788)
    D6 = D3;
    D3 = D2;
    D2 = add_l(D2, D2);
    D2 = subx_l(D2, D2);
    set_w(D4, sub_w(D4, 32));
    if (cc_eq()) GOTO(0x11F7CA);
AT(0x11F796)
    cmp_w(D4, 16);
    if (cc_lt()) GOTO(0x11F7AC);
AT(0x11F79C)
    set_w(D6, D3);
    swap(D6);
    set_w(D3, D2);
    swap(D3);
    swap(D2);
    ext_l(D2);
    set_w(D4, D4 - 16);
AT(0x11F7AC)
    cmp_w(D4, 8);
    if (cc_lt()) GOTO(0x11F7C6);
AT(0x11F7B2)
    set_b(D6, D3);
    D6 = ror_l(D6, 8);
    set_b(D3, D2);
    D3 = ror_l(D3, 8);
    D2 = asr_l(D2, 8);
    set_w(D4, D4 - 8);
    GOTO(0x11F7C6);
AT(0x11F7C0)
    D2 = asr_l(D2, 1);
    D3 = roxr_l(D3, 1);
    D6 = roxr_l(D6, 1);
AT(0x11F7C6)
    if (dbra(D4)) LOOP(0x11F7C0);
AT(0x11F7CA)
    D1 = add_l(D1, D3);
AT(0x11F7CC)
    D0 = addx_l(D0, D2);
AT(0x11F7CE)
    D2 = D6;
    D4 = 0;
    test_l(D0);
    if (cc_pl()) GOTO(0x11F7E8);
AT(0x11F7D6)
    D2 = neg_l(D2);
    D1 = negx_l(D1);
    D0 = negx_l(D0);
    D4 = 1;
AT(0x11F7E2)
    D4 = ror_l(D4, 1);
    test_l(D0);
    if (cc_ne()) GOTO(0x11F7FE);
AT(0x11F7E8)
    test_l(D0);
    if (cc_ne()) GOTO(0x11F7FE);
AT(0x11F7EC)
    exg(D0, D1);  // D0 is zero: D0 = D1, D1 = D2, D2 = 0
    exg(D1, D2);
AT(0x11F7F0)
    set_w(D7, D7 - 32);
    D6 = D0;
AT(0x11F7F6)
    D6 = test_l(D6 | D1);
    if (cc_eq()) GOTO(0x11F80E);
AT(0x11F7FC)
    LOOP(0x11F7E8);
AT(0x11F7FE)
    CALL(func_11f81c, 0x11F800);
AT(0x11F800)
    CALL(func_12017a, 0x11F804);
AT(0x11F804)
    test_l(D0);
    if (cc_pl()) GOTO(0x11F80C);
AT(0x11F808)
    set_b(D5, test_b(D5 | 8));
AT(0x11F80C)
    if (cc_ne()) GOTO(0x11F812);
AT(0x11F80E)
    set_b(D5, test_b(D5 | 4));
AT(0x11F812)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d4-d7"));
    TRAPV(0x11F818);
    RTS();
}

// func_11f81c: normalise and round for the add. D0:D1 the mantissa, D2 the
// rounding word, D7 the exponent word; one bit per step.
#define FUNC_11F81C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F81C, 2)  /* D0 not zero -> 0x11F82C */ \
    ENTRY(0x11F820, 2)  /* D1 not zero -> 0x11F82C */ \
    ENTRY(0x11F824, 2)  /* D2 not zero -> 0x11F82C */ \
    ENTRY(0x11F828, 2)  /* all zero: D7 = 0 (Z), return */ \
    ENTRY(0x11F82C, 2)  /* D0 below 0x200000 -> 0x11F83E */ \
    ENTRY(0x11F834, 5)  /* shift right by one, exponent + 1 -> 0x11F81C */ \
    ENTRY(0x11F83E, 2)  /* D0 at least 0x100000 -> 0x11F850 */ \
    ENTRY(0x11F846, 5)  /* shift left by one, exponent - 1 -> 0x11F83E */ \
    ENTRY(0x11F850, 2)  /* rounding word below one half -> 0x11F876 */ \
    ENTRY(0x11F854, 2)  /* round up; no carry -> 0x11F86A */ \
    ENTRY(0x11F858, 3)  /* carry into D0; below 0x200000 -> 0x11F86A */ \
    ENTRY(0x11F862, 4)  /* shift right by one, exponent + 1 -> 0x11F876 */ \
    ENTRY(0x11F86A, 2)  /* not a tie -> 0x11F876 */ \
    ENTRY(0x11F872, 1)  /* a tie: clear bit 0 */ \
    ENTRY(0x11F876, 2)  /* clear Z, return */
GUEST_FUNCTION(func_11f81c, FUNC_11F81C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F81C_BLOCKS);
AT(0x11F81C)
    test_l(D0);
    if (cc_ne()) GOTO(0x11F82C);
AT(0x11F820)
    test_l(D1);
    if (cc_ne()) GOTO(0x11F82C);
AT(0x11F824)
    test_l(D2);
    if (cc_ne()) GOTO(0x11F82C);
AT(0x11F828)
    D7 = test_l(0);
    RTS();
AT(0x11F82C)
    cmp_l(D0, 0x200000);
    if (cc_cs()) GOTO(0x11F83E);
AT(0x11F834)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    D2 = roxr_l(D2, 1);
    set_w(D7, add_w(D7, 1));
    LOOP(0x11F81C);
AT(0x11F83E)
    cmp_l(D0, 0x100000);
    if (cc_cc()) GOTO(0x11F850);
AT(0x11F846)
    D2 = lsl_l(D2, 1);
    D1 = roxl_l(D1, 1);
    D0 = roxl_l(D0, 1);
    set_w(D7, sub_w(D7, 1));
    LOOP(0x11F83E);
AT(0x11F850)
    test_l(D2);
    if (cc_pl()) GOTO(0x11F876);
AT(0x11F854)
    D1 = add_l(D1, 1);
    if (cc_cc()) GOTO(0x11F86A);
AT(0x11F858)
    D0 = add_l(D0, 1);
    cmp_l(D0, 0x200000);
    if (cc_cs()) GOTO(0x11F86A);
AT(0x11F862)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    set_w(D7, add_w(D7, 1));
    GOTO(0x11F876);
AT(0x11F86A)
    cmp_l(D2, 0x80000000u);
    if (cc_ne()) GOTO(0x11F876);
AT(0x11F872)
    D1 = bclr(D1, 0);
AT(0x11F876)
    g_cpu.z = 0;
    RTS();
}

// ---------------------------------------------------------------------------
// Unpack and pack
// ---------------------------------------------------------------------------

// func_12010e: unpack a single in D0. A zero (the high long shifted left by
// one) leaves D0 and D1, sets D7 = 0 and Z only. Otherwise D7 = the unbiased
// exponent (32-bit), D0 = the mantissa with its hidden bit (bit 23), the
// sign cleared; a negative operand flips bit 31 of D4 and sets N only. X and
// C are always clear. The double unpack (func_12012a) shares the tail from
// 0x120144 on.
#define FUNC_12010E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x12010E, 3)  /* D7 = D0 shifted left by one; zero -> 0x12015A */ \
    ENTRY(0x120114, 7)  /* exponent to D7, mantissa with hidden bit -> 0x120144 */ \
    ENTRY(0x120144, 2)  /* clear the sign; it was clear -> 0x120154 */ \
    ENTRY(0x12014A, 3)  /* flip the sign in D4, CCR = N, return */ \
    ENTRY(0x120154, 2)  /* CCR = 0, return */ \
    ENTRY(0x12015A, 2)  /* CCR = Z, return */
GUEST_FUNCTION(func_12010e, FUNC_12010E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_12010E_BLOCKS);
AT(0x12010E)
    D7 = test_l(D0);
    D7 = add_l(D7, D7);
    if (cc_eq()) GOTO(0x12015A);
AT(0x120114)
    swap(D7);
    set_w(D7, lsr_w(D7, 8));
    set_w(D7, sub_w(D7, 127));
    ext_l(D7);
    D0 = test_l(D0 & 0x807FFFFF);
    D0 = bset(D0, 23);
    GOTO(0x120144);
AT(0x120144)
    D0 = bclr(D0, 31);
    if (cc_eq()) GOTO(0x120154);
AT(0x12014A)
    D4 = bchg(D4, 31);
    cpu_set_ccr(0x08);
    RTS();
AT(0x120154)
    cpu_set_ccr(0);
    RTS();
AT(0x12015A)
    cpu_set_ccr(0x04);
    RTS();
}

// func_12012a: unpack a double in D0 (D1 untouched), as func_12010e: hidden
// bit 20, bias 1023.
#define FUNC_12012A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x12012A, 3)  /* D7 = D0 shifted left by one; zero -> 0x12015A */ \
    ENTRY(0x120130, 6)  /* exponent to D7, mantissa with hidden bit; on at 0x120144 */
GUEST_FUNCTION(func_12012a, FUNC_12012A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_12012A_BLOCKS);
AT(0x12012A)
    D7 = test_l(D0);
    D7 = add_l(D7, D7);
    if (cc_eq()) JUMP_AT(func_12010e, 0x12015A);
AT(0x120130)
    swap(D7);
    set_w(D7, lsr_w(D7, 5));
    set_w(D7, sub_w(D7, 1023));
    ext_l(D7);
    D0 = test_l(D0 & 0x800FFFFF);
    D0 = bset(D0, 20);
    JUMP_AT(func_12010e, 0x120144);
}

// func_120160: pack a single: D0 the mantissa with its hidden bit, D7 the
// unbiased exponent (low word), D4 the sign (bit 31 only). A mantissa whose
// hidden bit is clear comes back as it is (zero). D2 holds the field's
// limit (low word), D3 the high long of infinity with the field's position
// in its low five bits (a shift count takes the register modulo 64). Below
// the range: D0:D1 = 0, D5 gets Z and V; at or above it: D0 = infinity with
// the sign, D1 = 0, D5 gets V. The double pack (func_12017a) shares
// everything from 0x120192.
#define FUNC_120160_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120160, 3)  /* save D2-D3, clear the hidden bit; it was clear -> 0x1201BC */ \
    ENTRY(0x12016A, 4)  /* bias 127, limit 255, infinity and position 23 -> 0x120192 */ \
    ENTRY(0x120192, 2)  /* biased exponent above 0 -> 0x12019E */ \
    ENTRY(0x120196, 3)  /* underflow: D0 = 0, Z -> 0x1201AA */ \
    ENTRY(0x12019E, 2)  /* below the limit -> 0x1201B2 */ \
    ENTRY(0x1201A2, 3)  /* overflow: D0 = infinity with the sign */ \
    ENTRY(0x1201AA, 3)  /* D1 = 0, V -> 0x1201BC */ \
    ENTRY(0x1201B2, 5)  /* the exponent field and the sign into D0 */ \
    ENTRY(0x1201BC, 2)  /* restore D2-D3, return */
GUEST_FUNCTION(func_120160, FUNC_120160_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120160_BLOCKS);
AT(0x120160)
    movem_push_l(A7, reglist("d2-d3"));
    D0 = bclr(D0, 23);
    if (cc_eq()) GOTO(0x1201BC);
AT(0x12016A)
    set_w(D7, add_w(D7, 127));
    set_w(D2, test_w(255));
    D3 = test_l(0x7F800000u + 23);
    GOTO(0x120192);
AT(0x120192)
    test_w(D7);
    if (cc_gt()) GOTO(0x12019E);
AT(0x120196)
    D0 = test_l(0);
    set_b(D5, test_b(D5 | 4));
    GOTO(0x1201AA);
AT(0x12019E)
    cmp_w(D7, D2);
    if (cc_cs()) GOTO(0x1201B2);
AT(0x1201A2)
    D0 = test_l(D3);
    set_w(D0, test_w(D0 & 0xFFE0));
    D0 = test_l(D0 | D4);
AT(0x1201AA)
    D1 = test_l(0);
    set_b(D5, test_b(D5 | 2));
    GOTO(0x1201BC);
AT(0x1201B2)
    D2 = test_l(0);
    set_w(D2, test_w(D7));
    D2 = lsl_l(D2, D3);
    D0 = test_l(D0 | D2);
    D0 = test_l(D0 | D4);
AT(0x1201BC)
    movem_pop_l(A7, reglist("d2-d3"));
    RTS();
}

// func_12017a: pack a double (hidden bit 20, bias 1023, limit 2047), D1
// the low mantissa long.
#define FUNC_12017A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x12017A, 3)  /* save D2-D3, clear the hidden bit; it was clear -> 0x1201BC */ \
    ENTRY(0x120184, 3)  /* bias 1023, limit 2047, infinity and position 20; on at 0x120192 */
GUEST_FUNCTION(func_12017a, FUNC_12017A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_12017A_BLOCKS);
AT(0x12017A)
    movem_push_l(A7, reglist("d2-d3"));
    D0 = bclr(D0, 20);
    if (cc_eq()) JUMP_AT(func_120160, 0x1201BC);
AT(0x120184)
    set_w(D7, add_w(D7, 1023));
    set_w(D2, test_w(2047));
    D3 = test_l(0x7FF00000u + 20);
    JUMP_AT(func_120160, 0x120192);
}

// ---------------------------------------------------------------------------
// Normalise and round, 64-bit form (the divide and the conversions)
// ---------------------------------------------------------------------------

// func_12002e: as func_11f81c for the divide and the conversions, with
// larger steps. A zero high long moves the rest up by 32 (by 64 when D1 is
// zero too: D0 and D2 exchanged); a mantissa at or above 0x200000 moves right,
// 8 bits while at least 0x20000000, then one bit per pass, each pass starting
// over at the top; one below 0x100000 moves left, 16 bits when below 0x10,
// 8 while below 0x1000, then one bit. The rounding sees D2 alone: below one
// half stays, above rounds up, one half exactly rounds an odd mantissa up
// (to even); a carry out of the mantissa moves it right by one.
#define FUNC_12002E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x12002E, 2, ESTIMATED)  /* at least 0x200000 -> right 0x1200A0 */ \
    ENTRY(0x120038, 2, ESTIMATED)  /* D0 not zero -> left 0x12005C */ \
    ENTRY(0x12003C, 2, ESTIMATED)  /* D1 zero -> 0x12004E */ \
    ENTRY(0x120042, 3, ESTIMATED)  /* up by 32 ... */ \
    ENTRY(0x120048, 2, ESTIMATED)  /* ... exponent - 32 -> 0x12002E */ \
    ENTRY(0x12004E, 1, ESTIMATED)  /* up by 64: D0 and D2 exchanged */ \
    ENTRY(0x120050, 2, ESTIMATED)  /* all zero -> 0x120106 */ \
    ENTRY(0x120056, 1, ESTIMATED)  /* exponent - 64 ... */ \
    ENTRY(0x12005A, 1, ESTIMATED)  /* ... -> 0x12002E */ \
    ENTRY(0x12005C, 1, ESTIMATED)  /* left: below 0x10? */ \
    ENTRY(0x120062, 1, ESTIMATED)  /* no -> 0x120078 */ \
    BLOCK(0x120064, 6, CHOSEN)     /* left by 16 ... */ \
    ENTRY(0x120070, 2, ESTIMATED)  /* ... exponent - 16 -> 0x120078 */ \
    ENTRY(0x120078, 2, ESTIMATED)  /* at least 0x1000 -> 0x12008E */ \
    ENTRY(0x120080, 7, ESTIMATED)  /* left by 8, exponent - 8 */ \
    BLOCK(0x12008E, 2, CHOSEN)     /* at least 0x100000 -> round 0x1200CE */ \
    BLOCK(0x120096, 5, CHOSEN)     /* left by one, exponent - 1 -> 0x120078 */ \
    ENTRY(0x1200A0, 2, ESTIMATED)  /* right: below 0x20000000 -> 0x1200BA */ \
    BLOCK(0x1200A8, 7, CHOSEN)     /* right by 8, exponent + 8 -> 0x1200A0 */ \
    BLOCK(0x1200BA, 2, CHOSEN)     /* below 0x200000 -> round 0x1200CE */ \
    ENTRY(0x1200C2, 4, ESTIMATED)  /* right by one, exponent + 1 ... */ \
    ENTRY(0x1200CA, 1, ESTIMATED)  /* ... -> 0x1200A0 */ \
    ENTRY(0x1200CE, 2, ESTIMATED)  /* rounding word below one half -> 0x120100 */ \
    ENTRY(0x1200D8, 2, ESTIMATED)  /* the bits below one half; some set -> 0x1200E8 */ \
    ENTRY(0x1200E0, 2, ESTIMATED)  /* a tie: even mantissa -> 0x120100 */ \
    ENTRY(0x1200E8, 2, ESTIMATED)  /* round up; no carry -> 0x120100 */ \
    ENTRY(0x1200EC, 3, ESTIMATED)  /* carry into D0; out of the mantissa -> 0x1200F8 */ \
    ENTRY(0x1200F4, 1, ESTIMATED)  /* -> 0x120100 */ \
    ENTRY(0x1200F8, 4, ESTIMATED)  /* right by one, exponent + 1 */ \
    BLOCK(0x120100, 2, CHOSEN)     /* clear Z, return */ \
    ENTRY(0x120106, 3, ESTIMATED)  /* all zero: D7 = 0, CCR = Z, return */
GUEST_FUNCTION(func_12002e, FUNC_12002E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_12002E_BLOCKS);
AT(0x12002E)
    cmp_l(D0, 0x200000);
    if (cc_cc()) GOTO(0x1200A0);
AT(0x120038)
    test_l(D0);
    if (cc_ne()) GOTO(0x12005C);
AT(0x12003C)
    test_l(D1);
    if (cc_eq()) GOTO(0x12004E);
AT(0x120042)
    D0 = test_l(D1);
    D1 = test_l(D2);
    D2 = test_l(0);
AT(0x120048)
    set_w(D7, sub_w(D7, 32));
    LOOP(0x12002E);
AT(0x12004E)
    exg(D0, D2);
AT(0x120050)
    test_l(D0);
    if (cc_eq()) GOTO(0x120106);
AT(0x120056)
    set_w(D7, sub_w(D7, 64));
AT(0x12005A)
    LOOP(0x12002E);
AT(0x12005C)
    cmp_l(D0, 0x10);
AT(0x120062)
    if (cc_cc()) GOTO(0x120078);
AT(0x120064)
    swap(D0);
    swap(D1);
    set_w(D0, test_w(D1));
    swap(D2);
    set_w(D1, test_w(D2));
    set_w(D2, test_w(0));
AT(0x120070)
    set_w(D7, sub_w(D7, 16));
    GOTO(0x120078);
AT(0x120078)
    cmp_l(D0, 0x1000);
    if (cc_cc()) GOTO(0x12008E);
AT(0x120080)
    D0 = lsl_l(D0, 8);
    D1 = rol_l(D1, 8);
    set_b(D0, test_b(D1));
    D2 = rol_l(D2, 8);
    set_b(D1, test_b(D2));
    set_b(D2, test_b(0));
    set_w(D7, sub_w(D7, 8));
AT(0x12008E)
    cmp_l(D0, 0x100000);
    if (cc_cc()) GOTO(0x1200CE);
AT(0x120096)
    D2 = add_l(D2, D2);
    D1 = addx_l(D1, D1);
    D0 = addx_l(D0, D0);
    set_w(D7, sub_w(D7, 1));
    LOOP(0x120078);
AT(0x1200A0)
    cmp_l(D0, 0x20000000);
    if (cc_cs()) GOTO(0x1200BA);
AT(0x1200A8)
    set_b(D2, test_b(D1));
    D2 = ror_l(D2, 8);
    set_b(D1, test_b(D0));
    D1 = ror_l(D1, 8);
    D0 = lsr_l(D0, 8);
    set_w(D7, add_w(D7, 8));
    LOOP(0x1200A0);
AT(0x1200BA)
    cmp_l(D0, 0x200000);
    if (cc_cs()) GOTO(0x1200CE);
AT(0x1200C2)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    D2 = roxr_l(D2, 1);
    set_w(D7, add_w(D7, 1));
AT(0x1200CA)
    LOOP(0x1200A0);
AT(0x1200CE)
    cmp_l(D2, 0x80000000u);
    if (cc_cs()) GOTO(0x120100);
AT(0x1200D8)
    D2 = test_l(D2 & 0x7FFFFFFF);
    if (cc_ne()) GOTO(0x1200E8);
AT(0x1200E0)
    btst(D1, 0);
    if (cc_eq()) GOTO(0x120100);
AT(0x1200E8)
    D1 = add_l(D1, 1);
    if (cc_cc()) GOTO(0x120100);
AT(0x1200EC)
    D0 = add_l(D0, 1);
    btst(D0, 21);
    if (cc_ne()) GOTO(0x1200F8);
AT(0x1200F4)
    GOTO(0x120100);
AT(0x1200F8)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    D2 = roxr_l(D2, 1);
    set_w(D7, add_w(D7, 1));
AT(0x120100)
    g_cpu.z = 0;
    RTS();
AT(0x120106)
    D7 = test_l(0);
    cpu_set_ccr(4);
    RTS();
}

// ---------------------------------------------------------------------------
// Multiply
// ---------------------------------------------------------------------------

// func_11fb16: D0:D1 = D0:D1 x D2:D3. D4 = the result sign, D6 = the
// exponent word (biased exponent x 16, so that swapping it puts the field in
// place). A high word of 0 is zero (a negative zero too: its sign is masked
// off before the test). An exponent sum at or below 0 underflows to +0.0
// without a trap; one that overflows the word, or a rounded result beyond
// field 2047, ends in the trap with V (D1 = 0; the program ends there, so D0
// is left as it stands). The product of the two 53-bit
// mantissas is summed from sixteen 16 x 16-bit products without its lowest
// 16 bits; the 32 bits below the result mantissa are the rounding word.
#define FUNC_11FB16_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FB16, 8, ESTIMATED)  /* save D2-D7, sign to D4, D5 = 0; a zero -> 0x11FB5C */ \
    ENTRY(0x11FB2A, 4, ESTIMATED)  /* b zero -> 0x11FB5C */ \
    ENTRY(0x11FB32, 1, ESTIMATED)  /* a's field x 16 */ \
    ENTRY(0x11FB36, 1, ESTIMATED)  /* b's field x 32 */ \
    ENTRY(0x11FB3A, 9, ESTIMATED)  /* the sign alone, the fractions, the exponent word; overflow -> 0x11FCE6 */ \
    ENTRY(0x11FB5C, 1, ESTIMATED)  /* at or below 0 (or a zero operand) -> 0x11FCD6 */ \
    ENTRY(0x11FB60, 3, ESTIMATED)  /* a's fraction not zero -> 0x11FB6C */ \
    ENTRY(0x11FB68, 2, ESTIMATED)  /* a is 1.0: exchange the operands */ \
    ENTRY(0x11FB6C, 2, ESTIMATED)  /* b's fraction ... */ \
    ENTRY(0x11FB70, 1, ESTIMATED)  /* ... zero: b is 1.0 -> 0x11FCB4 */ \
    ENTRY(0x11FB74, 3, ESTIMATED)  /* the hidden bits */ \
    ENTRY(0x11FB7C, 2, ESTIMATED)  /* save the exponent word and the sign */ \
    ENTRY(0x11FB80, 91, ESTIMATED) /* sixteen word products summed into D0:D1:D2 */ \
    ENTRY(0x11FC52, 2, ESTIMATED)  /* leading bit low -> 0x11FC60 */ \
    ENTRY(0x11FC58, 4, ESTIMATED)  /* one more place: shift right by one, D7 = 16 */ \
    ENTRY(0x11FC60, 14, ESTIMATED) /* restore the exponent word + D7; shift right by 4 */ \
    ENTRY(0x11FC7C, 2, ESTIMATED)  /* rounding word below one half -> 0x11FCB4 */ \
    ENTRY(0x11FC80, 2, ESTIMATED)  /* round up; no carry -> 0x11FCA2 */ \
    ENTRY(0x11FC8A, 3, ESTIMATED)  /* carry into D0; below 0x200000 -> 0x11FCA2 */ \
    ENTRY(0x11FC94, 3, ESTIMATED)  /* out of the mantissa: 1.0, exponent word + 16 -> 0x11FCB4 */ \
    ENTRY(0x11FCA2, 2, ESTIMATED)  /* not a tie -> 0x11FCB4 */ \
    ENTRY(0x11FCAC, 2, ESTIMATED)  /* a tie: clear bit 0 */ \
    ENTRY(0x11FCB4, 2, ESTIMATED)  /* exponent word negative -> 0x11FCE6 */ \
    ENTRY(0x11FCB8, 4, ESTIMATED)  /* the exponent field into D0 */ \
    ENTRY(0x11FCC4, 2, ESTIMATED)  /* the sign; test */ \
    ENTRY(0x11FCC8, 1, ESTIMATED)  /* not negative -> 0x11FCD2 */ \
    ENTRY(0x11FCCC, 2, ESTIMATED)  /* N -> 0x11FCDC */ \
    ENTRY(0x11FCD2, 1, ESTIMATED)  /* D0 not zero -> 0x11FCDC */ \
    ENTRY(0x11FCD6, 1, ESTIMATED)  /* +0.0 ... */ \
    ENTRY(0x11FCD8, 2, ESTIMATED)  /* ... Z */ \
    ENTRY(0x11FCDC, 4, ESTIMATED)  /* status to CCR, restore, TRAPV, return */ \
    ENTRY(0x11FCE6, 3, ESTIMATED)  /* out of range: D1 = 0, D5 = V -> 0x11FCDC */
GUEST_FUNCTION(func_11fb16, FUNC_11FB16_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FB16_BLOCKS);
AT(0x11FB16)
    movem_push_l(A7, reglist("d2-d7"));
    D4 = test_l(D0);
    D4 = test_l(D4 ^ D2);
    D5 = test_l(0);
    D6 = test_l(D0);
    swap(D6);
    set_w(D6, test_w(D6 & 0x7FFF));
    if (cc_eq()) GOTO(0x11FB5C);
AT(0x11FB2A)
    D7 = test_l(D2);
    swap(D7);
    set_w(D7, add_w(D7, D7));
    if (cc_eq()) GOTO(0x11FB5C);
AT(0x11FB32)
    set_w(D6, test_w(D6 & 0x7FF0));
AT(0x11FB36)
    set_w(D7, test_w(D7 & 0xFFE0));
AT(0x11FB3A)
    set_w(D7, lsr_w(D7, 1));
    set_w(D7, sub_w(D7, 0x3FF0));
    D4 = add_l(D4, D4);
    D4 = test_l(0);
    D4 = roxr_l(D4, 1);
    D0 = test_l(D0 & 0xFFFFF);
    D2 = test_l(D2 & 0xFFFFF);
    set_w(D6, add_w(D6, D7));
    if (cc_vs()) GOTO(0x11FCE6);
AT(0x11FB5C)
    if (cc_le()) GOTO(0x11FCD6);
AT(0x11FB60)
    D7 = test_l(D0);
    D7 = test_l(D7 | D1);
    if (cc_ne()) GOTO(0x11FB6C);
AT(0x11FB68)
    exg(D0, D2);
    exg(D1, D3);
AT(0x11FB6C)
    D7 = test_l(D2);
    D7 = test_l(D7 | D3);
AT(0x11FB70)
    if (cc_eq()) GOTO(0x11FCB4);
AT(0x11FB74)
    D0 = bset(D0, 20);
    D7 = test_l(20);
    D2 = bset(D2, D7);
AT(0x11FB7C)
    push32(D6);
    push32(D4);
AT(0x11FB80)
    {
        // The guest keeps a on the stack and b's words in D3-D6 and sums
        // the sixteen products column by column; the sum is exact, so it is
        // the 106-bit product shifted right by 16 (90 bits).
        push32(D1);
        push32(D0);
        unsigned __int128 a = (static_cast<unsigned __int128>(D0) << 32) | D1;
        unsigned __int128 b = (static_cast<unsigned __int128>(D2) << 32) | D3;
        unsigned __int128 kept = (a * b) >> 16;
        D6 = D3;
        D5 = D3 >> 16;
        D4 = D2;
        D3 = D2 >> 16;
        D0 = static_cast<u32>(kept >> 64);
        D1 = static_cast<u32>(kept >> 32);
        D2 = static_cast<u32>(kept);
        A7 += 8;
        movem_pop_l(A7, reglist("d4"));
        g_cpu.x = 0;  // from the last carry into D0, which never carries out
        D5 = test_l(0);
        D7 = test_l(0);
    }
AT(0x11FC52)
    btst(D0, 25);
    if (cc_eq()) GOTO(0x11FC60);
AT(0x11FC58)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    D2 = roxr_l(D2, 1);
    D7 = test_l(16);
AT(0x11FC60)
    D6 = test_l(pop32());
    set_w(D6, add_w(D6, D7));
    {
        for (int n = 0; n < 4; n++) {  // four times shift D0:D1:D2 right by one
            D0 = lsr_l(D0, 1);
            D1 = roxr_l(D1, 1);
            D2 = roxr_l(D2, 1);
        }
    }
AT(0x11FC7C)
    test_l(D2);
    if (cc_pl()) GOTO(0x11FCB4);
AT(0x11FC80)
    D1 = add_l(D1, 1);
    if (cc_cc()) GOTO(0x11FCA2);
AT(0x11FC8A)
    D0 = add_l(D0, 1);
    btst(D0, 21);
    if (cc_eq()) GOTO(0x11FCA2);
AT(0x11FC94)
    D0 = test_l(0x100000);
    set_w(D6, add_w(D6, 16));
    GOTO(0x11FCB4);
AT(0x11FCA2)
    cmp_l(D2, 0x80000000u);
    if (cc_ne()) GOTO(0x11FCB4);
AT(0x11FCAC)
    D3 = test_l(0xFFFFFFFEu);
    D1 = test_l(D1 & D3);
AT(0x11FCB4)
    test_w(D6);
    if (cc_mi()) GOTO(0x11FCE6);
AT(0x11FCB8)
    D0 = test_l(D0 & 0xFFFFF);
    swap(D6);
    set_w(D6, test_w(0));
    D0 = test_l(D0 | D6);
AT(0x11FCC4)
    D0 = test_l(D0 | D4);
    test_l(D0);
AT(0x11FCC8)
    if (cc_pl()) GOTO(0x11FCD2);
AT(0x11FCCC)
    set_b(D5, test_b(D5 | 8));
    GOTO(0x11FCDC);
AT(0x11FCD2)
    if (cc_ne()) GOTO(0x11FCDC);
AT(0x11FCD6)
    D0 = test_l(0);
AT(0x11FCD8)
    D1 = test_l(0);
    D5 = test_l(4);
AT(0x11FCDC)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d2-d7"));
    TRAPV(0x11FCE2);
    RTS();
AT(0x11FCE6)
    D1 = test_l(0);
    D5 = test_l(2);
    LOOP(0x11FCDC);
}

// ---------------------------------------------------------------------------
// Divide
// ---------------------------------------------------------------------------

// func_11fcec: D0:D1 = D0:D1 / D2:D3. D4 the sign, D6 the exponent word
// (dividend field x 16 - divisor field x 16 + 0x3FF0). A zero divisor gives
// infinity with V and C, and the trap; a zero dividend or an exponent word
// at or below 0 gives +0.0. The quotient of the mantissas is developed one
// bit per step, 64 bits from the bit of weight 1 (D0:D1), the remainder in
// D4:D5 and the divisor in D2:D3 both moved up to bit 63; a bit shifted out
// of the remainder (left in X and C) means the next step subtracts. The
// 64-bit normaliser rounds the quotient; its shift count in D7 (11 when the
// quotient is at least 1, 10 below) corrects the exponent word.
#define FUNC_11FCEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FCEC, 10, ESTIMATED)  /* save D2-D7, sign to D4, D5 = 0; divisor not zero -> 0x11FD0C */ \
    ENTRY(0x11FCFE, 1, ESTIMATED)  /* zero divisor -> 0x11FE8A */ \
    ENTRY(0x11FD0C, 2, ESTIMATED)  /* the dividend's high word */ \
    ENTRY(0x11FD14, 2, ESTIMATED)  /* zero -> 0x11FE52 */ \
    ENTRY(0x11FD1C, 1, ESTIMATED)  /* dividend field x 16 */ \
    ENTRY(0x11FD20, 1, ESTIMATED)  /* divisor field x 16 */ \
    ENTRY(0x11FD24, 3, ESTIMATED)  /* the exponent word; overflow -> 0x11FE76 */ \
    ENTRY(0x11FD34, 1, ESTIMATED)  /* at or below 0 -> 0x11FE52 */ \
    ENTRY(0x11FD38, 2, ESTIMATED)  /* the fractions */ \
    ENTRY(0x11FD44, 2, ESTIMATED)  /* the divisor's fraction */ \
    ENTRY(0x11FD4A, 1, ESTIMATED)  /* not zero -> 0x11FD7C */ \
    ENTRY(0x11FD76, 8, ESTIMATED)  /* divisor 1.0: the dividend's mantissa -> 0x11FE08 */ \
    ENTRY(0x11FD7C, 1, ESTIMATED)  /* save the sign, the hidden bits */ \
    ENTRY(0x11FD84, 2, ESTIMATED)  /* remainder = dividend, count 11 */ \
    ENTRY(0x11FD88, 4, ESTIMATED)  /* move remainder and divisor up by one */ \
    ENTRY(0x11FD8C, 1, ESTIMATED)  /* count down -> 0x11FD88 */ \
    ENTRY(0x11FD92, 2, ESTIMATED)  /* quotient = 0 */ \
    ENTRY(0x11FD98, 1, ESTIMATED)  /* count 64 */ \
    ENTRY(0x11FD9E, 3, ESTIMATED)  /* a bit was shifted out -> 0x11FDBC */ \
    ENTRY(0x11FDA6, 2, ESTIMATED)  /* remainder's top bit clear -> 0x11FDCE */ \
    ENTRY(0x11FDA8, 2, ESTIMATED)  /* compare the high longs; above -> 0x11FDBC */ \
    ENTRY(0x11FDAC, 1, ESTIMATED)  /* below -> 0x11FDCE */ \
    ENTRY(0x11FDB4, 2, ESTIMATED)  /* compare the low longs; below -> 0x11FDCE */ \
    ENTRY(0x11FDBC, 5, ESTIMATED)  /* subtract the divisor */ \
    ENTRY(0x11FDC8, 2, ESTIMATED)  /* quotient up by one */ \
    ENTRY(0x11FDCA, 2, ESTIMATED)  /* a one bit -> 0x11FDD6 */ \
    ENTRY(0x11FDCE, 6, ESTIMATED)  /* quotient up by one, a zero bit */ \
    ENTRY(0x11FDD6, 8, ESTIMATED)  /* remainder up by one */ \
    ENTRY(0x11FDE4, 1, ESTIMATED)  /* count down -> 0x11FD9E */ \
    ENTRY(0x11FDE8, 1, ESTIMATED)  /* restore the sign */ \
    ENTRY(0x11FDEA, 1, ESTIMATED)  /* rounding word 0 */ \
    ENTRY(0x11FDEC, 1, ESTIMATED)  /* status 0 */ \
    ENTRY(0x11FDF0, 2, ESTIMATED)  /* D7 = 0, call 0x12002E */ \
    ENTRY(0x11FDFA, 1, ESTIMATED)  /* shifts - 11 ... */ \
    ENTRY(0x11FDFE, 1, ESTIMATED)  /* ... x 16 ... */ \
    ENTRY(0x11FE02, 1, ESTIMATED)  /* ... added to the exponent word */ \
    ENTRY(0x11FE08, 2, ESTIMATED)  /* field 2047 or more -> 0x11FE76 */ \
    ENTRY(0x11FE10, 1, ESTIMATED)  /* the exponent field ... */ \
    ENTRY(0x11FE16, 1, ESTIMATED)  /* ... in place */ \
    ENTRY(0x11FE18, 1, ESTIMATED)  /* the fraction */ \
    ENTRY(0x11FE1C, 1, ESTIMATED)  /* the exponent field into D0 */ \
    ENTRY(0x11FE24, 1, ESTIMATED)  /* the sign */ \
    ENTRY(0x11FE2C, 2, ESTIMATED)  /* D0 not negative -> 0x11FE3C */ \
    ENTRY(0x11FE36, 1, ESTIMATED)  /* N */ \
    ENTRY(0x11FE3A, 1, ESTIMATED)  /* -> 0x11FE94 */ \
    ENTRY(0x11FE3C, 1, ESTIMATED)  /* D0 not zero -> 0x11FE94 */ \
    ENTRY(0x11FE42, 1, ESTIMATED)  /* Z */ \
    ENTRY(0x11FE46, 1, ESTIMATED)  /* -> 0x11FE94 */ \
    ENTRY(0x11FE52, 1, ESTIMATED)  /* +0.0: D0 ... */ \
    ENTRY(0x11FE5E, 1, ESTIMATED)  /* ... D1 */ \
    ENTRY(0x11FE6A, 1, ESTIMATED)  /* Z */ \
    ENTRY(0x11FE70, 1, ESTIMATED)  /* -> 0x11FE94 */ \
    ENTRY(0x11FE76, 1, ESTIMATED)  /* exponent overflow: D1 = 0 */ \
    ENTRY(0x11FE80, 1, ESTIMATED)  /* infinity ... */ \
    ENTRY(0x11FE84, 1, ESTIMATED)  /* ... with the sign */ \
    ENTRY(0x11FE86, 2, ESTIMATED)  /* V and C -> 0x11FE94 */ \
    ENTRY(0x11FE8A, 1, ESTIMATED)  /* zero divisor (D1 kept): infinity ... */ \
    ENTRY(0x11FE8E, 1, ESTIMATED)  /* ... with the sign */ \
    ENTRY(0x11FE90, 1, ESTIMATED)  /* V and C */ \
    ENTRY(0x11FE94, 4, ESTIMATED)  /* status to CCR, restore, TRAPV, return */
GUEST_FUNCTION(func_11fcec, FUNC_11FCEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FCEC_BLOCKS);
AT(0x11FCEC)
    movem_push_l(A7, reglist("d2-d7"));
    D4 = D0;
    D4 ^= D2;
    D4 &= 0x80000000u;
    D5 = 0;
    D7 = D2;
    swap(D7);
    set_w(D7, test_w(D7 & 0x7FFF));
    if (cc_ne()) GOTO(0x11FD0C);
AT(0x11FCFE)
    GOTO(0x11FE8A);
AT(0x11FD0C)
    D6 = D0;
    swap(D6);
AT(0x11FD14)
    set_w(D6, test_w(D6 & 0x7FFF));
    if (cc_eq()) GOTO(0x11FE52);
AT(0x11FD1C)
    set_w(D6, D6 & 0x7FF0);
AT(0x11FD20)
    set_w(D7, D7 & 0x7FF0);
AT(0x11FD24)
    set_w(D6, sub_w(D6, D7));
    set_w(D6, add_w(D6, 0x3FF0));
    if (cc_vs()) GOTO(0x11FE76);
AT(0x11FD34)
    if (cc_le()) GOTO(0x11FE52);
AT(0x11FD38)
    D0 &= 0xFFFFF;
    D2 &= 0xFFFFF;
AT(0x11FD44)
    D7 = D2;
    D7 = test_l(D7 | D3);
AT(0x11FD4A)
    if (cc_ne()) GOTO(0x11FD7C);
AT(0x11FD76)
    GOTO(0x11FE08);
AT(0x11FD7C)
    push32(D4);
    D0 = bset(D0, 20);
    D2 = bset(D2, 20);
AT(0x11FD84)
    D4 = D0;
    D5 = D1;
    D7 = 10;
AT(0x11FD88)
    D5 = add_l(D5, D5);
    D4 = addx_l(D4, D4);
    D3 = add_l(D3, D3);
    D2 = addx_l(D2, D2);
AT(0x11FD8C)
    if (dbra(D7)) LOOP(0x11FD88);
AT(0x11FD92)
    D0 = 0;
    D1 = 0;
AT(0x11FD98)
    D7 = test_l(63);
AT(0x11FD9E)
    if (cc_cs()) GOTO(0x11FDBC);
AT(0x11FDA6)
    test_l(D4);
    if (cc_pl()) GOTO(0x11FDCE);
AT(0x11FDA8)
    cmp_l(D4, D2);
    if (cc_hi()) GOTO(0x11FDBC);
AT(0x11FDAC)
    if (cc_cs()) GOTO(0x11FDCE);
AT(0x11FDB4)
    cmp_l(D5, D3);
    if (cc_cs()) GOTO(0x11FDCE);
AT(0x11FDBC)
    D5 = sub_l(D5, D3);
    D4 = subx_l(D4, D2);
AT(0x11FDC8)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
AT(0x11FDCA)
    D1 = add_l(D1, 1);
    GOTO(0x11FDD6);
AT(0x11FDCE)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
AT(0x11FDD6)
    D5 = add_l(D5, D5);
    D4 = addx_l(D4, D4);
AT(0x11FDE4)
    if (dbra(D7)) LOOP(0x11FD9E);
AT(0x11FDE8)
    D4 = pop32();
AT(0x11FDEA)
    D2 = 0;
AT(0x11FDEC)
    D5 = 0;
AT(0x11FDF0)
    D7 = 0;
    CALL(func_12002e, 0x11FDFA);
AT(0x11FDFA)
    set_w(D7, D7 - 11);
AT(0x11FDFE)
    set_w(D7, lsl_w(D7, 4));
AT(0x11FE02)
    set_w(D6, D6 + D7);
AT(0x11FE08)
    cmp_w(D6, 0x7FF0);
    if (cc_cc()) GOTO(0x11FE76);
AT(0x11FE10)
    swap(D6);
AT(0x11FE16)
    set_w(D6, 0);
AT(0x11FE18)
    D0 &= 0xFFFFF;
AT(0x11FE1C)
    D0 |= D6;
AT(0x11FE24)
    D0 |= D4;
AT(0x11FE2C)
    test_l(D0);
    if (cc_pl()) GOTO(0x11FE3C);
AT(0x11FE36)
    set_b(D5, D5 | 8);
AT(0x11FE3A)
    GOTO(0x11FE94);
AT(0x11FE3C)
    if (cc_ne()) GOTO(0x11FE94);
AT(0x11FE42)
    set_b(D5, D5 | 4);
AT(0x11FE46)
    GOTO(0x11FE94);
AT(0x11FE52)
    D0 = 0;
AT(0x11FE5E)
    D1 = 0;
AT(0x11FE6A)
    set_b(D5, D5 | 4);
AT(0x11FE70)
    GOTO(0x11FE94);
AT(0x11FE76)
    D1 = 0;
AT(0x11FE80)
    D0 = 0x7FF00000;
AT(0x11FE84)
    D0 |= D4;
AT(0x11FE86)
    D5 = 3;
    GOTO(0x11FE94);
AT(0x11FE8A)
    D0 = 0x7FF00000;
AT(0x11FE8E)
    D0 |= D4;
AT(0x11FE90)
    D5 = 3;
AT(0x11FE94)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d2-d7"));
    TRAPV(0x11FE9A);
    RTS();
}

// ---------------------------------------------------------------------------
// Compare and change sign
// ---------------------------------------------------------------------------

// func_11fe9e: compare D0:D1 with D2:D3 and leave the signed conditions: N
// when a < b, Z when a = b, V = C = X = 0. Different signs: the positive one
// is greater (so -0.0 lies below +0.0); equal signs: the magnitudes as
// unsigned 64-bit numbers, compared the other way round for two negatives,
// so that a borrow always means a < b. No register changes.
#define FUNC_11FE9E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FE9E, 2, ESTIMATED)  /* a negative -> 0x11FEB6 */ \
    ENTRY(0x11FEA2, 2, ESTIMATED)  /* b negative: greater -> 0x11FECC */ \
    ENTRY(0x11FEA6, 1, ESTIMATED)  /* compare the high longs */ \
    ENTRY(0x11FEA8, 1, ESTIMATED)  /* differ -> 0x11FECA */ \
    ENTRY(0x11FEAC, 2, ESTIMATED)  /* compare the low longs; differ -> 0x11FECA */ \
    ENTRY(0x11FEB0, 2, ESTIMATED)  /* equal: CCR = Z, return */ \
    ENTRY(0x11FEB6, 2, ESTIMATED)  /* b positive: less -> 0x11FED2 */ \
    ENTRY(0x11FEBA, 1, ESTIMATED)  /* compare the high longs reversed */ \
    ENTRY(0x11FEBC, 1, ESTIMATED)  /* differ -> 0x11FECA */ \
    ENTRY(0x11FEC0, 2, ESTIMATED)  /* compare the low longs reversed; differ -> 0x11FECA */ \
    ENTRY(0x11FEC4, 2, ESTIMATED)  /* equal: CCR = Z, return */ \
    ENTRY(0x11FECA, 1, ESTIMATED)  /* a borrow: less -> 0x11FED2 */ \
    ENTRY(0x11FECC, 2, ESTIMATED)  /* greater: CCR = 0, return */ \
    ENTRY(0x11FED2, 2, ESTIMATED)  /* less: CCR = N, return */
GUEST_FUNCTION(func_11fe9e, FUNC_11FE9E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FE9E_BLOCKS);
AT(0x11FE9E)
    test_l(D0);
    if (cc_mi()) GOTO(0x11FEB6);
AT(0x11FEA2)
    test_l(D2);
    if (cc_mi()) GOTO(0x11FECC);
AT(0x11FEA6)
    cmp_l(D0, D2);
AT(0x11FEA8)
    if (cc_ne()) GOTO(0x11FECA);
AT(0x11FEAC)
    cmp_l(D1, D3);
    if (cc_ne()) GOTO(0x11FECA);
AT(0x11FEB0)
    cpu_set_ccr(0x04);
    RTS();
AT(0x11FEB6)
    test_l(D2);
    if (cc_pl()) GOTO(0x11FED2);
AT(0x11FEBA)
    cmp_l(D2, D0);
AT(0x11FEBC)
    if (cc_ne()) GOTO(0x11FECA);
AT(0x11FEC0)
    cmp_l(D3, D1);
    if (cc_ne()) GOTO(0x11FECA);
AT(0x11FEC4)
    cpu_set_ccr(0x04);
    RTS();
AT(0x11FECA)
    if (cc_cs()) GOTO(0x11FED2);
AT(0x11FECC)
    cpu_set_ccr(0);
    RTS();
AT(0x11FED2)
    cpu_set_ccr(0x08);
    RTS();
}

// func_11fed8: change sign. A high long of 0 comes back unchanged (tested);
// otherwise bit 31 flips and N and Z come from the new high long.
#define FUNC_11FED8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FED8, 2, ESTIMATED)  /* zero -> 0x11FEE0 */ \
    ENTRY(0x11FEDC, 1, ESTIMATED)  /* flip the sign */ \
    ENTRY(0x11FEE0, 2, ESTIMATED)  /* test, return */
GUEST_FUNCTION(func_11fed8, FUNC_11FED8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FED8_BLOCKS);
AT(0x11FED8)
    test_l(D0);
    if (cc_eq()) GOTO(0x11FEE0);
AT(0x11FEDC)
    D0 = bchg(D0, 31);
AT(0x11FEE0)
    test_l(D0);
    RTS();
}

// ---------------------------------------------------------------------------
// Increment and decrement by one
// ---------------------------------------------------------------------------

// x + step x 1.0 correctly rounded (to nearest, ties to even), in the
// library's reading of a double: field 0 is 2^-1023 x 1.f, so such an x (and
// a zero of either sign) gives +-1.0; field 2047 is 2^1024 x 1.f, so x +- 1
// is x. Between those the host's IEEE arithmetic is exact for the purpose.
// N and Z from the high long.
static void add_one(int step) {
    u32 field = (D0 >> 20) & 0x7FF;
    if (field == 0) {
        D0 = step > 0 ? 0x3FF00000u : 0xBFF00000u;
        D1 = 0;
    } else if (field != 0x7FF) {
        u64 bits = (u64(D0) << 32) | D1;
        double x;
        std::memcpy(&x, &bits, sizeof x);
        x += step;
        std::memcpy(&bits, &x, sizeof x);
        D0 = static_cast<u32>(bits >> 32);
        D1 = static_cast<u32>(bits);
    }
    test_l(D0);
}

// func_11f87c: D0:D1 = x - 1.0. Its other entries belong to paths that
// correct rounding made unnecessary: no path reaches them.
#define FUNC_11F87C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F87C, 40, ESTIMATED) /* x - 1.0, correctly rounded */ \
    ENTRY(0x11F888, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F896, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F89A, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F89E, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8B2, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8B4, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8C2, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8C8, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8CC, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8D6, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8E6, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8F0, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8F4, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8FC, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F8FE, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F902, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F906, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F918, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F920, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F924, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F92A, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F938, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F93C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F940, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F94A, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F952, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F95A, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F95E, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F96E, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F972, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F97C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F984, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F98C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F996, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F99E, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9AA, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9B0, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9B6, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9C6, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9CA, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9E2, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9F0, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9F6, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11F9FA, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA0C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA16, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA1C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA44, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA68, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA74, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA78, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA7E, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA88, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA90, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA96, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FA9C, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAA4, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAA8, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAB2, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FABA, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FABE, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FACC, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAD0, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FADC, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAE8, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAEC, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FAF2, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FB00, 1, ESTIMATED)  /* reached by no path */ \
    ENTRY(0x11FB08, 1, ESTIMATED)  /* reached by no path */
GUEST_FUNCTION(func_11f87c, FUNC_11F87C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F87C_BLOCKS);
AT(0x11F87C)
    add_one(-1);
    RTS();
AT(0x11F888)
AT(0x11F896)
AT(0x11F89A)
AT(0x11F89E)
AT(0x11F8B2)
AT(0x11F8B4)
AT(0x11F8C2)
AT(0x11F8C8)
AT(0x11F8CC)
AT(0x11F8D6)
AT(0x11F8E6)
AT(0x11F8F0)
AT(0x11F8F4)
AT(0x11F8FC)
AT(0x11F8FE)
AT(0x11F902)
AT(0x11F906)
AT(0x11F918)
AT(0x11F920)
AT(0x11F924)
AT(0x11F92A)
AT(0x11F938)
AT(0x11F93C)
AT(0x11F940)
AT(0x11F94A)
AT(0x11F952)
AT(0x11F95A)
AT(0x11F95E)
AT(0x11F96E)
AT(0x11F972)
AT(0x11F97C)
AT(0x11F984)
AT(0x11F98C)
AT(0x11F996)
AT(0x11F99E)
AT(0x11F9AA)
AT(0x11F9B0)
AT(0x11F9B6)
AT(0x11F9C6)
AT(0x11F9CA)
AT(0x11F9E2)
AT(0x11F9F0)
AT(0x11F9F6)
AT(0x11F9FA)
AT(0x11FA0C)
AT(0x11FA16)
AT(0x11FA1C)
AT(0x11FA44)
AT(0x11FA68)
AT(0x11FA74)
AT(0x11FA78)
AT(0x11FA7E)
AT(0x11FA88)
AT(0x11FA90)
AT(0x11FA96)
AT(0x11FA9C)
AT(0x11FAA4)
AT(0x11FAA8)
AT(0x11FAB2)
AT(0x11FABA)
AT(0x11FABE)
AT(0x11FACC)
AT(0x11FAD0)
AT(0x11FADC)
AT(0x11FAE8)
AT(0x11FAEC)
AT(0x11FAF2)
AT(0x11FB00)
AT(0x11FB08)
    cpu_bad_entry(entry, 0x11F87C);
}

// func_11f9d6: D0:D1 = x + 1.0.
#define FUNC_11F9D6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F9D6, 40, ESTIMATED) /* x + 1.0, correctly rounded */
GUEST_FUNCTION(func_11f9d6, FUNC_11F9D6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F9D6_BLOCKS);
AT(0x11F9D6)
    add_one(1);
    RTS();
}
