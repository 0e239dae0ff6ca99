// The engine screens' scene setters: the end of the letter entry (scene 14,
// mode request 6), the bare switch to scene 15 and the timed screen's frame
// (the high-score table's), which waits for a button or its timer, fades out
// and switches to scene 6 with mode request 8. A scene switch is the top
// byte of step_flag set (ST).
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 AFTER_ENTRY_SCENE = 14, AFTER_ENTRY_MODE = 6;
constexpr u32 BARE_SCENE = 15;
constexpr u32 AFTER_TIMED_SCENE = 6, AFTER_TIMED_MODE = 8;

// The letter entry's End action (func_10392c), which the timed screen
// reaches by a branch back: countdown 70, the fade-out, the timer at 0xFFFF.
constexpr u32 ENTRY_END = 0x103A32;

void mark_scene_switch() { mem_write8(A6 + DATA_STEP_FLAG, 0xFF); }

}  // namespace

// func_10379e: the letter entry is over (the frame has counted its countdown
// out and cleared the planes).
#define FUNC_10379E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10379E, 4) /* switch; scene 14, mode request 6; return */
GUEST_FUNCTION(func_10379e, FUNC_10379E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10379E_BLOCKS);
AT(0x10379E)
    mark_scene_switch();
    mem_write16(A6 + DATA_SCENE, test_w(AFTER_ENTRY_SCENE));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(AFTER_ENTRY_MODE));
    RTS();
}

// func_103c88: scene 15 with a scene switch, nothing else.
#define FUNC_103C88_BLOCKS(ENTRY, BLOCK) ENTRY(0x103C88, 3) /* scene 15; switch; return */
GUEST_FUNCTION(func_103c88, FUNC_103C88_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103C88_BLOCKS);
AT(0x103C88)
    mem_write16(A6 + DATA_SCENE, test_w(BARE_SCENE));
    mark_scene_switch();
    RTS();
}

// func_103f32: the timed screen's frame. Showing (fade_in_request set):
// screen_timer down and a flip; the timer found at 0 or a button down runs
// the End action. Ending: countdown down; at 0 the planes are cleared and
// scene 6 follows with mode request 8 (no flip in that frame); before that
// the frame goes on as a showing one, so a held button puts countdown back
// to 70.
#define FUNC_103F32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103F32, 2)  /* showing -> 0x103F56 */ \
    BLOCK(0x103F38, 2)  /* countdown -= 1; not 0 -> 0x103F56 */ \
    BLOCK(0x103F3E, 1)  /* clear the planes */ \
    ENTRY(0x103F42, 4)  /* switch; scene 6, mode request 8; return */ \
    BLOCK(0x103F56, 2)  /* screen_timer 0 -> the End action */ \
    BLOCK(0x103F5E, 2)  /* screen_timer -= 1; flip */ \
    ENTRY(0x103F66, 3)  /* a button down -> the End action */ \
    BLOCK(0x103F72, 1)  /* return */
GUEST_FUNCTION(func_103f32, FUNC_103F32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103F32_BLOCKS);
AT(0x103F32)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_ne()) GOTO(0x103F56);
AT(0x103F38)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
    if (cc_ne()) GOTO(0x103F56);
AT(0x103F3E)
    CALL(func_103c94, 0x103F42);
AT(0x103F42)
    mark_scene_switch();
    mem_write16(A6 + DATA_SCENE, test_w(AFTER_TIMED_SCENE));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(AFTER_TIMED_MODE));
    RTS();
AT(0x103F56)
    test_w(mem_read16(A6 + DATA_SCREEN_TIMER));
    if (cc_eq()) LOOP_OUT(ENTRY_END);
AT(0x103F5E)
    mem_write16(A6 + DATA_SCREEN_TIMER, sub_w(mem_read16(A6 + DATA_SCREEN_TIMER), 1));
    CALL(func_1030ec, 0x103F66);
AT(0x103F66)
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
    if (cc_ne()) LOOP_OUT(ENTRY_END);
AT(0x103F72)
    RTS();
}
