// The game from its C start-up on the game's synthetic disc
// (tests/top_level/discs/game.py): the kernel starts CMDS/cdi_kelm from the
// disc as process 1, main F$Loads CMDS/cdi_bp, the initialisation builds the
// display, forks the intro player (cdi_bumper), loads the sounds and data
// files and shows the start-up notice (the high-score file cannot be made:
// the module's path format is empty). Every routine is the translation, on
// the real kernel, video, audio and CD devices, display server, TRAP #5
// module and driver extension; a video field sets line_event, a CD sector
// moves the CD's streams on. Two stand-ins only: the intro player's program
// (a test function at the stand-in's entry, which notes what the player
// finds and exits 0) and the scene handler that SceneTable names for every
// scene (an RTS on the disc, a script here), so any other interpreted code
// fails a test.
//
//   GameDisc   the start-up, the notice left with button 1, the menu frames
//   GameQuit   a disc without one sound file: the notice and the quit; the
//              start-up notice's quit, straight and with a slice end every
//              7 counts
//   GameSoak   a script: menu, music, fades, dim, play, pause, then a
//              hundred cycles of the mode blocks with the paths held flat
//              and the music playing
// The road from the start-up to the table on the road's disc is
// game_road_test.cpp, on the program's own machine.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guest/display/library_records.h"
#include "guest/game/engine/engine.h"
#include "guest/game/top_level.h"
#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/timer.h"
#include "tests/display/machine_support.h"
#include "tests/support/disc_files.h"

using namespace display_machine;

namespace {

constexpr u32 BUMPER_ENTRY = 0xE0048;    // the stand-in player's entry (discs/game.py)
constexpr u32 SCENE_HANDLER = 0x121F00;  // SceneTable's handler of every scene

// What the stand-in player found when it ran.
struct PlayerView {
    bool ran = false;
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
        stop_ = 0;
        exit_status_ = -1;
        next_field_ = FIELD;
        next_sector_ = SECTOR_COUNTS;
        fields_ = 0;
        video_driver_reset();
        audio_init();
        set_up({TranslatedFunction{BUMPER_ENTRY, "bumper stand-in", bumper, BUMPER_ENTRIES, 1}});
        // The scene handler behind the module's translated code (an RTS
        // on the disc) is interpreted, as are the extension's stubs.
        interpret_extension_stubs([this](u32 address) -> u32 {
            if (address != SCENE_HANDLER) return 0;
            g_cpu.time += 2;
            g_scene_steps++;
            if (on_scene_) on_scene_();
            return pop32();
        });
        // A video field sets line_event, a CD sector moves the CD's streams
        // on, the audio device ends its maps; a slice ends every slice_
        // counts.
        g_fake_timer.on_service = [this] {
            const TimerDeviceHooks& hooks = g_timer_hooks;
            if (hooks.audio_next_sm_end && hooks.audio_sm_end_event && g_cpu.time >= hooks.audio_next_sm_end())
                hooks.audio_sm_end_event();
            while (g_cpu.time >= next_sector_) {
                next_sector_ += SECTOR_COUNTS;
                cdfm_play_step();
            }
            while (g_cpu.time >= next_field_) {
                os9_line_event_set();
                next_field_ += FIELD;
                fields_++;
                if (on_field_) on_field_();
                if (on_field_chained_) on_field_chained_();
                if (fields_ > max_fields_) stop_ = 1;
            }
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += slice_;
        };
    }
    void TearDown() override {
        g_pointer_input = PointerInput{};
        log_close();
        disc_unmount();
        ServicesMachine::TearDown();
    }
    // The kernel starts the main module of `disc` as process 1; the log goes
    // to recomp.log in the test's folder when `logged`.
    void boot(const char* disc = GAME_DISC, bool logged = false) {
        ASSERT_EQ(disc_mount(disc), 0);
        cdfm_init();
        if (logged) {
            ASSERT_TRUE(log_open((root_ / "recomp.log").string().c_str()));
            g_log_mute = 0;
        }
        ASSERT_TRUE(start_disc_main_module());
        g_cpu.deadline = g_cpu.time + slice_;
    }
    std::string log() const { return read_host_file(root_ / "recomp.log"); }
    u32 max_fields_ = 3000;
    s64 slice_ = 5'000;
    s64 next_sector_ = SECTOR_COUNTS;
    std::function<void()> on_field_, on_field_chained_, on_scene_;
};

