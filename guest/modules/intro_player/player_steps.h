// Steps that the intro player's own routines (the playback sequence, its
// set-ups, signal handler, fades, play records and directory lookup) share:
// their frame, their statics and frame cells, the pushing of C arguments,
// and the addresses of the library routines they call that have no
// translation here (CALL_PTR: the run loop finds whatever serves them).
#pragma once

#include <initializer_list>

#include "guest/clib/library_frame.h"
#include "guest/modules/intro_player/intro_data_area.h"

// Library routines of the module called by address.
constexpr u32 INTRO_SS_PLAY = 0xE16F4;    // SS_Play (path, block)
constexpr u32 INTRO_SS_ABORT = 0xE1700;   // SS_Abort (path)
constexpr u32 INTRO_SS_POS = 0xE17FC;     // SS_Pos (path): the position
constexpr u32 INTRO_STRCMP = 0xE1A00;     // strcmp (s1, s2)
constexpr u32 INTRO_MEMSET = 0xE2504;     // memset (address, value; count)
constexpr u32 INTRO_MULTIPLY = 0xE25BA;   // D0 x D1: low long in D0
constexpr u32 INTRO_OPEN = 0xE2750;       // open (name, mode): the path or -1
constexpr u32 INTRO_CLOSE = 0xE2766;      // close (path)
constexpr u32 INTRO_LSEEK = 0xE28B4;      // lseek (path, offset; origin)
constexpr u32 INTRO_SLEEP = 0xE2940;      // sleep (D0 << 8 | bit 31 ticks), into tsleep
constexpr u32 INTRO_TSLEEP = 0xE2946;     // tsleep (ticks; 0 until a signal)

// LINK A5,#0; MOVEM.L saved,-(A7); D0 := -room for the stack check (the
// caller then calls func_0e0170).
inline void player_enter(u16 saved, u32 room) {
    library_enter(saved);
    D0 = test_l(0u - room);
}

// MOVE.L value,-(A7) for each C argument from the last to the third: the
// third lies next to the return address.
inline void push_arguments(std::initializer_list<u32> third_onward) {
    for (auto it = third_onward.end(); it != third_onward.begin();) push32(test_l(*--it));
}

// A static of the player's data area (A6 + displacement).
inline u32 intro_static(s32 from_a6) { return mem_read32(A6 + static_cast<u32>(from_a6)); }
inline void set_intro_static(s32 from_a6, u32 value) { mem_write32(A6 + static_cast<u32>(from_a6), test_l(value)); }
// TST.L of a static: one read, the flags for the branch.
inline void test_static(s32 from_a6) { test_l(intro_static(from_a6)); }
