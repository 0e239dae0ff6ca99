// A sound effect as the game plays one, on the real kernel, timer service and
// audio device: the signal service set up with an immediate routine for one
// code, an AIFF file on the NVRAM device loaded into a sound map by the
// sound-file loader, the map played with SM_Out and a status block that
// carries the code, and the process asleep until the map has played. The map's
// end sets the block's bit and sends the code; the kernel delivers it through
// the glue to the signal service, which calls the routine.
#include <cstring>

#include "guest/main_data_area.h"
#include "runtime/devices/audio.h"
#include "runtime/os9/kernel.h"
#include "tests/guest/iff_files.h"
#include "tests/os9/timed_machine.h"
#include "tests/toolkit/toolkit_doubles.h"

namespace {

// Guest memory the program and the test share.
constexpr u32 RESULT = 0x0B5000;  // +0 audio path, +4 map id, +8 errno after the load, +12 SM_Out's result,
                                  // +16 block word 0 after SM_Out, +20 block word 0 after the sleep,
                                  // +24 heap at its baseline after the release (1/0)
constexpr u32 TIMES = 0x0B5040;   // +0 the counter at SM_Out (high, low), +8 at the wake-up
constexpr u32 ROUTINE_AT = 0x0B5080;  // the routine: +0 calls, +4 D0, +8 D1, +12 in handler, +16 its
                                      // return address, +20 its caller's, +24 block word 0,
                                      // +28 signal contexts
constexpr u32 STATUS_BLOCK = 0x0B5100;
constexpr u32 AUDIO_NAME = 0x0B5200, SOUND_NAME = 0x0B5220;
constexpr u32 GAME_A6_AT = 0x0B5F00;
constexpr u32 SIGNAL_CODE = 0x0100;  // the first group's first code
constexpr u32 USER_VALUE = 0x5EED;

HeapFreeList s_baseline;  // the heap once the signal service and the audio path are set up

// 1 when both lists hold the same free blocks (entries past the count are
// left-overs and not looked at).
u32 same_free_blocks(const HeapFreeList& a, const HeapFreeList& b) {
    return a.count == b.count && std::memcmp(a.entries, b.entries, a.count * sizeof(HeapFreeEntry)) == 0;
}

void note_time(u32 at) {
    mem_write32(at, static_cast<u32>(g_cpu.time >> 32));
    mem_write32(at + 4, static_cast<u32>(g_cpu.time));
}

}  // namespace

// The program: signal service with the routine 0x0E8100 called at once for the
// code, the audio path, the load, SM_Out, sleep, release, F$Exit(0).
GUEST_TEST_FN(func_0e8000, 0x0E8000)
#define FUNC_0E8000_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E8000, 2) ENTRY(0x0E8006, 2) ENTRY(0x0E800C, 5) ENTRY(0x0E801A, 4) ENTRY(0x0E8022, 5) \
    ENTRY(0x0E802E, 8) ENTRY(0x0E803E, 5) ENTRY(0x0E8046, 4) ENTRY(0x0E804E, 3)
GUEST_FUNCTION(func_0e8000, FUNC_0E8000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E8000_BLOCKS);
AT(0x0E8000)
    mem_write32(GAME_A6_AT, A6);
    CALL(func_11ae18, 0x0E8006);
AT(0x0E8006)
    D0 = 1;
    CALL(func_11ae3a, 0x0E800C);
AT(0x0E800C)
    push32(1);  // at once
    push32(USER_VALUE);
    D0 = SIGNAL_CODE;
    D1 = 0x0E8100;
    CALL(func_11b166, 0x0E801A);
AT(0x0E801A)
    A7 += 8;
    D0 = AUDIO_NAME;
    D1 = 1;
    CALL(func_11e908, 0x0E8022);
AT(0x0E8022)
    mem_write32(RESULT, D0);
    s_baseline = g_kernel.heap;
    push32(0);  // blocks back to back
    D0 = mem_read32(RESULT);
    D1 = SOUND_NAME;
    CALL(func_1143ca, 0x0E802E);
AT(0x0E802E)
    A7 += 4;
    mem_write32(RESULT + 4, D0);
    mem_write32(RESULT + 8, guest_errno());
    mem_write16(STATUS_BLOCK, 0xFFFF);  // SM_Out clears both bytes
    mem_write16(STATUS_BLOCK + 2, SIGNAL_CODE);
    push32(STATUS_BLOCK);
    D1 = D0;
    D0 = mem_read32(RESULT);
    CALL(func_11c21e, 0x0E803E);
AT(0x0E803E)
    A7 += 4;
    mem_write32(RESULT + 12, D0);
    mem_write32(RESULT + 16, mem_read16(STATUS_BLOCK));
    note_time(TIMES);
    D0 = 0;  // until a signal
    CALL(func_11eafe, 0x0E8046);
AT(0x0E8046)
    note_time(TIMES + 8);
    mem_write32(RESULT + 20, mem_read16(STATUS_BLOCK));
    D0 = mem_read32(RESULT);
    D1 = mem_read32(RESULT + 4);
    CALL(func_11c258, 0x0E804E);
AT(0x0E804E)
    mem_write32(RESULT + 24, same_free_blocks(s_baseline, g_kernel.heap));
    D1 = 0;
    TRAP0_LAST(0x06, 0x0E8052);
}

