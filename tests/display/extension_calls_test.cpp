// The display library's driver-extension calls: our reading of the
// wrappers, the path registration, the identity query and the install as
// 68000 code (listings/extension_calls.s) under the interpreter against the
// translation on the binding bench, the kernel's answers from the seam; then
// the install and the link, show and hide steps through the real kernel,
// the real extension and TRAP #5 module of CMDS/cdi_bp.
#include <vector>

#include "guest/modules/display_services/ext_frame.h"
#include "tests/display/library_bench.h"

namespace {

// Runs the display library's extension entries on two benches and checks the traps they make and
// the D0 and errno they leave. ExtensionCalls calls the listing's wrappers, registration, identity
// query and install with one queued answer per trap, then compares each trap's registers with the
// arguments given. ExtensionOnKernel opens /video through the kernel and checks what the extension
// records: the registered path, the block's owner descriptor and the mailbox's pending block. Both
// fixtures store the DisplayContext pointer and the expected identity in the A6 data area before
// any call.
constexpr u32 CONTEXT = 0x213000;      // the DisplayContext
constexpr u32 BLOCK = 0x213100;        // a DisplayRequestBlock
constexpr u32 OWNER_RECORD = 0x213200; // the owner path record at the block's +10
constexpr u32 EXT_NAME = 0x11BA7E;
constexpr u16 PATH = 5, OWNER_PATH = 9;
constexpr u16 I_SETSTT = 0x8E;
// Install compares the upper half of the identity query's D0 with the long at
// DATA_EXTENSION_IDENTITY; the tests store IDENTITY there and answer with IDENTITY or IDENTITY + 1
// to choose a match or a mismatch.
constexpr u32 IDENTITY = EXT_IDENTITY;
// LINK, SHOW, HIDE and BACK_END each make one SetStt trap with 0x4206, 0x4208, 0x420C or 0x420E in
// D2's low word.
constexpr u32 LINK = 0x11AD66, SHOW = 0x11ADA0, HIDE = 0x11ADC8, BACK_END = 0x11ADF0;
// REGISTER makes the codes 0x4200 and 0x4202, IDENTIFY the code 0x4212, and INSTALL an install
// trap followed by the query and the two registrations.
constexpr u32 REGISTER = 0x11B9D6, IDENTIFY = 0x11BA12, INSTALL = 0x11BA2E;
// These steps run against the real kernel; each refuses a null block before making any trap.
constexpr u32 LINK_STEP = 0x11AA44, SHOW_STEP = 0x11A9AC, HIDE_STEP = 0x11A9F8;

class ExtensionCalls : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_EXTENSION_CALLS, 0x11AD64));
        mem_write32(DATA_A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        // The block's path word holds PATH, and its long at RB_PATH_WORD points to a record whose
        // first word is OWNER_PATH; only LINK with the context's bit 7 set sends its trap on that
        // owner path.
        mem_write16(BLOCK + RB_PATH, PATH);
        mem_write32(BLOCK + RB_PATH_WORD, OWNER_RECORD);
        mem_write16(OWNER_RECORD, OWNER_PATH);
        put_string(EXT_NAME, "cdi_bp");
        mem_write32(DATA_A6 + DATA_EXTENSION_IDENTITY, IDENTITY);
    }
    // A successful 0x4212: the identity in the upper half of D0.
    static SeamAnswer identity(u32 value) {
        // Keeps D0's low word and replaces the upper, so with value 0x1234 and D0 = 0xABCD5678 the
        // answer leaves 0x12345678 for IDENTIFY to read.
        return success([value] { D0 = (value << 16) | (D0 & 0xFFFF); });
    }
    // A call whose traps are answered in turn: the traps made, the result
    // and errno.
    struct Answered {
        const char* what;
        std::vector<SeamAnswer> answers;
        // traps is how many traps the call must make; d0 and errno_ are its expected result.
        size_t traps;
        u32 d0, errno_;
    };
    void run(u32 entry, const Answered& c, u16 may_change) {
        answers_clear();
        for (const SeamAnswer& a : c.answers) answer(a);
        // errno is seeded with 0x55 so that a call which succeeds without touching it still shows
        // 0x55, as the all-success rows expect.
        mem_write32(DATA_A6 + DATA_ERRNO, 0x55);
        // D0's upper half is 7 so the traps can show whether the path keeps it.
        call(entry, 0x00070000 | PATH, 0x11111111, {}, may_change);
        // ASSERT ends the case when the trap count differs, before D0 and errno are compared.
        ASSERT_EQ(traps().size(), c.traps);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(guest_errno_value(), c.errno_);
    }
};

