// The OS-9 kernel as the rest of the machine sees it: the system-call entry,
// the user-trap entry, the scheduler's two entry points from the run loop and
// the few queries other components make.
#pragma once

#include "runtime/cpu/types.h"

// TRAP #0: OS-9 function `code`, called from the word behind the code word.
// Returns the next guest address (return_address when the call completed,
// PC_BLOCKED when the process blocked, or a signal handler's address).
u32 os9_syscall(u16 code, u32 return_address);

// TRAP #1-#15 with its function code word.
u32 os9_trap_handler(int trap, u16 code, u32 return_address);

// Run loop: the current process is blocked (PC is PC_BLOCKED).
void os9_blocked();
// Run loop: guest code stopped at the deadline.
void os9_slice_expired();

// The main module's data-area pointer (its A6), 0 before it is started.
u32 os9_main_static();

// Guest RAM in use: 0x140000, or the heap top when that is higher.
u32 os9_ram_extent();
