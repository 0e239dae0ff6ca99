// The display server's request processor (func_0f15ee) on synthetic records:
// a request block with its LineTrigger and LineRequest lists, a context, the
// logging doubles as routines and queue writer, and a fake I$SetStt that
// records the display-control calls. Each wake-up runs through the guest
// fixture (straight and resumed at every loop head).
#include <gtest/gtest.h>

#include <string>

#include "tests/display/display_doubles.h"
#include "tests/fakes/fakes.h"
#include "runtime/os9/errors.h"
#include "tests/guest/guest_fixture.h"

namespace {

// Fixed addresses for the routine under test and the records it reads; SERVER_A6 differs from the
// game's DATA_A6 so a test can tell which A6 a routine was given, and PATH is the number the path
// word holds.
constexpr u32 PROCESSOR = 0xF15EE;
constexpr u32 CONTEXT = 0x214000;
constexpr u32 BLOCK = 0x214100;
constexpr u32 BLOCK_2 = 0x214180;
constexpr u32 TRIGGERS = 0x214200;
constexpr u32 REQUESTS = 0x214400;
constexpr u32 PATH_WORD = 0x214600;
constexpr u32 BUSY_WORD = 0x214610;
constexpr u32 SERVER_A6 = 0x238000;
constexpr u16 PATH = 3;

// The registers D0 to D6 at one display-control system call, compared as a whole.
struct SetStatCall {
    u32 d0, d1, d2, d3, d4, d5, d6;
    bool operator==(const SetStatCall&) const = default;
};

class Processor : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        // The processor runs as translated code, and the display doubles stand in for the routines
        // and the queue writer so calls to them land in the double log.
        std::vector<TranslatedFunction> all(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
        for (const TranslatedFunction& f : display_doubles()) all.push_back(f);
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        double_log_clear();
        // A writer result of 0 lets the queue writer accept every message; cases store a nonzero
        // result to make it refuse.
        mem_write32(WRITER_RESULT, 0);
        mem_write16(PATH_WORD, PATH);
        // Both request blocks share the path word, the game's A6, the busy word and the writer, so
        // a wake with either block reaches the same doubles.
        for (u32 block : {BLOCK, BLOCK_2}) {
            mem_write32(block + RB_PATH_WORD, PATH_WORD);
            mem_write32(block + RB_GAME_A6, DATA_A6);
            mem_write32(block + RB_QUEUE_BUSY, BUSY_WORD);
            mem_write32(block + RB_QUEUE_WRITER, QUEUE_WRITER);
        }
        mem_write32(CONTEXT + CTX_SERVED, BLOCK);
        mem_write32(CONTEXT + CTX_RELEASE, CONTEXT_ROUTINE);
        // Only system call 0x8E is recorded; with fail_set_stat_ it returns carry set and error
        // 188 in D1's low word, which the processor stores in the game's data area. Other calls
        // pass through unchanged.
        g_fake_kernel.on_syscall = [this](u16 code, u32 ret) {
            if (code == 0x8E) {
                calls_.push_back({D0, D1, D2, D3, D4, D5, D6});
                if (fail_set_stat_) {
                    g_cpu.c = 1;
                    set_w(D1, 188);
                } else {
                    g_cpu.c = 0;
                }
            }
            return ret;
        };
    }
    // Both hooks empty the record so each run of a wake the fixture repeats starts with no calls.
    void keep_fakes() override { calls_.clear(); }
    void restore_fakes() override { calls_.clear(); }

    // Triggers and requests each take 32-byte slots: trig(2) is 0x214240 and req(1) is 0x214420.
    static u32 trig(int i) { return TRIGGERS + 32 * static_cast<u32>(i); }
    static u32 req(int j) { return REQUESTS + 32 * static_cast<u32>(j); }

