// The intro player on the whole machine: the real kernel and scheduler, the
// timer service with the CD play engine, the video device (fields rendered)
// and the audio decoder, run field by field as the host does. A parent
// program (tests/intro/m68k/parent.s, interpreted from the guest heap as
// process 1) does what the game does to run the intro: it loads cdi_bumper
// from the mastered disc (discs/intro.py, with the intro's real-time file),
// links the parameter module, sets up the display and the block, forks the
// player, waits for it, sleeps 200 ticks and unloads the block's module.
// The player runs as translated code throughout. The services the player
// asks for are recorded through a wrapped os9_syscall. Last, the game itself
// (GameIntro) forks the player from the game's synthetic disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "guest/modules/intro_player/intro_data_area.h"
#include "host/main_loop.h"
#include "host/serial_stream.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "runtime/os9/timer.h"
#include "tests/os9/os9_fixture.h"
#include "tests/support/disc_files.h"

namespace {

// The parent's notes (tests/intro/m68k/parent.s).
constexpr u32 NOTES = 0x10000;
constexpr u32 N_FAILED = 0x00, N_BLOCK = 0x04, N_PATH = 0x08, N_CHILD = 0x0C, N_STATUS = 0x10,
              N_WAITED = 0x14, N_SLEPT = 0x18, N_RESULT = 0x1C, N_REPLAY = 0x20;
constexpr u32 PARENT_TEXT = 0x11000;  // a parameter text for the parent
constexpr int FIELDS_MAX = 1500;
// The parent's tables: LCTs 1 (plane A) and 2, FCTs 1 (plane A) and 2.
constexpr u16 FCT_A = 1, FCT_B = 2, LCT_A = 1, LCT_B = 2;
constexpr u32 PICTURES = 6;
constexpr u32 TRAIL_START = 321;
constexpr u16 I_OPEN = 0x84, I_SEEK = 0x88, I_SETSTT = 0x8E, I_CLOSE = 0x8F;
constexpr u16 SS_PLAY = 0x2D, SS_ABORT = 0x31;  // discs/intro.py: the sectors behind the file's second record

// What the display control was asked, the player's services, and the slice
// ends (recorded by the wrapped video_setstat, os9_syscall and
// os9_timer_service).
struct DisplayWrite {
    u16 function, d3, d4, d5;
    u32 d5_long, d6;
    bool operator==(const DisplayWrite&) const = default;
};
std::vector<DisplayWrite> g_writes;
// A service the player asked for: its code and D1 at the trap (I$SetStt,
// I$GetStt: the status code; I$Seek: the position).
struct Service {
    u16 code;
    u32 d1;
    bool operator==(const Service&) const = default;
};
std::vector<Service> g_services;
bool g_tiny_slices = false;  // every slice end puts the deadline a few counts ahead
bool g_picture_opened = false;  // a process opened "DATA/PICTURE" (the game's start-up picture)
int g_player_slices = 0;     // slice ends inside the player's code

}  // namespace

extern "C" u32 __real__Z13video_setstatt(u16 code);
extern "C" u32 __wrap__Z13video_setstatt(u16 code) {
    const u16 function = D2 & 0xFFFF;
    if (code == 0x56 && (function == 4 || function == 10))
        g_writes.push_back({function, static_cast<u16>(D3), static_cast<u16>(D4), static_cast<u16>(D5), D5, D6});
    return __real__Z13video_setstatt(code);
}
extern "C" u32 __real__Z11os9_syscalltj(u16 code, u32 return_address);
extern "C" u32 __wrap__Z11os9_syscalltj(u16 code, u32 return_address) {
    if (return_address >= INTRO_MODULE && return_address < 0xF0000) g_services.push_back({code, D1});
    if (code == 0x84) {
        std::string name;
        for (u32 at = A0; mem_read8(at) && name.size() < 16; at++) name.push_back(static_cast<char>(mem_read8(at)));
        g_picture_opened |= name == "DATA/PICTURE";
    }
    return __real__Z11os9_syscalltj(code, return_address);
}
extern "C" void __real__Z17os9_timer_servicev();
extern "C" void __wrap__Z17os9_timer_servicev() {
    g_player_slices += g_cpu.pc >= INTRO_MODULE && g_cpu.pc < 0xF0000;
    __real__Z17os9_timer_servicev();
    if (g_tiny_slices && g_cpu.pc != PC_BLOCKED) g_cpu.deadline = std::min(g_cpu.deadline, g_cpu.time + 3);
}

