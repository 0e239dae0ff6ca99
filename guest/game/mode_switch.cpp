// The mode switch: the scene engine asks for a change of the whole display
// and music set-up by storing a request in DATA_MODE_REQUEST; the frame
// routine that runs the engine step calls func_100726 right after it, which
// carries the request out once and clears it.
//
// ModeTable (guest 0x100B84, module code): seven signed words, entry i for
// request i + 1, each an offset from the table to one of the blocks A-G
// below. The dispatch reads it at run time; which request selects which
// block is the table's content.
//
// One thing differs from the game as it was written: block D opened the
// real-time play file into the CD path without closing the music track's
// file still held there (the menu's track 1, or track 2), so every switch
// from a screen with music to the timed picture screen left one path open
// for good; after some 16 such cycles the CD file manager's 16 open files were
// gone, every later open failed and the game played no music, silently. Block D
// now closes the track's file first (music kind 1 or 3, rows 0x1009A8 and
// 0x1009AC). The file opened, the play started and a failed open are as
// before. The file of a real-time play (kind 2, a second block D with no
// CD stop between, which the game never asks for) stays open: closing it
// would stop the play without the play manager seeing it end.
#include "guest/game/top_level.h"

namespace {

constexpr u32 MODE_TABLE = 0x100B84;
constexpr u32 MODE_BLOCKS = 7;
constexpr u32 NAME_PLAY_FILE = 0x1018F3;  // the real-time play file
constexpr u32 MUSIC_TRACK_1 = 1, MUSIC_TRACK_2 = 3;  // music kinds whose file the CD path holds
constexpr u32 FILL_LINES = 0x1AA;

// A colour-table update of the game's DisplayObject: D1 = first entry,
// stack: count, the table (a data-area offset), the bank half (0 plane A,
// 1 plane B), the colour writer. Called through its slot's address.
void colour_update_arguments(u32 first, u32 count, s32 table, u32 bank) {
    push_args({count, A6 + table, bank, colour_writer()});
    D1 = first;
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
}

// A no-op fill of one column of plane B's LCT from the fill line, 0x1AA lines.
void fill_arguments(u32 column) {
    push_args({mem_read32(A6 + DATA_PLAY_LCTS), column, FILL_LINES, 1});
    D1 = mem_read32(A6 + DATA_PLAY_LCTS + 12);
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
}

// The pointer poll's bounds after a game: x 0x62 to 0x29C, y 0xAD to 0x122.
void pointer_arguments() {
    push_args({0x29C, 0x122});
    D0 = 0x62;
    D1 = 0xAD;
}

}  // namespace

