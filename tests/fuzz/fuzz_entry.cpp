// Translated code entered with any registers, as a crafted save slot enters
// it: the game's machine on its intro disc (the game, the display server and
// the intro player, every routine translated) is saved while the intro
// plays; the input crafts the snapshot's core section (the PC at one of the
// translation's entries, any registers and condition codes) and may patch
// the rest as the snapshot target does; the snapshot is loaded and runs one
// field.
//
// Input: a u32 address, then a list of changes, each an op byte and its
// operand. The PC is the first entry at or above the address, taken modulo
// the translated range when it lies outside (past the last entry: the
// first). The changes:
//   op % 18 = 0-15   D0-D7, A0-A7: a u32
//   op % 18 = 16     the condition codes and the system byte: a u16 as the
//                    status word (the loader keeps what a snapshot can hold)
//   op % 18 = 17     a patch as the snapshot target's, {u8 part, u32 offset,
//                    u8 length, bytes}
//
// Checked: the field runs to its end or stops with the program's fatal
// error or its exit, under the sanitizers without a report.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr int FIELDS_BEFORE = 60;  // the intro plays its real-time file by then
constexpr int FIELDS_AFTER = 1;

fuzz::RealMachine s_real;
std::vector<u32> s_entries;  // every entry of the translation, in address order

void list_entries() {
    size_t rows = 0;
    const TranslationEntry* table = cpu_entry_table(&rows);
    for (size_t i = 0; i < rows; i++) s_entries.push_back(static_cast<u32>(table[i].address));
    if (s_entries.empty()) std::abort();
    std::sort(s_entries.begin(), s_entries.end());
}

u32 entry_at_or_above(u32 address) {
    if (address < TRANSLATED_LOW || address >= TRANSLATED_HIGH)
        address = TRANSLATED_LOW + address % (TRANSLATED_HIGH - TRANSLATED_LOW);
    const auto it = std::lower_bound(s_entries.begin(), s_entries.end(), address);
    return it == s_entries.end() ? s_entries.front() : *it;
}

// Writes a field of the core section's register file.
void set_core(std::vector<u8>& bytes, std::vector<fuzz::Undo>& undo, size_t field, const void* value, size_t size) {
    const size_t at = s_real.layout.parts[fuzz::PART_CORE_HEADER].start + field;
    for (size_t i = 0; i < size; i++) {
        undo.push_back({at + i, bytes[at + i]});
        bytes[at + i] = static_cast<const u8*>(value)[i];
    }
}

}  // namespace

int fuzz_entry(const uint8_t* data, size_t size) {
    fuzz::init();
    s_real.start(SK_GAME_INTRO_DISC, FIELDS_BEFORE);
    if (s_entries.empty()) list_entries();

    fuzz::Reader in{data, size};
    const u32 pc = entry_at_or_above(in.dword());

    static std::vector<u8> bytes;
    if (bytes.size() != s_real.bytes.size()) bytes = s_real.bytes;
    std::vector<fuzz::Undo> undo;
    set_core(bytes, undo, offsetof(GuestCpu, pc), &pc, sizeof pc);
    while (!in.done()) {
        const u8 op = in.byte() % 18;
        if (op < 16) {
            const u32 value = in.dword();
            set_core(bytes, undo, op < 8 ? offsetof(GuestCpu, d) + 4 * op : offsetof(GuestCpu, a) + 4 * (op - 8),
                     &value, sizeof value);
        } else if (op == 16) {
            const u16 sr = in.word();
            const u8 flags[6] = {u8(sr >> 4 & 1), u8(sr >> 3 & 1), u8(sr >> 2 & 1), u8(sr >> 1 & 1), u8(sr & 1),
                                 u8(sr >> 8)};
            set_core(bytes, undo, offsetof(GuestCpu, x), flags, sizeof flags);
        } else {
            fuzz::patch_snapshot(in, bytes, s_real.layout, &undo);
        }
    }
    const int loaded = fuzz::load_snapshot(bytes.data(), bytes.size());
    fuzz::undo_patches(bytes, undo);
    if (loaded != 0) return 0;  // a patch the loader refused (the snapshot target's business)
    s_real.changed = true;
    fuzz::run_fields(FIELDS_AFTER);
    return 0;
}
