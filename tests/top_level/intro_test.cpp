// The intro hand-over on the bench: the display it builds on the real video
// device, the parameter block, the fork and the waits (the loader, linker,
// fork, wait, sleep, unload, csd lookups, free and exit through logged and
// answered far calls), the intro display's deletion, and the display mode
// from the csd record with the real strlen and strncmp.
#include <cstring>
#include <functional>

#include "runtime/devices/video.h"
#include "tests/top_level/top_level_bench.h"

namespace {

// Guest addresses of the three routines the tests call: the hand-over itself, the display-mode
// routine and the teardown that deletes the intro's display tables.
constexpr u32 INTRO = 0x101924, MODE = 0x101A92, TEARDOWN = 0x101B9A;
// The block sits 0x60 into the linked module; SetUp stores that offset at module + 48, and the
// first test expects the intro to record PARAMS once LINK answers PARAM_MODULE.
constexpr u32 PARAM_MODULE = 0x219000, PARAMS = PARAM_MODULE + 0x60;
constexpr u32 ARGV_0 = 0x219200, ARGV_1 = 0x219210, ARGV_2 = 0x219220;
constexpr u32 ENVIRON = 0x219300, CREATOR = 0x0EE900;
constexpr u32 NAME_TEXT = 0x219400, RECORD = 0x219500;
// Passed in as the intro call's two arguments; they come back as block words 8 and 9.
constexpr u32 LENT_A = 0x300000, LENT_B = 0x340000;
// An all-ones answer is the failure the failure cases give LOAD and EXEC; MODE's -1 result in D0
// reads as this value too.
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr s32 LOAD = -9818, LINK = -9812, EXEC = -9800, WAIT = -9764, SLEEP = -9770, UNLOAD = -9806;
constexpr s32 CSD_LOOKUP = -10076, CSD_RECORD = -9842, FREE = -10010, EXIT = -10016;
// Display-control function numbers as the logged DcCall records carry them.
constexpr u32 DC_CR_FCT = 0, DC_CR_LCT = 6, DC_FLNK = 12, DC_EXEC = 14, DC_WRFI = 4, DC_DEL_FCT = 5, DC_DEL_LCT = 11;
constexpr u32 DC_MODE = 19;

class Intro : public TopLevelBench {
protected:
    // Logs and answers every far call of the success path and lays out the linked module, filling
    // its block with 0xEEEEEEEE so any word the intro leaves alone stays recognisable.
    void SetUp() override {
        TopLevelBench::SetUp();
        for (s32 slot : {LOAD, LINK, EXEC, WAIT, SLEEP, UNLOAD, CSD_LOOKUP, CSD_RECORD, FREE, EXIT}) log_far_call(slot);
        default_answers();
        mem_write32(PARAM_MODULE + 48, PARAMS - PARAM_MODULE);
        // Fourteen words, PARAMS to PARAMS + 52, so the status word at +52 is filled too.
        for (u32 a = PARAMS; a < PARAMS + 56; a += 4) mem_write32(a, 0xEEEEEEEE);
        put_string(ARGV_0, "cdi_bumper");
        put_string(ARGV_1, "1");
        put_string(ARGV_2, "bumper_params");
        const u32 argv = DATA_A6 + DATA_INTRO_ARGV;
        // argv: three strings 16 bytes apart, then a zero word ending the array.
        for (u32 i = 0; i < 4; i++) mem_write32(argv + 4 * i, i < 3 ? ARGV_0 + 16 * i : 0);
        set_data(DATA_ENVIRON, ENVIRON);
        // The first test expects the fork call to pass this creator value as its first argument.
        set_data(-9794 + 2, CREATOR);
        // The keywords: two characters, then three (each twice).
        put_string(0x101C02, "PA");
        put_string(0x101C05, "PA");
        put_string(0x101C08, "NTS");
        put_string(0x101C0C, "NTS");
        // The default record; LI is neither keyword, so the mode test expects mode 1 and p5 0 for
        // it.
        put_string(RECORD, "/video:LI=\"525\"");
    }
    // Static so each failure case can restore the success answers before its arrange step
    // overrides one of them.
    static void default_answers() {
        answer_far(LOAD, {0xE0000});
        answer_far(LINK, {PARAM_MODULE});
        answer_far(EXEC, {2});
        answer_far(WAIT, {2});
        answer_far(CSD_LOOKUP, {NAME_TEXT});
        answer_far(CSD_RECORD, {RECORD});
        put_string(NAME_TEXT, "/video");
    }
    // Clears the double-call log so kinds() and double_calls() hold only this run's calls.
    BenchResult intro() {
        double_log_clear();
        return call(INTRO, LENT_A, LENT_B);
    }
    static std::vector<u32> kinds() {
        std::vector<u32> out;
        for (const DoubleCall& c : double_calls()) out.push_back(c.kind);
        return out;
    }
    std::vector<u32> dc_functions() const {
        std::vector<u32> out;
        for (const DcCall& c : dc_calls()) out.push_back(c.function);
        return out;
    }
};

TEST_F(Intro, BuildsTheDisplayFillsTheBlockForksAndWaits) {
    intro();
    EXPECT_EQ(exit_status(), -1) << "the game goes on";
    EXPECT_EQ(D0, 0u) << "the unload's result";
    EXPECT_EQ(kinds(), (std::vector<u32>{0x11F060, 0x11ED9E, 0x11BF3C, 0x11E12E, 0x11BF3C, 0x11BFB2, 0x11E12E,
                                         0x11E12E, 0x11C582, 0x11EF2E, 0x11EAFE, 0x11EDEA}));
    const std::vector<DoubleCall> calls = double_calls();
    // Only the first three arguments are checked; the rest are copied from the call itself.
    EXPECT_EQ(calls[0], (DoubleCall{0x11F060, ARGV_0, 0, 0x80, calls[0].d, calls[0].e, calls[0].f, calls[0].g}));
    EXPECT_EQ(calls[1].a, ARGV_2);
    EXPECT_EQ(calls[1].b, 0u);
    // The fork gets the creator, argv[0], the argv array and the environment, then 0, 0 and 4.
    EXPECT_EQ(calls[8], (DoubleCall{0x11C582, CREATOR, ARGV_0, DATA_A6 + DATA_INTRO_ARGV, ENVIRON, 0, 0, 4}));
    EXPECT_EQ(calls[10].a, 200u) << "ticks";
    EXPECT_EQ(calls[11].a, ARGV_2);

    const u32 path = data(DATA_INTRO_VIDEO_PATH);
    EXPECT_NE(path, video_) << "a path of its own";
    EXPECT_EQ(data(DATA_INTRO_PARAMS), PARAMS);
    const u32 fct_a = mem_read32(PARAMS + 0), fct_b = mem_read32(PARAMS + 4);
    const u32 lct_a = mem_read32(PARAMS + 8), lct_b = mem_read32(PARAMS + 12);
    // Four table ids, 480 lines, two zero words, the untouched fill, then the two lent addresses;
    // words 10 to 12 hold the device name.
    const u32 block[10] = {fct_a, fct_b, lct_a, lct_b, 480, 0, 0, 0xEEEEEEEE, LENT_A, LENT_B};
    for (u32 i = 0; i < 10; i++) EXPECT_EQ(mem_read32(PARAMS + 4 * i), block[i]) << "p" << i;
    // The name field runs from PARAMS + 40 to + 51; the long-name test shows its last byte stays
    // 0, which keeps this copy terminated for EXPECT_STREQ.
    char name[12] = {};
    for (u32 i = 0; i < 12; i++) name[i] = static_cast<char>(mem_read8(PARAMS + 40 + i));
    EXPECT_STREQ(name, "/video");
    EXPECT_EQ(mem_read32(PARAMS + 52), 0xEEEEEEEEu) << "the status is the player's";

    // Ten display-control calls in this order; the loop below requires each to use the intro's own
    // path.
    EXPECT_EQ(dc_functions(), (std::vector<u32>{DC_CR_LCT, DC_CR_LCT, DC_CR_FCT, DC_CR_FCT, DC_FLNK, DC_FLNK, DC_MODE,
                                                DC_WRFI, DC_WRFI, DC_EXEC}));
    for (const DcCall& c : dc_calls()) EXPECT_EQ(c.path, path);
    // The ids come from the block, so the driver's tables are found through what the intro stored.
    const FctRecord* a = video_fct(static_cast<s32>(fct_a));
    const FctRecord* b = video_fct(static_cast<s32>(fct_b));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->length, 350);
    EXPECT_EQ(a->link_lct, static_cast<s32>(lct_a));
    EXPECT_EQ(b->link_lct, static_cast<s32>(lct_b));
    EXPECT_EQ(a->instructions.at(4), 0xDB000000u);
    EXPECT_EQ(b->instructions.at(4), 0xDC000000u);
    // Both FCTs end up as the driver's executed pair, p0 in slot 0 and p1 in slot 1.
    EXPECT_EQ(g_video_driver.exec_fct[0], static_cast<s32>(fct_a));
    EXPECT_EQ(g_video_driver.exec_fct[1], static_cast<s32>(fct_b));
    ASSERT_NE(video_lct(static_cast<s32>(lct_a)), nullptr);
    // The first call carries the block's 480 lines in d4.
    EXPECT_EQ(dc_calls()[0].d4, 480u) << "lines";