#define FUNC_100726_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100726, 4, ESTIMATED)  /* frame; no request -> 0x100B96 */ \
    ENTRY(0x100736, 1, ESTIMATED)  /* -> 0x100B6C */ \
    ENTRY(0x10073A, 11, ESTIMATED) /* A: node, frame routine; colours 0x5E4A: call by slot -10088 */ \
    ENTRY(0x10076A, 6, ESTIMATED)  /* A: colours 0x617A */ \
    ENTRY(0x100788, 3, ESTIMATED)  /* A: drop; enter: call slot -9854 */ \
    ENTRY(0x100794, 8, ESTIMATED)  /* A: plane order 1: call slot -10052 */ \
    ENTRY(0x1007B6, 7, ESTIMATED)  /* A: drop; fill column 0: call slot -10064 */ \
    ENTRY(0x1007D2, 4, ESTIMATED)  /* A: fill column 7 */ \
    ENTRY(0x1007F2, 8, ESTIMATED)  /* A: drop; plane B at 0 */ \
    ENTRY(0x100818, 2, ESTIMATED)  /* A: drop; leave: call slot -9848 */ \
    ENTRY(0x10081E, 2, ESTIMATED)  /* A: music playing -> 0x10082A */ \
    ENTRY(0x100826, 1, ESTIMATED)  /* A: music track 1: call 0x1016EA */ \
    ENTRY(0x10082A, 1, ESTIMATED)  /* A: -> 0x100B92 */ \
    ENTRY(0x10082E, 11, ESTIMATED) /* B: node, frame routine; colours 0x5B4A */ \
    ENTRY(0x10085E, 6, ESTIMATED)  /* B: colours 0x5CCA */ \
    ENTRY(0x10087C, 3, ESTIMATED)  /* B: drop; enter */ \
    ENTRY(0x100888, 8, ESTIMATED)  /* B: plane order 0 */ \
    ENTRY(0x1008AA, 7, ESTIMATED)  /* B: drop; fill column 7 */ \
    ENTRY(0x1008C8, 2, ESTIMATED)  /* B: drop; leave */ \
    ENTRY(0x1008D0, 2, ESTIMATED)  /* B: SS_Abort: call slot -9914 */ \
    ENTRY(0x1008D8, 2, ESTIMATED)  /* B: close: call slot -10082 */ \
    ENTRY(0x1008E0, 4, ESTIMATED)  /* B: no music, flags 0; -> 0x100B92 */ \
    ENTRY(0x1008F0, 7, ESTIMATED)  /* C: colours 0x5B4A */ \
    ENTRY(0x100908, 6, ESTIMATED)  /* C: colours 0x5CCA */ \
    ENTRY(0x100926, 2, ESTIMATED)  /* C: drop; -> 0x100B92 */ \
    ENTRY(0x10092E, 11, ESTIMATED) /* D: node, frame routine; colours 0x614A, 16 from 0x50 */ \
    ENTRY(0x10095E, 6, ESTIMATED)  /* D: colours 0x617A */ \
    ENTRY(0x10097C, 9, ESTIMATED)  /* D: drop; fill column 0 set up; enter */ \
    ENTRY(0x10099A, 1, ESTIMATED)  /* D: the fill, D0 as enter left it */ \
    ENTRY(0x10099E, 2, ESTIMATED)  /* D: drop; leave */ \
    ENTRY(0x1009A6, 5, ESTIMATED)  /* D: no music track on the CD path -> 0x1009AC */ \
    BLOCK(0x1009A8, 2, CHOSEN)     /* D: close the track's file: call slot -10082 */ \
    ENTRY(0x1009AC, 3, CHOSEN)     /* D: open the play file: call slot -9998 */ \
    ENTRY(0x1009B2, 11, ESTIMATED) /* D: the CD path; real-time play: call slot -9962 */ \
    ENTRY(0x1009D6, 5, ESTIMATED)  /* D: drop; status 0, kind 2; -> 0x100B92 */ \
    ENTRY(0x1009E8, 2, ESTIMATED)  /* E: SS_Abort */ \
    ENTRY(0x1009F0, 2, ESTIMATED)  /* E: close */ \
    ENTRY(0x1009F8, 2, ESTIMATED)  /* E: no music; the score ranked */ \
    ENTRY(0x100A00, 2, ESTIMATED)  /* E: keep the place; none -> 0x100B92 */ \
    ENTRY(0x100A08, 7, ESTIMATED)  /* E: colours 0x5E4A */ \
    ENTRY(0x100A20, 6, ESTIMATED)  /* E: colours 0x5FCA */ \
    ENTRY(0x100A3E, 3, ESTIMATED)  /* E: drop; enter */ \
    ENTRY(0x100A4A, 8, ESTIMATED)  /* E: plane order 1 */ \
    ENTRY(0x100A6C, 7, ESTIMATED)  /* E: drop; fill column 0 */ \
    ENTRY(0x100A88, 2, ESTIMATED)  /* E: drop; leave */ \
    ENTRY(0x100A90, 5, ESTIMATED)  /* E: pointer poll: call 0x101658 */ \
    ENTRY(0x100AA4, 4, ESTIMATED)  /* E: drop; restart request 1; -> 0x100B92 */ \
    ENTRY(0x100AB0, 1, ESTIMATED)  /* F: the high scores saved */ \
    ENTRY(0x100AB4, 3, ESTIMATED)  /* F: restart request 0; SS_Abort */ \
    ENTRY(0x100AC0, 2, ESTIMATED)  /* F: close */ \
    ENTRY(0x100AC8, 2, ESTIMATED)  /* F: no music; -> 0x100B92 */ \
    ENTRY(0x100AD0, 2, ESTIMATED)  /* G: SS_Abort */ \
    ENTRY(0x100AD8, 2, ESTIMATED)  /* G: close */ \
    ENTRY(0x100AE0, 7, ESTIMATED)  /* G: no music; colours 0x5FCA */ \
    ENTRY(0x100AFE, 3, ESTIMATED)  /* G: drop; enter */ \
    ENTRY(0x100B0A, 8, ESTIMATED)  /* G: plane order 1 */ \
    ENTRY(0x100B2C, 7, ESTIMATED)  /* G: drop; fill column 0 */ \
    ENTRY(0x100B48, 2, ESTIMATED)  /* G: drop; leave */ \
    ENTRY(0x100B50, 5, ESTIMATED)  /* G: pointer poll */ \
    ENTRY(0x100B64, 3, ESTIMATED)  /* G: drop; restart request 0; -> 0x100B92 */ \
    ENTRY(0x100B6C, 4, ESTIMATED)  /* request - 1 above 6 -> 0x100B92 */ \
    ENTRY(0x100B7A, 3, ESTIMATED)  /* jump through ModeTable */ \
    ENTRY(0x100B92, 1, ESTIMATED)  /* request := 0 */ \
    ENTRY(0x100B96, 3, ESTIMATED)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_100726, FUNC_100726_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100726_BLOCKS);
