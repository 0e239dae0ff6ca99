// The C library's floating-point conversions: integers to doubles and back,
// singles to doubles and back, rounding a double or a single to an integral
// value, splitting one into integral and fractional parts, and the
// single-precision front ends. They work on the unpacked form of the
// software floating point (soft_float.cpp): D0(:D1) the mantissa with its
// hidden bit, D7 the unbiased exponent, D4 bit 31 the sign, D5 the status
// that TRAPV reads (bit 1 V). Mantissas move one bit per step.
#include "guest/guest_function.h"

// D0:D1 as one 64-bit mantissa, and shifts of it by any number of places.
static inline u64 mantissa() { return u64(D0) << 32 | D1; }
static inline void set_mantissa(u64 v) {
    D0 = static_cast<u32>(v >> 32);
    D1 = static_cast<u32>(v);
}
static inline u64 shifted_right(u64 v, u32 places) { return places >= 64 ? 0 : v >> places; }
static inline u64 shifted_left(u64 v, u32 places) { return places >= 64 ? 0 : v << places; }

// ---------------------------------------------------------------------------
// Integers to double
// ---------------------------------------------------------------------------

// func_11fee4: signed long D0 to double D0:D1 (exact). The magnitude (2^31
// for 0x80000000) goes to D1 below a D0 of 0, with exponent 52, and moves up
// one bit per step until the hidden bit (bit 20 of D0) is in place; the
// hidden bit is tested before each step. Zero gives +0.0 at once (D1 takes
// the zero argument).
// The passes of its loop still to end at the back-edge: all but the one
// that brings the top bit of D0:D1 (never 0 there) to bit 52.
static inline u32 passes_to_bit_52() {
    const u64 v = mantissa();
    return v ? 51 - (63 - static_cast<u32>(__builtin_clzll(v))) : UINT32_MAX;
}
#define FUNC_11FEE4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FEE4, 4, ESTIMATED)  /* save D4/D7, D4 = 0, D1 = the argument; zero -> 0x11FF0E */ \
    ENTRY(0x11FEEE, 1, ESTIMATED)  /* not negative -> 0x11FEF6 */ \
    ENTRY(0x11FEF0, 2, ESTIMATED)  /* negate, the sign to D4 */ \
    ENTRY(0x11FEF6, 3, ESTIMATED)  /* D0 = 0, exponent 52 -> 0x11FF02 */ \
    ENTRY(0x11FEFC, 3, ESTIMATED)  /* up one bit, exponent - 1 */ \
    ENTRY(0x11FF02, 2, ESTIMATED)  /* the hidden bit not yet in place -> 0x11FEFC */ \
    ENTRY(0x11FF0A, 1, ESTIMATED)  /* call the double pack */ \
    ENTRY(0x11FF0E, 2, ESTIMATED)  /* restore, return */
GUEST_FUNCTION(func_11fee4, FUNC_11FEE4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FEE4_BLOCKS);
AT(0x11FEE4)
    movem_push_l(A7, reglist("d4/d7"));
    D4 = 0;
    D1 = test_l(D0);
    if (cc_eq()) GOTO(0x11FF0E);
AT(0x11FEEE)
    if (cc_pl()) GOTO(0x11FEF6);
AT(0x11FEF0)
    D1 = neg_l(D1);
    D4 = bset(D4, 31);
AT(0x11FEF6)
    D0 = 0;
    D7 = 52;
    GOTO(0x11FF02);
AT(0x11FEFC)
    D1 = add_l(D1, D1);
    D0 = addx_l(D0, D0);
    set_w(D7, sub_w(D7, 1));
AT(0x11FF02)
    cmp_l(D0, 0x100000);
    // The passes to come but the one that brings the top bit of D0:D1 to
    // bit 52, at once: all but the last of them one shift, the last as
    // written (its flags).
    if (cc_cs()) LOOP_PASSES(0x11FEFC, 0x11FF02, passes_to_bit_52(), [](u32 n) {
        set_mantissa(shifted_left(mantissa(), n - 1));
        set_w(D7, D7 - (n - 1));
        D1 = add_l(D1, D1);
        D0 = addx_l(D0, D0);
        set_w(D7, sub_w(D7, 1));
        cmp_l(D0, 0x100000);
    });
AT(0x11FF0A)
    CALL(func_12017a, 0x11FF0E);
AT(0x11FF0E)
    movem_pop_l(A7, reglist("d4/d7"));
    RTS();
}

