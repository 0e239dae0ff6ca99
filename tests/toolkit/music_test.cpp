// The game's looping music as translated code on the real kernel, timer
// service and real-time play engine: the game's set-up of the signal
// service, the private heap and the play manager, a start with the game's
// arguments from the init routine of the message loop, and a completion
// routine that the loop runs from the posted end code and that starts the
// music again. Also the signal that waits behind a raised mask.
#include <cstring>

#include "guest/main_data_area.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "tests/os9/timed_machine.h"
#include "tests/toolkit/toolkit_doubles.h"

namespace {

// Guest memory the test programs and the test share.
constexpr u32 NOTES = 0x0B1000;    // completion notes: count, then {code, data, in handler, active, block, heap}
constexpr u32 NOTE_SIZE = 24;
constexpr u32 NAMES = 0x0B3000;    // the file to play, a NUL-terminated name
constexpr u32 PLAN = 0x0B3800;     // +0 restarts the completion makes, +4 abort after the start,
                                   // +8 the completion only notes (no restart, no shutdown)
constexpr u32 RESULT = 0x0B3900;   // +0 set-up, +4 start, +8 path, +12 start after the abort, +16 its errno
constexpr u32 PROBE_AT = 0x0B3A00;  // the signal probe: +0 calls, +4 its context's pc, +8 in handler
constexpr u32 GAME_A6_AT = 0x0B3F00;

u32 game_a6() { return mem_read32(GAME_A6_AT); }

// The completion routine's note, taken in signal context or from the loop.
void note(u32 code, u32 data) {
    const u32 n = mem_read32(NOTES);
    if (n >= 8) return;
    const u32 at = NOTES + 4 + NOTE_SIZE * n;
    const u32 a6 = game_a6();
    mem_write32(at, code);
    mem_write32(at + 4, data);
    mem_write32(at + 8, mem_read32(a6 + DATA_SIGNAL_IN_HANDLER));
    mem_write32(at + 12, mem_read8(a6 + DATA_PLAY_ACTIVE));
    mem_write32(at + 16, mem_read32(a6 + DATA_PLAY_BLOCK));
    // The private heap as one free block of 1024 bytes: 1024, else 0.
    mem_write32(at + 20, mem_read32(a6 + DATA_PRIVATE_HEAP_AREA) == PRIVATE_HEAP_AREA_SIZE ? 1024 : 0);
    mem_write32(NOTES, n + 1);
}

// Pushes the start's stack arguments as the game does (the completion
// routine 0x120100, data 0) and puts the path and sector 0 in D0 and D1.
void game_start_arguments() {
    push32(0);         // no pre-start routine
    push32(0);         // completion data
    push32(0x120100);  // completion routine
    push32(0);         // list channel mask
    push32(4);         // record count
    push32(1);         // audio channel mask
    push32(1);         // channel mask
    D0 = mem_read32(RESULT + 8);
    D1 = 0;
}

}  // namespace

// The game's main program: the message loop with the init routine; F$Exit
// with 0xEE should it come back.
GUEST_TEST_FN(func_120000, 0x120000)
#define FUNC_120000_BLOCKS(ENTRY, BLOCK) ENTRY(0x120000, 5) ENTRY(0x12000C, 2) ENTRY(0x120010, 1)
GUEST_FUNCTION(func_120000, FUNC_120000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120000_BLOCKS);
AT(0x120000)
    mem_write32(GAME_A6_AT, A6);
    push32(0);
    D0 = 0x120040;
    D1 = 0;
    CALL(func_11b3da, 0x12000C);
AT(0x12000C)
    D1 = 0xEE;
    TRAP0(0x06, 0x120010);
AT(0x120010)
    RTS();
}