    // A trigger with no requests yet: its cell (LCT 0x100 + i, line 10 + i,
    // column 7), key and state; holders 1 for the tail (`tail`), else 0.
    static void make_trigger(int i, u16 key, u8 state, bool tail = false) {
        const u32 t = trig(i);
        // Cleared first so the request link at +0, the list links and every field not set below
        // start at 0.
        for (u32 k = 0; k < LINE_TRIGGER_SIZE; k++) mem_write8(t + k, 0);
        mem_write32(t + LT_LCT, 0x100 + static_cast<u32>(i));
        mem_write16(t + LT_LINE, 10 + static_cast<u32>(i));
        mem_write16(t + LT_COLUMN, 7);
        mem_write16(t + LT_KEY, key);
        mem_write8(t + LT_STATE, state);
        mem_write8(t + LT_HOLDERS, tail ? 1 : 0);
    }
    // Links triggers into a list through +4/+8; the head goes to `head_field`.
    static void chain(u32 head_field, std::initializer_list<int> order) {
        // An empty order leaves the head 0. For {0, 1}: the head is trig(0), trig(0) has previous
        // 0 and next trig(1), and trig(1) has previous trig(0) and next 0.
        u32 previous = 0;
        mem_write32(head_field, 0);
        for (int i : order) {
            const u32 t = trig(i);
            mem_write32(t + LT_PREVIOUS, previous);
            mem_write32(t + LT_NEXT, 0);
            if (previous) mem_write32(previous + LT_NEXT, t);
            else mem_write32(head_field, t);
            previous = t;
        }
    }
    struct Request {
        u32 routine, value;
        u16 reload, countdown, firings, mode;
    };
    // Appends request j to trigger i's list.
    static void add_request(int j, int i, const Request& r) {
        const u32 q = req(j), t = trig(i);
        mem_write32(q + LR_NEXT, 0);
        mem_write32(q + LR_TRIGGER, t);
        mem_write32(q + LR_ROUTINE, r.routine);
        mem_write32(q + LR_VALUE, r.value);
        mem_write16(q + LR_RELOAD, r.reload);
        mem_write16(q + LR_COUNTDOWN, r.countdown);
        mem_write16(q + LR_FIRINGS, r.firings);
        mem_write16(q + LR_MODE, r.mode);
        u32 link = t;  // the trigger's +0 heads the chain through +0
        while (mem_read32(link)) link = mem_read32(link);
        mem_write32(link, q);
        // Every request adds a holder: a tail starts at 1 and has 2 with one request, the count
        // the firing table checks.
        mem_write8(t + LT_HOLDERS, mem_read8(t + LT_HOLDERS) + 1);
    }
    void set_flags(u16 flags) { mem_write16(CONTEXT + CTX_FLAGS, flags); }

    // One wake-up with the request block `block`.
    void wake(u32 block = BLOCK) {
        // The processor gets the server's A6; after each wake A6 must be back and the serving and
        // dispatching flags clear.
        A6 = SERVER_A6;
        call(PROCESSOR, block, CONTEXT, {0xF15CE});
        EXPECT_EQ(A6, SERVER_A6);
        EXPECT_EQ(mem_read16(CONTEXT + CTX_FLAGS) & (CTX_SERVING | CTX_DISPATCHING), 0u);
    }
    static u32 cursor() { return mem_read32(CONTEXT + CTX_CURSOR); }

    std::vector<SetStatCall> calls_;
    bool fail_set_stat_ = false;
};

TEST_F(Processor, ServesOneTriggerPerWakeAndRestartsAtTheHead) {
    // Trigger 0 is an ordinary line with key 5 and trigger 1 the tail; the cursor starts on
    // trigger 0.
    make_trigger(0, 0x0005, LT_STATE_ARMED);
    make_trigger(1, LT_KEY_NO_LINE, LT_STATE_ARMED, true);
    chain(BLOCK + RB_TRIGGERS, {0, 1});
    add_request(0, 0, {ROUTINE_RECORDER, 0x11, 0, 0, 0, 0});
    add_request(1, 1, {ROUTINE_RECORDER, 0x22, 0, 0, 0, LR_MODE_CALL});
    mem_write32(CONTEXT + CTX_CURSOR, trig(0));

    wake();
    // A plain request is posted through the queue writer (double kind 2) with the trigger's key in
    // the code's low word, and the cursor then moves one trigger on.
    EXPECT_EQ(double_calls(), (std::vector<DoubleCall>{{2, 0xF7020005, ROUTINE_RECORDER, 0x11}}));
    EXPECT_EQ(cursor(), trig(1));
    wake();
    EXPECT_EQ(double_calls()[1], (DoubleCall{1, 0xFFFFFF00, 0x22, DATA_A6})) << "called with the game's A6";
    EXPECT_EQ(cursor(), trig(0)) << "after the tail the cursor restarts at the head";
    EXPECT_EQ(mem_read32(CONTEXT + CTX_WAKES), 2u);
    EXPECT_TRUE(calls_.empty()) << "no display-control call without pending writes or removals";
}