// func_11ff14: unsigned long D0 to double: the signed conversion's start,
// then its path for a positive argument.
#define FUNC_11FF14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FF14, 4, ESTIMATED)  /* save D4/D7, D4 = 0, D1 = the argument; zero -> 0x11FF0E */ \
    ENTRY(0x11FF1E, 1, ESTIMATED)  /* -> 0x11FEF6 */
GUEST_FUNCTION(func_11ff14, FUNC_11FF14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FF14_BLOCKS);
AT(0x11FF14)
    movem_push_l(A7, reglist("d4/d7"));
    D4 = 0;
    D1 = test_l(D0);
    if (cc_eq()) LOOP_OUT(0x11FF0E);
AT(0x11FF1E)
    LOOP_OUT(0x11FEF6);
}

// ---------------------------------------------------------------------------
// Double to integers
// ---------------------------------------------------------------------------

// func_11ff20: double D0:D1 to signed long D0 (toward zero), D1 = the
// magnitude. The unsigned conversion does the work; a positive result with
// bit 31 set, or a negative value whose magnitude is above 2^31 (its two's
// complement then above 0), is out of range (V, TRAPV). Otherwise N and Z
// of the result are collected into the status, as the library does.
#define FUNC_11FF20_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FF20, 3, ESTIMATED)  /* save D5 and D2, the sign to D2 */ \
    ENTRY(0x11FF26, 1, ESTIMATED)  /* call 0x11FF54 */ \
    ENTRY(0x11FF28, 3, ESTIMATED)  /* status 0; negative -> 0x11FF38 */ \
    ENTRY(0x11FF2E, 2, ESTIMATED)  /* bit 31 set -> 0x11FF3C */ \
    ENTRY(0x11FF32, 1, ESTIMATED)  /* not zero -> 0x11FF4A */ \
    BLOCK(0x11FF34, 1, CHOSEN)     /* Z */ \
    ENTRY(0x11FF36, 1, ESTIMATED)  /* -> 0x11FF4A */ \
    ENTRY(0x11FF38, 2, ESTIMATED)  /* the result at or below 0 -> 0x11FF42 */ \
    ENTRY(0x11FF3C, 2, ESTIMATED)  /* out of range: V -> 0x11FF4A */ \
    ENTRY(0x11FF42, 1, ESTIMATED)  /* negative -> 0x11FF48 */ \
    BLOCK(0x11FF44, 2, CHOSEN)     /* Z -> 0x11FF4A */ \
    BLOCK(0x11FF48, 1, CHOSEN)     /* N */ \
    ENTRY(0x11FF4A, 4, ESTIMATED)  /* status to CCR, restore, TRAPV, return */
GUEST_FUNCTION(func_11ff20, FUNC_11FF20_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FF20_BLOCKS);
AT(0x11FF20)
    push32(D5);
    push32(D2);
    D2 = test_l(D0);
AT(0x11FF26)
    CALL(func_11ff54, 0x11FF28);
AT(0x11FF28)
    D5 = 0;
    test_l(D2);
    if (cc_mi()) GOTO(0x11FF38);
AT(0x11FF2E)
    test_l(D0);
    if (cc_mi()) GOTO(0x11FF3C);
AT(0x11FF32)
    if (cc_ne()) GOTO(0x11FF4A);
AT(0x11FF34)
    D5 = test_l(4);
AT(0x11FF36)
    GOTO(0x11FF4A);
AT(0x11FF38)
    test_l(D0);
    if (cc_le()) GOTO(0x11FF42);
AT(0x11FF3C)
    D5 = test_l(2);
    GOTO(0x11FF4A);
AT(0x11FF42)
    if (cc_mi()) GOTO(0x11FF48);
AT(0x11FF44)
    D5 = test_l(4);
    GOTO(0x11FF4A);
AT(0x11FF48)
    D5 = test_l(8);
AT(0x11FF4A)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d2/d5"));
    TRAPV(0x11FF50);
    RTS();
}

