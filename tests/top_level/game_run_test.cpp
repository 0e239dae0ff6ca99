// The game from its C start-up on the game's synthetic disc
// (tests/top_level/discs/game.py): the kernel starts CMDS/cdi_kelm from the
// disc as process 1, main F$Loads CMDS/cdi_bp, the initialisation builds the
// display, forks the intro player (cdi_bumper), loads the sounds and data
// files and shows the start-up notice (the high-score file cannot be made:
// the module's path format is empty). Every routine is the translation, on
// the real kernel, video and audio devices, display server, TRAP #5 module
// and driver extension; a video field sets line_event. Two stand-ins only:
// the intro player's program (a test function at the stand-in's entry, which
// notes what the player would find and exits 0) and the scene handler that
// SceneTable names for every scene.
#include <vector>

#include "guest/display/library_records.h"
#include "guest/game/engine/engine.h"
#include "guest/game/top_level.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "tests/display/machine_support.h"

using namespace display_machine;

namespace {

constexpr u32 BUMPER_ENTRY = 0xE0048;    // the stand-in player's entry (discs/game.py)
constexpr u32 SCENE_HANDLER = 0x121F00;  // SceneTable's handler of every scene

// What the stand-in player found when it ran.
struct PlayerView {
    bool ran = false;
    u32 pid = 0, parent = 0;
    u32 block[10] = {};
    u32 fct_a_4 = 0, fct_b_4 = 0;
    s32 executed_a = -1, executed_b = -1;
    s64 exit_time = 0;
};
PlayerView g_player;
u32 g_scene_steps = 0;

u32 game_a6() { return g_kernel.main_data + DATA_A6_BIAS; }

u32 bumper(u32 entry) {
    if (entry != BUMPER_ENTRY) cpu_bad_entry(entry, BUMPER_ENTRY);
    g_cpu.time += 3;
    const u32 block = mem_read32(game_a6() + DATA_INTRO_PARAMS);
    g_player.ran = true;
    for (u32 i = 0; i < 10; i++) g_player.block[i] = mem_read32(block + 4 * i);
    if (const FctRecord* a = video_fct(static_cast<s32>(g_player.block[0]))) g_player.fct_a_4 = a->instructions.at(4);
    if (const FctRecord* b = video_fct(static_cast<s32>(g_player.block[1]))) g_player.fct_b_4 = b->instructions.at(4);
    g_player.executed_a = g_video_driver.exec_fct[0];
    g_player.executed_b = g_video_driver.exec_fct[1];
    g_player.exit_time = g_cpu.time;
    D1 = 0;
    return os9_syscall(0x06, BUMPER_ENTRY + 6);  // F$Exit(0)
}
const u32 BUMPER_ENTRIES[] = {BUMPER_ENTRY};

class GameRun : public ServicesMachine {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        g_player = PlayerView{};
        g_scene_steps = 0;
        ASSERT_EQ(disc_mount(GAME_DISC), 0);
        video_driver_reset();
        audio_init();
        set_up({TranslatedFunction{BUMPER_ENTRY, "bumper stand-in", bumper, BUMPER_ENTRIES, 1}}, false);
        g_log_mute = getenv("SK_GAME_LOG") ? 0 : 1;
        // The guest code the machine interprets: the driver extension's
        // stubs in low memory (an A-line word and RTS each) and the scene
        // handler behind the module's translated code (an RTS on the disc).
        g_fake_interp.on_run = [this](u32 address) {
            if (address == SCENE_HANDLER) {
                g_cpu.time += 2;
                g_scene_steps++;
                if (on_scene_) on_scene_();
                return pop32();
            }
            if (address == 0x2000 || address == 0x2004 || address == 0x2008) {
                const u32 next = ext_aline_hook(static_cast<int>(address - 0x2000) / 4, address + 2);
                return next == address + 2 ? pop32() : next;
            }
            ADD_FAILURE() << std::hex << "interpreted " << address;
            stop_ = 1;
            return PC_BLOCKED;
        };
        const std::function<void()> field = g_fake_timer.on_service;
        g_fake_timer.on_service = [this, field] {
            field();
            if (on_field_) on_field_();
        };
    }
    void TearDown() override {
        disc_unmount();
        ServicesMachine::TearDown();
    }
    // The kernel starts the disc's main module as process 1.
    void boot() {
        const DiscFileEntry* file = disc_find_file("CMDS/cdi_kelm");
        ASSERT_NE(file, nullptr);
        std::vector<u8> bytes;
        u32 size = 0;
        ASSERT_EQ(disc_read_file(file, &bytes, &size), 0);
        ASSERT_TRUE(os9_start_main_module(bytes.data(), size));
        g_cpu.deadline = g_cpu.time + 5'000;
    }
    std::function<void()> on_field_, on_scene_;
};

TEST_F(GameRun, StartUpToTheNotice) {
    boot();
    const u32 a6 = game_a6();
    on_field_ = [this, a6] {
        if (mem_read16(a6 + DATA_PICTURE_LOADED) == 1 && fields_ > 400) stop_ = 1;
    };
    cpu_run_loop(&stop_);
    EXPECT_TRUE(g_player.ran);
    EXPECT_EQ(mem_read16(a6 + DATA_PICTURE_LOADED), 1u);
}

}  // namespace
