// The letter-entry screens: one screen that takes either the player's name
// for a new high score (8 characters) or a level code (4). The setters clear
// the planes and load the screen's picture; its load returns into the
// preparation, which for a name opens a slot at the new score's place and
// for a code patches the background; both end in one setup tail that blanks
// the text, fills the pointer trail and starts the fade-in. Then the frame
// draws five streaks along the pointer's trail and ends, through the flip,
// in the input step that takes the letters.
//
// The routines follow each other in memory and run into one another: a
// setter's last call returns to the start of the next routine.
//
// Mended here: the insert leaves score_place at -1 (no flags, no time) once
// the score has taken its place. Only the ranking after a game writes it,
// so any later run of the name entry's setter (a menu choice that the disc's
// scene table leads there) entered the last score again, or before any game
// the level-code seed that the high-score file's load leaves in score, and
// saved it with an empty name.
#include "guest/game/screens/screens.h"
#include "guest/guest_tail.h"

namespace {

constexpr u32 ENTRY_SCENE = 13, NO_PLACE_SCENE = 17, CODE_DONE_SCENE = 22;
constexpr u32 CODE_DONE_MODE = 7;
constexpr u32 NAME_CELLS_END = 8 * 18, CODE_CELLS_END = 4 * 18;  // entry_cell_limit
constexpr u32 FADE_FRAMES = 70;
constexpr u32 BLANK_TEXT = 0x28282828;  // four blanks of the letter set
constexpr u32 TRAIL_ENTRIES = 25;
constexpr u32 TRAIL_BYTES = 4 * TRAIL_ENTRIES;
constexpr u32 STREAKS = 5;
constexpr u32 STREAK_AGE_STEP = 5 * 4;  // a streak shows the trail entry 5 frames older than the one before
constexpr u32 STREAK_SAVE_ROWS = 15;  // a saved block: 15 rows of 16 bytes
constexpr u32 STREAK_Y_MASK = 0x1FF;
constexpr u32 HIGHSCORE_SLOT = 12;  // {u32 score, 8 name bytes}
constexpr u32 LAST_PLACE = 7;
constexpr u32 NO_PLACE = 0xFFFFFFFF;  // score_place of a score without a place

// StreakTable: five {even, odd} offsets of the streak draws from the
// table's first byte, oldest streak first; module data.
constexpr u32 STREAK_TABLE = 0x103FF0;

// Background lines the setters touch.
constexpr u32 ENTRY_ROW = 165 * PLANE_LINE + 120;       // the first letter cell
constexpr u32 CODE_CLEAR = 182 * PLANE_LINE + 192;      // 4 lines of 84 bytes made colour 0
constexpr u32 CODE_CLEAR_LONGS = 21, CODE_CLEAR_LINES = 4;
constexpr u32 CODE_LOW_BAND = 215 * PLANE_LINE;         // 7 lines from the picture file
constexpr u32 CODE_HIGH_BAND = 26 * PLANE_LINE;         // 34 lines from the picture file
constexpr u32 CODE_LOW_BAND_SOURCE = 74268;             // in graphics_buffer
constexpr u32 CODE_LOW_BAND_LONGS = 7 * PLANE_LINE / 4, CODE_HIGH_BAND_LONGS = 34 * PLANE_LINE / 4;

// ST on the top byte of step_flag: a scene switch (no flags).
void mark_scene_switch() { mem_write8(A6 + DATA_STEP_FLAG, 0xFF); }

}  // namespace

// ---------------------------------------------------------------------------
// The setup tail, 0x1036A4-0x1036EC: func_103672's code, which func_103758
// branches back into and carries a copy of. A0 is the text to be typed (the
// slot's name or entered_code).
// ---------------------------------------------------------------------------

