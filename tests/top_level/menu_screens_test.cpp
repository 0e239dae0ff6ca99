// The main menu and the exit screen on the stage fixture (stage_bench.h) with
// the stage-load disc (discs/stage_load.py) mounted: the top level's non-play
// frame routine and mode switch around the real engine step, the menu's
// routines and the real loader, which reads the menu's graphics (MENUPIC)
// from the disc through the kernel's CD file manager. The menu's module data
// (button records, font offsets, texts, the starfield's script) are the menu
// machine's (tests/guest/menu_machine.h); SceneTable leads scene 10 to the
// menu's opener, 18 to its frame, 11 to the exit screen's set-up and 21 to
// its frame.
//
// The fields: plane B (the background plane) in front of plane A (the
// display buffer), as the menu's mode sets the order; plane B transparent
// where it holds colour 0 (the colour key), plane A opaque in colours of its
// own, mixing off. So a rendered row shows the background plane's line, and
// the display buffer's (the stars) wherever the background is 0.
#include <string>

#include "runtime/devices/video.h"
#include "tests/guest/menu_machine.h"
#include "tests/top_level/stage_disc.h"

namespace {

using namespace engine_test;

constexpr u32 OPEN_MENU = 10, MENU = 18, OPEN_EXIT = 11, EXIT = 21;
constexpr u32 KEY_INDEX = 0xA0;  // in plane B's FCT, past the colour blocks
constexpr s32 POINTER_Y = 384;  // the pointer's row with track 1 playing: 380-392, the button bar
constexpr u32 MENU_GRAPHICS_BYTES = BUTTON_SHEET + BUTTON_LIT_IMAGE + 16 * BUTTON_SHEET_ROW;  // the disc's file
// A strip text that does not run out while a test chooses (a character
// every 4 frames).
const std::string LONG_PANEL_LINE = "THE STRIP RUNS ON AND ON FOR LONGER THAN THE MENU WAITS";

// Plane A's colour i (0-127, video levels), its full-range form on the screen.
u32 plane_a_colour(u32 i) { return (100 + i) << 16 | (200 - i) << 8 | (16 + i); }
u32 full_range(u32 level) { return (level - 16) * 255 / 219; }
u32 plane_a_shown(u8 byte) {
    const u32 c = plane_a_colour(byte & 0x7F);
    return full_range(c >> 16) << 16 | full_range((c >> 8) & 0xFF) << 8 | full_range(c & 0xFF);
}

class MenuScreens : public StageDiscBench {
protected:
    void SetUp() override {
        StageDiscBench::SetUp();
        set_up_menu_data(DATA_A6);
        const std::pair<u32, u32> scenes[] = {
            {OPEN_MENU, 0x101EE8}, {MENU, 0x101FC0}, {OPEN_EXIT, 0x102724}, {EXIT, 0x10275C}};
        for (const auto& [scene, handler] : scenes) mem_write32(SCENE_TABLE + 4 * scene, handler - SCENE_TABLE);
        set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
        mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_MENU);
        set_data(DATA_FADE_LEVEL, 0);
        set_data(DATA_MUSIC_KIND, 0);
        mem_write16(DATA_A6 + DATA_PICTURE_LOADED, 0);

        // Plane A's colours, which the menu's mode hands to the display.
        for (u32 i = 0; i < 128; i++) {
            const u32 c = plane_a_colour(i), at = DATA_A6 + COLOURS_5E4A + 3 * i;
            mem_write8(at, c >> 16);
            mem_write8(at + 1, c >> 8);
            mem_write8(at + 2, c);
        }
        // Plane A in CLUT7 too and never transparent, plane B keyed (on its
        // colour 0: expect_rendered_menu()), mixing off.
        EXPECT_TRUE(display_control(4, fct_a_, 0, 0xC0000303));
        EXPECT_TRUE(display_control(4, fct_a_, 1, 0xC1000000 | 1u << 23 | 1u << 8 | 8));
    }
    // The next frame switches to `scene`.
    static void switch_to(u32 scene) {
        mem_write16(DATA_A6 + DATA_SCENE, scene);
        set_data(DATA_STEP_FLAG, 0xFF000000);
        set_data(DATA_MODE_REQUEST, 0);
    }
    static u32 scene() { return mem_read16(DATA_A6 + DATA_SCENE); }
    static u32 word(s32 from_a6) { return mem_read16(DATA_A6 + from_a6); }
    static s16 button_lit() { return static_cast<s16>(word(DATA_BUTTON_LIT)); }
    static u32 background() { return data(DATA_BACKGROUND_PLANE); }

