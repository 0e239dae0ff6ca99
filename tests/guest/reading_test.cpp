// Our reading of routines of the floating-point library as 68000 code
// (tests/guest/programs), assembled at the routines' own addresses, run
// under the interpreter and through the translation from the same state on
// random operands: the same registers, flags, guest time and stack. (That
// every block of the reading starts at its listed address with its listed
// count is reading_blocks.py's check.) A negative zero is an operand of the
// multiply only: its reading masks the sign off before the zero test, as
// the translation does; the add's reading takes it as the routine's own
// rules make it, the translation as zero. The increment and decrement are
// host arithmetic (correctly rounded) and have no reading.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "guest/guest_function.h"
#include "tests/guest/float_bits.h"
#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"

namespace {

constexpr u32 READING = 0x11F120;  // where the reading is linked
constexpr u32 STOP = 0x2000;       // the return address: an A-line word that ends the run
constexpr u32 STACK = 0x8000;

class Reading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
        g_cpu = GuestCpu{};
        g_interp = InterpState{};
        g_fake_kernel = FakeKernel{};
        g_fake_ext = FakeExt{};
        g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };  // the A-line word at STOP
        std::ifstream in(std::string(SK_M68K_DIR) + "/soft_float_reading.bin", std::ios::binary);
        ASSERT_TRUE(in);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(READING + static_cast<u32>(i), static_cast<u8>(bytes[i]));
        mem_write16(STOP, 0xA000);
    }
    void TearDown() override { g_interpret_all = 0; }

    // Runs `entry` from `state` under the interpreter and through the
    // translation and compares the two.
    void compare(u32 entry, const GuestCpu& state) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " d0 " << state.d[0] << " d1 "
                                          << state.d[1] << " d2 " << state.d[2] << " d3 " << state.d[3] << " d4 "
                                          << state.d[4] << " d7 " << state.d[7]);
        GuestCpu runs[2];
        for (int interpreted = 0; interpreted < 2; interpreted++) {
            g_cpu = state;
            g_cpu.deadline = INT64_MAX;
            g_cpu.a[7] = STACK;
            push32(STOP);
            g_interpret_all = interpreted;
            if (interpreted) {
                EXPECT_EQ(interp_run(entry), PC_EXT_DONE);
                g_cpu.time -= 1;  // the A-line word
            } else {
                EXPECT_EQ(cpu_call_guest(entry), STOP);
            }
            runs[interpreted] = g_cpu;
        }
        g_interpret_all = 0;
        for (int n = 0; n < 8; n++) {
            EXPECT_EQ(runs[0].d[n], runs[1].d[n]) << "D" << n;
            EXPECT_EQ(runs[0].a[n], runs[1].a[n]) << "A" << n;
        }
        EXPECT_EQ(runs[0].a[7], STACK);
        EXPECT_EQ((runs[0].x << 4) | (runs[0].n << 3) | (runs[0].z << 2) | (runs[0].v << 1) | runs[0].c,
                  (runs[1].x << 4) | (runs[1].n << 3) | (runs[1].z << 2) | (runs[1].v << 1) | runs[1].c)
            << "XNZVC";
        EXPECT_EQ(runs[0].time, runs[1].time) << "guest time";
    }
};

TEST_F(Reading, TheAddNormaliserAgreesWithItsReading) {
    std::mt19937 rng(11);
    for (int i = 0; i < 400; i++) {
        GuestCpu s{};
        s.d[0] = (rng() & 0x3FFFFF) >> (rng() % 23);  // up to two bits above the hidden bit, or far below
        s.d[1] = i % 7 == 0 ? 0 : rng();
        s.d[2] = i % 5 == 0 ? (i % 10 == 0 ? 0x80000000u : 0) : rng();
        if (i % 50 == 0) s.d[0] = s.d[1] = 0;
        s.d[7] = rng();
        s.x = rng() & 1;
        s.time = 1000;
        compare(0x11F81C, s);
    }
    // Rounding that carries out of the mantissa.
    GuestCpu s{};
    s.d[0] = 0x1FFFFF;
    s.d[1] = 0xFFFFFFFF;
    s.d[2] = 0x80000001;
    compare(0x11F81C, s);
}

