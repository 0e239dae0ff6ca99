// The top level's smaller routines on the bench: the play display set-up,
// the pointer poll, the loads, sound maps and music, and the notice screen.
#include <cstring>
#include <ctime>

#include "guest/game/engine/engine.h"
#include "host/platform.h"
#include "runtime/devices/video.h"
#include "tests/top_level/top_level_bench.h"

namespace {

// Kernel call codes, and the status codes in D1's low word that the tests pick traps out by.
constexpr u16 I_GETSTT = 0x8D, I_SETSTT = 0x8E, I_OPEN = 0x84, I_READ = 0x89;
constexpr u32 SS_SM = 0x3B, SS_CDDA = 0x32, SS_PT = 0x59;

class Routines : public TopLevelBench {
protected:
    // The traps of the last run with this code and status (D1's low word).
    std::vector<SeamTrap> traps_of(u16 code, u32 status) const {
        // Only D1's low word is compared, so whatever the upper word holds does not affect the
        // match.
        std::vector<SeamTrap> out;
        for (const SeamTrap& t : traps())
            if (t.code == code && (t.regs.d[1] & 0xFFFF) == status) out.push_back(t);
        return out;
    }
};

// ---------------------------------------------------------------------------
// The play display set-up
// ---------------------------------------------------------------------------

TEST_F(Routines, PlayDisplaySetUp) {
    // Standard 2 moves the first line table entry down 16 lines and adds two writes on lct_a_.
    // Standard 0 exercises the case without them.
    for (u16 standard : {0, 2}) {
        SCOPED_TRACE(standard);
        mem_write16(DATA_A6 + DATA_DISPLAY_STANDARD, standard);
        // The four table longs are zeroed first, so the expected values cannot come from an
        // earlier run of the loop.
        for (s32 w = DATA_PLAY_LCTS; w < DATA_PLAY_LCTS + 16; w += 4) set_data(w, 0);
        // The last byte of each display plane and of the background's cleared part.
        const u32 ends[3] = {DRAW + 0x19883, SHOWN + 0x19883, BACKGROUND + 323 * 384 - 1};
        // Each guard byte must end up 0, which proves the clear reached that plane's last byte.
        // The byte just past the background's cleared part must keep its 0xEE.
        for (u32 at : ends) mem_write8(at, 0xEE);
        mem_write8(BACKGROUND + 323 * 384, 0xEE);
        double_log_clear();
        // The engine's clear leaves D2 and A1 changed (it saves nothing).
        call(0x1012F4, 0, 0x1D1D1D1D, {}, reglist("d0/d2/a1"));

        const u32 line = BAND_LINE, first = line + (standard == 2 ? 16 : 0);
        EXPECT_EQ(data(DATA_PLAY_LCTS), first + 0x36);
        EXPECT_EQ(data(DATA_PLAY_LCTS + 4), first);
        EXPECT_EQ(data(DATA_PLAY_LCTS + 8), lct_a_);
        EXPECT_EQ(data(DATA_PLAY_LCTS + 12), lct_b_);
        // dc_writes is compared as a whole, so both the order and the number of display-control
        // writes are part of the check.
        std::vector<DcCall> expected = {
            {16, video_, lct_a_, line, 0, 480}, {16, video_, lct_a_, line, 2, 480}, {16, video_, lct_a_, line, 4, 480},
            {4, video_, fct_a_, 0x8A, DC_CONTRIBUTION_A, 0},
        };
        if (standard == 2) {
            expected.push_back({10, video_, lct_a_, 0, 7, 0xC0001010});
            expected.push_back({10, video_, lct_a_, 20, 7, 0xC0001313});
        }
        const std::vector<DcCall> rest = {
            {16, video_, lct_b_, line, 0, 480}, {16, video_, lct_b_, line, 2, 480},
            {10, video_, lct_b_, first, 0, DC_DISPLAY_START | (BACKGROUND & 0xFFFFFF)},
            {4, video_, fct_b_, 0x87, DC_CONTRIBUTION_B, 0},
            {10, video_, lct_a_, first + 480, 0, DC_CONTRIBUTION_A},
            {10, video_, lct_b_, first + 480, 6, DC_CONTRIBUTION_B},
            {4, video_, fct_a_, 0x85, DC_PLANE_ORDER | 1, 0},
        };
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(dc_writes(), expected);
        const std::vector<SeamTrap> sets = traps_of(I_SETSTT, SS_PT);
        ASSERT_EQ(sets.size(), 1u);
        // The pointer is set once, with X in the high word and Y in the low word (0x160, 0x140),
        // the same packing the pointer poll uses.
        EXPECT_EQ(sets[0].regs.d[3], 0x160u << 16 | 0x140);
        // The upper half of the colour table from table 0x617A, in one block.
        const std::vector<DcCall> blocks = fct_blocks();
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].d3, fct_b_);
        EXPECT_EQ(blocks[0].d4, 2u);
        EXPECT_EQ(blocks[0].d5, 129u);
        const u32 table = DATA_A6 + from_a6(0x617A);
        // Colour word 2 is the table's first long shifted right by 8 with the top bit set. Word 66
        // is a fixed entry of the same block.
        EXPECT_EQ(fct_word(fct_b_, 2), 0x80000000 | mem_read32(table) >> 8);
        EXPECT_EQ(fct_word(fct_b_, 66), 0xC3000003u);
        EXPECT_TRUE(double_calls().empty());
        // The engine's start: its table and score field, a switch to scene 17.
        EXPECT_EQ(data(DATA_DISPLAY_TABLE_POINTER), DATA_A6 + DATA_DISPLAY_TABLE);
        EXPECT_EQ(data(DATA_HUD_ADDRESS), BACKGROUND + 10414);
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_SCENE), 17u);
        // The engine's clear of the three planes, the background's last five lines kept.
        for (u32 at : ends) EXPECT_EQ(mem_read8(at), 0u) << std::hex << at;
        EXPECT_EQ(mem_read8(BACKGROUND + 323 * 384), 0xEEu);
    }
}

