// The intro player's start-up, stack check, default TRAP handler, argument
// splitter and standard streams, and its main program, as translated code on
// the intro fixture: processes run from the start-up or from main to their
// F$Exit, every taken back-edge ending the slice in the second run.
#include <string>
#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/intro/intro_fixture.h"

namespace {

constexpr u32 START_UP = 0xE0054, STACK_CHECK = 0xE0170, TRAP_HANDLER = 0xE01BE, SPLITTER = 0xE26B0,
              STREAMS = 0xE1D36, MAIN = 0xE0294;
constexpr u16 E_MNF = 221, E_PNNF = 216;

// main's arguments as its frame holds them at its first call, the F$Link of
// the parameter module: the binding's LINK saved main's A5, below which main
// keeps argc and argv, above it the return address and the environment.
// {seen, argc, argv, environment, main's caller's A5} in guest memory.
constexpr u32 MAIN_NOTES = intro_standins::END;
constexpr u32 MAIN_NOTES_END = MAIN_NOTES + 20;
void note_main_arguments() {
    if (mem_read32(MAIN_NOTES) != 0) return;
    const u32 frame = mem_read32(A5);
    const u32 values[] = {1, mem_read32(frame - 12), mem_read32(frame - 8), mem_read32(frame + 8), mem_read32(frame)};
    for (u32 i = 0; i < 5; i++) mem_write32(MAIN_NOTES + 4 * i, values[i]);
}

std::vector<u8> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The start-up runs main, whose link of the parameter module fails here:
// every process ends with F$Exit(221) once main has shown its arguments.
class IntroStart : public IntroFixture {
protected:
    void SetUp() override {
        IntroFixture::SetUp();
        books_.modules.clear();
        for (u32 a = MAIN_NOTES; a < MAIN_NOTES_END; a += 4) mem_write32(a, 0);
        watch(MAIN_NOTES, MAIN_NOTES_END);
        auto kernel = g_fake_kernel.on_syscall;
        g_fake_kernel.on_syscall = [kernel](u16 code, u32 return_address) {
            if (code == 0x00) note_main_arguments();
            return kernel(code, return_address);
        };
    }
    GuestCallResult start_process(const std::vector<u8>& block, u32 a5_high = 0) {
        for (u32 a = MAIN_NOTES; a < MAIN_NOTES_END; a += 4) mem_write32(a, 0);
        make_data_area();
        return IntroFixture::start_process(block, a5_high);
    }
    u32 main_note(u32 i) const { return mem_read32(MAIN_NOTES + 4 * i); }
    // The frame a linked trap handler gets: the caller's A6, the function
    // word, the vector word, and behind them the return address (the
    // sentinel's + 4, so that a rerun of the TRAP lands on the sentinel).
    static void push_trap_frame(u32 trap, u32 caller_a6) {
        push32(SENTINEL + 4);
        push16(0x80 + 4 * trap);
        push16(0x0042);
        push32(caller_a6);
    }
    std::vector<std::string> argv() const {
        std::vector<std::string> out;
        for (u32 a = main_note(2); mem_read32(a) != 0 && out.size() < 20; a += 4) out.push_back(text_at(mem_read32(a)));
        return out;
    }
};

// ---------------------------------------------------------------------------
// The parameter block's forms
// ---------------------------------------------------------------------------

// The pointer-list form: the strings from A5 (the first argument's at A5
// itself), then, with `marker`, 0xFC, a byte and the offset of the program
// name; four free bytes, Z2, the offsets of arguments 2 on, Z1, the
// environment's offsets and a last zero long.
struct PointerList {
    std::vector<u8> block;
    u32 z2 = 0;  // offset of Z2 from A5
    std::vector<u32> strings;
};
PointerList pointer_list(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         bool marker, u32 name_offset = 0) {
    PointerList p;
    auto put_long = [&p](u32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) p.block.push_back(static_cast<u8>(v >> shift));
    };
    for (const std::string& s : args) {
        p.strings.push_back(static_cast<u32>(p.block.size()));
        p.block.insert(p.block.end(), s.begin(), s.end());
        p.block.push_back(0);
    }
    std::vector<u32> env_at;
    for (const std::string& s : env) {
        env_at.push_back(static_cast<u32>(p.block.size()));
        p.block.insert(p.block.end(), s.begin(), s.end());
        p.block.push_back(0);
    }
    if (marker) {
        p.block.push_back(0xFC);
        p.block.push_back(0x01);
        put_long(name_offset);
    }
    while (p.block.size() % 2) p.block.push_back(0x55);
    put_long(0x55555555);  // the four free bytes below Z2
    p.z2 = static_cast<u32>(p.block.size());
    put_long(0);
    for (size_t i = 1; i < args.size(); i++) put_long(p.strings[i]);
    put_long(0);
    for (u32 at : env_at) put_long(at);
    put_long(0);
    return p;
}