// What the fields showed, in order.
struct Seen {
    s64 intro_gone = -1;       // time of the first field after the intro's tables were deleted
    s32 exec_then[2] = {-1, -1};  // the FCT pair the device ran then
    u32 notice_field = 0;      // the first field of the start-up notice
    u32 fct_b_notice = 0;      // plane B's contribution word then
};

class GameDisc : public GameRun {
protected:
    // Runs the booted game's start-up to the notice, leaves it with button 1
    // after NOTICE_FIELDS fields and runs `menu_fields` fields of the frame
    // routine.
    static constexpr u32 NOTICE_FIELDS = 10;
    void start_up(u32 menu_fields) {
        const u32 a6 = game_a6();
        on_field_ = [this, a6, menu_fields] {
            if (g_player.ran && seen_.intro_gone < 0 && intro_tables_gone()) {
                seen_.intro_gone = g_cpu.time;
                seen_.exec_then[0] = g_video_driver.exec_fct[0];
                seen_.exec_then[1] = g_video_driver.exec_fct[1];
            }
            if (mem_read16(a6 + DATA_PICTURE_LOADED) == 1 && seen_.notice_field == 0) {
                seen_.notice_field = fields_;
                seen_.fct_b_notice = video_fct(static_cast<s32>(game_fct_b()))->instructions.at(FCT_INDEX_CONTRIBUTION_B);
            }
            g_pointer_input.button1 = seen_.notice_field && fields_ >= seen_.notice_field + NOTICE_FIELDS;
            if (mem_read32(a6 + DATA_FRAME_NODE) && !menu_start_) {
                menu_start_ = g_scene_steps + 1;
                menu_start_field_ = fields_;
            }
            if (menu_start_ && g_scene_steps >= menu_start_ + menu_fields) stop_ = 1;
        };
        cpu_run_loop(&stop_);
        g_pointer_input = PointerInput{};
    }
    static bool intro_tables_gone() {
        for (u32 i = 0; i < 4; i++) {
            const s32 id = static_cast<s32>(g_player.block[i]);
            if ((i < 2 ? static_cast<const void*>(video_fct(id)) : static_cast<const void*>(video_lct(id))) != nullptr)
                return false;
        }
        return true;
    }
    static u32 game_request_block_of(u32 a6) {
        return mem_read32(mem_read32(a6 + DATA_DISPLAY_OBJECT) + OBJ_BLOCK);
    }
    static u32 game_fct_b() { return mem_read16(game_request_block_of(game_a6()) + RB_FCT_B); }
    static u32 game_fct_a() { return mem_read16(game_request_block_of(game_a6()) + RB_FCT_A); }
    Seen seen_;
    u32 menu_start_ = 0, menu_start_field_ = 0;
};

