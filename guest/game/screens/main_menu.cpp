// The main menu: the picture in the background plane, four buttons along its
// lower part, a line of small text, the text strip, the software cursor and
// the starfield. The button under the pointer is lit; a pointer button down
// while one is lit chooses it: the menu fades out for 70 frames and switches
// to that button's scene. Also the idle dimmer of the letter-entry screens.
#include "guest/game/screens/screens.h"
#include "guest/guest_tail.h"

namespace {

constexpr u32 MENU_SCENE = 18;
constexpr u32 PICTURE_AT = 19 * PLANE_LINE + 32;  // 7328: lines 19-218, bytes 32-351
constexpr u32 BUTTONS_AT = 190 * PLANE_LINE + 32;  // 0x11D20
constexpr u32 PANEL_CLEAR_LONGS = 960;             // panel_buffer but its last 80 bytes
constexpr u32 LEAVING_FRAMES = 70;
constexpr u32 FULL_FADE = 63;
constexpr u32 IDLE_FRAMES = 90000;
constexpr u32 DIM = 1, UNDIM = 2;

// The scene each button leads to, and the fade's sound for it.
constexpr u32 BUTTON_SCENES[4] = {3, 15, 23, 20};

}  // namespace

// func_101ee8: opens the menu: the first stage, scene 18, a fade-in, the
// planes cleared; the clear returns into func_101f02, the setup.
#define FUNC_101EE8_BLOCKS(ENTRY, BLOCK) ENTRY(0x101EE8, 5) /* start_stage, scene, fades; clear the planes */
GUEST_FUNCTION(func_101ee8, FUNC_101EE8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101EE8_BLOCKS);
AT(0x101EE8)
    mem_write16(A6 + DATA_START_STAGE, test_w(0));
    mem_write16(A6 + DATA_SCENE, test_w(MENU_SCENE));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    CALL_LAST(func_104b30, 0x101F02);
}

// func_101f02: the setup. The menu picture file is loaded only when another
// load has cleared menu_graphics_loaded since the last; the load names no
// sound file (load_sound_slot 0: a stage load leaves it at 3 + N, which
// would load the stage's last sound file into a slot past the table's
// end, onto the music state). Then the picture, the four buttons, the
// strip's start, MenuText, no cursor and no button drawn, and the
// starfield's set-up, whose RTS ends the setup.
#define FUNC_101F02_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101F02, 1)  /* fill the display-instruction table with no-ops */ \
    ENTRY(0x101F06, 5)  /* mode_request 1; table not skipped; A0 := the buffer; loaded -> 0x101F44 */ \
    BLOCK(0x101F1C, 7)  /* load the menu picture through the C side */ \
    ENTRY(0x101F3A, 2)  /* engine registers back; menu_graphics_loaded := 1 */ \
    BLOCK(0x101F44, 4)  /* A0 past the header, A1 := line 19 byte 32, D7 := 199 */ \
    ENTRY(0x101F56, 1)  /* a row: D6 := 79 */ \
    ENTRY(0x101F58, 2)  /* a long; DBRA D6 */ \
    BLOCK(0x101F5E, 2)  /* A1 to the next line; DBRA D7 */ \
    BLOCK(0x101F66, 3)  /* button 0, normal */ \
    ENTRY(0x101F6E, 2)  /* button 1 */ \
    ENTRY(0x101F74, 2)  /* button 2 */ \
    ENTRY(0x101F7A, 2)  /* button 3 */ \
    ENTRY(0x101F80, 8)  /* the strip's start; clear 960 longs of its image */ \
    ENTRY(0x101FA0, 2)  /* a long; DBRA D1 */ \
    BLOCK(0x101FA6, 1)  /* print MenuText */ \
    ENTRY(0x101FAA, 4)  /* no cursor, no button; on in the starfield's set-up */
GUEST_FUNCTION(func_101f02, FUNC_101F02_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101F02_BLOCKS);
AT(0x101F02)
    CALL(func_106ad6, 0x101F06);
AT(0x101F06)
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(1));
    mem_write32(A6 + DATA_TABLE_HOLD, test_l(0));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER);
    test_w(mem_read16(A6 + DATA_PICTURE_LOADED));
    if (cc_ne()) GOTO(0x101F44);
