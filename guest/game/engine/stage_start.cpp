// The engine's start-up, the new game and the set-up of a stage.
//
// The start-up runs once, from the top level's play display set-up: it
// points display_table_pointer at the table, fills it, fixes hud_address,
// makes the level codes and asks for scene 17. The new game (a scene
// handler) resets lives, score and the game's counters, takes the first
// stage from start_stage with the player's carried-over parameters and asks
// for display mode 2 and scene 7. The stage set-up (a scene handler, run at
// every stage start and after every lost life) is a chain of routines each
// reached by the return of the call before: the object table and erase
// buffers cleared, the player created, the stage loaded or resumed, the HUD
// band drawn, the stage description's first two words taken and the fade-in
// started.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 HUD_OFFSET = 27 * PLANE_LINE + 46;  // 10414: the score digits' line and byte
constexpr u32 ENGINE_START_SCENE = 17;
constexpr u32 NEW_GAME_SCENE = 7;
constexpr u32 NEW_GAME_MODE = 2;
constexpr u32 START_LIVES = 3;
constexpr u32 EVENT_STATE_AT_REST = 100;

// The player's parameters by start: from the first stage, or upgraded
// after a level code (start_stage not 0).
struct PlayerStart {
    u32 carry_12, carry_20, carry_10, min_x, max_x;
};
constexpr PlayerStart PLAIN_PLAYER = {2, 0, 0, 64, 646};
constexpr PlayerStart UPGRADED_PLAYER = {160, 1, 36, 104, 608};

void set_player_start(const PlayerStart& p) {
    mem_write32(A6 + DATA_PLAYER_CARRY_12, test_l(p.carry_12));
    mem_write16(A6 + DATA_PLAYER_CARRY_20, test_w(p.carry_20));
    mem_write16(A6 + DATA_PLAYER_CARRY_10, test_w(p.carry_10));
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS, test_l(p.min_x));
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS + 4, test_l(p.max_x));
}

// The player record (object record 0) as player creation writes it, in
// order; word +30 is cleared last, after the extra is placed.
void write_player_record() {
    mem_write32(A0 + 0, test_l(0x4C8));  // the player's handler offset
    mem_write16(A0 + 4, test_w(192));    // x
    mem_write16(A0 + 6, test_w(175));    // y
    mem_write16(A0 + 8, test_w(0));
    mem_write16(A0 + 10, test_w(mem_read16(A6 + DATA_PLAYER_CARRY_10)));
    mem_write32(A0 + 12, test_l(mem_read32(A6 + DATA_PLAYER_CARRY_12)));
    mem_write32(A0 + 16, test_l(12));
    mem_write16(A0 + 20, test_w(mem_read16(A6 + DATA_PLAYER_CARRY_20)));
    mem_write16(A0 + 22, test_w(mem_read16(A6 + DATA_PLAYER_CARRY_22)));
    mem_write16(A0 + 24, test_w(120));
    mem_write16(A0 + 26, test_w(40));  // the gauge
    mem_write16(A0 + 28, test_w(2));
}

}  // namespace

// func_106aa6: called from C; keeps every register.
#define FUNC_106AA6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106AA6, 9)  /* keep every register; the table pointer, scene 17 at a switch, hud_address; fill the table */ \
    ENTRY(0x106ACC, 1)  /* make the level codes */ \
    ENTRY(0x106AD0, 2)  /* registers back; return */
GUEST_FUNCTION(func_106aa6, FUNC_106AA6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106AA6_BLOCKS);
AT(0x106AA6)
    movem_push_l(A7, reglist("d0-d7/a0-a6"));
    A0 = A6 + DATA_DISPLAY_TABLE;
    mem_write32(A6 + DATA_DISPLAY_TABLE_POINTER, test_l(A0));
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(ENGINE_START_SCENE));
    D0 = test_l(mem_read32(A6 + DATA_BACKGROUND_PLANE));
    D0 = add_l(D0, HUD_OFFSET);
    mem_write32(A6 + DATA_HUD_ADDRESS, test_l(D0));
    CALL(func_106ad6, 0x106ACC);
