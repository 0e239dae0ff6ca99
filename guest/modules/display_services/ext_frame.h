// The driver extension at the start of CMDS/cdi_bp (loaded at 0xF0000): the
// frame the kernel hands to its entries, its ExtContext, the saved driver
// contexts, and the offsets of the game's records it reads and writes, all
// big-endian offsets into guest memory.
#pragma once

#include "guest/display/display_records.h"
#include "runtime/cpu/types.h"

// Module data: the four entry offsets (init, SetStat, GetStat, terminate)
// at the module's execution address, the ten routine offsets of the
// function codes 0x4200-0x4212 (signed, from the table), and the fixed
// place whose address answers one of the codes.
constexpr u32 EXT_ENTRY_TABLE = 0xF003C;
constexpr u32 EXT_FUNCTION_TABLE = 0xF0188;
constexpr u32 EXT_ANSWER_PLACE = 0xF005D;
constexpr u32 EXT_FIELD_ALARM_ROUTINE = 0xF065A;

constexpr u16 EXT_CODE_BASE = 0x4200;
constexpr u16 EXT_CODE_SPAN = 0x13;  // codes 0x4200-0x4213 reach the table
constexpr u32 EXT_REFUSED = 1;       // the error of a code no routine serves

// Registers of an extension call: A1 the path descriptor, A2 the driver's
// static storage, A4 the process descriptor, A5 the caller's register image,
// A6 the system globals.
constexpr u32 PATH_EXT_CONTEXT = 34;   // u32 of the path descriptor: the ExtContext, 0 before first use
constexpr u32 STATIC_SETSTAT = 70;     // u32 of the static storage: the real driver's SetStat
constexpr u32 STATIC_GETSTAT = 74;     // u32: its GetStat
constexpr u32 STATIC_EXT_CONTEXT = 82; // the ExtContext lies here
constexpr u32 IMAGE_D0 = 0;            // caller's register image: D0-D7 from +0
constexpr u32 IMAGE_D2 = 8;
constexpr u32 IMAGE_A0 = 32;           // A0-A7 from +32
constexpr u32 IMAGE_A6 = 56;
constexpr u32 GLOBALS_PROCESS = 76;    // u32 of the system globals: the current process descriptor
constexpr u32 GLOBALS_SYSTEM_PROCESS = 80;  // u32: the system process descriptor

// ExtContext, 54 bytes.
constexpr u32 XC_MARKER = 0;          // u16: EXT_MARKER once init has run
constexpr u32 XC_STATE = 2;           // u8: bit XC_ALARM_RUNS
constexpr u32 XC_ALARM_ID = 4;        // u32: the field alarm, 0 = none
constexpr u32 XC_ALARM_IMAGE = 8;     // u32: its 72-byte register image
constexpr u32 XC_IDLE_COUNT = 12;     // u32: idle countdown of the field alarm
constexpr u32 XC_CURRENT = 16;        // u32: the current record (head of the list), 0 = none
constexpr u32 XC_OWNER = 20;          // u32: the current record's owner process descriptor
constexpr u32 XC_OWNER_STAMP = 24;    // u32: that descriptor's +704 when the record became current
constexpr u32 XC_TAIL_WRITER = 28;    // u32: the game queue's tail writer
constexpr u32 XC_HEAD_WRITER = 32;    // u32: its head writer
constexpr u32 XC_GAME_A6 = 36;        // u32: the game's A6
constexpr u32 XC_CALLER = 40;         // u32: SavedDriverContext of the latest SetStat caller
constexpr u32 XC_POINTER = 44;        // u32: SavedDriverContext of the pointer path
constexpr u32 XC_CURSOR = 48;         // u32: SavedDriverContext of the cursor path
constexpr u32 XC_IDENTITY = 52;       // u16: EXT_IDENTITY
constexpr u16 EXT_MARKER = 0xBEEF;
constexpr u16 EXT_IDENTITY = 0x1323;
constexpr u32 XC_ALARM_RUNS = 0;      // bit of XC_STATE

