// The screens between the stages. The intro clears the planes, prints the
// stage's text from its StageTable record (or the alternative text), takes
// the description that follows the text, counts the stage in start_stage
// and on every fifth one prints the level code leading back to it, then
// fades in and asks for scene 9. While stage_skip is set the intro is the
// stage select instead: a caption with the stage's number in BCD, stepped by
// button 2 and started by button 1 (func_10911c, every frame). Three small
// handlers wait for or start a fade and switch the scene.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 STAGE_SELECT_SCENE = 19;
constexpr u32 STAGE_PLAY_SCENE = 9;
constexpr u32 CODE_LETTERS_LESS_ONE = 3;
constexpr u32 LETTER_A = 65;

// The even address at or after A0 (MOVE.L A0,D0; BTST #0,D0; BEQ): true when
// A0 is odd and the caller's next block adds 1.
bool a0_odd() {
    D0 = test_l(A0);
    btst(D0, 0);
    return cc_ne();
}

// The stage description starts at A0.
void take_stage_data() {
    mem_write32(A6 + DATA_SCRIPT_POINTER, test_l(A0));
    mem_write32(A6 + DATA_STAGE_DATA, test_l(A0));
}

// A3 := glyph D2 (a digit's, 27 + the digit) for a draw at A4; D2.W ends as
// its byte offset.
void digit_glyph() {
    set_w(D2, add_w(D2, DIGIT_GLYPHS));
    set_w(D2, lsl_w(D2, 8));
    A3 = A2 + sext_w(D2);
}

}  // namespace

// func_108fde: the intro's handler; the clear returns into func_108fe2.
#define FUNC_108FDE_BLOCKS(ENTRY, BLOCK) ENTRY(0x108FDE, 1) /* clear the planes */
GUEST_FUNCTION(func_108fde, FUNC_108FDE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_108FDE_BLOCKS);
AT(0x108FDE)
    CALL_LAST(func_104b30, 0x108FE2);
}

// func_108fe2: the stage select's set-up, or the stage's text, whose print
// returns into func_109042.
#define FUNC_108FE2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x108FE2, 2)  /* stage_skip 0 -> 0x109026 */ \
    BLOCK(0x108FE8, 2)  /* print the stage-select caption */ \
    ENTRY(0x108FF0, 4)  /* D0 := 1, D1 := 1; A0 := StageTable, A1 := stage_pointer */ \
    ENTRY(0x108FFC, 2)  /* A1 reached -> 0x109006 */ \
    BLOCK(0x109000, 3)  /* the next entry; ABCD D1,D0; back */ \
    BLOCK(0x109006, 7)  /* stage_number, the place of its units digit; scene 19, fade-in 1; return */ \
    BLOCK(0x109026, 6)  /* the stage's text; intro_text_flag 0 -> 0x10903E */ \
    BLOCK(0x10903A, 1)  /* the alternative text */ \
    BLOCK(0x10903E, 1)  /* print it; on in func_109042 */
GUEST_FUNCTION(func_108fe2, FUNC_108FE2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_108FE2_BLOCKS);
AT(0x108FE2)
    test_w(mem_read16(A6 + DATA_STAGE_SKIP));
    if (cc_eq()) GOTO(0x109026);
AT(0x108FE8)
    A0 = STAGE_SELECT_CAPTION;
    CALL(func_1092fc, 0x108FF0);
AT(0x108FF0)
    D0 = test_l(1);
    D1 = test_l(1);
    A0 = STAGE_TABLE;
    A1 = mem_read32(A6 + DATA_STAGE_POINTER);
AT(0x108FFC)
    cmp_l(A1, A0);
    if (cc_eq()) GOTO(0x109006);
AT(0x109000)
    A0 += 4;
    set_b(D0, abcd(D0, D1));
    LOOP(0x108FFC);
