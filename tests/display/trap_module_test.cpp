// The TRAP #5 display service module's routines and parts of the display
// server program on the binding bench: our reading of them as 68000 code
// (listings/) under the interpreter against the translation, from the same
// state, straight and sliced, with the system calls answered by the seam.
#include <vector>

#include "guest/display/display_records.h"
#include "tests/guest/binding_bench.h"

namespace {

constexpr u32 MAILBOX = DISPLAY_MAILBOX;
constexpr u32 CONTEXT = 0x214000;  // in the bench's data area
// The pending block sits 0x100 above CONTEXT, so the cancel cases can offer addresses on both
// sides of it.
constexpr u32 BLOCK = 0x214100;
// Holds the word the entry bracket loads when serving; CTX_PATH_WORD points here.
constexpr u32 PATH_WORD = 0x214600;
// Error codes the seam answers for a failing system call.
constexpr u16 E_EVNF = 167, E_BADID = 188, E_MNF = 221;

class TrapModule : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        // An ASSERT in SetUp ends the test before its body when a listing does not load.
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_TRAP_MODULE, 0xF1538));
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_SERVER_PARTS, 0xF11D8));
        // Every test starts with A3 at the mailbox.
        A3 = MAILBOX;
    }
    static void set_mailbox(u32 context, u32 event, u32 pending) {
        mem_write32(MAILBOX + MAILBOX_CONTEXT, context);
        mem_write32(MAILBOX + MAILBOX_EVENT, event);
        mem_write32(MAILBOX + MAILBOX_PENDING, pending);
    }
    static u32 mailbox(u32 field) { return mem_read32(MAILBOX + field); }
};

TEST_F(TrapModule, FunctionRoutines) {
    // Context 0 and a pending block beforehand let the checks show that register writes the
    // context and clears the pending long.
    set_mailbox(0, 7, BLOCK);
    call(0xF1544, CONTEXT, 0);  // 0: register
    EXPECT_EQ(mailbox(MAILBOX_CONTEXT), CONTEXT);
    EXPECT_EQ(mailbox(MAILBOX_PENDING), 0u) << "no block pending after a registration";
    call(0xF154E, BLOCK, 0);  // 8: post
    EXPECT_EQ(mailbox(MAILBOX_PENDING), BLOCK);

    struct Cancel {
        const char* what;
        u32 pending, d0;
        bool cleared, carry;
    };
    // Carry comes out set exactly when D0 is below the pending long as unsigned: 0x21 (BLOCK >>
    // 16) against 0x214100 sets it, so the compare takes the whole long. The pending long is
    // cleared only on an exact match.
    const Cancel cancels[] = {
        {"the pending block", BLOCK, BLOCK, true, false},
        {"another block above it", BLOCK, BLOCK + 0x100, false, false},
        {"another block below it", BLOCK, BLOCK - 0x100, false, true},
        {"the pending long's high half only", BLOCK, BLOCK >> 16, false, true},
        {"no block pending", 0, BLOCK, false, false},
    };
    for (const Cancel& c : cancels) {
        SCOPED_TRACE(c.what);
        // Each case starts again from a registered context, so no case sees what the one before
        // left.
        set_mailbox(CONTEXT, 7, c.pending);
        call(0xF1554, c.d0, 0);  // 10: cancel
        EXPECT_EQ(mailbox(MAILBOX_PENDING), c.cleared ? 0u : c.pending);
        EXPECT_EQ(static_cast<bool>(g_cpu.c), c.carry);
    }
}