TEST_F(GameDisc, FromTheCStartUpToTheMenuFrames) {
    boot();
    start_up(30);
    const u32 a6 = game_a6();
    ASSERT_EQ(exit_status_, -1) << "the game runs on";
    ASSERT_NE(menu_start_, 0u) << "the frame node";

    // Modules and processes: the main module, CMDS/cdi_bp at 0xF0000, the
    // intro's file; the game (1) and the display server (2) run, the intro
    // player (3) has ended with 0.
    const std::pair<const char*, u32> modules[] = {{"cdi_kelm", 0x100000}, {"bp_ext", 0xF0000},
                                                   {"cdi_bps", 0xF1000},   {"bp_trap", 0xF1480},
                                                   {"cdi_bumper", 0xE0000}, {"cdi_bparam", 0xE0060}};
    for (const auto& [name, at] : modules) {
        const ModuleDirEntry* e = os9_module_find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->address, at) << name;
    }
    ASSERT_NE(os9_process_by_pid(2), nullptr) << "the display server";
    EXPECT_FALSE(os9_process_by_pid(2)->exited);
    EXPECT_EQ(mem_read16(mem_read32(a6 + DATA_DISPLAY_CONTEXT_PTR) + CTX_SERVER_PID), 2u);
    EXPECT_EQ(os9_process_by_pid(3), nullptr) << "the intro player was collected";

    // The intro: the player found its block filled, its FCTs with the
    // contribution words and executed; the game went on 200 ticks after
    // its exit and tore the tables down once it had refreshed its object,
    // read the high scores and set up the play display.
    ASSERT_TRUE(g_player.ran);
    const u32 block = mem_read32(a6 + DATA_INTRO_PARAMS);
    EXPECT_EQ(block, os9_module_find("cdi_bparam")->address + 0x48);
    EXPECT_EQ(g_player.block[4], 480u);
    EXPECT_EQ(g_player.block[5], 1u) << "the video device's csd record has the second keyword";
    EXPECT_EQ(g_player.block[6], 0u);
    EXPECT_EQ(g_player.block[8], mem_read32(a6 + DATA_DRAW_PLANE));
    EXPECT_EQ(g_player.block[9], mem_read32(a6 + DATA_BACKGROUND_PLANE));
    EXPECT_EQ(g_player.fct_a_4, DC_CONTRIBUTION_A);
    EXPECT_EQ(g_player.fct_b_4, DC_CONTRIBUTION_B);
    EXPECT_EQ(g_player.executed_a, static_cast<s32>(g_player.block[0]));
    EXPECT_EQ(g_player.executed_b, static_cast<s32>(g_player.block[1]));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_ram + block + BumperParams::DEVICE)), "/vid");
    EXPECT_GE(static_cast<s32>(mem_read32(a6 + DATA_INTRO_VIDEO_PATH)), 3);
    ASSERT_GE(seen_.intro_gone, 0);
    EXPECT_GE(seen_.intro_gone - g_player.exit_time, 8'000'000);
    EXPECT_LT(seen_.intro_gone - g_player.exit_time, 8'000'000 + 5 * FIELD);

    // The display: the object and its three buffers, the planes, the paths.
    const u32 object = mem_read32(a6 + DATA_DISPLAY_OBJECT), rb = game_request_block_of(a6);
    ASSERT_NE(object, 0u);
    const u32 buffers[3] = {mem_read32(a6 + DATA_PLANE_BUFFERS), mem_read32(a6 + DATA_PLANE_BUFFERS + 4),
                            mem_read32(a6 + DATA_PLANE_BUFFERS + 8)};
    for (u32 i = 0; i < 3; i++) {
        ASSERT_NE(buffers[i], 0u) << i;
        EXPECT_EQ(mem_read32(buffers[i] + PB_OWNER), object) << i;
        EXPECT_EQ(mem_read16(buffers[i] + 112), i == 1 ? 8u : 5u) << i;
        EXPECT_EQ(mem_read16(buffers[i] + 110), 0u) << i;
    }
    EXPECT_EQ(mem_read32(object + OBJ_FIRST_BUFFER), buffers[2]) << "attached 0x002A, 0x0026, 0x0022";
    EXPECT_EQ(mem_read32(object + OBJ_LAST_BUFFER), buffers[0]);
    EXPECT_EQ(mem_read32(a6 + DATA_DRAW_PLANE) | mem_read32(a6 + DATA_DISPLAY_PLANE),
              mem_read32(buffers[0] + PB_IMAGE) | mem_read32(buffers[1] + PB_IMAGE)) << "the engine swaps them";
    EXPECT_EQ(mem_read32(a6 + DATA_BACKGROUND_PLANE), mem_read32(buffers[2] + PB_IMAGE));
    EXPECT_EQ(mem_read32(a6 + DATA_PATHS_VIDEO), mem_read16(rb + 8));
    EXPECT_NE(g_kernel.paths[mem_read32(a6 + DATA_PATHS_AUDIO)].type, PATH_FREE);
    for (u32 i = 0; i < 3; i++)
        EXPECT_LT(mem_read32(a6 + DATA_SOUND_IDS + static_cast<s32>(4 * i)), 0x8000u) << "sound map " << i;
    EXPECT_NE(mem_read32(a6 + DATA_GRAPHICS_BUFFER), 0u);
    EXPECT_NE(mem_read32(a6 + DATA_SPRITE_BANK_BUFFER), 0u);
    EXPECT_NE(video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 8))), nullptr) << "the play display";

    // The notice: plane B at full contribution, left with button 1 (plane B
    // back at 0); then the presets and the frame node with the menu frame.
    EXPECT_NE(seen_.notice_field, 0u);
    EXPECT_EQ(seen_.fct_b_notice, DC_CONTRIBUTION_B | 63);
    const FctRecord* fct_a = video_fct(static_cast<s32>(game_fct_a()));
    const FctRecord* fct_b = video_fct(static_cast<s32>(game_fct_b()));
    ASSERT_NE(fct_a, nullptr);
    ASSERT_NE(fct_b, nullptr);
    EXPECT_EQ(fct_b->instructions.at(FCT_INDEX_CONTRIBUTION_B), DC_CONTRIBUTION_B);
    EXPECT_EQ(fct_a->instructions.at(0x8B), 0xD8000000u) << "backdrop colour 0";
    const u32 presets[5] = {FRAME_ROUTINE_MENU, FRAME_ROUTINE_PLAY, FRAME_ROUTINE_SHOW, FRAME_ROUTINE_EMPTY,
                            FRAME_ROUTINE_WAIT};
    for (u32 i = 0; i < 5; i++) {
        EXPECT_EQ(mem_read32(a6 + DATA_FRAME_ROUTINES + static_cast<s32>(8 * i)), presets[i]) << i;
        EXPECT_EQ(mem_read32(a6 + DATA_FRAME_ROUTINES + static_cast<s32>(8 * i + 4)), 0u) << i;
    }
    const u32 node = mem_read32(a6 + DATA_FRAME_NODE);
    EXPECT_EQ(mem_read32(node + LR_ROUTINE), FRAME_ROUTINE_MENU);
    EXPECT_EQ(mem_read32(a6 + DATA_FRAME_CALLBACK), FRAME_ROUTINE_MENU);
    // The display server posts the menu frame once a field: one engine
    // step a field, the display start of the finished plane in the play
    // LCT's first line.
    EXPECT_NEAR(static_cast<double>(fields_ - menu_start_field_), 30.0, 1.0);
    const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 8)));
    ASSERT_NE(lct, nullptr);
    const u32 first = mem_read32(a6 + DATA_PLAY_LCTS + 4);
    EXPECT_EQ(lct->instructions.at((lct->full_resolution ? first : first / 2) * LCT_COLUMNS),
              DC_DISPLAY_START | (mem_read32(a6 + DATA_DISPLAY_PLANE) & 0xFFFFFF));

    // Which FCTs the device runs: the intro's pair while the intro plays;
    // once its tables are deleted, the game's own pair again (the game
    // makes no DC_Exec after the intro's).
    EXPECT_EQ(seen_.exec_then[0], static_cast<s32>(game_fct_a()));
    EXPECT_EQ(seen_.exec_then[1], static_cast<s32>(game_fct_b()));
    EXPECT_EQ(g_video_driver.exec_fct[0], static_cast<s32>(game_fct_a()));
    EXPECT_EQ(g_video_driver.exec_fct[1], static_cast<s32>(game_fct_b()));
}

}  // namespace

