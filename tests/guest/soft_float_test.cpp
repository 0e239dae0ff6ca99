// The C library's software floating point, run as translated code through
// the guest fixture (straight through and resumed at every loop head): the
// documented results and guest instruction counts, the edge cases with their
// bit patterns, and random operands against the host's IEEE arithmetic.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "tests/guest/float_bits.h"
#include "tests/guest/guest_fixture.h"

namespace {

constexpr u32 SUBTRACT = 0x11F6F8, ADD = 0x11F700, MULTIPLY = 0x11FB16, DIVIDE = 0x11FCEC;
constexpr u32 COMPARE = 0x11FE9E, CHANGE_SIGN = 0x11FED8, DECREMENT = 0x11F87C, INCREMENT = 0x11F9D6;
constexpr s64 ANY_TIME = -1;

using i128 = __int128;

// The mantissa (hidden bit included) and the unbiased exponent of a
// normal double, value = mantissa x 2^(exponent - 52).
struct Parts {
    i128 mantissa;
    int exponent;
};
Parts parts_of(u64 b) {
    return {static_cast<i128>((b & 0xFFFFFFFFFFFFFull) | (1ull << 52)), static_cast<int>((b >> 52) & 0x7FF) - 1023};
}
i128 shifted(i128 v, int by) { return by >= 0 ? v * (i128(1) << by) : v >> -by; }

// Where the library may differ from IEEE arithmetic: its result is the even
// neighbour of the host's, and the exact result lies so close to the
// midpoint of the two that the bits the library rounds on (the 32-bit
// rounding word; the divide's 10 or 11 bits) see a tie. `exact_minus_mid`
// gives (exact - midpoint) and one unit of the result's last place, both
// in one integer scale.
bool allowed_tie(u64 library, u64 host, int window_bits, i128 exact_minus_mid, i128 ulp) {
    if (((library ^ host) >> 63) || (library > host ? library - host : host - library) != 1) return false;
    if (library & 1) return false;  // not the even neighbour
    i128 distance = exact_minus_mid < 0 ? -exact_minus_mid : exact_minus_mid;
    return distance * (i128(1) << window_bits) < ulp;
}

// exact - midpoint of two neighbouring results r1, r2 (magnitudes), with
// the exact value given as value x 2^(scale - 52) (as `Parts`); returns
// false when the scales do not fit.
struct NearTie {
    i128 exact_minus_mid, ulp;
};
NearTie near_tie(i128 exact, int exact_scale, u64 r1, u64 r2) {
    Parts low = parts_of(std::min(r1 & ~(1ull << 63), r2 & ~(1ull << 63)));
    // midpoint = (2 x low + 1) x 2^(low.exponent - 53); exact in 2^(exact_scale - 52) units.
    int shift = low.exponent - 53 - (exact_scale - 52);
    i128 mid = shifted(2 * low.mantissa + 1, shift);
    return {exact - mid, shifted(2, shift)};
}

class SoftFloat : public GuestFixture {
protected:
    // Calls `entry` with a in D0:D1 and b in D2:D3; returns D0:D1.
    u64 run(u32 entry, u64 a, u64 b, s64* time = nullptr) {
        D2 = static_cast<u32>(b >> 32);
        D3 = static_cast<u32>(b);
        u16 may_change = entry == ADD || entry == SUBTRACT ? reglist("d0-d3") : REGS_D0_D1;
        GuestCallResult r = call(entry, static_cast<u32>(a >> 32), static_cast<u32>(a), {}, may_change);
        if (time) *time = r.time;
        return (u64(D0) << 32) | D1;
    }
    void expect(u32 entry, u64 a, u64 b, u64 result, s64 time) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " a " << a << " b " << b);
        s64 t = 0;
        EXPECT_EQ(run(entry, a, b, &t), result);
        EXPECT_EQ(g_cpu.n, (result >> 63) != 0);
        EXPECT_EQ(g_cpu.z, (result >> 32) == 0);
        EXPECT_EQ(g_cpu.v, 0);
        if (time != ANY_TIME) {
            EXPECT_EQ(t, time);
        }
    }
};