// Blank the 8 text bytes, point the trail at its first slot, D1/D2 := the
// pointer in plane pixels, D0 := 24.
#define TAIL_1036A4 (0x1036A4, 10, ENTRY, GIVEN,                                \
    mem_write32(A6 + DATA_ENTRY_TEXT, test_l(A0));                              \
    mem_write32(postinc(A0, 4), test_l(BLANK_TEXT));                            \
    mem_write32(A0, test_l(BLANK_TEXT));                                        \
    A0 = A6 + DATA_ENTRY_TRAIL;                                                 \
    mem_write32(A6 + DATA_ENTRY_TRAIL_NEXT, test_l(A0));                        \
    D0 = test_l(TRAIL_ENTRIES - 1);                                             \
    set_w(D1, test_w(mem_read16(A6 + DATA_POINTER_X + 2)));                     \
    set_w(D1, asr_w(D1, 1));                                                    \
    set_w(D2, test_w(mem_read16(A6 + DATA_POINTER_Y + 2)));                     \
    set_w(D2, asr_w(D2, 1));)
// Every trail entry := the pointer.
#define TAIL_1036CA (0x1036CA, 3, ENTRY, GIVEN,                                 \
    mem_write16(postinc(A0, 2), test_w(D1));                                    \
    mem_write16(postinc(A0, 2), test_w(D2));                                    \
    if (dbra(D0)) LOOP(0x1036CA);)
// Latch and cell 0, the row of letter cells; restart the idle dimmer.
#define TAIL_1036D2 (0x1036D2, 6, ENTRY, GIVEN,                                 \
    mem_write16(A6 + DATA_ENTRY_LATCH, test_w(0));                              \
    mem_write16(A6 + DATA_ENTRY_CELL, test_w(0));                               \
    A0 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + ENTRY_ROW;                    \
    mem_write32(A6 + DATA_ENTRY_ROW, test_l(A0));                               \
    CALL(func_101ff8, 0x1036EC);)
// The fade-in, a scene switch, countdown 70.
#define TAIL_1036EC (0x1036EC, 6, ENTRY, GIVEN,                                 \
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));                         \
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));                          \
    mem_write32(A6 + DATA_TABLE_HOLD, test_l(0));                               \
    mark_scene_switch();                                                        \
    mem_write16(A6 + DATA_COUNTDOWN, test_w(FADE_FRAMES));                      \
    RTS();)

// ---------------------------------------------------------------------------
// The setters
// ---------------------------------------------------------------------------

// func_103640: the name entry's setter: no place (score_place -1) is scene
// 17 at once; else a name of up to 8 characters, the starfield set up, the
// planes cleared, which return into func_103668.
#define FUNC_103640_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103640, 2)  /* score_place not -1 -> 0x103656 */ \
    ENTRY(0x10364A, 3)  /* switch to scene 17; return */ \
    ENTRY(0x103656, 3)  /* a name: entry_is_code 0, 8 cells; set the starfield up */ \
    ENTRY(0x103664, 1)  /* clear the planes, on in func_103668 */
GUEST_FUNCTION(func_103640, FUNC_103640_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103640_BLOCKS);
AT(0x103640)
    cmp_l(mem_read32(A6 + DATA_SCORE_PLACE), NO_PLACE);
    if (cc_ne()) GOTO(0x103656);
AT(0x10364A)
    mark_scene_switch();
    mem_write16(A6 + DATA_SCENE, test_w(NO_PLACE_SCENE));
    RTS();
AT(0x103656)
    mem_write8(A6 + DATA_ENTRY_IS_CODE, test_b(0));
    mem_write16(A6 + DATA_ENTRY_CELL_LIMIT, test_w(NAME_CELLS_END));
    CALL(func_10307a, 0x103664);
AT(0x103664)
    CALL_LAST(func_103c94, 0x103668);
}

// func_103668: scene 13 and the screen's picture, which returns into
// func_103672.
#define FUNC_103668_BLOCKS(ENTRY, BLOCK) ENTRY(0x103668, 2) /* scene 13; load the picture, on in func_103672 */
GUEST_FUNCTION(func_103668, FUNC_103668_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103668_BLOCKS);
AT(0x103668)
    mem_write16(A6 + DATA_SCENE, test_w(ENTRY_SCENE));
    CALL_LAST(func_103c26, 0x103672);
}