AT(0x101F1C)
    mem_write32(A6 + DATA_LOAD_POINTER, test_l(A0));
    mem_write32(A6 + DATA_READ_POINTER, test_l(A0));
    A2 = MENU_PICTURE_NAME;
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A2));
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, 0);  // no sound file (not the module's: it left the slot as it was)
    engine_bridge_enter();
    CALL(func_10157c, 0x101F3A);
AT(0x101F3A)
    engine_bridge_leave();
    mem_write16(A6 + DATA_PICTURE_LOADED, test_w(1));
AT(0x101F44)
    A0 += PICTURE_HEADER;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + PICTURE_AT;
    set_w(D7, test_w(PICTURE_ROWS - 1));
AT(0x101F56)
    D6 = test_l(PICTURE_LONGS - 1);
AT(0x101F58)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP_BULK(0x101F58, 0x101F58, D6, [](u32 n) { copy_up_passes(A0, A1, 4, n); });
AT(0x101F5E)
    A1 += PICTURE_ROW_GAP;
    if (dbra(D7)) LOOP(0x101F56);
AT(0x101F66)
    D7 = test_l(0);
    D0 = test_l(0);
    CALL(func_102130, 0x101F6E);
AT(0x101F6E)
    D0 = test_l(1);
    CALL(func_102130, 0x101F74);
AT(0x101F74)
    D0 = test_l(2);
    CALL(func_102130, 0x101F7A);
AT(0x101F7A)
    D0 = test_l(3);
    CALL(func_102130, 0x101F80);
AT(0x101F80)
    mem_write16(A6 + DATA_PANEL_SCROLL, test_w(0));
    mem_write16(A6 + DATA_PANEL_CHAR_TIMER, test_w(4));
    mem_write16(A6 + DATA_PANEL_WRAPPED, test_w(0));
    A0 = PANEL_TEXT;
    mem_write32(A6 + DATA_PANEL_TEXT, test_l(A0));
    A0 = A6 + DATA_PANEL_BUFFER;
    set_w(D1, test_w(PANEL_CLEAR_LONGS - 1));
    D0 = test_l(0);
AT(0x101FA0)
    mem_write32(postinc(A0, 4), test_l(D0));
    if (dbra(D1)) LOOP_BULK(0x101FA0, 0x101FA0, D1, [](u32 n) { fill_up_passes(A0, D0, 4, n); });
AT(0x101FA6)
    CALL(func_10235c, 0x101FAA);
AT(0x101FAA)
    mem_write32(A6 + DATA_CURSOR_ADDRESS, test_l(0));
    mem_write16(A6 + DATA_BUTTON_DRAWN, test_w(0xFFFF));
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(0xFFFF));
    JUMP(func_10307a);
}

// func_101fbe: a scene that does nothing.
#define FUNC_101FBE_BLOCKS(ENTRY, BLOCK) ENTRY(0x101FBE, 1) /* return */
GUEST_FUNCTION(func_101fbe, FUNC_101FBE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101FBE_BLOCKS);
AT(0x101FBE)
    RTS();
}

// The menu's animation tail (0x1020EA-0x102101), owned by func_101fc0;
// func_102038 runs into its copy: a RandomStep, the cursor erased, the
// buttons redrawn, the cursor drawn, the strip's step, the flip.
#define TAIL_1020EA (0x1020EA, 1, ENTRY, GIVEN, CALL(func_106e92, 0x1020EE);)
#define TAIL_1020EE (0x1020EE, 1, ENTRY, GIVEN, CALL(func_102194, 0x1020F2);)
#define TAIL_1020F2 (0x1020F2, 1, ENTRY, GIVEN, CALL(func_102102, 0x1020F4);)
#define TAIL_1020F4 (0x1020F4, 1, ENTRY, GIVEN, CALL(func_102266, 0x1020F8);)
#define TAIL_1020F8 (0x1020F8, 1, ENTRY, GIVEN, CALL(func_1023fe, 0x1020FC);)
#define TAIL_1020FC (0x1020FC, 1, ENTRY, GIVEN, CALL(func_1030ec, 0x102100);)
#define TAIL_102100 (0x102100, 1, ENTRY, GIVEN, RTS();)

// func_101fc0: the menu's frame (scene 18). Fading in: only the tail;
// choosing (countdown 0): the button bar; leaving: the countdown, and in its
// 70th frame the switch to pending_scene, nothing drawn.
#define FUNC_101FC0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101FC0, 2)  /* no fade-in request -> 0x101FD2 */ \
    BLOCK(0x101FC6, 2)  /* fade_level < 63 -> the tail */ \
    BLOCK(0x101FD2, 2)  /* countdown 0 -> the button bar */ \
    BLOCK(0x101FD8, 2)  /* countdown -= 1; not 0 -> the tail */ \
    BLOCK(0x101FE0, 5)  /* the switch to pending_scene; return */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_1020EA, TAIL_1020EE, TAIL_1020F2, TAIL_1020F4, TAIL_1020F8, TAIL_1020FC, TAIL_102100)
