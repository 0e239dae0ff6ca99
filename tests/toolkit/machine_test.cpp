// The toolkit's queue, run loop, shutdown and csd lookups as the game runs
// them: a main module whose entry is a hand-written guest program, started
// by the real kernel as process 1 and run by the real scheduler (a stand-in
// timer moves the deadline), on the translated C library and bindings.
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "guest/main_data_area.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/events.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_timer.h"
#include "tests/guest/library_data.h"
#include "tests/os9/os9_fixture.h"
#include "tests/toolkit/toolkit_doubles.h"

namespace {

// Guest memory the test programs and the test share.
constexpr u32 SCRIPT = 0x0B0000;      // what the init routine does (see func_120040)
constexpr u32 LOG = 0x0B1000;         // the routines' notes (see note())
constexpr u32 NAMES = 0x0B3000;       // texts
constexpr u32 GAME_A6_AT = 0x0B3F00;  // the game's A6, for the second process
constexpr u32 CHILD_MODULE = 0x0B4000;
constexpr u32 RACE_RING = 0x0B6000;
constexpr u32 RACE_POSTS = 40;  // messages each process posts in the race

constexpr u32 RUN = 0x11B3DA, SHUTDOWN = 0x11B900, POST_TAIL = 0x11B7B8, TAIL_WRITER = 0x11B826;
constexpr u32 CREATE_EVENT = 0x11B4AC, BY_TYPE = 0x11BF3C, BY_NAME = 0x11BFB2;

// A routine's note: who, D0, D1, the ring's count, the queue event's value,
// whether a message is parked.
struct Note {
    char who;
    u32 d0, d1;
    s32 count, event;
    bool parked;
};

u32 game_a6() { return mem_read32(GAME_A6_AT); }

void note(char who) {
    const u32 n = mem_read32(LOG);
    const u32 at = LOG + 4 + 24 * n;
    const u32 q = game_a6() + DATA_APP_QUEUE;
    const Os9Event* e = os9_event_by_id(mem_read32(game_a6() + DATA_QUEUE_EVENT_ID));
    mem_write32(at, static_cast<u8>(who));
    mem_write32(at + 4, D0);
    mem_write32(at + 8, D1);
    mem_write32(at + 12, mem_read32(q + QUEUE_COUNT));
    mem_write32(at + 16, e ? static_cast<u32>(e->value) : 0xDEAD);
    mem_write32(at + 20, mem_read32(game_a6() + DATA_QUEUE_PENDING + MESSAGE_ROUTINE) != 0);
    mem_write32(LOG, n + 1);
}

// A system call from inside a test routine, without disturbing the guest's
// registers: D0, D1, D2 and A0 in, D0 out (or -1 with the carry).
u32 kernel_call(u16 code, u32 d0, u32 d1, u32 d2, u32 a0) {
    const GuestCpu saved = g_cpu;
    D0 = d0;
    D1 = d1;
    D2 = d2;
    D3 = 1;
    A0 = a0;
    os9_syscall(code, 0);
    const u32 result = g_cpu.c ? 0xFFFFFFFF : D0;
    const s64 time = g_cpu.time;
    g_cpu = saved;
    g_cpu.time = time;
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// The test programs
// ---------------------------------------------------------------------------

// Message routines: note and return; the level routine; the handlers.
GUEST_TEST_FN(func_120100, 0x120100)
#define FUNC_120100_BLOCKS(ENTRY, BLOCK) ENTRY(0x120100, 2)
GUEST_FUNCTION(func_120100, FUNC_120100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120100_BLOCKS);
AT(0x120100)
    note('n');
    RTS();
}
GUEST_TEST_FN(func_120110, 0x120110)
#define FUNC_120110_BLOCKS(ENTRY, BLOCK) ENTRY(0x120110, 2)
GUEST_FUNCTION(func_120110, FUNC_120110_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120110_BLOCKS);
AT(0x120110)
    note('l');
    RTS();
}
GUEST_TEST_FN(func_120118, 0x120118)
#define FUNC_120118_BLOCKS(ENTRY, BLOCK) ENTRY(0x120118, 2)
GUEST_FUNCTION(func_120118, FUNC_120118_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120118_BLOCKS);
AT(0x120118)
    note('h');
    RTS();
}