TEST_F(SoftFloat, CheckValuesAndEdgeCases) {
    struct Case {
        u32 entry;
        u64 a, b, result;
        s64 time;
    };
    const u64 one = bits_of(1.0), two = bits_of(2.0), three = bits_of(3.0);
    const Case cases[] = {
        {ADD, bits_of(0.1), bits_of(0.2), 0x3FD3333333333334, 108},
        {SUBTRACT, bits_of(0.3), bits_of(0.1), bits_of(0.3 - 0.1), 106},
        {SUBTRACT, bits_of(5.0), 0, bits_of(5.0), 6},
        {ADD, two, bits_of(-2.0), 0, 53},
        {MULTIPLY, bits_of(1.1), bits_of(1.3), bits_of(1.1 * 1.3), 158},
        {MULTIPLY, one, three, three, 46},
        {DIVIDE, one, three, bits_of(1.0 / 3.0), 1553},
        {DIVIDE, bits_of(10.0), bits_of(4.0), bits_of(2.5), 47},
        {DIVIDE, 0, three, 0, 22},
        {CHANGE_SIGN, one, 0, bits_of(-1.0), 5},
        {CHANGE_SIGN, 0, 0, 0, ANY_TIME},
        // Ties on the rounding word go to even; bits below it are not seen.
        {ADD, one, bits_of(std::ldexp(1.0, -53)), one, ANY_TIME},
        {ADD, one, bits_of(3 * std::ldexp(1.0, -54)), 0x3FF0000000000001, ANY_TIME},
        {ADD, one, bits_of(std::ldexp(1.0, -53) * (1 + std::ldexp(1.0, -40))), one, ANY_TIME},
        {ADD, bits_of(-1.0), bits_of(std::ldexp(1.0, -54) * (1 + std::ldexp(1.0, -45))), bits_of(-1.0), ANY_TIME},
        {MULTIPLY, bits_of(1 + std::ldexp(1.0, -52)), bits_of(1.5 + 12345 * std::ldexp(1.0, -52)),
         bits_of(1.5 + 12346 * std::ldexp(1.0, -52)), ANY_TIME},
        {MULTIPLY, bits_of(1 + std::ldexp(1.0, -52)), bits_of(1.5 + 1048577 * std::ldexp(1.0, -52)),
         bits_of((1 + std::ldexp(1.0, -52)) * (1.5 + 1048577 * std::ldexp(1.0, -52))), ANY_TIME},
        {DIVIDE, one, 0x3FEFFFFFFFFFFFFF, one, ANY_TIME},
        // Underflow to +0.0 without a trap; the divide keeps field 0.
        {MULTIPLY, bits_of(2.2250738585072014e-308), bits_of(0.5), 0, ANY_TIME},
        {DIVIDE, bits_of(2.2250738585072014e-308), bits_of(1.5), 0x0005555555555555, ANY_TIME},
        // Negative zero counts as zero.
        {ADD, 0x8000000000000000, 0x8000000000000000, 0, ANY_TIME},
        {SUBTRACT, 0x8000000000000000, 0, 0, ANY_TIME},
        {ADD, 0x8000000000000000, three, three, ANY_TIME},
        {ADD, three, 0x8000000000000000, three, ANY_TIME},
        {MULTIPLY, 0x8000000000000000, three, 0, ANY_TIME},
        {DIVIDE, 0x8000000000000000, three, 0, ANY_TIME},
        // Increment and decrement, correctly rounded everywhere.
        {DECREMENT, bits_of(1.5), 0, bits_of(0.5), ANY_TIME},
        {INCREMENT, bits_of(1.5), 0, bits_of(2.5), ANY_TIME},
        {DECREMENT, bits_of(123.456), 0, bits_of(123.456 - 1), ANY_TIME},
        {INCREMENT, bits_of(123.456), 0, bits_of(123.456 + 1), ANY_TIME},
        {DECREMENT, 0, 0, bits_of(-1.0), ANY_TIME},
        {INCREMENT, 0, 0, one, ANY_TIME},
        {INCREMENT, bits_of(std::ldexp(1.0, -53) * (1 + std::ldexp(1.0, -40))), 0, 0x3FF0000000000001, ANY_TIME},
        {INCREMENT, bits_of(-1e-5), 0, bits_of(1 - 1e-5), ANY_TIME},
        {INCREMENT, bits_of(std::ldexp(1.0, 53)), 0, bits_of(std::ldexp(1.0, 53)), ANY_TIME},
        {DECREMENT, bits_of(std::ldexp(1.0, 53) + 2), 0, bits_of(std::ldexp(1.0, 53)), ANY_TIME},
    };
    for (const Case& c : cases) expect(c.entry, c.a, c.b, c.result, c.time);
}

