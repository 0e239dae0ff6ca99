// The mode switch (func_100726) on the bench: every block reached through a
// permuted ModeTable, with the colour updates, display-control writes and
// other system calls each makes, and the requests it only clears.
#include "runtime/devices/video.h"
#include "tests/top_level/top_level_bench.h"

namespace {

constexpr u32 MODE_TABLE = 0x100B84;
constexpr u32 BLOCKS[7] = {0x10073A, 0x10082E, 0x1008F0, 0x10092E, 0x1009E8, 0x100AB0, 0x100AD0};
constexpr u16 I_GETSTT = 0x8D, I_SETSTT = 0x8E, I_OPEN = 0x84, I_CLOSE = 0x8F;
constexpr u32 SS_ABORT = 0x31, SS_CDDA = 0x32, SS_PT = 0x59;
constexpr u32 PLANE_ORDER_1 = DC_PLANE_ORDER | 1;
constexpr u32 FILL_LINE = TopLevelBench::BAND_LINE + 0x36;

struct Colour {
    u32 first, count, table, bank;
    bool operator==(const Colour&) const = default;
};

class ModeSwitch : public TopLevelBench {
protected:
    void SetUp() override {
        TopLevelBench::SetUp();
        // Request i + 1 leads to block 6 - i.
        for (u32 i = 0; i < 7; i++) mem_write16(MODE_TABLE + 2 * i, BLOCKS[6 - i] - MODE_TABLE);
        log_far_call(-9962);  // the real-time play start
        put_string(0x1018F3, "DATA/blob");
        put_string(0x101904, "DATA/small");
        set_data(DATA_MUSIC_RESTART, 7);
        set_data(DATA_SCORE_PLACE, 0x55);
        // The table 800, 700, ..., 100: a score of 550 ranks third (place 3).
        for (u32 k = 0; k < 8; k++) set_data(DATA_HIGHSCORES + static_cast<s32>(12 * k), 800 - 100 * k);
        set_data(DATA_SCORE, 550);
        mem_write16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS, 1);
        mem_write16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS + 2, 1);
        mem_write16(DATA_A6 + DATA_MUSIC_STATUS, 9);
        mem_write32(NODE + LR_ROUTINE, 0x12345678);
        // Each colour table's first entry its own, to tell the tables apart
        // in the FCTs.
        for (u32 table : COLOUR_TABLES) {
            mem_write8(DATA_A6 + from_a6_runtime(table), table >> 8);
            mem_write8(DATA_A6 + from_a6_runtime(table) + 1, table & 0xFF);
            mem_write8(DATA_A6 + from_a6_runtime(table) + 2, 0x77);
        }
    }
    static constexpr u32 COLOUR_TABLES[] = {0x5B4A, 0x5CCA, 0x5E4A, 0x5FCA, 0x614A, 0x617A};
    static s32 from_a6_runtime(u32 offset) { return static_cast<s32>(offset) - static_cast<s32>(DATA_A6_BIAS); }
    void mode_switch(u32 request) {
        set_data(DATA_MODE_REQUEST, request);
        double_log_clear();
        call(0x100726, 0x0D0D0D0D, 0x1D1D1D1D, {}, reglist("d0"));
    }
    // The colour updates as the writer's FCT block writes show them: first
    // entry and count of the half, the table (by its first entry, loaded
    // into the FCT) and the half.
    std::vector<Colour> colours() const {
        std::vector<Colour> out;
        for (const DcCall& c : fct_blocks()) {
            EXPECT_EQ(c.path, video_);
            const u32 first = c.d4 - 2 > 64 ? c.d4 - 3 : c.d4 - 2;
            const u32 count = first < 64 && c.d5 > 64 - first ? c.d5 - 1 : c.d5;
            const u32 rgb = fct_word(c.d3, c.d4) & 0xFFFFFF;
            u32 table = 0;
            for (u32 t : COLOUR_TABLES)
                if (rgb == ((t & 0xFFFF) << 8 | 0x77)) table = t;
            out.push_back({first, count, table, c.d3 == fct_b_ ? 1u : 0u});
        }
        return out;
    }

    // The system calls other than the display control: code, or the status
    // of I$GetStt/I$SetStt.
    std::vector<u32> others() const {
        std::vector<u32> out;
        for (const auto& [code, status] : other_calls()) out.push_back(code == I_GETSTT || code == I_SETSTT ? status : code);
        return out;
    }
};

