// The frame routine of play. Every run first chooses the frame node's next
// routine (the wait routine, or the display-start routine in the short
// cycle), so the node runs func_100f5a, func_100f30, func_100ec8 in turn and
// the play frame comes every third run. Then it either performs a pending
// switch (as func_100ba0 does) or runs one play frame: the scrolled display
// table into the play LCT, a sound effect, the pointer confined, one engine
// step, the dim and undim around a pause, the pointer put back after a
// pause, one fade step and the music attenuation.
#include "guest/game/top_level.h"

namespace {

constexpr u32 TABLE_LINE = 70;      // the table's first line below the picture's first
constexpr u32 TABLE_LINES = 0x19A;  // 410 lines, one column

u32 fade_level() { return mem_read32(A6 + DATA_FADE_LEVEL); }
void fade_level_set(u32 level) { mem_write32(A6 + DATA_FADE_LEVEL, level); }
u32 pause_state() { return mem_read16(A6 + DATA_PAUSE_STATE); }

}  // namespace

#define FUNC_100F5A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100F5A, 4, ESTIMATED)  /* frame; not the short cycle -> 0x100F7A */ \
    ENTRY(0x100F68, 3, ESTIMATED)  /* node: func_100ec8; -> 0x100F8A */ \
    ENTRY(0x100F7A, 2, ESTIMATED)  /* node: func_100f30 */ \
    ENTRY(0x100F8A, 2, ESTIMATED)  /* no step flag -> 0x100FAE */ \
    ENTRY(0x100F90, 2, ESTIMATED)  /* step flag 0; engine step: call 0x104868 */ \
    ENTRY(0x100F98, 1, ESTIMATED)  /* mode switch: call 0x100726 */ \
    ENTRY(0x100F9C, 4, ESTIMATED)  /* purge the mode routine's messages: call slot -10034 */ \
    ENTRY(0x100FA8, 2, ESTIMATED)  /* drop; -> 0x1012EA */ \
    ENTRY(0x100FAE, 2, ESTIMATED)  /* table held -> 0x100FE8 */ \
    ENTRY(0x100FB4, 9, ESTIMATED)  /* the table's 410 lines; enter: call slot -9854 */ \
    ENTRY(0x100FD6, 1, ESTIMATED)  /* LCT rectangle: call slot -10046 */ \
    ENTRY(0x100FDA, 1, ESTIMATED)  /* leave: call slot -9848 */ \
    ENTRY(0x100FE2, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x100FE8, 7, ESTIMATED)  /* no sound request -> 0x101020; signal word 0; map not loaded -> 0x10101C */ \
    ENTRY(0x100FFE, 5, ESTIMATED)  /* SM_Out: call slot -9920 */ \
    ENTRY(0x10101A, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x10101C, 1, ESTIMATED)  /* sound request 0 */ \
    ENTRY(0x101020, 5, ESTIMATED)  /* pointer poll: call 0x101658 */ \
    ENTRY(0x101036, 2, ESTIMATED)  /* drop; engine step */ \
    ENTRY(0x10103C, 2, ESTIMATED)  /* running -> 0x1010C0 */ \
    ENTRY(0x101044, 2, ESTIMATED)  /* dimmed already -> 0x1010C0 */ \
    ENTRY(0x10104A, 4, ESTIMATED)  /* count the delay down; not at 0 -> 0x1010C0 */ \
    ENTRY(0x101056, 2, ESTIMATED)  /* enter */ \
    ENTRY(0x10105E, 8, ESTIMATED)  /* plane A at 10: call slot -10052 */ \
    ENTRY(0x101088, 8, ESTIMATED)  /* drop; plane B at 10 */ \
    ENTRY(0x1010B4, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x1010BA, 1, ESTIMATED)  /* dimmed */ \
    ENTRY(0x1010C0, 2, ESTIMATED)  /* paused -> 0x101134 */ \
    ENTRY(0x1010C6, 2, ESTIMATED)  /* not dimmed -> 0x101134 */ \
    ENTRY(0x1010CC, 2, ESTIMATED)  /* enter */ \
    ENTRY(0x1010D4, 8, ESTIMATED)  /* plane A at 63 */ \
    ENTRY(0x1010FE, 8, ESTIMATED)  /* drop; plane B at 63 */ \
    ENTRY(0x10112A, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x101130, 1, ESTIMATED)  /* not dimmed */ \
    ENTRY(0x101134, 2, ESTIMATED)  /* paused -> 0x101156 */ \
    ENTRY(0x10113A, 2, ESTIMATED)  /* no saved pointer -> 0x101156 */ \
    ENTRY(0x101140, 4, ESTIMATED)  /* pointer position: call slot -9950 */ \
    ENTRY(0x101150, 2, ESTIMATED)  /* drop; saved x 0 */ \
    ENTRY(0x101156, 2, ESTIMATED)  /* no fade-in request -> 0x10121E */ \
    ENTRY(0x10115E, 3, ESTIMATED)  /* level 63 or more -> 0x10121E */ \
    ENTRY(0x101168, 1, ESTIMATED)  /* -> 0x101204 */ \
    ENTRY(0x10116C, 9, ESTIMATED)  /* fade in 1: level + 1, plane A; enter */ \
    ENTRY(0x10119A, 1, ESTIMATED)  /* -> 0x1011F6 */ \
    ENTRY(0x10119C, 9, ESTIMATED)  /* fade in 2: level + 1, plane A; enter */ \
    ENTRY(0x1011CA, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x1011CE, 9, ESTIMATED)  /* drop; plane B */ \
    ENTRY(0x1011F6, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x1011FA, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x101200, 1, ESTIMATED)  /* -> 0x1012DE */ \
    ENTRY(0x101204, 3, ESTIMATED)  /* request 1 -> 0x10116C */ \
    ENTRY(0x101212, 2, ESTIMATED)  /* request 2 -> 0x10119C */ \
    ENTRY(0x10121A, 1, ESTIMATED)  /* -> 0x1012DE */ \
    ENTRY(0x10121E, 2, ESTIMATED)  /* no fade-out request -> 0x1012EA */ \
    ENTRY(0x101226, 2, ESTIMATED)  /* level 0 -> 0x1012EA */ \
    ENTRY(0x10122E, 1, ESTIMATED)  /* -> 0x1012C8 */ \
    ENTRY(0x101232, 9, ESTIMATED)  /* fade out 1: level - 1, plane A; enter */ \
    ENTRY(0x101260, 1, ESTIMATED)  /* -> 0x1012BC */ \
    ENTRY(0x101262, 9, ESTIMATED)  /* fade out 2: level - 1, plane A; enter */ \
    ENTRY(0x101290, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x101294, 9, ESTIMATED)  /* drop; plane B */ \
    ENTRY(0x1012BC, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x1012C0, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x1012C6, 1, ESTIMATED)  /* -> 0x1012DE */ \
    ENTRY(0x1012C8, 3, ESTIMATED)  /* request 1 -> 0x101232 */ \
    ENTRY(0x1012D6, 2, ESTIMATED)  /* request 2 -> 0x101262 */ \
    ENTRY(0x1012DE, 3, ESTIMATED)  /* SC_Atten: call slot -9938 */ \
    ENTRY(0x1012EA, 3, ESTIMATED)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_100f5a, FUNC_100F5A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100F5A_BLOCKS);