// The end: note, leave 0x0007 in every stack word below (what the shutdown's
// Ev$Info record will hold where it is not written), shut down with 0.
GUEST_TEST_FN(func_120120, 0x120120)
#define FUNC_120120_BLOCKS(ENTRY, BLOCK) ENTRY(0x120120, 3) ENTRY(0x120126, 1)
GUEST_FUNCTION(func_120120, FUNC_120120_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120120_BLOCKS);
AT(0x120120)
    note('e');
    for (u32 at = A7 - 256; at < A7; at += 2) mem_write16(at, 7);
    D0 = 0;
    CALL(func_11b900, 0x120126);
AT(0x120126)
    RTS();
}

// Three more posts: {0xB1, note}, {0xB2, note}, {0xB3, the end}.
GUEST_TEST_FN(func_120140, 0x120140)
#define FUNC_120140_BLOCKS(ENTRY, BLOCK) ENTRY(0x120140, 4) ENTRY(0x12014A, 4) ENTRY(0x120154, 4) ENTRY(0x12015E, 2)
GUEST_FUNCTION(func_120140, FUNC_120140_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120140_BLOCKS);
AT(0x120140)
    note('m');
    push32(1);
    D0 = 0xB1;
    D1 = 0x120100;
    CALL(func_11b7b8, 0x12014A);
AT(0x12014A)
    mem_write32(A7, 2);
    D0 = 0xB2;
    D1 = 0x120100;
    CALL(func_11b7b8, 0x120154);
AT(0x120154)
    mem_write32(A7, 3);
    D0 = 0xB3;
    D1 = 0x120120;
    CALL(func_11b7b8, 0x12015E);
AT(0x12015E)
    A7 += 4;
    RTS();
}

// The init routine: notes, then works through the script at SCRIPT: +0
// count, +4 its result, +8 errno for a negative result, from +16 entries
// {method, code, routine, data}: 0 tail post, 1 head post, 2 deliver (mode
// 0), 3 store `data` at address `routine`, 4 create an event named at
// `routine` and link it `data` more times. D7 = entries left, A3 = entry.
GUEST_TEST_FN(func_120040, 0x120040)
#define FUNC_120040_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120040, 4) ENTRY(0x120044, 3) ENTRY(0x12004A, 1) BLOCK(0x12004E, 3) ENTRY(0x120056, 1) \
    BLOCK(0x12005A, 4) ENTRY(0x120068, 1) BLOCK(0x12006C, 2) BLOCK(0x120070, 1) BLOCK(0x120074, 4)
GUEST_FUNCTION(func_120040, FUNC_120040_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120040_BLOCKS);
AT(0x120040)
    note('i');
    movem_push_l(A7, reglist("d7/a3"));
    A3 = SCRIPT + 16;
    D7 = mem_read32(SCRIPT);
    GOTO(0x120070);
AT(0x120044)
    if (mem_read32(A3) == 3) {
        mem_write32(mem_read32(A3 + 8), mem_read32(A3 + 12));
        GOTO(0x12006C);
    }
    if (mem_read32(A3) == 4) {
        kernel_call(0x53, 0, 2, 0, mem_read32(A3 + 8));  // Ev$Creat
        for (u32 i = 0; i < mem_read32(A3 + 12); i++) kernel_call(0x53, 0, 0, 0, mem_read32(A3 + 8));  // Ev$Link
        GOTO(0x12006C);
    }
    if (mem_read32(A3) != 0) GOTO(0x12004E);
    push32(mem_read32(A3 + 12));
    D0 = mem_read32(A3 + 4);
    D1 = mem_read32(A3 + 8);
    CALL(func_11b7b8, 0x12004A);
AT(0x12004A)
    A7 += 4;
    GOTO(0x12006C);
AT(0x12004E)
    if (mem_read32(A3) != 1) GOTO(0x12005A);
    push32(mem_read32(A3 + 12));
    D0 = mem_read32(A3 + 4);
    D1 = mem_read32(A3 + 8);
    CALL(func_11b748, 0x120056);
AT(0x120056)
    A7 += 4;
    GOTO(0x12006C);
AT(0x12005A)
    push32(0);
    push32(mem_read32(A3 + 12));
    D0 = mem_read32(A3 + 4);
    D1 = mem_read32(A3 + 8);
    CALL(func_11b6a4, 0x120068);
AT(0x120068)
    A7 += 8;
AT(0x12006C)
    A3 += 16;
    D7 -= 1;
AT(0x120070)
    test_l(D7);
    if (cc_ne()) LOOP(0x120044);
