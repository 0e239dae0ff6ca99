// The display library's back end (main module): the start on a request
// block with its node tables, the server start, the TRAP #5 function 0
// binding, the cancel hook and its unlink, and the context routine; through
// the guest fixture with the real translations (extension call, launch,
// bindings) and a fake kernel for F$TLink, F$SRqCMem, F$SRqMem, F$SRtMem,
// F$Fork, F$Sleep, F$SetSys, I$SetStt and TRAP #5.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "tests/fakes/fakes.h"
#include "tests/guest/guest_fixture.h"

namespace {

// Drives the display library's back-end entry points inside guest memory and checks what they
// write and which kernel services they ask for. SetUp lays out the data the code reads through A6:
// the context pointer, the tail line key, the server name, its environment and argument vector,
// and the creation binding. It also installs a fake kernel that records each system call and TRAP
// #5 as an Event and answers with canned blocks or chosen errors. The tests then call START,
// CANCEL, UNLINK, RELEASE and SERVER_START directly and compare guest memory and the recorded
// order of calls.
constexpr u32 START = 0x116296, SET_UP = 0x116300, CANCEL = 0x1168D2, UNLINK = 0x11692E, SERVER_START = 0x116AFA,
              RELEASE = 0x116CB8;
constexpr u32 CONTEXT = 0x214000;
constexpr u32 BLOCK = 0x214100;
constexpr u32 OBJECT = 0x214180;
// Node tables are carved from this block: triggers first, then requests. The trigger stride is 30
// bytes and the request stride is 24 bytes.
constexpr u32 NODES = 0x215000;  // the block F$SRqCMem answers
constexpr u32 PARAMS = 0x215800; // the block F$SRqMem answers (the launch's parameters)
constexpr u32 SERVER_NAME = 0x215F00, ENV = 0x215F20, ENV_TEXT = 0x215F30;
constexpr u16 PATH = 7;
constexpr u16 TAIL_KEY = 0x01F3;
constexpr u32 PID = 4;
constexpr u16 FORK_ERROR = 237;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 REGS_SCRATCH = reglist("d0-d1/a0-a1");
constexpr u32 FORK_BINDING = 0x11EF80;

// What the fake kernel saw, in order: a system call by its code or TRAP #5
// function n as TRAP5 + n, with the registers that matter to it.
constexpr u32 TRAP5 = 0x500;
// A recorded call with up to five register values; fields a call does not report stay 0. The
// defaulted == lets whole events and vectors of events be compared in one EXPECT_EQ.
struct Event {
    u32 call, a = 0, b = 0, c = 0, d = 0, e = 0;
    bool operator==(const Event&) const = default;
};

// Reads a NUL-terminated guest string, stopping after 40 characters so an unterminated string
// cannot run on.
std::string text_at(u32 at) {
    std::string s;
    while (mem_read8(at) && s.size() < 40) s += static_cast<char>(mem_read8(at++));
    return s;
}

class BackEnd : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        mem_write32(A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        mem_write16(A6 + DATA_TAIL_LINE_KEY, TAIL_KEY);
        mem_write16(BLOCK + RB_PATH, PATH);
        const char name[] = "cdi_bps", env[] = "PORT=/t";
        for (u32 i = 0; i < sizeof name; i++) mem_write8(SERVER_NAME + i, name[i]);
        for (u32 i = 0; i < sizeof env; i++) mem_write8(ENV_TEXT + i, env[i]);
        mem_write32(ENV, ENV_TEXT);
        mem_write32(ENV + 4, 0);
        mem_write32(A6 + DATA_ENVIRON, ENV);
        mem_write32(A6 + DATA_SERVER_ARGV, SERVER_NAME);
        mem_write32(A6 + DATA_SERVER_ARGV + 4, 0);
        mem_write32(A6 + DATA_PROCESS_CREATE, FORK_BINDING);
        // Each call starts with carry cleared, so it succeeds unless a case flag makes fail() set
        // carry. Any code not listed fails the test, which catches stray kernel requests.
        g_fake_kernel.on_syscall = [this](u16 code, u32 ret) {
            g_cpu.c = 0;
            switch (code) {
            case 0x5C:  // F$SRqCMem
                sizes_.push_back(D0);
                if (no_memory_) fail(207);
                else A2 = NODES;
                break;
            case 0x21:  // F$TLink
                if (tlink_error_) fail(tlink_error_);
                break;
            case 0x0A:  // F$Sleep
                events_.push_back({code, D0});
                break;
            case 0x8E:  // I$SetStt: driver-extension functions
                // Only the low words of D0-D2 are kept, so the path, the function and the code
                // compare as 16-bit values.
                events_.push_back({code, D0 & 0xFFFF, D1 & 0xFFFF, D2 & 0xFFFF, A0});
                if (ext_error_) fail(ext_error_);
                break;
            case 0x28:  // F$SRqMem
                events_.push_back({code, D0});
                A2 = PARAMS;
                break;
            case 0x29:  // F$SRtMem
                events_.push_back({code, D0, A2});
                break;
            case 0x03:  // F$Fork
                // The registers are stored in the order D0, D2, D4, D3, A1. The expected Event in
                // the start test follows this order.
                events_.push_back({code, D0, D2, D4, D3, A1});
                fork_names_.push_back(text_at(A0));
                if (fork_error_) fail(fork_error_);
                else D0 = PID;
                break;
            case 0x27:  // F$SetSys
                events_.push_back({code, D0, D1, D2});
                break;
            default:
                ADD_FAILURE() << std::hex << "system call " << code;
            }
            return ret;
        };
        g_fake_kernel.on_trap = [this](int trap, u16 code, u32 ret) {
            EXPECT_EQ(trap, 5);
            events_.push_back({TRAP5 + code, D0});
            g_cpu.c = 0;
            return ret;
        };
    }
    // Uses the kernel's error convention: carry set, with the error code in the low word of D1.
    static void fail(u16 error) {
        g_cpu.c = 1;
        set_w(D1, error);
    }
    // Both hooks clear the records, so the vectors only hold what happened since the fixture last
    // called either hook.
    void keep_fakes() override { clear_books(); }
    void restore_fakes() override { clear_books(); }
    void clear_books() {
        sizes_.clear();
        events_.clear();
        fork_names_.clear();
    }
    std::vector<Event> calls_of(u32 call) const {
        std::vector<Event> out;
        for (const Event& e : events_)
            if (e.call == call) out.push_back(e);
        return out;
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Event& e : events_) out.push_back(e.call);
        return out;
    }
    // t and r are the trigger and request counts passed as stack arguments; the block goes in as
    // the first argument.
    void start(u32 block, u32 t, u32 r) { call(START, block, 0, {t, r}, REGS_SCRATCH); }

    std::vector<u32> sizes_;
    std::vector<Event> events_;
    std::vector<std::string> fork_names_;
    bool no_memory_ = false;
    u16 tlink_error_ = 0, ext_error_ = 0, fork_error_ = 0;
};

