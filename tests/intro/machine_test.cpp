// The intro player on the whole machine: the real kernel and scheduler, the
// timer service with the CD play engine, the video device (fields rendered)
// and the audio decoder, run field by field as the host does. A parent
// program (tests/intro/m68k/parent.s, interpreted from the guest heap as
// process 1) does what the game does to run the intro: it loads cdi_bumper
// from the mastered disc (discs/intro.py, with the intro's real-time file),
// links the parameter module, sets up the display and the block, forks the
// player, waits for it, sleeps 200 ticks and unloads the block's module.
// The player runs as translated code; the library routines that have no
// translation yet are the stand-ins.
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
#include "tests/intro/standins.h"
#include "tests/os9/os9_fixture.h"

namespace {

namespace st = intro_standins;

// The parent's notes (tests/intro/m68k/parent.s).
constexpr u32 NOTES = 0x10000;
constexpr u32 N_FAILED = 0x00, N_BLOCK = 0x04, N_PATH = 0x08, N_CHILD = 0x0C, N_STATUS = 0x10,
              N_WAITED = 0x14, N_SLEPT = 0x18, N_RESULT = 0x1C, N_REPLAY = 0x20;
constexpr u32 PARENT_TEXT = 0x11000;  // a parameter text for the parent
constexpr int FIELDS_MAX = 1500;
// The parent's tables: LCTs 1 (plane A) and 2, FCTs 1 (plane A) and 2.
constexpr u16 FCT_A = 1, FCT_B = 2, LCT_A = 1, LCT_B = 2;
constexpr u32 PICTURES = 6;
constexpr u32 TRAIL_START = 321;  // discs/intro.py: the sectors behind the file's second record

// What the display control was asked, and the slice ends (recorded by the
// wrapped video_setstat and os9_timer_service).
struct DisplayWrite {
    u16 function, d3, d4, d5;
    u32 d5_long, d6;
    bool operator==(const DisplayWrite&) const = default;
};
std::vector<DisplayWrite> g_writes;
bool g_tiny_slices = false;  // every slice end puts the deadline a few counts ahead
int g_player_slices = 0;     // slice ends inside the player's code

}  // namespace

extern "C" u32 __real__Z13video_setstatt(u16 code);
extern "C" u32 __wrap__Z13video_setstatt(u16 code) {
    const u16 function = D2 & 0xFFFF;
    if (code == 0x56 && (function == 4 || function == 10))
        g_writes.push_back({function, static_cast<u16>(D3), static_cast<u16>(D4), static_cast<u16>(D5), D5, D6});
    return __real__Z13video_setstatt(code);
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
        g_headless = 1;  // no sound device
        g_interpret_all = 0;
        g_interp = InterpState{};
        video_init();
        audio_init();
        cdfm_init();
        os9_timer_init();
        functions_.assign(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
        for (const TranslatedFunction& fn : intro_standins::standins()) functions_.push_back(fn);
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        cpu_reset_missed_entries();
        video_pointer_reset();
        g_pointer_input = PointerInput{};
        intro_standins::reset();
        g_writes.clear();
        g_tiny_slices = false;
        g_player_slices = 0;
        g_log_mute = 1;
    }
    void TearDown() override {
        EXPECT_FALSE(fs::exists(saves_ / "missed_entries.txt")) << "guest code ran without a translation";
        g_os9_program_exit = s_real_exit;
        g_pointer_input = PointerInput{};
        g_tiny_slices = false;
        g_headless = 0;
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
    static std::vector<u32> routines() {
        std::vector<u32> out;
        for (const intro_standins::Call& c : intro_standins::calls()) out.push_back(c.routine);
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
    EXPECT_EQ(routines(), (std::vector<u32>{st::OPEN, st::OPEN, st::LSEEK, st::LSEEK, st::SS_PLAY, st::SS_PLAY, st::CLOSE, st::CLOSE}));
}

TEST_F(IntroMachine, AButtonStopsTheIntroWithoutAReplay) {
    press_after_picture(2);
    run_parent();
    EXPECT_EQ(note(N_RESULT), BUMPER_STOPPED);
    const std::vector<u32> made = routines();
    EXPECT_EQ(std::count(made.begin(), made.end(), st::SS_ABORT), 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), st::SS_PLAY), 2) << "no replay";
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
    const std::vector<u32> made = routines();
    EXPECT_EQ(std::count(made.begin(), made.end(), st::SS_PLAY), 3) << "the replay";
    intro_standins::Call seek{0, {}};
    int seeks = 0;
    for (const intro_standins::Call& c : intro_standins::calls())
        if (c.routine == st::LSEEK && ++seeks == 3) seek = c;
    ASSERT_EQ(seek.arguments.size(), 3u);
    EXPECT_EQ(seek.arguments[1], TRAIL_START * 2048) << "positioned at sector p7";
}

// The same runs with a slice end every few counts wherever the player runs:
// every entry resumes from guest state alone.
TEST_F(IntroMachine, ADeadlineAFewCountsAheadAtEverySliceEndChangesNothing) {
    run_parent();
    const std::vector<u32> notes = {note(N_BLOCK), note(N_CHILD), note(N_STATUS), note(N_RESULT)};
    const std::vector<DisplayWrite> writes = g_writes;
    const std::vector<intro_standins::Call> made = intro_standins::calls();
    const std::string sequence = picture_sequence();

    TearDown();
    SetUp();
    g_tiny_slices = true;
    run_parent();
    EXPECT_EQ((std::vector<u32>{note(N_BLOCK), note(N_CHILD), note(N_STATUS), note(N_RESULT)}), notes);
    EXPECT_TRUE(g_writes == writes) << "the display calls differ";
    EXPECT_EQ(intro_standins::calls(), made);
    EXPECT_EQ(picture_sequence(), sequence);
    EXPECT_GT(g_player_slices, 1000) << "slices ended inside the player";
}

TEST_F(IntroMachine, AnArgumentNamingNoModuleEndsThePlayerWith221) {
    run_parent("nomodule\r");
    EXPECT_EQ(note(N_STATUS), 221u);
    EXPECT_EQ(note(N_RESULT), 0xFFFFFFFFu) << "+52 as the disc holds it";
    EXPECT_TRUE(intro_standins::calls().empty());
}

}  // namespace
