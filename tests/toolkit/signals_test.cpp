// The signal service as translated code through the toolkit fixture:
// making groups, finding entries, setting defaults and single codes, and
// the intercept routine's two ways of delivery.
#include "tests/toolkit/signal_play_fixture.h"

namespace {

// Addresses of the signal service's routines, called directly through call(). INSTALL hands back
// INTERCEPT's address.
constexpr u32 INSTALL = 0x11AE18, MAKE = 0x11AE3A, ENTRY_OF = 0x11B028, SET_DEFAULT = 0x11B08E,
              SET_CODE = 0x11B166, GROUP_OF = 0x11B202, SEND_OWN = 0x11B246, IN_HANDLER = 0x11B264,
              INTERCEPT = 0x11AFCC, DO_NOTHING = 0x11B290;
// Returned in D0 by a refused request, which also sets errno.
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 KEEP_ALL = REGS_D0_D1;

class SignalService : public SignalPlayFixture {
protected:
    // Returns the first code of the new group, which is its number shifted left by eight: group 1
    // gives 0x0100 and group 17 gives 0x1100.
    u32 make(s32 count) {
        call(MAKE, static_cast<u32>(count), 0, {}, KEEP_ALL);
        return D0;
    }
    static u32 groups_made() { return mem_read8(DATA_A6 + DATA_SIGNAL_GROUPS_MADE); }
    // Holds 16 bucket heads, one long each, with groups chained through SIGNAL_GROUP_NEXT; group
    // 17 sits behind group 1 in bucket 1.
    static u32 bucket(u32 b) { return mem_read32(DATA_A6 + DATA_SIGNAL_BUCKETS + 4 * b); }
    u32 group_of(u32 code) {
        call(GROUP_OF, code, 0, {}, KEEP_ALL);
        return D0;
    }
    // Returns the address of the code's entry, the group's default entry when the low byte equals
    // the group's count, or 0 when the code's group was never made.
    u32 entry_of(u32 code) {
        call(ENTRY_OF, code, 0, {}, KEEP_ALL);
        return D0;
    }
    struct Entry {
        u32 routine, user;
        u8 mode;
        bool operator==(const Entry&) const = default;
    };
    static Entry entry_at(u32 at) {
        return {mem_read32(at + SIGNAL_ENTRY_ROUTINE), mem_read32(at + SIGNAL_ENTRY_USER),
                mem_read8(at + SIGNAL_ENTRY_MODE)};
    }
    static u32 entry_address(u32 group, u32 index) {
        return group + SIGNAL_GROUP_ENTRIES + SIGNAL_ENTRY_SIZE * index;
    }
    // entry is SET_CODE or SET_DEFAULT. The code goes in D0 and the routine in D1, while user and
    // mode are passed as stack arguments.
    u32 set(u32 entry, u32 code, u32 routine, u32 user, u32 mode) {
        call(entry, code, routine, {user, mode}, KEEP_ALL);
        return D0;
    }
};

TEST_F(SignalService, InstallPutsTheInterceptBehindTheGlue) {
    call(INSTALL, 0, 0, {}, KEEP_ALL);
    // The signal word holds the intercept routine, but F$Icpt is handed a different address.
    EXPECT_EQ(D0, 0x11AFCCu);
    EXPECT_EQ(mem_read8(DATA_A6 + DATA_SIGNALS_INSTALLED), 1u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SIGNAL_WORD), 0x11AFCCu);
    EXPECT_EQ(model(MODEL_ICPT), 0x11F030u) << "F$Icpt with the glue";
}

TEST_F(SignalService, CountsOutsideOneTo256MakeNoGroup) {
    // A count of 0, a negative count or 257 is refused before anything is counted or released.
    for (s32 count : {0, -5, 257}) {
        SCOPED_TRACE(count);
        set_errno(0);
        EXPECT_EQ(make(count), FAILED);
        EXPECT_EQ(errno_now(), 0x2F03u);
        EXPECT_EQ(groups_made(), 0u);
        EXPECT_EQ(model(MODEL_RELEASES), 0u);
    }
    EXPECT_EQ(make(1), 0x0100u);
    EXPECT_EQ(make(256), 0x0200u);
    EXPECT_EQ(groups_made(), 2u);
    // The record: 18 + 10 x count bytes, every entry the new-group pattern.
    const u32 g = group_of(0x0200);
    ASSERT_NE(g, 0u);
    EXPECT_EQ(mem_read16(g + SIGNAL_GROUP_COUNT), 256u);
    EXPECT_EQ(mem_read8(g + SIGNAL_GROUP_NUMBER), 2u);
    EXPECT_EQ(mem_read32(g + SIGNAL_GROUP_NEXT), 0u);
    const Entry fresh{DO_NOTHING, g, 1};
    EXPECT_EQ(entry_at(g + SIGNAL_GROUP_DEFAULT), fresh);
    EXPECT_EQ(entry_at(entry_address(g, 0)), fresh);
    EXPECT_EQ(entry_at(entry_address(g, 255)), fresh);
    // Group 1's record is 18 + 10 = 28 bytes and group 2's is 18 + 2560 = 2578 bytes, so the heap
    // pointer stands 28 + 2578 = 2606 bytes past group 1's record.
    EXPECT_EQ(mem_read32(FIXTURE_HEAP) - group_of(0x0100), 28u + 18 + 10 * 256) << "the two records, back to back";
}