TEST_F(IntroStart, PointerListFormBuildsArgvAndTheEnvironment) {
    // Two arguments beyond the first and two environment strings: argc 4,
    // argv[0] the module's name (no marker).
    const PointerList p = pointer_list({"one", "two", "three"}, {"E1=a", "E2=b"}, false);
    start_process(p.block);
    ASSERT_EQ(main_note(0), 1u);
    EXPECT_EQ(main_note(1), 4u);
    EXPECT_EQ(argv(), (std::vector<std::string>{"cdi_bumper", "one", "two", "three"}));
    EXPECT_EQ(mem_read32(main_note(2) + 4), PARAMETERS) << "argv[1] is A5";
    EXPECT_EQ(main_note(3), mem_read32(A6 + INTRO_ENVIRON));
    EXPECT_EQ(main_note(3), PARAMETERS + p.z2 + 12 + 4) << "the environment starts behind Z1";
    EXPECT_EQ(text_at(mem_read32(main_note(3))), "E1=a");
    EXPECT_EQ(text_at(mem_read32(main_note(3) + 4)), "E2=b");
    EXPECT_EQ(mem_read8(main_note(2) - 1), 0u) << "the byte below argv[0]'s slot";
    EXPECT_EQ(main_note(4), 0u) << "A5 = 0 for main";
}

TEST_F(IntroStart, PointerListFormWithoutArgumentOffsets) {
    // No offsets and a nonzero pair of bytes below Z2: one argument, the
    // name stored over Z2, and the byte below it cleared.
    PointerList p = pointer_list({"solo"}, {}, false);
    start_process(p.block);
    EXPECT_EQ(main_note(1), 1u);
    EXPECT_EQ(main_note(2), PARAMETERS + p.z2);
    EXPECT_EQ(argv(), (std::vector<std::string>{"cdi_bumper"}));
    EXPECT_EQ(mem_read8(PARAMETERS + p.z2 - 1), 0u);
    EXPECT_EQ(main_note(3), PARAMETERS + p.z2 + 8) << "the environment vector is the last long";
}