AT(0x109006)
    mem_write16(A6 + DATA_STAGE_NUMBER, test_w(D0));
    A4 += GLYPH_WIDTH;
    mem_write32(A6 + DATA_STAGE_NUMBER_ADDRESS, test_l(A4));
    mem_write16(A6 + DATA_SCENE, test_w(STAGE_SELECT_SCENE));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(1));
    RTS();
AT(0x109026)
    A1 = mem_read32(A6 + DATA_STAGE_POINTER);
    A0 = STAGE_TABLE;
    A0 += mem_read32(postinc(A1, 4));
    mem_write32(A6 + DATA_STAGE_TEXT, test_l(A0));
    test_b(mem_read8(A6 + DATA_INTRO_TEXT_FLAG));
    if (cc_eq()) GOTO(0x10903E);
AT(0x10903A)
    A0 = ALTERNATIVE_STAGE_TEXT;
AT(0x10903E)
    CALL_LAST(func_1092fc, 0x109042);
}

// func_109042: after the intro's print (A0 past the text, A1 on its last
// line): the description, the stage count, the level code on every fifth.
#define FUNC_109042_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x109042, 2)  /* intro_text_flag 0 -> 0x109050 */ \
    BLOCK(0x109048, 1)  /* A0 := the stage's text */ \
    ENTRY(0x10904C, 2)  /* skip a byte; bit 7 clear -> back */ \
    BLOCK(0x109050, 3)  /* even -> 0x10905C */ \
    BLOCK(0x109058, 1)  /* A0 + 1 */ \
    BLOCK(0x10905C, 8)  /* the description; start_stage + 1; 5 -> 0x1090AA with code 0 */ \
    BLOCK(0x109076, 3)  /* 10 -> code 1 */ \
    BLOCK(0x10907E, 3)  /* 15 -> code 2 */ \
    BLOCK(0x109086, 3)  /* 20 -> code 3 */ \
    BLOCK(0x10908E, 3)  /* 25 -> code 4 */ \
    ENTRY(0x109096, 4)  /* fade-in 1; scene 9; return */ \
    BLOCK(0x1090AA, 4)  /* D0 := 3; A0 := the code line's letters, A2 := the code */ \
    ENTRY(0x1090B6, 4)  /* a letter, A to Z, into the line; DBRA D0 */ \
    BLOCK(0x1090C2, 2)  /* print the code line from A1 */ \
    ENTRY(0x1090CA, 1)  /* back to the end */
GUEST_FUNCTION(func_109042, FUNC_109042_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109042_BLOCKS);
AT(0x109042)
    test_b(mem_read8(A6 + DATA_INTRO_TEXT_FLAG));
    if (cc_eq()) GOTO(0x109050);
AT(0x109048)
    A0 = mem_read32(A6 + DATA_STAGE_TEXT);
AT(0x10904C)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_pl()) LOOP(0x10904C);
AT(0x109050)
    if (!a0_odd()) GOTO(0x10905C);
AT(0x109058)
    A0 += 1;
AT(0x10905C)
    take_stage_data();
    set_w(D0, test_w(mem_read16(A6 + DATA_START_STAGE)));
    set_w(D0, add_w(D0, 1));
    mem_write16(A6 + DATA_START_STAGE, test_w(D0));
    D1 = test_l(0);
    cmp_w(D0, 5);
    if (cc_eq()) GOTO(0x1090AA);
AT(0x109076)
    D1 = test_l(4);
    cmp_w(D0, 10);
    if (cc_eq()) GOTO(0x1090AA);
AT(0x10907E)
    D1 = test_l(8);
    cmp_w(D0, 15);
    if (cc_eq()) GOTO(0x1090AA);
AT(0x109086)
    D1 = test_l(12);
    cmp_w(D0, 20);
    if (cc_eq()) GOTO(0x1090AA);
AT(0x10908E)
    D1 = test_l(16);
    cmp_w(D0, 25);
    if (cc_eq()) GOTO(0x1090AA);