TEST_F(BackEnd, StartWithThreeTriggersAndFiveRequests) {
    // CTX_FLAGS is seeded with both locks, CTX_QUIT and an unrelated low bit, to show that start
    // clears exactly the three flags.
    mem_write16(CONTEXT + CTX_FLAGS, CTX_INSERT_LOCK | CTX_LIST_LOCK | CTX_QUIT | 0x0001);
    mem_write16(CONTEXT + CTX_PENDING_WRITES, 9);
    start(BLOCK, 3, 5);
    EXPECT_EQ(D0, 0u);
    // The node table holds 3 triggers of 30 bytes and 5 requests of 24 bytes: 90 + 120 = 210.
    EXPECT_EQ(sizes_, std::vector<u32>{210});

    // The third trigger (2 × 30 = 60) becomes the tail. Requests begin after all three triggers,
    // at 3 × 30 = 90.
    const u32 tail = NODES + 60, requests = NODES + 90;
    // The two non-tail triggers form a doubly linked free list, with NODES first and NODES + 30
    // second.
    EXPECT_EQ(mem_read32(BLOCK + RB_FREE_TRIGGERS), NODES);
    EXPECT_EQ(mem_read32(NODES + LT_NEXT), NODES + 30);
    EXPECT_EQ(mem_read32(NODES + LT_PREVIOUS), 0u);
    EXPECT_EQ(mem_read32(NODES + 30 + LT_NEXT), 0u);
    EXPECT_EQ(mem_read32(NODES + 30 + LT_PREVIOUS), NODES);
    EXPECT_EQ(mem_read32(BLOCK + RB_TRIGGERS), tail);
    EXPECT_EQ(mem_read32(tail + LT_NEXT), 0u);
    EXPECT_EQ(mem_read32(tail + LT_PREVIOUS), 0u);
    EXPECT_EQ(mem_read32(BLOCK + RB_NODE_TABLES), NODES);
    EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), requests);
    for (u32 j = 0; j < 5; j++)
        EXPECT_EQ(mem_read32(requests + 24 * j + LR_NEXT), j < 4 ? requests + 24 * (j + 1) : 0u) << j;
    EXPECT_EQ(mem_read16(tail + LT_KEY), TAIL_KEY);
    EXPECT_EQ(mem_read16(tail + LT_LINE), TAIL_KEY);
    EXPECT_EQ(mem_read8(tail + LT_STATE), 1u);
    EXPECT_EQ(mem_read8(tail + LT_HOLDERS), 1u);
    EXPECT_EQ(mem_read32(tail + LT_REQUESTS), 0u);
    // The back end fills six hook slots with routine entries, CANCEL among them, and leaves the
    // last two as 0.
    const u32 hooks[] = {0x116488, 0x1168D2, 0x1166F2, 0x11697A, 0x116766, 0x1169D8, 0, 0};
    for (u32 i = 0; i < 8; i++) EXPECT_EQ(mem_read32(A6 + DATA_BACKEND_HOOKS + 4 * i), hooks[i]) << "hook " << i;

    EXPECT_EQ(mem_read16(CONTEXT + CTX_FLAGS), 0x0001u) << "locks and CTX_QUIT cleared, other bits kept";
    EXPECT_EQ(mem_read16(CONTEXT + CTX_PENDING_WRITES), 0u);
    EXPECT_EQ(mem_read32(CONTEXT + CTX_RELEASE), 0x116CB8u);
    EXPECT_EQ(mem_read16(CONTEXT + CTX_SERVER_PID), PID);
    EXPECT_EQ(calls_of(0x8E), (std::vector<Event>{{0x8E, PATH, 0x51, 0x420E, BLOCK}})) << "function 0x420E";
    EXPECT_EQ(calls_of(TRAP5 + 0), (std::vector<Event>{{TRAP5 + 0, CONTEXT}})) << "the context registered";
    // The server launched through the slot's creation routine: its name,
    // no arguments, the environment, priority 0x100, no paths, no extra data.
    const std::vector<Event> forks = calls_of(0x03);
    ASSERT_EQ(forks.size(), 1u);
    EXPECT_EQ(fork_names_, std::vector<std::string>{"cdi_bps"});
    const u32 params = calls_of(0x28).at(0).a;
    EXPECT_EQ(forks[0], (Event{0x03, 0, params, 0x100, 0, PARAMS}));
    EXPECT_EQ(mem_read8(PARAMS), 0x0Du) << "no arguments";
    EXPECT_EQ(text_at(PARAMS + 2), "PORT=/t");
    EXPECT_EQ(calls_of(0x29), (std::vector<Event>{{0x29, params, PARAMS}})) << "the parameters given back";
    EXPECT_EQ(calls_of(0x0A), (std::vector<Event>{{0x0A, 1}})) << "one tick";
    EXPECT_EQ(calls_of(0x27), (std::vector<Event>{{0x27, 0x8A8, 2, 0xFF}}));
    EXPECT_EQ(calls_of(TRAP5 + 8), (std::vector<Event>{{TRAP5 + 8, BLOCK}}));
    // The order of calls is fixed: the I$SetStt call, the context registration, the parameter
    // block request, the fork and its release, one tick of sleep, then F$SetSys, with TRAP #5
    // function 8 on the block last.
    EXPECT_EQ(order(), (std::vector<u32>{0x8E, TRAP5 + 0, 0x28, 0x03, 0x29, 0x0A, 0x27, TRAP5 + 8}))
        << "the block posted last";
}

