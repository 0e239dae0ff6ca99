// The intro player (cdi_bumper, the program module at 0xE0000): its process's
// static data, IntroDataArea, as displacements from A6; the addresses of the
// module's own data (texts, a table) that its code reads in place; the
// parameter block the game hands it, the status codes it leaves there and
// its signal codes.
//
// A6 points 0x8000 bytes into the data area for the whole run, so the static
// at offset d is at A6 + (d - 0x8000), addressed as the guest does, as
// -N(A6): mem_read32(A6 + INTRO_ERRNO). The kernel fills the data area from
// the module's initialised data on the disc and relocates it; nothing here
// is a copy of that data.
//
// This module's code reads no other module's data area: its translations
// include this header and the data-free kit (guest/guest_function.h,
// guest/guest_tail.h, guest/shared_records.h, guest/bindings/binding_steps.h,
// guest/clib/library_frame.h), never guest/main_data_area.h.
#pragma once

#include "guest/guest_function.h"
#include "guest/shared_records.h"

constexpr u32 INTRO_A6_BIAS = 0x8000;      // A6 = data-area base + 0x8000
constexpr u32 INTRO_STATICS_SIZE = 0x5C8;  // the statics; the stack limit lies here

// The data-area offset d as a displacement from A6.
consteval s32 intro_from_a6(u32 data_offset) {
    return static_cast<s32>(data_offset) - static_cast<s32>(INTRO_A6_BIAS);
}

// ---------------------------------------------------------------------------
// IntroDataArea: every static, in offset order (all big-endian)
// ---------------------------------------------------------------------------