// func_11ff54: double D0:D1 to unsigned long D0 (toward zero), D1 = the
// magnitude. An exponent above 31 is out of range (V, TRAPV). The mantissa
// moves right one bit per step (D2 counts 52 - exponent) until only the
// integral part is left; a negative value gives its two's complement. N and
// Z of the result are collected into the status. A zero of either sign
// gives 0.
#define FUNC_11FF54_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FF54, 4, ESTIMATED)  /* save D2/D4/D5/D7, D4 = D5 = 0, call the double unpack */ \
    ENTRY(0x11FF60, 1, ESTIMATED)  /* zero -> 0x11FFA4 */ \
    ENTRY(0x11FF62, 2, ESTIMATED)  /* exponent above 31 -> 0x11FFAA */ \
    ENTRY(0x11FF6A, 3, ESTIMATED)  /* D2 = 52 - exponent */ \
    ENTRY(0x11FF74, 1, ESTIMATED)  /* right one bit ... */ \
    ENTRY(0x11FF76, 3, ESTIMATED)  /* ... count down -> 0x11FF74 */ \
    ENTRY(0x11FF7C, 3, ESTIMATED)  /* D0 = the magnitude; negative -> 0x11FF92 */ \
    ENTRY(0x11FF82, 1, ESTIMATED)  /* test it */ \
    ENTRY(0x11FF84, 1, ESTIMATED)  /* bit 31 clear -> 0x11FF8A */ \
    BLOCK(0x11FF86, 1, CHOSEN)     /* N */ \
    BLOCK(0x11FF8A, 1, CHOSEN)     /* not zero -> 0x11FFAC */ \
    ENTRY(0x11FF8C, 1, ESTIMATED)  /* Z */ \
    ENTRY(0x11FF90, 1, ESTIMATED)  /* -> 0x11FFAC */ \
    ENTRY(0x11FF92, 2, ESTIMATED)  /* two's complement; bit 31 clear -> 0x11FFA0 */ \
    ENTRY(0x11FF98, 1, ESTIMATED)  /* N */ \
    BLOCK(0x11FF9C, 1, CHOSEN)     /* -> 0x11FFAC */ \
    ENTRY(0x11FFA0, 1, ESTIMATED)  /* not zero -> 0x11FFAC */ \
    ENTRY(0x11FFA4, 3, ESTIMATED)  /* zero: D0 = 0, Z -> 0x11FFAC */ \
    ENTRY(0x11FFAA, 1, ESTIMATED)  /* V */ \
    ENTRY(0x11FFAC, 1, ESTIMATED)  /* status to CCR */ \
    ENTRY(0x11FFAE, 3, ESTIMATED)  /* restore, TRAPV, return */
GUEST_FUNCTION(func_11ff54, FUNC_11FF54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FF54_BLOCKS);
AT(0x11FF54)
    movem_push_l(A7, reglist("d2/d4-d5/d7"));
    D4 = 0;
    D5 = 0;
    CALL(func_12012a, 0x11FF60);
AT(0x11FF60)
    if (cc_eq()) GOTO(0x11FFA4);
AT(0x11FF62)
    cmp_l(D7, 31);
    if (cc_gt()) GOTO(0x11FFAA);
AT(0x11FF6A)
    D2 = test_l(D7);
    D2 = neg_l(D2);
    D2 = add_l(D2, 52);
AT(0x11FF74)
    D0 = lsr_l(D0, 1);
AT(0x11FF76)
    D1 = roxr_l(D1, 1);
    set_w(D2, sub_w(D2, 1));
    // The passes to come but the one that leaves the loop, at once: all but
    // the last of them one shift of D0:D1, the last as written (its flags).
    if (cc_ne()) LOOP_PASSES(0x11FF74, 0x11FF76, (D2 & 0xFFFF) - 1, [](u32 n) {
        set_mantissa(shifted_right(mantissa(), n - 1));
        set_w(D2, D2 - (n - 1));
        D0 = lsr_l(D0, 1);
        D1 = roxr_l(D1, 1);
        set_w(D2, sub_w(D2, 1));
    });
AT(0x11FF7C)
    D0 = test_l(D1);
    test_l(D4);
    if (cc_mi()) GOTO(0x11FF92);
AT(0x11FF82)
    test_l(D0);
AT(0x11FF84)
    if (cc_pl()) GOTO(0x11FF8A);
AT(0x11FF86)
    set_b(D5, test_b(D5 | 8));
AT(0x11FF8A)
    if (cc_ne()) GOTO(0x11FFAC);
AT(0x11FF8C)
    set_b(D5, test_b(D5 | 4));
AT(0x11FF90)
    GOTO(0x11FFAC);
AT(0x11FF92)
    D0 = neg_l(D0);
    if (cc_pl()) GOTO(0x11FFA0);
