// RandomStep, the game's only random generator: two words of state,
// x = ((s0 rotated right by 1) + 7) XOR s1, then s0 := s1, s1 := x.
#include "guest/game/engine/engine.h"

// func_106e92: D5.W = x (its upper word the sign extension of the old s0),
// D4 = the old s1 sign-extended; N and Z from x, V = C = 0, X the carry of
// the +7.
#define FUNC_106E92_BLOCKS(ENTRY, BLOCK) ENTRY(0x106E92, 7) /* MOVEM.W in, ROR, ADDQ, EOR, EXG, MOVEM.W out, RTS */
GUEST_FUNCTION(func_106e92, FUNC_106E92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106E92_BLOCKS);
AT(0x106E92)
    movem_load_w(A6 + DATA_RANDOM_STATE, reglist("d4-d5"));
    set_w(D4, ror_w(D4, 1));
    set_w(D4, add_w(D4, 7));
    set_w(D4, test_w(D4 ^ D5));
    exg(D4, D5);
    movem_store_w(A6 + DATA_RANDOM_STATE, reglist("d4-d5"));
    RTS();
}