TEST_F(BackEnd, StartVariantsAndRefusals) {
    struct Case {
        const char* what;
        u32 block, t, r;
        bool no_memory;
        u16 ext_error, fork_error, tlink_error;
        u32 d0, error;
        bool launched, posted;
    };
    // The columns are: the block, the trigger and request counts, the kernel failures to inject,
    // the expected D0 and errno, whether a fork happened, and whether the block was posted. A
    // F$TLink error of 227 still returns success and clears errno, while 221 still returns 0 in D0
    // but leaves errno at 221.
    const Case cases[] = {
        {"one trigger", BLOCK, 1, 1, false, 0, 0, 0, 0, 0, true, true},
        {"block 0", 0, 3, 5, false, 0, 0, 0, FAILED, 0x2A01, false, false},
        {"no trigger", BLOCK, 0, 5, false, 0, 0, 0, FAILED, 0x2A01, false, false},
        {"no request", BLOCK, 3, 0, false, 0, 0, 0, FAILED, 0x2A01, false, false},
        {"no memory", BLOCK, 3, 5, true, 0, 0, 0, FAILED, 207, false, false},
        {"function 0x420E fails", BLOCK, 3, 5, false, 208, 0, 0, FAILED, FAILED, false, false},
        {"trap 5 answers 227", BLOCK, 3, 5, false, 0, 0, 227, 0, 0, false, true},
        {"trap module missing", BLOCK, 3, 5, false, 0, 0, 221, 0, 221, false, true},
        {"launch fails", BLOCK, 3, 5, false, 0, FORK_ERROR, 0, 0, FORK_ERROR, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clears the block and the context so that no earlier case's lists or flags
        // carry over.
        for (u32 a = BLOCK; a < BLOCK + 96; a += 4) mem_write32(a, 0);
        for (u32 a = CONTEXT; a < CONTEXT + 40; a += 4) mem_write32(a, 0);
        // 0x55 marks an untouched server PID. Only a fork that succeeds may overwrite it with PID.
        mem_write16(CONTEXT + CTX_SERVER_PID, 0x55);
        mem_write16(BLOCK + RB_PATH, PATH);
        no_memory_ = c.no_memory;
        ext_error_ = c.ext_error;
        fork_error_ = c.fork_error;
        tlink_error_ = c.tlink_error;
        guest_set_errno(0);
        start(c.block, c.t, c.r);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(guest_errno(), c.error);
        EXPECT_EQ(calls_of(0x03).size(), c.launched ? 1u : 0u);
        EXPECT_EQ(calls_of(0x29).size(), c.launched ? 1u : 0u) << "the parameters given back";
        EXPECT_EQ(calls_of(TRAP5 + 8).size(), c.posted ? 1u : 0u);
        if (c.tlink_error) {
            EXPECT_EQ(mem_read32(CONTEXT + CTX_RELEASE), 0u) << "nothing registered";
            EXPECT_TRUE(calls_of(TRAP5 + 0).empty());
        }
        EXPECT_EQ(mem_read16(CONTEXT + CTX_SERVER_PID), c.launched && !c.fork_error ? PID : 0x55u);
        // With one trigger and one request, that trigger is the tail at NODES. There are no free
        // triggers, and the single request sits at NODES + 30 (54 bytes in all).
        if (c.t == 1 && c.d0 == 0) {
            EXPECT_EQ(mem_read32(BLOCK + RB_FREE_TRIGGERS), 0u);
            EXPECT_EQ(mem_read32(BLOCK + RB_TRIGGERS), NODES);
            EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), NODES + 30);
            EXPECT_EQ(mem_read32(NODES + 30 + LR_NEXT), 0u);
        }
    }
}

