/*
 * Records each run address and answers through on_run, or PC_BLOCKED when unset; interp_run_from
 * runs the same path.
 */
#include "runtime/cpu/cpu_state.h"
#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"

FakeInterp g_fake_interp;

u32 interp_run(u32 address) {
    g_fake_interp.runs.push_back(address);
    return g_fake_interp.on_run ? g_fake_interp.on_run(address) : PC_BLOCKED;
}

u32 interp_run_from(u32 address) { return interp_run(address); }
