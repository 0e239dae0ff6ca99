// The system-call bindings of the main module, run on the binding bench:
// each routine differentially (its 68000 listing under the interpreter
// against its translation, straight and sliced) with answers from the seam,
// and against the real kernel with CD files of the bench disc and NVRAM
// files in the test's saves folder.
#include <string>
#include <vector>

#include "runtime/os9/kernel.h"
#include "runtime/os9/paths.h"
#include "tests/guest/binding_cases.h"

namespace {

// Error numbers the seam or kernel answers with. They reappear in errno's low word as hex: 201 is
// 0xC9 and 208 is 0xD0, so a failure with high word 0x0014 and error 201 reads 0x001400C9.
constexpr u16 E_BPNUM = 201, E_UNKSVC = 208, E_EOF = 211;

// A bench fixture with nothing added. It holds the single-call checks that need no table of cases.
class Frame : public BindingBench {};

// The binding at 0x11E75E takes D0=40 as the path and D1=0x14A000 as a buffer. The seam fails the
// one trap with 201, so D0 is -1 and errno takes the buffer's high word.
TEST_F(Frame, FailedStatusRequestKeepsTheBuffersHighWordInErrno) {
    answer(error(E_BPNUM));
    BenchResult r = call(0x11E75E, 40, 0x14A000);
    EXPECT_EQ(r.end, SENTINEL);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    // 0x0014 is the high word of 0x14A000, and 0xC9 is 201.
    EXPECT_EQ(guest_errno_value(), 0x001400C9u);
    ASSERT_EQ(traps().size(), 1u);
    // 0x8D is the status-get trap, and the buffer passed in D1 reaches the trap in A0.
    EXPECT_EQ(traps()[0].code, 0x8D);
    EXPECT_EQ(traps()[0].regs.a[0], 0x14A000u);
}

// ---------------------------------------------------------------------------
// Every routine: success, failure, block and re-entry, a signal routine
// ---------------------------------------------------------------------------

constexpr u32 PATH = 3;
// On a failed call, run_case expects errno to be errno_high << 16 | 208. A row with HIGH2
// therefore expects 0x000700D0.
constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
// Bindings that take no argument 2 leave the caller's D1 untouched, so on failure its high word
// 0x0009 shows in errno (0x000900D0 with the seam's error).
constexpr u32 CALLER_D1 = 0x00090000;  // D1 of a caller that passes no argument 2
constexpr u16 CALLER_HIGH = 0x0009;

// Each row goes through run_case's four runs: success, failure, blocked with re-entry behind the
// trap, and a signal routine's address at the trap. Trap 0x8E sets a status and 0x8D gets one. The
// status column is the code expected in D1's low word at the first trap.
TEST_F(Bindings, CdStatusRoutines) {
    using R = Result;
    // Fields follow BindingCase's order: entry, D0, D1, stack arguments, trap code, status code,
    // result and errno high word. may_change, failure and sets_errno keep their defaults here.
    const BindingCase cases[] = {
        {0x11C080, PATH, ARG2, {0x00ABCDEF}, 0x8E, 0x30, R::FROM_A0, HIGH2},
        {0x11C09C, PATH, ARG2, {}, 0x8E, 0x2D, R::ZERO, HIGH2},
        {0x11C0A8, PATH, ARG2, {}, 0x8E, 0x31, R::ZERO, HIGH2},
        {0x11C0B2, PATH, ARG2, {0x0017173C}, 0x8E, 0x32, R::ZERO, HIGH2},
        {0x11C0C2, PATH, ARG2, {}, 0x8E, 0x33, R::ZERO, HIGH2},
        {0x11C0CC, PATH, ARG2, {}, 0x8E, 0x34, R::ZERO, HIGH2},
        {0x11C0D6, PATH, ARG2, {}, 0x8E, 0x35, R::ZERO, HIGH2},
        {0x11C0E2, PATH, ARG2, {}, 0x8E, 0x38, R::ZERO, HIGH2},
        {0x11C0EC, PATH, ARG2, {}, 0x8E, 0x39, R::ZERO, HIGH2},
        {0x11C0F6, PATH, ARG2, {}, 0x8E, 0x37, R::ZERO, HIGH2},
        {0x11C100, PATH, ARG2, {}, 0x8E, 0x36, R::ZERO, HIGH2},
        {0x11C114, PATH, ARG2, {0x44}, 0x8E, 0x2F, R::FROM_D1, HIGH2},
        {0x11C130, PATH, ARG2, {0x44}, 0x8E, 0x3A, R::ZERO, HIGH2},
        {0x11C14A, PATH, ARG2, {}, 0x8E, 0x00, R::ZERO, HIGH2},
        {0x11C160, PATH, ARG2, {}, 0x8E, 0x91, R::ZERO, HIGH2},
        {0x11C16A, PATH, ARG2, {}, 0x8D, 0x00, R::ZERO, HIGH2},
        {0x11C17C, PATH, ARG2, {}, 0x8D, 0x02, R::FROM_D2, HIGH2},
        {0x11C18E, PATH, ARG2, {0x55556666}, 0x8D, 0x90, R::ZERO, HIGH2},
        {0x11C1A4, PATH, ARG2, {}, 0x8D, 0x05, R::FROM_D2, HIGH2},
        {0x11C1C8, PATH, ARG2, {}, 0x8D, 0x06, R::ZERO, HIGH2},
        {0x11C1E0, PATH, ARG2, {}, 0x8D, 0x2C, R::FROM_A0, HIGH2},
    };
    for (const BindingCase& c : cases) run_case(c);
}

// On failure, the CALLER_D1 rows keep the caller's high word 0x0009. Most ARG2 rows expect 0x0007
// from argument 2. The write-track row at 0x11E87E, with four stack arguments, expects 0 even
// though D1 holds ARG2.
TEST_F(Bindings, PathStatusRoutines) {
    using R = Result;
    const BindingCase cases[] = {
        {0x11E75E, PATH, ARG2, {}, 0x8D, 0x00, R::SVC_D0, HIGH2},
        {0x11E774, PATH, CALLER_D1, {}, 0x8D, 0x01, R::FROM_D1, CALLER_HIGH},
        {0x11E78E, PATH, CALLER_D1, {}, 0x8D, 0x06, R::ZERO, CALLER_HIGH},
        {0x11E7B0, PATH, ARG2, {0x80}, 0x8D, 0x0F, R::SVC_D0, HIGH2},
        {0x11E7C4, PATH, ARG2, {}, 0x8D, 0x0E, R::SVC_D0, HIGH2},
        {0x11E7D4, PATH, CALLER_D1, {}, 0x8D, 0x02, R::FROM_D2, CALLER_HIGH},
        {0x11E7EE, PATH, CALLER_D1, {}, 0x8D, 0x05, R::FROM_D2, CALLER_HIGH},
        {0x11E7FC, PATH, ARG2, {}, 0x8E, 0x00, R::SVC_D0, HIGH2},
        {0x11E812, PATH, CALLER_D1, {}, 0x8E, 0x03, R::SVC_D0, CALLER_HIGH},
        {0x11E820, PATH, ARG2, {}, 0x8E, 0x02, R::SVC_D0, HIGH2},
        {0x11E830, PATH, ARG2, {}, 0x8E, 0x0F, R::SVC_D0, HIGH2},
        {0x11E840, PATH, ARG2, {}, 0x8E, 0x10, R::SVC_D0, HIGH2},
        {0x11E850, PATH, ARG2, {}, 0x8E, 0x11, R::SVC_D0, HIGH2},
        {0x11E860, PATH, ARG2, {}, 0x8E, 0x1A, R::SVC_D0, HIGH2},
        {0x11E870, PATH, CALLER_D1, {}, 0x8E, 0x1B, R::SVC_D0, CALLER_HIGH},
        {0x11E87E, PATH, ARG2, {1, 2, 3, 4}, 0x8E, 0x04, R::SVC_D0, 0},
        {0x11E8A0, PATH, ARG2, {}, 0x8E, 0x1C, R::SVC_D0, HIGH2},
        {0x11E8B0, PATH, CALLER_D1, {}, 0x8E, 0x24, R::SVC_D0, CALLER_HIGH},
        {0x11E8BE, PATH, CALLER_D1, {}, 0x8E, 0x25, R::SVC_D0, CALLER_HIGH},
        {0x11E8CC, PATH, ARG2, {}, 0x8E, 0x26, R::SVC_D0, HIGH2},
        {0x11E8DC, PATH, ARG2, {}, 0x8E, 0x27, R::SVC_D0, HIGH2},
    };
    for (const BindingCase& c : cases) run_case(c);
}

// Each constant's high word is what the rows expect in errno on failure: 6 for MODE, 4 for ARG3
// and 3 for OFFSET. With a third argument, most rows expect 0x0004 rather than MODE's 0x0006.
TEST_F(Bindings, FileAndPathIoRoutines) {
    using R = Result;
    // The seek binding 0x11EA6C appears three times. Origin 0 goes straight to trap 0x88. Origins
    // 1 and 2 first request status 5 or 2 by 0x8D, and their errno high word is expected to be 0.
    constexpr u32 NAME = NAMES, MODE = 0x00060001, ARG3 = 0x00040000, OFFSET = 0x00030010;
    const BindingCase cases[] = {
        {0x11E8EC, NAME, MODE, {}, 0x84, 0xFFFF, R::ZERO, 0x0006},
        {0x11E908, NAME, MODE, {}, 0x84, 0xFFFF, R::SVC_D0, 0x0006},
        {0x11E91E, PATH, CALLER_D1, {}, 0x8F, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11E92E, NAME, MODE, {}, 0x85, 0xFFFF, R::ZERO, 0x0006},
        {0x11E944, NAME, MODE, {ARG3, 0x100}, 0x85, 0xFFFF, R::ZERO, 0x0004},
        {0x11E95A, NAME, MODE, {ARG3, 0x100}, 0x83, 0xFFFF, R::SVC_D0, 0x0004},
        {0x11E976, NAME, MODE, {}, 0x83, 0xFFFF, R::SVC_D0, 0x0006},
        {0x11E9CA, NAME, MODE, {}, 0x87, 0xFFFF, R::ZERO, 0x0006},
        {0x11E9DE, NAME, CALLER_D1, {}, 0x87, 0xFFFF, R::ZERO, CALLER_HIGH},
        {0x11E9F2, PATH, CALLER_D1, {}, 0x82, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EA02, PATH, BUFFER, {ARG3 | 100}, 0x89, 0xFFFF, R::FROM_D1, 0x0004},
        {0x11EA22, PATH, BUFFER, {ARG3 | 100}, 0x8B, 0xFFFF, R::FROM_D1, 0x0004},
        {0x11EA3C, PATH, BUFFER, {ARG3 | 100}, 0x8A, 0xFFFF, R::FROM_D1, 0x0004},
        {0x11EA54, PATH, BUFFER, {ARG3 | 100}, 0x8C, 0xFFFF, R::FROM_D1, 0x0004},
        {0x11EA6C, PATH, OFFSET, {0}, 0x88, 0xFFFF, R::FROM_D1, 0x0003},
        {0x11EA6C, PATH, OFFSET, {1}, 0x8D, 0x05, R::FROM_D1, 0},
        {0x11EA6C, PATH, OFFSET, {2}, 0x8D, 0x02, R::FROM_D1, 0},
    };
    // The name-taking bindings read a real string at NAMES for all four runs of each row.
    put_string(NAMES, "/nvr/bench");
    for (const BindingCase& c : cases) run_case(c);
}

// Row 0x11EF08 passes the block address SVC_A2 (0x130C00) in D1, so its failure high word is
// 0x0013. Its may_change also allows D2 and A0 to differ after the call.
TEST_F(Bindings, MemoryAndSignalRoutines) {
    using R = Result;
    // For the first row, with no chunk yet, the binding asks for a new chunk by trap 0x28 before
    // cutting the 3-byte piece. Its failure high word is expected to be 0.
    const BindingCase cases[] = {
        {0x11EE20, 3, CALLER_D1, {}, 0x28, 0xFFFF, R::FROM_A2, 0},  // an empty chunk: a new one first
        {0x11EEEE, 100, CALLER_D1, {}, 0x28, 0xFFFF, R::FROM_A2, CALLER_HIGH},
        {0x11EF08, 112, SVC_A2, {}, 0x29, 0xFFFF, R::SVC_D0, 0x0013, reglist("d0-d2/a0")},
        {0x11F03C, 64, CALLER_D1, {}, 0x5C, 0xFFFF, R::FROM_A2, CALLER_HIGH},
    };
    for (const BindingCase& c : cases) run_case(c);
}

// For the four process-start rows (0x11EF60 to 0x11EF90), errno's high word is expected to be 5,
// the high word of their fourth argument 0x00050000. Row 0x11F002 expects 0x0008 from
// D0=0x00080002, and 0x11F0C0 expects 0x0002 from D0=0x00020001.
TEST_F(Bindings, ProcessRoutines) {
    using R = Result;
    const BindingCase cases[] = {
        {0x11EAB2, 0, CALLER_D1, {}, 0x0A, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EAFE, 10, CALLER_D1, {}, 0x0A, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EF1E, 2, ARG2, {}, 0x08, 0xFFFF, R::SVC_D0, HIGH2},
        {0x11EF2E, 0, CALLER_D1, {}, 0x04, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EF50, 2, ARG2, {}, 0x0D, 0xFFFF, R::SVC_D0, HIGH2},
        {0x11EF60, NAMES, 16, {BUFFER, 0, 0, 0x00050000, 128, 4}, 0x05, 0xFFFF, R::SVC_D0, 0x0005},
        {0x11EF70, NAMES, 16, {BUFFER, 0, 0, 0x00050000, 128, 4}, 0x05, 0xFFFF, R::SVC_D0, 0x0005},
        {0x11EF80, NAMES, 16, {BUFFER, 0, 0, 0x00050000, 128, 4}, 0x03, 0xFFFF, R::SVC_D0, 0x0005},
        {0x11EF90, NAMES, 16, {BUFFER, 0, 0, 0x00050000, 128, 4}, 0x03, 0xFFFF, R::SVC_D0, 0x0005},
        {0x11EFDC, 0, CALLER_D1, {}, 0x0C, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EFEC, 0, CALLER_D1, {}, 0x0C, 0xFFFF, R::FROM_D1, CALLER_HIGH},
        {0x11F002, 0x00080002, CALLER_D1, {}, 0x1C, 0xFFFF, R::SVC_D0, 0x0008},
        {0x11F014, SIGNAL_ROUTINE, CALLER_D1, {}, 0x09, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11F0C0, 0x00020001, CALLER_D1, {}, 0x57, 0xFFFF, R::ZERO, 0x0002, reglist("d0-d2/a0")},
    };
    for (const BindingCase& c : cases) run_case(c);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The frame and its shared tails
// ---------------------------------------------------------------------------

TEST_F(Frame, SharedTailsAndTrapSitesBelongToTheRoutinesThatHoldThem) {
    // Each pair is a site inside the code (a shared tail or a trap's return point) and the routine
    // entry that owns it. Both must map to the same native function. For example, the tails at
    // 0x11F0E0, 0x11F0E2 and 0x11F0EE belong to 0x11E75E, while 0x11F0EA and 0x11F0EC belong to
    // 0x11E78E.
    const std::pair<u32, u32> owners[] = {
        {0x11F0E0, 0x11E75E}, {0x11F0E2, 0x11E75E}, {0x11F0EE, 0x11E75E}, {0x11F0EA, 0x11E78E},
        {0x11F0EC, 0x11E78E}, {0x11E76C, 0x11E75E}, {0x11E7E0, 0x11E7D4}, {0x11E80A, 0x11E7FC},
        {0x11E86E, 0x11E860}, {0x11E93C, 0x11E92E}, {0x11EA36, 0x11EA02}, {0x11EA16, 0x11EA02},
        {0x11C1AE, 0x11C080}, {0x11C1C0, 0x11C080}, {0x11C1C2, 0x11C080}, {0x11C1BA, 0x11C09C},
        {0x11C108, 0x11C100}, {0x11C184, 0x11C17C}, {0x11EF9E, 0x11EF90}, {0x11EF00, 0x11EEEE},
        {0x11EF16, 0x11EF08}, {0x11EED0, 0x11EEA4}, {0x11EEDC, 0x11EEA4}, {0x11F110, 0x11F10E},
    };
    for (auto [site, owner] : owners)
        EXPECT_EQ(cpu_native_at(site), cpu_native_at(owner)) << std::hex << site;
}

TEST_F(Frame, SliceEndAtTheZeroTailResumesInTheErrorTail) {
    // The delete binding leaves by BRA.W 0x11F0EA: with the carry set its
    // BCS.S back to 0x11F0E2 ends the slice, and the run loop enters there.
    answer(error(E_UNKSVC));
    // The delete binding reads its name from NAMES, and the seam fails its only trap with 208.
    put_string(NAMES, "/cd/x");
    BenchResult r = call(0x11E9CA, NAMES, 0x00020003);
    EXPECT_EQ(r.slices, 1);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    // The mode's high word 0x0002 lands in errno with 208 (0xD0).
    EXPECT_EQ(guest_errno_value(), 0x000200D0u);
}

// ---------------------------------------------------------------------------
// Against the real kernel
// ---------------------------------------------------------------------------

class KernelBindings : public BindingBench {
protected:
    // The bench's own setup runs first, then use_kernel switches this fixture to the real kernel.
    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
    }
    // Counts the non-free kernel paths from 3 up to PATH_COUNT, leaving out 0 to 2. A test that
    // closes what it opened should see 0.
    static int paths_open() {
        int n = 0;
        for (u32 p = 3; p < PATH_COUNT; p++) n += g_kernel.paths[p].type != PATH_FREE;
        return n;
    }
    // Calls a binding and returns D0 (the differential checks run too).
    u32 bind(u32 entry, u32 d0, u32 d1 = CALLER_D1, const std::vector<u32>& args = {}) {
        call(entry, d0, d1, args);
        return D0;
    }
    // A path's size with the kernel's own answer.
    u32 size_of(int path) {
        // Saves the whole guest CPU and calls the kernel directly with status 2 on trap 0x8D. It
        // reads the size from D2, then restores the CPU so the next bind starts from the same
        // registers.
        const GuestCpu keep = g_cpu;
        D0 = static_cast<u32>(path);
        D1 = 2;
        kernel_call(0x8D);
        const u32 size = D2;
        g_cpu = keep;
        return size;
    }
    // Writes `count` bytes of BUFFER to a path with the kernel.
    void write_path(int path, u32 count) {
        // Trap 0x8A gets the path in D0, the source in A0 and the byte count in D1. The CPU is
        // restored afterwards, as in size_of.
        const GuestCpu keep = g_cpu;
        D0 = static_cast<u32>(path);
        A0 = BUFFER;
        D1 = count;
        kernel_call(0x8A);
        g_cpu = keep;
    }
};

constexpr u32 READ = 0x11EA02, SEEK = 0x11EA6C, CLOSE = 0x11E91E, ACCESS = 0x11E8EC, CREATE_OR_TRUNCATE = 0x11E976;

TEST_F(KernelBindings, ReadNearTheEndGivesTheRestThenZeroWithErrnoKept) {
    // DATA/blob is 5000 bytes, as SeekByOrigin's from-the-end case shows.
    const int path = open_path("DATA/blob");
    ASSERT_GE(path, 3);
    // An origin-0 seek returns the new position: 4970, leaving 30 bytes before the end.
    EXPECT_EQ(bind(SEEK, path, 4970, {0}), 4970u);
    mem_write32(DATA_A6 + DATA_ERRNO, OLD_ERRNO);
    // Errno is primed so the reads at the end can be seen leaving it alone.
    EXPECT_EQ(bind(READ, path, BUFFER, {100}), 30u);
    // At the end of the file the read gives 0, not a failure.
    EXPECT_EQ(bind(READ, path, BUFFER, {100}), 0u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
    // Path 40 is not open. Errno takes the high word 0x0001 of the count argument 0x00010000 and
    // error 201 (0xC9).
    EXPECT_EQ(bind(READ, 40, BUFFER, {0x00010000}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000100C9u);
}

// Origin 0 needs one trap. Origins 1 and 2 need a status request first (position or size) and then
// the seek, so two traps. A bad origin is refused before any trap.
TEST_F(KernelBindings, SeekByOrigin) {
    const int path = open_path("DATA/blob");
    ASSERT_GE(path, 3);
    struct Case {
        u32 offset, origin, result, error;
        size_t traps;
    };
    const Case cases[] = {
        {100, 0, 100, 0, 1},
        {static_cast<u32>(-10), 1, 90, 0, 2},  // from the position (100)
        {0, 2, 5000, 0, 2},                     // from the end
        {7, 0x0100, 7, 0, 1},                   // only the low byte of the origin counts
        {5, 3, 0xFFFFFFFF, 0xFFFFFFCB, 0},      // a bad origin: no request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin);
        EXPECT_EQ(bind(SEEK, path, c.offset, {c.origin}), c.result);
        EXPECT_EQ(traps().size(), c.traps);
        if (c.error) {
            EXPECT_EQ(guest_errno_value(), c.error);
        }
    }
    EXPECT_EQ(bind(SEEK, 40, 0x00050000, {1}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000000C9u);  // MOVEQ #5 cleared D1's high word
}

TEST_F(KernelBindings, CloseAndAccessTest) {
    const int path = open_path("DATA/blob");
    // A successful close returns the path number it was given.
    EXPECT_EQ(bind(CLOSE, path), static_cast<u32>(path));
    EXPECT_EQ(paths_open(), 0);
    EXPECT_EQ(bind(CLOSE, 40), 0xFFFFFFFFu);
    // Closing path 40, which is not open, fails with 201 in errno's low word.
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 201u);

    put_string(NAMES, "DATA/blob");
    // The access test returns 0 and, per the next check, leaves no path open behind it.
    EXPECT_EQ(bind(ACCESS, NAMES, 1), 0u);
    EXPECT_EQ(paths_open(), 0);
    put_string(NAMES, "DATA/none");
    EXPECT_EQ(bind(ACCESS, NAMES, 1), 0xFFFFFFFFu);
    // A name that does not exist fails with 216.
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 216u);
}

TEST_F(KernelBindings, CreateOrTruncateFallsBackWhenTheFileExists) {
    // Creates the file with mode 3 through trap 0x83 and keeps that path open for the whole test.
    // The later bindings' paths are expected at made + 1.
    const int made = open_path("/nvr/bench", 3, 0x83);
    ASSERT_GE(made, 3);
    write_path(made, 40);
    put_string(NAMES, "/nvr/bench");

    // A kernel that creates afresh.
    u32 path = bind(CREATE_OR_TRUNCATE, NAMES, 3);
    // The kernel lets the create succeed on the existing file, so one trap is enough.
    EXPECT_EQ(path, static_cast<u32>(made + 1));
    EXPECT_EQ(traps().size(), 1u);
    bind(CLOSE, path);

    // Error 218 with bit 15 of the mode set: nothing opened.
    write_path(made, 40);
    // The seam answers the binding's create with 218.
    answer(error(218));
    // Mode 0x8003 has bit 15 set, so the binding gives up after the create instead of trying an
    // open. It makes one trap and only the first path stays open.
    EXPECT_EQ(bind(CREATE_OR_TRUNCATE, NAMES, 0x00008003), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 218u);
    EXPECT_EQ(traps().size(), 1u);
    EXPECT_EQ(paths_open(), 1);

    // Bit 15 clear (the answer 218 again): open with the mode AND 7, truncate to 0.
    path = bind(CREATE_OR_TRUNCATE, NAMES, 0x0000000B);
    ASSERT_EQ(traps().size(), 3u);
    EXPECT_EQ(traps()[1].code, 0x84);
    EXPECT_EQ(traps()[1].regs.d[0] & 0xFFFF, 3u);
    EXPECT_EQ(traps()[2].code, 0x8E);
    EXPECT_EQ(path, static_cast<u32>(made + 1));
    // The truncation shows through the first path: its size is now 0 where 40 bytes were written.
    EXPECT_EQ(size_of(made), 0u);
    // Clears the queued answers before closing the fallback's path.
    answers_clear();
    bind(CLOSE, path);

    // A failed truncate closes the path it opened and reports its own error.
    answer(error(218));
    // Queued per trap: 218 for the create, the kernel's own open, then 208 for the size request.
    answer(kernel());
    answer(error(E_UNKSVC));
    EXPECT_EQ(bind(CREATE_OR_TRUNCATE, NAMES, 0x00040003), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000000D0u);  // the MOVEQ #2 of SS_Size
    ASSERT_EQ(traps().size(), 4u);
    // The fourth trap, 0x8F, closes the path the fallback opened, so only the first path remains.
    EXPECT_EQ(traps()[3].code, 0x8F);
    EXPECT_EQ(paths_open(), 1);
}

}  // namespace

namespace {

// What a binding answers on a kind of path: success with D0 (PATH_NUMBER for
// the path itself) or a failure with an error number.
constexpr s64 PATH_NUMBER = 0x100000000;
// Failures are negative so that any non-negative expectation is a D0 value. PATH_NUMBER (2^32)
// lies outside every u32, so it cannot be mistaken for a real D0.
constexpr s64 fails(u16 error) { return -static_cast<s64>(error); }

TEST_F(KernelBindings, PathStatusOnEachKindOfPath) {
    // A CD file at position 0 (5000 bytes), an NVRAM file of 300 bytes read
    // up to 100, the console, the video device.
    const int cd = open_path("DATA/blob");
    // The NVRAM file is created with mode 3 by trap 0x83 and filled with 300 bytes.
    const int nvr = open_path("/nvr/status", 3, 0x83);
    write_path(nvr, 300);
    {
        const GuestCpu keep = g_cpu;
        D0 = static_cast<u32>(nvr);
        D1 = 100;
        // Trap 0x88 with D1=100 seeks the NVRAM path to 100, which the position row (0x11E7EE)
        // then reads back.
        kernel_call(0x88);
        g_cpu = keep;
    }
    const int video = open_path("/video");
    ASSERT_TRUE(cd >= 3 && nvr >= 3 && video >= 3);
    // The order here is the order of each row's on[] columns. Path 1 is the console.
    const int paths[] = {cd, nvr, 1, video};

    struct Case {
        u32 entry, d1;
        std::vector<u32> args;
        s64 on[4];  // CD file, NVRAM file, console, video
    };
    const s64 P = PATH_NUMBER, U = fails(E_UNKSVC);
    const std::vector<u32> none;
    // For example, row 0x11E7D4 (status 2, size) expects 5000 on the CD file and 300 on the NVRAM
    // file. The console and video paths are expected to fail with 208.
    const Case cases[] = {
        {0x11E75E, BUFFER, none, {P, P, P, U}},
        {0x11E774, CALLER_D1, none, {U, U, fails(246), U}},
        {0x11E78E, CALLER_D1, none, {0, 0, U, U}},
        {0x11E7B0, BUFFER, {16}, {U, U, U, U}},
        {0x11E7C4, BUFFER, none, {U, U, U, U}},
        {0x11E7D4, CALLER_D1, none, {5000, 300, U, U}},
        {0x11E7EE, CALLER_D1, none, {0, 100, U, U}},
        {0x11E7FC, BUFFER, none, {U, P, P, U}},
        {0x11E812, CALLER_D1, none, {U, P, P, U}},
        {0x11E820, 300, none, {U, P, P, U}},
        {0x11E830, BUFFER, none, {U, P, P, U}},
        {0x11E840, 5, none, {U, P, P, U}},
        {0x11E850, 5, none, {U, P, P, U}},
        {0x11E860, 5, none, {U, P, P, U}},
        {0x11E870, CALLER_D1, none, {U, P, P, U}},
        {0x11E87E, 5, {1, 2, BUFFER, BUFFER}, {U, P, P, U}},
        {0x11E8A0, 5, none, {U, P, P, U}},
        {0x11E8B0, CALLER_D1, none, {U, P, P, U}},
        {0x11E8BE, CALLER_D1, none, {U, P, P, U}},
        {0x11E8CC, 5, none, {U, P, P, U}},
        {0x11E8DC, 5, none, {U, P, P, U}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(::testing::Message() << std::hex << "binding " << c.entry << " on path " << paths[k]);
            const u32 d0 = bind(c.entry, static_cast<u32>(paths[k]), c.d1, c.args);
            // P is checked first; any other non-negative value is compared as D0. A negative one
            // expects -1 with the error in errno's low word.
            if (c.on[k] == P) {
                EXPECT_EQ(d0, static_cast<u32>(paths[k]));
            } else if (c.on[k] >= 0) {
                EXPECT_EQ(d0, static_cast<u32>(c.on[k]));
            } else {
                EXPECT_EQ(d0, 0xFFFFFFFFu);
                EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(-c.on[k]));
            }
        }
    }
    // The write-track binding's D3, D4 and A1 survive whatever the kernel did.
    call(0x11E87E, static_cast<u32>(nvr), 5, {1, 2, BUFFER, BUFFER}, REGS_D0_D1);
    // An NVRAM size above 8192 stops at 8192.
    EXPECT_EQ(bind(0x11E820, static_cast<u32>(nvr), 10000), static_cast<u32>(nvr));
    // The set-size binding 0x11E820 was asked for 10000 bytes, but the kernel keeps the NVRAM file
    // at 8192.
    EXPECT_EQ(size_of(nvr), 8192u);
}

// Each row also runs on path 20, which is not open, and must fail with 201 there whatever the CD
// file gave.
TEST_F(KernelBindings, CdStatusOnACdFileAndOnAPathNotOpen) {
    const int cd = open_path("DATA/blob");
    ASSERT_GE(cd, 3);
    const s64 U = fails(E_UNKSVC);
    struct Case {
        u32 entry, d1;
        std::vector<u32> args;
        s64 result;
    };
    // SS_Play and SS_CDDA are left to the seam's table until the play engine
    // runs in the bench.
    const Case cases[] = {
        {0x11C1A4, CALLER_D1, {}, 0},        // SS_Pos right after the open
        {0x11C17C, CALLER_D1, {}, 5000},     // SS_Size
        {0x11C1C8, CALLER_D1, {}, 0},        // SS_EOF before the end
        {0x11C080, 100, {0x1234}, 0x1234},   // status 0x30: position 100, A0 back
        {0x11C1A4, CALLER_D1, {}, 100},
        {0x11C0A8, CALLER_D1, {}, 0},        // SS_Abort with nothing playing
        {0x11C0C2, CALLER_D1, {}, 0},        // 0x33 ignored
        {0x11C0CC, CALLER_D1, {}, U},        // 0x34
        {0x11C0D6, 5, {}, U},                // 0x35
        {0x11C0E2, CALLER_D1, {}, 0},        // 0x38, 0x39, 0x37, 0x36 ignored
        {0x11C0EC, CALLER_D1, {}, 0},
        {0x11C0F6, CALLER_D1, {}, 0},
        {0x11C100, CALLER_D1, {}, 0},
        {0x11C114, BUFFER, {5}, U},          // 0x2F
        {0x11C130, BUFFER, {5}, U},          // 0x3A
        {0x11C14A, BUFFER, {}, U},           // SetStt SS_Opt
        {0x11C160, CALLER_D1, {}, U},        // 0x91
        {0x11C16A, BUFFER, {}, 0},           // GetStt SS_Opt
        {0x11C18E, BUFFER, {5}, U},          // 0x90
        {0x11C1E0, BUFFER, {}, U},           // 0x2C
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "routine " << c.entry);
        const u32 d0 = bind(c.entry, static_cast<u32>(cd), c.d1, c.args);
        if (c.result >= 0) {
            EXPECT_EQ(d0, static_cast<u32>(c.result));
        } else {
            EXPECT_EQ(d0, 0xFFFFFFFFu);
            EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(-c.result));
        }
        // D1 and the arguments are the same as in the CD file's call, so only the path differs.
        EXPECT_EQ(bind(c.entry, 20, c.d1, c.args), 0xFFFFFFFFu) << "a path that is not open";
        EXPECT_EQ(guest_errno_value() & 0xFFFF, 201u);
    }
    // At the end of the file SS_EOF gives 1 and leaves errno alone.
    bind(0x11C080, static_cast<u32>(cd), 5000, {0});
    // Primed after the seek to 5000 (status 0x30 through 0x11C080) so the two EOF checks can show
    // errno untouched.
    mem_write32(DATA_A6 + DATA_ERRNO, OLD_ERRNO);
    EXPECT_EQ(bind(0x11C1C8, static_cast<u32>(cd)), 1u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
    // The path-level EOF status binding agrees with the CD one at the end of the file.
    EXPECT_EQ(bind(0x11E78E, static_cast<u32>(cd)), 1u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
}

}  // namespace