// Each wrapper is run once accepted and once refused with error 208.
TEST_F(ExtensionCalls, WrappersPassTheLowWordsAndKeepTheCallersUpperHalves) {
    struct Case {
        u32 entry;
        u16 code;
        bool bracket;  // the context's bit 7
    };
    const Case cases[] = {
        {LINK, 0x4206, false}, {LINK, 0x4206, true}, {SHOW, 0x4208, true},
        {HIDE, 0x420C, true},  {BACK_END, 0x420E, true},
    };
    for (const Case& c : cases) {
        for (bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.code << (c.bracket ? " bracket" : "")
                                            << (refused ? " refused" : ""));
            answers_clear();
            answer(refused ? error(208) : success());
            // 0x80 and 0x7F differ only in bit 7, so the plain case sets every other flag bit and
            // only the bracket changes between the two.
            mem_write8(CONTEXT + CTX_FLAGS, c.bracket ? 0x80 : 0x7F);
            mem_write32(DATA_A6 + DATA_ERRNO, 0);
            // Values in the upper halves: the trap must see D2 as 0x1234 over the code, and A2
            // unchanged unless the owner record replaces it.
            D2 = 0x12345555;
            A1 = 0x0A1A1A1A;
            A2 = 0x0A2A2A2A;
            // D1 = 0xABCD1111 reaches the trap as 0xABCD0051: the low word becomes 0x51 and the
            // upper half stays.
            const BenchResult r = call(c.entry, BLOCK, 0xABCD1111, {}, reglist("d0"));

            ASSERT_EQ(traps().size(), 1u);
            const GuestCpu& t = traps()[0].regs;
            EXPECT_EQ(traps()[0].code, I_SETSTT);
            const bool owner = c.code == 0x4206 && c.bracket;
            // D0 keeps BLOCK's upper half 0x0021 and takes the path in the low word: 0x00210005,
            // or 0x00210009 for LINK in the bracket.
            EXPECT_EQ(t.d[0], (BLOCK & 0xFFFF0000) | (owner ? OWNER_PATH : PATH));
            EXPECT_EQ(t.d[1], 0xABCD0051u);
            EXPECT_EQ(t.d[2], 0x12340000u | c.code);
            EXPECT_EQ(t.a[0], BLOCK);
            if (c.code == 0x4206) {
                EXPECT_EQ(t.a[1], CONTEXT);
            }
            EXPECT_EQ(t.a[2], owner ? OWNER_RECORD : 0x0A2A2A2Au);
            EXPECT_EQ(D0, refused ? 0xFFFFFFFFu : 0u);
            // A refusal puts D1's upper half over the error in errno, 0xABCD0000 | 208 =
            // 0xABCD00D0, and sets D0 to -1.
            EXPECT_EQ(guest_errno_value(), refused ? 0xABCD0000u | 208 : 0u);
            EXPECT_EQ(r.slices, refused ? 1 : 0) << "the failure branches back to the exit";
        }
    }
}

// The cursor registration (status 0x52, code 0x4200) comes before the pointer registration (0x59,
// 0x4202); a refused first one means the second is not made.
TEST_F(ExtensionCalls, RegisterStopsAtTheFirstRefusal) {
    const Answered cases[] = {
        {"both", {success(), success()}, 2, 0, 0x55},
        {"cursor refused", {error(201)}, 1, 0xFFFFFFFF, 201},
        {"pointer refused", {success(), error(208)}, 2, 0xFFFFFFFF, 208},
    };
    for (const Answered& c : cases) {
        SCOPED_TRACE(c.what);
        // D2 and D3 hold values the registration must not clobber; only D0 and D1 are passed as
        // free to change.
        D2 = 0x22222222;
        D3 = 0x33333333;
        run(REGISTER, c, REGS_D0_D1);
        const u32 status[] = {0x52, 0x59}, code[] = {0x4200, 0x4202};
        // The loop covers only the traps made, so the refused-cursor case checks one.
        for (size_t i = 0; i < traps().size(); i++) {
            EXPECT_EQ(traps()[i].regs.d[0], 0x00070000u | PATH) << i;
            EXPECT_EQ(traps()[i].regs.d[1], status[i]) << i;
            EXPECT_EQ(traps()[i].regs.d[2], code[i]) << i;
        }
    }
}

TEST_F(ExtensionCalls, IdentityIsTheUpperHalfOfD0WhateverTheCarry) {
    answer(identity(IDENTITY));
    D2 = 0x12340000;
    // D1 = 0x77777777 is replaced in full by 0x51 here, unlike the wrappers, which keep D1's upper
    // half.
    call(IDENTIFY, PATH, 0x77777777);
    EXPECT_EQ(D0, IDENTITY);
    EXPECT_EQ(traps()[0].regs.d[1], 0x51u) << "D1 whole";
    EXPECT_EQ(traps()[0].regs.d[2], 0x12344212u) << "D2's low word";

    // On a refusal D0 is 0 for path 5 and 7 for 0x00070005.
    for (u32 path : {u32{PATH}, 0x00070000u | PATH}) {
        answers_clear();
        answer(error(208));
        call(IDENTIFY, path, 0);
        EXPECT_EQ(D0, path >> 16) << "the path's own upper half";
    }
}

