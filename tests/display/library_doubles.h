// A small display machine for the display library's tests: a fake kernel
// with a bump allocator, a csd file and a video device that keeps its FCTs
// in guest memory (so the fixture's two runs compare and restore them) and
// answers the driver extension's install, identity and registrations, under
// the real translations. Every call is logged in guest memory, in order.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "tests/guest/guest_fixture.h"

namespace display_lib {

constexpr u32 AREA = 0x23C000;  // everything below lives from here to AREA_END
constexpr u32 AREA_END = 0x2C0000;
constexpr u32 LOG = 0x23C000;           // u32 count, then records of eight longs
constexpr u32 LOG_MAX = 96;
constexpr u32 SETTINGS = 0x23F000;      // answers and switches of the doubles (below)
constexpr u32 FCT_IN_USE = 0x23F400;    // a byte per FCT id 0-31
constexpr u32 FCT_TABLES = 0x240000;    // FCT id n at FCT_TABLES + 1024 n
constexpr u32 HEAP = 0x250000;          // F$SRqCMem blocks
constexpr u32 HEAP_NEXT = SETTINGS + 0; // u32: next free heap byte (0 = refuse)
constexpr u32 SYSTEM_MEMORY = 0x2B0000;   // F$SRqMem blocks (the C library's heap), up to AREA_END
constexpr u32 SYSTEM_MEMORY_NEXT = SETTINGS + 116;  // u32: the next free byte (0 = refuse)

// Switches at SETTINGS (u32 each).
constexpr u32 S_CSD_POSITION = SETTINGS + 4; // next byte of the csd file
constexpr u32 S_OPEN_ERROR = SETTINGS + 8;   // I$Open error (0 = opens path VIDEO)
constexpr u32 S_FAIL_DC_FN = SETTINGS + 12;  // SS_DC function that fails (0xFF = none) ...
constexpr u32 S_FAIL_DC_AT = SETTINGS + 16;  // ... at its n-th call (1 = first)
constexpr u32 S_DC_COUNT = SETTINGS + 20;    // calls of that function so far
constexpr u32 S_NEXT_LCT = SETTINGS + 96;    // next LCT id DC_CrLCT hands out
constexpr u32 S_DRIVER_DESCRIPTOR = SETTINGS + 100;  // A0 for I$SetStt 0x51 (0 = error 208)
constexpr u32 S_FAIL_EXTENSION = SETTINGS + 104;     // extension function that fails (0 = none)
constexpr u32 S_IDENTITY = SETTINGS + 108;           // what the extension reports for 0x4212
constexpr u32 S_SYSTEM_GLOBAL_76 = SETTINGS + 112;   // what F$SetSys reads of system global 76

constexpr u32 EXT_NAME = 0x11BA7E;          // the extension's module name, in the code area
constexpr u32 IDENTITY = 0x0102;            // the extension's identity, as the data area expects it
constexpr u32 SYSTEM_GLOBAL_76 = 0x00ABCDEF;

constexpr u32 CSD_TEXT = 0x23E400;  // the csd file, ended by a 0 byte
constexpr u32 CSD_NAME = 0x23E3F0;
constexpr u32 CSD_PATH = 3;
constexpr u32 VIDEO = 7;  // the path the fake I$Open answers
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u32 NOP = 0x10000000;

// Log record kinds: system calls by their code (0x5C, 0x29, 0x84, 0x8F,
// 0x27 {offset, size} for F$SetSys but the heap's read of 0x7C, 0x51 for I$SetStt 0x51, 0x5A {A0, path}
// for the extension's install, 0x52 and 0x59 {function, path} for the
// registrations and 0x5600 + function for SS_DC), the extension functions by
// theirs ({0x4200-0x4212, A0, path}; each succeeds unless it is
// S_FAIL_EXTENSION's, refused with 0x1000 + its low byte), and the hook
// double's:
enum Kind : u32 { K_HOOK = 21 };
// Two UnitBitmap records of a unit byte per LCT row (0-511): UNITS_A's
// bytes at TAKEN, UNITS_B's at TAKEN + 512. A cell of the hooks is column 7.
constexpr u32 TAKEN = 0x23F800;
constexpr u32 UNITS_A = 0x261400, UNITS_B = 0x261440;
constexpr u8 CELL_BIT = 0x80;

struct Call {
    u32 kind, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c);

std::vector<TranslatedFunction> library_doubles();
std::vector<Call> calls();
std::vector<Call> calls_of(u32 kind);
// Logs a call as the doubles do, for doubles a test defines itself.
void log_call(u32 kind, u32 a = 0, u32 b = 0, u32 c = 0, u32 d = 0, u32 e = 0, u32 f = 0, u32 g = 0);
// The fake kernel (installs g_fake_kernel.on_syscall).
void install_fake_kernel();
// The C library's heap as the module's initialised data leaves it, and the
// system memory it grows from (none when `refused`).
void c_library_heap(bool refused = false);
// Lays out UNITS_A and UNITS_B with every row free.
void unit_records();
u32 fct_word(u32 id, u32 index);
void set_csd(const char* text);
inline void fail_dc(u32 function, u32 at) {
    mem_write32(S_FAIL_DC_FN, function);
    mem_write32(S_FAIL_DC_AT, at);
}
constexpr u32 HOOK_DOUBLE = 0x0EF100;  // logs K_HOOK {D0}

class LibraryFixture : public GuestFixture {
protected:
    void SetUp() override;
    // A call that may change D0, D1, A0 and A1, as every library routine may.
    void run(u32 entry, u32 d0, u32 d1, std::initializer_list<u32> stack = {}) {
        call(entry, d0, d1, stack, reglist("d0-d1/a0-a1"));
    }
};

}  // namespace display_lib
