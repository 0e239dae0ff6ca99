// The OS-9 kernel as the rest of the machine sees it: the system-call entry,
// the user-trap entry, the scheduler's two entry points from the run loop and
// the few queries other components make.
#pragma once

#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// Entries from guest code and the run loop
// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------
// Start-up and snapshot
// ---------------------------------------------------------------------------

// Puts the kernel into its initial state: the guest heap, process 1 current,
// paths 0-2 console, the `csd` NVRAM file (written to the saves folder, which
// must exist) and `line_event`. Touches neither guest memory nor the time.
void os9_init();

// The kernel section of a snapshot: the whole kernel block. A loaded block
// is checked before it replaces the live one; a damaged block sets the
// stream's error flag and leaves the kernel as it was.
void os9_serialize(SerialStream* s);

// ---------------------------------------------------------------------------
// Queries and services for other components
// ---------------------------------------------------------------------------

// The pid of the current process; 1 when there is none.
u32 os9_current_pid();

// The main module's data-area pointer (its A6), 0 before it is started.
u32 os9_main_static();

// Copies a name out of guest memory into buf (len bytes): at most len - 1
// bytes, stopping before NUL, LF, CR or space; always NUL-terminated.
void os9_copy_name(u32 guest_address, char* buf, int len);

// Signals: queues `signal` for the process `pid` and ends any wait of it.
// Nothing happens for an unknown or exited pid; without a handler, or with
// 64 signals queued, the number is dropped but the wake-up still counts.
// Delivery waits for the next delivery point.
void os9_queue_signal(u32 pid, u32 signal);

// Events: the video field's mark on `line_event`: its value becomes 1 when it
// is below 1, so a waiter on [1, 1] is released at most once per field.
void os9_line_event_set();

// Guest RAM in use: 0x140000, or the heap top when that is higher.
u32 os9_ram_extent();

// Whether `address` lies in guest memory the kernel has handed out: a module
// in the module directory, or a guest heap block that is not free (data
// areas, stacks, loaded files, F$SRqMem blocks).
bool os9_mem_handed_out(u32 address);

// Guest heap: a zero-filled block of size rounded up to 16 (at least 16),
// the rounded size stored in *granted when given; 0 when nothing fits.
u32 os9_mem_alloc(u32 size, u32* granted);
// Returns a block to the guest heap. A block that was not handed out (outside
// the heap, misaligned or overlapping free memory) is logged and ignored.
void os9_mem_free(u32 address, u32 size);