TEST_F(BackEnd, SecondStartOnTheBlockFailsAndAnOwnerWithoutLinesGivesTheTailNoKey) {
    mem_write32(BLOCK + RB_OBJECT, OBJECT);
    // An owner object flagged OBJECT_NO_LINE makes start store LT_KEY_NO_LINE as the tail's key,
    // while LT_LINE still takes the configured key.
    mem_write8(OBJECT + OBJECT_FLAGS, OBJECT_NO_LINE);
    start(BLOCK, 3, 5);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read16(NODES + 60 + LT_KEY), LT_KEY_NO_LINE);
    EXPECT_EQ(mem_read16(NODES + 60 + LT_LINE), TAIL_KEY);
    start(BLOCK, 3, 5);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x3705u);
    // Only one node table size is recorded across both starts.
    EXPECT_EQ(sizes_, std::vector<u32>{210}) << "the second node table is allocated all the same";
    EXPECT_TRUE(calls_of(0x03).empty());
}

TEST_F(BackEnd, CancelUnlinksOrMarksAndTheUnlinkKeepsItsBooks) {
    // Trigger A (not the tail) holds requests 1 and 2; the tail holds request 3.
    const u32 A = NODES, TAIL = NODES + 32, R1 = NODES + 64, R2 = NODES + 96, R3 = NODES + 128, R4 = NODES + 160;
    struct Case {
        const char* what;
        u16 flags;
        u32 request;
        u32 d0, error;
        bool unlinked;
    };
    const Case cases[] = {
        {"first request of a trigger", 0, R1, 0, 0, true},
        {"while the server dispatches: marked", CTX_DISPATCHING, R1, 0, 0, false},
        {"under CTX_LIST_LOCK: marked", CTX_LIST_LOCK, R2, 0, 0, false},
        {"under CTX_INSERT_LOCK: marked", CTX_INSERT_LOCK, R3, 0, 0, false},
        {"the tail's only request", 0, R3, 0, 0, true},
        {"not on its trigger's list", 0, R4, 0, 0, false},
        {"no request", 0, 0, FAILED, 0x2A01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The node area is rebuilt for every case: A holds R1 then R2 with two holders, and the
        // tail holds R3.
        for (u32 a = NODES; a < NODES + 192; a += 4) mem_write32(a, 0);
        mem_write32(A + LT_REQUESTS, R1);
        mem_write32(R1 + LR_NEXT, R2);
        mem_write32(R1 + LR_TRIGGER, A);
        mem_write32(R2 + LR_TRIGGER, A);
        mem_write8(A + LT_HOLDERS, 2);
        mem_write8(A + LT_STATE, 1);
        mem_write32(TAIL + LT_REQUESTS, R3);
        mem_write32(R3 + LR_TRIGGER, TAIL);
        mem_write8(TAIL + LT_HOLDERS, 2);
        mem_write8(TAIL + LT_STATE, 1);
        // R4 names A as its trigger but is not on A's list. Cancelling it must count a miss in
        // DATA_CANCEL_MISS_COUNT rather than unlink anything.
        mem_write32(R4 + LR_TRIGGER, A);  // on no list
        mem_write32(BLOCK + RB_FREE_REQUESTS, 0);
        mem_write32(A6 + DATA_CANCEL_MISS_COUNT, 0);
        mem_write16(CONTEXT + CTX_FLAGS, c.flags);
        guest_set_errno(0);
        call(CANCEL, BLOCK, c.request, {}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(guest_errno(), c.error);
        EXPECT_EQ(mem_read16(CONTEXT + CTX_FLAGS), c.flags) << "the locks are given back";
        EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), c.unlinked ? c.request : 0u);
        EXPECT_EQ(mem_read32(A6 + DATA_CANCEL_MISS_COUNT), c.request == R4 ? 1u : 0u);
        // With any lock or dispatch flag set, the request is not unlinked. Its LR_FIRINGS is set
        // to 0xFFFF instead, so it can be dealt with later.
        if (c.flags) {
            EXPECT_EQ(mem_read16(c.request + LR_FIRINGS), 0xFFFFu);
        }
        if (c.unlinked && c.request == R1) {
            EXPECT_EQ(mem_read32(A + LT_REQUESTS), R2);
            EXPECT_EQ(mem_read8(A + LT_HOLDERS), 1u);
            EXPECT_EQ(mem_read8(A + LT_STATE), 1u);
        }
        if (c.unlinked && c.request == R3) {
            EXPECT_EQ(mem_read32(TAIL + LT_REQUESTS), 0u);
            // Removing the tail's only request leaves the tail at one holder and in state 1, not
            // finished.
            EXPECT_EQ(mem_read8(TAIL + LT_HOLDERS), 1u) << "the tail keeps count 1";
            EXPECT_EQ(mem_read8(TAIL + LT_STATE), 1u);
        }
    }
    // The last request of a non-tail trigger finishes it; D0 = the predecessor.
    mem_write32(A + LT_REQUESTS, R2);
    mem_write8(A + LT_HOLDERS, 1);
    call(UNLINK, BLOCK, R2, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, A);
    EXPECT_EQ(mem_read8(A + LT_STATE), LT_STATE_FINISHED);
    EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), R2);
}

