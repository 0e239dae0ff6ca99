// The notice screen and the quit: when the game cannot go on (a data file
// that cannot be read, a sound map that cannot be made at start) it shows
// plane A alone at full strength with the notice text the scene engine
// prints, waits for a pointer button and quits: the DisplayObject destroyed,
// the video side closed, the message system shut down, the process ended
// with status 0. The display-control writes here are not bracketed.
#include "guest/game/top_level.h"

// func_10177e: the notice screen; never returns.
#define FUNC_10177E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10177E, 9, ESTIMATED)  /* frame; colours 0x5B4A on plane A: call by slot -10088 */ \
    ENTRY(0x10179E, 8, ESTIMATED)  /* drop; plane A at 63: call slot -10052 */ \
    ENTRY(0x1017CC, 8, ESTIMATED)  /* drop; plane B at 0 */ \
    ENTRY(0x1017F0, 9, ESTIMATED)  /* drop; display start of the draw plane: call slot -10040 */ \
    ENTRY(0x101814, 8, ESTIMATED)  /* drop; plane order 0 */ \
    ENTRY(0x10183A, 2, ESTIMATED)  /* drop; the message screen: call 0x1091DA */ \
    ENTRY(0x101840, 6, ESTIMATED)  /* read the pointer: call slot -9956 */ \
    ENTRY(0x101856, 4, ESTIMATED)  /* drop; no button -> 0x101840 */ \
    ENTRY(0x101860, 1, ESTIMATED)  /* quit: call 0x10186E */ \
    ENTRY(0x101862, 1, ESTIMATED)  /* -> 0x101840 */
GUEST_FUNCTION(func_10177e, FUNC_10177E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10177E_BLOCKS);
AT(0x10177E)
    game_enter();
    push_args({128, A6 + COLOURS_5B4A, 0, colour_writer()});
    D1 = 0;
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x10179E);
AT(0x10179E)
    A7 += 16;
    fct_write_arguments(game_fct_a(), FCT_INDEX_CONTRIBUTION_A, DC_CONTRIBUTION_A | CONTRIBUTION_FULL);
    CALL_FAR(func_11c3fe, -10052, 0x1017CC);
AT(0x1017CC)
    A7 += 8;
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B);
    CALL_FAR(func_11c3fe, -10052, 0x1017F0);
AT(0x1017F0)
    A7 += 8;
    display_start_arguments(mem_read32(A6 + DATA_DRAW_PLANE));
    CALL_FAR(func_11c3f2, -10040, 0x101814);
AT(0x101814)
    A7 += 12;
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER);
    CALL_FAR(func_11c3fe, -10052, 0x10183A);
AT(0x10183A)
    A7 += 8;
    CALL(func_1091da, 0x101840);
AT(0x101840)
    pointer_read_arguments();
    CALL_FAR(func_11c486, -9956, 0x101856);
AT(0x101856)
    A7 += 8;
    D0 = test_l(3 & mem_read8(A6 + DATA_POINTER_STATUS + 3));
    if (cc_eq()) LOOP(0x101840);
AT(0x101860)
    CALL(func_10186e, 0x101862);
AT(0x101862)
    LOOP(0x101840);
}

// func_101864: the epilogue behind the wait loop; nothing reaches it.
#define FUNC_101864_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101864, 3, ESTIMATED)  /* restore D1 and A0, unlink, return */
GUEST_FUNCTION(func_101864, FUNC_101864_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101864_BLOCKS);
AT(0x101864)
    game_leave_d1_a0();
    RTS();
}

// func_10186e: quit; does not return (the shutdown ends the process).
#define FUNC_10186E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10186E, 4, ESTIMATED)  /* frame, D0 below it; destroy the object: call slot -9890 */ \
    ENTRY(0x10187E, 1, ESTIMATED)  /* close the video side: call slot -9884 */ \
    ENTRY(0x101882, 2, ESTIMATED)  /* message-system shutdown(0): call slot -10022 */ \
    ENTRY(0x101888, 2, ESTIMATED)  /* unlink, return */
GUEST_FUNCTION(func_10186e, FUNC_10186E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10186E_BLOCKS);
AT(0x10186E)
    link(A5, 0);
    push32(D0);
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    CALL_FAR(func_117c88, -9890, 0x10187E);
AT(0x10187E)
    CALL_FAR(func_1184da, -9884, 0x101882);
AT(0x101882)
    D0 = 0;
    CALL_FAR(func_11b900, -10022, 0x101888);
AT(0x101888)
    unlk(A5);
    RTS();
}

// func_10188c: an empty routine; D0 is stored below the frame, no register
// or flag changes.
#define FUNC_10188C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10188C, 4, ESTIMATED)  /* frame, D0 below it, unlink, return */
GUEST_FUNCTION(func_10188c, FUNC_10188C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10188C_BLOCKS);
AT(0x10188C)
    link(A5, 0);
    mem_write32(A5 - 4, D0);
    unlk(A5);
    RTS();
}