GUEST_FUNCTION(func_101fc0, FUNC_101FC0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101FC0_BLOCKS);
AT(0x101FC0)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_eq()) GOTO(0x101FD2);
AT(0x101FC6)
    cmp_l(mem_read32(A6 + DATA_FADE_LEVEL), FULL_FADE);
    if (cc_lt()) GOTO(0x1020EA);
AT(0x101FD2)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_eq()) JUMP(func_102038);
AT(0x101FD8)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
    if (cc_ne()) GOTO(0x1020EA);
AT(0x101FE0)
    mem_write32(A6 + DATA_STEP_FLAG, test_l(1));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(0));
    mem_write8(A6 + DATA_ENTRY_IS_CODE, test_b(0));
    mem_write16(A6 + DATA_SCENE, test_w(mem_read16(A6 + DATA_PENDING_SCENE)));
    RTS();
TAIL_BLOCKS(TAIL_1020EA, TAIL_1020EE, TAIL_1020F2, TAIL_1020F4, TAIL_1020F8, TAIL_1020FC, TAIL_102100)
}

// func_102038: the button bar. v := (pointer_x ASR 1) - 32, signed: v >= 254
// button 3, 179-243 button 2, 90-167 button 1, up to 79 button 0; in the
// gaps none and no button test. A pointer button down while a button is lit
// chooses it (button 3 leaves sound_follows_fade as it is).
#define FUNC_102038_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102038, 6)  /* none lit; v; v < 254 -> 0x102056 */ \
    BLOCK(0x10204E, 2)  /* button 3 */ \
    BLOCK(0x102056, 2)  /* v > 178 -> 0x10207E */ \
    BLOCK(0x10205C, 2)  /* v <= 89 -> 0x102072 */ \
    BLOCK(0x102062, 2)  /* v > 167: a gap -> the tail */ \
    BLOCK(0x10206A, 2)  /* button 1 */ \
    BLOCK(0x102072, 2)  /* v > 79: a gap -> the tail */ \
    BLOCK(0x102078, 2)  /* button 0 */ \
    BLOCK(0x10207E, 2)  /* v > 243: a gap -> the tail */ \
    BLOCK(0x102084, 2)  /* button 2 */ \
    BLOCK(0x10208E, 3)  /* no pointer button down -> the tail */ \
    BLOCK(0x102098, 2)  /* D0 := button_lit; none -> the tail */ \
    BLOCK(0x10209E, 2)  /* not 3 -> 0x1020AC */ \
    BLOCK(0x1020A4, 2)  /* scene 20 */ \
    BLOCK(0x1020AC, 2)  /* not 1 -> 0x1020BE */ \
    BLOCK(0x1020B2, 3)  /* scene 15, the sound not following */ \
    BLOCK(0x1020BE, 2)  /* not 2 -> 0x1020CC */ \
    BLOCK(0x1020C4, 2)  /* scene 23 */ \
    BLOCK(0x1020CC, 1)  /* scene 3 */ \
    BLOCK(0x1020D2, 1)  /* the sound following the fade */ \
    BLOCK(0x1020D8, 3)  /* countdown 70, fade out */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_1020EA, TAIL_1020EE, TAIL_1020F2, TAIL_1020F4, TAIL_1020F8, TAIL_1020FC, TAIL_102100)
GUEST_FUNCTION(func_102038, FUNC_102038_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102038_BLOCKS);
AT(0x102038)
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(0xFFFF));
    D0 = test_l(mem_read32(A6 + DATA_POINTER_X));
    set_w(D0, asr_w(D0, 1));
    set_w(D0, sub_w(D0, 32));
    cmp_w(D0, 254);
    if (cc_lt()) GOTO(0x102056);
AT(0x10204E)
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(3));
    GOTO(0x10208E);
AT(0x102056)
    cmp_w(D0, 178);
    if (cc_gt()) GOTO(0x10207E);
AT(0x10205C)
    cmp_w(D0, 89);
    if (cc_le()) GOTO(0x102072);
