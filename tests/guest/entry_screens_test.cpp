// The letter-entry screens on the engine machine with the menu's module data
// (tests/guest/menu_machine.h) and doubles of the streak draws, which are
// module code: the setters and their chains (the score's insert, the code
// entry's background, the setup tail), the frame's trail, streaks, saves and
// restores, its countdown, and the screen end to end with the input step.
// Each call runs straight and with a slice end at every back-edge (the guest
// fixture compares the two).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/guest/engine_fixture.h"
#include "tests/guest/menu_machine.h"

using namespace engine_test;

namespace {

constexpr u16 ALL_REGS = reglist("d0-d7/a0-a5");
constexpr u32 SLOT = 12;
constexpr u32 ROW = 165 * PLANE_LINE + 120;  // entry_row in the background
constexpr u32 STREAK_SAVE = 240;

class EntryScreens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::vector<TranslatedFunction> doubles = engine_doubles();
        for (const TranslatedFunction& f : streak_doubles()) doubles.push_back(f);
        functions_ = translation_with_doubles(doubles);
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        prepare();
    }
    // The machine, the module data and the table of nine slots (names of
    // one letter each), score 4321, the fades and the pointer not as the
    // setup tail leaves them.
    void prepare() {
        set_up_engine_data(A6);
        set_up_menu_data(A6);
        route_loader_to_doubles(A6);
        set32(DATA_SAVED_C_REGS + 4 * 14, A6);  // the C side's A6 for the loader
        for (u32 i = 0; i < GRAPHICS_BYTES; i++) mem_write8(GRAPHICS + i, pattern_byte(40, i));  // beyond the file
        for (u32 s = 0; s < 9; s++) {
            set32(DATA_HIGHSCORES + SLOT * s, 1000 * (9 - s));
            for (u32 i = 0; i < 8; i++) mem_write8(A6 + DATA_HIGHSCORES + SLOT * s + 4 + i, 'A' + s);
        }
        set32(DATA_SCORE, 4321);
        set32(DATA_FADE_OUT_REQUEST, 2);
        set32(DATA_TABLE_HOLD, 1);
        set32(DATA_POINTER_X, 301);
        set32(DATA_POINTER_Y, 0x0001FFFE);  // the low word is read, as a signed number: -2
    }
    void set8(s32 at, u32 v) { mem_write8(A6 + at, static_cast<u8>(v)); }
    u32 data8(s32 at) { return mem_read8(A6 + at); }
    u32 slot(u32 s) { return A6 + static_cast<u32>(DATA_HIGHSCORES) + SLOT * s; }
    std::vector<u8> bytes(u32 at, u32 n) { return std::vector<u8>(g_ram + at, g_ram + at + n); }

    // What the setup tail leaves for a text at `text`.
    void expect_set_up(u32 text) {
        EXPECT_EQ(data16(DATA_SCENE), 13u);
        EXPECT_EQ(data32(DATA_ENTRY_TEXT), text);
        EXPECT_EQ(bytes(text, 8), std::vector<u8>(8, 0x28));
        for (u32 n = 0; n < 25; n++) EXPECT_EQ(data32(DATA_ENTRY_TRAIL + 4 * n), 0x0096FFFFu) << "trail entry " << n;
        EXPECT_EQ(data32(DATA_ENTRY_TRAIL_NEXT), A6 + DATA_ENTRY_TRAIL);
        EXPECT_EQ(data16(DATA_ENTRY_LATCH), 0u);
        EXPECT_EQ(data16(DATA_ENTRY_CELL), 0u);
        EXPECT_EQ(data32(DATA_ENTRY_ROW), BACKGROUND + ROW);
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 0u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 2u);
        EXPECT_EQ(data32(DATA_TABLE_HOLD), 0u);
        EXPECT_EQ(data8(DATA_STEP_FLAG), 0xFFu);
        EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
        EXPECT_EQ(data32(DATA_IDLE_TIMER), 90000u);
        EXPECT_EQ(log_entries().at(0).a, ENTRY_PICTURE_NAME);
        EXPECT_EQ(mem_read32(DISPLAY + 5000), 0u) << "the planes cleared";
    }