namespace {

// What the notice screen had put up, some fields into it.
struct NoticeView {
    u32 field = 0;
    u32 fct_a_factor = 0, fct_b_factor = 0, plane_order = 0, display_start = 0;
    u32 video_path = 0, fct_a = 0, fct_b = 0;
};

class GameQuit : public GameDisc {
protected:
    // Runs `disc` until the game ends; `notice_up` tells when a notice is up,
    // which is left with button 2 after NOTICE_FIELDS fields.
    void run_to_quit(const char* disc, std::function<bool(u32 a6)> notice_up) {
        boot(disc, true);
        const u32 a6 = game_a6();
        on_field_ = [this, a6, notice_up] {
            if (!notice_.field && notice_up(a6)) notice_.field = fields_;
            if (notice_.field && fields_ == notice_.field + NOTICE_FIELDS) {
                const u32 rb = game_request_block_of(a6);
                notice_.video_path = mem_read32(a6 + DATA_PATHS_VIDEO);
                notice_.fct_a = mem_read16(rb + RB_FCT_A);
                notice_.fct_b = mem_read16(rb + RB_FCT_B);
                notice_.fct_a_factor = video_fct(static_cast<s32>(notice_.fct_a))->instructions.at(FCT_INDEX_CONTRIBUTION_A);
                notice_.plane_order = video_fct(static_cast<s32>(notice_.fct_a))->instructions.at(0x85);
                notice_.fct_b_factor = video_fct(static_cast<s32>(notice_.fct_b))->instructions.at(FCT_INDEX_CONTRIBUTION_B);
                const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 8)));
                const u32 line = mem_read32(a6 + DATA_PLAY_LCTS + 4);
                notice_.display_start = lct->instructions.at((lct->full_resolution ? line : line / 2) * LCT_COLUMNS);
                statics_.assign(g_ram + a6 - DATA_A6_BIAS, g_ram + a6 - DATA_A6_BIAS + DATA_STATIC_SIZE);
                g_pointer_input.button2 = 1;
            }
        };
        cpu_run_loop(&stop_);
        g_pointer_input = PointerInput{};
    }
    // The game's end after a quit: status 0, its object's tables deleted,
    // the video path closed, the display server ended with 0 before the
    // game's own F$Exit(0).
    void expect_quit() {
        EXPECT_EQ(exit_status_, 0);
        ASSERT_NE(notice_.field, 0u);
        EXPECT_EQ(video_fct(static_cast<s32>(notice_.fct_a)), nullptr);
        EXPECT_EQ(video_fct(static_cast<s32>(notice_.fct_b)), nullptr);
        EXPECT_EQ(g_kernel.paths[notice_.video_path].type, PATH_FREE);
        const std::string text = log();
        const size_t server = text.find("process 2 exited (0)"), game = text.find("F$Exit(0)");
        EXPECT_NE(server, std::string::npos) << text;
        EXPECT_NE(game, std::string::npos) << text;
        EXPECT_LT(server, game);
    }
    NoticeView notice_;
    std::vector<u8> statics_;  // the data area's static part at the press
};

