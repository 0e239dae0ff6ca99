// The intro player on the real kernel and scheduler: a parent program
// (tests/intro/m68k/parent.s, interpreted from the guest heap as process 1)
// does what the game does to run the intro: it loads cdi_bumper from the
// mastered disc, links the parameter module, sets up the display and the
// block, forks the player, waits for it, sleeps 200 ticks and unloads the
// block's module. The player runs as translated code from its start-up to
// its exit; the routines that have no translation yet are the stand-ins
// (the playback answers what the test sets).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes_timer.h"
#include "tests/intro/standins.h"
#include "tests/os9/os9_fixture.h"

namespace {

// The parent's notes (tests/intro/m68k/parent.s).
constexpr u32 NOTES = 0x10000;
constexpr u32 N_FAILED = 0x00, N_BLOCK = 0x04, N_PATH = 0x08, N_CHILD = 0x0C, N_STATUS = 0x10,
              N_WAITED = 0x14, N_SLEPT = 0x18, N_RESULT = 0x1C;
constexpr u32 PARENT_TEXT = 0x11000;  // a parameter text for the parent
constexpr s64 PERIOD = 10'000;
constexpr u32 TICK = 40'000;

class IntroMachine : public KernelTest {
protected:
    static inline IntroMachine* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;
    static inline bool s_mounted = false;
    int stop_ = 0;
    int parent_exit_ = -1;
    bool tiny_slices_ = false;  // every slice end puts the deadline a few counts ahead
    int player_slices_ = 0;     // slice ends inside the player's code

    static void SetUpTestSuite() { s_mounted = disc_mount(INTRO_DISC) == 0; }
    static void TearDownTestSuite() { disc_unmount(); }
    static void record_exit(int status) {
        s_current->parent_exit_ = status;
        s_current->stop_ = 1;
    }

    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_TRUE(s_mounted) << INTRO_DISC;
        s_current = this;
        stop_ = 0;
        parent_exit_ = -1;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_interpret_all = 0;
        g_interp = InterpState{};
        functions_.assign(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
        for (const TranslatedFunction& fn : intro_standins::standins()) functions_.push_back(fn);
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        cpu_reset_missed_entries();
        video_driver_reset();
        intro_standins::reset();
        g_fake_timer = FakeTimer{};
        player_slices_ = 0;
        g_fake_timer.on_service = [this] {
            player_slices_ += g_cpu.pc >= INTRO_MODULE && g_cpu.pc < 0xF0000;
            if (tiny_slices_ && g_cpu.pc != PC_BLOCKED) {
                g_cpu.deadline = g_cpu.time + 3;
            } else {
                while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += PERIOD;
            }
            if (g_fake_timer.calls > 400'000) stop_ = 1;
        };
        g_log_mute = 1;
    }
    void TearDown() override {
        EXPECT_FALSE(fs::exists(saves_ / "missed_entries.txt")) << "guest code ran without a translation";
        g_os9_program_exit = s_real_exit;
        g_fake_timer = FakeTimer{};
        g_log_mute = 0;
        cpu_build_entry_map();
        KernelTest::TearDown();
    }

    // The parent as process 1, from the disc into the guest heap, with
    // `text` as its parameters; run until it exits.
    void run_parent(const std::string& text = "") {
        u16 error = 0;
        ModuleDirEntry* parent = os9_load_module("CMDS/intro_parent", &error);
        ASSERT_NE(parent, nullptr);
        put_guest_string(PARENT_TEXT, text);
        u32 extra = 0;
        g_kernel.main_data = os9_create_process(parent->address, 1, PARENT_TEXT, static_cast<u32>(text.size()),
                                                &extra, 3);
        g_cpu.deadline = g_cpu.time + (tiny_slices_ ? 3 : PERIOD);
        cpu_run_loop(&stop_);
        ASSERT_EQ(parent_exit_, 0) << "the parent failed at its step " << note(N_FAILED);
    }
    static u32 note(u32 at) { return mem_read32(NOTES + at); }
    void restart() {
        TearDown();
        SetUp();
    }

    std::vector<TranslatedFunction> functions_;
};

TEST_F(IntroMachine, ThePlayerLeavesItsStatusAndTheParentGoesOn200TicksLater) {
    using namespace intro_standins;
    mem_write32(PLAYBACK_ANSWER, BUMPER_STOPPED);
    mem_write32(PLAYBACK_ERRNO, 0x00050016);
    run_parent();

    const u32 block = note(N_BLOCK), path = note(N_PATH);
    EXPECT_EQ(block & 0xFF0000, 0x0E0000u) << "the parameter module lies in the player's file";
    EXPECT_EQ(note(N_RESULT), BUMPER_STOPPED) << "+52";
    EXPECT_EQ(note(N_STATUS), 0x16u) << "the exit status: errno's low word";
    EXPECT_EQ(note(N_CHILD), 2u);
    EXPECT_GE(note(N_SLEPT) - note(N_WAITED), 200u);
    EXPECT_LE(note(N_SLEPT) - note(N_WAITED), 201u);

    const std::vector<Call> made = calls();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0].routine, PLAYBACK);
    const u32 own_path = made[0].arguments.at(0);
    EXPECT_NE(own_path, path) << "the player opened the device itself";
    std::vector<u32> parameters = {own_path};
    for (u32 p = 0; p < BumperParams::PARAMETER_COUNT; p++) parameters.push_back(mem_read32(block + 4 * p));
    EXPECT_EQ(made[0].arguments, parameters);
    EXPECT_EQ(mem_read32(block + BumperParams::HEIGHT), 480u);
}

TEST_F(IntroMachine, AnArgumentNamingNoModuleEndsThePlayerWith221) {
    run_parent("nomodule\r");
    EXPECT_EQ(note(N_STATUS), 221u);
    EXPECT_EQ(note(N_RESULT), 0xFFFFFFFFu) << "+52 as the disc holds it";
    EXPECT_TRUE(intro_standins::calls().empty());
}

TEST_F(IntroMachine, ADeadlineAFewCountsAheadAtEverySliceEndChangesNothing) {
    using namespace intro_standins;
    mem_write32(PLAYBACK_ANSWER, BUMPER_PLAY_ERROR);
    run_parent();
    const std::vector<u32> notes = {note(N_BLOCK), note(N_PATH), note(N_CHILD), note(N_STATUS), note(N_RESULT)};
    const std::vector<Call> made = calls();

    // Again on a fresh machine, with a slice end every few counts.
    restart();
    mem_write32(PLAYBACK_ANSWER, BUMPER_PLAY_ERROR);
    tiny_slices_ = true;
    run_parent();
    EXPECT_EQ((std::vector<u32>{note(N_BLOCK), note(N_PATH), note(N_CHILD), note(N_STATUS), note(N_RESULT)}), notes);
    EXPECT_EQ(calls(), made);
    EXPECT_GT(player_slices_, 5) << "slices ended inside the player";
}

}  // namespace