AT(0x102062)
    cmp_w(D0, 167);
    if (cc_gt()) GOTO(0x1020EA);
AT(0x10206A)
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(1));
    GOTO(0x10208E);
AT(0x102072)
    cmp_w(D0, 79);
    if (cc_gt()) GOTO(0x1020EA);
AT(0x102078)
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(0));
    GOTO(0x10208E);
AT(0x10207E)
    cmp_w(D0, 243);
    if (cc_gt()) GOTO(0x1020EA);
AT(0x102084)
    mem_write16(A6 + DATA_BUTTON_LIT, test_w(2));
AT(0x10208E)
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
    if (cc_eq()) GOTO(0x1020EA);
AT(0x102098)
    set_w(D0, test_w(mem_read16(A6 + DATA_BUTTON_LIT)));
    if (cc_mi()) GOTO(0x1020EA);
AT(0x10209E)
    cmp_w(D0, 3);
    if (cc_ne()) GOTO(0x1020AC);
AT(0x1020A4)
    mem_write16(A6 + DATA_PENDING_SCENE, test_w(BUTTON_SCENES[3]));
    GOTO(0x1020D8);
AT(0x1020AC)
    cmp_w(D0, 1);
    if (cc_ne()) GOTO(0x1020BE);
AT(0x1020B2)
    mem_write16(A6 + DATA_MUSIC_FADE, test_w(0));
    mem_write16(A6 + DATA_PENDING_SCENE, test_w(BUTTON_SCENES[1]));
    GOTO(0x1020D8);
AT(0x1020BE)
    cmp_w(D0, 2);
    if (cc_ne()) GOTO(0x1020CC);
AT(0x1020C4)
    mem_write16(A6 + DATA_PENDING_SCENE, test_w(BUTTON_SCENES[2]));
    GOTO(0x1020D2);
AT(0x1020CC)
    mem_write16(A6 + DATA_PENDING_SCENE, test_w(BUTTON_SCENES[0]));
AT(0x1020D2)
    mem_write16(A6 + DATA_MUSIC_FADE, test_w(1));
AT(0x1020D8)
    mem_write16(A6 + DATA_COUNTDOWN, test_w(LEAVING_FRAMES));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(2));
TAIL_BLOCKS(TAIL_1020EA, TAIL_1020EE, TAIL_1020F2, TAIL_1020F4, TAIL_1020F8, TAIL_1020FC, TAIL_102100)
}

// func_102102: the button redraw, only in a frame in which the lit button
// changed: the one drawn lit goes back to normal, the new one is drawn lit.
#define FUNC_102102_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102102, 3)  /* D0 := button_drawn; not button_lit -> 0x10210E */ \
    BLOCK(0x10210C, 1)  /* return */ \
    BLOCK(0x10210E, 2)  /* none drawn -> 0x102118 */ \
    BLOCK(0x102112, 2)  /* draw it normal */ \
    ENTRY(0x102118, 4)  /* button_drawn := button_lit; a button -> 0x102126 */ \
    BLOCK(0x102124, 1)  /* return */ \
    BLOCK(0x102126, 2)  /* draw it lit */ \
    ENTRY(0x10212E, 1)  /* return */
GUEST_FUNCTION(func_102102, FUNC_102102_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102102_BLOCKS);
AT(0x102102)
    set_w(D0, test_w(mem_read16(A6 + DATA_BUTTON_DRAWN)));
    cmp_w(D0, mem_read16(A6 + DATA_BUTTON_LIT));
    if (cc_ne()) GOTO(0x10210E);
AT(0x10210C)
    RTS();
AT(0x10210E)
    test_w(D0);
    if (cc_mi()) GOTO(0x102118);
AT(0x102112)
    D7 = test_l(0);
    CALL(func_102130, 0x102118);
AT(0x102118)
    set_w(D0, test_w(mem_read16(A6 + DATA_BUTTON_LIT)));
    mem_write16(A6 + DATA_BUTTON_DRAWN, test_w(D0));
    test_w(D0);
    if (cc_pl()) GOTO(0x102126);
AT(0x102124)
    RTS();
AT(0x102126)
    set_w(D7, test_w(BUTTON_LIT_IMAGE));
    CALL(func_102130, 0x10212E);
AT(0x10212E)
    RTS();
}

