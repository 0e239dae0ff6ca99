// The high-score table screen and the level-code check, one scene handler
// chosen by entry_is_code. The table is built on the background plane in one
// engine step from the picture file the handler loads into graphics_buffer
// (unless it is still there):
//
//   graphics_buffer + 64028   glyph sheet: glyph g at + 256 g, 16 rows of 16
//                             (A-Z 0-25, the digits 30-39; 0x28 is blank)
//   graphics_buffer + 74268   heading, 38 rows of 320 bytes -> line 27, byte 32
//   graphics_buffer + 88268   notice strip, 5 rows of 320 -> line 234, byte 32
//                             (only while the high-score file cannot be used)
//   entry k (0-7)             name glyphs at line 69 + 18k, byte 48 + 18j;
//                             six score places at byte 228 + 18d, leading
//                             zeros left empty
//
// After a level-code entry the typed code is compared with the five codes:
// code i starts stage 4 + 5i (scene 3), none leads to scene 17.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 TABLE_PICTURE_NAME = 0x103C7A;
constexpr u32 GLYPH_SHEET = 64028;
constexpr u32 HEADING = 74268, HEADING_AT = 27 * PLANE_LINE + 32, HEADING_ROWS = 38;
constexpr u32 NOTICE = 88268, NOTICE_AT = 234 * PLANE_LINE + 32, NOTICE_ROWS = 5;
constexpr u32 TABLE_AT = 69 * PLANE_LINE + 48;
constexpr u32 ROW_LONGS = 80, ROW_GAP = PLANE_LINE - 4 * ROW_LONGS;  // 320-byte rows
constexpr u32 CELL = 18;
constexpr u32 SCORE_GAP = 36;                           // from the last name cell to the first place
constexpr u32 NEXT_ENTRY = 18 * PLANE_LINE - 16 * CELL;  // 6624: 18 lines down, back to byte 48
constexpr u32 BLANK = 0x28;
constexpr u32 DIGIT_GLYPHS_FROM = 30;
constexpr u32 BACKGROUND_LONGS_LESS_ONE = 0x761F, DISPLAY_LONGS_LESS_ONE = 0x653F;
constexpr u32 TABLE_FRAMES = 1000;
constexpr u32 TABLE_SCENE = 16, CODE_SCENE = 3, NO_CODE_SCENE = 17;
constexpr u32 FIRST_CODE_STAGE = 4, STAGES_PER_CODE = 5;

// A1 := the plane at `plane`, D2 := 0, D0 := count (MOVEA.L, MOVEQ, MOVE.L).
void set_up_clear(s32 plane, u32 count) {
    A1 = mem_read32(A6 + plane);
    D2 = test_l(0);
    D0 = test_l(count);
}

// A score place's loop: the compare at its head (true: below the power) and
// the subtraction (CMP.L D4,D3 / BLT; ADDQ.W #1,D2 / SUB.L D4,D3 / BRA).
bool place_compare() {
    cmp_l(D3, D4);
    return cc_lt();
}
void place_subtract() {
    set_w(D2, add_w(D2, 1));
    D3 = sub_l(D3, D4);
}
// After a place: the next power, a new count.
void next_power() {
    D4 = test_l(mem_read32(postinc(A2, 4)));
    D2 = test_l(0);
}

}  // namespace