    // The teardown: FCTs p0, p1, then LCTs p2, p3; the path stays open.
    call(TEARDOWN, 0, 0x1D1D1D1D);
    // Only function, path and id are checked; d4 to d6 are taken from the log itself.
    EXPECT_EQ(dc_calls(), (std::vector<DcCall>{{DC_DEL_FCT, path, fct_a, dc_calls()[0].d4, dc_calls()[0].d5, dc_calls()[0].d6},
                                               {DC_DEL_FCT, path, fct_b, dc_calls()[1].d4, dc_calls()[1].d5, dc_calls()[1].d6},
                                               {DC_DEL_LCT, path, lct_a, dc_calls()[2].d4, dc_calls()[2].d5, dc_calls()[2].d6},
                                               {DC_DEL_LCT, path, lct_b, dc_calls()[3].d4, dc_calls()[3].d5, dc_calls()[3].d6}}));
    EXPECT_EQ(D0, 0u);
    // The teardown returns 0 and leaves D1 as it was passed in.
    EXPECT_EQ(D1, 0x1D1D1D1Du);
    EXPECT_EQ(video_fct(static_cast<s32>(fct_a)), nullptr);
    EXPECT_EQ(data(DATA_INTRO_VIDEO_PATH), path);
}

// Each case starts from the success answers, breaks one step and expects the run to end through an
// exit with the case's status.
TEST_F(Intro, AFailedStepEndsTheGame) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int status;
        u32 path;  // static 0x0498 afterwards (0x1234: not written)
        // Display-control calls made before the failure; 10 for a failed fork means the whole
        // display was built first.
        size_t display_calls;
    } cases[] = {
        {"the load fails, errno 0: status -1", [] { answer_far(LOAD, {FAILED}); }, 0xFFFF, 0x1234, 0},
        {"the fork fails, errno 0: status -1", [] { answer_far(EXEC, {FAILED}); }, 0xFFFF, 0, 10},
        {"the open fails: its error", [] { put_string(NAME_TEXT, "/nodev"); }, 216, FAILED, 0},
        {"no FCT left: the driver's error", [this] {
             // Creates FCTs until the driver refuses, so the intro's first FCT creation fails:
             // three calls, two LCTs and the refused FCT.
             u32 id = 0;
             while (display_control(DC_CR_FCT, 0, 4, 0, &id)) {
             }
         }, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        default_answers();
        // A marker: a path word still holding 0x1234 after the run was never written.
        set_data(DATA_INTRO_VIDEO_PATH, 0x1234);
        c.arrange();
        const BenchResult r = intro();
        // The run must not come back to the bench's return sentinel.
        EXPECT_NE(r.end, SENTINEL);
        // A status of 0 stands for the driver's own error, which is only required to be positive.
        if (c.status) {
            EXPECT_EQ(exit_status(), c.status);
        } else {
            EXPECT_GT(exit_status(), 0) << "the driver's error";
        }
        // A path of 0 leaves the word unchecked.
        if (c.path) {
            EXPECT_EQ(data(DATA_INTRO_VIDEO_PATH), c.path);
        }
        EXPECT_EQ(dc_calls().size(), c.display_calls);
    }
}