AT(0x100726)
    game_enter();
    test_l(mem_read32(A6 + DATA_MODE_REQUEST));
    if (cc_eq()) GOTO(0x100B96);
AT(0x100736)
    GOTO(0x100B6C);

    // Block A: the non-play frame routine, colour tables 0x5E4A and 0x617A,
    // plane order 1, plane B off, music track 1 unless music plays.
AT(0x10073A)
    frame_node_install(PRESET_MENU);
    mem_write32(A6 + DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
    colour_update_arguments(0, 128, COLOURS_5E4A, 0);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10076A);
AT(0x10076A)
    A7 += 16;
    colour_update_arguments(0, 128, COLOURS_617A, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100788);
AT(0x100788)
    A7 += 16;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x100794);
AT(0x100794)
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER | 1);
    CALL_FAR(func_11c3fe, -10052, 0x1007B6);
AT(0x1007B6)
    A7 += 8;
    fill_arguments(0);
    CALL_FAR(func_11c47c, -10064, 0x1007D2);
AT(0x1007D2)
    A7 += 16;
    fill_arguments(7);
    CALL_FAR(func_11c47c, -10064, 0x1007F2);
AT(0x1007F2)
    A7 += 16;
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B);
    CALL_FAR(func_11c3fe, -10052, 0x100818);
AT(0x100818)
    A7 += 8;
    CALL_FAR(func_11bb2c, -9848, 0x10081E);
AT(0x10081E)
    test_l(mem_read32(A6 + DATA_MUSIC_KIND));
    if (cc_ne()) GOTO(0x10082A);
AT(0x100826)
    CALL(func_1016ea, 0x10082A);
AT(0x10082A)
    GOTO(0x100B92);

    // Block B: the play frame routine, colour tables 0x5B4A and 0x5CCA,
    // plane order 0, the CD stopped.
AT(0x10082E)
    frame_node_install(PRESET_PLAY);
    mem_write32(A6 + DATA_FRAME_CALLBACK, FRAME_ROUTINE_PLAY);
    colour_update_arguments(0, 128, COLOURS_5B4A, 0);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10085E);
AT(0x10085E)
    A7 += 16;
    colour_update_arguments(0, 128, COLOURS_5CCA, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10087C);
AT(0x10087C)
    A7 += 16;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x100888);
