// The column-mask maker, the run clearing and its byte loop on the binding
// bench: our reading of them as 68000 code (listings/unit_runs.s) under the
// interpreter against the translation, from the same state, straight and
// sliced.
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "tests/guest/binding_bench.h"

namespace {

constexpr u32 MASK = 0x119DE6, CLEAR_RUN = 0x119DFC, BYTE_LOOP = 0x119EAC;
constexpr u32 BYTES = 0x214000;  // in the bench's data area
constexpr u32 GUARD = 0xA5;

class UnitRuns : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_UNIT_RUNS, 0x119DE4));
    }
    // The bytes at BYTES + at, with GUARD bytes around them.
    static void bytes(u32 at, const std::vector<u8>& values) {
        for (u32 i = 0; i < 64; i++) mem_write8(BYTES + i, GUARD);
        for (size_t i = 0; i < values.size(); i++) mem_write8(BYTES + at + static_cast<u32>(i), values[i]);
    }
    static std::vector<u8> memory(u32 at, u32 n) {
        std::vector<u8> v;
        for (u32 i = 0; i < n; i++) v.push_back(static_cast<u8>(mem_read8(BYTES + at + i)));
        return v;
    }
};

TEST_F(UnitRuns, MaskIsWidthBitsFromShiftCutAtBitSeven) {
    struct Case {
        u32 shift, width, mask;
    };
    const Case cases[] = {{0, 8, 0xFF}, {7, 1, 0x80}, {6, 4, 0xC0}, {0, 0, 0}, {8, 1, 0}, {2, 3, 0x1C}, {0, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << " width " << c.width);
        call(MASK, c.shift, c.width);
        EXPECT_EQ(D0, c.mask);
        EXPECT_EQ(D1, 0xFFFFFF00u | c.mask);
    }
}

TEST_F(UnitRuns, ClearsTheRunOfTheFirstByteWithinTheLength) {
    struct Case {
        u32 at;
        std::vector<u8> values;
        u32 length, cleared;
    };
    const std::vector<u8> twenty_one(21, 9);
    std::vector<u8> twenty_five(25, 3);
    twenty_five.push_back(4);
    const Case cases[] = {
        {0, {5, 5, 5, 7}, 10, 3},
        {0, {5, 5, 5, 5, 5}, 3, 3},
        {1, twenty_one, 20, 20},  // the byte behind the length is equal too
        {0, twenty_five, 40, 25},
        {1, twenty_five, 40, 25},
        {2, twenty_five, 40, 25},
        {3, twenty_five, 40, 25},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 30, 19},  // a run of zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " length " << c.length);
        bytes(c.at, c.values);
        call(CLEAR_RUN, BYTES + c.at, c.length);
        EXPECT_EQ(D0, BYTES + c.at + c.cleared);
        std::vector<u8> expected = c.values;
        for (u32 i = 0; i < c.cleared; i++) expected[i] = 0;
        EXPECT_EQ(memory(c.at, static_cast<u32>(c.values.size())), expected);
        EXPECT_EQ(mem_read8(BYTES + c.at + static_cast<u32>(c.values.size())), GUARD);
    }
}

// Every start alignment, lengths on both sides of the byte loop's limit and
// of every remainder by 4 up to 40, over runs of random length (the
// long-word path against the byte loop's result). Each call costs the bench
// four runs, so not every length.
TEST_F(UnitRuns, LongWordPathEndsWhereTheByteLoopWould) {
    std::mt19937 random(47);
    for (u32 at = 0; at < 4; at++) {
        for (u32 length : {1u, 4u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 27u, 33u, 40u}) {
            const u32 run = random() % 46;
            const u8 v = static_cast<u8>(random() % 3);
            std::vector<u8> values(run, v);
            values.push_back(static_cast<u8>(v + 1));
            while (values.size() < 48) values.push_back(static_cast<u8>(random()));
            SCOPED_TRACE(testing::Message() << "at " << at << " length " << length << " run " << run);
            bytes(at, values);
            call(CLEAR_RUN, BYTES + at, length);
            u32 cleared = 0;  // the first byte always starts the run
            while (cleared < length && values[cleared] == values[0]) cleared++;
            EXPECT_EQ(D0, BYTES + at + cleared);
            std::vector<u8> expected = values;
            for (u32 i = 0; i < cleared; i++) expected[i] = 0;
            ASSERT_EQ(memory(at, 48), expected);
        }
    }
}

TEST_F(UnitRuns, ByteLoopFillsAndLeavesA0BehindTheFirstByteNotFilled) {
    struct Case {
        std::vector<u8> values;
        u32 length, filled;
    };
    const Case cases[] = {{{5, 5, 7}, 5, 2}, {{5, 5, 5}, 1, 1}, {{6, 6, 6, 6}, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        bytes(0, c.values);
        A0 = BYTES;
        D2 = 0xEE;
        call(BYTE_LOOP, 0x12345600, c.length, {}, reglist("d0-d1/a0"));
        EXPECT_EQ(A0, BYTES + c.filled + 1);
        EXPECT_EQ(D0, 0x12345600u | c.values[0]);
        for (u32 i = 0; i < c.filled; i++) EXPECT_EQ(mem_read8(BYTES + i), 0xEEu);
        EXPECT_EQ(mem_read8(BYTES + c.filled), c.values[c.filled]);
    }
}

// A length of 0, or with bit 15 set, clears nothing: the counter would run
// through up to 65,536 bytes.
TEST_F(UnitRuns, LengthZeroOrNegativeClearsNothing) {
    translation_only();
    for (u32 length : {0u, 0x8000u, 0xFFFFu}) {
        SCOPED_TRACE(length);
        bytes(0, std::vector<u8>(40, 4));
        call(CLEAR_RUN, BYTES, length);
        EXPECT_EQ(D0, BYTES);
        EXPECT_EQ(memory(0, 40), std::vector<u8>(40, 4));
    }
}

}  // namespace
