// The C library's integer helpers: the 32-bit multiply and the signed and
// unsigned divides and remainders that compiled code calls for what the
// 68000 cannot do in one instruction. Arguments in D0 and D1, results in D0
// and D1; D2-D4 are saved on the stack and restored. On return N and Z come
// from D0 and V and C are clear.
#include "guest/guest_function.h"

// func_11e5e4: D0 = low 32 bits of D0 x D1, D1 = the high 32 bits of the
// unsigned 64-bit product. The guest forms it from four 16 x 16-bit MULUs.
#define FUNC_11E5E4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E5E4, 26)  /* save D2-D4, four word products, sum the columns, restore */
GUEST_FUNCTION(func_11e5e4, FUNC_11E5E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E5E4_BLOCKS);
AT(0x11E5E4)
    movem_push_l(A7, reglist("d2-d4"));
    {
        u64 product = u64(D0) * D1;
        D0 = static_cast<u32>(product);
        D1 = static_cast<u32>(product >> 32);
    }
    movem_pop_l(A7, reglist("d2-d4"));
    test_l(D0);
    g_cpu.x = 0;
    RTS();
}

// func_11e61c: signed divide. D0 = dividend / divisor (toward zero), D1 =
// remainder with the dividend's sign. D2 bit 0: negate the quotient, bit 1:
// negate the remainder.
#define FUNC_11E61C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E61C, 4)  /* save D2, D2 = 0; dividend not negative -> 0x11E628 */ \
    BLOCK(0x11E624, 2)  /* negate the dividend, D2 = 3 */ \
    BLOCK(0x11E628, 2)  /* divisor not negative -> 0x11E632 */ \
    BLOCK(0x11E62C, 2)  /* negate the divisor, flip bit 0 of D2 */ \
    BLOCK(0x11E632, 1)  /* call 0x11E656 */ \
    ENTRY(0x11E634, 2)  /* shift D2 right; bit clear -> 0x11E63A */ \
    BLOCK(0x11E638, 1)  /* negate D0 */ \
    BLOCK(0x11E63A, 2)  /* shift D2 right; bit clear -> 0x11E640 */ \
    BLOCK(0x11E63E, 1)  /* negate D1 */ \
    BLOCK(0x11E640, 3)  /* restore D2, test D0, return */
GUEST_FUNCTION(func_11e61c, FUNC_11E61C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E61C_BLOCKS);
AT(0x11E61C)
    push32(D2);
    D2 = 0;
    test_l(D0);
    if (cc_pl()) GOTO(0x11E628);
AT(0x11E624)
    D0 = neg_l(D0);
    D2 = 3;
AT(0x11E628)
    test_l(D1);
    if (cc_pl()) GOTO(0x11E632);
AT(0x11E62C)
    D1 = neg_l(D1);
    D2 ^= 1;
AT(0x11E632)
    CALL(func_11e656, 0x11E634);
AT(0x11E634)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x11E63A);
AT(0x11E638)
    D0 = neg_l(D0);
AT(0x11E63A)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x11E640);
AT(0x11E63E)
    D1 = neg_l(D1);
AT(0x11E640)
    D2 = pop32();
    test_l(D0);
    RTS();
}

// func_11e646: signed remainder: the signed divide with D0 and D1 exchanged.
#define FUNC_11E646_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E646, 1)  /* call 0x11E61C */ \
    ENTRY(0x11E648, 3)  /* exchange D0 and D1, test D0, return */
GUEST_FUNCTION(func_11e646, FUNC_11E646_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E646_BLOCKS);
AT(0x11E646)
    CALL(func_11e61c, 0x11E648);
AT(0x11E648)
    exg(D0, D1);
    test_l(D0);
    RTS();
}

// func_11e64e: unsigned remainder: the unsigned divide with D0 and D1 exchanged.
#define FUNC_11E64E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E64E, 1)  /* call 0x11E656 */ \
    ENTRY(0x11E650, 3)  /* exchange D0 and D1, test D0, return */
GUEST_FUNCTION(func_11e64e, FUNC_11E64E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E64E_BLOCKS);
AT(0x11E64E)
    CALL(func_11e656, 0x11E650);
AT(0x11E650)
    exg(D0, D1);
    test_l(D0);
    RTS();
}

