// The menu screens' routines on the engine machine with the menu's module
// data (tests/guest/menu_machine.h): the small-font printer, the software
// cursor, the starfield and flip, the panel strip, the main menu, the
// pictures and the menu scene setters. Each call runs straight and with a
// slice end at every back-edge (the guest fixture compares the two).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/guest/engine_fixture.h"
#include "tests/guest/menu_machine.h"

using namespace engine_test;

namespace {

class MenuScreens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        set_up_menu_data(A6);
    }
    void set8(s32 at, u32 v) { mem_write8(A6 + at, static_cast<u8>(v)); }

    // The 40 bytes of the glyph at `glyph` at `at`, 5 rows of 8.
    static ::testing::AssertionResult glyph_at(u32 at, u32 glyph) {
        return EngineFixture::rows_equal(at, glyph, SMALL_GLYPH_ROWS, SMALL_GLYPH_WIDTH, SMALL_GLYPH_WIDTH);
    }
    static u32 font_glyph(char c) { return GRAPHICS + MENU_FONT + sext_w(menu_glyph_offset(static_cast<u8>(c))); }
};

// ---- the small-font printer ---------------------------------------------------

TEST_F(MenuScreens, TheSmallFontPrintsLinesGlyphsAndTheDollar) {
    constexpr u32 TEXT = STAGES + 26 * STAGE_RECORD;
    const u32 left = BACKGROUND + 40 * PLANE_LINE + 16;
    struct Case {
        std::vector<std::string> lines;
        u8 end;
        s64 time;
        // what the text leaves: glyph g (or the DollarGlyph for '$') at line row, column col
        std::vector<std::pair<char, std::pair<u32, u32>>> glyphs;
    };
    const Case cases[] = {
        {{""}, 0x80, 6, {}},                                   // only the end byte
        {{"$"}, 0xFF, 2 + 20 + 4, {{'$', {0, 0}}}},             // DollarGlyph, no offset read
        {{"A", "", "B"}, 0xC3, 2 + 22 + 7 + 7 + 22 + 4, {{'A', {0, 0}}, {'B', {16, 0}}}},  // a blank line
        {{" `Z"}, 0xFF, 2 + 3 * 22 + 4, {{' ', {0, 0}}, {'`', {0, 8}}, {'Z', {0, 16}}}},   // an offset of 0xFFD8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        write_bytes(TEXT, small_text(c.lines, c.end));
        A0 = GRAPHICS + MENU_FONT;
        A2 = TEXT;
        A5 = left;
        const GuestCallResult r = call(0x10239A, 0, 0, {}, reglist("d1/a1-a5"));
        EXPECT_EQ(r.time, c.time);
        for (const auto& [ch, at] : c.glyphs)
            EXPECT_TRUE(glyph_at(left + at.first * PLANE_LINE + at.second, ch == '$' ? DOLLAR_GLYPH : font_glyph(ch)));
        EXPECT_EQ(A2, TEXT + small_text(c.lines).size());
        EXPECT_EQ(D1, c.end);
    }
    // Nothing else of the plane changed: the empty text wrote nothing.
    write_bytes(TEXT, small_text({""}, 0x80));
    A2 = TEXT;
    A5 = left;
    const std::vector<u8> before(g_ram + BACKGROUND, g_ram + BACKGROUND + BACKGROUND_PLANE_BYTES);
    call(0x10239A, 0, 0, {}, reglist("d1/a1-a5"));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + BACKGROUND));
}

TEST_F(MenuScreens, TheStartTextKeepsEveryRegisterAndTheMenuTextLiesAtLine25) {
    const GuestCallResult r = call(0x102376, 0x11111111, 0x22222222, {}, 0);  // no register may change
    EXPECT_EQ(r.time, 7 + 2 + 2 + 22 * 14 + 7 + 7 + 20 + 22 * 5 + 4);
    EXPECT_TRUE(glyph_at(BACKGROUND + 110 * PLANE_LINE + 32, font_glyph('P')));
    EXPECT_TRUE(glyph_at(BACKGROUND + 126 * PLANE_LINE + 32, DOLLAR_GLYPH));  // after a blank line
    call(0x10235C, 0, 0, {}, reglist("d1/a0-a5"));
    EXPECT_TRUE(glyph_at(BACKGROUND + 25 * PLANE_LINE + 116, font_glyph('M')));
    EXPECT_TRUE(glyph_at(BACKGROUND + 25 * PLANE_LINE + 116 + 40, DOLLAR_GLYPH));
}

// ---- the software cursor ----------------------------------------------------------

// The arrow as the menu shows it, '.' transparent.
constexpr const char* ARROW[12] = {
    "9887655.....", "887665......", "877652......", "766765......", "6656765.....", "55256765....",
    "5...56765...", ".....56765..", "......56765.", ".......56765", "........5665", ".........55.",
};

