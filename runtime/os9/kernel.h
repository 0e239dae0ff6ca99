// The kernel's whole state: one fixed-size record, KernelBlock.
//
// Every table the kernel keeps (the guest heap's free list, processes,
// alarms, the timer schedule, paths, NVRAM files, the module directory, the
// user-trap handlers and events) lives inside this one block, with fixed-size
// tables and slot indices only, never host pointers. A snapshot of the kernel
// is therefore the block's bytes, and a load replaces it whole. The records
// are laid out exactly as the snapshot stores them; the offsets are checked
// below.
#pragma once

#include <cstddef>

#include "runtime/cpu/ascii.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// Table limits
// ---------------------------------------------------------------------------

constexpr u32 HEAP_FREE_MAX = 512;       // free-list entries
constexpr u32 PROCESS_MAX = 8;           // process slots
constexpr u32 SIGNAL_QUEUE_MAX = 64;     // queued signals per process
constexpr u32 SIGNAL_CONTEXT_MAX = 16;   // nested signal contexts per process
constexpr u32 ALARM_MAX = 16;            // F$Alarm alarms
constexpr u32 PATH_COUNT = 32;       // paths; 0-2 are the console
constexpr u32 PATH_NAME_SIZE = 128;      // path name buffer (127 characters and NUL)
constexpr u32 NVR_FILE_MAX = 8;          // NVRAM files held in memory
constexpr u32 NVR_NAME_SIZE = 32;        // NVRAM file name buffer (31 characters and NUL)
constexpr u32 NVR_DATA_SIZE = 8192;      // bytes per NVRAM file
constexpr u32 MODULE_MAX = 16;           // module-directory entries
constexpr u32 MODULE_NAME_SIZE = 32;     // module name buffer
constexpr u32 TRAP_MAX = 16;             // trap table entries (1-15 used)
constexpr u32 EVENT_MAX = 32;            // events
constexpr u32 EVENT_NAME_SIZE = 32;      // event name buffer
constexpr u32 CD_HANDLE_MAX = 16;        // open CD files (handles 0-15)

// The guest heap: 0x140000 up to the last megabyte of guest memory.
constexpr u32 HEAP_START = GUEST_HEAP_BASE;
constexpr u32 HEAP_END = GUEST_HEAP_BASE + GUEST_HEAP_SIZE;  // 0xF00000, exclusive

// ---------------------------------------------------------------------------
// Record values
// ---------------------------------------------------------------------------

// Os9Process::wait_state
constexpr u32 WAIT_NONE = 0;     // ready or running
constexpr u32 WAIT_SLEEP = 1;    // F$Sleep
constexpr u32 WAIT_CHILD = 2;    // F$Wait
constexpr u32 WAIT_EVENT = 3;    // Ev$Wait, Ev$WaitR
constexpr u32 WAIT_EXITED = 4;   // F$Exit, never runs again

// PathDesc::type
constexpr u32 PATH_FREE = 0;
constexpr u32 PATH_CONSOLE = 1;
constexpr u32 PATH_CD = 2;        // a disc file, through the CD file manager
constexpr u32 PATH_NVR = 3;       // the /nvr device, with or without a file
constexpr u32 PATH_VIDEO = 4;
constexpr u32 PATH_POINTER = 5;
constexpr u32 PATH_AUDIO = 6;
constexpr u32 PATH_NULL = 7;
constexpr u32 PATH_KEYBOARD = 8;
constexpr u32 PATH_TYPE_LAST = PATH_KEYBOARD;

// PathDesc::nvr_index of the /nvr device itself (no file).
constexpr s32 NVR_DEVICE = -1;

// Ids the kernel hands out first.
constexpr u32 FIRST_CHILD_PID = 2;
constexpr u32 FIRST_ALARM_ID = 1;
constexpr u32 FIRST_EVENT_ID = 0x10001;  // taken by line_event

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// Registers saved when a signal is delivered; F$RTE restores them.
struct SignalContext {
    u32 d[8];      // D0-D7 at delivery
    u32 a[8];      // A0-A7 at delivery
    u32 pc;        // the interrupted guest address
    u8 ccr;        // X << 4 | N << 3 | Z << 2 | V << 1 | C
    u8 sr_sys;     // status register system byte
    u8 pad[2];     // always zero
};
static_assert(sizeof(SignalContext) == 72);