TEST_F(TrapModule, ServiceEventLinkAndUnlink) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "linked");
        answers_clear();
        set_mailbox(CONTEXT, 0, 0);
        // On success the seam sets D0 to the event id; on failure D0 still holds the 0x5555 passed
        // in, and link stores it anyway.
        answer(fails ? error(E_EVNF) : success([] { D0 = 0x00010002; }));
        call(0xF1560, 0x5555, 0x6666);  // 2: Ev$Link "line_event"
        ASSERT_EQ(traps().size(), 1u);
        // The low word of D1 goes out as 0 for the link and 1 for the unlink.
        EXPECT_EQ(traps()[0].regs.d[1] & 0xFFFF, 0u);
        EXPECT_EQ(traps()[0].regs.a[0], DISPLAY_EVENT_NAME);
        EXPECT_EQ(mailbox(MAILBOX_EVENT), fails ? 0x5555u : 0x00010002u) << "D0 as the call left it";
        // Link returns C clear even when the call fails; unlink below returns C equal to the
        // failure.
        EXPECT_FALSE(g_cpu.c);

        answers_clear();
        answer(fails ? error(E_EVNF) : success());
        set_mailbox(CONTEXT, 0x00010002, 0);
        call(0xF15B4, 0, 0);  // 6: Ev$UnLnk
        EXPECT_EQ(traps()[0].regs.d[0], 0x00010002u);
        EXPECT_EQ(traps()[0].regs.d[1] & 0xFFFF, 1u);
        // The event field is cleared whether or not the unlink succeeds.
        EXPECT_EQ(mailbox(MAILBOX_EVENT), 0u);
        EXPECT_EQ(static_cast<bool>(g_cpu.c), fails);
    }
}

TEST_F(TrapModule, ServeLoopQuitRestoresD3WithTheCarryClear) {
    // CTX_QUIT makes the loop end after its first wake, so exactly two calls are answered, in
    // order.
    mem_write16(CONTEXT + CTX_FLAGS, CTX_QUIT);
    set_mailbox(CONTEXT, 0x00010002, BLOCK);
    answer(success([] { D1 = 1; }));  // Ev$Wait: woken
    answer(error(E_EVNF));            // Ev$UnLnk fails: the loop still returns C clear
    // D3 carries the third value for the wait call, yet it must come back as the caller had it.
    D3 = 0x33333333;
    call(0xF1576, 0, 0, {}, reglist("d0-d2/a4"));
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].regs.d[1], 4u);
    EXPECT_EQ(traps()[0].regs.d[2], 1u);
    EXPECT_EQ(traps()[0].regs.d[3], 1u);
    EXPECT_EQ(D3, 0x33333333u);
    EXPECT_FALSE(g_cpu.c);
    // A4 is left holding the context from the mailbox.
    EXPECT_EQ(A4, CONTEXT);
    EXPECT_EQ(mailbox(MAILBOX_EVENT), 0u);
}

TEST_F(TrapModule, A6SwapAndUnlink) {
    const u32 a6 = A6;
    // The entry swaps D0 and A6: A6 takes the value passed and D0 the old A6.
    call(0xF18A2, 0x123456, 0, {}, reglist("d0-d1/a6"));
    EXPECT_EQ(A6, 0x123456u);
    EXPECT_EQ(D0, a6);
    // Later steps write at A6 - 0x8000, so the bench's own A6 is put back.
    A6 = a6;

    // A trigger holding two requests; a third request on no list.
    const u32 T = 0x214200, R1 = 0x214400, R2 = 0x214420, R3 = 0x214440;
    struct Case {
        const char* what;
        u32 request;
        u32 d0;
        u8 holders, state;
        u32 misses;
    };
    // When found, the request's predecessor comes back in D0 (the trigger itself for the head) and
    // the holder count drops from 2 to 1. A request on no list gives D0 0, leaves the count at 2
    // and adds 1 to the miss counter at A6 - 0x8000.
    const Case cases[] = {
        {"first of two", R1, T, 1, 1, 0},
        {"second of two", R2, R1, 1, 1, 0},
        {"missing", R3, 0, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list, counts and free list are rebuilt each case, because the case before unlinked a
        // request.
        mem_write32(T + LT_REQUESTS, R1);
        mem_write32(R1 + LR_NEXT, R2);
        mem_write32(R2 + LR_NEXT, 0);
        for (u32 r : {R1, R2, R3}) mem_write32(r + LR_TRIGGER, T);
        mem_write8(T + LT_HOLDERS, 2);
        mem_write8(T + LT_STATE, 1);
        mem_write32(BLOCK + RB_FREE_REQUESTS, 0x214460);
        mem_write32(A6 - 0x8000, 0);
        call(0xF18A8, BLOCK, c.request);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(mem_read8(T + LT_HOLDERS), c.holders);
        EXPECT_EQ(mem_read32(A6 - 0x8000), c.misses);
        // A found request is pushed onto the block's free list, ahead of the old head 0x214460.
        if (!c.misses) {
            EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), c.request);
            EXPECT_EQ(mem_read32(c.request + LR_NEXT), 0x214460u);
        }
    }
    // The only request of a trigger with one holder finishes it.
    mem_write32(T + LT_REQUESTS, R1);
    mem_write32(R1 + LR_NEXT, 0);
    mem_write8(T + LT_HOLDERS, 1);
    // With one holder left, the trigger's state becomes finished and the request is still freed.
    call(0xF18A8, BLOCK, R1);
    EXPECT_EQ(mem_read8(T + LT_STATE), LT_STATE_FINISHED);
    EXPECT_EQ(mem_read32(BLOCK + RB_FREE_REQUESTS), R1);
}