AT(0x120074)
    D0 = mem_read32(SCRIPT + 4);
    guest_set_errno(mem_read32(SCRIPT + 8));
    movem_pop_l(A7, reglist("d7/a3"));
    RTS();
}

// The game's main program: run(init, 0x11, 0x22); when that returns, F$Exit
// with 0xEE.
GUEST_TEST_FN(func_120000, 0x120000)
#define FUNC_120000_BLOCKS(ENTRY, BLOCK) ENTRY(0x120000, 5) ENTRY(0x12000C, 2) ENTRY(0x120010, 1)
GUEST_FUNCTION(func_120000, FUNC_120000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120000_BLOCKS);
AT(0x120000)
    mem_write32(GAME_A6_AT, A6);
    push32(0x22);
    D0 = 0x120040;
    D1 = 0x11;
    CALL(func_11b3da, 0x12000C);
AT(0x12000C)
    D1 = 0xEE;
    TRAP0(0x06, 0x120010);
AT(0x120010)
    RTS();
}

// The race: the game process creates the queue event, forks "racer" and
// posts RACE_POSTS messages {0xA0000000 + n, note, n} with the tail post
// while the child posts {0xC0000000 + n, note, n} through the tail writer,
// as the display server does: only after finding QUEUE_BUSY clear. Then it
// waits for the child and exits with 0. D7 counts down.
GUEST_TEST_FN(func_120080, 0x120080)
#define FUNC_120080_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120080, 2) ENTRY(0x120084, 5) ENTRY(0x120088, 1) ENTRY(0x12008C, 4) ENTRY(0x120094, 3) \
    BLOCK(0x12009A, 1) ENTRY(0x12009E, 2) ENTRY(0x1200A2, 1)
GUEST_FUNCTION(func_120080, FUNC_120080_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120080_BLOCKS);
AT(0x120080)
    mem_write32(GAME_A6_AT, A6);
    CALL(func_11b4ac, 0x120084);
AT(0x120084)
    A0 = NAMES;  // "racer"
    D0 = D1 = D2 = D3 = 0;
    TRAP0(0x03, 0x120088);  // F$Fork
AT(0x120088)
    D7 = RACE_POSTS;
AT(0x12008C)
    push32(D7);
    D0 = 0xA0000000 + D7;
    D1 = 0x120100;
    CALL(func_11b7b8, 0x120094);
AT(0x120094)
    A7 += 4;
    if (D0 != 0) mem_write32(SCRIPT + 0x800, mem_read32(SCRIPT + 0x800) + 1);  // failed posts
    D7 -= 1;
AT(0x12009A)
    if (D7 != 0) LOOP(0x12008C);
    TRAP0(0x04, 0x12009E);  // F$Wait
AT(0x12009E)
    D1 = 0;
    TRAP0(0x06, 0x1200A2);  // F$Exit
AT(0x1200A2)
    RTS();
}

GUEST_TEST_FN(func_1200c0, 0x1200C0)
#define FUNC_1200C0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1200C0, 2) ENTRY(0x1200C4, 2) BLOCK(0x1200C8, 4) ENTRY(0x1200D0, 3) BLOCK(0x1200D6, 2) ENTRY(0x1200DA, 1)
GUEST_FUNCTION(func_1200c0, FUNC_1200C0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1200C0_BLOCKS);
AT(0x1200C0)
    A6 = game_a6();
    D7 = RACE_POSTS;
AT(0x1200C4)
    test_w(mem_read16(A6 + DATA_QUEUE_BUSY));
    if (cc_ne()) LOOP(0x1200C4);  // busy: try again
AT(0x1200C8)
    push32(D7);
    D0 = 0xC0000000 + D7;
    D1 = 0x120100;
    CALL(func_11b826, 0x1200D0);
AT(0x1200D0)
    A7 += 4;
    if (D0 != 0) mem_write32(SCRIPT + 0x804, mem_read32(SCRIPT + 0x804) + 1);  // refused writes
    D7 -= 1;
AT(0x1200D6)
    if (D7 != 0) LOOP(0x1200C4);
    D1 = 0;
    TRAP0(0x06, 0x1200DA);  // F$Exit
AT(0x1200DA)
    RTS();
}

