// The intro player's long arithmetic (0xE25BA-0xE26AF): the 32-bit multiply
// and the signed and unsigned divides and remainders that its compiled code
// calls. Arguments in D0 and D1, results in D0 and D1; the multiply and the
// unsigned divide save D2-D4 on the stack, the signed divide D2. The divides
// return with N and Z from D0 and V and C clear.
//
// The same code as the main module's func_11e5e4-func_11e656, 0x3C02A bytes
// lower. A zero divisor reaches the DIVS.W of the unsigned divide at
// 0xE2634: CPU exception 5, fatal.
#include "guest/modules/intro_player/intro_data_area.h"

// func_0e25ba: D0 = low 32 bits of D0 x D1, D1 = the high 32 bits of the
// unsigned 64-bit product. The guest forms it from four 16 x 16-bit MULUs.
#define FUNC_0E25BA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E25BA, 26)  /* save D2-D4, four word products, sum the columns, restore */
GUEST_FUNCTION(func_0e25ba, FUNC_0E25BA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E25BA_BLOCKS);
AT(0x0E25BA)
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

// func_0e25f2: signed divide. D0 = dividend / divisor (toward zero), D1 =
// remainder with the dividend's sign. D2 bit 0: negate the quotient, bit 1:
// negate the remainder.
#define FUNC_0E25F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E25F2, 4)  /* save D2, D2 = 0; dividend not negative -> 0x0E25FE */ \
    BLOCK(0x0E25FA, 2)  /* negate the dividend, D2 = 3 */ \
    BLOCK(0x0E25FE, 2)  /* divisor not negative -> 0x0E2608 */ \
    BLOCK(0x0E2602, 2)  /* negate the divisor, flip bit 0 of D2 */ \
    BLOCK(0x0E2608, 1)  /* call 0x0E262C */ \
    ENTRY(0x0E260A, 2)  /* shift D2 right; bit clear -> 0x0E2610 */ \
    BLOCK(0x0E260E, 1)  /* negate D0 */ \
    BLOCK(0x0E2610, 2)  /* shift D2 right; bit clear -> 0x0E2616 */ \
    BLOCK(0x0E2614, 1)  /* negate D1 */ \
    BLOCK(0x0E2616, 3)  /* restore D2, test D0, return */
GUEST_FUNCTION(func_0e25f2, FUNC_0E25F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E25F2_BLOCKS);
AT(0x0E25F2)
    push32(D2);
    D2 = 0;
    test_l(D0);
    if (cc_pl()) GOTO(0x0E25FE);
AT(0x0E25FA)
    D0 = neg_l(D0);
    D2 = 3;
AT(0x0E25FE)
    test_l(D1);
    if (cc_pl()) GOTO(0x0E2608);
AT(0x0E2602)
    D1 = neg_l(D1);
    D2 ^= 1;
AT(0x0E2608)
    CALL(func_0e262c, 0x0E260A);
AT(0x0E260A)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x0E2610);
AT(0x0E260E)
    D0 = neg_l(D0);
AT(0x0E2610)
    D2 = lsr_l(D2, 1);
    if (cc_cc()) GOTO(0x0E2616);
AT(0x0E2614)
    D1 = neg_l(D1);
AT(0x0E2616)
    D2 = pop32();
    test_l(D0);
    RTS();
}

// func_0e261c: signed remainder: the signed divide with D0 and D1 exchanged.
#define FUNC_0E261C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E261C, 1)  /* call 0x0E25F2 */ \
    ENTRY(0x0E261E, 3)  /* exchange D0 and D1, test D0, return */
GUEST_FUNCTION(func_0e261c, FUNC_0E261C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E261C_BLOCKS);
AT(0x0E261C)
    CALL(func_0e25f2, 0x0E261E);
AT(0x0E261E)
    exg(D0, D1);
    test_l(D0);
    RTS();
}

// func_0e2624: unsigned remainder: the unsigned divide with D0 and D1 exchanged.
#define FUNC_0E2624_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2624, 1)  /* call 0x0E262C */ \
    ENTRY(0x0E2626, 3)  /* exchange D0 and D1, test D0, return */
GUEST_FUNCTION(func_0e2624, FUNC_0E2624_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2624_BLOCKS);
AT(0x0E2624)
    CALL(func_0e262c, 0x0E2626);
AT(0x0E2626)
    exg(D0, D1);
    test_l(D0);
    RTS();
}

