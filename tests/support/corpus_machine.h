// Moving a corpus case in and out of the guest machine: load its initial
// state into g_cpu and guest memory, compare the machine with its final
// state, and clear the memory it touched.
#pragma once

#include <map>
#include <string>

#include "runtime/cpu/types.h"
#include "tests/support/m68k_corpus.h"

namespace corpus {

// Registers, status register and RAM words of the case's initial state (A7
// from USP or SSP by the supervisor bit). Returns the instruction's address.
u32 load_initial_state(const Case& c);

// The differences between the machine and state `f` as " NAME: got != want;"
// items, empty when they agree. `ccr_ignore` holds status bits left out;
// `pc`, when given, is compared with the address after the instruction.
std::string diff_machine(const CpuState& f, u16 ccr_ignore, const u32* pc = nullptr);

// Zeroes every RAM word the case lists, initial and final.
void clear_case_ram(const Case& c);

// Counts of one corpus file's run: cases passed, failed, and skipped or
// passed with a note, each by its reason.
struct Tally {
    int passed = 0;
    int failed = 0;
    std::map<std::string, int> skipped;  // reason -> cases
    std::map<std::string, int> notes;    // passed by a rule of our own -> cases

    int skipped_total() const;
    // "NAME  N passed, N failed, N skipped" and the reasons, printed once per file.
    void print(const char* file) const;
};

}  // namespace corpus