// The csd lookups: by type (D0, D1) or by name (D0 = NAMES + 0x100) as
// SCRIPT + 0 says (0 type, 1 name); the result to SCRIPT + 4; exit 0.
GUEST_TEST_FN(func_120180, 0x120180)
#define FUNC_120180_BLOCKS(ENTRY, BLOCK) ENTRY(0x120180, 3) BLOCK(0x120188, 2) ENTRY(0x12018C, 3) ENTRY(0x120194, 1)
GUEST_FUNCTION(func_120180, FUNC_120180_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120180_BLOCKS);
AT(0x120180)
    D0 = mem_read32(SCRIPT + 8);
    D1 = mem_read32(SCRIPT + 12);
    if (mem_read32(SCRIPT) != 0) GOTO(0x120188);
    CALL(func_11bf3c, 0x12018C);
AT(0x120188)
    D0 = mem_read32(SCRIPT + 8);
    CALL(func_11bfb2, 0x12018C);
AT(0x12018C)
    mem_write32(SCRIPT + 4, D0);
    D1 = 0;
    TRAP0(0x06, 0x120194);
AT(0x120194)
    RTS();
}

namespace {

const TranslatedFunction TEST_PROGRAMS[] = {
    GUEST_TRANSLATED(func_120000), GUEST_TRANSLATED(func_120040), GUEST_TRANSLATED(func_120080),
    GUEST_TRANSLATED(func_1200c0), GUEST_TRANSLATED(func_120100), GUEST_TRANSLATED(func_120110),
    GUEST_TRANSLATED(func_120118), GUEST_TRANSLATED(func_120120), GUEST_TRANSLATED(func_120140),
    GUEST_TRANSLATED(func_120180),
};

class ToolkitMachine : public KernelTest {
protected:
    static inline ToolkitMachine* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;
    int stop_ = 0;
    int exit_status_ = -1;
    s64 step_ = 10'000;  // counts between timer events
    u32 rng_ = 1;        // with step_ 0: pseudo-random short slices

    static void record_exit(int status) {
        s_current->exit_status_ = status;
        s_current->stop_ = 1;
    }

    void SetUp() override {
        KernelTest::SetUp();
        s_current = this;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_interpret_all = 0;
        install({});
        g_fake_interp = FakeInterp{};
        g_fake_interp.on_run = [this](u32 address) {
            ADD_FAILURE() << std::hex << "interpreted " << address;
            stop_ = 1;
            return PC_BLOCKED;
        };
        g_fake_timer = FakeTimer{};
        g_fake_timer.on_service = [this] {
            const s64 step = step_ ? step_ : 1 + (rng_ = rng_ * 1103515245u + 12345u) % 40;
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += step;
            if (g_fake_timer.calls >= 20000) stop_ = 1;
        };
        g_guest_slice_hold = GuestSliceHold{};
        g_guest_split_held = 0;
        g_log_mute = 1;
    }
    void TearDown() override {
        g_guest_split_held = 0;
        g_os9_program_exit = s_real_exit;
        g_fake_timer = FakeTimer{};
        g_fake_interp = FakeInterp{};
        cpu_build_entry_map();
        g_log_mute = 0;
        KernelTest::TearDown();
    }

    // Starts the main program at `entry` as process 1 with the initialised
    // data the toolkit reads: the queue's capacity, the name prefix "QEV_",
    // the csd path, the C library's data.
    void start(u32 entry, u16 capacity = 4) {
        stop_ = 0;
        exit_status_ = -1;
        const std::vector<u8> m = test_module_bytes("kelm", GUEST_MAIN_MODULE_BASE, entry, 0x6000, 0x1000);
        ASSERT_TRUE(os9_start_main_module(m.data(), static_cast<u32>(m.size())));
        a6_ = g_cpu.a[6];
        mem_write16(a6_ + DATA_APP_QUEUE + QUEUE_CAPACITY, capacity);
        put_guest_string(a6_ + DATA_QUEUE_EVENT_NAME, "QEV_");
        put_guest_string(NAMES + 0x80, "/nvr/csd");
        mem_write32(a6_ + DATA_CSD_FILE_NAME_PTR, NAMES + 0x80);
        set_library_data(a6_);
        g_cpu.deadline = g_cpu.time + step_;
    }
    void run() { cpu_run_loop(&stop_); }

