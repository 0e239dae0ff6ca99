// The scene engine's routines on the engine machine: the engine step, the
// plane clears, the random step, the HUD band, the scrolling background, the
// score and the in-game frame. Each call runs straight and with a slice end
// at every back-edge (the guest fixture compares the two).
#include <gtest/gtest.h>

#include "tests/guest/engine_fixture.h"

using namespace engine_test;

namespace {

constexpr u16 ALL_BUT_A6 = reglist("d0-d7/a0-a5");

// ---- the engine step -------------------------------------------------------

using EngineStep = EngineFixture;

TEST_F(EngineStep, TheAttenuationFollowsTheFadeLevelAndTheCRegistersComeBack) {
    struct Handler {
        u16 scene;
        u32 address;
        s64 time;  // the handler's own count
    };
    const Handler handlers[] = {
        {0, HANDLER, 4},
        {1, HANDLER_BELOW, 4},     // a negative SceneTable entry
        {2, HANDLER_BLOCKING, 4},  // blocks once: the step ends when the run loop reaches 0x10487E
        {3, HANDLER_JUMPING, 3},   // jumps into a routine whose RTS returns to the step
    };
    const u32 levels[][2] = {{63, 0}, {62, 0}, {61, 1}, {1, 31}, {0, 31}};
    for (const Handler& h : handlers) {
        for (const auto& level : levels) {
            SCOPED_TRACE(::testing::Message() << "scene " << h.scene << " fade level " << level[0]);
            set16(DATA_SCENE, h.scene);
            set32(DATA_FADE_LEVEL, level[0]);
            mem_write32(LOG, 0);
            mem_write32(BLOCK_ONCE, HANDLER_BLOCKING);
            GuestCallResult r = call(0x104868, 0x11111111, 0x22222222, {}, 0);  // no register may change
            EXPECT_EQ(r.time, 6 + 11 + h.time);
            for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read8(A6 + DATA_FADE_ATTENUATION + i), level[1]);
            const std::vector<LogEntry> log = log_entries();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].a, h.address - SCENE_TABLE);  // D0: its own SceneTable entry
            EXPECT_EQ(log[0].b, SCENE_RETURN);             // the return address on top of the stack
            EXPECT_EQ(log[0].c, h.address);
            for (u32 n = 0; n < 15; n++)
                EXPECT_EQ(mem_read32(A6 + DATA_SAVED_C_REGS + 4 * n), n == 0 ? 0x11111111u
                                                                        : n == 1 ? 0x22222222u
                                                                                 : guest_reg(static_cast<int>(n)));
        }
    }
}

// The in-game frame as a scene: its chain of object passes comes back to the
// step by way of the run loop; the handler pass, the chain's last, counts
// the lists anew.
TEST_F(EngineStep, ThePlayHandlerEndsTheStepThroughItsChain) {
    set16(DATA_SCENE, 9);
    set32(DATA_FADE_LEVEL, 40);
    lists_to_count();
    call(0x104868, 0, 0, {}, 0);
    EXPECT_EQ(mem_read8(A6 + DATA_FADE_ATTENUATION + 3), 11u);
    EXPECT_TRUE(lists_counted());
}

// ---- plane clears ----------------------------------------------------------

using PlaneClears = EngineFixture;

