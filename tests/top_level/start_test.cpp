// The game's main program and initialisation on the bench, with every far
// call logged and answered (log_far_calls): the calls they make, in order,
// against a table; the start-up picture and its button wait; the quit and
// the notice; the exit when the display services cannot be loaded. Also:
// a callee that blocks once leaves the same end state, in the init and in a
// frame routine.
#include <cstring>

#include "runtime/devices/video.h"
#include "tests/top_level/top_level_bench.h"

namespace {

constexpr u32 TEXT_1 = 0x215100, TEXT_2 = 0x215200;  // the csd texts the lookups answer
constexpr u32 ARGV = 0x215300;
constexpr u32 GRAPHICS = 0x230000, SPRITES = 0x260000;
constexpr u32 AUDIO = 7, SPRITE_PATH = 8, PICTURE_PATH = 9, INTRO_PATH = 10;
// The intro's file and parameter module (their names are the argument
// vector's elements 0 and 2) and its parameter block.
constexpr u32 INTRO_ARGV_0 = 0x215600, INTRO_ARGV_2 = 0x215620, PARAM_MODULE = 0x215700, PARAMS = 0x215740;
constexpr u32 RECORD = 0x215680;  // the video device's csd record: empty

// A logged call: its kind and the first of D0, D1 and the stack longs that
// the row gives.
struct Row {
    u32 kind;
    std::vector<u32> values;
};

class Start : public TopLevelBench {
protected:
    void SetUp() override {
        TopLevelBench::SetUp();
        log_far_calls();
        answer_start();
        set_data(DATA_PATHS_VIDEO, 0);
        mem_write16(DATA_A6 + DATA_DISPLAY_STANDARD, 1);
        mem_write16(DATA_A6 + DATA_PICTURE_LOADED, 0x77);
        set_data(DATA_FRAME_NODE, 0);
        set_data(DATA_FRAME_CALLBACK, 0);
        for (u32 n = 0; n < 10; n++) set_data(frame_preset(0) + static_cast<s32>(4 * n), 0);
        // StartText, printed over the start-up picture: "AB" in the small
        // font (the offset table's words for 'A' and 'B').
        const u8 text[] = {'A', 'B', 0xFF};
        for (u32 i = 0; i < 3; i++) mem_write8(START_TEXT_AT + i, text[i]);
        mem_write16(FONT_OFFSETS_AT + 2 * ('A' - 32), 40);
        mem_write16(FONT_OFFSETS_AT + 2 * ('B' - 32), 80);
        for (u32 i = 0; i < 120; i++) mem_write8(MENU_FONT_AT + i, static_cast<u8>(0x40 + i));
        put_string(INTRO_ARGV_0, "cdi_bumper");
        put_string(INTRO_ARGV_2, "bumper_params");
        set_data(DATA_INTRO_ARGV, INTRO_ARGV_0);
        set_data(DATA_INTRO_ARGV + 4, INTRO_ARGV_2);
        set_data(DATA_INTRO_ARGV + 8, INTRO_ARGV_2);
        set_data(DATA_INTRO_ARGV + 12, 0);
        mem_write32(PARAM_MODULE + 48, PARAMS - PARAM_MODULE);
        mem_write8(RECORD, 0);
    }
    static constexpr u32 START_TEXT_AT = 0x102772, FONT_OFFSETS_AT = 0x1024C4, MENU_FONT_AT = GRAPHICS + 0x1519C;
    // What the far calls of the start answer, from their first call on.
    static void answer_start() {
        answer_far(-9872, {OBJECT});                                // the DisplayObject
        answer_far(-9992, {BUFFERS, BUFFERS + 116, BUFFERS + 232});  // the plane buffers
        answer_far(-10076, {TEXT_1, TEXT_2});                        // the csd lookups
        answer_far(-9998, {AUDIO, INTRO_PATH, SPRITE_PATH, PICTURE_PATH});  // the opens
        answer_far(-9812, {PARAM_MODULE});                           // the intro's parameter module
        answer_far(-9842, {RECORD});                                 // the intro's csd record
        answer_far(-10112, {GRAPHICS, SPRITES});                     // the typed allocations
        answer_far(-10118, {11, 12, 13});                            // the sound maps
        answer_far(-9944, {0x39DE, 100000});                         // the reads
        answer_far(-9902, {NODE});                                   // the frame node
        answer_far(-9956, {0x8001});                                 // the pointer: button 1
    }
    // The high-score file opens (handle SCORES_HANDLE) and reads whole.
    static constexpr u32 SCORES_HANDLE = 0x215800;
    void answer_scores_usable() {
        answer_far(-9704, {SCORES_HANDLE});
        answer_far(-9698, {108});
        scores_usable_ = true;
    }
    // The high-score load: the names blanked (the multiply answers 0: slot
    // 0's name nine times), the path made, and the file opened and read; or,
    // every far call answering 0, the open failing, the create and its write
    // and close, and the reopen failing too (the file cannot be used).
    std::vector<Row> scores_set_up() const {
        std::vector<Row> rows;
        for (u32 i = 0; i < 9; i++) rows.push_back({0x11E5E4, {i, 12}});
        const u32 path = DATA_A6 + from_a6(0x04A0);
        const std::vector<Row> make_path = {{0x11BF3C, {4, 1}}, {0x11CA1E, {path, 0x10362C}}};
        rows.insert(rows.end(), make_path.begin(), make_path.end());
        rows.push_back({0x114B28, {path, 0x1035FC, 0}});
        if (scores_usable_) {
            rows.push_back({0x114C9E, {SCORES_HANDLE}});
            rows.push_back({0x114870, {SCORES_HANDLE}});
            return rows;
        }
        rows.insert(rows.end(), make_path.begin(), make_path.end());
        rows.push_back({0x114922, {path, 0x103616, 0x103607, 108, 0}});
        rows.push_back({0x114CF8, {0, DATA_A6 + DATA_HIGHSCORES, 108}});
        rows.push_back({0x114870, {0}});
        rows.insert(rows.end(), make_path.begin(), make_path.end());
        rows.push_back({0x114B28, {path, 0x103621, 0}});
        return rows;
    }
    bool scores_usable_ = false;
    // The engine's clear of the planes (in the play display set-up) leaves
    // D2 and A1 changed.
    BenchResult init() {
        double_log_clear();
        return call(0x1002CE, 2, ARGV, {}, reglist("d0-d2/a1"));
    }
    // The kinds of the logged calls.
    static std::vector<u32> kinds() {
        std::vector<u32> out;
        for (const DoubleCall& c : double_calls()) out.push_back(c.kind);
        return out;
    }
    // The calls with their values, one row each, against `rows`.
    static void expect_rows(const std::vector<Row>& rows) {
        const std::vector<DoubleCall> calls = double_calls();
        ASSERT_EQ(calls.size(), rows.size()) << testing::PrintToString(kinds());
        for (size_t i = 0; i < rows.size(); i++) {
            SCOPED_TRACE(testing::Message() << "call " << i << std::hex << " to " << rows[i].kind);
            const DoubleCall& c = calls[i];
            const u32 values[7] = {c.a, c.b, c.c, c.d, c.e, c.f, c.g};
            EXPECT_EQ(c.kind, rows[i].kind);
            for (size_t v = 0; v < rows[i].values.size(); v++) EXPECT_EQ(values[v], rows[i].values[v]) << "value " << v;
        }
    }
    // The calls of the play display set-up, by kind only.
    static std::vector<Row> play_display() {
        std::vector<Row> rows;
        for (u32 kind : {0x11C47Cu, 0x11C47Cu, 0x11C47Cu, 0x11C3FEu, 0x11C47Cu, 0x11C47Cu, 0x11C3F2u,
                         0x11C3FEu, 0x11C3F2u, 0x11C3F2u, 0x11C4C6u, 0x119682u, 0x11C3FEu})
            rows.push_back({kind, {}});
        return rows;
    }
    // The intro hand-over: its file, its display (the tables' ids are the
    // answers, 0), the display mode from an empty record, the fork and waits.
    static std::vector<Row> intro() {
        return {
            {0x11F060, {INTRO_ARGV_0, 0, 0x80}},
            {0x11ED9E, {INTRO_ARGV_2, 0}},
            {0x11BF3C, {3, 1}},
            {0x11D9A0, {PARAMS + 40, TEXT_2}},
            {0x11E908, {TEXT_2, 3}},
            {0x11E12E, {TEXT_2}},
            {0x11C352, {INTRO_PATH, 0, 480, 0}},
            {0x11C352, {INTRO_PATH, 1, 480, 0}},
            {0x11C32A, {INTRO_PATH, 0, 350, 0}},
            {0x11C32A, {INTRO_PATH, 1, 350, 0}},
            {0x11C3BC, {INTRO_PATH, 0, 0, 0}},
            {0x11C3BC, {INTRO_PATH, 0, 0, 0}},
            {0x11BF3C, {3, 1}},
            {0x11BFB2, {TEXT_2}},
            {0x11E12E, {TEXT_2}},
            {0x11E12E, {RECORD}},
            {0x11C3A4, {INTRO_PATH, 1}},
            {0x11C4EE, {INTRO_PATH, 0, 0}},
            {0x11C3FE, {INTRO_PATH, 0, 4, 0xDB000000}},
            {0x11C3FE, {INTRO_PATH, 0, 4, 0xDC000000}},
            {0x11C40E, {INTRO_PATH, 0, 0}},
            {0x11C582, {0, INTRO_ARGV_0, DATA_A6 + DATA_INTRO_ARGV, 0, 0, 0, 4}},
            {0x11EF2E, {}},
            {0x11EAFE, {200}},
            {0x11EDEA, {INTRO_ARGV_2, 0}},
        };
    }
    std::vector<Row> rows_to_the_sounds(u32 standard) const {
        std::vector<Row> rows = {
            {0x11AE18, {2, ARGV}},
            {0x116CEC, {0, 1}},
            {0x116D84, {8, 5, 0x80}},
            {0x116296, {BLOCK, 0, 3, 5}},
            {0x11986C, {OBJECT, 0, 0}},
            {0x118568, {0, 4, 0x300, 0x1E0, 0x19884, 0}},
            {0x118568, {0, 4, 0x300, 0x1E0, 0x19884, 0}},
            {0x118568, {1, 4, 0x300, 0x1E0, 0x1EC00, 0}},
            {0x11953C, {OBJECT, BUFFERS + 232}},
            {0x11953C, {OBJECT, BUFFERS + 116}},
            {0x11953C, {OBJECT, BUFFERS}},
            {0x118526, {BUFFERS, 0}},
            {0x118526, {BUFFERS + 232, 0}},
            {0x1180EA, {OBJECT}},
            {0x11C3FE, {video_, fct_a_, 0x8B, 0xD8000000}},
            {0x11BF3C, {1, 1}},
            {0x11EDFE, {TEXT_1}},
            {0x11E12E, {TEXT_1}},
            {0x11BF3C, {2, 1}},
            {0x11E908, {TEXT_2, 3}},
            {0x11E12E, {TEXT_2}},
            {0x11C2A4, {AUDIO, 0}},
            {0x11C39C, {video_, 0}},
        };
        for (const Row& r : intro()) rows.push_back(r);
        const std::vector<Row> display = {
            {0x116FA4, {OBJECT, 0, standard, 0, 0}},
            {0x11C3A4, {video_, standard == 1 ? 1u : 0u}},
        };
        rows.insert(rows.end(), display.begin(), display.end());
        for (const Row& r : scores_set_up()) rows.push_back(r);
        for (const Row& r : play_display()) rows.push_back(r);
        const std::vector<Row> more = {
            {0x11C38C, {INTRO_PATH, 0}},
            {0x11C38C, {INTRO_PATH, 0}},
            {0x11C36A, {INTRO_PATH, 0}},
            {0x11C36A, {INTRO_PATH, 0}},
            {0x11C2A4, {AUDIO, 0xFFFFFFFF}},
            {0x11BA88, {0x222E0, 0x80}},
            {0x1143CA, {AUDIO, 0x1018A4, 0}},
            {0x1143CA, {AUDIO, 0x1018B5, 0}},
            {0x1143CA, {AUDIO, 0x1018C6, 0}},
        };
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }
    std::vector<Row> rows_after_the_sounds() const {
        return {
            {0x1160B0, {DATA_A6 + DATA_PRIVATE_HEAP_AREA, 0x400}},
            {0x1151BC, {}},
            {0x11BA88, {0x39DE, 0x81}},
            {0x11E908, {0x1018D7, 1}},
            {0x11EA02, {SPRITE_PATH, SPRITES, 0x39DE}},
            {0x11E91E, {SPRITE_PATH}},
        };
    }
    std::vector<Row> rows_of_the_picture() const {
        return {
            {0x11E908, {0x1018E5, 1}},
            {0x11EA02, {PICTURE_PATH, GRAPHICS, 100000}},
            {0x11E91E, {PICTURE_PATH}},
            {0x11C3FE, {video_, fct_b_, 0x87, DC_CONTRIBUTION_B | 63}},
        };
    }
    Row pointer_read() const {
        return {0x11C486, {video_, DATA_A6 + DATA_POINTER_STATUS, DATA_A6 + DATA_POINTER_X, DATA_A6 + DATA_POINTER_Y}};
    }
    Row frame_node() const { return {0x116488, {BLOCK, 478, 0, 0, 0, FRAME_ROUTINE_MENU, 0}}; }
    static std::vector<Row> quit() { return {{0x117C88, {OBJECT}}, {0x1184DA, {}}, {0x11B900, {0}}}; }
    static std::vector<Row> join(std::initializer_list<std::vector<Row>> parts) {
        std::vector<Row> out;
        for (const std::vector<Row>& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(Start, TheInitialisationsCallsInOrder) {
    init();
    expect_rows(join({rows_to_the_sounds(1), rows_after_the_sounds(), rows_of_the_picture(), {pointer_read()},
                      {{0x11C3FE, {video_, fct_b_, 0x87, DC_CONTRIBUTION_B}}}, {frame_node()}}));
    EXPECT_EQ(D0, NODE);
    EXPECT_EQ(data(DATA_FRAME_NODE), NODE);
    EXPECT_EQ(data(DATA_DISPLAY_OBJECT), OBJECT);
    EXPECT_EQ(data(DATA_PATHS_VIDEO), video_);
    EXPECT_EQ(data(DATA_PATHS_AUDIO), AUDIO);
    EXPECT_EQ(data(DATA_GRAPHICS_BUFFER), GRAPHICS);
    EXPECT_EQ(data(DATA_SPRITE_BANK_BUFFER), SPRITES);
    for (u32 i = 0; i < 3; i++) EXPECT_EQ(data(DATA_SOUND_IDS + static_cast<s32>(4 * i)), 11 + i);
    EXPECT_EQ(data(DATA_DRAW_PLANE), DRAW);
    EXPECT_EQ(data(DATA_DISPLAY_PLANE), SHOWN);
    EXPECT_EQ(data(DATA_BACKGROUND_PLANE), BACKGROUND);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PICTURE_LOADED), 1u);
    for (u32 r = 0; r < 5; r++)  // StartText's two glyphs at line 110, byte 32 of the background plane
        for (u32 i = 0; i < 16; i++)
            EXPECT_EQ(mem_read8(BACKGROUND + 384 * (110 + r) + 32 + i), mem_read8(MENU_FONT_AT + 40 + 40 * (i / 8) + 8 * r + i % 8));
    EXPECT_EQ(data(DATA_FRAME_CALLBACK), FRAME_ROUTINE_MENU);
    const u32 presets[5] = {FRAME_ROUTINE_MENU, FRAME_ROUTINE_PLAY, FRAME_ROUTINE_SHOW, FRAME_ROUTINE_EMPTY,
                            FRAME_ROUTINE_WAIT};
    for (u32 n = 0; n < 5; n++) {
        EXPECT_EQ(data(frame_preset(n)), presets[n]);
        EXPECT_EQ(data(frame_preset(n) + 4), 0u);
    }
    // Transparency code 5 in the buffers of plane A's first and plane B; the
    // second keeps its own. Contribution 0 in all three.
    mem_write16(BUFFERS + 116 + PB_TRANSPARENCY, 0);  // what the test set up
    const u32 codes[3] = {5, 0, 5};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(mem_read16(BUFFERS + 116 * i + PB_TRANSPARENCY), codes[i]) << i;
        EXPECT_EQ(mem_read16(BUFFERS + 116 * i + PB_CONTRIBUTION), 0u) << i;
    }
}

TEST_F(Start, AUsableScoreFileSkipsThePicture) {
    set_data(DATA_SCORE_FILE_OK, 1);
    answer_scores_usable();
    init();
    expect_rows(join({rows_to_the_sounds(1), rows_after_the_sounds(), {frame_node()}}));
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PICTURE_LOADED), 0x77u);
}

