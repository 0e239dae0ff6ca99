// settings.ini, the window's size and title, what the window procedure does
// with keys, fullscreen, and the presenters' choice with the GDI layout, on a
// window system double.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/entry.h"
#include "host/hotkeys.h"
#include "host/input.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/present/present.h"
#include "host/settings.h"
#include "host/window.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// settings.ini text
// ---------------------------------------------------------------------------

struct SettingsCase {
    // The settings.ini content handed to host_settings_parse as one string.
    const char* text;
    int runahead_before;   // the count before the file is read (negative: not given)
    // The expected settings, in brace order aspect, filter, fullscreen, runahead, interpolation.
    // For example, {1, 1, 0, 4, 1} for "aspect=5\nfilter=13\nrunahead=9\n" means aspect 1, filter
    // 1, fullscreen 0, runahead 4 and interpolation 1.
    WindowSettings want;
};

class SettingsParse : public ::testing::TestWithParam<SettingsCase> {};

// Seeds only runahead before parsing, so each case controls whether the file's run-ahead count may
// be taken. All five fields are compared, and the input text is printed on a mismatch.
TEST_P(SettingsParse, Reads) {
    const SettingsCase& c = GetParam();
    WindowSettings s;
    // -1 stands for "not given on the command line": only then does a runahead= line set the
    // count. The case seeded with 3 keeps 3 against the file's 1.
    s.runahead = c.runahead_before;
    host_settings_parse(c.text, &s);
    EXPECT_EQ(s.aspect, c.want.aspect) << c.text;
    EXPECT_EQ(s.filter, c.want.filter) << c.text;
    EXPECT_EQ(s.fullscreen, c.want.fullscreen) << c.text;
    EXPECT_EQ(s.runahead, c.want.runahead) << c.text;
    EXPECT_EQ(s.interpolation, c.want.interpolation) << c.text;
}

// 127 'a' characters fill the first 127-character piece exactly, so the second piece starts at
// "aspect=3" and sets aspect 3. The string lives at namespace scope, so the c_str() pointer stored
// in the case stays valid for the whole run.
const std::string LONG_LINE = std::string(127, 'a') + "aspect=3\n";

INSTANTIATE_TEST_SUITE_P(
    Window, SettingsParse,
    ::testing::Values(
        SettingsCase{"aspect=2\nfilter=3\nfullscreen=1\nrunahead=1\ninterpolation=0\n", -1, {2, 3, 1, 1, 0}},
        // Out of range: brought into range, run-ahead clamped to 0-4.
        SettingsCase{"aspect=5\nfilter=13\nrunahead=9\n", -1, {1, 1, 0, 4, 1}},
        SettingsCase{"runahead=-3\n", -1, {0, 0, 0, 0, 1}},
        // Negative aspect and filter count back from the end, like the command line's.
        SettingsCase{"aspect=-1\nfilter=-7\n", -1, {3, 5, 0, -1, 1}},
        // --runahead given: the file's count is left alone.
        SettingsCase{"runahead=1\n", 3, {0, 0, 0, 3, 1}},
        // Keys match with case, from the line's first character.
        SettingsCase{"Aspect=2\n aspect=2\nFILTER=1\n", -1, {0, 0, 0, -1, 1}},
        // scanf's %d: blanks before the number, a sign, then digits; no digits, no value.
        SettingsCase{"aspect= 2\r\nfilter=x\nfullscreen=+1junk\ninterpolation=", -1, {2, 0, 1, -1, 1}},
        // The later of two lines wins; the first run-ahead line fixes the count.
        SettingsCase{"aspect=1\naspect=3\nrunahead=1\nrunahead=4\n", -1, {3, 0, 0, 1, 1}},
        // A line longer than 127 characters is read in pieces, each matched on its own.
        SettingsCase{LONG_LINE.c_str(), -1, {3, 0, 0, -1, 1}}));