namespace {

// Entry points of the install, send, mask, sleep and wait bindings.
constexpr u32 INSTALL = 0x11F014, SEND = 0x11EF1E, MASK = 0x11F0C0, SLEEP = 0x11EAFE, WAIT = 0x11EF2E;
// The install binding hands the kernel this address in A0 as the routine, and keeps the caller's
// routine in the data area's signal word.
constexpr u32 GLUE = 0x11F030;

// ---------------------------------------------------------------------------
// Signals and blocking against the kernel
// ---------------------------------------------------------------------------

TEST_F(KernelBindings, SignalToSelfRunsTheRoutineThroughTheGlueBeforeReturning) {
    // Install returns the routine's address it was given.
    EXPECT_EQ(bind(INSTALL, SIGNAL_ROUTINE), SIGNAL_ROUTINE);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SIGNAL_WORD), SIGNAL_ROUTINE);
    EXPECT_EQ(traps()[0].regs.a[0], GLUE);
    EXPECT_EQ(bind(SEND, 0, 7), 0u);  // process 0: the caller; the id comes back
    EXPECT_EQ(mem_read32(SIGNAL_SEEN), 7u);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
    ASSERT_EQ(traps().size(), 2u);
    // The signal is delivered on the send trap's return, so execution goes next to the glue.
    EXPECT_EQ(traps()[0].next, GLUE);        // delivered at the F$Send
    EXPECT_EQ(traps()[1].code, 0x1E);        // the glue's F$RTE ...
    EXPECT_EQ(traps()[1].next, 0x11EF2Au);  // ... back behind the F$Send

    // Installing 0 passes 0 as the kernel's routine and clears the stored word.
    EXPECT_EQ(bind(INSTALL, 0), 0u);
    EXPECT_EQ(traps()[0].regs.a[0], 0u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SIGNAL_WORD), 0u);
}

