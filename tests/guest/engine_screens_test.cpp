// The engine's high-score screens on the engine machine with the menu's
// module data (the starfield flip runs for real): the timed screen's frame
// and the scene setters around the letter entry. Each call runs straight and
// with a slice end at every back-edge (the guest fixture compares the two).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/guest/engine_fixture.h"
#include "tests/guest/menu_machine.h"

using namespace engine_test;

namespace {

constexpr u16 HANDLER_REGS = reglist("d0-d7/a0-a5");

class EngineScreens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        set_up_menu_data(A6);
        call(0x10307A, 0, 0, {}, reglist("d0-d5/d7/a0-a1"));  // the starfield the flips step
    }
    u8 switch_byte() { return mem_read8(A6 + DATA_STEP_FLAG); }
    void set8(s32 at, u32 v) { mem_write8(A6 + at, static_cast<u8>(v)); }
};

// ---- the timed screen ---------------------------------------------------------

class TimedTable : public EngineScreens {
protected:
    // As the table screen leaves it: showing, 1000 frames.
    void show(u16 timer = 1000) {
        set32(DATA_FADE_IN_REQUEST, 2);
        set32(DATA_FADE_OUT_REQUEST, 0);
        set16(DATA_SCREEN_TIMER, timer);
        set16(DATA_COUNTDOWN, 0);
        set32(DATA_STEP_FLAG, 0);
        set32(DATA_MODE_REQUEST, 0);
    }
    void frame() { call(0x103F32, 0, 0, {}, HANDLER_REGS); }
    bool ending() {
        return data32(DATA_FADE_IN_REQUEST) == 0 && data32(DATA_FADE_OUT_REQUEST) == 2 &&
               data16(DATA_SCREEN_TIMER) == 0xFFFF;
    }
    // Frames until the switch (at most `limit`); the switch asks for scene 6
    // and mode request 8 in a frame that flips nothing.
    u32 frames_to_the_switch(u32 limit = 200) {
        for (u32 n = 1; n <= limit; n++) {
            const u32 drawn = data32(DATA_DRAW_PLANE);
            frame();
            if (data32(DATA_MODE_REQUEST) == 0) continue;
            EXPECT_EQ(data32(DATA_MODE_REQUEST), 8u);
            EXPECT_EQ(data16(DATA_SCENE), 6u);
            EXPECT_EQ(switch_byte(), 0xFFu);
            EXPECT_EQ(data32(DATA_DRAW_PLANE), drawn) << "no flip in the last frame";
            EXPECT_EQ(mem_read32(DISPLAY), 0u) << "the planes are cleared";
            EXPECT_EQ(mem_read32(BACKGROUND + 314 * PLANE_LINE), 0u);
            return n;
        }
        return 0;
    }
};

TEST_F(TimedTable, ShowingCountsTheTimerAndFlipsUntilItIsFoundAt0) {
    show(3);
    const u32 drawn = data32(DATA_DRAW_PLANE), shown = data32(DATA_DISPLAY_PLANE);
    frame();
    EXPECT_EQ(data16(DATA_SCREEN_TIMER), 2u);
    EXPECT_EQ(data32(DATA_DRAW_PLANE), shown) << "flipped";
    EXPECT_EQ(data32(DATA_DISPLAY_PLANE), drawn);
    frame();
    frame();
    EXPECT_FALSE(ending());
    EXPECT_EQ(data16(DATA_SCREEN_TIMER), 0u);
    frame();  // found at 0: the End action, no flip
    EXPECT_TRUE(ending());
    EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
    EXPECT_EQ(data32(DATA_DRAW_PLANE), shown);
    EXPECT_EQ(frames_to_the_switch(), 70u);
    EXPECT_EQ(data16(DATA_COUNTDOWN), 0u);
}