AT(0x11FF98)
    set_b(D5, test_b(D5 | 8));
AT(0x11FF9C)
    GOTO(0x11FFAC);
AT(0x11FFA0)
    if (cc_ne()) GOTO(0x11FFAC);
AT(0x11FFA4)
    D0 = 0;
    D5 = 4;
    GOTO(0x11FFAC);
AT(0x11FFAA)
    D5 = 2;
AT(0x11FFAC)
    cpu_set_ccr(D5);
AT(0x11FFAE)
    movem_pop_l(A7, reglist("d2/d4-d5/d7"));
    TRAPV(0x11FFB2);
    RTS();
}

// ---------------------------------------------------------------------------
// Single and double
// ---------------------------------------------------------------------------

// func_11f696: single D0 to double D0:D1 (exact): the 24-bit mantissa moves
// down three places into the double's 53 bits (D2 counts the places, D1
// takes the bits from below). A zero of either sign gives +0.0: the library's
// own code has no step for a negative zero (the unpack leaves its sign, which
// would come out as a tiny positive number), so the translation drops that
// sign as the unpack returns, without an instruction of its own.
#define FUNC_11F696_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F696, 3, ESTIMATED)  /* save D2/D4/D7, D4 = 0, call the single unpack */ \
    ENTRY(0x11F6A0, 2, ESTIMATED)  /* D1 = 0, D2 = 2 */ \
    ENTRY(0x11F6A4, 3, ESTIMATED)  /* down one place into D1 -> 0x11F6A4 */ \
    ENTRY(0x11F6AC, 1, ESTIMATED)  /* call the double pack */ \
    ENTRY(0x11F6B0, 2, ESTIMATED)  /* restore, return */
GUEST_FUNCTION(func_11f696, FUNC_11F696_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F696_BLOCKS);
AT(0x11F696)
    movem_push_l(A7, reglist("d2/d4/d7"));
    D4 = 0;
    CALL(func_12010e, 0x11F6A0);
AT(0x11F6A0)
    if (D0 == 0x80000000u) D0 = 0;  // a negative zero: +0.0
    D1 = 0;
    D2 = 2;
AT(0x11F6A4)
    D0 = lsr_l(D0, 1);
    D1 = roxr_l(D1, 1);
    if (dbra(D2)) LOOP(0x11F6A4);
AT(0x11F6AC)
    CALL(func_12017a, 0x11F6B0);
AT(0x11F6B0)
    movem_pop_l(A7, reglist("d2/d4/d7"));
    RTS();
}

// func_11f6b6: double D0:D1 to single D0, rounded to nearest, ties to even:
// the mantissa moves up three places so that D0 holds the 24-bit mantissa
// and D1 the 29 discarded bits as the rounding word (all of them seen; D1
// keeps them). D2 = 24 (the bit a carry out of the mantissa reaches), D3 =
// one half, 0x80000000, whose bit number (0 modulo 32) is also the last
// mantissa bit that a tie clears. Outside the single range the pack sets V
// and TRAPV ends the program.
#define FUNC_11F6B6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F6B6, 4, ESTIMATED)  /* save D2-D5/D7, D4 = D5 = 0, call the double unpack */ \
    ENTRY(0x11F6C2, 1, ESTIMATED)  /* zero -> 0x11F6EE */ \
    ENTRY(0x11F6C4, 4, ESTIMATED)  /* up two places */ \
    ENTRY(0x11F6CC, 2, ESTIMATED)  /* up one more */ \
    ENTRY(0x11F6D0, 5, ESTIMATED)  /* D2 = 24, D3 = one half; rounding word below it -> 0x11F6EA */ \
    ENTRY(0x11F6DA, 2, ESTIMATED)  /* round up; carried into bit 24? */ \
    ENTRY(0x11F6DE, 1, ESTIMATED)  /* not a tie -> 0x11F6E2 */ \
    BLOCK(0x11F6E0, 1, CHOSEN)     /* a tie: clear bit 0 */ \
    BLOCK(0x11F6E2, 2, CHOSEN)     /* no carry out -> 0x11F6EA */ \
    ENTRY(0x11F6E6, 2, ESTIMATED)  /* down one place, exponent + 1 */ \
    ENTRY(0x11F6EA, 1, ESTIMATED)  /* call the single pack */ \
    ENTRY(0x11F6EE, 4, ESTIMATED)  /* status to CCR, restore, TRAPV, return */