TEST_F(Reading, TheSignChangeAgreesWithItsReading) {
    for (u32 high : {0u, 0x80000000u, 0x3FF00000u, 0xBFF00000u, 0x00000001u}) {
        GuestCpu s{};
        s.d[0] = high;
        s.d[1] = 0x12345678;
        compare(0x11FED8, s);
    }
}

TEST_F(Reading, TheUnpacksAgreeWithTheirReading) {
    std::mt19937 rng(12);
    for (int i = 0; i < 400; i++) {
        GuestCpu s{};
        s.d[0] = i % 13 == 0 ? (i % 26 == 0 ? 0x80000000u : 0) : rng();
        s.d[1] = rng();
        s.d[4] = rng();
        s.d[7] = rng();
        s.x = rng() & 1;
        s.c = rng() & 1;
        compare(i % 2 ? 0x12010E : 0x12012A, s);
    }
}

// A random double: the sign, a field in [lo, hi] and random fraction bits
// (a few patterns with long runs of ones or zeros, where rounding carries).
u64 random_double(std::mt19937& rng, u32 lo, u32 hi) {
    u64 field = lo + rng() % (hi - lo + 1);
    u64 fraction = (u64(rng()) << 32 | rng()) & 0xFFFFFFFFFFFFFull;
    switch (rng() % 8) {
    case 0: fraction = 0; break;
    case 1: fraction = 0xFFFFFFFFFFFFFull; break;
    case 2: fraction &= ~((u64(1) << (rng() % 53)) - 1); break;  // low bits clear
    default: break;
    }
    return u64(rng() & 1) << 63 | field << 52 | fraction;
}

TEST_F(Reading, TheAddAndSubtractAgreeWithTheirReading) {
    std::mt19937 rng(13);
    for (int i = 0; i < 600; i++) {
        u64 a = random_double(rng, 200, 1800);
        u64 b;
        int exponent_a = int(a >> 52 & 0x7FF);
        switch (i % 6) {
        case 0: b = random_double(rng, 200, 1800); break;                   // any difference
        case 1: b = random_double(rng, exponent_a, exponent_a); break;      // equal exponents
        case 2: b = a ^ (u64(rng() & 1) << 63); break;                      // cancels or doubles
        case 3: b = (a ^ u64(1) << 63) + (rng() % 5) - 2; break;            // near cancellation
        default: {                                                          // every shift path
            int d = int(rng() % 60);
            b = random_double(rng, exponent_a - d, exponent_a - d);
            if (rng() & 1) std::swap(a, b);
        }
        }
        if (i % 50 == 7) b = u64(rng()) & 0xFFFFF;  // b's high long zero: a alone
        if (i % 50 == 8) a = u64(rng()) & 0xFFFFF;  // a's high long zero: b alone
        GuestCpu s{};
        s.d[0] = u32(a >> 32);
        s.d[1] = u32(a);
        s.d[2] = u32(b >> 32);
        s.d[3] = u32(b);
        for (int n : {4, 5, 6, 7}) s.d[n] = rng();
        s.x = rng() & 1;
        compare(i % 3 == 0 ? 0x11F6F8 : 0x11F700, s);
    }
}

TEST_F(Reading, TheCompareAgreesWithItsReading) {
    std::mt19937 rng(15);
    for (int i = 0; i < 400; i++) {
        u64 a = random_double(rng, 0, 2047);
        u64 b;
        switch (i % 4) {
        case 0: b = random_double(rng, 0, 2047); break;
        case 1: b = a; break;                                         // equal
        case 2: b = a ^ (u64(rng() % 3) << (rng() % 2 ? 63 : 0)); break;  // the sign or a low bit apart
        default: b = a + (u64(rng() % 5) << 32) - (u64(2) << 32); break;   // the high longs close
        }
        if (i % 40 == 0) a = u64(i % 80 == 0 ? 0x80000000u : 0) << 32;  // the zeros
        GuestCpu s{};
        s.d[0] = u32(a >> 32);
        s.d[1] = u32(a);
        s.d[2] = u32(b >> 32);
        s.d[3] = u32(b);
        s.x = rng() & 1;
        compare(0x11FE9E, s);
    }
}

