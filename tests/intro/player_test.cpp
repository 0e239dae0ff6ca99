// The intro player's own routines one by one, on the unit fixture (the fake
// kernel records the display calls and grants typed memory): the fade-out,
// the real-time play set-up, the signal handler, the play records, the item
// directory and the plane memory blocks.
#include <string>
#include <vector>

#include "tests/intro/player_support.h"

namespace {

using namespace intro_player;

constexpr u32 VIDEO = 3, FILE_PATH = 5;
constexpr u32 FCT_A = 1, FCT_B = 2, LCT_A = 3, LCT_B = 4;
// The regions are kept apart: the two 28-byte ring records at LISTS and LISTS + 0x40 fit before
// ITEMS, pool A's 0xE000 bytes hold the 14,346 the set-up carves, and pool B's 0x20000 hold its
// 95,340.
constexpr u32 IDS = 0x140000;     // a PlaneTableIds record
constexpr u32 PCB = 0x140100;     // a PlayControlBlock with its channel lists
constexpr u32 LISTS = 0x140300;   // play lists
constexpr u32 ITEMS = 0x141000;   // a table of sectors per picture
constexpr u32 POOL_A = 0x142000, POOL_B = 0x150000;
constexpr u32 DIRECTORY = 0x170000;
constexpr u32 CURSOR = 0x17F000;  // a pool cursor

class IntroPlayer : public IntroFixture {
protected:
    void SetUp() override {
        IntroFixture::SetUp();
        // The record holds the four plane ids as longs at 0, 4, 8 and 12, in the order FCT A, FCT
        // B, LCT A, LCT B.
        mem_write32(IDS + 0, FCT_A);
        mem_write32(IDS + 4, FCT_B);
        mem_write32(IDS + 8, LCT_A);
        mem_write32(IDS + 12, LCT_B);
        set(INTRO_PLANE_IDS, IDS);
        set(INTRO_VIDEO_PATH, VIDEO);
        set(INTRO_PLAY_BLOCK, PCB);
        // The block's longs at +14 and +22 point at its own tables of 32 longs, one per channel,
        // which video_entry and data_entry index by 4 × channel.
        mem_write32(PCB + 14, PCB + 26);
        mem_write32(PCB + 22, PCB + 154);
    }
    // The player's statics sit at fixed offsets from A6; the INTRO_ constants are those offsets.
    static u32 at(s32 from_a6) { return mem_read32(A6 + from_a6); }
    static void set(s32 from_a6, u32 value) { mem_write32(A6 + from_a6, value); }
    // The statics afresh, with the record, the video path and the block.
    void fresh_statics() {
        // make_data_area clears every static, so the three the routines read are set again.
        make_data_area();
        set(INTRO_PLANE_IDS, IDS);
        set(INTRO_VIDEO_PATH, VIDEO);
        set(INTRO_PLAY_BLOCK, PCB);
    }
    void fresh_books() {
        books_.status_calls.clear();
        books_.requested.clear();
        books_.returned.clear();
        books_.memory_next = MEMORY;
        books_.memory_left = 0x40000;
    }
};

// ---------------------------------------------------------------------------
// The fade-out
// ---------------------------------------------------------------------------

// (phase, level, pictures shown, initial statics) -> the factors written
// over n calls, as (FCT, factor).
TEST_F(IntroPlayer, FadeOutStepsBothPlanesDown) {
    struct Case {
        const char* what;
        u32 phase, level, shown;
        u32 a_dark, b_dark, a_factor, b_factor;  // before the first call
        int calls;
        std::vector<std::pair<u16, u32>> writes;  // (FCT, factor & 63)
        int finished_at;                          // the call that sets the finished flag (from 1), 0 none
    };
    // Every write goes to one plane.
    auto steps = [](u16 fct, std::vector<u32> values) {
        std::vector<std::pair<u16, u32>> out;
        for (u32 v : values) out.push_back({fct, v});
        return out;
    };
    // Per step plane A is written before plane B; once the shorter list runs out, only the other
    // plane's writes follow.
    auto both = [](std::vector<u32> a, std::vector<u32> b) {
        std::vector<std::pair<u16, u32>> out;
        for (size_t i = 0; i < std::max(a.size(), b.size()); i++) {
            if (i < a.size()) out.push_back({FCT_A, a[i]});
            if (i < b.size()) out.push_back({FCT_B, b[i]});
        }
        return out;
    };
    // From 63 each step takes 6: 57, 51 ... 3, and the step below 0 writes 0, eleven writes in
    // all.
    const std::vector<u32> from63 = {57, 51, 45, 39, 33, 27, 21, 15, 9, 3, 0};
    const Case cases[] = {
        {"cross-fade at level 20", 3, 20, 5, 1, 1, 0, 0, 8, both({37, 31, 25, 19, 13, 7, 1, 0}, {14, 8, 2, 0}), 8},
        {"cross-fade at level 0: B dark at once", 3, 0, 5, 1, 1, 0, 0, 11, steps(FCT_A, from63), 11},
        {"plane B only (phase 4): A untouched, its flag kept", 4, 63, 5, 1, 0, 0, 0, 11, steps(FCT_B, from63), 11},
        {"plane B only (phase 5), A dark 0 from before: never finished", 5, 63, 5, 0, 0, 0, 0, 12,
         steps(FCT_B, from63), 0},
        {"plane A only (phase 2) with a picture", 2, 0, 1, 1, 1, 0, 0, 11, steps(FCT_A, from63), 11},
        {"plane A only before any picture: nothing set up", 2, 0, 0, 1, 1, 0, 0, 1, {}, 1},
        {"a phase outside 2-5: the factors as they were (A 4: one step)", 7, 0, 0, 0, 1, 4, 0, 1,
         steps(FCT_A, {0}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_statics();
        fresh_books();
        // A non-zero audio word lets the check below show that the fade-out's set-up cleared it.
        mem_write16(PCB + 12, 0x8000);
        set(INTRO_PHASE, c.phase);
        set(INTRO_PICTURES_SHOWN, c.shown);
        set(INTRO_A_DARK, c.a_dark);
        set(INTRO_B_DARK, c.b_dark);
        set(INTRO_A_FACTOR, c.a_factor);
        set(INTRO_B_FACTOR, c.b_factor);
        int finished_at = 0;
        // Each call is one step; finished_at records the first call after which the finished flag
        // is set.
        for (int i = 1; i <= c.calls; i++) {
            call(0xE0AE0, c.level, 0x1234, {}, reglist("d0"));
            if (!finished_at && at(INTRO_FINISHED)) finished_at = i;
        }
        std::vector<std::pair<u16, u32>> writes;
        for (auto [fct, instruction] : factor_writes(books_)) {
            // The top byte names the plane (0xDB for FCT A, 0xDC for FCT B); only the low 6 bits
            // are compared as the factor.
            EXPECT_EQ(instruction >> 24, fct == FCT_A ? 0xDBu : 0xDCu);
            writes.push_back({fct, instruction & 63});
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(finished_at, c.finished_at);
        EXPECT_EQ(mem_read16(PCB + 12), 0u) << "the audio muted at the set-up";
        // After the first call the set-up flag is back at 0, so later calls do not set the planes
        // up again.
        EXPECT_EQ(at(INTRO_FADE_SETUP), 0u) << "set up once";
    }
}

// ---------------------------------------------------------------------------
// The real-time play set-up
// ---------------------------------------------------------------------------

class IntroPlaySetUp : public IntroPlayer {
protected:
    // The set-up's first record: the directory arrives in its list.
    void directory_arrives(const DirectoryImage& d) {
        // Every sleep writes the directory into the buffer whose address is at offset 10 of the
        // directory list; rewriting it is harmless.
        books_.on_sleep = [d](size_t, u32) { d.put(mem_read32(mem_read32(A6 + INTRO_DIRECTORY_LIST) + 10)); };
    }
    u32 set_up(u32 block, u32 cursor_a, u32 cursor_b) {
        // The file path, a block (0 makes one), the two pool cursors and 0; D0 is 0 on success and
        // 0xFFFFFFFF on failure.
        call(0xE0C0E, FILE_PATH, block, {cursor_a, cursor_b, 0});
        return D0;
    }
    // The block's channel tables, video at +14 and data at +22, each hold one list address per
    // channel.
    static u32 video_entry(u32 channel) { return mem_read32(mem_read32(at(INTRO_PLAY_BLOCK) + 14) + 4 * channel); }
    static u32 data_entry(u32 channel) { return mem_read32(mem_read32(at(INTRO_PLAY_BLOCK) + 22) + 4 * channel); }
    // Function 2 calls are the FCT block writes of the colour instructions.
    std::vector<DisplayCall> block_writes() const {
        std::vector<DisplayCall> out;
        for (const DisplayCall& c : display_calls(books_))
            if (c.function == 2) out.push_back(c);
        return out;
    }
};

TEST_F(IntroPlaySetUp, FromPoolsTheRecordsLieToTheByteAndThePlayIsReady) {
    directory_arrives(play_directory(64, {2, 3, 1}, 3));
    set(INTRO_PICTURE_LINE, 40);
    // With both pools given, nothing is requested from the kernel.
    ASSERT_EQ(set_up(0, POOL_A, POOL_B), 0u);
    EXPECT_TRUE(books_.requested.empty());
    // The block and both ring lists from pool A, the two lists from pool B:
    // 346 + 2 x (28 + 6,972) and 28 + 92,960 + 28 + 2,324 bytes.
    const u32 pcb = at(INTRO_PLAY_BLOCK);
    EXPECT_EQ(pcb, POOL_A);
    // Ring list 2 is found through ring list 1's link at +6, and its own link leads back to ring
    // list 1.
    const u32 ring1 = at(INTRO_RING_LIST), ring2 = mem_read32(ring1 + 6);
    EXPECT_EQ(ring1, POOL_A + 346);
    // 7000 is a 28-byte header plus 6,972 = 3 × 2,324 bytes; pool A ends at 346 + 2 × 7000 =
    // 14,346.
    EXPECT_EQ(ring2, POOL_A + 346 + 7000);
    EXPECT_EQ(ring2 + 7000 - POOL_A, 14346u);
    EXPECT_EQ(mem_read32(ring2 + 6), ring1) << "a ring";
    // Item 3 is {2, 3, 1}: ring list 1 takes picture 1's 2 sectors and ring list 2 picture 2's 3.
    EXPECT_EQ(mem_read32(ring1 + 14), 2u) << "sized from item 3";
    EXPECT_EQ(mem_read32(ring2 + 14), 3u);
    EXPECT_EQ(mem_read16(ring1 + 4), 302u);
    EXPECT_EQ(video_entry(15), ring1);
    const u32 first = at(INTRO_FIRST_LIST), dir = at(INTRO_DIRECTORY_LIST);
    EXPECT_EQ(first, POOL_B);
    // The first list's 28-byte header and 92,960 = 40 × 2,324 bytes of buffer come before the
    // directory list.
    EXPECT_EQ(dir, POOL_B + 28 + 92960);
    EXPECT_EQ(mem_read32(dir + 10) + 2324 - POOL_B, 95340u);
    EXPECT_EQ(video_entry(16), first);
    EXPECT_EQ(data_entry(16), dir);
    EXPECT_EQ(mem_read32(first + 14), 40u);
    EXPECT_EQ(mem_read32(dir + 14), 1u);
    // The block: channels 0, 15, 16, audio of 15, signal 300, one record.
    EXPECT_EQ(mem_read32(pcb + 8), 0x18001u);
    EXPECT_EQ(mem_read16(pcb + 12), 0x8000u);
    EXPECT_EQ(mem_read16(pcb + 2), 300u);
    EXPECT_EQ(mem_read32(pcb + 4), 1u);
    // The first picture through plane B, the statics.
    EXPECT_EQ(cell_writes(books_),
              (std::vector<CellWrite>{{LCT_B, 40, 0, 0x40000000 | (mem_read32(first + 10) & 0xFFFFFF)}}));
    EXPECT_EQ(at(INTRO_FIRST_SHOWN), 1u);
    EXPECT_EQ(at(INTRO_PICTURE_COUNT), 3u);
    // The sector table's first long is picture 1's 2 sectors.
    EXPECT_EQ(mem_read32(at(INTRO_SECTOR_TABLE)), 2u);
    // The first record played from the file's start with the signals held.
    using namespace intro_standins;
    std::vector<u32> routines;
    for (const Call& c : calls()) routines.push_back(c.routine);
    // The path is already open, so there is no open: one lseek, one play and the one untimed sleep
    // that takes the directory.
    EXPECT_EQ(routines, (std::vector<u32>{LSEEK, SS_PLAY}));
    EXPECT_EQ(books_.sleeps, std::vector<u32>{0});
}

TEST_F(IntroPlaySetUp, WithoutPoolsEveryRecordIsItsOwnAllocation) {
    directory_arrives(play_directory(64, {2, 3}, 2));
    ASSERT_EQ(set_up(0, 0, 0), 0u);
    // Order: the block (0x80), the first list and its buffer, the directory list and its buffer
    // (0x81), then each ring list and its buffer (0x80).
    const std::vector<std::pair<u32, u32>> requested = {
        {346, 0x80}, {28, 0x81}, {92960, 0x81}, {28, 0x81}, {2324, 0x81},
        {28, 0x80},  {6972, 0x80}, {28, 0x80}, {6972, 0x80}};
    ASSERT_EQ(books_.requested.size(), requested.size());
    for (size_t i = 0; i < requested.size(); i++) {
        // Each request is the size plus a 4-byte size long, rounded up to 16: 346 + 4 = 350
        // becomes 352.
        EXPECT_EQ(books_.requested[i].first, (requested[i].first + 19) & ~15u) << i;
        EXPECT_EQ(books_.requested[i].second, requested[i].second) << i;
    }
}

TEST_F(IntroPlaySetUp, AGivenBlockKeepsItsOwnAndGainsARecord) {
    directory_arrives(play_directory(64, {2, 3}, 2));
    for (u32 i = 0; i < 346; i++) mem_write8(PCB + i, 0);
    // A given block with 5 records and channel 1 gains one record (6) and the set-up's channel
    // bits (0x18003); its audio and signal words are overwritten.
    mem_write32(PCB + 4, 5);
    mem_write32(PCB + 8, 0x2);
    mem_write32(PCB + 14, PCB + 26);
    mem_write32(PCB + 22, PCB + 154);
    ASSERT_EQ(set_up(PCB, POOL_A, POOL_B), 0u);
    EXPECT_EQ(at(INTRO_PLAY_BLOCK), PCB);
    EXPECT_EQ(mem_read32(PCB + 4), 6u);
    EXPECT_EQ(mem_read32(PCB + 8), 0x18003u);
    EXPECT_EQ(mem_read16(PCB + 12), 0x8000u);
    EXPECT_EQ(mem_read16(PCB + 2), 300u);
    EXPECT_EQ(at(INTRO_RING_LIST), POOL_A) << "no block carved: the ring lists first";
}

// Item 1's n colour instructions: the first 64 to FCT indexes 21-84, the
// rest from index 86.
TEST_F(IntroPlaySetUp, TheColourInstructionsGoToTheFctInTwoBlocks) {
    struct Case {
        u32 n;
        u32 second_count;  // low word of D5
    };
    // 64 instructions leave a second count of 0 and 70 leave 6; 60 gives 60 − 64 = −4, whose low
    // word is 0xFFFC, and the second write is still made.
    for (const Case& c : {Case{64, 0}, Case{70, 6}, Case{60, 0xFFFC}}) {
        SCOPED_TRACE(c.n);
        fresh_statics();
        fresh_books();
        directory_arrives(play_directory(c.n, {2, 3}, 2));
        ASSERT_EQ(set_up(0, POOL_A, POOL_B), 0u);
        const std::vector<DisplayCall> writes = block_writes();
        ASSERT_EQ(writes.size(), 2u);
        const u32 item2 = writes[0].a0;
        EXPECT_EQ(writes[0].d3, FCT_A);
        EXPECT_EQ(writes[0].d4, 21u);
        EXPECT_EQ(writes[0].d5, 64u);
        EXPECT_EQ(mem_read32(item2), 0x80000000u);
        EXPECT_EQ(writes[1].d4, 86u);
        EXPECT_EQ(writes[1].d5, c.second_count);
        // The second write starts 64 longs (256 bytes) after the first instruction.
        EXPECT_EQ(writes[1].a0, item2 + 256);
    }
}

TEST_F(IntroPlaySetUp, FailuresStopAtOnceAndUndoNothing) {
    // Item 4 missing: the statics up to item 3 set, the ring not made.
    directory_arrives(play_directory(64, {2, 3}, 2, false));
    set(INTRO_RING_LIST, 0x1111);
    set(INTRO_PICTURE_COUNT, 0x2222);
    // The set-up returns 0xFFFFFFFF as soon as item 4 is missing; the statics it had already
    // written stay set.
    EXPECT_EQ(set_up(0, POOL_A, POOL_B), 0xFFFFFFFFu);
    EXPECT_NE(at(INTRO_PLAY_BLOCK), PCB);
    EXPECT_NE(at(INTRO_DIRECTORY_LIST), 0u);
    EXPECT_NE(at(INTRO_FIRST_LIST), 0u);
    EXPECT_NE(at(INTRO_SECTOR_TABLE), 0u);
    EXPECT_EQ(at(INTRO_FIRST_SHOWN), 1u);
    EXPECT_EQ(at(INTRO_RING_LIST), 0x1111u);
    EXPECT_EQ(at(INTRO_PICTURE_COUNT), 0x2222u);
    EXPECT_TRUE(block_writes().empty());

    // Ring list 2's buffer refused (its record is the last that fits): ring
    // list 1 is entry 15 and the current list.
    fresh_statics();
    fresh_books();
    directory_arrives(play_directory(64, {2, 3}, 2));
    // Eight requests fit exactly: 0x160 for the 346-byte block, 0x20 per 28-byte record, 0x16B30,
    // 0x920 and 0x1B40 for the 92,960-, 2,324- and 6,972-byte buffers; the ninth is refused.
    books_.memory_left = 0x160 + 0x20 + 0x16B30 + 0x20 + 0x920 + 0x20 + 0x1B40 + 0x20;
    EXPECT_EQ(set_up(0, 0, 0), 0xFFFFFFFFu);
    // The refused request is recorded as well, making nine.
    EXPECT_EQ(books_.requested.size(), 9u);
    const u32 ring1 = at(INTRO_RING_LIST);
    EXPECT_EQ(video_entry(15), ring1);
    // Ring list 1's link is still 0, because ring list 2 was never made.
    EXPECT_EQ(mem_read32(ring1 + 6), 0u);
}

// Mended: a size from item 3 above the buffer's 3 sectors becomes 3.
TEST_F(IntroPlaySetUp, ARingListsSizeIsClampedToItsBuffer) {
    // Both sizes exceed the 3-sector buffer; 0xFFFFFFFF is compared unsigned and is clamped too.
    directory_arrives(play_directory(64, {5, 0xFFFFFFFF}, 2));
    ASSERT_EQ(set_up(0, POOL_A, POOL_B), 0u);
    const u32 ring1 = at(INTRO_RING_LIST);
    EXPECT_EQ(mem_read32(ring1 + 14), 3u);
    EXPECT_EQ(mem_read32(mem_read32(ring1 + 6) + 14), 3u);
}

// ---------------------------------------------------------------------------
// The signal handler
// ---------------------------------------------------------------------------

class IntroHandler : public IntroPlayer {
protected:
    // The signal number is passed in and D0 returned.
    u32 signal(u32 number) {
        call(0xE0EAC, number, 0x1234, {}, reglist("d0"));
        return D0;
    }
    // Two ring lists (3-sector buffers) in a ring, the table of sectors.
    void ring(const std::vector<u32>& sectors) {
        // Two 28-byte records 0x40 apart, each linked at +6 to the other, with buffers at 0x300000
        // and 0x302000 and the first two pictures' sizes.
        for (u32 i = 0; i < 2; i++) {
            const u32 list = LISTS + 0x40 * i;
            for (u32 b = 0; b < 28; b++) mem_write8(list + b, 0);
            mem_write32(list + 6, LISTS + 0x40 * (1 - i));
            mem_write32(list + 10, 0x300000 + 0x2000 * i);
            mem_write32(list + 14, sectors[i]);
        }
        for (u32 i = 0; i < sectors.size(); i++) mem_write32(ITEMS + 4 * i, sectors[i]);
        set(INTRO_RING_LIST, LISTS);
        set(INTRO_SECTOR_TABLE, ITEMS);
        set(INTRO_PICTURE_COUNT, static_cast<u32>(sectors.size()));
        set(INTRO_PICTURES_SHOWN, 0);
    }
};

TEST_F(IntroHandler, PlaySignalMarksTheEndAndErrors) {
    struct Case {
        const char* what;
        u32 signal;
        u8 status, submode;
        // count is the block's record count at +4; status and submode form the status word at PCB,
        // status in the high byte.
        u32 count, phase, abort;
        u16 signal_word;
        u32 phase_after, end, finished;
        u16 status_word_after, signal_word_after;
    };
    // The 0x060A case clears the status word and puts 300 back in the signal word; 0x1012C has 300
    // in its low word yet is ignored, so the whole long is compared.
    const Case cases[] = {
        {"end of record, 2 left: no end", 300, 0x00, 0x01, 2, 2, 0, 300, 2, 0, 0, 0x0001, 300},
        {"end of record, none left: the end", 300, 0x01, 0x01, 0, 2, 0, 300, 5, 1, 0, 0x0101, 300},
        {"end of record and of file, 2 left", 300, 0x00, 0x81, 2, 3, 0, 300, 5, 1, 0, 0x0081, 300},
        {"the set-up's first record (phase 1): nothing", 300, 0x01, 0x01, 0, 1, 0, 300, 1, 0, 0, 0x0101, 300},
        {"an abort: the phase kept", 300, 0x01, 0x81, 0, 2, 1, 300, 2, 1, 0, 0x0181, 300},
        {"an overrun (244): end and finished", 300, 0x81, 0x02, 1, 2, 0, 244, 2, 1, 1, 0x8102, 244},
        {"0x060A: made ready again, finished alone", 300, 0x81, 0x02, 1, 2, 0, 0x060A, 2, 0, 1, 0x0000, 300},
        {"finished without error, no end bits (mended)", 300, 0x01, 0x02, 3, 2, 0, 300, 5, 1, 0, 0x0102, 300},
        {"the same in phase 1: nothing", 300, 0x01, 0x02, 3, 1, 0, 300, 1, 0, 0, 0x0102, 300},
        {"above 0xFFFF: ignored", 0x1012C, 0x01, 0x81, 0, 2, 0, 300, 2, 0, 0, 0x0181, 300},
        {"another number: ignored", 301, 0x01, 0x81, 0, 2, 0, 300, 2, 0, 0, 0x0181, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_statics();
        mem_write8(PCB, c.status);
        mem_write8(PCB + 1, c.submode);
        mem_write16(PCB + 2, c.signal_word);
        mem_write32(PCB + 4, c.count);
        set(INTRO_PHASE, c.phase);
        set(INTRO_ABORT, c.abort);
        signal(c.signal);
        EXPECT_EQ(at(INTRO_PHASE), c.phase_after);
        EXPECT_EQ(at(INTRO_PLAY_END), c.end);
        EXPECT_EQ(at(INTRO_FINISHED), c.finished);
        EXPECT_EQ(mem_read16(PCB), c.status_word_after);
        EXPECT_EQ(mem_read16(PCB + 2), c.signal_word_after);
    }
}

// Six pictures: each 302 shows the current list through plane A's LCT,
// re-arms it with the size of the picture it receives next and moves on.
TEST_F(IntroHandler, RingSignalShowsEachPictureAndResizesTheList) {
    // After signal n the list just shown is re-armed with picture n + 3's size: 3, 1, 2, 3; with
    // no picture left, signals 5 and 6 keep the 2 and 3 already there.
    ring({1, 2, 3, 1, 2, 3});
    set(INTRO_PICTURE_LINE, 40);
    std::vector<u32> sizes;
    for (u32 n = 0; n < 6; n++) {
        const u32 list = at(INTRO_RING_LIST);
        // A filled mark and a byte count (4,648 = 2 × 2,324) that the handler must clear.
        mem_write8(list, 1);
        mem_write32(list + 24, 4648);
        signal(302);
        EXPECT_EQ(mem_read8(list), 0u);
        EXPECT_EQ(mem_read32(list + 24), 0u);
        EXPECT_EQ(at(INTRO_RING_LIST), mem_read32(list + 6));
        sizes.push_back(mem_read32(list + 14));
    }
    EXPECT_EQ(sizes, (std::vector<u32>{3, 1, 2, 3, 2, 3})) << "pictures 2-5, then kept";
    EXPECT_EQ(at(INTRO_PICTURES_SHOWN), 6u);
    const std::vector<CellWrite> shown = cell_writes(books_);
    ASSERT_EQ(shown.size(), 6u);
    for (u32 n = 0; n < 6; n++)
        EXPECT_EQ(shown[n], (CellWrite{LCT_A, 40, 0, 0x40300000u + 0x2000 * (n % 2)})) << n;
    EXPECT_EQ(factor_writes(books_), (std::vector<std::pair<u16, u32>>{{FCT_A, 0xDB00003F}})) << "the first only";
}

// Mended: a size above 3 sectors from item 3 is clamped.
TEST_F(IntroHandler, RingSignalClampsASizeAboveTheBuffer) {
    // The first 302 re-arms ring list 1 with picture 3's 7 sectors and the second ring list 2 with
    // 0xFFFFFFFF; both become 3.
    ring({1, 2, 7, 0xFFFFFFFF});
    signal(302);
    signal(302);
    EXPECT_EQ(mem_read32(LISTS + 14), 3u);
    EXPECT_EQ(mem_read32(LISTS + 0x40 + 14), 3u);
}

TEST_F(IntroHandler, PointerSignalAbortsOnAButtonElseArmsItselfAgain) {
    // 0x8002 has bit 1 set and counts as a button; 0x8000 has neither of the two low bits.
    for (u32 buttons : {0x8002u, 0x8000u}) {
        SCOPED_TRACE(buttons);
        fresh_statics();
        books_.status_calls.clear();
        books_.buttons = buttons;
        books_.pointer = 100 << 16 | 50;
        signal(400);
        const bool button = buttons & 3;
        EXPECT_EQ(at(INTRO_ABORT), button ? 1u : 0u);
        // With a button only the 0x8D/0x59 read is made; without one, an 0x8E/0x59 call arms
        // signal 400 again.
        ASSERT_EQ(books_.status_calls.size(), button ? 1u : 2u);
        EXPECT_EQ(books_.status_calls[0].code, 0x8D);
        EXPECT_EQ(books_.status_calls[0].status, 0x59);
        if (!button) {
            const auto& armed = books_.status_calls[1];
            EXPECT_EQ(armed.code, 0x8E);
            EXPECT_EQ(armed.status, 0x59);
            EXPECT_EQ(armed.d2, 1u);
            EXPECT_EQ(armed.d3, 400u);
        }
    }
}

// ---------------------------------------------------------------------------
// Play records
// ---------------------------------------------------------------------------

TEST_F(IntroPlayer, RecordsTakenAtACursorMoveItOn) {
    // 0xEE marks bytes the routines must leave alone.
    for (u32 i = 0; i < 0x2000; i++) mem_write8(POOL_A + i, 0xEE);
    mem_write32(CURSOR, POOL_A);
    // A block record: signal 0x1012C keeps only its low word 300, and the audio long 0x12348000
    // only its low word 0x8000; the cursor moves on by 346.
    call(0xE12D0, 0x1012C, 7, {0x18001, 0x12348000, 0x80, CURSOR});
    EXPECT_EQ(D0, POOL_A);
    EXPECT_EQ(mem_read32(CURSOR), POOL_A + 346);
    EXPECT_EQ(mem_read16(POOL_A), 0u);
    EXPECT_EQ(mem_read16(POOL_A + 2), 300u) << "the signal's low 16 bits";
    EXPECT_EQ(mem_read32(POOL_A + 4), 7u);
    EXPECT_EQ(mem_read32(POOL_A + 8), 0x18001u);
    EXPECT_EQ(mem_read16(POOL_A + 12), 0x8000u);
    EXPECT_EQ(mem_read32(POOL_A + 14), POOL_A + 26);
    EXPECT_EQ(mem_read32(POOL_A + 18), POOL_A + 282);
    EXPECT_EQ(mem_read32(POOL_A + 22), POOL_A + 154);
    // The three channel tables, bytes 26 to 345, are zeroed.
    for (u32 i = 26; i < 346; i++) EXPECT_EQ(mem_read8(POOL_A + i), 0u) << i;
    EXPECT_EQ(mem_read8(POOL_A + 346), 0xEEu);

    const u32 x = POOL_A + 346;
    // A list record with signal 302, 3 sectors and 0x55 at +18: the buffer follows the 28-byte
    // header, and the cursor moves 28 + 3 × 2,324 = 7,000.
    call(0xE1386, 302, 3, {0x55, 0x80, CURSOR});
    EXPECT_EQ(D0, x);
    EXPECT_EQ(mem_read32(x + 10), x + 28);
    EXPECT_EQ(mem_read32(CURSOR), x + 7000);
    EXPECT_EQ(mem_read8(x), 0u);
    EXPECT_EQ(mem_read8(x + 1), 0xEEu) << "not written";
    EXPECT_EQ(mem_read16(x + 4), 302u);
    EXPECT_EQ(mem_read32(x + 6), 0u);
    EXPECT_EQ(mem_read32(x + 14), 3u);
    EXPECT_EQ(mem_read32(x + 18), 0x55u);
    EXPECT_EQ(mem_read16(x + 22), 0xEEEEu) << "not written";
    EXPECT_EQ(mem_read32(x + 24), 0u);

    // Size 0 gives no buffer, and the cursor moves only by the 28-byte header.
    call(0xE1386, 0, 0, {0, 0x80, CURSOR});
    EXPECT_EQ(mem_read32(D0 + 10), 0u) << "no buffer";
    EXPECT_EQ(mem_read32(D0 + 14), 0u);
    EXPECT_EQ(mem_read32(CURSOR), x + 7000 + 28);
}

TEST_F(IntroPlayer, RecordsWithoutACursorAreAllocations) {
    mem_write32(CURSOR, 0);
    // A zero cursor means allocation: the record first, then its buffer of (6,972 + 4) rounded up
    // to 16.
    call(0xE1386, 302, 3, {0, 0x80, CURSOR});
    ASSERT_EQ(books_.requested.size(), 2u);
    EXPECT_EQ(books_.requested[1], (std::pair<u32, u32>{(6972 + 19) & ~15u, 0x80}));
    // Returned addresses lie 4 bytes past each block's size long; the record's block is 32 bytes,
    // so the buffer sits at MEMORY + 0x20 + 4.
    EXPECT_EQ(D0, MEMORY + 4);
    EXPECT_EQ(mem_read32(D0 + 10), MEMORY + 0x20 + 4) << "the buffer a block of its own";
    EXPECT_EQ(mem_read32(CURSOR), 0u);

    // The buffer refused: 0, the record stays taken.
    fresh_books();
    // 0x30 bytes hold the 32-byte record but not the buffer: D0 is 0 and the record is not given
    // back.
    books_.memory_left = 0x30;
    call(0xE1386, 302, 3, {0, 0x80, CURSOR});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(books_.requested.size(), 2u);
    EXPECT_TRUE(books_.returned.empty());
    fresh_books();
    books_.memory_left = 0;
    call(0xE12D0, 300, 1, {0x18001, 0x8000, 0x80, CURSOR});
    EXPECT_EQ(D0, 0u);
}

// ---------------------------------------------------------------------------
// The item directory
// ---------------------------------------------------------------------------

class IntroDirectory : public IntroPlayer {
protected:
    // lookup returns the item's address or 0; value returns the entry's 16-bit value,
    // sign-extended.
    u32 lookup(u32 key) {
        call(0xE043A, DIRECTORY, key);
        return D0;
    }
    u32 value(u32 key) {
        call(0xE04C6, DIRECTORY, key);
        return D0;
    }
};

TEST_F(IntroDirectory, NamesAreFoundByTheirStrcmpOrder) {
    const std::vector<u32> items = play_directory(64, {2, 3}, 2).put(DIRECTORY);
    // Entries count, head, sectors, tail; the names head, tail, sectors, count.
    const u32 entry_of[] = {1, 3, 2, 0};
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(lookup(INTRO_ITEM_NAMES[i]), DIRECTORY + items[entry_of[i]]) << i;
    put(CURSOR, "other");
    EXPECT_EQ(lookup(CURSOR), 0u);
    // "heads" shares a prefix with "head" and still is not found.
    put(CURSOR, "heads");
    EXPECT_EQ(lookup(CURSOR), 0u);
}

TEST_F(IntroDirectory, RelocationsApplyOnce) {
    DirectoryImage d = play_directory(64, {2, 3}, 2);
    d.entries[0].item = {2, 0x10, 0x20};  // count: a long and two offsets
    d.relocated = {0, 0};
    std::vector<u32> items = d.put(DIRECTORY);
    // The relocations are written at 16 + 40 and 16 + 44, after the four entries, once put has
    // returned the item offsets they point at.
    mem_write32(DIRECTORY + 16 + 40, items[0] + 4);
    mem_write32(DIRECTORY + 16 + 44, items[0] + 8);
    EXPECT_EQ(lookup(INTRO_ITEM_NAMES[3]), DIRECTORY + items[0]);
    // The first lookup zeroes the relocation count, so the second lookup does not add the base
    // again.
    EXPECT_EQ(mem_read32(DIRECTORY + 8), 0u);
    EXPECT_EQ(lookup(INTRO_ITEM_NAMES[0]), DIRECTORY + items[1]);
    EXPECT_EQ(mem_read32(DIRECTORY + items[0] + 4), DIRECTORY + 0x10) << "once";
    EXPECT_EQ(mem_read32(DIRECTORY + items[0] + 8), DIRECTORY + 0x20);

    // A wrong magic: 0 and nothing relocated.
    d.magic = 0xBABEFACF;
    items = d.put(DIRECTORY);
    mem_write32(DIRECTORY + 16 + 40, items[0] + 4);
    mem_write32(DIRECTORY + 16 + 44, items[0] + 8);
    EXPECT_EQ(lookup(INTRO_ITEM_NAMES[3]), 0u);
    EXPECT_EQ(mem_read32(DIRECTORY + 8), 2u);
    EXPECT_EQ(mem_read32(DIRECTORY + items[0] + 4), 0x10u);
    EXPECT_EQ(value(INTRO_ITEM_NAMES[3]), 0u);
}

// The search of number keys: its steps halve from (n / 2) / 2 down to 1,
// and after three steps of 1 the next probe is the last: every key of up
// to 13 entries is found, entry 0 of 14 is not (the module's search).
TEST_F(IntroDirectory, NumberSearchFindsUpTo13EntriesAndMissesEntry0Of14) {
    for (u32 n = 1; n <= 14; n++) {
        DirectoryImage d;
        d.names = false;
        // Keys run from −30 upward by 10: as unsigned values they are not ascending, yet they are
        // found, so the search compares them signed.
        for (u32 i = 0; i < n; i++) d.entries.push_back({"", 10 * i - 30, {i}, static_cast<u16>(0xFFF0 + i)});
        const std::vector<u32> items = d.put(DIRECTORY);
        for (u32 i = 0; i < n; i++) {
            const bool missed = n == 14 && i == 0;
            EXPECT_EQ(lookup(10 * i - 30), missed ? 0 : DIRECTORY + items[i]) << n << " entries, key " << i;
        }
        // Key 5 falls between entries and is never found.
        EXPECT_EQ(lookup(5), 0u);
    }
    DirectoryImage d;
    d.names = false;
    d.entries = {{"", 1, {}, 0xFFFE}, {"", 2, {}, 5}, {"", 3, {}, 0x7FFF}};
    d.put(DIRECTORY);
    // 0xFFFE sign-extends to −2.
    EXPECT_EQ(value(1), 0xFFFFFFFEu) << "sign-extended";
    EXPECT_EQ(value(3), 0x7FFFu);
    EXPECT_EQ(value(4), 0u);
}

// ---------------------------------------------------------------------------
// Plane memory blocks
// ---------------------------------------------------------------------------

TEST_F(IntroPlayer, BlocksCarryTheirSizeAndGoBackWithIt) {
    // Each block is the asked size plus the 4-byte size long, rounded up to 16: 0 becomes 16, 12
    // becomes 16, 13 becomes 32.
    const std::pair<u32, u32> sizes[] = {{0, 16}, {12, 16}, {13, 32}, {0x3810, 0x3820}, {0x17470, 0x17480}};
    for (auto [asked, block] : sizes) {
        SCOPED_TRACE(asked);
        fresh_books();
        call(0xE1440, asked, 0x81);
        const u32 memory = D0;
        ASSERT_EQ(books_.requested, (std::vector<std::pair<u32, u32>>{{block, 0x81}}));
        EXPECT_EQ(memory, MEMORY + 4);
        EXPECT_EQ(mem_read32(MEMORY), block);
        // Release reads the size from the long before the address and gives back that many bytes
        // from there.
        call(0xE1490, memory, 0x1234, {}, reglist("d0"));
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(books_.returned, (std::vector<std::pair<u32, u32>>{{block, MEMORY}}));
    }
    fresh_books();
    books_.memory_left = 0;
    call(0xE1440, 0x3810, 0x80);
    EXPECT_EQ(D0, 0u);
    // A refused allocation returns 0 and leaves 207 in errno.
    EXPECT_EQ(at(INTRO_ERRNO), 207u);
}

TEST_F(IntroPlayer, ReleaseGivesBackWhatTheParentDidNotSupply) {
    struct Case {
        u32 p8, p9;
        std::vector<u32> returned;
    };
    // Size longs in front of the pools, as an allocation would leave them.
    mem_write32(POOL_A - 4, 0x3820);
    mem_write32(POOL_B - 4, 0x17480);
    const Case cases[] = {
        {0, 0, {POOL_B - 4, POOL_A - 4}}, {0, 1, {POOL_A - 4}}, {1, 0, {POOL_B - 4}}, {1, 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p8 << " " << c.p9);
        fresh_books();
        // Non-zero p8 or p9 means the parent supplied that plane's block, so it is not given back;
        // the others go back, plane B before plane A.
        call(0xE103C, 0x6, c.p8, {c.p9, POOL_A, POOL_B});
        std::vector<u32> returned;
        for (auto [size, address] : books_.returned) returned.push_back(address);
        EXPECT_EQ(returned, c.returned);
    }
}

}  // namespace