TEST_F(Processor, RequestFiringTable) {
    struct Case {
        const char* what;
        Request r;
        u16 flags;
        bool busy;
        u32 writer_result;
        std::vector<DoubleCall> calls;
        u16 countdown, firings;
        bool unlinked;
    };
    const u32 CODE = 0xF7020030;
    // Request fields run routine, value, reload, countdown, firings, mode. A countdown above 0
    // only drops by one; at 0 the request fires and takes the reload. Firings 0 means no limit and
    // 1 is the last firing, after which the request goes to the free list, or is marked 0xFFFF
    // under CTX_LIST_LOCK. A busy queue or a refusing writer leaves both counts as they were, so
    // the request tries again at the next choice.
    const Case cases[] = {
        {"countdown 0, reload 3: fires and reloads", {ROUTINE_RECORDER, 5, 3, 0, 0, 0}, 0, false, 0,
         {{2, CODE, ROUTINE_RECORDER, 5}}, 3, 0, false},
        {"countdown 2: only counts down", {ROUTINE_RECORDER, 5, 3, 2, 0, 0}, 0, false, 0, {}, 1, 0, false},
        {"last firing: fired and unlinked", {ROUTINE_RECORDER, 5, 0, 0, 1, 0}, 0, false, 0,
         {{2, CODE, ROUTINE_RECORDER, 5}}, 0, 0, true},
        {"last firing under CTX_LIST_LOCK: fired and marked", {ROUTINE_RECORDER, 5, 0, 0, 1, 0}, CTX_LIST_LOCK,
         false, 0, {{2, CODE, ROUTINE_RECORDER, 5}}, 0, 0xFFFF, false},
        {"cancelled: no firing, unlinked when its countdown runs out", {ROUTINE_RECORDER, 5, 0, 0, 0xFFFF, 0}, 0,
         false, 0, {}, 0, 0xFFFE, true},
        {"queue busy: retried at the next choice", {ROUTINE_RECORDER, 5, 3, 0, 2, 0}, 0, true, 0, {}, 0, 2, false},
        {"writer refuses: retried at the next choice", {ROUTINE_RECORDER, 5, 3, 0, 2, 0}, 0, false, 0x3500,
         {{2, CODE, ROUTINE_RECORDER, 5}}, 0, 2, false},
        {"no routine: counts as a firing", {0, 5, 0, 0, 1, 0}, 0, false, 0, {}, 0, 0, true},
        {"mode 1: called in the server with the game's A6", {ROUTINE_RECORDER, 5, 1, 0, 2, LR_MODE_CALL}, 0,
         false, 0, {{1, CODE, 5, DATA_A6}}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double_log_clear();
        make_trigger(0, 0x0030, LT_STATE_ARMED, true);
        chain(BLOCK + RB_TRIGGERS, {0});
        // The free list starts empty so an unlinked request must be its only member.
        mem_write32(BLOCK + RB_FREE_REQUESTS, 0);
        add_request(0, 0, c.r);
        mem_write32(CONTEXT + CTX_CURSOR, trig(0));
        set_flags(c.flags);
        // A nonzero busy word marks the game's queue as in use.
        mem_write16(BUSY_WORD, c.busy);
        mem_write32(WRITER_RESULT, c.writer_result);
        wake();
        EXPECT_EQ(double_calls(), c.calls);
        EXPECT_EQ(mem_read16(req(0) + LR_COUNTDOWN), c.countdown);
        EXPECT_EQ(mem_read16(req(0) + LR_FIRINGS), c.firings);
        EXPECT_EQ(mem_read32(trig(0) + LT_REQUESTS), c.unlinked ? 0u : req(0));
        EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), c.unlinked ? req(0) : 0u);
        EXPECT_EQ(mem_read8(trig(0) + LT_HOLDERS), c.unlinked ? 1u : 2u) << "the tail keeps its own hold";
        EXPECT_EQ(mem_read8(trig(0) + LT_STATE), LT_STATE_ARMED);
        EXPECT_EQ(cursor(), c.unlinked ? 0u : trig(0)) << "a tail without requests alone stops the serving";
        EXPECT_EQ(mem_read16(CONTEXT + CTX_FLAGS), c.flags);
    }
}

