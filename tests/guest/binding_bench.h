// The bench for translated system-call bindings (and any translated guest
// code that makes system calls).
//
// The machine: guest memory with the listings of tests/guest/listings loaded
// at their guest addresses (the bindings as 68000 code, the bench's helper
// routines), a data area with A6 at base + 0x8000 and the far-call slots, a
// stack, a kernel started fresh with its saves folder in a test folder
// (KernelTest), and
// the bench disc (tests/guest/discs/bench.json) mounted for CD files.
//
// Two kernel modes, chosen per test:
//   - the seam (default): every TRAP #0 is recorded with the registers it
//     saw and answered from the test's list of answers, in order: success
//     with results, an error number (carry set, the number in D1's low word
//     only), an address elsewhere (PC_BLOCKED, a signal routine: the run
//     stops there and the test resumes it), or the real kernel. A trap with
//     no answer left succeeds with no register changed.
//   - the real kernel (use_kernel()): unanswered traps go to the kernel; the
//     seam still records them and a listed answer still takes precedence.
//
// call() enters a routine as a guest caller does (D0, D1, stack arguments,
// a return address at SENTINEL) and runs it four times from the same state
// (registers, guest memory, kernel, CD file manager, the video driver's
// tables, the sound maps and the pointer, the driver extension with its
// low-memory frame, the NVRAM files' host copies, answers): the
// interpreter and the translation, each straight through and with every
// taken backward branch ending the slice. All four must end alike in
// registers, flags, memory and traps; the interpreter and the translation
// under the same deadlines also in time and kernel state, and the straight
// and sliced runs in time unless the process blocked in the kernel (idle
// time passes by the deadlines). The registers outside `may_change` must
// come back unchanged. The translation's straight run is the one whose
// state the test then sees.
//
// To test a translation this way, add its 68000 listing to
// tests/guest/listings (assembled at its guest addresses, every site the
// translation names checked with `at`), load it in BindingBench::SetUp and
// call it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "guest/main_data_area.h"
#include "tests/os9/os9_fixture.h"

constexpr u16 REGS_D0_D1 = reglist("d0-d1");

// One TRAP #0 as the seam saw it.
struct SeamTrap {
    u16 code;            // function code
    u32 return_address;  // the address behind the code word
    GuestCpu regs;       // registers and flags at the trap
    u32 next;            // the address the call answered
};

// A programmed answer for the next trap.
struct SeamAnswer {
    enum Kind { KERNEL, SUCCESS, ERROR, ELSEWHERE } kind = KERNEL;
    u16 error = 0;                  // ERROR: the OS-9 error number
    u32 next = 0;                   // ELSEWHERE: the address answered
    std::function<void()> results;  // SUCCESS: writes the service's results
};

struct BenchResult {
    s64 time;    // guest instructions the translation's straight run counted
    int slices;  // slice ends in its sliced run
    u32 end;     // where the run stopped: SENTINEL, or an ELSEWHERE answer
};

class BindingBench : public KernelTest {
protected:
    static constexpr u32 DATA_BASE = 0x200000;
    static constexpr u32 DATA_A6 = DATA_BASE + DATA_A6_BIAS;
    static constexpr u32 STACK_TOP = DATA_BASE + 0x18000;
    static constexpr u32 SENTINEL = 0x0DFF00;  // TRAP #0 with code 0xFF: the run ends here (outside the translations)
    static constexpr u32 HELPERS = 0x130000;   // listings/bench_helpers.s
    static constexpr u32 SIGNAL_SEEN = HELPERS + 0x104;          // u32: the last signal the routine got
    static constexpr u32 SIGNAL_CALLS = HELPERS + 0x108;         // u32: its calls
    static constexpr u32 SIGNAL_ROUTINE = HELPERS + 0x10;        // a C signal routine (D0 = signal)
    static constexpr u32 NAMES = HELPERS + 0x200;                // room for path names
    static constexpr u32 BUFFER = HELPERS + 0x400;               // room for buffers (0x1000)
    static constexpr s64 PERIOD = 10'000;                        // counts between timer events

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    // Translated routines of a test's own (guest test doubles), installed
    // with the translation's.
    virtual std::vector<TranslatedFunction> extra_functions() const { return {}; }
    void TearDown() override;
    // Copies the assembled listing at `path` into guest memory at `base`;
    // false when the file is missing or empty.
    static bool load_listing(const char* path, u32 base);

    // Unanswered traps go to the real kernel from now on.
    void use_kernel() { real_kernel_ = true; }
    // For routines without a 68000 listing: call() runs only the
    // translation, straight through and sliced, and compares the two.
    void translation_only() { translation_only_ = true; }

    // Answers for the next traps of every run, in order.
    void answer(SeamAnswer a) { answers_.push_back(std::move(a)); }
    void answers_clear() { answers_.clear(); }
    static SeamAnswer success(std::function<void()> results = {});
    static SeamAnswer error(u16 number);
    static SeamAnswer elsewhere(u32 next);
    static SeamAnswer kernel();

    // The differential call described above. Stack arguments: first on top.
    BenchResult call(u32 entry, u32 d0, u32 d1, const std::vector<u32>& stack_args = {},
                     u16 may_change = REGS_D0_D1);
    // The same from the current state at `address` (after a run stopped
    // elsewhere: the process resumes behind its trap), to the sentinel.
    BenchResult resume(u32 address, u16 may_change = 0xFFFF);

    // The traps of the last run; the exit status of process 1 (-1: none).
    const std::vector<SeamTrap>& traps() const { return traps_; }
    int exit_status() const { return exit_status_; }

    // One system call straight to the kernel, outside any run (setting up
    // paths and files); returns the carry.
    int kernel_call(u16 code);
    // Opens a path with the kernel; returns its number (-1 on failure).
    int open_path(const std::string& name, u8 mode = 1, u16 code = 0x84);
    // Closes a path with the kernel (when not negative) and deletes a file.
    void close_and_delete(int path, const std::string& name);
    static void put_string(u32 address, const std::string& text);
    static u32 guest_errno_value() { return mem_read32(DATA_A6 + DATA_ERRNO); }

    // Run state, also written by the seam and the exit recorder.
    std::vector<SeamTrap> traps_;
    size_t next_answer_ = 0;
    int stop_ = 0;
    bool blocked_ = false;
    int exit_status_ = -1;

private:
    struct Outcome;
    BenchResult differential(u32 pc, u16 may_change, u32 caller_a7);
    Outcome run(u32 pc, bool interpret, bool sliced);
    void save_state();
    void load_state();

    bool real_kernel_ = false;
    bool translation_only_ = false;
    std::vector<SeamAnswer> answers_;
    // The state every run starts from.
    GuestCpu cpu_before_{};
    std::vector<u8> ram_before_, kernel_before_;
    // The host copies of the NVRAM files ("nvr_<name>" in the saves folder),
    // by name: a run that makes or writes a file leaves them changed.
    std::vector<std::pair<std::string, std::string>> nvr_before_;
    u32 ram_end_ = 0;    // the compared memory: [SENTINEL, ram_end_)
    u32 dirty_end_ = 0;  // the highest end a run reached

    friend u32 bench_seam(u16 code, u32 return_address);
    friend void bench_exit(int status);
};
