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
//   GameRoad   the road's disc (discs/game_road.py): SceneTable chains the
//              real handlers; the object system's images loaded as the game
//              would have them, their loaded sprites replayed by the sprite
//              runner's decoder (the interpreter is a fake here). The menu's
//              new game to play; then (GameRoadToTheTable) four lives lost,
//              the name typed, saved and shown, the menu again; a second
//              start reading the table back and a typed code starting its
//              stage; the whole road with slice ends and run-ahead snapshots
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "guest/display/library_records.h"
#include "guest/game/object_records.h"
#include "guest/sprites/sprite_runner.h"
#include "guest/game/engine/engine.h"
#include "guest/game/top_level.h"
#include "host/log.h"
#include "host/snapshot.h"
#include "host/platform.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/timer.h"
#include "tests/display/machine_support.h"
#include "tests/guest/menu_machine.h"
#include "tests/guest/printf_tables.h"
#include "tests/objects/object_code.h"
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
            if (address != SCENE_HANDLER) return loaded_code_ ? loaded_code_(address) : 0;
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
    std::function<u32(u32)> loaded_code_;  // serves interpreted addresses it knows (else 0)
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

// ---------------------------------------------------------------------------
// The game's road through its screens on the road's disc (discs/game_road.py),
// whose SceneTable chains the real handlers: the start-up (the high-score file
// made on NVRAM, no notice) leaves scene 17, the menu's opener, which leaves
// 18, the menu's frame; from there the new game, the stage, the game over, the
// letter entry and the table. The menu's module data (tests/guest/menu_machine.h)
// is written once the graphics buffer is there, the object system's images
// once the menu runs, the stage's background file when the new game starts;
// the pointer is put where the script says each field.
// ---------------------------------------------------------------------------