    // Button b's rows in the background plane hold its normal or lit image,
    // but for the bytes from `skip` to `skip` + 14 (the cursor's).
    static ::testing::AssertionResult button_shows(u32 b, bool lit, u32 skip) {
        const ButtonRecord& r = MENU_BUTTONS[b];
        const u32 to = background() + 190 * PLANE_LINE + 32 + static_cast<u32>(r.destination);
        const u32 from = GRAPHICS + BUTTON_SHEET + static_cast<u32>(r.source) + (lit ? BUTTON_LIT_IMAGE : 0);
        for (u32 row = 0; row < 7; row++)
            for (u32 i = 0; i < 2u * r.words; i++) {
                const u32 at = to + row * PLANE_LINE + i;
                const u32 x = (at - background()) % PLANE_LINE;
                if (x >= skip && x < skip + 14) continue;
                if (mem_read8(at) != mem_read8(from + row * BUTTON_SHEET_ROW + i))
                    return ::testing::AssertionFailure() << "button " << b << " row " << row << " byte " << i;
            }
        return ::testing::AssertionSuccess();
    }
    // The arrow's top row at the pointer (x, POINTER_Y), its colours 9887655.
    static bool cursor_at(s32 x) {
        const u32 tip = background() + static_cast<u32>(POINTER_Y / 2) * PLANE_LINE + static_cast<u32>(x / 2);
        const u8 top[] = {9, 8, 8, 7, 6, 5, 5};
        for (u32 i = 0; i < sizeof top; i++)
            if (mem_read8(tip + i) != top[i]) return false;
        return data(DATA_CURSOR_ADDRESS) == (tip & ~1u);
    }
    // What a field shows on background line `line`: the background, or
    // where it holds 0 plane A's line. Plane A shows the buffer the frame
    // routine named at its start, which the engine step's flip has since
    // made the draw plane.
    static std::vector<u32> menu_row(u32 line) {
        std::vector<u32> row(FRAME_WIDTH);
        for (u32 x = 0; x < FRAME_WIDTH; x++) {
            const u8 b = mem_read8(background() + line * PLANE_LINE + x / 2);
            const u8 a = mem_read8(data(DATA_DRAW_PLANE) + line * PLANE_LINE + x / 2);
            row[x] = (b & 0x7F) != 0 ? shown_colour(b) : plane_a_shown(a);
        }
        return row;
    }
    // The menu's frame as rendered, plane B at full contribution (the fade
    // leaves it one level behind plane A): every row as the planes hold it.
    // Returns the number of star pixels it shows.
    u32 expect_rendered_menu() {
        EXPECT_TRUE(display_control(4, fct_b_, FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B | 63));
        render();  // the CLUT loaded: plane B's key is what it shows for byte 0
        EXPECT_TRUE(display_control(4, fct_b_, KEY_INDEX, 0xC6000000 | g_video_regs.display.clut[128]));
        const std::vector<u32> frame = render();
        u32 stars = 0;
        for (u32 line = 0; line < FRAME_HEIGHT - ROW_BACKGROUND; line++) {
            const std::vector<u32> got = row_of(frame, ROW_BACKGROUND + line), want = menu_row(line);
            for (u32 x = 0; x < FRAME_WIDTH; x++)
                if (got[x] != want[x]) {
                    ADD_FAILURE() << "line " << line << " pixel " << x << std::hex << ": " << got[x]
                                  << " shown, not " << want[x];
                    break;
                }
            for (u32 x = 0; x < PLANE_LINE; x++)
                stars += mem_read8(background() + line * PLANE_LINE + x) == 0 &&
                         mem_read8(data(DATA_DRAW_PLANE) + line * PLANE_LINE + x) != 0;
        }
        return stars;
    }
    // ExitText's first glyph at line 25, byte 32 of the background plane.
    static bool exit_text_shown() {
        const u32 glyph = GRAPHICS + MENU_FONT + menu_glyph_offset(static_cast<u8>(EXIT_LINES[0][0]));
        for (u32 r = 0; r < SMALL_GLYPH_ROWS; r++)
            for (u32 i = 0; i < SMALL_GLYPH_WIDTH; i++)
                if (mem_read8(background() + (25 + r) * PLANE_LINE + 32 + i) != mem_read8(glyph + SMALL_GLYPH_WIDTH * r + i))
                    return false;
        return true;
    }
};