// The bytes [from, to) of the plane at `at` are zero (or keep their pattern
// `id`), and its guards are whole.
::testing::AssertionResult plane_is(u32 at, u32 bytes, u32 id, u32 zero_bytes) {
    for (u32 i = 0; i < GUARD; i++)
        if (mem_read8(at - 1 - i) != GUARD_BYTE || mem_read8(at + bytes + i) != GUARD_BYTE)
            return ::testing::AssertionFailure() << std::hex << "a guard byte of plane " << at << " changed";
    for (u32 i = 0; i < bytes; i++) {
        const u8 want = i < zero_bytes ? 0 : pattern_byte(id, i);
        if (mem_read8(at + i) != want)
            return ::testing::AssertionFailure() << std::hex << "plane " << at << " byte " << i << " is "
                                                 << int(mem_read8(at + i)) << ", not " << int(want);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PlaneClears, EachRoutineClearsItsPlanesToTheirExtents) {
    constexpr u32 D = DISPLAY_PLANE_BYTES;
    constexpr s64 DISPLAYS = 2 * (2 + 2 + 2 * 26145 + 1) + 1;  // both display planes and the RTS
    struct Case {
        u32 entry;
        u32 background_bytes;  // cleared from its start
        bool displays;
        s64 time;
    };
    const Case cases[] = {
        {0x104B30, 124032, true, 4 + 2 * 31008 + 1 + DISPLAYS},
        {0x104B3E, 0, true, DISPLAYS},
        {0x104B4C, 124032, false, 4 + 2 * 31008 + 1},
        {0x1033A0, 120960, true, 4 + 2 * 30240 + 1 + DISPLAYS},
        {0x1033BC, 120960, false, 4 + 2 * 30240 + 1},
        {0x103C94, 120960, true, 4 + 2 * 30240 + 1 + DISPLAYS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << c.entry);
        set_up_engine_machine(A6);
        GuestCallResult r = call(c.entry, 0, 0, {}, reglist("d0/d2/a1"));
        EXPECT_EQ(r.time, c.time);
        EXPECT_EQ(D0 & 0xFFFF, 0xFFFFu);
        EXPECT_EQ(D2, 0u);
        EXPECT_TRUE(plane_is(BACKGROUND, BACKGROUND_PLANE_BYTES, P_BACKGROUND, c.background_bytes));
        EXPECT_TRUE(plane_is(DRAW, D, P_DRAW, c.displays ? D : 0));
        EXPECT_TRUE(plane_is(DISPLAY, D, P_DISPLAY, c.displays ? D : 0));
    }
    // The count entries clear the whole display plane at A1 and no further.
    for (u32 entry : {0x104B5Au, 0x1033CAu, 0x103CB0u}) {
        set_up_engine_machine(A6);
        A1 = DISPLAY;
        call(entry, 0, 0, {}, reglist("d0/d2/a1"));
        EXPECT_EQ(A1, DISPLAY + D);
        EXPECT_TRUE(plane_is(DISPLAY, D, P_DISPLAY, D));
        EXPECT_TRUE(plane_is(DRAW, D, P_DRAW, 0));
    }
}

TEST_F(PlaneClears, TheFillLoopWithACountOfZeroStoresOneLong) {
    for (u32 entry : {0x104B62u, 0x1033D2u, 0x103CB8u}) {
        set_up_engine_machine(A6);
        A1 = DRAW;
        D2 = 0x12345678;
        GuestCallResult r = call(entry, 0xABCD0000, 0, {}, reglist("d0/a1"));
        EXPECT_EQ(r.time, 3);
        EXPECT_EQ(D0, 0xABCDFFFFu);
        EXPECT_EQ(A1, DRAW + 4);
        EXPECT_EQ(mem_read32(DRAW), 0x12345678u);
        EXPECT_EQ(mem_read8(DRAW + 4), pattern_byte(P_DRAW, 4));
    }
}

// ---- the random step -------------------------------------------------------

TEST_F(EngineFixture, TheRandomStepMatchesItsVectors) {
    struct Vector {
        u16 s0, s1;
        u32 d4, d5;
        u8 xnzvc;
    };
    const Vector vectors[] = {
        {0x0000, 0x0000, 0x00000000, 0x00000007, 0b00000},
        {0x0001, 0x0000, 0x00000000, 0x00008007, 0b01000},
        {0x8000, 0x1234, 0x00001234, 0xFFFF5233, 0b00000},
        {0xFFF2, 0x0000, 0x00000000, 0xFFFF8000, 0b01000},
        {0xFFF3, 0x0000, 0x00000000, 0xFFFF0000, 0b10100},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(::testing::Message() << std::hex << "s0 " << v.s0 << " s1 " << v.s1);
        set16(DATA_RANDOM_STATE, v.s0);
        set16(DATA_RANDOM_STATE + 2, v.s1);
        D4 = 0x44444444;
        D5 = 0x55555555;
        g_cpu.v = g_cpu.c = 1;
        GuestCallResult r = call(0x106E92, 0, 0, {}, reglist("d4-d5"));
        EXPECT_EQ(r.time, 7);
        EXPECT_EQ(D4, v.d4);
        EXPECT_EQ(D5, v.d5);
        EXPECT_EQ(data16(DATA_RANDOM_STATE), static_cast<u32>(v.s1));
        EXPECT_EQ(data16(DATA_RANDOM_STATE + 2), v.d5 & 0xFFFF);
        EXPECT_EQ((g_cpu.x << 4) | (g_cpu.n << 3) | (g_cpu.z << 2) | (g_cpu.v << 1) | g_cpu.c, v.xnzvc);
    }
}


// ---- the HUD band ----------------------------------------------------------

using Hud = EngineFixture;
constexpr s32 PLAYER_GAUGE = DATA_OBJECTS + 26;

// The band (lines 23-34, bytes 32-351) as the Part lays it out: the band
// picture, then the lives (icons, or an icon, the sign and the count) and
// the gauge over it.
std::vector<u8> expected_band(u32 a6, int lives, u32 gauge) {
    std::vector<u8> band(12 * 320);
    for (u32 i = 0; i < band.size(); i++) band[i] = mem_read8(a6 + DATA_BAND_PICTURE + i);
    auto put = [&](u32 line, u32 byte, u32 source, u32 rows, u32 bytes) {
        for (u32 r = 0; r < rows; r++)
            for (u32 i = 0; i < bytes; i++) band[(line - 23 + r) * 320 + byte - 32 + i] = mem_read8(source + r * bytes + i);
    };
    auto tile = [&](u32 byte, u32 record) { put(27, byte, a6 + DATA_SMALL_TILES + 48 * record, 5, 8); };
    const int icons = lives > 5 ? 1 : lives;
    for (int i = 0; i < icons; i++) put(24, 256 + 16 * static_cast<u32>(i), a6 + DATA_LIFE_ICON, 10, 16);
    if (lives > 5) {
        tile(274, 10);
        if (lives >= 10) {
            tile(284, static_cast<u32>(lives / 10));
            tile(292, static_cast<u32>(lives % 10));
        } else {
            tile(284, static_cast<u32>(lives));
        }
    }
    for (u32 r = 0; r < 8; r++) {
        for (u32 c = 0; c < gauge; c++) band[(3 + r) * 320 + 156 + c] = mem_read8(a6 + DATA_GAUGE_SET_PICTURE + 40 * r + c);
        if (gauge < 40) band[(3 + r) * 320 + 156 + gauge] = mem_read8(a6 + DATA_GAUGE_CLEAR_PICTURE + 40 * r + gauge);
    }
    return band;
}

TEST_F(Hud, TheBandShowsTheLivesAndTheGauge) {
    for (int lives : {0, 1, 5, 6, 10, 100}) {  // from 100 the tens tile is no digit (record 10, the sign)
        for (u32 gauge : {0u, 1u, 40u}) {
            SCOPED_TRACE(::testing::Message() << "lives " << lives << " gauge " << gauge);
            set_up_engine_machine(A6);
            set16(DATA_LIVES, static_cast<u32>(lives));
            set16(PLAYER_GAUGE, gauge);
            A0 = 0x0A0A0A0A;
            call(0x106C14, 0, 0, {}, reglist("d0-d1/d6-d7/a0-a1/a5"));
            const std::vector<u8> band = expected_band(A6, lives, gauge);
            for (u32 line = 22; line <= 35; line++)
                for (u32 byte = 0; byte < PLANE_LINE; byte++) {
                    const u32 at = (line * PLANE_LINE + byte);
                    const bool in_band = line >= 23 && line <= 34 && byte >= 32 && byte < 352;
                    const u8 want = in_band ? band[(line - 23) * 320 + byte - 32] : pattern_byte(P_BACKGROUND, at);
                    ASSERT_EQ(mem_read8(BACKGROUND + at), want) << "line " << line << " byte " << byte;
                }
        }
    }
}

// Without the band drawn first: the lives leave icon 0's place alone, and
// the gauge leaves the columns beyond its value; A0 comes back.
TEST_F(Hud, TheLivesAndTheGaugeDrawOnlyTheirOwnBytes) {
    set16(DATA_LIVES, 0);
    call(0x106C42, 0, 0, {}, reglist("d0-d1/a0/a5"));
    EXPECT_TRUE(rows_equal(BACKGROUND + 24 * PLANE_LINE + 272, A6 + DATA_BAND_PICTURE + 320 + 240, 10, 64, 320));
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(mem_read8(BACKGROUND + 24 * PLANE_LINE + 256 + i), pattern_byte(P_BACKGROUND, 24 * PLANE_LINE + 256 + i));

    set16(PLAYER_GAUGE, 1);
    A0 = 0x12345678;
    call(0x106FE0, 0, 0, {}, reglist("d0/a5"));
    const u32 gauge = BACKGROUND + 26 * PLANE_LINE + 188;
    for (u32 r = 0; r < 8; r++) {
        EXPECT_EQ(mem_read8(gauge + r * PLANE_LINE), mem_read8(A6 + DATA_GAUGE_SET_PICTURE + 40 * r));
        EXPECT_EQ(mem_read8(gauge + r * PLANE_LINE + 1), mem_read8(A6 + DATA_GAUGE_CLEAR_PICTURE + 40 * r + 1));
        EXPECT_EQ(mem_read8(gauge + r * PLANE_LINE + 2), pattern_byte(P_BACKGROUND, gauge - BACKGROUND + r * PLANE_LINE + 2));
    }
}


// ---- the score -------------------------------------------------------------

using Score = EngineFixture;

TEST_F(Score, SixTilesShowTheScore) {
    struct Case {
        u32 score;
        u32 records[6];  // SmallTiles record at each position
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {7, {0, 0, 0, 0, 0, 7}},
        {999999, {9, 9, 9, 9, 9, 9}},
        {1234567, {12, 3, 4, 5, 6, 7}},  // from 1,000,000 the first position is no digit
    };
    const u32 hud = BACKGROUND + 10414;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        set_up_engine_machine(A6);
        set32(DATA_SCORE, c.score);
        GuestCallResult r = call(0x106EA8, 0, 0, {}, reglist("d0-d2/a0-a3"));
        u32 quotients = 0;
        for (int k = 0; k < 5; k++) quotients += c.records[k];
        EXPECT_EQ(r.time, 144 + 5 * static_cast<s64>(quotients));
        for (u32 k = 0; k < 6; k++)
            EXPECT_TRUE(rows_equal(hud + 8 * k, A6 + DATA_SMALL_TILES + 48 * c.records[k], 5, 8, 8)) << "position " << k;
        for (u32 r = 0; r < 5; r++) {  // nothing beside the field, nothing below it
            EXPECT_EQ(mem_read8(hud + r * PLANE_LINE - 1), pattern_byte(P_BACKGROUND, 10414 + r * PLANE_LINE - 1));
            EXPECT_EQ(mem_read8(hud + r * PLANE_LINE + 48), pattern_byte(P_BACKGROUND, 10414 + r * PLANE_LINE + 48));
        }
        EXPECT_EQ(mem_read8(hud + 5 * PLANE_LINE), pattern_byte(P_BACKGROUND, 10414 + 5 * PLANE_LINE));
        EXPECT_EQ(A0, hud + 40);
        EXPECT_EQ(A1, POWERS_OF_TEN + 20);
        EXPECT_EQ(D0, c.records[5]);
        EXPECT_EQ(D1, 10u);
    }
}

