// The frame routine of every screen but play, and the two one-step routines
// of the play cycle. The display services post the frame node's routine
// once a field; the message loop calls it in the game's process.
//
// func_100ba0 either performs a pending switch (the step flag: one engine
// step, the mode switch, a purge of the mode routine's queued messages) or
// runs one frame: music track 2 when asked for, the display start of the
// plane the engine finished last, the music loop, the pointer confined, one
// engine step, one step of the fade with the music attenuation, and a
// one-shot dim or undim.
//
// Every display-control write is bracketed (enter, the write with D0 as
// enter left it, leave); where two writes share a bracket the second reads
// the video path again, so only the first can take the path the display
// context substitutes.
#include "guest/game/top_level.h"

namespace {

constexpr u32 LOCAL = 16;  // A5 - 16: the fade step's and the dim's local (and the purge's argument)

u32 music_kind() { return mem_read32(A6 + DATA_MUSIC_KIND); }
u32 fade_level() { return mem_read32(A6 + DATA_FADE_LEVEL); }
void fade_level_set(u32 level) { mem_write32(A6 + DATA_FADE_LEVEL, level); }

}  // namespace

#define FUNC_100BA0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100BA0, 4, ESTIMATED)  /* frame; no step flag -> 0x100BCA */ \
    ENTRY(0x100BAE, 2, ESTIMATED)  /* step flag 0; engine step: call 0x104868 */ \
    ENTRY(0x100BB6, 1, ESTIMATED)  /* mode switch: call 0x100726 */ \
    ENTRY(0x100BBA, 4, ESTIMATED)  /* purge the mode routine's messages: call slot -10034 */ \
    ENTRY(0x100BC6, 1, ESTIMATED)  /* -> 0x100EBC */ \
    ENTRY(0x100BCA, 2, ESTIMATED)  /* no restart request -> 0x100BD8 */ \
    ENTRY(0x100BD0, 1, ESTIMATED)  /* music track 2: call 0x101734 */ \
    ENTRY(0x100BD4, 1, ESTIMATED)  /* restart request 0 */ \
    ENTRY(0x100BD8, 9, ESTIMATED)  /* display start of the finished plane; enter: call slot -9854 */ \
    ENTRY(0x100BFA, 1, ESTIMATED)  /* DC_WrLI: call slot -10040 */ \
    ENTRY(0x100BFE, 2, ESTIMATED)  /* drop; leave: call slot -9848 */ \
    ENTRY(0x100C06, 2, ESTIMATED)  /* music not ended -> 0x100C44 */ \
    ENTRY(0x100C0C, 3, ESTIMATED)  /* track 1 -> 0x100C1C */ \
    ENTRY(0x100C14, 3, ESTIMATED)  /* not track 2 -> 0x100C44 */ \
    ENTRY(0x100C1C, 2, ESTIMATED)  /* SS_Abort: call slot -9914 */ \
    ENTRY(0x100C24, 2, ESTIMATED)  /* close: call slot -10082 */ \
    ENTRY(0x100C2C, 3, ESTIMATED)  /* not track 1 -> 0x100C38 */ \
    ENTRY(0x100C34, 1, ESTIMATED)  /* music track 1: call 0x1016EA */ \
    ENTRY(0x100C38, 3, ESTIMATED)  /* not track 2 -> 0x100C44 */ \
    ENTRY(0x100C40, 1, ESTIMATED)  /* music track 2: call 0x101734 */ \
    ENTRY(0x100C44, 3, ESTIMATED)  /* not track 1 -> 0x100C5E */ \
    ENTRY(0x100C4C, 5, ESTIMATED)  /* bounds x 66-700, y 380-392; -> 0x100C6E */ \
    ENTRY(0x100C5E, 4, ESTIMATED)  /* bounds x 98-664, y 173-290 */ \
    ENTRY(0x100C6E, 1, ESTIMATED)  /* pointer poll: call 0x101658 */ \
    ENTRY(0x100C72, 2, ESTIMATED)  /* drop; engine step: call 0x104868 */ \
    ENTRY(0x100C78, 2, ESTIMATED)  /* no fade-in request -> 0x100D58 */ \
    ENTRY(0x100C80, 3, ESTIMATED)  /* level 63 or more -> 0x100D58 */ \
    ENTRY(0x100C8A, 2, ESTIMATED)  /* local; -> 0x100D3C */ \
    ENTRY(0x100C90, 9, ESTIMATED)  /* fade in 1: level + 1, plane A; enter */ \
    ENTRY(0x100CBE, 1, ESTIMATED)  /* -> 0x100D2E */ \
    ENTRY(0x100CC0, 5, ESTIMATED)  /* fade in 2: local = level, level + 1; not real-time play -> 0x100CDA */ \
    ENTRY(0x100CD0, 2, ESTIMATED)  /* not negative -> 0x100CD6 */ \
    ENTRY(0x100CD4, 1, ESTIMATED)  /* + 1 */ \
    ENTRY(0x100CD6, 2, ESTIMATED)  /* local / 2 */ \
    ENTRY(0x100CDA, 9, ESTIMATED)  /* plane A; enter */ \
    ENTRY(0x100D04, 1, ESTIMATED)  /* DC_WrFI: call slot -10052 */ \
    ENTRY(0x100D08, 9, ESTIMATED)  /* drop; plane B from the local */ \
    ENTRY(0x100D2E, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x100D32, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x100D38, 1, ESTIMATED)  /* -> 0x100E30 */ \
    ENTRY(0x100D3C, 3, ESTIMATED)  /* request 1 -> 0x100C90 */ \
    ENTRY(0x100D4A, 2, ESTIMATED)  /* request 2 -> 0x100CC0 */ \
    ENTRY(0x100D54, 1, ESTIMATED)  /* -> 0x100E30 */ \
    ENTRY(0x100D58, 2, ESTIMATED)  /* no fade-out request -> 0x100E44 */ \
    ENTRY(0x100D60, 2, ESTIMATED)  /* level 0 -> 0x100E44 */ \
    ENTRY(0x100D68, 2, ESTIMATED)  /* local; -> 0x100E18 */ \
    ENTRY(0x100D6E, 9, ESTIMATED)  /* fade out 1: level - 1, plane A; enter */ \
    ENTRY(0x100D9C, 1, ESTIMATED)  /* -> 0x100E0C */ \
    ENTRY(0x100D9E, 5, ESTIMATED)  /* fade out 2: level - 1, local = level; not real-time play -> 0x100DB8 */ \
    ENTRY(0x100DAE, 2, ESTIMATED)  /* not negative -> 0x100DB4 */ \
    ENTRY(0x100DB2, 1, ESTIMATED)  /* + 1 */ \
    ENTRY(0x100DB4, 2, ESTIMATED)  /* local / 2 */ \
    ENTRY(0x100DB8, 9, ESTIMATED)  /* plane A; enter */ \
    ENTRY(0x100DE2, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x100DE6, 9, ESTIMATED)  /* drop; plane B from the local */ \
    ENTRY(0x100E0C, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x100E10, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x100E16, 1, ESTIMATED)  /* -> 0x100E30 */ \
    ENTRY(0x100E18, 3, ESTIMATED)  /* request 1 -> 0x100D6E */ \
    ENTRY(0x100E26, 2, ESTIMATED)  /* request 2 -> 0x100D9E */ \
    ENTRY(0x100E30, 2, ESTIMATED)  /* attenuation not asked for -> 0x100E42 */ \
    ENTRY(0x100E36, 3, ESTIMATED)  /* SC_Atten: call slot -9938 */ \
    ENTRY(0x100E42, 1, ESTIMATED)  /* drop the local */ \
    ENTRY(0x100E44, 2, ESTIMATED)  /* no dim request -> 0x100EBE */ \
    ENTRY(0x100E4A, 3, ESTIMATED)  /* local; not 1 -> 0x100E58 */ \
    ENTRY(0x100E54, 2, ESTIMATED)  /* 10; -> 0x100E5A */ \
    ENTRY(0x100E58, 1, ESTIMATED)  /* 63 */ \
    ENTRY(0x100E5A, 10, ESTIMATED) /* plane A from the local; enter */ \
    ENTRY(0x100E84, 1, ESTIMATED)  /* DC_WrFI */ \
    ENTRY(0x100E88, 9, ESTIMATED)  /* drop; plane B from the local */ \
    ENTRY(0x100EB2, 2, ESTIMATED)  /* drop; leave */ \
    ENTRY(0x100EB8, 1, ESTIMATED)  /* dim request 0 */ \
    ENTRY(0x100EBC, 1, ESTIMATED)  /* drop the local */ \
    ENTRY(0x100EBE, 3, ESTIMATED)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_100ba0, FUNC_100BA0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100BA0_BLOCKS);