    // The translation, the test programs and `extra`.
    static void install(const std::vector<TranslatedFunction>& extra) {
        std::vector<TranslatedFunction> programs(std::begin(TEST_PROGRAMS), std::end(TEST_PROGRAMS));
        programs.insert(programs.end(), extra.begin(), extra.end());
        const std::vector<TranslatedFunction> all = translation_with_doubles(programs);
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
    }

    u32 queue(u32 field) const { return mem_read32(a6_ + DATA_APP_QUEUE + field); }

    // The init routine's script.
    struct Step {
        u32 method, code, routine, data;
    };
    static void script(const std::vector<Step>& steps, u32 result = 0, u32 error = 0) {
        mem_write32(SCRIPT, static_cast<u32>(steps.size()));
        mem_write32(SCRIPT + 4, result);
        mem_write32(SCRIPT + 8, error);
        for (size_t i = 0; i < steps.size(); i++) {
            const u32 at = SCRIPT + 16 + 16 * static_cast<u32>(i);
            mem_write32(at, steps[i].method);
            mem_write32(at + 4, steps[i].code);
            mem_write32(at + 8, steps[i].routine);
            mem_write32(at + 12, steps[i].data);
        }
    }
    static std::vector<Note> notes() {
        std::vector<Note> out;
        for (u32 i = 0; i < mem_read32(LOG) && i < 64; i++) {
            const u32 at = LOG + 4 + 24 * i;
            out.push_back({static_cast<char>(mem_read32(at)), mem_read32(at + 4), mem_read32(at + 8),
                           static_cast<s32>(mem_read32(at + 12)), static_cast<s32>(mem_read32(at + 16)),
                           mem_read32(at + 20) != 0});
        }
        return out;
    }
    static std::string who(const std::vector<Note>& n) {
        std::string s;
        for (const Note& x : n) s += x.who;
        return s;
    }

    u32 a6_ = 0;
};

constexpr u32 NOTE = 0x120100, LEVEL = 0x120110, HANDLER = 0x120118, END = 0x120120, MORE = 0x120140;

// ---------------------------------------------------------------------------
// The race between the game process and a second poster
// ---------------------------------------------------------------------------

TEST_F(ToolkitMachine, SecondPosterAndGameProcessLoseNoMessage) {
    step_ = 0;  // slices of 1-40 counts: every back-edge ends one
    // The tail writer's held stretch may end a slice where it stores the
    // message before it moves the write index (as nothing there does in the
    // program): only the hold keeps the other poster out of it.
    g_guest_split_held = 1;
    put_guest_string(NAMES, "racer");
    const std::vector<u8> child = test_module_bytes("racer", CHILD_MODULE, 0x1200C0, 0x100, 0x400);
    std::memcpy(g_ram + CHILD_MODULE, child.data(), child.size());
    os9_register_module(CHILD_MODULE);
    start(0x120080, 2 * RACE_POSTS + 8);
    mem_write32(a6_ + DATA_APP_QUEUE + QUEUE_RING, RACE_RING);
    run();
    ASSERT_EQ(exit_status_, 0);
    EXPECT_EQ(mem_read32(SCRIPT + 0x800) + mem_read32(SCRIPT + 0x804), 0u) << "refused posts";

    const u32 count = queue(QUEUE_COUNT);
    EXPECT_EQ(count, 2 * RACE_POSTS) << "the count must equal the entries stored";
    std::set<u32> codes;
    for (u32 i = 0; i < count && i < 2 * RACE_POSTS + 8; i++) codes.insert(mem_read32(RACE_RING + 12 * i));
    for (u32 n = 1; n <= RACE_POSTS; n++) {
        EXPECT_TRUE(codes.count(0xA0000000 + n)) << "game message " << n << " lost";
        EXPECT_TRUE(codes.count(0xC0000000 + n)) << "second poster's message " << n << " lost";
    }
    EXPECT_EQ(queue(QUEUE_WRITE), 2 * RACE_POSTS);
    EXPECT_EQ(g_guest_slice_hold.depth, 0);
    int turns = 0;  // the two posters took turns at the ring this often
    for (u32 i = 1; i < count; i++) turns += (mem_read32(RACE_RING + 12 * i) ^ mem_read32(RACE_RING + 12 * i - 12)) >> 28 != 0;
    EXPECT_GE(turns, static_cast<int>(RACE_POSTS)) << "the posts did not interleave";
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The run loop
// ---------------------------------------------------------------------------

class RunLoop : public ToolkitMachine {
protected:
    // Runs the game's main program with the init script; expects the exit status.
    void run_game(const std::vector<Step>& steps, int status, u32 result = 0, u32 error = 0) {
        script(steps, result, error);
        start(0x120000);
        if (prepare_) prepare_();
        run();
        EXPECT_EQ(exit_status_, status);
    }
    std::function<void()> prepare_;  // after the start, before the run
    u32 data(u32 offset) const { return mem_read32(a6_ + static_cast<u32>(static_cast<s32>(offset))); }
};

constexpr u32 POST = 0, HEAD = 1, DELIVER = 2, POKE = 3, EVENT = 4;

TEST_F(RunLoop, RoutinesRunWithTheRingEmptiedOfTheirMessage) {
    run_game({{POST, 0xB0, END, 0x5}}, 0);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "ie");
    EXPECT_EQ(n[0].d0, 0x11u);  // the init routine's arguments
    EXPECT_EQ(n[0].d1, 0x22u);
    EXPECT_EQ(n[1].d0, 0xB0u);
    EXPECT_EQ(n[1].d1, 0x5u);
    EXPECT_EQ(n[1].count, 0);
    EXPECT_EQ(n[1].event, 0);
    EXPECT_EQ(mem_read16(a6_ + DATA_APP_QUEUE + QUEUE_FLAGS) & 2, 2);
}

TEST_F(RunLoop, LevelRoutineRunsOnceEachTimeTheCountClimbsToTheLevel) {
    prepare_ = [this] {
        mem_write16(a6_ + DATA_APP_QUEUE + QUEUE_LEVEL, 3);
        mem_write32(a6_ + DATA_APP_QUEUE + QUEUE_LEVEL_ROUTINE, LEVEL);
    };
    run_game({{POST, 1, NOTE, 1}, {POST, 2, NOTE, 2}, {POST, 3, NOTE, 3}, {POST, 4, MORE, 4}}, 0);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "ilnnnmlnne");
    EXPECT_EQ(n[1].d0, 0xFD010000u);
    EXPECT_EQ(n[1].d1, 4u);  // the count at the wake
    EXPECT_EQ(n[6].d1, 3u);  // again only after the count fell below 3
}