// A runahead of -1 is written as 2, while 0 is written as 0. Every key is written, in a fixed
// order, one per line.
TEST(Window, SettingsTextIsExact) {
    WindowSettings s{3, 5, 1, -1, 0};
    EXPECT_EQ(host_settings_text(s), "aspect=3\nfilter=5\nfullscreen=1\nrunahead=2\ninterpolation=0\n");
    s.runahead = 0;
    s.interpolation = 1;
    EXPECT_EQ(host_settings_text(s), "aspect=3\nfilter=5\nfullscreen=1\nrunahead=0\ninterpolation=1\n");
}

// Each option replaces the file's value only when nonzero. With Case{1, 0, 0, ...} the aspect
// becomes 1 while filter 3 and fullscreen 1 stay from the file.
TEST(Window, CommandLineWinsOnlyWhereNonzero) {
    // The first three fields are the command-line values passed to the merge; the last three are
    // the expected results.
    struct Case {
        int opt_aspect, opt_filter, opt_fullscreen;
        int aspect, filter, fullscreen;
    };
    // The file holds aspect 2, filter 3 and the given fullscreen.
    for (const Case& c : {Case{0, 0, 0, 2, 3, 1}, Case{1, 0, 0, 1, 3, 1}, Case{0, 5, 1, 2, 5, 1}}) {
        // The file's state for every case: aspect 2, filter 3, fullscreen 1, runahead not given,
        // interpolation on.
        WindowSettings s{2, 3, 1, -1, 1};
        host_settings_merge(&s, c.opt_aspect, c.opt_filter, c.opt_fullscreen);
        EXPECT_EQ(s.aspect, c.aspect);
        EXPECT_EQ(s.filter, c.filter);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
    }
    // A windowed file with fullscreen option 1 comes out fullscreen. Together with the loop above,
    // this shows option 1 turns fullscreen on while option 0 never turns it off.
    WindowSettings windowed_file{0, 0, 0, -1, 1};
    host_settings_merge(&windowed_file, 0, 0, 1);
    EXPECT_EQ(windowed_file.fullscreen, 1);
}

// A positive width with a height of 0 or less takes its height from 16:9: 1280 gives 720. When the
// width is 0 or less, the requested height is ignored too. The default is three quarters of the
// screen height, with the width derived from that rounded height. For a 1050 screen: 787.5 rounds
// down to 787, and 787*16/9 = 1399.1 gives 1399.
TEST(Window, ClientSize) {
    struct Case {
        int req_w, req_h, screen_h, w, h;
    };
    for (const Case& c : {Case{1280, 0, 1080, 1280, 720}, Case{1280, -4, 1080, 1280, 720},
                          Case{1000, 600, 1080, 1000, 600}, Case{0, 500, 1080, 1440, 810},
                          Case{-3, 500, 1080, 1440, 810}, Case{0, 0, 1050, 1399, 787}}) {
        int w = 0, h = 0;
        host_client_size(c.req_w, c.req_h, c.screen_h, &w, &h);
        EXPECT_EQ(w, c.w) << c.req_w << "x" << c.req_h << " on " << c.screen_h;
        EXPECT_EQ(h, c.h) << c.req_w << "x" << c.req_h << " on " << c.screen_h;
    }
}