// func_103672: the new score goes in at score_place: the slots from there
// to 6 move down one (from the bottom; slot 7 is dropped, slot 8 is not
// touched), the score goes into the place's slot, whose name is the text
// the setup tail blanks, and score_place becomes -1 (mended).
#define FUNC_103672_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103672, 3)  /* A0 := slot 7; place 7 -> 0x1036A0 */ \
    ENTRY(0x103680, 3)  /* D0.W := 7 - place - 1 */ \
    ENTRY(0x103688, 5)  /* A0 one slot up; copy it one slot down; DBRA D0 */ \
    ENTRY(0x1036A0, 1)  /* the score into the slot; the place taken */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_1036A4, TAIL_1036CA, TAIL_1036D2, TAIL_1036EC)
GUEST_FUNCTION(func_103672, FUNC_103672_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103672_BLOCKS);
AT(0x103672)
    A0 = A6 + DATA_HIGHSCORES + LAST_PLACE * HIGHSCORE_SLOT;
    cmp_l(mem_read32(A6 + DATA_SCORE_PLACE), LAST_PLACE);
    if (cc_eq()) GOTO(0x1036A0);
AT(0x103680)
    D0 = LAST_PLACE;
    D0 = sub_l(D0, mem_read32(A6 + DATA_SCORE_PLACE));
    set_w(D0, sub_w(D0, 1));
AT(0x103688)
    A0 -= HIGHSCORE_SLOT;
    mem_write32(A0 + 12, test_l(mem_read32(A0)));
    mem_write32(A0 + 16, test_l(mem_read32(A0 + 4)));
    mem_write32(A0 + 20, test_l(mem_read32(A0 + 8)));
    if (dbra(D0)) LOOP(0x103688);
AT(0x1036A0)
    mem_write32(postinc(A0, 4), test_l(mem_read32(A6 + DATA_SCORE)));
    mem_write32(A6 + DATA_SCORE_PLACE, NO_PLACE);  // the place is taken (mended)
TAIL_BLOCKS(TAIL_1036A4, TAIL_1036CA, TAIL_1036D2, TAIL_1036EC)
}

// func_103708: the code entry's setter: up to 4 characters; the planes
// cleared, which return into func_103716. The starfield stays as it is.
#define FUNC_103708_BLOCKS(ENTRY, BLOCK) ENTRY(0x103708, 3) /* entry_is_code, 4 cells; clear the planes, on in func_103716 */
GUEST_FUNCTION(func_103708, FUNC_103708_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103708_BLOCKS);
AT(0x103708)
    mem_write8(A6 + DATA_ENTRY_IS_CODE, 0xFF);  // ST: no flags
    mem_write16(A6 + DATA_ENTRY_CELL_LIMIT, test_w(CODE_CELLS_END));
    CALL_LAST(func_103c94, 0x103716);
}

// func_103716: scene 13 and the screen's picture, which returns into
// func_103720.
#define FUNC_103716_BLOCKS(ENTRY, BLOCK) ENTRY(0x103716, 2) /* scene 13; load the picture, on in func_103720 */
GUEST_FUNCTION(func_103716, FUNC_103716_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103716_BLOCKS);
AT(0x103716)
    mem_write16(A6 + DATA_SCENE, test_w(ENTRY_SCENE));
    CALL_LAST(func_103c26, 0x103720);
}

// func_103720: the code entry's background: lines 182-185, bytes 192-275
// colour 0; then the picture file's first band for func_103758 (A0 the
// source, A1 line 215, D0.W the longs less one).
#define FUNC_103720_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103720, 4)  /* A1 := line 182 byte 192; D0 := 3 lines less one; D2 := 0 */ \
    ENTRY(0x10372E, 2)  /* a line: D1 := 20, A2 := A1 */ \
    ENTRY(0x103732, 2)  /* a zero long; DBRA D1 */ \
    ENTRY(0x103738, 2)  /* A1 to the next line; DBRA D0 */ \
    ENTRY(0x103740, 5)  /* the first band's source and place; on in func_103758 */