// The init routine: open the file, the game's set-up (signal service,
// private heap over data-area 0x0088, play manager), the start; with the
// abort plan: SS_Abort, close, open again and a second start.
GUEST_TEST_FN(func_120040, 0x120040)
#define FUNC_120040_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120040, 3) ENTRY(0x120046, 2) ENTRY(0x12004A, 3) ENTRY(0x120050, 1) ENTRY(0x120054, 3) \
    ENTRY(0x12005C, 3) BLOCK(0x120062, 2) ENTRY(0x120066, 1) ENTRY(0x12006A, 3) ENTRY(0x120070, 4) \
    ENTRY(0x120078, 3) BLOCK(0x12007E, 1)
GUEST_FUNCTION(func_120040, FUNC_120040_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120040_BLOCKS);
AT(0x120040)
    D0 = NAMES;
    D1 = 1;  // read
    CALL(func_11e908, 0x120046);
AT(0x120046)
    mem_write32(RESULT + 8, D0);
    mem_write16(A6 + from_a6(0x0488), D0);  // the game keeps its CD path here
    CALL(func_11ae18, 0x12004A);
AT(0x12004A)
    D0 = A6 + DATA_PRIVATE_HEAP_AREA;
    D1 = PRIVATE_HEAP_AREA_SIZE;
    CALL(func_1160b0, 0x120050);
AT(0x120050)
    CALL(func_1151bc, 0x120054);
AT(0x120054)
    mem_write32(RESULT, D0);
    game_start_arguments();
    CALL(func_11563e, 0x12005C);
AT(0x12005C)
    A7 += 28;
    mem_write32(RESULT + 4, D0);
    if (mem_read32(PLAN + 4) == 0) GOTO(0x12007E);
AT(0x120062)
    D0 = mem_read32(RESULT + 8);
    CALL(func_11c0a8, 0x120066);  // SS_Abort
AT(0x120066)
    D0 = mem_read32(RESULT + 8);
    CALL(func_11e91e, 0x12006A);  // close
AT(0x12006A)
    D0 = NAMES;
    D1 = 1;
    CALL(func_11e908, 0x120070);
AT(0x120070)
    mem_write32(RESULT + 8, D0);
    game_start_arguments();
    CALL(func_11563e, 0x120078);
AT(0x120078)
    A7 += 28;
    mem_write32(RESULT + 12, D0);
    mem_write32(RESULT + 16, guest_errno());
AT(0x12007E)
    D0 = 0;
    RTS();
}

// The completion routine (D0 = end code, D1 = data): notes, then starts the
// music again while PLAN + 0 allows, else shuts the message system down
// (unless PLAN + 8 says to go on).
GUEST_TEST_FN(func_120100, 0x120100)
#define FUNC_120100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120100, 3) BLOCK(0x120104, 1) BLOCK(0x120108, 2) ENTRY(0x120110, 2) BLOCK(0x120114, 2) \
    ENTRY(0x120118, 1)
GUEST_FUNCTION(func_120100, FUNC_120100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120100_BLOCKS);
AT(0x120100)
    note(D0, D1);
    if (mem_read32(PLAN + 8) == 0) GOTO(0x120108);
AT(0x120104)
    RTS();
AT(0x120108)
    if (mem_read32(PLAN) == 0) GOTO(0x120114);
    mem_write32(PLAN, mem_read32(PLAN) - 1);
    game_start_arguments();
    CALL(func_11563e, 0x120110);
AT(0x120110)
    A7 += 28;
    mem_write32(RESULT + 4, D0);
    RTS();
AT(0x120114)
    D0 = 0;
    CALL(func_11b900, 0x120118);
AT(0x120118)
    RTS();
}

// The signal probe, an immediate routine: notes its call, the program
// counter of the context it interrupted and the in-handler flag, and
// changes errno (the service puts it back).
GUEST_TEST_FN(func_120140, 0x120140)
#define FUNC_120140_BLOCKS(ENTRY, BLOCK) ENTRY(0x120140, 4)
GUEST_FUNCTION(func_120140, FUNC_120140_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120140_BLOCKS);
AT(0x120140)
    {
        const Os9Process* p = os9_current_process();
        mem_write32(PROBE_AT, mem_read32(PROBE_AT) + 1);
        mem_write32(PROBE_AT + 4, p->context_count ? p->contexts[p->context_count - 1].pc : 0);
        mem_write32(PROBE_AT + 8, mem_read32(A6 + DATA_SIGNAL_IN_HANDLER));
    }
    guest_set_errno(0x7777);
    RTS();
}

