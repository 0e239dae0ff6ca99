// The refresh and link of a DisplayObject and the completion routines of its
// two LineRequests, on objects made by the real create routine, with the
// real geometry, band rebuild, FCT read-back, four-line chaining, LCT NOP
// fill and extension link step (their device calls logged by the fake
// kernel). The program builder, the back-end hooks, the routines given to a
// refresh and the sleep (through the fake kernel's F$Sleep) are doubles that
// log their calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/display/library_doubles.h"
#include "tests/fakes/fakes.h"

namespace display_lib {
namespace {

// Tests run a display object's refresh, its link step, the top and bottom completion routines and
// the release step at their entry addresses, then check the call log, the object's state word and
// its request slots. Logging doubles replace the program builder, back-end hooks 0, 1, 4 and 7,
// the caller's routine and the notification; any library double with the same start address is
// dropped. Switches in guest memory steer what the doubles answer and which call fails. SetUp must
// run first: it installs the translations, wraps F$Sleep and fills the hook slots, and each make()
// empties the log so a test sees only the calls it triggers.
constexpr u32 CREATE = 0x116D84, REFRESH = 0x116FA4, LINK = 0x1172E6, TOP_DONE = 0x117402, BOTTOM_DONE = 0x117438,
              RELEASE = 0x11748C;
// The tests pass this as D0 when they run the link step. It is also the D0 they expect the
// notification and the caller's routine to receive, so the value is only compared, never built.
constexpr u32 REFRESHED = 0xF7040000;
// Keeps the upper half of the state word, where the OBJS_ bits live. The lower half carries the
// creation flags: in TheGamesRefresh the whole word 0x03040008 ends in the flags 0x0008.
constexpr u32 STATE_HIGH_MASK = 0xFFFF0000;

// Log kinds of this file's doubles (F$Sleep logs as its code, 0x0A), and of
// the device calls of the NOP fill (SS_DC function 16) and the link step
// (extension function 0x4206).
enum : u32 {
    // K_SLEEP equals the F$Sleep syscall code because the sleep wrapper logs under that code.
    // K_ADD through K_NOTIFY follow K_BUILD one by one, so they sit apart from device-call kinds
    // such as 0x5601.
    K_SLEEP = 0x0A, K_NOP_FILL = 0x5610, K_EXT_LINK = 0x4206, K_BUILD = 0x101, K_ADD, K_CANCEL, K_REPLACE, K_REFRESH_HOOK, K_ROUTINE,
    K_NOTIFY,
};
// Switches of the doubles (u32 each).
constexpr u32 SW = 0x23F200;
// Each switch is one long, four bytes apart. SetUp seeds only S_NEXT_REQUEST; the tests that check
// S_BUILDS or S_SLEEPS zero those counters themselves.
constexpr u32 S_NEXT_REQUEST = SW + 0;   // what hook 0 answers next (then + 0x20); 0 = refuse
constexpr u32 S_BUILD_FAIL = SW + 4;     // builder call that fails (1 = first), 0 = none
// The number of builder calls so far, compared with S_BUILD_FAIL. With S_BUILD_FAIL = 1, the first
// call counts 1 and fails.
constexpr u32 S_BUILDS = SW + 8;
constexpr u32 S_REPLACE_FAIL = SW + 16;  // non-zero: hook 4 fails
constexpr u32 S_SLEEP_OBJECT = SW + 20;  // the object whose busy bits a sleep clears ...
constexpr u32 S_SLEEP_CLEARS = SW + 24;  // ... at this sleep (1 = first), 0 = never
// The number of F$Sleep calls so far, compared with S_SLEEP_CLEARS by the wrapper in SetUp.
constexpr u32 S_SLEEPS = SW + 28;
// The first id hook 0 hands out. A refresh adds the bottom request first, so the bottom slot gets
// FIRST_REQUEST and the top slot gets FIRST_REQUEST + 0x20.
constexpr u32 FIRST_REQUEST = 0x262000;
// Entry addresses of the doubles, 0x20 apart. Tests write them into hook slots or pass them as the
// routine or the notification.
constexpr u32 HOOK_ADD = 0x0EF200, HOOK_CANCEL = 0x0EF220, HOOK_REPLACE = 0x0EF240, HOOK_REFRESH = 0x0EF260,
              ROUTINE = 0x0EF280, NOTIFY = 0x0EF2A0;
// Shares its start with a library double, which SetUp removes so that only this logging builder
// answers here.
constexpr u32 BUILDER = 0x117E06;

// On entry to a double, A7 points at the return address that double_at pops. The arguments
// therefore begin at arg(1), one long each.
u32 arg(int n) { return mem_read32(A7 + 4 * static_cast<u32>(n)); }
// The failure convention the library code tests: the guest errno holds the code and D0 holds
// FAILED.
void fail_with(u32 code) {
    guest_set_errno(code);
    D0 = FAILED;
}

// Logs the band in D0, D1, the first stack argument, the band's two unit pointers and its first
// line. TheGamesRefresh expects the third field to be the second plus 16.
void build() {
    log_call(K_BUILD, D0, D1, arg(1), mem_read32(D0 + BAND_UNITS_A), mem_read32(D0 + BAND_UNITS_B),
             mem_read16(D0 + BAND_FIRST_LINE));
    // Counting before the comparison makes S_BUILD_FAIL 1-based, and the default of 0 never
    // matches a count.
    const u32 n = mem_read32(S_BUILDS) + 1;
    mem_write32(S_BUILDS, n);
    D0 = 0;
    if (n == mem_read32(S_BUILD_FAIL)) fail_with(0x2B11);
}
// Answers with the id in S_NEXT_REQUEST and moves the switch on by 0x20 when it is non-zero. A
// zero switch makes every answer 0, which the code under test sees as a refusal.
void hook_add() {
    // The block, the line, plane | reload | firings, the routine, the value, the mode.
    log_call(K_ADD, D0, D1, arg(1) | arg(2) << 8 | arg(3) << 16, arg(4), arg(5), arg(6));
    D0 = mem_read32(S_NEXT_REQUEST);
    if (D0) mem_write32(S_NEXT_REQUEST, D0 + 0x20);
}
// Logs the block and the request id, and always reports success.
void hook_cancel() {
    log_call(K_CANCEL, D0, D1);
    D0 = 0;
}
// Logs only the block. It fails with 0x3705 when S_REPLACE_FAIL is non-zero, which
// FailuresEndTheCommit uses.
void hook_replace() {
    log_call(K_REPLACE, D0);
    D0 = 0;
    if (mem_read32(S_REPLACE_FAIL)) fail_with(0x3705);
}
// Logs the object, D1 and the first stack argument, and leaves D0 as the caller set it.
void hook_refresh() { log_call(K_REFRESH_HOOK, D0, D1, arg(1)); }
// D1 points at the message block. Its first long, the OR of the next three and the fifth long are
// logged, so the expected {object, 0, value} checks all five longs.
void routine() {
    log_call(K_ROUTINE, D0, D1, mem_read32(D1), mem_read32(D1 + 4) | mem_read32(D1 + 8) | mem_read32(D1 + 12),
             mem_read32(D1 + 16));
}
// Logs D0 and the notification data in D1. RoutineAndOptionalHook and Completions expect REFRESHED
// and the object's data.
void notify() { log_call(K_NOTIFY, D0, D1); }

// Builds the expected log for a call that may or may not happen: one entry, or none.
std::vector<Call> only_if(bool on, const Call& c) { return on ? std::vector<Call>{c} : std::vector<Call>{}; }

// Links the translation table to a body. It rejects a wrong entry, charges 8 time units and runs
// the body. It then spoils A0 and A1 so the code under test cannot count on them surviving a call,
// and returns the popped return address as the place to resume.
template <u32 START, void (*BODY)()>
u32 double_at(u32 entry) {
    if (entry != START) cpu_bad_entry(entry, START);
    g_cpu.time += 8;
    BODY();
    A0 = A1 = 0x0BAD0BAD;  // scratch registers a callee may change
    return pop32();
}
// One entry point per double, named by the body's text so a log or a bad entry names the double.
#define REFRESH_DOUBLE(start, body)                                                     \
    [] {                                                                                \
        static const u32 entries[] = {start};                                           \
        return TranslatedFunction{start, #body, double_at<start, body>, entries, 1};    \
    }()

// A fixture whose SetUp puts the doubles and sleep wrapper in place. Its helpers create, refresh
// and inspect objects and read their LCT slots.
class Refresh : public LibraryFixture {
protected:
    // The base SetUp runs first, so the library doubles and the fake kernel exist before this
    // fixture replaces some of them and wraps the syscall handler.
    void SetUp() override {
        LibraryFixture::SetUp();
        const TranslatedFunction mine[] = {
            REFRESH_DOUBLE(BUILDER, build),          REFRESH_DOUBLE(HOOK_ADD, hook_add),
            REFRESH_DOUBLE(HOOK_CANCEL, hook_cancel), REFRESH_DOUBLE(HOOK_REPLACE, hook_replace),
            REFRESH_DOUBLE(HOOK_REFRESH, hook_refresh), REFRESH_DOUBLE(ROUTINE, routine),
            REFRESH_DOUBLE(NOTIFY, notify),
        };
        // Keeps every library double whose start no double here shares, then appends these. Each
        // start address thus has one translation for the install call.
        std::vector<TranslatedFunction> all;
        for (const TranslatedFunction& f : library_doubles()) {
            bool replaced = false;
            for (const TranslatedFunction& m : mine) replaced |= m.start == f.start;
            if (!replaced) all.push_back(f);
        }
        all.insert(all.end(), std::begin(mine), std::end(mine));
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));

        // F$Sleep: logged with its ticks; the n-th sleep may end the object's
        // link and commit, as the display server's completions would.
        auto kernel = g_fake_kernel.on_syscall;
        // Syscalls other than F$Sleep go to the saved handler. Each sleep is counted and logged
        // with its ticks in D0. At the chosen sleep it clears bits 0x0C000000 of the chosen
        // object's state, the busy bits the refresh waits on. It then returns success with carry
        // clear and D0 0.
        g_fake_kernel.on_syscall = [kernel](u16 code, u32 ret) {
            if (code != 0x0A) return kernel(code, ret);
            const u32 n = mem_read32(S_SLEEPS) + 1;
            mem_write32(S_SLEEPS, n);
            log_call(K_SLEEP, D0);
            if (n == mem_read32(S_SLEEP_CLEARS)) {
                const u32 object = mem_read32(S_SLEEP_OBJECT);
                mem_write32(object + OBJ_STATE, mem_read32(object + OBJ_STATE) & ~0x0C000000u);
            }
            g_cpu.c = 0;
            D0 = 0;
            return ret;
        };
        // A completion count of 3 is what a refresh re-arms the countdown to: TheGamesRefresh
        // expects 3, and Requests writes 5 and expects 5.
        mem_write32(S_NEXT_REQUEST, FIRST_REQUEST);
        mem_write8(A6 + DATA_COMPLETION_COUNT, 3);
        // Slots 0, 1 and 4 get the add, cancel and replace doubles. A test clears a slot by
        // writing 0 to check that the code skips a missing hook.
        set_hook(0, HOOK_ADD);
        set_hook(1, HOOK_CANCEL);
        set_hook(4, HOOK_REPLACE);
    }
    // Slot i is the long at DATA_BACKEND_HOOKS + 4 * i in the A6 data area, so slot 7 sits at
    // offset 28.
    static void set_hook(u32 slot, u32 routine) { mem_write32(A6 + DATA_BACKEND_HOOKS + 4 * slot, routine); }
    // A new object; the log starts empty.
    u32 make(u32 flags, u32 nodes = 5) {
        // Runs the create routine with the flags and node count, plus 0x80 on the stack. D0
        // returns the new object, and writing 0 at LOG empties the call log.
        run(CREATE, flags, nodes, {0x80});
        const u32 object = D0;
        EXPECT_NE(object, 0u);
        mem_write32(LOG, 0);
        return object;
    }
    void refresh(u32 object, u32 option = 0, u32 mode = 0, u32 routine = 0, u32 value = 0) {
        // The object and option are run's first two arguments; the mode, routine and value go in
        // its stack list.
        run(REFRESH, object, option, {mode, routine, value});
    }
    // The game's object, refreshed once so that it is linked.
    u32 linked_object(u32 flags = OBJF_LINE_MAP) {
        // A new object is not yet linked, so this first refresh adds no requests and links at
        // once. The refresh a test makes next is the one that adds requests.
        const u32 object = make(flags);
        refresh(object);
        EXPECT_NE(state(object) & OBJS_LINKED, 0u);
        mem_write32(LOG, 0);
        return object;
    }
    // The state word: OBJS_ bits in the upper half and creation flags in the lower half.
    static u32 state(u32 object) { return mem_read32(object + OBJ_STATE); }
    static u32 block(u32 object) { return mem_read32(object + OBJ_BLOCK); }
    // The object's two LCTs kept in UNITS_A and UNITS_B, every row free.
    static void unit_records_for(u32 object) {
        // The LCT pointers are read before unit_records() resets the records, then stored back
        // into them. The object keeps its own LCTs while its first two slots point at the
        // fixture's records.
        const u32 a = lct(object, 0), b = lct(object, 1);
        unit_records();
        mem_write32(UNITS_A, a);
        mem_write32(UNITS_B, b);
        mem_write32(object + OBJ_LCTS, UNITS_A);
        mem_write32(object + OBJ_LCTS + 4, UNITS_B);
    }
    // OBJ_LCTS holds pointers to unit records, four bytes apart, and each record's UNITS_LCT holds
    // its LCT; lct() follows both steps.
    static u32 slot(u32 object, u32 i) { return mem_read32(object + OBJ_LCTS + 4 * i); }
    static u32 lct(u32 object, u32 i) { return mem_read32(slot(object, i) + UNITS_LCT); }
    // Log kinds in the order logged, for the tests that compare the positions of calls.
    static std::vector<u32> kinds() {
        std::vector<u32> out;
        for (const Call& c : calls()) out.push_back(c.kind);
        return out;
    }
};

TEST_F(Refresh, ObjectZero) {
    // A null object is refused with DISPLAY_BAD_ARGUMENT before any device call or hook.
    refresh(0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Refresh, TheGamesRefresh) {
    // Flags 0x0008, 5 nodes, not shown; option 0, mode 0, no routine. Not yet
    // linked, so no request is added; the link is made at once and, the
    // object not being shown, the commit ends inside it.
    const u32 object = make(OBJF_LINE_MAP), rb = block(object);
    mem_write16(rb, 0x0004);  // bit 2 set by an earlier option
    refresh(object);
    EXPECT_EQ(D0, 0u);
    // The block's words at offsets 2 and 4 name the two FCTs. The first two log entries are the
    // read-back calls (device function 0x5601) for each.
    const u32 fct_a = mem_read16(rb + 2), fct_b = mem_read16(rb + 4);
    const std::vector<Call> log = calls();
    // Four calls in order: two FCT read-backs, one program build and one extension link.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], (Call{0x5601, fct_a, 134, 4}));
    EXPECT_EQ(log[1], (Call{0x5601, fct_b, 131, 4}));
    const u32 band = mem_read32(object + OBJ_BANDS);
    EXPECT_EQ(log[2].kind, K_BUILD);
    EXPECT_EQ(log[2].a, band);
    EXPECT_EQ(log[2].c, log[2].b + 16) << "two buffers of four words";
    EXPECT_EQ(log[2].d, slot(object, 0));
    EXPECT_EQ(log[2].e, slot(object, 1));
    EXPECT_EQ(log[3], (Call{K_EXT_LINK, rb, VIDEO})) << "the geometry changed the flags word";
    EXPECT_EQ(mem_read16(rb), 0x0008u) << "bit 2 cleared, bit 3 from the geometry";
    EXPECT_EQ(mem_read32(band + BAND_NEXT), 0u) << "one band";
    EXPECT_EQ(mem_read16(band + BAND_LINES), 480u);
    EXPECT_EQ(state(object), 0x03040008u) << "created, bands built, linked; the commit ended";
    // The top completion fired inside the link and ticked the countdown, then the refresh set it
    // back to DATA_COMPLETION_COUNT.
    EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 3u) << "re-armed after the completion ticked it";
    // The object was not linked when this refresh began, so no request was added.
    EXPECT_EQ(mem_read32(object + OBJ_TOP_REQUEST) | mem_read32(object + OBJ_BOTTOM_REQUEST), 0u);

    // The same refresh again: now linked, it adds both requests; nothing
    // changed, so no extension link.
    mem_write32(LOG, 0);
    refresh(object);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(calls_of(K_ADD), (std::vector<Call>{{K_ADD, rb, 478, 0, BOTTOM_DONE, object, 1},
                                                   {K_ADD, rb, 2, 0, TOP_DONE, object, 1}}));
    EXPECT_EQ(mem_read32(object + OBJ_BOTTOM_REQUEST), FIRST_REQUEST);
    // The second answer of hook 0, after the switch moved on by 0x20.
    EXPECT_EQ(mem_read32(object + OBJ_TOP_REQUEST), FIRST_REQUEST + 0x20);
    EXPECT_TRUE(calls_of(K_EXT_LINK).empty());
    EXPECT_EQ(calls_of(K_BUILD).size(), 1u);
    EXPECT_TRUE(calls_of(K_REPLACE).empty()) << "the back end was never started";
}

TEST_F(Refresh, CommitOfTheShownObject) {
    const u32 object = linked_object(), rb = block(object);
    // Making the object current is what "shown" means in these tests. A shown object with a bottom
    // request keeps its commit running past the link.
    mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, object);
    mem_write32(object + OBJ_NOTIFY, NOTIFY);
    mem_write32(object + OBJ_NOTIFY_DATA, 0xDA7A);
    mem_write16(object + OBJ_NOTIFY_MODE, 1);

