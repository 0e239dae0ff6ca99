// The in-game frame: the scene handler of play. Every frame it runs the
// object system's event timer; while paused it only follows the pointer
// buttons; a press of button 2 at full brightness pauses (or, with
// stage_skip set, skips to the next stage); otherwise the frame tail
// exchanges the display buffers and erase lists, scrolls the background,
// prints the score and runs the object passes.
//
// The module lays the handler out around the resume's clear loop
// (func_104974, which carries its own copy of the frame tail), and ends it in
// a chain of four routines, each reached by the return of the call before.
#include "guest/game/engine/engine.h"
#include "guest/guest_tail.h"

namespace {

constexpr u32 RESUME_CLEAR_FROM = 130 * PLANE_LINE;  // line 130, byte 0: 129 blocks of 48 bytes
constexpr u32 PAUSE_IMAGE_AT = 130 * PLANE_LINE + 102;  // line 130, byte 102 (made even)
constexpr u32 PAUSE_IMAGE_ENTRY = 28;  // the pause image's entry in the sprite bank
constexpr u32 SECOND_OBJECT_RECORD = 2 * 32;  // free_slot: object record 2

// The frame tail's first steps (0x104A1C), before its call of the scroll:
// the display buffers and erase lists change places, the erase list is
// refilled from its first entry and the free-record search restarts at
// record 2.
void exchange_frame_buffers() {
    D0 = test_l(mem_read32(A6 + DATA_DRAW_PLANE));
    mem_write32(A6 + DATA_DRAW_PLANE, test_l(mem_read32(A6 + DATA_DISPLAY_PLANE)));
    mem_write32(A6 + DATA_DISPLAY_PLANE, test_l(D0));
    D0 = test_l(mem_read32(A6 + DATA_ERASE_LIST));
    mem_write32(A6 + DATA_ERASE_LIST, test_l(mem_read32(A6 + DATA_ERASE_LIST_SPARE)));
    mem_write32(A6 + DATA_ERASE_LIST_SPARE, test_l(D0));
    D0 = test_l(mem_read32(A6 + DATA_ERASE_LIST));
    D0 = add_l(D0, 2);
    mem_write32(A6 + DATA_ERASE_WRITE, test_l(D0));
    A0 = A6 + DATA_OBJECTS + SECOND_OBJECT_RECORD;
    mem_write32(A6 + DATA_FREE_SLOT, test_l(A0));
}

// MOVE.L source(A6),destination(A6) of the pointer position at a pause's
// start and end.
void keep_pointer_position() {
    mem_write32(A6 + DATA_SAVED_POINTER, test_l(mem_read32(A6 + DATA_POINTER_X)));
    mem_write32(A6 + DATA_SAVED_POINTER + 4, test_l(mem_read32(A6 + DATA_POINTER_Y)));
}

}  // namespace

// The frame tail, which func_104974 carries too: 0x104A1C, func_1048fe:
// exchange the buffers and lists, call the scroll; 0x104A50: call the score
// print, which returns into func_104a54.
#define TAIL_104A1C (0x104A1C, 12, BLOCK, GIVEN, \
    exchange_frame_buffers();                    \
    CALL(func_106a0a, 0x104A50);)
#define TAIL_104A50 (0x104A50, 1, ENTRY, GIVEN, \
    CALL_LAST(func_106ea8, 0x104A54);)

// func_1048fe: the in-game frame's handler.
#define FUNC_1048FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1048FE, 2)   /* event timer 0 -> 0x104912 */ \
    BLOCK(0x104904, 3)   /* expired: event state 100, timer 0xFFFF -> 0x104916 */ \
    BLOCK(0x104912, 1)   /* event timer - 1 */ \
    BLOCK(0x104916, 2)   /* not paused -> 0x104994 */ \
    BLOCK(0x10491C, 3)   /* no button down -> 0x104984 */ \
    BLOCK(0x104926, 2)   /* state 2 -> 0x104930 */ \
    BLOCK(0x10492E, 1)   /* return */ \
    BLOCK(0x104930, 2)   /* state 3; return */ \
    ENTRY(0x104938, 19)  /* resume: state 0, keep the pointer, set up the clear; on in func_104974 */ \
    BLOCK(0x104984, 2)   /* state 3 -> 0x104938 (back-edge) */ \
    BLOCK(0x10498C, 2)   /* state 2; return */ \
    BLOCK(0x104994, 2)   /* fade level not 63 -> 0x104A1C */ \
    BLOCK(0x10499E, 3)   /* button 2 up -> 0x104A1C */ \
    BLOCK(0x1049A8, 3)   /* count the pause; stage skip set -> 0x1049EA */ \
    BLOCK(0x1049B2, 12)  /* start a pause, jump to the pause image routine */ \
    BLOCK(0x1049EA, 2)   /* countdown 0 -> 0x1049F2 */ \
    BLOCK(0x1049F0, 1)   /* return */ \
    BLOCK(0x1049F2, 4)   /* next stage entry; not past the table -> 0x104A08 */ \
    BLOCK(0x104A00, 2)   /* wrap to the first stage */ \
    BLOCK(0x104A08, 5)   /* stage from its files, scene 7 at a switch, dark; return */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_104A1C, TAIL_104A50)
GUEST_FUNCTION(func_1048fe, FUNC_1048FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1048FE_BLOCKS);
AT(0x1048FE)
    test_w(mem_read16(A6 + DATA_EVENT_TIMER));
    if (cc_ne()) GOTO(0x104912);
AT(0x104904)
    mem_write16(A6 + DATA_EVENT_STATE, test_w(100));
    mem_write16(A6 + DATA_EVENT_TIMER, test_w(0xFFFF));
    GOTO(0x104916);