// func_11e656: unsigned divide, n in D0 by d in D1: D0 = quotient, D1 =
// remainder. Shortcuts for d = 1, d >= n, d >= 2^31 and powers of two;
// otherwise shift and subtract without restoring: D2 = d << s <= n, D3 the
// step count, one quotient bit per step.
#define FUNC_11E656_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E656, 3)  /* save D2-D4; D2 = d; d != 0 -> 0x11E664 */ \
    BLOCK(0x11E65E, 2)  /* DIVS.W by zero: CPU exception 5 */ \
    BLOCK(0x11E664, 2)  /* D1 = d - 1; zero -> 0x11E6D2 */ \
    BLOCK(0x11E668, 4)  /* D4 = d - 1, D1 = n; d < n -> 0x11E67C */ \
    BLOCK(0x11E670, 1)  /* d = n -> 0x11E676 */ \
    BLOCK(0x11E672, 2)  /* D0 = 0; -> 0x11E6D2 */ \
    ENTRY(0x11E676, 3)  /* D0 = 1, D1 = n - d; -> 0x11E6D2 */ \
    BLOCK(0x11E67C, 2)  /* D3 = d; top bit set -> 0x11E676 */ \
    BLOCK(0x11E680, 2)  /* d AND (d - 1) != 0 -> 0x11E696 */ \
    BLOCK(0x11E684, 2)  /* count = -1, D2 = d / 2 */ \
    ENTRY(0x11E688, 2)  /* D2 >>= 1; until a one bit falls out, count - 1 */ \
    BLOCK(0x11E68E, 4)  /* D0 = n >> k, D1 = n AND (d - 1); -> 0x11E6D2 */ \
    BLOCK(0x11E696, 2)  /* D0 = 0, count = -1 */ \
    ENTRY(0x11E69A, 2)  /* double D2; top bit clear -> 0x11E6A4 */ \
    BLOCK(0x11E69E, 2)  /* D2 above n -> 0x11E6AC */ \
    BLOCK(0x11E6A2, 1)  /* -> 0x11E6B0 */ \
    BLOCK(0x11E6A4, 2)  /* D2 below n: count - 1 -> 0x11E69A */ \
    BLOCK(0x11E6AA, 1)  /* D2 = n -> 0x11E6B0 */ \
    BLOCK(0x11E6AC, 2)  /* count + 1, halve D2 */ \
    BLOCK(0x11E6B0, 2)  /* count = -count; -> 0x11E6B8 */ \
    ENTRY(0x11E6B4, 2)  /* quotient << 1, D2 >> 1 */ \
    BLOCK(0x11E6B8, 2)  /* remainder -= D2; borrow -> 0x11E6CC */ \
    ENTRY(0x11E6BC, 2)  /* quotient + 1; count down -> 0x11E6B4 */ \
    BLOCK(0x11E6C2, 1)  /* -> 0x11E6D2 */ \
    ENTRY(0x11E6C4, 4)  /* quotient << 1, D2 >> 1, remainder += D2; carry -> 0x11E6BC */ \
    BLOCK(0x11E6CC, 1)  /* count down -> 0x11E6C4 */ \
    BLOCK(0x11E6D0, 1)  /* remainder += D2 */ \
    BLOCK(0x11E6D2, 3)  /* restore D2-D4, test D0, return */
GUEST_FUNCTION(func_11e656, FUNC_11E656_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E656_BLOCKS);
AT(0x11E656)
    movem_push_l(A7, reglist("d2-d4"));
    D2 = test_l(D1);
    if (cc_ne()) GOTO(0x11E664);
AT(0x11E65E)
    divs_w(D0, D2, 0x11E65E);
    GOTO(0x11E6D2);
AT(0x11E664)
    D1 = sub_l(D1, 1);
    if (cc_eq()) GOTO(0x11E6D2);
AT(0x11E668)
    D4 = D1;
    D1 = D0;
    cmp_l(D1, D2);
    if (cc_hi()) GOTO(0x11E67C);
AT(0x11E670)
    if (cc_eq()) GOTO(0x11E676);
AT(0x11E672)
    D0 = 0;
    GOTO(0x11E6D2);
AT(0x11E676)
    D0 = 1;
    D1 = sub_l(D1, D2);
    GOTO(0x11E6D2);
AT(0x11E67C)
    D3 = test_l(D2);
    if (cc_mi()) LOOP(0x11E676);
AT(0x11E680)
    D3 = test_l(D3 & D4);
    if (cc_ne()) GOTO(0x11E696);
AT(0x11E684)
    D3 = 0xFFFFFFFF;
    D2 = lsr_l(D2, 1);
AT(0x11E688)
    D2 = lsr_l(D2, 1);
    if (dbcc(cc_cs(), D3)) LOOP(0x11E688);
AT(0x11E68E)
    D3 = neg_l(D3);
    D0 = lsr_l(D0, D3 & 63);
    D1 = test_l(D1 & D4);
    GOTO(0x11E6D2);
AT(0x11E696)
    D0 = 0;
    D3 = 0xFFFFFFFF;
AT(0x11E69A)
    D2 = add_l(D2, D2);
    if (cc_pl()) GOTO(0x11E6A4);
AT(0x11E69E)
    cmp_l(D2, D1);
    if (cc_hi()) GOTO(0x11E6AC);
AT(0x11E6A2)
    GOTO(0x11E6B0);
AT(0x11E6A4)
    cmp_l(D2, D1);
    if (dbcc(cc_cc(), D3)) LOOP(0x11E69A);
AT(0x11E6AA)
    if (cc_eq()) GOTO(0x11E6B0);
AT(0x11E6AC)
    D3 = add_l(D3, 1);
    D2 = lsr_l(D2, 1);
AT(0x11E6B0)
    D3 = neg_l(D3);
    GOTO(0x11E6B8);
AT(0x11E6B4)
    D0 = add_l(D0, D0);
    D2 = lsr_l(D2, 1);
AT(0x11E6B8)
    D1 = sub_l(D1, D2);
    if (cc_cs()) GOTO(0x11E6CC);
AT(0x11E6BC)
    D0 = add_l(D0, 1);
    if (dbra(D3)) LOOP(0x11E6B4);
AT(0x11E6C2)
    GOTO(0x11E6D2);
AT(0x11E6C4)
    D0 = add_l(D0, D0);
    D2 = lsr_l(D2, 1);
    D1 = add_l(D1, D2);
    if (cc_cs()) LOOP(0x11E6BC);
AT(0x11E6CC)
    if (dbra(D3)) LOOP(0x11E6C4);
AT(0x11E6D0)
    D1 = add_l(D1, D2);
AT(0x11E6D2)
    movem_pop_l(A7, reglist("d2-d4"));
    test_l(D0);
    RTS();
}