// func_103cc0: the table screen, or the code check. Table path: D0-D7 and
// A0-A5 change; code check: D0, D1, D2, A0 and A1.
#define FUNC_103CC0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103CC0, 2)  /* the picture still there -> 0x103CF2 */ \
    BLOCK(0x103CC6, 8)  /* load pointers, request; the bridge; call the loader */ \
    ENTRY(0x103CE8, 2)  /* engine registers back; picture loaded */ \
    BLOCK(0x103CF2, 2)  /* a code was typed -> 0x103F74 */ \
    BLOCK(0x103CFA, 4)  /* clear background_plane, 0x761F + 1 longs */ \
    ENTRY(0x103D08, 4)  /* clear display_plane, 0x653F + 1 longs */ \
    ENTRY(0x103D16, 4)  /* clear draw_plane */ \
    ENTRY(0x103D24, 8)  /* fade in, 1000 frames; A0, A1, D7 := 37 for the heading */ \
    ENTRY(0x103D4E, 1)  /* a heading row: D6 := 79 */ \
    ENTRY(0x103D52, 2)  /* a long; DBRA D6 */ \
    BLOCK(0x103D58, 2)  /* A1 to the next line; DBRA D7 */ \
    BLOCK(0x103D60, 2)  /* the file usable -> 0x103D90 */ \
    BLOCK(0x103D66, 5)  /* A0, A1, D7 := 4 for the notice strip */ \
    ENTRY(0x103D7E, 1)  /* a strip row: D6 := 79 */ \
    ENTRY(0x103D82, 2)  /* a long; DBRA D6 */ \
    BLOCK(0x103D88, 2)  /* A1 to the next line; DBRA D7 */ \
    BLOCK(0x103D90, 6)  /* A0 table, A3 glyph sheet, A1 slot 0, D0 := 7 */ \
    ENTRY(0x103DAA, 2)  /* an entry: A2 its name, D1 := 7 */ \
    ENTRY(0x103DB0, 4)  /* a name byte; blank -> 0x103DBE */ \
    BLOCK(0x103DBA, 1)  /* draw its glyph */ \
    ENTRY(0x103DBE, 2)  /* next cell; DBRA D1 */ \
    BLOCK(0x103DC6, 6)  /* the score: D3, D5 := 0, D4 := 100000, A2 the next power */ \
    ENTRY(0x103DD6, 2)  /* 100000s: below -> 0x103DE0 */ \
    BLOCK(0x103DDA, 3)  /* count, subtract, back */ \
    BLOCK(0x103DE0, 1)  /* draw the place */ \
    ENTRY(0x103DE2, 2)  /* next power */ \
    ENTRY(0x103DE6, 2)  /* 10000s */ \
    BLOCK(0x103DEA, 3) \
    BLOCK(0x103DF0, 1) \
    ENTRY(0x103DF2, 2) \
    ENTRY(0x103DF6, 2)  /* 1000s */ \
    BLOCK(0x103DFA, 3) \
    BLOCK(0x103E00, 1) \
    ENTRY(0x103E02, 2) \
    ENTRY(0x103E06, 2)  /* 100s */ \
    BLOCK(0x103E0A, 3) \
    BLOCK(0x103E10, 1) \
    ENTRY(0x103E12, 2) \
    ENTRY(0x103E16, 2)  /* 10s */ \
    BLOCK(0x103E1A, 3) \
    BLOCK(0x103E20, 1) \
    ENTRY(0x103E22, 2)  /* units: D2 := D3; draw */ \
    ENTRY(0x103E26, 3)  /* next entry; DBRA D0 */ \
    BLOCK(0x103E32, 2)  /* scene 16; return */ \
    BLOCK(0x103F74, 5)  /* code check: start_stage := 0, D0 := 4, D1 := 4, A0 codes, A1 typed */ \
    ENTRY(0x103F84, 3)  /* a code: unequal -> 0x103F9A */ \
    BLOCK(0x103F8A, 4)  /* match: its stage, switch, scene 3; return */ \
    BLOCK(0x103F9A, 2)  /* D0 += 5; DBRA D1 */ \
    BLOCK(0x103FA0, 3)  /* none: switch, scene 17; return */
GUEST_FUNCTION(func_103cc0, FUNC_103CC0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103CC0_BLOCKS);
AT(0x103CC0)
    test_w(mem_read16(A6 + DATA_PICTURE_LOADED));
    if (cc_ne()) GOTO(0x103CF2);
AT(0x103CC6)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER);
    mem_write32(A6 + DATA_LOAD_POINTER, test_l(A0));
    mem_write32(A6 + DATA_READ_POINTER, test_l(A0));
    A1 = TABLE_PICTURE_NAME;
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A1));
    // No sound file (not the module's: it left the slot as the stage load
    // had it, 3 + the stage's file count, and the loader then loaded the
    // stage's last sound file again, into slot 10, the music state).
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, 0);
    engine_bridge_enter();
    CALL(func_10157c, 0x103CE8);
