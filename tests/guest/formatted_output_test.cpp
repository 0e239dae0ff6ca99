// Formatted output as translated code: the three front ends over one table
// of formats, random integer and string formats against the host's
// snprintf, the stream error result, the digit buffer's bounds and the
// format bytes outside ASCII. The fixture writes what the module's data and
// code would hold: the conversion-routine table, the flag and argument-kind
// jump tables and the two hexadecimal digit tables.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/guest/library_fixture.h"
#include "tests/guest/printf_tables.h"

namespace {

constexpr u32 PRINTF = 0x11C98C, FPRINTF = 0x11C9D8, SPRINTF = 0x11CA1E;
constexpr u32 STDIO_INIT = 0x11DD2E, FFLUSH = 0x11D5D0;
constexpr u32 TEXTS = 0x213000;   // format and string arguments (the data area, above its static part)
constexpr u32 BUFFER = 0x214000;  // sprintf's buffer

// One variable argument: a 4-byte value, a double, or a string (its address
// is the value).
struct Arg {
    enum Kind { VALUE, DOUBLE, STRING } kind;
    u32 value = 0;
    double real = 0;
    std::string text;
};
Arg I(s64 v) { return {Arg::VALUE, static_cast<u32>(v), 0, {}}; }
Arg F(double d) { return {Arg::DOUBLE, 0, d, {}}; }
Arg S(const char* s) { return {Arg::STRING, 0, 0, s}; }

struct Case {
    const char* format;
    std::vector<Arg> args;
    std::string expected;
};

class FormattedOutput : public LibraryFixture {
protected:
    enum FrontEnd { TO_STDOUT, TO_STREAM, TO_BUFFER };
    static constexpr u32 STREAM = 3;  // the record fprintf writes to (path 3)

    void SetUp() override {
        LibraryFixture::SetUp();
        for (u32 path = 0; path < 4; path++) g_services.paths[path] = FakePath{};
        g_services.paths[STREAM].device_class = 1;  // a block device: written at the flush
        call(STDIO_INIT, 0, 0);
        mem_write16(file(STREAM) + GuestFile::FLAGS, GUEST_FILE_WRITE);
        mem_write16(file(STREAM) + GuestFile::PATH, STREAM);
        // The stack words as the start-up leaves them.
        mem_write32(A6 + DATA_BREAK, A6 + (DATA_STATIC_SIZE - DATA_A6_BIAS));
        mem_write32(A6 + DATA_STACK_LOW, STACK_TOP);

        write_printf_tables();
    }

    u32 file(u32 k) const { return A6 + DATA_FILES + k * GUEST_FILE_SIZE; }