GUEST_FUNCTION(func_11f6b6, FUNC_11F6B6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F6B6_BLOCKS);
AT(0x11F6B6)
    movem_push_l(A7, reglist("d2-d5/d7"));
    D4 = 0;
    D5 = 0;
    CALL(func_12012a, 0x11F6C2);
AT(0x11F6C2)
    if (cc_eq()) GOTO(0x11F6EE);
AT(0x11F6C4)
    D1 = lsl_l(D1, 1);
    D0 = roxl_l(D0, 1);
    D1 = lsl_l(D1, 1);
    D0 = roxl_l(D0, 1);
AT(0x11F6CC)
    D1 = lsl_l(D1, 1);
    D0 = roxl_l(D0, 1);
AT(0x11F6D0)
    D2 = 24;
    D3 = test_l(1);
    D3 = ror_l(D3, 1);
    cmp_l(D1, D3);
    if (cc_cs()) GOTO(0x11F6EA);
AT(0x11F6DA)
    D0 = add_l(D0, 1);
    cmp_l(D1, D3);
AT(0x11F6DE)
    if (cc_ne()) GOTO(0x11F6E2);
AT(0x11F6E0)
    D0 = bclr(D0, D3);
AT(0x11F6E2)
    btst(D0, D2);
    if (cc_eq()) GOTO(0x11F6EA);
AT(0x11F6E6)
    D0 = lsr_l(D0, 1);
    set_w(D7, add_w(D7, 1));
AT(0x11F6EA)
    CALL(func_120160, 0x11F6EE);
AT(0x11F6EE)
    cpu_set_ccr(D5);
    movem_pop_l(A7, reglist("d2-d5/d7"));
    TRAPV(0x11F6F4);
    RTS();
}

// ---------------------------------------------------------------------------
// Rounding and splitting
// ---------------------------------------------------------------------------

// func_11f61a: D0:D1 rounded to the nearest integral value, ties to even.
// Zero and below 1 give +0.0 (so does a zero of either sign), except from
// one half on, where the integral part 0 is rounded up to 1 (0.5 gives 1.0).
// From 2^52 on the value is integral and is packed back as it was.
// Otherwise the mantissa moves right one bit per pass, 52 - exponent passes,
// into the rounding word D2, the bits that leave D2 gathered in D3; the
// integral part, rounded to even on them, is normalised with exponent 52
// and packed.
#define FUNC_11F61A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F61A, 3, ESTIMATED)  /* save D2-D7, D4 = 0, call the double unpack */ \
    ENTRY(0x11F624, 1, ESTIMATED)  /* zero -> 0x11F684 */ \
    BLOCK(0x11F628, 1, CHOSEN)     /* the exponent ... */ \
    ENTRY(0x11F62A, 1, ESTIMATED)  /* ... below 0 -> 0x11F684 */ \
    ENTRY(0x11F62C, 3, ESTIMATED)  /* D5 = 51 - exponent; from 2^52 on -> pack 0x11F678 */ \
    BLOCK(0x11F634, 2, CHOSEN)     /* D2 = D3 = 0 */ \
    ENTRY(0x11F638, 2, ESTIMATED)  /* the rounding word's low bit ... */ \
    ENTRY(0x11F63E, 4, ESTIMATED)  /* ... kept in D3; D2 and D1 right */ \
    ENTRY(0x11F646, 3, ESTIMATED)  /* D1's low bit to D2's top */ \
    ENTRY(0x11F64C, 2, ESTIMATED)  /* D0 right ... */ \
    ENTRY(0x11F650, 1, ESTIMATED)  /* ... its low bit to D1's top */ \
    ENTRY(0x11F652, 1, ESTIMATED)  /* count down -> 0x11F638 */ \
    ENTRY(0x11F656, 2, ESTIMATED)  /* below one half -> 0x11F670 */ \
    ENTRY(0x11F65C, 2, ESTIMATED)  /* D3 into D2, the half out */ \
    ENTRY(0x11F660, 1, ESTIMATED)  /* above one half -> 0x11F66A */ \
    ENTRY(0x11F662, 2, ESTIMATED)  /* one half: the low bit ... */ \
    ENTRY(0x11F666, 1, ESTIMATED)  /* ... clear: stays -> 0x11F670 */ \
    ENTRY(0x11F66A, 3, ESTIMATED)  /* integral part + 1 */ \
    ENTRY(0x11F670, 2, ESTIMATED)  /* D2 = 0, exponent 52 */ \
    ENTRY(0x11F674, 1, ESTIMATED)  /* call 0x12002E */ \
    ENTRY(0x11F678, 1, ESTIMATED)  /* call the double pack */ \
    ENTRY(0x11F67C, 3, ESTIMATED)  /* restore, test D0, return */ \
    ENTRY(0x11F684, 4, ESTIMATED)  /* +0.0; exponent not -1 -> 0x11F690 */ \
    ENTRY(0x11F68C, 1, ESTIMATED)  /* one half up to 1: -> 0x11F66A */ \
    ENTRY(0x11F690, 2, ESTIMATED)  /* restore, return */