TEST_F(Reading, ThePacksAgreeWithTheirReading) {
    std::mt19937 rng(14);
    for (int i = 0; i < 400; i++) {
        bool single = i % 2;
        GuestCpu s{};
        u32 hidden = single ? 0x800000 : 0x100000;
        s.d[0] = (rng() & (hidden - 1)) | (i % 17 == 0 ? 0 : hidden);
        s.d[1] = rng();
        int bias = single ? 127 : 1023;
        int spread = i % 5 == 0 ? 4000 : bias + 40;  // now and then far out of range
        s.d[7] = (rng() & 0xFFFF0000u) | u16(int(rng() % (2 * spread)) - spread);
        s.d[4] = rng() & 0x80000000u;
        s.d[5] = rng() & 0xF0;
        s.d[2] = rng();
        s.d[3] = rng();
        compare(single ? 0x120160 : 0x12017A, s);
    }
}

// Operands for the multiply and divide: normal doubles of every field, now
// and then a zero (either sign), a fraction of 0 (1.0 x 2^e) or a pair whose
// exponents sum or differ far out of range.
void random_operands(std::mt19937& rng, int i, u64& a, u64& b) {
    a = random_double(rng, 0, 2047);
    b = random_double(rng, 0, 2047);
    switch (i % 10) {
    case 0: a = random_double(rng, 900, 1150); b = random_double(rng, 900, 1150); break;  // near 1
    case 1: a &= ~0xFFFFFFFFFFFFFull; break;                                             // a is 1.0 x 2^e
    case 2: b &= ~0xFFFFFFFFFFFFFull; break;
    case 3: a = u64(rng() & 1) << 63 | (rng() % 4 ? 0 : rng()); break;                    // a zero
    case 4: b = u64(rng() & 1) << 63 | (rng() % 4 ? 0 : rng()); break;
    default: break;
    }
}

TEST_F(Reading, TheMultiplyAgreesWithItsReading) {
    std::mt19937 rng(16);
    for (int i = 0; i < 1500; i++) {
        u64 a, b;
        random_operands(rng, i, a, b);
        GuestCpu s{};
        s.d[0] = u32(a >> 32);
        s.d[1] = u32(a);
        s.d[2] = u32(b >> 32);
        s.d[3] = u32(b);
        for (int n : {4, 5, 6, 7}) s.d[n] = rng();
        s.x = rng() & 1;
        // A product beyond field 2047 ends the program (the death tests
        // cover it); run what stays within range.
        bool zero = (a >> 48 & 0x7FFF) == 0 || (b >> 48 & 0x7FFF) == 0;
        if (zero || int(a >> 52 & 0x7FF) + int(b >> 52 & 0x7FF) - 1023 < 2046) compare(0x11FB16, s);
    }
    // The rounding paths random operands seldom take: a carry into the high
    // long, a carry out of the mantissa, a tie; and field 2047 exactly.
    const u64 pairs[][2] = {
        {0x54B249AD2594C37D, 0x2C0116805EFFAEAA},
        {0x3FF6A0D739CCE4CB, 0x3FF6A06593C046CD},
        {0x3FF0000000000001, 0x3FF8000000003039},
        {0x7FE0000000000001, 0x3FFFFFFFFFFFFFFF},
    };
    for (const auto& pair : pairs) {
        GuestCpu s{};
        s.d[0] = u32(pair[0] >> 32);
        s.d[1] = u32(pair[0]);
        s.d[2] = u32(pair[1] >> 32);
        s.d[3] = u32(pair[1]);
        compare(0x11FB16, s);
    }
}