// argv[0] is the name behind a marker 0xFC that follows the last
// environment string below Z2, else the module's. With A5's top byte 0xFC
// (addresses are 24-bit, so the block is the same) the byte at Z2, where A5
// is stored, reads as a marker; lying at Z2, not below, it does not count.
TEST_F(IntroStart, ProgramNameMarkerCountsOnlyBelowZ2) {
    // "one", "x", "Env=abc" and, right behind its NUL, Z2.
    const std::vector<u8> at_z2 = {'o', 'n', 'e', 0, 'x', 0, 'E', 'n', 'v', '=', 'a', 'b', 'c', 0,
                                   0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<u8> block;
        u32 a5_high;
        std::string argv0;
    };
    const Case cases[] = {
        {"a marker below Z2", pointer_list({"one", "x"}, {"E=1"}, true, 0).block, 0, "one"},
        {"no marker", pointer_list({"one", "x"}, {"E=1"}, false).block, 0, "cdi_bumper"},
        {"a marker byte at Z2", at_z2, 0xFC, "cdi_bumper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_process(c.block, c.a5_high);
        EXPECT_EQ(main_note(1), 3u);
        EXPECT_EQ(argv().at(0), c.argv0);
        EXPECT_EQ(argv().at(2), "x");
    }
}

TEST_F(IntroStart, TextFormIsSplitIntoWords) {
    struct Case {
        std::string text;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"cdi_bparam\r", {"cdi_bumper", "cdi_bparam"}},  // the launcher's form: a name and a CR
        {"a,b\t  c\r", {"cdi_bumper", "a", "b", "c"}},  // a comma, a TAB, two blanks
        {"ab\"cd ef\r", {"cdi_bumper", "ab\"cd", "ef"}},  // a quote inside a word is a byte
        {"\"\" 'x, \"y' z\r", {"cdi_bumper", "", "x, \"y", "z"}},
        {"ab \rcd\r", {"cdi_bumper", "ab"}},  // a CR between words ends the text
        {"", {"cdi_bumper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        start_process(bytes(c.text));
        EXPECT_EQ(main_note(1), c.argv.size());
        EXPECT_EQ(argv(), c.argv);
        EXPECT_EQ(mem_read32(main_note(2) + 4 * main_note(1)), 0u) << "argv ends with 0";
    }
    // The start-up's words.
    EXPECT_EQ(mem_read32(A6 + INTRO_MEMORY_SIZE), STACK_TOP - INTRO_BASE);
    EXPECT_EQ(mem_read32(A6 + INTRO_MEMORY_SIZE_NOW), STACK_TOP - INTRO_BASE);
    EXPECT_EQ(mem_read16(A6 + INTRO_INHERITED_PATHS), 3u);
    EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LIMIT), STACK_LIMIT);
    EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LOW), mem_read32(A6 + INTRO_STACK_BASE) - 252);
}

// main does not return (it ends in exit); if it did, the start-up would end
// the process with 0.
TEST_F(IntroStart, AReturnFromMainEndsTheProcessWithZero) {
    D0 = 5;
    push32(SENTINEL);  // what exit's frame links under
    run_process(0xE014A);
    EXPECT_EQ(books_.exit_status, 0);
}

TEST_F(IntroStart, TextFormWithAnOddSizeLosesItsLastByte) {
    start_process(bytes("abc de"));  // odd: "abc d" and a NUL
    EXPECT_EQ(argv(), (std::vector<std::string>{"cdi_bumper", "abc", "d"}));
}

// The splitter on its own: it keeps every register but A0, A5, D0, D1, D2
// and D5, and leaves argc, argv and the words on the stack.
TEST_F(IntroStart, SplitterKeepsTheRegistersItDoesNotName) {
    put(PARAMETERS, "one two");
    const u32 caller_a7 = A7;
    push32(0);
    push32(INTRO_MODULE + 0x48);  // a name the caller pushed
    push32(SENTINEL);
    A0 = PARAMETERS;
    D5 = 7;
    D2 = 1;
    const GuestCpu before = g_cpu;
    run_twice(SPLITTER);
    EXPECT_EQ(mem_read32(A7), 3u);
    EXPECT_EQ(mem_read32(A7 + 4), A7 + 8);
    EXPECT_EQ(text_at(mem_read32(A7 + 12)), "one");
    EXPECT_EQ(text_at(mem_read32(A7 + 16)), "two");
    EXPECT_EQ(mem_read32(A7 + 20), 0u);
    EXPECT_EQ(A7, caller_a7 - 24);
    EXPECT_EQ(A5, SENTINEL);
    for (int n : {3, 4, 6, 7, 9, 10, 11, 12, 14}) EXPECT_EQ(guest_reg(n), n < 8 ? before.d[n] : before.a[n - 8]) << n;
}