AT(0x103CE8)
    engine_bridge_leave();
    mem_write16(A6 + DATA_PICTURE_LOADED, test_w(1));
AT(0x103CF2)
    test_b(mem_read8(A6 + DATA_ENTRY_IS_CODE));
    if (cc_ne()) GOTO(0x103F74);
AT(0x103CFA)
    set_up_clear(DATA_BACKGROUND_PLANE, BACKGROUND_LONGS_LESS_ONE);
    CALL(func_103cb8, 0x103D08);
AT(0x103D08)
    set_up_clear(DATA_DISPLAY_PLANE, DISPLAY_LONGS_LESS_ONE);
    CALL(func_103cb8, 0x103D16);
AT(0x103D16)
    set_up_clear(DATA_DRAW_PLANE, DISPLAY_LONGS_LESS_ONE);
    CALL(func_103cb8, 0x103D24);
AT(0x103D24)
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    mem_write16(A6 + DATA_SCREEN_TIMER, test_w(TABLE_FRAMES));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + HEADING;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + HEADING_AT;
    set_w(D7, test_w(HEADING_ROWS - 1));
AT(0x103D4E)
    set_w(D6, test_w(ROW_LONGS - 1));
AT(0x103D52)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP_BULK(0x103D52, 0x103D52, D6, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x103D58)
    A1 += ROW_GAP;
    if (dbra(D7)) LOOP(0x103D4E);
AT(0x103D60)
    test_l(mem_read32(A6 + DATA_SCORE_FILE_OK));
    if (cc_ne()) GOTO(0x103D90);
AT(0x103D66)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + NOTICE;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + NOTICE_AT;
    set_w(D7, test_w(NOTICE_ROWS - 1));
AT(0x103D7E)
    set_w(D6, test_w(ROW_LONGS - 1));
AT(0x103D82)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP_BULK(0x103D82, 0x103D82, D6, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x103D88)
    A1 += ROW_GAP;
    if (dbra(D7)) LOOP(0x103D7E);
AT(0x103D90)
    A0 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + TABLE_AT;
    A3 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + GLYPH_SHEET;
    A1 = A6 + DATA_HIGHSCORES;
    D0 = test_l(7);
AT(0x103DAA)
    A2 = A1 + 4;
    D1 = test_l(7);
AT(0x103DB0)
    D2 = test_l(0);
    set_b(D2, test_b(mem_read8(postinc(A2, 1))));
    cmp_b(D2, BLANK);
    if (cc_eq()) GOTO(0x103DBE);
AT(0x103DBA)
    CALL(func_103e50, 0x103DBE);
AT(0x103DBE)
    A0 += CELL;
    if (dbra(D1)) LOOP(0x103DB0);
AT(0x103DC6)
    A0 += SCORE_GAP;
    D3 = test_l(mem_read32(A1));
    D5 = test_l(0);
    A2 = DECIMAL_POWERS;
    D4 = test_l(mem_read32(postinc(A2, 4)));
    D2 = test_l(0);
AT(0x103DD6)
    if (place_compare()) GOTO(0x103DE0);
AT(0x103DDA)
    place_subtract();
    LOOP(0x103DD6);
AT(0x103DE0)
    CALL(func_103e3a, 0x103DE2);
AT(0x103DE2)
    next_power();
AT(0x103DE6)
    if (place_compare()) GOTO(0x103DF0);
AT(0x103DEA)
    place_subtract();
    LOOP(0x103DE6);
AT(0x103DF0)
    CALL(func_103e3a, 0x103DF2);
AT(0x103DF2)
    next_power();
AT(0x103DF6)
    if (place_compare()) GOTO(0x103E00);
AT(0x103DFA)
    place_subtract();
    LOOP(0x103DF6);
AT(0x103E00)
    CALL(func_103e3a, 0x103E02);
AT(0x103E02)
    next_power();
AT(0x103E06)
    if (place_compare()) GOTO(0x103E10);
AT(0x103E0A)
    place_subtract();
    LOOP(0x103E06);
AT(0x103E10)
    CALL(func_103e3a, 0x103E12);
