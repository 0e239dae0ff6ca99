// The system-call table and the register convention shared by every call.
//
// os9_syscall dispatches a function code through OS9_CALL_TABLE, one row per
// implemented call, expanded at compile time into OS9_CALL_SLOTS plain
// function pointers indexed by code. Each family of calls defines its
// handlers in its own file (memory.cpp, nvram.cpp, ...); the handlers of the
// families still to come are defined in pending.cpp, where each answers like
// an unknown code until its family replaces it.
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/os9/errors.h"

// A call's body: code is the function code, return_pc the guest address
// behind the code word. Returns the next guest address (see os9_syscall).
using Os9CallHandler = u32 (*)(u16 code, u32 return_pc);

struct Os9CallRow {
    u16 code;                // function code
    const char* name;        // OS-9 name of the call
    Os9CallHandler handler;  // its body
};

// Codes 0x00-0x8F can be implemented; everything above is unknown.
constexpr u32 OS9_CALL_SLOTS = 0x90;

// Name limits of os9_copy_name's callers (bytes of the buffer, NUL included).
constexpr int MODULE_NAME_BUF = 64;   // F$Link, F$Load, F$Fork, F$TLink
constexpr int PATH_NAME_BUF = 128;    // I$Open, I$Create, I$ChgDir, I$Delete
constexpr int EVENT_NAME_BUF = 32;    // event names

// ---------------------------------------------------------------------------
// Register convention
// ---------------------------------------------------------------------------

// Success: C = 0; the call has written its result registers.
void os9_ok();
// Error: C = 1 and the error number in the low 16 bits of D1 only.
void os9_fail(u16 error);
// The address of the first byte at or after `address` that is 0x20 or less
// (unsigned): where A0 ends after "A0 past the name".
u32 os9_skip_name(u32 address);

// The check after a call that can make a queued signal deliverable: C = 0,
// and when the current process can take a signal now (os9_signal_deliverable)
// it is delivered at return_pc and the handler's address returned; otherwise
// return_pc.
u32 os9_signal_check(u32 return_pc);

// An unknown or not yet served code: logged once per low byte of the code,
// answered with E$UnkSvc. Returns return_pc.
u32 os9_unimplemented(u16 code, u32 return_pc);

// ---------------------------------------------------------------------------
// Call handlers by family
// ---------------------------------------------------------------------------

// Complete in syscall.cpp.
u32 os9_f_unlink(u16 code, u32 return_pc);   // 0x02
u32 os9_f_mem(u16 code, u32 return_pc);      // 0x07
u32 os9_f_id(u16 code, u32 return_pc);       // 0x0C
u32 os9_f_sprior(u16 code, u32 return_pc);   // 0x0D
u32 os9_f_unload(u16 code, u32 return_pc);   // 0x1D

// Guest memory pool (memory.cpp).
u32 os9_f_srqmem(u16 code, u32 return_pc);   // 0x28
u32 os9_f_srtmem(u16 code, u32 return_pc);   // 0x29
u32 os9_f_srqcmem(u16 code, u32 return_pc);  // 0x5C

// NVRAM files (nvram.cpp).
u32 os9_i_delete(u16 code, u32 return_pc);   // 0x87

// Processes (process.cpp).
u32 os9_f_fork(u16 code, u32 return_pc);     // 0x03
u32 os9_f_wait(u16 code, u32 return_pc);     // 0x04
u32 os9_f_chain(u16 code, u32 return_pc);    // 0x05
u32 os9_f_exit(u16 code, u32 return_pc);     // 0x06
u32 os9_f_sleep(u16 code, u32 return_pc);    // 0x0A

// Signals (signals.cpp).
u32 os9_f_send(u16 code, u32 return_pc);     // 0x08
u32 os9_f_icpt(u16 code, u32 return_pc);     // 0x09
u32 os9_f_rte(u16 code, u32 return_pc);      // 0x1E
u32 os9_f_sigmask(u16 code, u32 return_pc);  // 0x57

// Events (events.cpp).
u32 os9_event(u16 code, u32 return_pc);      // 0x53

// Time and alarms (time_calls.cpp).
u32 os9_f_time(u16 code, u32 return_pc);     // 0x15
u32 os9_f_setsys(u16 code, u32 return_pc);   // 0x27
u32 os9_f_alarm(u16 code, u32 return_pc);    // 0x56

// Modules (modules.cpp) and user traps (traps.cpp).
u32 os9_f_link(u16 code, u32 return_pc);     // 0x00
u32 os9_f_load(u16 code, u32 return_pc);     // 0x01
u32 os9_f_tlink(u16 code, u32 return_pc);    // 0x21

// Paths.
u32 os9_i_dup(u16 code, u32 return_pc);      // 0x82
u32 os9_i_create(u16 code, u32 return_pc);   // 0x83
u32 os9_i_open(u16 code, u32 return_pc);     // 0x84
u32 os9_i_chgdir(u16 code, u32 return_pc);   // 0x86
u32 os9_i_seek(u16 code, u32 return_pc);     // 0x88
u32 os9_i_read(u16 code, u32 return_pc);     // 0x89
u32 os9_i_write(u16 code, u32 return_pc);    // 0x8A
u32 os9_i_readln(u16 code, u32 return_pc);   // 0x8B
u32 os9_i_writln(u16 code, u32 return_pc);   // 0x8C
u32 os9_i_getstt(u16 code, u32 return_pc);   // 0x8D
u32 os9_i_setstt(u16 code, u32 return_pc);   // 0x8E
u32 os9_i_close(u16 code, u32 return_pc);    // 0x8F

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

// Every implemented call, in code order.
extern const Os9CallRow OS9_CALL_TABLE[];
extern const u32 OS9_CALL_TABLE_ROWS;

// The handler of `code`; os9_unimplemented for every code without a row.
Os9CallHandler os9_call_handler(u16 code);