TEST_F(TimedTable, ATimerOf0EndsTheScreenInTheFirstFrame) {
    show(0);
    frame();
    EXPECT_TRUE(ending());
    EXPECT_EQ(data32(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(switch_byte(), 0u);
}

// A button in the showing phase ends the screen at once (no latch); held
// through the ending it puts countdown back to 70 every frame, so the switch
// comes 70 frames after the release.
TEST_F(TimedTable, AHeldButtonPostponesTheSwitchUntil70FramesAfterItsRelease) {
    for (u32 buttons : {1u, 2u}) {
        show();
        set32(DATA_POINTER_STATUS, buttons);
        frame();
        EXPECT_TRUE(ending());
        EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
        EXPECT_EQ(data16(DATA_SCREEN_TIMER), 0xFFFFu);
        EXPECT_EQ(frames_to_the_switch(150), 0u) << "held";
        EXPECT_EQ(data16(DATA_COUNTDOWN), 70u);
        set32(DATA_POINTER_STATUS, 0x100);  // no button of the two
        EXPECT_EQ(frames_to_the_switch(), 70u);
    }
}

// ---- the setters ----------------------------------------------------------------

// The end of the letter entry and the bare switch write their scene, the
// switch and (the first) its mode request, and nothing else.
TEST_F(EngineScreens, TheBareSettersWriteOnlyTheirSwitch) {
    struct Case {
        u32 entry, scene, mode;
    };
    for (const Case& c : {Case{0x10379E, 14, 6}, Case{0x103C88, 15, 0x12345678}}) {
        set32(DATA_MODE_REQUEST, 0x12345678);
        set32(DATA_STEP_FLAG, 0x00ABCDEF);
        const u32 base = A6 - DATA_A6_BIAS;
        std::vector<u8> want(g_ram + base, g_ram + base + 0x10000);
        call(c.entry, 0, 0, {}, 0);
        EXPECT_EQ(data16(DATA_SCENE), c.scene);
        EXPECT_EQ(data32(DATA_STEP_FLAG), 0xFFABCDEFu);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), c.mode);
        for (const auto& [at, bytes] : {std::pair{DATA_SCENE, 2}, {DATA_STEP_FLAG, 1}, {DATA_MODE_REQUEST, 4}})
            for (int i = 0; i < bytes; i++) want[DATA_A6_BIAS + at + i] = g_ram[A6 + at + i];
        EXPECT_TRUE(std::equal(want.begin(), want.end(), g_ram + base)) << "nothing else written";
    }
}

}  // namespace

// ---- the letter entry's input step -------------------------------------------

class InputStep : public EngineScreens {
protected:
    static constexpr u32 ROW = BACKGROUND + 165 * PLANE_LINE + 120;
    static constexpr u32 SHEET = GRAPHICS + 64028;
    u32 text() { return A6 + DATA_HIGHSCORES + 4; }  // slot 0's name

    // An open entry of `limit`, `typed` cells in (their bytes and cells as
    // typed glyphs 1, 2, ...), the pointer at (x, y), no press taken yet.
    void open(u32 limit, u32 typed, s16 x, s16 y) {
        for (u32 i = 0; i < 8; i++) mem_write8(text() + i, i < typed ? i + 1 : 0x28);
        set16(DATA_ENTRY_CELL_LIMIT, limit);
        set16(DATA_ENTRY_CELL, 18 * typed);
        set32(DATA_ENTRY_ROW, ROW);
        set32(DATA_ENTRY_TEXT, text() + typed);
        set16(DATA_ENTRY_LATCH, 0);
        set32(DATA_FADE_OUT_REQUEST, 0);
        set32(DATA_FADE_IN_REQUEST, 2);
        set16(DATA_COUNTDOWN, 0);
        set16(DATA_SCREEN_TIMER, 0);
        point(x, y);
    }
    void point(s16 x, s16 y) {
        set16(DATA_ENTRY_X, static_cast<u16>(x));
        set16(DATA_ENTRY_Y, static_cast<u16>(y));
    }
    void step(u32 buttons = 1) {
        set32(DATA_POINTER_STATUS, buttons);
        call(0x10392C, 0, 0, {}, reglist("d0-d3/a0-a1/a5"));
    }
    u32 cell() { return data16(DATA_ENTRY_CELL); }
    u32 typed() { return data32(DATA_ENTRY_TEXT) - text(); }
    bool ended() { return data32(DATA_FADE_OUT_REQUEST) == 2 && data16(DATA_COUNTDOWN) == 70; }
    ::testing::AssertionResult glyph_in_cell(u32 k, u32 g) { return rows_equal(ROW + 18 * k, SHEET + 256 * g, 16, 16, 16); }
    ::testing::AssertionResult cell_clear(u32 k) {
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 16; i++)
                if (mem_read8(ROW + 18 * k + r * PLANE_LINE + i) != 0)
                    return ::testing::AssertionFailure() << "row " << r << " byte " << i;
        return ::testing::AssertionSuccess();
    }
};