TEST_F(SoftFloat, CompareOrdersBySignThenMagnitude) {
    struct Case {
        double a, b;
        bool n, z;
        s64 time;
    };
    const Case cases[] = {
        {1.0, 2.0, true, false, 9},   {1.0, 1.0, false, true, 10},   {2.0, 1.0, false, false, ANY_TIME},
        {-1.0, 1.0, true, false, ANY_TIME}, {1.0, -1.0, false, false, ANY_TIME},
        {-2.0, -1.0, true, false, ANY_TIME}, {-1.0, -2.0, false, false, ANY_TIME},
        {-1.5, -1.5, false, true, ANY_TIME}, {1.5, 1.5 + std::ldexp(1.0, -52), true, false, ANY_TIME},
        {-0.0, 0.0, true, false, ANY_TIME}, {0.0, -0.0, false, false, ANY_TIME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " with " << c.b);
        D2 = static_cast<u32>(bits_of(c.b) >> 32);
        D3 = static_cast<u32>(bits_of(c.b));
        GuestCallResult r = call(COMPARE, static_cast<u32>(bits_of(c.a) >> 32), static_cast<u32>(bits_of(c.a)), {}, 0);
        EXPECT_EQ(g_cpu.n, c.n);
        EXPECT_EQ(g_cpu.z, c.z);
        EXPECT_EQ(g_cpu.v | g_cpu.c | g_cpu.x, 0);
        EXPECT_TRUE(c.n == (c.a < c.b || (c.a == c.b && std::signbit(c.a) && !std::signbit(c.b))));
        if (c.time != ANY_TIME) {
            EXPECT_EQ(r.time, c.time);
        }
    }
}

