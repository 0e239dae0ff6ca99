// The score field of the play screen: six 8 x 5 tiles of SmallTiles at
// hud_address, the digits taken by repeated subtraction of the powers of ten
// that the module keeps in its code (PowersOfTen at 0x106F28, read there).
#include "guest/game/engine/engine.h"

namespace {

// One digit of the score (the compare at `head` and its subtraction step):
// D2.W counts the subtractions of D1 from D0 while D0 >= D1 (signed).
// CMP.L D1,D0 / BLT over; ADDQ.W #1,D2 / SUB.L D1,D0 / BRA back.
bool digit_compare() {
    cmp_l(D0, D1);
    return cc_lt();
}
void digit_subtract() {
    set_w(D2, add_w(D2, 1));
    D0 = sub_l(D0, D1);
}
// After a digit: the next position, a new count, the next power.
void next_digit() {
    A0 += 8;
    D2 = test_l(0);
    D1 = test_l(mem_read32(postinc(A1, 4)));
}

}  // namespace

// func_106ea8: score as six digits at hud_address. Leaves A0 = hud_address
// + 40, A1 = 0x106F28 + 20, D0 the units digit, D1 = 10.
#define FUNC_106EA8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106EA8, 5)  /* A0 := hud_address, D0 := score, D2 := 0, A1 := PowersOfTen, D1 := 100000 */ \
    ENTRY(0x106EB8, 2)  /* digit 1: below the power -> 0x106EC2 */ \
    BLOCK(0x106EBC, 3)  /* count, subtract, back */ \
    BLOCK(0x106EC2, 1)  /* draw it */ \
    ENTRY(0x106EC4, 3)  /* next position and power */ \
    ENTRY(0x106ECA, 2)  /* digit 2 */ \
    BLOCK(0x106ECE, 3) \
    BLOCK(0x106ED4, 1) \
    ENTRY(0x106ED6, 3) \
    ENTRY(0x106EDC, 2)  /* digit 3 */ \
    BLOCK(0x106EE0, 3) \
    BLOCK(0x106EE6, 1) \
    ENTRY(0x106EE8, 3) \
    ENTRY(0x106EEE, 2)  /* digit 4 */ \
    BLOCK(0x106EF2, 3) \
    BLOCK(0x106EF8, 1) \
    ENTRY(0x106EFA, 3) \
    ENTRY(0x106F00, 2)  /* digit 5 */ \
    BLOCK(0x106F04, 3) \
    BLOCK(0x106F0A, 1) \
    ENTRY(0x106F0C, 3)  /* the units: the remainder itself, drawn */ \
    ENTRY(0x106F12, 1)  /* return */
GUEST_FUNCTION(func_106ea8, FUNC_106EA8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106EA8_BLOCKS);
AT(0x106EA8)
    A0 = mem_read32(A6 + DATA_HUD_ADDRESS);
    D0 = test_l(mem_read32(A6 + DATA_SCORE));
    D2 = test_l(0);
    A1 = POWERS_OF_TEN;
    D1 = test_l(mem_read32(postinc(A1, 4)));
AT(0x106EB8)
    if (digit_compare()) GOTO(0x106EC2);
AT(0x106EBC)
    digit_subtract();
    LOOP(0x106EB8);
AT(0x106EC2)
    CALL(func_106f40, 0x106EC4);
AT(0x106EC4)
    next_digit();
AT(0x106ECA)
    if (digit_compare()) GOTO(0x106ED4);
AT(0x106ECE)
    digit_subtract();
    LOOP(0x106ECA);
AT(0x106ED4)
    CALL(func_106f40, 0x106ED6);
AT(0x106ED6)
    next_digit();
AT(0x106EDC)
    if (digit_compare()) GOTO(0x106EE6);
AT(0x106EE0)
    digit_subtract();
    LOOP(0x106EDC);
AT(0x106EE6)
    CALL(func_106f40, 0x106EE8);
AT(0x106EE8)
    next_digit();
AT(0x106EEE)
    if (digit_compare()) GOTO(0x106EF8);
AT(0x106EF2)
    digit_subtract();
    LOOP(0x106EEE);
AT(0x106EF8)
    CALL(func_106f40, 0x106EFA);
AT(0x106EFA)
    next_digit();
AT(0x106F00)
    if (digit_compare()) GOTO(0x106F0A);
AT(0x106F04)
    digit_subtract();
    LOOP(0x106F00);
AT(0x106F0A)
    CALL(func_106f40, 0x106F0C);
AT(0x106F0C)
    A0 += 8;
    D2 = test_l(D0);
    CALL(func_106f40, 0x106F12);
AT(0x106F12)
    RTS();
}

// func_106f14: the lives count as one tile at hud_address - 78 (record 0
// for a negative count). No routine of the module calls it.
#define FUNC_106F14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106F14, 4)  /* A0 := hud_address - 78; D2.W := lives; not negative -> 0x106F24 */ \
    BLOCK(0x106F22, 1)  /* D2 := 0 */ \
    BLOCK(0x106F24, 1)  /* draw it */ \
    ENTRY(0x106F26, 1)  /* return */
GUEST_FUNCTION(func_106f14, FUNC_106F14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106F14_BLOCKS);
AT(0x106F14)
    A0 = mem_read32(A6 + DATA_HUD_ADDRESS) - 78;
    set_w(D2, test_w(mem_read16(A6 + DATA_LIVES)));
    if (cc_pl()) GOTO(0x106F24);
AT(0x106F22)
    D2 = test_l(0);
AT(0x106F24)
    CALL(func_106f40, 0x106F26);
AT(0x106F26)
    RTS();
}

// func_106f28: the start of PowersOfTen, entered. Its 24 bytes read as six
// ORI.B #imm,Dn (0x0001 0x86A0: D1 | 0xA0; then 0x0000 0xnnnn: D0 | 0x10,
// 0xE8, 0x64, 0x0A, 0x01), after which execution is in func_106f40. Nothing
// branches here.
#define FUNC_106F28_BLOCKS(ENTRY, BLOCK) ENTRY(0x106F28, 6) /* six ORI.B the table's words spell */
GUEST_FUNCTION(func_106f28, FUNC_106F28_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106F28_BLOCKS);
AT(0x106F28)
    powers_of_ten_as_code(POWERS_OF_TEN);
    JUMP(func_106f40);
}

// func_106f40: SmallTiles record D2.W at A0: five rows of two longs. Leaves
// A3 = A0, A2 = the record + 40, D2.W = 32n; N and Z from the last long, V =
// C = 0, X bit 11 of n.
#define FUNC_106F40_BLOCKS(ENTRY, BLOCK) ENTRY(0x106F40, 18) /* A2 := record D2.W; ten long moves; RTS */
GUEST_FUNCTION(func_106f40, FUNC_106F40_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106F40_BLOCKS);
AT(0x106F40)
    A3 = A0;
    A2 = A6 + DATA_SMALL_TILES;
    set_w(D2, lsl_w(D2, 4));
    A2 += sext_w(D2);
    set_w(D2, add_w(D2, D2));
    A2 += sext_w(D2);
    for (u32 row = 0; row < 5; row++)
        for (u32 half = 0; half < 8; half += 4) mem_write32(A3 + row * PLANE_LINE + half, test_l(mem_read32(postinc(A2, 4))));
    RTS();
}