TEST_F(MenuScreens, TheCursorDrawsTheArrowAtEitherParityAndTheEraseTakesItAway) {
    struct Case {
        u32 x, y;
        s64 time;
    };
    const Case cases[] = {{200, 100, 65 + 1 + 37}, {201, 100, 65 + 1 + 37}, {203, 101, 65 + 49}, {767, 40, 65 + 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pointer " << c.x << ", " << c.y);
        set_up_engine_data(A6);
        const std::vector<u8> before(g_ram + BACKGROUND, g_ram + BACKGROUND + BACKGROUND_PLANE_BYTES);
        set32(DATA_POINTER_X, c.x);
        set32(DATA_POINTER_Y, c.y);
        const u32 tip = BACKGROUND + c.x / 2 + PLANE_LINE * (c.y / 2);
        const u32 window = tip & ~1u;
        EXPECT_EQ(call(0x102266, 0, 0, {}, reglist("d0-d5/a0-a2")).time, c.time);
        EXPECT_EQ(data32(DATA_CURSOR_ADDRESS), window);
        for (u32 line = 0; line < 12; line++)
            for (u32 i = 0; i < 14; i++) {
                const u32 at = window + PLANE_LINE * line + i;
                EXPECT_EQ(mem_read8(A6 + DATA_CURSOR_SAVE + 14 * line + i), before[at - BACKGROUND]);
                const u32 col = at - tip - PLANE_LINE * line;  // may wrap for the byte before an odd tip
                const char want = col < 12 ? ARROW[line][col] : '.';
                EXPECT_EQ(mem_read8(at), want == '.' ? before[at - BACKGROUND] : want - '0')
                    << "line " << line << " byte " << i;
            }
        // The erase puts the window back (at the right edge too, where the
        // arrow ran into the next line); a second erase writes it again.
        EXPECT_EQ(call(0x102194, 0, 0, {}, reglist("a0-a1")).time, 53);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + BACKGROUND));
        EXPECT_EQ(call(0x102194, 0, 0, {}, reglist("a0-a1")).time, 53);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + BACKGROUND));
    }
    set32(DATA_CURSOR_ADDRESS, 0);
    EXPECT_EQ(call(0x102194, 0, 0, {}, reglist("a0-a1")).time, 3);
}

// ---- the starfield and flip ----------------------------------------------------

constexpr u16 STARFIELD_REGS = reglist("d0-d5/d7/a0-a1");
constexpr u16 FLIP_REGS = reglist("d0-d7/a0-a5");

TEST_F(MenuScreens, TheStarfieldSetUpBuildsItsTables) {
    set16(DATA_STAR_POSITION + 4, 1234);
    call(0x10307A, 0, 0, {}, STARFIELD_REGS);
    const std::pair<u32, u16> scales[] = {{0, 0xFF80}, {1, 25266}, {7, 3647}, {100, 255}, {202, 126}};
    for (const auto& [k, value] : scales) EXPECT_EQ(data16(DATA_STAR_SCALE + 2 * k), value) << k;
    EXPECT_EQ(data16(DATA_STAR_SCALE + 2 * 203), 0u) << "203 entries";
    EXPECT_EQ(data32(DATA_LINE_OFFSETS), 0u);
    EXPECT_EQ(data32(DATA_LINE_OFFSETS + 4 * 239), 91776u);
    for (u32 n = 0; n < 400; n++) EXPECT_EQ(data32(DATA_STAR_POINTS + 4 * n), data32(DATA_STAR_POINTS + 4 * (n % 200)));
    EXPECT_EQ(data32(DATA_STAR_SCRIPT), STAR_SCRIPT);
    EXPECT_EQ(data16(DATA_STAR_FRAMES), 1u);
    EXPECT_EQ(data16(DATA_STAR_VELOCITY + 4), 200u);
    EXPECT_EQ(data16(DATA_STAR_POSITION + 4), 1234u) << "the depth carries on";
    EXPECT_EQ(data32(DATA_STAR_ERASE_LIST), A6 + DATA_STAR_ERASE_BUFFERS);
    EXPECT_EQ(data32(DATA_STAR_ERASE_SPARE), A6 + DATA_STAR_ERASE_BUFFERS + 800);
}

class Flip : public MenuScreens {
protected:
    // The set-up, then every star point at (px, py) but those given, the
    // field still at depth z and offset 0.
    void field(u16 z, std::initializer_list<std::pair<u32, std::pair<s16, s16>>> points) {
        call(0x10307A, 0, 0, {}, STARFIELD_REGS);
        for (u32 n = 0; n < 400; n++) set32(DATA_STAR_POINTS + 4 * n, 0x7FFF7FFF);  // far off
        for (const auto& [n, p] : points) {
            set16(DATA_STAR_POINTS + 4 * n, static_cast<u16>(p.first));
            set16(DATA_STAR_POINTS + 4 * n + 2, static_cast<u16>(p.second));
        }
        set32(DATA_STAR_POSITION, 0);
        set16(DATA_STAR_POSITION + 4, z);
        set16(DATA_STAR_VELOCITY + 4, 0);
        set16(DATA_STAR_FRAMES, 2);  // no record read in the next flip
    }
};