TEST_F(KernelBindings, LoweringTheMaskLetsAQueuedSignalInBeforeTheTrapReturns) {
    bind(INSTALL, SIGNAL_ROUTINE);
    // Raising the mask with 1 makes the send that follows queue the signal instead of running the
    // routine.
    EXPECT_EQ(bind(MASK, 1), 0u);
    bind(SEND, 0, 9);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 0u);  // queued behind the mask
    EXPECT_EQ(bind(MASK, 0xFFFFFFFF), 0u);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
    EXPECT_EQ(mem_read32(SIGNAL_SEEN), 9u);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].next, GLUE);
    // The glue's return brings execution back behind the mask binding's trap.
    EXPECT_EQ(traps()[1].next, 0x11F0CEu);
}

TEST_F(KernelBindings, SleepWakesAfterItsTicks) {
    BenchResult r = call(SLEEP, 10, CALLER_D1);
    EXPECT_EQ(D0, 0u);
    // The bounds expect ten ticks to take 400,000 of the bench's time, with less than two PERIODs
    // of slack.
    EXPECT_GE(r.time, 400'000);
    EXPECT_LT(r.time, 400'000 + 2 * PERIOD);
}

TEST_F(KernelBindings, SleepInsideAMaskedSectionTakesTheQueuedSignalAtOnce) {
    bind(INSTALL, SIGNAL_ROUTINE);
    bind(MASK, 1);
    bind(SEND, 0, 4);
    BenchResult r = call(SLEEP, 10, CALLER_D1);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
    // The signal queued under the mask is taken at once, so the sleep ends long before its ten
    // ticks.
    EXPECT_LT(r.time, 1000);
}

TEST_F(KernelBindings, WaitForAForkedChild) {
    put_string(NAMES, "CMDS/child");
    // Starts CMDS/child through the process-start binding that uses trap 0x03 with 3 paths. The
    // kernel gives it process id 2.
    const u32 child = bind(0x11EF90, NAMES, 0, {BUFFER, 0, 0, 0, 0, 0});
    ASSERT_EQ(child, 2u);
    mem_write32(BUFFER, 0xFFFFFFFF);
    EXPECT_EQ(bind(WAIT, BUFFER), child);  // blocks until the child has ended
    // The cell holds the child's status as the zero-extended low word only.
    EXPECT_EQ(mem_read32(BUFFER), 0x00001234u);
    EXPECT_EQ(bind(WAIT, 0), 0xFFFFFFFFu);  // no child left
    // With no child left, wait fails with 226.
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 226u);

    const u32 second = bind(0x11EF90, NAMES, 0, {BUFFER, 0, 0, 0, 0, 0});
    mem_write32(BUFFER, 0xFFFFFFFF);
    // A wait with cell 0 still returns the child's id but stores nothing.
    EXPECT_EQ(bind(WAIT, 0), second);  // without a cell nothing is stored
    EXPECT_EQ(mem_read32(BUFFER), 0xFFFFFFFFu);
}

TEST_F(KernelBindings, ExitClosesTheStreamsAndEndsProcessOneWithTheLowWord) {
    // One stream open for reading on path 9.
    const u32 stream = DATA_A6 + DATA_FILES + 3 * GUEST_FILE_SIZE;
    // Stream slot 3 is marked open for reading on path 9.
    mem_write16(stream + GuestFile::FLAGS, GUEST_FILE_READ);
    mem_write16(stream + GuestFile::PATH, 9);

    // may_change 0xFFFF holds no register to the caller's value. This exit routine does not touch
    // the streams, and the process status is 7, the low word of 0x10007.
    call(0x11F10E, 0x10007, CALLER_D1, {}, 0xFFFF);  // nothing closed
    EXPECT_EQ(exit_status(), 7);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, 0x06);

    // Exit closes the streams with the C library's close-all, which has no
    // 68000 listing on the bench: the translation only.
    translation_only();
    call(0x11F0F8, 0x10005, CALLER_D1, {}, 0xFFFF);
    EXPECT_EQ(exit_status(), 5);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].code, 0x8F);
    EXPECT_EQ(traps()[0].regs.d[0], 9u) << "the stream's path";
    EXPECT_EQ(mem_read16(stream + GuestFile::FLAGS), 0u);
    EXPECT_EQ(traps()[1].code, 0x06);
    // The exit trap gets the full argument 0x10005 in D1, though the status that counts is 5.
    EXPECT_EQ(traps()[1].regs.d[1], 0x10005u);
}