private:
    std::vector<TranslatedFunction> functions_;
};

// ---- the setters --------------------------------------------------------------

// Place p: slots p..6 move down to p+1..7 (the old slot 7 is gone, slot 8
// stays), the score in slot p with its name blanked as the text to type.
TEST_F(EntryScreens, TheNameChainInsertsTheScoreAtItsPlace) {
    for (const u32 place : {0u, 3u, 7u}) {
        SCOPED_TRACE(place);
        prepare();
        set32(DATA_SCORE_PLACE, place);
        set32(DATA_STAR_POSITION + 4, 0x1234);
        const std::vector<u8> before = bytes(slot(0), 9 * SLOT);
        call(0x103640, 0, 0, {}, ALL_REGS);
        for (u32 s = 0; s < 9; s++) {
            const u32 from = s < place || s == 8 ? s : s - 1;
            if (s == place) {
                EXPECT_EQ(mem_read32(slot(s)), 4321u);
                continue;
            }
            EXPECT_TRUE(std::equal(before.begin() + SLOT * from, before.begin() + SLOT * (from + 1), g_ram + slot(s)))
                << "slot " << s;
        }
        expect_set_up(slot(place) + 4);
        EXPECT_EQ(data8(DATA_ENTRY_IS_CODE), 0u);
        EXPECT_EQ(data16(DATA_ENTRY_CELL_LIMIT), 144u);
        EXPECT_EQ(data32(DATA_STAR_SCRIPT), STAR_SCRIPT) << "the starfield set up";
    }
}

// A place serves one entry: the insert leaves score_place at -1, so the
// setter run again (a menu choice that the scene table leads to it) goes
// to scene 17 and enters no score a second time.
TEST_F(EntryScreens, APlaceServesOneEntry) {
    set32(DATA_SCORE_PLACE, 3);
    call(0x103640, 0, 0, {}, ALL_REGS);
    EXPECT_EQ(data32(DATA_SCORE_PLACE), 0xFFFFFFFFu);
    const std::vector<u8> table = bytes(slot(0), 9 * SLOT);
    set8(DATA_STEP_FLAG, 0);
    call(0x103640, 0, 0, {}, ALL_REGS);
    EXPECT_EQ(data16(DATA_SCENE), 17u);
    EXPECT_EQ(bytes(slot(0), 9 * SLOT), table);
}

// No place: scene 17 and a scene switch, nothing else.
TEST_F(EntryScreens, NoPlaceSwitchesToScene17AndTouchesNothing) {
    set32(DATA_SCORE_PLACE, 0xFFFFFFFF);
    const std::vector<u8> data = bytes(A6 - DATA_A6_BIAS, 0x8000 + DATA_SCENE);
    const std::vector<u8> planes = bytes(DRAW, BACKGROUND + BACKGROUND_PLANE_BYTES - DRAW);
    const GuestCallResult r = call(0x103640, 0, 0, {}, ALL_REGS);
    EXPECT_EQ(r.time, 2 + 3);
    EXPECT_EQ(data16(DATA_SCENE), 17u);
    EXPECT_EQ(data8(DATA_STEP_FLAG), 0xFFu);
    set8(DATA_STEP_FLAG, 0);
    EXPECT_EQ(bytes(A6 - DATA_A6_BIAS, 0x8000 + DATA_SCENE), data);
    EXPECT_EQ(bytes(DRAW, BACKGROUND + BACKGROUND_PLANE_BYTES - DRAW), planes);
    EXPECT_TRUE(log_entries().empty());
}