namespace {

constexpr s32 MENU_BAR_Y = 384;  // the pointer's row over the menu's button bar (half lines)
const std::string STRIP_TEXT = "THE STRIP RUNS ON AND ON FOR LONGER THAN THE ROAD WAITS IN THE MENU";

// The object system's images (tests/objects/object_images.py) as the game
// has them: the module image's stretches the objects read (the debris steps,
// the directly drawn objects' sprites, the debris table and the chain's
// banks, the explosion bank and frames, and the letter entry's streak set),
// and the loaded code (the ship's bank routines, the loss notice's image, the
// probe's images) in the sprite-bank buffer past what the stage's objects
// read of the file.
constexpr ObjectImageStretch OBJECT_MODULE_STRETCHES[] = {
    {0x103FF0, 0x104868},  // the streak set: StreakTable, the draws and their erase
    {0x10513A, 0x1051BA},
    {0x109424, 0x109AF0},
    {DEBRIS_BANK, HEAD_BANK + 24},
    {EXPLOSION_BANK, EXPLOSION_BANK + 96},
    {DEBRIS_AND_CHAIN_FIRST, 0x10F816},
    {0x111B74, MODULE_IMAGE_END},
};
constexpr u32 SPRITE_BANK_BYTES = 0x39DE;    // the sprite-bank buffer
constexpr u32 ENEMY_BANK_OFFSET = 0x2000;   // the enemy's animation table there (four probe entries)

// The loaded code is compiled sprites, which the product interprets; with
// the interpreter a fake here, run_loaded_sprite() replays them with the
// runner's decoder, counting their instructions.
std::map<u32, SpriteSite> g_loaded_sprites;
u32 run_loaded_sprite(u32 address) {
    auto it = g_loaded_sprites.find(address);
    if (it == g_loaded_sprites.end()) {
        SpriteProgram program;
        std::string why;
        if (!sprite_decode(address, 400, &program, &why)) {
            ADD_FAILURE() << std::hex << "loaded code at " << address << ": " << why;
            return 0;
        }
        it = g_loaded_sprites.emplace(address, SpriteSite(address, program.instructions, "loaded sprite")).first;
    }
    g_cpu.time += it->second.count;
    return sprite_run(it->second);
}

// Loads the images into the running game (A6 `a6`) and sets the far-call
// slots' targets the objects read, as the module's loader would.
void load_objects(u32 a6) {
    const u32 buffer = mem_read32(a6 + DATA_SPRITE_BANK_BUFFER);
    const u32 shift = load_object_code(a6, buffer, OBJECT_MODULE_STRETCHES, SPY_ERASE);
    const u32 table = buffer + ENEMY_BANK_OFFSET;
    mem_write16(table - 2, 4 * SpriteBankEntry::SIZE);
    for (u32 e = 0; e < 4; e++) {
        const u32 entry = table + e * SpriteBankEntry::SIZE;
        mem_write32(entry + SpriteBankEntry::EVEN, PROBE_DRAW_EVEN + shift - entry);
        mem_write32(entry + SpriteBankEntry::ODD, PROBE_DRAW_ODD + shift - entry);
        mem_write32(entry + SpriteBankEntry::ERASE, PROBE_ERASE + shift - entry);
    }
}

// The first stage's object image (record 1 at each set-up): a Descender
// that sinks from the top to the ship's line and drifts to its column, so
// the ship is lost to its threat once its shield has run out.
const std::vector<u32> STAGE_STRIPS = {12288, 49152, 24576, 98304, 36864, 61440, 110592, 73728, 86016, 26496};
constexpr u16 SHIP_X = 192, SHIP_Y = 175;  // where the set-up puts the ship; the pointer keeps it there
void write_enemy_image(u32 a6) {
    const u32 at = write_object_record(engine_test::stage_record(0).description, HANDLER_DESCENDER, SHIP_X, 10, 0x0C0C);
    mem_write8(at + ObjectRecord::FRAME_TIMER, 0x80);
    mem_write16(at + ObjectRecord::DAMAGE, 300);
    mem_write16(at + Descender::SPEED, 2);
    mem_write8(at + Descender::LIMIT, 100);
    mem_write16(at + Descender::COLUMN, SHIP_X - 4);
    mem_write16(at + Descender::LINE, SHIP_Y - 4);
    mem_write32(at + ObjectRecord::BANK, mem_read32(a6 + DATA_SPRITE_BANK_BUFFER) + ENEMY_BANK_OFFSET);
}

// A rendered field: the frame and the device's registers as it left them.
struct Shown {
    std::vector<u32> frame;
    VideoRegisters regs;
    // The frame's pixel at output column x of row y.
    u32 at(u32 x, u32 y) const { return frame.at(y * FRAME_WIDTH + x); }
    // How a byte of plane B (CLUT7 from entry 128, in front and opaque) comes
    // out on the frame: its colour's levels weighted by the plane's
    // contribution factor, (c - 16) x f / 63 + 16, then expanded from 16-235
    // to full range.
    u32 plane_b_colour(u8 byte) const {
        const u32 c = regs.display.clut[128 + (byte & 0x7F)];
        const s32 f = static_cast<s32>(regs.plane[1].factor);
        u32 out = 0;
        for (u32 shift : {16u, 8u, 0u}) {
            const s32 level = std::clamp((static_cast<s32>((c >> shift) & 0xFF) - 16) * f / 63 + 16, 0, 255);
            out |= static_cast<u32>(std::clamp((level - 16) * 255 / 219, 0, 255)) << shift;
        }
        return out;
    }
};

class GameRoad : public GameDisc {
protected:
    // Boots the road's disc and runs `script` at every field until it stops
    // the loop (with ahead_every_ set, running ahead at every so many fields).
    void road(std::function<void(u32 a6)> script) {
        boot(GAME_ROAD_DISC, true);
        const u32 a6 = game_a6();
        // The C library's formatted print: its tables (module data and the
        // data area's conversions) as the disc would have them.
        const u32 a6_before = A6;
        A6 = a6;
        write_printf_tables();
        A6 = a6_before;
        g_loaded_sprites.clear();
        loaded_code_ = [a6](u32 address) -> u32 {
            const u32 buffer = mem_read32(a6 + DATA_SPRITE_BANK_BUFFER);
            return buffer && address - buffer < SPRITE_BANK_BYTES ? run_loaded_sprite(address) : 0;
        };
        on_scene_ = [this, a6] { stand_in_scenes_.push_back(mem_read16(a6 + DATA_SCENE)); };
        on_field_ = [this, a6, script] {
            if (!menu_data_ && mem_read32(a6 + DATA_GRAPHICS_BUFFER)) {
                engine_test::set_up_menu_data(a6);
                engine_test::set_up_engine_module_data(a6);
                // A strip text that does not run out while the road is in the
                // menu: its end chooses scene 15.
                engine_test::write_bytes(PANEL_TEXT, engine_test::small_text({STRIP_TEXT}));
                menu_data_ = true;
            }
            if (!objects_loaded_ && mem_read16(a6 + DATA_SCENE) == 18) {
                load_objects(a6);
                write_enemy_image(a6);
                objects_loaded_ = true;
            }
            if (!stage_file_ && mem_read16(a6 + DATA_SCENE) == 3) {
                // The stage load reads nothing while the new game's music
                // plays: the graphics buffer holds the background file a
                // stage before would have left.
                engine_test::write_stage_file(STAGE_STRIPS, mem_read32(a6 + DATA_GRAPHICS_BUFFER));
                stage_file_ = true;
            }
            scenes_.push_back(mem_read16(a6 + DATA_SCENE));
            script(a6);
            if (hidden_until_ && fields_ >= hidden_until_) stop_ = 1;
            if (!stop_ && !hidden_until_ && ahead_every_ && fields_ % ahead_every_ == 0) pause_ = stop_ = 1;
        };
        for (;;) {
            cpu_run_loop(&stop_);
            if (!pause_) break;
            pause_ = stop_ = 0;
            run_ahead();
        }
        g_pointer_input = PointerInput{};
    }
    // Run-ahead as the host does it: the machine saved, AHEAD_FIELDS fields
    // run hidden (the NVRAM host copies held), the machine read back; the
    // fixture's own state goes back with it.
    static constexpr u32 AHEAD_FIELDS = 3;
    // The fixture's own state that a run-ahead puts back, as one tuple of
    // references.
    auto fixture_state() {
        return std::tie(exit_status_, next_field_, next_sector_, fields_, g_scene_steps, menu_data_, objects_loaded_,
                        stage_file_, scenes_, stand_in_scenes_, g_pointer_input, g_pointer);
    }
    virtual void save_fixture() { saved_ = fixture_state(); }
    virtual void restore_fixture() { fixture_state() = saved_; }
    // The machine saved into `snapshot` as the host saves it.
    void save_machine(SerialStream* snapshot) {
        // The fixture's timer keeps the field and sector schedule; the kernel
        // block carries it, as the real timer's would, and the slice ends by
        // the next of them.
        g_kernel.field_period = FIELD_COUNTS;
        g_kernel.sector_period = SECTOR_COUNTS;
        g_kernel.next_field_time = next_field_;
        g_kernel.next_sector_time = next_sector_;
        g_cpu.deadline = std::min({g_cpu.deadline, next_field_, next_sector_});
        audio_mix(audio_now_sample());  // the mixer up to now, as the field's audio work leaves it
        state_save_machine(snapshot);
    }
    void run_ahead() {
        SerialStream snapshot;
        save_machine(&snapshot);
        ASSERT_EQ(snapshot.error, 0);
        save_fixture();
        os9_nvr_hold_host_copies(true);
        hidden_until_ = fields_ + AHEAD_FIELDS;
        cpu_run_loop(&stop_);
        hidden_until_ = 0;
        stop_ = 0;
        os9_nvr_hold_host_copies(false);
        ASSERT_EQ(state_load_slot(&snapshot), 0);
        restore_fixture();
        state_stream_free(&snapshot);
        run_aheads_++;
    }
    // A field rendered aside, as the host's video field would render it
    // now: the machine saved, the field rendered (which moves the pointer,
    // sets line_event and runs the display programs), the machine read
    // back, so the road runs on as it would have.
    Shown render_aside() {
        SerialStream snapshot;
        save_machine(&snapshot);
        EXPECT_EQ(snapshot.error, 0);
        video_set_render_flag(true);
        video_render_field(g_cpu.time);
        Shown shown{std::vector<u32>(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT), g_video_regs};
        EXPECT_EQ(state_load_slot(&snapshot), 0);
        state_stream_free(&snapshot);
        return shown;
    }
    // The pointer at (x, y) with button 1 as given, for the next field.
    static void pointer(s32 x, s32 y, bool button1) {
        g_pointer.x = x;
        g_pointer.y = y;
        g_pointer_input.button1 = button1;
    }
    // The first field that showed `scene`; 0 if none.
    u32 first_field_of(u32 scene) const {
        for (u32 i = 0; i < scenes_.size(); i++)
            if (scenes_[i] == scene) return i + 1;
        return 0;
    }
    bool menu_data_ = false, objects_loaded_ = false, stage_file_ = false;
    u32 ahead_every_ = 0;     // run-ahead at every so many fields (0: none)
    u32 hidden_until_ = 0;    // while running ahead: the field to stop at
    int pause_ = 0;           // the loop stopped for a run-ahead
    u32 run_aheads_ = 0;
    std::tuple<int, s64, s64, u32, u32, bool, bool, bool, std::vector<u32>, std::vector<u32>, PointerInput,
               PointerState>
        saved_;
    std::vector<u32> scenes_;            // the scene at each field
    std::vector<u32> stand_in_scenes_;   // the scenes the stand-in handler ran for
};

// The start-up's scene 17 opens the menu; its first button, pressed once the
// menu has faded in, fades it out and leads to scene 3, the new game's: the
// stage's intro (7), the wait for its fade-in (9), the set-up (5) and the
// stage load's switch to play (8), where this test stops.
TEST_F(GameRoad, TheStartUpOpensTheMenuAndItsFirstButtonStartsTheFirstStage) {
    u32 menu_field = 0, press_field = 0;
    road([&](u32 a6) {
        const u32 scene = mem_read16(a6 + DATA_SCENE);
        if (scene == 18 && !menu_field) menu_field = fields_;
        if (menu_field && !press_field && fields_ >= menu_field + 80) press_field = fields_;
        if (menu_field) pointer(100, MENU_BAR_Y, press_field && fields_ < press_field + 2);
        if (!stand_in_scenes_.empty() || scene == 8) stop_ = 1;
    });
    ASSERT_EQ(exit_status_, -1) << "the game runs on";
    ASSERT_TRUE(menu_data_);
    ASSERT_NE(menu_field, 0u) << "the menu's frame";
    ASSERT_NE(press_field, 0u);
    EXPECT_TRUE(stand_in_scenes_.empty()) << "scene " << stand_in_scenes_.front();
    std::vector<u32> road_scenes;
    for (u32 scene : scenes_)
        if (road_scenes.empty() || road_scenes.back() != scene) road_scenes.push_back(scene);
    EXPECT_EQ(road_scenes, (std::vector<u32>{0, 17, 18, 3, 7, 9, 5, 8}));
    const u32 a6 = game_a6();
    // The menu starts at the first stage; its intro counted start_stage on.
    EXPECT_EQ(mem_read32(a6 + DATA_STAGE_POINTER), STAGE_TABLE);
    EXPECT_EQ(mem_read16(a6 + DATA_START_STAGE), 1u);
    EXPECT_EQ(mem_read32(a6 + DATA_MODE_REQUEST), 3u) << "the stage load asks for play";
    // The menu fades out for 70 frames before the switch.
    EXPECT_EQ(first_field_of(3) - press_field, 71u);
    EXPECT_EQ(log().find("fatal"), std::string::npos);
}

}  // namespace