// Init's one block: the three SavedDriverContexts (D0, A1, A2, A4, A5, A6 as
// six longs) and the alarm's register image.
constexpr u32 EXT_BLOCK_SIZE = 0x90;
constexpr u32 SAVED_CONTEXT_SIZE = 24;
constexpr u32 BLOCK_ALARM_IMAGE = 72;

// The alarm's register image (72 bytes): D0-D7, A0-A7, SR, routine.
constexpr u32 IMG_A0 = 32;
constexpr u32 IMG_A3 = 44;
constexpr u32 IMG_SR = 64;
constexpr u32 IMG_ROUTINE = 66;
constexpr u16 IMG_SUPERVISOR = 0x2000;

// DisplayRequestBlock, as the extension keeps it (its pointer record; the
// display library's RB_* in guest/display/display_records.h).
constexpr u32 PR_FLAGS = 0;           // u16: bit 0 of its low byte: attached
constexpr u32 PR_OPTIONS = 1;         // u8: bit 0 attached, 1-3 display options
constexpr u32 PR_FCT_A = 2;           // u16
constexpr u32 PR_FCT_B = 4;           // u16
constexpr u32 PR_LINE_VALUE = 6;      // u16: D3 of SS_PT 4 and SS_GC 6
constexpr u32 PR_OWNER_PATH = 10;     // u32: descriptor of the owning path
constexpr u32 PR_NEXT = 14;           // u32: the record below
constexpr u32 PR_PREVIOUS = 18;       // u32: the record above
constexpr u32 PR_SHOWN = 22;          // u32, u32: routine and data of 0xFE010000
constexpr u32 PR_COVERED = 30;        // u32, u32: routine and data of 0xFE020000
constexpr u32 PR_FALLBACK = 38;       // u32: routine called while the queue is busy
constexpr u32 PR_FALLBACK_DATA = 42;  // u32: its D1, 0 = the message code
constexpr u32 PR_POINTER_STATE = 46;  // u32: PointerState, 0 = none
constexpr u32 PR_GAME_A6 = 50;        // u32
constexpr u32 PR_QUEUE_BUSY = 54;     // u32: address of the queue's u16 busy word
constexpr u32 PR_TAIL_WRITER = 58;    // u32
constexpr u32 PR_HEAD_WRITER = 62;    // u32
constexpr u32 PR_IDLE_START = 80;     // u32: the alarm's idle countdown start
constexpr u32 PR_OWNER = 86;          // u32: owner process descriptor
constexpr u32 PD_STATE = 28;          // u8 of that descriptor: bits 0-1 = gone
constexpr u32 PD_STAMP = 704;         // u32 of that descriptor
constexpr u32 PS_ALARM_D3 = 64;       // u32 of the PointerState: D3 when the alarm is made

// Message codes and errors of the record list.
constexpr u32 MSG_SHOWN = 0xFE010000;
constexpr u32 MSG_COVERED = 0xFE020000;
constexpr u32 MSG_QUEUE_BUSY = 0xFE040000;
constexpr u32 ERR_QUEUE_BUSY = 0x3302;
constexpr u32 ERR_RECORD = 0x3303;
constexpr u16 ERR_NO_ALARM = 225;

// Status codes and functions the extension sends to the real driver.
constexpr u32 SS_GC_CODE = 0x52;
constexpr u32 SS_DC_CODE = 0x56;
constexpr u32 SS_PT_CODE = 0x59;
constexpr u32 DC_EXEC = 0x0E;
constexpr u32 DC_MODE_A = 0x0F;
constexpr u32 DC_MODE_B = 0x13;
constexpr u32 PT_LINE = 4;
constexpr u32 GC_LINE = 6;
constexpr u32 GC_HIDE = 2;