// A signal to the own process behind a raised mask: install the service,
// one group with the probe at once for its code 0, mask 1, send, mask -1;
// RESULT + 0 errno after, + 4 D1 after, + 8 probe calls before the mask
// came down. Then F$Exit(0).
GUEST_TEST_FN(func_120180, 0x120180)
#define FUNC_120180_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120180, 2) ENTRY(0x120184, 2) ENTRY(0x12018A, 5) ENTRY(0x120194, 3) ENTRY(0x12019A, 3) \
    ENTRY(0x1201A0, 3) ENTRY(0x1201A8, 1)
GUEST_FUNCTION(func_120180, FUNC_120180_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120180_BLOCKS);
AT(0x120180)
    mem_write32(GAME_A6_AT, A6);
    CALL(func_11ae18, 0x120184);
AT(0x120184)
    D0 = 1;
    CALL(func_11ae3a, 0x12018A);
AT(0x12018A)
    push32(1);  // at once
    push32(0);
    D0 = 0x0100;
    D1 = 0x120140;
    CALL(func_11b166, 0x120194);
AT(0x120194)
    A7 += 8;
    D0 = 1;
    CALL(func_11f0c0, 0x12019A);
AT(0x12019A)
    D0 = 0x0100;
    CALL(func_11b246, 0x1201A0);
AT(0x1201A0)
    mem_write32(RESULT + 8, mem_read32(PROBE_AT));
    guest_set_errno(0x4242);
    D1 = 0x5151;
    D0 = 0xFFFFFFFF;
    CALL(func_11f0c0, 0x1201A8);
AT(0x1201A8)
    mem_write32(RESULT, guest_errno());
    mem_write32(RESULT + 4, D1);
    D1 = 0;
    TRAP0_LAST(0x06, 0x1201AC);
}

namespace {

const TranslatedFunction TEST_PROGRAMS[] = {
    GUEST_TRANSLATED(func_120000), GUEST_TRANSLATED(func_120040), GUEST_TRANSLATED(func_120100),
    GUEST_TRANSLATED(func_120140), GUEST_TRANSLATED(func_120180),
};

class MusicLoop : public TimedMachineTest {
protected:
    void SetUp() override {
        TimedMachineTest::SetUp();
        audio_init();
        cdfm_init();  // the play step on the CD-sector event
        g_interpret_all = 0;
        const std::vector<TranslatedFunction> all = translation_with_doubles(
            std::vector<TranslatedFunction>(std::begin(TEST_PROGRAMS), std::end(TEST_PROGRAMS)));
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        g_guest_slice_hold = GuestSliceHold{};
        for (u32 at = NOTES; at < GAME_A6_AT + 4; at += 4) mem_write32(at, 0);
        g_log_mute = 1;
    }
    void TearDown() override {
        EXPECT_EQ(g_interp.instr, 0u) << "interpreted: a missed entry";
        cpu_build_entry_map();
        g_log_mute = 0;
        TimedMachineTest::TearDown();
    }

    // Starts the program at `entry` as process 1 with what the module's
    // initialised data holds for these routines: the far-call slots, the
    // queue's capacity and event name, the base table of the play slots.
    void start_program(u32 entry, const char* file = "RT/music") {
        ASSERT_TRUE(start_test_program(entry, 0x2000));
        const u32 a6 = g_cpu.a[6];
        mem_write16(a6 + DATA_APP_QUEUE + QUEUE_CAPACITY, 8);
        put_guest_string(a6 + DATA_QUEUE_EVENT_NAME, "QEV_");
        for (u32 t = 0; t < 3; t++) mem_write32(a6 + DATA_PLAY_SLOT_BASES + 4 * t, t == 0 ? 0 : t == 1 ? 16 : 48);
        put_guest_string(NAMES, file);
    }