// Star 0 (scale 3647) at (1000, -500) lands on (247, 91); star 1 beyond the
// right edge and star 2 left of the left edge are not drawn and record the
// last address drawn; the colours pair up.
TEST_F(Flip, StarsAreProjectedClippedAndRecorded) {
    field(0, {{0, {1000, -500}}, {1, {30000, 0}}, {2, {-8000, 0}}, {3, {1000, 0}}});
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    EXPECT_EQ(data32(DATA_DRAW_PLANE), DISPLAY);  // exchanged
    EXPECT_EQ(data32(DATA_DISPLAY_PLANE), DRAW);
    const u32 star0 = DISPLAY + 91 * PLANE_LINE + 247;
    EXPECT_EQ(mem_read8(star0), 1u);
    const u32 list = data32(DATA_STAR_ERASE_LIST);
    EXPECT_EQ(list, A6 + DATA_STAR_ERASE_BUFFERS + 800);
    EXPECT_EQ(mem_read32(list), star0);
    EXPECT_EQ(mem_read32(list + 4), star0) << "off to the right";
    EXPECT_EQ(mem_read32(list + 8), star0) << "off to the left";
    EXPECT_EQ(mem_read32(list + 12), DISPLAY + 119 * PLANE_LINE + 230);  // scale 2554
    EXPECT_EQ(mem_read8(DISPLAY + 119 * PLANE_LINE + 230), 2u) << "stars 2 and 3 share colour 2";
    // The four farthest stars read the words after the scale table's 203
    // entries, 0 here: they sit on the centre, the last in colour 100.
    EXPECT_EQ(mem_read32(list + 4 * 199), DISPLAY + 119 * PLANE_LINE + 192);
    EXPECT_EQ(mem_read8(DISPLAY + 119 * PLANE_LINE + 192), 100u);
    // Nothing drawn before the first star: the draw plane itself.
    field(0, {{5, {0, 0}}});
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    const u32 list2 = data32(DATA_STAR_ERASE_LIST);
    EXPECT_EQ(mem_read32(list2), data32(DATA_DRAW_PLANE));
    EXPECT_EQ(mem_read32(list2 + 20), data32(DATA_DRAW_PLANE) + 119 * PLANE_LINE + 192);
}

// The depth window: z = 16383 stepped by 1 wraps to 0 (window at point 0),
// by 0 stays at point 197.
TEST_F(Flip, TheDepthWrapsAndMovesTheWindow) {
    for (const u16 step : {0, 1}) {
        SCOPED_TRACE(step);
        field(16383, {{0, {0, 0}}, {197, {0, 0}}});
        set16(DATA_STAR_VELOCITY + 4, step);
        call(0x1030EC, 0, 0, {}, FLIP_REGS);
        EXPECT_EQ(data16(DATA_STAR_POSITION + 4), step ? 0u : 16383u);
        EXPECT_EQ(mem_read32(data32(DATA_STAR_ERASE_LIST)), data32(DATA_DRAW_PLANE) + 119 * PLANE_LINE + 192)
            << "star 0 shows the window's first point";
    }
}

// The first flip after the set-up reads the first record; a record of 0
// frames at the script's start stays for 65535 more flips.
TEST_F(Flip, TheScriptIsReadWhenItsFramesRunOut) {
    call(0x10307A, 0, 0, {}, STARFIELD_REGS);
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    const StarRecord& first = STAR_RECORDS[0];
    EXPECT_EQ(data16(DATA_STAR_FRAMES), first.frames);
    EXPECT_EQ(data32(DATA_STAR_SCRIPT), STAR_SCRIPT + 8);
    EXPECT_EQ(static_cast<s16>(data16(DATA_STAR_VELOCITY)), first.ax);
    EXPECT_EQ(static_cast<s16>(data16(DATA_STAR_VELOCITY + 4)), 200 + first.az);
    // The end record sends the next read back to the start.
    set32(DATA_STAR_SCRIPT, STAR_SCRIPT + 16);
    set16(DATA_STAR_FRAMES, 1);
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    EXPECT_EQ(data32(DATA_STAR_SCRIPT), STAR_SCRIPT + 8);
    mem_write16(STAR_SCRIPT, 0);
    set32(DATA_STAR_SCRIPT, STAR_SCRIPT);
    set16(DATA_STAR_FRAMES, 1);
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    EXPECT_EQ(data16(DATA_STAR_FRAMES), 0u);
    call(0x1030EC, 0, 0, {}, FLIP_REGS);
    EXPECT_EQ(data16(DATA_STAR_FRAMES), 0xFFFFu);
}