TEST_F(Reading, AnOutOfRangeProductEndsTheReadingAtItsTrapv) {
    GuestCpu s{};
    u64 a = bits_of(1e308), b = bits_of(10.0);
    s.d[0] = u32(a >> 32);
    s.d[1] = u32(a);
    s.d[2] = u32(b >> 32);
    s.d[3] = u32(b);
    EXPECT_EXIT(
        {
            g_cpu = s;
            g_cpu.deadline = INT64_MAX;
            g_cpu.a[7] = STACK;
            push32(STOP);
            g_interpret_all = 1;
            interp_run(0x11FB16);
        },
        ::testing::ExitedWithCode(1), "CPU exception 7 at 11fce2 \\(func_11fb16\\)");
}

// ---- the 64-bit normaliser and rounding to integral -------------------------
// Rounding takes a zero of either sign through the unpack's zero test, in
// its reading as in its translation, so both zeros are among its operands.

TEST_F(Reading, TheSixtyFourBitNormaliserAgreesWithItsReading) {
    std::mt19937 rng(21);
    for (int i = 0; i < 600; i++) {
        GuestCpu s{};
        // Every size of mantissa: the top bit anywhere in D0, D0 zero (up by
        // 32), D0 and D1 zero (up by 64), all zero.
        s.d[0] = rng() >> (rng() % 33 % 32);
        if (i % 33 == 32) s.d[0] = 0;
        s.d[1] = i % 7 == 0 ? 0 : rng();
        s.d[2] = rng();
        switch (i % 9) {
        case 0: s.d[0] = 0; break;
        case 1: s.d[0] = s.d[1] = 0; break;
        case 2: s.d[2] = 0x80000000u; break;                 // a tie
        case 3: s.d[2] = 0x80000000u | (rng() & 1); break;   // just above or a tie
        case 4: s.d[0] = 0x1FFFFF; s.d[1] = 0xFFFFFFFF; s.d[2] |= 0x80000000u; break;  // carries out
        default: break;
        }
        if (i % 60 == 0) s.d[0] = s.d[1] = s.d[2] = 0;
        s.d[7] = rng();
        s.x = rng() & 1;
        s.n = rng() & 1;
        s.c = rng() & 1;
        compare(0x12002E, s);
    }
}

// Doubles of the conversions' interesting range: below 1 (one half and
// just below it), integral or not up to 2^53, ties at every position, the
// zeros and now and then far out.
u64 conversion_operand(std::mt19937& rng, int i) {
    u64 x = random_double(rng, 1023 - 3, 1023 + 54);
    switch (i % 8) {
    case 0: x = (x & ~0xFFFFFFFFFFFFFull) | (u64(1) << (51 - rng() % 52)); break;  // one half at some place
    case 1: x = bits_of(rng() & 1 ? 0.5 : -0.49999999999999994); break;
    case 2: x = u64(rng() & 1) << 63; break;                                           // a zero
    case 3: x = random_double(rng, 0, 2046); break;
    default: break;
    }
    return x;
}

TEST_F(Reading, RoundingToIntegralAgreesWithItsReading) {
    std::mt19937 rng(22);
    for (int i = 0; i < 600; i++) {
        u64 x = conversion_operand(rng, i);
        GuestCpu s{};
        s.d[0] = u32(x >> 32);
        s.d[1] = u32(x);
        for (int n : {2, 3, 4, 5, 6, 7}) s.d[n] = rng();
        s.x = rng() & 1;
        compare(0x11F61A, s);
    }
}

// ---- the divide ------------------------------------------------------------
// Its reading is not yet laid out on the routine's block addresses, so the
// guest time is not compared: registers, flags and stack are. Operands of
// every field, quotients whose field stays below 2047 (beyond it, and a zero
// divisor, the program ends: the death tests), both zeros, 1.0 x 2^e
// divisors, and the quotients whose rounding the 64 bits decide.

// The dividend and divisor of a quotient in range (or one that is +0.0).
bool quotient_in_range(u64 a, u64 b) {
    if ((b >> 48 & 0x7FFF) == 0) return false;  // a zero divisor traps
    if ((a >> 48 & 0x7FFF) == 0) return true;
    int field = int(a >> 52 & 0x7FF) - int(b >> 52 & 0x7FF) + 1023;
    return field < 2046;  // (at 2046 rounding may carry to 2047)
}