namespace {

// The picture at the middle of the frame: plane A's red, plane B's grey,
// black, or a mixture.
char picture_class(u32 rgb) {
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    if (r < 24 && g < 24 && b < 24) return 'K';
    if (r > 200 && g < 40) return 'A';
    if (std::abs(r - g) < 16 && std::abs(g - b) < 16 && g > 100) return 'B';
    return '~';
}

class IntroMachine : public KernelTest {
protected:
    static inline IntroMachine* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;
    static inline bool s_mounted = false;
    int parent_exit_ = -1;
    std::vector<TranslatedFunction> functions_;
    std::string pictures_;       // the picture class of each field
    std::vector<u32> xa_writes_;  // the real-time audio ring's write index after each field
    int fields_ = 0;
    std::function<void(int field)> on_field_;  // before each field

    static void SetUpTestSuite() { s_mounted = disc_mount(INTRO_DISC) == 0; }
    static void TearDownTestSuite() { disc_unmount(); }
    static void record_exit(int status) {
        s_current->parent_exit_ = status;
        g_field_done = 1;
    }

    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_TRUE(s_mounted) << INTRO_DISC;
        s_current = this;
        parent_exit_ = -1;
        pictures_.clear();
        xa_writes_.clear();
        on_field_ = nullptr;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_interpret_all = 0;
        g_interp = InterpState{};
        video_init();
        audio_init();
        cdfm_init();
        os9_timer_init();
        functions_.assign(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        cpu_reset_missed_entries();
        video_pointer_reset();
        g_pointer_input = PointerInput{};
        g_writes.clear();
        g_services.clear();
        g_tiny_slices = false;
        g_player_slices = 0;
        g_log_mute = 1;
    }
    void TearDown() override {
        EXPECT_FALSE(fs::exists(saves_ / "missed_entries.txt")) << "guest code ran without a translation";
        g_os9_program_exit = s_real_exit;
        g_pointer_input = PointerInput{};
        g_tiny_slices = false;
        g_log_mute = 0;
        cpu_build_entry_map();
        KernelTest::TearDown();
    }

    // The parent as process 1, from the disc into the guest heap, with
    // `text` as its parameters; fields run until it exits.
    void run_parent(const std::string& text = "") {
        u16 error = 0;
        ModuleDirEntry* parent = os9_load_module("CMDS/intro_parent", &error);
        ASSERT_NE(parent, nullptr);
        put_guest_string(PARENT_TEXT, text);
        u32 extra = 0;
        g_kernel.main_data = os9_create_process(parent->address, 1, PARENT_TEXT, static_cast<u32>(text.size()),
                                                &extra, 3);
        SerialStream stream{};
        for (fields_ = 0; fields_ < FIELDS_MAX && parent_exit_ < 0; fields_++) {
            if (on_field_) on_field_(fields_);
            host_run_fields(0, &stream);
            pictures_.push_back(picture_class(g_frame_buffer[120 * FRAME_WIDTH + FRAME_WIDTH / 2]));
            xa_writes_.push_back(g_audio.xa_ring.write);
        }
        state_stream_free(&stream);
        ASSERT_EQ(parent_exit_, 0) << "the parent failed at its step " << note(N_FAILED) << " after " << fields_
                                   << " fields";
    }
    static u32 note(u32 at) { return mem_read32(NOTES + at); }

