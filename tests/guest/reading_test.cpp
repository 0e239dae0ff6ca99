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

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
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
        load_reading("soft_float_reading.bin", READING);
        mem_write16(STOP, 0xA000);
    }
    void TearDown() override { g_interpret_all = 0; }

    // Puts a reading (SK_M68K_DIR/<file>) into guest memory at `base`.
    static void load_reading(const char* file, u32 base) {
        std::ifstream in(std::string(SK_M68K_DIR) + "/" + file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(base + static_cast<u32>(i), static_cast<u8>(bytes[i]));
    }

    // The translation's run `t` and the interpreter's `i`: the same
    // registers, flags and (when `timed`) guest time, A7 back where the
    // caller had it.
    static void expect_same(const GuestCpu& t, const GuestCpu& i, bool timed = true) {
        for (int n = 0; n < 8; n++) {
            EXPECT_EQ(t.d[n], i.d[n]) << "D" << n;
            EXPECT_EQ(t.a[n], i.a[n]) << "A" << n;
        }
        EXPECT_EQ(t.a[7], STACK);
        EXPECT_EQ((t.x << 4) | (t.n << 3) | (t.z << 2) | (t.v << 1) | t.c,
                  (i.x << 4) | (i.n << 3) | (i.z << 2) | (i.v << 1) | i.c)
            << "XNZVC";
        if (timed) {
            EXPECT_EQ(t.time, i.time) << "guest time";
        }
    }

    // Runs `entry` from `state` under the interpreter and through the
    // translation and compares the two (their guest time when `timed`).
    void compare(u32 entry, const GuestCpu& state, bool timed = true) {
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
                // (a branch back into an earlier routine comes up to the
                // run loop, which enters it: done here)
                u32 next = cpu_call_guest(entry);
                while (next != STOP && next >= READING && next < READING + 0x1100) next = cpu_call_guest(next);
                EXPECT_EQ(next, STOP);
            }
            runs[interpreted] = g_cpu;
        }
        g_interpret_all = 0;
        expect_same(runs[0], runs[1], timed);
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

// ---- the decimal digits: func_11f120, func_11f136, func_11f17a, func_11f188 ----
// Their callees outside the reading (the unsigned divide, the single to
// double) stay translated in the interpreted run: only those translations
// are installed then, so the interpreter hands just them over. The power
// tables are module data, written here as in the digits' own tests.

constexpr u32 DIGITS_BUFFER = 0x9000;

class DigitsReading : public Reading {
protected:
    void SetUp() override {
        Reading::SetUp();
        for (int j = -20; j <= 20; j++) write_double(0x11F3E4 + static_cast<u32>(8 * j), power(16 * j));
        for (int j = -17; j <= 17; j++) write_double(0x11F514 + static_cast<u32>(8 * j), power(j));
    }
    void TearDown() override {
        Reading::TearDown();
        cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT);
    }
    static double power(int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); }
    static void write_double(u32 address, double x) {
        mem_write32(address, static_cast<u32>(bits_of(x) >> 32));
        mem_write32(address + 4, static_cast<u32>(bits_of(x)));
    }

    // Runs `entry` from `state` (A0 = the digit buffer) under the
    // interpreter, with `callees` translated, and through the translation:
    // the same registers, flags, time and digits.
    void compare_digits(u32 entry, GuestCpu state, std::vector<u32> callees) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " d0 " << state.d[0] << " d1 "
                                          << state.d[1] << " d2 " << state.d[2]);
        std::vector<TranslatedFunction> kept;
        for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++)
            for (u32 start : callees)
                if (TRANSLATED_FUNCTIONS[i].start == start) kept.push_back(TRANSLATED_FUNCTIONS[i]);
        ASSERT_EQ(kept.size(), callees.size());
        state.a[0] = DIGITS_BUFFER;
        GuestCpu runs[2];
        std::string digits[2];
        for (int interpreted = 0; interpreted < 2; interpreted++) {
            for (u32 a = DIGITS_BUFFER; a < DIGITS_BUFFER + 40; a++) mem_write8(a, 0xEE);
            g_cpu = state;
            g_cpu.deadline = INT64_MAX;
            g_cpu.a[7] = STACK;
            push32(STOP);
            if (interpreted) {
                ASSERT_TRUE(cpu_install_translations(kept.data(), kept.size()));
                EXPECT_EQ(interp_run(entry), PC_EXT_DONE);
                g_cpu.time -= 1;  // the A-line word
                ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
            } else {
                EXPECT_EQ(cpu_call_guest(entry), STOP);
            }
            runs[interpreted] = g_cpu;
            for (u32 a = DIGITS_BUFFER; a < DIGITS_BUFFER + 40; a++) digits[interpreted] += static_cast<char>(mem_read8(a));
        }
        expect_same(runs[0], runs[1]);
        EXPECT_EQ(digits[0], digits[1]);
    }
};

