// The frame routines on the bench: the non-play routine (func_100ba0), the
// play routine (func_100f5a) and the two one-step routines of the play
// cycle, with the real kernel and video device and a scripted engine step.
#include "runtime/devices/video.h"
#include "tests/top_level/top_level_bench.h"

namespace {

constexpr u32 A = DC_CONTRIBUTION_A, B = DC_CONTRIBUTION_B;
constexpr u16 I_SETSTT = 0x8E, I_GETSTT = 0x8D, I_OPEN = 0x84, I_CLOSE = 0x8F;
constexpr u32 SS_SC = 0x3D, SS_SM = 0x3B, SS_ABORT = 0x31, SS_CDDA = 0x32;

// Builds the expected FCT words: base ORed with each n from first to last inclusive, counting up
// or down as the ends require, each n divided by divisor first. For example, sequence(B, 62, 0, 2)
// gives B|31, B|30, B|30, B|29 and so on down to B|0, 63 longs in all.
std::vector<u32> sequence(u32 base, int first, int last, int divisor = 1) {
    std::vector<u32> out;
    // The direction is fixed once from the ends, so first == last gives exactly one value and a
    // descending run needs no extra argument.
    for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1)
        out.push_back(base | static_cast<u32>(n / divisor));
    return out;
}

class MenuFrame : public TopLevelBench {
protected:
    // Puts the fade and music fields in the state one frame reads. The fade-in and fade-out
    // requests, the fade level and the music kind are set through set_data, and the music fade is
    // a word at DATA_A6 plus its offset. Every case calls this, so the values left by an earlier
    // case never carry over.
    void fade(u32 in, u32 out, u32 level, u32 kind = 0, u32 music_fade = 0) {
        set_data(DATA_FADE_IN_REQUEST, in);
        set_data(DATA_FADE_OUT_REQUEST, out);
        set_data(DATA_FADE_LEVEL, level);
        set_data(DATA_MUSIC_KIND, kind);
        mem_write16(DATA_A6 + DATA_MUSIC_FADE, music_fade);
    }
    // The attenuation longs sent with SC_Atten in the last run.
    std::vector<u32> attenuations() const {
        // Order is kept as the traps were logged, so a test can compare whole sequences of
        // attenuations.
        std::vector<u32> out;
        // Only SETSTT traps whose d1 low word is SS_SC count. The long taken is d3, not a field of
        // the status code.
        for (const SeamTrap& t : traps())
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_SC) out.push_back(t.regs.d[3]);
        return out;
    }
    // True if any logged call pairs this code with this status. It ignores order and how many
    // times the pair occurs.
    bool called(u16 code, u32 status) const {
        for (const auto& [c, s] : other_calls())
            if (c == code && s == status) return true;
        return false;
    }
};

// Plane A's factor climbs from 1 to 63 while plane B writes the level one behind it, 0 to 62. With
// kind 2, B's level is also halved: 0, 0, 1, 1, up to 31. After 64 frames the level rests at 63,
// and the FCT holds it.
TEST_F(MenuFrame, FadeInTwoFromZeroKeepsPlaneBOneLevelBehindOrHalvedDuringRealTimePlay) {
    for (u32 kind : {0u, 2u}) {
        SCOPED_TRACE(kind);
        fade(2, 0, 0, kind);
        run_frames(64);
        // 0x8A and 0x87 are the FCT words the fade writes on planes A and B, the same words the
        // dim and play tests check.
        EXPECT_EQ(fct_writes(fct_a_, 0x8A), sequence(A, 1, 63));
        EXPECT_EQ(fct_writes(fct_b_, 0x87), sequence(B, 0, 62, kind == 2 ? 2 : 1));
        EXPECT_EQ(data(DATA_FADE_LEVEL), 63u);
        EXPECT_EQ(fct_word(fct_a_, 0x8A), A | 63);
    }
}