GUEST_FUNCTION(func_11f61a, FUNC_11F61A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F61A_BLOCKS);
AT(0x11F61A)
    movem_push_l(A7, reglist("d2-d7"));
    D4 = test_l(0);
    CALL(func_12012a, 0x11F624);
AT(0x11F624)
    if (cc_eq()) GOTO(0x11F684);
AT(0x11F628)
    test_l(D7);
AT(0x11F62A)
    if (cc_mi()) GOTO(0x11F684);
AT(0x11F62C)
    D5 = test_l(51);
    D5 = sub_l(D5, D7);
    if (cc_mi()) GOTO(0x11F678);
AT(0x11F634)
    D2 = test_l(0);
    D3 = test_l(0);
AT(0x11F638)
    D6 = test_l(D2);
    set_w(D6, test_w(D6 & 1));
AT(0x11F63E)
    set_w(D3, test_w(D3 | D6));
    D2 = lsr_l(D2, 1);
    D6 = test_l(0);
    D1 = lsr_l(D1, 1);
AT(0x11F646)
    D6 = roxr_l(D6, 1);
    D2 = test_l(D2 | D6);
    D6 = test_l(0);
AT(0x11F64C)
    D0 = lsr_l(D0, 1);
    D6 = roxr_l(D6, 1);
AT(0x11F650)
    D1 = test_l(D1 | D6);
AT(0x11F652)
    if (dbra(D5)) LOOP(0x11F638);
AT(0x11F656)
    test_l(D2);
    if (cc_pl()) GOTO(0x11F670);
AT(0x11F65C)
    set_w(D2, test_w(D2 | D3));
    D2 = add_l(D2, D2);
AT(0x11F660)
    if (cc_ne()) GOTO(0x11F66A);
AT(0x11F662)
    D6 = test_l(1);
    D6 = test_l(D6 & D1);
AT(0x11F666)
    if (cc_eq()) GOTO(0x11F670);
AT(0x11F66A)
    D1 = add_l(D1, 1);
    D6 = test_l(0);
    D0 = addx_l(D0, D6);
AT(0x11F670)
    D2 = test_l(0);
    D7 = test_l(52);
AT(0x11F674)
    CALL(func_12002e, 0x11F678);
AT(0x11F678)
    CALL(func_12017a, 0x11F67C);
AT(0x11F67C)
    movem_pop_l(A7, reglist("d2-d7"));
    test_l(D0);
    RTS();
AT(0x11F684)
    D0 = test_l(0);
    D1 = test_l(0);
    D7 = add_l(D7, 1);
    if (cc_ne()) GOTO(0x11F690);
AT(0x11F68C)
    LOOP(0x11F66A);
AT(0x11F690)
    movem_pop_l(A7, reglist("d2-d7"));
    RTS();
}

