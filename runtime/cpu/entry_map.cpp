// Entry map, name table and missed-entry notes.
#include <cstdio>
#include <vector>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

GuestFunction g_entry_map[ENTRY_MAP_SLOTS];
u32 g_guest_code_generation = 0;

static std::vector<TranslationEntry> s_entry_table;
static std::vector<GuestName> s_name_table;

constexpr u32 MISSED_ENTRY_MEMORY = 512;
static u32 s_missed[MISSED_ENTRY_MEMORY];
static u32 s_missed_count = 0;

bool cpu_install_translations(const TranslatedFunction* functions, size_t count) {
    bool ok = true;
    // Clearing every slot first means a reinstall starts empty, so "claimed twice" is detected
    // only within one call.
    for (GuestFunction& slot : g_entry_map) slot = nullptr;
    s_entry_table.clear();
    s_name_table.clear();
    for (size_t i = 0; i < count; i++) {
        const TranslatedFunction& f = functions[i];
        // A name row is added for every function, and an entry row for every entry, even one
        // rejected below.
        s_name_table.push_back({f.start, f.name});
        for (u32 e = 0; e < f.entry_count; e++) {
            u32 address = f.entries[e];
            s_entry_table.push_back({address, f.fn});
            if (!cpu_in_translated_range(address) || (address & 1)) {
                log_print(LOG_ERROR, "translation: entry %06x of %s lies outside the translated range",
                          address, f.name);
                ok = false;
                continue;
            }
            // Each slot covers one even address; for example, 0x0E004A gives (0x0E004A - 0x0E0048)
            // >> 1 = slot 1.
            GuestFunction& slot = g_entry_map[(address - TRANSLATED_LOW) >> 1];
            if (slot) {
                log_print(LOG_ERROR, "translation: entry %06x of %s is claimed twice", address, f.name);
                ok = false;
            }
            // For a duplicate, the later function's pointer replaces the earlier one after the
            // error is logged.
            slot = f.fn;
        }
    }
    return ok;
}

const TranslationEntry* cpu_entry_table(size_t* count) {
    *count = s_entry_table.size();
    return s_entry_table.data();
}

const GuestName* cpu_name_table(size_t* count) {
    *count = s_name_table.size();
    return s_name_table.data();
}

// Each hop through a JMP stub adds one to guest time; after four hops the loop stops and reports
// the last target.
GuestFunction cpu_resolve_native(u32* address) {
    u32 a = *address;
    for (int hops = 0;;) {
        if (cpu_in_translated_range(a) && !(a & 1)) {
            GuestFunction f = g_entry_map[(a - TRANSLATED_LOW) >> 1];
            // An in-range address with no function leaves *address unchanged.
            if (f) *address = a;
            return f;
        }
        if (mem_read16(a) != 0x4EF9) break;  // not a JMP absolute-long stub
        g_cpu.time += 1;
        a = mem_read32(a + 2);
        if (++hops == 4) break;
    }
    *address = a;
    return nullptr;
}

void cpu_note_missed_entry(u32 address) {
    // Only the first 512 addresses are remembered, so addresses beyond them are logged and
    // appended to the file every time they are seen.
    for (u32 i = 0; i < s_missed_count; i++)
        if (s_missed[i] == address) return;
    if (s_missed_count < MISSED_ENTRY_MEMORY) s_missed[s_missed_count++] = address;

    log_print(LOG_NORMAL, "note: code at %06x (%s) was not recompiled; interpreting it", address,
              cpu_guest_name_of(address));
    if (FILE* f = host_fopen(host_saves_file("missed_entries.txt").c_str(), "a")) {
        std::fprintf(f, "0x%06X\n", address);
        std::fclose(f);
    }
}

// Clearing the count lets every address be logged and written again.
void cpu_reset_missed_entries() { s_missed_count = 0; }

const char* cpu_guest_name_of(u32 address) {
    const char* best = "?";
    u64 best_start = 0;
    bool found = false;
    for (const GuestName& row : s_name_table) {
        // With >=, a later row with an equal start wins; there is no end check. For example, with
        // starts 0x0E0048 and 0x0E0100, 0x0E0120 maps to the second row.
        if (row.start <= address && (!found || row.start >= best_start)) {
            best = row.name;
            best_start = row.start;
            found = true;
        }
    }
    return best;
}