// With kind 2, plane B gets the halved level on the way down as well, while plane A steps from 62
// to 0.
TEST_F(MenuFrame, FadeOutTwoDuringRealTimePlayHalvesPlaneB) {
    fade(0, 2, 63, 2);
    run_frames(64);
    EXPECT_EQ(fct_writes(fct_a_, 0x8A), sequence(A, 62, 0));
    EXPECT_EQ(fct_writes(fct_b_, 0x87), sequence(B, 62, 0, 2));  // 31, 30, 30, 29, ... 0
    EXPECT_EQ(data(DATA_FADE_LEVEL), 0u);
}

// Each case runs one frame from freshly set fade fields. a and b are the expected writes to each
// plane's FCT word, and attenuation is the list of longs expected through SS_SC.
TEST_F(MenuFrame, OneFadeStep) {
    struct Case {
        const char* what;
        u32 in, out, level, music_fade;
        std::vector<u32> a, b;
        u32 level_after;
        std::vector<u32> attenuation;
    };
    const Case cases[] = {
        {"fade in 1 at 63 with fade out 1: the fade out steps", 1, 1, 63, 0, {A | 62}, {}, 62, {}},
        {"fade in 5 at 10: nothing written, the attenuation sent", 5, 0, 10, 1, {}, {}, 10, {0x1A1A1A1A}},
        {"the attenuation of the engine step of the run", 1, 0, 40, 1, {A | 41}, {}, 41, {0x0B0B0B0B}},
        {"fade out 1 at 0: no step", 0, 1, 0, 1, {}, {}, 0, {}},
        {"fade in 2 at 62", 2, 0, 62, 0, {A | 63}, {B | 62}, 63, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fade(c.in, c.out, c.level, 0, c.music_fade);
        run_frames(1);
        EXPECT_EQ(fct_writes(fct_a_, 0x8A), c.a);
        EXPECT_EQ(fct_writes(fct_b_, 0x87), c.b);
        EXPECT_EQ(data(DATA_FADE_LEVEL), c.level_after);
        EXPECT_EQ(attenuations(), c.attenuation);
    }
}

// A dim request writes the same factor to both planes whatever the fade level: 10 for request 1,
// 63 for request 2. The request byte is cleared and the fade level is left at 40.
TEST_F(MenuFrame, DimRequestWritesBothPlanesAndIsCleared) {
    for (u32 request : {1u, 2u}) {
        SCOPED_TRACE(request);
        fade(0, 0, 40);
        mem_write8(DATA_A6 + DATA_DIM_REQUEST, request);
        run_frames(1);
        const u32 factor = request == 1 ? 10 : 63;
        EXPECT_EQ(fct_writes(fct_a_, 0x8A), std::vector<u32>{A | factor});
        EXPECT_EQ(fct_writes(fct_b_, 0x87), std::vector<u32>{B | factor});
        EXPECT_EQ(mem_read8(DATA_A6 + DATA_DIM_REQUEST), 0u);
        EXPECT_EQ(data(DATA_FADE_LEVEL), 40u);
    }
}

// CTX_FLAGS 0x80 marks the bracket active, with path 0x1F in PATH_WORD. Of each pair of writes,
// only the first takes 0x1F and the second goes back to video_, and the caller's A1 comes back
// unchanged.
TEST_F(MenuFrame, AnActiveBracketHandsItsPathToTheFirstWriteOnly) {
    mem_write8(CONTEXT + CTX_FLAGS, 0x80);
    mem_write16(PATH_WORD, 0x1F);
    A1 = 0xA1A1A1A1;
    fade(2, 0, 30);
    mem_write8(DATA_A6 + DATA_DIM_REQUEST, 2);
    run_frames(1);
    std::vector<u32> paths;
    for (const DcCall& c : dc_calls()) paths.push_back(c.path);
    // The display start, the fade's two writes, the dim's two writes.
    EXPECT_EQ(paths, (std::vector<u32>{0x1F, 0x1F, video_, 0x1F, video_}));
    EXPECT_EQ(A1, 0xA1A1A1A1u);
}

// With the step flag set, the frame only switches mode. Mode request 2 installs the play routine,
// the engine step runs once and both fields are cleared. There is no fade step, no pointer poll
// and no display start. The purge is logged through the far call registered first.
TEST_F(MenuFrame, StepFlagRunsTheSwitchOnlyAndPurgesTheNewModesMessages) {
    log_far_call(-10034);  // the purge
    fade(1, 0, 20);
    set_data(DATA_STEP_FLAG, 0xFF000000);
    set_data(DATA_MODE_REQUEST, 2);  // play
    run_frames(1);
    EXPECT_EQ(data(DATA_STEP_FLAG), 0u);
    EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(data(DATA_FRAME_CALLBACK), FRAME_ROUTINE_PLAY);
    EXPECT_EQ(calls_of(ENGINE_STEP).size(), 1u);
    const std::vector<DoubleCall> purges = calls_of(0x11B544);
    ASSERT_EQ(purges.size(), 1u);
    EXPECT_EQ(purges[0].a, 0xFFFFFFFFu) << "any message code";
    EXPECT_EQ(purges[0].b, FRAME_ROUTINE_PLAY) << "the routine of the mode switched to";
    EXPECT_EQ(data(DATA_FADE_LEVEL), 20u) << "no fade step";
    EXPECT_FALSE(called(I_GETSTT, 0x59)) << "no pointer poll";
    for (const DcCall& c : dc_calls()) EXPECT_NE(c.function, 10u) << "no display start";
}

// Each case starts the pointer at (0, 0) and reads back the bounds the frame confines it to. Kinds
// 0 and 2 give 98 by 173, and kind 1 gives 66 by 380. A restart request turns kind 1 into kind 3,
// which takes kind 0's bounds, clears the status word and sends one SS_CDDA.
TEST_F(MenuFrame, DisplayStartOfTheFinishedPlaneAndThePointerBounds) {
    struct Case {
        u32 kind;
        u16 status;
        s32 x, y;  // the pointer is confined from (0, 0) to here
        bool restart;
    };
    const Case cases[] = {
        {0, 0, 98, 173, false}, {1, 0, 66, 380, false}, {2, 1, 98, 173, false}, {1, 0, 66, 380, true},
    };
    put_string(0x101904, "DATA/small");
    put_string(0x101914, "DATA/blob");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.restart ? " with the restart request" : ""));
        set_data(DATA_MUSIC_KIND, c.kind);
        set_data(DATA_MUSIC_RESTART, c.restart);
        mem_write16(DATA_A6 + DATA_MUSIC_STATUS, c.status);
        g_pointer.x = 0;
        g_pointer.y = 0;
        run_frames(1);
        EXPECT_EQ(lct_word(lct_a_, BAND_LINE, 0), DC_DISPLAY_START | (SHOWN & 0xFFFFFF));
        // The restart request starts track 2 (kind 3); the fresh status word
        // makes no loop restart. Kind 2 with an ended stream: nothing.
        EXPECT_EQ(data(DATA_MUSIC_KIND), c.restart ? 3u : c.kind);
        EXPECT_EQ(data(DATA_MUSIC_RESTART), 0u);
        EXPECT_EQ(called(I_SETSTT, SS_CDDA), c.restart);
        EXPECT_FALSE(called(I_SETSTT, SS_ABORT));
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_MUSIC_STATUS), c.restart ? 0u : c.status);
        EXPECT_EQ(static_cast<s32>(data(DATA_POINTER_X)), c.restart ? 98 : c.x);  // kind 3 after the restart
        EXPECT_EQ(static_cast<s32>(data(DATA_POINTER_Y)), c.restart ? 173 : c.y);
    }
}