    // The pictures, each run of a class once, mixtures left out.
    std::string picture_sequence() const {
        std::string out;
        for (char c : pictures_)
            if (c != '~' && (out.empty() || out.back() != c)) out.push_back(c);
        return out;
    }
    // Fields in which real-time audio arrived.
    int audio_fields() const {
        int n = 0;
        for (size_t i = 1; i < xa_writes_.size(); i++) n += xa_writes_[i] != xa_writes_[i - 1];
        return n;
    }
    // DC_WrFI at index 4: (FCT, instruction).
    static std::vector<std::pair<u16, u32>> factors() {
        std::vector<std::pair<u16, u32>> out;
        for (const DisplayWrite& w : g_writes)
            if (w.function == 4 && w.d4 == 4) out.push_back({w.d3, w.d5_long});
        return out;
    }
    // The display starts written into column 0 of an LCT.
    static std::vector<u32> display_starts(u16 lct) {
        std::vector<u32> out;
        for (const DisplayWrite& w : g_writes)
            if (w.function == 10 && w.d3 == lct && w.d5 == 0 && w.d6 >> 24 == 0x40) out.push_back(w.d6 & 0xFFFFFF);
        return out;
    }
    // The player's file and play requests, in order: "open", "seek", "play",
    // "abort", "close".
    static std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (const Service& s : g_services) {
            const u16 status = s.d1 & 0xFFFF;
            if (s.code == I_OPEN) out.push_back("open");
            if (s.code == I_SEEK) out.push_back("seek");
            if (s.code == I_SETSTT && status == SS_PLAY) out.push_back("play");
            if (s.code == I_SETSTT && status == SS_ABORT) out.push_back("abort");
            if (s.code == I_CLOSE) out.push_back("close");
        }
        return out;
    }
    // A pointer button held for three fields from the field after the
    // player showed its `after`-th sequence picture.
    void press_after_picture(size_t after) {
        on_field_ = [after, pressed = -1](int field) mutable {
            if (pressed < 0 && display_starts(LCT_A).size() >= after) pressed = field;
            g_pointer_input.button1 = pressed >= 0 && field - pressed < 3;
        };
    }
};

// The cross-fade pairs from level 0 to 63 (B, A), then plane B from 63 down
// by 2 and 0.
std::vector<std::pair<u16, u32>> cross_fade_and_fade_out() {
    std::vector<std::pair<u16, u32>> out;
    for (u32 level = 0; level <= 63; level++) {
        out.push_back({FCT_B, 0xDC000000 | level});
        out.push_back({FCT_A, 0xDB000000 | (63 - level)});
    }
    for (int level = 63; level > 0; level -= 2) out.push_back({FCT_B, 0xDC000000 | static_cast<u32>(level)});
    out.push_back({FCT_B, 0xDC000000});
    return out;
}

TEST_F(IntroMachine, ThePlayRunsFromThePicturesThroughTheCrossFadeToBlack) {
    run_parent();
    EXPECT_EQ(note(N_RESULT), BUMPER_OK) << "+52";
    EXPECT_EQ(note(N_STATUS), 0u) << "the exit status: errno's low word";
    EXPECT_EQ(note(N_CHILD), 2u);
    EXPECT_GE(note(N_SLEPT) - note(N_WAITED), 200u);
    EXPECT_LE(note(N_SLEPT) - note(N_WAITED), 201u);

    // The factors: the parent's 0s, the first picture's 63 (the handler),
    // the cross-fade and plane B's fade-out (the phase loop).
    std::vector<std::pair<u16, u32>> want = {{FCT_A, 0xDB000000}, {FCT_B, 0xDC000000}, {FCT_A, 0xDB00003F}};
    for (const auto& f : cross_fade_and_fade_out()) want.push_back(f);
    const std::vector<std::pair<u16, u32>> got = factors();
    EXPECT_EQ(got.size(), want.size());
    for (size_t i = 0; i < std::min(got.size(), want.size()); i++)
        ASSERT_EQ(got[i], want[i]) << "factor write " << i;

    // Plane A shows each picture straight from the ring list that took it.
    const std::vector<u32> starts = display_starts(LCT_A);
    ASSERT_EQ(starts.size(), PICTURES);
    EXPECT_NE(starts[0], starts[1]);
    for (size_t i = 2; i < starts.size(); i++) EXPECT_EQ(starts[i], starts[i % 2]) << i;
    EXPECT_EQ(display_starts(LCT_B).size(), 1u) << "the first picture";
    EXPECT_EQ(picture_sequence(), "KABK") << pictures_;
    EXPECT_GT(audio_fields(), 150) << "real-time audio while the play runs";

    // The cells back to no-ops at the end, the file closed.
    std::vector<DisplayWrite> noops;
    for (const DisplayWrite& w : g_writes)
        if (w.function == 10 && w.d6 == 0x10000000) noops.push_back(w);
    ASSERT_EQ(noops.size(), 4u);
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"open", "open", "seek", "seek", "play", "play", "close", "close"}));
}

