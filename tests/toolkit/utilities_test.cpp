// The toolkit's memory and text utilities and the csd line routines, run as
// translated code through the guest fixture.
#include "tests/toolkit/toolkit_fixture.h"

namespace {

constexpr u32 ALLOCATE = 0x11BA88, RELEASE = 0x11BAB4, LONG_TO_TEXT = 0x11BD56, REVERSE = 0x11BDB4;
constexpr u32 FILL = 0x11BDF8, DATA_POINTER = 0x11BE50, LINK_TRAP = 0x11BE54;
constexpr u32 AFTER_COLON = 0x11BE76, AFTER_CR = 0x11BE92, COMPARE = 0x11BEAE, COPY = 0x11BF08;
constexpr u32 SECOND_FIELD = 0x11C024, REST_OF_LINE = 0x11C04C;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u32 TEXT = 0x211000, TEXT_B = TEXT + 0x200;  // inside the fixture's data area

using Utilities = ToolkitFixture;

TEST_F(Utilities, FillWritesExactlyTheBytesAskedFor) {
    struct Case {
        u32 misalign, count;
    };
    // Nothing; one byte and one long; three bytes and three; 23 longs and 2 bytes.
    const Case cases[] = {{0, 0}, {1, 0}, {3, 5}, {1, 6}, {0, 94}, {2, 1}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at +" << c.misalign << ", " << c.count << " bytes");
        const u32 base = TEXT, at = base + 8 + c.misalign;
        for (u32 i = 0; i < 128; i++) mem_write8(base + i, 0xEE);
        call(FILL, at, 0x5A, {c.count}, REGS_SCRATCH);
        for (u32 i = 0; i < 128; i++)
            EXPECT_EQ(mem_read8(base + i), base + i >= at && base + i < at + c.count ? 0x5A : 0xEE) << "byte " << i;
    }
}

TEST_F(Utilities, LongToTextAndReverse) {
    struct Case {
        s32 value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {123, "123"}, {-45, "-45"}, {7, "7"}, {INT32_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        put_text(TEXT, "xxxxxxxxxxxxxxx");
        call(LONG_TO_TEXT, static_cast<u32>(c.value), TEXT, {}, REGS_SCRATCH);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(text_at(TEXT), c.text);
    }
    put_text(TEXT, "abcde");
    call(REVERSE, TEXT, 0, {}, REGS_SCRATCH);
    EXPECT_EQ(text_at(TEXT), "edcba");
    EXPECT_EQ(D0, 0u);

    // A null buffer or text: errno 0x2A01, result 0, nothing written.
    for (u32 entry : {LONG_TO_TEXT, REVERSE}) {
        guest_set_errno(0);
        call(entry, entry == REVERSE ? 0 : 5, 0, {}, REGS_SCRATCH);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(guest_errno(), 0x2A01u);
    }
}

TEST_F(Utilities, TypedMemoryTrapLinkAndDataPointer) {
    call(ALLOCATE, 0x100, 3, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, MODEL_BLOCK);
    set_model(MODEL_FAILS, FAIL_MEMORY | FAIL_TLINK);
    guest_set_errno(0);
    call(ALLOCATE, 0x7FFFFFF0, 3, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0u) << "a refused allocation returns 0, not -1";
    EXPECT_EQ(guest_errno(), 207u);
    call(RELEASE, 0x100, MODEL_BLOCK, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, 0x100u) << "the binding's answer: D0 as F$SRtMem leaves it, the size";
    call(DATA_POINTER, 0, 0, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, DATA_A6);

    put_text(TEXT, "trap_mod");
    call(LINK_TRAP, 5, TEXT);  // A0-A2 must come back
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 221u);
    set_model(MODEL_FAILS, 0);
    call(LINK_TRAP, 5, TEXT);
    EXPECT_EQ(D0, 0u);
}

TEST_F(Utilities, CompareFieldsEndingAtNulOrColonWithoutRegardToCase) {
    struct Case {
        const char *a, *b;
        u32 equal;
    };
    const Case cases[] = {
        {"/nvr", "/NVR:SZ#8:", 1}, {"/NVR:", "/nvr", 1}, {"/nv", "/nvr:", 0}, {"/nvr", "/nv", 0},
        {"", ":x", 1},           {"a", "b", 0},        {"CDDRIVE", "cddrive:", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
        put_text(TEXT, c.a);
        put_text(TEXT_B, c.b);
        call(COMPARE, TEXT, TEXT_B, {}, REGS_SCRATCH);
        EXPECT_EQ(D0, c.equal);
    }
}

TEST_F(Utilities, LineRoutinesStopAtTheEndOfTheLine) {
    struct Case {
        u32 entry;
        const char* line;
        int offset;          // the result's offset in the line; -1 = 0
        const char* result;  // the text there afterwards
    };
    const Case cases[] = {
        {SECOND_FIELD, "4:/nvr:SZ#8:\r", 2, "/nvr"},
        {SECOND_FIELD, "0::RV=\"1.1\":\r", 2, ":RV=\"1.1\""},  // the field's first character is not tested
        {SECOND_FIELD, "4:/nvr", -1, ""},                      // no second colon
        {SECOND_FIELD, "3:", -1, ""},
        {SECOND_FIELD, "44", -1, ""},
        {REST_OF_LINE, "/nvr:SZ#8:\r", 5, "SZ#8:"},
        {REST_OF_LINE, "/vid:PL#2", 5, "PL#2"},  // no carriage return: ends at the last byte
        {REST_OF_LINE, "/vid", -1, ""},
        {AFTER_COLON, "ab:cd", 3, "cd"},
        {AFTER_COLON, "abcd", -1, ""},
        {AFTER_CR, "ab\rcd", 3, "cd"},
        {AFTER_CR, "abcd", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " " << c.line);
        for (u32 i = 0; i < 32; i++) mem_write8(TEXT + i, ':');  // what lies behind the line
        put_text(TEXT, c.line);
        call(c.entry, TEXT, 0, {}, REGS_SCRATCH);
        if (c.offset < 0) {
            EXPECT_EQ(D0, 0u);
        } else {
            EXPECT_EQ(D0, TEXT + static_cast<u32>(c.offset));
            EXPECT_EQ(text_at(D0), c.result);
        }
    }
}

// The copy goes to the C library's heap, which takes its chunk from the
// system memory; with none to be had the copy fails.
TEST_F(Utilities, CopyTextToTheHeap) {
    put_text(TEXT, "SZ#8:");
    call(COPY, TEXT, 0, {}, REGS_SCRATCH);
    EXPECT_GT(D0, FIXTURE_HEAP + 16);
    EXPECT_LT(D0, mem_read32(FIXTURE_HEAP));
    EXPECT_EQ(text_at(D0), "SZ#8:");
    write_library_heap_words();
    system_memory_reset(true);
    call(COPY, TEXT, 0, {}, REGS_SCRATCH);
    EXPECT_EQ(D0, FAILED);
}

}  // namespace

namespace {

// The routines nothing reaches: the loop's closing sequence restores the
// loop's registers from its frame; the frame routine builds and removes a
// frame; the two texts decoded as code stop the program when entered.
TEST_F(Utilities, UnreachedRoutines) {
    const u32 frame = A7 - 8;  // so that the closing sequence returns to the caller
    A5 = frame;
    mem_write32(frame, 0x0A0A0A05);  // the caller's A5
    mem_write32(frame - 24, 0x22);   // D2, D3, A2 as the loop saved them
    mem_write32(frame - 20, 0x33);
    mem_write32(frame - 16, 0xA2);
    const GuestCallResult r = call(0x11B3CC, 0, 0, {}, reglist("d0-d3/a2/a5"));
    EXPECT_EQ(r.time, 3);
    EXPECT_EQ(D2, 0x22u);
    EXPECT_EQ(D3, 0x33u);
    EXPECT_EQ(A2, 0xA2u);
    EXPECT_EQ(A5, 0x0A0A0A05u);

    EXPECT_EQ(call(0x11B9AE, 0, 0).time, 3);

    for (u32 text : {0x11B9BAu, 0x11C076u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << text);
        EXPECT_EXIT(cpu_native_at(text)(text), ::testing::ExitedWithCode(1), "");
    }
}

}  // namespace
