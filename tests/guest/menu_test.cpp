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

}  // namespace