    // Both requests are added; the link waits for the top one.
    refresh(object);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(state(object) & STATE_HIGH_MASK,
              OBJS_CREATED | OBJS_BANDS_BUILT | OBJS_LINK_PENDING | OBJS_LINKED | OBJS_COMMITTING);
    EXPECT_TRUE(calls_of(K_NOTIFY).empty());

    // The server passes the top: the link, commit pending, the top fired.
    run(TOP_DONE, 0xF7020003, object);
    EXPECT_EQ(state(object) & STATE_HIGH_MASK,
              OBJS_CREATED | OBJS_BANDS_BUILT | OBJS_COMMIT_PENDING | OBJS_TOP_FIRED | OBJS_LINKED | OBJS_COMMITTING);
    // Each completion ticks the countdown once, from the 3 the refresh armed it with.
    EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 2u);
    EXPECT_TRUE(calls_of(K_NOTIFY).empty()) << "the bottom request ends the commit";

    // The bottom: the notification, and the commit is over.
    run(BOTTOM_DONE, 0xF70201DF, object);
    EXPECT_EQ(calls_of(K_NOTIFY), (std::vector<Call>{{K_NOTIFY, REFRESHED, 0xDA7A}}));
    EXPECT_EQ(mem_read32(object + OBJ_NOTIFY), 0u);
    EXPECT_EQ(state(object) & STATE_HIGH_MASK, OBJS_CREATED | OBJS_BANDS_BUILT | OBJS_LINKED);
    EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 1u);

    // Later passes only tick; the tick that finds 0 cancels top, then bottom.
    run(BOTTOM_DONE, 0xF70201DF, object);
    EXPECT_TRUE(calls_of(K_CANCEL).empty());
    run(TOP_DONE, 0xF7020003, object);
    // The top request (the second id) is cancelled before the bottom one, and both slots are then
    // cleared.
    EXPECT_EQ(calls_of(K_CANCEL), (std::vector<Call>{{K_CANCEL, rb, FIRST_REQUEST + 0x20},
                                                      {K_CANCEL, rb, FIRST_REQUEST}}));
    EXPECT_EQ(mem_read32(object + OBJ_TOP_REQUEST) | mem_read32(object + OBJ_BOTTOM_REQUEST), 0u);
    EXPECT_EQ(calls_of(K_NOTIFY).size(), 1u);

    // The next refresh asks for fresh requests.
    mem_write32(LOG, 0);
    refresh(object);
    EXPECT_EQ(calls_of(K_ADD).size(), 2u);
    // The switch kept moving on, so the new bottom request is the third id handed out,
    // FIRST_REQUEST + 0x40.
    EXPECT_EQ(mem_read32(object + OBJ_BOTTOM_REQUEST), FIRST_REQUEST + 0x40);
}

