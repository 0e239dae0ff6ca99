// The engine step: once a frame the top level's frame callback calls
// func_104868, which keeps the C side's registers, runs the handler of the
// current scene through SceneTable and turns the fade level into the four
// attenuation bytes.
#include "guest/game/engine/engine.h"

// func_104868: the engine step. The handler is called by address (its offset
// comes from the module's SceneTable) with 0x10487E pushed: when it comes
// back anywhere else (it blocked, the slice ended, it jumped into loaded
// code) that address goes up to the run loop, and the step ends when
// execution reaches 0x10487E. The C caller's D0-D7/A0-A6 come back whole.
#define FUNC_104868_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104868, 6)   /* keep the C registers; scene x 4; call the handler through SceneTable */ \
    ENTRY(0x10487E, 11)  /* attenuation := 31 - fade level / 2, four bytes; C registers back; return */
GUEST_FUNCTION(func_104868, FUNC_104868_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104868_BLOCKS);
AT(0x104868)
    movem_store_l(A6 + DATA_SAVED_C_REGS, reglist("d0-d7/a0-a6"));
    set_w(D0, test_w(mem_read16(A6 + DATA_SCENE)));
    set_w(D0, lsl_w(D0, 2));
    D0 = test_l(mem_read32(SCENE_TABLE + sext_w(D0)));
    CALL_PTR(SCENE_TABLE + D0, 0x10487E);
AT(0x10487E)
    D0 = test_l(mem_read32(A6 + DATA_FADE_LEVEL));
    set_w(D0, lsr_w(D0, 1));
    set_w(D1, 31);
    set_w(D1, sub_w(D1, D0));
    A0 = A6 + DATA_FADE_ATTENUATION;
    for (int i = 0; i < 4; i++) mem_write8(postinc(A0, 1), test_b(D1));
    movem_load_l(A6 + DATA_SAVED_C_REGS, reglist("d0-d7/a0-a6"));
    RTS();
}
