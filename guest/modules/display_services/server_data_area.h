// The display server program's data area (CMDS/cdi_bp, the program module
// at 0xF10D8): its own, apart from the main module's, with A6 = data area +
// 0x8000 and the variables up to 0x3A6 as displacements from A6.
#pragma once

#include "guest/guest_function.h"

constexpr s32 server_from_a6(u32 data_offset) { return static_cast<s32>(data_offset) - 0x8000; }

constexpr s32 SERVER_STACK_BASE = server_from_a6(0x00);   // u32: SP when the stack words were set
constexpr s32 SERVER_VARIABLES_END = server_from_a6(0x04);  // u32: end of the variables (data + 0x3A6)
constexpr s32 SERVER_STACK_LOW = server_from_a6(0x08);    // u32: stack low-water mark
constexpr s32 SERVER_ERRNO = server_from_a6(0x0C);        // u32: errno
constexpr s32 SERVER_MEMORY_SIZE = server_from_a6(0x10);  // u32: D6 at start
constexpr s32 SERVER_MEMORY_SIZE_NOW = server_from_a6(0x14);  // u32: D6 at start
constexpr s32 SERVER_INHERITED_PATHS = server_from_a6(0x18);  // u16: D3.w at start
constexpr s32 SERVER_START_A4 = server_from_a6(0x1A);     // u32: A4 at start (attribute bit 5 only)
constexpr s32 SERVER_STREAMS = server_from_a6(0x1E);      // 3 x 28 bytes: standard stream records
constexpr u32 SERVER_STREAM_SIZE = 28;
constexpr u32 SERVER_STREAM_FLAGS = 12;                   // u16 of a stream record
constexpr u32 SERVER_STREAM_PATH = 14;                    // u16 of a stream record
constexpr s32 SERVER_ENVIRON = server_from_a6(0x3A2);     // u32: environment pointer
constexpr u32 SERVER_VARIABLES_SIZE = 0x3A6;

// Texts of the program module (read in place).
constexpr u32 SERVER_TRAP_MODULE_NAME = 0xF138A;  // the TRAP #5 display service module
constexpr u32 SERVER_TRAP_LIBRARY_NAME = 0xF12C3; // the trap library linked for trap 15
constexpr u32 SERVER_STACK_MESSAGE = 0xF127C;     // stack overflow
constexpr u32 SERVER_ERROR_MESSAGE = 0xF1296;     // first line of the error path
constexpr u32 SERVER_ERROR_QUOTE = 0xF12BC;       // around the name on the error path