AT(0x109096)
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(1));
    mem_write16(A6 + DATA_SCENE, test_w(STAGE_PLAY_SCENE));
    RTS();
AT(0x1090AA)
    D0 = test_l(CODE_LETTERS_LESS_ONE);
    A0 = CODE_LINE_LETTERS;
    A2 = A6 + DATA_LEVEL_CODES + sext_w(D1);
AT(0x1090B6)
    // The letter goes into the module image's code line (which keeps the
    // last code written into it).
    set_b(D1, test_b(mem_read8(postinc(A2, 1))));
    set_b(D1, add_b(D1, LETTER_A));
    mem_write8(postinc(A0, 1), test_b(D1));
    if (dbra(D0)) LOOP(0x1090B6);
AT(0x1090C2)
    A0 = CODE_LINE;
    CALL(func_109306, 0x1090CA);
AT(0x1090CA)
    LOOP(0x109096);
}

// func_1090cc: waits for the fade-in to finish, then scene 5.
#define FUNC_1090CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1090CC, 2)  /* fade level 63 or more -> 0x1090D8 */ \
    BLOCK(0x1090D6, 1)  /* return */ \
    BLOCK(0x1090D8, 3)  /* scene 5 at a switch; return */
GUEST_FUNCTION(func_1090cc, FUNC_1090CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1090CC_BLOCKS);
AT(0x1090CC)
    cmp_l(mem_read32(A6 + DATA_FADE_LEVEL), 63);
    if (cc_ge()) GOTO(0x1090D8);
AT(0x1090D6)
    RTS();
AT(0x1090D8)
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(5));
    RTS();
}

// func_1090e4: fades out; once dark, scene 10.
#define FUNC_1090E4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1090E4, 4)  /* fade-in 0, fade-out 1; fade level 0 -> 0x1090F8 */ \
    BLOCK(0x1090F6, 1)  /* return */ \
    BLOCK(0x1090F8, 3)  /* scene 10 at a switch; return */
GUEST_FUNCTION(func_1090e4, FUNC_1090E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1090E4_BLOCKS);
AT(0x1090E4)
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(1));
    test_l(mem_read32(A6 + DATA_FADE_LEVEL));
    if (cc_eq()) GOTO(0x1090F8);
AT(0x1090F6)
    RTS();
AT(0x1090F8)
    mem_write16(A6 + DATA_SCENE, test_w(10));
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    RTS();
}

// func_109104: clears the display planes; returns into func_109108.
#define FUNC_109104_BLOCKS(ENTRY, BLOCK) ENTRY(0x109104, 1) /* clear the display planes */
GUEST_FUNCTION(func_109104, FUNC_109104_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109104_BLOCKS);
AT(0x109104)
    CALL_LAST(func_104b3e, 0x109108);
}