AT(0x100888)
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER);
    CALL_FAR(func_11c3fe, -10052, 0x1008AA);
AT(0x1008AA)
    A7 += 8;
    fill_arguments(7);
    CALL_FAR(func_11c47c, -10064, 0x1008C8);
AT(0x1008C8)
    A7 += 16;
    CALL_FAR(func_11bb2c, -9848, 0x1008D0);
AT(0x1008D0)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11c0a8, -9914, 0x1008D8);
AT(0x1008D8)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x1008E0);
AT(0x1008E0)
    mem_write32(A6 + DATA_MUSIC_KIND, 0);
    mem_write16(A6 + DATA_PLAY_DISPLAY_FLAGS, 0);
    mem_write16(A6 + DATA_PLAY_DISPLAY_FLAGS + 2, 0);
    GOTO(0x100B92);

    // Block C: colour tables 0x5B4A and 0x5CCA only.
AT(0x1008F0)
    colour_update_arguments(0, 128, COLOURS_5B4A, 0);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100908);
AT(0x100908)
    A7 += 16;
    colour_update_arguments(0, 128, COLOURS_5CCA, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100926);
AT(0x100926)
    A7 += 16;
    GOTO(0x100B92);

    // Block D: the non-play frame routine, 16 colours of 0x614A from entry
    // 0x50 and 0x617A, column 0 cleared, the music track's file closed,
    // real-time play of the play file.
AT(0x10092E)
    frame_node_install(PRESET_MENU);
    mem_write32(A6 + DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
    colour_update_arguments(0x50, 0x10, COLOURS_614A, 0);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10095E);
AT(0x10095E)
    A7 += 16;
    colour_update_arguments(0, 128, COLOURS_617A, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10097C);
AT(0x10097C)
    A7 += 16;
    fill_arguments(0);
    CALL_FAR(func_11bb0c, -9854, 0x10099A);
AT(0x10099A)
    CALL_FAR(func_11c47c, -10064, 0x10099E);
AT(0x10099E)
    A7 += 16;
    CALL_FAR(func_11bb2c, -9848, 0x1009A6);
AT(0x1009A6)
    D0 = mem_read32(A6 + DATA_MUSIC_KIND);
    cmp_l(D0, MUSIC_TRACK_1);
    if (cc_eq()) GOTO(0x1009A8);
    cmp_l(D0, MUSIC_TRACK_2);
    if (cc_ne()) GOTO(0x1009AC);
AT(0x1009A8)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x1009AC);
AT(0x1009AC)
    D0 = NAME_PLAY_FILE;
    D1 = 1;
    CALL_FAR(func_11e908, -9998, 0x1009B2);
AT(0x1009B2)
    mem_write32(A6 + DATA_PATHS_CD, D0);
    push_args({1, 1, 4, 0, CD_PLAY_RESTART, 0, 0});
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    D1 = 0;
    CALL_FAR(func_11563e, -9962, 0x1009D6);
AT(0x1009D6)
    A7 += 28;
    mem_write16(A6 + DATA_MUSIC_STATUS, 0);
    D0 = 2;
    mem_write32(A6 + DATA_MUSIC_KIND, D0);
    GOTO(0x100B92);

    // Block E: the CD stopped, the score ranked; when it has a place, colour
    // tables 0x5E4A and 0x5FCA, plane order 1, column 0 cleared, the pointer
    // confined and music track 2 asked for.
AT(0x1009E8)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11c0a8, -9914, 0x1009F0);
AT(0x1009F0)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x1009F8);
AT(0x1009F8)
    mem_write32(A6 + DATA_MUSIC_KIND, 0);
    CALL(func_103568, 0x100A00);
AT(0x100A00)
    mem_write32(A6 + DATA_SCORE_PLACE, test_l(D0));
    if (cc_mi()) GOTO(0x100B92);
AT(0x100A08)
    colour_update_arguments(0, 128, COLOURS_5E4A, 0);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100A20);
