// The menu screens' scene setters: the exit screen, which ends the program,
// and the timed picture screen with its waiting handler. A scene switch is
// the top byte of step_flag set (ST) with a scene and a mode request.
#include "guest/game/screens/screens.h"

namespace {

constexpr u32 EXIT_SCENE = 21, TIMED_SCENE = 2, AFTER_TIMED_SCENE = 11, WAITING_SCENE = 12;
constexpr u32 EXIT_FRAMES = 1000;
constexpr u32 FADE_FRAMES = 70;
constexpr u32 TIMED_FRAMES = 3000;
constexpr u32 TIMED_MODE = 4, AFTER_TIMED_MODE = 5;

// ST on the top byte of step_flag: a scene switch (no flags).
void mark_scene_switch() { mem_write8(A6 + DATA_STEP_FLAG, 0xFF); }

// D0 := pointer_buttons; D0.W AND 3 (Z: no button down).
void read_buttons() {
    D0 = test_l(mem_read32(A6 + DATA_POINTER_STATUS));
    set_w(D0, test_w(D0 & 3));
}

}  // namespace

// func_102724: the exit screen: scene 21, a fade-in, the planes cleared,
// ExitText in the small font at line 25, byte 32; the printer's RTS ends
// the handler.
#define FUNC_102724_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x102724, 4)  /* scene 21; fade in; clear the planes */ \
    ENTRY(0x10273A, 7)  /* exit_timer := 1000; A0, A2, A5; on in the printer */
GUEST_FUNCTION(func_102724, FUNC_102724_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_102724_BLOCKS);
AT(0x102724)
    mem_write16(A6 + DATA_SCENE, test_w(EXIT_SCENE));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    CALL(func_104b30, 0x10273A);
AT(0x10273A)
    mem_write16(A6 + DATA_EXIT_TIMER, test_w(EXIT_FRAMES));
    A0 = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + MENU_FONT;
    A2 = EXIT_TEXT;
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + 25 * PLANE_LINE + 32;
    LOOP_OUT(0x10239A);
}

// func_10275c: the exit screen's frame: at the 1000th frame or with a
// pointer button down, on into the top level's quit, which ends the game
// (its RTS returns to the scene dispatch).
#define FUNC_10275C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10275C, 2)  /* exit_timer -= 1; not 0 -> 0x102766 */ \
    ENTRY(0x102762, 1)  /* quit */ \
    ENTRY(0x102766, 3)  /* a button down -> 0x102762 */ \
    ENTRY(0x102770, 1)  /* return */
GUEST_FUNCTION(func_10275c, FUNC_10275C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10275C_BLOCKS);
AT(0x10275C)
    mem_write16(A6 + DATA_EXIT_TIMER, sub_w(mem_read16(A6 + DATA_EXIT_TIMER), 1));
    if (cc_ne()) GOTO(0x102766);
AT(0x102762)
    LOOP_OUT(0x10186E);
AT(0x102766)
    read_buttons();
    if (cc_ne()) LOOP(0x102762);
AT(0x102770)
    RTS();
}

// func_103274: the timed screen's frame. Waiting (fade_in_request set):
// screen_timer down, or a button down, starts the fade-out (countdown 70).
// Fading out: at the countdown's end the planes are cleared and scene 11
// follows with mode request 5. Either way a nonzero countdown counts down.
#define FUNC_103274_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103274, 2)  /* waiting -> 0x1032A4 */ \
    BLOCK(0x10327C, 2)  /* countdown -= 1; not 0 -> 0x1032A2 */ \
    BLOCK(0x103282, 1)  /* clear the planes */ \
    ENTRY(0x103286, 3)  /* the switch to scene 11, mode 5 */ \
    ENTRY(0x103298, 2)  /* countdown 0 -> 0x1032A2 */ \
    BLOCK(0x10329E, 1)  /* countdown -= 1 */ \
    BLOCK(0x1032A2, 1)  /* return */ \
    BLOCK(0x1032A4, 2)  /* screen_timer -= 1; 0 -> 0x1032B6 */ \
    BLOCK(0x1032AA, 3)  /* no button down -> 0x103298 */ \
    BLOCK(0x1032B6, 4)  /* the fade-out: countdown 70 -> 0x103298 */
GUEST_FUNCTION(func_103274, FUNC_103274_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103274_BLOCKS);
AT(0x103274)
    test_l(mem_read32(A6 + DATA_FADE_IN_REQUEST));
    if (cc_ne()) GOTO(0x1032A4);
AT(0x10327C)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
    if (cc_ne()) GOTO(0x1032A2);
AT(0x103282)
    CALL(func_1033a0, 0x103286);
AT(0x103286)
    mark_scene_switch();
    mem_write16(A6 + DATA_SCENE, test_w(AFTER_TIMED_SCENE));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(AFTER_TIMED_MODE));
AT(0x103298)
    test_w(mem_read16(A6 + DATA_COUNTDOWN));
    if (cc_eq()) GOTO(0x1032A2);
AT(0x10329E)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
AT(0x1032A2)
    RTS();
AT(0x1032A4)
    mem_write16(A6 + DATA_SCREEN_TIMER, sub_w(mem_read16(A6 + DATA_SCREEN_TIMER), 1));
    if (cc_eq()) GOTO(0x1032B6);
AT(0x1032AA)
    read_buttons();
    if (cc_eq()) LOOP(0x103298);
AT(0x1032B6)
    mem_write16(A6 + DATA_COUNTDOWN, test_w(FADE_FRAMES));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(2));
    LOOP(0x103298);
}

// func_10334e: scene 12 with a scene switch, the sound following the fade,
// and the longest wait for a following timed screen.
#define FUNC_10334E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10334E, 5) /* scene 12; switch; sound follows; 0xFFFF frames */
GUEST_FUNCTION(func_10334e, FUNC_10334E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10334E_BLOCKS);
AT(0x10334E)
    mem_write16(A6 + DATA_SCENE, test_w(WAITING_SCENE));
    mark_scene_switch();
    mem_write16(A6 + DATA_MUSIC_FADE, test_w(1));
    mem_write16(A6 + DATA_SCREEN_TIMER, test_w(0xFFFF));
    RTS();
}

// func_103366: the timed screen: the planes cleared, scene 2, the picture
// and caption, a fade-in, mode request 4 with a scene switch, countdown 70
// and 3000 frames of waiting.
#define FUNC_103366_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103366, 1)  /* clear the planes */ \
    ENTRY(0x103368, 2)  /* scene 2; the picture */ \
    ENTRY(0x103372, 9)  /* fade in, mode 4, switch; countdown 70, screen_timer 3000 */
GUEST_FUNCTION(func_103366, FUNC_103366_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103366_BLOCKS);
AT(0x103366)
    CALL(func_1033a0, 0x103368);
AT(0x103368)
    mem_write16(A6 + DATA_SCENE, test_w(TIMED_SCENE));
    CALL(func_1032da, 0x103372);
AT(0x103372)
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(2));
    mem_write32(A6 + DATA_TABLE_HOLD, test_l(0));
    mark_scene_switch();
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(TIMED_MODE));
    A1 = mem_read32(A6 + DATA_GRAPHICS_BUFFER);
    mem_write16(A6 + DATA_COUNTDOWN, test_w(FADE_FRAMES));
    mem_write16(A6 + DATA_SCREEN_TIMER, test_w(TIMED_FRAMES));
    RTS();
}