// The level codes' seed on the real kernel, headless: the fixed start time
// of a headless run, the time of day XOR the date; every register kept.
TEST_F(Routines, TheCodeSeedComesFromTheHeadlessClock) {
    // One kernel answer is queued for the clock read.
    answer(kernel());
    // A reglist of 0 allows no register to change.
    call(0x103FAC, 0x01010101, 0x02020202, {}, 0);
    const std::time_t start = 820'454'400;  // guest time stays within its first second
    const std::tm local = *std::localtime(&start);
    // Time and date are packed one field per byte, with the year in the upper word. The routine's
    // seed is their XOR, and localtime applies the host's zone to the fixed start.
    const u32 time = u32(local.tm_hour) << 16 | u32(local.tm_min) << 8 | u32(local.tm_sec);
    const u32 date = u32(local.tm_year + 1900) << 16 | u32(local.tm_mon + 1) << 8 | u32(local.tm_mday);
    EXPECT_EQ(data(DATA_CODE_SEED), time ^ date);
}

// ---------------------------------------------------------------------------
// The pointer poll
// ---------------------------------------------------------------------------

TEST_F(Routines, PointerPollClampsAndMovesThePointerBackOnlyWhenItHadTo) {
    struct Case {
        const char* what;
        s32 x, y, x_min, y_min, x_max, y_max, x_after, y_after;
        bool moved;
    };
    // In the last two cases the minimum is above the maximum. The result shows the upper bound is
    // tested first. 400 is above 200 and clamps to 200. 150 is not above 200 but is below 300, so
    // it becomes 300.
    const Case cases[] = {
        {"inside", 100, 100, 50, 50, 200, 200, 100, 100, false},
        {"on the edges", 200, 50, 50, 50, 200, 200, 200, 50, false},
        {"x above, y below", 300, 10, 50, 50, 200, 200, 200, 50, true},
        {"x below, y above", 10, 300, 50, 50, 200, 200, 50, 200, true},
        {"minimum above maximum, above both", 400, 100, 300, 50, 200, 200, 200, 100, true},
        {"minimum above maximum, below both", 150, 100, 300, 50, 200, 200, 300, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pointer.x = c.x;
        g_pointer.y = c.y;
        // The input is reset for each case with only button 2 held, so the status record stays
        // 0x8002 throughout.
        g_pointer_input = PointerInput{};
        g_pointer_input.button2 = 1;
        call(0x101658, static_cast<u32>(c.x_min), static_cast<u32>(c.y_min),
             {static_cast<u32>(c.x_max), static_cast<u32>(c.y_max)}, REGS_D0_D1);
        EXPECT_EQ(static_cast<s32>(data(DATA_POINTER_X)), c.x_after);
        EXPECT_EQ(static_cast<s32>(data(DATA_POINTER_Y)), c.y_after);
        EXPECT_EQ(data(DATA_POINTER_STATUS), 0x8002u) << "the status record, button 2";
        const std::vector<SeamTrap> sets = traps_of(I_SETSTT, SS_PT);
        // A set-status trap is issued only when clamping changed a coordinate. A pointer already
        // inside or on the edges gives none.
        ASSERT_EQ(sets.size(), c.moved ? 1u : 0u);
        if (c.moved) {
            EXPECT_EQ(sets[0].regs.d[3], static_cast<u32>(c.x_after) << 16 | static_cast<u32>(c.y_after));
        }
    }
    // The input is reset so later tests do not see button 2 held.
    g_pointer_input = PointerInput{};
}

// ---------------------------------------------------------------------------
// Loads, sound maps and music
// ---------------------------------------------------------------------------

class Loads : public Routines {
protected:
    static constexpr u32 GRAPHICS = 0x230000;  // the graphics buffer, 0x222E0 bytes, guards behind it
    static constexpr u32 END = GRAPHICS + 0x222E0;
    void SetUp() override {
        Routines::SetUp();
        set_data(DATA_GRAPHICS_BUFFER, GRAPHICS);
        set_data(DATA_LOAD_POINTER, GRAPHICS);
        put_string(0x215000, "DATA/blob");  // 5000 bytes
        put_string(0x215020, "SOUNDS/back.aif");
        put_string(0x215040, "SOUNDS/none.aif");
        set_data(DATA_LOAD_REQUEST, 0x215000);
        // The 64 guard bytes right after the graphics buffer show whether a read ran past END.
        for (u32 i = 0; i < 64; i++) mem_write8(END + i, 0xEE);
        // The picture flag starts at 1 so a real load can be seen clearing it.
        mem_write16(DATA_A6 + DATA_PICTURE_LOADED, 1);
    }
    void load(u32 sound_name = 0, u32 slot = 0) {
        // The request's second long is the sound file name (0 for none), and its third is the slot
        // index.
        set_data(DATA_LOAD_REQUEST + 4, sound_name);
        set_data(DATA_LOAD_REQUEST + 8, slot);
        call(0x10157C, 0, 0x1D1D1D1D, {}, reglist("d0"));
    }
    static bool guards_intact() {
        for (u32 i = 0; i < 64; i++)
            if (mem_read8(END + i) != 0xEE) return false;
        return true;
    }
};

TEST_F(Loads, NothingIsReadWhileMusicPlays) {
    // With any music kind 1 to 3 set, the load makes no kernel call. The load pointer and the
    // picture flag stay as they were.
    for (u32 kind : {1u, 2u, 3u}) {
        set_data(DATA_MUSIC_KIND, kind);
        load();
        EXPECT_TRUE(traps().empty());
        EXPECT_EQ(data(DATA_LOAD_POINTER), GRAPHICS);
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_PICTURE_LOADED), 1u);
    }
}