// The trap order is install, identity query, then the two registrations; a mismatched or refused
// identity still registers and then gives -1 and errno 0x2A03, while a refused registration's own
// error takes its place.
TEST_F(ExtensionCalls, InstallChecksTheIdentityYetRegistersEitherWay) {
    const Answered cases[] = {
        {"ours", {success(), identity(IDENTITY), success(), success()}, 4, 0, 0x55},
        {"another identity", {success(), identity(IDENTITY + 1), success(), success()}, 4, 0xFFFFFFFF, 0x2A03},
        {"another identity, a refused registration", {success(), identity(IDENTITY + 1), error(201)}, 3,
         0xFFFFFFFF, 201},
        {"ours, the pointer registration refused", {success(), identity(IDENTITY), success(), error(208)}, 4,
         0xFFFFFFFF, 208},
        {"the identity query refused", {success(), error(208), success(), success()}, 4, 0xFFFFFFFF, 0x2A03},
        // The install binding's errno is its whole D1: the name's upper half.
        {"not installed", {error(221)}, 1, 0xFFFFFFFF, (EXT_NAME & 0xFFFF0000) | 221},
    };
    for (const Answered& c : cases) {
        SCOPED_TRACE(c.what);
        run(INSTALL, c, reglist("d0"));
        // Every case, even the one refused at once, has the install trap with 0x5A in D1's low
        // word and the extension name in A0.
        EXPECT_EQ(traps()[0].regs.d[1] & 0xFFFF, 0x5Au);
        EXPECT_EQ(traps()[0].regs.a[0], EXT_NAME);
        if (c.traps > 1) {
            EXPECT_EQ(traps()[1].regs.d[2] & 0xFFFF, 0x4212u);
        }
        // Trap 2 is the cursor registration 0x4200 and trap 3 the pointer registration 0x4202.
        for (size_t i = 2; i < traps().size(); i++) EXPECT_EQ(traps()[i].regs.d[2], 0x4200u + 2 * (i - 2));
    }
}

// ---------------------------------------------------------------------------
// Through the real kernel, extension and TRAP #5 module
// ---------------------------------------------------------------------------

class ExtensionOnKernel : public DisplayLibraryBench {
protected:
    // registered() reads a pointer at an offset in this ExtContext and then the long it points to.
    static constexpr u32 KERNEL_CONTEXT = 0x2500 + STATIC_EXT_CONTEXT;  // the extension's ExtContext
    // make_block builds the request block here, and the call must return this address in D0.
    static constexpr u32 MEMORY = 0x213400;
    u32 video_ = 0;

    void SetUp() override {
        DisplayLibraryBench::SetUp();
        load_display_services();
        // open_path gives a negative result on failure, which the assertion rejects.
        const int path = open_path("/video", 3);
        ASSERT_GE(path, 0);
        video_ = static_cast<u32>(path);
        mem_write32(DATA_A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        mem_write32(DATA_A6 + DATA_EXTENSION_IDENTITY, IDENTITY);
    }
    // A request block on the video path (no PointerState) with two FCTs of
    // the device, which the extension runs when it shows the block.
    u32 make_block() {
        // Makes the request block on the video path at MEMORY.
        call(0x11AA78, video_, 0, {0, MEMORY}, 0xFFFF);
        EXPECT_EQ(D0, MEMORY);
        u32 fct[2];
        for (u32 plane = 0; plane < 2; plane++) {
            D0 = video_;
            D1 = 0x56;  // SS_DC, DC_CrFCT
            D2 = 0;
            // D3 selects plane 0 or 1, and D0 returns the new FCT for the block.
            D3 = plane;
            D4 = 64;
            D5 = 1;
            EXPECT_EQ(kernel_call(I_SETSTT), 0);
            fct[plane] = D0;
        }
        // Attaches both FCTs to the block; 0 means it was done.
        call(0x11A962, MEMORY, fct[0], {fct[1]}, 0xFFFF);
        EXPECT_EQ(D0, 0u);
        return MEMORY;
    }
    // The path descriptor the extension records as a block's owner.
    static u32 descriptor(u32 path) { return 0x2800 + 64 * path; }
    // The long at KERNEL_CONTEXT + saved_context is a pointer, and the long it points to is the
    // registered path number.
    static u32 registered(u32 saved_context) { return mem_read32(mem_read32(KERNEL_CONTEXT + saved_context)); }
    // Zero while nothing is posted; otherwise the posted block's address.
    static u32 pending() { return mem_read32(DISPLAY_MAILBOX + MAILBOX_PENDING); }
};

TEST_F(ExtensionOnKernel, InstallWithAnotherIdentityStillRegistersThePath) {
    call(INSTALL, video_, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(registered(XC_CURSOR), video_);
    EXPECT_EQ(registered(XC_POINTER), video_);

    // Another path, another identity expected: refused, but registered.
    const u32 second = static_cast<u32>(open_path("/video", 3));
    // The real extension still answers IDENTITY, so this install sees a mismatch.
    mem_write32(DATA_A6 + DATA_EXTENSION_IDENTITY, IDENTITY + 1);
    call(INSTALL, second, 0);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x2A03u);
    EXPECT_EQ(registered(XC_CURSOR), second);
    EXPECT_EQ(registered(XC_POINTER), second);

    // A registration the kernel refuses: its error in place of 0x2A03.
    answer(kernel());
    answer(kernel());
    answer(error(207));
    call(INSTALL, video_, 0);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 207u);
    EXPECT_EQ(traps().size(), 3u) << "the pointer registration is not made";
}