TEST_F(IntroMachine, AButtonStopsTheIntroWithoutAReplay) {
    press_after_picture(2);
    run_parent();
    EXPECT_EQ(note(N_RESULT), BUMPER_STOPPED);
    const std::vector<std::string> made = requests();
    EXPECT_EQ(std::count(made.begin(), made.end(), "abort"), 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), "play"), 2) << "no replay";
    EXPECT_EQ(picture_sequence(), "KAK") << pictures_;
    // Plane A fades out from 63 by 6.
    std::vector<u32> a;
    for (auto [fct, instruction] : factors())
        if (fct == FCT_A) a.push_back(instruction & 63);
    ASSERT_GE(a.size(), 12u);
    EXPECT_EQ(std::vector<u32>(a.end() - 11, a.end()), (std::vector<u32>{57, 51, 45, 39, 33, 27, 21, 15, 9, 3, 0}));
}

// With p7 the rest of the file is replayed without channels 15 and 16 and
// without audio; from TRAIL_START only the trailing sectors of channel 15
// remain, and the play ends at their unselected end of file (the handler's
// mend sees that end).
TEST_F(IntroMachine, AButtonWithP7ReplaysTheRestSilently) {
    mem_write32(NOTES + N_REPLAY, TRAIL_START);
    press_after_picture(2);
    run_parent();
    EXPECT_EQ(note(N_RESULT), BUMPER_STOPPED);
    const std::vector<std::string> made = requests();
    EXPECT_EQ(std::count(made.begin(), made.end(), "play"), 3) << "the replay";
    std::vector<u32> seeks;
    for (const Service& s : g_services)
        if (s.code == I_SEEK) seeks.push_back(s.d1);
    ASSERT_EQ(seeks.size(), 3u);
    EXPECT_EQ(seeks[2], TRAIL_START * 2048) << "positioned at sector p7";
}

// The same runs with a slice end every few counts wherever the player runs:
// every entry resumes from guest state alone.
TEST_F(IntroMachine, ADeadlineAFewCountsAheadAtEverySliceEndChangesNothing) {
    run_parent();
    const std::vector<u32> notes = {note(N_BLOCK), note(N_CHILD), note(N_STATUS), note(N_RESULT)};
    const std::vector<DisplayWrite> writes = g_writes;
    const std::vector<Service> services = g_services;
    const std::string sequence = picture_sequence();

    TearDown();
    SetUp();
    g_tiny_slices = true;
    run_parent();
    EXPECT_EQ((std::vector<u32>{note(N_BLOCK), note(N_CHILD), note(N_STATUS), note(N_RESULT)}), notes);
    EXPECT_TRUE(g_writes == writes) << "the display calls differ";
    EXPECT_TRUE(g_services == services) << "the services asked for differ";
    EXPECT_EQ(picture_sequence(), sequence);
    EXPECT_GT(g_player_slices, 1000) << "slices ended inside the player";
}

TEST_F(IntroMachine, AnArgumentNamingNoModuleEndsThePlayerWith221) {
    run_parent("nomodule\r");
    EXPECT_EQ(note(N_STATUS), 221u);
    EXPECT_EQ(note(N_RESULT), 0xFFFFFFFFu) << "+52 as the disc holds it";
    EXPECT_TRUE(requests().empty());
}

}  // namespace