TEST_F(Loads, TwoLoadsAppendAndTheSoundFileFillsItsSlot) {
    load();
    EXPECT_EQ(data(DATA_LOAD_POINTER), GRAPHICS + 5000);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PICTURE_LOADED), 0u);
    // A load without a sound name makes neither of these set-status calls.
    EXPECT_TRUE(traps_of(I_SETSTT, SS_SM).empty() && traps_of(0x8E, 0x3C).empty());
    // The slot is seeded with 0xDDDD so the check can tell a written id from an untouched one.
    set_data(DATA_SOUND_IDS + 16, 0xDDDD);
    load(0x215020, 4);
    EXPECT_EQ(data(DATA_LOAD_POINTER), GRAPHICS + 10000);
    // The second load appends after the first instead of rewriting at the buffer start.
    EXPECT_EQ(std::memcmp(g_ram + GRAPHICS, g_ram + GRAPHICS + 5000, 5000), 0) << "the same file twice";
    // Slot 4 is the long at +16, four bytes per slot.
    const u32 id = data(DATA_SOUND_IDS + 16);
    EXPECT_NE(id, 0xDDDDu);
    EXPECT_LT(id, 0x8000u) << "a sound-map id";
    load(0x215040, 5);
    // A file that cannot be loaded stores 0xFFFFFFFF in its slot rather than leaving it.
    EXPECT_EQ(data(DATA_SOUND_IDS + 20), 0xFFFFFFFFu) << "a sound file that cannot be loaded";
}

