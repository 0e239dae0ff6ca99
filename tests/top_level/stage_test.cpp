// A stage's play screen on the stage fixture: the top level's play frames
// around the real engine step, with the display on the real video device and
// the pointer on the real pointer device.
#include "tests/top_level/stage_bench.h"

namespace {

using namespace engine_test;

constexpr u32 I_SETSTT = 0x8E;
constexpr u32 TABLE_LONGS = 410;  // what the play frame hands to the display

class Stage : public StageBench {
protected:
    static std::vector<u32> table() {
        std::vector<u32> longs(TABLE_LONGS);
        for (u32 n = 0; n < TABLE_LONGS; n++) longs[n] = data(DATA_DISPLAY_TABLE + static_cast<s32>(4 * n));
        return longs;
    }
    // The play LCT's column 0 at the table's pair k: of a pair's two guest
    // lines the second, the pair's instruction, is the one stored.
    u32 lct_pair(u32 k) const { return lct_word(lct_b_, TABLE_LCT_LINE / 2 + k, 0); }
    // The display-control writes of the last run that set a contribution factor.
    std::vector<u32> factor_writes() const {
        std::vector<u32> out;
        for (const DcCall& c : dc_calls())
            if (c.function == 4 && (c.d5 >> 24 == 0xDB || c.d5 >> 24 == 0xDC)) out.push_back(c.d5);
        return out;
    }
    std::vector<u32> pointer_moves() const {
        std::vector<u32> out;
        for (const SeamTrap& t : traps())
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_PT && (t.regs.d[2] & 0xFFFF) == 3)
                out.push_back(t.regs.d[3]);
        return out;
    }
    static std::vector<u32> log_kinds() {
        std::vector<u32> kinds;
        for (const LogEntry& e : log_entries()) kinds.push_back(e.kind);
        return kinds;
    }
};

TEST_F(Stage, ThePlayAreaMovesDownALineAFrameInThePlayLctAndOnTheScreen) {
    build_stage(STRIPS);
    start_play();
    std::vector<u32> previous;
    for (u32 frame = 0; frame < 70; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const std::vector<u32> shown_table = table();
        play_frames(1);
        // The play frame hands the table to the display before its engine
        // step scrolls it.
        EXPECT_NE(table(), shown_table) << "scrolled";
        for (u32 k = 0; k < 200; k++) ASSERT_EQ(lct_pair(k), shown_table[2 * k + 1]) << "pair " << k;

        // The top row of the play area shows the plane line its strip
        // instruction names; every row below shows what the row above it
        // showed a frame before.
        const std::vector<u32> screen = render();
        ASSERT_EQ(row_of(screen, ROW_PLAY), shown_line(shown_table[1] & 0xFFFFFF));
        if (!previous.empty()) {
            for (u32 row = ROW_PLAY + 1; row < FRAME_HEIGHT; row++)
                ASSERT_EQ(row_of(screen, row), row_of(previous, row - 1)) << "row " << row;
        }
        previous = screen;
    }
    EXPECT_EQ(data(DATA_STRIP_NEXT), DATA_A6 + DATA_STRIP_LIST + 4) << "the list started again";
}

TEST_F(Stage, ScoreDigitsStandInTheBand) {
    build_stage(STRIPS);
    start_play();
    set_data(DATA_SCORE, 907153);
    play_frames(1);
    const std::vector<u32> screen = render();
    const u32 digits[6] = {9, 0, 7, 1, 5, 3};
    for (u32 r = 0; r < 5; r++) {
        const std::vector<u32> row = row_of(screen, ROW_BACKGROUND + 27 + r);
        for (u32 k = 0; k < 6; k++)
            for (u32 i = 0; i < 8; i++) {
                const u8 byte = mem_read8(DATA_A6 + DATA_SMALL_TILES + 48 * digits[k] + 8 * r + i);
                const u32 x = 2 * (46 + 8 * k + i);
                ASSERT_EQ(row[x], shown_colour(byte)) << "digit " << k << " row " << r << " byte " << i;
                ASSERT_EQ(row[x + 1], shown_colour(byte));
            }
    }
    // The rest of the band as func_106c14 drew it: its first line.
    EXPECT_EQ(row_of(screen, ROW_BACKGROUND + 23), shown_line(data(DATA_BACKGROUND_PLANE) + 23 * PLANE_LINE));
    EXPECT_NE(row_of(screen, ROW_BACKGROUND + 23), row_of(screen, ROW_BACKGROUND + 22)) << "the band is there";
}

