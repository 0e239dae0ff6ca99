// The whole-machine snapshot loader, on raw bytes and on patches of a real
// snapshot of the test disc, then a few fields of whatever loaded.
//
// Input: one mode byte. Even: the rest is the snapshot itself. Odd: the rest
// is a list of patches on the real snapshot, each {u8 section, u32 offset,
// u8 length, bytes}: section 0 the CPU core header, 1 guest memory, 2 the
// kernel block, 3 the CD file manager (the offset wraps inside the section,
// bytes past its end are dropped).
//
// Checked: a refused snapshot leaves the machine exactly as it was; the
// machine that a loaded snapshot runs into saves a snapshot that loads again.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/snapshot.h"
#include "runtime/os9/kernel.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr u32 CORE_HEADER = 112;  // registers, reserved word, extent
constexpr u32 CD_SECTION = 432;
constexpr int FIELDS_BEFORE = 4;  // the real snapshot is taken after these
constexpr int FIELDS_AFTER = 2;   // run from an accepted snapshot

std::vector<u8> s_real;  // the real snapshot's bytes
bool s_ready = false;
bool s_changed = true;   // the machine may differ from the real snapshot

// The machine saved into a stream kept for the next call.
const SerialStream& machine() {
    static SerialStream s;
    state_save_machine(&s);
    if (s.error) std::abort();
    return s;
}

// Loads `size` bytes as a snapshot, read in place; 0 or -1 as state_load_slot.
int load(const u8* data, u64 size) {
    SerialStream s;
    s.data = const_cast<u8*>(data);
    s.size = s.capacity = size;
    const int result = state_load_slot(&s);
    s.data = nullptr;  // not the stream's own
    return result;
}

void prepare() {
    if (!fuzz::boot_test_disc({}) || !fuzz::run_fields(FIELDS_BEFORE)) std::abort();
    const SerialStream& s = machine();
    s_real.assign(s.data, s.data + s.size);
    s_ready = true;
}

}  // namespace

int fuzz_snapshot(const uint8_t* data, size_t size) {
    fuzz::init();
    // The machine starts from the real snapshot (in the replay test another
    // target may have unmounted the test disc since).
    if (!s_ready) prepare();
    fuzz::ensure_test_disc();
    if (s_changed && load(s_real.data(), s_real.size()) != 0) std::abort();
    s_changed = false;

    fuzz::Reader in{data, size};
    std::vector<u8> raw;
    // Patches go into a copy of the real snapshot kept across calls, and the
    // bytes they replaced back afterwards.
    static std::vector<u8> patched;
    struct Undo {
        size_t at;
        u8 old;
    };
    std::vector<Undo> undo;
    const bool is_raw = (in.byte() & 1) == 0;
    if (is_raw) {
        raw = in.take(in.left);
    } else {
        if (patched.size() != s_real.size()) patched = s_real;
        u32 extent;
        std::memcpy(&extent, s_real.data() + CORE_HEADER - 4, 4);
        const u32 starts[] = {0, CORE_HEADER, CORE_HEADER + extent, CORE_HEADER + extent + u32(sizeof(KernelBlock))};
        const u32 lengths[] = {CORE_HEADER, extent, u32(sizeof(KernelBlock)), CD_SECTION};
        while (!in.done()) {
            const u32 section = in.byte() % 4;
            const u32 offset = lengths[section] ? in.dword() % lengths[section] : 0;
            const std::vector<u8> patch = in.take(in.byte());
            for (size_t i = 0; i < patch.size() && offset + i < lengths[section]; i++) {
                const size_t at = starts[section] + offset + i;
                undo.push_back({at, patched[at]});
                patched[at] = patch[i];
            }
        }
    }
    const std::vector<u8>& bytes = is_raw ? raw : patched;
    const int loaded = load(bytes.data(), bytes.size());
    for (size_t i = undo.size(); i-- > 0;) patched[undo[i].at] = undo[i].old;

    if (loaded != 0) {
        // A refused snapshot must leave the machine as it was.
        const SerialStream& now = machine();
        if (now.size != s_real.size() || std::memcmp(now.data, s_real.data(), now.size) != 0) std::abort();
        return 0;
    }
    s_changed = true;
    if (fuzz::run_fields(FIELDS_AFTER)) {
        // The machine's own state must load again.
        const SerialStream& own = machine();
        if (load(own.data, own.size) != 0) std::abort();
    }
    return 0;
}