// The code entry: 4 characters into entered_code; the background's patch
// (4 lines of 84 zero bytes, two bands from the picture file) over the
// picture; the starfield left as it was.
TEST_F(EntryScreens, TheCodeChainPatchesTheBackgroundAndBlanksTheCode) {
    set32(DATA_STAR_SCRIPT, 0x12345678);
    call(0x103708, 0, 0, {}, ALL_REGS);
    expect_set_up(A6 + DATA_ENTERED_CODE);
    EXPECT_EQ(data8(DATA_ENTRY_IS_CODE), 0xFFu);
    EXPECT_EQ(data16(DATA_ENTRY_CELL_LIMIT), 72u);
    EXPECT_EQ(data32(DATA_STAR_SCRIPT), 0x12345678u);
    const std::vector<u8> file = file_bytes(ENTRY_PICTURE);
    auto picture = [&](u32 line, u32 x) {  // what the picture load left at a background byte
        const u32 i = 28 + (line - 25) * 320 + x - 32;
        return i < file.size() ? file[i] : pattern_byte(40, i);
    };
    for (u32 line = 181; line <= 186; line++)
        for (u32 x = 190; x <= 277; x++) {
            const bool cleared = line >= 182 && line <= 185 && x >= 192 && x < 276;
            ASSERT_EQ(mem_read8(BACKGROUND + line * PLANE_LINE + x), cleared ? 0 : picture(line, x))
                << "line " << line << " byte " << x;
        }
    EXPECT_TRUE(rows_equal(BACKGROUND + 215 * PLANE_LINE, GRAPHICS + 74268, 7, PLANE_LINE, PLANE_LINE));
    EXPECT_TRUE(rows_equal(BACKGROUND + 26 * PLANE_LINE, GRAPHICS + 74268 + 7 * PLANE_LINE, 34, PLANE_LINE, PLANE_LINE));
    EXPECT_EQ(mem_read8(BACKGROUND + 25 * PLANE_LINE + 100), picture(25, 100));
    EXPECT_EQ(mem_read8(BACKGROUND + 60 * PLANE_LINE + 100), picture(60, 100));
    EXPECT_EQ(mem_read8(BACKGROUND + 222 * PLANE_LINE + 100), picture(222, 100));
}

// Scene 22 with mode request 7, nothing else.
TEST_F(EntryScreens, TheCodeEndSetterAsksForScene22AndMode7) {
    set16(DATA_COUNTDOWN, 5);
    EXPECT_EQ(call(0x10377A, 0, 0, {}, 0).time, 4);
    EXPECT_EQ(data16(DATA_SCENE), 22u);
    EXPECT_EQ(data32(DATA_MODE_REQUEST), 7u);
    EXPECT_EQ(data32(DATA_STEP_FLAG), 0xFF000000u);
    EXPECT_EQ(data16(DATA_COUNTDOWN), 5u);
}

// ---- the frame ---------------------------------------------------------------------

class EntryFrame : public EntryScreens {
protected:
    void SetUp() override {
        EntryScreens::SetUp();
        call(0x10307A, 0, 0, {}, reglist("d0-d5/d7/a0-a1"));  // the starfield the flips step
        set32(DATA_FADE_IN_REQUEST, 2);
        set32(DATA_FADE_OUT_REQUEST, 0);
        set32(DATA_POINTER_STATUS, 0);
        set32(DATA_IDLE_TIMER, 500);
    }
    GuestCallResult frame() { return call(0x10378E, 0, 0, {}, ALL_REGS); }
    static u32 trail_slot(u32 n) { return DATA_A6 + static_cast<u32>(DATA_ENTRY_TRAIL) + 4 * n; }
    void point(u32 x, u32 y) {  // in plane pixels
        set32(DATA_POINTER_X, 2 * x);
        set32(DATA_POINTER_Y, 2 * y);
    }
    void set_trail(u32 n, u32 x, u32 y) { mem_write32(trail_slot(n), x << 16 | y); }
    static u32 plane_at(u32 x, u32 y) { return BACKGROUND + y * PLANE_LINE + x; }
    std::vector<u8> background() { return bytes(BACKGROUND, BACKGROUND_PLANE_BYTES); }
    // The streak draws of the log, in order: {double, A0}.
    std::vector<std::pair<u32, u32>> streaks() {
        std::vector<std::pair<u32, u32>> out;
        for (const LogEntry& e : log_entries())
            if (e.kind == LOG_STREAK) out.push_back({e.a, e.b});
        return out;
    }
    // `plane` with the marks of the log's streak draws.
    std::vector<u8> with_marks(std::vector<u8> plane) {
        for (const auto& [draw, at] : streaks())
            for (u32 p : {at, at + 12 * PLANE_LINE + 12})
                plane[p - BACKGROUND] = static_cast<u8>(STREAK_MARK + (draw - STREAK_DRAWS) / 16);
        return plane;
    }
};