TEST_F(Refresh, LinkNowOrDefer) {
    struct Case {
        const char* what;
        bool shown, bottom, top_fired;
        u32 state;  // the state bits afterwards, besides created, bands built and linked
    } cases[] = {
        {"not shown: linked, the commit ends at once", false, true, false, 0},
        {"shown with both requests: deferred", true, true, false,
         OBJS_LINK_PENDING | OBJS_COMMITTING | OBJS_CHANGED},
        {"shown, the top fired since the last commit: linked now", true, true, true,
         OBJS_TOP_FIRED | OBJS_COMMIT_PENDING | OBJS_COMMITTING},
        {"shown without a bottom request: linked, ends at once", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = linked_object();
        // With hook 0 cleared no request is added, so the slots hold exactly what the case writes
        // below.
        set_hook(0, 0);
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, c.shown ? object : 0);
        mem_write32(object + OBJ_TOP_REQUEST, FIRST_REQUEST);
        mem_write32(object + OBJ_BOTTOM_REQUEST, c.bottom ? FIRST_REQUEST + 0x20 : 0);
        if (c.top_fired) mem_write32(object + OBJ_STATE, state(object) | OBJS_TOP_FIRED);
        // Mode 2 differs from the object's mode 0, so each link step makes one extension call. A
        // deferred link makes none and leaves OBJS_CHANGED set for later.
        refresh(object, 0, 2);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(state(object) & STATE_HIGH_MASK, OBJS_CREATED | OBJS_BANDS_BUILT | OBJS_LINKED | c.state);
        EXPECT_EQ(calls_of(K_EXT_LINK).size(), c.state & OBJS_LINK_PENDING ? 0u : 1u)
            << "the new mode is passed on by the link";
        // Restored so that the next case's linked_object() can add requests.
        set_hook(0, HOOK_ADD);
    }
}