// System calls.
constexpr u16 F_ALARM = 0x56;
constexpr u16 F_SRQCMEM = 0x5C;
constexpr u32 ALARM_CYCLIC = 2;

// PointerState, 134 bytes behind a request block made with the pointer
// option, worked by the field alarm and the zone routines (its flags byte
// A, limits and record source are in guest/display/display_records.h).
constexpr u32 PS_FLAGS_B = 1;         // u8: PSB_* bits
constexpr u32 PS_SHAPE = 2;           // u32: current CursorShape
constexpr u32 PS_REQUEST = 6;         // u16: cursor requests (the low byte at +7)
constexpr u32 PS_X_OFFSET = 8;        // s32
constexpr u32 PS_Y_OFFSET = 12;       // s32
constexpr u32 PS_BEST_PRIORITY = 16;  // u8: best shape priority of this scan
constexpr u32 PS_COLOUR = 18;         // u32: last colour sent
constexpr u32 PS_LAST_POSITION = 22;  // u32: x << 16 | y
constexpr u32 PS_BUTTONS = 26;        // u8: last buttons
constexpr u32 PS_FILTER = 44;         // u32: the game's position filter
constexpr u32 PS_ZONES = 48;          // u32: first PointerZone
constexpr u32 PS_IDLE_ROUTINE = 68;   // u32
constexpr u32 PS_WAKE_ROUTINE = 72;   // u32
constexpr u32 PS_IDLE_DATA = 76;      // u32
constexpr u32 PS_IDLE_TIMEOUT = 80;   // u32
constexpr u32 PS_RECORDING = 84;      // u32: PointerRecording
constexpr u32 PS_FORCED_SHAPE = 88;   // u32
constexpr u32 PS_USER_VALUE = 92;     // u32: of the entry being dispatched
constexpr u32 PS_EVENTS = 96;         // u16: PointerEventWord (the low byte at +97)
constexpr u32 PS_X = 98;              // u16, then y at +100
constexpr u32 PS_REL_X = 102;         // s32, then rel y at +106
constexpr u32 PS_STAMP = 110;         // u32
constexpr u32 PS_ITEM = 114;          // u32: current ZoneItem of the zone being scanned
constexpr u32 PSA_RECORDING = 3;      // flags A: the recording records (clear: plays back)
constexpr u32 PSB_CAPTURED = 3;       // flags B: an earlier zone has the pointer
constexpr u8 PSB_REFRESH_WITH_BUTTONS = 0x44;  // flags B bits 6 and 2
constexpr u8 PS_REQUEST_SHAPE = 0x0E;  // hot spot, pattern and visibility again

// CursorShape: the priority byte.
constexpr u32 CS_PRIORITY = 1;

// PointerZone.
constexpr u32 PZ_FLAGS = 0;           // u8: bit PZ_CLOSED
constexpr u32 PZ_CLOSED = 7;

// ZoneItem.
constexpr u32 ZI_FLAGS = 0;           // u8: bit ZI_DISABLED
constexpr u32 ZI_SHAPE = 2;           // u32: CursorShape
constexpr u32 ZI_LEFT = 6;            // s16 edges relative to the zone's origin, inclusive
constexpr u32 ZI_TOP = 8;
constexpr u32 ZI_RIGHT = 10;
constexpr u32 ZI_BOTTOM = 12;
constexpr u32 ZI_HIT_TEST = 14;       // u32: {data, routine} or 0
constexpr u32 ZI_NEXT = 18;           // u32
constexpr u32 ZI_NESTED = 22;         // u32: first item of a nested list
constexpr u32 ZI_EVENTS = 26;         // u32: ZoneEventEntry table
constexpr u32 ZI_DISABLED = 7;