// Trail slot 7 takes the pointer; the streaks read slots 7, 12, 17, 22 and
// 27 wrapped to 2 (newest to oldest) and are drawn oldest first, each with
// its pair's even or odd draw at the entry's plane address, the 16 x 15
// block under it saved first from the even address at or left of it.
TEST_F(EntryFrame, FiveStreaksFollowTheTrailOldestFirstEachSavedFirst) {
    const u32 xs[] = {201, 60, 91, 150, 300}, ys[] = {100, 40, 171, 220, 10};  // newest first
    const u32 slots[] = {7, 12, 17, 22, 2};
    for (u32 k = 1; k < 5; k++) set_trail(slots[k], xs[k], ys[k]);
    set32(DATA_ENTRY_TRAIL_NEXT, trail_slot(7));
    point(xs[0], ys[0]);
    const std::vector<u8> before = background();
    frame();
    EXPECT_EQ(mem_read32(trail_slot(7)), xs[0] << 16 | ys[0]);
    EXPECT_EQ(data32(DATA_ENTRY_TRAIL_NEXT), trail_slot(6));
    EXPECT_EQ(data16(DATA_ENTRY_X), xs[0]);
    EXPECT_EQ(data16(DATA_ENTRY_Y), ys[0]);
    const auto drawn = streaks();
    ASSERT_EQ(drawn.size(), 5u);
    for (u32 pair = 0; pair < 5; pair++) {
        SCOPED_TRACE(pair);
        const u32 k = 4 - pair;  // frames old / 5
        const u32 at = plane_at(xs[k], ys[k]), even = at & ~1u;
        EXPECT_EQ(drawn[pair].first, STREAK_DRAWS + 32 * pair + 16 * (at & 1));
        EXPECT_EQ(drawn[pair].second, at);
        const u32 save = A6 + DATA_STREAK_SAVE_AREA + STREAK_SAVE * pair;
        EXPECT_EQ(data32(DATA_STREAK_RECORDS + 8 * pair), even);
        EXPECT_EQ(data32(DATA_STREAK_RECORDS + 8 * pair + 4), save);
        for (u32 r = 0; r < 15; r++)
            EXPECT_TRUE(std::equal(before.begin() + (even - BACKGROUND) + r * PLANE_LINE,
                                   before.begin() + (even - BACKGROUND) + r * PLANE_LINE + 16, g_ram + save + 16 * r))
                << "row " << r;
    }
    EXPECT_EQ(background(), with_marks(before));
    EXPECT_EQ(data32(DATA_DRAW_PLANE), DISPLAY) << "flipped";
}

