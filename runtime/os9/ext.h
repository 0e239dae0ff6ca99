// Driver extensions: the A-line stubs of the low-memory frame that the
// interpreter turns into native calls.
#pragma once

#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// A-line hooks
// ---------------------------------------------------------------------------

// The A-line words of the stubs: 0xA000 ends a nested run, 0xA001 and 0xA002
// call the real driver's SetStat and GetStat.
constexpr int EXT_HOOK_END_OF_CALL = 0;
constexpr int EXT_HOOK_SETSTAT = 1;
constexpr int EXT_HOOK_GETSTAT = 2;

// Called by the interpreter for every A-line word: `hook` is the word's low
// 12 bits, `next` the address behind it. Returns the address at which
// execution continues (`next`, or PC_EXT_DONE when a nested run ends).
u32 ext_aline_hook(int hook, u32 next);

// ---------------------------------------------------------------------------
// Services for the kernel
// ---------------------------------------------------------------------------

// True while a driver-extension call runs: the kernel then neither switches
// processes nor delivers signals, and F$Alarm goes to ext_sys_alarm.
bool ext_in_call();

// I$SetStt 0x5A on a video or pointer path: installs the driver extension
// module named at `name_address`. 0 or an OS-9 error number.
int ext_install(u32 name_address, int path);

// Whether an installed extension serves the status function `code` (D2.w);
// its entries then take I$GetStt and I$SetStt on video and pointer paths.
bool ext_handles_code(u16 code);

// Runs the extension's SetStat or GetStat entry for a status call on `path`.
// 0 or the error number the extension returned.
constexpr int EXT_SETSTAT = 0;
constexpr int EXT_GETSTAT = 1;
int ext_call_entry(int path, int which);

// F$Alarm issued inside a driver-extension call (a system alarm). Returns the
// address at which the caller continues.
u32 ext_sys_alarm(u32 return_pc);

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// The driver-extension section of a snapshot.
void ext_serialize(SerialStream* s);