// func_11ffb6: D0:D1 = the integral part of x (toward zero), D2:D3 = the
// fractional part (with the sign of x). Zero and below 1: +0.0 and x (x is
// packed back with D2:D3 cleared, then the pairs are exchanged); from 2^52
// on: x and +0.0. Otherwise the fraction mask D5:D6 (the 52 fraction-field
// bits) moves right one bit per pass, exponent passes; the masked bits are
// the fraction, the rest is the integral part, packed first; the fraction,
// at the same exponent, is normalised by 0x12002E (exactly) and packed with
// the integral part in D2:D3, the pack's exchange giving both their places.
#define FUNC_11FFB6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11FFB6, 3, ESTIMATED)  /* save D4-D7, D4 = 0, call the double unpack */ \
    ENTRY(0x11FFC0, 1, ESTIMATED)  /* zero -> 0x12001C */ \
    ENTRY(0x11FFC4, 2, ESTIMATED)  /* below 1 -> 0x12001C */ \
    ENTRY(0x11FFC8, 3, ESTIMATED)  /* D2:D3 = +0.0; the exponent against 52 ... */ \
    ENTRY(0x11FFD2, 1, ESTIMATED)  /* ... from 2^52 on -> 0x120016 */ \
    BLOCK(0x11FFD6, 1, CHOSEN)     /* D5 = the fraction field's high bits */ \
    ENTRY(0x11FFDC, 3, ESTIMATED)  /* D6 = all ones, D2 = the passes -> 0x11FFE6 */ \
    ENTRY(0x11FFE2, 2, ESTIMATED)  /* the mask D5:D6 right by one */ \
    BLOCK(0x11FFE6, 1, CHOSEN)     /* count down -> 0x11FFE2 */ \
    BLOCK(0x11FFEA, 2, CHOSEN)     /* D2 = the fraction's high long */ \
    ENTRY(0x11FFEE, 8, ESTIMATED)  /* D3 its low long, the fraction cleared from D0:D1; keep D2-D3/D7, call the double pack */ \
    ENTRY(0x120002, 5, ESTIMATED)  /* the integral part to D5:D6, the fraction to D0:D1, D2 = 0, call 0x12002E */ \
    ENTRY(0x120010, 3, ESTIMATED)  /* the integral part to D2:D3 -> 0x120020 */ \
    ENTRY(0x120016, 1, ESTIMATED)  /* integral already: call the double pack */ \
    ENTRY(0x12001A, 1, ESTIMATED)  /* -> 0x120028 */ \
    BLOCK(0x12001C, 2, CHOSEN)     /* zero, below 1: D2:D3 = +0.0 */ \
    BLOCK(0x120020, 1, CHOSEN)     /* call the double pack */ \
    ENTRY(0x120024, 2, ESTIMATED)  /* exchange D0:D1 and D2:D3 */ \
    ENTRY(0x120028, 2, ESTIMATED)  /* restore, return */
GUEST_FUNCTION(func_11ffb6, FUNC_11FFB6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11FFB6_BLOCKS);
AT(0x11FFB6)
    movem_push_l(A7, reglist("d4-d7"));
    D4 = test_l(0);
    CALL(func_12012a, 0x11FFC0);
AT(0x11FFC0)
    if (cc_eq()) GOTO(0x12001C);
AT(0x11FFC4)
    test_l(D7);
    if (cc_mi()) GOTO(0x12001C);
AT(0x11FFC8)
    D2 = test_l(0);
    D3 = test_l(0);
    cmp_l(D7, 52);
AT(0x11FFD2)
    if (cc_ge()) GOTO(0x120016);
AT(0x11FFD6)
    D5 = test_l(0x000FFFFF);
AT(0x11FFDC)
    D6 = test_l(0xFFFFFFFF);
    set_w(D2, test_w(D7));
    GOTO(0x11FFE6);
AT(0x11FFE2)
    D5 = lsr_l(D5, 1);
    D6 = roxr_l(D6, 1);
AT(0x11FFE6)
    if (dbra(D2)) LOOP(0x11FFE2);
AT(0x11FFEA)
    D2 = test_l(D0);
    D2 = test_l(D2 & D5);
AT(0x11FFEE)
    D3 = test_l(D1);
    D3 = test_l(D3 & D6);
    D5 = test_l(~D5);
    D6 = test_l(~D6);
    D0 = test_l(D0 & D5);
    D1 = test_l(D1 & D6);
    movem_push_l(A7, reglist("d2-d3/d7"));
    CALL(func_12017a, 0x120002);
AT(0x120002)
    D5 = test_l(D0);
    D6 = test_l(D1);
    movem_pop_l(A7, reglist("d0-d1/d7"));
    D2 = test_l(0);
    CALL(func_12002e, 0x120010);
AT(0x120010)
    D2 = test_l(D5);
    D3 = test_l(D6);
    GOTO(0x120020);
AT(0x120016)
    CALL(func_12017a, 0x12001A);
AT(0x12001A)
    GOTO(0x120028);
AT(0x12001C)
    D2 = test_l(0);
    D3 = test_l(0);
AT(0x120020)
    CALL(func_12017a, 0x120024);
AT(0x120024)
    exg(D0, D2);
    exg(D1, D3);
