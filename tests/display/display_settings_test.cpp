// The display settings from the csd file: the revision, the display
// standard and the two together as DisplayParams, on csd files of the
// tests' own and on the kernel's.
#include <string>

#include "tests/display/library_bench.h"

namespace {

constexpr u32 OUT = 0x213800;   // standard, field rate, width, lines: a u16 each
constexpr u32 TEXT = 0x213900;  // a revision text buffer
constexpr u32 LOAD = 0x11A064, STANDARD = 0x11BB58, REVISION = 0x11BC9C;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 UNSET = 0xEEEE;
constexpr u16 MAY_CHANGE = reglist("d0-d1/a1");  // A1 is left as the csd lookups leave it

class DisplaySettings : public DisplayLibraryBench {
protected:
    void SetUp() override {
        DisplayLibraryBench::SetUp();
        search_texts("525");
    }
    // The module's search texts, the 525-line word as given.
    static void search_texts(const char* word_525) {
        put_string(0x11BC90, word_525);
        put_string(0x11BC94, "TV");
        put_string(0x11BC97, "625");
        put_string(0x11BD52, "RV=");
    }
    static std::string text(u32 at) {
        std::string s;
        while (mem_read8(at) && s.size() < 40) s += static_cast<char>(mem_read8(at++));
        return s;
    }
    // func_11bb58 with the outputs at OUT (each set to UNSET first).
    void read_standard(u32 selector) {
        for (u32 i = 0; i < 4; i++) mem_write16(OUT + 2 * i, UNSET);
        call(STANDARD, selector, OUT, {OUT + 2, OUT + 4, OUT + 6}, MAY_CHANGE);
    }
    static u16 out(u32 i) { return static_cast<u16>(mem_read16(OUT + 2 * i)); }
};

TEST_F(DisplaySettings, RevisionIsTheValuesFirstCharacterAsADigit) {
    struct Case {
        const char* header;  // the header record's line (none: no header)
        u32 number;
        const char* value;   // the buffer afterwards (null: untouched)
    };
    const Case cases[] = {
        {"0::RV=\"1.1\":", 1, "1.1"},
        {"0::RV=\"10\":", 1, "10"},
        {"0::RV=\"A2\":", 0, "A2"},
        {"0::RV=\"7x:", 7, "7x:"},  // no closing quote: to the end of the attributes
        {"0::XX=\"1\":", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        csd(std::string(c.header) + (*c.header ? "\n" : "") + "3:/vid:LI=\"525\":TV:\n");
        put_string(TEXT, "########");
        call(REVISION, TEXT, 0, {}, MAY_CHANGE);
        EXPECT_EQ(D0, c.number);
        EXPECT_EQ(text(TEXT), c.value ? c.value : "########");
        call(REVISION, 0, 0, {}, MAY_CHANGE);
        EXPECT_EQ(D0, c.number) << "without a buffer";
    }
}

TEST_F(DisplaySettings, ALongRevisionValueStaysInItsSixteenBytes) {
    csd("0::RV=\"12345678901234567890\":\n3:/vid:LI=\"525\":TV:\n");
    mem_write32(DATA_A6 + DATA_DISPLAY_AREA, 0x0023C000);
    call(LOAD, 0, 0, {}, MAY_CHANGE);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_CSD_REVISION), 1u);
    EXPECT_EQ(text(DATA_A6 + DATA_CSD_REVISION_TEXT), "123456789012345");
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_DISPLAY_AREA), 0x0023C000u) << "the block pool's pointer behind it";
}