TEST_F(BackEnd, ContextRoutineGivesTheCellBack) {
    const u32 record = NODES + LT_CELL, units = 0x9000;
    for (u32 i = 0; i < UNIT_BITMAP_HEADER; i++) mem_write8(units + i, 0);
    mem_write8(units + UNITS_PER_LINE, 1);
    mem_write32(units + UNITS_BYTES, units + UNIT_BITMAP_HEADER);
    for (u32 line = 4; line < 7; line++) mem_write8(units + UNIT_BITMAP_HEADER + line, 0x81);
    mem_write32(record + 10, units);  // UnitBitmap
    mem_write16(record + 4, 5);       // line
    mem_write16(record + 6, 7);       // column
    call(RELEASE, record, 0, {}, REGS_SCRATCH);
    const std::vector<u32> bytes = {mem_read8(units + UNIT_BITMAP_HEADER + 4), mem_read8(units + UNIT_BITMAP_HEADER + 5),
                                    mem_read8(units + UNIT_BITMAP_HEADER + 6)};
    EXPECT_EQ(bytes, (std::vector<u32>{0x81, 0x01, 0x81})) << "column 7 of line 5 given back";
}

// An earlier F$TLink answer of 227 makes SERVER_START return 0 with errno cleared from 5. It
// leaves CTX_RELEASE as it was and forks nothing.
TEST_F(BackEnd, ServerStartAfterAnEarlierLinkAnswered227LaunchesNothing) {
    tlink_error_ = 227;
    mem_write32(CONTEXT + CTX_RELEASE, 0x1234);
    guest_set_errno(5);
    call(SERVER_START, CONTEXT, 0, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno(), 0u);
    EXPECT_EQ(mem_read32(CONTEXT + CTX_RELEASE), 0x1234u);
    EXPECT_TRUE(calls_of(0x03).empty());
}

}  // namespace