// The C start-up's words (guest/modules/intro_player/startup.cpp)
constexpr s32 INTRO_STACK_BASE = intro_from_a6(0x00);       // u32: initial stack pointer
constexpr s32 INTRO_STACK_LIMIT = intro_from_a6(0x04);      // u32: base + 0x5C8 at start; the data-area allocator raises it (its "allocation top")
constexpr s32 INTRO_STACK_LOW = intro_from_a6(0x08);        // u32: stack low-water mark; the data-area allocator's upper bound
constexpr s32 INTRO_ERRNO = intro_from_a6(0x0C);            // u32: errno
constexpr s32 INTRO_MEMORY_SIZE = intro_from_a6(0x10);      // u32: D6 at start; later grown by the chunk and data-area allocators ("total bytes the process holds")
constexpr s32 INTRO_MEMORY_SIZE_NOW = intro_from_a6(0x14);  // u32: D6 at start; the data-area size as F$Mem last granted it
constexpr s32 INTRO_INHERITED_PATHS = intro_from_a6(0x18);  // u16: paths inherited (D3.w at start)
constexpr s32 INTRO_START_A4 = intro_from_a6(0x1A);         // u32: A4 at start (attribute bit 5 only)
// The player's own statics
constexpr s32 INTRO_VIDEO_PATH = intro_from_a6(0x1E);       // u32: path of the video device
constexpr s32 INTRO_PLANE_IDS = intro_from_a6(0x22);        // u32: address of the PlaneTableIds record
constexpr s32 INTRO_PLAY_BLOCK = intro_from_a6(0x26);       // u32: address of the PlayControlBlock
constexpr s32 INTRO_DIRECTORY_LIST = intro_from_a6(0x2A);   // u32: the directory play list
constexpr s32 INTRO_RING_LIST = intro_from_a6(0x2E);        // u32: the ring play list that receives the next picture
constexpr s32 INTRO_FIRST_LIST = intro_from_a6(0x32);       // u32: the first-picture play list
constexpr s32 INTRO_PICTURE_COUNT = intro_from_a6(0x36);    // s32: pictures of the sequence
constexpr s32 INTRO_SECTOR_TABLE = intro_from_a6(0x3A);     // u32: address of the table of sectors per picture
constexpr s32 INTRO_PICTURES_SHOWN = intro_from_a6(0x3E);   // s32: pictures shown so far
constexpr s32 INTRO_PICTURE_LINE = intro_from_a6(0x42);     // u32: LCT line of the pictures, 0 or 40
constexpr s32 INTRO_CSD_LINE = intro_from_a6(0x46);         // 256 bytes: line buffer of the CSD lookup
constexpr u32 INTRO_CSD_LINE_SIZE = 256;
constexpr s32 INTRO_STREAMS = intro_from_a6(0x146);         // 3 GuestFile records (0x146, 0x162, 0x17E)
constexpr s32 INTRO_TRAP_LINE = INTRO_STREAMS;              // text: the default TRAP handler's line, over the streams
constexpr u32 INTRO_STREAM_COUNT = 3;
constexpr u32 INTRO_STREAM_SIZE = 28;
constexpr s32 INTRO_HEAP_MIN_UNITS = intro_from_a6(0x4C6);      // u32: `heap_min_units`
constexpr s32 INTRO_HEAP_RELEASE_UNITS = intro_from_a6(0x4CA);  // u32: `heap_release_units`
constexpr s32 INTRO_CHUNK = intro_from_a6(0x4CE);           // u32: next free byte of the chunk allocator's chunk
constexpr s32 INTRO_CHUNK_LEFT = intro_from_a6(0x4D2);      // u32: bytes left in that chunk
constexpr s32 INTRO_HEAP_GRANTED = intro_from_a6(0x4D6);    // u32: `heap_granted`, the size of the last F$SRqMem of func_0e2bfc
constexpr s32 INTRO_SIGNAL_ROUTINE = intro_from_a6(0x4DA);  // u32: the C-level signal handler (0 = none)
constexpr s32 INTRO_ENVIRON = intro_from_a6(0x4E2);         // u32: environment pointer
constexpr s32 INTRO_PARAM_NAME = intro_from_a6(0x4E6);      // u32: the parameter data module's name (initialised data)
constexpr s32 INTRO_FINISHED = intro_from_a6(0x4EA);        // u32: 1 ends the playback sequence's phase loop
constexpr s32 INTRO_FINISHED_CLEAR = intro_from_a6(0x4EE);  // u32: cleared when the finished flag is set
constexpr s32 INTRO_FIRST_SHOWN = intro_from_a6(0x4F2);     // u32: first picture shown
constexpr s32 INTRO_PHASE = intro_from_a6(0x4F6);           // u32: playback phase 1-5 (initialised data)
constexpr s32 INTRO_ABORT = intro_from_a6(0x4FA);           // u32: a pointer button was pressed
constexpr s32 INTRO_PLAY_END = intro_from_a6(0x4FE);        // u32: end of the play
constexpr s32 INTRO_FADE_SETUP = intro_from_a6(0x50A);      // u32: fade set-up pending (initialised data)
constexpr s32 INTRO_A_DARK = intro_from_a6(0x50E);          // u32: plane A dark flag
constexpr s32 INTRO_B_DARK = intro_from_a6(0x512);          // u32: plane B dark flag
constexpr s32 INTRO_A_FACTOR = intro_from_a6(0x51A);        // s32: plane A fade factor
constexpr s32 INTRO_B_FACTOR = intro_from_a6(0x51E);        // s32: plane B fade factor
constexpr s32 INTRO_CSD_PATH_NAME = intro_from_a6(0x526);   // u32: the CSD file's path (initialised data)
constexpr s32 INTRO_HEAP_BASE = intro_from_a6(0x52A);       // 8 bytes: `heap_base`, the free list's anchor
constexpr s32 INTRO_HEAP_CHUNKS = intro_from_a6(0x532);     // u32: `heap_chunks`
constexpr s32 INTRO_HEAP_ROVER = intro_from_a6(0x53A);      // u32: `heap_rover`
constexpr s32 INTRO_HEAP_GRAIN = intro_from_a6(0x53E);      // u32: `heap_grain` (initialised data)
constexpr s32 INTRO_CTYPE = intro_from_a6(0x542);           // 129 bytes: CtypeTable, EOF first
constexpr s32 INTRO_MIN_CHUNK = intro_from_a6(0x5C4);       // u32: smallest chunk the chunk allocator requests (initialised data)

