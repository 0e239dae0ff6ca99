// The toolkit fixture for the signal service, the private heap and the CD
// play manager: a fake kernel that also hands out F$SRqCMem blocks from the
// system memory (and notes what comes back), answers F$Icpt, F$Send, I$Seek
// and the CD requests, and a probe routine for signal context. The SS_Play seam keeps the
// block it was given; the test plays the engine by writing the block's
// status and calling the signal routines.
#pragma once

#include <utility>
#include <vector>

#include "tests/toolkit/toolkit_fixture.h"

// What the fake kernel notes, in the model (guest memory, zeroed per test).
constexpr u32 MODEL_ICPT = MODEL + 0x40;         // A0 of the last F$Icpt
constexpr u32 MODEL_SEEK = MODEL + 0x44;         // position of the last I$Seek
constexpr u32 MODEL_SEEKS = MODEL + 0x48;        // I$Seek calls
constexpr u32 MODEL_PLAY_BLOCK = MODEL + 0x4C;   // A0 of the last SS_Play
constexpr u32 MODEL_PLAYS = MODEL + 0x50;        // SS_Play calls
constexpr u32 MODEL_SENT = MODEL + 0x54;         // F$Send: pid, signal
constexpr u32 MODEL_RELEASES = MODEL + 0x60;     // F$SRtMem: count, then {size, address}
constexpr u32 MODEL_ABORTS = MODEL + 0x90;       // SS_Abort calls
constexpr u32 MODEL_PROBES = MODEL + 0x1C0;      // probe calls: count, then 4 x {D0, D1, in handler}

// The probe: a routine for signal context that notes D0, D1 and the
// in-handler flag, sets errno to PROBE_ERRNO and returns D0 = 0x55.
constexpr u32 PROBE = 0x120190;
constexpr u32 PROBE_ERRNO = 0x1234;

class SignalPlayFixture : public ToolkitFixture {
protected:
    void SetUp() override;
    std::vector<TranslatedFunction> extra_functions() const override;

    struct Probe {
        u32 d0, d1, in_handler;
        bool operator==(const Probe&) const = default;
    };
    static std::vector<Probe> probes();
    static std::vector<std::pair<u32, u32>> releases();

    // The private heap's blocks from its base, by their headers.
    struct HeapBlock {
        u32 size;
        bool used;
        bool operator==(const HeapBlock&) const = default;
    };
    static std::vector<HeapBlock> heap_blocks();
    static u32 in_handler() { return mem_read32(DATA_A6 + DATA_SIGNAL_IN_HANDLER); }
    static u32 errno_now() { return mem_read32(DATA_A6 + DATA_ERRNO); }
    static void set_errno(u32 value) { mem_write32(DATA_A6 + DATA_ERRNO, value); }
};