// The erase: 200 addresses set to 0, or nothing when the first long is 0.
TEST_F(Flip, TheEraseListIsReplayedUnlessItsFirstLongIs0) {
    for (const bool empty : {false, true}) {
        for (u32 n = 0; n < 200; n++) mem_write32(LOG + 4 * n, DRAW + 3 * n + 1);
        if (empty) mem_write32(LOG, 0);
        A1 = LOG;
        const GuestCallResult r = call(0x1030B6, 0, 0, {}, reglist("d7/a0-a1"));
        EXPECT_EQ(r.time, empty ? 3 : 2 + 1 + 20 * 21 + 1);
        for (u32 n = 1; n < 200; n++) EXPECT_EQ(mem_read8(DRAW + 3 * n + 1) == 0, !empty) << n;
        set_up_engine_data(A6);
    }
}

// ---- the panel strip ----------------------------------------------------------------

class Strip : public MenuScreens {
protected:
    void SetUp() override {
        MenuScreens::SetUp();
        for (u32 n = 0; n < 3920; n++) mem_write8(A6 + DATA_PANEL_BUFFER + n, pattern_byte(30, n));
        set32(DATA_PANEL_TEXT, PANEL_TEXT);
    }
    // Lines 212-216 show bytes from..from + 383 of each strip row.
    ::testing::AssertionResult window_shows(u32 from) {
        return rows_equal(BACKGROUND + 212 * PLANE_LINE, A6 + DATA_PANEL_BUFFER + from, 5, PLANE_LINE, 784);
    }
    // The glyph at strip bytes p and (the second copy) q, p + 392 unless given.
    ::testing::AssertionResult character_at(u32 p, u32 glyph, u32 q = 0) {
        for (u32 r = 0; r < 5; r++)
            for (u32 i = 0; i < 8; i++)
                for (u32 copy : {p, q ? q : p + 392})
                    if (mem_read8(A6 + DATA_PANEL_BUFFER + 784 * r + copy + i) != mem_read8(glyph + 8 * r + i))
                        return ::testing::AssertionFailure() << "row " << r << " byte " << copy + i;
        return ::testing::AssertionSuccess();
    }
};

constexpr u16 STRIP_REGS = reglist("d0-d7/a0-a5");

TEST_F(Strip, TheScrollRunsTo390ThenBackTo0AndTheWindowFollows) {
    struct Case {
        u16 scroll, timer;
        u16 after;
        s64 time;
    };
    const Case cases[] = {
        {0, 3, 2, 4 + 3 + 92},      // no character
        {388, 2, 390, 4 + 3 + 92},  // the window at 390: bytes 398-781
        {390, 2, 0, 4 + 1 + 3 + 92},  // 392 is 0: bytes 8-391
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        set16(DATA_PANEL_SCROLL, c.scroll);
        set16(DATA_PANEL_CHAR_TIMER, c.timer);
        EXPECT_EQ(call(0x1023FE, 0, 0, {}, STRIP_REGS).time, c.time);
        EXPECT_EQ(data16(DATA_PANEL_SCROLL), c.after);
        EXPECT_EQ(data16(DATA_PANEL_CHAR_TIMER), c.timer - 1u);
        EXPECT_TRUE(window_shows(c.after + 8));
    }
}

// The call that meets the end byte draws the text's first character, copies
// the window and makes the choice of scene 15; a '$' draws DollarGlyph.
TEST_F(Strip, TheEndOfTheTextRestartsItAndChoosesScene15InTheSameCall) {
    const u32 end = PANEL_TEXT + static_cast<u32>(PANEL_LINE.size());
    set32(DATA_PANEL_TEXT, end);
    set16(DATA_PANEL_SCROLL, 100);
    set16(DATA_PANEL_CHAR_TIMER, 1);
    set16(DATA_MUSIC_FADE, 1);
    set32(DATA_FADE_IN_REQUEST, 2);
    call(0x1023FE, 0, 0, {}, STRIP_REGS);
    EXPECT_TRUE(character_at(102, GRAPHICS + MENU_FONT + menu_glyph_offset('T')));
    EXPECT_TRUE(window_shows(110));
    EXPECT_EQ(data32(DATA_PANEL_TEXT), PANEL_TEXT + 1);
    EXPECT_EQ(data16(DATA_PANEL_WRAPPED), 0u);
    EXPECT_EQ(data16(DATA_PENDING_SCENE), 15u);
    EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
    EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 0u);
    EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 2u);
    EXPECT_EQ(data16(DATA_MUSIC_FADE), 0u);
    // A set panel_wrapped waits for a call that draws; '$' draws DollarGlyph.
    set16(DATA_PANEL_WRAPPED, 1);
    set16(DATA_COUNTDOWN, 5);
    set16(DATA_PANEL_CHAR_TIMER, 2);
    call(0x1023FE, 0, 0, {}, STRIP_REGS);
    EXPECT_EQ(data16(DATA_COUNTDOWN), 5u);
    set32(DATA_PANEL_TEXT, PANEL_TEXT + static_cast<u32>(PANEL_LINE.find('$')));
    call(0x1023FE, 0, 0, {}, STRIP_REGS);
    EXPECT_TRUE(character_at(106, DOLLAR_GLYPH));
    EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
}