AT(0x100BA0)
    game_enter();
    test_l(mem_read32(A6 + DATA_STEP_FLAG));
    if (cc_eq()) GOTO(0x100BCA);
AT(0x100BAE)
    mem_write32(A6 + DATA_STEP_FLAG, 0);
    CALL(func_104868, 0x100BB6);
AT(0x100BB6)
    CALL(func_100726, 0x100BBA);
AT(0x100BBA)
    push32(0);
    D1 = mem_read32(A6 + DATA_FRAME_CALLBACK);
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11b544, -10034, 0x100BC6);
AT(0x100BC6)
    GOTO(0x100EBC);

    // The music restart request and the display start.
AT(0x100BCA)
    test_l(mem_read32(A6 + DATA_MUSIC_RESTART));
    if (cc_eq()) GOTO(0x100BD8);
AT(0x100BD0)
    CALL(func_101734, 0x100BD4);
AT(0x100BD4)
    mem_write32(A6 + DATA_MUSIC_RESTART, 0);
AT(0x100BD8)
    display_start_arguments(mem_read32(A6 + DATA_DISPLAY_PLANE));
    CALL_FAR(func_11bb0c, -9854, 0x100BFA);
AT(0x100BFA)
    CALL_FAR(func_11c3f2, -10040, 0x100BFE);