    struct Note {
        u32 code, data, in_handler, active, block, heap;
        bool operator==(const Note&) const = default;
    };
    static std::vector<Note> notes() {
        std::vector<Note> out;
        for (u32 i = 0; i < mem_read32(NOTES) && i < 8; i++) {
            const u32 at = NOTES + 4 + NOTE_SIZE * i;
            out.push_back({mem_read32(at), mem_read32(at + 4), mem_read32(at + 8), mem_read32(at + 12),
                           mem_read32(at + 16), mem_read32(at + 20)});
        }
        return out;
    }
    static u32 a6() { return game_a6(); }
};

// The completion runs from the message loop, outside signal context, with
// the manager idle and the heap whole again.
constexpr u32 ENDED = 0xFB040000, ENDED_AT_EOF = 0xFB020000;

TEST_F(MusicLoop, TheMusicEndsIsReportedAndStartsAgain) {
    mem_write32(PLAN, 1);  // one restart, then the end
    start_program(0x120000);
    run_fields(100);
    EXPECT_EQ(exit_status_, 0) << "the second end shuts the program down";
    EXPECT_EQ(mem_read32(RESULT), 0u) << "set-up";
    EXPECT_EQ(mem_read32(RESULT + 4), 0u) << "the restart";
    const Note idle{ENDED, 0, 0, 0, 0, 1024};
    EXPECT_EQ(notes(), (std::vector<Note>{idle, idle}));
    // Eight sectors a play, one per sector period.
    EXPECT_GE(exit_time_, 16 * SECTOR_COUNTS);
}

TEST_F(MusicLoop, AnEndOfFileThatAlsoEndsARecordIsReportedOnce) {
    // The engine signals twice; the second signal finds no block and must
    // not take one from guest address 0 (an ended status there).
    mem_write32(PLAN + 8, 1);
    start_program(0x120000, "RT/short");
    mem_write8(0, 0x01);
    run_fields(30);
    EXPECT_EQ(exit_status_, -1);
    EXPECT_EQ(notes(), (std::vector<Note>{{ENDED_AT_EOF, 0, 0, 0, 0, 1024}}));
}

TEST_F(MusicLoop, AfterAnAbortTheManagerStaysActive) {
    // SS_Abort and close stop the play without completing it: no end is
    // reported, and a new start is refused while the manager thinks a play runs.
    mem_write32(PLAN + 4, 1);
    start_program(0x120000);
    run_fields(40);
    EXPECT_EQ(exit_status_, -1) << "no end, so no shutdown";
    EXPECT_EQ(mem_read32(RESULT + 4), 0u);
    EXPECT_EQ(mem_read32(RESULT + 12), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read32(RESULT + 16), 0x2C0Cu);
    EXPECT_EQ(notes().size(), 0u);
    EXPECT_EQ(mem_read8(a6() + DATA_PLAY_ACTIVE), 1u);
}

TEST_F(MusicLoop, ASignalBehindARaisedMaskRunsAsTheMaskComesDown) {
    start_program(0x120180);
    run_fields(5);
    EXPECT_EQ(exit_status_, 0);
    EXPECT_EQ(mem_read32(RESULT + 8), 0u) << "not while the mask was raised";
    EXPECT_EQ(mem_read32(PROBE_AT), 1u);
    EXPECT_EQ(mem_read32(PROBE_AT + 4), 0x11F0CEu) << "inside F$SigMask, before its return point";
    EXPECT_EQ(mem_read32(PROBE_AT + 8), 1u);
    EXPECT_EQ(mem_read32(RESULT), 0x4242u) << "errno kept";
    EXPECT_EQ(mem_read32(RESULT + 4), 0x5151u) << "D1 kept";
    EXPECT_EQ(mem_read32(a6() + DATA_SIGNAL_IN_HANDLER), 0u);
}

}  // namespace