TEST_F(Start, TheDisplayStandardReachesFunction19AndTheRefresh) {
    set_data(DATA_SCORE_FILE_OK, 1);
    for (u16 standard : {0, 1, 2}) {
        SCOPED_TRACE(standard);
        answer_start();
        answer_scores_usable();
        mem_write16(DATA_A6 + DATA_DISPLAY_STANDARD, standard);
        init();
        const std::vector<DoubleCall> calls = double_calls();
        const size_t refresh = 23 + intro().size();
        ASSERT_GE(calls.size(), refresh + 2);
        EXPECT_EQ(calls[refresh].kind, 0x116FA4u);
        EXPECT_EQ(calls[refresh].c, standard) << "the refresh's first stack argument";
        EXPECT_EQ(calls[refresh + 1].kind, 0x11C3A4u);
        EXPECT_EQ(calls[refresh + 1].b, standard == 1 ? 1u : 0u) << "function 19's value";
    }
}

TEST_F(Start, ButtonWait) {
    struct Case {
        std::vector<u32> statuses;  // the pointer reads, in turn
        bool quits;
    };
    const Case cases[] = {
        {{0x8000, 0x8000, 0x8001}, false},  // no button: read again
        {{0x80FC, 0x8001}, false},          // bits 2-7 are no button
        {{0x8002}, true},
        {{0x8003}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.statuses));
        answer_start();
        answer_far(-9956, c.statuses);
        const BenchResult r = init();
        const std::vector<Row> wait(c.statuses.size(), pointer_read());
        if (c.quits) {
            expect_rows(join({rows_to_the_sounds(1), rows_after_the_sounds(), rows_of_the_picture(), wait, quit()}));
            EXPECT_EQ(exit_status(), 0);
            EXPECT_NE(r.end, SENTINEL);
        } else {
            expect_rows(join({rows_to_the_sounds(1), rows_after_the_sounds(), rows_of_the_picture(), wait,
                              {{0x11C3FE, {video_, fct_b_, 0x87, DC_CONTRIBUTION_B}}}, {frame_node()}}));
            EXPECT_EQ(r.end, SENTINEL);
        }
    }
}