AT(0x100BFE)
    A7 += 12;
    CALL_FAR(func_11bb2c, -9848, 0x100C06);

    // The music loop: an ended track is stopped, closed and started again.
AT(0x100C06)
    test_w(mem_read16(A6 + DATA_MUSIC_STATUS));
    if (cc_eq()) GOTO(0x100C44);
AT(0x100C0C)
    cmp_l(music_kind(), 1);
    if (cc_eq()) GOTO(0x100C1C);
AT(0x100C14)
    cmp_l(music_kind(), 3);
    if (cc_ne()) GOTO(0x100C44);
AT(0x100C1C)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11c0a8, -9914, 0x100C24);
AT(0x100C24)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x100C2C);
AT(0x100C2C)
    cmp_l(music_kind(), 1);
    if (cc_ne()) GOTO(0x100C38);
AT(0x100C34)
    CALL(func_1016ea, 0x100C38);
AT(0x100C38)
    cmp_l(music_kind(), 3);
    if (cc_ne()) GOTO(0x100C44);
AT(0x100C40)
    CALL(func_101734, 0x100C44);

    // The pointer confined, one engine step.
AT(0x100C44)
    cmp_l(music_kind(), 1);
    if (cc_ne()) GOTO(0x100C5E);
AT(0x100C4C)
    push_args({0x2BC, 0x188});
    D1 = 0x17C;
    D0 = 0x42;
    GOTO(0x100C6E);
AT(0x100C5E)
    push_args({0x298, 0x122});
    D1 = 0xAD;
    D0 = 0x62;
AT(0x100C6E)
    CALL(func_101658, 0x100C72);