AT(0x100F5A)
    game_enter();
    test_w(mem_read16(A6 + DATA_PLAY_DISPLAY_FLAGS + 2));
    if (cc_eq()) GOTO(0x100F7A);
AT(0x100F68)
    frame_node_install(PRESET_SHOW);
    GOTO(0x100F8A);
AT(0x100F7A)
    frame_node_install(PRESET_WAIT);
AT(0x100F8A)
    test_l(mem_read32(A6 + DATA_STEP_FLAG));
    if (cc_eq()) GOTO(0x100FAE);
AT(0x100F90)
    mem_write32(A6 + DATA_STEP_FLAG, 0);
    CALL(func_104868, 0x100F98);
AT(0x100F98)
    CALL(func_100726, 0x100F9C);
AT(0x100F9C)
    push32(0);
    D1 = mem_read32(A6 + DATA_FRAME_CALLBACK);
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11b544, -10034, 0x100FA8);
AT(0x100FA8)
    A7 += 4;
    GOTO(0x1012EA);

    // The display table: 410 lines of one column into plane B's LCT.
AT(0x100FAE)
    test_l(mem_read32(A6 + DATA_TABLE_HOLD));
    if (cc_ne()) GOTO(0x100FE8);
AT(0x100FB4)
    push_args({mem_read32(A6 + DATA_PLAY_LCTS + 4) + TABLE_LINE, 0, TABLE_LINES, 1,
               mem_read32(A6 + DATA_DISPLAY_TABLE_POINTER)});
    D1 = mem_read32(A6 + DATA_PLAY_LCTS + 12);
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x100FD6);
AT(0x100FD6)
    CALL_FAR(func_11c454, -10046, 0x100FDA);
