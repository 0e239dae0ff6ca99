// Coloured memory and the play records built in it, on the bench's real
// kernel: request sizes, the two builders carving from a caller's area and
// allocating.
#include "runtime/os9/os9.h"
#include "tests/top_level/top_level_bench.h"

namespace {

// Guest entry points of the routines under test: coloured memory, the play block builder and the
// play list builder.
constexpr u32 COLOURED = 0x101D36, PLAY_BLOCK = 0x101D7C, PLAY_LIST = 0x101E28;
class PlayMemory : public TopLevelBench {
protected:
    // The area is allocated once per test. The carve pointer word sits at AREA + 0x2F00, inside
    // the same allocation but past every byte the tests fill or expect written.
    void SetUp() override {
        TopLevelBench::SetUp();
        // The caller's memory (the process's, so that every run starts from
        // it) and the carve pointer behind it.
        AREA = os9_mem_alloc(0x3000, nullptr);
        ASSERT_NE(AREA, 0u);
        CARVE = AREA + 0x2F00;
    }
    u32 AREA = 0, CARVE = 0;
};

// The request is the size plus a four-byte prefix, rounded up to a multiple of 16. So 12 gives 16
// exactly, 13 gives 17 and then 32, and 346 gives 350 and then 352. The prefix holds the rounded
// request and sits just below the returned address.
TEST_F(PlayMemory, ColouredMemoryIsPrefixedWithItsSize) {
    struct Case {
        u32 size, request;
    } cases[] = {{1, 16}, {12, 16}, {13, 32}, {28, 32}, {346, 352}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        call(COLOURED, c.size, 0x80);
        ASSERT_NE(D0, 0u);
        EXPECT_EQ(mem_read32(D0 - 4), c.request);
        EXPECT_EQ(D1, 0x80u) << "the type, as the request left it";
    }
    // A request the kernel cannot meet must give D0 = 0, not a partial block.
    call(COLOURED, 0x7FFFFF00, 0x80);  // more than the kernel has
    EXPECT_EQ(D0, 0u);
}

TEST_F(PlayMemory, ABlockAndItsListsFromTheCarvePointerOrFresh) {
    // AREA exercises carving from the caller's pointer, and 0 exercises the fresh coloured
    // allocation of 346 bytes (352 with its prefix).
    for (u32 carve : {AREA, 0u}) {
        SCOPED_TRACE(carve);
        mem_write32(CARVE, carve);
        // The 0xEE fill covers 400 bytes, more than the 346-byte block. The untouched long at AREA
        // + 348 then shows the builder stopped at the block's end.
        for (u32 a = AREA; a < AREA + 400; a += 4) mem_write32(a, 0xEEEEEEEE);
        call(PLAY_BLOCK, 0x12345, 7, {0xF0F0, 0x1FFFF, 0x80, CARVE});
        const u32 block = D0;
        ASSERT_NE(block, 0u);
        if (carve) {
            EXPECT_EQ(block, AREA);
            EXPECT_EQ(mem_read32(CARVE), AREA + 346);
        } else {
            EXPECT_EQ(mem_read32(block - 4), 352u) << "coloured memory";
            EXPECT_EQ(mem_read32(CARVE), 0u);
        }
        // Only the low word of the first argument is kept, so 0x12345 reads back as 0x2345. The
        // loop checks just the first three entries.
        const u32 header[] = {0x00002345, 7, 0xF0F0, 0xFFFF0000 | (block + 26) >> 16};
        for (u32 i = 0; i < 3; i++) EXPECT_EQ(mem_read32(block + 4 * i), header[i]) << i;
        // The word at +12 is the low word of 0x1FFFF. The three pointers at +14, +18 and +22 point
        // into the block's own zeroed body, 26 to 346.
        EXPECT_EQ(mem_read16(block + 12), 0xFFFFu);
        EXPECT_EQ(mem_read32(block + 14), block + 26);
        EXPECT_EQ(mem_read32(block + 18), block + 282);
        EXPECT_EQ(mem_read32(block + 22), block + 154);
        for (u32 a = block + 26; a < block + 346; a += 4) ASSERT_EQ(mem_read32(a), 0u) << a - block;
        if (carve) {
            EXPECT_EQ(mem_read32(AREA + 348), 0xEEEEEEEEu) << "nothing past the area";
        }
    }
}

TEST_F(PlayMemory, AListAndItsBuffer) {
    struct Case {
        bool carve;
        s32 sectors;
    } cases[] = {{true, 3}, {true, 0}, {true, -2}, {false, 2}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carve << " " << c.sectors);
        mem_write32(CARVE, c.carve ? AREA : 0);
        for (u32 a = AREA; a < AREA + 32; a += 4) mem_write32(a, 0xEEEEEEEE);
        // reglist names the registers the routine may change; here D0 returns the list.
        call(PLAY_LIST, 0xABCD1234, static_cast<u32>(c.sectors), {0x55, 0x80, CARVE}, reglist("d0-d1"));
        const u32 list = D0;
        ASSERT_NE(list, 0u);
        const u32 buffer = mem_read32(list + 10);
        if (c.carve) {
            EXPECT_EQ(list, AREA);
            EXPECT_EQ(buffer, c.sectors > 0 ? AREA + 28 : 0u);
            // Each sector takes 2324 bytes right after the 28-byte list, so 3 sectors move the
            // carve pointer to AREA + 28 + 6972.
            EXPECT_EQ(mem_read32(CARVE), AREA + 28 + (c.sectors > 0 ? 2324u * static_cast<u32>(c.sectors) : 0));
            EXPECT_EQ(mem_read8(list + 1), 0xEEu) << "byte +1 not written";
            EXPECT_EQ(mem_read16(list + 22), 0xEEEEu) << "bytes +22, +23 not written";
        } else {
            // A 28-byte list plus its four-byte prefix rounds to exactly 32.
            EXPECT_EQ(mem_read32(list - 4), 32u);
            if (c.sectors > 0) {
                // The buffer's prefix is the rounded request: for 2 sectors, 4648 + 4 = 4652
                // rounds up to 4656. This is the value (4648 + 19) & ~15 gives.
                EXPECT_EQ(mem_read32(buffer - 4), (2324u * static_cast<u32>(c.sectors) + 19) & ~15u);
            } else {
                EXPECT_EQ(buffer, 0u);
            }
        }
        EXPECT_EQ(mem_read8(list + 0), 0u);
        EXPECT_EQ(mem_read16(list + 2), 0u);
        // Only the low word of the first argument lands at +4. Byte +0, word +2 and the longs at
        // +6 and +24 are cleared, while +1, +22 and +23 are left as they were.
        EXPECT_EQ(mem_read16(list + 4), 0x1234u);
        EXPECT_EQ(mem_read32(list + 6), 0u);
        EXPECT_EQ(mem_read32(list + 14), static_cast<u32>(c.sectors));
        EXPECT_EQ(mem_read32(list + 18), 0x55u);
        EXPECT_EQ(mem_read32(list + 24), 0u);
    }
}

}  // namespace