TEST_F(GameQuit, ADiscWithoutASoundFileShowsTheNoticeAndButton2Quits) {
    run_to_quit(GAME_NOSOUND_DISC, [](u32 a6) {
        return mem_read32(a6 + DATA_SOUND_IDS + 8) == 0xFFFFFFFF;
    });
    // The notice: plane A alone at full strength, showing the draw plane.
    const u32 a6 = game_a6();
    EXPECT_EQ(notice_.fct_a_factor, DC_CONTRIBUTION_A | 63);
    EXPECT_EQ(notice_.fct_b_factor, DC_CONTRIBUTION_B);
    EXPECT_EQ(notice_.plane_order, 0xC2000000u);
    EXPECT_EQ(notice_.display_start, 0x40000000u | (mem_read32(a6 + DATA_DRAW_PLANE) & 0xFFFFFF));
    EXPECT_EQ(mem_read32(a6 + DATA_FRAME_NODE), 0u) << "the start-up did not go on";
    expect_quit();
}

TEST_F(GameQuit, TheStartUpNoticeQuitsWithButton2TheSameWithASliceEndEveryFewCounts) {
    const auto picture = [](u32 a6) { return mem_read16(a6 + DATA_PICTURE_LOADED) == 1; };
    run_to_quit(GAME_DISC, picture);
    expect_quit();
    const NoticeView straight = notice_;
    const std::vector<u8> statics = statics_;
    const s64 fields = fields_;
    EXPECT_EQ(straight.fct_b_factor, DC_CONTRIBUTION_B | 63);

    // Again from a fresh machine, a slice ending every 7 counts.
    TearDown();
    SetUp();
    notice_ = NoticeView{};
    slice_ = 7;
    run_to_quit(GAME_DISC, picture);
    expect_quit();
    EXPECT_EQ(notice_.fct_a_factor, straight.fct_a_factor);
    EXPECT_EQ(notice_.fct_b_factor, straight.fct_b_factor);
    EXPECT_EQ(notice_.display_start, straight.display_start);
    EXPECT_EQ(notice_.field, straight.field);
    EXPECT_EQ(fields_, fields);
    ASSERT_EQ(statics_.size(), statics.size());
    for (u32 i = 0; i < statics.size(); i++)
        if (statics_[i] != statics[i]) ADD_FAILURE() << std::hex << "static " << i;
}

}  // namespace

// ---------------------------------------------------------------------------
// 600 fields on a script: the scene handler carries out the script's writes
// at its steps, as the engine's handlers would.
// ---------------------------------------------------------------------------