// func_0e262c: unsigned divide, n in D0 by d in D1: D0 = quotient, D1 =
// remainder. Shortcuts for d = 1, d >= n, d >= 2^31 and powers of two;
// otherwise shift and subtract without restoring: D2 = d << s <= n, D3 the
// step count, one quotient bit per step.
#define FUNC_0E262C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E262C, 3)  /* save D2-D4; D2 = d; d != 0 -> 0x0E263A */ \
    BLOCK(0x0E2634, 2)  /* DIVS.W by zero: CPU exception 5 */ \
    BLOCK(0x0E263A, 2)  /* D1 = d - 1; zero -> 0x0E26A8 */ \
    BLOCK(0x0E263E, 4)  /* D4 = d - 1, D1 = n; d < n -> 0x0E2652 */ \
    BLOCK(0x0E2646, 1)  /* d = n -> 0x0E264C */ \
    BLOCK(0x0E2648, 2)  /* D0 = 0; -> 0x0E26A8 */ \
    ENTRY(0x0E264C, 3)  /* D0 = 1, D1 = n - d; -> 0x0E26A8 */ \
    BLOCK(0x0E2652, 2)  /* D3 = d; top bit set -> 0x0E264C */ \
    BLOCK(0x0E2656, 2)  /* d AND (d - 1) != 0 -> 0x0E266C */ \
    BLOCK(0x0E265A, 2)  /* count = -1, D2 = d / 2 */ \
    ENTRY(0x0E265E, 2)  /* D2 >>= 1; until a one bit falls out, count - 1 */ \
    BLOCK(0x0E2664, 4)  /* D0 = n >> k, D1 = n AND (d - 1); -> 0x0E26A8 */ \
    BLOCK(0x0E266C, 2)  /* D0 = 0, count = -1 */ \
    ENTRY(0x0E2670, 2)  /* double D2; top bit clear -> 0x0E267A */ \
    BLOCK(0x0E2674, 2)  /* D2 above n -> 0x0E2682 */ \
    BLOCK(0x0E2678, 1)  /* -> 0x0E2686 */ \
    BLOCK(0x0E267A, 2)  /* D2 below n: count - 1 -> 0x0E2670 */ \
    BLOCK(0x0E2680, 1)  /* D2 = n -> 0x0E2686 */ \
    BLOCK(0x0E2682, 2)  /* count + 1, halve D2 */ \
    BLOCK(0x0E2686, 2)  /* count = -count; -> 0x0E268E */ \
    ENTRY(0x0E268A, 2)  /* quotient << 1, D2 >> 1 */ \
    BLOCK(0x0E268E, 2)  /* remainder -= D2; borrow -> 0x0E26A2 */ \
    ENTRY(0x0E2692, 2)  /* quotient + 1; count down -> 0x0E268A */ \
    BLOCK(0x0E2698, 1)  /* -> 0x0E26A8 */ \
    ENTRY(0x0E269A, 4)  /* quotient << 1, D2 >> 1, remainder += D2; carry -> 0x0E2692 */ \
    BLOCK(0x0E26A2, 1)  /* count down -> 0x0E269A */ \
    BLOCK(0x0E26A6, 1)  /* remainder += D2 */ \
    BLOCK(0x0E26A8, 3)  /* restore D2-D4, test D0, return */
GUEST_FUNCTION(func_0e262c, FUNC_0E262C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E262C_BLOCKS);
AT(0x0E262C)
    movem_push_l(A7, reglist("d2-d4"));
    D2 = test_l(D1);
    if (cc_ne()) GOTO(0x0E263A);
AT(0x0E2634)
    divs_w(D0, D2, 0x0E2634);
    GOTO(0x0E26A8);
AT(0x0E263A)
    D1 = sub_l(D1, 1);
    if (cc_eq()) GOTO(0x0E26A8);
AT(0x0E263E)
    D4 = D1;
    D1 = D0;
    cmp_l(D1, D2);
    if (cc_hi()) GOTO(0x0E2652);
AT(0x0E2646)
    if (cc_eq()) GOTO(0x0E264C);
AT(0x0E2648)
    D0 = 0;
    GOTO(0x0E26A8);
AT(0x0E264C)
    D0 = 1;
    D1 = sub_l(D1, D2);
    GOTO(0x0E26A8);
AT(0x0E2652)
    D3 = test_l(D2);
    if (cc_mi()) LOOP(0x0E264C);
AT(0x0E2656)
    D3 = test_l(D3 & D4);
    if (cc_ne()) GOTO(0x0E266C);
AT(0x0E265A)
    D3 = 0xFFFFFFFF;
    D2 = lsr_l(D2, 1);
AT(0x0E265E)
    D2 = lsr_l(D2, 1);
    if (dbcc(cc_cs(), D3)) LOOP(0x0E265E);
AT(0x0E2664)
    D3 = neg_l(D3);
    D0 = lsr_l(D0, D3 & 63);
    D1 = test_l(D1 & D4);
    GOTO(0x0E26A8);
AT(0x0E266C)
    D0 = 0;
    D3 = 0xFFFFFFFF;
AT(0x0E2670)
    D2 = add_l(D2, D2);
    if (cc_pl()) GOTO(0x0E267A);
AT(0x0E2674)
    cmp_l(D2, D1);
    if (cc_hi()) GOTO(0x0E2682);
AT(0x0E2678)
    GOTO(0x0E2686);
AT(0x0E267A)
    cmp_l(D2, D1);
    if (dbcc(cc_cc(), D3)) LOOP(0x0E2670);
AT(0x0E2680)
    if (cc_eq()) GOTO(0x0E2686);
AT(0x0E2682)
    D3 = add_l(D3, 1);
    D2 = lsr_l(D2, 1);
AT(0x0E2686)
    D3 = neg_l(D3);
    GOTO(0x0E268E);
AT(0x0E268A)
    D0 = add_l(D0, D0);
    D2 = lsr_l(D2, 1);
AT(0x0E268E)
    D1 = sub_l(D1, D2);
    if (cc_cs()) GOTO(0x0E26A2);
AT(0x0E2692)
    D0 = add_l(D0, 1);
    if (dbra(D3)) LOOP(0x0E268A);
AT(0x0E2698)
    GOTO(0x0E26A8);
AT(0x0E269A)
    D0 = add_l(D0, D0);
    D2 = lsr_l(D2, 1);
    D1 = add_l(D1, D2);
    if (cc_cs()) LOOP(0x0E2692);
AT(0x0E26A2)
    if (dbra(D3)) LOOP(0x0E269A);
AT(0x0E26A6)
    D1 = add_l(D1, D2);
AT(0x0E26A8)
    movem_pop_l(A7, reglist("d2-d4"));
    test_l(D0);
    RTS();
}