TEST_F(Refresh, BusyWaitSleepsAtMostEightTimes) {
    struct Case {
        // clears_at 0 means no sleep ever clears the bits, so the wait gives up after eight
        // sleeps.
        u32 busy, clears_at, sleeps;
    } cases[] = {
        {0, 0, 0},
        {OBJS_LINK_PENDING, 3, 3},
        {OBJS_COMMIT_PENDING | OBJS_LINK_PENDING, 1, 1},
        {OBJS_COMMIT_PENDING, 8, 8},
        {OBJS_COMMIT_PENDING, 0, 8},
        {OBJS_LINK_PENDING, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.busy << " cleared at sleep " << c.clears_at);
        const u32 object = make(OBJF_LINE_MAP);
        // Busy bits are ORed into a fresh object's state so the refresh meets them before anything
        // else.
        mem_write32(object + OBJ_STATE, state(object) | c.busy);
        mem_write32(S_SLEEP_OBJECT, object);
        mem_write32(S_SLEEP_CLEARS, c.clears_at);
        mem_write32(S_SLEEPS, 0);
        // Whether the bits clear at sleep 3 or never, the refresh carries on and builds once. Each
        // sleep asks for 2 ticks.
        refresh(object);
        EXPECT_EQ(D0, 0u) << "the refresh goes on";
        EXPECT_EQ(calls_of(K_SLEEP), std::vector<Call>(c.sleeps, Call{K_SLEEP, 2}));
        EXPECT_EQ(calls_of(K_BUILD).size(), 1u);
        const std::vector<u32> k = kinds();
        // Each of the first c.sleeps log entries must be a sleep, so no other call comes before
        // the wait ends.
        EXPECT_EQ(std::count(k.begin(), k.begin() + c.sleeps, K_SLEEP), c.sleeps) << "the sleeps come first";
    }
}