// Random normal operands of every exponent and sign against the host's IEEE
// arithmetic: the same bits, except for the ties the library sees where the
// exact result is not one (checked with exact integer arithmetic).
TEST_F(SoftFloat, AgreesWithHostArithmeticOnRandomOperands) {
    std::mt19937_64 rng(20261214);
    auto operand = [&](int exponent) {
        u64 b = (rng() & 0x800FFFFFFFFFFFFFull) | (u64(exponent + 1023) << 52);
        return b;
    };
    auto exponent = [&](int low, int high) { return low + static_cast<int>(rng() % static_cast<u64>(high - low + 1)); };
    for (int i = 0; i < 3000; i++) {
        for (u32 entry : {ADD, SUBTRACT, MULTIPLY, DIVIDE}) {
            // Exponents over the whole range with results in range; for the
            // add often within reach of each other.
            int ea = exponent(-1000, 1000), eb;
            if (entry == MULTIPLY) eb = exponent(-1000 - std::min(ea, 0), 1000 - std::max(ea, 0));
            else if (entry == DIVIDE) eb = exponent(std::max(ea, 0) - 1000, 1000 + std::min(ea, 0));
            else eb = i % 4 ? std::clamp(ea + exponent(-60, 60), -1000, 1000) : exponent(-1000, 1000);
            u64 a = operand(ea), b = operand(eb);
            Parts pa = parts_of(a), pb = parts_of(b);
            if (a >> 63) pa.mantissa = -pa.mantissa;
            if (b >> 63) pb.mantissa = -pb.mantissa;
            const double x = double_of(a), y = double_of(b);
            const double host_result = entry == ADD ? x + y : entry == SUBTRACT ? x - y : entry == MULTIPLY ? x * y : x / y;
            struct {
                u32 entry;
                double host;
                int window;
            } op{entry, host_result, entry == DIVIDE ? 10 : 32};
            u64 host = bits_of(op.host);
            u64 library = run(op.entry, a, b);
            EXPECT_EQ(g_cpu.n, (library >> 63) != 0);
            EXPECT_EQ(g_cpu.z, library == 0);
            if (library == host) continue;
            // The exact result as value x 2^(scale - 52), where it fits.
            NearTie t{0, 0};
            if (op.entry == MULTIPLY) {
                t = near_tie(pa.mantissa * pb.mantissa * (pa.mantissa < 0 ? -1 : 1) * (pb.mantissa < 0 ? -1 : 1),
                             pa.exponent + pb.exponent - 52, library, host);
            } else if (op.entry == DIVIDE) {
                // exact = |a| / |b| x 2^54 in units of 2^(ea - eb - 54): compare
                // |a| x 2^54 with the midpoint x |b|.
                i128 ma = pa.mantissa < 0 ? -pa.mantissa : pa.mantissa;
                i128 mb = pb.mantissa < 0 ? -pb.mantissa : pb.mantissa;
                NearTie m = near_tie(0, pa.exponent - pb.exponent - 2, library, host);
                t = {(ma << 54) + m.exact_minus_mid * mb, m.ulp * mb};
            } else {
                int low = std::min(pa.exponent, pb.exponent);
                i128 sb = op.entry == SUBTRACT ? -pb.mantissa : pb.mantissa;
                i128 exact = shifted(pa.mantissa, pa.exponent - low) + shifted(sb, pb.exponent - low);
                if (std::abs(pa.exponent - pb.exponent) > 60) exact = 0;  // no rounding difference possible
                if (exact < 0) exact = -exact;
                t = near_tie(exact, low, library, host);
            }
            EXPECT_TRUE(allowed_tie(library, host, op.window, t.exact_minus_mid, t.ulp))
                << std::hex << "library " << library << " host " << host;
        }
    }
}

TEST_F(SoftFloat, RangeErrorsAreCpuExceptionSeven) {
    struct Case {
        u32 entry;
        double a, b;
        const char* message;
    };
    const Case cases[] = {
        {MULTIPLY, 1e308, 10.0, "CPU exception 7 at 11fce2 \\(func_11fb16\\)"},
        {DIVIDE, 1.0, 0.0, "CPU exception 7 at 11fe9a \\(func_11fcec\\)"},
        {DIVIDE, 1.0, -0.0, "CPU exception 7 at 11fe9a \\(func_11fcec\\)"},
        {DIVIDE, 1.7976931348623157e308, 0.5, "CPU exception 7 at 11fe9a \\(func_11fcec\\)"},
        {ADD, 1.7976931348623157e308, 1.7976931348623157e308, "CPU exception 7 at 11f818 \\(func_11f714\\)"},
        {SUBTRACT, 2.2250738585072014e-308, 2.2250738585072009e-308, "CPU exception 7 at 11f818 \\(func_11f714\\)"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                D0 = static_cast<u32>(bits_of(c.a) >> 32);
                D1 = static_cast<u32>(bits_of(c.a));
                D2 = static_cast<u32>(bits_of(c.b) >> 32);
                D3 = static_cast<u32>(bits_of(c.b));
                push32(SENTINEL);
                g_cpu.deadline = INT64_MAX;
                cpu_call_guest(c.entry);
            },
            ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(SoftFloat, UnlistedEntriesOfTheIncrementAreBadEntries) {
    EXPECT_EXIT(func_11f87c(0x11F888), ::testing::ExitedWithCode(1),
                "FATAL: bad entry 11f888 into function 11f87c \\(func_11f87c\\)");
}

}  // namespace
