// The intro player's playback sequence (0xE064E) with everything it calls
// that is translated (display set-up, play set-up, records, directory,
// fade-out, the display bindings), on the unit fixture: the fake kernel
// records the display calls, the stand-ins the file calls, and each F$Sleep
// plays the part of the signal handler, as a script says (pictures
// arriving, the end of the play, a button).
#include <algorithm>
#include <string>
#include <vector>

#include "tests/intro/player_support.h"

namespace {

using namespace intro_player;
using intro_standins::Call;

constexpr u32 VIDEO = 3, FILE_PATH = 5;
constexpr u32 FCT_A = 1, FCT_B = 2, LCT_A = 3, LCT_B = 4;
constexpr u32 BLOCK_A = 0x140000, BLOCK_B = 0x150000;  // p8, p9 when the parent supplies them
constexpr u32 GIVEN_PCB = 0x170000;                     // p6 when given
constexpr u32 NONE = 0xFFFFFFFF;
constexpr s32 LEVEL = -52;  // the playback's fade level, from its A5

// What the signal handler does while the player sleeps.
struct Script {
    u32 pictures = 6;
    int end_after_pictures = -1;  // phase 2: the play ends with this many pictures shown
    int end_at_level = -1;        // phase 3: the play ends in the sleep of the step for this level
    int button_at_sleep = -1;     // a pointer button in this sleep (counted from 0, the set-up's)
    bool error = false;           // the play ends with its error bit
    bool item4 = true;            // the directory has the number of pictures
    bool replay_finished_only = false;  // the replay's end shows only in the finished flag (0x060A)
    bool phase2_pictures = true;  // phase 2's sleeps end with a picture (else with another signal)
};

class IntroPlayback : public IntroFixture {
protected:
    void SetUp() override {
        IntroFixture::SetUp();
        books_.devices["intro.rtf"] = FILE_PATH;
    }
    static u32 at(s32 from_a6) { return mem_read32(A6 + from_a6); }
    static void set(s32 from_a6, u32 value) { mem_write32(A6 + from_a6, value); }
    // The statics, the stand-ins' log and the fake kernel's records afresh.
    void fresh() {
        make_data_area();
        intro_standins::reset();
        books_.status_calls.clear();
        books_.sleeps.clear();
        books_.requested.clear();
        books_.returned.clear();
        books_.memory_next = MEMORY;
    }