AT(0x103E12)
    next_power();
AT(0x103E16)
    if (place_compare()) GOTO(0x103E20);
AT(0x103E1A)
    place_subtract();
    LOOP(0x103E16);
AT(0x103E20)
    CALL(func_103e3a, 0x103E22);
AT(0x103E22)
    D2 = test_l(D3);
    CALL(func_103e3a, 0x103E26);
AT(0x103E26)
    A0 += NEXT_ENTRY;
    A1 += 12;
    if (dbra(D0)) LOOP(0x103DAA);
AT(0x103E32)
    mem_write16(A6 + DATA_SCENE, test_w(TABLE_SCENE));
    RTS();
AT(0x103F74)
    mem_write16(A6 + DATA_START_STAGE, test_w(0));
    D0 = test_l(FIRST_CODE_STAGE);
    D1 = test_l(4);
    A0 = A6 + DATA_LEVEL_CODES;
    A1 = A6 + DATA_ENTERED_CODE;
AT(0x103F84)
    D2 = test_l(mem_read32(postinc(A0, 4)));
    cmp_l(D2, mem_read32(A1));
    if (cc_ne()) GOTO(0x103F9A);
AT(0x103F8A)
    mem_write16(A6 + DATA_START_STAGE, test_w(D0));
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(CODE_SCENE));
    RTS();
AT(0x103F9A)
    set_w(D0, add_w(D0, STAGES_PER_CODE));
    if (dbra(D1)) LOOP(0x103F84);
AT(0x103FA0)
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(NO_CODE_SCENE));
    RTS();
}

// func_103e3a: one score place at A0 (digit D2.W): drawn unless it is a
// leading zero (D5.W still 0), which then marks the number started (D5 :=
// 1); A0 += 18 either way.
#define FUNC_103E3A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103E3A, 2)  /* a digit above 0 -> 0x103E42 */ \
    BLOCK(0x103E3E, 2)  /* a leading zero -> 0x103E4A */ \
    BLOCK(0x103E42, 3)  /* D5 := 1; glyph 30 + digit */ \
    ENTRY(0x103E4A, 2)  /* A0 += 18; return */
GUEST_FUNCTION(func_103e3a, FUNC_103E3A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103E3A_BLOCKS);
AT(0x103E3A)
    test_w(D2);
    if (cc_ne()) GOTO(0x103E42);
AT(0x103E3E)
    test_w(D5);
    if (cc_eq()) GOTO(0x103E4A);
AT(0x103E42)
    D5 = test_l(1);
    set_w(D2, add_w(D2, DIGIT_GLYPHS_FROM));
    CALL(func_103e50, 0x103E4A);
AT(0x103E4A)
    A0 += CELL;
    RTS();
}

// func_103e50: glyph D2.W of the sheet at A3, opaque, at A0 (kept): A5 :=
// A3 + (D2.W << 8 as a signed word), A4 ends 16 lines down.
#define FUNC_103E50_BLOCKS(ENTRY, BLOCK) ENTRY(0x103E50, 84) /* 16 rows of four longs; RTS */
GUEST_FUNCTION(func_103e50, FUNC_103E50_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103E50_BLOCKS);
AT(0x103E50)
    A4 = A0;
    set_w(D2, lsl_w(D2, 8));
    A5 = A3 + sext_w(D2);
    for (u32 row = 0; row < 16; row++) {
        for (u32 n = 0; n < 4; n++) mem_write32(postinc(A4, 4), test_l(mem_read32(postinc(A5, 4))));
        A4 += PLANE_LINE - 16;
    }
    RTS();
}

// func_103f1a: DecimalPowers (100000 ... 1), entered: six ORI.B, then on in
// func_103f32. Nothing branches here.
#define FUNC_103F1A_BLOCKS(ENTRY, BLOCK) ENTRY(0x103F1A, 6) /* six ORI.B the table's words spell */
GUEST_FUNCTION(func_103f1a, FUNC_103F1A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103F1A_BLOCKS);
AT(0x103F1A)
    powers_of_ten_as_code(DECIMAL_POWERS);
    JUMP(func_103f32);
}