TEST_F(Refresh, Requests) {
    struct Case {
        const char* what;
        u32 flags;
        bool linked, hook_0;
        u32 bottom_before;
        u32 answer;
        std::vector<Call> adds;  // line, routine of each hook-0 call
    } cases[] = {
        {"linked: bottom at end - 2, top at first + 2", OBJF_LINE_MAP, true, true, 0, FIRST_REQUEST,
         {{478, BOTTOM_DONE}, {2, TOP_DONE}}},
        {"not linked: none", OBJF_LINE_MAP, false, true, 0, FIRST_REQUEST, {}},
        {"no hook 0: none", OBJF_LINE_MAP, true, false, 0, FIRST_REQUEST, {}},
        {"a bottom request already there: the top only", OBJF_LINE_MAP, true, true, 0x263000, FIRST_REQUEST,
         {{2, TOP_DONE}}},
        {"four-line object: no bottom request", OBJF_LINE_MAP | OBJF_FOUR_LINES, true, true, 0, FIRST_REQUEST,
         {{2, TOP_DONE}}},
        {"reserved top band: top at the second band's first line + 2", OBJF_LINE_MAP | OBJF_TOP_BAND, true, true,
         0, FIRST_REQUEST, {{478, BOTTOM_DONE}, {6, TOP_DONE}}},
        {"hook 0 answers 0: the slots stay 0", OBJF_LINE_MAP, true, true, 0, 0,
         {{478, BOTTOM_DONE}, {2, TOP_DONE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = make(c.flags);
        // A four-line object's chaining marks rows through the fixture's records, so they are set
        // up before the first refresh.
        if (c.flags & OBJF_FOUR_LINES) unit_records_for(object);
        if (c.linked) {
            refresh(object);  // builds the bands and links
            // Set up again after the linking refresh, so the refresh under test finds every row
            // free.
            if (c.flags & OBJF_FOUR_LINES) unit_records_for(object);
            mem_write32(LOG, 0);
        }
        set_hook(0, c.hook_0 ? HOOK_ADD : 0);
        // A non-zero bottom slot stops the refresh from adding a bottom request, as the "already
        // there" case shows.
        mem_write32(object + OBJ_BOTTOM_REQUEST, c.bottom_before);
        mem_write32(S_NEXT_REQUEST, c.answer);
        // A count of 5 shows the countdown is re-armed from this value on every refresh, including
        // the cases that add nothing.
        mem_write8(A6 + DATA_COMPLETION_COUNT, 5);
        refresh(object);
        EXPECT_EQ(D0, 0u);
        std::vector<Call> adds;
        for (const Call& a : calls_of(K_ADD)) {
            EXPECT_EQ(a.a, block(object));
            EXPECT_EQ(a.c, 0u) << "plane, reload and firings 0";
            EXPECT_EQ(a.e, object);
            EXPECT_EQ(a.f, 1u) << "mode 1";
            adds.push_back({a.b, a.d});
        }
        EXPECT_EQ(adds, c.adds);
        // With two adds the top request is the second answer, answer + 0x20; with one add it is
        // the first. When hook 0 answers 0 both slots stay 0.
        const bool top = !c.adds.empty() && c.answer;
        EXPECT_EQ(mem_read32(object + OBJ_TOP_REQUEST), top ? c.answer + 0x20 * (c.adds.size() - 1) : 0);
        // A preset bottom slot is left as written, so it is checked only when it started empty.
        if (!c.bottom_before) {
            EXPECT_EQ(mem_read32(object + OBJ_BOTTOM_REQUEST), c.adds.size() == 2 && c.answer ? c.answer : 0);
        }
        EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 5u);
        set_hook(0, HOOK_ADD);
    }
}

TEST_F(Refresh, PlaneListUpdateRefuses) {
    const u32 object = linked_object(), rb = block(object);
    const u16 word = mem_read16(rb);
    // With the plane list busy and option 1, the refresh fails with 0x2B28 after the requests are
    // added. The countdown is still re-armed from 0 to 3 and the commit bit is cleared.
    mem_write32(object + OBJ_STATE, state(object) | OBJS_PLANES_BUSY);
    mem_write8(object + OBJ_COUNTDOWN, 0);
    refresh(object, 1, 2);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x2B28u);
    EXPECT_EQ(calls_of(K_ADD).size(), 2u) << "the requests come first";
    EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 3u);
    EXPECT_EQ(state(object) & OBJS_COMMITTING, 0u);
    // Neither the geometry nor the option touched the flags word, and no program was built.
    EXPECT_EQ(mem_read16(rb), word) << "no geometry, no option bit";
    EXPECT_TRUE(calls_of(K_BUILD).empty());
}