// A still pointer stacks all five streaks on one place, each saving the one
// before; the next frame puts them back newest first, so the background is
// whole again under the streaks it draws then (the pointer moved on, the
// four older ones still in place). No restore while the newest record has
// no save buffer, whatever the others hold.
TEST_F(EntryFrame, TheNextFrameRestoresNewestFirst) {
    for (u32 k = 0; k < 4; k++) {
        set32(DATA_STREAK_RECORDS + 8 * k, plane_at(2 * k, 3));
        set32(DATA_STREAK_RECORDS + 8 * k + 4, A6 + DATA_STREAK_SAVE_AREA + STREAK_SAVE * k);
    }
    for (u32 n = 0; n < 1200; n++) mem_write8(A6 + DATA_STREAK_SAVE_AREA + n, 0x77);
    point(121, 60);
    call(0x103672, 0, 0, {}, ALL_REGS);  // the setup tail: every trail entry the pointer
    set32(DATA_POINTER_STATUS, 0);
    const std::vector<u8> before = background();
    frame();
    EXPECT_EQ(background(), with_marks(before)) << "nothing restored";
    mem_write32(LOG, 0);
    point(33, 200);
    frame();
    const auto drawn = streaks();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[4].second, plane_at(33, 200));
    EXPECT_EQ(drawn[0].second, plane_at(121, 60));
    EXPECT_EQ(background(), with_marks(before));
}

// Trail slot 0 takes the pointer and the next goes to slot 24.
TEST_F(EntryFrame, TheTrailWrapsFromItsFirstSlotToItsLast) {
    point(10, 20);
    set32(DATA_ENTRY_TRAIL_NEXT, trail_slot(0));
    frame();
    EXPECT_EQ(mem_read32(trail_slot(0)), 10u << 16 | 20);
    EXPECT_EQ(data32(DATA_ENTRY_TRAIL_NEXT), trail_slot(24));
    EXPECT_EQ(streaks().back().second, plane_at(10, 20));
}

// A move of the pointer restarts the idle dimmer after its tick, once for x
// and once for y; a still pointer only ticks.
TEST_F(EntryFrame, AMoveRestartsTheIdleDimmerOncePerCoordinate) {
    struct Case {
        s32 dx, dy;
        u32 timer;
        s64 extra;  // time beyond a still frame's
    };
    const Case cases[] = {{0, 0, 499, 0}, {4, 0, 90000, 2 + 4}, {0, -4, 90000, 2 + 4}, {4, 4, 90000, 2 * (2 + 4)}};
    set16(DATA_ENTRY_PREV_X, 100);
    set16(DATA_ENTRY_PREV_Y, 100);
    set32(DATA_ENTRY_TRAIL_NEXT, trail_slot(3));
    for (u32 n = 0; n < 25; n++) set_trail(n, 100, 100);
    const std::vector<u8> machine = bytes(DATA_BASE, MACHINE_HIGH - DATA_BASE);
    s64 still = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        std::copy(machine.begin(), machine.end(), g_ram + DATA_BASE);
        set32(DATA_POINTER_X, static_cast<u32>(200 + c.dx));
        set32(DATA_POINTER_Y, static_cast<u32>(200 + c.dy));
        const s64 time = frame().time;
        if (c.dx == 0 && c.dy == 0) still = time;
        EXPECT_EQ(data32(DATA_IDLE_TIMER), c.timer);
        EXPECT_EQ(time - still, c.extra);
        EXPECT_EQ(data16(DATA_ENTRY_PREV_X), static_cast<u32>(100 + c.dx / 2));
        EXPECT_EQ(data16(DATA_ENTRY_PREV_Y), static_cast<u32>(100 + c.dy / 2));
    }
}

