// The whole translation's tables as built from guest/tables/functions.inc
// (a row whose start differs from its name, or a run out of order, does not
// compile): every listed function named after its start and listed once, the three
// module runs each sorted and inside its module, every function owning the
// entries it lists (its start first, all even, each claimed once, all inside
// its module), and the finished modules complete.
//
// The main module's run is still being filled in; its completeness is not
// checked here yet.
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
    size_t complete;  // functions in the finished module; 0 while it is still being filled in
};
// In the order the list runs.
const ModuleRun RUNS[] = {
    {"CMDS/cdi_kelm", GUEST_MAIN_MODULE_BASE, TRANSLATED_HIGH, 0},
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

// The functions of one module run, in list order; the runs follow each
// other in RUNS' order.
std::vector<std::vector<const TranslatedFunction*>> split_runs(std::string* problems) {
    std::vector<std::vector<const TranslatedFunction*>> runs(std::size(RUNS));
    size_t at = 0;
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
        const TranslatedFunction& f = TRANSLATED_FUNCTIONS[i];
        const ModuleRun* run = run_of(f.start);
        if (!run) {
            *problems += std::string(f.name) + " starts outside every module\n";
            continue;
        }
        const size_t index = static_cast<size_t>(run - RUNS);
        if (index < at) *problems += std::string(f.name) + " is listed after the next module's run began\n";
        at = std::max(at, index);
        runs[index].push_back(&f);
    }
    return runs;
}

TEST(TranslationTables, EachFunctionIsNamedAfterItsStartAndListedOnceInItsModulesSortedRun) {
    std::string problems;
    std::map<std::string, int> names;
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
        const TranslatedFunction& f = TRANSLATED_FUNCTIONS[i];
        char want[16];
        std::snprintf(want, sizeof want, "func_%06x", f.start);
        if (std::string(f.name) != want) problems += std::string(f.name) + " starts at " + hex(f.start) + "\n";
        if (names[f.name]++) problems += std::string(f.name) + " is listed twice\n";
        if (!f.fn) problems += std::string(f.name) + " has no native function\n";
    }
    const auto runs = split_runs(&problems);
    for (size_t r = 0; r < runs.size(); r++)
        for (size_t i = 1; i < runs[r].size(); i++)
            if (runs[r][i]->start <= runs[r][i - 1]->start)
                problems += std::string(runs[r][i]->name) + " is out of order in the run of " + RUNS[r].file + "\n";
    EXPECT_EQ(problems, "");
}

TEST(TranslationTables, TheFinishedModulesListEveryFunction) {
    std::string problems;
    const auto runs = split_runs(&problems);
    for (size_t r = 0; r < runs.size(); r++) {
        if (!RUNS[r].complete) continue;
        EXPECT_EQ(runs[r].size(), RUNS[r].complete) << RUNS[r].file;
    }
    EXPECT_EQ(problems, "");
}

// The entries a function lists lie in its own module, from its start on. A
// tail that several routines share belongs to one of them and may lie past
// the next function's start.
TEST(TranslationTables, EveryFunctionOwnsItsStartAndEntriesInsideItsModule) {
    std::string problems;
    std::map<u32, const char*> owner;
    u32 lowest = 0xFFFFFFFF, highest = 0;
    for (const auto& run : split_runs(&problems)) {
        for (const TranslatedFunction* listed : run) {
            const TranslatedFunction& f = *listed;
            const u32 end = run_of(f.start)->high;
            if (f.entry_count == 0 || f.entries[0] != f.start) {
                problems += std::string(f.name) + " does not own its start\n";
                continue;
            }
            for (u32 k = 0; k < f.entry_count; k++) {
                const u32 a = f.entries[k];
                if (a & 1) problems += std::string(f.name) + ": odd entry " + hex(a) + "\n";
                if (a < f.start || a >= end)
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
