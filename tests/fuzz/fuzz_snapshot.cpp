// The whole-machine snapshot loader, on a real snapshot of the game's machine
// (every routine translated) taken while the start-up loads the sounds,
// overwritten or patched by the input, then a few fields of whatever loaded.
//
// Input: one mode byte.
//   Odd: the rest is a list of patches on the real snapshot, each {u8 part,
//     u32 offset, u8 length, bytes} (fuzz_support.h: the parts are the
//     sections, with the video and audio sections cut into their runs of
//     fixed layout).
//   Even: the rest overwrites the real snapshot from the start of section
//     (mode >> 1) % 6 on (0 core, 1 kernel, 2 video, 3 audio, 4 CD, 5 driver
//     extensions); with bit 4 of the mode the snapshot ends where the input
//     does.
//
// Checked: a refused snapshot leaves the machine exactly as it was; the
// machine that a loaded snapshot runs into saves a snapshot that loads again.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/snapshot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr int FIELDS_BEFORE = 128;  // the real snapshot is taken after these
constexpr int FIELDS_AFTER = 2;   // run from an accepted snapshot
constexpr u8 MODE_PATCH = 1;
constexpr u8 MODE_CUT = 0x10;

fuzz::RealMachine s_real;

// The machine saved into a stream kept for the next call.
const SerialStream& machine() {
    static SerialStream s;
    state_save_machine(&s);
    if (s.error) std::abort();
    return s;
}

}  // namespace

int fuzz_snapshot(const uint8_t* data, size_t size) {
    fuzz::init();
    s_real.start(SK_GAME_DISC, FIELDS_BEFORE);

    fuzz::Reader in{data, size};
    const u8 mode = in.byte();
    // Patches and overwrites go into a copy of the real snapshot kept across
    // calls, and the bytes they replaced back afterwards.
    static std::vector<u8> bytes;
    const std::vector<u8>& real = s_real.bytes;
    if (bytes.size() != real.size()) bytes = real;
    std::vector<fuzz::Undo> undo;
    size_t length = bytes.size();
    if (mode & MODE_PATCH) {
        while (!in.done()) fuzz::patch_snapshot(in, bytes, s_real.layout, &undo);
    } else {
        const std::vector<u8> rest = in.take(in.left);
        const size_t from = s_real.layout.sections[(mode >> 1) % 6].start;
        if (from + rest.size() > bytes.size()) bytes.resize(from + rest.size());
        for (size_t i = 0; i < rest.size(); i++) {
            undo.push_back({from + i, bytes[from + i]});
            bytes[from + i] = rest[i];
        }
        if (mode & MODE_CUT) length = from + rest.size();
    }
    const int loaded = fuzz::load_snapshot(bytes.data(), length);
    fuzz::undo_patches(bytes, undo);
    bytes.resize(real.size());

    if (loaded != 0) {
        // A refused snapshot must leave the machine as it was.
        const SerialStream& now = machine();
        if (now.size != real.size() || std::memcmp(now.data, real.data(), now.size) != 0) std::abort();
        return 0;
    }
    s_real.changed = true;
    if (fuzz::run_fields(FIELDS_AFTER)) {
        // The machine's own state must load again.
        const SerialStream& own = machine();
        if (fuzz::load_snapshot(own.data, own.size) != 0) std::abort();
    }
    return 0;
}