// With the first argument true, the title names the aspect and filter and lists the hotkeys. With
// false, it is the short GDI title whatever the two indices are.
TEST(Window, Titles) {
    EXPECT_EQ(host_window_title(true, 0, 0),
              "Sorvu Kelm  [4:3 + blurred sides, sharp]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_EQ(host_window_title(true, 3, 5),
              "Sorvu Kelm  [zoom to fill width, Cartoon HD+]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_EQ(host_window_title(false, 2, 2), "Sorvu Kelm  (GDI)");
}

// ---------------------------------------------------------------------------
// GDI layout
// ---------------------------------------------------------------------------

TEST(Window, GdiFitsFourThreeCentred) {
    // The target is the largest centred 4:3 rectangle, and the strips are the bars around it. For
    // 1000x600 the 4:3 width is 800, leaving 100 on each side. For 1001x600 the left margin rounds
    // down to 100, so the right strip takes the odd column (900 to 1001).
    struct Case {
        int w, h;
        ClientRect target;
        std::vector<std::vector<int>> strips;
    };
    const Case cases[] = {
        {1000, 600, {100, 0, 900, 600}, {{0, 0, 100, 600}, {900, 0, 1000, 600}}},
        {800, 800, {0, 100, 800, 700}, {{0, 0, 800, 100}, {0, 700, 800, 800}}},
        {1024, 768, {0, 0, 1024, 768}, {}},
        // Three quarters of the width round down to the height: the whole client.
        {1025, 768, {0, 0, 1025, 768}, {}},
        {1001, 600, {100, 0, 900, 600}, {{0, 0, 100, 600}, {900, 0, 1001, 600}}},
    };
    for (const Case& c : cases) {
        const ClientRect t = host_gdi_target(c.w, c.h);
        EXPECT_EQ(std::vector<int>({t.left, t.top, t.right, t.bottom}),
                  std::vector<int>({c.target.left, c.target.top, c.target.right, c.target.bottom}))
            << c.w << "x" << c.h;
        // Room for four strips; n is how many were filled, 0 when the target covers the whole
        // client.
        ClientRect out[4];
        const int n = host_gdi_strips(t, c.w, c.h, out);
        std::vector<std::vector<int>> got;
        for (int i = 0; i < n; i++) got.push_back({out[i].left, out[i].top, out[i].right, out[i].bottom});
        EXPECT_EQ(got, c.strips) << c.w << "x" << c.h;
    }
}

// ---------------------------------------------------------------------------
// The window on a window system double
// ---------------------------------------------------------------------------

struct FakeWindowSystem {
    // Returned by the fake creation; false makes host_create_window fail.
    bool create_ok = true;
    int created_w = 0, created_h = 0, creates = 0;
    // Every title set, in order; back() is the window's current title.
    std::vector<std::string> titles;
    // Returned when fullscreen is entered; enters and leaves count the calls.
    bool enter_ok = true;
    int enters = 0, leaves = 0;
    // The client size the fake reports, 1000x600. This places the GDI target at left 100 with two
    // side strips, as in the layout test.
    int client_w = 1000, client_h = 600;
    int draws = 0;
    // The last draw's target, strips and frame pointer, so a test can check what GDI was given.
    ClientRect drawn_target{};
    std::vector<ClientRect> drawn_strips;
    const u32* drawn_frame = nullptr;
};
// The lambdas below capture nothing, so they reach the double's state through this global. SetUp
// resets it for each test.
FakeWindowSystem s_fake;

// Entries follow WindowSystem's field order. The 1080 returned by the second entry is the screen
// height behind the 1440x810 default size in the creation test.
const WindowSystem FAKE_SYSTEM{
    [](int w, int h) {
        s_fake.creates++;
        s_fake.created_w = w;
        s_fake.created_h = h;
        return s_fake.create_ok;
    },
    [] { return 1080; },
    [](const char* text) { s_fake.titles.emplace_back(text); },
    [] {
        s_fake.enters++;
        return s_fake.enter_ok;
    },
    [] { s_fake.leaves++; },
    [] {},
    [](int* w, int* h) {
        *w = s_fake.client_w;
        *h = s_fake.client_h;
        // The client-size query never fails here.
        return true;
    },
    [](const u32* frame, int, int, const ClientRect& target, const ClientRect* strips, int n) {
        s_fake.draws++;
        s_fake.drawn_frame = frame;
        s_fake.drawn_target = target;
        s_fake.drawn_strips.assign(strips, strips + n);
    },
    [] { return static_cast<void*>(&s_fake); },
    nullptr,
};

// A GPU presenter that comes up and then fails its first present.
struct FakeGpu {
    int inits = 0, presents = 0;
    bool init_ok = true;
};
FakeGpu s_gpu;
// Init reports s_gpu.init_ok. Every present returns false, so the first frame sent to this
// presenter takes the fallback path.
const GpuPresenter FAILING_GPU{
    [](void*) {
        s_gpu.inits++;
        return s_gpu.init_ok;
    },
    [](const u32*, int, int) {
        s_gpu.presents++;
        return false;
    },
};

class WindowFixture : public ::testing::Test {
protected:
    fs::path root_;
    WindowSystem saved_system_{};

    // Each test gets its own temporary directory, named after the test plus a counter.
    // create_directory returns false for an existing path, so the loop moves to the next number.
    // The saves directory and log point there, the real window system is swapped out, and all
    // globals the tests touch are reset.
    void SetUp() override {
        const std::string base =
            "sk_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_";
        for (int n = 0;; n++) {
            // ASSERT in SetUp returns from it, so at most 10000 names are tried.
            ASSERT_LT(n, 10000);
            root_ = fs::path(::testing::TempDir()) / (base + std::to_string(n));
            if (fs::create_directory(root_)) break;
        }
        host_set_saves_dir(root_.string());
        log_open((root_ / "recomp.log").string().c_str());
        saved_system_ = g_window_system;
        g_window_system = FAKE_SYSTEM;
        s_fake = FakeWindowSystem{};
        s_gpu = FakeGpu{};
        g_gpu_presenter = nullptr;
        g_options = HostOptions{};
        g_runahead = -1;
        g_headless = 0;
        g_quit_requested = 0;
        for (int& k : g_key_state) k = 0;
        // Drains hotkeys left queued, so KeysOfTheWindowProcedure can count exactly six pops.
        while (host_hotkey_pop() != 0) {
        }
        // Interpolation starts on, so the creation test can see interpolation=0 in the file turn
        // it off.
        if (!ipol_enabled()) ipol_toggle();
    }

    // The log is closed before remove_all, so the log file is not held open while the directory is
    // deleted.
    void TearDown() override {
        log_close();
        g_window_system = saved_system_;
        g_gpu_presenter = nullptr;
        g_headless = 1;
        fs::remove_all(root_);
    }

    // Binary mode keeps the text byte-exact, with no newline translation, for the exact
    // comparisons.
    void write_settings(const std::string& text) { std::ofstream(root_ / "settings.ini", std::ios::binary) << text; }
    std::string read_file(const char* name) {
        std::ifstream f(root_ / name, std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string settings() { return read_file("settings.ini"); }
};

// The file gives aspect 2, filter 3 and fullscreen 1. Option filter 4 replaces the filter, and
// option fullscreen 0 keeps the stored 1. No GPU presenter is set, so the title is the GDI one.
TEST_F(WindowFixture, CreationMergesSettingsAndCommandLine) {
    write_settings("aspect=2\nfilter=3\nfullscreen=1\nrunahead=1\ninterpolation=0\n");
    g_options.filter = 4;
    g_options.fullscreen = 0;  // --windowed leaves the stored fullscreen
    ASSERT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_fake.creates, 1);
    EXPECT_EQ(s_fake.created_w, 1440);  // three quarters of 1080 at 16:9
    EXPECT_EQ(s_fake.created_h, 810);
    EXPECT_EQ(g_options.aspect, 2);
    EXPECT_EQ(g_options.filter, 4);
    EXPECT_EQ(g_runahead, 1);
    EXPECT_FALSE(ipol_enabled());
    EXPECT_EQ(s_fake.enters, 1);
    EXPECT_EQ(host_fullscreen_state(), 1);
    // Entering fullscreen at start rewrites the file with the merged state.
    EXPECT_EQ(settings(), "aspect=2\nfilter=4\nfullscreen=1\nrunahead=1\ninterpolation=0\n");
    ASSERT_FALSE(s_fake.titles.empty());
    EXPECT_EQ(s_fake.titles.back(), "Sorvu Kelm  (GDI)");
}

// At creation the windowed file is not rewritten, even though the command-line count 3 differs
// from it. The first F9 then writes all five keys, with aspect 1 and runahead 3.
TEST_F(WindowFixture, RunaheadOptionKeepsTheFileUntilASettingChanges) {
    write_settings("runahead=1\n");
    g_runahead = 3;
    // Width 1280 with no height gives 1280x720.
    g_options.size_width = 1280;
    ASSERT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_fake.created_w, 1280);
    EXPECT_EQ(s_fake.created_h, 720);
    EXPECT_EQ(g_runahead, 3);
    EXPECT_EQ(settings(), "runahead=1\n");
    host_window_key_down(VK_F9_KEY, false, false);
    EXPECT_EQ(settings(), "aspect=1\nfilter=0\nfullscreen=0\nrunahead=3\ninterpolation=1\n");
}

// Headless creation succeeds without creating a window or reading settings.ini.
// host_settings_changed then leaves the file as it was. A failed creation when not headless
// returns -1 and leaves no window.
TEST_F(WindowFixture, HeadlessAndFailedCreation) {
    write_settings("aspect=3\n");
    g_headless = 1;
    EXPECT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_fake.creates, 0);
    EXPECT_EQ(g_options.aspect, 0);  // settings.ini is not read headless
    host_settings_changed();
    EXPECT_EQ(settings(), "aspect=3\n");

    g_headless = 0;
    s_fake.create_ok = false;
    EXPECT_EQ(host_create_window(), -1);
    EXPECT_FALSE(host_window_exists());
}