TEST_F(RunLoop, LevelZeroFiresOnceOnly) {
    prepare_ = [this] { mem_write32(a6_ + DATA_APP_QUEUE + QUEUE_LEVEL_ROUTINE, LEVEL); };
    run_game({{POST, 1, NOTE, 1}, {POST, 2, MORE, 2}}, 0);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "ilnmnne");
    EXPECT_EQ(n[1].d1, 2u);
}

TEST_F(RunLoop, DeferredRoutineIsPostedOnceWhenTheQueueIsIdle) {
    prepare_ = [this] {
        mem_write32(a6_ + DATA_APP_QUEUE + QUEUE_DEFERRED_ROUTINE, MORE);
        mem_write32(a6_ + DATA_APP_QUEUE + QUEUE_DEFERRED_DATA, 0x99);
    };
    run_game({}, 0);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "imnne");
    EXPECT_EQ(n[1].d0, 0xFD020000u);
    EXPECT_EQ(n[1].d1, 0x99u);
    EXPECT_EQ(mem_read32(a6_ + DATA_APP_QUEUE + QUEUE_DEFERRED_ROUTINE), 0u);
}

TEST_F(RunLoop, ParkedMessageReachesTheRingAndTheEventKeepsCount) {
    run_game({{POST, 1, NOTE, 1},
              {POST, 2, NOTE, 2},
              {POST, 3, NOTE, 3},
              {POST, 4, NOTE, 4},
              {DELIVER, 5, END, 5}},  // the ring is full: parked
             0);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "innnne");
    EXPECT_EQ(n[1].d1, 1u);
    EXPECT_TRUE(n[1].parked) << "the first wake finds the ring still full";
    EXPECT_EQ(n[5].d0, 5u);
    for (size_t i = 1; i < n.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n[i].event, n[i].count + (n[i].parked ? 1 : 0)) << "the event counts the ring and the slot";
    }
}

TEST_F(RunLoop, InitRoutineFailureEndsTheProgramWithErrno) {
    run_game({}, 0x2A01, 0xFFFFFFFF, 0x2A01);
    EXPECT_EQ(who(notes()), "i");
}