TEST_F(Stage, PauseAndResumeFromThePointerAndTheDimInTheRunThatFindsTheTimerAtZero) {
    build_stage(STRIPS);
    start_play();
    play_frames(2);
    ASSERT_EQ(data(DATA_FADE_LEVEL), 63u);

    // Button 2 at full brightness: the pause image into the draw plane, and
    // no flip, scroll or object pass.
    const u32 draw = data(DATA_DRAW_PLANE);
    const std::vector<u32> before = table();
    g_pointer_input.button2 = 1;
    play_frames(1);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PAUSE_STATE), 1u);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PAUSE_COUNT), 1u);
    EXPECT_EQ(data(DATA_DIM_DELAY), 90000u - 1) << "counted down in the same frame";
    EXPECT_EQ(data(DATA_DRAW_PLANE), draw);
    EXPECT_EQ(table(), before);
    const u32 image = (draw + 50022) & ~1u;
    EXPECT_EQ(log_kinds(), std::vector<u32>{LOG_PAUSE});
    EXPECT_EQ(log_entries()[0].a, image);
    EXPECT_EQ(mem_read8(image), PAUSE_MARKER);
    const std::vector<u32> paused = render();

    // Held, released, pressed, released: the timer, set low, runs out in the
    // third frame, which dims both planes once.
    set_data(DATA_DIM_DELAY, 2);
    struct Step {
        int button1, button2;
        u32 state, delay;
        std::vector<u32> factors;
    };
    const Step steps[] = {
        {0, 1, 1, 1, {}},
        {0, 1, 1, 0, {}},
        {0, 1, 1, 0xFFFFFFFF, {DC_CONTRIBUTION_A | 10, DC_CONTRIBUTION_B | 10}},
        {0, 0, 2, 0xFFFFFFFF, {}},
        {1, 0, 3, 0xFFFFFFFF, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "buttons " << s.button1 << s.button2 << ", delay " << s.delay);
        const bool dimmed = !s.factors.empty() || mem_read16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS) != 0;
        g_pointer_input.button1 = s.button1;
        g_pointer_input.button2 = s.button2;
        play_frames(1);
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_PAUSE_STATE), s.state);
        EXPECT_EQ(data(DATA_DIM_DELAY), s.delay);
        EXPECT_EQ(factor_writes(), s.factors);
        EXPECT_TRUE(log_entries().empty()) << "nothing drawn while paused";
        EXPECT_EQ(table(), before);
        if (!dimmed) {
            EXPECT_EQ(render(), paused) << "the picture stands still";
        }
    }
    EXPECT_NE(render(), paused) << "dimmed";

    // Released: play resumes in the same frame. The pause image's rows of the
    // draw plane are cleared (6,192 bytes from line 130), the frame tail
    // flips, scrolls and runs the passes, the planes come back to 63 and the
    // device's pointer goes where the pause ended.
    const u32 clear = draw + 130 * PLANE_LINE;
    for (u32 a = clear - 8; a < clear + 6192 + 8; a++) mem_write8(a, 0x77);
    g_pointer_input = PointerInput{};
    // The handler pass, the chain's last, counts the lists anew (the player
    // marked hit, so that the collision pass reads no threat).
    mem_write16(DATA_A6 + DATA_THREAT_LIST, 9);
    mem_write8(DATA_A6 + DATA_OBJECTS + 30, 1);
    play_frames(1);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PAUSE_STATE), 0u);
    for (u32 a = clear - 8; a < clear + 6192 + 8; a++)
        ASSERT_EQ(mem_read8(a), a < clear || a >= clear + 6192 ? 0x77u : 0u) << std::hex << a;
    EXPECT_EQ(data(DATA_DISPLAY_PLANE), draw) << "flipped";
    EXPECT_NE(table(), before) << "scrolled";
    EXPECT_TRUE(log_entries().empty());
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_THREAT_LIST), 0u) << "the object passes ran";
    EXPECT_EQ(factor_writes(), (std::vector<u32>{DC_CONTRIBUTION_A | 63, DC_CONTRIBUTION_B | 63}));
    EXPECT_EQ(pointer_moves(), std::vector<u32>{data(DATA_POINTER_X) << 16 | data(DATA_POINTER_Y)});
    EXPECT_EQ(data(DATA_SAVED_POINTER), 0u);
    EXPECT_EQ(render(), paused) << "full brightness again, until the next field's flip";
}

}  // namespace
