// The display block pool on the library bench (real kernel): format, size,
// take, give back, check and release.
#include "guest/display/library_records.h"
#include "tests/display/library_bench.h"

namespace {

// Entry addresses of the pool routines under test; each test reaches them only through call() with
// the pool's address or the sizes as arguments.
constexpr u32 FORMAT = 0x11A014, SIZE = 0x119FE6, TAKE = 0x119ED2, GIVE_BACK = 0x119F32, CHECK = 0x119FC0,
              RELEASE = 0x119F86;
// The layout the tests below read back: a 16-byte header, the blocks from M + 16 to M + 40, then
// one in-use byte per block at M + 40..42, 43 bytes in all (16 + 3 x 8 + 3).
constexpr u32 M = 0x214000;  // a pool of 3 blocks of 8 bytes
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 F_SRTMEM = 0x29;

class BlockPool : public DisplayLibraryBench {
protected:
    void format() {
        // Every byte of the pool is set to 0xFF first so the tests can tell which bytes format
        // writes: the in-use bytes must come back 0 and the blocks must stay 0xFF.
        for (u32 i = 0; i < 43; i++) mem_write8(M + i, 0xFF);
        call(FORMAT, 3, 8, {M});
    }
    static std::vector<u32> in_use() {
        return {mem_read8(M + 40), mem_read8(M + 41), mem_read8(M + 42)};
    }
};

TEST_F(BlockPool, FormatWritesTheHeaderAndFreesEveryBlock) {
    format();
    EXPECT_EQ(D0, M);
    EXPECT_EQ(mem_read32(M + POOL_BLOCKS), M + 16);
    EXPECT_EQ(mem_read32(M + POOL_COUNT), 3u);
    EXPECT_EQ(mem_read32(M + POOL_SIZE), 8u);
    EXPECT_EQ(mem_read32(M + POOL_IN_USE), M + 40);
    EXPECT_EQ(in_use(), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(mem_read8(M + 16), 0xFFu) << "the blocks are not cleared";
}

TEST_F(BlockPool, SizeCountsAtLeastOneBlock) {
    struct Case {
        u32 count, size, bytes, d1;
    };
    // A count of 0 or 0xFFFFFFFF sizes the same as a count of 1 (2240 + 17 = 2257 bytes); three
    // 8-byte blocks give the 43 bytes laid out above.
    const Case cases[] = {{1, 2240, 2257, 17}, {0, 2240, 2257, 17}, {0xFFFFFFFF, 2240, 2257, 17}, {3, 8, 43, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.size);
        call(SIZE, c.count, c.size);
        EXPECT_EQ(D0, c.bytes);
        EXPECT_EQ(D1, c.d1);
    }
}

TEST_F(BlockPool, TakesTheLowestFreeBlockUntilNoneIsLeft) {
    format();
    // Takes hand out the lowest free block, so the three blocks come back in address order, 8
    // bytes apart.
    for (u32 block : {M + 16, M + 24, M + 32}) {
        call(TAKE, M, 0);
        EXPECT_EQ(D0, block);
    }
    // errno is cleared first so the check below sees the value this failing take sets.
    mem_write32(DATA_A6 + DATA_ERRNO, 0);
    call(TAKE, M, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), DISPLAY_NO_FREE_BLOCK);

    // Giving back the middle block clears only its in-use byte, so the next take finds it as the
    // lowest free block.
    call(GIVE_BACK, M, M + 24);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(in_use(), (std::vector<u32>{1, 0, 1}));
    call(TAKE, M, 0);
    EXPECT_EQ(D0, M + 24);

    // A null pool fails with D0 = 0, not FAILED, and the bad-argument errno.
    call(TAKE, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(BlockPool, GivingBackAnAddressThatStartsNoBlockFails) {
    format();
    call(TAKE, M, 0);
    call(TAKE, M, 0);
    // Inside a block but not at its start, inside the header, at the in-use bytes just past the
    // last block, and below the pool: each fails and leaves the in-use bytes as they were.
    for (u32 address : {M + 25, M + 8, M + 40, M + 16 - 0x100}) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(GIVE_BACK, M, address);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno_value(), DISPLAY_NOT_A_BLOCK);
        EXPECT_EQ(in_use(), (std::vector<u32>{1, 1, 0}));
    }
    // The third block was never taken, yet giving it back still succeeds.
    call(GIVE_BACK, M, M + 32);
    EXPECT_EQ(D0, 0u) << "a free block given back";
}

TEST_F(BlockPool, ReleaseHandsThePoolsWholeSizeBack) {
    format();
    answer(success());
    call(RELEASE, M, 0);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, F_SRTMEM);
    // The release trap frees the whole 43 bytes the size routine computes for 3 x 8, starting at
    // the pool's address in A2.
    EXPECT_EQ(traps()[0].regs.d[0], 43u);
    EXPECT_EQ(traps()[0].regs.a[2], M);

    answers_clear();
    // With no answers queued, a null pool must fail before any system call.
    call(RELEASE, 0, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), DISPLAY_BAD_ARGUMENT);
    EXPECT_TRUE(traps().empty());
    call(CHECK, M, 0);
    EXPECT_EQ(D0, 0u);
}

}  // namespace
