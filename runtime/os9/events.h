// OS-9 events: named 32-bit counters in the kernel's event table that
// processes wait on and change through F$Event, and the kernel's own
// `line_event`, set once per video field (os9_line_event_set, os9.h).
//
// A wait that cannot be satisfied at once blocks the caller in WAIT_EVENT
// with the awaited id and value range; the scheduler resumes it once the
// value lies in the range, the event is gone, a pulse came or a signal was
// sent (scheduler.cpp).
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/os9/kernel.h"

// F$Event functions: D1 bits 0-14 (bit 15 is Ev$Pulse's all-waiters flag).
constexpr u32 EV_LINK = 0;    // A0 name -> D0 id, A0 past the name
constexpr u32 EV_UNLNK = 1;   // D0 id
constexpr u32 EV_CREAT = 2;   // A0 name or 0, D0 value, D2.w wait inc, D3.w signal inc -> D0 id
constexpr u32 EV_DELET = 3;   // A0 name -> A0 past the name
constexpr u32 EV_WAIT = 4;    // D0 id, D2 minimum, D3 maximum -> D1 value
constexpr u32 EV_WAITR = 5;   // D0 id, D2 and D3 relative to the value -> D1 value, D2 D3 absolute
constexpr u32 EV_READ = 6;    // D0 id -> D1 value
constexpr u32 EV_INFO = 7;    // D0.w index, A0 18-byte buffer -> D0 index reported
constexpr u32 EV_SIGNL = 8;   // D0 id
constexpr u32 EV_PULSE = 9;   // D0 id, D2 value, D1 bit 15 all waiters
constexpr u32 EV_SET = 10;    // D0 id, D2 value -> D1 old value
constexpr u32 EV_SETR = 11;   // D0 id, D2 amount -> D1 old value
constexpr u32 EV_FUNCTION_MASK = 0x7FFF;
constexpr u32 EV_PULSE_ALL = 0x8000;

// The in-use event with that id, or null.
Os9Event* os9_event_by_id(u32 id);

// The in-use event with that non-empty name, compared ignoring case, or
// null. An empty name finds nothing.
Os9Event* os9_event_by_name(const char* name);