AT(0x100FDA)
    CALL_FAR(func_11bb2c, -9848, 0x100FE2);
AT(0x100FE2)
    A7 += 20;

    // The sound effect: a map that did not load (bit 31 of its id) is
    // skipped; the request is cleared either way.
AT(0x100FE8)
    test_l(mem_read32(A6 + DATA_SOUND_REQUEST));
    if (cc_eq()) GOTO(0x101020);
    mem_write16(A6 + DATA_EFFECT_STATUS + 2, 0);
    D0 = (mem_read32(A6 + DATA_SOUND_REQUEST) - 1) * 4;
    btst(mem_read8(A6 + DATA_SOUND_IDS + D0), 7);
    if (cc_ne()) GOTO(0x10101C);
AT(0x100FFE)
    push32(A6 + DATA_EFFECT_STATUS);
    D1 = mem_read32(A6 + DATA_SOUND_IDS + D0);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    CALL_FAR(func_11c21e, -9920, 0x10101A);
AT(0x10101A)
    A7 += 4;
AT(0x10101C)
    mem_write32(A6 + DATA_SOUND_REQUEST, 0);

    // The pointer confined to the play bounds, one engine step.
AT(0x101020)
    push_args({mem_read32(A6 + DATA_PLAY_POINTER_BOUNDS + 4), 0x18C});
    D1 = 0xF0;
    D0 = mem_read32(A6 + DATA_PLAY_POINTER_BOUNDS);
    CALL(func_101658, 0x101036);
AT(0x101036)
    A7 += 8;
    CALL(func_104868, 0x10103C);

    // The pause: the delay counted down once a run; the run that finds it
    // at 0 dims both planes to 10. Both writes read the video path again.
AT(0x10103C)
    test_w(pause_state());
    if (cc_eq()) GOTO(0x1010C0);
AT(0x101044)
    test_w(mem_read16(A6 + DATA_PLAY_DISPLAY_FLAGS));
    if (cc_ne()) GOTO(0x1010C0);
AT(0x10104A)
    D0 = mem_read32(A6 + DATA_DIM_DELAY);
    mem_write32(A6 + DATA_DIM_DELAY, D0 - 1);
    test_l(D0);
    if (cc_ne()) GOTO(0x1010C0);
AT(0x101056)
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x10105E);
AT(0x10105E)
    contribution_a_arguments(CONTRIBUTION_DIM);
    CALL_FAR(func_11c3fe, -10052, 0x101088);
AT(0x101088)
    A7 += 8;
    contribution_b_arguments(CONTRIBUTION_DIM);
    CALL_FAR(func_11c3fe, -10052, 0x1010B4);
AT(0x1010B4)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x1010BA);
AT(0x1010BA)
    mem_write16(A6 + DATA_PLAY_DISPLAY_FLAGS, 1);

    // The pause over: both planes back at 63.
AT(0x1010C0)
    test_w(pause_state());
    if (cc_ne()) GOTO(0x101134);
AT(0x1010C6)
    test_w(mem_read16(A6 + DATA_PLAY_DISPLAY_FLAGS));
    if (cc_eq()) GOTO(0x101134);