TEST_F(ExtensionOnKernel, ShowPostsOnlyABlockWithBackEndListsAndHideWithdrawsIt) {
    call(INSTALL, video_, 0);
    ASSERT_EQ(D0, 0u);
    const u32 block = make_block();

    call(SHOW_STEP, block, 0);
    EXPECT_EQ(D0, 0u);
    // RB_HELD is a bit of the low byte of the RB_STATE word.
    EXPECT_EQ(mem_read8(block + RB_STATE + 1) & RB_HELD, RB_HELD) << "the extension holds it";
    // The extension replaces the owner record pointer with the path's descriptor.
    EXPECT_EQ(mem_read32(block + RB_PATH_WORD), descriptor(video_));
    EXPECT_EQ(pending(), 0u) << "no back-end lists: nothing posted";

    // With a nonzero free-request list the same show posts the block to the mailbox.
    mem_write32(block + RB_FREE_REQUESTS, 0x1000);
    call(SHOW_STEP, block, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(pending(), block);

    call(HIDE_STEP, block, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(pending(), 0u) << "withdrawn";

    // A refused show posts nothing; a refused hide withdraws nothing.
    for (u32 step : {SHOW_STEP, HIDE_STEP}) {
        SCOPED_TRACE(step == SHOW_STEP ? "show" : "hide");
        // The slot starts empty for show and holding the block for hide, so any change would be
        // the refused step's doing.
        mem_write32(DISPLAY_MAILBOX + MAILBOX_PENDING, step == SHOW_STEP ? 0 : block);
        answers_clear();
        answer(error(208));
        // D1's upper half 0x0066 goes into errno over the error: 0x006600D0.
        call(step, block, 0x00660000);
        EXPECT_EQ(D0, 0xFFFFFFFFu);
        EXPECT_EQ(guest_errno_value(), 0x00660000u | 208);
        EXPECT_EQ(pending(), step == SHOW_STEP ? 0 : block);
    }
}

TEST_F(ExtensionOnKernel, LinkInTheBracketGoesOnTheOwnerPath) {
    call(INSTALL, video_, 0);
    const u32 block = make_block();
    constexpr u32 RECORD = 0x213300;
    // The owner record names the video path while the block's own path is 0, so only the bracket's
    // owner lookup reaches the extension.
    mem_write16(RECORD, video_);
    mem_write32(block + RB_PATH_WORD, RECORD);
    mem_write16(block + RB_PATH, 0);  // the console: not the extension's
    mem_write8(CONTEXT + CTX_FLAGS, 0x80);
    call(LINK_STEP, block, 0);
    EXPECT_EQ(D0, 0u);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].regs.d[0] & 0xFFFF, video_);
    EXPECT_EQ(traps()[0].regs.a[2], RECORD);
    EXPECT_EQ(mem_read32(block + RB_PATH_WORD), descriptor(video_)) << "the extension took the block";
}

TEST_F(ExtensionOnKernel, StepsRefuseANullBlock) {
    for (u32 step : {LINK_STEP, SHOW_STEP, HIDE_STEP}) {
        SCOPED_TRACE(step);
        // errno is cleared so that 0x2A01 can only come from the step.
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(step, 0, 0);
        EXPECT_EQ(D0, 0xFFFFFFFFu);
        EXPECT_EQ(guest_errno_value(), 0x2A01u);
        EXPECT_TRUE(traps().empty());
    }
}

}  // namespace