TEST_F(IntroStart, StreamSetUpMarksThreeRecordsAndClearsTheCarry) {
    g_cpu.c = 1;
    call(STREAMS, 0x11, 0x22, {}, 0);
    EXPECT_EQ(g_cpu.c, 0);
    const u32 records = A6 + INTRO_STREAMS;
    const u16 flags[] = {0x41, 0x02, 0x02};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(mem_read16(records + 28 * i + GuestFile::FLAGS), flags[i]) << i;
        EXPECT_EQ(mem_read16(records + 28 * i + GuestFile::PATH), i) << i;
    }
}

// ---------------------------------------------------------------------------
// The stack check and the default TRAP handler
// ---------------------------------------------------------------------------

TEST_F(IntroStart, StackCheckAtOneBelowAndBelowTheLimit) {
    const u32 sp = A7 - 4;  // inside the check, below the return address
    mem_write32(A6 + INTRO_STACK_LIMIT, STACK_LIMIT);
    mem_write32(A6 + INTRO_STACK_LOW, sp - 100);
    call(STACK_CHECK, static_cast<u32>(-100), 0x1D1D1D1D, {}, reglist("d0"));
    EXPECT_EQ(D0, sp - 100);
    EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LOW), sp - 100) << "at the mark: no change";
    call(STACK_CHECK, static_cast<u32>(-101), 0x1D1D1D1D, {}, reglist("d0"));
    EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LOW), sp - 101) << "one below: the new mark";
    call(STACK_CHECK, STACK_LIMIT - sp, 0x1D1D1D1D, {}, reglist("d0"));
    EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LOW), STACK_LIMIT) << "at the limit: still room";
    EXPECT_EQ(call(0xE01AA, 0, 0, {}, reglist("d0")).time, 3);
    EXPECT_EQ(D0, mem_read32(A6 + INTRO_STACK_BASE) - STACK_LIMIT);
    call(0xE01B4, 0, 0, {}, reglist("d0"));
    EXPECT_EQ(D0, 0u);

    for (u32 below : {1u, 0x400u}) {
        SCOPED_TRACE(below);
        books_.written.clear();
        push32(SENTINEL);
        D0 = STACK_LIMIT - below - A7;  // entered directly: the sentinel is the return address
        run_process(STACK_CHECK);
        EXPECT_EQ(books_.written[2], "intro: stack overflow\r");
        EXPECT_EQ(books_.exit_status, 0x101);
        EXPECT_EQ(mem_read32(A6 + INTRO_STACK_LOW), STACK_LIMIT) << "the mark stays";
        A7 = sp + 4;
    }
}

TEST_F(IntroStart, TrapHandlerLinksTrap15AndRunsItAgain) {
    const u32 caller_a7 = A7;
    D0 = 0x11110000;
    D1 = 0x22220000;
    push_trap_frame(15, 0xCAFE0000);
    run_process(TRAP_HANDLER);
    ASSERT_EQ(books_.tlinks.size(), 1u);
    EXPECT_EQ(books_.tlinks[0].first, 15u);
    EXPECT_EQ(text_at(books_.tlinks[0].second), "math");
    EXPECT_EQ(A7, caller_a7) << "back at the TRAP with its frame gone";
    EXPECT_EQ(D0, 0x11110000u);
    EXPECT_EQ(D1, 0x22220000u);
    EXPECT_EQ(books_.exit_status, -1);
}

TEST_F(IntroStart, TrapHandlerWithoutItsLibraryWritesTwoLinesAndExits) {
    books_.tlink_error = E_MNF;
    push_trap_frame(15, A6);
    run_process(TRAP_HANDLER);
    EXPECT_EQ(books_.written[2], "intro: no trap handler\r------math------\r");
    EXPECT_EQ(books_.exit_status, E_MNF);
}

