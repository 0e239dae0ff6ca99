// The C library's decimal digit generators, run as translated code through
// the guest fixture with the module's power-of-ten tables written from the
// host's strtod: the documented digits, exponents and guest instruction
// counts, the rounding edge cases, and random doubles against the host's
// exact decimal expansion.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/guest/float_bits.h"
#include "tests/guest/guest_fixture.h"

namespace {

constexpr u32 DOUBLE_DIGITS = 0x11F188, SINGLE_DIGITS = 0x11F17A, SIGNED_DIGITS = 0x11F120,
              UNSIGNED_DIGITS = 0x11F136;
constexpr u32 TABLE_A = 0x11F3E4, TABLE_B = 0x11F514;  // centre entries
constexpr u32 BUFFER = 0x230000;
constexpr s64 ANY_TIME = -1;

class DecimalDigits : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        // 10^(16 j) for j = -20..20 (from a subnormal to +inf) and 10^j for
        // j = -17..17, the doubles nearest to the powers.
        for (int j = -20; j <= 20; j++) write_double(TABLE_A + static_cast<u32>(8 * j), power(16 * j));
        for (int j = -17; j <= 17; j++) write_double(TABLE_B + static_cast<u32>(8 * j), power(j));
        watch(BUFFER, BUFFER + 64);
    }
    static double power(int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); }
    static void write_double(u32 address, double x) {
        mem_write32(address, static_cast<u32>(bits_of(x) >> 32));
        mem_write32(address + 4, static_cast<u32>(bits_of(x)));
    }
    std::string text() {
        std::string s;
        for (u32 a = BUFFER; mem_read8(a) != 0 && s.size() < 40; a++) s += static_cast<char>(mem_read8(a));
        return s;
    }
    // The digits of `x` under count word `count`: the string, E in `exponent`.
    std::string digits(double x, u32 count, s32* exponent, s64* time = nullptr) {
        for (u32 a = BUFFER; a < BUFFER + 64; a++) mem_write8(a, 0xEE);
        A0 = BUFFER;
        D2 = count;
        GuestCallResult r = call(DOUBLE_DIGITS, static_cast<u32>(bits_of(x) >> 32), static_cast<u32>(bits_of(x)), {},
                                 reglist("d0-d2"));
        *exponent = static_cast<s32>(D0);
        if (time) *time = r.time;
        EXPECT_EQ(g_cpu.n, std::signbit(x));
        EXPECT_EQ(g_cpu.z, 0);
        EXPECT_EQ(A0, BUFFER);
        return text();
    }
};

TEST_F(DecimalDigits, CheckValuesAndRoundingEdges) {
    struct Case {
        double x;
        u32 count;
        const char* digits;
        s32 exponent;
        s64 time;
    };
    const Case cases[] = {
        {123.456, 0x00060011, "123456000", 3, 394},
        {123.456, 0x00000011, "123", 3, 292},
        {-0.001234, 0x00060011, "1234", -2, 312},
        {1e100, 0x00000006, "100000", 101, 508},
        {0.0, 0x00060011, "0000000", 1, 142},
        {9.9996, 0x00000004, "10", 2, ANY_TIME},  // one digit due, 9 rounds up
        {2.5, 0x00000001, "3", 1, ANY_TIME},      // half rounds up
        {-2.5, 0x00000001, "3", 1, ANY_TIME},
        {0.05, 0x00010011, "1", 0, ANY_TIME},     // n = 0, one half of the first place
        {0.001, 0x00010011, "", -2, ANY_TIME},    // n = -1
        {0.0096, 0x00020011, "1", -1, ANY_TIME},  // n = 0
        {0.95, 0x00010011, "10", 1, ANY_TIME},    // scaled to exactly 9.5
        {10.0, 0x00000003, "10", 2, ANY_TIME},
        {1e16, 0x00000003, "100", 17, ANY_TIME},
        {9.99, 0x00020003, "999", 1, ANY_TIME},
        {9.99, 0x00000011, "10", 2, ANY_TIME},
        {123.456, 0x00050000, "", 3, ANY_TIME},  // most digits 0: at most the one digit of n = 0
        {987.6, 0x00050000, "1", 4, ANY_TIME},
        {1.7976931348623157e308, 0x4000000F, "179769313486232", 309, ANY_TIME},
        {2.2250738585072014e-308, 0x4000000F, "222507385850720", -307, ANY_TIME},
        {4.9406564584124654e-324, 0x40000003, "000", 1, ANY_TIME},  // a high long of 0 is zero
        {-2.2250738585072009e-308, 0x40000003, "223", -307, ANY_TIME},  // field 0 is 2^-1023 x 1.f
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << std::hex << " count " << c.count);
        s32 e = 0;
        s64 t = 0;
        std::string d = digits(c.x, c.count, &e, &t);
        EXPECT_EQ(d, c.digits);
        EXPECT_EQ(e, c.exponent);
        if (c.time != ANY_TIME) {
            EXPECT_EQ(t, c.time);
        }
    }
}

