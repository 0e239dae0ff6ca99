// The C library's string routines and number parsers as translated code,
// against small host models, with the edge cases of each: those the main
// module and the intro player both carry on both copies, the main module's
// counted forms, searches and character searches on its own.
#include <cstring>
#include <string>
#include <vector>

#include "tests/guest/guest_fixture.h"
#include "tests/guest/library_modules.h"

namespace {

constexpr u32 FINDSTR = 0x11D872, FINDSTR_TO = 0x11D8AC, PREFIX = 0x11D8E8;
constexpr u32 STRNCPY = 0x11D9F0, STRNCMP = 0x11DA1E, STRNCAT = 0x11DA60, STRCHR = 0x11DA92;
constexpr u32 STRRCHR = 0x11DAB6;

constexpr u32 S1 = 0x210000, S2 = 0x211000, OUT = 0x212000, END_POINTER = 0x213000;

class Strings : public GuestFixture {
protected:
    void put(u32 at, const std::string& s) {
        for (size_t i = 0; i <= s.size(); i++) mem_write8(at + static_cast<u32>(i), i < s.size() ? static_cast<u8>(s[i]) : 0);
    }
    std::string bytes(u32 at, u32 n) const {
        std::string s;
        for (u32 i = 0; i < n; i++) s.push_back(static_cast<char>(mem_read8(at + i)));
        return s;
    }
    void clear_out() {
        for (u32 i = 0; i < 64; i++) mem_write8(OUT + i, 0xEE);
    }
    u32 run(u32 entry, u32 d0, u32 d1, std::initializer_list<u32> stack = {}, u16 may_change = REGS_D0_D1) {
        call(entry, d0, d1, stack, may_change);
        return D0;
    }
};

// The routines both modules carry, on each module's copy.
class LibraryStrings : public Strings, public ::testing::WithParamInterface<const LibraryModule*> {
protected:
    const LibraryModule& m = *GetParam();
    void SetUp() override {
        Strings::SetUp();
        m.prepare(A6);
    }
};
INSTANTIATE_TEST_SUITE_P(BothModules, LibraryStrings, ::testing::ValuesIn(LIBRARY_MODULES), LibraryModuleName());

// The first difference in unsigned bytes decides; at addresses of different
// parity a greater s1 byte returns that byte + 1.
s32 strcmp_model(const std::string& a, const std::string& b, bool same_parity) {
    for (size_t i = 0;; i++) {
        u8 c1 = i < a.size() ? static_cast<u8>(a[i]) : 0, c2 = i < b.size() ? static_cast<u8>(b[i]) : 0;
        if (c1 < c2) return -1;
        if (c1 > c2) return same_parity ? 1 : c1 + 1;
        if (c1 == 0) return 0;
    }
}

// How many bytes of s2 (starting at offset o, its parity) the compare reads:
// byte by byte at different parities, else after a first byte at an odd
// address whole words, so up to the end of the word that decided.
u32 strcmp_read(const std::string& a, const std::string& b, bool same_parity, u32 o) {
    size_t i = 0;
    for (;; i++) {
        u8 c1 = i < a.size() ? static_cast<u8>(a[i]) : 0, c2 = i < b.size() ? static_cast<u8>(b[i]) : 0;
        if (c1 != c2 || c1 == 0) break;
    }
    const u32 at = static_cast<u32>(i);
    if (!same_parity) return at + 1;
    if (o == 1) return at == 0 ? 1 : 1 + (at - 1) / 2 * 2 + 2;
    return at / 2 * 2 + 2;
}

TEST_P(LibraryStrings, StrcmpAtEqualAndDifferentParity) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"abc", "abd"}, {"abd", "abc"}, {"", ""},   {"abc", "ab"},   {"ab", "abc"},     {"abcd", "abcd"},
        {"a", ""},      {"", "a"},      {"\x80", "\x7f"}, {"x\xff", "x\x01"}, {"abcde", "abcdf"}, {"hello", "help"},
        {std::string("a\0x", 3), std::string("a\0y", 3)}, {"b", "a"},
    };
    for (const auto& [a, b] : pairs) {
        for (u32 o1 : {0u, 1u}) {
            for (u32 o2 : {0u, 1u}) {
                SCOPED_TRACE(::testing::Message() << a << " / " << b << " offsets " << o1 << o2);
                put(S1 + o1, a);
                put(S2 + o2, b);
                const s32 want = strcmp_model(a, b, o1 == o2);
                EXPECT_EQ(static_cast<s32>(run(m.strcmp, S1 + o1, S2 + o2)), want);
                EXPECT_EQ(g_cpu.n, want < 0);
                EXPECT_EQ(g_cpu.z, want == 0);
                if (&m == &INTRO_LIBRARY) {
                    EXPECT_EQ(D1, S2 + o2 + strcmp_read(a, b, o1 == o2, o2)) << "D1 just past the last s2 byte read";
                }
            }
        }
    }
    // The documented values: a greater s1 byte at different parities is that
    // byte + 1 (0x62 against 0x61: 0x63, d against c: 0x65), 1 at the same.
    put(S1, "b");
    put(S2 + 1, "a");
    EXPECT_EQ(run(m.strcmp, S1, S2 + 1), 0x63u);
    put(S2, "a");
    EXPECT_EQ(run(m.strcmp, S1, S2), 1u);
    put(S1, "abd");
    put(S2 + 1, "abc");
    EXPECT_EQ(run(m.strcmp, S1, S2 + 1), 0x65u);
}

