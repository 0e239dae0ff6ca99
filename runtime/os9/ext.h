// Driver extensions: guest code that the game adds to the video driver, run
// by the runtime in nested run loops inside kernel calls; the extension's
// system alarms, fired by the timer service; and guest routines that the
// host runs with registers of its choosing.
//
// There is no real driver in guest memory, so the runtime builds the frame an
// extension expects in low memory (rewritten before every nested run):
//
//   address  content
//   0x2000   0xA000, 0x4E75  end of a nested run (A-line hook 0), then RTS;
//                            every nested run's return address
//   0x2004   0xA001, 0x4E75  the real driver's SetStat (hook 1), then RTS
//   0x2008   0xA002, 0x4E75  the real driver's GetStat (hook 2), then RTS
//   0x2100                   A6: the driver's system globals
//   0x214C   long 0x2300     A6 + 0x4C, the current-process pointer
//   0x2150   long 0x2400     A6 + 0x50, the system-process pointer
//   0x2300                   A4: the "process descriptor"
//   0x2500                   A2: the driver's static storage
//   0x2546   long 0x2004     A2 + 0x46, the real driver's SetStat entry
//   0x254A   long 0x2008     A2 + 0x4A, the real driver's GetStat entry
//   0x2600   70 bytes        A5: the caller's register image (below)
//   0x2800 + 64 x path       A1: the extension's area for that path
//
// Caller register image, big-endian: D0-D7 at +0x00, A0-A7 at +0x20, the
// status word at +0x40, the caller's PC at +0x42. An extension returns its
// results by changing the image; the kernel reloads D0-D7/A0-A6 from it.
//
// Alarm register block (guest memory, at A0 of the F$Alarm that made the
// alarm), big-endian: D0-D7 at +0, A0-A7 at +32 (A7 unused), the status word
// at +64 (only X N Z V C are used), the routine address at +66.
#pragma once

#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

constexpr int EXT_ALARM_MAX = 8;         // system alarm slots
constexpr int EXT_NESTING_MAX = 16;      // nested runs in progress at once
constexpr u32 EXT_FIRST_ALARM_ID = 0x10000;

// The guest time one nested run may take: one second (CHOSEN), far above
// what any extension entry, alarm routine or sprite routine needs (a few
// thousand counts), so that only a routine that never returns meets it.
constexpr s64 EXT_RUN_LIMIT = 4'000'000;

// What a nested run's stop flag holds when the run ends.
constexpr int EXT_RUN_RETURNED = 1;   // the routine returned to 0x2000
constexpr int EXT_RUN_ABANDONED = 2;  // a host routine reached EXT_RUN_LIMIT and was given up

// One system alarm: 32 bytes in the snapshot.
struct ExtAlarm {
    u32 in_use;    // 0 free, 1 taken
    u32 id;        // answered to the F$Alarm that made it; never reused
    u32 block;     // guest address of its register block
    u32 reserved;  // always zero
    s64 period;    // time counts between two runs, at least 1
    s64 due;       // time-counter value of the next run
};

// One nested run in progress.
struct ExtRun {
    int* stop;          // its run loop's stop flag
    u32 entry;          // the routine it runs
    s64 limit;          // the time counter at which it has run too long
    bool for_host;      // a host routine (given up at the limit), else the extension's own (fatal)
};

struct ExtState {
    u32 module;     // guest address of the installed module's header; 0 none
    u32 init;       // entry addresses read from the module's entry table
    u32 setstat;
    u32 getstat;
    u32 terminate;  // recorded and logged, never called
    ExtAlarm alarms[EXT_ALARM_MAX];
    u32 next_alarm_id;  // id of the next system alarm
    // Not in the snapshot: snapshots are taken between host frames only.
    int depth;                     // nested runs in progress
    ExtRun runs[EXT_NESTING_MAX];  // those runs, innermost last
};
extern ExtState g_ext;

// Bytes of the driver-extension snapshot section.
constexpr u64 EXT_SECTION_SIZE = 280;

// Resets the state (nothing installed, no alarms, the first id) and plugs the
// system alarms into the timer service. Part of the kernel's start-up.
void ext_init();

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

// The timer service's step for system alarms: the earliest due time of the
// slots in use (TIME_NEVER when none), and running every due alarm.
s64 ext_next_alarm_time();
void ext_fire_alarms();

// ---------------------------------------------------------------------------
// Services for the host
// ---------------------------------------------------------------------------

// Runs the guest routine at `routine` with D0-D7 = d and A0-A6 = a (A7 =
// 0xA000) to its return, and puts the whole register file back, the time
// counter and the deadline included: only its memory writes remain.
// Returns EXT_RUN_RETURNED, or EXT_RUN_ABANDONED when the routine ran for
// EXT_RUN_LIMIT counts without returning and was given up.
int ext_call_guest_routine(u32 routine, const u32 d[8], const u32 a[7]);

// ---------------------------------------------------------------------------
// The machinery
// ---------------------------------------------------------------------------

// Runs guest code from `entry` in a nested run loop until it returns to
// 0x2000; the caller has set the registers and restores PC afterwards.
// Returns the run's stop flag. The run's deadline is EXT_RUN_LIMIT counts
// on: no process switch or timer event happens inside, but a routine that
// reaches it is fatal ("driver extension routine %06x did not return").
int ext_nested_run(u32 entry);

// The slice of a nested run ended (the scheduler's slice end while
// ext_in_call): the innermost run has reached its limit, which is fatal for
// the extension's own routines and gives up a host routine.
void ext_nested_slice_end();

// Write the low-memory frame and the caller's register image.
void ext_write_stubs();
void ext_write_caller_image();

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// The driver-extension section of a snapshot (EXT_SECTION_SIZE bytes, little-
// endian): the installed module, the four entries, the eight alarm slots and
// the next alarm id. A loaded section is checked before it takes effect.
void ext_serialize(SerialStream* s);