TEST_F(Loads, TheReadStopsAtTheEndOfTheGraphicsBuffer) {
    struct Case {
        u32 pointer, count;
    };
    // The count asked for is clamped to the room left: 100 bytes at END - 100, and 0 both at END
    // and past it, never a wrapped count.
    for (const Case& c : {Case{END - 100, 100}, Case{END, 0}, Case{END + 8, 0}}) {
        SCOPED_TRACE(c.count);
        set_data(DATA_LOAD_POINTER, c.pointer);
        load();
        // asked starts at 0xFFFFFFFF, so a run with no read call fails the check.
        u32 asked = 0xFFFFFFFF;
        for (const SeamTrap& t : traps())
            if (t.code == I_READ) asked = t.regs.d[1];
        EXPECT_EQ(asked, c.count) << "the bytes asked for";
        EXPECT_EQ(data(DATA_LOAD_POINTER), c.pointer + c.count);
        EXPECT_TRUE(guards_intact()) << "bytes behind the buffer";
    }
}

TEST_F(Loads, ReleaseTriesEveryLevelSlotThatIsNotZero) {
    // Only slots from index 4 on are released. The ids 1, 2 and 3 below them stay unreleased, and
    // any zero slot is skipped.
    const u32 ids[10] = {1, 2, 3, 0, 5, 0xFFFFFFFF, 0, 0, 0, 7};
    for (u32 i = 0; i < 10; i++) set_data(DATA_SOUND_IDS + static_cast<s32>(4 * i), ids[i]);
    call(0x101612, 0, 0x1D1D1D1D, {}, reglist("d0"));
    std::vector<u32> released;
    for (const SeamTrap& t : traps_of(I_SETSTT, SS_SM)) {
        EXPECT_EQ(t.regs.d[2] & 0xFFFF, 4u);
        EXPECT_EQ(t.regs.d[0] & 0xFFFF, audio_);
        released.push_back(t.regs.d[3] & 0xFFFF);
    }
    // The -1 slot is still released, as its low word 0xFFFF, because only zero is skipped.
    EXPECT_EQ(released, (std::vector<u32>{5, 0xFFFF, 7}));
    // Releasing leaves the stored ids as they were.
    for (u32 i = 0; i < 10; i++) EXPECT_EQ(data(DATA_SOUND_IDS + static_cast<s32>(4 * i)), ids[i]) << "kept";
}

TEST_F(Loads, MusicTracksStartAsCdDaStreams) {
    put_string(0x101904, "DATA/small");
    put_string(0x101914, "DATA/blob");
    struct Case {
        u32 entry, name, sectors, kind;
    };
    // Each entry opens its own file name and starts a stream of a fixed sector count. The kind it
    // sets is also returned in D0.
    for (const Case& c : {Case{0x1016EA, 0x101904, 0x3B51, 1}, Case{0x101734, 0x101914, 0x3059, 3}}) {
        SCOPED_TRACE(c.kind);
        // The status is made non-zero first, so the zero read afterwards proves the routine
        // cleared it.
        mem_write32(DATA_A6 + DATA_MUSIC_STATUS, 0x01010101);
        call(c.entry, 0, 0x1D1D1D1D, {}, reglist("d0"));
        EXPECT_EQ(D0, c.kind);
        EXPECT_EQ(data(DATA_MUSIC_KIND), c.kind);
        // Exactly two traps, the open and then the stream start, in that order.
        ASSERT_EQ(traps().size(), 2u);
        EXPECT_EQ(traps()[0].code, I_OPEN);
        EXPECT_EQ(traps()[0].regs.a[0], c.name);
        const u32 path = data(DATA_PATHS_CD);
        EXPECT_GE(path, 3u);
        const SeamTrap& play = traps()[1];
        EXPECT_EQ(play.code, I_SETSTT);
        EXPECT_EQ(play.regs.d[1] & 0xFFFF, SS_CDDA);
        // The stream start uses the path that the open stored in DATA_PATHS_CD, a number of at
        // least 3.
        EXPECT_EQ(play.regs.d[0] & 0xFFFF, path);
        EXPECT_EQ(play.regs.d[2], c.sectors);
        EXPECT_EQ(play.regs.a[0], DATA_A6 + DATA_MUSIC_STATUS);
        EXPECT_EQ(mem_read32(DATA_A6 + DATA_MUSIC_STATUS), 0u) << "both status words cleared before the start";
    }
}