// A windowed run whose window cannot be made would run on where nobody can
// see or end it: the boot stops with the fatal error.
TEST_F(WindowFixture, ABootWithoutItsWindowIsFatal) {
    // EXPECT_EXIT runs the boot in a child process and matches the message against its standard
    // error.
    s_fake.create_ok = false;
    EXPECT_EXIT(host_boot_machine(SK_TEST_DISC), ::testing::ExitedWithCode(1),
                "FATAL: the window could not be created");
}

// With no settings file, aspect and filter start at 0. Repeats of F9 and F10 still step them: two
// F9 presses give 2, one F10 gives 1. The written runahead=2 comes from g_runahead still being -1.
TEST_F(WindowFixture, KeysOfTheWindowProcedure) {
    ASSERT_EQ(host_create_window(), 0);
    // F9 and F10 act on the keyboard's repeat too.
    host_window_key_down(VK_F9_KEY, false, false);
    host_window_key_down(VK_F9_KEY, true, false);
    EXPECT_EQ(g_options.aspect, 2);
    host_window_key_down(VK_F10_KEY, true, false);
    EXPECT_EQ(g_options.filter, 1);
    EXPECT_STREQ(host_osd_text(), "FILTER: smooth");
    EXPECT_EQ(settings(), "aspect=2\nfilter=1\nfullscreen=0\nrunahead=2\ninterpolation=1\n");

    // F2 held queues one save; F2-F7 are actions 1-6.
    host_window_key_down(VK_F2_KEY, false, false);
    host_window_key_down(VK_F2_KEY, true, false);
    host_window_key_down(VK_F2_KEY, true, false);
    for (int k = VK_F2_KEY + 1; k <= VK_F7_KEY; k++) host_window_key_down(k, false, false);
    for (int action = 1; action <= 6; action++) EXPECT_EQ(host_hotkey_pop(), action);
    EXPECT_EQ(host_hotkey_pop(), 0);

    // Alt+Enter switches fullscreen without pressing the buttons; again, back.
    host_window_key_down(VK_ALT_KEY, false, true);
    host_window_key_down(VK_ENTER, false, true);
    EXPECT_EQ(host_fullscreen_state(), 1);
    EXPECT_EQ(g_key_state[VK_ENTER], 0);
    EXPECT_EQ(host_keyboard_input(g_key_state).button1, 0);
    host_window_key_down(VK_ENTER, false, true);
    EXPECT_EQ(host_fullscreen_state(), 0);
    EXPECT_EQ(s_fake.enters, 1);
    EXPECT_EQ(s_fake.leaves, 1);
    host_window_key_down(VK_F11_KEY, true, false);
    EXPECT_EQ(host_fullscreen_state(), 1);
    // Enter without Alt is the two buttons.
    host_window_key_up(VK_ALT_KEY);
    host_window_key_down(VK_ENTER, false, false);
    EXPECT_EQ(host_fullscreen_state(), 1);
    EXPECT_EQ(g_key_state[VK_ENTER], 1);

    // Losing the focus releases every key; Esc and closing ask to quit.
    host_window_key_down(VK_RIGHT_KEY, false, false);
    // Right is held and Enter is still down here. Losing focus must clear both, with no quit
    // request.
    host_window_focus_lost();
    for (int k = 0; k < KEY_COUNT; k++) ASSERT_EQ(g_key_state[k], 0) << k;
    EXPECT_EQ(g_quit_requested, 0);
    // Esc asks to quit even when it arrives as a repeat.
    host_window_key_down(VK_ESC, true, false);
    EXPECT_EQ(g_quit_requested, 1);
    g_quit_requested = 0;
    host_window_close_requested();
    EXPECT_EQ(g_quit_requested, 1);
}