AT(0x104912)
    mem_write16(A6 + DATA_EVENT_TIMER, sub_w(mem_read16(A6 + DATA_EVENT_TIMER), 1));
AT(0x104916)
    test_w(mem_read16(A6 + DATA_PAUSE_STATE));
    if (cc_eq()) GOTO(0x104994);
AT(0x10491C)
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
    if (cc_eq()) GOTO(0x104984);
AT(0x104926)
    cmp_w(mem_read16(A6 + DATA_PAUSE_STATE), 2);
    if (cc_eq()) GOTO(0x104930);
AT(0x10492E)
    RTS();
AT(0x104930)
    mem_write16(A6 + DATA_PAUSE_STATE, test_w(3));
    RTS();
AT(0x104938)
    mem_write16(A6 + DATA_PAUSE_STATE, test_w(0));
    keep_pointer_position();
    D0 = test_l(mem_read32(A6 + DATA_DRAW_PLANE));
    D0 = add_l(D0, RESUME_CLEAR_FROM);
    A0 = D0;
    D0 = test_l(128);
    D1 = D2 = D3 = D4 = D5 = D6 = D7 = test_l(0);
    A1 = A2 = A3 = A4 = A5 = D1;
    JUMP(func_104974);
AT(0x104984)
    cmp_w(mem_read16(A6 + DATA_PAUSE_STATE), 3);
    if (cc_eq()) LOOP(0x104938);
AT(0x10498C)
    mem_write16(A6 + DATA_PAUSE_STATE, test_w(2));
    RTS();
AT(0x104994)
    cmp_l(mem_read32(A6 + DATA_FADE_LEVEL), 63);
    if (cc_ne()) GOTO(0x104A1C);
AT(0x10499E)
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    btst(D0, 1);
    if (cc_eq()) GOTO(0x104A1C);
AT(0x1049A8)
    mem_write16(A6 + DATA_PAUSE_COUNT, add_w(mem_read16(A6 + DATA_PAUSE_COUNT), 1));
    test_w(mem_read16(A6 + DATA_STAGE_SKIP));
    if (cc_ne()) GOTO(0x1049EA);
AT(0x1049B2)
    mem_write32(A6 + DATA_DIM_DELAY, test_l(90000));
    mem_write16(A6 + DATA_PAUSE_STATE, test_w(1));
    keep_pointer_position();
    D0 = test_l(mem_read32(A6 + DATA_DRAW_PLANE));
    D0 = add_l(D0, PAUSE_IMAGE_AT);
    D0 = bclr(D0, 0);
    A0 = D0;
    A5 = mem_read32(A6 + DATA_SPRITE_BANK_BUFFER) + PAUSE_IMAGE_ENTRY;
    A5 += mem_read32(A5 + 12);
    // JMP (A5): the routine is loaded data; the run loop runs it (its
    // translation if it has one, else the interpreter) and its RTS returns
    // to the engine step.
    return A5;
AT(0x1049EA)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_eq()) GOTO(0x1049F2);
AT(0x1049F0)
    RTS();
AT(0x1049F2)
    A1 = A6 + DATA_STAGE_POINTER;
    mem_write32(A1, add_l(mem_read32(A1), 4));
    cmp_l(mem_read32(A1), STAGE_TABLE_END);
    if (cc_ne()) GOTO(0x104A08);
AT(0x104A00)
    A0 = STAGE_TABLE;
    mem_write32(A1, test_l(A0));
AT(0x104A08)
    mem_write32(A6 + DATA_SCRIPT_RESUME, test_l(0));
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(7));
    mem_write32(A6 + DATA_FADE_LEVEL, test_l(0));
    RTS();
TAIL_BLOCKS(TAIL_104A1C, TAIL_104A50)
}

// func_104974: the resume's clear loop, 48 zero bytes a pass from A0 with
// D0 + 1 passes, then the frame tail (its own copy of 0x104A1C-0x104A53,
// whose return point the entry table gives to func_1048fe).
#define FUNC_104974_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104974, 3)  /* MOVEM the twelve zero registers to A0, A0 += 48; DBRA */ \
    BLOCK(0x104980, 1)  /* -> 0x104A1C */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_104A1C, TAIL_104A50)
GUEST_FUNCTION(func_104974, FUNC_104974_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104974_BLOCKS);
AT(0x104974)
    movem_store_l(A0, reglist("d1-d7/a1-a5"));
    A0 += 48;
    if (dbra(D0)) LOOP(0x104974);
AT(0x104980)
    GOTO(0x104A1C);
TAIL_BLOCKS(TAIL_104A1C, TAIL_104A50)
}

// The chain: each routine calls one object pass, whose return lands at the
// start of the next routine; func_104a60's RTS leaves the handler.
#define FUNC_104A54_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A54, 1) /* call the collision pass */
GUEST_FUNCTION(func_104a54, FUNC_104A54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A54_BLOCKS);
AT(0x104A54)
    CALL_LAST(func_104b6a, 0x104A58);
}

#define FUNC_104A58_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A58, 1) /* call the erase pass */
GUEST_FUNCTION(func_104a58, FUNC_104A58_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A58_BLOCKS);
AT(0x104A58)
    CALL_LAST(func_104c9a, 0x104A5C);
}

#define FUNC_104A5C_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A5C, 1) /* call the object handler pass */
GUEST_FUNCTION(func_104a5c, FUNC_104A5C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A5C_BLOCKS);
AT(0x104A5C)
    CALL_LAST(func_104cc6, 0x104A60);
}

#define FUNC_104A60_BLOCKS(ENTRY, BLOCK) ENTRY(0x104A60, 1) /* return from the handler */
GUEST_FUNCTION(func_104a60, FUNC_104A60_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104A60_BLOCKS);
AT(0x104A60)
    RTS();
}