TEST_F(TrapModule, BracketsWithAndWithoutServing) {
    mem_write16(PATH_WORD, 0x0003);
    mem_write32(CONTEXT + CTX_PATH_WORD, PATH_WORD);
    // The second entry gets 0x77770000 in D0, not a context, yet acts the same when serving, so it
    // finds the context through A6 + 16.
    mem_write32(A6 + 16, CONTEXT);
    for (bool serving : {true, false}) {
        SCOPED_TRACE(serving ? "CTX_SERVING set" : "CTX_SERVING clear");
        mem_write16(CONTEXT + CTX_FLAGS, serving ? CTX_SERVING : 0);
        for (u32 enter : {0xF18F4u, 0xF18FAu}) {
            // The saved slot is cleared so the check below shows whether the entry wrote it.
            mem_write32(CONTEXT + CTX_SAVED_A1, 0);
            A1 = 0xA1A1A1A1;
            call(enter, enter == 0xF18F4 ? CONTEXT : 0x77770000, 0, {}, reglist("d0-d1/a1"));
            EXPECT_EQ(A1, serving ? PATH_WORD : 0xA1A1A1A1u);
            // When not serving, D0's low word is the one passed: 0x4000 for the context, 0 for
            // 0x77770000.
            EXPECT_EQ(D0 & 0xFFFF, serving ? 3u : (enter == 0xF18F4 ? CONTEXT & 0xFFFF : 0u));
            EXPECT_EQ(mem_read32(CONTEXT + CTX_SAVED_A1), serving ? 0xA1A1A1A1u : 0u);
        }
        // Both leave entries restore A1 from CTX_SAVED_A1 only when serving.
        for (u32 leave : {0xF1914u, 0xF191Au}) {
            mem_write32(CONTEXT + CTX_SAVED_A1, 0xA1A1A1A1);
            A1 = PATH_WORD;
            call(leave, CONTEXT, 0, {}, reglist("d0-d1/a1"));
            EXPECT_EQ(A1, serving ? 0xA1A1A1A1u : PATH_WORD);
        }
    }
}