AT(0x100C72)
    A7 += 8;
    CALL(func_104868, 0x100C78);

    // The fade step: one level towards 63 while a fade-in is asked for,
    // else one towards 0 while a fade-out is; with request 2 plane B too (at
    // half the level during real-time play).
AT(0x100C78)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_eq()) GOTO(0x100D58);
AT(0x100C80)
    cmp_l(fade_level(), CONTRIBUTION_FULL);
    if (cc_ge()) GOTO(0x100D58);
AT(0x100C8A)
    A7 -= 4;
    GOTO(0x100D3C);
AT(0x100C90)
    fade_level_set(fade_level() + 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x100CBE);
AT(0x100CBE)
    GOTO(0x100D2E);
AT(0x100CC0)
    mem_write32(A5 - LOCAL, fade_level());
    fade_level_set(fade_level() + 1);
    cmp_l(music_kind(), 2);
    if (cc_ne()) GOTO(0x100CDA);
AT(0x100CD0)
    D0 = test_l(mem_read32(A5 - LOCAL));
    if (cc_pl()) GOTO(0x100CD6);
AT(0x100CD4)
    D0 += 1;
AT(0x100CD6)
    D0 = asr_l(D0, 1);
    mem_write32(A5 - LOCAL, D0);
AT(0x100CDA)
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x100D04);
AT(0x100D04)
    CALL_FAR(func_11c3fe, -10052, 0x100D08);
AT(0x100D08)
    A7 += 8;
    contribution_b_arguments(mem_read32(A5 - LOCAL));
AT(0x100D2E)
    CALL_FAR(func_11c3fe, -10052, 0x100D32);
AT(0x100D32)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x100D38);
AT(0x100D38)
    GOTO(0x100E30);
AT(0x100D3C)
    D0 = mem_read32(A6 + DATA_FADE_IN_REQUEST);
    cmp_l(D0, 1);
    if (cc_eq()) LOOP(0x100C90);
AT(0x100D4A)
    cmp_l(D0, 2);
    if (cc_eq()) LOOP(0x100CC0);
AT(0x100D54)
    GOTO(0x100E30);
AT(0x100D58)
    test_l(mem_read32(A6 + DATA_FADE_OUT_REQUEST));
    if (cc_eq()) GOTO(0x100E44);
AT(0x100D60)
    test_l(fade_level());
    if (cc_eq()) GOTO(0x100E44);
AT(0x100D68)
    A7 -= 4;
    GOTO(0x100E18);
AT(0x100D6E)
    fade_level_set(fade_level() - 1);
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x100D9C);
AT(0x100D9C)
    GOTO(0x100E0C);
AT(0x100D9E)
    fade_level_set(fade_level() - 1);
    mem_write32(A5 - LOCAL, fade_level());
    cmp_l(music_kind(), 2);
    if (cc_ne()) GOTO(0x100DB8);
AT(0x100DAE)
    D0 = test_l(mem_read32(A5 - LOCAL));
    if (cc_pl()) GOTO(0x100DB4);
AT(0x100DB2)
    D0 += 1;
AT(0x100DB4)
    D0 = asr_l(D0, 1);
    mem_write32(A5 - LOCAL, D0);
AT(0x100DB8)
    contribution_a_arguments(fade_level());
    CALL_FAR(func_11bb0c, -9854, 0x100DE2);
AT(0x100DE2)
    CALL_FAR(func_11c3fe, -10052, 0x100DE6);
AT(0x100DE6)
    A7 += 8;
    contribution_b_arguments(mem_read32(A5 - LOCAL));
AT(0x100E0C)
    CALL_FAR(func_11c3fe, -10052, 0x100E10);
AT(0x100E10)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x100E16);
AT(0x100E16)
    GOTO(0x100E30);
AT(0x100E18)
    D0 = mem_read32(A6 + DATA_FADE_OUT_REQUEST);
    cmp_l(D0, 1);
    if (cc_eq()) LOOP(0x100D6E);