GUEST_FUNCTION(func_103720, FUNC_103720_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103720_BLOCKS);
AT(0x103720)
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + CODE_CLEAR;
    D0 = test_l(CODE_CLEAR_LINES - 1);
    D2 = test_l(0);
AT(0x10372E)
    D1 = test_l(CODE_CLEAR_LONGS - 1);
    A2 = A1;
AT(0x103732)
    mem_write32(postinc(A2, 4), test_l(D2));
    if (dbra(D1)) LOOP_BULK(0x103732, 0x103732, D1, [](u32 n) { fill_up_passes(A2, D2, 4, n); });
AT(0x103738)
    A1 += PLANE_LINE;
    if (dbra(D0)) LOOP(0x10372E);
AT(0x103740)
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + CODE_LOW_BAND_SOURCE;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + CODE_LOW_BAND;
    set_w(D0, test_w(CODE_LOW_BAND_LONGS - 1));
    JUMP(func_103758);
}

// func_103758: the two bands of the code entry's picture file: A0/A1/D0.W
// as func_103720 leaves them (lines 215-221), then the band after it to
// lines 26-59; then back into the setup tail with entered_code as the text.
// The branch back tests the deadline; at the deadline the tail resumes in
// func_103672, else this routine runs its own copy.
#define FUNC_103758_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103758, 2)  /* a long; DBRA D0 */ \
    ENTRY(0x10375E, 3)  /* A1 := line 26; D0.W := 3263 */ \
    ENTRY(0x10376C, 2)  /* a long; DBRA D0 */ \
    ENTRY(0x103772, 2)  /* A0 := entered_code; -> the setup tail */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_1036A4, TAIL_1036CA, TAIL_1036D2, TAIL_1036EC)
GUEST_FUNCTION(func_103758, FUNC_103758_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103758_BLOCKS);
AT(0x103758)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D0)) LOOP_BULK(0x103758, 0x103758, D0, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x10375E)
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + CODE_HIGH_BAND;
    set_w(D0, test_w(CODE_HIGH_BAND_LONGS - 1));
AT(0x10376C)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D0)) LOOP_BULK(0x10376C, 0x10376C, D0, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x103772)
    A0 = A6 + DATA_ENTERED_CODE;
    LOOP(0x1036A4);
TAIL_BLOCKS(TAIL_1036A4, TAIL_1036CA, TAIL_1036D2, TAIL_1036EC)
}

// func_10377a: scene 22 with mode request 7. Nothing runs into it.
#define FUNC_10377A_BLOCKS(ENTRY, BLOCK) ENTRY(0x10377A, 4) /* switch; mode 7; scene 22; return */
GUEST_FUNCTION(func_10377a, FUNC_10377A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10377A_BLOCKS);
AT(0x10377A)
    mark_scene_switch();
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(CODE_DONE_MODE));
    mem_write16(A6 + DATA_SCENE, test_w(CODE_DONE_SCENE));
    RTS();
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

