// The game's main program and its initialisation, the CD play restart
// routine and the empty frame routine.
//
// main F$Loads the display services module and runs the toolkit's message
// loop with the initialisation, which builds the display (one DisplayObject,
// three plane buffers), opens the audio and video paths, plays the intro,
// sets up the play display, loads the high scores, three sound maps and the
// sprite bank, shows the start-up picture when the high-score file cannot
// be used, and last makes the frame node that runs the frame routine once a
// field. Results are not tested except where a failure ends the game.
#include "guest/game/top_level.h"

namespace {

// Texts of the module, after func_10188c.
constexpr u32 NAME_DISPLAY_SERVICES = 0x101898;
constexpr u32 NAME_SOUNDS[3] = {0x1018A4, 0x1018B5, 0x1018C6};
constexpr u32 NAME_SPRITE_BANK = 0x1018D7;
constexpr u32 NAME_PICTURE = 0x1018E5;

constexpr u32 GRAPHICS_BUFFER_SIZE = 0x222E0;
constexpr u32 SPRITE_BANK_SIZE = 0x39DE;
constexpr u32 PICTURE_READ = 100000;
constexpr u32 PLANE_A_BYTES = 0x19884;
constexpr u32 PLANE_B_BYTES = 0x1EC00;
constexpr u32 PLANE_WIDTH = 768;
constexpr u32 PLANE_HEIGHT = 480;
constexpr u32 PLANE_FORMAT = 4;
constexpr u32 DC_BACKDROP = 0xD8000000;  // backdrop colour 0
constexpr u32 FCT_INDEX_BACKDROP = 0x8B;

// The init's locals: the CSD text and the data file's path.
constexpr u32 LOCAL_TEXT = 24;  // A5 - 24
constexpr u32 LOCAL_PATH = 20;  // A5 - 20

u32 plane_buffer(u32 n) { return mem_read32(A6 + DATA_PLANE_BUFFERS + static_cast<s32>(4 * n)); }
u32 display_standard() { return mem_read16(A6 + DATA_DISPLAY_STANDARD); }

// A sound file into slot n: audio path, name, one stack argument 0.
void sound_load_arguments(u32 n) {
    push32(0);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    D1 = NAME_SOUNDS[n];
}

// One of the three plane buffers: plane, format 4, 768 x 480, its size.
void plane_arguments(u32 plane, u32 bytes) {
    push_args({PLANE_WIDTH, PLANE_HEIGHT, bytes, 0});
    D0 = plane;
    D1 = PLANE_FORMAT;
}

}  // namespace

// func_100292: main (D0 = argument count, D1 = argument vector). Loads the
// display services module (exit(-1) when that fails) and runs the message
// loop with func_1002ce; returns what the loop returns.
#define FUNC_100292_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100292, 5, ESTIMATED)  /* frame; F$Load of the display services: call slot -10004 */ \
    ENTRY(0x1002A6, 3, ESTIMATED)  /* D1 = -1; loaded -> 0x1002B0 */ \
    ENTRY(0x1002AC, 1, ESTIMATED)  /* exit(-1): call slot -10016 */ \
    ENTRY(0x1002B0, 5, ESTIMATED)  /* the message loop with func_1002ce: call slot -10028 */ \
    ENTRY(0x1002C2, 4, ESTIMATED)  /* drop, restore A0, return */
GUEST_FUNCTION(func_100292, FUNC_100292_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100292_BLOCKS);
AT(0x100292)
    game_enter();
    A0 = NAME_DISPLAY_SERVICES;
    D0 = A0;
    CALL_FAR(func_11edbe, -10004, 0x1002A6);
AT(0x1002A6)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x1002B0);
AT(0x1002AC)
    CALL_FAR(func_11f0f8, -10016, 0x1002B0);
AT(0x1002B0)
    push32(mem_read32(A5 - 8));
    D1 = mem_read32(A5 - 12);
    A0 = 0x1002CE;
    D0 = A0;
    CALL_FAR(func_11b3da, -10028, 0x1002C2);
AT(0x1002C2)
    A7 += 4;
    game_leave_a0();
    RTS();
}