TEST_F(ModeSwitch, EachBlockThroughThePermutedTable) {
    const DcCall order1{4, video_, fct_a_, 0x85, PLANE_ORDER_1, 0};
    auto fill = [this](u32 column) { return DcCall{16, video_, lct_b_, FILL_LINE, column, 0x1AA}; };
    struct Case {
        char block;
        std::vector<Colour> colours;
        std::vector<DcCall> writes;
        std::vector<u32> others;
        u32 node, callback, kind, restart, place;
    };
    const u32 M = FRAME_ROUTINE_MENU, P = FRAME_ROUTINE_PLAY, N = 0x12345678, KEEP = 0x55;
    const Case cases[] = {
        {'A', {{0, 128, 0x5E4A, 0}, {0, 128, 0x617A, 1}},
         {order1, fill(0), fill(7), {4, video_, fct_b_, 0x87, DC_CONTRIBUTION_B, 0}},
         {I_OPEN, SS_CDDA}, M, M, 1, 7, KEEP},
        {'B', {{0, 128, 0x5B4A, 0}, {0, 128, 0x5CCA, 1}}, {{4, video_, fct_a_, 0x85, DC_PLANE_ORDER, 0}, fill(7)},
         {SS_ABORT, I_CLOSE}, P, P, 0, 7, KEEP},
        {'C', {{0, 128, 0x5B4A, 0}, {0, 128, 0x5CCA, 1}}, {}, {}, N, M, 0, 7, KEEP},
        {'D', {{0x50, 0x10, 0x614A, 0}, {0, 128, 0x617A, 1}}, {fill(0)}, {I_OPEN}, M, M, 2, 7, KEEP},
        {'E', {{0, 128, 0x5E4A, 0}, {0, 128, 0x5FCA, 1}}, {order1, fill(0)}, {SS_ABORT, I_CLOSE, SS_PT, SS_PT},
         N, M, 0, 1, 3},
        {'F', {}, {}, {SS_ABORT, I_CLOSE}, N, M, 0, 0, KEEP},
        {'G', {{0, 128, 0x5FCA, 1}}, {order1, fill(0)}, {SS_ABORT, I_CLOSE, SS_PT, SS_PT}, N, M, 0, 0, KEEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const u32 request = 7 - static_cast<u32>(c.block - 'A');
        set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
        mem_write32(NODE + LR_ROUTINE, N);
        set_data(DATA_MUSIC_KIND, 0);
        set_data(DATA_MUSIC_RESTART, 7);
        set_data(DATA_SCORE_PLACE, KEEP);
        g_pointer.x = g_pointer.y = 0;  // outside the bounds of E and G
        mode_switch(request);
        EXPECT_EQ(colours(), c.colours);
        EXPECT_EQ(dc_writes(), c.writes);
        EXPECT_EQ(others(), c.others);
        EXPECT_EQ(mem_read32(NODE + LR_ROUTINE), c.node);
        EXPECT_EQ(data(DATA_FRAME_CALLBACK), c.callback);
        EXPECT_EQ(data(DATA_MUSIC_KIND), c.kind);
        EXPECT_EQ(data(DATA_MUSIC_RESTART), c.restart);
        EXPECT_EQ(data(DATA_SCORE_PLACE), c.place);
        EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
    }
}

TEST_F(ModeSwitch, PlayStartsTheRealTimeFileAndClearsThePlayFlags) {
    mode_switch(4);  // D
    const int path = static_cast<int>(data(DATA_PATHS_CD));
    EXPECT_GE(path, 3) << "the play file's path";
    const std::vector<DoubleCall> starts = calls_of(0x11563E);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (DoubleCall{0x11563E, static_cast<u32>(path), 0, 1, 1, 4, 0, CD_PLAY_RESTART}));
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_MUSIC_STATUS), 0u);

    mode_switch(6);  // B
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS), 0u);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS + 2), 0u);
}

