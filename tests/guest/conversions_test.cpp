// The C library's floating-point conversions, rounding and splitting, run as
// translated code through the guest fixture: the documented results and
// guest instruction counts, the edge cases, the range errors, and random
// operands against the host's casts, nearbyint and modf.
#include <cmath>
#include <cstring>
#include <random>

#include "tests/guest/float_bits.h"
#include "tests/guest/guest_fixture.h"

namespace {

// Guest entry addresses of the routines under test. The death messages at the end name the
// functions at 11ff20, 11ff54 and 11f6b6, so those texts must change along with TO_SIGNED,
// TO_UNSIGNED and NARROW.
constexpr u32 FROM_SIGNED = 0x11FEE4, FROM_UNSIGNED = 0x11FF14, TO_SIGNED = 0x11FF20, TO_UNSIGNED = 0x11FF54;
constexpr u32 WIDEN = 0x11F696, NARROW = 0x11F6B6, ROUND = 0x11F61A, SPLIT = 0x11FFB6;
constexpr u32 SINGLE_TO_SIGNED = 0x11F5C0, SINGLE_TO_UNSIGNED = 0x11F5D2, SPLIT_SINGLE = 0x11F5E4,
              ROUND_SINGLE = 0x11F606;
// A time of -1 in a case means the instruction count is not compared.
constexpr s64 ANY_TIME = -1;

// The registers each routine may change.
u16 changes(u32 entry) {
    // SPLIT returns its fraction in D2:D3, so it alone may touch D0-D3. The single-precision
    // routines other than SPLIT_SINGLE answer in D0 alone. SPLIT_SINGLE falls to the default
    // because it returns its two halves in D0 and D1.
    switch (entry) {
    case SPLIT: return reglist("d0-d3");
    case SINGLE_TO_SIGNED:
    case SINGLE_TO_UNSIGNED:
    case ROUND_SINGLE: return reglist("d0");
    default: return REGS_D0_D1;
    }
}

class Conversions : public GuestFixture {
protected:
    // Calls `entry` with D0:D1 = in; returns D0:D1 (D2:D3 after a split in
    // `fraction`).
    u64 run(u32 entry, u64 in, s64* time = nullptr, u64* fraction = nullptr) {
        // The high half of `in` goes to D0 and the low half to D1, so a 32-bit argument must be
        // placed high (see high()) to arrive in D0.
        GuestCallResult r = call(entry, static_cast<u32>(in >> 32), static_cast<u32>(in), {}, changes(entry));
        if (time) *time = r.time;
        // D2:D3 is read whatever the routine, but it holds a result only after SPLIT.
        if (fraction) *fraction = (u64(D2) << 32) | D3;
        return (u64(D0) << 32) | D1;
    }
};

// The argument (D0:D1 or D0 alone, placed high) and the result compared
// (the whole of D0:D1, or D0 alone).
struct Case {
    u32 entry;
    // For example, FROM_SIGNED of 1 is in = 0x0000000100000000.
    u64 in;        // D0:D1 (a 32-bit argument in the high half)
    u64 out;       // D0:D1 expected
    bool d0_only;  // compare D0 alone
    s64 time;
};

// For example, to_long(TO_SIGNED, 1.5, 1, 255) builds in = 0x3FF8000000000000 and out =
// 0x0000000100000000 with d0_only set.
u64 high(u32 v) { return u64(v) << 32; }
Case to_double(u32 entry, u32 in, double out, s64 time = ANY_TIME) { return {entry, high(in), bits_of(out), false, time}; }
Case to_long(u32 entry, double in, u32 out, s64 time = ANY_TIME) { return {entry, bits_of(in), high(out), true, time}; }
Case same(u32 entry, double in, double out, s64 time = ANY_TIME) { return {entry, bits_of(in), bits_of(out), false, time}; }

TEST_F(Conversions, CheckValuesAndEdgeCases) {
    const Case cases[] = {
        to_double(FROM_SIGNED, 0, 0.0, 6),
        to_double(FROM_SIGNED, 1, 1.0, 290),
        to_double(FROM_SIGNED, 1000, 1000.0, 245),
        to_double(FROM_SIGNED, static_cast<u32>(-5), -5.0, 282),
        to_double(FROM_SIGNED, 0x80000000, -2147483648.0),
        to_double(FROM_SIGNED, 0xFFFFFFFF, -1.0),
        to_double(FROM_SIGNED, 0x7FFFFFFF, 2147483647.0),
        to_double(FROM_UNSIGNED, 0xFFFFFFFF, 4294967295.0),
        to_double(FROM_UNSIGNED, 0, 0.0),
        to_double(FROM_UNSIGNED, 3, 3.0),
        to_long(TO_SIGNED, 1.5, 1, 255),
        to_long(TO_SIGNED, 1e9, 1000000000, 139),
        to_long(TO_SIGNED, -7.9, static_cast<u32>(-7), 250),
        to_long(TO_SIGNED, 2147483647.9, 2147483647),
        to_long(TO_SIGNED, -0.5, 0),
        to_long(TO_SIGNED, -2.5, static_cast<u32>(-2)),
        to_long(TO_SIGNED, -2147483648.0, 0x80000000),
        to_long(TO_SIGNED, -0.0, 0),  // a negative zero gives 0
        to_long(TO_UNSIGNED, 1.5, 1, 241),
        to_long(TO_UNSIGNED, -1.5, 0xFFFFFFFF),
        to_long(TO_UNSIGNED, 4294967295.0, 0xFFFFFFFF),
        to_long(TO_UNSIGNED, -2147483649.0, 0x7FFFFFFF),
        to_long(TO_UNSIGNED, -0.0, 0),
        {WIDEN, high(bits_of(1.0f)), bits_of(1.0), false, 48},
        {WIDEN, high(bits_of(-0.1f)), bits_of(static_cast<double>(-0.1f)), false, ANY_TIME},
        {WIDEN, high(bits_of(3.0e38f)), bits_of(static_cast<double>(3.0e38f)), false, ANY_TIME},
        {WIDEN, high(0x80000000), 0, false, ANY_TIME},  // a negative zero gives +0.0
        {NARROW, bits_of(1.0), high(bits_of(1.0f)), true, 52},
        {NARROW, bits_of(0.1), high(bits_of(0.1f)), true, 57},
        {NARROW, bits_of(1 + std::ldexp(1.0, -24)), high(bits_of(1.0f)), true, ANY_TIME},
        {NARROW, bits_of(1 + 3 * std::ldexp(1.0, -24)), high(bits_of(1.0f + std::ldexp(1.0f, -22))), true, ANY_TIME},
        {NARROW, bits_of(16777217.0), high(bits_of(16777216.0f)), true, ANY_TIME},
        {NARROW, bits_of(-16777219.0), high(bits_of(-16777220.0f)), true, ANY_TIME},
        {NARROW, bits_of(1.9999999999), high(bits_of(2.0f)), true, ANY_TIME},  // carry out of the mantissa
        same(ROUND, 2.5, 2.0, 779),
        same(ROUND, -0.3, 0.0, 26),
        same(ROUND, 3.5, 4.0),
        same(ROUND, -2.5, -2.0),
        same(ROUND, -1.5, -2.0),
        same(ROUND, 0.5, 1.0),
        same(ROUND, -0.5, -1.0),
        same(ROUND, 0.49999999999999994, 0.0),
        same(ROUND, 4503599627370495.5, 4503599627370496.0),
        same(ROUND, 2.5000000000000004, 3.0),
        same(ROUND, 1e300, 1e300),
        same(ROUND, -0.0, 0.0),
        {SINGLE_TO_SIGNED, high(bits_of(-7.9f)), high(static_cast<u32>(-7)), true, ANY_TIME},
        {SINGLE_TO_UNSIGNED, high(bits_of(3e9f)), high(3000000000u), true, ANY_TIME},
        {ROUND_SINGLE, high(bits_of(2.5f)), high(bits_of(2.0f)), true, ANY_TIME},
        {ROUND_SINGLE, high(bits_of(-3.5f)), high(bits_of(-4.0f)), true, ANY_TIME},
        {SPLIT_SINGLE, high(bits_of(-2.75f)), (u64(bits_of(-2.0f)) << 32) | bits_of(-0.75f), false, ANY_TIME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << c.entry << " in " << c.in);
        s64 t = 0;
        u64 r = run(c.entry, c.in, &t);
        // With d0_only, only the high halves are compared, so whatever is left in D1 is ignored.
        EXPECT_EQ(c.d0_only ? r >> 32 : r, c.d0_only ? c.out >> 32 : c.out);
        if (c.time != ANY_TIME) {
            EXPECT_EQ(t, c.time);
        }
    }
}

TEST_F(Conversions, SplitGivesTheIntegralAndTheExactFractionalPart) {
    struct Split {
        double x, integral, fraction;
        s64 time;
    };
    // 123.456's expected fraction is the exact double difference 123.456 - 123.0, not the decimal
    // 0.456.
    const Split cases[] = {
        {7.25, 7.0, 0.25, 141},
        {0.3, 0.0, 0.3, 43},
        {-2.75, -2.0, -0.75, ANY_TIME},
        {-0.5, 0.0, -0.5, ANY_TIME},
        {123.456, 123.0, 0.456000000000003069544618484, ANY_TIME},
        {5.0, 5.0, 0.0, ANY_TIME},
        {1e300, 1e300, 0.0, ANY_TIME},
        {4503599627370495.5, 4503599627370495.0, 0.5, ANY_TIME},
        {0.0, 0.0, 0.0, ANY_TIME},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(c.x);
        s64 t = 0;
        u64 fraction = 0;
        // The integral part comes back in D0:D1 and the fraction in D2:D3.
        EXPECT_EQ(run(SPLIT, bits_of(c.x), &t, &fraction), bits_of(c.integral));
        EXPECT_EQ(fraction, bits_of(c.fraction));
        if (c.time != ANY_TIME) {
            EXPECT_EQ(t, c.time);
        }
    }
}

TEST_F(Conversions, AgreeWithHostConversionsOnRandomOperands) {
    std::mt19937_64 rng(42);
    for (int i = 0; i < 400; i++) {
        // Doubles from about 2^-40 to 2^60, both signs.
        int exponent = static_cast<int>(rng() % 100) - 40;
        // The mask keeps the sign and the 52 mantissa bits and clears the exponent field, which is
        // then filled from `exponent`.
        u64 x_bits = (rng() & 0x800FFFFFFFFFFFFFull) | (u64(exponent + 1023) << 52);
        double x = double_of(x_bits);
        SCOPED_TRACE(::testing::Message() << std::hex << "x " << x_bits);
        // An arithmetic shift by 0-31 covers every magnitude down to 0 and -1.
        s32 n = static_cast<s32>(rng()) >> (rng() % 32);
        EXPECT_EQ(run(FROM_SIGNED, high(static_cast<u32>(n))), bits_of(static_cast<double>(n)));
        EXPECT_EQ(run(FROM_UNSIGNED, high(static_cast<u32>(n))), bits_of(static_cast<double>(static_cast<u32>(n))));
        // Only values inside the signed range are checked here; outside it the routine faults (see
        // the last test). It truncates toward zero like the host cast.
        if (std::fabs(x) < 2147483648.0) {
            EXPECT_EQ(run(TO_SIGNED, x_bits) >> 32, static_cast<u32>(static_cast<s32>(x)));
        }
        if (std::fabs(x) < 4294967296.0) {
            // Negative values give the two's complement of the magnitude.
            u32 magnitude = static_cast<u32>(std::fabs(x));
            // For example, -1.5 has magnitude 1 and gives 0xFFFFFFFF, as in the check values.
            EXPECT_EQ(run(TO_UNSIGNED, x_bits) >> 32, x < 0 ? 0u - magnitude : magnitude);
        }
        float f = static_cast<float>(x);
        // The operands stay between about 2^-40 and 2^60, inside float's normal range, so NARROW
        // never faults here and must round as the host's cast does.
        EXPECT_EQ(run(NARROW, x_bits) >> 32, bits_of(f));
        EXPECT_EQ(run(WIDEN, high(bits_of(f))), bits_of(static_cast<double>(f)));
        // Below 1 the routine parts from nearbyint. The check values give -0.3 as +0.0 and ±0.5 as
        // ±1.0, where nearbyint gives signed zeros.
        if (std::fabs(x) >= 1) {
            EXPECT_EQ(run(ROUND, x_bits), bits_of(std::nearbyint(x)));
        }
        double integral;
        double fraction = std::modf(x, &integral);
        u64 fraction_bits = 0;
        // For |x| < 1 the routine's integral is +0.0, where modf keeps the sign, and a zero
        // fraction is likewise +0.0 for negative whole numbers.
        EXPECT_EQ(run(SPLIT, x_bits, nullptr, &fraction_bits), bits_of(std::fabs(x) < 1 ? 0.0 : integral));
        EXPECT_EQ(fraction_bits, bits_of(fraction == 0 ? 0.0 : fraction));
    }
}

TEST_F(Conversions, RangeErrorsAreCpuExceptionSeven) {
    struct Death {
        u32 entry;
        double x;
        const char* message;
    };
    // 4294967296.0 through TO_SIGNED is expected to fault at 11ffb2 inside func_11ff54. 1e-38 lies
    // below float's smallest normal value, so NARROW faults on it as on 3.5e38.
    const Death cases[] = {
        {TO_SIGNED, 2147483648.0, "CPU exception 7 at 11ff50 \\(func_11ff20\\)"},
        {TO_SIGNED, -2147483649.0, "CPU exception 7 at 11ff50 \\(func_11ff20\\)"},
        {TO_SIGNED, 4294967296.0, "CPU exception 7 at 11ffb2 \\(func_11ff54\\)"},
        {TO_UNSIGNED, 4294967296.0, "CPU exception 7 at 11ffb2 \\(func_11ff54\\)"},
        {NARROW, 3.5e38, "CPU exception 7 at 11f6f4 \\(func_11f6b6\\)"},
        {NARROW, 1e-38, "CPU exception 7 at 11f6f4 \\(func_11f6b6\\)"},
    };
    for (const Death& c : cases) {
        // Each case runs in a child process. SENTINEL is pushed as the return address and the
        // deadline is lifted, so only the fault can end the run. The child must exit with code 1
        // and print a message matching the pattern, whose parentheses are escaped for the regex.
        EXPECT_EXIT(
            {
                D0 = static_cast<u32>(bits_of(c.x) >> 32);
                D1 = static_cast<u32>(bits_of(c.x));
                push32(SENTINEL);
                g_cpu.deadline = INT64_MAX;
                cpu_call_guest(c.entry);
            },
            ::testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