AT(0x106ACC)
    CALL(func_103fc0, 0x106AD0);
AT(0x106AD0)
    movem_pop_l(A7, reglist("d0-d7/a0-a6"));
    RTS();
}

// func_106966: the new game's handler.
#define FUNC_106966_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106966, 3)   /* A1 := StageTable; D0.W := start_stage; 0 -> 0x106996 */ \
    BLOCK(0x106970, 6)   /* the upgraded player's parameters; -> 0x1069B6 */ \
    BLOCK(0x106996, 5)   /* the plain player's */ \
    BLOCK(0x1069B6, 15)  /* stage_pointer; counters; 3 lives, score 0; mode 2, scene 7 at a switch; fill the table */ \
    ENTRY(0x1069FE, 3)   /* the play callback writes the table again; event state 100; return */
GUEST_FUNCTION(func_106966, FUNC_106966_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106966_BLOCKS);
AT(0x106966)
    A1 = STAGE_TABLE;
    set_w(D0, test_w(mem_read16(A6 + DATA_START_STAGE)));
    if (cc_eq()) GOTO(0x106996);
AT(0x106970)
    set_player_start(UPGRADED_PLAYER);
    GOTO(0x1069B6);
AT(0x106996)
    set_player_start(PLAIN_PLAYER);
AT(0x1069B6)
    set_w(D0, lsl_w(D0, 2));
    A1 += sext_w(D0);
    mem_write32(A6 + DATA_STAGE_POINTER, test_l(A1));
    mem_write8(A6 + DATA_INTRO_TEXT_FLAG, test_b(0));
    mem_write16(A6 + DATA_PLAYER_CARRY_22, test_w(8));
    mem_write16(A6 + DATA_PAUSE_COUNT, test_w(0));
    mem_write16(A6 + DATA_PLAYER_EVENT_COUNT, test_w(0));
    mem_write32(A6 + DATA_SCRIPT_RESUME, test_l(0));
    mem_write16(A6 + DATA_LIVES, test_w(START_LIVES));
    mem_write32(A6 + DATA_SCORE, test_l(0));
    mem_write16(A6 + DATA_COUNTDOWN, test_w(0));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(NEW_GAME_MODE));
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(NEW_GAME_SCENE));
    CALL(func_106ad6, 0x1069FE);
AT(0x1069FE)
    mem_write32(A6 + DATA_TABLE_HOLD, test_l(0));
    mem_write16(A6 + DATA_EVENT_STATE, test_w(EVENT_STATE_AT_REST));
    RTS();
}

// func_104a62: the stage set-up's handler: scene 0 (the stage load asks for
// 8 when it loads the files), then the object table's clear, whose return
// lands in func_104a6c.
#define FUNC_104A62_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A62, 2) /* scene 0; clear the object table */
GUEST_FUNCTION(func_104a62, FUNC_104A62_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A62_BLOCKS);
AT(0x104A62)
    mem_write16(A6 + DATA_SCENE, test_w(0));
    CALL_LAST(func_10707a, 0x104A6C);
}

#define FUNC_104A6C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104A6C, 1)  /* create the player */ \
    ENTRY(0x104A70, 1)  /* load or resume the stage; it returns into func_104a74 */
GUEST_FUNCTION(func_104a6c, FUNC_104A6C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A6C_BLOCKS);
AT(0x104A6C)
    CALL(func_106f7c, 0x104A70);
AT(0x104A70)
    CALL_LAST(func_106aec, 0x104A74);
}

#define FUNC_104A74_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A74, 1) /* draw the HUD band; it returns into func_104a78 */
GUEST_FUNCTION(func_104a74, FUNC_104A74_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A74_BLOCKS);
AT(0x104A74)
    CALL_LAST(func_106c14, 0x104A78);
}