// func_109108: scene 0 (no switch frame), fade-in 2.
#define FUNC_109108_BLOCKS(ENTRY, BLOCK) ENTRY(0x109108, 4) /* scene 0; fade-in 2; return */
GUEST_FUNCTION(func_109108, FUNC_109108_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109108_BLOCKS);
AT(0x109108)
    mem_write16(A6 + DATA_SCENE, test_w(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    RTS();
}

// func_10911c: the stage select's frame: the number redrawn; a press (the
// latch holds it until every button is up) of button 2 steps to the next
// stage (after the last, the first), of button 1 alone starts the stage
// shown.
#define FUNC_10911C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10911C, 2)  /* draw stage_number */ \
    ENTRY(0x109122, 3)  /* buttons 1 and 2; one down -> 0x109132 */ \
    BLOCK(0x10912C, 2)  /* latch 0; return */ \
    BLOCK(0x109132, 2)  /* latch 0 -> 0x10913A */ \
    BLOCK(0x109138, 1)  /* return */ \
    BLOCK(0x10913A, 3)  /* latch 1; button 2 up -> 0x10916C */ \
    BLOCK(0x109146, 8)  /* the next number (BCD) and entry; not past the table -> 0x109162 */ \
    BLOCK(0x10915C, 2)  /* the first entry, number 1 */ \
    BLOCK(0x109162, 3)  /* store them; return */ \
    BLOCK(0x10916C, 1)  /* start the stage: clear the planes */ \
    ENTRY(0x109170, 4)  /* print the stage's text from line 15 */ \
    ENTRY(0x10917E, 3)  /* even -> 0x10918A */ \
    BLOCK(0x109186, 1)  /* A0 + 1 */ \
    BLOCK(0x10918A, 4)  /* the description; scene 9; return */
GUEST_FUNCTION(func_10911c, FUNC_10911C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10911C_BLOCKS);
AT(0x10911C)
    set_w(D0, test_w(mem_read16(A6 + DATA_STAGE_NUMBER)));
    CALL(func_10919a, 0x109122);
AT(0x109122)
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
    if (cc_ne()) GOTO(0x109132);
AT(0x10912C)
    mem_write16(A6 + DATA_STAGE_SELECT_LATCH, test_w(0));
    RTS();
AT(0x109132)
    test_w(mem_read16(A6 + DATA_STAGE_SELECT_LATCH));
    if (cc_eq()) GOTO(0x10913A);
AT(0x109138)
    RTS();
AT(0x10913A)
    mem_write16(A6 + DATA_STAGE_SELECT_LATCH, test_w(1));
    btst(D0, 1);
    if (cc_eq()) GOTO(0x10916C);
AT(0x109146)
    set_w(D0, test_w(mem_read16(A6 + DATA_STAGE_NUMBER)));
    D1 = test_l(1);
    set_b(D0, abcd(D0, D1));
    A0 = STAGE_TABLE_END;
    A1 = mem_read32(A6 + DATA_STAGE_POINTER) + 4;
    cmp_l(A1, A0);
    if (cc_ne()) GOTO(0x109162);
AT(0x10915C)
    A1 = STAGE_TABLE;
    D0 = test_l(1);
AT(0x109162)
    mem_write32(A6 + DATA_STAGE_POINTER, test_l(A1));
    mem_write16(A6 + DATA_STAGE_NUMBER, test_w(D0));
    RTS();
AT(0x10916C)
    CALL(func_104b30, 0x109170);
AT(0x109170)
    A1 = mem_read32(A6 + DATA_STAGE_POINTER);
    A0 = STAGE_TABLE + mem_read32(A1);
    CALL(func_1092fc, 0x10917E);
AT(0x10917E)
    if (!a0_odd()) GOTO(0x10918A);
AT(0x109186)
    A0 += 1;
AT(0x10918A)
    take_stage_data();
    mem_write16(A6 + DATA_SCENE, test_w(STAGE_PLAY_SCENE));
    RTS();
}

// func_10919a: the two BCD digits of D0.B, the units at
// stage_number_address and the tens 16 pixels left of it.
#define FUNC_10919A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10919A, 10)  /* the units digit's glyph */ \
    ENTRY(0x1091BC, 9)   /* the tens digit's, 16 pixels left */ \
    ENTRY(0x1091D8, 1)   /* return */
GUEST_FUNCTION(func_10919a, FUNC_10919A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10919A_BLOCKS);
AT(0x10919A)
    A4 = mem_read32(A6 + DATA_STAGE_NUMBER_ADDRESS);
    A2 = A6 + DATA_TEXT_FONT;
    D2 = test_l(D0);
    D2 = test_l(D2 & 15);
    digit_glyph();
    CALL(func_10934e, 0x1091BC);
AT(0x1091BC)
    D2 = test_l(D0);
    D2 = lsr_l(D2, 4);
    D2 = test_l(D2 & 15);
    A4 -= GLYPH_WIDTH;
    digit_glyph();
    CALL(func_10934e, 0x1091D8);
AT(0x1091D8)
    RTS();
}