TEST_F(Start, ASoundMapThatCannotBeMadeShowsTheNotice) {
    answer_far(-10118, {11, 0xFFFFFFFF});
    answer_far(-9956, {0x8001});
    init();
    std::vector<Row> rows = rows_to_the_sounds(1);
    rows.pop_back();  // the third sound is not loaded
    const std::vector<Row> notice = {
        {0x119682, {OBJECT, 0, 128, DATA_A6 + from_a6(0x5B4A), 0, COLOUR_WRITER}},
        {0x11C3FE, {video_, fct_a_, 0x8A, DC_CONTRIBUTION_A | 63}},
        {0x11C3FE, {video_, fct_b_, 0x87, DC_CONTRIBUTION_B}},
        {0x11C3F2, {video_, lct_a_, static_cast<u32>(BAND_LINE), 0, DC_DISPLAY_START | (DRAW & 0xFFFFFF)}},
        {0x11C3FE, {video_, fct_a_, 0x85, DC_PLANE_ORDER}},
        pointer_read(),
    };
    expect_rows(join({rows, notice, quit()}));
    EXPECT_EQ(exit_status(), 0);
    EXPECT_EQ(data(DATA_SOUND_IDS + 4), 0xFFFFFFFFu);
}

TEST_F(Start, MainLoadsTheDisplayServicesAndRunsTheMessageLoop) {
    answer_far(-10004, {0xF0000});
    answer_far(-10028, {0x1234});
    double_log_clear();
    call(0x100292, 2, ARGV, {0x215400}, REGS_D0_D1);
    expect_rows({{0x11EDBE, {0x101898, ARGV}}, {0x11B3DA, {0x1002CE, 2, ARGV}}});
    EXPECT_EQ(D0, 0x1234u) << "what the loop returned";
}