TEST_F(Refresh, ChangesReachTheExtensionOnce) {
    struct Step {
        u32 option, mode;
        bool changed;
        // Bit 3 comes from the geometry and bit 2 from a non-zero option. Option 7 after option 1
        // leaves the word and the extension untouched.
        u16 word;  // the request block's flags word afterwards
    } steps[] = {
        {0, 0, true, 0x0008},         // the geometry sets bit 3
        {0, 0, false, 0x0008},
        {0, 2, true, 0x0008},         // a new mode
        {0, 2, false, 0x0008},
        {1, 2, true, 0x000C},         // the option sets bit 2
        {7, 2, false, 0x000C},
        {0, 2, true, 0x0008},
        {0, 0x10002, true, 0x0008},   // +90 keeps 2, which differs from the whole mode
        {0, 0x10002, true, 0x0008},
    };
    // One object for every step, so each step's change is judged against the state the step before
    // it left.
    const u32 object = make(OBJF_LINE_MAP), rb = block(object);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "option " << s.option << " mode " << std::hex << s.mode);
        mem_write32(LOG, 0);
        refresh(object, s.option, s.mode);
        EXPECT_EQ(D0, 0u);
        // The extension is called only on a step where the flags word or the mode changed.
        EXPECT_EQ(calls_of(K_EXT_LINK), only_if(s.changed, {K_EXT_LINK, rb, VIDEO}));
        EXPECT_EQ(mem_read16(rb), s.word);
        // Only the low half of the mode is stored. So 0x10002 stores 2, yet it differs from the
        // whole new mode each time and counts as a change on every step.
        EXPECT_EQ(mem_read16(object + OBJ_MODE), s.mode & 0xFFFF);
        // The changed bit is cleared once the link has passed the change on.
        EXPECT_EQ(state(object) & OBJS_CHANGED, 0u);
    }
}