// Runs the divide from `state` under the interpreter and through the
// translation: the same registers, flags and stack (not the guest time).
void expect_same_quotient(const GuestCpu& state) {
    SCOPED_TRACE(::testing::Message() << std::hex << "d0 " << state.d[0] << " d1 " << state.d[1] << " d2 "
                                      << state.d[2] << " d3 " << state.d[3]);
    GuestCpu runs[2];
    for (int interpreted = 0; interpreted < 2; interpreted++) {
        g_cpu = state;
        g_cpu.deadline = INT64_MAX;
        g_cpu.a[7] = STACK;
        push32(STOP);
        g_interpret_all = interpreted;
        EXPECT_EQ(interpreted ? interp_run(0x11FCEC) : cpu_call_guest(0x11FCEC), interpreted ? PC_EXT_DONE : STOP);
        runs[interpreted] = g_cpu;
    }
    g_interpret_all = 0;
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(runs[0].d[n], runs[1].d[n]) << "D" << n;
        EXPECT_EQ(runs[0].a[n], runs[1].a[n]) << "A" << n;
    }
    EXPECT_EQ(runs[0].a[7], STACK);
    auto flags = [](const GuestCpu& r) { return (r.x << 4) | (r.n << 3) | (r.z << 2) | (r.v << 1) | r.c; };
    EXPECT_EQ(flags(runs[0]), flags(runs[1])) << "XNZVC";
}

GuestCpu operands(u64 a, u64 b, std::mt19937& rng) {
    GuestCpu s{};
    s.d[0] = u32(a >> 32);
    s.d[1] = u32(a);
    s.d[2] = u32(b >> 32);
    s.d[3] = u32(b);
    for (int n : {4, 5, 6, 7}) s.d[n] = rng();
    s.x = rng() & 1;
    return s;
}

TEST_F(Reading, TheDivideAgreesWithItsReading) {
    std::mt19937 rng(26);
    for (int i = 0; i < 1500; i++) {
        u64 a, b;
        random_operands(rng, i, a, b);
        if (quotient_in_range(a, b)) expect_same_quotient(operands(a, b, rng));
    }
    const u64 pairs[][2] = {
        {bits_of(1.0), 0x3FEFFFFFFFFFFFFF},     // just above one half: a tie by the 64 bits
        {bits_of(1.0), bits_of(3.0)},           // below 1: ten places to the hidden bit
        {bits_of(7.0), bits_of(1.75)},          // exact, at least 1
        {0x0010000000000000, bits_of(1.5)},     // down to field 0, kept
        {0x0000000000000001, bits_of(1.5)},     // a dividend whose high word is 0: +0.0
        {0x8000000000000000, bits_of(3.0)},     // -0.0 / 3.0: +0.0
        {bits_of(-10.0), bits_of(4.0)},         // a 1.0 x 2^e divisor, negative quotient
        {0x7FE0000000000000, 0x3FF0000000000001},  // field 2046 rounding down: in range
    };
    for (const auto& pair : pairs) expect_same_quotient(operands(pair[0], pair[1], rng));
}

TEST_F(Reading, ADivideOutOfRangeEndsTheReadingAtItsTrapv) {
    const u64 pairs[][2] = {
        {bits_of(1.0), bits_of(0.0)},
        {bits_of(1.0), 0x8000000000000000},  // -0.0 is a zero divisor too
        {bits_of(1.7976931348623157e308), bits_of(0.5)},
    };
    std::mt19937 rng(27);
    for (const auto& pair : pairs) {
        EXPECT_EXIT(
            {
                g_cpu = operands(pair[0], pair[1], rng);
                g_cpu.deadline = INT64_MAX;
                g_cpu.a[7] = STACK;
                push32(STOP);
                g_interpret_all = 1;
                interp_run(0x11FCEC);
            },
            ::testing::ExitedWithCode(1), "CPU exception 7 at 11fe9a \\(func_11fcec\\)");
    }
}

}  // namespace