// A status word of 1 marks the track as ended. For kinds 1 and 3 the frame aborts it, closes,
// opens and plays it again, in exactly that order. The kind is kept and the status word is
// cleared.
TEST_F(MenuFrame, AnEndedTrackIsStoppedClosedAndStartedAgain) {
    put_string(0x101904, "DATA/small");
    put_string(0x101914, "DATA/blob");
    for (u32 kind : {1u, 3u}) {
        SCOPED_TRACE(kind);
        set_data(DATA_MUSIC_KIND, kind);
        mem_write16(DATA_A6 + DATA_MUSIC_STATUS, 1);
        run_frames(1);
        std::vector<u16> music;
        for (const auto& [code, status] : other_calls())
            if (code == I_CLOSE || code == I_OPEN || (code == I_SETSTT && (status == SS_ABORT || status == SS_CDDA)))
                music.push_back(code == I_SETSTT ? static_cast<u16>(status) : code);
        EXPECT_EQ(music, (std::vector<u16>{SS_ABORT, I_CLOSE, I_OPEN, SS_CDDA}));
        EXPECT_EQ(data(DATA_MUSIC_KIND), kind);
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_MUSIC_STATUS), 0u);
    }
}

// ---------------------------------------------------------------------------
// Play
// ---------------------------------------------------------------------------