TEST_F(Score, TheLivesCountAndTheTableEntryDrawOneTile) {
    const u32 at = BACKGROUND + 10414 - 78;
    for (u32 lives : {0xFFFFu, 3u}) {
        set16(DATA_LIVES, lives);
        call(0x106F14, 0, 0, {}, reglist("d2/a0/a2-a3"));
        EXPECT_TRUE(rows_equal(at, A6 + DATA_SMALL_TILES + 48 * (lives == 3 ? 3 : 0), 5, 8, 8));
    }
    // Entered, PowersOfTen is six ORI.B: D1 | 0xA0, D0 | 0xFF; then the tile.
    A0 = DRAW;
    D2 = 0xFFFF0002;
    call(0x106F28, 0x12345600, 0x00000003, {}, reglist("d0-d2/a2-a3"));
    EXPECT_EQ(D0, 0x123456FFu);
    EXPECT_EQ(D1, 0x000000A3u);
    EXPECT_EQ(D2, 0xFFFF0040u);  // 32n in the low word
    EXPECT_TRUE(rows_equal(DRAW, A6 + DATA_SMALL_TILES + 2 * 48, 5, 8, 8));
}

// ---- the scrolling background ------------------------------------------------

class Scroll : public EngineFixture {
protected:
    static constexpr u32 NOP = DC_NO_OPERATION;
    u32 table(u32 n) { return data32(DATA_DISPLAY_TABLE + 4 * static_cast<s32>(n)); }
    u32 slot(u32 k) { return table(1 + 64 * k); }
    u32 base() { return (BACKGROUND | DC_DISPLAY_START) + 35 * PLANE_LINE; }
    // The fill, a poison in long 0 (which nothing after the fill writes),
    // then the build from a file with `strips`.
    void build(const std::vector<u32>& strips) {
        call(0x106AD6, 0, 0, {}, reglist("d0/d7/a0"));
        set32(DATA_DISPLAY_TABLE, 0xDEADBEEF);
        write_stage_file(strips);
        set16(DATA_LIVES, 3);
        set16(DATA_OBJECTS + 26, 40);
        call(0x106DA0, 0, 0, {}, reglist("d0-d2/d6-d7/a0-a1/a5"));
    }
    void step() { call(0x106A0A, 0, 0, {}, reglist("d0-d2/a0-a1")); }
};