// An exponent field of 2047 (never a library result) ends in bounded time.
TEST_F(DecimalDigits, AllOnesExponentFieldEndsWithinTheTables) {
    s32 e = 0;
    digits(std::numeric_limits<double>::infinity(), 0x00000005, &e);
    digits(-std::numeric_limits<double>::quiet_NaN(), 0x00000005, &e);
}

TEST_F(DecimalDigits, SingleIsWidenedFirst) {
    A0 = BUFFER;
    D2 = 0x00040004;
    call(SINGLE_DIGITS, bits_of(-0.15625f), 0xD1D1D1D1, {}, reglist("d0/d2"));
    EXPECT_EQ(text(), "1563");
    EXPECT_EQ(static_cast<s32>(D0), 0);
    EXPECT_EQ(g_cpu.n, 1);
    EXPECT_EQ(D1, 0xD1D1D1D1u);
}

TEST_F(DecimalDigits, IntegersAsTenDigits) {
    struct Case {
        u32 entry, value;
        const char* digits;
        bool negative;
        u8 d1;  // the divisor for a single digit, else the last remainder's digit
        s64 time;
    };
    const Case cases[] = {
        {UNSIGNED_DIGITS, 0, "0000000000", false, 10, 33},
        {UNSIGNED_DIGITS, 4294967295u, "4294967295", false, '2', 1628},
        {UNSIGNED_DIGITS, 1234, "0000001234", false, '2', 228},
        {SIGNED_DIGITS, static_cast<u32>(-42), "0000000042", true, '2', 97},
        {SIGNED_DIGITS, 42, "0000000042", false, '2', ANY_TIME},
        {SIGNED_DIGITS, 0x80000000, "2147483648", true, '1', ANY_TIME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (u32 a = BUFFER; a < BUFFER + 16; a++) mem_write8(a, 0xEE);
        A0 = BUFFER;
        GuestCallResult r = call(c.entry, c.value, 0x12345678);
        EXPECT_EQ(text(), c.digits);
        EXPECT_EQ(mem_read8(BUFFER + 10), 0);
        EXPECT_EQ(D0, 0x12345678u);  // the D1 of the call
        EXPECT_EQ(D1 & 0xFF, c.d1);
        if (c.entry == SIGNED_DIGITS) {
            EXPECT_EQ(g_cpu.n, c.negative);
        }
        if (c.time != ANY_TIME) {
            EXPECT_EQ(r.time, c.time);
        }
    }
}

// Random doubles: 14 significant digits against the exact decimal
// expansion rounded half up, except where the value lies within 1e-15 of a
// rounding boundary or of a power of ten (the scaled value carries the
// rounding of its multiplications).
TEST_F(DecimalDigits, AgreeWithTheExactExpansion) {
    std::mt19937_64 rng(7);
    int compared = 0;
    for (int i = 0; i < 300; i++) {
        u64 b = (rng() & 0x800FFFFFFFFFFFFFull) | (u64(rng() % 2046 + 1) << 52);
        double x;
        std::memcpy(&x, &b, sizeof x);
        char exact[80];
        std::snprintf(exact, sizeof exact, "%.40e", std::fabs(x));
        std::string all = std::string(1, exact[0]) + std::string(exact + 2, 40);
        int exponent = std::atoi(std::strchr(exact, 'e') + 1) + 1;
        // The tail after the 14th digit as a fraction of one unit there; a
        // boundary within 1e-15 x is within 0.1 x 0.d1d2... units of it.
        double tail = std::strtod(("0." + all.substr(14)).c_str(), nullptr);
        double lead = std::strtod(("0." + all).c_str(), nullptr);
        std::string expected = all.substr(0, 14);
        if (std::fabs(tail - 0.5) < 0.1 * lead || expected.find_first_not_of('9') == std::string::npos ||
            expected.find_first_not_of('0', 1) == std::string::npos)
            continue;
        if (tail >= 0.5) {
            int k = 13;
            while (expected[static_cast<size_t>(k)] == '9') expected[static_cast<size_t>(k--)] = '0';
            expected[static_cast<size_t>(k)]++;
        }
        SCOPED_TRACE(exact);
        s32 e = 0;
        EXPECT_EQ(digits(x, 0x4000000E, &e), expected);
        EXPECT_EQ(e, exponent);
        compared++;
    }
    EXPECT_GT(compared, 200);
}

}  // namespace
