// The disc image: track files of raw 2352-byte sectors, read by logical
// sector number (LSN).
//
// An image is a cue sheet naming up to eight track files, or one track file.
// The open track files form one unbroken run of LSNs from 0: each file's
// sectors continue where the previous file's end. Everything above this layer
// (file system, CD file manager, play engine) asks for sectors by LSN only.
// Sectors stored with the ECMA-130 scrambling still applied are descrambled
// as they are read. File offsets are 64-bit on every target.
#pragma once

#include <fstream>

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// Raw sector layout
// ---------------------------------------------------------------------------
//
//   0-11   sync: 00 FF FF FF FF FF FF FF FF FF FF 00
//  12-14   sector address (never read)
//  15      mode (1 or 2; 0x61/0x62 behind an intact sync = still scrambled)
//  16-19   subheader: file number, channel (low 5 bits), submode, coding
//  20-23   copy of the subheader (never read)
//  24-     user data: 2048 bytes in form 1, 2324 in form 2
//
// Address, EDC and ECC bytes are never checked; mode-1 sectors are read at
// the same offsets as mode-2 sectors.

constexpr int DISC_SECTOR_SIZE = 2352;
constexpr int DISC_SYNC_SIZE = 12;
constexpr int DISC_MODE_OFFSET = 15;
constexpr int DISC_SUBHEADER_OFFSET = 16;
constexpr int DISC_USER_DATA_OFFSET = 24;
constexpr int DISC_FORM1_DATA_SIZE = 2048;
constexpr int DISC_FORM2_DATA_SIZE = 2324;

constexpr int DISC_MAX_TRACKS = 8;        // a cue sheet with a ninth track file does not open
constexpr int DISC_SCRAMBLE_SIZE = 2340;  // sector bytes 12-2351

// Longest texts taken from a cue sheet.
constexpr int DISC_CUE_LINE_MAX = 599;     // longer lines go on as further lines
constexpr int DISC_CUE_NAME_MAX = 511;     // track file name on a FILE line
constexpr int DISC_CUE_FOLDER_MAX = 511;   // characters of the cue path that give its folder
constexpr int DISC_TRACK_PATH_MAX = 1099;  // folder plus name

// ---------------------------------------------------------------------------
// Track table
// ---------------------------------------------------------------------------

struct TrackEntry {
    std::ifstream file;  // the open track file, read-only, binary
    u32 first_lsn;       // LSN of the file's first sector
    u32 sector_count;    // whole sectors in the file; a trailing partial sector is never read
};

struct TrackTable {
    TrackEntry entries[DISC_MAX_TRACKS];  // in the order they were opened
    u32 count;                            // entries in use, 0-8
};

extern TrackTable g_track_table;

// The ECMA-130 scrambler sequence; byte i belongs to sector byte 12 + i.
// Byte 0 is 0x01 once the table is built and 0 before.
extern u8 g_scramble_table[DISC_SCRAMBLE_SIZE];

// ---------------------------------------------------------------------------
// Opening an image
// ---------------------------------------------------------------------------

// Reads a cue sheet (a path ending in ".cue" in any case) and opens its track
// files in order, or opens the path as the single track file. 0 when at least
// one track file is in the table, -1 on failure (track files opened before a
// failing one stay in the table).
int disc_open_image(const char* path);

// Opens one track file and appends it to the table. 0 or -1.
int disc_open_track(const char* path);

// Whether `path` names a cue sheet: it ends in ".cue", in any case, after at
// least one character.
bool disc_is_cue_name(const char* path);

// Why `path` cannot be a track file or cue sheet, or null when it may be
// opened: its name is no UTF-8, it does not exist, or it is no regular file
// (a folder, or a FIFO or device, whose open would block or read endlessly).
const char* disc_unopenable(const char* path);

// Closes the track files from entry `keep` on and leaves `keep` entries.
// Probing uses it to undo what it opened; disc_open_image never closes.
void disc_close_tracks_from(u32 keep);

// Sectors in all track files together: one past the last readable LSN.
u64 disc_total_sectors();

// ---------------------------------------------------------------------------
// Reading sectors
// ---------------------------------------------------------------------------

// Fills out[2352] with the raw sector at `lsn`, descrambled when it was stored
// scrambled. A sector outside every track file, or one that cannot be read
// whole, comes back as 2352 zero bytes.
void disc_read_sector(u32 lsn, u8* out);

// Fills g_scramble_table (x^15 + x + 1, register preset to 1).
void disc_build_scrambler();

// True when the raw sector still carries the scrambling: intact sync, mode
// byte neither 1 nor 2, and mode byte XOR 0x60 equal to 1 or 2.
bool disc_sector_is_scrambled(const u8* sector);