AT(0x100A20)
    A7 += 16;
    colour_update_arguments(0, 128, COLOURS_5FCA, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100A3E);
AT(0x100A3E)
    A7 += 16;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x100A4A);
AT(0x100A4A)
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER | 1);
    CALL_FAR(func_11c3fe, -10052, 0x100A6C);
AT(0x100A6C)
    A7 += 8;
    fill_arguments(0);
    CALL_FAR(func_11c47c, -10064, 0x100A88);
AT(0x100A88)
    A7 += 16;
    CALL_FAR(func_11bb2c, -9848, 0x100A90);
AT(0x100A90)
    pointer_arguments();
    CALL(func_101658, 0x100AA4);
AT(0x100AA4)
    A7 += 8;
    D0 = 1;
    mem_write32(A6 + DATA_MUSIC_RESTART, D0);
    GOTO(0x100B92);

    // Block F: the high scores saved, the CD stopped.
AT(0x100AB0)
    CALL(func_10347a, 0x100AB4);
AT(0x100AB4)
    mem_write32(A6 + DATA_MUSIC_RESTART, 0);
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11c0a8, -9914, 0x100AC0);
AT(0x100AC0)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x100AC8);
AT(0x100AC8)
    mem_write32(A6 + DATA_MUSIC_KIND, 0);
    GOTO(0x100B92);

    // Block G: the CD stopped, colour table 0x5FCA, plane order 1, column 0
    // cleared, the pointer confined.
AT(0x100AD0)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11c0a8, -9914, 0x100AD8);
AT(0x100AD8)
    D0 = mem_read32(A6 + DATA_PATHS_CD);
    CALL_FAR(func_11e91e, -10082, 0x100AE0);
AT(0x100AE0)
    mem_write32(A6 + DATA_MUSIC_KIND, 0);
    colour_update_arguments(0, 128, COLOURS_5FCA, 1);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x100AFE);
AT(0x100AFE)
    A7 += 16;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11bb0c, -9854, 0x100B0A);
AT(0x100B0A)
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER | 1);
    CALL_FAR(func_11c3fe, -10052, 0x100B2C);
AT(0x100B2C)
    A7 += 8;
    fill_arguments(0);
    CALL_FAR(func_11c47c, -10064, 0x100B48);
AT(0x100B48)
    A7 += 16;
    CALL_FAR(func_11bb2c, -9848, 0x100B50);
AT(0x100B50)
    pointer_arguments();
    CALL(func_101658, 0x100B64);
AT(0x100B64)
    A7 += 8;
    mem_write32(A6 + DATA_MUSIC_RESTART, 0);
    GOTO(0x100B92);

    // The dispatch: requests 1-7 through ModeTable, any other only cleared.
AT(0x100B6C)
    D0 = mem_read32(A6 + DATA_MODE_REQUEST);
    D0 = sub_l(D0, 1);
    cmp_l(D0, MODE_BLOCKS - 1);
    if (cc_hi()) GOTO(0x100B92);
AT(0x100B7A)
    set_w(D0, D0 + D0);
    {
        const u32 target = MODE_TABLE + sext_w(mem_read16(MODE_TABLE + (D0 & 0xFFFF)));
        set_w(D0, mem_read16(MODE_TABLE + (D0 & 0xFFFF)));
        switch (target) {
        case 0x10073A: LOOP(0x10073A);
        case 0x10082E: LOOP(0x10082E);
        case 0x1008F0: LOOP(0x1008F0);
        case 0x10092E: LOOP(0x10092E);
        case 0x1009E8: LOOP(0x1009E8);
        case 0x100AB0: LOOP(0x100AB0);
        case 0x100AD0: LOOP(0x100AD0);
        default: LOOP_OUT(target);  // not one of the blocks: the run loop goes on there
        }
    }
AT(0x100B92)
    mem_write32(A6 + DATA_MODE_REQUEST, 0);
AT(0x100B96)
    game_leave_d1_a0();
    RTS();
}