TEST_F(Strip, TheCharacterStepEntryDrawsOnlyWhenD0WasNot0) {
    for (const u32 d0 : {0u, 1u}) {
        SCOPED_TRACE(d0);
        A0 = GRAPHICS + MENU_FONT;
        A1 = A6 + DATA_PANEL_BUFFER + 16;
        A4 = A6 + DATA_PANEL_BUFFER + 16 + 392;
        A2 = PANEL_TEXT;
        const GuestCallResult r = call(0x1023F6, d0, 0, {}, STRIP_REGS);
        EXPECT_EQ(r.time, d0 ? 2 + 3 + 3 + 4 + 21 + 92 + 2 + 1 : 3);
        EXPECT_EQ(static_cast<bool>(character_at(24, GRAPHICS + MENU_FONT + menu_glyph_offset('T'), 408)), d0 != 0)
            << "the new A1, the old A4";
    }
}

// ---- the main menu ----------------------------------------------------------------------

class MainMenu : public MenuScreens {
protected:
    void SetUp() override {
        MenuScreens::SetUp();
        route_loader_to_doubles(A6);
        set32(DATA_SAVED_C_REGS + 4 * 14, A6);  // the C side's A6 for the loader
        call(0x10307A, 0, 0, {}, STARFIELD_REGS);  // the tables the flip reads
        set16(DATA_BUTTON_DRAWN, 0xFFFF);  // as the opening leaves them
        set16(DATA_BUTTON_LIT, 0xFFFF);
    }
    // One frame of the menu (scene 18's handler).
    GuestCallResult frame() { return call(0x101FC0, 0, 0, {}, reglist("d0-d7/a0-a5")); }
    // The image of button b (lit or not) shows at its place.
    ::testing::AssertionResult button_shows(u32 b, bool lit) {
        const ButtonRecord& r = MENU_BUTTONS[b];
        return rows_equal(BACKGROUND + 190 * PLANE_LINE + 32 + r.destination,
                          GRAPHICS + BUTTON_SHEET + r.source + (lit ? BUTTON_LIT_IMAGE : 0), 7, 2 * r.words,
                          BUTTON_SHEET_ROW);
    }
};

TEST_F(MainMenu, TheButtonUnderThePointerIsLit) {
    const std::pair<u32, s16> cases[] = {{0, 0},   {223, 0},   {224, -1},  {243, -1}, {244, 1}, {399, 1},
                                         {400, -1}, {421, -1}, {422, 2},   {551, 2},  {552, -1}, {571, -1},
                                         {572, 3},  {767, 3},  {0xFFFE, 0}};  // x -1: v negative
    for (const auto& [x, lit] : cases) {
        SCOPED_TRACE(x);
        set32(DATA_POINTER_X, x);
        frame();
        EXPECT_EQ(static_cast<s16>(data16(DATA_BUTTON_LIT)), lit);
        EXPECT_EQ(static_cast<s16>(data16(DATA_BUTTON_DRAWN)), lit);
        if (lit >= 0) {
            EXPECT_TRUE(button_shows(lit, true));
        }
    }
}

TEST_F(MainMenu, APressChoosesTheLitButtonsSceneAndFadesOut) {
    struct Case {
        u32 x;
        u16 scene, sound;  // sound_follows_fade after, from 7
    };
    const Case cases[] = {{100, 3, 1}, {300, 15, 0}, {500, 23, 1}, {700, 20, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        set32(DATA_POINTER_X, c.x);
        set32(DATA_POINTER_STATUS, 2);  // button 2 of the pointer
        set16(DATA_MUSIC_FADE, 7);
        set16(DATA_COUNTDOWN, 0);
        set32(DATA_FADE_OUT_REQUEST, 0);
        frame();
        EXPECT_EQ(data16(DATA_PENDING_SCENE), c.scene);
        EXPECT_EQ(data16(DATA_MUSIC_FADE), c.sound);
        EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 0u);
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 2u);
    }
    // In a gap a press does nothing, and the lit button goes out.
    set16(DATA_COUNTDOWN, 0);
    set32(DATA_POINTER_X, 410);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 0u);
    EXPECT_TRUE(button_shows(3, false));
}