// A failed enter leaves the state windowed and writes no settings file.
TEST_F(WindowFixture, FullscreenThatCannotBeEnteredChangesNothing) {
    ASSERT_EQ(host_create_window(), 0);
    s_fake.enter_ok = false;
    host_toggle_fullscreen();
    EXPECT_EQ(host_fullscreen_state(), 0);
    EXPECT_FALSE(fs::exists(root_ / "settings.ini"));
}

// A successful init makes the GPU active with the full title. The first failed present switches to
// GDI for good: the title changes, the same frame is drawn through GDI (target left 100 and two
// strips for 1000x600), and later presents skip the GPU.
TEST_F(WindowFixture, FailedGpuPresentFallsBackToGdiForGood) {
    g_gpu_presenter = &FAILING_GPU;
    ASSERT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_gpu.inits, 1);
    EXPECT_EQ(g_d3d_active, 1);
    EXPECT_EQ(s_fake.titles.back(),
              "Sorvu Kelm  [4:3 + blurred sides, sharp]  F9 aspect, F10 filter, F11 fullscreen");

    // static keeps the 768*240*4 = 737,280-byte frame off the stack.
    static u32 frame[768 * 240];
    host_present(frame, 768, 240);
    EXPECT_EQ(s_gpu.presents, 1);
    EXPECT_EQ(g_d3d_active, 0);
    EXPECT_EQ(s_fake.titles.back(), "Sorvu Kelm  (GDI)");
    // The failed frame itself is shown through GDI.
    EXPECT_EQ(s_fake.draws, 1);
    EXPECT_EQ(s_fake.drawn_frame, frame);
    EXPECT_EQ(s_fake.drawn_target.left, 100);
    EXPECT_EQ(s_fake.drawn_strips.size(), 2u);
    host_present(frame, 768, 240);
    EXPECT_EQ(s_gpu.presents, 1);
    EXPECT_EQ(s_fake.draws, 2);
    EXPECT_NE(read_file("recomp.log").find("GPU present failed; falling back to GDI"), std::string::npos);
}