// Every edge of the hot spots, from an entry with two letters typed.
TEST_F(InputStep, EachHotSpotActsUpToItsEdge) {
    enum Effect { NOTHING, LETTER, DELETE, SPACE, END };
    struct Case {
        s16 x, y;
        Effect effect;
        u32 glyph;  // LETTER
    };
    const Case cases[] = {
        {66, 50, LETTER, 0},     {67, 50, LETTER, 1},     {66, 106, LETTER, 0},    {66, 107, LETTER, 15},
        {67, 124, LETTER, 16},   {66, 125, NOTHING, 0},   {300, 131, NOTHING, 0},  {48, 0, LETTER, 0},
        {47, 0, LETTER, 121},    {0, 0, LETTER, 118},     {47, 124, LETTER, 136},  {383, 0, LETTER, 17},
        {100, 132, DELETE, 0},   {0, 239, DELETE, 0},     {101, 132, NOTHING, 0},  {105, 132, NOTHING, 0},
        {106, 132, SPACE, 0},    {158, 200, SPACE, 0},    {159, 132, NOTHING, 0},  {281, 132, NOTHING, 0},
        {282, 132, END, 0},      {383, 239, END, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
        open(144, 2, c.x, c.y);
        mem_write8(text() + 2, 0x77);  // what a Space steps over stays
        std::vector<u8> before(g_ram + ROW, g_ram + ROW + 16 * PLANE_LINE);
        step();
        EXPECT_EQ(data16(DATA_ENTRY_LATCH), 1u) << "the press is taken either way";
        EXPECT_EQ(ended(), c.effect == END);
        switch (c.effect) {
        case LETTER:
            EXPECT_EQ(cell(), 54u);
            EXPECT_EQ(typed(), 3u);
            EXPECT_EQ(mem_read8(text() + 2), c.glyph);
            EXPECT_TRUE(glyph_in_cell(2, c.glyph));
            break;
        case DELETE:
            EXPECT_EQ(cell(), 18u);
            EXPECT_EQ(typed(), 1u);
            EXPECT_EQ(mem_read8(text() + 1), 0x28u);
            EXPECT_TRUE(cell_clear(1));
            break;
        case SPACE:
            EXPECT_EQ(cell(), 54u);
            EXPECT_EQ(typed(), 3u);
            EXPECT_EQ(mem_read8(text() + 2), 0x77u);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + ROW)) << "nothing drawn";
            break;
        case NOTHING:
        case END:
            EXPECT_EQ(cell(), 36u);
            EXPECT_EQ(typed(), 2u);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), g_ram + ROW));
            break;
        }
    }
}

// A press held over frames acts once while the idle timer hears every frame
// of it; a release re-arms it; fading out takes nothing.
TEST_F(InputStep, AHeldPressActsOnceAndEveryFrameRestartsTheIdleTimer) {
    open(144, 0, 67, 50);
    for (int frame = 0; frame < 3; frame++) {
        set32(DATA_IDLE_TIMER, 5);
        step();
        EXPECT_EQ(data32(DATA_IDLE_TIMER), 90000u);
        EXPECT_EQ(cell(), 18u);
    }
    set32(DATA_IDLE_TIMER, 5);
    step(0x100);  // neither button
    EXPECT_EQ(data32(DATA_IDLE_TIMER), 5u);
    EXPECT_EQ(data16(DATA_ENTRY_LATCH), 0u);
    step(2);
    EXPECT_EQ(cell(), 36u);
    EXPECT_TRUE(glyph_in_cell(1, 1));
    point(300, 200);
    step(0);
    step(3);
    EXPECT_TRUE(ended());
    step(0);
    point(67, 50);
    set32(DATA_IDLE_TIMER, 5);
    step();
    EXPECT_EQ(cell(), 36u) << "fading out";
    EXPECT_EQ(data32(DATA_IDLE_TIMER), 5u);
}