// Fading in, a press is not read; leaving, the 70th frame switches the scene
// and draws nothing (no random step, no flip).
TEST_F(MainMenu, FadingInIgnoresPressesAndThe70thFrameSwitches) {
    set32(DATA_POINTER_X, 100);
    set32(DATA_POINTER_STATUS, 1);
    set32(DATA_FADE_IN_REQUEST, 2);
    for (const u32 level : {0u, 62u, 0xFFFFFFFFu}) {
        set32(DATA_FADE_LEVEL, level);
        frame();
        EXPECT_EQ(data16(DATA_COUNTDOWN), 0u) << level;
    }
    set32(DATA_FADE_LEVEL, 63);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
    set8(DATA_ENTRY_IS_CODE, 0xFF);
    for (u32 n = 1; n < 70; n++) {
        frame();
        EXPECT_EQ(data16(DATA_SCENE), 0u);
    }
    const u32 random = data32(DATA_RANDOM_STATE), draw = data32(DATA_DRAW_PLANE);
    const GuestCallResult r = frame();
    EXPECT_EQ(r.time, 2 + 2 + 2 + 5);
    EXPECT_EQ(data16(DATA_SCENE), 3u);
    EXPECT_EQ(data32(DATA_STEP_FLAG), 1u);
    EXPECT_EQ(data32(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(mem_read8(A6 + DATA_ENTRY_IS_CODE), 0u);
    EXPECT_EQ(data32(DATA_RANDOM_STATE), random);
    EXPECT_EQ(data32(DATA_DRAW_PLANE), draw);
}

TEST_F(MainMenu, TheRedrawDrawsOnlyWhenTheLitButtonChanges) {
    struct Case {
        s16 drawn, lit;
        s64 time;
        std::vector<std::pair<u32, bool>> shown;  // buttons and their images after
    };
    auto button = [](u32 b) { return 11 + 7 * (2 + 2 * MENU_BUTTONS[b].words + 7) + 1; };
    const Case cases[] = {
        {1, 1, 4, {}},
        {2, 0, 3 + 2 + 2 + button(2) + 4 + 2 + button(0) + 1, {{2, false}, {0, true}}},
        {3, -1, 3 + 2 + 2 + button(3) + 4 + 1, {{3, false}}},
        {-1, 1, 3 + 2 + 4 + 2 + button(1) + 1, {{1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.drawn << " to " << c.lit);
        set_up_engine_data(A6);
        set_up_menu_data(A6);
        const std::vector<u8> before(g_ram + BACKGROUND, g_ram + BACKGROUND + BACKGROUND_PLANE_BYTES);
        set16(DATA_BUTTON_DRAWN, static_cast<u16>(c.drawn));
        set16(DATA_BUTTON_LIT, static_cast<u16>(c.lit));
        EXPECT_EQ(call(0x102102, 0, 0, {}, reglist("d0-d2/d7/a0-a1/a5")).time, c.time);
        EXPECT_EQ(data16(DATA_BUTTON_DRAWN), static_cast<u16>(c.lit));
        for (const auto& [b, lit] : c.shown) EXPECT_TRUE(button_shows(b, lit)) << b;
        if (c.shown.empty()) {
            EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + BACKGROUND));
        }
    }
}

TEST_F(MainMenu, TheIdleDimmerDimsInItsLastTickAndUndimsOnInput) {
    struct Case {
        u32 entry;
        u8 dimmed;
        u32 timer;
        u8 request;  // dim_request after, from 0
        u8 dimmed_after;
        u32 timer_after;
    };
    const Case cases[] = {
        {0x102020, 0, 2, 0, 0, 1},         {0x102020, 0, 1, 1, 0xFF, 0},
        {0x102020, 0, 0, 0, 0, 0xFFFFFFFF}, {0x102020, 0xFF, 5, 0, 0xFF, 5},
        {0x102006, 0xFF, 5, 2, 0, 90000},  {0x102006, 0, 5, 0, 0, 90000},
        {0x101FF8, 0xFF, 5, 0, 0, 90000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " " << int{c.dimmed} << " " << c.timer);
        set8(DATA_IDLE_DIMMED, c.dimmed);
        set32(DATA_IDLE_TIMER, c.timer);
        set8(DATA_DIM_REQUEST, 0);
        call(c.entry, 0, 0, {}, 0);
        EXPECT_EQ(mem_read8(A6 + DATA_DIM_REQUEST), c.request);
        EXPECT_EQ(mem_read8(A6 + DATA_IDLE_DIMMED), c.dimmed_after);
        EXPECT_EQ(data32(DATA_IDLE_TIMER), c.timer_after);
    }
}

// The opening: the picture loaded (or not), copied with its margins, the
// four buttons, the strip's start, MenuText, the starfield set up.
TEST_F(MainMenu, TheOpeningLoadsThePictureOnlyWhenItIsNotThere) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        set_up_engine_data(A6);
        set_up_menu_data(A6);
        route_loader_to_doubles(A6);
        mem_write32(LOG, 0);
        for (u32 i = 0; i < 64028; i++) mem_write8(GRAPHICS + i, pattern_byte(31, i));  // what the buffer held
        set16(DATA_PICTURE_LOADED, loaded);
        set32(DATA_LOAD_POINTER, 0x1234);
        call(0x101EE8, 0, 0, {}, reglist("d0-d7/a0-a5"));
        EXPECT_EQ(data16(DATA_SCENE), 18u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 2u);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), 1u);
        EXPECT_EQ(data16(DATA_PICTURE_LOADED), 1u);
        const std::vector<LogEntry> log = log_entries();
        EXPECT_EQ(log.size(), loaded ? 0u : 3u);
        if (!loaded) {
            EXPECT_EQ(log[0].a, MENU_PICTURE_NAME);
        }
        EXPECT_EQ(data32(DATA_LOAD_POINTER), loaded ? 0x1234u : GRAPHICS + static_cast<u32>(file_bytes(MENU_PICTURE).size()));
        // Lines 19-218, bytes 32-351: the buffer from byte 28 (a short file
        // leaves the rest as it was); the bytes around it are cleared.
        EXPECT_TRUE(rows_equal(BACKGROUND + 19 * PLANE_LINE + 32, GRAPHICS + 28, 6, 320, 320));  // above MenuText
        EXPECT_TRUE(rows_equal(BACKGROUND + 30 * PLANE_LINE + 32, GRAPHICS + 28 + 11 * 320, 150, 320, 320));
        EXPECT_EQ(mem_read8(BACKGROUND + 19 * PLANE_LINE + 31), 0u);
        EXPECT_EQ(mem_read8(BACKGROUND + 19 * PLANE_LINE + 352), 0u);
        EXPECT_EQ(mem_read8(BACKGROUND + 18 * PLANE_LINE + 100), 0u);
        for (u32 b = 0; b < 4; b++) EXPECT_TRUE(button_shows(b, false)) << b;
        EXPECT_TRUE(rows_equal(BACKGROUND + 25 * PLANE_LINE + 116, GRAPHICS + MENU_FONT + menu_glyph_offset('M'), 5, 8, 8));
        EXPECT_EQ(data32(DATA_PANEL_TEXT), PANEL_TEXT);
        EXPECT_EQ(data16(DATA_PANEL_CHAR_TIMER), 4u);
        EXPECT_EQ(data32(DATA_CURSOR_ADDRESS), 0u);
        EXPECT_EQ(static_cast<s16>(data16(DATA_BUTTON_LIT)), -1);
        EXPECT_EQ(data32(DATA_STAR_SCRIPT), STAR_SCRIPT);
    }
}

