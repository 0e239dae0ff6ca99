// ALU operations: the cases whose flag rules are easy to get wrong. The full
// sweep against the public corpus is in alu_corpus_test.cpp.
#include <gtest/gtest.h>

#include "runtime/cpu/alu.h"
#include "runtime/cpu/cpu_state.h"

namespace {

// Preset condition codes, one int per flag in the X, N, Z, V, C order the tables use.
struct Flags {
    int x, n, z, v, c;
};

// Writes each field straight into the global CPU state, so a case can start from any mix of flags,
// such as the Z=1 needed to show that a BCD result of zero keeps Z rather than setting it.
void set_flags(Flags f) {
    g_cpu.x = f.x;
    g_cpu.n = f.n;
    g_cpu.z = f.z;
    g_cpu.v = f.v;
    g_cpu.c = f.c;
}

// Prints all five flags as one string such as "X0 N1 Z0 V0 C0", so one comparison checks every
// flag and a failure shows them all.
std::string flags_text() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "X%d N%d Z%d V%d C%d", g_cpu.x, g_cpu.n, g_cpu.z, g_cpu.v, g_cpu.c);
    return buf;
}

// One table row: op gets (a, b) and returns the result, with b as the count for shifts and
// rotates; flags_after is compared as text with flags_text().
struct AluCase {
    const char* what;
    u32 (*op)(u32, u32);
    u32 a, b;
    Flags before;
    u32 result;
    const char* flags_after;
};

class AluEdgeCases : public ::testing::TestWithParam<AluCase> {};

// Flags are preset because some operations read X or leave a flag as it was, so the expected
// string depends on the starting flags.
TEST_P(AluEdgeCases, ResultAndAllFiveFlags) {
    const AluCase& t = GetParam();
    set_flags(t.before);
    EXPECT_EQ(t.op(t.a, t.b), t.result) << t.what;
    EXPECT_EQ(flags_text(), t.flags_after) << t.what;
}

// Flags before: {X, N, Z, V, C}.
const AluCase kAluCases[] = {
    {"abcd 45+38", cpu_abcd, 0x45, 0x38, {0, 0, 1, 0, 0}, 0x83, "X0 N1 Z0 V0 C0"},
    {"abcd 45+38+X", cpu_abcd, 0x45, 0x38, {1, 0, 1, 0, 0}, 0x84, "X0 N1 Z0 V0 C0"},
    {"abcd 99+01 keeps Z", cpu_abcd, 0x99, 0x01, {0, 0, 1, 0, 0}, 0x00, "X1 N0 Z1 V0 C1"},
    {"abcd 99+01 zero never sets Z", cpu_abcd, 0x99, 0x01, {0, 0, 0, 0, 0}, 0x00, "X1 N0 Z0 V0 C1"},
    {"sbcd 00-01", cpu_sbcd, 0x00, 0x01, {0, 0, 1, 0, 0}, 0x99, "X1 N1 Z0 V0 C1"},
    {"nbcd 00 with X", cpu_sbcd, 0x00, 0x00, {1, 0, 1, 0, 0}, 0x99, "X1 N1 Z0 V0 C1"},
    {"lsl.b 81 by 8", cpu_lsl_b, 0x81, 8, {0, 0, 0, 1, 0}, 0, "X1 N0 Z1 V0 C1"},
    {"lsl.b 81 by 9", cpu_lsl_b, 0x81, 9, {1, 0, 0, 0, 1}, 0, "X0 N0 Z1 V0 C0"},
    {"asl.b 40 by 1", cpu_asl_b, 0x40, 1, {0, 0, 0, 0, 0}, 0x80, "X0 N1 Z0 V1 C0"},
    {"asl.b C0 by 1", cpu_asl_b, 0xC0, 1, {0, 0, 0, 0, 0}, 0x80, "X1 N1 Z0 V0 C1"},
    {"asl.w 0001 by 16", cpu_asl_w, 0x0001, 16, {0, 0, 0, 0, 0}, 0, "X1 N0 Z1 V1 C1"},
    {"asl.l 80000000 by 1", cpu_asl_l, 0x80000000, 1, {0, 0, 0, 0, 0}, 0, "X1 N0 Z1 V1 C1"},
    {"asl.l 1 by 31", cpu_asl_l, 1, 31, {0, 0, 0, 0, 0}, 0x80000000, "X0 N1 Z0 V1 C0"},
    {"asl.l by 40", cpu_asl_l, 0xFFFFFFFF, 40, {0, 0, 0, 0, 0}, 0, "X0 N0 Z1 V1 C0"},
    {"asr.w 8000 by 20", cpu_asr_w, 0x8000, 20, {0, 0, 0, 0, 0}, 0xFFFF, "X1 N1 Z0 V0 C1"},
    {"asr.l 80000000 by 31", cpu_asr_l, 0x80000000, 31, {0, 0, 0, 0, 0}, 0xFFFFFFFF, "X0 N1 Z0 V0 C0"},
    {"lsr.l 80000000 by 32", cpu_lsr_l, 0x80000000, 32, {0, 0, 0, 0, 0}, 0, "X1 N0 Z1 V0 C1"},
    {"rol.b 81 by 8 keeps X", cpu_rol_b, 0x81, 8, {0, 0, 0, 0, 0}, 0x81, "X0 N1 Z0 V0 C1"},
    {"ror.l 1 by 32", cpu_ror_l, 1, 32, {1, 0, 0, 0, 1}, 1, "X1 N0 Z0 V0 C0"},
    {"ror.w 1 by 1", cpu_ror_w, 1, 1, {0, 0, 0, 0, 0}, 0x8000, "X0 N1 Z0 V0 C1"},
    {"roxl.b 80 by 9 is identity", cpu_roxl_b, 0x80, 9, {0, 0, 0, 0, 1}, 0x80, "X0 N1 Z0 V0 C0"},
    {"roxl.b 80 by 1 with X", cpu_roxl_b, 0x80, 1, {1, 0, 0, 0, 0}, 0x01, "X1 N0 Z0 V0 C1"},
    {"roxr.l 1 by 1", cpu_roxr_l, 1, 1, {0, 0, 0, 0, 0}, 0, "X1 N0 Z1 V0 C1"},
    {"roxr.l by 33 is identity", cpu_roxr_l, 0x12345678, 33, {1, 0, 0, 0, 0}, 0x12345678, "X1 N0 Z0 V0 C1"},
    {"roxl.w by 63", cpu_roxl_w, 0x0001, 63, {0, 0, 0, 0, 0}, 0x1000, "X0 N0 Z0 V0 C0"},
    {"count 0 shift keeps X", cpu_lsr_w, 0x8000, 0, {1, 0, 0, 1, 1}, 0x8000, "X1 N1 Z0 V0 C0"},
    {"count 0 roxr C from X", cpu_roxr_b, 0x00, 0, {1, 0, 0, 1, 0}, 0x00, "X1 N0 Z1 V0 C1"},
    {"operand bits above size ignored", cpu_lsl_b, 0xFFFFFF01, 1, {0, 0, 0, 0, 0}, 0x02, "X0 N0 Z0 V0 C0"},
};