class PlayFrame : public MenuFrame {
protected:
    // Each long is tagged 0x40000000 | i, so an entry copied out of place or left out shows in the
    // check after the copy.
    static constexpr u32 TABLE = 0x215000;  // the display table: 410 longs
    // Starts every play test with the play routine both as the frame callback and in the node. It
    // also sets a display table and the two play pointer bounds, 64 and 646.
    void SetUp() override {
        MenuFrame::SetUp();
        set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_PLAY);
        mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_PLAY);
        for (u32 i = 0; i < 410; i++) mem_write32(TABLE + 4 * i, 0x40000000 | i);
        set_data(DATA_DISPLAY_TABLE_POINTER, TABLE);
        set_data(DATA_PLAY_POINTER_BOUNDS, 64);
        set_data(DATA_PLAY_POINTER_BOUNDS + 4, 646);
    }
    void play() {
        // The double log is cleared first, so calls_of counts only this call's engine steps and
        // purges.
        double_log_clear();
        call(0x100F5A, 0x12345678, 0, {}, REGS_D0_D1);
    }
};

// With the step flag set, the node already holds the next routine: the show routine on the short
// cycle and the wait routine otherwise. The play frame itself does not run, so the sound request
// stays 1 and nothing is written.
TEST_F(PlayFrame, TheNextRoutineIsChosenBeforeTheStepFlagTest) {
    for (u16 short_cycle : {0, 1}) {
        SCOPED_TRACE(short_cycle);
        mem_write16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS + 2, short_cycle);
        set_data(DATA_STEP_FLAG, 0xFF000000);
        set_data(DATA_SOUND_REQUEST, 1);
        play();
        EXPECT_EQ(mem_read32(NODE + LR_ROUTINE), short_cycle ? FRAME_ROUTINE_SHOW : FRAME_ROUTINE_WAIT);
        EXPECT_EQ(data(DATA_SOUND_REQUEST), 1u) << "the play frame did not run";
        EXPECT_TRUE(dc_calls().empty());
    }
}

TEST_F(PlayFrame, DisplayTableIntoThePlayLctUnlessHeld) {
    play();
    const std::vector<DcCall> writes = dc_calls();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (DcCall{8, video_, lct_b_, BAND_LINE + 70u, 0, 410}));
    for (u32 i = 0; i < 410; i++) ASSERT_EQ(lct_word(lct_b_, BAND_LINE + 70 + i, 0), 0x40000000 | i) << i;

    set_data(DATA_TABLE_HOLD, 1);
    play();
    EXPECT_TRUE(dc_calls().empty());
    EXPECT_EQ(calls_of(ENGINE_STEP).size(), 1u) << "the rest of the frame runs";
}