// Open (the picture read from the disc, mode 1 with track 1), 63 frames of
// fade-in with a button held (ignored), the pointer over the bar, a press on
// button 0, 70 frames of fade-out, then the switch to scene 3.
TEST_F(MenuScreens, OpensFadesInLightsTheButtonsAndLeavesForTheChosenScene) {
    write_bytes(PANEL_TEXT, small_text({LONG_PANEL_LINE}));
    mem_write8(DATA_A6 + DATA_ENTRY_IS_CODE, 0xFF);
    pointer(100, POINTER_Y, true);
    switch_to(OPEN_MENU);
    run_frames(1);
    EXPECT_EQ(scene(), MENU);
    EXPECT_EQ(data(DATA_STEP_FLAG), 0u);
    EXPECT_EQ(data(DATA_MODE_REQUEST), 0u) << "carried out";
    EXPECT_EQ(data(DATA_FRAME_CALLBACK), FRAME_ROUTINE_MENU);
    EXPECT_EQ(data(DATA_MUSIC_KIND), 1u) << "track 1, as no music played";
    EXPECT_EQ(word(DATA_PICTURE_LOADED), 1u);
    const std::vector<u8> file = disc_file("MENUPIC");
    ASSERT_EQ(file.size(), MENU_GRAPHICS_BYTES);
    for (u32 i = 0; i < file.size(); i++) ASSERT_EQ(mem_read8(GRAPHICS + i), file[i]) << "graphics byte " << i;
    for (u32 r = 0; r < PICTURE_ROWS; r += 33)
        for (u32 x = 0; x < 320; x++)
            ASSERT_EQ(mem_read8(background() + (19 + r) * PLANE_LINE + 32 + x), file[28 + 320 * r + x]) << r << " " << x;

    run_frames(63);
    EXPECT_EQ(data(DATA_FADE_LEVEL), 63u);
    EXPECT_EQ(word(DATA_COUNTDOWN), 0u) << "the button held while fading in";
    EXPECT_EQ(button_lit(), -1);

    // One frame at each place along the bar.
    const struct {
        s32 x;
        s16 lit;
    } sweep[] = {{600, 3}, {560, -1}, {500, 2}, {410, -1}, {300, 1}, {230, -1}, {100, 0}};
    for (const auto& s : sweep) {
        SCOPED_TRACE(s.x);
        pointer(s.x, POINTER_Y, false);
        run_frames(1);
        EXPECT_EQ(button_lit(), s.lit);
        EXPECT_TRUE(cursor_at(s.x));
        for (u32 b = 0; b < 4; b++) EXPECT_TRUE(button_shows(b, static_cast<s16>(b) == s.lit, static_cast<u32>(s.x / 2)));
        // The strip: lines 212-216 show its image's window.
        const u32 window = DATA_A6 + DATA_PANEL_BUFFER + word(DATA_PANEL_SCROLL) + 8;
        for (u32 r = 0; r < 5; r++)
            for (u32 x = 0; x < PLANE_LINE; x++)
                ASSERT_EQ(mem_read8(background() + (212 + r) * PLANE_LINE + x), mem_read8(window + 784 * r + x)) << r << " " << x;
        if (s.lit == 2) {
            EXPECT_GT(expect_rendered_menu(), 0u) << "stars shown around the picture";
            // The strip's latest characters are in view.
            u32 drawn = 0;
            for (u32 x = 0; x < PLANE_LINE; x++) drawn += mem_read8(background() + 214 * PLANE_LINE + x) != 0;
            EXPECT_GT(drawn, 100u);
        }
    }

    pointer(100, POINTER_Y, true);
    run_frames(1);
    EXPECT_EQ(word(DATA_COUNTDOWN), 70u);
    EXPECT_EQ(word(DATA_PENDING_SCENE), 3u);
    EXPECT_EQ(word(DATA_MUSIC_FADE), 1u);
    EXPECT_EQ(data(DATA_FADE_IN_REQUEST), 0u);
    EXPECT_EQ(data(DATA_FADE_OUT_REQUEST), 2u);
    pointer(600, POINTER_Y, true);  // presses on another button go unheard
    run_frames(69);
    EXPECT_EQ(scene(), MENU);
    EXPECT_EQ(word(DATA_COUNTDOWN), 1u);
    EXPECT_EQ(button_lit(), 0);
    EXPECT_TRUE(button_shows(0, true, 300));
    EXPECT_TRUE(cursor_at(600));
    EXPECT_EQ(data(DATA_FADE_LEVEL), 0u);

    run_frames(1);
    EXPECT_EQ(scene(), 3u);
    EXPECT_EQ(data(DATA_STEP_FLAG), 1u);
    EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(mem_read8(DATA_A6 + DATA_ENTRY_IS_CODE), 0u);
}

