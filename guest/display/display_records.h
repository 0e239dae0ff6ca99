// The records the game's display library and the display services module
// (CMDS/cdi_bp) share, as big-endian offsets into guest memory: the
// DisplayContext, the DisplayRequestBlock with its PointerState, the
// LineTrigger and LineRequest nodes, and the TRAP #5 module's DisplayMailbox.
#pragma once

#include "runtime/cpu/types.h"

// DisplayContext: one static record (at least 38 bytes) reached through
// DISPLAY_CONTEXT_PTR; both processes use it.
constexpr u32 CTX_FLAGS = 0;            // u8: CTX_* bits (changed as the word at +0)
constexpr u32 CTX_FLAGS_2 = 1;          // u8: bit 0 CTX_FIELD_END_DIRECT
constexpr u32 CTX_SAVED_A1 = 2;         // u32: A1 kept by the enter bracket
constexpr u32 CTX_PATH_WORD = 6;        // u32: address of the path number for bracketed calls
constexpr u32 CTX_CURSOR = 10;          // u32: LineTrigger the next wake-up starts from; 0 = no work
constexpr u32 CTX_WAKES = 14;           // u32: processor entries with this context
constexpr u32 CTX_PENDING_WRITES = 18;  // u16: triggers whose instruction is still to write
constexpr u32 CTX_SERVED = 20;          // u32: the request block whose lists are served
constexpr u32 CTX_FIELD_END = 24;       // u32: one-shot end-of-field routine (0 = none)
constexpr u32 CTX_FIELD_END_VALUE = 28; // u32: its D1
constexpr u32 CTX_RELEASE = 32;         // u32: routine that gives a trigger's cell back
constexpr u32 CTX_SERVER_PID = 36;      // u16: the display server's process id

// Flag bits of +0 as the word at +0 holds them (the byte is its high half):
// every change is one OR or AND of that word.
constexpr u16 CTX_SERVING = 0x8000;      // bit 7: the server does a wake-up's work
constexpr u16 CTX_QUIT = 0x4000;         // bit 6: the server ends at its next wake
constexpr u16 CTX_DISPATCHING = 0x2000;  // bit 5: the server runs a trigger's requests
constexpr u16 CTX_LIST_LOCK = 0x1000;    // bit 4: the game rearranges the lists
constexpr u16 CTX_INSERT_LOCK = 0x0800;  // bit 3: the game inserts or unlinks
constexpr u16 CTX_FIELD_END_DIRECT = 0x0001;  // bit 0 of +1: call, do not post

// DisplayRequestBlock: 94 bytes, followed by its PointerState and that
// state's ring of PointerEventRecords when the block is made with
// OBJF_MESSAGES (guest/display/request_block.cpp). The driver extension
// names the same fields PR_* (guest/modules/display_services/ext_frame.h).
constexpr u32 RB_STATE = 0;         // u16: byte +1 bit 0 set while the extension holds the block (PR_FLAGS, PR_OPTIONS)
constexpr u32 RB_FCT_A = 2;         // u16: FCT id of plane A, 0xFFFF until stored
constexpr u32 RB_FCT_B = 4;         // u16: FCT id of plane B, 0xFFFF until stored
constexpr u32 RB_PATH = 8;          // u16: the path the extension is called on
constexpr u32 RB_PATH_WORD = 10;    // u32: the owner path record the extension keeps; its first word is a path number
constexpr u32 RB_NEXT = 14;         // u32: the extension's: the block it held before this one (below it)
constexpr u32 RB_PREVIOUS = 18;     // u32: the extension's: the block it took after this one (above it)
constexpr u32 RB_SHOWN = 22;        // u32: routine of the extension's 0xFE010000 messages (0 = none)
constexpr u32 RB_SHOWN_DATA = 26;   // u32: their data
constexpr u32 RB_POINTER_STATE = 46;  // u32: the PointerState, 0 = none
constexpr u32 RB_GAME_A6 = 50;      // u32: the game's A6
constexpr u32 RB_QUEUE_BUSY = 54;   // u32: address of the u16 QUEUE_BUSY
constexpr u32 RB_QUEUE_WRITER = 58; // u32: the tail writer
constexpr u32 RB_HEAD_WRITER = 62;  // u32: the writer for signal context
constexpr u32 RB_FIRST_LINE = 66;   // s16
constexpr u32 RB_END_LINE = 68;     // s16, exclusive
constexpr u32 RB_FREE_TRIGGERS = 70;  // u32: head of the free LineTrigger list
constexpr u32 RB_TRIGGERS = 74;       // u32: head of the active list (ends with the tail)
constexpr u32 RB_FREE_REQUESTS = 78;  // u32: head of the free LineRequest list
constexpr u32 RB_OBJECT = 82;         // u32: owning DisplayObject
constexpr u32 RB_OWNER = 86;          // u32: F$SetSys offset 76 at set-up; the extension checks it as a process descriptor
constexpr u32 RB_NODE_TABLES = 90;    // u32: the node-table block
constexpr u32 REQUEST_BLOCK_SIZE = 94;
constexpr u8 RB_HELD = 0x01;          // byte +1: the extension holds the block