// The request selects DATA_SOUND_IDS entry request - 1, so request 1 reads offset 0 and request 3
// reads offset 8. An id of 0xFFFFFFFF sends no SS_SM. Both cases clear the request and the effect
// status's low word.
TEST_F(PlayFrame, SoundRequestStartsTheMapUnlessItDidNotLoad) {
    struct Case {
        u32 request, id;
        bool started;
    };
    for (const Case& c : {Case{1, 5, true}, Case{3, 0xFFFFFFFF, false}}) {
        SCOPED_TRACE(c.request);
        set_data(DATA_SOUND_IDS + 4 * static_cast<s32>(c.request - 1), c.id);
        mem_write16(DATA_A6 + DATA_EFFECT_STATUS + 2, 0x1234);
        set_data(DATA_SOUND_REQUEST, c.request);
        play();
        std::vector<SeamTrap> outs;
        for (const SeamTrap& t : traps())
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_SM) outs.push_back(t);
        ASSERT_EQ(outs.size(), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(outs[0].regs.d[0] & 0xFFFF, audio_);
            EXPECT_EQ(outs[0].regs.d[3] & 0xFFFF, 5u);
            EXPECT_EQ(outs[0].regs.a[0], DATA_A6 + DATA_EFFECT_STATUS);
        }
        EXPECT_EQ(data(DATA_SOUND_REQUEST), 0u);
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_EFFECT_STATUS + 2), 0u);
    }
}

// DATA_TABLE_HOLD keeps the display table copy out of dc_calls. Across four play calls with pause
// state 2 and a dim delay of 2, exactly one dim pair with factor 10 is written. The delay ends at
// 0xFFFFFFFF and flag word 1 is set. Once the pause ends, one undim pair with factor 63 clears
// that flag.
TEST_F(PlayFrame, LongPauseDimsOnceAndTheEndUndimsWithTheGamesPath) {
    // An active bracket hands its path to the first write only: the dim and
    // undim writes read the game's video path again.
    mem_write8(CONTEXT + CTX_FLAGS, 0x80);
    mem_write16(PATH_WORD, 0x1F);
    set_data(DATA_TABLE_HOLD, 1);
    mem_write16(DATA_A6 + DATA_PAUSE_STATE, 2);
    set_data(DATA_DIM_DELAY, 2);
    std::vector<DcCall> dims;
    for (int run = 0; run < 4; run++) {
        play();
        for (const DcCall& c : dc_calls()) dims.push_back(c);
    }
    EXPECT_EQ(dims, (std::vector<DcCall>{{4, video_, fct_a_, 0x8A, A | 10, 0}, {4, video_, fct_b_, 0x87, B | 10, 0}}));
    EXPECT_EQ(data(DATA_DIM_DELAY), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS), 1u);

    mem_write16(DATA_A6 + DATA_PAUSE_STATE, 0);
    play();
    EXPECT_EQ(dc_calls(), (std::vector<DcCall>{{4, video_, fct_a_, 0x8A, A | 63, 0}, {4, video_, fct_b_, 0x87, B | 63, 0}}));
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS), 0u);
}

// Inside an active bracket the table write takes path 0x1F. The caller's A1 is saved in
// CTX_SAVED_A1 and restored on leaving.
TEST_F(PlayFrame, TheDisplayTableTakesTheContextsPathInsideAnActiveBracket) {
    mem_write8(CONTEXT + CTX_FLAGS, 0x80);
    mem_write16(PATH_WORD, 0x1F);
    mem_write32(CONTEXT + CTX_SAVED_A1, 0);
    A1 = 0xA1A1A1A1;
    play();
    ASSERT_EQ(dc_calls().size(), 1u);
    EXPECT_EQ(dc_calls()[0].path, 0x1Fu);
    EXPECT_EQ(A1, 0xA1A1A1A1u) << "leave put A1 back";
    EXPECT_EQ(mem_read32(CONTEXT + CTX_SAVED_A1), 0xA1A1A1A1u);
}

// The pointer is already inside the bounds, so no position is set while paused. The first play
// after the pause sets it once to 300 << 16 | 350, which is 0x012C015E. Only the saved x is
// cleared afterwards.
TEST_F(PlayFrame, ThePointerGoesBackOnceThePauseHasEnded) {
    set_data(DATA_TABLE_HOLD, 1);
    set_data(DATA_SAVED_POINTER, 300);
    set_data(DATA_SAVED_POINTER + 4, 350);
    auto position_sets = [this] {
        std::vector<u32> out;
        for (const SeamTrap& t : traps())
            if (t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == 0x59 && (t.regs.d[2] & 0xFFFF) == 3)
                out.push_back(t.regs.d[3]);
        return out;
    };
    g_pointer.x = 300;  // inside the play bounds: the poll moves nothing
    g_pointer.y = 300;
    mem_write16(DATA_A6 + DATA_PAUSE_STATE, 1);
    play();
    EXPECT_TRUE(position_sets().empty());
    mem_write16(DATA_A6 + DATA_PAUSE_STATE, 0);
    play();
    EXPECT_EQ(position_sets(), std::vector<u32>{300u << 16 | 350});
    EXPECT_EQ(data(DATA_SAVED_POINTER), 0u);
    EXPECT_EQ(data(DATA_SAVED_POINTER + 4), 350u);
}