// ---------------------------------------------------------------------------
// The seam's answers the kernel cannot give on demand
// ---------------------------------------------------------------------------

TEST_F(Bindings, WaitStoresTheChildsStatusInTheCell) {
    // The seam answers the wait with a child id of 3 and a status of 0xABCD1234, of which only
    // 0x1234 reaches the cell.
    answer(success([] {
        D0 = 3;
        D1 = 0xABCD1234;
    }));
    mem_write32(BUFFER, 0xFFFFFFFF);
    call(WAIT, BUFFER, CALLER_D1);
    EXPECT_EQ(D0, 3u);
    EXPECT_EQ(mem_read32(BUFFER), 0x00001234u);
    EXPECT_EQ(traps()[0].regs.a[0], BUFFER);
    // The binding passes the cell in A0 and 0 in D0 at the trap.
    EXPECT_EQ(traps()[0].regs.d[0], 0u);

    mem_write32(BUFFER, 0xFFFFFFFF);
    call(WAIT, 0, CALLER_D1);
    EXPECT_EQ(D0, 3u);
    EXPECT_EQ(mem_read32(BUFFER), 0xFFFFFFFFu);
}

TEST_F(Bindings, ProcessStartPacksTypeAndLanguageAndPicksThePathCount) {
    struct Case {
        u32 entry;
        u16 code;
        u32 paths;
    };
    // The trap code and the path count are fixed for each entry. The sixth argument (8) does not
    // pick the count: 0x11EF90 still passes 3.
    const Case cases[] = {{0x11EF90, 0x03, 3}, {0x11EF80, 0x03, 8}, {0x11EF70, 0x05, 3}, {0x11EF60, 0x05, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
        call(c.entry, NAMES, 16, {BUFFER, 0x12, 0x34, 0x100, 128, 8});
        ASSERT_EQ(traps().size(), 1u);
        const GuestCpu& at = traps()[0].regs;
        EXPECT_EQ(traps()[0].code, c.code);
        // The third argument (0x34) goes into the high word and the second (0x12) into the low
        // word. The fourth argument goes to D1, the incoming D1 (16) to D2, the fifth to D4 and
        // the first to A1.
        EXPECT_EQ(at.d[0], 0x00340012u);
        EXPECT_EQ(at.d[1], 0x100u);
        EXPECT_EQ(at.d[2], 16u);
        EXPECT_EQ(at.d[3], c.paths);
        EXPECT_EQ(at.d[4], 128u);
        EXPECT_EQ(at.a[0], NAMES);
        EXPECT_EQ(at.a[1], BUFFER);
    }
}

TEST_F(Bindings, StubsAndTheUnreachedFragment) {
    // The carry is cleared first so that each stub's effect on it shows.
    g_cpu.c = 0;
    call(0x11F118, 0, 0);
    EXPECT_EQ(g_cpu.c, 1);
    g_cpu.c = 0;
    call(0x11F11E, 0, 0);
    EXPECT_EQ(g_cpu.c, 0);
    // ADD.L -8531(A5),D7, then on into the carry stub.
    A5 = BUFFER + 8531;
    mem_write32(BUFFER, 0x100);
    D7 = 0x23;
    call(0x11F114, 0, 0, {}, reglist("d0-d1/d7"));
    EXPECT_EQ(D7, 0x123u);
    EXPECT_EQ(g_cpu.c, 1);
}

TEST_F(Bindings, GrownDataAreaPieceLiesBelowTheNewBound) {
    // The current and recorded data sizes both start at 0x1000, and the 32 bytes around the
    // grant's end are filled with 0xFF.
    mem_write32(DATA_A6 + DATA_MEMORY_SIZE_NOW, 0x1000);
    mem_write32(DATA_A6 + DATA_MEMORY_SIZE, 0x1000);
    for (u32 i = 0; i < 32; i++) mem_write8(BUFFER + 0x100 - 16 + i, 0xFF);
    answer(success([] {
        D0 = 0x2000;
        A1 = BUFFER + 0x100;
    }));
    // 9 rounds to 10, so the request is 0x1000 + 10 = 0x100A. The piece is the 10 bytes just below
    // the returned A1, BUFFER+0xF6 to +0xFF, and those are the bytes cleared.
    call(0x11EEA4, 9, CALLER_D1);  // 10 bytes: one word and two longs
    EXPECT_EQ(traps()[0].regs.d[0], 0x100Au);
    EXPECT_EQ(D0, BUFFER + 0x100 - 10);
    for (u32 i = 0; i < 32; i++)
        EXPECT_EQ(mem_read8(BUFFER + 0x100 - 16 + i), i >= 6 && i < 16 ? 0 : 0xFF) << i;
    // The current size takes the kernel's granted 0x2000, while the recorded size takes the
    // requested 0x100A.
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_MEMORY_SIZE_NOW), 0x2000u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_MEMORY_SIZE), 0x100Au);
    EXPECT_EQ(A1, 0x0A0A0A01u);

    answers_clear();
    answer(error(207));
    call(0x11EEA4, 9, CALLER_D1);
    // The rounded size 10 has a zero high word, so errno is just 207 (0xCF).
    EXPECT_EQ(guest_errno_value(), 0x000000CFu);  // D1 held the rounded size
}

