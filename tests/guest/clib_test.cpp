// The C library's integer helpers, block copy and fill and non-local jumps,
// run as translated code through the guest fixture (both straight through
// and resumed at every loop head); the helpers and the block operations on
// the main module's copy and on the intro player's.
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/guest/guest_fixture.h"
#include "tests/guest/library_modules.h"

namespace {

constexpr u32 SETJMP = 0x11E4FC;
constexpr s64 ANY_TIME = -1;

// ---------------------------------------------------------------------------
// Integer helpers
// ---------------------------------------------------------------------------

// A fixture run for both modules' copies.
class BothModules : public GuestFixture, public ::testing::WithParamInterface<const LibraryModule*> {
protected:
    const LibraryModule& m = *GetParam();
};

enum Helper { MULTIPLY, SDIV, SREM, UREM, UDIV };

class IntHelpers : public BothModules {
protected:
    u32 entry_of(Helper h) const {
        const u32 entries[] = {m.multiply, m.sdiv, m.srem, m.urem, m.udiv};
        return entries[h];
    }
    // Calls the helper and checks D0, D1, the flags every helper leaves (N and Z
    // from D0, V and C clear, X clear after the multiply) and the time.
    void expect(Helper helper, u32 a, u32 b, u32 d0, u32 d1, s64 time) {
        const u32 entry = entry_of(helper);
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " D0 " << a << " D1 " << b);
        GuestCallResult r = call(entry, a, b);
        EXPECT_EQ(D0, d0);
        EXPECT_EQ(D1, d1);
        EXPECT_EQ(g_cpu.n, d0 >> 31);
        EXPECT_EQ(g_cpu.z, d0 == 0);
        EXPECT_EQ(g_cpu.v | g_cpu.c, 0);
        if (helper == MULTIPLY) {
            EXPECT_EQ(g_cpu.x, 0);
        }
        if (time != ANY_TIME) {
            EXPECT_EQ(r.time, time);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(BothModules, IntHelpers, ::testing::ValuesIn(LIBRARY_MODULES), LibraryModuleName());

TEST_P(IntHelpers, ResultsAndTimesOfTheCheckValues) {
    struct Case {
        Helper helper;
        u32 a, b, d0, d1;
        s64 time;
    };
    const u32 m7 = static_cast<u32>(-7), m1 = static_cast<u32>(-1);
    const Case cases[] = {
        {MULTIPLY, 6, 7, 42, 0, 26},
        {MULTIPLY, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFFFFFFFE, 26},
        {MULTIPLY, m7, 3, static_cast<u32>(-21), 2, 26},  // unsigned high half
        {MULTIPLY, 0x10000, 0x10000, 0, 1, 26},
        {UDIV, 100, 7, 14, 2, 61},
        {UDIV, 0xFFFFFFFF, 3, 0x55555555, 0, 311},
        {UDIV, 0x12345678, 0x1234, 0x12345678u / 0x1234, 0x12345678u % 0x1234, 177},
        {UDIV, 1000, 16, 62, 8, 30},
        {UDIV, 77, 1, 77, 0, 8},
        {UDIV, 5, 9, 0, 5, 15},
        {UDIV, 9, 9, 1, 0, ANY_TIME},
        {UDIV, 0xF0000000, 0x80000001, 1, 0x6FFFFFFF, ANY_TIME},  // divisor with the top bit set
        {UDIV, 0xFFFFFFFF, 0x80000000, 1, 0x7FFFFFFF, ANY_TIME},  // power of two, top bit
        {UDIV, 0xFFFFFFFF, 2, 0x7FFFFFFF, 1, ANY_TIME},
        {SDIV, 100, 7, 14, 2, 75},
        {SDIV, m7, 2, static_cast<u32>(-3), m1, 42},
        {SDIV, 0x80000000, m1, 0x80000000, 0, 27},
        {SDIV, 7, static_cast<u32>(-2), static_cast<u32>(-3), 1, ANY_TIME},
        {SDIV, m7, static_cast<u32>(-2), 3, m1, ANY_TIME},
        {SREM, 100, 7, 2, 14, 79},
        {SREM, m7, 2, m1, static_cast<u32>(-3), ANY_TIME},
        {UREM, 100, 7, 2, 14, 65},
    };
    for (const Case& c : cases) expect(c.helper, c.a, c.b, c.d0, c.d1, c.time);
}

TEST_P(IntHelpers, AgreeWithHostArithmeticOnRandomOperands) {
    std::mt19937 rng(1234);
    auto operand = [&] {
        u32 v = rng();
        return v >> (rng() % 32);  // every magnitude, not only large ones
    };
    for (int i = 0; i < 40; i++) {
        u32 a = operand(), b = operand() | 1;  // never zero
        if (i % 2) a = static_cast<u32>(-static_cast<s32>(a));
        if (i % 3 == 0) b = static_cast<u32>(-static_cast<s32>(b));
        u64 p = u64(a) * b;
        expect(MULTIPLY, a, b, static_cast<u32>(p), static_cast<u32>(p >> 32), ANY_TIME);
        expect(UDIV, a, b, a / b, a % b, ANY_TIME);
        expect(UREM, a, b, a % b, a / b, ANY_TIME);
        s32 sa = static_cast<s32>(a), sb = static_cast<s32>(b);
        if (sa == INT32_MIN && sb == -1) continue;
        expect(SDIV, a, b, static_cast<u32>(sa / sb), static_cast<u32>(sa % sb), ANY_TIME);
        expect(SREM, a, b, static_cast<u32>(sa % sb), static_cast<u32>(sa / sb), ANY_TIME);
    }
}

TEST_P(IntHelpers, ZeroDivisorIsCpuExceptionFiveInTheUnsignedDivide) {
    char message[80];
    std::snprintf(message, sizeof message, "FATAL: CPU exception 5 at %06x \\(%s\\)", m.zero_divide, m.udiv_name);
    for (Helper helper : {UDIV, SDIV, SREM, UREM}) {
        EXPECT_EXIT(
            {
                D0 = 100;
                D1 = 0;
                push32(SENTINEL);
                cpu_call_guest(entry_of(helper));
            },
            ::testing::ExitedWithCode(1), message);
    }
}

TEST_F(GuestFixture, LongArithmeticEntriesAreOnlyTheEntryRows) {
    EXPECT_EXIT(func_11e656(0x11E65E), ::testing::ExitedWithCode(1),
                "FATAL: bad entry 11e65e into function 11e656 \\(func_11e656\\)");
    EXPECT_EQ(cpu_native_at(0x11E6B4), &func_11e656);  // a loop head
    EXPECT_EQ(cpu_native_at(0x11E634), &func_11e61c);  // a return point
    EXPECT_EQ(cpu_native_at(0x11E6B8), nullptr);       // a forward branch target
}

// ---------------------------------------------------------------------------
// Block copy and fill
// ---------------------------------------------------------------------------

class BlockOps : public BothModules {
protected:
    static constexpr u32 ARENA = 0x300000, ARENA_SIZE = 0x100000;

    void SetUp() override {
        GuestFixture::SetUp();
        watch(ARENA, ARENA + ARENA_SIZE);
        for (u32 i = 0; i < ARENA_SIZE; i++) mem_write8(ARENA + i, (i * 7 + (i >> 8)) & 0xFF);
    }
    std::vector<u8> arena() const { return {g_ram + ARENA, g_ram + ARENA + ARENA_SIZE}; }
};

INSTANTIATE_TEST_SUITE_P(BothModules, BlockOps, ::testing::ValuesIn(LIBRARY_MODULES), LibraryModuleName());

TEST_P(BlockOps, CopyMatchesMemmoveInBothDirectionsAndAllAlignments) {
    struct Case {
        u32 dst, src, count;
        s64 time;
    };
    const Case cases[] = {
        {0x1001, 0x1000, 10, 48},  // destination one above: downwards
        {0x0FFF, 0x1000, 10, 47},  // one below: upwards
        {0x2000, 0x1000, 0, 9},
        {0x1000, 0x1000, 10, 16},
        {0x2001, 0x1000, 33, ANY_TIME},  // parities differ: byte by byte
        {0x2000, 0x1001, 33, ANY_TIME},
        {0x2001, 0x1001, 37, ANY_TIME},  // both odd: one byte, then words and longs
        {0x2000, 0x1000, 31, ANY_TIME},  // odd count: the last byte after the loop
        {0x2000, 0x1000, 30, ANY_TIME},  // one word, then longs
        {0x1004, 0x1000, 101, ANY_TIME},  // overlapping, downwards
        {0x1003, 0x1001, 50, ANY_TIME},
        {0x1000, 0x1006, 99, ANY_TIME},  // overlapping, upwards
        {0x1001, 0x1006, 99, ANY_TIME},
        // Past 65,536 units, where the loops count in D2's high word too:
        {0x10002, 0x100, 0x40006, ANY_TIME},  // downwards, a word and 0x10001 longs
        {0x100, 0x10006, 0x40006, ANY_TIME},  // upwards, the same
        {0x10006, 0x100, 0x40005, ANY_TIME},  // downwards, odd count
        {0x10003, 0x100, 0x40006, ANY_TIME},  // downwards, byte by byte
        {0x101, 0x10006, 0x40006, ANY_TIME},  // upwards, byte by byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "dst " << c.dst << " src " << c.src << " count " << c.count);
        std::vector<u8> want = arena();
        std::memmove(&want[c.dst], &want[c.src], c.count);
        GuestCallResult r = call(m.copy, ARENA + c.dst, ARENA + c.src, {c.count});
        EXPECT_EQ(D0, ARENA + c.dst);
        EXPECT_TRUE(arena() == want);
        if (c.time != ANY_TIME) {
            EXPECT_EQ(r.time, c.time);
        }
    }
}

TEST_P(BlockOps, FillStoresTheLowByteAndSpreadsItOverD1FromTwelveBytes) {
    struct Case {
        u32 dst, count;
        s64 time;
    };
    const Case cases[] = {
        {0x1000, 11, 34}, {0x1001, 100, 62}, {0x1000, 200, 66}, {0x1000, 0, 11},
        {0x1001, 1, ANY_TIME}, {0x1002, 12, ANY_TIME}, {0x1003, 13, ANY_TIME}, {0x1001, 95, ANY_TIME},
        {0x1002, 96, ANY_TIME}, {0x1003, 97, ANY_TIME}, {0x1000, 127, ANY_TIME}, {0x1001, 1000, ANY_TIME},
        {0x1002, 0x80000 + 0x3F, ANY_TIME},  // 0x4001 groups
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "dst " << c.dst << " count " << c.count);
        const u32 d1 = 0x123456A5;
        std::vector<u8> want = arena();
        std::memset(&want[c.dst], 0xA5, c.count);
        GuestCallResult r = call(m.fill, ARENA + c.dst, d1, {c.count});
        EXPECT_EQ(D0, ARENA + c.dst);
        EXPECT_EQ(D1, c.count < 12 ? d1 : 0xA5A5A5A5);
        EXPECT_TRUE(arena() == want);
        if (c.time != ANY_TIME) {
            EXPECT_EQ(r.time, c.time);
        }
    }
}

TEST_P(BlockOps, FillCountsGroupsPastTheLowWord) {
    const u32 count = 0x200064;  // 0x10003 groups of 32 bytes, then 4
    watch(0x400000, 0x400000 + count + 0x10);
    call(m.fill, 0x400001, 0x5A, {count});
    EXPECT_EQ(mem_read8(0x400000), 0);
    for (u32 at : {0x400001u, 0x400002u, 0x400004u, 0x500000u, 0x400000u + count})
        EXPECT_EQ(mem_read8(at), 0x5A) << std::hex << at;
    EXPECT_EQ(mem_read8(0x400001 + count), 0);
}

// ---------------------------------------------------------------------------
// Non-local jumps
// ---------------------------------------------------------------------------

constexpr u32 JMPBUF = 0x200100;  // in the data area
u32 g_longjmp_value = 0;

// A C routine that saves a context and returns to it once:
//   link a5,#0 ; move.l d7,-(a7) ; D0 = buffer ; bsr setjmp
//   move.l d0,d6 ; bne done ; moveq #$77,d7 ; D0 = buffer, D1 = value ; bsr longjmp
//   (never reached) ; done: move.l (a7)+,d7 ; unlk a5 ; rts
GUEST_TEST_FN(func_120100, 0x120100)
#define FUNC_120100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x120100, 4)                   \
    ENTRY(0x12010A, 2)                   \
    BLOCK(0x12010E, 4)                   \
    ENTRY(0x120118, 1)                   \
    BLOCK(0x12011A, 3)
GUEST_FUNCTION(func_120100, FUNC_120100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_120100_BLOCKS);
AT(0x120100)
    link(A5, 0);
    push32(D7);
    D0 = JMPBUF;
    CALL(func_11e4fc, 0x12010A);
AT(0x12010A)
    D6 = test_l(D0);
    if (cc_ne()) GOTO(0x12011A);
AT(0x12010E)
    D7 = 0x77;
    D0 = JMPBUF;
    D1 = g_longjmp_value;
    CALL(func_11e516, 0x120118);
AT(0x120118)
    ADD_FAILURE() << "longjmp returned";
AT(0x12011A)
    D7 = pop32();
    unlk(A5);
    RTS();
}

TEST_F(GuestFixture, LongjmpMakesTheSavingCallReturnAgain) {
    install({GUEST_TRANSLATED(func_120100)});
    for (u32 value : {5u, 0u}) {
        SCOPED_TRACE(value);
        g_longjmp_value = value;
        const u32 a7 = A7;
        GuestCallResult r = call(0x120100, 0, 0, {}, reglist("d0-d1/d6/a0"));
        EXPECT_EQ(D6, value ? value : 1);
        EXPECT_EQ(D0, value ? value : 1);
        // Saving: 8; returning: 8, or 9 for the value 0; the caller's blocks: 4 + 2 + 4 + 2 + 3.
        EXPECT_EQ(r.time, 8 + (value ? 8 : 9) + 15);
        EXPECT_EQ(r.slices, 0);
        // The buffer: resumption address, A6, the caller's A5 and A7 inside setjmp.
        const u32 frame = a7 - 4 - 4;  // sentinel pushed, then the caller's link
        EXPECT_EQ(mem_read32(JMPBUF), 0x12010Au);
        EXPECT_EQ(mem_read32(JMPBUF + 48), frame);
        EXPECT_EQ(mem_read32(JMPBUF + 52), DATA_A6);
        EXPECT_EQ(mem_read32(JMPBUF + 56), frame - 4 - 4 - 4);  // D7, return address, setjmp's link
        EXPECT_EQ(mem_read32(JMPBUF + 28), 0xD0D0D007u);  // D7 as it was at the saving call
    }
}

TEST_F(GuestFixture, SetjmpAloneCountsEightAndReturnsZero) {
    GuestCallResult r = call(SETJMP, JMPBUF, 0, {}, reglist("d0/a0"));
    EXPECT_EQ(r.time, 8);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(A0, JMPBUF);
    EXPECT_EQ(mem_read32(JMPBUF), SENTINEL);
}

}  // namespace
