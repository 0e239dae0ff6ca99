// The result tail of the OS-9 service bindings (0x11F0E0-0x11F0F1): the
// carry test, the error path that stores errno and returns -1, and the
// return that restores the registers of binding_enter. func_11e75e and
// func_11e78e own it; every binding that branches into it carries a copy.
#pragma once

#include "guest/bindings/binding_frame.h"

// 0x11F0E0, func_11e75e: return D0, or fail when the carry is set
#define TAIL_11F0E0 (0x11F0E0, 1, ENTRY, GIVEN, \
    if (cc_cc()) GOTO(0x11F0EE);)

// 0x11F0E2, func_11e75e: errno := D1, D0 := -1
#define TAIL_11F0E2 (0x11F0E2, 3, ENTRY, GIVEN, \
    binding_fail();                             \
    GOTO(0x11F0EE);)

// 0x11F0EA, func_11e78e: fail when the carry is set (backward), else
#define TAIL_11F0EA (0x11F0EA, 1, ENTRY, GIVEN, \
    if (cc_cs()) LOOP(0x11F0E2);)

// 0x11F0EC, func_11e78e: D0 := 0
#define TAIL_11F0EC (0x11F0EC, 1, ENTRY, GIVEN, \
    D0 = test_l(0);                             \
    GOTO(0x11F0EE);)

// 0x11F0EE, func_11e75e: restore D1, D2, A0; unlink; return
#define TAIL_11F0EE (0x11F0EE, 3, ENTRY, GIVEN, \
    binding_leave();                            \
    RTS();)
