// Test doubles for the C library routines and system-call bindings of the
// main module that the toolkit's translated routines call by address. They
// behave as those routines are described: the bindings make the OS-9 call
// with TRAP #0 (the real kernel, or the test's fake) and on an error store
// D1 in errno and return -1; the C library routines work on guest memory.
// Registers the caller keeps are saved on the guest stack around the trap,
// so a double that blocks (Ev$Wait, tsleep) resumes from guest state alone.
#pragma once

#include <map>
#include <vector>

#include "guest/main_data_area.h"
#include "tests/guest/library_data.h"
#include "runtime/os9/modules.h"

// A bump allocator for the malloc double: the long at g_double_heap holds
// the next free address, 0 = every request refused; blocks of up to
// DOUBLE_HEAP_SIZE bytes in all follow from g_double_heap + 16. By default
// below the intro player's module, free in every machine.
constexpr u32 DOUBLE_HEAP_SIZE = 0x10000;
inline u32 g_double_heap = 0x0C0000;

// Sets the malloc double up: blocks from g_double_heap + 16, or none.
inline void double_heap_reset(bool refuse = false) { mem_write32(g_double_heap, refuse ? 0 : g_double_heap + 16); }

// Calls of each binding double, by its start (both runs of a fixture call count).
inline std::map<u32, int> g_double_calls;

// Every double, ready for cpu_install_translations.
std::vector<TranslatedFunction> toolkit_doubles();

// The translation's functions plus the doubles (unless `doubles` is false)
// and `extra`, each of them replacing a listed function with the same start.
std::vector<TranslatedFunction> translation_with_doubles(const std::vector<TranslatedFunction>& extra = {},
                                                         bool doubles = true);

// A main module of 0x60 bytes whose entry is `entry` (anywhere in guest
// memory, a test program), to start as process 1.
std::vector<u8> test_module_bytes(const char* name, u32 load_address, u32 entry, u32 data_size, u32 stack_size);

// The C library's part of the main module's initialised data, in the data
// area at `a6`: the far-call slots, the heap's base record linked to itself
// with the granule at 16 units, and the character table of ASCII.
inline void set_library_data(u32 a6) {
    for (const FarCallTarget& slot : MAIN_FAR_CALLS) {
        mem_write16(a6 + slot.from_a6, 0x4EF9);
        mem_write32(a6 + slot.from_a6 + 2, slot.target);
    }
    write_library_heap_words(a6);
    write_library_ctype(a6);
}

// Starts such a module ("kelm", 0x6000 bytes of data, `stack_size` bytes of
// stack) as process 1 with the C library's initialised data. False when the
// kernel refuses it. (Inline: only the programs with the real kernel use it.)
inline bool start_test_program(u32 entry, u32 stack_size) {
    const std::vector<u8> m = test_module_bytes("kelm", GUEST_MAIN_MODULE_BASE, entry, 0x6000, stack_size);
    if (!os9_start_main_module(m.data(), static_cast<u32>(m.size()))) return false;
    set_library_data(A6);
    return true;
}
