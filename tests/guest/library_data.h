// What the main module's initialised data holds for the C library, written
// into a test's data area (A6 unless given) where a test starts guest code
// without the C start-up: the ctype table of ASCII and the heap's words (rover and chunk
// list 0, the base record linked to itself, the granule at its default).
#pragma once

#include <cctype>

#include "guest/main_data_area.h"

constexpr u32 LIBRARY_HEAP_GRANULE = 16;  // units: the heap's default granule

// A ctype table of ASCII whose EOF entry is at `eof_entry` (left as it is).
inline void write_ascii_ctype(u32 eof_entry) {
    for (int c = 0; c < 128; c++) {
        u8 bits = 0;
        if (std::isupper(c)) bits |= CTYPE_UPPER;
        if (std::islower(c)) bits |= CTYPE_LOWER;
        if (std::isdigit(c)) bits |= CTYPE_DIGIT;
        if (std::isspace(c)) bits |= CTYPE_SPACE;
        mem_write8(eof_entry + 1 + static_cast<u32>(c), bits);
    }
}

inline void write_library_ctype(u32 a6 = A6) { write_ascii_ctype(a6 + DATA_CTYPE); }

inline void write_library_heap_words(u32 a6 = A6) {
    mem_write32(a6 + HeapState::ROVER, 0);
    mem_write32(a6 + HeapState::CHUNKS, 0);
    mem_write32(a6 + HeapState::CHUNKS + 4, 0);
    mem_write32(a6 + HeapState::BASE, a6 + HeapState::BASE);
    mem_write32(a6 + HeapState::BASE + 4, 0);
    mem_write32(a6 + HeapState::GRANULE, LIBRARY_HEAP_GRANULE);
}