TEST_F(Processor, WaitingTriggersAreArmedOnlyWhilePendingWritesRemain) {
    struct Case {
        const char* what;
        u16 pending;
        bool fail;
        u8 state;  // of both waiting triggers afterwards
        u16 pending_after;
    };
    // Triggers 0 and 1 wait and trigger 2 is an armed tail. With pending writes, each waiting
    // trigger gets one display-interrupt call on the path for its cell and line and is armed, and
    // the count drops to 0; a failing call marks both finished instead; with none pending they
    // keep waiting and no call is made.
    const Case cases[] = {
        {"two pending writes", 2, false, LT_STATE_ARMED, 0},
        {"no pending writes", 0, false, LT_STATE_WAITING, 0},
        {"the write fails", 2, true, LT_STATE_FINISHED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_trigger(0, 20, LT_STATE_WAITING);
        make_trigger(1, 30, LT_STATE_WAITING);
        make_trigger(2, 40, LT_STATE_ARMED, true);
        chain(BLOCK + RB_TRIGGERS, {0, 1, 2});
        mem_write32(CONTEXT + CTX_CURSOR, trig(0));
        mem_write16(CONTEXT + CTX_PENDING_WRITES, c.pending);
        // The game's error long is cleared so only a failing call leaves 188 there.
        mem_write32(DATA_A6 + 12, 0);
        fail_set_stat_ = c.fail;
        wake();
        EXPECT_EQ(cursor(), trig(0)) << "waiting triggers are passed over: the tail was chosen";
        for (int i : {0, 1}) EXPECT_EQ(mem_read8(trig(i) + LT_STATE), c.state);
        EXPECT_EQ(mem_read16(CONTEXT + CTX_PENDING_WRITES), c.pending_after);
        if (c.pending == 0) {
            EXPECT_TRUE(calls_.empty());
            continue;
        }
        ASSERT_EQ(calls_.size(), 2u);
        for (int k = 0; k < 2; k++) {  // walked back from the trigger before the chosen one
            const int i = 1 - k;
            const SetStatCall& s = calls_[static_cast<size_t>(k)];
            EXPECT_EQ(s.d0 & 0xFFFF, PATH) << "the path number through the request block's +10";
            EXPECT_EQ(s.d1 & 0xFFFF, 0x56u);
            EXPECT_EQ(s.d2, 10u);
            EXPECT_EQ(s.d3 & 0xFFFF, 0x100u + static_cast<u32>(i));
            EXPECT_EQ(s.d4 & 0xFFFF, 10u + static_cast<u32>(i));
            EXPECT_EQ(s.d5, 7u);
            EXPECT_EQ(s.d6, DC_DISPLAY_INTERRUPT);
        }
        EXPECT_EQ(mem_read32(DATA_A6 + 12), c.fail ? 188u : 0u) << "the error long of the game's data area";
    }
}

TEST_F(Processor, FinishedTriggerIsRemovedAndAnEmptyFreeListRunsTheTailSteps) {
    // A finished trigger 0 sits ahead of the tail in BLOCK, while BLOCK_2 is the block posted for
    // this wake.
    for (bool free_list_empty : {true, false}) {
        SCOPED_TRACE(free_list_empty ? "free list empty" : "free list not empty");
        double_log_clear();
        make_trigger(0, 20, LT_STATE_FINISHED);
        make_trigger(1, 40, LT_STATE_ARMED, true);
        // Trigger 2 is a spare, placed on the free list in the second pass.
        make_trigger(2, 0, 0);
        make_trigger(3, 50, LT_STATE_ARMED, true);
        chain(BLOCK + RB_TRIGGERS, {0, 1});
        if (free_list_empty) chain(BLOCK + RB_FREE_TRIGGERS, {});
        else chain(BLOCK + RB_FREE_TRIGGERS, {2});
        chain(BLOCK_2 + RB_TRIGGERS, {3});  // the block posted last
        // Countdown 5 keeps this request from firing, so only the end-of-field routine can add a
        // call after the cell release.
        add_request(0, 3, {ROUTINE_RECORDER, 1, 0, 5, 0, 0});
        mem_write32(CONTEXT + CTX_SERVED, BLOCK);
        mem_write32(CONTEXT + CTX_CURSOR, trig(0));
        mem_write32(CONTEXT + CTX_FIELD_END, ROUTINE_RECORDER);
        mem_write32(CONTEXT + CTX_FIELD_END_VALUE, 0x99);
        wake(BLOCK_2);

        // Removing the finished trigger costs one no-operation call for its cell (LCT 0x100) and a
        // release of the cell, then moves the trigger from the front of the list to the front of
        // the free list.
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].d3 & 0xFFFF, 0x100u);
        EXPECT_EQ(calls_[0].d6, DC_NO_OPERATION);
        ASSERT_GE(double_calls().size(), 1u);
        EXPECT_EQ(double_calls()[0], (DoubleCall{3, trig(0) + LT_CELL, DATA_A6, 0})) << "the cell is given back";
        EXPECT_EQ(mem_read32(BLOCK + RB_TRIGGERS), trig(1));
        EXPECT_EQ(mem_read32(trig(1) + LT_PREVIOUS), 0u);
        EXPECT_EQ(mem_read32(BLOCK + RB_FREE_TRIGGERS), trig(0));
        EXPECT_EQ(mem_read32(trig(0) + LT_PREVIOUS), 0u);
        // Only when the free list was empty does the wake switch to the posted block, start the
        // cursor at its head and post the end-of-field routine, clearing its slot; otherwise BLOCK
        // stays served and the cursor moves on to the tail.
        if (free_list_empty) {
            EXPECT_EQ(mem_read32(trig(0) + LT_NEXT), 0u);
            EXPECT_EQ(mem_read32(CONTEXT + CTX_SERVED), BLOCK_2) << "the posted block is served from now on";
            EXPECT_EQ(cursor(), trig(3));
            EXPECT_EQ(double_calls().size(), 2u) << "the end-of-field routine was posted";
            EXPECT_EQ(mem_read32(CONTEXT + CTX_FIELD_END), 0u);
        } else {
            EXPECT_EQ(mem_read32(trig(0) + LT_NEXT), trig(2));
            EXPECT_EQ(mem_read32(trig(2) + LT_PREVIOUS), trig(0));
            EXPECT_EQ(mem_read32(CONTEXT + CTX_SERVED), BLOCK);
            EXPECT_EQ(cursor(), trig(1));
            EXPECT_EQ(double_calls().size(), 1u);
            EXPECT_EQ(mem_read32(CONTEXT + CTX_FIELD_END), ROUTINE_RECORDER);
        }
    }
}