// errno: 0x2B05 is the routine's own; the lookups' atoi (strtol) clears it
// whenever a record is read.
TEST_F(DisplaySettings, StandardFromTheChosenRecord) {
    struct Case {
        const char* what;
        const char* csd;
        u32 selector, result, errno_;
        u16 standard, rate, width, lines;
    };
    const Case cases[] = {
        {"525 lines, TV", "3:/vid:LI=\"525\":TV:", 1, 0, 0, 0, 60, 768, 480},
        {"525 lines, a monitor", "3:/vid:LI=\"525\":", 1, 0, 0, 1, 60, 720, 480},
        {"625 lines", "3:/vid:LI=\"625\":TV:", 1, 0, 0, 2, 50, 768, 560},
        {"both words: 525 wins", "3:/vid:LI=\"625\":XX=\"525\":", 1, 0, 0, 1, 60, 720, 480},
        {"neither", "3:/vid:LI=\"405\":TV:", 1, FAILED, 0x2B05, UNSET, UNSET, UNSET, UNSET},
        {"revision 0: the monitor's record", "3:/vid:LI=\"625\":\n8:MONITOR:LI=\"525\":", 0, 0, 0, 1, 60, 720, 480},
        {"-1 reads revision 0", "0::RV=\"0\":\n3:/vid:LI=\"625\":\n8:MONITOR:LI=\"525\":TV:", FAILED, 0, 0, 0, 60,
         768, 480},
        {"-1 reads revision 1", "0::RV=\"1\":\n3:/vid:LI=\"625\":\n8:MONITOR:LI=\"525\":TV:", FAILED, 0, 0, 2, 50,
         768, 560},
        {"no video record", "8:MONITOR:LI=\"525\":", 1, FAILED, 0, UNSET, UNSET, UNSET, UNSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        csd(std::string(c.csd) + "\n");
        mem_write32(DATA_A6 + DATA_ERRNO, 0x77);
        read_standard(c.selector);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(guest_errno_value(), c.errno_);
        EXPECT_EQ(out(0), c.standard);
        EXPECT_EQ(out(1), c.rate);
        EXPECT_EQ(out(2), c.width);
        EXPECT_EQ(out(3), c.lines);
    }
}

TEST_F(DisplaySettings, TheSearchTextsAreTheModules) {
    search_texts("NTS");
    csd("3:/vid:LI=\"NTS\":TV:\n");
    read_standard(1);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(out(0), 0u);
    EXPECT_EQ(out(3), 480u);
}

TEST_F(DisplaySettings, TheStoresKeepTheirTwoOrders) {
    // Outputs that share a word keep the later store: 525 lines store the
    // standard, width, field rate, lines; 625 lines standard, field rate,
    // lines, width.
    csd("3:/vid:LI=\"525\":\n");
    call(STANDARD, 1, OUT, {OUT + 2, OUT, OUT + 2}, MAY_CHANGE);
    EXPECT_EQ(out(0), 720u) << "the width after the standard";
    EXPECT_EQ(out(1), 480u) << "the lines after the field rate";
    csd("3:/vid:LI=\"625\":\n");
    call(STANDARD, 1, OUT, {OUT, OUT + 2, OUT + 2}, MAY_CHANGE);
    EXPECT_EQ(out(0), 50u) << "the field rate after the standard";
    EXPECT_EQ(out(1), 768u) << "the width after the lines";
}

TEST_F(DisplaySettings, ANullOutputLooksNothingUp) {
    for (u32 null = 0; null < 4; null++) {
        SCOPED_TRACE(null);
        u32 at[4] = {OUT, OUT + 2, OUT + 4, OUT + 6};
        at[null] = 0;
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(STANDARD, 1, at[0], {at[1], at[2], at[3]}, MAY_CHANGE);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(guest_errno_value(), 0x2A01u);
        EXPECT_TRUE(traps().empty()) << "the csd file is not opened";
    }
}

TEST_F(DisplaySettings, TheKernelsCsdGivesA525LineTelevision) {
    call(LOAD, 0, 0, {}, MAY_CHANGE);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_DISPLAY_STANDARD), DISPLAY_TELEVISION);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_DISPLAY_WIDTH), 768u);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_FIELD_RATE), 60u);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_DISPLAY_LINES), 480u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_CSD_REVISION), 1u);
    EXPECT_EQ(text(DATA_A6 + DATA_CSD_REVISION_TEXT), "1.1");
}

TEST_F(DisplaySettings, TheRevisionIsKeptWhenTheStandardFails) {
    csd("0::RV=\"3\":\n3:/vid:LI=\"405\":\n");
    for (u32 i = 0; i < 4; i++) mem_write16(DATA_A6 + DATA_DISPLAY_WIDTH + 2 * static_cast<s32>(i), 0x1000 + i);
    call(LOAD, 0, 0, {}, MAY_CHANGE);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_CSD_REVISION), 3u);
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read16(DATA_A6 + DATA_DISPLAY_WIDTH + 2 * static_cast<s32>(i)), 0x1000 + i);
}

}  // namespace