// ---------------------------------------------------------------------------
// The game itself on its synthetic disc with the intro player's own file
// (tests/top_level/discs/game_intro.py): the kernel starts CMDS/cdi_kelm as
// process 1, its start-up forks the player, which plays its real-time file
// and exits; 200 ticks later the game goes on to its start-up notice (its
// high-score file cannot be made), which a second button quits. Every
// routine of the game, the display services and the player is translated;
// nothing stands in.
// ---------------------------------------------------------------------------

namespace {

constexpr u16 F_EXIT = 0x06;
constexpr u32 NOTICE_FIELDS = 10;  // fields from the picture's load to button 2

class GameIntro : public IntroMachine {
protected:
    static void SetUpTestSuite() { s_mounted = true; }  // each run mounts its own disc
    static void TearDownTestSuite() {}
    void TearDown() override {
        disc_unmount();
        IntroMachine::TearDown();
    }

    // The player's parameter block: cdi_bparam's data, once linked.
    static u32 block() {
        const ModuleDirEntry* e = os9_module_find("cdi_bparam");
        return e ? e->address + 0x48 : 0;
    }
    // The player's tables are gone once the game has deleted them.
    bool intro_tables_gone() const {
        return !video_fct(static_cast<s32>(tables_[0])) && !video_fct(static_cast<s32>(tables_[1])) &&
               !video_lct(static_cast<s32>(tables_[2])) && !video_lct(static_cast<s32>(tables_[3]));
    }

    // Boots `disc`, runs fields until the game exits; the start-up notice,
    // which follows the start-up picture's load, is left with button 2 held
    // from NOTICE_FIELDS fields after that load.
    void run_game(const char* disc) {
        ASSERT_EQ(disc_mount(disc), 0) << disc;
        cdfm_init();
        ASSERT_TRUE(start_disc_main_module());
        os9_timer_init();
        g_picture_opened = false;
        on_field_ = [this](int field) {
            if (intro_exit_field_ < 0) {
                for (const Service& s : g_services)
                    if (s.code == F_EXIT) {
                        intro_exit_field_ = field;
                        intro_exit_time_ = g_cpu.time;
                        intro_status_ = static_cast<s32>(s.d1 & 0xFFFF);
                        for (u32 i = 0; i < 4; i++) tables_[i] = mem_read32(block() + 4 * i);
                    }
            } else if (went_on_time_ < 0 && intro_tables_gone()) {
                went_on_time_ = g_cpu.time;
            }
            if (!picture_field_ && g_picture_opened) {
                picture_field_ = field;
                result_ = mem_read32(block() + BumperParams::STATUS);
            }
            g_pointer_input.button2 = picture_field_ && field >= picture_field_ + static_cast<int>(NOTICE_FIELDS);
        };
        SerialStream stream{};
        for (fields_ = 0; fields_ < FIELDS_MAX && parent_exit_ < 0; fields_++) {
            on_field_(fields_);
            host_run_fields(0, &stream);
            pictures_.push_back(picture_class(g_frame_buffer[120 * FRAME_WIDTH + FRAME_WIDTH / 2]));
            if (pictures_.back() == 'A' && first_a_ < 0) first_a_ = fields_;
            if (first_a_ >= 0 && fields_ == first_a_ + DUMP_AFTER)
                dump_.assign(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT);
        }
        state_stream_free(&stream);
        ASSERT_EQ(parent_exit_, 0) << "the game's exit after " << fields_ << " fields";
        ASSERT_GE(intro_exit_field_, 0) << "the player ran";
        ASSERT_NE(picture_field_, 0) << "the start-up picture's load";
        ASSERT_NE(block(), 0u) << "cdi_bparam stays linked";
    }