TEST_F(RunLoop, FailingWaitEndsTheProgramWithStatus170) {
    // The init routine gives the queue event's id a value that names no event.
    prepare_ = [this] {
        mem_write32(SCRIPT + 16 + 8, a6_ + DATA_QUEUE_EVENT_ID);
        mem_write32(SCRIPT + 16 + 12, 0x7FFF0000);
    };
    run_game({{POKE, 0, 0, 0}}, 170);
    EXPECT_EQ(mem_read16(a6_ + DATA_LOOP_FAIL_COUNT), 1u);
    EXPECT_EQ(mem_read32(a6_ + DATA_LOOP_FAIL_ERRNO), 167u);  // event not found
}

// The shutdown's scene: two handlers and a node without a routine, from the
// kernel's memory as the typed allocation gives it; the event Ev$Info
// reports (the slot numbered like the queue event's id) has 3 links; the
// queue event gets 4 links more. With `rename` its name in the data area
// gets another first letter, so that the Ev$Delet misses it and its link
// count shows the Ev$UnLnks.
class Shutdown : public RunLoop {
protected:
    void run_shutdown(bool rename) {
        prepare_ = [this, rename] {
            u32 granted = 0, next = 0;
            for (u32 data : {0x72u, 0x0u, 0x71u}) {
                const u32 node = os9_mem_alloc(12, &granted);
                mem_write32(node, next);
                mem_write32(node + 4, data ? HANDLER : 0);
                mem_write32(node + 8, data);
                next = node;
            }
            mem_write32(a6_ + DATA_SHUTDOWN_LIST, next);
            put_guest_string(NAMES + 0x40, "other");
            const u32 name = a6_ + DATA_QUEUE_EVENT_NAME, other_name = 'X' << 24 | 'E' << 16 | 'V' << 8 | '_';
            script({{EVENT, 0, NAMES + 0x40, 2},
                    {EVENT, 0, name, 4},
                    {POKE, 0, name, rename ? other_name : mem_read32(name)},
                    {POST, 0xB0, END, 0}});
        };
        run_game({}, 0);
    }
};

TEST_F(Shutdown, RunsTheHandlersUnlinksByTheLinkCountAndExits) {
    run_shutdown(true);
    const std::vector<Note> n = notes();
    ASSERT_EQ(who(n), "iehh");
    EXPECT_EQ(n[2].d0, 0u);  // the status
    EXPECT_EQ(n[2].d1, 0x71u);
    EXPECT_EQ(n[3].d1, 0x72u);
    EXPECT_EQ(mem_read32(a6_ + DATA_SHUTDOWN_LIST), 0u);
    const Os9Event* other = os9_event_by_name("other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other - g_kernel.events, static_cast<s64>(mem_read32(a6_ + DATA_QUEUE_EVENT_ID) & 0xFFFF));
    EXPECT_EQ(other->link_count, 3u);
    const Os9Event* queue = os9_event_by_name("QEV_00001");
    ASSERT_NE(queue, nullptr) << "the Ev$Delet of the renamed event missed it";
    EXPECT_EQ(queue->link_count, 5u - 3u) << "Ev$UnLnk as often as the link count says";
}

TEST_F(Shutdown, DeletesTheQueueEventByItsName) {
    run_shutdown(false);
    EXPECT_EQ(os9_event_by_name("QEV_00001"), nullptr);
    EXPECT_NE(os9_event_by_name("other"), nullptr);
}

}  // namespace

#include "runtime/os9/nvram.h"

namespace {

// ---------------------------------------------------------------------------
// The csd lookups, on the file the kernel writes, with the translated C
// library (atoi, malloc, strlen, strcpy) and bindings (open, read, close)
// ---------------------------------------------------------------------------

class CsdLookup : public ToolkitMachine {
protected:
    static constexpr u32 NAME = NAMES + 0x100;

    void SetUp() override {
        ToolkitMachine::SetUp();
        install({});
    }

