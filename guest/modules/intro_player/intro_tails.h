// The result tail of the intro player's OS-9 bindings (0xE2C74-0xE2C8B,
// behind the code of func_0e2c54, which owns it): the carry test, the error
// path that stores errno and returns -1, the path that returns 0, and the
// return that restores the registers of binding_enter. Every binding that
// branches into it carries a copy. The same code as the main module's tail
// at 0x11F0E0, with the intro's errno.
#pragma once

#include "guest/bindings/binding_steps.h"
#include "guest/guest_tail.h"
#include "guest/modules/intro_player/intro_data_area.h"

// 0x0E2C74, func_0e2c54: return D0, or fail when the carry is set
#define TAIL_0E2C74 (0x0E2C74, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x0E2C82);)

// 0x0E2C76, func_0e2c54: errno := D1, D0 := -1
#define TAIL_0E2C76 (0x0E2C76, 3, ENTRY, GIVEN, \
    intro_binding_fail();                       \
    GOTO(0x0E2C82);)

// 0x0E2C7E, func_0e2c54: fail when the carry is set (backward), else
#define TAIL_0E2C7E (0x0E2C7E, 1, ENTRY, GIVEN, \
    if (cc_cs()) LOOP(0x0E2C76);)

// 0x0E2C80, func_0e2c54: D0 := 0
#define TAIL_0E2C80 (0x0E2C80, 1, ENTRY, GIVEN, \
    D0 = test_l(0);                             \
    GOTO(0x0E2C82);)

// 0x0E2C82, func_0e2c54: restore D1, D2, A0; unlink; return
#define TAIL_0E2C82 (0x0E2C82, 3, ENTRY, GIVEN, \
    binding_leave();                            \
    RTS();)
