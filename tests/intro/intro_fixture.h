// The intro player's unit fixture: the guest fixture's two runs (straight,
// and with a slice end at every taken back-edge, compared) over the machine
// the player's translations expect:
//   - the module file of tests/intro/bumper_module.py at 0xE0000: the
//     program module's texts and table, the parameter data module behind it;
//   - the player's data area made from the module's initialised data and
//     relocated as the kernel does, A6 = its base + 0x8000, the stack above
//     the statics;
//   - a fake kernel with the services the player's tests need: F$Link by
//     name, F$UnLoad, I$Open of the names in `devices`, I$Close, I$ReadLn
//     (a path's `lines`, up to a CR), I$WritLn (what each path took), F$TLink
//     (linked, or the error set), F$Exit (the status, and the run ends at the
//     sentinel), I$GetStt and I$SetStt (recorded; SS_Pos answers `position`,
//     the pointer read `buttons` and `pointer`; a status call can be made to
//     fail), F$Sleep (recorded; `on_sleep` runs, standing in for what the
//     signal handler does while the player sleeps), F$SRqCMem, F$SRqMem and
//     F$SRtMem (zeroed blocks from MEMORY up, refused once `memory_left` is
//     spent; recorded), F$SetSys reads (0); any other call succeeds and
//     changes nothing.
// call() enters a routine as a guest caller does; run_process() and
// start_process() run a process to its F$Exit.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "tests/guest/guest_fixture.h"

class IntroFixture : public GuestFixture {
protected:
    static constexpr u32 INTRO_BASE = STACK_TOP - 0x1000;  // the data area; the stack runs down to its statics
    static constexpr u32 INTRO_A6 = INTRO_BASE + INTRO_A6_BIAS;
    static constexpr u32 STACK_LIMIT = INTRO_BASE + INTRO_STATICS_SIZE;
    static constexpr u32 PARAMETERS = STACK_TOP - 0x200;  // a process's parameter block, its initial A7
    static constexpr u32 MEMORY = 0x180000;                // F$SRqCMem's blocks, upwards

    void SetUp() override;

public:
    // The fake kernel's books (kept and restored around the two runs).
    struct Books {
        std::map<std::string, u32> modules;  // F$Link: name -> module (others: 221)
        std::map<std::string, u32> devices;  // I$Open: name -> path (others: 216)
        std::vector<std::string> links, unloads, opens;
        std::vector<u32> open_modes;              // I$Open: D0's low byte
        std::vector<u32> closes;
        std::map<u32, std::string> lines;         // I$ReadLn: path -> the bytes left to read (then 211)
        std::map<u32, std::string> written;  // I$WritLn: path -> the bytes taken
        std::vector<std::pair<u32, u32>> tlinks;  // F$TLink: D0.w, A0
        u16 tlink_error = 0;                      // F$TLink fails with this when not 0
        int exit_status = -1;                     // F$Exit: D1.w
        // I$GetStt and I$SetStt: every call with its registers.
        struct StatusCall {
            u16 code;          // 0x8D get, 0x8E set
            u16 path, status;  // D0.w, D1.w
            u32 d2, d3, d4, d5, d6, d7, a0;
            bool operator==(const StatusCall&) const = default;
        };
        std::vector<StatusCall> status_calls;
        u32 position = 0;                       // SS_Pos (D2)
        u32 buttons = 0x8000, pointer = 0;      // the pointer read: D0, D1 (x << 16 | y)
        // The status call that fails (code, status, D2.w function) and its error.
        u16 fail_code = 0, fail_status = 0, fail_function = 0, fail_error = 0;
        std::vector<u32> sleeps;                                   // F$Sleep: D0
        std::function<void(size_t n, u32 ticks)> on_sleep;         // at the n-th F$Sleep (from 0)
        u32 memory_next = MEMORY, memory_left = 0x40000;  // F$SRqCMem and F$SRqMem
        std::vector<std::pair<u32, u32>> requested;     // F$SRqCMem: size, type
        std::vector<u32> heap_requests;                 // F$SRqMem: size
        std::vector<std::pair<u32, u32>> returned;      // F$SRtMem: size, address
        std::vector<std::pair<u16, u32>> codes;         // every call: its code and D1
    };

protected:
    Books books_;

    // The parameter data module of the module file and its block.
    u32 params_module_ = 0, params_ = 0;

    // The data area afresh from the module's initialised data.
    static void make_data_area();

    // Runs from `entry` with the registers as they stand until the process
    // ends (F$Exit), straight and sliced.
    GuestCallResult run_process(u32 entry);
    // A process started by the kernel on `block`: its start registers (D3 3
    // paths, D5 the size, D6 the memory, A3 the module, A5 = A7 the block,
    // A5's top byte `a5_high`), then run_process from the start-up.
    GuestCallResult start_process(const std::vector<u8>& block, u32 a5_high = 0);

    static void put(u32 address, const std::string& text);
    static std::string text_at(u32 address);

    void keep_fakes() override { kept_ = books_; }
    void restore_fakes() override { books_ = kept_; }

private:
    u32 syscall(u16 code, u32 return_address);
    Books kept_;
};
