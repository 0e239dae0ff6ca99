// The ten save slots: each keeps a machine snapshot in memory and in the file
// saves/state_N.sav (N 1 to 10), which is accepted only from the very build
// that wrote it.
//
// The file, all numbers little-endian:
//   0   8   "SKSNAP01", no terminator
//   8   4   tag length, u32, always 32
//   12  32  the build tag: "Sorvu Kelm Mmm dd yyyy hh:mm:ss" and a zero byte
//   44  8   payload length, u64, below 1 GiB
//   52  ..  the payload: the snapshot, byte for byte
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "host/serial_stream.h"
#include "runtime/cpu/types.h"

constexpr int SAVE_SLOTS = 10;
constexpr int BUILD_TAG_BYTES = 32;
constexpr int SLOT_FILE_HEADER_BYTES = 52;
constexpr u64 SLOT_PAYLOAD_LIMIT = 0x40000000;  // payload lengths must stay below 1 GiB
constexpr int SLOT_MESSAGE_BYTES = 64;          // every slot message is formatted into this many

struct SaveSlotTable {
    SerialStream streams[SAVE_SLOTS];  // each slot's snapshot in memory
    int present[SAVE_SLOTS];           // 1 once the stream holds a snapshot saved or read during this run
    int current;                       // the current slot, 0-9; messages and file names show 1-10
    SerialStream scratch;              // a save is built here, so a failed one keeps the slot's snapshot
};
extern SaveSlotTable g_save_slots;

// "Sorvu Kelm", the date and the time of the build and a zero byte: 32 bytes.
// Any rebuild changes it.
extern const char SK_BUILD_TAG[BUILD_TAG_BYTES];

// The file operations a slot save goes through; the tests put failing ones
// in their place to stand for a full disk.
struct SlotFileLayer {
    std::FILE* (*open)(const char* path, const char* mode);
    size_t (*write)(const void* data, size_t size, size_t count, std::FILE* f);
    int (*close)(std::FILE* f);
    bool (*replace)(const char* from, const char* to);
};
extern SlotFileLayer g_slot_files;
extern const SlotFileLayer SLOT_FILES_REAL;

// The save hotkey: the running machine into the current slot and its file;
// shows its own message.
void state_save_slot();

// The next-slot hotkey: moves to the next slot (after 10 comes 1) and puts
// "SLOT %d" or "SLOT %d - EMPTY" into `message`.
void state_next_slot(char message[SLOT_MESSAGE_BYTES]);

// The load hotkey: the current slot into the running machine (its file is
// read on the first load of the run); puts the outcome into `message`.
void state_load_current_slot(char message[SLOT_MESSAGE_BYTES]);

// Reads the slot's file into its stream: 1 read (the slot is present), 0 no
// file, -1 an unusable file (another build, damaged or cut short).
int state_read_slot_file(int slot);

// "saves/state_N.sav" for slot index 0-9.
std::string state_slot_path(int slot);

// Forgets every slot: the start of a run (the tests begin each case here).
void state_reset_slots();