// func_1002ce: the initialisation, run once by the message loop before its
// first message. Result: the frame node (0 when none could be made).
#define FUNC_1002CE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1002CE, 4, ESTIMATED)  /* frame, locals; signal intercept: call slot -9932 */ \
    ENTRY(0x1002DE, 3, ESTIMATED)  /* open the display (0, 1): call slot -9878 */ \
    ENTRY(0x1002E6, 4, ESTIMATED)  /* DisplayObject (8, 5, 0x80): call slot -9872 */ \
    ENTRY(0x1002F2, 7, ESTIMATED)  /* keep it; back end (block, 0, 3, 5): call slot -9896 */ \
    ENTRY(0x10030E, 5, ESTIMATED)  /* work buffer (object, 0, 0): call by slot -10094 */ \
    ENTRY(0x10031C, 8, ESTIMATED)  /* plane A buffer: call slot -9992 */ \
    ENTRY(0x100336, 9, ESTIMATED)  /* keep it; plane A buffer: call slot -9992 */ \
    ENTRY(0x100356, 9, ESTIMATED)  /* keep it; plane B buffer: call slot -9992 */ \
    ENTRY(0x100376, 5, ESTIMATED)  /* keep it; attach 0x002A: call by slot -9986 */ \
    ENTRY(0x10038A, 3, ESTIMATED)  /* attach 0x0026 */ \
    ENTRY(0x100396, 3, ESTIMATED)  /* attach 0x0022 */ \
    ENTRY(0x1003A2, 3, ESTIMATED)  /* transparent colour of 0x0022: call slot -9980 */ \
    ENTRY(0x1003AC, 3, ESTIMATED)  /* transparent colour of 0x002A */ \
    ENTRY(0x1003B6, 12, ESTIMATED) /* +112, +110 of the buffers; show: call slot -9866 */ \
    ENTRY(0x1003EA, 14, ESTIMATED) /* the three planes, the video path; backdrop: call slot -10052 */ \
    ENTRY(0x10043A, 4, ESTIMATED)  /* drop; CSD record 1: call slot -10076 */ \
    ENTRY(0x100444, 3, ESTIMATED)  /* keep it; I$ChgDir: call slot -10106 */ \
    ENTRY(0x10044C, 2, ESTIMATED)  /* free it: call slot -10010 */ \
    ENTRY(0x100452, 3, ESTIMATED)  /* CSD record 2 */ \
    ENTRY(0x10045A, 4, ESTIMATED)  /* keep it; open it: call slot -9998 */ \
    ENTRY(0x100464, 3, ESTIMATED)  /* the audio path; free the text */ \
    ENTRY(0x10046E, 3, ESTIMATED)  /* SC_Atten(0): call slot -9938 */ \
    ENTRY(0x100478, 3, ESTIMATED)  /* function 15: call slot -10070 */ \
    ENTRY(0x100482, 3, ESTIMATED)  /* the intro: call 0x101924 */ \
    ENTRY(0x10048E, 6, ESTIMATED)  /* refresh: call slot -9860 */ \
    ENTRY(0x1004A2, 3, ESTIMATED)  /* drop; standard not 1 -> 0x1004B2 */ \
    ENTRY(0x1004AE, 2, ESTIMATED)  /* D1 = 1; -> 0x1004B4 */ \
    ENTRY(0x1004B2, 1, ESTIMATED)  /* D1 = 0 */ \
    ENTRY(0x1004B4, 2, ESTIMATED)  /* function 19: call slot -10058 */ \
    ENTRY(0x1004BC, 1, ESTIMATED)  /* the high scores loaded */ \
    ENTRY(0x1004C0, 1, ESTIMATED)  /* play display: call 0x1012F4 */ \
    ENTRY(0x1004C4, 1, ESTIMATED)  /* intro display teardown: call 0x101B9A */ \
    ENTRY(0x1004C8, 3, ESTIMATED)  /* SC_Atten(-1) */ \
    ENTRY(0x1004D2, 3, ESTIMATED)  /* graphics buffer: call slot -10112 */ \
    ENTRY(0x1004E2, 5, ESTIMATED)  /* keep it; sound 0: call slot -10118 */ \
    ENTRY(0x1004F6, 4, ESTIMATED)  /* drop, keep the id; loaded -> 0x100506 */ \
    ENTRY(0x100502, 1, ESTIMATED)  /* notice: call 0x10177E */ \
    ENTRY(0x100506, 4, ESTIMATED)  /* sound 1 */ \
    ENTRY(0x100516, 4, ESTIMATED)  /* drop, keep the id; loaded -> 0x100526 */ \
    ENTRY(0x100522, 1, ESTIMATED)  /* notice */ \
    ENTRY(0x100526, 4, ESTIMATED)  /* sound 2 */ \
    ENTRY(0x100536, 4, ESTIMATED)  /* drop, keep the id; loaded -> 0x100546 */ \
    ENTRY(0x100542, 1, ESTIMATED)  /* notice */ \
    ENTRY(0x100546, 4, ESTIMATED)  /* private heap: call slot -9974 */ \
    ENTRY(0x100556, 1, ESTIMATED)  /* CD play manager: call slot -9968 */ \
    ENTRY(0x10055A, 3, ESTIMATED)  /* sprite bank buffer: call slot -10112 */ \
    ENTRY(0x10056A, 5, ESTIMATED)  /* keep it; open the sprite bank: call slot -9998 */ \
    ENTRY(0x10057A, 5, ESTIMATED)  /* keep the path; read: call slot -9944 */ \
    ENTRY(0x10058E, 3, ESTIMATED)  /* drop; read -> 0x100598 */ \
    ENTRY(0x100594, 1, ESTIMATED)  /* notice */ \
    ENTRY(0x100598, 2, ESTIMATED)  /* close: call slot -10082 */ \
    ENTRY(0x1005A0, 2, ESTIMATED)  /* high-score file usable -> 0x10065A */ \
    ENTRY(0x1005A8, 4, ESTIMATED)  /* open the picture */ \
    ENTRY(0x1005B4, 5, ESTIMATED)  /* keep the path; read 100000 bytes */ \
    ENTRY(0x1005CA, 3, ESTIMATED)  /* drop; close */ \
    ENTRY(0x1005D4, 7, ESTIMATED)  /* picture loaded; plane B at 63: call slot -10052 */ \
    ENTRY(0x100604, 2, ESTIMATED)  /* drop; StartText: call 0x102376 */ \
    ENTRY(0x10060A, 6, ESTIMATED)  /* read the pointer: call slot -9956 */ \
    ENTRY(0x100620, 4, ESTIMATED)  /* drop; no button -> 0x10060A */ \
    ENTRY(0x10062A, 2, ESTIMATED)  /* no second button -> 0x100636 */ \
    ENTRY(0x100632, 1, ESTIMATED)  /* quit: call 0x10186E */ \
    ENTRY(0x100636, 6, ESTIMATED)  /* plane B at 0: call slot -10052 */ \
    ENTRY(0x100658, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x10065A, 1, ESTIMATED)  /* call 0x10188C */ \
    ENTRY(0x10065E, 20, ESTIMATED) /* the presets, the frame routine; frame node: call slot -9902 */ \
    ENTRY(0x1006CE, 5, ESTIMATED)  /* drop, keep the node; restore A0, return */
