// Processes and the scheduler: creating a process from a program module, the
// process calls, blocking and resumption, and the switch from one process to
// the next. The live GuestCpu is always the current process's register set;
// every other process keeps its registers in its Os9Process record.
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/os9/kernel.h"

// ---------------------------------------------------------------------------
// Program-module header fields read at process start
// ---------------------------------------------------------------------------
//
//   +0x30 u32 exec offset           +0x40 u32 initialised-data offset (0 = none)
//   +0x38 u32 data size             +0x44 u32 relocation-table offset (0 = none)
//   +0x3C u32 stack size
constexpr u32 MODULE_EXEC_OFFSET = 0x30;
constexpr u32 MODULE_DATA_SIZE = 0x38;
constexpr u32 MODULE_STACK_SIZE = 0x3C;
constexpr u32 MODULE_IDATA_OFFSET = 0x40;
constexpr u32 MODULE_RELOC_OFFSET = 0x44;

constexpr u32 PROCESS_PRIORITY = 128;       // D2 at start; never used
constexpr u32 PROCESS_SPARE_STACK = 256;    // bytes added to every data area
constexpr u32 STATIC_BIAS = 0x8000;         // A6 = data area + 0x8000

// ---------------------------------------------------------------------------
// Creating processes
// ---------------------------------------------------------------------------

// Builds a process's data area for the module at `module` from the guest
// heap and loads the live GuestCpu with its start registers (time counter and
// deadline keep their values). *extra is the extra memory asked for and
// receives the granted size. Returns the data area's address. No memory is
// fatal ("out of memory creating process").
u32 os9_create_process(u32 module, u32 pid, u32 params, u32 param_size, u32* extra, u32 path_count);

// Copies a module's initialised data into a data area at `data`: the block at
// module + the header's offset is {u32 destination offset, u32 count, bytes}.
// Nothing when the header's offset is 0.
void os9_copy_initialised_data(u32 module, u32 data);

// Applies the relocation table at `table` (guest memory, big-endian u16):
//   list 1: groups {high, count, count x low} up to a group with count 0
//   list 2: the same
// Each (high << 16) + low names the long word at data + that offset, which
// gets the module's address added (list 1) or the data area's (list 2).
void os9_relocate_data(u32 module, u32 data, u32 table);

// The in-use slot holding `pid`, or null.
Os9Process* os9_process_by_pid(u32 pid);

// ---------------------------------------------------------------------------
// Ending the program
// ---------------------------------------------------------------------------

// Ends the host program when process 1 exits: std::exit(status) unless
// replaced. A replacement that returns (tests) leaves process 1 exited and
// blocked for good.
using Os9ProgramExit = void (*)(int status);
extern Os9ProgramExit g_os9_program_exit;

// ---------------------------------------------------------------------------
// Scheduler
// ---------------------------------------------------------------------------

// Blocks the current process in `wait_state` until the scheduler resumes it
// at return_pc. Returns PC_BLOCKED for the call to hand back.
u32 os9_block(u32 wait_state, u32 return_pc);

// Whether a process may continue from its wait (or is simply ready).
bool os9_can_resume(const Os9Process* p);

// Ends the current process's wait: sets its wait results, moves the program
// counter to its resume address and delivers a signal that is now due.
void os9_resume_process();

// The next process after the current one, in slot order round the table,
// that may run; null when none.
Os9Process* os9_next_runnable();

// Makes `target` current: the live registers go into the old current record,
// the target's come out of its record; the time counter and the deadline
// stay the machine's.
void os9_switch_process(Os9Process* target);