    // Writes the format and the strings, calls the front end, and returns
    // what it produced (the flushed stream, or the buffer up to the count)
    // with its result in `count`.
    std::string print(FrontEnd front, const std::string& format, const std::vector<Arg>& args,
                      u32& count) {
        u32 at = TEXTS;
        auto place = [&at](const std::string& text) {
            const u32 address = at;
            for (char c : text) mem_write8(at++, static_cast<u8>(c));
            mem_write8(at++, 0);
            return address;
        };
        const u32 format_address = place(format);
        std::vector<u32> longs;
        for (const Arg& arg : args) {
            if (arg.kind == Arg::DOUBLE) {
                u64 bits;
                std::memcpy(&bits, &arg.real, 8);
                longs.push_back(static_cast<u32>(bits >> 32));
                longs.push_back(static_cast<u32>(bits));
            } else {
                longs.push_back(arg.kind == Arg::STRING ? place(arg.text) : arg.value);
            }
        }
        const u32 path = front == TO_STDOUT ? 1 : STREAM;
        g_services.paths[path].written.clear();
        switch (front) {
        case TO_STDOUT: {
            // The first variable argument travels in D1 unless it is a double.
            u32 d1 = 0x5A5A5A5A;
            if (!args.empty() && args[0].kind != Arg::DOUBLE) {
                d1 = longs.front();
                longs.erase(longs.begin());
            }
            call(PRINTF, format_address, d1, longs);
            break;
        }
        case TO_STREAM: call(FPRINTF, file(STREAM), format_address, longs); break;
        case TO_BUFFER:
            mem_write8(BUFFER + 0x800, 0xEE);
            call(SPRINTF, BUFFER, format_address, longs);
            break;
        }
        count = D0;
        if (front == TO_BUFFER) {
            std::string text;
            for (u32 i = 0; i < count && i < 0x800; i++) text.push_back(static_cast<char>(mem_read8(BUFFER + i)));
            EXPECT_EQ(mem_read8(BUFFER + count), 0) << "the buffer ends with a NUL";
            return text;
        }
        call(FFLUSH, file(path), 0);
        return g_services.paths[path].written;
    }
};

std::string with_nul(const char* text, size_t length) { return std::string(text, length); }

TEST_F(FormattedOutput, FormatsThroughAllThreeFrontEnds) {
    const Case cases[] = {
        {"plain text", {}, "plain text"},
        {"%d|%5d|%-5d|%*d", {I(42), I(-42), I(42), I(-3), I(7)}, "42|  -42|42   |7"},
        {"%3%", {}, "  %"},
        {"%y and %Y", {}, "y and y"},
        {"abc%", {}, with_nul("abc", 4)},
        {"abc%5", {}, with_nul("abc    ", 8)},
        {"%05d", {I(-42)}, "00-42"},
        {"%#06x", {I(255)}, "000xff"},
        {"%-05d", {I(42)}, "42000"},
        {"%5s|%-5s|%.1s", {S("ab"), S("ab"), S("ab")}, "   ab|ab   |a"},
        {"%ld %hd", {I(70000), I(-70000)}, "70000 -70000"},
        {"%lld", {I(5)}, "ld"},
        {"%*5d", {I(3)}, "  5d"},
        {"%x %#x %#x %#X", {I(0), I(0), I(255), I(255)}, "0 0 0xff 0XFF"},
        {"%#o %#o %o", {I(8), I(0), I(0xFFFFFFFF)}, "010 0 37777777777"},
        {"%d %+d % d %+u %u", {I(-2147483648LL), I(5), I(5), I(5), I(0xFFFFFFFF)},
         "-2147483648 +5  5 +5 4294967295"},
        {"%c%c", {I('O'), I(0x4B)}, "OK"},
        {"x=%s!", {S("hi")}, "x=hi!"},
        {"%e|%E|%.0e", {F(12.5), F(12.5), F(12.5)}, "1.250000e+01|1.250000E+01|1.e+01"},
        {"%e %e", {F(1e100), F(0.00125)}, "1.000000e+100 1.250000e-03"},
        {"%.1e", {F(9.96)}, "1.00e+01"},
        {"%f %.0f %#.0f", {F(0.5), F(2.0), F(2.0)}, "0.500000 2 2."},
        {"%.2f %.2f %.1f %f", {F(0.001), F(0.0001), F(9.96), F(-1.5)}, "0.00 0.00 10.0 -1.500000"},
        {"%f", {F(123456789012345678.0)}, "123456789012346000.000000"},
        {"%g %g %g", {F(123.456), F(0.0001234), F(0.00001234)}, "123.456 0.0001234 1.234e-05"},
        {"%g %g %.0g", {F(1234567.0), F(100.0), F(5.0)}, "1.23457e+06 100 5"},
        {"%#g %#g", {F(123.456), F(1e10)}, "123.456000 1.00000e+10"},
        {"%+.3f|%10.2e|%-10g|", {F(3.14159), F(-31415.9), F(0.5)}, "+3.142| -3.14e+04|0.5       |"},
        {"%f and %d", {F(1.5), I(7)}, "1.500000 and 7"},
        // A negative precision from '*' counts as none.
        {"%.*s|%.*f", {I(-1), S("abc"), I(-2), F(0.25)}, "abc|0.250000"},
    };
    for (FrontEnd front : {TO_BUFFER, TO_STREAM, TO_STDOUT}) {
        for (const Case& c : cases) {
            u32 count = 0;
            const std::string text = print(front, c.format, c.args, count);
            EXPECT_EQ(text, c.expected) << "front end " << front << ", format " << c.format;
            EXPECT_EQ(count, c.expected.size()) << "front end " << front << ", format " << c.format;
        }
    }
}

TEST_F(FormattedOutput, RandomIntegerAndStringFormatsMatchTheHost) {
    std::mt19937 random(27);
    const char letters[] = "doxXcs";
    const char* strings[] = {"", "a", "hello", "with space", "0123456789abcdef"};
    for (int n = 0; n < 300; n++) {
        const char letter = letters[random() % 6];
        std::string format = "<%";
        std::string flags = "-+ #";
        for (char flag : flags)
            if (random() % 3 == 0 && !(flag == '#' && (letter == 'd' || letter == 'c' || letter == 's')))
                format.push_back(flag);
        if (random() % 2) format += std::to_string(random() % 20 + 1);
        if (letter == 's' && random() % 2) format += "." + std::to_string(random() % 8);
        format.push_back(letter);
        format += ">";

        char host[256];
        Arg arg = I(0);
        if (letter == 's') {
            const char* s = strings[random() % 5];
            arg = S(s);
            std::snprintf(host, sizeof host, format.c_str(), s);
        } else {
            u32 value = static_cast<u32>(random());
            if (random() % 4 == 0) value %= 100;
            if (letter == 'c') value = value % 255 + 1;
            arg = I(value);
            if (letter == 'd')
                std::snprintf(host, sizeof host, format.c_str(), static_cast<int>(value));
            else
                std::snprintf(host, sizeof host, format.c_str(), value);
        }
        u32 count = 0;
        EXPECT_EQ(print(TO_BUFFER, format, {arg}, count), host) << format;
        EXPECT_EQ(count, std::strlen(host)) << format;
    }
}

TEST_F(FormattedOutput, StreamErrorFlagGivesMinusOne) {
    u32 count = 0;
    g_services.paths[STREAM].fail_writes = true;
    print(TO_STREAM, "%d", {I(12345)}, count);
    EXPECT_NE(mem_read16(file(STREAM) + GuestFile::FLAGS) & GUEST_FILE_ERROR, 0);
    // The flag stays: the next print that writes nothing still reports it.
    g_services.paths[STREAM].fail_writes = false;
    call(FPRINTF, file(STREAM), TEXTS + 0x100, {});
    EXPECT_EQ(D0, 0xFFFFFFFFu);

    // Standard output with its flag set before the call.
    mem_write16(file(1) + GuestFile::FLAGS, mem_read16(file(1) + GuestFile::FLAGS) | GUEST_FILE_ERROR);
    print(TO_STDOUT, "ok", {}, count);
    EXPECT_EQ(count, 0xFFFFFFFFu);
}

// What would pass the digit buffer's end is cut: nothing is written behind it
// (the work area's flags lie there), and a huge precision still ends.
TEST_F(FormattedOutput, DigitBufferIsNeverOverrun) {
    u32 count = 0;
    // A field of 600 on a stream: the padding goes behind the digit, cut at
    // the buffer's end; the text stays right-justified.
    std::string text = print(TO_STREAM, "%600d", {I(1)}, count);
    EXPECT_EQ(text, std::string(511, ' ') + "1");
    EXPECT_EQ(count, 512u);
    EXPECT_EQ(mem_read8(A6 + PrintfWorkArea::LEFT), 0);
    // The buffer front end pads in place: all 600.
    text = print(TO_BUFFER, "%600d", {I(1)}, count);
    EXPECT_EQ(text, std::string(599, ' ') + "1");

    text = print(TO_BUFFER, "%.600f", {F(1.0)}, count);
    EXPECT_EQ(text, "1." + std::string(509, '0'));
    text = print(TO_BUFFER, "%.600e|%.600g", {F(1.0), F(1.0)}, count);
    EXPECT_EQ(text, "1." + std::string(503, '0') + "e+00|1");
    // A digit limit of 0 mod 65,536 (precision 65,535 + 1) is bounded too.
    text = print(TO_BUFFER, "%.65535e", {F(2.0)}, count);
    EXPECT_EQ(text, "2." + std::string(503, '0') + "e+00");
    // Precisions whose digit limit (precision + 1) wraps to 0 or below: one
    // digit, as at precision 0.
    text = print(TO_BUFFER, "%.2147483647e|%.4294967295e", {F(2.0), F(2.0)}, count);
    EXPECT_EQ(text, "2.e+00|2.e+00");
    // -1e300 with 500 places: 301 digits before the point, the places cut.
    text = print(TO_BUFFER, "%.500f", {F(-1e300)}, count);
    EXPECT_EQ(count, 511u);
    EXPECT_EQ(text.substr(0, 16), "-100000000000000");
    EXPECT_EQ(text.find('.'), 302u);
}

// A format byte 0x80-0xFE is no digit and no letter: it prints as itself.
// The byte chosen is one whose lookup in front of the ctype table (in the
// conversion table's addresses) would read as a digit and an upper-case
// letter.
TEST_F(FormattedOutput, HighFormatBytesPrintAsThemselves) {
    int chosen = -1;
    for (int c = 0x80; c < 0xFF && chosen < 0; c++) {
        const u8 bits = mem_read8(guest_ctype_address(static_cast<u32>(static_cast<s8>(c))));
        if ((bits & CTYPE_DIGIT) && (bits & CTYPE_UPPER)) chosen = c;
    }
    ASSERT_GE(chosen, 0) << "no byte in front of the table reads as a digit";
    const std::string high(1, static_cast<char>(chosen));
    u32 count = 0;
    EXPECT_EQ(print(TO_BUFFER, "%" + high + "|%3" + high, {}, count), high + "|  " + high);
}

}  // namespace