GUEST_FUNCTION(func_1002ce, FUNC_1002CE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1002CE_BLOCKS);
AT(0x1002CE)
    game_enter();
    A7 -= 12;
    CALL_FAR(func_11ae18, -9932, 0x1002DE);
AT(0x1002DE)
    D0 = 0;
    D1 = 1;
    CALL_FAR(func_116cec, -9878, 0x1002E6);
AT(0x1002E6)
    push32(0x80);
    D0 = 8;
    D1 = 5;
    CALL_FAR(func_116d84, -9872, 0x1002F2);
AT(0x1002F2)
    A7 += 4;
    mem_write32(A6 + DATA_DISPLAY_OBJECT, D0);
    push_args({3, 5});
    D0 = mem_read32(mem_read32(A6 + DATA_DISPLAY_OBJECT) + OBJ_BLOCK);
    D1 = 0;
    CALL_FAR(func_116296, -9896, 0x10030E);
AT(0x10030E)
    A7 += 8;
    push32(0);
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    D1 = 0;
    CALL_FAR(func_11986c, SLOT_WORK_BUFFER, 0x10031C);
AT(0x10031C)
    A7 += 4;
    plane_arguments(0, PLANE_A_BYTES);
    CALL_FAR(func_118568, -9992, 0x100336);