TEST_P(LibraryStrings, LengthCopyConcatenateAndHighBitCopy) {
    for (u32 offset = 0; offset < 4; offset++) {
        for (const std::string s : {"", "a", "abc", "abcd", "abcdefghi"}) {
            SCOPED_TRACE(::testing::Message() << offset << " " << s);
            put(S1 + offset, s);
            EXPECT_EQ(run(m.strlen, S1 + offset, 0), s.size());
            clear_out();
            EXPECT_EQ(run(m.strcpy, OUT + offset, S1 + offset), OUT + offset);
            EXPECT_EQ(D1, S1 + offset + s.size() + 1);
            EXPECT_EQ(bytes(OUT + offset, static_cast<u32>(s.size()) + 2), s + '\0' + '\xee');
        }
    }
    // Every place of the destination's NUL in the search's four-byte pass,
    // with an empty source (its NUL alone) and longer ones.
    for (const std::string destination : {"", "a", "ab", "abc", "abcd", "abcde"}) {
        for (const std::string source : {"", "x", "xyz12"}) {
            SCOPED_TRACE(::testing::Message() << destination << " + " << source);
            clear_out();
            put(OUT, destination);
            put(S1, source);
            EXPECT_EQ(run(m.strcat, OUT, S1), OUT);
            EXPECT_EQ(D1, S1 + source.size() + 1);
            const std::string joined = destination + source;
            EXPECT_EQ(bytes(OUT, static_cast<u32>(joined.size()) + 2), joined + '\0' + '\xee');
        }
    }

    struct HighBitCopy {
        std::string source;
        std::string written;  // then 0xEE untouched
    };
    const HighBitCopy copies[] = {
        {std::string("mo\0d", 4) + "\xe5" + "xyz", std::string("mo\0de\0", 6)},  // a NUL does not stop it; bit 7 does
        {"ab\xe3", std::string("abc\0", 4)},
        {"\xff", std::string("\x7f\0", 2)},
    };
    for (const HighBitCopy& c : copies) {
        clear_out();
        put(S1, c.source);
        EXPECT_EQ(run(m.high_bit_copy, OUT, S1), OUT);
        EXPECT_EQ(D1, S1 + c.written.size() - 1);
        EXPECT_EQ(bytes(OUT, static_cast<u32>(c.written.size()) + 1), c.written + '\xee');
    }
}

// The main module alone has the counted forms and the searches.
TEST_F(Strings, CountedCopyCompareAndConcatenation) {
    struct Copy {
        std::string source;
        s32 n;
        std::string written;  // then 0xEE untouched
    };
    const Copy copies[] = {
        {"ab", 5, std::string("ab\0\0\0", 5)}, {"ab", 2, "ab"}, {"ab", 0, ""}, {"ab", -3, ""}, {"", 2, std::string(2, '\0')},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.n);
        clear_out();
        put(S1, c.source);
        EXPECT_EQ(run(STRNCPY, OUT, S1, {static_cast<u32>(c.n)}), OUT);
        EXPECT_EQ(bytes(OUT, static_cast<u32>(c.written.size()) + 1), c.written + '\xee');
    }

    struct Compare {
        std::string a, b;
        s32 n, result;
    };
    const Compare compares[] = {
        {"abc", "abd", 0, 0}, {"abc", "abd", 2, 0}, {"abc", "abd", 3, -1}, {"abd", "abc", 9, 1},
        {"\x80", "\x41", 1, -193}, {"ab", "ab", 9, 0}, {"a", "ab", 5, -'b'}, {"x", "y", -1, 0},
    };
    for (const Compare& c : compares) {
        SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b << " " << c.n);
        put(S1, c.a);
        put(S2 + 1, c.b);
        EXPECT_EQ(static_cast<s32>(run(STRNCMP, S1, S2 + 1, {static_cast<u32>(c.n)})), c.result);
        if (c.result != 0) {
            EXPECT_EQ(D1, D0) << "the difference is left in D1 too";
        }
    }

    struct Cat {
        std::string source;
        s32 n;
        std::string result;  // from the destination's start, then 0xEE
    };
    const Cat cats[] = {
        {"cde", 9, std::string("abcde\0", 6)}, {"cde", 2, std::string("abcd\0", 5)}, {"cde", 0, std::string("ab\0", 3)},
    };
    for (const Cat& c : cats) {
        SCOPED_TRACE(c.n);
        clear_out();
        put(OUT, "ab");
        put(S1, c.source);
        EXPECT_EQ(run(STRNCAT, OUT, S1, {static_cast<u32>(c.n)}), OUT);
        EXPECT_EQ(bytes(OUT, static_cast<u32>(c.result.size()) + 1), c.result + '\xee');
    }
}