AT(0x100E26)
    cmp_l(D0, 2);
    if (cc_eq()) LOOP(0x100D9E);
AT(0x100E30)
    test_w(mem_read16(A6 + DATA_MUSIC_FADE));
    if (cc_eq()) GOTO(0x100E42);
AT(0x100E36)
    D1 = mem_read32(A6 + DATA_FADE_ATTENUATION);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    CALL_FAR(func_11c2a4, -9938, 0x100E42);
AT(0x100E42)
    A7 += 4;

    // The dim request: both planes at 10 (request 1) or back at 63.
AT(0x100E44)
    test_b(mem_read8(A6 + DATA_DIM_REQUEST));
    if (cc_eq()) GOTO(0x100EBE);
AT(0x100E4A)
    A7 -= 4;
    cmp_b(mem_read8(A6 + DATA_DIM_REQUEST), 1);
    if (cc_ne()) GOTO(0x100E58);
AT(0x100E54)
    D0 = CONTRIBUTION_DIM;
    GOTO(0x100E5A);
AT(0x100E58)
    D0 = CONTRIBUTION_FULL;
AT(0x100E5A)
    mem_write32(A5 - LOCAL, D0);
    contribution_a_arguments(mem_read32(A5 - LOCAL));
    CALL_FAR(func_11bb0c, -9854, 0x100E84);
AT(0x100E84)
    CALL_FAR(func_11c3fe, -10052, 0x100E88);
AT(0x100E88)
    A7 += 8;
    contribution_b_arguments(mem_read32(A5 - LOCAL));
    CALL_FAR(func_11c3fe, -10052, 0x100EB2);
AT(0x100EB2)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x100EB8);
AT(0x100EB8)
    mem_write8(A6 + DATA_DIM_REQUEST, 0);
AT(0x100EBC)
    A7 += 4;
AT(0x100EBE)
    game_leave_d1_a0();
    RTS();
}

// func_100ec8: the play cycle's display start. The node holds the empty
// routine while the write is under way (a message posted meanwhile does
// nothing), then func_100f5a again.
#define FUNC_100EC8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100EC8, 14, ESTIMATED) /* frame, 12 bytes; node: the empty routine; draw plane's start; enter */ \
    ENTRY(0x100F06, 1, ESTIMATED)  /* DC_WrLI: call slot -10040 */ \
    ENTRY(0x100F0A, 2, ESTIMATED)  /* drop; leave: call slot -9848 */ \
    ENTRY(0x100F12, 9, ESTIMATED)  /* node: func_100f5a; drop, restore D1 and A0, return */
GUEST_FUNCTION(func_100ec8, FUNC_100EC8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100EC8_BLOCKS);
AT(0x100EC8)
    game_enter();
    A7 -= 12;
    frame_node_install(PRESET_EMPTY);
    display_start_arguments(mem_read32(A6 + DATA_DRAW_PLANE));
    CALL_FAR(func_11bb0c, -9854, 0x100F06);
AT(0x100F06)
    CALL_FAR(func_11c3f2, -10040, 0x100F0A);
AT(0x100F0A)
    A7 += 12;
    CALL_FAR(func_11bb2c, -9848, 0x100F12);
AT(0x100F12)
    frame_node_install(PRESET_PLAY);
    A7 += 12;
    game_leave_d1_a0();
    RTS();
}

// func_100f30: the play cycle's wait: the node's next routine is
// func_100ec8.
#define FUNC_100F30_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100F30, 10, ESTIMATED) /* frame, 12 bytes; node: func_100ec8; restore D1 and A0, return */
GUEST_FUNCTION(func_100f30, FUNC_100F30_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100F30_BLOCKS);
AT(0x100F30)
    game_enter();
    A7 -= 12;
    frame_node_install(PRESET_SHOW);
    A7 += 12;
    game_leave_d1_a0();
    RTS();
}