AT(0x100336)
    A7 += 16;
    mem_write32(A6 + DATA_PLANE_BUFFERS, D0);
    plane_arguments(0, PLANE_A_BYTES);
    CALL_FAR(func_118568, -9992, 0x100356);
AT(0x100356)
    A7 += 16;
    mem_write32(A6 + DATA_PLANE_BUFFERS + 4, D0);
    plane_arguments(1, PLANE_B_BYTES);
    CALL_FAR(func_118568, -9992, 0x100376);
AT(0x100376)
    A7 += 16;
    mem_write32(A6 + DATA_PLANE_BUFFERS + 8, D0);
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    D1 = plane_buffer(2);
    CALL_FAR(func_11953c, SLOT_ATTACH, 0x10038A);
AT(0x10038A)
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    D1 = plane_buffer(1);
    CALL_FAR(func_11953c, SLOT_ATTACH, 0x100396);
AT(0x100396)
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    D1 = plane_buffer(0);
    CALL_FAR(func_11953c, SLOT_ATTACH, 0x1003A2);
AT(0x1003A2)
    D0 = plane_buffer(0);
    D1 = 0;
    CALL_FAR(func_118526, -9980, 0x1003AC);
AT(0x1003AC)
    D0 = plane_buffer(2);
    D1 = 0;
    CALL_FAR(func_118526, -9980, 0x1003B6);
AT(0x1003B6)
    mem_write16(plane_buffer(0) + PB_TRANSPARENCY, 5);
    mem_write16(plane_buffer(2) + PB_TRANSPARENCY, 5);
    mem_write16(plane_buffer(0) + PB_CONTRIBUTION, 0);
    mem_write16(plane_buffer(1) + PB_CONTRIBUTION, 0);
    mem_write16(plane_buffer(2) + PB_CONTRIBUTION, 0);
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    CALL_FAR(func_1180ea, -9866, 0x1003EA);
AT(0x1003EA)
    mem_write32(A6 + DATA_DRAW_PLANE, mem_read32(plane_buffer(0) + PB_IMAGE));
    mem_write32(A6 + DATA_DISPLAY_PLANE, mem_read32(plane_buffer(1) + PB_IMAGE));
    mem_write32(A6 + DATA_BACKGROUND_PLANE, mem_read32(plane_buffer(2) + PB_IMAGE));
    mem_write32(A6 + DATA_PATHS_VIDEO, sext_w(mem_read16(game_request_block() + RB_PATH)));
    fct_write_arguments(game_fct_a(), FCT_INDEX_BACKDROP, DC_BACKDROP);
    CALL_FAR(func_11c3fe, -10052, 0x10043A);
AT(0x10043A)
    A7 += 8;
    D0 = 1;
    D1 = 1;
    CALL_FAR(func_11bf3c, -10076, 0x100444);
AT(0x100444)
    mem_write32(A5 - LOCAL_TEXT, D0);
    D0 = mem_read32(A5 - LOCAL_TEXT);
    CALL_FAR(func_11edfe, -10106, 0x10044C);
AT(0x10044C)
    D0 = mem_read32(A5 - LOCAL_TEXT);
    CALL_FAR(func_11e12e, -10010, 0x100452);
AT(0x100452)
    D0 = 2;
    D1 = 1;
    CALL_FAR(func_11bf3c, -10076, 0x10045A);
AT(0x10045A)
    mem_write32(A5 - LOCAL_TEXT, D0);
    D0 = mem_read32(A5 - LOCAL_TEXT);
    D1 = 3;
    CALL_FAR(func_11e908, -9998, 0x100464);
AT(0x100464)
    mem_write32(A6 + DATA_PATHS_AUDIO, D0);
    D0 = mem_read32(A5 - LOCAL_TEXT);
    CALL_FAR(func_11e12e, -10010, 0x10046E);
AT(0x10046E)
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    D1 = 0;
    CALL_FAR(func_11c2a4, -9938, 0x100478);