AT(0x1010CC)
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x1010D4);
AT(0x1010D4)
    contribution_a_arguments(CONTRIBUTION_FULL);
    CALL_FAR(func_11c3fe, -10052, 0x1010FE);
AT(0x1010FE)
    A7 += 8;
    contribution_b_arguments(CONTRIBUTION_FULL);
    CALL_FAR(func_11c3fe, -10052, 0x10112A);
AT(0x10112A)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x101130);
AT(0x101130)
    mem_write16(A6 + DATA_PLAY_DISPLAY_FLAGS, 0);

    // The device pointer put back where the pause began (not bracketed).
AT(0x101134)
    test_w(pause_state());
    if (cc_ne()) GOTO(0x101156);
AT(0x10113A)
    test_l(mem_read32(A6 + DATA_SAVED_POINTER));
    if (cc_eq()) GOTO(0x101156);
AT(0x101140)
    push32(mem_read32(A6 + DATA_SAVED_POINTER + 4));
    D1 = mem_read32(A6 + DATA_SAVED_POINTER);
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11c4c6, -9950, 0x101150);
AT(0x101150)
    A7 += 4;
    mem_write32(A6 + DATA_SAVED_POINTER, 0);

    // The fade step: as in func_100ba0, but request 2 gives both planes the
    // new level, and the attenuation follows every step.
AT(0x101156)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_eq()) GOTO(0x10121E);
AT(0x10115E)
    cmp_l(fade_level(), CONTRIBUTION_FULL);
    if (cc_ge()) GOTO(0x10121E);
AT(0x101168)
    GOTO(0x101204);
AT(0x10116C)
    fade_level_set(fade_level() + 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x10119A);
AT(0x10119A)
    GOTO(0x1011F6);
AT(0x10119C)
    fade_level_set(fade_level() + 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x1011CA);
AT(0x1011CA)
    CALL_FAR(func_11c3fe, -10052, 0x1011CE);
AT(0x1011CE)
    A7 += 8;
    contribution_b_arguments(fade_level());
AT(0x1011F6)
    CALL_FAR(func_11c3fe, -10052, 0x1011FA);
AT(0x1011FA)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x101200);
AT(0x101200)
    GOTO(0x1012DE);
AT(0x101204)
    D0 = mem_read32(A6 + DATA_FADE_IN_REQUEST);
    cmp_l(D0, 1);
    if (cc_eq()) LOOP(0x10116C);
AT(0x101212)
    cmp_l(D0, 2);
    if (cc_eq()) LOOP(0x10119C);
AT(0x10121A)
    GOTO(0x1012DE);
AT(0x10121E)
    test_l(mem_read32(A6 + DATA_FADE_OUT_REQUEST));
    if (cc_eq()) GOTO(0x1012EA);
AT(0x101226)
    test_l(fade_level());
    if (cc_eq()) GOTO(0x1012EA);
AT(0x10122E)
    GOTO(0x1012C8);
AT(0x101232)
    fade_level_set(fade_level() - 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x101260);
AT(0x101260)
    GOTO(0x1012BC);
AT(0x101262)
    fade_level_set(fade_level() - 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x101290);
AT(0x101290)
    CALL_FAR(func_11c3fe, -10052, 0x101294);
AT(0x101294)
    A7 += 8;
    contribution_b_arguments(fade_level());
AT(0x1012BC)
    CALL_FAR(func_11c3fe, -10052, 0x1012C0);
AT(0x1012C0)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x1012C6);
AT(0x1012C6)
    GOTO(0x1012DE);
AT(0x1012C8)
    D0 = mem_read32(A6 + DATA_FADE_OUT_REQUEST);
    cmp_l(D0, 1);
    if (cc_eq()) LOOP(0x101232);
AT(0x1012D6)
    cmp_l(D0, 2);
    if (cc_eq()) LOOP(0x101262);
AT(0x1012DE)
    D1 = mem_read32(A6 + DATA_FADE_ATTENUATION);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    CALL_FAR(func_11c2a4, -9938, 0x1012EA);
AT(0x1012EA)
    game_leave_d1_a0();
    RTS();
}