// A stage load leaves the load's sound slot at 3 + N with the stage's last
// sound file named: the menu's picture load must not load that file again,
// into the slot past the table that is the music state.
TEST_F(MainMenu, TheMenusPictureLoadLoadsNoSoundFile) {
    set32(DATA_LOAD_REQUEST + 4, MENU_PICTURE_NAME);  // some sound file's name
    set32(DATA_LOAD_REQUEST + 8, 10);                 // 3 + 7 files
    set32(DATA_MUSIC_KIND, 0);
    set16(DATA_PICTURE_LOADED, 0);
    mem_write32(LOG, 0);
    call(0x101EE8, 0, 0, {}, reglist("d0-d7/a0-a5"));
    EXPECT_EQ(data32(DATA_MUSIC_KIND), 0u);
    for (const LogEntry& e : log_entries()) EXPECT_NE(e.kind, LOG_SOUND_LOAD);
    EXPECT_EQ(data32(DATA_LOAD_REQUEST + 8), 0u);
}

// ---- pictures and the menu scene setters -----------------------------------------

// The timed screen's picture and the letter-entry screens': read to the
// buffer (a short file: the rest as it was), lines 25-224 bytes 32-351,
// nothing around them; the caption on the display plane; the bridge keeps
// every register.
TEST_F(MainMenu, PicturesGoToLine25Byte32) {
    for (const u32 entry : {0x1032DAu, 0x103C26u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << entry);
        set_up_engine_data(A6);
        set_up_menu_data(A6);
        route_loader_to_doubles(A6);
        set32(DATA_LOAD_REQUEST + 8, 10);
        mem_write32(LOG, 0);
        for (u32 i = 0; i < 64028; i++) mem_write8(GRAPHICS + i, pattern_byte(32, i));
        const std::vector<u8> before(g_ram + BACKGROUND, g_ram + BACKGROUND + BACKGROUND_PLANE_BYTES);
        const std::vector<u8> shown(g_ram + DISPLAY, g_ram + DISPLAY + DISPLAY_PLANE_BYTES);
        call(entry, 0, 0, {}, reglist("d0-d7/a0-a5"));
        const std::string name = entry == 0x1032DA ? TIMED_PICTURE : ENTRY_PICTURE;
        const std::vector<u8> file = file_bytes(name);
        EXPECT_EQ(log_entries().at(0).a, entry == 0x1032DA ? TIMED_PICTURE_NAME : ENTRY_PICTURE_NAME);
        for (const LogEntry& e : log_entries()) EXPECT_NE(e.kind, LOG_SOUND_LOAD);
        for (u32 line = 0; line < 328; line++)
            for (u32 x = 0; x < PLANE_LINE; x++) {
                const u32 at = line * PLANE_LINE + x;
                u8 want = before[at];
                if (line >= 25 && line < 225 && x >= 32 && x < 352) {
                    const u32 i = 28 + (line - 25) * 320 + x - 32;
                    want = i < file.size() ? file[i] : pattern_byte(32, i);
                }
                if (g_ram[BACKGROUND + at] != want) {
                    ADD_FAILURE() << "line " << line << " byte " << x;
                    line = 328;
                    break;
                }
            }
        // The caption (one line, 9 characters, centred) from line 15 of the
        // display plane; the letter entry's picture prints none.
        const u32 first = DISPLAY + 15 * PLANE_LINE + 192 - 8 * 9;
        EXPECT_EQ(!std::equal(shown.begin(), shown.end(), g_ram + DISPLAY), entry == 0x1032DA);
        if (entry == 0x1032DA) {
            EXPECT_TRUE(rows_equal(first, A6 + DATA_TEXT_FONT + GLYPH_BYTES * glyph_of('W'), 16, 16, 16));
        }
    }
    call(0x10333A, 0x11111111, 0x22222222, {}, 0);  // no register may change
}