struct Os9Process {
    u32 in_use;                                   // 1 while the slot holds a process (also exited, until collected)
    u32 pid;                                      // process id, from 1
    u32 parent;                                   // parent's pid; 0 for process 1
    u32 signal_queue[SIGNAL_QUEUE_MAX];           // queued signal numbers, oldest first
    u32 queued_count;                             // entries in signal_queue
    u32 signal_handler;                           // F$Icpt handler address; 0 = none
    u32 handler_a6;                               // A6 for the handler
    u32 signal_mask;                              // 0 = signals deliverable; raised while a handler runs
    SignalContext contexts[SIGNAL_CONTEXT_MAX];   // contexts saved at delivery
    u32 context_count;                            // contexts in use
    GuestCpu regs;                                // saved registers while not current
    u32 wait_state;                               // WAIT_*
    u32 resume_address;                           // where the process continues after its wait
    s64 wake_time;                                // counter value that ends a sleep; INT64_MAX for none
    u32 event_id;                                 // event waited for (WAIT_EVENT)
    s32 event_min;                                // lower bound of the awaited value range
    s32 event_max;                                // upper bound of the awaited value range
    u32 wake_pending;                             // a signal was sent: any wait ends
    u32 pulse_flag;                               // Ev$Pulse marked this waiter
    u32 pulse_value;                              // the value Ev$Pulse carried
    u32 exited;                                   // 1 after F$Exit
    u32 exit_status;                              // low 16 bits of D1 at F$Exit
};
static_assert(sizeof(Os9Process) == 1592);
static_assert(offsetof(Os9Process, contexts) == 284 && offsetof(Os9Process, regs) == 1440 &&
              offsetof(Os9Process, wake_time) == 1552);

struct Os9Alarm {
    u32 in_use;    // 1 while the alarm is set
    u32 pid;       // owner; its signal goes there
    u32 id;        // alarm id
    u32 signal;    // signal number (D2.w of F$Alarm)
    s64 due;       // counter value at which it fires
    s64 period;    // repeat period; 0 = one-shot
};
static_assert(sizeof(Os9Alarm) == 32);

struct PathDesc {
    u32 type;                   // PATH_*; PATH_FREE when unused
    u32 cd_handle;              // CD file manager handle (PATH_CD)
    s32 nvr_index;              // NVRAM file index (PATH_NVR); NVR_DEVICE for /nvr itself
    u32 position;               // byte position in the NVRAM file
    char name[PATH_NAME_SIZE];  // the name as passed to I$Open, NUL-terminated
};
static_assert(sizeof(PathDesc) == 144);

struct NvrFile {
    u32 in_use;                  // 1 while the file is held in memory
    char name[NVR_NAME_SIZE];    // lower-case file name, NUL-terminated
    u32 size;                    // bytes of data in use, 0 to NVR_DATA_SIZE
    u8 data[NVR_DATA_SIZE];      // the file's contents
};
static_assert(sizeof(NvrFile) == 8232);

struct ModuleDirEntry {
    char name[MODULE_NAME_SIZE];  // module name, NUL-terminated
    u32 address;                  // guest address of the module header
    u32 size;                     // module size from its header
    u32 link_count;               // links; never falls
};
static_assert(sizeof(ModuleDirEntry) == 44);

struct TrapHandler {
    u32 module;   // guest address of the handler module
    u32 entry;    // handler entry address; 0 = no handler linked
    u32 a6;       // handler's data area + 0x8000
};
static_assert(sizeof(TrapHandler) == 12);

struct TrapHandlerTable {
    TrapHandler traps[TRAP_MAX];  // by trap number; entry 0 stays empty
};

struct Os9Event {
    u32 in_use;                    // 1 while the event exists
    u32 link_count;                // Ev$Creat 1, Ev$Link +1, Ev$UnLnk -1 (never below 0)
    char name[EVENT_NAME_SIZE];    // NUL-terminated; empty for an unnamed event
    s32 value;                     // the event's counter
    s16 wait_increment;            // added when a wait is satisfied
    s16 signal_increment;          // added by Ev$Signl
    u32 id;                        // event id
};
static_assert(sizeof(Os9Event) == 52);

struct HeapFreeEntry {
    u32 start;  // guest address of a free block
    u32 size;   // its length in bytes
};

// The guest heap's free blocks. Entries 0 to count - 1 are in use, sorted by
// start and disjoint; every start and size is a multiple of 16.
struct HeapFreeList {
    HeapFreeEntry entries[HEAP_FREE_MAX];  // free blocks
    u32 count;                             // entries in use
    u32 top;                               // highest end of any block ever handed out
};
static_assert(sizeof(HeapFreeList) == 4104 && offsetof(HeapFreeList, count) == 4096);