// ---------------------------------------------------------------------------
// The notice screen
// ---------------------------------------------------------------------------

class Notice : public Routines {
protected:
    void SetUp() override {
        Routines::SetUp();
        // These far-call slots are logged, which lets the test read their calls back through
        // calls_of.
        for (s32 slot : {-9890, -9884, -10022}) log_far_call(slot);  // destroy, video close, shutdown
        // An active bracket with another path: the notice's writes are not
        // bracketed, so they keep the game's path.
        mem_write8(CONTEXT + CTX_FLAGS, 0x80);
        mem_write16(PATH_WORD, 0x1F);
    }
    // The pointer reads answer these button bits, one read each.
    void buttons(std::initializer_list<u32> presses) {
        // The first five answers serve the colour update and four display-control writes. Each
        // press after them answers one pointer read with D0 = 0x8000 | b at position (100, 100).
        for (int i = 0; i < 5; i++) answer(kernel());  // the colour update and four display-control writes
        for (u32 b : presses) answer(success([b] {
            D0 = 0x8000 | b;
            D1 = 100 << 16 | 100;
        }));
    }
};

TEST_F(Notice, ShowsPlaneAAloneAndQuitsWithEitherButton) {
    for (u32 button : {1u, 2u, 3u}) {
        SCOPED_TRACE(button);
        answers_clear();
        // Three reads with no button come before the one that ends the loop, hence four polls.
        buttons({0, 0, 0, button});
        double_log_clear();
        const BenchResult r = call(0x10177E, 0, 0);
        // The notice ends the process with status 0 instead of returning to the sentinel.
        EXPECT_NE(r.end, SENTINEL) << "the notice does not return";
        EXPECT_EQ(exit_status(), 0);
        // The colour update is the display library's: bracketed, it takes
        // the context's path.
        const std::vector<DcCall> blocks = fct_blocks();
        ASSERT_EQ(blocks.size(), 1u);
        // The colour block goes out on the context's path 0x1F, unlike the display-control writes.
        EXPECT_EQ(blocks[0].path, 0x1Fu);
        EXPECT_EQ(blocks[0].d3, fct_a_);
        EXPECT_EQ(blocks[0].d5, 129u);
        EXPECT_EQ(dc_writes(), (std::vector<DcCall>{
                                  {4, video_, fct_a_, 0x8A, DC_CONTRIBUTION_A | 63, 0},
                                  {4, video_, fct_b_, 0x87, DC_CONTRIBUTION_B, 0},
                                  {10, video_, lct_a_, BAND_LINE, 0, DC_DISPLAY_START | (DRAW & 0xFFFFFF)},
                                  {4, video_, fct_a_, 0x85, DC_PLANE_ORDER, 0},
                              }));
        EXPECT_EQ(traps_of(I_GETSTT, SS_PT).size(), 4u) << "polled until a button";
        std::vector<u32> kinds;
        for (const DoubleCall& c : double_calls()) kinds.push_back(c.kind);
        // The three far calls, destroy, video close and shutdown, are checked in the order they
        // are made.
        EXPECT_EQ(kinds, (std::vector<u32>{0x117C88, 0x1184DA, 0x11B900}));
        // The message screen: the planes cleared, the message centred on line 15.
        const u32 line = DRAW + 15 * PLANE_LINE, left = 192 - 8 * static_cast<u32>(MESSAGE.size());
        EXPECT_EQ(mem_read8(line + left - 1), 0u);
        EXPECT_EQ(mem_read8(line + left), MESSAGE_GLYPH);
        EXPECT_EQ(mem_read8(line + 15 * PLANE_LINE + 383 - left), MESSAGE_GLYPH);
        EXPECT_EQ(mem_read8(line + 384 - left), 0u);
        // The destroy gets the DisplayObject, and the shutdown gets status 0.
        EXPECT_EQ(calls_of(0x117C88)[0].a, OBJECT) << "the DisplayObject destroyed";
        EXPECT_EQ(calls_of(0x11B900)[0].a, 0u) << "the shutdown's status";
    }
}

}  // namespace
