// The intro player's CD file status, path and I/O bindings and its csd
// lookup on the binding bench (tests/guest/binding_bench.h). The bindings
// are the main module's code moved down: the bench's listings of them
// (tests/guest/listings/cd_status.s, and the path part of os9_bindings.s
// assembled as the intro's copy) are loaded at the intro's addresses, and
// each binding runs under the interpreter against its translation, on the
// seam and against the real kernel (CD files of the bench disc, NVRAM files
// and the kernel's csd file). The csd lookup has no listing: its
// translation runs with the intro's C library routines, its heap on the
// kernel's pool.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/paths.h"
#include "runtime/os9/process.h"
#include "tests/guest/binding_cases.h"
#include "tests/guest/heap_structure.h"

namespace {

constexpr u16 E_BPNUM = 201, E_UNKSVC = 208, E_PNNF = 216, E_CEF = 218;
constexpr u32 PATH = 3;
constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
constexpr u32 CALLER_D1 = 0x00090000;  // D1 of a caller that passes no argument 2
constexpr u16 CALLER_HIGH = 0x0009;
const u16 ONLY_D0 = reglist("d0");

// The intro's addresses.
constexpr u32 SS_SEEK = 0xE16D8, SS_PLAY = 0xE16F4, SS_ABORT = 0xE1700, SS_CDDA = 0xE170A, SS_33 = 0xE171A,
              SS_34 = 0xE1724, SS_35 = 0xE172E, SS_38 = 0xE173A, SS_39 = 0xE1744, SS_37 = 0xE174E, SS_36 = 0xE1758,
              SS_2F = 0xE176C, SS_3A = 0xE1788, SET_OPT = 0xE17A2, SS_91 = 0xE17B8, GET_OPT = 0xE17C2,
              SS_SIZE = 0xE17D4, SS_90 = 0xE17E6, SS_POS = 0xE17FC, SS_EOF = 0xE1820, SS_2C = 0xE1838;
constexpr u32 ACCESS = 0xE2734, OPEN = 0xE2750, CLOSE = 0xE2766, MAKDIR = 0xE2776, MAKDIR4 = 0xE278C,
              CREATE = 0xE27A2, CREATE_OR_TRUNCATE = 0xE27BE, DELETE = 0xE2812, DELETE2 = 0xE2826, DUP = 0xE283A,
              READ = 0xE284A, READLN = 0xE286A, WRITE = 0xE2884, WRITELN = 0xE289C, SEEK = 0xE28B4,
              SLEEP_SIGNAL = 0xE28FA, CRC = 0xE290C, PERR = 0xE2930, SLEEP_VALUE = 0xE2940, SLEEP = 0xE2946,
              CMPNAM = 0xE2956, PRSNAM = 0xE2970, SCAN = 0xE2982;
constexpr u32 BY_TYPE = 0xE1594, BY_NAME = 0xE160A, TEXT = 0xE16CE;
constexpr u32 GLUE = 0xE2C48, MASK = 0xE2C54;

// The main module's listing of its OS-9 bindings (from 0x11E700), as the
// intro's copy: the runs this file's routines need, each at the distance
// that puts it on the intro's addresses (the intro's address is the listing's
// minus the distance).
constexpr u32 LISTING_BASE = 0x11E700;
struct ListingRun {
    u32 first, end, distance;
};
constexpr ListingRun RUNS[] = {
    {0xE2734, 0xE29E2, 0x3C1B8},  // the path, I/O, sleep and name bindings
    {0xE2C2C, 0xE2C54, 0x3C3E8},  // F$Icpt and the signal glue
    {0xE2C54, 0xE2CB6, 0x3C46C},  // F$SigMask, the shared tail
};
constexpr u32 CD_STATUS_DISTANCE = 0x3A9A8;  // cd_status.s, from 0x11C080

class IntroIo : public Bindings {
protected:
    void SetUp() override {
        Bindings::SetUp();
        ASSERT_TRUE(load_listing(LISTING_CD_STATUS, 0x11C080 - CD_STATUS_DISTANCE));
        std::ifstream in(LISTING_INTRO_BINDINGS, std::ios::binary);
        const std::vector<char> listing{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(listing.empty()) << LISTING_INTRO_BINDINGS;
        auto copy = [&listing](u32 to, size_t from, size_t count) {
            for (size_t i = 0; i < count && from + i < listing.size(); i++)
                mem_write8(to + static_cast<u32>(i), static_cast<u8>(listing[from + i]));
        };
        // The whole listing at the path run's distance first: its branches
        // to the shared tail land in that copy, which the interpreter runs
        // (the translation runs its own at 0xE2C74).
        copy(LISTING_BASE - RUNS[0].distance, 0, listing.size());
        for (const ListingRun& run : RUNS) copy(run.first, run.first + run.distance - LISTING_BASE, run.end - run.first);
    }

    static u32 intro_word(s32 from_a6) { return mem_read32(DATA_A6 + from_a6); }
    static void set_intro_word(s32 from_a6, u32 value) { mem_write32(DATA_A6 + from_a6, value); }
    u32 bind(u32 entry, u32 d0, u32 d1 = CALLER_D1, const std::vector<u32>& args = {}, u16 may_change = REGS_D0_D1) {
        call(entry, d0, d1, args, may_change);
        return D0;
    }
    static int paths_open() {
        int n = 0;
        for (u32 p = 3; p < PATH_COUNT; p++) n += g_kernel.paths[p].type != PATH_FREE;
        return n;
    }
    // The C signal routine through the intro's glue, as F$Icpt of the
    // intro's binding leaves it.
    void intercept() {
        const GuestCpu keep = g_cpu;
        set_intro_word(INTRO_SIGNAL_ROUTINE, SIGNAL_ROUTINE);
        A0 = GLUE;
        ASSERT_EQ(kernel_call(0x09), 0);
        g_cpu = keep;
    }
};

// ---------------------------------------------------------------------------
// Every binding on the seam: success, failure with the chosen high word,
// blocked with re-entry behind its trap, a signal routine at the trap
// ---------------------------------------------------------------------------

TEST_F(IntroIo, EveryCdStatusBindingOnTheSeam) {
    using R = Result;
    const BindingCase cases[] = {
        {SS_SEEK, PATH, ARG2, {0x00ABCDEF}, 0x8E, 0x30, R::FROM_A0, HIGH2},
        {SS_PLAY, PATH, ARG2, {}, 0x8E, 0x2D, R::ZERO, HIGH2},
        {SS_ABORT, PATH, ARG2, {}, 0x8E, 0x31, R::ZERO, HIGH2},
        {SS_CDDA, PATH, ARG2, {0x0017173C}, 0x8E, 0x32, R::ZERO, HIGH2},
        {SS_33, PATH, ARG2, {}, 0x8E, 0x33, R::ZERO, HIGH2},
        {SS_34, PATH, ARG2, {}, 0x8E, 0x34, R::ZERO, HIGH2},
        {SS_35, PATH, ARG2, {}, 0x8E, 0x35, R::ZERO, HIGH2},
        {SS_38, PATH, ARG2, {}, 0x8E, 0x38, R::ZERO, HIGH2},
        {SS_39, PATH, ARG2, {}, 0x8E, 0x39, R::ZERO, HIGH2},
        {SS_37, PATH, ARG2, {}, 0x8E, 0x37, R::ZERO, HIGH2},
        {SS_36, PATH, ARG2, {}, 0x8E, 0x36, R::ZERO, HIGH2},
        {SS_2F, PATH, ARG2, {0x44}, 0x8E, 0x2F, R::FROM_D1, HIGH2},
        {SS_3A, PATH, ARG2, {0x44}, 0x8E, 0x3A, R::ZERO, HIGH2},
        {SET_OPT, PATH, ARG2, {}, 0x8E, 0x00, R::ZERO, HIGH2},
        {SS_91, PATH, ARG2, {}, 0x8E, 0x91, R::ZERO, HIGH2},
        {GET_OPT, PATH, ARG2, {}, 0x8D, 0x00, R::ZERO, HIGH2},
        {SS_SIZE, PATH, ARG2, {}, 0x8D, 0x02, R::FROM_D2, HIGH2},
        {SS_90, PATH, ARG2, {0x55556666}, 0x8D, 0x90, R::ZERO, HIGH2},
        {SS_POS, PATH, ARG2, {}, 0x8D, 0x05, R::FROM_D2, HIGH2},
        {SS_EOF, PATH, ARG2, {}, 0x8D, 0x06, R::ZERO, HIGH2},
        {SS_2C, PATH, ARG2, {}, 0x8D, 0x2C, R::FROM_A0, HIGH2},
    };
    for (const BindingCase& c : cases) run_case(c);
}

TEST_F(IntroIo, EveryPathAndIoBindingOnTheSeam) {
    using R = Result;
    constexpr u32 NAME = NAMES, MODE = 0x00060001, ARG3 = 0x00040000, OFFSET = 0x00030010;
    const BindingCase cases[] = {
        {ACCESS, NAME, MODE, {}, 0x84, 0xFFFF, R::ZERO, 0x0006},
        {OPEN, NAME, MODE, {}, 0x84, 0xFFFF, R::SVC_D0, 0x0006},
        {CLOSE, PATH, CALLER_D1, {}, 0x8F, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {MAKDIR, NAME, MODE, {}, 0x85, 0xFFFF, R::ZERO, 0x0006},
        {MAKDIR4, NAME, MODE, {ARG3, 0x100}, 0x85, 0xFFFF, R::ZERO, 0x0004},
        {CREATE, NAME, MODE, {ARG3, 0x100}, 0x83, 0xFFFF, R::SVC_D0, 0x0004},
        {CREATE_OR_TRUNCATE, NAME, MODE, {}, 0x83, 0xFFFF, R::SVC_D0, 0x0006},
        {DELETE, NAME, MODE, {}, 0x87, 0xFFFF, R::ZERO, 0x0006},
        {DELETE2, NAME, CALLER_D1, {}, 0x87, 0xFFFF, R::ZERO, CALLER_HIGH},
        {DUP, PATH, CALLER_D1, {}, 0x82, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {READ, PATH, BUFFER, {ARG3 | 100}, 0x89, 0xFFFF, R::FROM_D1, 0x0004},
        {READLN, PATH, BUFFER, {ARG3 | 100}, 0x8B, 0xFFFF, R::FROM_D1, 0x0004},
        {WRITE, PATH, BUFFER, {ARG3 | 100}, 0x8A, 0xFFFF, R::FROM_D1, 0x0004},
        {WRITELN, PATH, BUFFER, {ARG3 | 100}, 0x8C, 0xFFFF, R::FROM_D1, 0x0004},
        {SEEK, PATH, OFFSET, {0}, 0x88, 0xFFFF, R::FROM_D1, 0x0003},
        {SEEK, PATH, OFFSET, {1}, 0x8D, 0x05, R::FROM_D1, 0},
        {SEEK, PATH, OFFSET, {2}, 0x8D, 0x02, R::FROM_D1, 0},
        {SLEEP_SIGNAL, PATH, CALLER_D1, {}, 0x0A, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {CRC, BUFFER, 10, {BUFFER + 0x100}, 0x17, 0xFFFF, R::ZERO, 0x0011},  // the accumulator's high word
        {PERR, 2, ARG2, {}, 0x0F, 0xFFFF, R::SVC_D0, HIGH2},
        {SLEEP_VALUE, 0, CALLER_D1, {}, 0x0A, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {SLEEP, 10, CALLER_D1, {}, 0x0A, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {CMPNAM, NAMES, NAMES + 0x20, {0x00080003}, 0x11, 0xFFFF, R::ZERO, 0x0008, reglist("d0-d2")},
    };
    put_string(NAMES, "/nvr/bench");
    mem_write32(BUFFER + 0x100, 0x00110000);
    for (const BindingCase& c : cases) run_case(c);
}

TEST_F(IntroIo, SleepValueAndNameResultsOnTheSeam) {
    // func_0e2940 runs on into the sleep with D0 << 8 and bit 31 set: 0
    // sleeps 0x80000000 ticks.
    bind(SLEEP_VALUE, 0);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].return_address, 0xE2952u) << "the sleep binding's trap";
    EXPECT_EQ(traps()[0].regs.d[0], 0x80000000u);
    bind(SLEEP_VALUE, 0x00123456);
    EXPECT_EQ(traps()[0].regs.d[0], 0x92345600u);

    // F$PrsNam: the length up to the end of the first element (A1).
    put_string(NAMES, "abc/de");
    answer(success([] { A1 = NAMES + 3; }));
    EXPECT_EQ(bind(PRSNAM, NAMES), 3u);

    // The scanner: an element parsed, a '/', the last element parsed.
    answers_clear();
    answer(success([] {
        A1 = NAMES + 3;
        D0 = '/';
    }));
    answer(success([] {
        A1 = NAMES + 6;
        D0 = 0;
    }));
    EXPECT_EQ(bind(SCAN, NAMES), 6u);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].regs.a[0], NAMES);
    EXPECT_EQ(traps()[1].regs.a[0], NAMES + 3);

    // CmpNam gives the caller's D1, A0 and A1 back whatever the service left.
    answers_clear();
    answer(success([] {
        D1 = A0 = A1 = 0x12345678;
    }));
    EXPECT_EQ(bind(CMPNAM, NAMES, NAMES + 0x20, {3}, ONLY_D0), 0u);
    answers_clear();
    answer(error(E_UNKSVC));
    EXPECT_EQ(bind(CMPNAM, NAMES, NAMES + 0x20, {0x00080003}, ONLY_D0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000800D0u);
}

// The exits of the status calls lie in SS_Pos's code and the transfer
// routines' result site in read line's: a slice end there resumes in the
// routine that owns it.
TEST_F(IntroIo, SharedBlocksBelongToTheRoutinesThatHoldThem) {
    const std::pair<u32, u32> owners[] = {
        {0xE1760, SS_36},  {0xE17DC, SS_SIZE}, {0xE1806, SS_POS}, {0xE1812, SS_POS}, {0xE1818, SS_POS},
        {0xE181A, SS_POS}, {0xE2784, MAKDIR},  {0xE285E, READ},   {0xE287E, READLN}, {0xE29CC, SCAN},
        {0xE29D4, SCAN},   {0xE29D8, SCAN},    {0xE2C74, MASK},
    };
    for (auto [site, owner] : owners)
        EXPECT_EQ(cpu_native_at(site), cpu_native_at(owner)) << std::hex << site;
}

// ---------------------------------------------------------------------------
// Against the real kernel
// ---------------------------------------------------------------------------

class IntroKernelIo : public IntroIo {
protected:
    void SetUp() override {
        IntroIo::SetUp();
        use_kernel();
    }
};

// What a status call answers: a value, or a failure with an error number.
constexpr s64 fails(u16 error) { return -static_cast<s64>(error); }

TEST_F(IntroKernelIo, CdStatusOnACdFileAndOnAPathNotOpen) {
    const int cd = open_path("DATA/blob");
    ASSERT_GE(cd, 3);
    const s64 U = fails(E_UNKSVC);
    struct Case {
        u32 entry, d1;
        std::vector<u32> args;
        s64 result;
    };
    const Case cases[] = {
        {SS_POS, CALLER_D1, {}, 0},         // right after the open
        {SS_SIZE, CALLER_D1, {}, 5000},
        {SS_EOF, CALLER_D1, {}, 0},         // before the end
        {SS_SEEK, 100, {0x1234}, 0x1234},   // position 100; argument 3 comes back
        {SS_POS, CALLER_D1, {}, 100},
        {SS_ABORT, CALLER_D1, {}, 0},       // nothing playing
        {SS_33, CALLER_D1, {}, 0},          // ignored
        {SS_34, CALLER_D1, {}, U},
        {SS_35, 5, {}, U},
        {SS_38, CALLER_D1, {}, 0},          // 0x38, 0x39, 0x37, 0x36 ignored
        {SS_39, CALLER_D1, {}, 0},
        {SS_37, CALLER_D1, {}, 0},
        {SS_36, CALLER_D1, {}, 0},
        {SS_2F, BUFFER, {5}, U},
        {SS_3A, BUFFER, {5}, U},
        {SET_OPT, BUFFER, {}, U},
        {SS_91, CALLER_D1, {}, U},
        {GET_OPT, BUFFER, {}, 0},
        {SS_90, BUFFER, {5}, U},
        {SS_2C, BUFFER, {}, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "routine " << c.entry);
        const u32 d0 = bind(c.entry, static_cast<u32>(cd), c.d1, c.args, ONLY_D0);  // D1, D2, A0 kept
        if (c.result >= 0) {
            EXPECT_EQ(d0, static_cast<u32>(c.result));
        } else {
            EXPECT_EQ(d0, 0xFFFFFFFFu);
            EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(-c.result));
        }
        EXPECT_EQ(bind(c.entry, 20, c.d1, c.args, ONLY_D0), 0xFFFFFFFFu) << "a path that is not open";
        EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(E_BPNUM));
    }

    // GetStt SS_Opt clears the 128 bytes at the buffer, no more.
    for (u32 i = 0; i < 136; i++) mem_write8(BUFFER + i, 0xEE);
    EXPECT_EQ(bind(GET_OPT, static_cast<u32>(cd), BUFFER), 0u);
    for (u32 i = 0; i < 136; i++) EXPECT_EQ(mem_read8(BUFFER + i), i < 128 ? 0 : 0xEE) << i;

    // At the end of the file SS_EOF gives 1 and leaves errno alone.
    bind(SS_SEEK, static_cast<u32>(cd), 5000, {0});
    mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
    EXPECT_EQ(bind(SS_EOF, static_cast<u32>(cd)), 1u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
}

// A queued signal is delivered as SS_Play's I$SetStt returns: the handler
// runs between the trap and the binding's return.
TEST_F(IntroKernelIo, ASignalIsDeliveredBehindSsPlaysTrap) {
    const int cd = open_path("DATA/blob");
    ASSERT_GE(cd, 3);
    intercept();
    os9_queue_signal(1, BUMPER_SIGNAL_RING);
    for (u32 i = 0; i < 0x40; i++) mem_write8(BUFFER + i, 0);  // a PlayControlBlock with nothing to fill
    EXPECT_EQ(bind(SS_PLAY, static_cast<u32>(cd), BUFFER), 0u);
    EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
    EXPECT_EQ(mem_read32(SIGNAL_SEEN), BUMPER_SIGNAL_RING);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].code, 0x8E);
    EXPECT_EQ(traps()[0].next, GLUE) << "delivered at the I$SetStt";
    EXPECT_EQ(traps()[1].code, 0x1E);
    EXPECT_EQ(traps()[1].next, 0xE1764u) << "F$RTE comes back behind the shared trap";
}

TEST_F(IntroKernelIo, SeekReadCloseAndAccessTest) {
    const int cd = open_path("DATA/blob");
    ASSERT_GE(cd, 3);
    struct Case {
        u32 from, offset, origin, result, error;
        size_t traps;
    };
    const Case cases[] = {
        {0, 5, 0, 5, 0, 1},
        {5, static_cast<u32>(-10), 1, 0xFFFFFFFB, 0, 2},  // from the position: passed on negative
        {5, 7, 0x0101, 12, 0, 2},                         // only the low byte of the origin counts: 1
        {5, 5, 3, 0xFFFFFFFF, 0xFFFFFFCB, 0},             // MOVEQ #-53: no request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin);
        bind(SEEK, static_cast<u32>(cd), c.from, {0});
        mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
        EXPECT_EQ(bind(SEEK, static_cast<u32>(cd), c.offset, {c.origin}), c.result);
        EXPECT_EQ(traps().size(), c.traps);
        EXPECT_EQ(guest_errno_value(), c.error ? c.error : OLD_ERRNO);
    }

    // Read at the end and with a count of 0: 0, errno kept.
    bind(SEEK, static_cast<u32>(cd), 4990, {0});
    mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
    EXPECT_EQ(bind(READ, static_cast<u32>(cd), BUFFER, {0}), 0u);
    EXPECT_EQ(bind(READ, static_cast<u32>(cd), BUFFER, {100}), 10u);
    EXPECT_EQ(bind(READ, static_cast<u32>(cd), BUFFER, {100}), 0u);
    EXPECT_EQ(bind(READLN, static_cast<u32>(cd), BUFFER, {100}), 0u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);

    // A 4,096-byte file: from its end it is 4096, and a read there gives 0.
    const int page = open_path("/nvr/page", 3, 0x83);
    ASSERT_GE(page, 3);
    EXPECT_EQ(bind(WRITE, static_cast<u32>(page), BUFFER, {4096}), 4096u);
    EXPECT_EQ(bind(SEEK, static_cast<u32>(page), 0, {2}), 4096u);
    EXPECT_EQ(bind(READ, static_cast<u32>(page), BUFFER, {100}), 0u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);

    // Close gives the path back; a path not open fails with 201.
    EXPECT_EQ(bind(CLOSE, static_cast<u32>(page)), static_cast<u32>(page));
    EXPECT_EQ(bind(CLOSE, static_cast<u32>(cd)), static_cast<u32>(cd));
    EXPECT_EQ(paths_open(), 0);
    EXPECT_EQ(bind(CLOSE, 40), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(CALLER_HIGH) << 16 | E_BPNUM);

    // The access test opens and closes again: 0 and no path left open, or
    // the open's error.
    put_string(NAMES, "DATA/blob");
    EXPECT_EQ(bind(ACCESS, NAMES, 1), 0u);
    EXPECT_EQ(paths_open(), 0);
    put_string(NAMES, "DATA/none");
    EXPECT_EQ(bind(ACCESS, NAMES, 1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(E_PNNF));
    EXPECT_EQ(paths_open(), 0);
}

// An untimed sleep with a signal waiting (queued while the mask was up, as
// the player does before it sleeps): F$Sleep clears the mask, the handler
// runs, and the sleep returns 0 at once.
TEST_F(IntroKernelIo, UntimedSleepsEndWithASignal) {
    intercept();
    struct Case {
        u32 entry, d0, ticks;
    };
    const Case cases[] = {{SLEEP, 0, 0}, {SLEEP_SIGNAL, 0x1234, 0}, {SLEEP_VALUE, 0, 0x80000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "routine " << c.entry);
        mem_write32(SIGNAL_CALLS, 0);
        os9_current_process()->signal_mask = 1;
        os9_queue_signal(1, BUMPER_SIGNAL_POINTER);
        const BenchResult r = call(c.entry, c.d0, CALLER_D1);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read32(SIGNAL_CALLS), 1u);
        EXPECT_EQ(mem_read32(SIGNAL_SEEN), BUMPER_SIGNAL_POINTER);
        EXPECT_LT(r.time, 1000);
        ASSERT_EQ(traps().size(), 2u);
        EXPECT_EQ(traps()[0].code, 0x0A);
        EXPECT_EQ(traps()[0].regs.d[0], c.ticks);
        EXPECT_EQ(traps()[0].next, GLUE);
        EXPECT_EQ(os9_current_process()->signal_mask, 0u);
    }
}

TEST_F(IntroKernelIo, NameServicesAreUnservedAndTheScannerStepsOverDots) {
    // CmpNam and the parse: -1 with 208, the caller's D1, A0 and A1 kept.
    put_string(NAMES, "abc");
    EXPECT_EQ(bind(CMPNAM, NAMES, NAMES, {0x00080003}, ONLY_D0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000800D0u);
    EXPECT_EQ(bind(PRSNAM, NAMES, CALLER_D1, {}, ONLY_D0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(CALLER_HIGH) << 16 | E_UNKSVC);

    struct Scan {
        const char* list;
        u32 result;
        size_t traps;
    };
    const Scan scans[] = {{".", 1, 0},           {"..", 2, 0},           {"/.", 2, 0},
                          {"./..", 4, 0},        {"", 0xFFFFFFFF, 1},    {"/", 0xFFFFFFFF, 1},
                          {"abc", 0xFFFFFFFF, 1}, {"./x", 0xFFFFFFFF, 1}};
    for (const Scan& s : scans) {
        SCOPED_TRACE(s.list);
        put_string(NAMES, s.list);
        mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
        EXPECT_EQ(bind(SCAN, NAMES, CALLER_D1, {}, ONLY_D0), s.result);
        EXPECT_EQ(traps().size(), s.traps);
        EXPECT_EQ(guest_errno_value(), s.traps ? static_cast<u32>(CALLER_HIGH) << 16 | E_UNKSVC : OLD_ERRNO);
    }
}

// Create-or-truncate: this kernel creates afresh, so its recovery from 218
// is taken with the seam's answer.
TEST_F(IntroKernelIo, CreateOrTruncateRecoversFrom218) {
    const int made = open_path("/nvr/bench", 3, 0x83);
    ASSERT_GE(made, 3);
    put_string(NAMES, "/nvr/bench");

    // Bit 15 of the mode set: the 218 stands, nothing opened.
    answer(error(E_CEF));
    EXPECT_EQ(bind(CREATE_OR_TRUNCATE, NAMES, 0x00008003), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(E_CEF));
    EXPECT_EQ(traps().size(), 1u);

    // Bit 15 clear: open with the mode AND 7, truncate to 0.
    answers_clear();
    answer(error(E_CEF));
    const u32 path = bind(CREATE_OR_TRUNCATE, NAMES, 0x0000000B);
    ASSERT_EQ(traps().size(), 3u);
    EXPECT_EQ(traps()[1].code, 0x84);
    EXPECT_EQ(traps()[1].regs.d[0] & 0xFFFF, 3u);
    EXPECT_EQ(traps()[2].code, 0x8E);
    EXPECT_EQ(path, static_cast<u32>(made + 1));
    answers_clear();
    EXPECT_EQ(bind(CLOSE, path), path);

    // A failed truncate closes the path it opened and reports its own error.
    answer(error(E_CEF));
    answer(kernel());
    answer(error(E_UNKSVC));
    EXPECT_EQ(bind(CREATE_OR_TRUNCATE, NAMES, 0x00040003), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000000D0u);  // the MOVEQ #2 of SS_Size
    ASSERT_EQ(traps().size(), 4u);
    EXPECT_EQ(traps()[3].code, 0x8F);
    EXPECT_EQ(paths_open(), 1);
}

// ---------------------------------------------------------------------------
// The csd lookup: its translation with the translated bindings on the real
// kernel, the C library routines it calls stood in for
// ---------------------------------------------------------------------------

class IntroCsd : public IntroKernelIo {
protected:
    static constexpr u32 PATH_TEXT = NAMES + 0x80;  // the file the path static names
    static constexpr u32 NAME = NAMES + 0x100;      // a name to look up

    void SetUp() override {
        IntroKernelIo::SetUp();
        translation_only();
        use_file("/nvr/csd");
        INTRO_LIBRARY.prepare(DATA_A6);
    }
    static void use_file(const std::string& path) {
        put_string(PATH_TEXT, path);
        set_intro_word(INTRO_CSD_PATH_NAME, PATH_TEXT);
    }
    // An NVRAM file "/nvr/<name>" holding `contents`, which the lookups read.
    static void write_file(const char* name, const std::string& contents) {
        const int index = os9_nvr_create(name);
        ASSERT_GE(index, 0);
        NvrFile& f = g_kernel.nvr_files[index];
        ASSERT_LE(contents.size(), sizeof f.data);
        std::memcpy(f.data, contents.data(), contents.size());
        f.size = static_cast<u32>(contents.size());
        use_file(std::string("/nvr/") + name);
    }
    // The lookups: their result (0, -1 or the copy's address); no path is
    // left open.
    u32 by_type(u32 type, u32 occurrence) {
        call(BY_TYPE, type, occurrence, {}, REGS_D0_D1);
        EXPECT_EQ(paths_open(), 0);
        return D0;
    }
    u32 by_name(const std::string& name) {
        put_string(NAME, name);
        call(BY_NAME, NAME, CALLER_D1, {}, ONLY_D0);  // D1 kept
        EXPECT_EQ(paths_open(), 0);
        return D0;
    }
    static std::string text(u32 at) {
        std::string s;
        while (at && at != 0xFFFFFFFF && mem_read8(at) && s.size() < 300) s += static_cast<char>(mem_read8(at++));
        return s;
    }
    // The heap's free blocks: what malloc has not handed out.
    static HeapBlocks free_blocks() { return heap_free_list(INTRO_LIBRARY, DATA_A6); }
    // The units of the heap block at `at` (its header: the mark, the units).
    static u32 block_units(u32 at) {
        EXPECT_EQ(mem_read32(at - 8), HEAP_BLOCK_MAGIC);
        return mem_read32(at - 4);
    }
};

TEST_F(IntroCsd, TheKernelsFile) {
    struct Case {
        u32 type, occurrence;
        const char* name;  // null: 0
    };
    const Case cases[] = {
        {3, 1, "/vid"}, {4, 1, "/nvr"}, {8, 1, "MONITOR"}, {3, 2, nullptr}, {7, 1, nullptr}, {3, 0, nullptr},
        {0, 1, ":RV=\"1.1\""},  // an empty field 2: the field's first byte is never its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << ", " << c.occurrence);
        const HeapBlocks before = free_blocks();
        const u32 r = by_type(c.type, c.occurrence);
        if (c.name) {
            EXPECT_EQ(text(r), c.name);
            EXPECT_EQ(block_units(r), (std::strlen(c.name) + 1 + 15) >> 3) << "malloc of the name's length + 1";
        } else {
            EXPECT_EQ(r, 0u);
            EXPECT_EQ(free_blocks(), before) << "nothing allocated";
        }
    }

    struct Named {
        const char* name;
        const char* attributes;  // null: 0
    };
    const Named named[] = {
        {"/VID", "PL#2:LI=\"525\":TV:"}, {"/vid:", "PL#2:LI=\"525\":TV:"}, {"/vi", nullptr}, {"/none", nullptr},
        {"/nvr", "SZ#8:"},
    };
    for (const Named& c : named) {
        SCOPED_TRACE(c.name);
        const u32 r = by_name(c.name);
        if (c.attributes) {
            EXPECT_EQ(text(r), c.attributes);
        } else {
            EXPECT_EQ(r, 0u);
        }
    }
    EXPECT_EQ(bind(BY_NAME, 0, CALLER_D1, {}, ONLY_D0), 0u) << "a name of 0";
    EXPECT_TRUE(traps().empty()) << "nothing opened";

    // Two lookups, two blocks.
    const u32 first = by_type(3, 1), second = by_type(3, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(text(first), "/vid");
    EXPECT_EQ(text(second), "/vid");
}

TEST_F(IntroCsd, FailuresToOpenOrToCopy) {
    use_file("/nvr/none");
    mem_write32(DATA_A6 + INTRO_ERRNO, OLD_ERRNO);
    EXPECT_EQ(by_type(3, 1), 0u);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, static_cast<u32>(E_PNNF)) << "the open's error";
    EXPECT_EQ(by_name("/vid"), 0u);

    use_file("/nvr/csd");
    const HeapFreeList pool = g_kernel.heap;
    g_kernel.heap.count = 0;  // the kernel's pool spent: F$SRqMem refuses malloc
    EXPECT_EQ(by_type(3, 1), 0xFFFFFFFFu) << "no memory for the copy: -1, after the close";
    EXPECT_EQ(by_name("/vid"), 0xFFFFFFFFu);
    g_kernel.heap = pool;
    EXPECT_EQ(text(by_type(3, 1)), "/vid") << "served again";
}

TEST_F(IntroCsd, WrittenLines) {
    // Blanks and a sign before the type; a line of 300 bytes read as a piece
    // of 256 and one of 44, each taken as a line.
    const std::string long_line = "1:/long:" + std::string(248, 'a') + "3:/piece:" + std::string(34, 'b') + "\r";
    ASSERT_EQ(long_line.size(), 300u);
    write_file("written", "  3:/a:X\r+3:/b:Y\r" + long_line + "2:/c\r");
    struct Case {
        u32 type, occurrence;
        const char* name;  // null: 0
    };
    const Case cases[] = {{3, 1, "/a"}, {3, 2, "/b"}, {3, 3, "/piece"}, {1, 1, "/long"}, {3, 4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << ", " << c.occurrence);
        const u32 r = by_type(c.type, c.occurrence);
        if (c.name) {
            EXPECT_EQ(text(r), c.name);
        } else {
            EXPECT_EQ(r, 0u);
        }
    }
    EXPECT_EQ(text(by_name("/B")), "Y");
}

// A line that fills the buffer without a ':' ends the scans at the buffer's
// end: no field, no match. Behind the buffer lie other statics; here they
// hold a record-like text that an unbounded scan would take as the line's.
TEST_F(IntroCsd, ALineWithoutItsColonsIsNoMatch) {
    const std::string filler = "3" + std::string(254, 'x') + "\r";  // 256 bytes, the whole buffer
    write_file("nocolon", filler + "3:/vid:GOOD\r");
    put_string(DATA_A6 + INTRO_CSD_LINE + INTRO_CSD_LINE_SIZE, "Z:/vid:PLANTED\r");
    EXPECT_EQ(by_type(3, 1), 0u) << "the first type 3 line has no field 2";
    EXPECT_EQ(text(by_type(3, 2)), "/vid");
    EXPECT_EQ(text(by_name("/vid")), "GOOD") << "the search goes on past the line";
    EXPECT_EQ(mem_read8(DATA_A6 + INTRO_CSD_LINE + INTRO_CSD_LINE_SIZE + 6), ':') << "nothing written behind it";
}

// The field routines on their own: the scans stop at the byte they look for
// (a NUL does not stop them) and, in the line buffer, at its end, though a
// ':' and a CR lie behind it.
TEST_F(IntroCsd, FieldRoutines) {
    using namespace std::string_literals;
    const u32 line = DATA_A6 + INTRO_CSD_LINE;
    struct Case {
        u32 entry, at;
        std::string bytes;  // the text, a NUL put behind it
        s32 result;         // from `at`, or -1: 0
        const char* field;  // the text at the result
    };
    const Case cases[] = {
        {0xE14CE, BUFFER, "ab\0:c"s, 4, "c"},              // skip a field: past the ':', over a NUL
        {0xE14EA, BUFFER, "ab\0\rc"s, 4, "c"},            // skip a line: past the CR
        {0xE167C, BUFFER, "3::x:y"s, 2, ":x"},             // field 2: its first byte is never its end
        {0xE16A4, BUFFER, "/vid:PL#2:\r"s, 5, "PL#2:"},    // the attribute text, to the CR
        {0xE14CE, line, "no colon"s, -1, ""},
        {0xE14EA, line, "no CR"s, -1, ""},
        {0xE167C, line, "3:no second"s, -1, ""},
        {0xE16A4, line, "/vid:no CR"s, -1, ""},
        // A text that starts right behind the buffer (after a ':' in its
        // last byte) is bounded by it too.
        {0xE14CE, line + INTRO_CSD_LINE_SIZE, "x:\r"s, -1, ""},
        {0xE14EA, line + INTRO_CSD_LINE_SIZE, "x:\r"s, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " at " << c.at);
        for (u32 i = 0; i < INTRO_CSD_LINE_SIZE; i++) mem_write8(line + i, 'q');
        put_string(line + INTRO_CSD_LINE_SIZE, "qq:\r");
        for (size_t i = 0; i < c.bytes.size(); i++) mem_write8(c.at + static_cast<u32>(i), static_cast<u8>(c.bytes[i]));
        mem_write8(c.at + static_cast<u32>(c.bytes.size()), 0);
        EXPECT_EQ(bind(c.entry, c.at, CALLER_D1, {}, ONLY_D0), c.result < 0 ? 0 : c.at + static_cast<u32>(c.result));
        if (c.result >= 0) {
            EXPECT_EQ(text(c.at + static_cast<u32>(c.result)), c.field);
        }
    }
    // The compare: NUL or ':' ends either side; case is folded.
    put_string(NAMES, "/Vid:");
    put_string(NAMES + 0x10, "/vID");
    EXPECT_EQ(bind(0xE1506, NAMES, NAMES + 0x10), 1u);
    put_string(NAMES + 0x10, "/vidx");
    EXPECT_EQ(bind(0xE1506, NAMES, NAMES + 0x10), 0u);
}

TEST_F(IntroCsd, ThePathTextIsNoCode) {
    EXPECT_EXIT(cpu_native_at(TEXT)(TEXT), ::testing::ExitedWithCode(1), "");
}

}  // namespace