// Block D closes the file of a music track (kinds 1 and 3) still on the CD
// path before it opens its own there; with no music, or a real-time play's
// file, it only opens.
TEST_F(ModeSwitch, PlayClosesTheMusicTracksFileFirst) {
    const std::vector<u32> closes = {I_CLOSE, I_OPEN}, opens = {I_OPEN};
    for (u32 kind : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(kind);
        set_data(DATA_MUSIC_KIND, kind);
        set_data(DATA_PATHS_CD, 9);
        mode_switch(4);  // D
        EXPECT_EQ(others(), kind == 1 || kind == 3 ? closes : opens);
        for (const SeamTrap& t : traps())
            if (t.code == I_CLOSE) {
                EXPECT_EQ(t.regs.d[0], 9u) << "the CD path's";
            }
        EXPECT_EQ(data(DATA_MUSIC_KIND), 2u);
    }
}

TEST_F(ModeSwitch, RequestsOutsideOneToSevenAreOnlyCleared) {
    for (u32 request : {0u, 8u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(request);
        mode_switch(request);
        EXPECT_TRUE(traps().empty());
        EXPECT_TRUE(double_calls().empty());
        EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
        EXPECT_EQ(data(DATA_MUSIC_RESTART), 7u);
    }
}

TEST_F(ModeSwitch, MenuWithMusicPlayingStartsNoTrack) {
    set_data(DATA_MUSIC_KIND, 3);
    mode_switch(7);  // A
    EXPECT_EQ(others(), std::vector<u32>{});
    EXPECT_EQ(data(DATA_MUSIC_KIND), 3u);
}

// Block F saves the table through the high-score file (its open, write and
// close answered here), and touches no file while the file is unusable.
TEST_F(ModeSwitch, TheSaveWritesTheTableOnlyWhileTheFileIsUsable) {
    constexpr u32 HANDLE = 0x215800;
    for (s32 slot : {-10076, -9686, -9704, -9692, -9716}) log_far_call(slot);  // csd, print, open, write, close
    answer_far(-9704, {HANDLE});
    answer_far(-9692, {108});
    set_data(DATA_SCORE_FILE_OK, 1);
    mode_switch(2);  // F
    const std::vector<DoubleCall> writes = calls_of(0x114CF8);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].a, HANDLE);
    EXPECT_EQ(writes[0].b, DATA_A6 + DATA_HIGHSCORES);
    EXPECT_EQ(writes[0].c, 108u);
    EXPECT_EQ(calls_of(0x114870).size(), 1u);
    EXPECT_EQ(data(DATA_SCORE_FILE_OK), 1u);
    set_data(DATA_SCORE_FILE_OK, 0);
    mode_switch(2);
    EXPECT_TRUE(double_calls().empty());
}

TEST_F(ModeSwitch, AScoreWithoutAPlaceStopsTheCdAndNothingMore) {
    set_data(DATA_SCORE, 100);  // equal to the last place's
    set_data(DATA_MUSIC_KIND, 1);
    mode_switch(3);  // E
    EXPECT_EQ(others(), (std::vector<u32>{SS_ABORT, I_CLOSE}));
    EXPECT_TRUE(dc_calls().empty());
    EXPECT_TRUE(colours().empty());
    EXPECT_EQ(data(DATA_SCORE_PLACE), 0xFFFFFFFFu);
    EXPECT_EQ(data(DATA_MUSIC_KIND), 0u);
    EXPECT_EQ(data(DATA_MUSIC_RESTART), 7u);
}

TEST_F(ModeSwitch, ATableWordOutsideTheBlocksGoesOnThereWithTheRequestKept) {
    // Request 1 leads to the epilogue: the routine returns at once from there.
    mem_write16(MODE_TABLE, 0x100B96 - MODE_TABLE);
    mode_switch(1);
    EXPECT_EQ(data(DATA_MODE_REQUEST), 1u);
    EXPECT_TRUE(traps().empty());
    EXPECT_TRUE(double_calls().empty());
}

}  // namespace
