// A test fixture for translated guest functions.
//
// It builds the machine a function of the main module expects: the
// translation's real entry map (plus any hand-written test functions), a data
// area with A6 at base + 0x8000, the far-call slots holding their JMPs, an
// ASCII ctype table and the heap's words as the module's initialised data
// leaves them, and a stack. call() enters a function the way a guest
// caller does (D0, D1, stack arguments, a sentinel return address) and runs
// it twice through cpu_run_loop from the same state:
//   1. with the deadline far away, so it runs straight through;
//   2. with the deadline in the past, so every taken loop back-edge ends the
//      slice and the run loop resumes at the loop head: each entry must
//      resume from guest registers and memory alone.
// Both runs must end at the sentinel with the same registers, flags, time
// and memory (the data area, the stack and what watch() adds); the registers the function must preserve must come back
// unchanged and A7 must be where the caller left it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "guest/main_data_area.h"

// Registers as a mask for GuestFixture::call: bit n = Dn, bit 8 + n = An.
constexpr u16 REGS_D0_D1 = reglist("d0-d1");

struct GuestCallResult {
    s64 time;    // guest instructions the call counted
    int slices;  // slice ends in the second run (loop back-edges taken)
};

class GuestFixture : public ::testing::Test {
protected:
    static constexpr u32 DATA_BASE = 0x200000;
    static constexpr u32 DATA_A6 = DATA_BASE + DATA_A6_BIAS;
    static constexpr u32 STACK_TOP = DATA_BASE + 0x18000;  // above the static part
    static constexpr u32 SENTINEL = 0x00DEAD00;  // the caller's return address; no entry

    void SetUp() override;

    // Installs the translation's functions and `extra` hand-written ones.
    void install(std::initializer_list<TranslatedFunction> extra);

    // Calls the function entered at `entry` with D0 = d0, D1 = d1 and the
    // stack arguments (first argument on top), in both modes. Registers not
    // in `may_change` must come back unchanged. The machine is left as the
    // second run left it.
    GuestCallResult call(u32 entry, u32 d0, u32 d1, std::initializer_list<u32> stack_args = {},
                         u16 may_change = REGS_D0_D1) {
        return call(entry, d0, d1, std::vector<u32>(stack_args), may_change);
    }
    // The same with stack arguments counted at run time.
    GuestCallResult call(u32 entry, u32 d0, u32 d1, const std::vector<u32>& stack_args,
                         u16 may_change = REGS_D0_D1);

    // Adds guest memory [low, high) to what the two runs must leave alike.
    void watch(u32 low, u32 high) {
        watch_low_ = std::min(watch_low_, low);
        watch_high_ = std::max(watch_high_, high);
    }

    // Host-side fakes that a call changes (a fake kernel's books) are kept
    // before the first run and put back before the second.
    virtual void keep_fakes() {}
    virtual void restore_fakes() {}

    // The two runs of call() from the current state, entered at `entry`,
    // each to the sentinel, compared with each other (what call() then
    // checks of the caller's frame is left to the test).
    GuestCallResult run_twice(u32 entry);

    // The ctype byte for character c (-1 to 127).
    void set_ctype(int c, u8 bits) { mem_write8(guest_ctype_address(static_cast<u32>(c)), bits); }

private:
    GuestCallResult run(u32 entry, bool force_slices);
    std::vector<TranslatedFunction> installed_;
    u32 watch_low_ = 0, watch_high_ = 0;
    std::vector<u8> ram_before_, ram_after_;  // kept across calls: no fresh pages each time
};
