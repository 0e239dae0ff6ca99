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
constexpr int FIELDS_AFTER = 3;   // run from an accepted snapshot

std::vector<u8> s_real;  // the real snapshot's bytes
bool s_ready = false;

std::vector<u8> machine_bytes() {
    static SerialStream s;
    state_save_machine(&s);
    if (s.error) std::abort();
    return std::vector<u8>(s.data, s.data + s.size);
}

// Loads `bytes` as a snapshot; 0 or -1 as state_load_slot.
int load(const std::vector<u8>& bytes) {
    static SerialStream s;
    state_stream_begin_save(&s);
    state_stream_io(&s, const_cast<u8*>(bytes.data()), bytes.size());
    if (s.error) std::abort();
    return state_load_slot(&s);
}

void prepare() {
    if (!fuzz::boot_test_disc({}) || !fuzz::run_fields(FIELDS_BEFORE)) std::abort();
    s_real = machine_bytes();
    s_ready = true;
}

}  // namespace

int fuzz_snapshot(const uint8_t* data, size_t size) {
    fuzz::init();
    // The machine starts from the real snapshot (another target may have
    // booted or unmounted something else since).
    if (!s_ready) prepare();
    fuzz::boot_test_disc({});
    if (load(s_real) != 0) std::abort();

    fuzz::Reader in{data, size};
    std::vector<u8> bytes;
    if ((in.byte() & 1) == 0) {
        bytes = in.take(in.left);
    } else {
        bytes = s_real;
        u32 extent;
        std::memcpy(&extent, s_real.data() + CORE_HEADER - 4, 4);
        const u32 starts[] = {0, CORE_HEADER, CORE_HEADER + extent, CORE_HEADER + extent + u32(sizeof(KernelBlock))};
        const u32 lengths[] = {CORE_HEADER, extent, u32(sizeof(KernelBlock)), CD_SECTION};
        while (!in.done()) {
            const u32 section = in.byte() % 4;
            const u32 offset = lengths[section] ? in.dword() % lengths[section] : 0;
            const std::vector<u8> patch = in.take(in.byte());
            for (size_t i = 0; i < patch.size() && offset + i < lengths[section]; i++)
                bytes[starts[section] + offset + i] = patch[i];
        }
    }

    if (load(bytes) != 0) {
        if (machine_bytes() != s_real) std::abort();  // a refused snapshot changed the machine
    } else if (fuzz::run_fields(FIELDS_AFTER)) {
        if (load(machine_bytes()) != 0) std::abort();  // the machine's own state must load again
    }
    return 0;
}
