// The message queue's writers, posts, parking, delivery, purge and event
// creation, run as translated code through the guest fixture (straight
// through and resumed at every loop head) over a ring of capacity 4.
#include <algorithm>

#include "tests/toolkit/toolkit_fixture.h"

// A held stretch with a loop in it, then the same loop unheld: D2 and D3
// count down from 3.
GUEST_TEST_FN(func_120100, 0x120100)
#define FUNC_120100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120100, 2) ENTRY(0x120104, 2) BLOCK(0x120108, 2) ENTRY(0x12010C, 2) BLOCK(0x120110, 1)
GUEST_FUNCTION(func_120100, FUNC_120100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120100_BLOCKS);
AT(0x120100)
    guest_hold_slice();
    D2 = 3;
AT(0x120104)
    D2 = sub_l(D2, 1);
    if (cc_ne()) LOOP(0x120104);
AT(0x120108)
    guest_release_slice();
    D3 = 3;
AT(0x12010C)
    D3 = sub_l(D3, 1);
    // Outside the hold, each back-edge ends a slice: D3 runs 3, 2, 1, so the two back-edges give
    // the two slices the test expects.
    if (cc_ne()) LOOP(0x12010C);
AT(0x120110)
    RTS();
}

namespace {

// Guest entry points of the queue routines; the tests call each with the message code, its
// routine, and then the data (and, for delivery, a mode) as a further argument.
constexpr u32 TAIL_WRITER = 0x11B826, HEAD_WRITER = 0x11B892, POST_TAIL = 0x11B7B8, POST_HEAD = 0x11B748;
constexpr u32 PARK = 0x11B6F6, DELIVER = 0x11B6A4, PURGE = 0x11B544, CREATE_EVENT = 0x11B4AC;
constexpr u32 FAILED = 0xFFFFFFFF;

class MessageQueue : public ToolkitFixture {
protected:
    // Counts the fake kernel's recorded calls with code 0x57, which the refused-post cases read as
    // raises and lowers of the signal mask.
    int mask_calls() const {
        return static_cast<int>(std::count(g_fake_kernel.syscalls.begin(), g_fake_kernel.syscalls.end(), 0x57));
    }
    // Every queue routine must return with the modelled signal mask at 0 and the queue's busy word
    // cleared, whether it succeeded or not.
    void expect_mask_down() const {
        EXPECT_EQ(model(MODEL_MASK), 0u) << "the signal mask was left raised";
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_QUEUE_BUSY), 0u);
    }
};

// All test messages carry the recorder as their routine, so two of them differ only in code and
// data.
Message msg(u32 code, u32 data = 0) { return {code, RECORDER, data}; }

TEST_F(MessageQueue, HeldStretchEndsNoSliceAndGivesTheDeadlineBack) {
    const std::vector<TranslatedFunction> functions = translation_with_doubles({GUEST_TRANSLATED(func_120100)});
    ASSERT_TRUE(cpu_install_translations(functions.data(), functions.size()));
    const GuestCallResult r = call(0x120100, 0, 0, {}, reglist("d0-d3"));
    EXPECT_EQ(r.slices, 2) << "only the loop outside the held stretch ends slices";
    // The sum of the entry table's block costs: 2 for the start, 2 for each of the three held
    // passes, 2 for the release block, 2 for each of the three free passes and 1 for the return,
    // 17 in all.
    EXPECT_EQ(r.time, 2 + 2 * 3 + 2 + 2 * 3 + 1);
    // Releasing the hold gives the deadline back, and after the single hold and release the hold
    // depth is 0 again.
    EXPECT_EQ(g_cpu.deadline, INT64_MIN);
    EXPECT_EQ(g_guest_slice_hold.depth, 0);
}

