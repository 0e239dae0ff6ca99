// The translation with a test's own guest functions, and a main module with
// the C library's initialised data for tests that start guest code as a
// program. The toolkit, the C library and the bindings call each other
// directly, so their tests run the real routines over the test's kernel.
#pragma once

#include <vector>

#include "guest/main_data_area.h"
#include "tests/guest/library_data.h"
#include "runtime/os9/modules.h"

// The translation's functions plus `extra` (a test's doubles and programs),
// each of them replacing a listed function with the same start.
std::vector<TranslatedFunction> translation_with_doubles(const std::vector<TranslatedFunction>& extra = {});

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