// ---------------------------------------------------------------------------
// The block
// ---------------------------------------------------------------------------

// The block as the snapshot stores it (host byte order, 90,448 bytes):
//   +0      4104  heap free list: 512 x {start, size}, count, top
//   +4104  12736  8 processes of 1,592 bytes
//   +16840     8  current process: slot index, set flag
//   +16848     8  next pid, zero
//   +16856   512  16 alarms of 32 bytes
//   +17368     8  next alarm id, zero
//   +17376    32  timer schedule: next field, next sector, field period, sector period
//   +17408  4608  32 paths of 144 bytes
//   +22016 65856  8 NVRAM files of 8,232 bytes
//   +87872   704  16 module-directory entries of 44 bytes
//   +88576     4  module count
//   +88580   192  16 trap handlers of 12 bytes
//   +88772  1664  32 events of 52 bytes
//   +90436    12  next event id, line_event id, main data area
struct KernelBlock {
    HeapFreeList heap;                       // the guest heap's free list and top
    Os9Process processes[PROCESS_MAX];       // process table
    u32 current_slot;                        // slot index of the current process
    u32 current_set;                         // 1 when current_slot names the current process
    u32 next_pid;                            // pid of the next F$Fork child
    u32 pad0;                                // always zero
    Os9Alarm alarms[ALARM_MAX];              // F$Alarm alarms
    u32 next_alarm_id;                       // id of the next alarm
    u32 pad1;                                // always zero
    s64 next_field_time;                     // counter value of the next video-field event
    s64 next_sector_time;                    // counter value of the next CD-sector event
    s64 field_period;                        // counts per video field
    s64 sector_period;                       // counts per CD sector
    PathDesc paths[PATH_COUNT];          // path table
    NvrFile nvr_files[NVR_FILE_MAX];         // NVRAM files in memory
    ModuleDirEntry modules[MODULE_MAX];      // module directory, filled in order
    u32 module_count;                        // module-directory entries in use
    TrapHandlerTable trap_table;             // user-trap handlers
    Os9Event events[EVENT_MAX];              // event table
    u32 next_event_id;                       // id of the next event
    u32 line_event_id;                       // id of line_event
    u32 main_data;                           // data-area address of the main process; 0 until it exists
};
static_assert(sizeof(KernelBlock) == 90448, "KernelBlock is the kernel's snapshot section");
static_assert(offsetof(KernelBlock, processes) == 4104 &&
              offsetof(KernelBlock, current_slot) == 16840 && offsetof(KernelBlock, next_pid) == 16848 &&
              offsetof(KernelBlock, alarms) == 16856 && offsetof(KernelBlock, next_alarm_id) == 17368 &&
              offsetof(KernelBlock, next_field_time) == 17376 && offsetof(KernelBlock, paths) == 17408 &&
              offsetof(KernelBlock, nvr_files) == 22016 && offsetof(KernelBlock, modules) == 87872 &&
              offsetof(KernelBlock, module_count) == 88576 && offsetof(KernelBlock, trap_table) == 88580 &&
              offsetof(KernelBlock, events) == 88772 && offsetof(KernelBlock, next_event_id) == 90436 &&
              offsetof(KernelBlock, main_data) == 90444,
              "KernelBlock offsets are part of the snapshot format");

extern KernelBlock g_kernel;

// ---------------------------------------------------------------------------
// State helpers
// ---------------------------------------------------------------------------

// The first slot of a kernel table that is not in use, or null when the
// table is full.
template <typename Slot, size_t N>
Slot* os9_first_free(Slot (&table)[N]) {
    for (Slot& slot : table)
        if (!slot.in_use) return &slot;
    return nullptr;
}

// OS-9 names fold only the ASCII letters (runtime/cpu/ascii.h).
inline char os9_lower(char c) { return ascii_lower(c); }

// Two names equal apart from ASCII case.
inline bool os9_same_name(const char* a, const char* b) { return ascii_same_name(a, b); }

// The current process, or null when there is none.
Os9Process* os9_current_process();

// Checks a block read from a snapshot: every count, index and name it holds,
// and its timer schedule and alarms against the snapshot's time counter and
// deadline. Returns null when it is sound, else a short description of the
// first fault.
const char* os9_check_block(const KernelBlock& k, s64 time, s64 deadline);