namespace {

// The letter entry's hot spots (plane pixels) the road presses: glyphs 0 and
// 1 of the upper row, glyph 15 of the lower, then End.
struct Press {
    s16 x, y;
};
const std::vector<Press> NAME_PRESSES = {{50, 100}, {70, 100}, {50, 110}, {300, 140}};
constexpr Press END_SPOT = {300, 140};
constexpr s32 CODE_BUTTON_X = 480;  // the pointer over the menu's third button
const std::vector<u8> TYPED_NAME = {0, 1, 15, 0x28, 0x28, 0x28, 0x28, 0x28};
constexpr u32 ENTRY_FIELDS = 80;  // the entry's fade-in, before the first press
constexpr u32 PRESS_FIELDS = 10;  // a press every 10 fields, held for 3
constexpr u32 TABLE_LINE = 69, TABLE_CELL = 18;  // the table: entry k's names at line 69 + 18k, byte 48 + 18j

class GameRoadToTheTable : public GameRoad {
protected:
    // The whole road: menu, new game, play until four lives are lost, the
    // game over's timed screen (left with a press), the name typed and
    // ended, the table screen (left with a press) and the menu again,
    // `menu_fields` fields of it.
    void play_the_road(u32 menu_fields = 30) {
        max_fields_ = 9000;
        road([this, menu_fields](u32 a6) {
            const u32 scene = mem_read16(a6 + DATA_SCENE);
            if (scene != scene_) {
                scene_ = scene;
                scene_field_ = fields_;
                if (scene == 18) menus_++;
            }
            const u32 in = fields_ - scene_field_;
            switch (scene) {
            case 18:
                if (menus_ == 1) pointer(100, MENU_BAR_Y, in >= 80 && in < 82);
                if (menus_ == 2 && in >= menu_fields) stop_ = 1;
                break;
            case 0: {
                pointer(2 * SHIP_X, 2 * SHIP_Y, false);
                // The ship's record turning into the dying state: a loss, the
                // descender then at its line over the ship.
                const u32 ship = a6 + DATA_OBJECTS, enemy = ship + ObjectRecord::SIZE;
                const u32 handler = mem_read32(ship + ObjectRecord::HANDLER);
                if (handler == HANDLER_DYING && ship_handler_ == HANDLER_PLAYER_SHIP)
                    losses_.push_back({mem_read32(enemy + ObjectRecord::HANDLER), mem_read16(enemy + ObjectRecord::X),
                                       mem_read16(enemy + ObjectRecord::Y)});
                ship_handler_ = handler;
                break;
            }
            case 2: pointer(200, 200, in >= 100 && in < 103); break;
            case 13:
                type_on_entry(in, NAME_PRESSES);
                if (in == ENTRY_FIELDS + 3 * PRESS_FIELDS) {
                    entry_plane_ = plane_copy(mem_read32(a6 + DATA_BACKGROUND_PLANE));
                    entry_shown_ = plane_b_start(a6);
                    entry_frame_ = render_aside();
                }
                break;
            case 16:
                if (in == 70) {
                    table_plane_ = plane_copy(mem_read32(a6 + DATA_BACKGROUND_PLANE));
                    table_shown_ = plane_b_start(a6);
                    table_frame_ = render_aside();
                }
                pointer(200, 200, in >= 100 && in < 103);
                break;
            default: break;
            }
            if (!stand_in_scenes_.empty()) stop_ = 1;
        });
    }
    // Presses at `presses` on the letter entry (scene 13), `in` fields into it.
    static void type_on_entry(u32 in, const std::vector<Press>& presses) {
        const u32 k = in < ENTRY_FIELDS ? 0 : (in - ENTRY_FIELDS) / PRESS_FIELDS;
        const Press p = presses[std::min<size_t>(k, presses.size() - 1)];
        const u32 phase = (in - ENTRY_FIELDS) % PRESS_FIELDS;
        pointer(2 * p.x, 2 * p.y, in >= ENTRY_FIELDS && k < presses.size() && phase >= 3 && phase < 6);
    }
    // The hot spot of letter g (0-25): the upper row's columns 0-14, the
    // lower row's 0-10, 19 pixels apart from x 48.
    static Press letter_spot(u32 g) {
        const u32 column = g < 15 ? g : g - 15;
        return Press{static_cast<s16>(53 + 19 * column), static_cast<s16>(g < 15 ? 100 : 115)};
    }
    // A second start of the game on what the saves folder held: a fresh
    // machine (TearDown and SetUp give it a folder of its own, into which
    // the NVRAM files are copied) and a fresh road.
    void start_again() {
        std::vector<std::pair<fs::path, std::string>> saved;
        for (const auto& e : fs::directory_iterator(saves_)) saved.push_back({e.path().filename(), read_host_file(e.path())});
        TearDown();
        SetUp();
        for (const auto& [name, bytes] : saved) write_host_file(saves_ / name, bytes);
        menu_data_ = objects_loaded_ = stage_file_ = false;
        scenes_.clear();
        stand_in_scenes_.clear();
        scene_ = ~0u;
        scene_field_ = menus_ = 0;
    }
    auto own_state() {
        return std::tie(scene_, scene_field_, menus_, ship_handler_, losses_, entry_plane_, table_plane_, entry_frame_,
                        table_frame_);
    }
    void save_fixture() override {
        GameRoad::save_fixture();
        own_ = own_state();
    }
    void restore_fixture() override {
        GameRoad::restore_fixture();
        own_state() = own_;
    }
    // What plane B's LCT shows from the play area's first line: the
    // display-start instruction there.
    static u32 plane_b_start(u32 a6) {
        const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 12)));
        return lct ? lct->instructions.at(first_row(a6) * LCT_COLUMNS) : 0;
    }
    // The LCT row, and so the rendered row, of the play area's first line.
    static u32 first_row(u32 a6) {
        const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6 + DATA_PLAY_LCTS + 12)));
        const u32 first = mem_read32(a6 + DATA_PLAY_LCTS + 4);
        return lct && lct->full_resolution ? first : first / 2;
    }
    static std::vector<u8> plane_copy(u32 at) { return std::vector<u8>(g_ram + at, g_ram + at + PLANE_BYTES); }
    // The scenes in the order they came, each once.
    std::vector<u32> road_scenes() const {
        std::vector<u32> out;
        for (u32 scene : scenes_)
            if (out.empty() || out.back() != scene) out.push_back(scene);
        return out;
    }
    // Where the 16 x 16 glyph `g` of the sheet in the graphics buffer is.
    static u32 glyph_sheet(u32 g, u32 a6) { return mem_read32(a6 + DATA_GRAPHICS_BUFFER) + 64028 + 256 * g; }
    // The glyph `g` stands at `at` of a plane copy whose address is `plane`.
    static ::testing::AssertionResult glyph_at(const std::vector<u8>& copy, u32 plane, u32 at, u32 g, u32 a6) {
        const u32 sheet = glyph_sheet(g, a6);
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 16; i++)
                if (copy.at(at - plane + r * PLANE_LINE + i) != mem_read8(sheet + 16 * r + i))
                    return ::testing::AssertionFailure() << "glyph " << g << " row " << r << " byte " << i;
        return ::testing::AssertionSuccess();
    }
    // The glyph `g` stands in the rendered field `shown` where byte `at` of
    // the plane at `plane` is, that plane shown by plane B from the field's
    // row `row`: every pixel pair the colour of the sheet's byte there.
    static ::testing::AssertionResult glyph_shown(const Shown& shown, u32 plane, u32 row, u32 at, u32 g, u32 a6) {
        const u32 sheet = glyph_sheet(g, a6);
        const u32 y0 = row + (at - plane) / PLANE_LINE, x0 = 2 * ((at - plane) % PLANE_LINE);
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 32; i++) {
                const u32 want = shown.plane_b_colour(mem_read8(sheet + 16 * r + i / 2));
                if (shown.at(x0 + i, y0 + r) != want)
                    return ::testing::AssertionFailure() << "glyph " << g << " row " << r << " pixel " << i << std::hex
                                                         << ": " << shown.at(x0 + i, y0 + r) << ", not " << want;
            }
        return ::testing::AssertionSuccess();
    }
    // The colours of a rendered 32 x 16 cell from (x, y).
    static std::set<u32> cell_colours(const Shown& shown, u32 x, u32 y) {
        std::set<u32> out;
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 32; i++) out.insert(shown.at(x + i, y + r));
        return out;
    }
    static constexpr u32 PLANE_BYTES = 0x761F * 4 + 4;  // the background plane as the table's clear has it
    u32 scene_ = ~0u, scene_field_ = 0, menus_ = 0;
    u32 entry_shown_ = 0, table_shown_ = 0;  // plane_b_start() on the entry and the table
    u32 ship_handler_ = 0;
    struct Loss {
        u32 enemy_handler, x, y;  // record 1 when the ship was lost
    };
    std::vector<Loss> losses_;
    std::vector<u8> entry_plane_, table_plane_;
    Shown entry_frame_, table_frame_;  // fields rendered where the planes were copied
    std::tuple<u32, u32, u32, u32, std::vector<Loss>, std::vector<u8>, std::vector<u8>, Shown, Shown> own_;
};