    // Each line of the frame dumped mid-sequence, by the class of its pixels
    // (or '~' when they differ).
    std::string dump_lines() const {
        std::string out;
        for (int y = 0; y < FRAME_HEIGHT && !dump_.empty(); y++) {
            char c = picture_class(dump_[y * FRAME_WIDTH]);
            for (int x = 1; x < FRAME_WIDTH; x++)
                if (picture_class(dump_[y * FRAME_WIDTH + x]) != c) c = '~';
            out.push_back(c);
        }
        return out;
    }

    static constexpr int DUMP_AFTER = 10;  // fields into plane A's pictures
    int intro_exit_field_ = -1, picture_field_ = 0, first_a_ = -1;
    std::vector<u32> dump_;
    s32 intro_status_ = -1;
    s64 intro_exit_time_ = -1, went_on_time_ = -1;
    u32 tables_[4] = {};
    u32 result_ = 0;
};

TEST_F(GameIntro, TheGameForksThePlayerWhichPlaysAndExitsAndTheGameGoesOnToItsNoticeAndQuits) {
    run_game(GAME_INTRO_DISC);
    EXPECT_EQ(intro_status_, 0);
    EXPECT_EQ(result_, BUMPER_OK) << "+52";
    EXPECT_EQ(os9_module_find("cdi_bumper")->address, INTRO_MODULE);
    EXPECT_EQ(os9_process_by_pid(3), nullptr) << "the player was collected";
    // The player played its sequence (its file requests, plane A's pictures
    // then plane B's first picture), and a field mid-sequence shows plane A's
    // picture.
    EXPECT_EQ(picture_sequence(), "KABK") << pictures_;
    // The game asks for the pictures 40 lines down (its video device's csd
    // record has the second keyword): 20 black lines of the field above
    // plane A's red (the field's last line left out: it is black here).
    EXPECT_EQ(dump_lines().substr(0, FRAME_HEIGHT - 1), std::string(20, 'K') + std::string(FRAME_HEIGHT - 21, 'A'));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"open", "open", "seek", "seek", "play", "play", "close", "close"}));
    // The game went on 200 ticks after the player's exit: it deleted the
    // player's tables, then loaded its start-up picture; button 2 at the
    // notice ended it with 0 (run_game).
    ASSERT_GE(went_on_time_, 0);
    EXPECT_GE(went_on_time_ - intro_exit_time_, 8'000'000);
    EXPECT_LT(went_on_time_ - intro_exit_time_, 8'000'000 + 5 * FIELD_COUNTS);
    EXPECT_GT(picture_field_, intro_exit_field_ + 200 * 60 / 100);
}

// A slice end every few counts wherever guest code runs (the game, the
// display server, the player): the same services, display calls, pictures
// and fields.
TEST_F(GameIntro, ADeadlineAFewCountsAheadAtEverySliceEndChangesNothing) {
    run_game(GAME_INTRO_DISC);
    const std::vector<DisplayWrite> writes = g_writes;
    const std::vector<Service> services = g_services;
    const std::string pictures = pictures_;
    const int fields = fields_, picture = picture_field_;

    TearDown();
    SetUp();
    g_tiny_slices = true;
    run_game(GAME_INTRO_DISC);
    EXPECT_EQ(intro_status_, 0);
    EXPECT_TRUE(g_writes == writes) << "the display calls differ";
    EXPECT_TRUE(g_services == services) << "the player's services differ";
    EXPECT_EQ(pictures_, pictures);
    EXPECT_EQ(picture_field_, picture);
    EXPECT_EQ(fields_, fields);
    EXPECT_GT(g_player_slices, 1000) << "slices ended inside the player";
}

TEST_F(GameIntro, AnArgumentNamingNoModuleEndsThePlayerWith221AndTheGameGoesOn) {
    run_game(GAME_INTRO_NOMODULE_DISC);
    EXPECT_EQ(intro_status_, 221);
    EXPECT_EQ(result_, 0xFFFFFFFFu) << "+52 as the disc holds it";
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(picture_sequence().find('A'), std::string::npos) << pictures_;
}

}  // namespace