TEST_F(MessageQueue, HeadPostAtReadIndexZeroFillsTheLastEntryAndIsTakenNext) {
    // With the ring empty and the read index at 0, the head post steps the read index back to
    // CAPACITY - 1 and writes there, leaving the write index alone; the event value then counts
    // the one waiting message.
    set_queue(0, {});
    call(POST_HEAD, 0xF9010000, RECORDER, {0x1234}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(queue32(QUEUE_READ), CAPACITY - 1);
    EXPECT_EQ(queue32(QUEUE_WRITE), 0);
    EXPECT_EQ(mem_read32(RING + (CAPACITY - 1) * MESSAGE_SIZE + MESSAGE_DATA), 0x1234u);
    EXPECT_EQ(waiting(), std::vector<Message>{msg(0xF9010000, 0x1234)});
    EXPECT_EQ(model(MODEL_VALUE), 1u);
    expect_mask_down();
}

TEST_F(MessageQueue, TailPostsAndAHeadPostAreTakenHeadFirstThenInOrder) {
    // Both indices start at 2, so the three tail posts fill entries 2, 3 and 0 and leave the write
    // index at 1; the head writer then steps the read index from 2 back to 1, which fills the
    // ring.
    set_queue(2, {});  // the tail posts wrap
    call(TAIL_WRITER, 0xA, RECORDER, {1}, REGS_SCRATCH);  // as the display services call it
    EXPECT_EQ(D0, 0u);
    call(POST_TAIL, 0xB, RECORDER, {2}, REGS_SCRATCH);
    call(POST_TAIL, 0xC, RECORDER, {3}, REGS_SCRATCH);
    EXPECT_EQ(queue32(QUEUE_WRITE), 1);
    call(HEAD_WRITER, 0xD, RECORDER, {4}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(waiting(), (std::vector<Message>{msg(0xD, 4), msg(0xA, 1), msg(0xB, 2), msg(0xC, 3)}));
    EXPECT_EQ(queue32(QUEUE_READ), 1);
    EXPECT_EQ(queue32(QUEUE_WRITE), 1);
    EXPECT_EQ(model(MODEL_VALUE), 4u);
    expect_mask_down();
}

TEST_F(MessageQueue, RefusedPostsChangeNothing) {
    struct Case {
        const char* what;
        u32 entry, routine;
        bool full, busy;
        u32 d0, error;
        bool masks;  // the post raised and lowered the signal mask
    };
    // Writers refuse a full ring with D0 0x3500, no errno and no masking. Posts return -1 with
    // errno 0x3500 for a full ring, or 0x3503 while the busy word is set, after raising and
    // lowering the mask. They refuse routine 0 with 0x3501 before any masking.
    const Case cases[] = {
        {"tail writer, full", TAIL_WRITER, RECORDER, true, false, 0x3500, 0, false},
        {"head writer, full", HEAD_WRITER, RECORDER, true, false, 0x3500, 0, false},
        {"tail post, full", POST_TAIL, RECORDER, true, false, FAILED, 0x3500, true},
        {"head post, full", POST_HEAD, RECORDER, true, false, FAILED, 0x3500, true},
        {"tail post, routine 0", POST_TAIL, 0, false, false, FAILED, 0x3501, false},
        {"head post, routine 0", POST_HEAD, 0, false, false, FAILED, 0x3501, false},
        {"tail post, busy", POST_TAIL, RECORDER, false, true, FAILED, 0x3503, true},
        {"head post, busy", POST_HEAD, RECORDER, false, true, FAILED, 0x3503, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Message> before = {msg(1), msg(2), msg(3)};
        if (c.full) before.push_back(msg(4));
        set_queue(1, before);
        mem_write16(DATA_A6 + DATA_QUEUE_BUSY, c.busy);
        guest_set_errno(0);
        g_fake_kernel.syscalls.clear();
        call(c.entry, 0xF5010001, c.routine, {0x99}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(guest_errno(), c.error);
        EXPECT_EQ(waiting(), before);
        // Nothing moves: the write index stays at the read index plus the count, modulo 4, so a
        // full ring read from index 1 keeps it at 1.
        EXPECT_EQ(queue32(QUEUE_WRITE), static_cast<s32>((1 + before.size()) % CAPACITY));
        EXPECT_EQ(model(MODEL_VALUE), before.size());
        EXPECT_EQ(model(MODEL_MASK), 0u);
        EXPECT_EQ(mask_calls(), c.masks ? 4 : 0);  // raise and lower, in each of the two runs
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_QUEUE_BUSY), c.busy ? 1u : 0u);
    }
}

TEST_F(MessageQueue, PurgeDropsByClassAndIdBitsAndPostsTheReplacement) {
    const u32 R = 0xFD020000;
    struct Case {
        const char* what;
        u32 filter, replacement;
        s32 read;
        std::vector<Message> before;
        u32 result;
        std::vector<Message> after;
        s32 read_after;
        u32 event;
    };
    // As these cases expect, filter 0xFFFFFFFF drops every message, and a filter with id byte 0
    // drops its whole class. Otherwise a message of the class goes when its id byte shares a bit
    // with the filter's, so 0xFF030000 goes under 0xFF010000 while 0xFF020001 stays. D0 is the
    // number dropped, and a ring emptied by the purge restarts at read index 0.
    const Case cases[] = {
        {"empty ring", 0xFFFFFFFF, RECORDER, 0, {}, 0, {}, 0, 0},
        {"everything, full ring", 0xFFFFFFFF, RECORDER, 2, {msg(0xF7020010), msg(1), msg(2), msg(3)}, 4,
         {msg(R, 0x55)}, 0, 1},
        {"a class", 0xF7000000, 0, 1, {msg(0xF7020010), msg(0xFF010000, 7), msg(0xF7040000), msg(0xF9010002, 8)}, 2,
         {msg(0xFF010000, 7), msg(0xF9010002, 8)}, 1, 2},
        {"id bits", 0xFF010000, 0, 3, {msg(0xFF010005), msg(0xFF030000), msg(0xFF020001, 9), msg(0xFF01FFFF)}, 3,
         {msg(0xFF020001, 9)}, 3, 1},
        {"no match", 0xF5000000, RECORDER, 0, {msg(0xF7020001, 1), msg(0xFF010000, 2)}, 0,
         {msg(0xF7020001, 1), msg(0xFF010000, 2), msg(R, 0x55)}, 0, 3},
        {"across the wrap", 0xF7000000, 0, 3, {msg(0xF7020001), msg(0xFE010000, 5), msg(0xF7020002)}, 2,
         {msg(0xFE010000, 5)}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_queue(c.read, c.before);
        set_model(MODEL_SETS, 0);
        call(PURGE, c.filter, c.replacement, {0x55}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(waiting(), c.after);
        EXPECT_EQ(queue32(QUEUE_READ), c.read_after);
        EXPECT_EQ(queue32(QUEUE_WRITE), static_cast<s32>((c.read_after + c.after.size()) % CAPACITY));
        EXPECT_EQ(model(MODEL_VALUE), c.event);
        // A non-zero replacement routine appends R with data 0x55 unless the ring was empty; the
        // event is set once per purge of a non-empty ring, to the count left, and never for an
        // empty ring.
        EXPECT_EQ(model(MODEL_SETS), c.before.empty() ? 0u : 1u);
        expect_mask_down();
    }
}

TEST_F(MessageQueue, PurgeWhoseEventSetFailsStillPurgesAndPostsTheReplacement) {
    set_queue(0, {msg(0xF7020001), msg(0xFF010000, 2)});
    set_model(MODEL_FAILS, FAIL_SET);
    call(PURGE, 0xF7000000, RECORDER, {0x55}, REGS_SCRATCH);
    // The failed event set makes the purge return -1 with the kernel's errno, yet the drop and the
    // replacement post both take effect.
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 167u);
    EXPECT_EQ(waiting(), (std::vector<Message>{msg(0xFF010000, 2), msg(0xFD020000u, 0x55)}));
    expect_mask_down();
}

TEST_F(MessageQueue, DeliverCallsPostsOrParks) {
    struct Case {
        const char* what;
        u32 routine, mode;
        int waiting_before;  // messages in the ring (4 = full)
        bool pending_taken;
        u32 d0;
        bool called, posted, parked;
    };
    // Mode 1, or a full ring with the pending slot taken, calls the routine at once and returns
    // its result. Mode 0 posts when the ring has room and otherwise parks the message in the
    // pending slot. Routine 0 does nothing and returns 0.
    const Case cases[] = {
        {"routine 0", 0, 0, 0, false, 0, false, false, false},
        {"mode 1", RECORDER, 1, 1, false, RECORDER_RESULT, true, false, false},
        {"posted", RECORDER, 0, 1, false, 0, false, true, false},
        {"ring full: parked", RECORDER, 0, 4, false, 0, false, false, true},
        {"ring and slot full: called", RECORDER, 0, 4, true, RECORDER_RESULT, true, false, false},
    };
    const Message taken = {0xAB, 0x1234, 0x56};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Message> before(static_cast<size_t>(c.waiting_before), msg(1));
        set_queue(0, before);
        const Message old_pending = c.pending_taken ? taken : Message{0, 0, 0};
        mem_write32(DATA_A6 + DATA_QUEUE_PENDING + MESSAGE_CODE, old_pending.code);
        mem_write32(DATA_A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE, old_pending.routine);
        mem_write32(DATA_A6 + DATA_QUEUE_PENDING + MESSAGE_DATA, old_pending.data);
        mem_write32(RECORDER_LOG, 0);
        call(DELIVER, 0xF7040000, c.routine, {0x77AA, c.mode}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.d0);
        using Calls = std::vector<std::pair<u32, u32>>;
        const Calls calls = c.called ? Calls{{0xF7040000, 0x77AA}} : Calls{};
        EXPECT_EQ(recorded(), calls);
        std::vector<Message> after = before;
        if (c.posted) after.push_back(msg(0xF7040000, 0x77AA));
        EXPECT_EQ(waiting(), after);
        EXPECT_EQ(pending(), c.parked ? msg(0xF7040000, 0x77AA) : old_pending);
        // The event value counts the waiting messages plus a parked one.
        EXPECT_EQ(model(MODEL_VALUE), after.size() + (c.parked ? 1u : 0u));
        expect_mask_down();
    }
}

TEST_F(MessageQueue, ParkRefusesARoutineOfZeroAndATakenSlot) {
    set_queue(0, {});
    // Routine 0 is refused with 0x3501; a second park while the slot holds the first is refused
    // with 0x3500, and the first message and the event value 1 stay.
    call(PARK, 0xF7040000, 0, {1}, REGS_SCRATCH);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x3501u);
    call(PARK, 0xF7040000, RECORDER, {1}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0u);
    call(PARK, 0xF7040001, RECORDER, {2}, REGS_SCRATCH);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x3500u);
    EXPECT_EQ(pending(), msg(0xF7040000, 1));
    EXPECT_EQ(model(MODEL_VALUE), 1u);
}

