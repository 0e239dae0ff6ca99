// The two copies of the C library's strings, block operations, long
// arithmetic and heap that the game carries: the main module's and the intro
// player's. The same guest code at other addresses, with its statics (errno,
// the ctype table, the heap's words) in its own module's data area; the
// library tables of tests/guest run over both.
//
// A test places a module's statics around A6 (the two layouts do not
// overlap: errno is at the same place in both) with prepare(), which writes
// what the module's initialised data holds for them.
#pragma once

#include <ostream>
#include <string>

#include "guest/main_data_area.h"
#include "guest/modules/intro_player/intro_data_area.h"
#include "tests/guest/library_data.h"

struct LibraryModule {
    const char* name;
    // Strings and number parsing
    u32 strcmp, strlen, strcpy, strcat, high_bit_copy, atoi, strtol, parse_unsigned, to_upper, to_lower;
    // Block copy and fill
    u32 copy, fill;
    // Long arithmetic; the DIVS.W by zero of the unsigned divide
    u32 multiply, sdiv, srem, urem, udiv, zero_divide;
    const char* udiv_name;
    // The heap: the public routines, the two settings and its words (from A6)
    u32 malloc, free, realloc, calloc, set_threshold, set_minimum;
    s32 min_request, threshold, granted, base, chunks, rover, granule;
    s32 ctype;  // the ctype table's EOF entry (from A6)
    // strtol of -2147483648: errno 0 here (the main module), 0x100 (the intro)
    u32 errno_of_minus_2_31;
    u16 atoi_changes;  // the registers atoi may change: D0-D1 (main), D0 (intro)
    // A chunk entered between two others joins both (main) or only the one
    // it meets first in the list (intro).
    bool joins_both_neighbours;

    u32 ctype_address(u32 a6, int c) const { return a6 + static_cast<u32>(ctype) + 1 + static_cast<u32>(c); }

    // The statics as the module's initialised data leaves them: the ctype
    // table of ASCII, the heap's words (rover and chunk list 0, the anchor
    // linked to itself, the granule at LIBRARY_HEAP_GRANULE).
    void prepare(u32 a6) const {
        write_ascii_ctype(ctype_address(a6, -1));
        mem_write8(ctype_address(a6, -1), 0);
        mem_write32(a6 + rover, 0);
        mem_write32(a6 + chunks, 0);
        mem_write32(a6 + chunks + 4, 0);
        mem_write32(a6 + base, a6 + base);
        mem_write32(a6 + base + 4, 0);
        mem_write32(a6 + granule, LIBRARY_HEAP_GRANULE);
    }
};

inline constexpr LibraryModule MAIN_LIBRARY = {
    "main",
    0x11D90E, 0x11D982, 0x11D9A0, 0x11D9BC, 0x11D9DA, 0x11DADA, 0x11DAFC, 0x11DBA2, 0x11E4A2, 0x11E4D0,
    0x11E3EA, 0x11E52E,
    0x11E5E4, 0x11E61C, 0x11E646, 0x11E64E, 0x11E656, 0x11E65E, "func_11e656",
    0x11DEEC, 0x11E12E, 0x11E092, 0x11E2FE, 0x11E16A, 0x11E1C8,
    HeapState::MIN_REQUEST, HeapState::THRESHOLD, HeapState::GRANTED, HeapState::BASE, HeapState::CHUNKS,
    HeapState::ROVER, HeapState::GRANULE,
    DATA_CTYPE,
    0, reglist("d0-d1"), true,
};

inline constexpr LibraryModule INTRO_LIBRARY = {
    "intro",
    0xE1A00, 0xE1A74, 0xE1A92, 0xE1AAE, 0xE1ACC, 0xE1AE2, 0xE1B04, 0xE1BAA, 0xE24AA, 0xE24D8,
    0xE23F2, 0xE2504,
    0xE25BA, 0xE25F2, 0xE261C, 0xE2624, 0xE262C, 0xE2634, "func_0e262c",
    0xE1EF4, 0xE2136, 0xE209A, 0xE2306, 0xE2172, 0xE21D0,
    INTRO_HEAP_MIN_UNITS, INTRO_HEAP_RELEASE_UNITS, INTRO_HEAP_GRANTED, INTRO_HEAP_BASE, INTRO_HEAP_CHUNKS,
    INTRO_HEAP_ROVER, INTRO_HEAP_GRAIN,
    INTRO_CTYPE,
    0x100, reglist("d0"), false,
};

// The parameter of a test that runs for both modules.
inline const LibraryModule* const LIBRARY_MODULES[] = {&MAIN_LIBRARY, &INTRO_LIBRARY};

inline std::ostream& operator<<(std::ostream& out, const LibraryModule* m) { return out << m->name; }

// Names the instances of such a test after the module.
struct LibraryModuleName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param->name;
    }
};