AT(0x120028)
    movem_pop_l(A7, reglist("d4-d7"));
    RTS();
}

// ---------------------------------------------------------------------------
// Single-precision front ends: widen the single with func_11f696, call the
// double routine, narrow what comes back with func_11f6b6.
// ---------------------------------------------------------------------------

// func_11f5c0: single D0 to signed long D0.
#define FUNC_11F5C0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F5C0, 2, ESTIMATED)  /* save D1, call 0x11F696 */ \
    ENTRY(0x11F5C8, 1, ESTIMATED)  /* call 0x11FF20 */ \
    ENTRY(0x11F5CC, 2, ESTIMATED)  /* restore D1, return */
GUEST_FUNCTION(func_11f5c0, FUNC_11F5C0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F5C0_BLOCKS);
AT(0x11F5C0)
    movem_push_l(A7, reglist("d1"));
    CALL(func_11f696, 0x11F5C8);
AT(0x11F5C8)
    CALL(func_11ff20, 0x11F5CC);
AT(0x11F5CC)
    movem_pop_l(A7, reglist("d1"));
    RTS();
}

// func_11f5d2: single D0 to unsigned long D0.
#define FUNC_11F5D2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F5D2, 2, ESTIMATED)  /* save D1, call 0x11F696 */ \
    ENTRY(0x11F5DA, 1, ESTIMATED)  /* call 0x11FF54 */ \
    ENTRY(0x11F5DE, 2, ESTIMATED)  /* restore D1, return */
GUEST_FUNCTION(func_11f5d2, FUNC_11F5D2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F5D2_BLOCKS);
AT(0x11F5D2)
    movem_push_l(A7, reglist("d1"));
    CALL(func_11f696, 0x11F5DA);
AT(0x11F5DA)
    CALL(func_11ff54, 0x11F5DE);
AT(0x11F5DE)
    movem_pop_l(A7, reglist("d1"));
    RTS();
}

// func_11f5e4: split single D0: D0 = the integral part, D1 = the fractional
// part, both singles.
#define FUNC_11F5E4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F5E4, 2, ESTIMATED)  /* save D2-D3, call 0x11F696 */ \
    ENTRY(0x11F5EC, 1, ESTIMATED)  /* call 0x11FFB6 */ \
    ENTRY(0x11F5F0, 1, ESTIMATED)  /* narrow the integral part: call 0x11F6B6 */ \
    ENTRY(0x11F5F4, 3, ESTIMATED)  /* keep it in D2, the fraction to D0:D1, call 0x11F6B6 */ \
    ENTRY(0x11F5FC, 4, ESTIMATED)  /* D1 = the fraction, D0 = the integral part, restore D2-D3, return */
GUEST_FUNCTION(func_11f5e4, FUNC_11F5E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F5E4_BLOCKS);
AT(0x11F5E4)
    movem_push_l(A7, reglist("d2-d3"));
    CALL(func_11f696, 0x11F5EC);
AT(0x11F5EC)
    CALL(func_11ffb6, 0x11F5F0);
AT(0x11F5F0)
    CALL(func_11f6b6, 0x11F5F4);
AT(0x11F5F4)
    exg(D0, D2);
    D1 = D3;
    CALL(func_11f6b6, 0x11F5FC);
AT(0x11F5FC)
    D1 = test_l(D0);
    D0 = test_l(D2);  // the flags tell of the integral part
    movem_pop_l(A7, reglist("d2-d3"));
    RTS();
}

// func_11f606: single D0 rounded to the nearest integral value.
#define FUNC_11F606_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11F606, 2, ESTIMATED)  /* save D1, call 0x11F696 */ \
    ENTRY(0x11F60E, 1, ESTIMATED)  /* call 0x11F61A */ \
    ENTRY(0x11F610, 1, ESTIMATED)  /* call 0x11F6B6 */ \
    ENTRY(0x11F614, 2, ESTIMATED)  /* restore D1, return */
GUEST_FUNCTION(func_11f606, FUNC_11F606_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11F606_BLOCKS);
AT(0x11F606)
    movem_push_l(A7, reglist("d1"));
    CALL(func_11f696, 0x11F60E);
AT(0x11F60E)
    CALL(func_11f61a, 0x11F610);
AT(0x11F610)
    CALL(func_11f6b6, 0x11F614);
AT(0x11F614)
    movem_pop_l(A7, reglist("d1"));
    RTS();
}