TEST_F(DigitsReading, TheIntegerDigitsAgreeWithTheirReading) {
    std::mt19937 rng(21);
    for (int i = 0; i < 200; i++) {
        GuestCpu s{};
        u32 magnitude = rng() >> (rng() % 32);  // every number of digits
        s.d[0] = i % 40 == 0 ? (i % 80 == 0 ? 0 : 0xFFFFFFFFu) : magnitude;
        s.d[1] = rng();
        s.d[5] = rng();
        s.d[7] = rng();
        compare_digits(0x11F136, s, {0x11E656});
        if (i % 2) s.d[0] = static_cast<u32>(-static_cast<s32>(s.d[0]));
        compare_digits(0x11F120, s, {0x11E656});
    }
}

TEST_F(DigitsReading, TheSingleDigitsAgreeWithTheirReading) {
    for (float x : {-0.15625f, 1.0f, 123.456f, 3e-30f}) {
        GuestCpu s{};
        s.d[0] = bits_of(x);
        s.d[1] = 0xD1D1D1D1;
        s.d[2] = 0x00040006;
        compare_digits(0x11F17A, s, {});
    }
}

// ---- the split into integral and fractional parts ---------------------------
// The conversions' operands (zeros, below 1, every exponent up to 2^53 and
// beyond) and every exponent of the mask's passes, 0 to 51, with random
// fraction bits; also a zero high long above a nonzero low long (a zero to
// the unpack, kept as it is for the fraction).

TEST_F(Reading, TheSplitAgreesWithItsReading) {
    std::mt19937 rng(26);
    for (int i = 0; i < 600; i++) {
        u64 x = i % 3 == 0 ? random_double(rng, 1023 + (i / 3) % 53, 1023 + (i / 3) % 53) : conversion_operand(rng, i);
        if (i % 97 == 0) x = (u64(rng() & 1) << 63) | (rng() | 1u);
        GuestCpu s{};
        s.d[0] = u32(x >> 32);
        s.d[1] = u32(x);
        for (int n : {2, 3, 4, 5, 6, 7}) s.d[n] = rng();
        s.x = rng() & 1;
        s.v = rng() & 1;
        compare(0x11FFB6, s);
    }
}

// ---- the conversions: long to double, double to long, single and double --

// A state with D0:D1 = the double `v` and the other registers random.
GuestCpu conversion_state(std::mt19937& rng, u64 v) {
    GuestCpu s{};
    for (int n = 0; n < 8; n++) s.d[n] = rng();
    s.d[0] = u32(v >> 32);
    s.d[1] = u32(v);
    s.x = rng() & 1;
    return s;
}

// ---- the divide ------------------------------------------------------------
// Its reading is not laid out on the routine's block addresses (see the
// reading), so the guest time is not compared: registers, flags and stack are. Operands of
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

// The divide's operands: D0:D1 / D2:D3, the other data registers random.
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

TEST_F(Reading, TheLongToDoubleConversionsAgreeWithTheirReading) {
    std::mt19937 rng(21);
    const u32 edges[] = {0, 1, 0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu, 1000, static_cast<u32>(-5)};
    for (int i = 0; i < 300; i++) {
        u32 v = i < 7 ? edges[i] : rng() >> (rng() % 32);
        if (i % 3 == 0 && i >= 7) v = static_cast<u32>(-static_cast<s32>(v));
        for (u32 entry : {0x11FEE4u, 0x11FF14u}) compare(entry, conversion_state(rng, u64(v) << 32 | rng()));
    }
}

