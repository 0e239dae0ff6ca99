// The pointer poll: reads the pointer device into the game's statics and
// keeps the cursor inside a rectangle, moving the device pointer back when
// it had to clamp.
#include "guest/game/top_level.h"

namespace {

// The frame: D0 (x minimum) at A5 - 12, D1 (y minimum) at A5 - 8, the clamp
// flag at A5 - 16; x maximum and y maximum are the stack arguments.
u32 x_minimum() { return mem_read32(A5 - 12); }
u32 y_minimum() { return mem_read32(A5 - 8); }
u32 x_maximum() { return mem_read32(A5 + 8); }
u32 y_maximum() { return mem_read32(A5 + 12); }
constexpr u32 LOCAL_FLAG = 16;

}  // namespace

// func_101658: D0 = x minimum, D1 = y minimum, stack: x maximum, y maximum
// (signed). The maximum is tested first. No result; A0 is kept.
#define FUNC_101658_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101658, 8, ESTIMATED)  /* frame, flag local; read the pointer: call slot -9956 */ \
    ENTRY(0x101678, 4, ESTIMATED)  /* drop; flag 0; x not above the maximum -> 0x10168E */ \
    ENTRY(0x101686, 2, ESTIMATED)  /* x = maximum; -> 0x10169E */ \
    ENTRY(0x10168E, 3, ESTIMATED)  /* x not below the minimum -> 0x1016A2 */ \
    ENTRY(0x101698, 1, ESTIMATED)  /* x = minimum */ \
    ENTRY(0x10169E, 1, ESTIMATED)  /* flag 1 */ \
    ENTRY(0x1016A2, 3, ESTIMATED)  /* y not above the maximum -> 0x1016B4 */ \
    ENTRY(0x1016AC, 2, ESTIMATED)  /* y = maximum; -> 0x1016C4 */ \
    ENTRY(0x1016B4, 3, ESTIMATED)  /* y not below the minimum -> 0x1016C8 */ \
    ENTRY(0x1016BE, 1, ESTIMATED)  /* y = minimum */ \
    ENTRY(0x1016C4, 1, ESTIMATED)  /* flag 1 */ \
    ENTRY(0x1016C8, 2, ESTIMATED)  /* flag clear -> 0x1016DE */ \
    ENTRY(0x1016CC, 4, ESTIMATED)  /* set the position: call slot -9950 */ \
    ENTRY(0x1016DC, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x1016DE, 3, ESTIMATED)  /* restore A0, return */
GUEST_FUNCTION(func_101658, FUNC_101658_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101658_BLOCKS);
AT(0x101658)
    game_enter();
    A7 -= 4;
    pointer_read_arguments();
    CALL_FAR(func_11c486, -9956, 0x101678);
AT(0x101678)
    A7 += 8;
    mem_write32(A5 - LOCAL_FLAG, 0);
    cmp_l(mem_read32(A6 + DATA_POINTER_X), x_maximum());
    if (cc_le()) GOTO(0x10168E);
AT(0x101686)
    mem_write32(A6 + DATA_POINTER_X, x_maximum());
    GOTO(0x10169E);
AT(0x10168E)
    cmp_l(mem_read32(A6 + DATA_POINTER_X), x_minimum());
    if (cc_ge()) GOTO(0x1016A2);
AT(0x101698)
    mem_write32(A6 + DATA_POINTER_X, x_minimum());
AT(0x10169E)
    mem_write32(A5 - LOCAL_FLAG, 1);
AT(0x1016A2)
    cmp_l(mem_read32(A6 + DATA_POINTER_Y), y_maximum());
    if (cc_le()) GOTO(0x1016B4);
AT(0x1016AC)
    mem_write32(A6 + DATA_POINTER_Y, y_maximum());
    GOTO(0x1016C4);
AT(0x1016B4)
    cmp_l(mem_read32(A6 + DATA_POINTER_Y), y_minimum());
    if (cc_ge()) GOTO(0x1016C8);
AT(0x1016BE)
    mem_write32(A6 + DATA_POINTER_Y, y_minimum());
AT(0x1016C4)
    mem_write32(A5 - LOCAL_FLAG, 1);
AT(0x1016C8)
    test_l(mem_read32(A5 - LOCAL_FLAG));
    if (cc_eq()) GOTO(0x1016DE);
AT(0x1016CC)
    push32(mem_read32(A6 + DATA_POINTER_Y));
    D1 = mem_read32(A6 + DATA_POINTER_X);
    D0 = mem_read32(A6 + DATA_PATHS_VIDEO);
    CALL_FAR(func_11c4c6, -9950, 0x1016DC);
AT(0x1016DC)
    A7 += 4;
AT(0x1016DE)
    game_leave_a0();
    RTS();
}