TEST_F(Strings, CharacterSearchesAndSubstringSearches) {
    put(S1, "abcabc");
    struct Find {
        u32 entry, c, result;
    };
    const Find finds[] = {
        {STRCHR, 'b', S1 + 1}, {STRRCHR, 'b', S1 + 4}, {STRCHR, 'z', 0}, {STRRCHR, 'z', 0},
        {STRCHR, 0, S1 + 6},   {STRRCHR, 0, S1 + 6},   {STRCHR, 0x163, S1 + 2},  // the low byte only
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(::testing::Message() << std::hex << f.entry << " " << f.c);
        EXPECT_EQ(run(f.entry, S1, f.c), f.result);
    }

    struct Search {
        u32 entry, start;
        std::string pattern;
        u32 last, result;
    };
    const Search searches[] = {
        {FINDSTR, 2, "bc", 0, 2}, {FINDSTR, 3, "bc", 0, 5},   {FINDSTR, 1, "zz", 0, 0},
        {FINDSTR, 1, "", 0, 1},   {FINDSTR, 7, "", 0, 0},     {FINDSTR, 1, "abcabc", 0, 1},
        {FINDSTR_TO, 3, "bc", 4, 0}, {FINDSTR_TO, 3, "bc", 5, 5}, {FINDSTR_TO, 1, "", 0, 0},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(::testing::Message() << std::hex << s.entry << " from " << s.start << " " << s.pattern);
        put(S2, s.pattern);
        EXPECT_EQ(run(s.entry, s.start, S1, {S2, s.last}), s.result);
    }
    put(S2, "abc");
    EXPECT_EQ(run(PREFIX, S1, S2), 1u);
    EXPECT_EQ(run(PREFIX, S1 + 1, S2), 0u);
}

