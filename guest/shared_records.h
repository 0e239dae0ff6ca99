// Records that more than one module's translated code uses: the real-time
// play records (the main module's CD play manager and the intro player), the
// intro player's parameter block (filled by the game, read by the player) and
// the C library's stream record and heap block magic (both modules carry
// their own copy of the library). Offsets within a record only: where a
// record lives is each module's own business, so nothing here depends on a
// data area.
#pragma once

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// Real-time play: the block given to SS_Play and the lists the play engine
// fills (big-endian guest records)
// ---------------------------------------------------------------------------

struct PlayBlock {  // PlayControlBlock, 26 bytes
    static constexpr u32 STATUS = 0;       // byte: bit 0 ended, bit 7 error
    static constexpr u32 SUBMODE = 1;      // byte: submode of the last sector taken
    static constexpr u32 SIGNAL = 2;       // u16: signal code, the error after an error end
    static constexpr u32 RECORDS = 4;      // u32: records to play
    static constexpr u32 CHANNELS = 8;     // u32: channel mask
    static constexpr u32 AUDIO_MASK = 12;  // u16: audio channels to the decoder
    static constexpr u32 VIDEO_LISTS = 14;  // u32: ChannelIndexList of video
    static constexpr u32 AUDIO_LISTS = 18;  // u32: of audio (the whole 80-slot index block)
    static constexpr u32 DATA_LISTS = 22;   // u32: of data
    static constexpr u32 SIZE = 26;
};
struct PlayList {  // PlayControlList, 28 bytes
    static constexpr u32 CONTROL = 0;   // byte: bit 0 full
    static constexpr u32 SUBMODE = 2;   // byte
    static constexpr u32 CODING = 3;    // byte
    static constexpr u32 SIGNAL = 4;    // u16
    static constexpr u32 NEXT = 6;      // u32: next list of the ring
    static constexpr u32 BUFFER = 10;   // u32: 0 = none
    static constexpr u32 SECTORS = 14;  // u32: buffer size in sectors
    static constexpr u32 USER = 18;     // u32
    static constexpr u32 FILLED = 24;   // u32: bytes filled
    static constexpr u32 SIZE = 28;
};

// ---------------------------------------------------------------------------
// GuestFile: one buffered stream, 28 bytes (in a module's stream table:
// record 0 standard input, 1 standard output, 2 standard error)
// ---------------------------------------------------------------------------

struct GuestFile {
    static constexpr u32 NEXT = 0;     // u32: next byte to fill (writing) or take (reading)
    static constexpr u32 BASE = 4;     // u32: start of the buffer
    static constexpr u32 END = 8;      // u32: end of the buffer (writing) or of the valid input
    static constexpr u32 FLAGS = 12;   // u16: GUEST_FILE_* bits
    static constexpr u32 PATH = 14;    // u16: path number
    static constexpr u32 BYTE = 16;    // u8: the one-byte buffer of an unbuffered stream
    static constexpr u32 SIZE = 18;    // u16: buffer size, 0 until chosen
    static constexpr u32 INPUT = 20;   // u32: guest address of the path's read routine
    static constexpr u32 OUTPUT = 24;  // u32: guest address of the path's write routine
};
constexpr u16 GUEST_FILE_READ = 0x0001;
constexpr u16 GUEST_FILE_WRITE = 0x0002;
constexpr u16 GUEST_FILE_UNBUFFERED = 0x0004;
constexpr u16 GUEST_FILE_ASSIGNED = 0x0008;  // a buffer came through the set-buffer routine
constexpr u16 GUEST_FILE_ERROR = 0x0020;     // a write failed
constexpr u16 GUEST_FILE_LINE = 0x0040;      // device class 0 or 2
constexpr u16 GUEST_FILE_BLOCK = 0x0080;     // any other class
constexpr u16 GUEST_FILE_WRITING = 0x0100;   // base..next holds output not yet written
constexpr u16 GUEST_FILE_OWNED = 0x0200;     // the library allocated the buffer
constexpr u16 GUEST_FILE_SET_UP = 0x8000;

// ---------------------------------------------------------------------------
// The C library's heap: every block it hands out starts with an 8-byte
// header {HEAP_BLOCK_MAGIC, size in units of 8 bytes}
// ---------------------------------------------------------------------------

constexpr u32 HEAP_BLOCK_MAGIC = 0x8765ABCD;

// ---------------------------------------------------------------------------
// BumperParams: the parameter block in the parameter data module (at the
// module + the long at module + 0x30), filled by the game, answered at +52
// ---------------------------------------------------------------------------

struct BumperParams {
    static constexpr u32 FCT_A = 0;         // p0: FCT id of plane A (PlaneTableIds +0)
    static constexpr u32 FCT_B = 4;         // p1: FCT id of plane B
    static constexpr u32 LCT_A = 8;         // p2: LCT id of plane A, the sequence pictures
    static constexpr u32 LCT_B = 12;        // p3: LCT id of plane B, the first picture
    static constexpr u32 HEIGHT = 16;       // p4: display height in lines (signed); below 480 refused
    static constexpr u32 OFFSET_FLAG = 20;  // p5: nonzero puts the pictures 40 lines down
    static constexpr u32 PLAY_BLOCK = 24;   // p6: a PlayControlBlock to use, or 0
    static constexpr u32 REPLAY_FROM = 28;  // p7: replay start sector (signed), module data
    static constexpr u32 BLOCK_A = 32;      // p8: memory block of type 0x80, or 0
    static constexpr u32 BLOCK_B = 36;      // p9: memory block of type 0x81, or 0
    static constexpr u32 DEVICE = 40;       // 12 bytes: video device name (absent: the long here is 0)
    static constexpr u32 STATUS = 52;       // u32: BumperStatus
    static constexpr u32 PARAMETER_COUNT = 10;  // p0-p9
    static constexpr u32 DEVICE_SIZE = 12;
};
