// The video device: the display control driver (field and line control
// tables, the graphics cursor settings), the field renderer that runs those
// tables once per video field, the plane decoders and the compositor that
// build the 768 x 240 FrameBuffer, and the CD-i pointer.
//
// Files:
//   video_driver.cpp   SS_DC / SS_GC status calls, the FCT and LCT tables
//   video_render.cpp   start-up, one field, the instruction set, state dump
//   video_decode.cpp   plane decoders
//   video_compose.cpp  the compositor
//   video_pointer.cpp  the pointer device
//   video_cursor.cpp   the graphics cursor
//   video_state.cpp    the snapshot section
#pragma once

#include <vector>

#include "runtime/cpu/types.h"

struct SerialStream;

constexpr int FRAME_WIDTH = 768;
constexpr int FRAME_HEIGHT = 240;
constexpr int PLANE_SOURCE_WIDTH = 384;  // source pixels of a plane line (each shown twice)

// ---------------------------------------------------------------------------
// Display control tables (video_driver.cpp)
// ---------------------------------------------------------------------------
//
// A DC_INSTRUCTION is one u32: opcode in bits 24-31, data in bits 0-23.
//
//   31      24 23                                  0
//   [ opcode  ][               data                ]
//
// In an LCT column an instruction with opcode 0x20-0x2F is a link to another
// LCT line:  [ 0010 xxxx ][ LCT id : 12 ][ line : 12 ]

constexpr u32 DC_NOP = 0x10000000;
constexpr int FCT_SLOTS = 32;  // ids 1-31; slot 0 is never handed out
constexpr int LCT_SLOTS = 64;  // ids 1-63
constexpr int LCT_COLUMNS = 8;
constexpr int LCT_LINK_COLUMN = 7;  // where DC_LLnk puts its link
constexpr s32 TABLE_SIZE_MAX = 32767;  // largest FCT length or LCT line count a load accepts

constexpr u16 SS_GC = 0x52;  // graphics cursor
constexpr u16 SS_DC = 0x56;  // display control
constexpr u16 SS_PT = 0x59;  // pointer

struct FctRecord {
    s32 in_use;                      // 0 free, 1 taken
    s32 plane;                       // bit 0 of D3 at creation (shown in the dump only)
    s32 length;                      // instructions
    s32 attribute;                   // low byte of D5 at creation; nothing reads it
    std::vector<u32> instructions;   // length + 1 entries, host byte order
    s32 link_lct;                    // DC_FLnk: first LCT of the field; 0 none
    s32 link_line;                   // DC_FLnk: its stored line (already halved)
};

struct LctRecord {
    s32 in_use;                      // 0 free, 1 taken
    s32 plane;                       // bit 0 of D3 at creation (recorded only)
    s32 lines;                       // stored lines
    s32 full_resolution;             // 0: guest line numbers for this LCT are halved
    std::vector<u32> instructions;   // lines x 8, line L column C at L * 8 + C
};

// The graphics cursor as SS_GC sets it (drawn by video_draw_cursor).
struct CursorState {
    s32 shown;         // 1: drawn over every rendered field
    s32 resolution;    // 0 double-width pixels, 2 one row per half line
    s32 x, y;          // position, y in half lines (0-479)
    s32 hot_x, hot_y;  // the pattern's hot spot
    s32 width;         // pattern width in pixels
    s32 rows;          // pattern rows, at most 32
    s32 origin_x, origin_y;  // added to the position
    u32 colour;        // bits 31 intensity, 23 red, 15 green, 7 blue
    s32 blink;         // bits 0-6 off time, 8-14 on time (x 12 fields), 15 never off
    u16 pattern[32];   // bit 15 = leftmost pixel
};
static_assert(sizeof(CursorState) == 112, "CursorState is part of the snapshot format");

struct VideoDriver {
    FctRecord fct[FCT_SLOTS];
    LctRecord lct[LCT_SLOTS];
    s32 exec_fct[2];       // DC_Exec: FCT run for plane A and for plane B (0 none; unchecked)
    s32 exec_before[2];    // the pair the last DC_Exec replaced (see delete_fct)
    u32 line_signal;       // signal code sent after the armed count of display interrupts
    s32 line_countdown;    // interrupts still to pass; -1 disarmed
    s32 line_signal_pid;   // process the line signal goes to
    CursorState cursor;
};

extern VideoDriver g_video_driver;

// Empties both tables, clears the execution ids, disarms the line signal and
// resets the cursor.
void video_driver_reset();

// I$GetStt / I$SetStt on a video path (the kernel's routing; also declared in
// device_status.h). 0 or an OS-9 error; arguments from the guest registers.
u32 video_getstat(u16 code);
u32 video_setstat(u16 code);

// Stores one instruction at (stored line, column) of an LCT when the id is in
// use and both lie inside; otherwise nothing.
void video_write_lct(u32 lct_id, s32 line, s32 column, u32 instruction);

// The table behind an id, or null when the id is out of range or free.
const FctRecord* video_fct(s32 id);
const LctRecord* video_lct(s32 id);

// ---------------------------------------------------------------------------
// Registers the instructions set, and the field (video_render.cpp)
// ---------------------------------------------------------------------------