// The strip's text (19 characters) runs out in the 80th frame after the
// opening: its choice is scene 15, 70 frames later.
TEST_F(MenuScreens, WithoutAPressTheStripChoosesScene15) {
    pointer(230, POINTER_Y, true);  // in a gap: no button
    switch_to(OPEN_MENU);
    run_frames(80);
    EXPECT_EQ(word(DATA_COUNTDOWN), 0u);
    run_frames(1);
    EXPECT_EQ(word(DATA_COUNTDOWN), 70u);
    EXPECT_EQ(word(DATA_PENDING_SCENE), 15u);
    EXPECT_EQ(word(DATA_MUSIC_FADE), 0u);
    run_frames(70);
    EXPECT_EQ(scene(), 15u);
    EXPECT_EQ(data(DATA_STEP_FLAG), 1u);
}

// A full stage load leaves the load's sound slot at 3 + N and the stage's
// last sound file named; the menu's picture load after it makes no sound
// map and leaves the music state (the long past the ten slots) at 0.
TEST_F(MenuScreens, TheMenusLoadAfterAFullStageLoadLoadsNoSoundFile) {
    for (u32 slot = 3; slot < 10; slot++) set_data(DATA_SOUND_IDS + 4 * static_cast<s32>(slot), 0);
    const StageRecord record = stage_record(6);
    set_data(DATA_STAGE_DATA, record.description);
    set_data(DATA_SCRIPT_RESUME, 0);
    call(0x106AEC, 0, 0, {}, 0xFFFF);
    ASSERT_EQ(data(DATA_LOAD_REQUEST + 8), 10u) << "3 + 7 files";
    ASSERT_EQ(maps_in_use(), 7u);
    std::vector<u32> ids;
    for (u32 slot = 0; slot < 10; slot++) ids.push_back(data(DATA_SOUND_IDS + 4 * static_cast<s32>(slot)));

    set_data(DATA_MUSIC_KIND, 0);
    mem_write16(DATA_A6 + DATA_PICTURE_LOADED, 0);
    call(0x101EE8, 0, 0, {}, reglist("d0-d7/a0-a5"));
    EXPECT_EQ(data(DATA_MUSIC_KIND), 0u);
    EXPECT_EQ(maps_in_use(), 7u) << "no sound map made";
    for (u32 slot = 0; slot < 10; slot++) EXPECT_EQ(data(DATA_SOUND_IDS + 4 * static_cast<s32>(slot)), ids[slot]) << slot;
    const std::vector<u8> file = disc_file("MENUPIC");
    for (u32 i = 0; i < file.size(); i += 61) ASSERT_EQ(mem_read8(GRAPHICS + i), file[i]) << "the menu's graphics read";
}

// The exit screen's first frame: it waits, or with a pointer button down
// quits (the display object destroyed, the video side closed, the message
// system shut down, which ends the program with status 0).
TEST_F(MenuScreens, AButtonHeldAsTheExitScreenOpensEndsTheProgramInItsFirstFrame) {
    for (s32 slot : {-9890, -9884, -10022}) log_far_call(slot);  // destroy, video close, shutdown
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        pointer(300, POINTER_Y, held);
        switch_to(OPEN_EXIT);
        run_frames(1);
        EXPECT_EQ(scene(), EXIT);
        EXPECT_EQ(word(DATA_EXIT_TIMER), 1000u);
        EXPECT_TRUE(exit_text_shown());
        const BenchResult r = run_frames(1);
        EXPECT_EQ(word(DATA_EXIT_TIMER), 999u);
        std::vector<u32> kinds;
        for (const DoubleCall& c : double_calls()) kinds.push_back(c.kind);
        if (!held) {
            EXPECT_EQ(r.end, SENTINEL);
            EXPECT_EQ(exit_status(), -1);
            EXPECT_TRUE(kinds.empty());
            continue;
        }
        EXPECT_NE(r.end, SENTINEL) << "the frame does not return";
        EXPECT_EQ(exit_status(), 0);
        EXPECT_EQ(kinds, (std::vector<u32>{0x117C88, 0x1184DA, 0x11B900}));
        EXPECT_EQ(calls_of(0x117C88)[0].a, OBJECT) << "the DisplayObject destroyed";
    }
}

}  // namespace