TEST_F(SignalService, GroupSeventeenFollowsGroupOneInBucketOne) {
    EXPECT_EQ(make(81), 0x0100u);
    // With the counter at 16, the next group made is numbered 17.
    mem_write8(DATA_A6 + DATA_SIGNAL_GROUPS_MADE, 16);  // groups 2-16 as if made
    EXPECT_EQ(make(3), 0x1100u);
    const u32 first = bucket(1), second = group_of(0x1100);
    // Code 0x0150 is index 0x50, or 80, the last real entry of 81; 0x0151 is index 81, which
    // equals the count and so selects the default.
    EXPECT_EQ(first, group_of(0x0150));
    EXPECT_EQ(mem_read32(first + SIGNAL_GROUP_NEXT), second);
    EXPECT_EQ(mem_read8(second + SIGNAL_GROUP_NUMBER), 17u);
    EXPECT_EQ(entry_of(0x1102), entry_address(second, 2));
    EXPECT_EQ(entry_of(0x1103), second + SIGNAL_GROUP_DEFAULT) << "index 3 of a group of 3: the default";
    EXPECT_EQ(entry_of(0x0150), entry_address(first, 0x50));
    EXPECT_EQ(entry_of(0x0151), first + SIGNAL_GROUP_DEFAULT);
    EXPECT_EQ(entry_of(0x0250), 0u) << "group 2 was never made";
    // Group 0 never exists, because numbering starts at 1.
    EXPECT_EQ(entry_of(0x0050), 0u);
}

TEST_F(SignalService, No256thGroupAndItsRecordGoesBack) {
    // With the counter at 255, the record is still requested and then handed back: 18 + 10 x 4 =
    // 58 bytes, at the heap pointer read just before. Nothing is linked into any bucket.
    mem_write8(DATA_A6 + DATA_SIGNAL_GROUPS_MADE, 255);
    set_errno(0);
    const u32 record = mem_read32(FIXTURE_HEAP);
    EXPECT_EQ(make(4), FAILED);
    EXPECT_EQ(errno_now(), 0x2F00u);
    EXPECT_EQ(groups_made(), 255u);
    EXPECT_EQ(releases(), (std::vector<std::pair<u32, u32>>{{58, record}}));
    for (u32 b = 0; b < 16; b++) EXPECT_EQ(bucket(b), 0u);
}

TEST_F(SignalService, TheDefaultFollowsIntoEveryEntryButAnOverriddenOne) {
    const u32 base = make(81), g = group_of(base);
    const Entry fresh{DO_NOTHING, g, 1};
    // Code 3 gets its own entry. The default is then set through code 7, which only selects the
    // group.
    EXPECT_EQ(set(SET_CODE, base + 3, RECORDER, 0x33, 0), 0u);
    EXPECT_EQ(set(SET_DEFAULT, base + 7, PROBE, 0x44, 2), 0u) << "any code of the group selects it";
    const Entry probe{PROBE, 0x44, 2};
    EXPECT_EQ(entry_at(g + SIGNAL_GROUP_DEFAULT), probe);
    // Every entry not set on its own takes the new default; entry 3 keeps its own routine, user
    // and mode.
    for (u32 i : {0u, 2u, 4u, 80u}) EXPECT_EQ(entry_at(entry_address(g, i)), probe) << i;
    EXPECT_EQ(entry_at(entry_address(g, 3)), (Entry{RECORDER, 0x33, 0}));
    EXPECT_EQ(entry_of(base + 0x51), g + SIGNAL_GROUP_DEFAULT);

    // An entry set to exactly the default follows it like an untouched one.
    EXPECT_EQ(set(SET_CODE, base + 9, PROBE, 0x44, 2), 0u);
    // Routine 0 restores the new-group pattern.
    EXPECT_EQ(set(SET_DEFAULT, base, 0, 0x99, 0), 0u);
    // Entry 9 was set equal to the default, so it returns to the new-group pattern along with the
    // untouched entries.
    EXPECT_EQ(entry_at(g + SIGNAL_GROUP_DEFAULT), fresh);
    for (u32 i : {0u, 9u, 80u}) EXPECT_EQ(entry_at(entry_address(g, i)), fresh) << i;
    EXPECT_EQ(entry_at(entry_address(g, 3)), (Entry{RECORDER, 0x33, 0}));
    EXPECT_EQ(model(MODEL_MASK), 0u) << "the mask comes down again";
}