TEST_F(Reading, TheDoubleToSingleAgreesWithItsReading) {
    std::mt19937 rng(22);
    for (int i = 0; i < 400; i++) {
        u64 v = random_double(rng, 1023 - 125, 1023 + 126);  // within the single range
        switch (i % 8) {
        case 0: v = (v & ~u64(0x1FFFFFFF)) | u64(1) << 28; break;                // a tie
        case 1: v = (v & ~u64(0x1FFFFFFF)) | u64(1) << 28 | u64(1) << 29; break;  // a tie, odd
        case 2: v |= 0xFFFFFFFFFFFFFull; break;                                    // carries out
        case 3: v = u64(rng() & 1) << 63 | (rng() % 4 ? 0 : rng()); break;         // a zero
        default: break;
        }
        compare(0x11F6B6, conversion_state(rng, v));
    }
}

TEST_F(Reading, TheDoubleToLongConversionsAgreeWithTheirReading) {
    std::mt19937 rng(23);
    // Within range for both (|x| < 2^31), far below 1, the zeros; the
    // unsigned conversion also up to 2^32 of either sign.
    const u64 edges[] = {bits_of(-2147483648.0), bits_of(-0.0), 0, bits_of(-0.5), bits_of(2147483647.9)};
    for (int i = 0; i < 400; i++) {
        bool is_signed = i % 2;
        u64 v = random_double(rng, i % 10 == 0 ? 0 : 1000, 1023 + (is_signed ? 30 : 31));
        if (i < 10) v = edges[i / 2];
        compare(is_signed ? 0x11FF20 : 0x11FF54, conversion_state(rng, v));
    }
}

// A random single: the sign, a field in [lo, hi], random fraction bits.
u32 random_single(std::mt19937& rng, u32 lo, u32 hi) {
    return (rng() & 0x80000000u) | (lo + rng() % (hi - lo + 1)) << 23 | (rng() & 0x7FFFFF);
}

// The widening's reading is the library's own code, which makes a negative
// zero a tiny positive number; the translation makes it +0.0 (the zeros are
// the conversions test's), so the negative zero is left out here.
TEST_F(Reading, TheSingleToDoubleAgreesWithItsReading) {
    std::mt19937 rng(24);
    for (int i = 0; i < 300; i++) {
        u32 v = i % 25 == 0 ? 0 : random_single(rng, 0, 255);
        compare(0x11F696, conversion_state(rng, u64(v) << 32 | rng()));
    }
}

TEST_F(Reading, TheSingleToLongFrontEndsAgreeWithTheirReading) {
    std::mt19937 rng(25);
    for (int i = 0; i < 200; i++) {
        bool is_signed = i % 2;
        u32 v = i % 20 == 0 ? 0 : random_single(rng, 100, 127 + (is_signed ? 30 : 31));  // within range
        compare(is_signed ? 0x11F5C0 : 0x11F5D2, conversion_state(rng, u64(v) << 32 | rng()));
    }
}

// The split and round front ends, through the readings of the double split
// (0x11FFB6) and the rounding (0x11F61A).
TEST_F(Reading, TheSplitAndRoundFrontEndsAgreeWithTheirReading) {
    std::mt19937 rng(26);
    for (u32 entry : {0x11F5E4u, 0x11F606u}) {
        for (int i = 0; i < 200; i++) {
            u32 v = i % 20 == 0 ? 0 : random_single(rng, 24, 127 + 40);  // parts and results stay singles
            compare(entry, conversion_state(rng, u64(v) << 32 | rng()));
        }
    }
}