TEST_F(Start, MainExitsWithMinusOneWhenTheDisplayServicesCannotBeLoaded) {
    answer_far(-10004, {0xFFFFFFFF});
    double_log_clear();
    call(0x100292, 2, ARGV, {0x215400}, REGS_D0_D1);
    expect_rows({{0x11EDBE, {0x101898, ARGV}}, {0x11F0F8, {0xFFFFFFFF}}});
    EXPECT_EQ(exit_status(), 0xFFFF);
}

TEST_F(Start, TheCdPlayRestartAndTheEmptyRoutinesKeepTheRegisters) {
    set_data(DATA_PATHS_CD, 6);
    answer_far(-9962, {0});
    double_log_clear();
    call(CD_PLAY_RESTART, 0xF7020000, 0, {}, reglist("d0"));
    expect_rows({{0x11563E, {6, 0, 1, 1, 4, 0, CD_PLAY_RESTART}}});
    EXPECT_EQ(D0, 0u);
    for (u32 empty : {FRAME_ROUTINE_EMPTY, 0x10188Cu}) {
        SCOPED_TRACE(empty);
        call(empty, 0x12345678, 0x55, {}, 0);
    }
}

// ---------------------------------------------------------------------------
// A callee that blocks once: the same end state
// ---------------------------------------------------------------------------

TEST_F(Start, TheSameEndWhenTheScoresFileOpenBlocksOnce) {
    same_end_when_blocked_once(0x114B28, [this] {
        answer_start();
        init();
    });
}

class BlockingFrame : public TopLevelBench {};

TEST_F(BlockingFrame, TheSameEndWhenTheEngineStepBlocksOnce) {
    set_data(DATA_FADE_IN_REQUEST, 2);
    set_data(DATA_FADE_LEVEL, 10);
    same_end_when_blocked_once(ENGINE_STEP, [this] { run_frames(3); });
    EXPECT_EQ(data(DATA_FADE_LEVEL), 13u);
}

}  // namespace
