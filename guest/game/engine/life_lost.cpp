// Life lost and game over. Once the player is lost (countdown 125), the
// object handler pass calls func_104aa4 at the start of every frame while
// countdown runs: at 70 the fade-out starts; at 0 the sound output stops,
// the player's carried-over parameters go back to the plain ones, a life is
// taken, and the game continues (scene 5) or ends (scene 4). A game over on
// the first stage with both counters at the stage-select access values turns
// the stage skip on for the rest of the run.
#include "guest/game/engine/engine.h"
#include "host/log.h"

namespace {

constexpr u32 FADE_OUT_AT = 70;
constexpr u32 CONTINUE_SCENE = 5;
constexpr u32 GAME_OVER_SCENE = 4;

// The access values are the immediates of the two CMPI.W #value,d16(A6) at
// 0x104B18 and 0x104B20 in the module image: data of the disc, read there
// at run time. An instruction of another form (not CMPI.W to d16(A6), or
// another variable) means a module these translations were not made from;
// its check never matches.
constexpr u16 CMPI_W_D16_A6 = 0x0C6E;
struct AccessCheck {
    u32 at;        // the CMPI.W's address
    s32 variable;  // the counter it compares
};
constexpr AccessCheck PAUSES_CHECK = {0x104B18, DATA_PAUSE_COUNT};
constexpr AccessCheck EVENTS_CHECK = {0x104B20, DATA_PLAYER_EVENT_COUNT};

bool s_other_form_logged;

// CMPI.W #value,variable(A6); false (no compare) when the module's
// instruction there has another form.
bool compare_access_value(const AccessCheck& check) {
    if (mem_read16(check.at) != CMPI_W_D16_A6 ||
        mem_read16(check.at + 4) != static_cast<u16>(check.variable)) {
        if (!s_other_form_logged) {
            s_other_form_logged = true;
            log_print(LOG_NORMAL, "life lost: the stage-select check at %06x has another form; the stage skip stays off",
                      check.at);
        }
        return false;
    }
    cmp_w(mem_read16(A6 + check.variable), mem_read16(check.at + 2));
    return true;
}

}  // namespace

// func_104aa4: no register inputs; registers are not kept.
#define FUNC_104AA4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104AA4, 2)  /* countdown - 1; 0 -> 0x104AC0 */ \
    BLOCK(0x104AAA, 2)  /* not 70 -> 0x104B2E */ \
    BLOCK(0x104AB2, 3)  /* the fade-out; return */ \
    BLOCK(0x104AC0, 2)  /* stop the sound output: call slot -9668 */ \
    ENTRY(0x104AC8, 9)  /* the plain player; lives - 1; negative -> 0x104B04 */ \
    BLOCK(0x104AF8, 2)  /* continue: scene 5 at a switch */ \
    BLOCK(0x104B02, 1)  /* return */ \
    BLOCK(0x104B04, 5)  /* game over: scene 4 at a switch; not the first stage -> 0x104B2E */ \
    BLOCK(0x104B18, 2)  /* pause_count not the first access value -> 0x104B2E */ \
    BLOCK(0x104B20, 2)  /* player_event_count not the second -> 0x104B2E */ \
    BLOCK(0x104B28, 1)  /* stage_skip 1 */ \
    BLOCK(0x104B2E, 1)  /* return */
GUEST_FUNCTION(func_104aa4, FUNC_104AA4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104AA4_BLOCKS);
AT(0x104AA4)
    mem_write16(A6 + DATA_COUNTDOWN, sub_w(mem_read16(A6 + DATA_COUNTDOWN), 1));
    if (cc_eq()) GOTO(0x104AC0);
AT(0x104AAA)
    cmp_w(mem_read16(A6 + DATA_COUNTDOWN), FADE_OUT_AT);
    if (cc_ne()) GOTO(0x104B2E);
AT(0x104AB2)
    mem_write32(A6 + DATA_FADE_IN_REQUEST, test_l(0));
    mem_write32(A6 + DATA_FADE_OUT_REQUEST, test_l(2));
    RTS();
AT(0x104AC0)
    D0 = test_l(mem_read32(A6 + DATA_PATHS_AUDIO));
    CALL_FAR(func_11c244, -9668, 0x104AC8);  // its result is not looked at
AT(0x104AC8)
    mem_write16(A6 + DATA_PLAYER_CARRY_22, test_w(8));
    mem_write16(A6 + DATA_PLAYER_CARRY_20, test_w(0));
    mem_write16(A6 + DATA_PLAYER_EXTRA, test_w(0));
    mem_write16(A6 + DATA_PLAYER_CARRY_10, test_w(0));
    mem_write32(A6 + DATA_PLAYER_CARRY_12, test_l(2));
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS + 4, test_l(646));
    mem_write32(A6 + DATA_PLAY_POINTER_BOUNDS, test_l(64));
    mem_write16(A6 + DATA_LIVES, sub_w(mem_read16(A6 + DATA_LIVES), 1));
    if (cc_mi()) GOTO(0x104B04);
AT(0x104AF8)
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(CONTINUE_SCENE));
AT(0x104B02)
    RTS();
AT(0x104B04)
    mem_write8(A6 + DATA_STEP_FLAG, 0xFF);
    mem_write16(A6 + DATA_SCENE, test_w(GAME_OVER_SCENE));
    A0 = STAGE_TABLE;
    cmp_l(A0, mem_read32(A6 + DATA_STAGE_POINTER));
    if (cc_ne()) GOTO(0x104B2E);
AT(0x104B18)
    if (!compare_access_value(PAUSES_CHECK) || cc_ne()) GOTO(0x104B2E);
AT(0x104B20)
    if (!compare_access_value(EVENTS_CHECK) || cc_ne()) GOTO(0x104B2E);
AT(0x104B28)
    mem_write16(A6 + DATA_STAGE_SKIP, test_w(1));
AT(0x104B2E)
    RTS();
}
