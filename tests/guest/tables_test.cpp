// The whole translation's tables as built from guest/tables/functions.inc.
// The compiler already refuses a list whose runs are out of order or list a
// function twice, a row whose start differs from its name, and a function
// whose rows do not start with its own address or hold an odd one
// (guest/tables/translation_tables.cpp, guest/guest_function.h). Checked
// here: each function in its module's run, every entry claimed by one
// function only and inside that function's module, the lowest and highest
// entries, and every module complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

namespace {

struct ModuleRun {
    const char* file;
    u32 low, high;    // the module's code in guest memory
    size_t complete;  // functions in the module
};
// In the order the list runs.
const ModuleRun RUNS[] = {
    // The name table was planned at 792 rows for this module; its code has
    // 786 functions, and all of them are here.
    {"CMDS/cdi_kelm", GUEST_MAIN_MODULE_BASE, TRANSLATED_HIGH, 786},
    {"CMDS/cdi_bp", GUEST_DISPLAY_SERVICES_BASE, GUEST_MAIN_MODULE_BASE, 82},
    {"cdi_bumper", GUEST_INTRO_PLAYER_BASE, GUEST_DISPLAY_SERVICES_BASE, 165},
};
constexpr u32 LOWEST_ENTRY = 0x0E0054, HIGHEST_ENTRY = 0x1201BC;

const ModuleRun* run_of(u32 start) {
    for (const ModuleRun& run : RUNS)
        if (start >= run.low && start < run.high) return &run;
    return nullptr;
}

std::string hex(u32 value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

// The functions of each module, in list order.
std::vector<std::vector<const TranslatedFunction*>> split_runs(std::string* problems) {
    std::vector<std::vector<const TranslatedFunction*>> runs(std::size(RUNS));
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
        const TranslatedFunction& f = TRANSLATED_FUNCTIONS[i];
        const ModuleRun* run = run_of(f.start);
        if (!run) {
            *problems += std::string(f.name) + " starts outside every module\n";
            continue;
        }
        runs[static_cast<size_t>(run - RUNS)].push_back(&f);
    }
    return runs;
}

TEST(TranslationTables, EveryModuleListsEveryFunction) {
    std::string problems;
    const auto runs = split_runs(&problems);
    for (size_t r = 0; r < runs.size(); r++) {
        EXPECT_EQ(runs[r].size(), RUNS[r].complete) << RUNS[r].file;
    }
    EXPECT_EQ(problems, "");
}

// The entries a function lists lie in its own module. A tail that several
// routines share belongs to one of them and may lie past the next
// function's start.
TEST(TranslationTables, EveryEntryHasOneOwnerInsideItsModule) {
    std::string problems;
    std::map<u32, const char*> owner;
    u32 lowest = 0xFFFFFFFF, highest = 0;
    for (const auto& run : split_runs(&problems)) {
        for (const TranslatedFunction* listed : run) {
            const TranslatedFunction& f = *listed;
            const u32 end = run_of(f.start)->high;
            for (u32 k = 0; k < f.entry_count; k++) {
                const u32 a = f.entries[k];
                if (a >= end)
                    problems += std::string(f.name) + ": entry " + hex(a) + " outside " + hex(f.start) + "-" +
                                hex(end) + "\n";
                auto [at, fresh] = owner.emplace(a, f.name);
                if (!fresh) problems += std::string(f.name) + ": entry " + hex(a) + " is " + at->second + "'s too\n";
                lowest = std::min(lowest, a);
                highest = std::max(highest, a);
            }
        }
    }
    EXPECT_EQ(problems, "");
    EXPECT_EQ(lowest, LOWEST_ENTRY);
    EXPECT_EQ(highest, HIGHEST_ENTRY);
}

// The real list builds the entry map (a conflict is fatal at start), and
// diagnostics name code by the nearest function at or below it.
TEST(TranslationTables, TheRealListBuildsTheEntryMapAndNamesCode) {
    cpu_build_entry_map();
    const struct {
        u32 address;
        const char* name;
    } cases[] = {
        {GUEST_INTRO_PLAYER_BASE, "?"},
        {0x0E0054, "func_0e0054"},
        {GUEST_MAIN_MODULE_BASE, "func_0f1980"},  // the display services' last function
        {0x100052, "func_100052"},
        {0x500000, "func_12017a"},                 // the highest start
    };
    for (const auto& c : cases) EXPECT_STREQ(cpu_guest_name_of(c.address), c.name) << hex(c.address);
}

}  // namespace