// Menu, new game, the stage played with the real object system until the
// descender has taken the ship's four lives, the game over's timed screen,
// whose end ranks the score (place 1 of eight equal), the name typed on the
// letter entry and ended, saved to the NVRAM file, shown on the table, and
// the menu again.
TEST_F(GameRoadToTheTable, FourLivesLostANameTypedSavedAndShown) {
    play_the_road();
    RecordProperty("fields", static_cast<int>(fields_));
    const u32 a6 = game_a6();
    ASSERT_EQ(exit_status_, -1) << "the game runs on";
    EXPECT_TRUE(stand_in_scenes_.empty()) << "scene " << stand_in_scenes_.front();
    // The bare switch of scene 11 and scene 6, which leads to the menu's
    // opener, pass within a field.
    EXPECT_EQ(road_scenes(), (std::vector<u32>{0, 17, 18, 3, 7, 9, 5, 8, 0, 5, 0, 5, 0, 5, 0, 4, 10, 2, 15, 13, 14, 16, 18}));
    EXPECT_EQ(static_cast<s16>(mem_read16(a6 + DATA_LIVES)), -1);
    ASSERT_EQ(losses_.size(), 4u) << "the ship lost four times";
    for (const Loss& l : losses_) {
        EXPECT_EQ(l.enemy_handler, HANDLER_DESCENDER);
        EXPECT_EQ(l.x, SHIP_X - 4u);
        EXPECT_EQ(l.y, 172u) << "from line 10, 2 a frame, to the first line not above 171";
    }
    EXPECT_EQ(mem_read32(a6 + DATA_SCORE), 0u) << "the descender was never shot";
    EXPECT_EQ(mem_read32(a6 + DATA_SCORE_PLACE), 1u) << "equal to all eight";
    EXPECT_EQ(mem_read32(a6 + DATA_SCORE_FILE_OK), 1u);

    // The table: the name in place 1, the other names blank; the NVRAM
    // file's data block is the table as it stands.
    const u32 table = a6 + DATA_HIGHSCORES;
    for (u32 k = 0; k < 8; k++) {
        EXPECT_EQ(mem_read32(table + 12 * k), 0u) << k;
        for (u32 j = 0; j < 8; j++)
            EXPECT_EQ(mem_read8(table + 12 * k + 4 + j), k == 1 ? TYPED_NAME[j] : 0x28u) << k << " " << j;
    }
    const std::string file = read_host_file(saves_ / "nvr_scores.hsc");
    ASSERT_GE(file.size(), 8u);
    const u32 data_at = static_cast<u8>(file[6]) << 8 | static_cast<u8>(file[7]);
    ASSERT_EQ(file.size(), data_at + 108u);
    for (u32 i = 0; i < 108; i++) EXPECT_EQ(static_cast<u8>(file[data_at + i]), mem_read8(table + i)) << i;

    // The planes: the typed glyphs in the entry's cells before End, and the
    // name on the table's line for place 1, both on the background plane,
    // which plane B shows.
    const u32 background = mem_read32(a6 + DATA_BACKGROUND_PLANE);
    EXPECT_EQ(entry_shown_, DC_DISPLAY_START | (background & 0xFFFFFF));
    EXPECT_EQ(table_shown_, DC_DISPLAY_START | (background & 0xFFFFFF));
    ASSERT_FALSE(entry_plane_.empty());
    ASSERT_FALSE(table_plane_.empty());
    const u32 row = mem_read32(a6 + DATA_ENTRY_ROW);
    for (u32 j = 0; j < 3; j++) {
        EXPECT_TRUE(glyph_at(entry_plane_, background, row + TABLE_CELL * j, TYPED_NAME[j], a6)) << "cell " << j;
        EXPECT_TRUE(glyph_at(table_plane_, background, background + (TABLE_LINE + TABLE_CELL) * PLANE_LINE + 48 + TABLE_CELL * j,
                             TYPED_NAME[j], a6))
            << "table cell " << j;
    }

    // The fields rendered then: plane B in front shows the background plane
    // from the play area's first row, so the typed glyphs stand in the
    // entry's cells and the name on the table's line, each pixel the colour
    // of the sheet's byte through plane B's CLUT; each glyph has a shape.
    const u32 first = first_row(a6);
    for (const Shown* shown : {&entry_frame_, &table_frame_}) {
        ASSERT_EQ(shown->frame.size(), static_cast<size_t>(FRAME_WIDTH * FRAME_HEIGHT));
        EXPECT_TRUE(std::any_of(shown->frame.begin(), shown->frame.end(), [](u32 p) { return p != 0; })) << "all black";
    }
    for (u32 j = 0; j < 3; j++) {
        const u32 entry_cell = row + TABLE_CELL * j;
        const u32 table_cell = background + (TABLE_LINE + TABLE_CELL) * PLANE_LINE + 48 + TABLE_CELL * j;
        EXPECT_TRUE(glyph_shown(entry_frame_, background, first, entry_cell, TYPED_NAME[j], a6)) << "cell " << j;
        EXPECT_TRUE(glyph_shown(table_frame_, background, first, table_cell, TYPED_NAME[j], a6)) << "table cell " << j;
        EXPECT_GT(cell_colours(entry_frame_, 2 * ((entry_cell - background) % PLANE_LINE),
                               first + (entry_cell - background) / PLANE_LINE).size(), 1u) << "cell " << j;
    }

    // The log: no fatal error, no code of the main module interpreted.
    const std::string text = log();
    EXPECT_EQ(text.find("fatal"), std::string::npos);
    EXPECT_EQ(text.find("was not recompiled"), std::string::npos);
}