// A full text takes Delete and End but no letter or Space; an empty one no
// Delete; Delete after a Space blanks the byte the Space stepped over.
TEST_F(InputStep, FullAndEmptyTextsAndADeleteAfterASpace) {
    for (u32 limit : {144u, 72u}) {
        for (s16 x : {67, 130}) {
            open(limit, limit / 18, x, x == 67 ? 50 : 140);
            step();
            EXPECT_EQ(cell(), limit);
            EXPECT_EQ(typed(), limit / 18);
        }
        open(limit, limit / 18, 50, 140);
        step();
        EXPECT_EQ(cell(), limit - 18);
        EXPECT_EQ(mem_read8(text() + limit / 18 - 1), 0x28u);
        open(limit, limit / 18, 300, 140);
        step();
        EXPECT_TRUE(ended());
        EXPECT_EQ(typed(), limit / 18) << "End leaves the text";
    }
    open(144, 0, 50, 140);
    step();
    EXPECT_EQ(cell(), 0u);
    EXPECT_EQ(typed(), 0u);
    EXPECT_EQ(mem_read8(text() - 1), mem_read8(A6 + DATA_HIGHSCORES + 3)) << "nothing before the text";

    open(144, 1, 130, 140);
    mem_write8(text() + 1, 0x33);
    step();  // Space over byte 1
    step(0);
    point(50, 140);
    step();  // Delete
    EXPECT_EQ(cell(), 18u);
    EXPECT_EQ(typed(), 1u);
    EXPECT_EQ(mem_read8(text() + 1), 0x28u);
    EXPECT_TRUE(cell_clear(1));
}

// ---- the screen block save ----------------------------------------------------

TEST_F(EngineScreens, TwoBlockSavesFillTheBufferAndTheRecordsInTurn) {
    const u32 records = A6 + 0x3C3C - DATA_A6_BIAS, buffer = A6 + 0x04E0 - DATA_A6_BIAS;
    const u32 blocks[] = {BACKGROUND + 40 * PLANE_LINE + 100, BACKGROUND + BACKGROUND_PLANE_BYTES - 15 * PLANE_LINE};
    A3 = records;
    A4 = buffer;
    for (u32 n = 0; n < 2; n++) {
        mem_write32(A3, blocks[n]);  // the caller's long
        A3 += 4;
        call(0x103B56, blocks[n], 0, {}, reglist("d0-d3/a3-a5"));
        EXPECT_EQ(A4, buffer + 240 * (n + 1));
        EXPECT_EQ(A5, blocks[n]);
        EXPECT_EQ(D3, mem_read32(blocks[n] + 14 * PLANE_LINE + 12));
        EXPECT_TRUE(rows_equal(blocks[n], buffer + 240 * n, 15, 16, 16));
    }
    EXPECT_EQ(A3, records + 16);
    const u32 want[] = {blocks[0], buffer, blocks[1], buffer + 240};
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read32(records + 4 * i), want[i]);
}

// ---- the high-score table screen and the level-code check --------------------