// func_10378e: the letter-entry screen's frame. Open (fade_in_request set):
// the streaks of the last frame taken away (newest first, from their saved
// blocks; nothing while the newest record has no save buffer), the pointer
// into the trail (a move restarts the idle dimmer), five streaks drawn at
// the trail entries 0, 5, 10, 15 and 20 frames old (oldest first, each
// 16 x 15 block under it saved first from its even address), then the
// flip, which returns into the input step func_10392c. Ended (the input
// step cleared fade_in_request): the same each frame until countdown runs
// out; then the planes are cleared, which returns into func_10379e.
#define FUNC_10378E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10378E, 2)  /* open -> 0x1037B2 */ \
    ENTRY(0x103794, 2)  /* countdown -= 1; not 0 -> 0x1037B2 */ \
    ENTRY(0x10379A, 1)  /* clear the planes, on in func_10379e */ \
    ENTRY(0x1037B2, 1)  /* the idle dimmer's tick */ \
    ENTRY(0x1037B6, 3)  /* A2 := the records' end; nothing saved -> 0x103862 */ \
    ENTRY(0x1037C2, 1)  /* D7 := 4 */ \
    ENTRY(0x1037C4, 33) /* a record, newest first: its 15 rows of 16 bytes back; DBRA D7 */ \
    ENTRY(0x103862, 6)  /* A0 := A1 := the trail slot; D0.W := x; unmoved -> 0x10387C */ \
    ENTRY(0x103874, 2)  /* entry_prev_x := x; restart the idle dimmer */ \
    ENTRY(0x10387C, 6)  /* x into the slot and entry_x; D0.W := y; unmoved -> 0x103896 */ \
    ENTRY(0x10388E, 2)  /* entry_prev_y := y; restart the idle dimmer */ \
    ENTRY(0x103896, 5)  /* y into the slot and entry_y; not the first slot -> 0x1038AA */ \
    ENTRY(0x1038A6, 1)  /* A0 := past the last slot */ \
    ENTRY(0x1038AA, 5)  /* the next slot; D7 := 4; A2 := the trail's end; A3 := the records' end */ \
    ENTRY(0x1038BA, 2)  /* A1 below the trail's end -> 0x1038C2 */ \
    ENTRY(0x1038BE, 1)  /* A1 back round the ring */ \
    ENTRY(0x1038C2, 13) /* the plane address of the entry; A1 5 entries older; a record {address, 0}; DBRA D7 */ \
    ENTRY(0x1038E4, 3)  /* D7 := 4; A4 := the save area; A1 := StreakTable */ \
    ENTRY(0x1038EE, 4)  /* D0 := A0 := a record's address; odd -> 0x10390E */ \
    ENTRY(0x1038F8, 2)  /* even: save the block under it */ \
    ENTRY(0x1038FE, 3)  /* the pair's even draw */ \
    ENTRY(0x103906, 2)  /* A1 to the next pair; DBRA D7 */ \
    ENTRY(0x10390C, 1)  /* -> 0x103928 */ \
    ENTRY(0x10390E, 3)  /* odd: save the block from the byte before */ \
    ENTRY(0x103918, 3)  /* the pair's odd draw */ \
    ENTRY(0x103922, 2)  /* A1 to the next pair; DBRA D7 */ \
    ENTRY(0x103928, 1)  /* the flip, on in func_10392c */
GUEST_FUNCTION(func_10378e, FUNC_10378E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10378E_BLOCKS);
AT(0x10378E)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_ne()) GOTO(0x1037B2);
AT(0x103794)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
    if (cc_ne()) GOTO(0x1037B2);
AT(0x10379A)
    CALL_LAST(func_103c94, 0x10379E);
AT(0x1037B2)
    CALL(func_102020, 0x1037B6);
AT(0x1037B6)
    A2 = A6 + DATA_ENTRY_TRAIL;
    test_l(mem_read32(A6 + DATA_STREAK_RECORDS + 8 * (STREAKS - 1) + 4));
    if (cc_eq()) GOTO(0x103862);
AT(0x1037C2)
    D7 = test_l(STREAKS - 1);
AT(0x1037C4)
    A1 = mem_read32(predec(A2, 4));
    A0 = mem_read32(predec(A2, 4));
    for (u32 row = 0; row < STREAK_SAVE_ROWS; row++) {
        movem_pop_l(A1, reglist("d0-d3"));
        movem_store_l(A0 + row * PLANE_LINE, reglist("d0-d3"));
    }
    if (dbra(D7)) LOOP(0x1037C4);
AT(0x103862)
    A0 = mem_read32(A6 + DATA_ENTRY_TRAIL_NEXT);
    A1 = A0;
    set_w(D0, test_w(mem_read16(A6 + DATA_POINTER_X + 2)));
    set_w(D0, asr_w(D0, 1));
    cmp_w(D0, mem_read16(A6 + DATA_ENTRY_PREV_X));
    if (cc_eq()) GOTO(0x10387C);
