// The private heap as translated code: best fit, splitting, joining,
// refusals and shrinking over the 1024 bytes the game gives it.
#include "tests/toolkit/signal_play_fixture.h"

namespace {

// Entry points of the heap's set-up, allocate, release and shrink routines; each is reached
// through the fixture's call with two arguments, and its result is read from D0.
constexpr u32 SET_UP = 0x1160B0, ALLOCATE = 0x1160F0, RELEASE = 0x1161A4, SHRINK = 0x11622A;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u32 AREA = 0x200000 + DATA_A6_BIAS + DATA_PRIVATE_HEAP_AREA;  // the fixture's A6
constexpr u32 VARIABLE = MODEL + 0x1FC;  // the caller's pointer variable
// Bit 31 of a block's header word marks it in use, and the rest is the block's size in bytes with
// its own 4-byte header included, so a caller's pointer is the header's address plus 4.
constexpr u32 IN_USE = 0x80000000;

class PrivateHeap : public SignalPlayFixture {
protected:
    using Block = HeapBlock;
    void SetUp() override {
        SignalPlayFixture::SetUp();
        // Every test starts from a fresh heap over the whole area; D0 after this call is the base
        // of any heap set up before, 0 when there was none.
        call(SET_UP, AREA, PRIVATE_HEAP_AREA_SIZE);
    }
    // Writes the blocks from the area's start (their sizes must fill it).
    static void layout(const std::vector<Block>& blocks) {
        u32 at = AREA;
        for (const Block& b : blocks) {
            mem_write32(at, b.size | (b.used ? IN_USE : 0));
            at += b.size;
        }
        ASSERT_EQ(at, AREA + PRIVATE_HEAP_AREA_SIZE);
    }
    static std::vector<Block> blocks() { return heap_blocks(); }
    // Allocates; D0, and the pointer stored (0 when none).
    u32 allocate(u32 size) {
        // Cleared first, so that a refused request, which the tests expect to leave the variable
        // at 0, cannot pass on an earlier pointer.
        mem_write32(VARIABLE, 0);
        call(ALLOCATE, VARIABLE, size);
        return D0;
    }
    static u32 pointer() { return mem_read32(VARIABLE); }
    u32 release(u32 p) {
        call(RELEASE, p, 0);
        return D0;
    }
    u32 shrink(u32 p, u32 size) {
        call(SHRINK, p, size);
        return D0;
    }
};

TEST_F(PrivateHeap, SetUpGivesOneFreeBlockAndThePreviousBase) {
    EXPECT_EQ(D0, 0u) << "no heap before";
    EXPECT_EQ(blocks(), (std::vector<Block>{{1024, false}}));
    // Bit 31 of the size is masked off before it is stored, and D0 now gives back the base of the
    // heap set up in SetUp.
    call(SET_UP, AREA, 0x80000000 | PRIVATE_HEAP_AREA_SIZE);
    EXPECT_EQ(D0, AREA);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PRIVATE_HEAP_SIZE), PRIVATE_HEAP_AREA_SIZE) << "bit 31 cleared";
}