AT(0x100478)
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    D1 = 0;
    CALL_FAR(func_11c39c, -10070, 0x100482);
AT(0x100482)
    D0 = mem_read32(A6 + DATA_DRAW_PLANE);
    D1 = mem_read32(A6 + DATA_BACKGROUND_PLANE);
    CALL(func_101924, 0x10048E);
AT(0x10048E)
    push_args({sext_w(display_standard()), 0, 0});
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    D1 = 0;
    CALL_FAR(func_116fa4, -9860, 0x1004A2);
AT(0x1004A2)
    A7 += 12;
    cmp_w(display_standard(), 1);
    if (cc_ne()) GOTO(0x1004B2);
AT(0x1004AE)
    D1 = 1;
    GOTO(0x1004B4);
AT(0x1004B2)
    D1 = 0;
AT(0x1004B4)
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11c3a4, -10058, 0x1004BC);
AT(0x1004BC)
    CALL(func_1033da, 0x1004C0);
AT(0x1004C0)
    CALL(func_1012f4, 0x1004C4);
AT(0x1004C4)
    CALL(func_101b9a, 0x1004C8);
AT(0x1004C8)
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    D1 = 0xFFFFFFFF;
    CALL_FAR(func_11c2a4, -9938, 0x1004D2);
AT(0x1004D2)
    D0 = GRAPHICS_BUFFER_SIZE;
    D1 = 0x80;
    CALL_FAR(func_11ba88, -10112, 0x1004E2);
AT(0x1004E2)
    mem_write32(A6 + DATA_GRAPHICS_BUFFER, D0);
    sound_load_arguments(0);
    CALL_FAR(func_1143ca, -10118, 0x1004F6);
AT(0x1004F6)
    A7 += 4;
    mem_write32(A6 + DATA_SOUND_IDS, D0);
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x100506);
AT(0x100502)
    CALL(func_10177e, 0x100506);
AT(0x100506)
    sound_load_arguments(1);
    CALL_FAR(func_1143ca, -10118, 0x100516);
AT(0x100516)
    A7 += 4;
    mem_write32(A6 + DATA_SOUND_IDS + 4, D0);
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x100526);
AT(0x100522)
    CALL(func_10177e, 0x100526);
AT(0x100526)
    sound_load_arguments(2);
    CALL_FAR(func_1143ca, -10118, 0x100536);
AT(0x100536)
    A7 += 4;
    mem_write32(A6 + DATA_SOUND_IDS + 8, D0);
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x100546);
AT(0x100542)
    CALL(func_10177e, 0x100546);
AT(0x100546)
    A0 = A6 + DATA_PRIVATE_HEAP_AREA;
    D0 = A0;
    D1 = PRIVATE_HEAP_AREA_SIZE;
    CALL_FAR(func_1160b0, -9974, 0x100556);
AT(0x100556)
    CALL_FAR(func_1151bc, -9968, 0x10055A);
AT(0x10055A)
    D0 = SPRITE_BANK_SIZE;
    D1 = 0x81;
    CALL_FAR(func_11ba88, -10112, 0x10056A);
AT(0x10056A)
    mem_write32(A6 + DATA_SPRITE_BANK_BUFFER, D0);
    A0 = NAME_SPRITE_BANK;
    D0 = A0;
    D1 = 1;
    CALL_FAR(func_11e908, -9998, 0x10057A);
AT(0x10057A)
    mem_write32(A5 - LOCAL_PATH, D0);
    push32(SPRITE_BANK_SIZE);
    D0 = mem_read32(A5 - LOCAL_PATH);
    D1 = mem_read32(A6 + DATA_SPRITE_BANK_BUFFER);
    CALL_FAR(func_11ea02, -9944, 0x10058E);
AT(0x10058E)
    A7 += 4;
    test_l(D0);
    if (cc_ge()) GOTO(0x100598);
AT(0x100594)
    CALL(func_10177e, 0x100598);
AT(0x100598)
    D0 = mem_read32(A5 - LOCAL_PATH);
    CALL_FAR(func_11e91e, -10082, 0x1005A0);
AT(0x1005A0)
    test_l(mem_read32(A6 + DATA_SCORE_FILE_OK));
    if (cc_ne()) GOTO(0x10065A);
