// Plane clears: three copies of one small group, each next to the screens
// that use it, fill the background plane and the two display planes with
// zero longs. The fill loop stores D2 at A1 D0.W + 1 times (DBRA), leaving A1
// past the last long and D0.W = 0xFFFF; the count entry loads the display
// planes' count, 0x6620 + 1 longs (the whole 0x19884 bytes). The engine's
// group clears 323 background lines, the other two 315.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 DISPLAY_PLANE_LONGS_LESS_ONE = 0x6620;
constexpr u32 BACKGROUND_323_LINES_LESS_ONE = 0x791F;  // 31,008 longs
constexpr u32 BACKGROUND_315_LINES_LESS_ONE = 0x761F;  // 30,240 longs

// A1 := the plane at `plane`, D2 := 0, D0 := count (MOVEA.L, MOVEQ, MOVE.L).
void set_up_fill(s32 plane, u32 count) {
    A1 = mem_read32(A6 + plane);
    D2 = test_l(0);
    D0 = test_l(count);
}

// The fill loop's store: one long, D0.W counted down; true while it goes on.
bool fill_one_long() {
    mem_write32(postinc(A1, 4), test_l(D2));
    return dbra(D0);
}

}  // namespace

// ---- the engine's group: func_104b30 ... func_104b62 ---------------------

// func_104b30: all three planes; the background's clear returns into
// func_104b3e, which clears the display planes.
#define FUNC_104B30_BLOCKS(ENTRY, BLOCK) ENTRY(0x104B30, 4) /* background, 0x791F + 1 longs; on in func_104b3e */
GUEST_FUNCTION(func_104b30, FUNC_104B30_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B30_BLOCKS);
AT(0x104B30)
    set_up_fill(DATA_BACKGROUND_PLANE, BACKGROUND_323_LINES_LESS_ONE);
    CALL_LAST(func_104b62, 0x104B3E);
}

// func_104b3e: the two display planes, the one shown first.
#define FUNC_104B3E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104B3E, 2)  /* display_plane */ \
    ENTRY(0x104B44, 2)  /* draw_plane */ \
    ENTRY(0x104B4A, 1)  /* return */
GUEST_FUNCTION(func_104b3e, FUNC_104B3E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B3E_BLOCKS);
AT(0x104B3E)
    A1 = mem_read32(A6 + DATA_DISPLAY_PLANE);
    CALL(func_104b5a, 0x104B44);
AT(0x104B44)
    A1 = mem_read32(A6 + DATA_DRAW_PLANE);
    CALL(func_104b5a, 0x104B4A);
AT(0x104B4A)
    RTS();
}

// func_104b4c: the background plane alone; the fill loop returns to the caller.
#define FUNC_104B4C_BLOCKS(ENTRY, BLOCK) ENTRY(0x104B4C, 4) /* background, 0x791F + 1 longs */
GUEST_FUNCTION(func_104b4c, FUNC_104B4C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B4C_BLOCKS);
AT(0x104B4C)
    set_up_fill(DATA_BACKGROUND_PLANE, BACKGROUND_323_LINES_LESS_ONE);
    JUMP(func_104b62);
}

// func_104b5a: the display planes' count, then the fill loop.
#define FUNC_104B5A_BLOCKS(ENTRY, BLOCK) ENTRY(0x104B5A, 2) /* D0 := 0x6620, D2 := 0 */
GUEST_FUNCTION(func_104b5a, FUNC_104B5A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B5A_BLOCKS);
AT(0x104B5A)
    D0 = test_l(DISPLAY_PLANE_LONGS_LESS_ONE);
    D2 = test_l(0);
    JUMP(func_104b62);
}

#define FUNC_104B62_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104B62, 2)  /* store D2 at A1; DBRA D0 */ \
    BLOCK(0x104B68, 1)  /* return */
GUEST_FUNCTION(func_104b62, FUNC_104B62_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104B62_BLOCKS);
AT(0x104B62)
    if (fill_one_long()) LOOP(0x104B62);
AT(0x104B68)
    RTS();
}

// ---- the menu screens' group: func_1033a0 ... func_1033d2 ----------------