TEST_F(Reading, TheDivideAgreesWithItsReading) {
    std::mt19937 rng(26);
    for (int i = 0; i < 1500; i++) {
        u64 a, b;
        random_operands(rng, i, a, b);
        if (quotient_in_range(a, b)) compare(0x11FCEC, operands(a, b, rng), false);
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
    for (const auto& pair : pairs) compare(0x11FCEC, operands(pair[0], pair[1], rng), false);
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

// ---- the double to digits: func_11f188 -------------------------------------
// The multiply it calls runs as read too. Operands of every exponent and
// sign, the zeros (also -0.0 and a zero high long over a nonzero low long),
// exponent fields 0 and 2047, values at a digit's half (the rounding carry,
// all nines), and count words with n below, at and above 0.

TEST_F(DigitsReading, TheDoubleDigitsAgreeWithTheirReading) {
    std::mt19937 rng(27);
    const double special[] = {0.0, -0.0, 2.5, -2.5, 9.9996, 0.05, 0.001, 0.0096, 0.95, 10.0, 1e16, 9.99, 999.5, 0.5,
                              123.456, -0.001234, 1e100, 1e-300, 1e308, 2.2250738585072014e-308};
    for (int i = 0; i < 400; i++) {
        u64 x = random_double(rng, 0, 2047);
        if (i < static_cast<int>(std::size(special))) x = bits_of(special[i]);
        else if (i % 10 == 0) x = (u64(rng() & 1) << 63) | rng();                     // a zero high long
        else if (i % 10 == 1) x = (x & 0x800FFFFFFFFFFFFFull) | (u64(2047) << 52);    // field 2047
        else if (i % 10 == 2) x = (x & 0x800FFFFFFFFFFFFFull);                        // field 0
        GuestCpu s{};
        for (int n = 0; n < 8; n++) s.d[n] = rng();
        s.d[0] = u32(x >> 32);
        s.d[1] = u32(x);
        const int most = 1 + static_cast<int>(rng() % 17), after = static_cast<int>(rng() % 24) - 8;
        s.d[2] = (u32(after) << 16) | u32(most);
        if (i < static_cast<int>(std::size(special))) s.d[2] = i % 2 ? 0x00060011 : 0x00010011;
        s.x = rng() & 1;
        compare_digits(0x11F188, s, {});
    }
}

// ---- loops run in bulk ------------------------------------------------------
// Loops whose passes run many at once (LOOP_PASSES) against their readings,
// which the interpreter runs pass by pass: with the deadline at every count
// from the call's first to its last, both stop at the same loop head with
// the same registers, flags, time and memory, and both go on from there to
// the same end.
namespace {

class BulkReading : public Reading {
protected:
    void SetUp() override {
        Reading::SetUp();
        load_reading("library_reading.bin", 0x11D980);
    }

    struct Stop {
        u32 next;
        GuestCpu cpu;
        std::vector<u8> memory;
    };
    // From `state`, with the memory as `prepare` leaves it and `argument` on
    // the stack (unless 0): one way to the first slice end or the return,
    // then, for `rest`, on to the return.
    Stop run(u32 entry, const GuestCpu& state, u32 argument, const std::function<void()>& prepare, s64 deadline,
             bool interpreted, bool rest) {
        prepare();
        g_cpu = state;
        g_cpu.a[7] = STACK;
        if (argument) push32(argument);
        push32(STOP);
        g_cpu.deadline = deadline;
        g_interpret_all = interpreted;
        auto step = [&](u32 at) {
            if (interpreted) {
                const u32 next = interp_run(at);
                if (next == PC_EXT_DONE) {
                    g_cpu.time -= 1;  // the A-line word
                    return STOP;
                }
                return next;
            }
            return cpu_call_guest(at);
        };
        u32 next = step(entry);
        while (rest && next != STOP) {
            g_cpu.slice = 0;
            g_cpu.deadline = INT64_MAX;
            next = step(next);
        }
        g_interpret_all = 0;
        return {next, g_cpu, {g_ram + 0x300000, g_ram + 0x300400}};
    }
};

TEST_F(BulkReading, LoopsRunInBulkStopWhereTheirReadingsStop) {
    auto text = [](u32 at, u32 length) {
        for (u32 i = 0; i < 0x400; i++) mem_write8(0x300000 + i, static_cast<u8>(i * 7 + 1));
        mem_write8(at + length, 0);
    };
    // Which flags count: strcpy ends without the flags of its last MOVE,
    // which no caller reads, so its flags count at the slice ends only; the
    // block copy's MOVEs keep no flags at all.
    enum Flags { NEVER, AT_SLICE_ENDS, ALWAYS };
    struct Case {
        const char* name;
        u32 entry, d0, d1, argument;
        std::function<void()> prepare;
        Flags flags;
    };
    const Case cases[] = {
        {"double to long", 0x11FF20, static_cast<u32>(bits_of(3.0) >> 32), 0, 0, [] {}, ALWAYS},
        {"long to double", 0x11FEE4, 5, 0, 0, [] {}, ALWAYS},
        {"strlen", 0x11D982, 0x300001, 0, 0, [&] { text(0x300001, 41); }, ALWAYS},
        {"strcpy", 0x11D9A0, 0x300201, 0x300003, 0, [&] { text(0x300003, 41); }, AT_SLICE_ENDS},
        {"strcpy one byte down", 0x11D9A0, 0x300002, 0x300003, 0, [&] { text(0x300003, 41); }, AT_SLICE_ENDS},
        {"block copy", 0x11E3EA, 0x300200, 0x300000, 100, [&] { text(0, 0); }, NEVER},
        {"block copy, bytes", 0x11E3EA, 0x300201, 0x300000, 100, [&] { text(0, 0); }, NEVER},
    };
    for (const Case& c : cases) {
        GuestCpu state{};
        state.d[0] = c.d0;
        state.d[1] = c.d1;
        state.d[7] = 0x77777777;
        state.a[0] = 0x00100000;
        state.a[1] = 0x00110000;
        state.time = 1000;
        const Stop whole = run(c.entry, state, c.argument, c.prepare, INT64_MAX, false, false);
        ASSERT_EQ(whole.next, STOP) << c.name;
        for (s64 deadline = state.time; deadline <= whole.cpu.time + 1; deadline++) {
            SCOPED_TRACE(::testing::Message() << c.name << ", deadline at " << deadline - state.time);
            for (bool rest : {false, true}) {
                const Stop read = run(c.entry, state, c.argument, c.prepare, deadline, true, rest);
                const Stop translated = run(c.entry, state, c.argument, c.prepare, deadline, false, rest);
                const GuestCpu &t = translated.cpu, &i = read.cpu;
                EXPECT_EQ(translated.next, read.next);
                EXPECT_EQ(t.slice, i.slice);
                EXPECT_EQ(t.time, i.time);
                for (int n = 0; n < 8; n++) {
                    EXPECT_EQ(t.d[n], i.d[n]) << "D" << n;
                    EXPECT_EQ(t.a[n], i.a[n]) << "A" << n;
                }
                if (c.flags == ALWAYS || (c.flags == AT_SLICE_ENDS && translated.next != STOP)) {
                    EXPECT_EQ(std::memcmp(&t.x, &i.x, 5), 0) << "XNZVC";
                }
                EXPECT_TRUE(translated.memory == read.memory);
            }
        }
    }
}

}  // namespace

// ---- the record codec -------------------------------------------------------
// Our reading of the record files' bit-packing codec as 68000 code
// (programs/codec_reading.s), run under the interpreter and through the
// translation from the same states: whole calls on random texts and widths,
// and states entering the loops with any registers, as a save slot can make
// them. Both runs must leave the same registers and memory. (The reading's
// blocks are not the translation's, so neither guest time nor the flags the
// routines leave are compared.)
namespace {

constexpr u32 CODEC_READING = 0x114E6C;  // where the codec's reading is linked
constexpr u32 ENCODE = 0x114E6E, DECODE = 0x114F9E;
constexpr u32 ENCODE_NEXT = 0x114EA2, ENCODE_SEARCH = 0x114EA6, ENCODE_COUNT = 0x114F70;
constexpr u32 DECODE_NEXT = 0x114FD0;
constexpr u32 LOW = 0x230000, HIGH = 0x240000;  // the memory compared: texts, table and stack
constexpr u32 SOURCE = 0x230000, PACKED = 0x231000, PLAIN = 0x232000, TABLE = 0x233000;
constexpr u32 CODEC_STACK = 0x23F000;

struct Outcome {
    GuestCpu cpu;
    std::vector<u8> memory;
};

class CodecReading : public Reading {
protected:
    void SetUp() override {
        Reading::SetUp();
        load_reading("codec_reading.bin", CODEC_READING);
        for (u32 a = LOW; a < HIGH; a++) mem_write8(a, 0xAA);
        const char table[] = " ETAOINSHRDL\x80\x81";
        for (u32 i = 0; i < sizeof table - 1; i++) mem_write8(TABLE + i, static_cast<u8>(table[i]));
    }
    std::vector<u8> before_;
    Outcome want_, got_;

    static void put(u32 at, const std::vector<u8>& bytes) {
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(at + static_cast<u32>(i), bytes[i]);
    }

    // Runs `entry` from `state` and the memory as it stands, interpreted or
    // translated, to the return at STOP, into `out`; the memory is put back
    // afterwards. (The buffers are kept across runs: no fresh pages each
    // time.)
    void run(u32 entry, const GuestCpu& state, bool interpreted, Outcome& out) {
        before_.assign(g_ram + LOW, g_ram + HIGH);
        g_cpu = state;
        g_cpu.deadline = INT64_MAX;
        g_interpret_all = interpreted;
        const u32 next = interpreted ? interp_run(entry) : cpu_call_guest(entry);
        g_interpret_all = 0;
        EXPECT_EQ(next, interpreted ? PC_EXT_DONE : STOP);
        out.cpu = g_cpu;
        out.memory.assign(g_ram + LOW, g_ram + HIGH);
        std::memcpy(g_ram + LOW, before_.data(), before_.size());
    }

    // The two runs of `entry` from `state` agree.
    void compare(u32 entry, const GuestCpu& state) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " d0 " << state.d[0] << " d1 "
                                          << state.d[1] << " d3 " << state.d[3] << " d4 " << state.d[4] << " d5 "
                                          << state.d[5] << " d6 " << state.d[6] << " d7 " << state.d[7] << " a0 "
                                          << state.a[0] << " a1 " << state.a[1]);
        run(entry, state, true, want_);
        run(entry, state, false, got_);
        for (int n = 0; n < 8; n++) {
            EXPECT_EQ(got_.cpu.d[n], want_.cpu.d[n]) << "D" << n;
            EXPECT_EQ(got_.cpu.a[n], want_.cpu.a[n]) << "A" << n;
        }
        const auto [g, w] = std::mismatch(got_.memory.begin(), got_.memory.end(), want_.memory.begin());
        if (g != got_.memory.end())
            ADD_FAILURE() << std::hex << "memory differs at " << LOW + (g - got_.memory.begin()) << ": " << u32(*g)
                          << " translated, " << u32(*w) << " interpreted";
    }

    // A call: D0, D1 and the stack arguments (count or length, table, N).
    static GuestCpu call_state(u32 d0, u32 d1, u32 count, u32 n) {
        GuestCpu s{};
        s.d[0] = d0;
        s.d[1] = d1;
        s.a[7] = CODEC_STACK;
        for (u32 v : {n, TABLE, count, STOP}) {
            s.a[7] -= 4;
            mem_write32(s.a[7], v);
        }
        return s;
    }
    // Inside a loop: the routine's saved registers on the stack above A7
    // (values of their own), the return and the arguments above them.
    static GuestCpu loop_state(const u32 (&d)[8], u32 a0, u32 a1) {
        GuestCpu s = call_state(0, 0, 3, 4);
        for (u32 i = 0; i < 9; i++) {
            s.a[7] -= 4;
            mem_write32(s.a[7], 0x5A5A0000 + i);
        }
        std::copy(std::begin(d), std::end(d), s.d);
        s.a[0] = a0;
        s.a[1] = a1;
        s.a[2] = TABLE;
        return s;
    }
};

// The state a save slot gave: the decoder's loop head with 5 unread bits and
// a code width of 0x676767FF, and the encoder's with that width. The
// translation shifted by the whole count (undefined in C++; in practice the
// count modulo 32), where the 68000 takes it modulo 64 and gives 0 from 32
// on. With 5 bits the results happen to agree; 34 and 33 bits short of the
// width the count modulo 32 shows in the bytes written.
TEST_F(CodecReading, ALargeWidthAtTheLoopHeadsGivesThe68000sResult) {
    put(PACKED, {0x4A, 0x32, 0x0E, 0x5E, 0xE6, 0x40});
    put(SOURCE, {'T', 'H', 'E', ' ', 'e', 'n', 'd'});
    for (u32 bits : {5u, 0x676767FFu - 34}) {
        compare(DECODE_NEXT, loop_state({0, 6, PLAIN, 0, bits, 0, 0x676767FF, 0xFFFFFFFF}, PACKED, PLAIN));
    }
    for (u32 bits : {5u, 0x676767FFu - 33}) {
        compare(ENCODE_NEXT, loop_state({0, 7, PACKED, 0, bits, 0, 0x676767FF, 14}, SOURCE, PACKED));
    }
}

TEST_F(CodecReading, WholeCallsAgreeWithTheReading) {
    std::mt19937 rng(73);
    const char pool[] = " ETAOINSHRDLetaoin.-!?0123\x80\x81\xC3\xE9\x7F";
    // Every width the check lets through: 0-7, a negative low byte, and one
    // with bits above the low byte.
    const u32 widths[] = {4, 3, 7, 2, 1, 0, 0xFFFFFFFC, 0x105};
    for (int round = 0; round < 120; round++) {
        const u32 n = widths[round % 8];
        std::vector<u8> text(1 + rng() % 40);
        for (u8& c : text) c = static_cast<u8>(pool[rng() % sizeof pool]);  // the NUL too
        put(SOURCE, text);
        const u32 count = static_cast<u32>(text.size());
        compare(ENCODE, call_state(SOURCE, PACKED, count, n));
        // What the translation packed, unpacked again; random bytes unpacked.
        g_cpu = call_state(SOURCE, PACKED, count, n);
        g_cpu.deadline = INT64_MAX;
        ASSERT_EQ(cpu_call_guest(ENCODE), STOP);
        compare(DECODE, call_state(PACKED, PLAIN, g_cpu.d[0], n));
        std::vector<u8> noise(1 + rng() % 30);
        for (u8& b : noise) b = static_cast<u8>(rng());
        put(PACKED, noise);
        compare(DECODE, call_state(PACKED, PLAIN, static_cast<u32>(noise.size()), n));
    }
}

// Any registers at the loop heads: widths, bit counts, masks and indices
// far outside what the routines set. Only runs that end soon are taken:
// the encoder's passes are counted, but the decoder's take at least one bit
// each only while the width is not 0 (and then move on only for codes 0 and
// 1), and a width above 8 that runs past the current byte leaves the unread
// count near 2^32 (2^32 / width passes); the encoder's table search runs
// from the index up to the limit.
TEST_F(CodecReading, AnyRegistersAtTheLoopHeadsAgreeWithTheReading) {
    std::mt19937 rng(1973);
    const u32 wide[] = {0x01000000, 0x40000000, 0x676767FF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const u32 odd[] = {8, 9, 31, 32, 33, 63, 64, 65, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    auto any = [&](const auto& values) { return values[rng() % std::size(values)]; };
    for (u32 i = 0; i < 1024; i++) mem_write8(PACKED + i, static_cast<u8>(rng()));
    for (u32 i = 0; i < 256; i++) mem_write8(SOURCE + i, static_cast<u8>(rng()));
    for (int round = 0; round < 400; round++) {
        u32 d[8];
        for (u32& v : d) v = rng();
        d[1] = (d[1] & ~0xFFu) | (1 + rng() % 40);  // bytes left
        d[2] = PLAIN;
        const bool decoder = round % 4 == 0;
        d[6] = rng() % 3 ? rng() % 9 : decoder ? any(wide) : any(odd);
        d[4] = d[6] > 8 ? rng() % 2 ? rng() : any(odd) : rng() % 200;
        d[7] = rng() % 2 ? rng() % 64 : any(odd);
        if (d[6] == 0) {
            d[4] %= 9;
            d[7] &= 1;
        }
        if (decoder) {
            compare(DECODE_NEXT, loop_state(d, PACKED + rng() % 512, PLAIN));
            continue;
        }
        if (static_cast<s32>(d[7]) > 64) d[7] %= 64;
        d[5] = rng() % 4 ? rng() % 64 : 0xFFFFFFFE;
        const u32 entries[] = {ENCODE_NEXT, ENCODE_SEARCH, ENCODE_COUNT};
        compare(entries[round % 4 - 1], loop_state(d, SOURCE + rng() % 128, PACKED));
    }
}

}  // namespace