TEST_F(SignalService, RefusedSettingsChangeNothing) {
    const u32 base = make(81), g = group_of(base);
    struct Case {
        const char* what;
        u32 entry, code, routine, error;
    };
    const Case cases[] = {
        {"default, no group", SET_DEFAULT, 0x0300, RECORDER, 0x2F01},
        {"code, no group", SET_CODE, 0x0003, RECORDER, 0x2F01},
        {"code, index 81 of 81", SET_CODE, base + 0x51, RECORDER, 0x2F02},
        {"code, routine 0", SET_CODE, base + 2, 0, 0x2F05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_errno(0);
        EXPECT_EQ(set(c.entry, c.code, c.routine, 1, 0), FAILED);
        EXPECT_EQ(errno_now(), c.error);
        // Entry 2 and the default must still hold the new-group pattern, with user set to the
        // group record's address.
        EXPECT_EQ(entry_at(entry_address(g, 2)), (Entry{DO_NOTHING, g, 1}));
        EXPECT_EQ(entry_at(g + SIGNAL_GROUP_DEFAULT), (Entry{DO_NOTHING, g, 1}));
        EXPECT_EQ(model(MODEL_MASK), 0u);
    }
}

TEST_F(SignalService, AnImmediateRoutineRunsFlaggedWithErrnoKept) {
    const u32 base = make(81);
    // A fresh group runs the do-nothing routine; then the probe for code 5.
    set_errno(0x0ABC);
    // A fresh group's entries run DO_NOTHING, so this call must not reach the probe.
    call(INTERCEPT, base + 1, 0, {}, KEEP_ALL);
    EXPECT_EQ(set(SET_CODE, base + 5, PROBE, 0x77, 1), 0u);
    set_errno(0x0ABC);
    call(INTERCEPT, base + 5, 0, {}, KEEP_ALL);
    // The code arrives in D0's low word under 0xF502, with the user value in D1 and the in-handler
    // flag at 1 during the call. The flag is back to 0 afterwards.
    EXPECT_EQ(probes(), (std::vector<Probe>{{0xF5020000 | (base + 5), 0x77, 1}}));
    EXPECT_EQ(in_handler(), 0u);
    EXPECT_EQ(errno_now(), 0x0ABCu) << "the routine's errno is undone";
    call(IN_HANDLER, 0, 0, {}, KEEP_ALL);
    EXPECT_EQ(D0, 0u);
    // An immediate routine posts no message.
    EXPECT_EQ(waiting(), std::vector<Message>{});
}

TEST_F(SignalService, AQueuedCodePostsOneMessageAndAFullQueueLosesIt) {
    set_queue(0, {});
    const u32 base = make(81);
    EXPECT_EQ(set(SET_CODE, base + 6, RECORDER, 0x1234, 0), 0u);
    set_errno(0x0ABC);
    call(INTERCEPT, base + 6, 0, {}, KEEP_ALL);
    // Mode 0 posts one message carrying 0xF501 with the code, the routine and the user value,
    // instead of running the routine.
    EXPECT_EQ(waiting(), (std::vector<Message>{{0xF5010000 | (base + 6), RECORDER, 0x1234}}));
    EXPECT_EQ(recorded().size(), 0u) << "not run now";

    // Four queued messages are what this test treats as a full queue.
    const std::vector<Message> full = {{1, RECORDER, 0}, {2, RECORDER, 0}, {3, RECORDER, 0}, {4, RECORDER, 0}};
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "full");
        set_queue(0, busy ? std::vector<Message>{} : full);
        // A non-zero busy word makes the post fail as well, so the empty queue stays empty.
        mem_write16(DATA_A6 + DATA_QUEUE_BUSY, busy);
        set_errno(0x0ABC);
        call(INTERCEPT, base + 6, 0, {}, KEEP_ALL);
        EXPECT_EQ(waiting(), busy ? std::vector<Message>{} : full);
        EXPECT_EQ(errno_now(), 0x0ABCu) << "the failed post leaves errno as it was";
    }
}

TEST_F(SignalService, CodesOfNoGroupDoNothing) {
    set_queue(0, {});
    const u32 base = make(2);
    // A default with mode 0 means every code of the group would be queued if it arrived.
    EXPECT_EQ(set(SET_DEFAULT, base, PROBE, 0, 0), 0u);  // every code of the group queued
    // None of these codes reaches group 1: 0x0000, 0x0002 and 0x00FF belong to group 0, 0x0200 to
    // group 2, which was never made, and 0xFF01 to group 255.
    for (u32 code : {0x0000u, 0x0002u, 0x00FFu, 0x0200u, 0xFF01u}) {
        SCOPED_TRACE(code);
        call(INTERCEPT, code, 0, {}, KEEP_ALL);
    }
    EXPECT_EQ(waiting(), std::vector<Message>{});
    EXPECT_EQ(probes().size(), 0u);
    call(INTERCEPT, 0x10102, 0, {}, KEEP_ALL);  // bits above 15 ignored by the lookup: index 2, the default
    EXPECT_EQ(waiting().size(), 1u);
}

TEST_F(SignalService, SendOwnGoesToTheOwnProcess) {
    set_model(MODEL_PID, 7);
    // F$Send receives the process id taken from the model, with the code in the low word of the
    // signal.
    call(SEND_OWN, 0x0150, 0, {}, KEEP_ALL);
    EXPECT_NE(D0, 0xFFFFFFFFu);
    EXPECT_EQ(model(MODEL_SENT), 7u);
    EXPECT_EQ(model(MODEL_SENT + 4) & 0xFFFF, 0x0150u);
}

}  // namespace