// PointerState (PointerTrackState): 134 bytes right behind a request block made with
// OBJF_MESSAGES, a copy of the game's template, worked by the extension's
// field alarm; then its ring of PointerEventRecords (last index + 1 records
// of 26 bytes). Only these fields are the display library's business.
constexpr u32 PS_FLAGS_A = 0;         // u8: PSA_* bits
constexpr u32 PSA_SUSPENDED = 7;      // the limits are being rewritten: the field alarm leaves them alone
constexpr u32 PS_MIN_X = 28;          // s32 pointer limits: x0, y0, x1, y1 (x0 < x1, y0 < y1)
constexpr u32 PS_MIN_Y = 32;
constexpr u32 PS_MAX_X = 36;
constexpr u32 PS_MAX_Y = 40;
constexpr u32 PS_RECORD_SOURCE = 52;  // u32: routine the extension takes a record from (D0 = the state; Z set: none)
constexpr u32 PS_RECORDS = 56;        // u32: record 0 of the ring
constexpr u32 PS_RECORD_INDEX = 60;   // u16: the current record
constexpr u32 PS_RECORD_LAST = 62;    // s16: the largest index
constexpr u32 POINTER_STATE_SIZE = 134;
constexpr u32 POINTER_EVENT_RECORD_SIZE = 26;
constexpr u32 OBJECT_FLAGS = 75;      // u8 of the DisplayObject: bit 5 = the tail has no line
constexpr u32 OBJECT_NO_LINE = 0x20;

// LineTrigger, 30 bytes.
constexpr u32 LT_REQUESTS = 0;   // u32: head of its LineRequests
constexpr u32 LT_NEXT = 4;       // u32
constexpr u32 LT_PREVIOUS = 8;   // u32
constexpr u32 LT_CELL = 12;      // the band-cell record, +12 to +25
constexpr u32 LT_LCT = 12;       // u32: LCT id
constexpr u32 LT_LINE = 16;      // s16: LCT line
constexpr u32 LT_COLUMN = 18;    // s16: LCT column
constexpr u32 LT_PLANE = 20;     // s16
constexpr u32 LT_KEY = 26;       // s16: display line, or 0xFF00 for none
constexpr u32 LT_HOLDERS = 28;   // u8: requests that hold it
constexpr u32 LT_STATE = 29;     // u8: LT_STATE_*
constexpr u32 LINE_TRIGGER_SIZE = 30;
constexpr u8 LT_STATE_WAITING = 0;   // instruction not yet written
constexpr u8 LT_STATE_ARMED = 1;
constexpr u8 LT_STATE_FINISHED = 2;  // the server removes it
constexpr u16 LT_KEY_NO_LINE = 0xFF00;

// LineRequest, 24 bytes.
constexpr u32 LR_NEXT = 0;       // u32
constexpr u32 LR_TRIGGER = 4;    // u32
constexpr u32 LR_ROUTINE = 8;    // u32
constexpr u32 LR_VALUE = 12;     // u32: D1 of the routine
constexpr u32 LR_RELOAD = 16;    // s16
constexpr u32 LR_COUNTDOWN = 18; // s16
constexpr u32 LR_FIRINGS = 20;   // s16: 0 = no limit, high byte negative = cancelled
constexpr u32 LR_MODE = 22;      // s16: 1 = called by the server, else posted
constexpr u32 LINE_REQUEST_SIZE = 24;
constexpr u16 LR_MODE_CALL = 1;

// The TRAP #5 module in CMDS/cdi_bp (loaded at 0xF0000).
constexpr u32 DISPLAY_TRAP_TABLE = 0xF1538;  // 6 x s16 routine offsets from the table
constexpr u32 DISPLAY_TRAP_CODES = 12;       // codes 0-10 (even) have a routine
constexpr u32 DISPLAY_MAILBOX = 0xF15CE;     // 20 bytes shared by every process
constexpr u32 MAILBOX_CONTEXT = 0;  // u32: registered DisplayContext
constexpr u32 MAILBOX_EVENT = 4;    // u32: service event id
constexpr u32 MAILBOX_PENDING = 8;  // u32: request block to serve next
constexpr u32 MAILBOX_SERVING = 16; // u32: context passed to the last wake-up
constexpr u32 DISPLAY_EVENT_NAME = 0xF15E2;  // text: the service event's name

// Message codes of the server: 0xF7020000 OR the trigger's key sign-extended.
constexpr u32 SERVER_MESSAGE = 0xF7020000;
// Display-control instruction words.
constexpr u32 DC_DISPLAY_INTERRUPT = 0x60000000;
constexpr u32 DC_NO_OPERATION = 0x10000000;
