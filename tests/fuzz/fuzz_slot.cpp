// Save-slot files: a real slot file of the game's machine on its intro disc
// (every routine translated; the intro plays its real-time file, its XA
// audio going through the decoder), changed by the input, read and loaded as
// slot 1 by the load hotkey's action, then a few fields of whatever loaded.
//
// Input: a list of changes, each an op byte and its operand:
//   op % 4 = 0  the header: {u8 offset (in the 52 bytes), u8 length, bytes}
//   op % 4 = 1  the payload length field: a u64
//   op % 4 = 2  the file cut: a u32, the new length being it modulo the
//               file's length + 1
//   op % 4 = 3  the payload: one patch as the snapshot target's, {u8 part,
//               u32 offset, u8 length, bytes}
//
// Checked: a slot that is refused, or fails to load, leaves the machine
// exactly as it was.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/save_slots.h"
#include "host/snapshot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr int FIELDS_BEFORE = 60;  // the intro's XA sectors have been decoded by then
constexpr int FIELDS_AFTER = 10;   // more than the 8 fields between two XA sectors
constexpr size_t HEADER = SLOT_FILE_HEADER_BYTES;
constexpr size_t LENGTH_FIELD = 44;

fuzz::RealMachine s_real;
std::vector<u8> s_file;         // the real slot file, holding the real machine
fuzz::SnapshotLayout s_layout;  // its payload's parts, behind the header

std::vector<u8> machine() {
    std::vector<u8> bytes;
    fuzz::save_machine(&bytes);
    return bytes;
}

void make_file() {
    const std::vector<u8>& payload = s_real.bytes;
    s_file.assign(HEADER, 0);
    std::memcpy(s_file.data(), "SKSNAP01", 8);
    s_file[8] = BUILD_TAG_BYTES;
    std::memcpy(s_file.data() + 12, SK_BUILD_TAG, BUILD_TAG_BYTES);
    for (int i = 0; i < 8; i++) s_file[LENGTH_FIELD + i] = static_cast<u8>(u64(payload.size()) >> (8 * i));
    s_file.insert(s_file.end(), payload.begin(), payload.end());
    s_layout = s_real.layout;
    for (fuzz::Span& part : s_layout.parts) part.start += HEADER;
}

}  // namespace

int fuzz_slot(const uint8_t* data, size_t size) {
    fuzz::init();
    s_real.start(SK_GAME_INTRO_DISC, FIELDS_BEFORE);
    if (s_file.empty()) make_file();

    static std::vector<u8> file;
    if (file.size() != s_file.size()) file = s_file;
    std::vector<fuzz::Undo> undo;
    size_t length = file.size();
    fuzz::Reader in{data, size};
    while (!in.done()) {
        switch (in.byte() % 4) {
        case 0: {
            const size_t offset = in.byte() % HEADER;
            const std::vector<u8> patch = in.take(in.byte());
            for (size_t i = 0; i < patch.size() && offset + i < HEADER; i++) {
                undo.push_back({offset + i, file[offset + i]});
                file[offset + i] = patch[i];
            }
            break;
        }
        case 1: {
            const u64 value = in.dword() | u64(in.dword()) << 32;
            for (size_t i = 0; i < 8; i++) {
                undo.push_back({LENGTH_FIELD + i, file[LENGTH_FIELD + i]});
                file[LENGTH_FIELD + i] = static_cast<u8>(value >> (8 * i));
            }
            break;
        }
        case 2:
            length = in.dword() % (file.size() + 1);
            break;
        default:
            fuzz::patch_snapshot(in, file, s_layout, &undo);
            break;
        }
    }
    fuzz::write_file(state_slot_path(0), file.data(), length);
    fuzz::undo_patches(file, undo);

    state_reset_slots();
    char message[SLOT_MESSAGE_BYTES];
    state_load_current_slot(message);
    if (std::strcmp(message, "SLOT 1 LOADED") != 0) {
        if (machine() != s_real.bytes) std::abort();
        return 0;
    }
    s_real.changed = true;
    fuzz::run_fields(FIELDS_AFTER);
    return 0;
}