#define FUNC_1033A0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1033A0, 4)  /* background, 0x761F + 1 longs */ \
    ENTRY(0x1033AE, 2)  /* display_plane */ \
    ENTRY(0x1033B4, 2)  /* draw_plane */ \
    ENTRY(0x1033BA, 1)  /* return */
GUEST_FUNCTION(func_1033a0, FUNC_1033A0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1033A0_BLOCKS);
AT(0x1033A0)
    set_up_fill(DATA_BACKGROUND_PLANE, BACKGROUND_315_LINES_LESS_ONE);
    CALL(func_1033d2, 0x1033AE);
AT(0x1033AE)
    A1 = mem_read32(A6 + DATA_DISPLAY_PLANE);
    CALL(func_1033ca, 0x1033B4);
AT(0x1033B4)
    A1 = mem_read32(A6 + DATA_DRAW_PLANE);
    CALL(func_1033ca, 0x1033BA);
AT(0x1033BA)
    RTS();
}

#define FUNC_1033BC_BLOCKS(ENTRY, BLOCK) ENTRY(0x1033BC, 4) /* background, 0x761F + 1 longs */
GUEST_FUNCTION(func_1033bc, FUNC_1033BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1033BC_BLOCKS);
AT(0x1033BC)
    set_up_fill(DATA_BACKGROUND_PLANE, BACKGROUND_315_LINES_LESS_ONE);
    JUMP(func_1033d2);
}

#define FUNC_1033CA_BLOCKS(ENTRY, BLOCK) ENTRY(0x1033CA, 2) /* D0 := 0x6620, D2 := 0 */
GUEST_FUNCTION(func_1033ca, FUNC_1033CA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1033CA_BLOCKS);
AT(0x1033CA)
    D0 = test_l(DISPLAY_PLANE_LONGS_LESS_ONE);
    D2 = test_l(0);
    JUMP(func_1033d2);
}

#define FUNC_1033D2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1033D2, 2)  /* store D2 at A1; DBRA D0 */ \
    BLOCK(0x1033D8, 1)  /* return */
GUEST_FUNCTION(func_1033d2, FUNC_1033D2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1033D2_BLOCKS);
AT(0x1033D2)
    if (fill_one_long()) LOOP(0x1033D2);
AT(0x1033D8)
    RTS();
}

// ---- the high-score screens' group: func_103c94 ... func_103cb8 ----------

#define FUNC_103C94_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103C94, 4)  /* background, 0x761F + 1 longs */ \
    ENTRY(0x103CA2, 2)  /* display_plane */ \
    ENTRY(0x103CA8, 2)  /* draw_plane */ \
    ENTRY(0x103CAE, 1)  /* return */
GUEST_FUNCTION(func_103c94, FUNC_103C94_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103C94_BLOCKS);
AT(0x103C94)
    set_up_fill(DATA_BACKGROUND_PLANE, BACKGROUND_315_LINES_LESS_ONE);
    CALL(func_103cb8, 0x103CA2);
AT(0x103CA2)
    A1 = mem_read32(A6 + DATA_DISPLAY_PLANE);
    CALL(func_103cb0, 0x103CA8);
AT(0x103CA8)
    A1 = mem_read32(A6 + DATA_DRAW_PLANE);
    CALL(func_103cb0, 0x103CAE);
AT(0x103CAE)
    RTS();
}

#define FUNC_103CB0_BLOCKS(ENTRY, BLOCK) ENTRY(0x103CB0, 2) /* D0 := 0x6620, D2 := 0 */
GUEST_FUNCTION(func_103cb0, FUNC_103CB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103CB0_BLOCKS);
AT(0x103CB0)
    D0 = test_l(DISPLAY_PLANE_LONGS_LESS_ONE);
    D2 = test_l(0);
    JUMP(func_103cb8);
}

#define FUNC_103CB8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103CB8, 2)  /* store D2 at A1; DBRA D0 */ \
    BLOCK(0x103CBE, 1)  /* return */
GUEST_FUNCTION(func_103cb8, FUNC_103CB8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103CB8_BLOCKS);
AT(0x103CB8)
    if (fill_one_long()) LOOP(0x103CB8);
AT(0x103CBE)
    RTS();
}