TEST_F(Refresh, FourLctsAlternatePairs) {
    struct Case {
        const char* what;
        bool pair_1;
        // The first refresh builds into pair 1, and the pairs then alternate. If pair 1's second
        // slot is missing, pair 0 is used every time.
        std::vector<u32> pairs;  // the pair built into by successive refreshes
    } cases[] = {
        {"both pairs", true, {1, 0, 1, 0}},
        {"pair 1 missing", false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = make(OBJF_LINE_MAP | OBJF_FOUR_LCTS), rb = block(object);
        // Zeroes slot 3, the second LCT of pair 1.
        if (!c.pair_1) mem_write32(object + OBJ_LCTS + 12, 0);
        for (u32 pair : c.pairs) {
            mem_write32(LOG, 0);
            refresh(object);
            EXPECT_EQ(D0, 0u);
            const std::vector<Call> builds = calls_of(K_BUILD);
            ASSERT_EQ(builds.size(), 1u);
            // The builder receives the pair's two unit records as its fourth and fifth logged
            // fields.
            EXPECT_EQ(builds[0].d, slot(object, 2 * pair));
            EXPECT_EQ(builds[0].e, slot(object, 2 * pair + 1));
            // The link puts both FCTs on line 0 of that pair.
            EXPECT_EQ(calls_of(0x560C), (std::vector<Call>{{0x560C, mem_read16(rb + 2), lct(object, 2 * pair), 0},
                                                            {0x560C, mem_read16(rb + 4), lct(object, 2 * pair + 1), 0}}));
        }
    }
}

TEST_F(Refresh, ReservedTopBand) {
    const u32 object = make(OBJF_LINE_MAP | OBJF_TOP_BAND);
    refresh(object);
    EXPECT_EQ(D0, 0u);
    const u32 top = mem_read32(object + OBJ_BANDS), second = mem_read32(top + BAND_NEXT);
    EXPECT_EQ(mem_read32(top + BAND_UNITS_A), slot(object, 0));
    EXPECT_EQ(mem_read32(top + BAND_UNITS_B), slot(object, 1));
    EXPECT_EQ(mem_read16(top + BAND_LCT_LINE_A) | mem_read16(top + BAND_LCT_LINE_B), 0u);
    const std::vector<Call> builds = calls_of(K_BUILD);
    ASSERT_EQ(builds.size(), 1u) << "the top band gets no program";
    EXPECT_EQ(builds[0].a, second);
    EXPECT_EQ(builds[0].f, 4u);
    // Each LCT's row below the top band links on to the second band's row.
    std::vector<Call> link;
    for (const Call& k : calls())
        if (k.kind == 0x560D || k.kind == 0x560C) link.push_back(k);
    // Device function 0x560D links row 2 of each LCT to row 4 of the same LCT, the second band's
    // first line.
    EXPECT_EQ(link, (std::vector<Call>{{0x560D, lct(object, 0), 2, lct(object, 0), 4},
                                       {0x560D, lct(object, 1), 2, lct(object, 1), 4}}));
}

TEST_F(Refresh, RebuildFillAndReplace) {
    struct Case {
        const char* what;
        u32 flags;
        bool linked, started;
        bool rebuilt;
        u32 nop_fills, replaces;
    } cases[] = {
        {"first refresh of a started block: hook 4", OBJF_LINE_MAP, false, true, true, 0, 1},
        {"first refresh, back end never started", OBJF_LINE_MAP, false, false, true, 0, 0},
        {"linked: no rebuild, no hook 4", OBJF_LINE_MAP, true, true, false, 0, 0},
        {"flag 0x80: rebuild, fill both LCTs, hook 4", OBJF_LINE_MAP | OBJF_REBUILD, true, true, true, 2, 1},
        {"four LCTs: hook 4", OBJF_LINE_MAP | OBJF_FOUR_LCTS, true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = c.linked ? linked_object(c.flags) : make(c.flags), rb = block(object);
        const u32 band = mem_read32(object + OBJ_BANDS);
        // A line count of 77 marks the band, so a rebuild shows as 480 again.
        if (band) mem_write16(band + BAND_LINES, 77);  // a rebuild puts it right
        // A non-zero trigger word marks the back end as started, which is what calls hook 4 after
        // the programs.
        mem_write32(rb + RB_TRIGGERS, c.started ? 0x263000 : 0);
        refresh(object);
        EXPECT_EQ(D0, 0u);
        const u32 now = mem_read32(object + OBJ_BANDS);
        EXPECT_EQ(mem_read16(now + BAND_LINES), c.rebuilt ? 480u : 77u);
        std::vector<u32> filled;  // the LCTs filled with NOPs, whole: from line 0, column 0
        for (const Call& f : calls_of(K_NOP_FILL)) {
            EXPECT_EQ(f.b, 0u);
            filled.push_back(f.a);
        }
        ASSERT_EQ(filled.size(), c.nop_fills);
        // The pair that was filled: pair 1 (slots 2 and 3) only for a four-LCT object whose state
        // has OBJS_PAIR_1.
        const u32 pair = (state(object) & OBJS_PAIR_1) && (c.flags & OBJF_FOUR_LCTS) ? 2 : 0;
        if (c.nop_fills) {
            EXPECT_EQ(filled, (std::vector<u32>{lct(object, pair), lct(object, pair + 1)}));
        }
        EXPECT_EQ(calls_of(K_REPLACE), std::vector<Call>(c.replaces, Call{K_REPLACE, rb}));
        // The order: fills, programs, hook 4.
        const std::vector<u32> k = kinds();
        // The position of the first call of a kind, or the log's length if there is none. The
        // order checks run only when both kinds are expected.
        const auto at = [&](u32 kind) { return std::find(k.begin(), k.end(), kind) - k.begin(); };
        if (c.nop_fills) {
            EXPECT_LT(at(K_NOP_FILL), at(K_BUILD));
        }
        if (c.replaces) {
            EXPECT_LT(at(K_BUILD), at(K_REPLACE));
        }
    }
}

TEST_F(Refresh, FourLineObjectChainsItsLastRows) {
    const u32 object = make(OBJF_LINE_MAP | OBJF_FOUR_LINES);
    unit_records_for(object);
    refresh(object);
    EXPECT_EQ(D0, 0u);
    // Row 2 of each LCT is chained to row 2 of the same LCT.
    EXPECT_EQ(calls_of(0x560D), (std::vector<Call>{{0x560D, lct(object, 0), 2, lct(object, 0), 2},
                                                    {0x560D, lct(object, 1), 2, lct(object, 1), 2}}));
    // Plane B's rows start 512 bytes after plane A's in TAKEN, and row 2 is marked in both.
    EXPECT_EQ(mem_read8(TAKEN + 2), CELL_BIT) << "plane A's row 2";
    EXPECT_EQ(mem_read8(TAKEN + 512 + 2), CELL_BIT) << "plane B's row 2";
}

TEST_F(Refresh, FailuresEndTheCommit) {
    struct Case {
        const char* what;
        u32 flags;
        u32 errno_after;
        // Set for a failure after the geometry. By then the bands were built and OBJS_CHANGED was
        // set, but no link was reached.
        bool past_geometry;  // the bands were rebuilt and the new flags word marked the object changed
        u32 failing_dc = 0xFF;  // the SS_DC function the device refuses at its first call
    } cases[] = {
        {"geometry: no request block", OBJF_LINE_MAP, 0x2B07, false},
        {"band rebuild: no free node", OBJF_LINE_MAP, 0x2B00, true},
        {"FCT read-back", OBJF_LINE_MAP, 188, true, 1},
        {"NOP fill", OBJF_LINE_MAP | OBJF_REBUILD, 188, true, 16},
        {"four-line chaining", OBJF_LINE_MAP | OBJF_FOUR_LINES, 188, true, 13},
        {"program builder", OBJF_LINE_MAP, 0x2B11, true},
        {"hook 4", OBJF_LINE_MAP, 0x3705, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = make(c.flags);
        // Counters and switches are reset for each case, so only the step the case names fails.
        mem_write32(S_BUILDS, 0);
        mem_write32(S_BUILD_FAIL, c.errno_after == 0x2B11 ? 1 : 0);
        mem_write32(S_REPLACE_FAIL, c.errno_after == 0x3705);
        mem_write32(block(object) + RB_TRIGGERS, c.errno_after == 0x3705 ? 0x263000 : 0);
        // Clears any earlier device refusal and restarts the count of device calls.
        fail_dc(0xFF, 0);
        mem_write32(S_DC_COUNT, 0);
        // With no request block the geometry step fails with 0x2B07, before the bands are touched.
        if (c.errno_after == 0x2B07) mem_write32(object + OBJ_BLOCK, 0);
        if (c.errno_after == 0x2B00) mem_write32(object + OBJ_FREE_BANDS, 0);
        // The named device function is refused at its first call; 188 is the errno those cases
        // expect.
        if (c.failing_dc != 0xFF) fail_dc(c.failing_dc, 1);
        refresh(object);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno(), c.errno_after);
        EXPECT_EQ(state(object) & STATE_HIGH_MASK,
                  OBJS_CREATED | (c.past_geometry ? OBJS_BANDS_BUILT | OBJS_CHANGED : 0))
            << "commit running cleared, not linked";
        EXPECT_TRUE(calls_of(K_EXT_LINK).empty());
    }
}

TEST_F(Refresh, RoutineAndOptionalHook) {
    struct Case {
        bool hook_7, hooks_on;
        // Hook 7 is called only when its slot is set and OBJ_HOOKS_ON is non-zero. The routine is
        // called in all three cases.
        bool called;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hook_7 << c.hooks_on);
        const u32 object = make(OBJF_LINE_MAP);
        set_hook(7, c.hook_7 ? HOOK_REFRESH : 0);
        mem_write32(object + OBJ_HOOKS_ON, c.hooks_on);
        refresh(object, 0, 2, ROUTINE, 0x1234);
        EXPECT_EQ(D0, 0u);
        // The logged fields are the object, D1 = 40 and a stack argument of 520, compared as
        // given.
        EXPECT_EQ(calls_of(K_REFRESH_HOOK), only_if(c.called, {K_REFRESH_HOOK, object, 40, 520}));
        // The routine gets the message block {object, 0, 0, 0, value}, before the link.
        EXPECT_EQ(calls_of(K_ROUTINE),
                  (std::vector<Call>{{K_ROUTINE, REFRESHED, A6 + DATA_DISPLAY_MESSAGE, object, 0, 0x1234}}));
        const std::vector<u32> k = kinds();
        // The routine runs before the extension link in the log.
        EXPECT_LT(std::find(k.begin(), k.end(), K_ROUTINE), std::find(k.begin(), k.end(), K_EXT_LINK));
    }
}

// ---------------------------------------------------------------------------
// The link, the completions and the release step on their own
// ---------------------------------------------------------------------------

TEST_F(Refresh, LinkEndsTheCommitUnlessShownWithABottomRequest) {
    struct Case {
        bool shown, bottom, ends;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " bottom " << c.bottom);
        const u32 object = linked_object();
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, c.shown ? object : 0);
        mem_write32(object + OBJ_BOTTOM_REQUEST, c.bottom ? FIRST_REQUEST : 0);
        mem_write32(object + OBJ_NOTIFY, NOTIFY);
        mem_write16(object + OBJ_NOTIFY_MODE, 1);
        mem_write32(object + OBJ_STATE, state(object) | OBJS_COMMITTING | OBJS_CHANGED);
        // Runs the link step directly on a linked object with a commit running and a change
        // pending.
        run(LINK, REFRESHED, object);
        EXPECT_TRUE(calls_of(0x560C).empty() && calls_of(0x560D).empty()) << "two LCTs, no top band";
        EXPECT_EQ(calls_of(K_EXT_LINK).size(), 1u);
        // When the link ends the commit, the notification is sent at once. Otherwise the commit
        // stays pending for the bottom completion.
        EXPECT_EQ(calls_of(K_NOTIFY).size(), c.ends ? 1u : 0u);
        EXPECT_EQ(state(object) & STATE_HIGH_MASK,
                  OBJS_CREATED | OBJS_BANDS_BUILT | OBJS_LINKED |
                      (c.ends ? 0 : OBJS_COMMIT_PENDING | OBJS_COMMITTING));
    }
}