namespace {

// From step CYCLES_FROM a switch every CYCLE_STEP steps, CYCLES times round
// the five blocks of a cycle.
constexpr u32 CYCLES_FROM = 260, CYCLE_STEP = 2, CYCLES = 100;
constexpr u32 SOAK_FIELDS = CYCLES_FROM + 5 * CYCLE_STEP * CYCLES + 2;
constexpr u32 FCT_INDEX_PLANE_ORDER = 0x85;

struct Frame {
    u32 step, field, routine, level, factor_a, factor_b, plane_order;
};

class GameSoak : public GameDisc {
protected:
    // A mode switch asked for at the current step.
    static void request_mode(u32 a6, u32 mode) {
        mem_write32(a6 + DATA_MODE_REQUEST, mode);
        mem_write32(a6 + DATA_STEP_FLAG, 0xFF000000);
    }
    static u32 paths_open() {
        u32 n = 0;
        for (const PathDesc& p : g_kernel.paths) n += p.type != PATH_FREE;
        return n;
    }
    // Runs the start-up (notice left with button 1), then the script for
    // SOAK_FIELDS fields; every step of the script's engine is noted.
    void soak(std::function<void(u32 a6, u32 step)> script) {
        const u32 a6 = game_a6();
        on_scene_ = [this, a6, script] {
            if (!menu_start_) return;
            const u32 step = g_scene_steps - menu_start_ + 1;
            const u32 rb = game_request_block_of(a6);
            frames_.push_back({step, fields_, mem_read32(mem_read32(a6 + DATA_FRAME_NODE) + LR_ROUTINE),
                               mem_read32(a6 + DATA_FADE_LEVEL),
                               video_fct(mem_read16(rb + RB_FCT_A))->instructions.at(FCT_INDEX_CONTRIBUTION_A),
                               video_fct(mem_read16(rb + RB_FCT_B))->instructions.at(FCT_INDEX_CONTRIBUTION_B),
                               video_fct(mem_read16(rb + RB_FCT_A))->instructions.at(FCT_INDEX_PLANE_ORDER)});
            script(a6, step);
        };
        start_up(SOAK_FIELDS);
    }
    // The frames noted from `from` to `to`.
    std::vector<Frame> frames(u32 from, u32 to) const {
        std::vector<Frame> out;
        for (const Frame& f : frames_)
            if (f.step >= from && f.step <= to) out.push_back(f);
        return out;
    }
    std::vector<Frame> frames_;
};

TEST_F(GameSoak, MenusFadesPlayThenAHundredModeCyclesWithTheMusicPlaying) {
    boot(GAME_DISC, true);
    std::vector<u32> open_paths;     // after each save (block F), before block G
    std::vector<std::string> tracks;  // the CD-DA stream's file before each F and each D
    bool effect_playing = false;     // a sound map played after the sound request
    std::vector<u32> table, shown;   // the display table and the play LCT's column 0 there
    std::vector<u32> menu_fct_a;     // plane A's FCT once block A ran
    u32 play_restarts = 0, last_sector = 0, music_starts = 0, music_was_active = 0;
    on_field_chained_ = [&] {
        // Music track 1 and the real-time play of block D start again at
        // their files' ends.
        if (g_cdfm.cdda.active && !music_was_active && frames_.size() < 150) music_starts++;
        music_was_active = g_cdfm.cdda.active;
        if (g_cdfm.play.active && g_cdfm.play.next_sector < last_sector) play_restarts++;
        last_sector = g_cdfm.play.active ? g_cdfm.play.next_sector : 0;
    };
    soak([&](u32 a6, u32 step) {
        switch (step) {
        case 1: request_mode(a6, 1); break;  // block A: the menu, music track 1
        case 2:
            mem_write32(a6 + DATA_FADE_IN_REQUEST, 1);  // fade in plane A
            menu_fct_a = video_fct(static_cast<s32>(game_fct_a()))->instructions;
            break;
        case 70:
            mem_write32(a6 + DATA_FADE_IN_REQUEST, 0);
            mem_write32(a6 + DATA_FADE_OUT_REQUEST, 2);  // fade out both
            break;
        case 140: mem_write32(a6 + DATA_FADE_OUT_REQUEST, 0); mem_write8(a6 + DATA_DIM_REQUEST, 1); break;
        case 142: mem_write8(a6 + DATA_DIM_REQUEST, 2); break;
        case 150: request_mode(a6, 2); break;  // block B: play
        case 152: mem_write32(a6 + DATA_SOUND_REQUEST, 1); break;
        case 153: effect_playing = audio_next_sm_end() != TIME_NEVER; break;
        case 155: mem_write16(a6 + DATA_PAUSE_STATE, 2); mem_write32(a6 + DATA_DIM_DELAY, 3); break;
        case 162: mem_write16(a6 + DATA_PAUSE_STATE, 0); break;
        case 165: {
            // The play frame handed the display table to plane B's LCT
            // (column 0, 410 lines from the play area's line).
            const u32 at = mem_read32(a6 + DATA_DISPLAY_TABLE_POINTER);
            const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 12)));
            const u32 first = mem_read32(a6 + DATA_PLAY_LCTS + 4) + 70;
            for (u32 gl = first; gl < first + 410; gl++) {
                const u32 line = lct->full_resolution ? gl : gl / 2;
                if (gl + 1 < first + 410 && !lct->full_resolution && (gl + 1) / 2 == line) continue;
                table.push_back(mem_read32(at + 4 * (gl - first)));
                shown.push_back(lct->instructions.at(line * LCT_COLUMNS));
            }
            break;
        }
        case 170: request_mode(a6, 3); break;  // block C: colours only
        case 175: request_mode(a6, 4); break;  // block D: real-time play
        default:
            // Then over and over, as the game goes round: the end of the
            // real-time play and the rank (E, music track 2 asked for), the
            // save (F), the pointer bounds (G), the menu (A, music track 1),
            // real-time play (D).
            if (step >= CYCLES_FROM && (step - CYCLES_FROM) % CYCLE_STEP == 0 &&
                step < CYCLES_FROM + 5 * CYCLE_STEP * CYCLES) {
                const u32 requests[5] = {5, 6, 7, 1, 4};
                const u32 request = requests[(step - CYCLES_FROM) / CYCLE_STEP % 5];
                if (request == 4 || request == 6) {
                    const DiscFileEntry* file = g_cdfm.cdda.active ? cdfm_file(g_cdfm.cdda.handle) : nullptr;
                    tracks.push_back(file ? file->path : "");
                }
                if (request == 7) open_paths.push_back(paths_open());
                request_mode(a6, request);
            }
        }
    });
    const u32 a6 = game_a6();
    ASSERT_EQ(exit_status_, -1) << "the game runs on";

    // Block A loaded plane A's colours from the table at 0x5E4A through the
    // library's writer: entry i at i + (i >> 6) + 2, the bank select between
    // entries 63 and 64.
    ASSERT_GE(menu_fct_a.size(), 131u);
    for (u32 i = 0, at = 2; i < 128; i++, at++) {
        if (i == 64) {
            EXPECT_EQ(menu_fct_a[at++], 0xC3000001u);
        }
        const u32 c = a6 + DATA_COLOUR_TABLES + (0x5E4A - 0x5B4A) + 3 * i;
        EXPECT_EQ(menu_fct_a[at], (0x80 + (i & 63)) << 24 | mem_read8(c) << 16 | mem_read8(c + 1) << 8 | mem_read8(c + 2))
            << i;
    }
    EXPECT_EQ(mem_read8(a6 + DATA_COLOUR_TABLES + (0x5E4A - 0x5B4A) + 3), ((0x5E4A >> 4) + 1) & 0xFF) << "the disc's table";
    // The plane order of each block: A, E (the score ranks) and G 1, B 0;
    // C, D and F leave it.
    EXPECT_GE(static_cast<s32>(mem_read32(a6 + DATA_SCORE_PLACE)), 0);
    EXPECT_EQ(frames(3, 3).at(0).plane_order, 0xC2000001u);
    EXPECT_EQ(frames(153, 153).at(0).plane_order, 0xC2000000u);
    EXPECT_EQ(frames(259, 259).at(0).plane_order, 0xC2000000u);
    EXPECT_EQ(frames(300, 300).at(0).plane_order, 0xC2000001u);
    // Fade in of plane A: one level a frame, its factor word following it.
    for (const Frame& f : frames(4, 66)) {
        SCOPED_TRACE(f.step);
        EXPECT_EQ(f.level, f.step - 3);
        EXPECT_EQ(f.factor_a, DC_CONTRIBUTION_A | f.level);
    }
    // Fade out of both planes from 63 to 0.
    for (const Frame& f : frames(71, 133)) {
        SCOPED_TRACE(f.step);
        EXPECT_EQ(f.level, 63 - (f.step - 70));
        EXPECT_EQ(f.factor_a, DC_CONTRIBUTION_A | f.level);
        EXPECT_EQ(f.factor_b, DC_CONTRIBUTION_B | f.level);
    }
    // Dim and undim of the menu.
    EXPECT_EQ(frames(141, 141).at(0).factor_a, DC_CONTRIBUTION_A | 10);
    EXPECT_EQ(frames(141, 141).at(0).factor_b, DC_CONTRIBUTION_B | 10);
    EXPECT_EQ(frames(143, 143).at(0).factor_a, DC_CONTRIBUTION_A | 63);
    EXPECT_EQ(frames(143, 143).at(0).factor_b, DC_CONTRIBUTION_B | 63);
    // Play: the three-step cycle (the node holds the wait routine whenever
    // the engine steps), the display table, the sound effect, a pause
    // dimmed once its delay ran out and undimmed when it ended.
    for (const Frame& f : frames(152, 170)) EXPECT_EQ(f.routine, FRAME_ROUTINE_WAIT) << f.step;
    for (const Frame& f : frames(153, 170)) EXPECT_EQ(f.field - frames(f.step - 1, f.step - 1).at(0).field, 3u) << f.step;
    ASSERT_EQ(table.size(), 205u);
    EXPECT_EQ(shown, table);
    EXPECT_TRUE(effect_playing);
    EXPECT_EQ(mem_read32(a6 + DATA_SOUND_REQUEST), 0u);
    EXPECT_EQ(frames(158, 158).at(0).factor_a, DC_CONTRIBUTION_A | 63);
    EXPECT_EQ(frames(159, 159).at(0).factor_a, DC_CONTRIBUTION_A | 10);
    EXPECT_EQ(frames(159, 159).at(0).factor_b, DC_CONTRIBUTION_B | 10);
    EXPECT_EQ(frames(163, 163).at(0).factor_a, DC_CONTRIBUTION_A | 63);
    // Music track 1 started again at each end of its file while the menu
    // ran (the log has its open and SS_CDDA again and again); the real-time
    // play of block D too (func_1006e4).
    const std::string text = log();
    const size_t music = text.find("I$Open 'MUSIC/TRK1.AIF' mode 1");
    EXPECT_NE(text.find("SS_CDDA MUSIC/TRK1.AIF from sector 0", music), std::string::npos) << text;
    EXPECT_GE(music_starts, 20u);
    EXPECT_GE(play_restarts, 3u);
    // The paths held after each save, cycle after cycle, stay the same: the
    // three console paths, the game's video and audio paths and the
    // intro's video path, which the game never closes. Block D closes the
    // menu's music file before it opens its own into the CD path, E closes
    // that, F track 2's. In every cycle, the hundredth as the first, music
    // track 2 plays after E and track 1 after A.
    ASSERT_EQ(open_paths.size(), CYCLES);
    for (u32 i = 0; i < CYCLES; i++) EXPECT_EQ(open_paths[i], 6u) << "cycle " << i;
    ASSERT_EQ(tracks.size(), 2 * CYCLES);
    for (u32 i = 0; i < 2 * CYCLES; i++)
        EXPECT_EQ(tracks[i], i % 2 ? "MUSIC/TRK1.AIF" : "MUSIC/TRK2.AIF") << "cycle " << i / 2;
    EXPECT_NE(g_kernel.paths[mem_read32(a6 + DATA_INTRO_VIDEO_PATH)].type, PATH_FREE);
    // Through every mode the device runs the game's own FCT pair, given
    // back to it when the intro's tables were deleted.
    EXPECT_EQ(g_video_driver.exec_fct[0], static_cast<s32>(game_fct_a()));
    EXPECT_EQ(g_video_driver.exec_fct[1], static_cast<s32>(game_fct_b()));
}

}  // namespace