static_assert(INTRO_ERRNO == -32756 && INTRO_HEAP_GRANTED == -31530 && INTRO_SIGNAL_ROUTINE == -31526 &&
              INTRO_HEAP_GRAIN == -31426 && INTRO_MIN_CHUNK == -31292);

// CtypeTable: the class byte of character c (a signed 32-bit value, -1 =
// end of file); 0x02 upper case, 0x04 lower case, 0x08 decimal digit, 0x10
// white space.
inline u32 intro_ctype_address(u32 c) { return A6 + INTRO_CTYPE + 1 + c; }

inline u32 intro_errno() { return mem_read32(A6 + INTRO_ERRNO); }
inline void intro_set_errno(u32 value) { mem_write32(A6 + INTRO_ERRNO, value); }

// MOVE.L D1,-32756(A6); MOVEQ #-1,D0: errno := D1, result -1 (N set, Z V C
// clear): the error tail of the module's bindings.
inline void intro_binding_fail() {
    intro_set_errno(D1);
    D0 = test_l(0xFFFFFFFFu);
}

// ---------------------------------------------------------------------------
// The module's own data, read in place
// ---------------------------------------------------------------------------

constexpr u32 INTRO_MODULE = 0xE0000;             // the program module's header
constexpr u32 INTRO_ENTRY = 0xE0054;              // its execution entry, the C start-up
constexpr u32 INTRO_STACK_TEXT = 0xE01F8;         // the stack-overflow line
constexpr u32 INTRO_ERROR_TEXT = 0xE0212;         // the first line of the TRAP handler's failure
constexpr u32 INTRO_SEPARATOR = 0xE0238;          // the text around the name on that path
constexpr u32 INTRO_TRAP_LIBRARY = 0xE023F;       // the trap library's module name (TRAP #15)
constexpr u32 INTRO_FADE_TABLE = 0xE0B6C;         // 4 x s16: the fade-out's continuations, from the table
constexpr u32 INTRO_PLAY_FILE_NAME = 0xE106E;     // the real-time file
constexpr u32 INTRO_ITEM_NAMES[] = {0xE1079, 0xE107F, 0xE1085, 0xE1091};  // the item directory's names
constexpr u32 INTRO_CSD_PATH = 0xE16CE;           // the csd file's path (text, listed as func_0e16ce)

// BumperParams (the block the game fills) is in guest/shared_records.h.

// BumperStatus: the codes the player leaves at +52 (0x996 and 0x997 are not
// produced).
constexpr u32 BUMPER_OK = 0;
constexpr u32 BUMPER_PLAY_ERROR = 0x990;      // the play ended with the block's error bit
constexpr u32 BUMPER_UNLOAD_FAILED = 0x991;   // F$UnLoad of the player's own module failed
constexpr u32 BUMPER_NO_DEVICE = 0x992;       // the video device did not open
constexpr u32 BUMPER_NO_CSD_DEVICE = 0x993;   // the CSD names no video device
constexpr u32 BUMPER_NO_MEMORY = 0x994;       // a plane memory block was refused
constexpr u32 BUMPER_NO_FILE = 0x995;         // the real-time file did not open
constexpr u32 BUMPER_LOW_DISPLAY = 0x998;     // p4 below 480
constexpr u32 BUMPER_SET_UP_FAILED = 0x999;   // the display or play set-up failed
constexpr u32 BUMPER_STOPPED = 0x99A;         // a pointer button stopped the intro

// BumperSignals: what the player's one signal handler receives.
constexpr u32 BUMPER_SIGNAL_PLAY = 300;     // the play control block
constexpr u32 BUMPER_SIGNAL_RING = 302;     // a ring list filled
constexpr u32 BUMPER_SIGNAL_POINTER = 400;  // the pointer