std::vector<u32> strip_entries(u32 n) {
    std::vector<u32> v;
    for (u32 i = 0; i < n; i++) v.push_back(12288 + 384 * ((37 * i) % 256));  // inside the picture
    return v;
}

TEST_F(Scroll, TheBuildFillsTheSlotsAndDrawsThePicture) {
    const std::vector<u32> e = strip_entries(10);
    const u32 picture = write_stage_file(e);
    build(e);
    for (u32 i = 0; i < 48; i++) EXPECT_EQ(mem_read8(A6 + DATA_STAGE_COLOURS + i), stage_colour(i));
    for (u32 i = 0; i < 10; i++) EXPECT_EQ(data32(DATA_STRIP_LIST + 4 * static_cast<s32>(i)), e[i]);
    EXPECT_EQ(data32(DATA_STRIP_LIST + 40), 0xFFFFFFFFu);
    EXPECT_EQ(data32(DATA_STRIP_BASE), base());
    EXPECT_EQ(slot(0), base() + e[7] - 11904);
    for (u32 k = 1; k <= 7; k++) EXPECT_EQ(slot(k), base() + e[7 - k] - 12288) << "slot " << k;
    EXPECT_EQ(data32(DATA_STRIP_NEXT), A6 + DATA_STRIP_LIST + 32);
    EXPECT_EQ(data32(DATA_SCROLL_STEP), 0xFFFFFFF8u);
    EXPECT_EQ(table(0), 0xDEADBEEFu);
    for (u32 n = 2; n < 426; n++)
        if (n % 64 != 1) {
            ASSERT_EQ(table(n), NOP) << "long " << n;
        }
    EXPECT_TRUE(rows_equal(BACKGROUND + 35 * PLANE_LINE + 32, picture, 288, 320, 320));
    EXPECT_EQ(mem_read8(BACKGROUND + 35 * PLANE_LINE + 31), pattern_byte(P_BACKGROUND, 35 * PLANE_LINE + 31));
    EXPECT_EQ(mem_read8(BACKGROUND + 323 * PLANE_LINE + 32), pattern_byte(P_BACKGROUND, 323 * PLANE_LINE + 32));
    // The build ends in the band's tail: the lives and the gauge.
    EXPECT_TRUE(rows_equal(BACKGROUND + 24 * PLANE_LINE + 256, A6 + DATA_LIFE_ICON, 10, 16, 16));
    EXPECT_TRUE(rows_equal(BACKGROUND + 26 * PLANE_LINE + 188, A6 + DATA_GAUGE_SET_PICTURE, 8, 40, 40));
}