    // Runs one lookup; its result (0, -1 or the address of the copy).
    u32 by_type(u32 type, u32 occurrence) { return lookup(0, type, occurrence); }
    u32 by_name(const char* name) {
        put_guest_string(NAME, name);
        return lookup(1, NAME, 0);
    }
    u32 lookup(u32 kind, u32 d0, u32 d1) {
        mem_write32(SCRIPT, kind);
        mem_write32(SCRIPT + 4, 0xEEEEEEEE);
        mem_write32(SCRIPT + 8, d0);
        mem_write32(SCRIPT + 12, d1);
        os9_init();  // a fresh kernel for each lookup
        if (files_) files_();
        start(0x120180);
        if (file_) mem_write32(a6_ + DATA_CSD_FILE_NAME_PTR, file_);
        if (no_memory_) exhaust_guest_heap();
        run();
        EXPECT_EQ(exit_status_, 0);
        for (u32 p = 3; p < PATH_COUNT; p++) EXPECT_EQ(g_kernel.paths[p].type, PATH_FREE) << "path " << p << " left open";
        return mem_read32(SCRIPT + 4);
    }
    static std::string text(u32 at) {
        std::string s;
        while (mem_read8(at) && s.size() < 64) s += static_cast<char>(mem_read8(at++));
        return s;
    }
    // Takes every byte of the guest heap, so that malloc finds no memory.
    static void exhaust_guest_heap() {
        for (u32 size = 0x100000; size >= 8; size /= 2)
            while (os9_mem_alloc(size, nullptr)) {
            }
    }
    std::function<void()> files_;  // makes the NVRAM files the lookup reads
    u32 file_ = 0;            // another file's path text, or 0 for the csd file
    bool no_memory_ = false;  // the copy finds no memory
};

TEST_F(CsdLookup, ByTypeAndOccurrence) {
    struct Case {
        u32 type, occurrence;
        const char* name;  // null: the result is 0
    };
    const Case cases[] = {
        {4, 1, "/nvr"}, {1, 1, "/cd"}, {8, 1, "MONITOR"}, {3, 2, nullptr}, {4, 0, nullptr}, {7, 1, nullptr},
        {0, 1, ":RV=\"1.1\""},  // the empty name field: its first character is not tested
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << ", " << c.occurrence);
        const u32 r = by_type(c.type, c.occurrence);
        if (c.name) {
            EXPECT_EQ(text(r), c.name);
        } else {
            EXPECT_EQ(r, 0u);
        }
    }
}

TEST_F(CsdLookup, ByName) {
    struct Case {
        const char* name;
        const char* attributes;  // null: the result is 0
    };
    const Case cases[] = {
        {"/NVR", "SZ#8:"}, {"/nvr:", "SZ#8:"}, {"/nv", nullptr}, {"/vid", "PL#2:LI=\"525\":TV:"}, {"/none", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 r = by_name(c.name);
        if (c.attributes) {
            EXPECT_EQ(text(r), c.attributes);
        } else {
            EXPECT_EQ(r, 0u);
        }
    }
    EXPECT_EQ(lookup(1, 0, 0), 0u) << "a name of 0";
}

TEST_F(CsdLookup, FailuresToOpenOrToCopy) {
    put_guest_string(NAMES + 0xC0, "/nvr/none");
    file_ = NAMES + 0xC0;
    EXPECT_EQ(by_type(4, 1), 0u);
    EXPECT_EQ(by_name("/nvr"), 0u);
    file_ = 0;
    no_memory_ = true;
    EXPECT_EQ(by_type(4, 1), 0xFFFFFFFFu) << "no memory for the copy: -1 after the close";
    EXPECT_EQ(by_name("/nvr"), 0xFFFFFFFFu);
}

TEST_F(CsdLookup, LinesWithoutTheirColonsOrCarriageReturnEndWithTheLine) {
    // A long line first, so that a search running past a shorter line's end
    // would find its colons in what the buffer still holds.
    const char contents[] = "1:/aaaaaaaaaaaa:bbbbb\r3:/vid\r3:/v2:X\rgarbage\r9:/x:ATTR";
    files_ = [&contents] {
        const int index = os9_nvr_create("badcsd");
        ASSERT_GE(index, 0);
        NvrFile& f = g_kernel.nvr_files[index];
        std::memcpy(f.data, contents, sizeof contents - 1);
        f.size = sizeof contents - 1;
    };
    put_guest_string(NAMES + 0xC0, "/nvr/badcsd");
    file_ = NAMES + 0xC0;
    EXPECT_EQ(text(by_type(3, 1)), "/v2") << "a line without its second colon does not count";
    EXPECT_EQ(by_type(3, 2), 0u);
    EXPECT_EQ(by_name("/vid"), 0u) << "no colon after the name: no match";
    EXPECT_EQ(text(by_name("/x")), "ATTR") << "no carriage return: the line ends at its last byte";
    EXPECT_EQ(by_name("garbage"), 0u);
}

}  // namespace