AT(0x103874)
    mem_write16(A6 + DATA_ENTRY_PREV_X, test_w(D0));
    CALL(func_102006, 0x10387C);
AT(0x10387C)
    mem_write16(A0, test_w(D0));
    mem_write16(A6 + DATA_ENTRY_X, test_w(D0));
    set_w(D0, test_w(mem_read16(A6 + DATA_POINTER_Y + 2)));
    set_w(D0, asr_w(D0, 1));
    cmp_w(D0, mem_read16(A6 + DATA_ENTRY_PREV_Y));
    if (cc_eq()) GOTO(0x103896);
AT(0x10388E)
    mem_write16(A6 + DATA_ENTRY_PREV_Y, test_w(D0));
    CALL(func_102006, 0x103896);
AT(0x103896)
    mem_write16(A0 + 2, test_w(D0));
    mem_write16(A6 + DATA_ENTRY_Y, test_w(D0));
    A3 = A6 + DATA_ENTRY_TRAIL;
    cmp_l(A0, A3);
    if (cc_ne()) GOTO(0x1038AA);
AT(0x1038A6)
    A0 = A6 + DATA_ENTRY_TRAIL + TRAIL_BYTES;
AT(0x1038AA)
    A0 -= 4;
    mem_write32(A6 + DATA_ENTRY_TRAIL_NEXT, test_l(A0));
    D7 = test_l(STREAKS - 1);
    A2 = A6 + DATA_ENTRY_TRAIL + TRAIL_BYTES;
    A3 = A6 + DATA_ENTRY_TRAIL;
AT(0x1038BA)
    cmp_l(A1, A2);
    if (cc_cs()) GOTO(0x1038C2);
AT(0x1038BE)
    A1 -= TRAIL_BYTES;
AT(0x1038C2)
    // The sum is formed in A0 (ADDA.W: the x word sign-extended, a 32-bit
    // sum); D1 := (y AND 0x1FF) << 7, twice added, is y x 384.
    A0 = mem_read32(A6 + DATA_BACKGROUND_PLANE);
    A0 += sext_w(mem_read16(A1));
    D1 = test_l(mem_read32(A1));
    set_w(D1, test_w(D1 & STREAK_Y_MASK));
    D1 = test_l(sext_w(D1));
    D1 = lsl_l(D1, 7);
    A0 += D1;
    D1 = add_l(D1, D1);
    A0 += D1;
    A1 += STREAK_AGE_STEP;
    mem_write32(predec(A3, 4), test_l(0));
    mem_write32(predec(A3, 4), test_l(A0));
    if (dbra(D7)) LOOP(0x1038BA);
AT(0x1038E4)
    D7 = test_l(STREAKS - 1);
    A4 = A6 + DATA_STREAK_SAVE_AREA;
    A1 = STREAK_TABLE;
AT(0x1038EE)
    D0 = test_l(mem_read32(A3));
    A0 = D0;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x10390E);
AT(0x1038F8)
    mem_write32(postinc(A3, 4), test_l(D0));
    CALL(func_103b56, 0x1038FE);
AT(0x1038FE)
    A2 = STREAK_TABLE;
    A2 += mem_read32(A1);
    CALL_PTR(A2, 0x103906);
AT(0x103906)
    A1 += 8;
    if (dbra(D7)) LOOP(0x1038EE);
AT(0x10390C)
    GOTO(0x103928);
AT(0x10390E)
    D0 = bclr(D0, 0);
    mem_write32(postinc(A3, 4), test_l(D0));
    CALL(func_103b56, 0x103918);
AT(0x103918)
    A2 = STREAK_TABLE;
    A2 += mem_read32(A1 + 4);
    CALL_PTR(A2, 0x103922);
AT(0x103922)
    A1 += 8;
    if (dbra(D7)) LOOP(0x1038EE);
AT(0x103928)
    CALL_LAST(func_1030ec, 0x10392C);
}