// Ended (fade_in_request 0): each frame counts down and still draws and
// flips; the one that reaches 0 clears the planes and switches to scene 14
// with mode request 6, drawing nothing and leaving the trail.
TEST_F(EntryFrame, TheCountdownsLastFrameClearsAndSwitchesToScene14) {
    set32(DATA_FADE_IN_REQUEST, 0);
    set32(DATA_FADE_OUT_REQUEST, 2);
    set16(DATA_COUNTDOWN, 2);
    point(50, 50);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 1u);
    EXPECT_EQ(streaks().size(), 5u);
    EXPECT_EQ(data16(DATA_SCENE), 0u);
    mem_write32(LOG, 0);
    const u32 next = data32(DATA_ENTRY_TRAIL_NEXT), draw = data32(DATA_DRAW_PLANE), timer = data32(DATA_IDLE_TIMER);
    point(70, 70);
    frame();
    EXPECT_EQ(data16(DATA_COUNTDOWN), 0u);
    EXPECT_TRUE(streaks().empty());
    EXPECT_EQ(data32(DATA_ENTRY_TRAIL_NEXT), next);
    EXPECT_EQ(data32(DATA_DRAW_PLANE), draw) << "no flip";
    EXPECT_EQ(data32(DATA_IDLE_TIMER), timer) << "no tick";
    EXPECT_EQ(mem_read32(BACKGROUND + 100 * PLANE_LINE), 0u);
    EXPECT_EQ(mem_read32(DISPLAY + 100 * PLANE_LINE), 0u);
    EXPECT_EQ(data16(DATA_SCENE), 14u);
    EXPECT_EQ(data32(DATA_MODE_REQUEST), 6u);
    EXPECT_EQ(data8(DATA_STEP_FLAG), 0xFFu);
}

// ---- the screen end to end --------------------------------------------------------

// The setter's chain, then frames with the input step at their end: presses
// (a frame with the button down, one with it up) type letters, a space and
// one letter too many for a code, End starts the fade-out, and the 70th
// frame after it switches to scene 14 with mode request 6. The text holds
// the glyph numbers, the cells their glyphs.
TEST_F(EntryFrame, TheScreenTakesATextFromItsSetterToScene14) {
    struct Press {
        u32 x, y;  // plane pixels
    };
    auto letter = [](u32 column, bool lower) { return Press{48 + 19 * column + 5, lower ? 110u : 100u}; };
    const Press space{120, 140}, end{300, 140};
    struct Case {
        u32 setter;
        std::vector<Press> presses;
        std::vector<u8> text;  // the 8 bytes after End
        std::vector<std::pair<u32, u32>> cells;  // cell, glyph
    };
    const Case cases[] = {
        {0x103640, {letter(2, false), space, letter(5, true), end}, {2, 0x28, 20, 0x28, 0x28, 0x28, 0x28, 0x28}, {{0, 2}, {2, 20}}},
        {0x103708, {letter(1, false), letter(2, false), letter(3, true), letter(4, false), letter(6, false), end},
         {1, 2, 18, 4, 0x28, 0x28, 0x28, 0x28}, {{0, 1}, {1, 2}, {2, 18}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.setter);
        prepare();
        call(0x10307A, 0, 0, {}, reglist("d0-d5/d7/a0-a1"));
        set32(DATA_SCORE_PLACE, 2);
        point(200, 60);
        call(c.setter, 0, 0, {}, ALL_REGS);
        const u32 text = c.setter == 0x103640 ? slot(2) + 4 : A6 + DATA_ENTERED_CODE;
        for (const Press& p : c.presses) {
            point(p.x, p.y);
            set32(DATA_POINTER_STATUS, 1);
            frame();
            set32(DATA_POINTER_STATUS, 0);
            frame();
        }
        EXPECT_EQ(bytes(text, 8), c.text);
        for (const auto& [k, g] : c.cells)
            EXPECT_TRUE(rows_equal(BACKGROUND + ROW + 18 * k, GRAPHICS + 64028 + 256 * g, 16, 16, 16)) << "cell " << k;
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 2u);
        EXPECT_EQ(data16(DATA_COUNTDOWN), 69u) << "one frame after End";
        set8(DATA_STEP_FLAG, 0);
        u32 n = 1;
        for (; n < 100 && data16(DATA_SCENE) != 14; n++) frame();
        EXPECT_EQ(n, 70u);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), 6u);
        EXPECT_EQ(data8(DATA_STEP_FLAG), 0xFFu);
        EXPECT_EQ(bytes(text, 8), c.text);
    }
}

}  // namespace