struct DisplayRegisters {
    u32 clut[256];          // four banks of 64 entries, each 0x00RRGGBB
    u32 coding;             // image coding methods: A bits 0-3, B 8-11, two region sets 19, CLUT77 high 22
    u32 transparency;       // transparency control: A bits 0-3, B 8-11, mixing off 23
    u32 plane_order;        // bits 0-2: 1 = plane B in front
    u32 backdrop;           // bits 0-3: blue, green, red, high intensity
    u32 region[8];          // region control entries
};
static_assert(sizeof(DisplayRegisters) == 1072, "DisplayRegisters is part of the snapshot format");

struct PlaneState {
    u32 display_start;      // guest address of the next line to decode
    u32 start_loaded;       // 1 once a display-start instruction ran this field (not read)
    u32 display_params;     // bits 0-1 = 2: run-length; bits 8-9 = 1: CLUT4 full resolution
    u32 factor;             // contribution factor 0-63
    u32 mosaic_factor;      // pixels per mosaic cell (in source pixels)
    u32 mosaic_enable;      // 1: mosaic on
    u32 transparent_colour; // colour key
    u32 mask_colour;        // bits set here are not compared by the key
    u32 dyuv_start;         // Y << 16 | U << 8 | V at the start of every line
    u32 clut_bank;          // bank 0-3 that opcodes 0x80-0xBF write
};
static_assert(sizeof(PlaneState) == 40, "PlaneState is part of the snapshot format");

// The registers image of the snapshot: 1156 bytes.
struct VideoRegisters {
    DisplayRegisters display;
    PlaneState plane[2];    // plane A, plane B
    s32 interrupts;         // display interrupt instructions (0x60-0x6F) run this field
};
static_assert(sizeof(VideoRegisters) == 1156, "VideoRegisters is part of the snapshot format");

// The part of a plane's line that the decoders read through: bytes from
// lower <= a < upper come from a + offset (while the picture is rendered).
struct ReadWindow {
    u32 lower;
    u32 upper;
    u32 offset;
};

// One decoded plane line.
struct DecodedLine {
    s32 method;                  // the plane's coding method for this line
    u32 colour[FRAME_WIDTH];     // 0x00RRGGBB, video levels
    u8 bit[FRAME_WIDTH];         // RGB555 transparency bit (plane B only)
    s32 paired;                  // 1: pixels 2i and 2i + 1 are equal everywhere (lets the
                                 // compositor work on pairs)
};

struct VideoField {
    u32 field_count;        // fields run since start-up, rendered or not
    s32 line;               // line being run: -1 during the FCTs, 0-239 after
    s32 link_lct[2];        // per plane: LCT id of the next line to run
    s32 link_line[2];       //   and its stored line
    ReadWindow window[2];   // set at line 0 of each field
    DecodedLine decoded[2]; // plane A, plane B
    u32 rgb555_high_start;  // plane A's display start latched before plane A decodes
};

extern VideoRegisters g_video_regs;
extern VideoField g_video_field;
extern u32* g_frame_buffer;   // FRAME_WIDTH x FRAME_HEIGHT, row-major
extern int g_video_dump_field;  // --vdump: field whose state is logged; -1 none

// Allocates the frame buffer and puts the device into its start state;
// plugs the field event into the timer service.
void video_init();

// The RENDER switch (g_field_render): whether the next field's picture is
// composed and its cursor drawn.
void video_set_render_flag(bool render);

// One video field (the timer service's field event).
void video_render_field(s64 time);

// One instruction from the program of plane 0 (A) or 1 (B).
void video_exec_instruction(int plane, u32 instruction);

// The video state as level-1 log lines.
void video_dump_state();

// ---------------------------------------------------------------------------
// Decoders and compositor (video_decode.cpp, video_compose.cpp)
// ---------------------------------------------------------------------------

// Decodes the plane's line at its display start and moves the start past it.
void video_decode_line(int plane);
// Composes both decoded lines into frame row `line`.
void video_compose_line(int line);
// Y, U, V (0-255 each) to 0x00RRGGBB.
u32 video_yuv_to_rgb(int y, int u, int v);

// ---------------------------------------------------------------------------
// Pointer (video_pointer.cpp)
// ---------------------------------------------------------------------------

// What the host's input step leaves for every field of a host frame.
struct PointerInput {
    s32 dx, dy;             // movement per field
    s32 button1, button2;   // 0 or 1
};
extern PointerInput g_pointer_input;

struct PointerState {
    s32 x;                  // 0-767
    s32 y;                  // 0-479, half lines
    u32 signal;             // SS_PT signal code; 0 none
    s32 signal_pid;         // the process that asked for it
    s32 last_button1;       // button states of the previous field
    s32 last_button2;
};
extern PointerState g_pointer;

constexpr s32 POINTER_X_MAX = 767;
constexpr s32 POINTER_Y_MAX = 479;

// Pointer to its start position, no signal.
void video_pointer_reset();
// The pointer step of a field: move, clamp, signal.
void video_pointer_step();
// I$GetStt / I$SetStt on a pointer path.
u32 video_ptr_getstat(u16 code);
u32 video_ptr_setstat(u16 code);

// ---------------------------------------------------------------------------
// Graphics cursor (video_cursor.cpp)
// ---------------------------------------------------------------------------

// Draws the graphics cursor into the frame buffer (RENDER on only).
void video_draw_cursor();

// ---------------------------------------------------------------------------
// Snapshot (video_state.cpp)
// ---------------------------------------------------------------------------

// The video section of a snapshot. A loaded section with any field the
// device could not hold (a length, line count, id, register or position out
// of range) sets the stream's error flag and leaves the device as it was.
void video_serialize(SerialStream* s);