class TimedScreen : public MainMenu {
protected:
    // One waiting or fading frame.
    void frame() { call(0x103274, 0, 0, {}, reglist("d0-d7/a0-a5")); }
    void open() {
        set32(DATA_POINTER_STATUS, 0);
        call(0x103366, 0, 0, {}, reglist("d0-d7/a0-a5"));
        EXPECT_EQ(data16(DATA_SCENE), 2u);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0xFFu);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), 4u);
        EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
        EXPECT_EQ(data16(DATA_SCREEN_TIMER), 3000u);
        set32(DATA_STEP_FLAG, 0);
        set32(DATA_MODE_REQUEST, 0);
    }
    // Frames until the switch to scene 11 (mode 5), buttons held all along.
    u32 frames_to_the_switch() {
        u32 n = 0;
        for (; n < 200 && data32(DATA_MODE_REQUEST) != 5; n++) frame();
        EXPECT_EQ(data16(DATA_SCENE), 11u);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0xFFu);
        return n;
    }
};

TEST_F(TimedScreen, AButtonInFrame10StartsTheFadeOutWhichIgnoresButtons) {
    open();
    for (int n = 1; n < 10; n++) frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 61u) << "counted down while waiting";
    set32(DATA_POINTER_STATUS, 1);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 69u) << "70, and counted once";
    EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 0u);
    EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 2u);
    EXPECT_EQ(frames_to_the_switch(), 69u);
}

TEST_F(TimedScreen, TheTimerAndAButtonTogetherStartTheFadeOutOnce) {
    open();
    set16(DATA_SCREEN_TIMER, 1);
    set16(DATA_COUNTDOWN, 0);
    set32(DATA_POINTER_STATUS, 3);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 69u);
    EXPECT_EQ(frames_to_the_switch(), 69u);
    // Scene 12's setter: the longest wait.
    call(0x10334E, 0, 0, {}, 0);
    EXPECT_EQ(data16(DATA_SCENE), 12u);
    EXPECT_EQ(data16(DATA_SCREEN_TIMER), 0xFFFFu);
    EXPECT_EQ(data16(DATA_MUSIC_FADE), 1u);
}

// The exit screen: ExitText at line 25, byte 32, then its frames: a button
// down (or the 1000th frame) goes on into the top level's quit with the
// dispatch's return address on top of the stack.
TEST_F(MainMenu, TheExitScreenQuitsOnAButtonOrItsLastFrame) {
    call(0x102724, 0, 0, {}, reglist("d0-d7/a0-a5"));
    EXPECT_EQ(data16(DATA_SCENE), 21u);
    EXPECT_EQ(data16(DATA_EXIT_TIMER), 1000u);
    EXPECT_TRUE(rows_equal(BACKGROUND + 25 * PLANE_LINE + 32, GRAPHICS + MENU_FONT + menu_glyph_offset('G'), 5, 8, 8));
    EXPECT_TRUE(rows_equal(BACKGROUND + 41 * PLANE_LINE + 32, GRAPHICS + MENU_FONT + menu_glyph_offset('S'), 5, 8, 8));
    struct Case {
        u16 timer;
        u32 buttons;
        u32 next;
    };
    const Case cases[] = {{1000, 1, 0x10186E}, {1000, 2, 0x10186E}, {1, 0, 0x10186E}, {1000, 0x100, SCENE_RETURN}};
    for (const Case& c : cases) {
        set16(DATA_EXIT_TIMER, c.timer);
        set32(DATA_POINTER_STATUS, c.buttons);
        const u32 a7 = A7;
        push32(SCENE_RETURN);
        g_cpu.deadline = INT64_MAX;
        EXPECT_EQ(cpu_call_guest(0x10275C), c.next);
        EXPECT_EQ(A7, c.next == SCENE_RETURN ? a7 : a7 - 4);
        if (c.next != SCENE_RETURN) {
            EXPECT_EQ(pop32(), SCENE_RETURN);
        }
        EXPECT_EQ(data16(DATA_EXIT_TIMER), c.timer - 1u);
    }
}

}  // namespace