TEST_F(Scroll, TheFirstStepStartsACycleWithTheNinthEntry) {
    const std::vector<u32> e = strip_entries(10);
    build(e);
    const u32 top = slot(0);
    step();
    EXPECT_EQ(data32(DATA_SCROLL_STEP), 0u);
    EXPECT_EQ(table(3), top);  // the top strip's trailing copy
    EXPECT_EQ(slot(0), ((e[8] + base()) | DC_DISPLAY_START) - 384);
    EXPECT_EQ(data32(DATA_STRIP_NEXT), A6 + DATA_STRIP_LIST + 36);
}

// The list ends at the first entry with bit 31 set: the terminator of an
// eight-entry list, or an entry inside a longer one (the build copied it and
// went on to the terminator).
TEST_F(Scroll, AnEntryWithBit31EndsTheListAndTheStepWrapsToTheFirst) {
    std::vector<u32> eight = strip_entries(8);
    std::vector<u32> marked = strip_entries(10);
    marked[8] = 0x80000000 | marked[8];
    for (const std::vector<u32>& e : {eight, marked}) {
        set_up_engine_machine(A6);
        build(e);
        EXPECT_EQ(data32(DATA_STRIP_LIST + 4 * static_cast<s32>(e.size())), 0xFFFFFFFFu);
        step();
        EXPECT_EQ(data32(DATA_STRIP_NEXT), A6 + DATA_STRIP_LIST + 4);
        EXPECT_EQ(slot(0), ((e[0] + base()) | DC_DISPLAY_START) - 384);
    }
}