INSTANTIATE_TEST_SUITE_P(Table, AluEdgeCases, ::testing::ValuesIn(kAluCases));

// One division row: the dividend goes into D0, and d0_after is the whole register afterwards:
// remainder in the high word and quotient in the low word, or the dividend unchanged on overflow.
struct DivCase {
    const char* what;
    bool is_signed;
    u32 dividend;
    s32 divisor;
    u32 d0_after;
    const char* flags_after;  // X is preset to 1 and must survive
};

class DivisionCases : public ::testing::TestWithParam<DivCase> {};

TEST_P(DivisionCases, RegisterAndFlags) {
    const DivCase& t = GetParam();
    // C is also preset to 1, and every row expects C0, so the division must clear it.
    set_flags({1, 0, 0, 0, 1});
    g_cpu.d[0] = t.dividend;
    // The divisor is cut to 16 bits with the operation's signedness; the last argument is the
    // address that the death test sees in the exception message.
    if (t.is_signed)
        cpu_divs_w(0, static_cast<s16>(t.divisor), 0x100000);
    else
        cpu_divu_w(0, static_cast<u16>(t.divisor), 0x100000);
    EXPECT_EQ(g_cpu.d[0], t.d0_after) << t.what;
    EXPECT_EQ(flags_text(), t.flags_after) << t.what;
}

// Worked rows: 7/-2 gives quotient -3 (0xFFFD) and remainder 1, so 0x0001FFFD; -7/2 truncates to
// -3 with remainder -1, so 0xFFFFFFFD; 100000/3 = 33333 exceeds 32767 and 0x10000/1 exceeds
// 0xFFFF, so both leave D0 as it was with V set.
const DivCase kDivCases[] = {
    {"divs min by -1 overflows", true, 0x80000000, -1, 0x80000000, "X1 N1 Z0 V1 C0"},
    {"divs 100000 by 3 overflows", true, 100000, 3, 100000, "X1 N1 Z0 V1 C0"},
    {"divs -7 by 2", true, 0xFFFFFFF9, 2, 0xFFFFFFFD, "X1 N1 Z0 V0 C0"},
    {"divs 7 by -2", true, 7, -2, 0x0001FFFD, "X1 N1 Z0 V0 C0"},
    {"divs 0 by 5", true, 0, 5, 0, "X1 N0 Z1 V0 C0"},
    {"divu 10000 by 1 overflows", false, 0x00010000, 1, 0x00010000, "X1 N1 Z0 V1 C0"},
    {"divu 10000 by 2", false, 0x00010000, 2, 0x00008000, "X1 N1 Z0 V0 C0"},
    {"divu remainder", false, 100, 7, 0x0002000E, "X1 N0 Z0 V0 C0"},
};

INSTANTIATE_TEST_SUITE_P(Table, DivisionCases, ::testing::ValuesIn(kDivCases));

// A zero divisor ends the process with exit code 1 and a message naming exception 5 and the passed
// address in hex.
TEST(DivisionDeathTest, ZeroDivisorIsFatalException5) {
    EXPECT_EXIT(cpu_divu_w(0, 0, 0x123456), ::testing::ExitedWithCode(1), "CPU exception 5 at 123456");
}

}  // namespace
