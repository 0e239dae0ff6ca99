// The toolkit's doubles less those of routines the display library calls
// directly: a real routine that ends a slice inside itself resumes at an
// entry the double in its place does not have (tsleep after its F$Sleep, in
// the server start; atoi after its strtol, in the settings' revision read).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tests/toolkit/toolkit_doubles.h"

constexpr u32 DOUBLE_ATOI = 0x11DADA, DOUBLE_TSLEEP = 0x11EAFE;

inline std::vector<TranslatedFunction> toolkit_doubles_except(std::initializer_list<u32> starts) {
    std::vector<TranslatedFunction> doubles = toolkit_doubles();
    std::erase_if(doubles, [starts](const TranslatedFunction& f) {
        return std::find(starts.begin(), starts.end(), f.start) != starts.end();
    });
    return doubles;
}