TEST_F(Processor, EndOfFieldRoutineAtTheTail) {
    struct Case {
        const char* what;
        bool direct, busy;
        u32 writer_result;
        std::vector<DoubleCall> calls;
        bool put_back;
    };
    const u32 CODE = SERVER_MESSAGE | 40;
    // A lone armed tail with key 40 and no requests; the end-of-field routine is posted with that
    // key in its code, or called in the server with the game's A6 when CTX_FIELD_END_DIRECT is
    // set. If the queue is busy or the writer refuses, the routine stays in its slot for a later
    // field.
    const Case cases[] = {
        {"posted", false, false, 0, {{2, CODE, ROUTINE_RECORDER, 0x99}}, false},
        {"called directly", true, false, 0, {{1, CODE, 0x99, DATA_A6}}, false},
        {"queue busy: put back", false, true, 0, {}, true},
        {"writer refuses: put back", false, false, 0x3500, {{2, CODE, ROUTINE_RECORDER, 0x99}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double_log_clear();
        make_trigger(0, 40, LT_STATE_ARMED, true);
        chain(BLOCK + RB_TRIGGERS, {0});
        mem_write32(CONTEXT + CTX_CURSOR, trig(0));
        mem_write32(CONTEXT + CTX_FIELD_END, ROUTINE_RECORDER);
        mem_write32(CONTEXT + CTX_FIELD_END_VALUE, 0x99);
        set_flags(c.direct ? CTX_FIELD_END_DIRECT : 0);
        mem_write16(BUSY_WORD, c.busy);
        mem_write32(WRITER_RESULT, c.writer_result);
        wake();
        EXPECT_EQ(double_calls(), c.calls);
        EXPECT_EQ(mem_read32(CONTEXT + CTX_FIELD_END), c.put_back ? ROUTINE_RECORDER : 0u);
        EXPECT_EQ(cursor(), 0u) << "a lone tail without requests";
    }
}

TEST_F(Processor, NothingButTheWakeCountWithoutWork) {
    struct Case {
        const char* what;
        u32 block, cursor;
        u16 flags;
    };
    // Without a block, without a cursor, or under CTX_INSERT_LOCK, the wake count still goes up by
    // one but nothing else changes.
    const Case cases[] = {
        {"no request block", 0, trig(0), 0},
        {"no cursor", BLOCK, 0, 0},
        {"CTX_INSERT_LOCK", BLOCK, trig(0), CTX_INSERT_LOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double_log_clear();
        make_trigger(0, 40, LT_STATE_ARMED, true);
        chain(BLOCK + RB_TRIGGERS, {0});
        add_request(0, 0, {ROUTINE_RECORDER, 1, 0, 0, 0, LR_MODE_CALL});
        mem_write32(CONTEXT + CTX_CURSOR, c.cursor);
        mem_write32(CONTEXT + CTX_WAKES, 7);
        // Cleared so any write to the context's path word would show.
        mem_write32(CONTEXT + CTX_PATH_WORD, 0);
        set_flags(c.flags);
        A6 = SERVER_A6;
        call(PROCESSOR, c.block, CONTEXT, {0xF15CE});
        EXPECT_EQ(mem_read32(CONTEXT + CTX_WAKES), 8u);
        EXPECT_TRUE(double_calls().empty());
        EXPECT_EQ(mem_read32(CONTEXT + CTX_PATH_WORD), 0u);
        EXPECT_EQ(mem_read16(CONTEXT + CTX_FLAGS), c.flags);
    }
    A6 = SERVER_A6;
    call(PROCESSOR, BLOCK, 0, {0xF15CE});  // no context: returns at once
    // With no context the count stays at the 8 left by the last case.
    EXPECT_EQ(mem_read32(CONTEXT + CTX_WAKES), 8u);
}

}  // namespace

namespace {

// The serve loop (TRAP #5 function 4, A3 = the mailbox) with a fake F$Event
// and F$Sleep: each Ev$Wait answers from `waits` in turn (a value in D1, or
// an error); CTX_QUIT is set after the wait numbered `quit_after`.
class ServeLoop : public Processor {
protected:
    struct Wait {
        u16 error;  // 0: woken with `value`
        u32 value;
    };
    void SetUp() override {
        Processor::SetUp();
        // The mailbox names the context, the event id 0x00010002, which the log prints as 65538,
        // and no pending work.
        watch(DISPLAY_MAILBOX, DISPLAY_MAILBOX + 20);
        mem_write32(DISPLAY_MAILBOX + MAILBOX_CONTEXT, CONTEXT);
        mem_write32(DISPLAY_MAILBOX + MAILBOX_EVENT, 0x00010002);
        mem_write32(DISPLAY_MAILBOX + MAILBOX_PENDING, 0);  // only the wake count moves
        // Every call returns with carry clear unless an error is answered; code 0x0A logs the
        // sleep's D0, function 4 of 0x53 checks the event id and D2 = D3 = 1 before answering the
        // next wait, function 1 logs the unlinked id, and any other call fails the test.
        g_fake_kernel.on_syscall = [this](u16 code, u32 ret) {
            g_cpu.c = 0;
            if (code == 0x0A) {
                log_.push_back("sleep " + std::to_string(D0));
            } else if (code == 0x53 && (D1 & 0xFFFF) == 4) {
                EXPECT_EQ(D0, 0x00010002u);
                EXPECT_EQ(D2, 1u);
                EXPECT_EQ(D3, 1u);
                // The index stops at the last entry, so a single entry answers every wait.
                const Wait w = waits_[std::min(waited_, waits_.size() - 1)];
                // Setting CTX_QUIT inside the numbered wait makes the loop see it when that wait
                // returns.
                if (++waited_ == quit_after_)
                    mem_write16(CONTEXT + CTX_FLAGS, mem_read16(CONTEXT + CTX_FLAGS) | CTX_QUIT);
                if (w.error) {
                    g_cpu.c = 1;
                    set_w(D1, w.error);
                } else {
                    D1 = w.value;
                }
                log_.push_back("wait");
            } else if (code == 0x53 && (D1 & 0xFFFF) == 1) {
                log_.push_back("unlink " + std::to_string(D0));
                D1 = 0;
            } else {
                ADD_FAILURE() << std::hex << "system call " << code << " D1 " << D1;
            }
            return ret;
        };
    }
    void keep_fakes() override { reset(); }
    void restore_fakes() override { reset(); }
    // The wait counter, the log and the flags go back to 0 for each run the fixture makes.
    void reset() {
        waited_ = 0;
        log_.clear();
        mem_write16(CONTEXT + CTX_FLAGS, 0);
    }
    void serve() {
        A3 = DISPLAY_MAILBOX;
        // Enters the serve routine with A3 on the mailbox; it must return with carry clear and A4
        // on the mailbox's context.
        call(0xF1576, 0, 0, {}, reglist("d0-d2/a4"));
        EXPECT_FALSE(g_cpu.c);
        EXPECT_EQ(A4, CONTEXT);
        EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_EVENT), 0u) << "the event is unlinked at the quit";
    }

    std::vector<Wait> waits_;
    size_t waited_ = 0, quit_after_ = 0;
    std::vector<std::string> log_;
};

TEST_F(ServeLoop, EveryWakeRunsTheProcessorUntilTheQuitRequest) {
    // Waits 1 and 3 each run the processor; wait 2 wakes with D1 = 0 and wait 4 brings the quit,
    // so the count is 2 and the fifth log entry is the unlink.
    waits_ = {{0, 1}, {0, 0}, {0, 1}, {0, 1}};
    quit_after_ = 4;
    serve();
    EXPECT_EQ(log_, (std::vector<std::string>{"wait", "wait", "wait", "wait", "unlink 65538"}));
    EXPECT_EQ(mem_read32(CONTEXT + CTX_WAKES), 2u) << "a wake with D1 = 0 is no wake; the quitting one serves nothing";
    EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_SERVING), CONTEXT);
}

TEST_F(ServeLoop, FailingWaitSleepsATickPerPassAndStillQuits) {
    // Each failed wait is followed by a one-tick sleep, and the quit set at the third wait still
    // ends the loop.
    waits_ = {{E_EVNF, 0}};
    quit_after_ = 3;
    serve();
    EXPECT_EQ(log_, (std::vector<std::string>{"wait", "sleep 1", "wait", "sleep 1", "wait", "sleep 1",
                                              "unlink 65538"}));
    EXPECT_EQ(mem_read32(CONTEXT + CTX_WAKES), 0u) << "no processor run without a wake";
}

}  // namespace
