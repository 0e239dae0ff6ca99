// Moving a corpus case in and out of the guest machine: load its initial
// state into g_cpu and guest memory, compare the machine with its final
// state, and clear the memory it touched.
#pragma once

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

}  // namespace corpus