// The parsers, with errno preset to something else and the end pointer's
// place given as an offset into the text (-1: no end pointer passed). The
// intro's atoi keeps D1.
TEST_P(LibraryStrings, ParsersValuesOverflowAndEndPointer) {
    enum Routine { STRTOL, PARSE_UNSIGNED, ATOI };
    struct Case {
        Routine routine;
        std::string text;
        u32 base, value, errno_after;
        s32 end;
    };
    const u32 KEPT = 0x1234;  // the unsigned parser alone leaves errno alone
    const Case cases[] = {
        // The signed range's edges; -2^31 is an overflow in the intro alone.
        {STRTOL, "  -2147483648", 10, 0x80000000, m.errno_of_minus_2_31, 13},
        {STRTOL, "-2147483647", 10, 0x80000001, 0, 11},
        {STRTOL, "2147483647", 10, 0x7FFFFFFF, 0, 10},
        {STRTOL, "2147483648", 10, 0x7FFFFFFF, 0x100, 10},
        {STRTOL, "\t+42x", 10, 42, 0, 4},
        {STRTOL, "--5", 10, 0x80000000, 0x100, 3},  // the parser takes the second sign
        {STRTOL, "+-5", 10, 0x7FFFFFFF, 0x100, 3},
        {STRTOL, "-+5", 10, static_cast<u32>(-5), 0, 3},
        {STRTOL, "-+5", 0, 0, 0, 3},  // the 5 is taken for the octal prefix
        {STRTOL, "99999999999", 10, 0x7FFFFFFF, 0x100, 11},  // digits after the overflow are taken
        {STRTOL, "-99999999999", 10, 0x80000000, 0x100, 12},
        {STRTOL, "abc", 10, 0, 0, 0},
        {STRTOL, "-ff", 16, static_cast<u32>(-255), 0, 3},
        {STRTOL, "0x1F", 0, 31, 0, 4},
        {STRTOL, "0X1f", 0, 31, 0, 4},
        {STRTOL, "017", 0, 15, 0, 3},
        {STRTOL, "08", 0, 0, 0, 1},  // 8 is no octal digit
        {STRTOL, "0x", 0, 0, 0, 2},
        {STRTOL, "0x10", 10, 0, 0, 0},  // the x prefix in base 10: 0 at once
        {STRTOL, "  12", 36, 0, 0, 2},  // 35 is the largest base
        {STRTOL, "  12", 1, 0, 0, 2},
        {STRTOL, "z", 36, 0, 0, 0},
        {PARSE_UNSIGNED, "0x1F", 16, 31, KEPT, 4},
        {PARSE_UNSIGNED, "0x1F", 10, 0, KEPT, 0},  // an x in base 10: 0 at once
        {PARSE_UNSIGNED, "0X1f", 0, 31, KEPT, 4},
        {PARSE_UNSIGNED, "017", 0, 15, KEPT, 3},
        {PARSE_UNSIGNED, "019", 0, 1, KEPT, 2},  // 9 is no octal digit
        {PARSE_UNSIGNED, "+5", 0, 0, KEPT, 2},  // base 0 after a sign skips the byte after it
        {PARSE_UNSIGNED, "  4294967295", 10, 0xFFFFFFFF, KEPT, 12},
        {PARSE_UNSIGNED, "4294967296", 10, 0xFFFFFFFF, 0x100, 10},
        {PARSE_UNSIGNED, "-1", 10, 0xFFFFFFFF, KEPT, 2},
        {PARSE_UNSIGNED, "yYz", 35, 34 * 35 + 34, KEPT, 2},  // z is 35: no digit of base 35
        {PARSE_UNSIGNED, "12", 1, 0, KEPT, 0},
        {PARSE_UNSIGNED, "\x80" "5", 10, 0, KEPT, 0},  // bit 7: no sign or prefix, and no digit
        {ATOI, " -17", 10, static_cast<u32>(-17), 0, -1},
        {ATOI, "  -12x", 10, static_cast<u32>(-12), 0, -1},
        {ATOI, "--5", 10, 0x80000000, 0x100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.routine << " '" << c.text << "' base " << c.base);
        put(S1, c.text);
        guest_set_errno(KEPT);
        mem_write32(END_POINTER, 0xEEEEEEEE);
        if (c.routine == ATOI) {
            EXPECT_EQ(run(m.atoi, S1, 0x1D1D1D1D, {}, m.atoi_changes), c.value);
        } else {
            const u32 end = c.end < 0 ? 0 : END_POINTER;
            EXPECT_EQ(run(c.routine == STRTOL ? m.strtol : m.parse_unsigned, S1, end, {c.base}), c.value);
        }
        EXPECT_EQ(guest_errno(), c.errno_after);
        if (c.end >= 0) {
            EXPECT_EQ(mem_read32(END_POINTER), S1 + static_cast<u32>(c.end));
        }
    }
}

TEST_P(LibraryStrings, ParsersReadTheCtypeTable) {
    // The table decides what is white space and what is a digit: '_'
    // marked as white space is skipped.
    mem_write8(m.ctype_address(A6, '_'), CTYPE_SPACE);
    put(S1, "__12");
    EXPECT_EQ(run(m.atoi, S1, 0, {}), 12u);
}

TEST_P(LibraryStrings, CaseConversionFollowsTheCtypeTable) {
    struct Case {
        bool upper;
        u32 c, result;
        s64 time;
    };
    const Case cases[] = {
        {true, 'a', 'A', 13},
        {true, 'A', 'A', 12},
        {true, '1', '1', 12},
        {true, 0x80000061, 0x41, 13},  // bits 8-31 cleared; the index wraps at 24 bits
        {false, 'A', 'a', 13},
        {false, 'z', 'z', 12},
        {false, 0x80000041, 0x80000061, 13},  // only bit 5 set
        {false, 0xFFFFFFFF, 0xFFFFFFFF, 12},  // -1: the end-of-file entry, neither bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << (c.upper ? "upper " : "lower ") << c.c);
        GuestCallResult r = call(c.upper ? m.to_upper : m.to_lower, c.c, 0x11111111, {}, reglist("d0"));
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(r.time, c.time);
    }
    mem_write8(m.ctype_address(A6, -1), CTYPE_LOWER);  // -1 is looked up just below character 0
    call(m.to_upper, 0xFFFFFFFF, 0, {}, reglist("d0"));
    EXPECT_EQ(D0, 0xDFu);
}

}  // namespace