TEST_F(TrapModule, DisplayControlBindings) {
    struct Case {
        u32 entry;
        u16 function;
        bool d5, d6_long, d6_word;
    };
    const Case cases[] = {
        {0xF192E, 12, true, false, false}, {0xF1958, 13, true, false, true}, {0xF1964, 10, true, true, false},
        {0xF1970, 4, true, false, false},  {0xF1978, 17, false, false, false}, {0xF1980, 14, false, false, false},
    };
    for (const Case& c : cases) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.entry << (fails ? " failing" : ""));
            answers_clear();
            answer(fails ? error(E_BADID) : success());
            mem_write32(A6 + 12, 0);
            D2 = 0xD2D2D2D2;
            D3 = 0xD3D3D3D3;
            D4 = 0xD4D4D4D4;
            D5 = 0xD5D5D5D5;
            D6 = 0xD6D6D6D6;
            // The low word of D1 (0x0034) lands in D3 under D3's own high word, the first extra
            // long's low word in D4, the second long in D5 and the third in D6 as a long or a
            // word, as each case says.
            call(c.entry, 3, 0x00120034, {0x11110005, 0x22220006, 0x33330007});
            ASSERT_EQ(traps().size(), 1u);
            const GuestCpu& r = traps()[0].regs;
            EXPECT_EQ(traps()[0].code, 0x8E);
            EXPECT_EQ(r.d[0], 3u);
            EXPECT_EQ(r.d[1], 0x00120056u);
            EXPECT_EQ(r.d[2], c.function);
            EXPECT_EQ(r.d[3], 0xD3D30034u);
            EXPECT_EQ(r.d[4], 0xD4D40005u);
            EXPECT_EQ(r.d[5], c.d5 ? 0x22220006u : 0xD5D5D5D5u);
            EXPECT_EQ(r.d[6], c.d6_long ? 0x33330007u : c.d6_word ? 0xD6D60007u : 0xD6D6D6D6u);
            EXPECT_EQ(D0, fails ? 0xFFFFFFFFu : 0u);
            // On failure the error long holds D1's high word 0x0012 over the error code, and D0 is
            // -1; the carry stays clear either way.
            EXPECT_EQ(mem_read32(A6 + 12), fails ? 0x00120000u | E_BADID : 0u) << "the error long";
            EXPECT_FALSE(g_cpu.c);
        }
    }
}

TEST_F(TrapModule, ServerTrapLinkAndStackCheck) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "module missing" : "linked");
        answers_clear();
        answer(fails ? error(E_MNF) : success([] { A1 = 0xF1518; }));
        mem_write32(A6 + DATA_ERRNO, 0);
        A0 = 0xA0A0A0A0;
        // The trap goes out with the D0 passed in A0 and 5 in D0, and A0 is put back afterwards.
        call(0xF1342, 0xF138A, 0);
        EXPECT_EQ(traps()[0].regs.a[0], 0xF138Au);
        EXPECT_EQ(traps()[0].regs.d[0], 5u);
        EXPECT_EQ(D0, fails ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(guest_errno_value(), fails ? E_MNF : 0u);
        EXPECT_EQ(A0, 0xA0A0A0A0u);
    }

    answers_clear();
    mem_write32(A6 - 0x8000 + 8, 0);
    call(0xF11DA, 0, 0, {}, reglist("d0-d1/a0"));
    // The stack check writes three longs at A6 - 0x8000: the end of the variables at +4, A7 - 4 at
    // +0, and 252 below that at +8.
    EXPECT_EQ(mem_read32(A6 - 0x8000 + 4), A6 - 0x7C5A) << "the end of the variables";
    EXPECT_EQ(mem_read32(A6 - 0x8000 + 0), A7 - 4);
    EXPECT_EQ(mem_read32(A6 - 0x8000 + 8), A7 - 4 - 252) << "the low-water mark";
    EXPECT_TRUE(traps().empty());

    // Too little stack: the message on path 2, then F$Exit.
    answer(success());
    // The second answer sends control elsewhere, so the exit does not return into the routine.
    answer(elsewhere(PC_BLOCKED));
    // A7 sits only 200 bytes above A6 - 0x8000 + 0x3A6, below what the check needs.
    A7 = A6 - 0x8000 + 0x3A6 + 200;
    const BenchResult r = call(0xF11DA, 0, 0, {}, reglist("d0-d1/a0"));
    EXPECT_EQ(r.end, PC_BLOCKED);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].code, 0x8C);
    EXPECT_EQ(traps()[0].regs.d[0], 2u);
    EXPECT_EQ(traps()[0].regs.a[0], 0xF127Cu);
    EXPECT_EQ(traps()[1].code, 0x06);
}

}  // namespace