// ---------------------------------------------------------------------------
// The allocators against the kernel
// ---------------------------------------------------------------------------

TEST_F(KernelBindings, SystemMemoryPiecesAreCutFromChunks) {
    constexpr u32 CHUNKS = 0x11EE20;
    // The minimum chunk is 0x100, and the memory size starts at 0x1000 so its growth can be read.
    mem_write32(DATA_A6 + DATA_SYSMEM_MIN_PIECE, 0x100);
    mem_write32(DATA_A6 + DATA_MEMORY_SIZE, 0x1000);
    // A size of 0 is refused before any trap.
    EXPECT_EQ(bind(CHUNKS, 0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0xFFFFFFCBu);
    EXPECT_TRUE(traps().empty());

    // 3 rounds up to 4. The first chunk is the minimum 0x100, so 0xFC is left after the piece, and
    // the memory size grows by 0x100.
    const u32 first = bind(CHUNKS, 3);  // the first call asks for the minimum
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, 0x28);
    EXPECT_EQ(traps()[0].regs.d[0], 0x100u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_CHUNK), first + 4);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_LEFT), 0xFCu);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_MEMORY_SIZE), 0x1100u);

    for (u32 i = 0; i < 16; i++) mem_write8(first + i, 0xFF);
    // A 6-byte piece fits in what is left: no trap, and the bytes at first+4 to first+9 are
    // cleared.
    EXPECT_EQ(bind(CHUNKS, 6), first + 4);  // one word and one long cleared
    EXPECT_TRUE(traps().empty());
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(mem_read8(first + i), i >= 4 && i < 10 ? 0 : 0xFF) << i;

    // 0x201 rounds to 0x202 and is more than the bytes left, so a chunk of exactly that size is
    // requested.
    const u32 big = bind(CHUNKS, 0x201);  // more than is left: a chunk of that size
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].regs.d[0], 0x202u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_CHUNK), big + 0x202);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_LEFT), 0xEu);  // the kernel granted 0x210
}