// func_104a78: the description's two leading words; the fade-in; the
// handler's return.
#define FUNC_104A78_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A78, 10) /* two words, script_mark; fade-in 2; counters; return */
GUEST_FUNCTION(func_104a78, FUNC_104A78_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A78_BLOCKS);
AT(0x104A78)
    A0 = mem_read32(A6 + DATA_SCRIPT_POINTER);
    mem_write16(A6 + DATA_SCRIPT_WORD_A, test_w(mem_read16(postinc(A0, 2))));
    mem_write16(A6 + DATA_SCRIPT_WORD_B, test_w(mem_read16(postinc(A0, 2))));
    mem_write32(A6 + DATA_SCRIPT_POINTER, test_l(A0));
    mem_write32(A6 + DATA_SCRIPT_MARK, test_l(A0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    mem_write16(A6 + DATA_STAGE_COUNTER, test_w(0));
    mem_write32(A6 + DATA_SAVED_POINTER, test_l(0));
    RTS();
}

// func_10707a: the handler long of each object record (the rest of a
// record stays), object_counter and both erase buffers; the second buffer's
// clear is func_10709a's own code, whose RTS leaves.
#define FUNC_10707A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10707A, 2)  /* D0 := 59, A0 := object record 0 */ \
    ENTRY(0x107080, 3)  /* clear a handler long, A0 += 32; DBRA D0 */ \
    BLOCK(0x10708A, 3)  /* object_counter 0; clear the first erase buffer */ \
    ENTRY(0x107096, 1)  /* the second; on in func_10709a */
GUEST_FUNCTION(func_10707a, FUNC_10707A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10707A_BLOCKS);
AT(0x10707A)
    D0 = test_l(OBJECT_RECORDS - 1);
    A0 = A6 + DATA_OBJECTS;
AT(0x107080)
    mem_write32(A0, test_l(0));
    A0 += OBJECT_RECORD;
    if (dbra(D0)) LOOP(0x107080);
AT(0x10708A)
    mem_write16(A6 + DATA_OBJECT_COUNTER, test_w(0));
    A0 = A6 + DATA_ERASE_BUFFERS;
    CALL(func_10709a, 0x107096);
AT(0x107096)
    A0 = A6 + DATA_ERASE_BUFFERS + ERASE_BUFFER_BYTES;
    JUMP(func_10709a);
}

// func_10709a: 482 bytes from A0, a word and 120 longs; A0 ends past them.
#define FUNC_10709A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10709A, 2)  /* clear the count word; D0 := 119 */ \
    ENTRY(0x10709E, 2)  /* clear a long; DBRA D0 */ \
    BLOCK(0x1070A4, 1)  /* return */
GUEST_FUNCTION(func_10709a, FUNC_10709A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10709A_BLOCKS);
AT(0x10709A)
    mem_write16(postinc(A0, 2), test_w(0));
    D0 = test_l(119);
AT(0x10709E)
    mem_write32(postinc(A0, 4), test_l(0));
    if (dbra(D0)) LOOP(0x10709E);
AT(0x1070A4)
    RTS();
}

// func_106f7c: player creation; A0 is left at object record 0.
#define FUNC_106F7C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106F7C, 16)  /* object record 0: the player; player_flag_byte 0; no missile mode -> 0x106FD8 */ \
    BLOCK(0x106FD4, 1)   /* the missile pod: call 0x1064B0 */ \
    ENTRY(0x106FD8, 2)   /* clear word +30; return */
GUEST_FUNCTION(func_106f7c, FUNC_106F7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106F7C_BLOCKS);
AT(0x106F7C)
    A0 = A6 + DATA_OBJECTS;
    write_player_record();
    mem_write8(A6 + DATA_PLAYER_FLAG_BYTE, test_b(0));
    test_w(mem_read16(A6 + DATA_PLAYER_EXTRA));
    if (cc_eq()) GOTO(0x106FD8);
AT(0x106FD4)
    CALL(func_1064b0, 0x106FD8);
AT(0x106FD8)
    mem_write16(A0 + 30, test_w(0));
    RTS();
}