// The signal's routine: notes how it was reached.
GUEST_TEST_FN(func_0e8100, 0x0E8100)
#define FUNC_0E8100_BLOCKS(ENTRY, BLOCK) ENTRY(0x0E8100, 2)
GUEST_FUNCTION(func_0e8100, FUNC_0E8100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E8100_BLOCKS);
AT(0x0E8100)
    mem_write32(ROUTINE_AT, mem_read32(ROUTINE_AT) + 1);
    mem_write32(ROUTINE_AT + 4, D0);
    mem_write32(ROUTINE_AT + 8, D1);
    mem_write32(ROUTINE_AT + 12, mem_read32(A6 + DATA_SIGNAL_IN_HANDLER));
    mem_write32(ROUTINE_AT + 16, mem_read32(A7));
    mem_write32(ROUTINE_AT + 20, mem_read32(A5 + 4));  // the dispatcher's frame: who called it
    mem_write32(ROUTINE_AT + 24, mem_read16(STATUS_BLOCK));
    mem_write32(ROUTINE_AT + 28, os9_current_process()->context_count);
    RTS();
}

namespace {

const TranslatedFunction SOUND_PROGRAMS[] = {GUEST_TRANSLATED(func_0e8000), GUEST_TRANSLATED(func_0e8100)};

class SoundPlay : public TimedMachineTest {
protected:
    void SetUp() override {
        TimedMachineTest::SetUp();
        audio_init();
        g_interpret_all = 0;
        std::vector<TranslatedFunction> all = translation_with_doubles(
            std::vector<TranslatedFunction>(std::begin(SOUND_PROGRAMS), std::end(SOUND_PROGRAMS)));
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        g_guest_slice_hold = GuestSliceHold{};
        for (u32 at = RESULT; at < GAME_A6_AT + 4; at += 4) mem_write32(at, 0);
        g_log_mute = 1;
    }
    void TearDown() override {
        EXPECT_EQ(g_interp.instr, 0u) << "interpreted: a missed entry";
        cpu_build_entry_map();
        g_log_mute = 0;
        TimedMachineTest::TearDown();
    }

    // Process 1 with the far-call slots the loader goes through and its
    // strings (the directory variable is never asked for: the name starts
    // with '/').
    void start_program() {
        ASSERT_TRUE(start_test_program(0x0E8000, 0x2000));
        put_guest_string(0x1144AE, "SNDDIR");
        put_guest_string(0x1144B6, "/");
        put_guest_string(AUDIO_NAME, "/audio");
        put_guest_string(SOUND_NAME, "/nvr/boom.aif");
    }
    static s64 time_at(u32 at) { return static_cast<s64>(static_cast<u64>(mem_read32(at)) << 32 | mem_read32(at + 4)); }
};

TEST_F(SoundPlay, TheMapsEndSetsTheBlockAndRunsTheSignalRoutine) {
    // One block of 4-bit mono at 18,900 Hz: 18 groups of 224 frames.
    std::string sound;
    for (u32 i = 0; i < 2304; i++) sound += static_cast<char>(i * 7);
    write_host_file(saves_ / "nvr_boom.aif", group("FORM", "AIFF", comm(1, 4, RATE_18900) + ssnd(sound)));
    start_program();
    run_fields(60);
    ASSERT_EQ(exit_status_, 0) << "the program did not finish";

    const u32 id = mem_read32(RESULT + 4);
    ASSERT_GE(id, 1u);
    ASSERT_LT(id, SOUND_MAP_COUNT);
    EXPECT_EQ(mem_read32(RESULT + 12), 0u) << "SM_Out";
    EXPECT_EQ(mem_read32(RESULT + 16), 0u) << "SM_Out clears the block's bytes";
    EXPECT_EQ(mem_read32(RESULT + 20), 0x0001u) << "completed: bit 0 of byte 1";
    // The process woke when the last frame had played: 18 x 224 frames at
    // 18,900 Hz, within a video field.
    const s64 played = 18 * 224 * COUNTS_PER_SECOND / 18'900;
    const s64 slept = time_at(TIMES + 8) - time_at(TIMES);
    EXPECT_GE(slept, played - FIELD_COUNTS);
    EXPECT_LE(slept, played + FIELD_COUNTS);

    // Once, at once, through the dispatcher and the glue, with the bit already set.
    EXPECT_EQ(mem_read32(ROUTINE_AT), 1u);
    EXPECT_EQ(mem_read32(ROUTINE_AT + 4), 0xF5020000u | SIGNAL_CODE);
    EXPECT_EQ(mem_read32(ROUTINE_AT + 8), USER_VALUE);
    EXPECT_EQ(mem_read32(ROUTINE_AT + 12), 1u) << "in signal context";
    EXPECT_EQ(mem_read32(ROUTINE_AT + 16), 0x11B010u) << "called by the dispatcher";
    EXPECT_EQ(mem_read32(ROUTINE_AT + 20), 0x11F038u) << "the dispatcher called by the glue";
    EXPECT_EQ(mem_read32(ROUTINE_AT + 24), 0x0001u);
    EXPECT_EQ(mem_read32(ROUTINE_AT + 28), 1u) << "one signal context";
    EXPECT_EQ(mem_read32(mem_read32(GAME_A6_AT) + DATA_SIGNAL_IN_HANDLER), 0u);
    EXPECT_EQ(os9_current_process() ? os9_current_process()->context_count : 0, 0u);

    // The load's buffers and the map gone again.
    EXPECT_EQ(mem_read32(RESULT + 24), 1u) << "the heap is not at its baseline";
    EXPECT_EQ(g_audio.maps[id].in_use, 0u);
}

}  // namespace
