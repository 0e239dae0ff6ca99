// Signals: the per-process queue, delivery to the F$Icpt handler with a
// context kept in the kernel's process record, and F$RTE.
//
// A signal is queued for a process (os9_queue_signal, os9.h), which also
// ends any wait of that process, and is delivered only at the delivery
// points: a slice end, the resumption of a blocked process, and the end of
// the calls that can make one deliverable (F$Send, F$Sleep, F$SigMask, and a
// successful I$SetStt on a CD-file, audio or driver-extension path), which
// use os9_signal_check (syscall.h).
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/os9/kernel.h"

// Bytes a delivery moves A7 down, so the handler starts below the
// interrupted code's stack.
constexpr u32 SIGNAL_STACK_GAP = 80;

// Whether the current process can take a signal now: a queued signal, mask
// 0, a handler, no driver-extension call running, and not blocked.
bool os9_signal_deliverable();

// Delivers the oldest queued signal of the current process when it is
// deliverable: the registers go into a new context, the handler runs with
// D1 = the signal. True when it did; the program counter then is the
// handler's. A 17th nested context is fatal ("signal context overflow").
bool os9_deliver_signal();