// Every 32 steps the travelling strips stand on the home longs of the next
// slots, and every other long the table hands to the display is a no-op.
// The build's top strip (31 lines) travels down as it is; every strip taken
// since shows the 32 lines before its entry.
TEST_F(Scroll, EveryThirtyTwoStepsTheStripsStandOneSlotFurther) {
    const std::vector<u32> e = strip_entries(12);
    build(e);
    for (u32 cycle = 1; cycle <= 2; cycle++) {
        for (u32 m = 0; m < 32; m++) {
            step();
            ASSERT_EQ(data32(DATA_SCROLL_STEP), 8 * m);
            // The top strip starts one line earlier each step.
            ASSERT_EQ(slot(0), base() + e[7 + cycle] - 384 * (m + 1));
        }
        SCOPED_TRACE(cycle);
        for (u32 k = 1; k <= 7; k++) {
            const u32 j = 7 + cycle - k;  // the entry of the strip now in slot k
            EXPECT_EQ(slot(k), base() + e[j] - (j == 7 ? 11904 : 12288)) << "slot " << k;
        }
        for (u32 n = 1; n < 410; n++)  // the longs handed to the display
            if (n % 64 != 1) {
                ASSERT_EQ(table(n), NOP) << "long " << n;
            }
    }
    EXPECT_EQ(table(0), 0xDEADBEEFu);
}


// ---- the in-game frame -------------------------------------------------------

using InGameFrame = EngineFixture;

