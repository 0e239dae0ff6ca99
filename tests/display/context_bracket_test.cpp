// The display library's TRAP #5 bindings and display-context bracket on the
// binding bench: our reading of them as 68000 code (listings/) under the
// interpreter against the translation, from the same state, straight and
// sliced.
#include <fstream>
#include <iterator>
#include <vector>

#include "guest/display/display_records.h"
#include "tests/guest/binding_bench.h"

namespace {

constexpr u32 CONTEXT = 0x214000;  // in the bench's data area
constexpr u32 PATH_WORD = 0x214600;
constexpr u32 CALLER_A1 = 0x0A1A1A1A;
constexpr u32 ENTER = 0x11BB0C, ENTER_AT = 0x11BB06, LEAVE = 0x11BB2C, LEAVE_AT = 0x11BB26;
constexpr u16 E_ITRAP = 227;

class ContextBracket : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        std::ifstream in(LISTING_DISPLAY_CONTEXT_BRACKET, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(0x11BAD8 + static_cast<u32>(i), static_cast<u8>(bytes[i]));
        mem_write32(DATA_A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        mem_write32(CONTEXT + CTX_PATH_WORD, PATH_WORD);
        mem_write16(PATH_WORD, 5);
    }
    static void bracket_active(bool on) { mem_write8(CONTEXT + CTX_FLAGS, on ? 0x80 : 0x7F); }
};

TEST_F(ContextBracket, BitSevenClearChangesNothing) {
    bracket_active(false);
    for (u32 entry : {ENTER, LEAVE, ENTER_AT, LEAVE_AT}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        mem_write32(CONTEXT + CTX_SAVED_A1, 0x5A5A5A5A);
        A1 = CALLER_A1;
        const u32 d0 = entry == ENTER || entry == LEAVE ? 0x00120003 : CONTEXT;
        call(entry, d0, 0, {}, 0);  // every register kept, A7 balanced
        EXPECT_EQ(mem_read32(CONTEXT + CTX_SAVED_A1), 0x5A5A5A5Au);
    }
}

TEST_F(ContextBracket, BitSevenSetSwapsThePathAndA1AndBack) {
    bracket_active(true);
    struct Case {
        u32 enter, leave, d0, d0_after;
    };
    const Case cases[] = {
        {ENTER, LEAVE, 0x00120003, 0x00120005},
        {ENTER_AT, LEAVE_AT, CONTEXT, (CONTEXT & 0xFFFF0000u) | 5},  // the context in D0: its upper half stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.enter);
        A1 = CALLER_A1;
        call(c.enter, c.d0, 0x1111, {}, reglist("d0/a1"));
        EXPECT_EQ(D0, c.d0_after);
        EXPECT_EQ(A1, PATH_WORD);
        EXPECT_EQ(mem_read32(CONTEXT + CTX_SAVED_A1), CALLER_A1);

        // Leave with the binding's result in D0 (the context for LEAVE_AT).
        const u32 result = c.leave == LEAVE ? 0xFFFFFFFFu : CONTEXT;
        call(c.leave, result, 0x1111, {}, reglist("a1"));
        EXPECT_EQ(A1, CALLER_A1);
        EXPECT_EQ(D0, result);
    }
}

TEST_F(ContextBracket, TrapFiveWithoutAHandlerFailsWithErrno227AndD1sUpperHalf) {
    for (u32 entry : {0x11BAF0u, 0x11BADAu}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(entry, 0x00214100, 0x00340000);
        EXPECT_EQ(D0, 0xFFFFFFFFu);
        EXPECT_EQ(guest_errno_value(), 0x00340000u | E_ITRAP);
        EXPECT_TRUE(traps().empty()) << "no system call";
    }
}

}  // namespace