class TableScreen : public EngineScreens {
protected:
    static constexpr u32 SHEET = GRAPHICS + 64028;
    static constexpr u32 NAME = 0x103C7A;
    void SetUp() override {
        EngineScreens::SetUp();
        route_loader_to_doubles(A6);
        set32(DATA_SAVED_C_REGS + 4 * 14, A6);  // the C side's A6 for the loader
        for (u32 i = 0; i < 0x222E0 - 64028; i++) mem_write8(SHEET + i, pattern_byte(40, i));  // glyphs, heading, strip
        for (u32 i = 0; i < 14336; i++) mem_write8(SHEET - 14336 + i, pattern_byte(41, i));    // before the sheet
        set16(DATA_PICTURE_LOADED, 1);
        set32(DATA_SCORE_FILE_OK, 1);
        for (u32 k = 0; k < 8; k++) {
            set32(DATA_HIGHSCORES + 12 * k, 0);
            for (u32 j = 0; j < 8; j++) mem_write8(A6 + DATA_HIGHSCORES + 12 * k + 4 + j, 0x28);
        }
        write_bytes(NAME, {'S', 'C', 'O', 'R', 'E', 'S', 0});
        mem_write32(LOG, 0);
    }
    GuestCallResult handler() { return call(0x103CC0, 0, 0, {}, reglist("d0-d7/a0-a5")); }
    static u32 cell(u32 k, u32 column) { return BACKGROUND + (69 + 18 * k) * PLANE_LINE + column; }
    static u32 glyph(u32 g) { return SHEET + sext_w((g << 8) & 0xFFFF); }
    static ::testing::AssertionResult shows(u32 at, u32 g) { return rows_equal(at, glyph(g), 16, 16, 16); }
    static ::testing::AssertionResult clear(u32 at) {
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 16; i++)
                if (mem_read8(at + r * PLANE_LINE + i) != 0) return ::testing::AssertionFailure() << "row " << r << " byte " << i;
        return ::testing::AssertionSuccess();
    }
};

// Scores in six places without leading zeros (a first place of 10 or more
// drawn as glyph 30 + count), names of any bytes but 0x28, the heading; the
// screen shows for 1000 frames as scene 16.
TEST_F(TableScreen, EntriesShowNamesAndScoresWithoutLeadingZeros) {
    struct Case {
        u32 score;
        s32 places[6];  // glyph per place, -1 empty
    };
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1, -1}},
        {100, {-1, -1, -1, 31, 30, 30}},
        {7, {-1, -1, -1, -1, -1, 37}},
        {999999, {39, 39, 39, 39, 39, 39}},
        {1000000, {40, 30, 30, 30, 30, 30}},
        {1234567, {42, 33, 34, 35, 36, 37}},
        {0x80000005, {-1, -1, -1, -1, -1, -1}},  // below every power: the units place takes the whole long
    };
    const u8 name[8] = {0, 25, 0x28, 39, 127, 128, 200, 0x28};
    for (u32 k = 0; k < 7; k++) set32(DATA_HIGHSCORES + 12 * k, cases[k].score);
    for (u32 j = 0; j < 8; j++) mem_write8(A6 + DATA_HIGHSCORES + 12 * 7 + 4 + j, name[j]);
    set32(DATA_HIGHSCORES + 12 * 7, 100);
    handler();
    for (u32 k = 0; k < 7; k++) {
        SCOPED_TRACE(cases[k].score);
        for (u32 d = 0; d < 6; d++) {
            if (k == 6 && d == 5) continue;
            if (cases[k].places[d] < 0) EXPECT_TRUE(clear(cell(k, 228 + 18 * d))) << d;
            else EXPECT_TRUE(shows(cell(k, 228 + 18 * d), cases[k].places[d])) << d;
        }
        for (u32 j = 0; j < 8; j++) EXPECT_TRUE(clear(cell(k, 48 + 18 * j)));
    }
    EXPECT_TRUE(shows(cell(6, 228 + 90), 30 + 5)) << "the units of 0x80000005 as they are";
    for (u32 j = 0; j < 8; j++) {
        SCOPED_TRACE(j);
        if (name[j] == 0x28) EXPECT_TRUE(clear(cell(7, 48 + 18 * j)));
        else EXPECT_TRUE(shows(cell(7, 48 + 18 * j), name[j]));
    }
    EXPECT_TRUE(rows_equal(BACKGROUND + 27 * PLANE_LINE + 32, SHEET + 74268 - 64028, 38, 320, 320));
    EXPECT_EQ(mem_read8(BACKGROUND + 234 * PLANE_LINE + 100), 0u) << "no notice strip";
    EXPECT_EQ(data16(DATA_SCENE), 16u);
    EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 2u);
    EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 0u);
    EXPECT_EQ(data16(DATA_SCREEN_TIMER), 1000u);
    EXPECT_EQ(switch_byte(), 0u);
    EXPECT_EQ(mem_read32(data32(DATA_DISPLAY_PLANE) + 1000), 0u);
    EXPECT_EQ(mem_read32(data32(DATA_DRAW_PLANE) + 103676), 0u) << "the draw plane cleared to its 103,680th byte";
    EXPECT_TRUE(log_entries().empty()) << "the picture was there";
}

