// Translated guest code: the contract every translated function follows, the
// tables the translation provides, the entry map and the run loop.
//
// A translated function takes the guest address at which it is entered and
// returns the guest address at which execution continues. The native call
// stack holds only the chain of translated calls now executing; whenever an
// address comes back that a caller did not expect (a slice end, a blocked
// process, a computed jump) it travels up to the run loop, which dispatches it
// again through the entry map.
#pragma once

#include <cstddef>

#include "runtime/cpu/types.h"

using GuestFunction = u32 (*)(u32 entry);

// ---------------------------------------------------------------------------
// The translation's tables
// ---------------------------------------------------------------------------

// The guest code covered by translations: [TRANSLATED_LOW, TRANSLATED_HIGH).
constexpr u32 TRANSLATED_LOW = 0x0E0048;
constexpr u32 TRANSLATED_HIGH = 0x1201C2;
constexpr u32 ENTRY_MAP_SLOTS = (TRANSLATED_HIGH - TRANSLATED_LOW) / 2 + 1;  // 131,262

// One translated function as the translation lists it: its start address,
// its name ("func_" and six hex digits), the native code and every guest
// address at which it can be entered. The entries come from the same list
// that generates the function's entry switch (guest/guest_function.h), so
// the two can never disagree.
struct TranslatedFunction {
    u32 start;
    const char* name;
    GuestFunction fn;
    const u32* entries;
    u32 entry_count;
};

// One row of TranslationEntryTable: a guest entry address and its function.
struct TranslationEntry {
    u64 address;  // low 32 bits used
    GuestFunction fn;
};

// One row of GuestNameTable: a function's start and name.
struct GuestName {
    u64 start;  // low 32 bits used
    const char* name;
};

// The translation's own list of functions (guest/tables), in module order.
extern const TranslatedFunction* const TRANSLATED_FUNCTIONS;
extern const size_t TRANSLATED_FUNCTION_COUNT;

// ---------------------------------------------------------------------------
// Entry map
// ---------------------------------------------------------------------------

// Slot (address - TRANSLATED_LOW) / 2 serves `address`; filled once at start.
extern GuestFunction g_entry_map[ENTRY_MAP_SLOTS];

// Builds the entry map and the name table from the translation's tables.
void cpu_build_entry_map();
// Same, from a given list (tests install small hand-written functions).
// Returns false when two rows claim one address or a row lies outside the
// translated range or is odd.
bool cpu_install_translations(const TranslatedFunction* functions, size_t count);

// The rows built from the installed functions.
const TranslationEntry* cpu_entry_table(size_t* count);
const GuestName* cpu_name_table(size_t* count);

// The translated function entered at `address`, or null.
inline GuestFunction cpu_native_at(u32 address) {
    u32 offset = address - TRANSLATED_LOW;
    if (offset >= TRANSLATED_HIGH - TRANSLATED_LOW || (address & 1)) return nullptr;
    return g_entry_map[offset >> 1];
}

inline bool cpu_has_native_entry(u32 address) { return cpu_native_at(address) != nullptr; }

inline bool cpu_in_translated_range(u32 address) {
    return address - TRANSLATED_LOW < TRANSLATED_HIGH - TRANSLATED_LOW;
}

// Follows up to four JMP absolute-long stubs (0x4EF9 xxxxxxxx), counting one
// instruction per hop. Returns the function and stores the address it serves
// back into *address; with no translation returns null, leaving *address at
// the stub chain's last target (or as given when that target lies in the
// translated range).
GuestFunction cpu_resolve_native(u32* address);

// Counts the times guest code may have been replaced: a module copied into
// guest memory, a save slot read back. Host-side caches of decoded guest code
// (the compiled-sprite runner) keep the value they were built at and are
// dropped once it has moved on. Never part of a snapshot.
extern u32 g_guest_code_generation;
inline void cpu_guest_code_changed() { g_guest_code_generation++; }

// Records an address inside the translated range that has no translation:
// logged and appended to missed_entries.txt once per address (the first 512).
void cpu_note_missed_entry(u32 address);
// Forgets the remembered missed entries (tests).
void cpu_reset_missed_entries();

// The name of the translated function containing `address`, or "?".
const char* cpu_guest_name_of(u32 address);

// ---------------------------------------------------------------------------
// Run loop and the runtime calls of translated code
// ---------------------------------------------------------------------------

// Runs guest steps until *stop is nonzero; returns *stop.
int cpu_run_loop(int* stop);

// Call-by-address entry for computed calls (JSR (An), far-call slots whose
// content is not the expected JMP).
u32 cpu_call_guest(u32 address);

// "bad entry %06x into function %06x (%s)"
[[noreturn]] void cpu_bad_entry(u32 address, u32 function_start);

// "CPU exception %d at %06x (%s)"; vectors 4 ILLEGAL, 5 zero divide, 6 CHK, 7 TRAPV.
[[noreturn]] void cpu_exception(int vector, u32 address);

// TRAP #1-#15: the user-trap handler of the kernel.
u32 cpu_trap_n(int trap, u16 code, u32 return_address);