// ZoneEventEntry, 10 bytes: control word, routine, user value.
constexpr u32 ZE_CONTROL = 0;
constexpr u32 ZE_ROUTINE = 2;
constexpr u32 ZE_USER = 6;
constexpr u32 ZONE_EVENT_ENTRY_SIZE = 10;
constexpr u32 ZE_BUTTONS = 10;        // bits of the control word
constexpr u32 ZE_CLOSE = 11;
constexpr u32 ZE_ONE_SHOT = 12;
constexpr u32 ZE_DISABLED = 13;
constexpr u32 ZE_LAST = 14;
constexpr u32 ZE_SECOND_WRITER = 15;

// PointerRecording and its 10-byte steps.
constexpr u32 RC_FLAGS = 0;           // u8: bit 1 start, RC_FINISHED, RC_STOPPED
constexpr u32 RC_BUTTONS = 1;         // u8: playback: buttons of the last poll
constexpr u32 RC_COUNT = 2;           // u16: capacity or length
constexpr u32 RC_DONE = 4;            // u16: steps written or played
constexpr u32 RC_COUNTDOWN = 6;       // u16: runs since the last step, or until the next
constexpr u32 RC_DATA = 8;            // u32
constexpr u32 RC_STEP = 12;           // u32: current step
constexpr u32 RC_ROUTINE = 16;        // u32
constexpr u32 RC_ABORT = 24;          // u32: playback abort routine
constexpr u32 RC_ABORT_DATA = 28;     // u32
constexpr u8 RC_FINISHED = 0x40;
constexpr u8 RC_STOPPED = 0x80;
constexpr u32 RS_HOLD = 0;            // u8
constexpr u32 RS_RUNS = 2;            // u16
constexpr u32 RS_POSITION = 4;        // u32
constexpr u32 RS_BUTTONS = 8;         // u16
constexpr u32 RECORDING_STEP_SIZE = 10;

// Messages of the alarm and the zones.
constexpr u32 MSG_POINTER = 0xFF010000;       // zone events (first writer), idle and wake
constexpr u32 MSG_ZONE_FIRST = 0xFF010000;
constexpr u32 MSG_ZONE_SECOND = 0xFF020000;
constexpr u32 MSG_PLAYBACK_DONE = 0xF9010000;
constexpr u32 MSG_RECORDING_FULL = 0xF9020000;
constexpr u32 MSG_PLAYBACK_ABORTED = 0xF9040000;
constexpr u32 EVENT_PLAYBACK_STEP = 0x00100000;  // ORed into zone events while a playback moves on

// PointerZone beyond its flags.
constexpr u32 PZ_ORIGIN_X = 4;        // s32, then origin y
constexpr u32 PZ_ITEMS = 12;          // u32: first ZoneItem
constexpr u32 PZ_CURRENT = 16;        // u32: current ZoneItem between scans
constexpr u32 PZ_NEXT = 20;           // u32

// CursorShape and its 10-byte CursorFrames.
constexpr u32 CS_FLAGS = 0;           // u8: 0-1 to D5, 2 animated, 3 backwards, 4 timed, 5 hold, 6 step
constexpr u32 CS_FIRST = 2;           // u32: first frame
constexpr u32 CS_LAST = 6;            // u32: last frame
constexpr u32 CS_FRAME = 10;          // u32: current frame
constexpr u32 CS_COUNTDOWN = 14;      // u16
constexpr u32 CS_PATTERN_D3 = 16;     // u32: D3 of SS_GC 3
constexpr u32 CS_HOT_SPOT = 20;       // u16: SS_GC 5, 0 means 16
constexpr u32 CS_PATTERN_SIZE = 22;   // u32: D4 of SS_GC 3
constexpr u32 CF_PATTERN = 0;         // u32
constexpr u32 CF_COLOUR = 4;          // u32
constexpr u32 CF_DURATION = 8;        // u16
constexpr u32 CURSOR_FRAME_SIZE = 10;
constexpr u32 GC_SHOW = 1;            // SS_GC functions besides GC_HIDE and GC_LINE
constexpr u32 GC_PATTERN = 3;
constexpr u32 GC_COLOUR = 4;
constexpr u32 GC_HOT_SPOT = 5;