TEST_F(Refresh, Completions) {
    struct Case {
        const char* what;
        // before is ORed into a fresh object's state, and after is what the state holds apart from
        // created and, when linked, OBJS_LINKED.
        u32 routine, before, after;
        bool notified, linked;
    } cases[] = {
        {"top, link pending: links", TOP_DONE, OBJS_LINK_PENDING | OBJS_COMMITTING,
         OBJS_TOP_FIRED | OBJS_COMMIT_PENDING | OBJS_COMMITTING, false, true},
        {"top, nothing pending", TOP_DONE, 0, OBJS_TOP_FIRED, false, false},
        {"bottom, commit pending: notifies, ends the commit", BOTTOM_DONE,
         OBJS_COMMIT_PENDING | OBJS_COMMITTING | OBJS_TOP_FIRED, 0, true, false},
        {"bottom, no commit pending: the top bit only", BOTTOM_DONE, OBJS_COMMITTING | OBJS_TOP_FIRED,
         OBJS_COMMITTING, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 object = make(OBJF_LINE_MAP);
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, object);
        // A shown object with a bottom request and a notification armed in mode 1, so the bottom
        // completion can end a pending commit.
        mem_write32(object + OBJ_BOTTOM_REQUEST, FIRST_REQUEST);
        mem_write32(object + OBJ_NOTIFY, NOTIFY);
        mem_write32(object + OBJ_NOTIFY_DATA, 0x77);
        mem_write16(object + OBJ_NOTIFY_MODE, 1);
        // A countdown of 4 shows one tick per completion, whatever the case.
        mem_write8(object + OBJ_COUNTDOWN, 4);
        mem_write32(object + OBJ_STATE, state(object) | c.before);
        run(c.routine, 0xF7020011, object);
        EXPECT_EQ(state(object) & STATE_HIGH_MASK, OBJS_CREATED | c.after | (c.linked ? OBJS_LINKED : 0));
        EXPECT_EQ(calls_of(K_NOTIFY), only_if(c.notified, {K_NOTIFY, REFRESHED, 0x77}));
        // Sending the notification clears the object's notification routine, so it is sent once
        // per commit.
        EXPECT_EQ(mem_read32(object + OBJ_NOTIFY), c.notified ? 0u : NOTIFY);
        EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), 3u) << "one tick";
    }
}

TEST_F(Refresh, ReleaseStep) {
    struct Case {
        // The countdown is ticked down as a byte, so 0 wraps to 0xFF and 0xFF goes to 0xFE without
        // cancelling.
        u8 countdown;
        bool hook_1;
        u32 top, bottom;
        std::vector<u32> cancelled;
    } cases[] = {
        {3, true, FIRST_REQUEST, FIRST_REQUEST + 0x20, {}},
        {0, true, FIRST_REQUEST, FIRST_REQUEST + 0x20, {FIRST_REQUEST, FIRST_REQUEST + 0x20}},
        {0, true, 0, FIRST_REQUEST + 0x20, {FIRST_REQUEST + 0x20}},
        {0, false, FIRST_REQUEST, FIRST_REQUEST + 0x20, {}},
        {0xFF, true, FIRST_REQUEST, FIRST_REQUEST + 0x20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.countdown} << " hook 1 " << c.hook_1 << " top " << c.top);
        const u32 object = make(OBJF_LINE_MAP);
        set_hook(1, c.hook_1 ? HOOK_CANCEL : 0);
        mem_write8(object + OBJ_COUNTDOWN, c.countdown);
        mem_write32(object + OBJ_TOP_REQUEST, c.top);
        mem_write32(object + OBJ_BOTTOM_REQUEST, c.bottom);
        run(RELEASE, object, 0);
        // The cast makes the expected value wrap the same way, so 0 expects 0xFF.
        EXPECT_EQ(mem_read8(object + OBJ_COUNTDOWN), static_cast<u8>(c.countdown - 1));
        std::vector<u32> cancelled;
        for (const Call& k : calls_of(K_CANCEL)) {
            EXPECT_EQ(k.a, block(object));
            cancelled.push_back(k.b);
        }
        EXPECT_EQ(cancelled, c.cancelled);
        // Without hook 1 nothing is cancelled and both slots keep their ids, even at 0.
        const bool cleared = c.countdown == 0 && c.hook_1;
        EXPECT_EQ(mem_read32(object + OBJ_TOP_REQUEST), cleared ? 0 : c.top);
        EXPECT_EQ(mem_read32(object + OBJ_BOTTOM_REQUEST), cleared ? 0 : c.bottom);
    }
}

}  // namespace
}  // namespace display_lib