TEST_F(KernelBindings, PiecesBetweenDataAndStack) {
    // SIZE is even, so the request SIZE-1 rounds up to SIZE and is cleared as one word plus 65,537
    // longs.
    constexpr u32 GAP = 0x11EE74, END = 0x150000, SIZE = 0x40006;  // a word and 65,537 longs
    mem_write32(DATA_A6 + DATA_BREAK, END);
    mem_write32(DATA_A6 + DATA_STACK_LOW, 0x1A0000);
    for (u32 i = 0; i < SIZE + 8; i++) mem_write8(END + i, 0xFF);
    // A size of 0 returns the current break and leaves it unchanged.
    EXPECT_EQ(bind(GAP, 0), END);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_BREAK), END);

    BenchResult r = call(GAP, SIZE - 1, CALLER_D1);
    EXPECT_EQ(D0, END);
    // Clearing that many longs spans more than 65,536 slices.
    EXPECT_GT(r.slices, 65'536);
    u32 nonzero = 0;
    for (u32 i = 0; i < SIZE; i++) nonzero += mem_read8(END + i) != 0;
    EXPECT_EQ(nonzero, 0u);
    EXPECT_EQ(mem_read8(END + SIZE), 0xFFu);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_BREAK), END + SIZE);

    // END + SIZE + 0x10000 = 0x1A0006 passes the stack's low mark 0x1A0000 by 6, so the break does
    // not move.
    EXPECT_EQ(bind(GAP, 0x10000), 0xFFFFFFFFu);  // up to the stack's low-water mark
    EXPECT_EQ(guest_errno_value(), 0xFFFFFFCFu);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_BREAK), END + SIZE);
    // 0xFFFFFFF0 added to the break wraps past 32 bits, and the call fails without moving the
    // break.
    EXPECT_EQ(bind(GAP, 0xFFFFFFF0), 0xFFFFFFFFu);  // the sum carries
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_BREAK), END + SIZE);
}

TEST_F(KernelBindings, MemoryServices) {
    // A request of 100 bytes is recorded as 112 granted.
    const u32 block = bind(0x11EEEE, 100);
    EXPECT_NE(block, 0xFFFFFFFFu);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_GRANTED), 112u);
    // The return binding takes the size in D0 and the block in D1, and gives the size back.
    EXPECT_EQ(bind(0x11EF08, 112, block), 112u);  // the size comes back
    const u32 typed = bind(0x11F03C, 64, 0);
    // The typed request's result is also stored in the data area's type word.
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_MEMORY_TYPE_WORD), typed);
    // A huge request fails with 207 under the caller's high word, and the recorded grant stays at
    // 112.
    EXPECT_EQ(bind(0x11EEEE, 0x7FFFFFF0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(CALLER_HIGH) << 16 | 207);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SYSMEM_GRANTED), 112u);
}

}  // namespace
