// What the fuzz targets share: a scratch folder for the files they write,
// fatal errors and the guest program's exit turned into an exception the
// target catches, and the test disc's machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/cpu/types.h"

namespace fuzz {

// Thrown by log_fatal and by the exit of guest process 1 while a target runs:
// the input ended the run, cleanly.
struct Stop {};

// Once per process: the scratch folder (also the saves folder), the hooks,
// headless mode and a quiet log.
void init();
const std::string& scratch();
void write_file(const std::string& path, const uint8_t* data, size_t size);

// Reads little-endian numbers from the front of an input, 0 past its end.
struct Reader {
    const uint8_t* p;
    size_t left;
    bool done() const { return left == 0; }
    u8 byte() { return left ? (left--, *p++) : 0; }
    u16 word() { return static_cast<u16>(byte() | (byte() << 8)); }
    u32 dword() { return word() | (static_cast<u32>(word()) << 16); }
    // Up to n bytes, fewer at the end.
    std::vector<u8> take(size_t n);
};

// Mounts the disc image `image` (unless it is mounted) and boots the machine
// on it with `module` as its main module (the disc's own CMDS/cdi_kelm when
// empty). False when the module cannot be started. The game's discs
// (SK_GAME_DISC, SK_GAME_INTRO_DISC) run the translations, any other disc
// runs interpreted.
bool boot_disc(const char* image, const std::vector<u8>& module);
// The same on the test disc (SK_TEST_DISC).
bool boot_test_disc(const std::vector<u8>& module);
// Mounts `image` and boots the machine on it unless it is mounted (true
// when it did: the machine is then the freshly booted one); its programs
// run translated or interpreted as boot_disc's.
bool ensure_disc(const char* image);
// The test disc's own main module.
const std::vector<u8>& test_disc_module();
// Runs `fields` video fields; false when the run stopped (fatal error or the
// program's exit).
bool run_fields(int fields);

// ---------------------------------------------------------------------------
// Machine snapshots, cut into the parts the snapshot and slot targets patch
// ---------------------------------------------------------------------------

// Each section, and within the video and audio sections the runs of fixed
// layout, found by walking the parts whose length varies.
enum SnapshotPart {
    PART_CORE_HEADER,   // registers, reserved word, RAM extent
    PART_MEMORY,        // guest memory
    PART_KERNEL,        // the kernel block
    PART_VIDEO_TABLES,  // FCTs and LCTs with their instructions
    PART_VIDEO_TAIL,    // DC_Exec and line signal, registers, cursor, pointer
    PART_AUDIO_RINGS,   // both rings' backlogs and frames
    PART_AUDIO_STATE,   // resampler, XA history, map table, playing map record
    PART_AUDIO_MIX,     // queued map record, map history, mix position, attenuation, field count
    PART_CD,            // the CD file manager
    PART_EXTENSIONS,    // driver extensions and their alarms
    SNAPSHOT_PARTS,
};

struct Span {
    size_t start;
    size_t length;
};

struct SnapshotLayout {
    Span sections[6];  // in the order of SERIALIZER_ORDER
    Span parts[SNAPSHOT_PARTS];
};

// Saves the live machine into `out` and returns its layout.
SnapshotLayout save_machine(std::vector<u8>* out);

// Loads `size` bytes as a snapshot, read in place; 0 or -1 as state_load_slot.
int load_snapshot(const u8* data, size_t size);

// The real machine a target starts every input from: booted on a disc, run
// for some fields and saved. Guest memory above the RAM extent, which a
// snapshot load leaves as it was (what one input wrote there would reach
// the next), is kept with it and put back with it, so every input starts
// from the same machine and a finding replays on its own.
struct RealMachine {
    std::vector<u8> bytes;  // its snapshot
    SnapshotLayout layout;
    u32 extent = 0;
    std::vector<u8> above;  // guest memory from the extent on
    bool ready = false;
    bool changed = true;    // the live machine may differ from it

    // Makes the live machine the real one: boots `image` and runs `fields`
    // fields the first time, afterwards loads it back when it may have
    // changed (also when another target has mounted another disc since).
    void start(const char* image, int fields);
};

// A byte a patch replaced, to put back afterwards.
struct Undo {
    size_t at;
    u8 old;
};

// One patch from `in`: {u8 part, u32 offset, u8 length, bytes}; the part is
// taken modulo SNAPSHOT_PARTS, the offset modulo the part's length, and
// bytes past the part's end are dropped. The bytes replaced go to `undo`.
void patch_snapshot(Reader& in, std::vector<u8>& bytes, const SnapshotLayout& layout, std::vector<Undo>* undo);
// Puts back what the patches replaced, newest first.
void undo_patches(std::vector<u8>& bytes, std::vector<Undo>& undo);

}  // namespace fuzz