// A second start on the same saves folder reads the table back (names,
// scores, the seed in slot 8) and leaves score = the seed; the menu's third
// button opens the level-code entry, where code 1 of that seed is typed:
// the table screen's code check starts the game at stage 4 + 5.
TEST_F(GameRoadToTheTable, ASecondStartReadsTheTableBackAndATypedCodeStartsItsStage) {
    play_the_road(1);
    ASSERT_EQ(exit_status_, -1);
    const u32 first_a6 = game_a6();
    const std::vector<u8> table(g_ram + first_a6 + DATA_HIGHSCORES, g_ram + first_a6 + DATA_HIGHSCORES + 108);
    const u32 seed = mem_read32(first_a6 + DATA_CODE_SEED);

    start_again();
    const std::vector<u8> letters = engine_test::code_letters(seed);
    std::vector<Press> code;
    for (u32 i = 4; i < 8; i++) code.push_back(letter_spot(letters.at(i)));
    code.push_back(END_SPOT);
    std::vector<u8> read_back;
    u32 score_at_menu = 0;
    road([&](u32 a6) {
        const u32 scene = mem_read16(a6 + DATA_SCENE);
        if (scene != scene_) {
            scene_ = scene;
            scene_field_ = fields_;
        }
        const u32 in = fields_ - scene_field_;
        if (scene == 18 && read_back.empty()) {
            read_back.assign(g_ram + a6 + DATA_HIGHSCORES, g_ram + a6 + DATA_HIGHSCORES + 108);
            score_at_menu = mem_read32(a6 + DATA_SCORE);
        }
        if (scene == 18) pointer(CODE_BUTTON_X, MENU_BAR_Y, in >= 80 && in < 82);
        if (scene == 13) type_on_entry(in, code);
        if (scene == 7 || !stand_in_scenes_.empty()) stop_ = 1;
    });
    const u32 a6 = game_a6();
    ASSERT_EQ(exit_status_, -1) << "the game runs on";
    EXPECT_TRUE(stand_in_scenes_.empty()) << "scene " << stand_in_scenes_.front();
    EXPECT_EQ(log().find("I$Create"), std::string::npos) << "the file was there";
    EXPECT_EQ(read_back, table);
    EXPECT_EQ(score_at_menu, seed);
    // The code's end (14) and the new game (3) pass within a field.
    EXPECT_EQ(road_scenes(), (std::vector<u32>{0, 17, 18, 23, 22, 13, 7}));
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read8(a6 + DATA_ENTERED_CODE + i), letters[4 + i]) << i;
    EXPECT_EQ(mem_read16(a6 + DATA_START_STAGE), 4u + 5u);
    EXPECT_EQ(mem_read16(a6 + DATA_LIVES), 3u) << "a new game";
}