// The 23-character name is cut to 11 characters with a zero at byte 51, and the run still ends
// with status 216.
TEST_F(Intro, ALongDeviceNameIsCutAtTheField) {
    put_string(NAME_TEXT, "/a_device_name_too_long");
    intro();
    EXPECT_EQ(exit_status(), 216) << "no such device";
    for (u32 i = 0; i < 11; i++) EXPECT_EQ(mem_read8(PARAMS + 40 + i), static_cast<u8>("/a_device_n"[i])) << i;
    EXPECT_EQ(mem_read8(PARAMS + 51), 0u);
    EXPECT_EQ(mem_read32(PARAMS + 52), 0xEEEEEEEEu) << "the status word untouched";
}

// The mode is 0 when PA or NTS appears and p5 is 1 only when NTS does; keywords need not be
// separated, as NTSPA shows, while lower case or the shorter NT matches neither.
TEST_F(Intro, DisplayModeFromTheKeywordsOfTheRecord) {
    struct Case {
        const char* record;
        u32 p5, mode;
    } cases[] = {
        {"", 0, 1},
        {"/video:LI=\"525\"", 0, 1},
        {"/video:NTS", 1, 0},
        {"/video:PA:NTS", 1, 0},
        {"/video:PA", 0, 0},
        {"/video:NT", 0, 1},
        {"/video:nts:pa", 0, 1},
        {"NTSPA", 1, 0},
    };
    // Block word 5, preset to 0x77 on each pass so a written 0 or 1 shows.
    constexpr u32 P5 = PARAMS + 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        put_string(RECORD, c.record);
        mem_write32(P5, 0x77);
        double_log_clear();
        // Called with the bench's own video path and the address p5 is written to.
        call(MODE, video_, P5);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read32(P5), c.p5);
        const std::vector<DcCall> dc = dc_calls();
        ASSERT_EQ(dc.size(), 1u);
        EXPECT_EQ(dc[0].function, DC_MODE);
        EXPECT_EQ(dc[0].d3, c.mode);
        EXPECT_EQ(kinds(), (std::vector<u32>{0x11BF3C, 0x11BFB2, 0x11E12E, 0x11E12E})) << "both texts freed";
    }
    // No record: the name is freed, -1, nothing set.
    answer_far(CSD_RECORD, {0});
    double_log_clear();
    call(MODE, video_, P5);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(kinds(), (std::vector<u32>{0x11BF3C, 0x11BFB2, 0x11E12E}));
    EXPECT_TRUE(dc_calls().empty());
}

}  // namespace