TEST_F(InGameFrame, PauseResumeAndStageSkipFollowTheButtons) {
    enum Outcome { TAIL = 1, PAUSE = 2, SKIP = 4, RESUME = 8 };
    struct Row {
        u16 state;
        u32 buttons;
        u32 fade;
        u16 skip, countdown;
        u32 stage;
        u16 next_state;
        int outcome;
        u32 counted;     // pauses counted
        u32 next_stage;  // stage_pointer after
    };
    const u32 FIRST = STAGE_TABLE, LAST = STAGE_TABLE_END - 4;
    const Row rows[] = {
        {0, 0, 63, 0, 0, FIRST, 0, TAIL, 0, FIRST},
        {0, 2, 63, 0, 0, FIRST, 1, PAUSE, 1, FIRST},
        {0, 3, 63, 0, 0, FIRST, 1, PAUSE, 1, FIRST},
        {0, 2, 62, 0, 0, FIRST, 0, TAIL, 0, FIRST},  // still fading in: button 2 ignored
        {0, 1, 63, 0, 0, FIRST, 0, TAIL, 0, FIRST},
        {0, 2, 63, 1, 5, FIRST, 0, 0, 1, FIRST},     // the life-lost countdown stands still
        {0, 2, 63, 1, 0, LAST, 0, SKIP, 1, FIRST},   // past the last stage: the first
        {0, 2, 63, 1, 0, FIRST, 0, SKIP, 1, FIRST + 4},
        {0, 2, 62, 1, 0, FIRST, 0, TAIL, 0, FIRST},
        {1, 2, 63, 0, 0, FIRST, 1, 0, 0, FIRST},
        {1, 0, 63, 0, 0, FIRST, 2, 0, 0, FIRST},
        {2, 1, 63, 0, 0, FIRST, 3, 0, 0, FIRST},
        {2, 0, 63, 0, 0, FIRST, 2, 0, 0, FIRST},
        {3, 3, 63, 0, 0, FIRST, 3, 0, 0, FIRST},
        {3, 0, 63, 0, 0, FIRST, 0, RESUME | TAIL, 0, FIRST},
        {3, 0, 40, 1, 0, FIRST, 0, RESUME | TAIL, 0, FIRST},
    };
    int n = 0;
    for (const Row& row : rows) {
        n++;
        SCOPED_TRACE(::testing::Message() << "row " << n);
        set_up_engine_machine(A6);
        const u32 erase_list = data32(DATA_ERASE_LIST), erase_spare = data32(DATA_ERASE_LIST_SPARE);
        set16(DATA_PAUSE_STATE, row.state);
        set32(DATA_POINTER_STATUS, 0x00F0FFFC | row.buttons);
        set32(DATA_FADE_LEVEL, row.fade);
        set16(DATA_STAGE_SKIP, row.skip);
        set16(DATA_COUNTDOWN, row.countdown);
        set32(DATA_STAGE_POINTER, row.stage);
        set16(DATA_SCENE, 9);
        set16(DATA_PAUSE_COUNT, 10);
        set16(DATA_EVENT_STATE, 7);
        set16(DATA_EVENT_TIMER, n % 2 ? 0 : 5);
        set32(DATA_POINTER_X, 300);
        set32(DATA_POINTER_Y, 200);
        set32(DATA_SCRIPT_RESUME, 0x1234);
        lists_to_count();
        call(0x1048FE, 0, 0, {}, ALL_BUT_A6);

        EXPECT_EQ(data16(DATA_EVENT_STATE), n % 2 ? 100u : 7u);
        EXPECT_EQ(data16(DATA_EVENT_TIMER), n % 2 ? 0xFFFFu : 4u);
        EXPECT_EQ(data16(DATA_PAUSE_STATE), row.next_state);
        EXPECT_EQ(data16(DATA_PAUSE_COUNT), 10 + row.counted);
        EXPECT_EQ(data32(DATA_STAGE_POINTER), row.next_stage);

        const bool tail = row.outcome & TAIL;
        EXPECT_EQ(data32(DATA_DRAW_PLANE), tail ? DISPLAY : DRAW);
        EXPECT_EQ(data32(DATA_DISPLAY_PLANE), tail ? DRAW : DISPLAY);
        EXPECT_EQ(data32(DATA_ERASE_LIST), tail ? erase_spare : erase_list);
        EXPECT_EQ(data32(DATA_SCROLL_STEP), tail ? 8u : 0u);
        std::vector<LogEntry> log = log_entries();
        if (tail) {
            EXPECT_EQ(data32(DATA_ERASE_WRITE), erase_spare + 2);
            EXPECT_EQ(data32(DATA_FREE_SLOT), A6 + DATA_OBJECTS + 64);
            EXPECT_TRUE(log.empty());
        }
        EXPECT_EQ(lists_counted(), tail) << "the object passes ran";
        const u32 image = (DRAW + 130 * PLANE_LINE + 102) & ~1u;
        if (row.outcome & PAUSE) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].kind, LOG_PAUSE);
            EXPECT_EQ(log[0].a, image);
            EXPECT_EQ(log[0].b, image);
            EXPECT_EQ(data32(DATA_DIM_DELAY), 90000u);
        } else {
            EXPECT_NE(mem_read8(image), PAUSE_MARKER);
            EXPECT_EQ(data32(DATA_DIM_DELAY), 0u);
        }
        if (!(row.outcome & (TAIL | PAUSE))) {
            EXPECT_TRUE(log.empty());
        }
        const bool kept = row.outcome & (PAUSE | RESUME);
        EXPECT_EQ(data32(DATA_SAVED_POINTER), kept ? 300u : 0u);
        EXPECT_EQ(data32(DATA_SAVED_POINTER + 4), kept ? 200u : 0u);

        const bool skip = row.outcome & SKIP;
        EXPECT_EQ(data16(DATA_SCENE), skip ? 7u : 9u);
        EXPECT_EQ(data32(DATA_STEP_FLAG), skip ? 0xFF000000u : 0u);
        EXPECT_EQ(data32(DATA_FADE_LEVEL), skip ? 0u : row.fade);
        EXPECT_EQ(data32(DATA_SCRIPT_RESUME), skip ? 0u : 0x1234u);

        // The resume clears 129 blocks of 48 bytes from line 130 of the
        // plane that was drawn into, and nothing around them.
        const u32 from = 130 * PLANE_LINE, bytes = 129 * 48;
        EXPECT_TRUE(plane_is(DRAW, DISPLAY_PLANE_BYTES, P_DRAW, 0) || (row.outcome & (RESUME | PAUSE)));
        if (row.outcome & RESUME) {
            for (u32 i = 0; i < bytes; i++) ASSERT_EQ(mem_read8(DRAW + from + i), 0u) << i;
            EXPECT_EQ(mem_read8(DRAW + from - 1), pattern_byte(P_DRAW, from - 1));
            EXPECT_EQ(mem_read8(DRAW + from + bytes), pattern_byte(P_DRAW, from + bytes));
            EXPECT_EQ(bytes, 6192u);
        }
    }
}

}  // namespace