// The notice strip shows only while the file cannot be used; the picture is
// loaded only when it is not there, and its load reads no sound file (the
// slot is left 0 whatever the last load left in it).
TEST_F(TableScreen, TheNoticeStripAndThePictureLoad) {
    for (const bool usable : {true, false}) {
        set32(DATA_SCORE_FILE_OK, usable);
        handler();
        EXPECT_EQ(rows_equal(BACKGROUND + 234 * PLANE_LINE + 32, SHEET + 88268 - 64028, 5, 320, 320), !usable);
        EXPECT_EQ(mem_read8(BACKGROUND + 239 * PLANE_LINE + 100), 0u);
    }
    set16(DATA_PICTURE_LOADED, 0);
    set32(DATA_LOAD_REQUEST + 4, NAME);  // a stage's last sound file
    set32(DATA_LOAD_REQUEST + 8, 9);
    set8(DATA_ENTRY_IS_CODE, 0xFF);
    handler();
    const std::vector<LogEntry> log = log_entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, LOG_OPEN);
    EXPECT_EQ(log[0].a, NAME);
    EXPECT_EQ(data32(DATA_LOAD_POINTER), GRAPHICS + static_cast<u32>(file_bytes("SCORES").size()));
    EXPECT_EQ(data16(DATA_PICTURE_LOADED), 1u);
    EXPECT_EQ(data32(DATA_LOAD_REQUEST + 8), 0u);
    for (const LogEntry& e : log) EXPECT_NE(e.kind, LOG_SOUND_LOAD);
}

// Code i starts stage 4 + 5i, the first of equal codes wins, a code typed
// short never matches; the check leaves the planes, fades and timer alone.
TEST_F(TableScreen, TheCodeCheckStartsTheFirstMatchingCodesStage) {
    const u8 codes[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 5, 6, 7, 8, 25, 0, 25, 0};
    struct Case {
        std::vector<u8> typed;
        u32 stage, scene;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 4, 3},     {{5, 6, 7, 8}, 9, 3},     {{9, 10, 11, 12}, 14, 3},
        {{25, 0, 25, 0}, 24, 3},  {{1, 2, 3, 0x28}, 0, 17}, {{0x28, 0x28, 0x28, 0x28}, 0, 17},
    };
    write_bytes(A6 + DATA_LEVEL_CODES, std::vector<u8>(codes, codes + 20));
    set8(DATA_ENTRY_IS_CODE, 0xFF);
    for (const Case& c : cases) {
        write_bytes(A6 + DATA_ENTERED_CODE, c.typed);
        set16(DATA_START_STAGE, 99);
        set32(DATA_STEP_FLAG, 0);
        set16(DATA_SCREEN_TIMER, 5);
        const std::vector<u8> planes(g_ram + DRAW - GUARD, g_ram + BACKGROUND + BACKGROUND_PLANE_BYTES + GUARD);
        call(0x103CC0, 0, 0, {}, reglist("d0-d2/a0-a1"));
        EXPECT_EQ(data16(DATA_START_STAGE), c.stage);
        EXPECT_EQ(data16(DATA_SCENE), c.scene);
        EXPECT_EQ(switch_byte(), 0xFFu);
        EXPECT_EQ(data16(DATA_SCREEN_TIMER), 5u);
        EXPECT_TRUE(std::equal(planes.begin(), planes.end(), g_ram + DRAW - GUARD));
    }
    EXPECT_EQ(mem_read8(A6 + DATA_ENTRY_IS_CODE), 0xFFu);
}
