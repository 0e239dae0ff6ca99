// The CD file manager: the guest's open disc files.
//
// The kernel opens a CD path through cdfm_open and routes I$Read, I$ReadLn,
// I$Seek, I$Close, I$GetStt and I$SetStt on it here with the path's CD
// handle, the index of a slot of g_cdfm.files. Reads copy file bytes straight
// from the disc image into guest memory at once and take no guest time. The
// manager also holds the state of the two streams that the real-time play
// engine advances sector by sector (cdfm_play.cpp): a play (SS_Play) and a
// CD-DA stream (SS_CDDA).
//
// Every byte-oriented operation counts 2048 bytes of user data per sector,
// whatever the sector's form: byte p of a file lies in its sector p / 2048 at
// offset p % 2048.
#pragma once

#include "runtime/cpu/types.h"

struct DiscFileEntry;
struct SerialStream;

constexpr u32 CDFM_FILE_MAX = 16;          // open CD files; a handle is a slot index
constexpr u32 CDFM_SECTOR_DATA = 2048;     // user-data bytes per sector for reads and positions
constexpr u32 CDFM_OPTIONS_SIZE = 128;     // the option section that I$GetStt code 0 returns

// I$SetStt and I$GetStt status codes the manager serves or hands on.
constexpr u16 SS_OPT = 0x00;      // read the path's option section
constexpr u16 SS_PLAY = 0x2D;     // start a real-time play
constexpr u16 SS_SEEK = 0x30;     // seek to D2
constexpr u16 SS_ABORT = 0x31;    // stop the play and the CD-DA stream
constexpr u16 SS_CDDA = 0x32;     // start a CD-DA stream
constexpr u16 SS_SM = 0x3B;       // sound maps (audio driver)
constexpr u16 SS_SD = 0x3C;       // sound device (audio driver)
constexpr u16 SS_SC = 0x3D;       // sound control (audio driver)

// One slot of the open-file table.
struct CdOpenFile {
    u32 in_use;    // 1 while a path holds the handle
    u32 entry;     // the file: its index in g_disc_directory
    u32 position;  // byte offset of the next read; a seek may set any value
};

// The one play that can run.
struct CdPlayState {
    u32 active;       // 1 while the play runs
    u32 handle;       // CD handle of the file being played
    u32 pcb;          // guest address of its PlayControlBlock
    u32 next_sector;  // index, from the file's first sector, of the sector read next
    u32 end_sector;   // sectors of the file: (size + 2047) / 2048
    u32 pid;          // the process that started the play; signals go to it
};

// The one CD-DA stream that can run.
struct CddaStreamState {
    u32 active;        // 1 while the stream runs
    u32 handle;        // CD handle
    u32 next_sector;   // index in the file
    u32 end_sector;    // exclusive
    u32 status_block;  // guest address of its SmStatusBlock; 0 for none
    u32 pid;           // the process that started it
};

struct CdFileManager {
    CdOpenFile files[CDFM_FILE_MAX];
    CdPlayState play;
    CddaStreamState cdda;
};

extern CdFileManager g_cdfm;

// Empties the open-file table, stops both streams and plugs the play step
// into the timer service's CD-sector event. Called once at start, before the
// first guest code runs.
void cdfm_init();

// Opens the disc file `name` (looked up with disc_find_file). Returns the
// handle 0-15, or -1 when the file is not on the disc (logged) or all 16
// slots are in use (not logged).
int cdfm_open(const char* name);

// Copies up to `count` bytes from the position on to guest memory at
// `guest_address` (every byte address masked to 24 bits) and advances the
// position. Returns 0 with the number of bytes in *bytes_read, or 211 at or
// past the end of the file (*bytes_read untouched). A handle that is not open
// answers 201.
u32 cdfm_read(u32 handle, u32 guest_address, u32 count, u32* bytes_read);

// Sets the position; any value is taken. Returns 0.
u32 cdfm_seek(u32 handle, u32 position);

// The position and the file size in bytes (0 for a handle that is not open).
u32 cdfm_position(u32 handle);
u32 cdfm_size(u32 handle);

// The file's directory entry, or null for a handle that is not open.
const DiscFileEntry* cdfm_file(u32 handle);

// Stops the play and the CD-DA stream when they run on this handle (no
// status bit, no signal) and frees the slot.
void cdfm_close(u32 handle);

// I$GetStt and I$SetStt codes that the kernel does not answer itself;
// further arguments come from the guest registers. 0 or an OS-9 error.
u32 cdfm_getstat(u32 handle, u16 code);
u32 cdfm_setstat(u32 handle, u16 code);

// The manager's snapshot section: the open-file table, the play and the
// CD-DA stream, 432 bytes. A loaded section whose files lie outside the
// mounted directory or whose handles are not below 16 sets the stream's
// error flag and leaves the manager as it was.
void cdfm_serialize(SerialStream* s);

// ---------------------------------------------------------------------------
// The real-time play engine (cdfm_play.cpp)
// ---------------------------------------------------------------------------

// SS_Play (A0 = PlayControlBlock) and SS_CDDA (A0 = SmStatusBlock or 0, D2 =
// sectors) on an open handle. 0 or an OS-9 error.
u32 cdfm_ss_play(u32 handle);
u32 cdfm_ss_cdda(u32 handle);

// SS_Abort: stops the play, and the CD-DA stream when it runs on this handle.
// Neither gets a status bit or a signal.
void cdfm_ss_abort(u32 handle);

// The timer service's CD-sector event (75 per second of guest time): moves the
// CD-DA stream on by one sector, then the play by one sector. Does nothing
// when neither runs.
void cdfm_play_step();

// Puts one selected sector's payload (`size` bytes from raw byte 24) into the
// current play control list of `channel` in the channel index list at `cil`.
// A list that fills is marked full, replaced in the index list by its next
// list and signalled; a sector for a list still marked full ends the play
// with the overrun error 244.
void cdfm_deliver_to_pcl(u32 cil, u32 channel, const u8* sector, u32 size, u8 submode, u8 coding);

// Ends the play: status bit 0 (and bit 7 with an error), the block's signal
// sent, and with an error the signal word replaced by the error number.
void cdfm_play_finish(u32 error);