// Another trap than 15 takes the caller's A0 as the name: a long text is cut
// where the statics end, the CR their last byte, nothing beyond written.
TEST_F(IntroStart, TrapHandlersLineStopsAtTheEndOfTheStatics) {
    const u32 name = PARAMETERS - 0x600;
    const std::string long_name(1500, 'n');
    put(name, long_name);
    for (u32 i = 0; i < 32; i++) mem_write8(STACK_LIMIT + i, 0xAA);
    A0 = name;
    D1 = 0x000500E3;
    push_trap_frame(3, A6);
    run_process(TRAP_HANDLER);
    const u32 line = A6 + INTRO_TRAP_LINE;
    EXPECT_EQ(mem_read8(STACK_LIMIT - 1), 13u) << "the CR is the statics' last byte";
    EXPECT_EQ(text_at(line).find('\r'), STACK_LIMIT - 1 - line) << "the first CR";
    EXPECT_EQ(text_at(line).substr(0, 8), "------nn");
    for (u32 i = 0; i < 32; i++) EXPECT_EQ(mem_read8(STACK_LIMIT + i), 0xAAu) << i;
    EXPECT_EQ(books_.written[2], "intro: no trap handler\r" + text_at(line).substr(0, 100));
    EXPECT_EQ(books_.exit_status, 0xE3) << "F$Exit with the caller's D1";
}

// ---------------------------------------------------------------------------
// main
// ---------------------------------------------------------------------------

class IntroMain : public IntroFixture {
protected:
    static constexpr u32 ARGV = PARAMETERS - 0x100;
    static constexpr u32 PATH = 3;

    // main entered as the start-up calls it: argc, argv (program name,
    // then `argument` when not empty), the environment on the stack.
    void run_main(const std::string& argument) {
        put(ARGV + 0x40, "cdi_bumper");
        put(ARGV + 0x60, argument);
        mem_write32(ARGV, ARGV + 0x40);
        mem_write32(ARGV + 4, argument.empty() ? 0 : ARGV + 0x60);
        mem_write32(ARGV + 8, 0);
        push32(0);  // the environment
        push32(SENTINEL);
        D0 = argument.empty() ? 1 : 2;
        D1 = ARGV;
        run_process(MAIN);
    }
    void set_block(const std::string& device) {
        for (u32 p = 0; p < 10; p++) mem_write32(params_ + 4 * p, 0x100 + p);
        for (u32 i = 0; i < BumperParams::DEVICE_SIZE; i++)
            mem_write8(params_ + BumperParams::DEVICE + i, i < device.size() ? device[i] : 0);
        mem_write32(params_ + BumperParams::STATUS, 0xFFFFFFFF);
    }
};