    // The handler's end of the play (signal 300 after the last sector).
    static void end_play(const Script& s) {
        const u32 pcb = at(INTRO_PLAY_BLOCK);
        mem_write8(pcb, s.error ? 0x81 : 0x01);
        if (at(INTRO_PHASE) != 1 && at(INTRO_ABORT) == 0) set(INTRO_PHASE, 5);
        set(INTRO_PLAY_END, 1);
        if (s.error) set(INTRO_FINISHED, 1);
    }
    void script(const Script& s) {
        books_.on_sleep = [s, replay_sleeps = 0](size_t n, u32 ticks) mutable {
            if (static_cast<int>(n) == s.button_at_sleep) set(INTRO_ABORT, 1);
            if (at(INTRO_PHASE) == 1) {  // the set-up's first record: the directory arrives
                const u32 list = at(INTRO_DIRECTORY_LIST);
                play_directory(64, {3, 2, 1, 3, 2, 1}, s.pictures, s.item4).put(mem_read32(list + 10));
                return;
            }
            if (ticks == 0x80000000) {  // the replay's wait: the end (0x060A: only finished, then the end)
                if (!s.replay_finished_only || ++replay_sleeps > 3) set(INTRO_PLAY_END, 1);
                set(INTRO_FINISHED, 1);
                return;
            }
            switch (at(INTRO_PHASE)) {
            case 2:
                if (s.phase2_pictures && at(INTRO_PICTURES_SHOWN) < s.pictures)
                    set(INTRO_PICTURES_SHOWN, at(INTRO_PICTURES_SHOWN) + 1);
                if (s.end_after_pictures >= 0 && at(INTRO_PICTURES_SHOWN) >= static_cast<u32>(s.end_after_pictures))
                    end_play(s);
                break;
            case 3:
                if (static_cast<int>(mem_read32(A5 + LEVEL)) == s.end_at_level) end_play(s);
                break;
            default: break;
            }
        };
    }
    // The playback with p0-p9 (p0 = FCT A ... p3 = LCT B).
    u32 play(u32 p4, u32 p5, u32 p6, u32 p7, u32 p8, u32 p9) {
        call(0xE064E, VIDEO, FCT_A, {FCT_B, LCT_A, LCT_B, p4, p5, p6, p7, p8, p9});
        return D0;
    }
    std::vector<u32> routines() const {
        std::vector<u32> out;
        for (const Call& c : intro_standins::calls()) out.push_back(c.routine);
        return out;
    }
    Call first(u32 routine, int skip = 0) const {
        for (const Call& c : intro_standins::calls())
            if (c.routine == routine && skip-- == 0) return c;
        return {0, {}};
    }
};

// The factor pairs of a cross-fade from level `from` to `to` (B, A), then
// plane B's fade-out from `out` by 2 to the last positive value and 0.
std::vector<std::pair<u16, u32>> cross_fade(int from, int to) {
    std::vector<std::pair<u16, u32>> out;
    for (int level = from; level <= to; level++) {
        out.push_back({FCT_B, 0xDC000000u | static_cast<u32>(level)});
        out.push_back({FCT_A, 0xDB000000u | static_cast<u32>(63 - level)});
    }
    return out;
}
std::vector<std::pair<u16, u32>> fade_out(int from) {
    std::vector<std::pair<u16, u32>> out;
    int level = from;
    do {
        out.push_back({FCT_B, 0xDC000000u | static_cast<u32>(level)});
        level -= 2;
    } while (level > 0);
    out.push_back({FCT_B, 0xDC000000u});
    return out;
}
std::vector<std::pair<u16, u32>> operator+(std::vector<std::pair<u16, u32>> a, const std::vector<std::pair<u16, u32>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(IntroPlayback, ADisplayBelow480LinesIsRefusedBeforeAnyCall) {
    EXPECT_EQ(play(479, 0, 0, 0, BLOCK_A, BLOCK_B), BUMPER_LOW_DISPLAY);
    EXPECT_TRUE(books_.status_calls.empty());
    EXPECT_TRUE(intro_standins::calls().empty());
    EXPECT_EQ(at(INTRO_VIDEO_PATH), VIDEO);
}

// The play without a button: the pictures, the cross-fade, plane B's
// fade-out. The first picture's factor 63 is the handler's (not run here),
// the display set-up's factors 0 go in its FCT blocks.
TEST_F(IntroPlayback, TheSequenceCrossFadesAndFadesOut) {
    struct Case {
        const char* what;
        Script script;
        std::vector<std::pair<u16, u32>> factors;  // DC_WrFI at index 4 (the set-up's go in a block)
    };
    Script full, level20, one, none;
    full.end_at_level = 63;  // the end in the last step's sleep: phase 4 overwrites it (the lost end)
    level20.end_at_level = 20;
    one.pictures = 1;
    one.phase2_pictures = false;
    one.end_at_level = 63;
    none.pictures = 0;
    none.end_after_pictures = 0;
    const Case cases[] = {
        {"64 pairs, then 33 writes of plane B", full, cross_fade(0, 63) + fade_out(63)},
        {"the end at level 20: B 20, A 43, then 21, 19 ... 0", level20, cross_fade(0, 20) + fade_out(21)},
        {"one picture: phase 3 after the first pass (a signal other than 302)", one, cross_fade(0, 63) + fade_out(63)},
        {"no pictures: no cross-fade, factor 0 twice", none, fade_out(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        script(c.script);
        EXPECT_EQ(play(480, 0, 0, 0, BLOCK_A, BLOCK_B), BUMPER_OK);
        EXPECT_EQ(factor_writes(books_), c.factors);
        EXPECT_EQ(at(INTRO_FINISHED), 1u);
        EXPECT_EQ(at(INTRO_PHASE), 5u);
        EXPECT_EQ(first(intro_standins::SS_ABORT).routine, 0u) << "no abort";
        // Every sleep of phases 3 and 5 is 4 ticks; the set-up's and phase 2's have no limit.
        for (size_t i = 0; i < books_.sleeps.size(); i++) {
            if (books_.sleeps[i] != 0) {
                EXPECT_EQ(books_.sleeps[i], 4u) << i;
            }
        }
    }
}

// The main play starts with the signals held (sigmask 1 before SS_Play),
// and every untimed sleep of phase 2 is preceded by a sigmask(1): a signal
// between the test and the sleep ends the sleep at once.
TEST_F(IntroPlayback, SignalsAreHeldBeforeEveryUntimedSleep) {
    Script s;
    s.end_at_level = 63;
    script(s);
    ASSERT_EQ(play(480, 0, 0, 0, BLOCK_A, BLOCK_B), BUMPER_OK);
    constexpr u16 F_SLEEP = 0x0A, F_SIGMASK = 0x57;
    bool held = false;
    size_t untimed = 0, sleep = 0;
    for (auto [code, d1] : books_.codes) {
        if (code == F_SIGMASK) held = d1 == 1;
        if (code != F_SLEEP) continue;
        if (books_.sleeps[sleep++] == 0) {
            EXPECT_TRUE(held) << "untimed sleep " << untimed;
            untimed++;
        }
        held = false;
    }
    EXPECT_EQ(untimed, 1 + 5u) << "the set-up's and one per picture before the cross-fade";
    using namespace intro_standins;
    EXPECT_EQ(routines(), (std::vector<u32>{OPEN, LSEEK, LSEEK, SS_PLAY, SS_PLAY, CLOSE}));
    EXPECT_EQ(first(SS_PLAY, 1).arguments, (std::vector<u32>{FILE_PATH, at(INTRO_PLAY_BLOCK)}));
}

// A pointer button: the fade-out darkens both planes, then SS_Abort and,
// with p7 above 0 and the play still going, the silent replay.
TEST_F(IntroPlayback, AButtonStopsTheIntroAndMayReplayTheRest) {
    struct Case {
        const char* what;
        u32 p6, p7, position;
        int button_at, end_after;
        bool aborted, replayed;
        u32 seek;        // the replay's lseek offset, or NONE
        u32 count;       // the block's record count at the end
    };
    const Case cases[] = {
        {"p7 0: no replay", 0, 0, 0, 2, -1, true, false, NONE, 1},
        {"p7 100 at sector 40: to sector 100", 0, 100, 81920, 2, -1, true, true, 204800, 1},
        {"p7 100 at sector 150: on from there", 0, 100, 150 * 2048, 2, -1, true, true, NONE, 1},
        {"a block of 3 records: 4, then 3", GIVEN_PCB, 100, 81920, 2, -1, true, true, 204800, 3},
        {"the play had ended: no abort, no replay", 0, 100, 81920, 3, 2, false, false, NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        books_.position = c.position;
        for (u32 i = 0; i < 346; i++) mem_write8(GIVEN_PCB + i, 0);
        mem_write32(GIVEN_PCB + 4, 3);
        mem_write32(GIVEN_PCB + 8, 0x2);  // channel 1
        mem_write32(GIVEN_PCB + 14, GIVEN_PCB + 26);
        mem_write32(GIVEN_PCB + 22, GIVEN_PCB + 154);
        Script s;
        s.button_at_sleep = c.button_at;
        s.end_after_pictures = c.end_after;
        script(s);
        EXPECT_EQ(play(480, 0, c.p6, c.p7, BLOCK_A, BLOCK_B), BUMPER_STOPPED);
        const u32 pcb = at(INTRO_PLAY_BLOCK);
        EXPECT_EQ(first(intro_standins::SS_ABORT).routine != 0, c.aborted);
        EXPECT_EQ(first(intro_standins::SS_PLAY, 2).routine != 0, c.replayed) << "a second SS_Play";
        EXPECT_EQ(first(intro_standins::LSEEK, 2).arguments,
                  c.seek == NONE ? std::vector<u32>{} : (std::vector<u32>{FILE_PATH, c.seek, 0}));
        EXPECT_EQ(mem_read32(pcb + 4), c.count);
        if (c.replayed) {
            EXPECT_EQ(mem_read32(pcb + 8), c.p6 ? 0x3u : 0x1u) << "channels 15 and 16 dropped";
            EXPECT_EQ(mem_read16(pcb + 12), 0u) << "no audio";
            EXPECT_EQ(mem_read16(pcb + 2), 300u);
            EXPECT_EQ(books_.sleeps.back(), 0x80000000u) << "the replay waits in sleep(0)";
        }
        if (c.aborted) {  // both planes went dark through the fade-out
            EXPECT_EQ(at(INTRO_A_DARK), 1u);
            EXPECT_EQ(at(INTRO_B_DARK), 1u);
        }
    }
}

// Mended: the replay's wait also ends on the finished flag (the handler's
// 0x060A path sets only that one).
TEST_F(IntroPlayback, TheReplaysWaitEndsOnTheFinishedFlag) {
    Script s;
    s.button_at_sleep = 2;
    s.replay_finished_only = true;
    script(s);
    EXPECT_EQ(play(480, 0, 0, 100, BLOCK_A, BLOCK_B), BUMPER_STOPPED);
    EXPECT_EQ(std::count(books_.sleeps.begin(), books_.sleeps.end(), 0x80000000u), 1) << "one sleep of the replay";
    EXPECT_EQ(at(INTRO_PLAY_END), 0u);
    EXPECT_EQ(at(INTRO_FINISHED), 1u);
}

TEST_F(IntroPlayback, TheStatusAndTheCleanUp) {
    struct Case {
        const char* what;
        u32 p4, p5, p8, p9;
        Script script;
        u32 result;
        std::vector<u32> lines;  // the no-ops' lines, in order
    };
    Script normal, error_and_button, missing;
    normal.end_at_level = 63;
    error_and_button.button_at_sleep = 2;
    error_and_button.end_after_pictures = 2;
    error_and_button.error = true;
    missing.item4 = false;
    const Case cases[] = {
        {"p5 0: four no-ops", 480, 0, BLOCK_A, BLOCK_B, normal, BUMPER_OK, {0, 0, 0, 478}},
        {"p5 1, 480 lines: six", 480, 1, BLOCK_A, BLOCK_B, normal, BUMPER_OK, {40, 40, 40, 478, 478, 478}},
        {"p5 1, 560 lines: four", 560, 1, BLOCK_A, BLOCK_B, normal, BUMPER_OK, {40, 40, 40, 478}},
        {"the error bit wins over the button", 480, 0, BLOCK_A, BLOCK_B, error_and_button, BUMPER_PLAY_ERROR,
         {0, 0, 0, 478}},
        {"both blocks allocated", 480, 0, 0, 0, normal, BUMPER_OK, {0, 0, 0, 478}},
        {"the set-up fails: 0x999", 480, 0, BLOCK_A, BLOCK_B, missing, BUMPER_SET_UP_FAILED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        script(c.script);
        EXPECT_EQ(play(c.p4, c.p5, 0, 0, c.p8, c.p9), c.result);
        std::vector<u32> lines;
        for (const CellWrite& w : cell_writes(books_))
            if (w.instruction == 0x10000000) lines.push_back(w.line);
        EXPECT_EQ(lines, c.lines);
        // The real-time file is closed on every path that opened it (the
        // set-up's failure too: mended, its play would go on).
        EXPECT_EQ(routines().back(), intro_standins::CLOSE);
        EXPECT_EQ(first(intro_standins::CLOSE).arguments, std::vector<u32>{FILE_PATH});
    }
}

TEST_F(IntroPlayback, PlaneBlocksAreAllocatedAndGivenBackWhenNotSupplied) {
    struct Case {
        u32 p8, p9;
        std::vector<std::pair<u32, u32>> requested;  // size, type
    };
    const Case cases[] = {
        {BLOCK_A, BLOCK_B, {}},
        {0, BLOCK_B, {{0x3820, 0x80}}},
        {BLOCK_A, 0, {{0x17480, 0x81}}},
        {0, 0, {{0x3820, 0x80}, {0x17480, 0x81}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.p8 << " " << c.p9);
        fresh();
        Script s;
        s.end_at_level = 63;
        script(s);
        EXPECT_EQ(play(480, 0, 0, 0, c.p8, c.p9), BUMPER_OK);
        EXPECT_EQ(books_.requested, c.requested);
        std::vector<std::pair<u32, u32>> returned;
        for (auto [size, address] : books_.returned) returned.push_back({size, address});
        ASSERT_EQ(returned.size(), c.requested.size());
        // Given back in the order plane B, plane A, each with its header's size.
        for (size_t i = 0; i < returned.size(); i++)
            EXPECT_EQ(returned[i].first, c.requested[c.requested.size() - 1 - i].first) << i;
    }
}

TEST_F(IntroPlayback, FailuresBeforeThePlay) {
    // No memory for plane B: 0x994, plane A's block not given back.
    books_.memory_left = 0x4000;
    EXPECT_EQ(play(480, 0, 0, 0, 0, 0), BUMPER_NO_MEMORY);
    EXPECT_EQ(books_.requested.size(), 2u) << "both settled before either is tested";
    EXPECT_TRUE(books_.returned.empty());
    EXPECT_EQ(at(INTRO_SIGNAL_ROUTINE), 0xE0EACu) << "the handler was installed";

    // The real-time file is not there: 0x995.
    books_ = Books{};
    books_.devices.clear();
    intro_standins::reset();
    EXPECT_EQ(play(480, 0, 0, 0, BLOCK_A, BLOCK_B), BUMPER_NO_FILE);
    EXPECT_EQ(books_.opens, std::vector<std::string>{"intro.rtf"});

    // The display set-up fails (FCT A's block write refused): 0x999.
    books_ = Books{};
    books_.fail_code = 0x8E;
    books_.fail_status = 0x56;
    books_.fail_function = 2;
    books_.fail_error = 188;
    intro_standins::reset();
    EXPECT_EQ(play(480, 0, 0, 0, BLOCK_A, BLOCK_B), BUMPER_SET_UP_FAILED);
    EXPECT_TRUE(intro_standins::calls().empty()) << "nothing opened";
}

}  // namespace
