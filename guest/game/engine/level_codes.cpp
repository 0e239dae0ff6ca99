// Level codes: five codes of four letters (0-25, A-Z) drawn once per run by
// RandomStep from the seed word code_seed, which the high-score file keeps
// (slot 8 of the table) and which is made from the clock only when that file
// is created or upgraded.
#include "guest/game/engine/engine.h"

namespace {

constexpr u16 F_TIME = 0x15;
constexpr u32 CODES_LESS_ONE = 4;
constexpr u32 LETTERS_LESS_ONE = 3;
constexpr u32 LETTER_BITS = 5;
constexpr u32 LETTER_MASK = 0x1F;
constexpr u32 LETTERS = 26;

}  // namespace

// func_103fac: code_seed := time XOR date of F$Time. Called from C: every
// register but A7 comes back; N and Z from the seed, V = C = 0.
#define FUNC_103FAC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103FAC, 2)  /* keep D0-D7/A0-A5; F$Time */ \
    ENTRY(0x103FB4, 4)  /* the seed; registers back; return */
GUEST_FUNCTION(func_103fac, FUNC_103FAC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103FAC_BLOCKS);
AT(0x103FAC)
    movem_push_l(A7, reglist("d0-d7/a0-a5"));
    TRAP0(F_TIME, 0x103FB4);
AT(0x103FB4)
    D0 = test_l(D0 ^ D1);
    mem_write32(A6 + DATA_CODE_SEED, test_l(D0));
    movem_pop_l(A7, reglist("d0-d7/a0-a5"));
    RTS();
}

// func_103fc0: random_state := code_seed; for each code one RandomStep,
// whose D5 (all 32 bits, the upper word its sign extension) gives the four
// letters five bits at a time, 26-31 folded onto 0-5. Changes D0, D2-D5 and
// A0 (which ends past the codes).
#define FUNC_103FC0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103FC0, 3)  /* seed the random generator; A0 := level_codes, D0 := 4 */ \
    ENTRY(0x103FCC, 1)  /* a code: RandomStep */ \
    ENTRY(0x103FD0, 1)  /* D2 := 3 */ \
    ENTRY(0x103FD2, 5)  /* a letter: the low 5 bits of D5, D5 >>= 5 (long); below 26 -> 0x103FE4 */ \
    BLOCK(0x103FE0, 1)  /* minus 26 */ \
    BLOCK(0x103FE4, 2)  /* store it; DBRA D2 */ \
    BLOCK(0x103FEA, 1)  /* DBRA D0 */ \
    BLOCK(0x103FEE, 1)  /* return */
GUEST_FUNCTION(func_103fc0, FUNC_103FC0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103FC0_BLOCKS);
AT(0x103FC0)
    mem_write32(A6 + DATA_RANDOM_STATE, test_l(mem_read32(A6 + DATA_CODE_SEED)));
    A0 = A6 + DATA_LEVEL_CODES;
    D0 = test_l(CODES_LESS_ONE);
AT(0x103FCC)
    CALL(func_106e92, 0x103FD0);
AT(0x103FD0)
    D2 = test_l(LETTERS_LESS_ONE);
AT(0x103FD2)
    set_w(D3, test_w(D5));
    D5 = lsr_l(D5, LETTER_BITS);
    set_w(D3, test_w(D3 & LETTER_MASK));
    cmp_w(D3, LETTERS);
    if (cc_lt()) GOTO(0x103FE4);
AT(0x103FE0)
    set_w(D3, sub_w(D3, LETTERS));
AT(0x103FE4)
    mem_write8(postinc(A0, 1), test_b(D3));
    if (dbra(D2)) LOOP(0x103FD2);
AT(0x103FEA)
    if (dbra(D0)) LOOP(0x103FCC);
AT(0x103FEE)
    RTS();
}