// Forced slice ends every 97 counts and a run-ahead every 150 fields (the
// machine saved, three fields run hidden, the machine read back) leave the
// road as it was: the same scenes at the same fields, the same table, NVRAM
// file, planes and rendered fields.
TEST_F(GameRoadToTheTable, SliceEndsAndRunAheadLeaveTheSameRoad) {
    play_the_road();
    ASSERT_EQ(exit_status_, -1);
    const u32 a6 = game_a6();
    const std::vector<u32> scenes = scenes_;
    const std::vector<u8> table(g_ram + a6 + DATA_HIGHSCORES, g_ram + a6 + DATA_HIGHSCORES + 108);
    const std::string file = read_host_file(saves_ / "nvr_scores.hsc");
    const std::vector<u8> entry = entry_plane_, shown = table_plane_;
    const std::vector<u32> entry_frame = entry_frame_.frame, table_frame = table_frame_.frame;
    const u32 fields = fields_;

    start_again();
    fs::remove(saves_ / "nvr_scores.hsc");  // a first start again
    slice_ = 97;
    ahead_every_ = 150;
    play_the_road();
    ASSERT_EQ(exit_status_, -1);
    EXPECT_GE(run_aheads_, fields / 150 - 1);
    EXPECT_EQ(fields_, fields);
    EXPECT_TRUE(scenes_ == scenes) << "the scenes field by field";
    EXPECT_TRUE(std::equal(table.begin(), table.end(), g_ram + game_a6() + DATA_HIGHSCORES));
    EXPECT_TRUE(read_host_file(saves_ / "nvr_scores.hsc") == file);
    EXPECT_TRUE(entry_plane_ == entry) << "the entry's plane";
    EXPECT_TRUE(table_plane_ == shown) << "the table's plane";
    EXPECT_TRUE(entry_frame_.frame == entry_frame) << "the entry's rendered field";
    EXPECT_TRUE(table_frame_.frame == table_frame) << "the table's rendered field";
}

}  // namespace