// The playback is the translation: a block whose p4 (0x104) is below 480
// returns 0x998 at once; one of 480 runs the display set-up and fails to
// open the real-time file (0x995, errno 216).
TEST_F(IntroMain, RunsThePlaybackAndLeavesItsResult) {
    using intro_standins::Call;
    struct Case {
        const char* what;
        std::string argument;         // argv[1], or none
        std::string device;           // the block's +40 (12 bytes)
        u32 csd, csd_errno;           // the csd lookup's answer
        u32 height;                   // p4
        std::string linked;           // the name main links
        u32 status;                   // +52 at the end
        int exit;                     // the exit status
        std::vector<u32> calls;       // the stand-ins called, in order
        std::vector<std::string> opened;
    };
    const u32 CSD_NAME = PARAMETERS - 0x20;
    using namespace intro_standins;
    const std::vector<u32> played = {OPEN, CLOSE};
    const Case cases[] = {
        {"argc 1: the static's name", "", "/vid", 0, 0, 0x104, "cdi_bparam", 0x998, 0, played, {"/vid"}},
        {"argc 2: argv[1]", "params2", "/vid", 0, 0, 0x104, "params2", 0x998, 0, played, {"/vid"}},
        {"no name at +40: the csd's", "", std::string(4, '\0'), CSD_NAME, 0, 0x104, "cdi_bparam", 0x998, 0,
         {CSD_LOOKUP, OPEN, CLOSE}, {"/vid"}},
        {"a NUL, then bytes: an empty name", "", std::string("\0vid", 4), 0, 0, 0x104, "cdi_bparam", 0x992,
         E_PNNF, {OPEN}, {""}},
        {"the csd names no device", "", std::string(4, '\0'), 0, 0x1234, 0x104, "cdi_bparam", 0x993, 0x1234,
         {CSD_LOOKUP}, {}},
        {"the lookup could not copy the name", "", std::string(4, '\0'), 0xFFFFFFFF, 0x99, 0x104, "cdi_bparam",
         0x993, 0x99, {CSD_LOOKUP}, {}},
        {"the csd's device does not open", "", std::string(4, '\0'), CSD_NAME + 8, 0, 0x104, "cdi_bparam", 0x992,
         E_PNNF, {CSD_LOOKUP, OPEN}, {"/nodev"}},
        {"the playback fails: stored, and still closed", "", "/vid", 0, 0, 480, "cdi_bparam", 0x995, E_PNNF,
         {OPEN, OPEN, CLOSE}, {"/vid", "intro.rtf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_block(c.device);
        mem_write32(params_ + BumperParams::HEIGHT, c.height);
        put(CSD_NAME, "/vid");
        put(CSD_NAME + 8, "/nodev");
        intro_standins::reset();
        mem_write32(CSD_ANSWER, c.csd);
        mem_write32(CSD_ERRNO, c.csd_errno);
        books_ = Books{};
        books_.modules["cdi_bparam"] = params_module_;
        books_.modules["params2"] = params_module_;
        books_.devices["/vid"] = PATH;
        make_data_area();
        mem_write32(A6 + INTRO_ERRNO, 0x7777);
        const u32 a7 = A7;

        run_main(c.argument);
        A7 = a7;
        EXPECT_EQ(books_.links, std::vector<std::string>{c.linked});
        EXPECT_EQ(mem_read32(params_ + BumperParams::STATUS), c.status);
        EXPECT_EQ(books_.exit_status, c.exit);
        EXPECT_EQ(books_.opens, c.opened);
        std::vector<u32> routines;
        for (const Call& call : calls()) routines.push_back(call.routine);
        EXPECT_EQ(routines, c.calls);
        const bool played_it = routines.back() == CLOSE;
        // munload of the player's own module first, of the data module last.
        EXPECT_EQ(books_.unloads.front(), "cdi_bumper");
        EXPECT_EQ(books_.unloads.size(), played_it ? 2u : 1u);
        if (played_it) {
            EXPECT_EQ(books_.unloads.back(), c.linked);
            EXPECT_EQ(books_.closes, std::vector<u32>{PATH});
        }
    }
}

// The playback's first steps show what it was given: the path in static
// 0x1E, p0-p3 in its record (static 0x22), p5 (not 0) as the picture line
// 40, p4 (0x104) as the refusal.
TEST_F(IntroMain, PlaybackGetsThePathAndTheParametersP1PushedLast) {
    using namespace intro_standins;
    set_block("/vid");
    books_.devices["/vid"] = PATH;
    run_main("");
    const std::vector<Call> made = calls();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], (Call{OPEN, {params_ + BumperParams::DEVICE, 3}}));
    EXPECT_EQ(made[1], (Call{CLOSE, {PATH}}));
    EXPECT_EQ(mem_read32(A6 + INTRO_VIDEO_PATH), PATH);
    const u32 record = mem_read32(A6 + INTRO_PLANE_IDS);
    for (u32 p = 0; p < 4; p++) EXPECT_EQ(mem_read32(record + 4 * p), 0x100 + p) << p;
    EXPECT_EQ(mem_read32(A6 + INTRO_PICTURE_LINE), 40u);
    EXPECT_EQ(mem_read32(params_ + BumperParams::STATUS), BUMPER_LOW_DISPLAY);
}

TEST_F(IntroMain, AModuleThatIsNotThereEndsWithItsErrorAndNoStatus) {
    set_block("/vid");
    run_main("absent");
    EXPECT_EQ(books_.exit_status, E_MNF);
    EXPECT_EQ(mem_read32(params_ + BumperParams::STATUS), 0xFFFFFFFFu);
    EXPECT_TRUE(intro_standins::calls().empty());
    EXPECT_TRUE(books_.unloads.empty());
}

}  // namespace
