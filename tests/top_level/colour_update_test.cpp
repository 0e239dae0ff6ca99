// The display library's colour-table update and its writer, on the bench's
// real video device: the FCT block writes they make and the instructions
// the device then holds.
#include "guest/display/library_records.h"
#include "tests/top_level/top_level_bench.h"

namespace {

constexpr u32 UPDATE = 0x119682, WRITER = 0x11977C;
constexpr u32 TABLE = 0x218000;  // 256 RGB triplets, each entry's own
constexpr u32 FAILED = 0xFFFFFFFF;

u32 rgb(u32 k) { return (k & 0xFF) << 16 | ((k ^ 0x55) & 0xFF) << 8 | ((0xFF - k) & 0xFF); }

class ColourUpdate : public TopLevelBench {
protected:
    // The long after the pool's in-use byte.
    static constexpr u32 PAST_BLOCK = POOL + POOL_HEADER + POOL_BLOCK_SIZE + 4;
    void SetUp() override {
        TopLevelBench::SetUp();
        for (u32 k = 0; k < 256; k++) {
            const u32 c = rgb(k);
            mem_write8(TABLE + 3 * k, c >> 16);
            mem_write8(TABLE + 3 * k + 1, c >> 8);
            mem_write8(TABLE + 3 * k + 2, c);
        }
    }
    // The FCT block writes of the last run: FCT id, first instruction, count.
    struct Write {
        u32 fct, index, longs;
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> writes() const {
        std::vector<Write> out;
        for (const DcCall& c : dc_calls()) {
            EXPECT_EQ(c.function, 2u) << "FCT block writes only";
            out.push_back({c.d3, c.d4, c.d5});
        }
        return out;
    }
    // The instructions the writer puts into `fct` for `count` entries of a
    // half from `first`, coloured from table entry `entry`, as far as the
    // FCT reaches.
    void expect_loads(u32 fct, u32 first, u32 count, u32 entry, u32 bank_base) const {
        u32 at = first + (first >> 6) + 2;
        for (u32 i = first; i < first + count && at < FCT_LENGTH; i++, entry++) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            if (i != first && (i & 63) == 0) {
                EXPECT_EQ(fct_word(fct, at++), 0xC3000000 | bank_base | (i >> 6));
            }
            EXPECT_EQ(fct_word(fct, at++), (0x80 + (i & 63)) << 24 | rgb(entry));
        }
    }
    BenchResult update(u32 first, u32 count, u32 half) {
        return call(UPDATE, OBJECT, first, {count, TABLE, half, COLOUR_WRITER});
    }
};

TEST_F(ColourUpdate, SplitsAtTheHalfAndWritesEachWithOneCall) {
    struct Case {
        const char* what;
        u32 first, count, half;
        std::vector<Write> writes;  // plane A's FCT is 'A', plane B's 'B' in the fct field
    } cases[] = {
        {"a whole half", 0, 128, 0, {{'A', 2, 129}}},
        {"the upper half", 0, 128, 1, {{'B', 2, 129}}},
        {"the game's partial update", 80, 16, 0, {{'A', 83, 16}}},
        {"across the halves", 120, 16, 0, {{'A', 123, 8}, {'B', 2, 8}}},
        {"half 1 counts from 128", 100, 20, 1, {{'B', 103, 20}}},
        {"up to entry 255, in one bank", 200, 56, 0, {{'B', 75, 56}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        update(c.first, c.count, c.half);
        EXPECT_EQ(D0, 0u);
        std::vector<Write> expected = c.writes;
        for (Write& w : expected) w.fct = w.fct == 'A' ? fct_a_ : fct_b_;
        EXPECT_EQ(writes(), expected);
        const u32 first = c.first + (c.half == 1 ? 128 : 0);
        if (first < 128) expect_loads(fct_a_, first, std::min(c.count, 128 - first), 0, 0);
        if (first + c.count > 128) {
            const u32 upper = first < 128 ? 0 : first - 128;
            expect_loads(fct_b_, upper, first + c.count - 128 - upper, first < 128 ? 128 - first : 0, 2);
        }
        EXPECT_EQ(mem_read8(POOL + POOL_HEADER + POOL_BLOCK_SIZE), 0u) << "the block is given back";
    }
    // The worked example: the 65th long of a whole half is the bank select.
    update(0, 128, 0);
    EXPECT_EQ(fct_word(fct_a_, 66), 0xC3000001u);
    update(0, 128, 1);
    EXPECT_EQ(fct_word(fct_b_, 66), 0xC3000003u);
}

// The last case fills the writer's 2240-byte block exactly: 552 entries and
// their 8 bank selects (the device keeps what its FCT holds).
TEST_F(ColourUpdate, WriterPutsBankSelectsOnlyBetweenEntries) {
    struct Case {
        u32 first, count, half, index, longs;
    } cases[] = {{60, 10, 0, 62, 11}, {0, 64, 0, 2, 64}, {64, 64, 1, 67, 64}, {63, 1, 1, 65, 1}, {0, 552, 0, 2, 560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.count);
        const u32 fct = c.half ? fct_b_ : fct_a_;
        call(WRITER, OBJECT, fct, {c.first, c.count, TABLE, c.half});
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(writes(), (std::vector<Write>{{fct, c.index, c.longs}}));
        expect_loads(fct, c.first, c.count, 0, c.half ? 2 : 0);
    }
    EXPECT_EQ(fct_word(fct_a_, 66), 0xC3000001u) << "60/10 of half 0";
}

// The writer's block holds 560 longs: 558 entries fit only without their
// 8 bank selects. Negative arguments are refused by the update itself, also
// where the +128 of half 1 or the split at 128 would hide them from the
// writer.
TEST_F(ColourUpdate, Refusals) {
    struct Case {
        const char* what;
        u32 routine, d0, d1;
        std::vector<u32> stack;
        bool pool_taken;
        u32 error;
    } cases[] = {
        {"past entry 255", UPDATE, OBJECT, 200, {57, TABLE, 0, COLOUR_WRITER}, false, 0x2B3C},
        {"past entry 255 in half 1", UPDATE, OBJECT, 100, {29, TABLE, 1, COLOUR_WRITER}, false, 0x2B3C},
        {"negative first", UPDATE, OBJECT, FAILED, {16, TABLE, 0, COLOUR_WRITER}, false, 0x2A01},
        {"negative first that half 1 brings into range", UPDATE, OBJECT, 0xFFFFFF9C, {16, TABLE, 1, COLOUR_WRITER},
         false, 0x2A01},
        {"negative count", UPDATE, OBJECT, 16, {0xFFFFFFF0, TABLE, 0, COLOUR_WRITER}, false, 0x2A01},
        {"negative count from plane B's half", UPDATE, OBJECT, 130, {0xFFFFFFF0, TABLE, 0, COLOUR_WRITER}, false,
         0x2A01},
        {"the pool's block is taken", UPDATE, OBJECT, 0, {128, TABLE, 0, COLOUR_WRITER}, true, 0x2B50},
        {"writer: no object", WRITER, 0, 0, {0, 16, TABLE, 0}, false, 0x2A01},
        {"writer: more than its block holds", WRITER, OBJECT, 0, {0, 600, TABLE, 0}, false, 0x2A01},
        {"writer: its block holds the entries but not their bank selects", WRITER, OBJECT, 0, {0, 558, TABLE, 0},
         false, 0x2A01},
        {"writer: negative count", WRITER, OBJECT, 0, {0, FAILED, TABLE, 0}, false, 0x2A01},
        {"writer: negative first", WRITER, OBJECT, 0, {0x80000000, 16, TABLE, 0}, false, 0x2A01},
        {"writer: an FCT the device does not hold", WRITER, OBJECT, 30, {0, 16, TABLE, 0}, false, 188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a = POOL + POOL_HEADER; a < PAST_BLOCK + 0x100; a += 4) mem_write32(a, 0);
        mem_write8(POOL + POOL_HEADER + POOL_BLOCK_SIZE, c.pool_taken);
        set_data(DATA_ERRNO, 0);
        call(c.routine, c.d0, c.d1, c.stack);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(data(DATA_ERRNO), c.error);
        if (c.error != 188) {
            EXPECT_TRUE(dc_calls().empty()) << "nothing written";
        }
        EXPECT_EQ(mem_read8(POOL + POOL_HEADER + POOL_BLOCK_SIZE), c.pool_taken ? 1u : 0u) << "the pool's block";
        for (u32 a = PAST_BLOCK; a < PAST_BLOCK + 0x100; a += 4) {
            ASSERT_EQ(mem_read32(a), 0u) << "past the block, at " << std::hex << a;
        }
    }
    // A count of 0 looks at nothing else.
    call(UPDATE, OBJECT, 900, {0, TABLE, 0, COLOUR_WRITER});
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(dc_calls().empty());
}

}  // namespace