// Any fade request sends one attenuation, even when no step is written, as with fade out 7. Fade
// in 2 writes the new level to both planes, unlike the menu frame, where B lags behind.
TEST_F(PlayFrame, FadeStepsSendTheAttenuationWhateverTheRequest) {
    struct Case {
        const char* what;
        u32 in, out, level;
        std::vector<u32> a, b;
        u32 level_after;
        size_t attenuations;
    };
    const Case cases[] = {
        {"fade in 2 at 62: both planes the new level", 2, 0, 62, {A | 63}, {B | 63}, 63, 1},
        {"fade out 7 at 20: no write", 0, 7, 20, {}, {}, 20, 1},
        {"fade out 2 at 20", 0, 2, 20, {A | 19}, {B | 19}, 19, 1},
        {"no fade", 0, 0, 20, {}, {}, 20, 0},
    };
    set_data(DATA_TABLE_HOLD, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fade(c.in, c.out, c.level);
        play();
        EXPECT_EQ(fct_writes(fct_a_, 0x8A), c.a);
        EXPECT_EQ(fct_writes(fct_b_, 0x87), c.b);
        EXPECT_EQ(data(DATA_FADE_LEVEL), c.level_after);
        EXPECT_EQ(attenuations().size(), c.attenuations);
    }
}

// Over 12 runs the long cycle runs the play frame 4 times, once every third run, and the short
// cycle runs it 6 times, once every second run. Each play frame is followed by a display start,
// and the node ends on the play routine again.
TEST_F(PlayFrame, TheCycleRunsThePlayFrameEveryThirdRunOrEverySecond) {
    for (u16 short_cycle : {0, 1}) {
        SCOPED_TRACE(short_cycle);
        mem_write16(DATA_A6 + DATA_PLAY_DISPLAY_FLAGS + 2, short_cycle);
        mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_PLAY);
        double_log_clear();
        run_frames(12);
        EXPECT_EQ(calls_of(ENGINE_STEP).size(), short_cycle ? 6u : 4u);
        size_t starts = 0;
        for (const DcCall& c : dc_calls()) starts += c.function == 10;
        EXPECT_EQ(starts, short_cycle ? 6u : 4u) << "the draw plane shown after each play frame";
        EXPECT_EQ(lct_word(lct_a_, BAND_LINE, 0), DC_DISPLAY_START | (DRAW & 0xFFFFFF));
        EXPECT_EQ(mem_read32(NODE + LR_ROUTINE), FRAME_ROUTINE_PLAY);
    }
}

// The answer hook reads the node while the display start write is in progress and finds the empty
// routine there. The show routine then leaves the play routine in the node, and the wait routine
// leaves the show routine.
TEST_F(PlayFrame, TheDisplayStartRoutineLeavesTheEmptyRoutineInTheNodeDuringItsWrite) {
    u32 during = 0;
    answer(success([&during] { during = mem_read32(NODE + LR_ROUTINE); }));
    mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_SHOW);
    call(FRAME_ROUTINE_SHOW, 0, 0x55, {}, reglist("d0"));
    EXPECT_EQ(during, FRAME_ROUTINE_EMPTY);
    EXPECT_EQ(mem_read32(NODE + LR_ROUTINE), FRAME_ROUTINE_PLAY);
    call(FRAME_ROUTINE_WAIT, 0, 0x55, {}, 0);
    EXPECT_EQ(mem_read32(NODE + LR_ROUTINE), FRAME_ROUTINE_SHOW);
}

}  // namespace
