// What the game's top-level routines share: their C frame, the records of
// the display library they reach into, the display-control words they write
// and the guest addresses of the routines they install or call by address.
#pragma once

#include <initializer_list>

#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

// Display-control instructions and the FCT indices the game writes them at.
constexpr u32 DC_DISPLAY_START = 0x40000000;  // | image address & 0xFFFFFF
constexpr u32 DC_CONTRIBUTION_A = 0xDB000000;  // | factor 0-63, plane A's FCT at FCT_INDEX_CONTRIBUTION_A
constexpr u32 DC_CONTRIBUTION_B = 0xDC000000;  // | factor 0-63, plane B's FCT at FCT_INDEX_CONTRIBUTION_B
constexpr u32 DC_PLANE_ORDER = 0xC2000000;     // | order, plane A's FCT at FCT_INDEX_PLANE_ORDER
constexpr u32 FCT_INDEX_CONTRIBUTION_A = 0x8A;
constexpr u32 FCT_INDEX_CONTRIBUTION_B = 0x87;
constexpr u32 FCT_INDEX_PLANE_ORDER = 0x85;
constexpr u32 CONTRIBUTION_FULL = 63;
constexpr u32 CONTRIBUTION_DIM = 10;

// The colour tables handed to the colour updates, named by their data-area
// offsets (0x180 bytes each but the 16-entry table at 0x614A).
constexpr s32 COLOURS_5B4A = DATA_COLOUR_TABLES;
constexpr s32 COLOURS_5CCA = DATA_COLOUR_TABLES + 0x180;
constexpr s32 COLOURS_5E4A = DATA_COLOUR_TABLES + 0x300;
constexpr s32 COLOURS_5FCA = DATA_COLOUR_TABLES + 0x480;
constexpr s32 COLOURS_614A = DATA_COLOUR_TABLES + 0x600;
constexpr s32 COLOURS_617A = COLOURS_614A + 16 * 3;
static_assert(COLOURS_5FCA == from_a6(0x5FCA) && COLOURS_617A == from_a6(0x617A));

// The frame routines the frame node runs, and the CD play restart routine.
constexpr u32 FRAME_ROUTINE_MENU = 0x100BA0;   // func_100ba0
constexpr u32 FRAME_ROUTINE_PLAY = 0x100F5A;   // func_100f5a
constexpr u32 FRAME_ROUTINE_SHOW = 0x100EC8;   // func_100ec8
constexpr u32 FRAME_ROUTINE_EMPTY = 0x10071A;  // func_10071a
constexpr u32 FRAME_ROUTINE_WAIT = 0x100F30;   // func_100f30
constexpr u32 CD_PLAY_RESTART = 0x1006E4;      // func_1006e4

// The frame-routine presets: pair n of DATA_FRAME_ROUTINES.
constexpr s32 frame_preset(u32 n) { return DATA_FRAME_ROUTINES + static_cast<s32>(8 * n); }
constexpr u32 PRESET_MENU = 0, PRESET_PLAY = 1, PRESET_SHOW = 2, PRESET_EMPTY = 3, PRESET_WAIT = 4;

// Far-call slots of the display library's routines the game calls.
constexpr s32 SLOT_WORK_BUFFER = -10094;   // func_11986c
constexpr s32 SLOT_COLOUR_UPDATE = -10088;  // func_119682
constexpr s32 SLOT_ATTACH = -9986;          // func_11953c
constexpr s32 SLOT_COLOUR_WRITER = -10100;  // only read: its target long is a ClutLoadWriter

// LINK A5,#0; MOVEM.L D0/D1/A0,-(SP): the frame of the game's C routines
// (D0 at A5 - 12, D1 at A5 - 8, A0 at A5 - 4).
inline void game_enter() {
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1/a0"));
}
// MOVEM.L -8(A5),D1/A0; UNLK A5.
inline void game_leave_d1_a0() {
    movem_load_l(A5 - 8, reglist("d1/a0"));
    unlk(A5);
}
// MOVEA.L -4(A5),A0; UNLK A5.
inline void game_leave_a0() {
    A0 = mem_read32(A5 - 4);
    unlk(A5);
}

// Pushes a call's stack arguments, the first one last (it ends on top).
inline void push_args(std::initializer_list<u32> args) {
    for (auto it = args.end(); it != args.begin();) push32(*--it);
}

// The game's DisplayRequestBlock and the FCT ids in it, zero-extended.
inline u32 game_request_block() { return mem_read32(mem_read32(A6 + DATA_DISPLAY_OBJECT) + OBJ_BLOCK); }
inline u32 game_fct_a() { return mem_read16(game_request_block() + RB_FCT_A); }
inline u32 game_fct_b() { return mem_read16(game_request_block() + RB_FCT_B); }

// The frame node's routine and value := preset pair n.
inline void frame_node_install(u32 n) {
    const u32 node = mem_read32(A6 + DATA_FRAME_NODE);
    mem_write32(node + LR_ROUTINE, mem_read32(A6 + frame_preset(n)));
    mem_write32(node + LR_VALUE, mem_read32(A6 + frame_preset(n) + 4));
}

// The colour writer the colour-table updates are handed: the target long of
// its far-call slot.
inline u32 colour_writer() { return mem_read32(A6 + SLOT_COLOUR_WRITER + 2); }

// The arguments of a display-control write on the game's video path:
// DC_WrFI (FCT, index, instruction) and DC_WrLI (LCT, line, column,
// instruction).
inline void fct_write_arguments(u32 fct, u32 index, u32 instruction) {
    push_args({index, instruction});
    D1 = fct;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
}
inline void lct_write_arguments(u32 lct, u32 line, u32 column, u32 instruction) {
    push_args({line, column, instruction});
    D1 = lct;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
}

// The arguments of the pointer read: the status record to
// DATA_POINTER_STATUS (A0 holds its address too), x and y to their longs.
inline void pointer_read_arguments() {
    push_args({A6 + DATA_POINTER_X, A6 + DATA_POINTER_Y});
    A0 = A6 + DATA_POINTER_STATUS;
    D1 = A0;
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
}

// The contribution-factor writes of the fades and dims: plane A's factor at
// index 0x8A of its FCT, plane B's at index 0x87 of its FCT (the low six
// bits of the level).
inline void contribution_a_arguments(u32 level) {
    fct_write_arguments(game_fct_a(), FCT_INDEX_CONTRIBUTION_A, DC_CONTRIBUTION_A | (level & 0x3F));
}
inline void contribution_b_arguments(u32 level) {
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B | (level & 0x3F));
}

// The display start of the plane image at `image` in the play LCT's first
// line (DC_WrLI into the LCT and line of DATA_PLAY_LCTS, column 0).
inline void display_start_arguments(u32 image) {
    lct_write_arguments(mem_read32(A6 + DATA_PLAY_LCTS + 8), mem_read32(A6 + DATA_PLAY_LCTS + 4), 0,
                        DC_DISPLAY_START | (image & 0xFFFFFF));
}