TEST_F(MessageQueue, EventNameCarriesTheProcessIdInAtLeastFiveDigits) {
    struct Case {
        u32 pid, fails;
        const char* name;
        u32 d0, id;
    };
    // The name is QEV_ followed by the process id, padded with zeros to five digits, and longer
    // ids are written in full. A failed link leaves D0 and the stored id at -1, while a failed set
    // gives D0 -1 but keeps the id.
    const Case cases[] = {
        {12, 0, "QEV_00012", MODEL_EVENT_ID, MODEL_EVENT_ID},
        {123456, 0, "QEV_123456", MODEL_EVENT_ID, MODEL_EVENT_ID},
        {1, FAIL_CREAT, "QEV_00001", MODEL_EVENT_ID, MODEL_EVENT_ID},  // linked and set to 0
        {1, FAIL_CREAT | FAIL_LINK, "QEV_00001", FAILED, FAILED},
        {1, FAIL_CREAT | FAIL_SET, "QEV_00001", FAILED, MODEL_EVENT_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_model(MODEL_PID, c.pid);
        set_model(MODEL_FAILS, c.fails);
        // A value of 9 beforehand shows the reset to 0 after a successful create or link.
        set_model(MODEL_VALUE, 9);
        mem_write32(DATA_A6 + DATA_QUEUE_EVENT_ID, 0);
        call(CREATE_EVENT, 0, 0, {}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(mem_read32(DATA_A6 + DATA_QUEUE_EVENT_ID), c.id);
        EXPECT_EQ(text_at(DATA_A6 + DATA_QUEUE_EVENT_NAME), c.name);
        if (c.fails == 0 || c.fails == FAIL_CREAT) {
            EXPECT_EQ(model(MODEL_VALUE), 0u);
        }
    }
}

}  // namespace