// func_102130: button D0.W's image (D7.W = 0 normal, 0x0A10 lit), 7 rows of
// its width in words, from the sheet (rows of 92 bytes) to line 190 byte 32
// + its destination (both offsets signed). Leaves D0.W the width, D1.W =
// D2.W = 0xFFFF, A5 past the record's third word.
#define FUNC_102130_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102130, 11) /* the record; A0 := the image, A1 := its place; D2 := 6 */ \
    ENTRY(0x102154, 2)  /* a row: D1 := width - 1 */ \
    ENTRY(0x102158, 2)  /* a word; DBRA D1 */ \
    BLOCK(0x10215E, 7)  /* A1, A0 to the next rows; DBRA D2 */ \
    BLOCK(0x102172, 1)  /* return */
GUEST_FUNCTION(func_102130, FUNC_102130_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102130_BLOCKS);
AT(0x102130)
    set_w(D0, lsl_w(D0, 3));
    A5 = MENU_BUTTON_TABLE + sext_w(D0);
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + BUTTON_SHEET;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + BUTTONS_AT;
    A1 += sext_w(mem_read16(postinc(A5, 2)));
    set_w(D0, test_w(mem_read16(postinc(A5, 2))));
    A0 += sext_w(mem_read16(postinc(A5, 2)));
    A0 += sext_w(D7);
    D2 = test_l(6);
AT(0x102154)
    set_w(D1, test_w(D0));
    set_w(D1, sub_w(D1, 1));
AT(0x102158)
    mem_write16(postinc(A1, 2), test_w(mem_read16(postinc(A0, 2))));
    if (dbra(D1)) LOOP(0x102158);
AT(0x10215E)
    A1 += PLANE_LINE;
    A1 -= sext_w(D0);
    A1 -= sext_w(D0);
    A0 += BUTTON_SHEET_ROW;
    A0 -= sext_w(D0);
    A0 -= sext_w(D0);
    if (dbra(D2)) LOOP(0x102154);
AT(0x102172)
    RTS();
}

// The idle dimmer: func_101ff8 restarts it, func_102006 is the input (an
// undim when dimmed), func_102020 the tick (the dim in the 90,000th tick
// without input). No register changes.
#define FUNC_101FF8_BLOCKS(ENTRY, BLOCK) ENTRY(0x101FF8, 3) /* not dimmed; 90,000 ticks; return */
GUEST_FUNCTION(func_101ff8, FUNC_101FF8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101FF8_BLOCKS);
AT(0x101FF8)
    mem_write8(A6 + DATA_IDLE_DIMMED, test_b(0));
    mem_write32(A6 + DATA_IDLE_TIMER, test_l(IDLE_FRAMES));
    RTS();
}

#define FUNC_102006_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102006, 2)  /* not dimmed -> 0x102016 */ \
    BLOCK(0x10200C, 2)  /* ask for the undim; not dimmed */ \
    BLOCK(0x102016, 2)  /* 90,000 ticks; return */
GUEST_FUNCTION(func_102006, FUNC_102006_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102006_BLOCKS);
AT(0x102006)
    test_b(mem_read8(A6 + DATA_IDLE_DIMMED));
    if (cc_eq()) GOTO(0x102016);
AT(0x10200C)
    mem_write8(A6 + DATA_DIM_REQUEST, test_b(UNDIM));
    mem_write8(A6 + DATA_IDLE_DIMMED, test_b(0));
AT(0x102016)
    mem_write32(A6 + DATA_IDLE_TIMER, test_l(IDLE_FRAMES));
    RTS();
}

#define FUNC_102020_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102020, 2)  /* dimmed -> 0x102036 */ \
    BLOCK(0x102026, 2)  /* idle_timer -= 1; not 0 -> 0x102036 */ \
    BLOCK(0x10202C, 2)  /* ask for the dim; dimmed */ \
    BLOCK(0x102036, 1)  /* return */
GUEST_FUNCTION(func_102020, FUNC_102020_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102020_BLOCKS);
AT(0x102020)
    test_b(mem_read8(A6 + DATA_IDLE_DIMMED));
    if (cc_ne()) GOTO(0x102036);
AT(0x102026)
    mem_write32(A6 + DATA_IDLE_TIMER, sub_l(mem_read32(A6 + DATA_IDLE_TIMER), 1));
    if (cc_ne()) GOTO(0x102036);
AT(0x10202C)
    mem_write8(A6 + DATA_DIM_REQUEST, test_b(DIM));
    mem_write8(A6 + DATA_IDLE_DIMMED, 0xFF);  // ST: no flags
AT(0x102036)
    RTS();
}