// With the GPU disallowed, init is never called. With the GPU allowed but init failing, the window
// uses GDI, and presents go straight to the GDI draw.
TEST_F(WindowFixture, GdiOptionAndFailedInitNeverUseTheGpu) {
    g_gpu_presenter = &FAILING_GPU;
    g_options.d3d_allowed = false;
    ASSERT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_gpu.inits, 0);
    EXPECT_EQ(g_d3d_active, 0);

    g_options.d3d_allowed = true;
    s_gpu.init_ok = false;
    ASSERT_EQ(host_create_window(), 0);
    EXPECT_EQ(s_gpu.inits, 1);
    EXPECT_EQ(g_d3d_active, 0);
    EXPECT_EQ(s_fake.titles.back(), "Sorvu Kelm  (GDI)");
    static u32 frame[768 * 240];
    host_present(frame, 768, 240);
    EXPECT_EQ(s_gpu.presents, 0);
    EXPECT_EQ(s_fake.draws, 1);
}

// Headless, a present only keeps the frame pointer and its size for host_last_frame; nothing is
// drawn.
TEST_F(WindowFixture, HeadlessPresentOnlyRecordsTheFrame) {
    g_headless = 1;
    ASSERT_EQ(host_create_window(), 0);
    static u32 frame[768 * 240];
    host_present(frame, 768, 240);
    int w = 0, h = 0;
    EXPECT_EQ(host_last_frame(&w, &h), frame);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(s_fake.draws, 0);
}

}  // namespace