AT(0x1005A8)
    A0 = NAME_PICTURE;
    D0 = A0;
    D1 = 1;
    CALL_FAR(func_11e908, -9998, 0x1005B4);
AT(0x1005B4)
    mem_write32(A5 - LOCAL_PATH, D0);
    push32(PICTURE_READ);
    D0 = mem_read32(A5 - LOCAL_PATH);
    D1 = mem_read32(A6 + DATA_GRAPHICS_BUFFER);
    CALL_FAR(func_11ea02, -9944, 0x1005CA);
AT(0x1005CA)
    A7 += 4;
    D0 = mem_read32(A5 - LOCAL_PATH);
    CALL_FAR(func_11e91e, -10082, 0x1005D4);
AT(0x1005D4)
    mem_write16(A6 + DATA_PICTURE_LOADED, 1);
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B | CONTRIBUTION_FULL);
    CALL_FAR(func_11c3fe, -10052, 0x100604);
AT(0x100604)
    A7 += 8;
    CALL(func_102376, 0x10060A);
AT(0x10060A)
    pointer_read_arguments();
    CALL_FAR(func_11c486, -9956, 0x100620);
AT(0x100620)
    A7 += 8;
    D0 = test_l(3 & mem_read8(A6 + DATA_POINTER_STATUS + 3));
    if (cc_eq()) LOOP(0x10060A);
AT(0x10062A)
    btst(mem_read8(A6 + DATA_POINTER_STATUS + 3), 1);
    if (cc_eq()) GOTO(0x100636);
AT(0x100632)
    CALL(func_10186e, 0x100636);
AT(0x100636)
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B);
    CALL_FAR(func_11c3fe, -10052, 0x100658);
AT(0x100658)
    A7 += 8;
AT(0x10065A)
    CALL(func_10188c, 0x10065E);
AT(0x10065E)
    {
        const u32 presets[5] = {FRAME_ROUTINE_MENU, FRAME_ROUTINE_PLAY, FRAME_ROUTINE_SHOW, FRAME_ROUTINE_EMPTY,
                                FRAME_ROUTINE_WAIT};
        for (u32 n = 0; n < 5; n++) {
            mem_write32(A6 + frame_preset(n), presets[n]);
            mem_write32(A6 + frame_preset(n) + 4, 0);
        }
    }
    A0 = FRAME_ROUTINE_MENU;
    mem_write32(A6 + DATA_FRAME_CALLBACK, A0);
    push_args({0, 0, 0, FRAME_ROUTINE_MENU, 0, 0});
    D0 = game_request_block();
    D1 = sext_w(mem_read16(D0 + RB_END_LINE)) - 2;
    CALL_FAR(func_116488, -9902, 0x1006CE);
AT(0x1006CE)
    A7 += 24;
    mem_write32(A6 + DATA_FRAME_NODE, D0);
    game_leave_a0();
    RTS();
}

// func_1006e4: the CD play restart routine, itself the play-end routine of
// the play it starts: real-time play of the file on the CD path from
// sector 0. Result: the start's result; D1 is kept.
#define FUNC_1006E4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1006E4, 12, ESTIMATED) /* frame; push the seven arguments; start: call slot -9962 */ \
    ENTRY(0x10070C, 4, ESTIMATED)  /* drop, restore D1, return */
GUEST_FUNCTION(func_1006e4, FUNC_1006E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1006E4_BLOCKS);
AT(0x1006E4)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1"));
    push_args({1, 1, 4, 0, CD_PLAY_RESTART, 0, 0});
    D1 = 0;
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11563e, -9962, 0x10070C);
AT(0x10070C)
    A7 += 28;
    D1 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_10071a: the empty frame routine. D0 is stored below the stack
// pointer (nothing reads it); no register or flag changes.
#define FUNC_10071A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10071A, 4, ESTIMATED)  /* frame, D0 below it, unlink, return */
GUEST_FUNCTION(func_10071a, FUNC_10071A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10071A_BLOCKS);
AT(0x10071A)
    link(A5, 0);
    mem_write32(A5 - 4, D0);
    unlk(A5);
    RTS();
}