TEST_F(PrivateHeap, RequestsOnAFreshHeap) {
    struct Case {
        u32 request, result;
        std::vector<Block> after;
    };
    // The need is the request plus the 4-byte header, rounded up to even: 26 needs 30 and leaves a
    // free 994; 1017 needs 1022, and its 2-byte rest stays in the allocated block; 1021 needs 1026
    // and is refused with errno 0x2C03; 0x7FFFFFFC plus 4 would reach the in-use bit.
    const Case cases[] = {
        {26, 0, {{30, true}, {994, false}}},
        {0, 0, {{4, true}, {1020, false}}},
        {1020, 0, {{1024, true}}},
        {1017, 0, {{1024, true}}},  // need 1022: the 2-byte rest stays inside
        {1021, FAILED, {{1024, false}}},
        {0x7FFFFFFC, FAILED, {{1024, false}}},  // need would overflow the size bits
        {0xFFFFFFFC, FAILED, {{1024, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        layout({{1024, false}});
        set_errno(0);
        EXPECT_EQ(allocate(c.request), c.result);
        EXPECT_EQ(blocks(), c.after);
        EXPECT_EQ(pointer(), c.result == 0 ? AREA + 4 : 0u);
        EXPECT_EQ(errno_now(), c.result == 0 ? 0u : 0x2C03u);
    }
}

TEST_F(PrivateHeap, BestFitTakesTheFirstOfTheSmallestAndSplitsIt) {
    // A request of 30 needs 34; of the free blocks of 100, 40 and 40, the first 40 at AREA + 112
    // fits best, and its 6-byte rest becomes a new free block.
    layout({{100, false}, {12, true}, {40, false}, {12, true}, {40, false}, {820, true}});
    EXPECT_EQ(allocate(30), 0u);
    EXPECT_EQ(pointer(), AREA + 112 + 4);
    EXPECT_EQ(blocks(), (std::vector<Block>{{100, false}, {12, true}, {34, true}, {6, false}, {12, true},
                                            {40, false}, {820, true}}));
}

TEST_F(PrivateHeap, ReleaseJoinsAllThreeAndRefusesWhatIsNotInUse) {
    layout({{40, false}, {40, true}, {40, false}, {904, true}});
    // AREA + 44 is the data of the in-use block at AREA + 40; releasing it joins both free
    // neighbours, 40 + 40 + 40 = 120.
    EXPECT_EQ(release(AREA + 44), 0u);
    EXPECT_EQ(blocks(), (std::vector<Block>{{120, false}, {904, true}}));

    // Each refusal below returns -1 without touching errno or any header.
    set_errno(0x0ABC);
    EXPECT_EQ(release(AREA + 44), FAILED) << "inside a free block: no header in use";
    EXPECT_EQ(release(AREA + 4), FAILED) << "a second release";
    EXPECT_EQ(release(AREA + 125), FAILED) << "odd";
    EXPECT_EQ(release(AREA + 1024 + 4), FAILED) << "behind the heap";
    EXPECT_EQ(release(AREA - 8), FAILED) << "before the heap";
    EXPECT_EQ(errno_now(), 0x0ABCu);
    EXPECT_EQ(blocks(), (std::vector<Block>{{120, false}, {904, true}}));
}

TEST_F(PrivateHeap, AStrayPointerOutsideTheHeapIsNotReleased) {
    // What looks like a block in use just behind the heap stays as it is.
    const u32 stray = AREA + PRIVATE_HEAP_AREA_SIZE;
    mem_write32(stray, IN_USE | 16);
    EXPECT_EQ(release(stray + 4), FAILED);
    EXPECT_EQ(mem_read32(stray), IN_USE | 16);
    // Shrink also refuses a pointer past the heap's end and leaves the header found there as it
    // was.
    EXPECT_EQ(shrink(stray + 4, 2), FAILED);
    EXPECT_EQ(mem_read32(stray), IN_USE | 16);
}

TEST_F(PrivateHeap, ShrinkSplitsOffSixBytesOrMore) {
    EXPECT_EQ(allocate(26), 0u);  // a 30-byte block
    // Shrink splits only when the rest is at least 6 bytes; a smaller rest fails the request, and
    // the block keeps its size.
    EXPECT_EQ(shrink(pointer(), 24), FAILED) << "need 28, rest 2";
    EXPECT_EQ(blocks(), (std::vector<Block>{{30, true}, {994, false}}));
    EXPECT_EQ(shrink(pointer(), 30), FAILED) << "it would grow";
    EXPECT_EQ(shrink(pointer(), 20), 0u) << "need 24, rest 6";
    EXPECT_EQ(blocks(), (std::vector<Block>{{24, true}, {1000, false}})) << "the tail joins the free block";
    EXPECT_EQ(release(pointer()), 0u);
    EXPECT_EQ(blocks(), (std::vector<Block>{{1024, false}}));
}

}  // namespace
