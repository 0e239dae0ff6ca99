// The C start-up, program launch and environment as translated code: the
// plain parameter text split into argc and argv, the vector form built by
// the translated launch, main's frame and the exit after it, the stack
// check, the uninitialised-trap routine; the launch's parameter blocks, its
// load-and-retry along the search list, getenv and its entry matcher; and
// exit flushing what printf left in stdout.
//
// A process here runs from the start-up's entry until F$Exit, every taken
// back-edge ending the slice and resuming there, into the game's real main:
// main's first step, the F$Load of the display services, is where the test
// reads what main received from the frame main has just built. The module
// is there and the message loop gets no memory for its ring, so main
// returns -1 and the start-up goes on to exit. The process-creation routine
// the launch is handed is a test double.
#include <cstring>
#include <string>
#include <vector>

#include "runtime/os9/errors.h"
#include "tests/fakes/fakes.h"
#include "tests/guest/library_fixture.h"
#include "tests/guest/printf_tables.h"

namespace start_doubles {

// The process-creation routine the launch calls by address: records the
// call and a copy of the parameter block, answers from a queue of results
// (result, errno). It stands at 0x100228, inside the start-up's error text,
// where no translated function starts.
struct Creation {
    u32 name = 0, size = 0;
    std::vector<u32> arguments;  // block, 0, 0, data size, priority, path count
    std::vector<u8> block;
};
std::vector<Creation> g_creations;
std::vector<std::pair<u32, u32>> g_creation_answers;

GUEST_TEST_FN(func_100228, 0x100228)
#define FUNC_100228_BLOCKS(ENTRY, BLOCK) ENTRY(0x100228, 5)
GUEST_FUNCTION(func_100228, FUNC_100228_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100228_BLOCKS);
AT(0x100228)
    {
        Creation c{D0, D1, {}, {}};
        for (u32 i = 1; i <= 6; i++) c.arguments.push_back(mem_read32(A7 + 4 * i));
        for (u32 i = 0; i < D1; i++) c.block.push_back(mem_read8(c.arguments[0] + i));
        g_creations.push_back(c);
        const auto answer = g_creation_answers.empty() ? std::pair<u32, u32>{0, 0} : g_creation_answers.front();
        if (!g_creation_answers.empty()) g_creation_answers.erase(g_creation_answers.begin());
        D0 = answer.first;
        if (D0 == 0xFFFFFFFF) guest_set_errno(answer.second);
    }
    RTS();
}

const TranslatedFunction DOUBLES[] = {GUEST_TRANSLATED(func_100228)};

}  // namespace start_doubles

namespace {

using start_doubles::g_creation_answers;
using start_doubles::g_creations;

constexpr u32 START = 0x100052, STACK_CHECK = 0x10016E, TRAP_ROUTINE = 0x1001BC;
constexpr u32 STDIO_INIT = 0x11DD2E, PRINTF = 0x11C98C, EXIT = 0x11F0F8;
constexpr u32 MAIN_RETURN = 0x100148;                  // the start-up's call of main
constexpr u32 DISPLAY_SERVICES = 0x101898;             // the module main F$Loads first
constexpr u32 DISPLAY_SERVICES_MODULE = 0x180000;
constexpr u32 LAUNCH = 0x11C582, GETENV = 0x11C95C, FINDER = 0x11C83A, CREATE = 0x100228;
constexpr u32 MODULE = 0x100000;  // the module header; its name at +0x30
constexpr u32 TEXTS = 0x213000;   // strings and vectors, above the data area's static part

class StartUp : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        functions_.assign(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
        for (const TranslatedFunction& fn : start_doubles::DOUBLES) functions_.push_back(fn);
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        for (u32 path = 0; path < 3; path++) g_services.paths[path] = FakePath{};
        g_creations.clear();
        g_creation_answers.clear();

        // What the kernel and the module provide: the module's header and
        // name, the start-up's texts, the search variable's name.
        mem_write32(MODULE + 12, 0x30);
        put(MODULE + 0x30, "cdi_kelm");
        put(0x1001F6, "stack overflow!\r");
        put(0x100210, "no trap handler\r");
        put(0x100236, "------");
        put(0x10023D, "math");
        put(0x11C920, "PATH");
        put(DISPLAY_SERVICES, "CMDS/cdi_bp");
        g_services.modules["CMDS/cdi_bp"] = DISPLAY_SERVICES_MODULE;
        mem_write32(A6 + DATA_ENVIRON, 0);
        write_printf_tables();

        auto inner = g_fake_kernel.on_syscall;
        g_fake_kernel.on_syscall = [this, inner](u16 code, u32 return_address) -> u32 {
            if (code == 0x06) {  // F$Exit
                exit_status_ = static_cast<int>(D1 & 0xFFFF);
                return SENTINEL;
            }
            if (code == 0x01 && A0 == DISPLAY_SERVICES) main_ = main_frame();  // F$Load
            if (code == 0x5C) {  // F$SRqCMem: the message loop's ring
                g_cpu.c = 1;
                set_w(D1, E_MEMFUL);
                return return_address;
            }
            if (code == 0x21) {  // F$TLink
                tlinks_.push_back({D0 & 0xFFFF, A0});
                g_cpu.c = tlink_error_ != 0;
                if (tlink_error_) set_w(D1, tlink_error_);
                return return_address;
            }
            return inner(code, return_address);
        };
    }

    // What main received: main's frame above the stack pointer, found by
    // the return address into the start-up. LINK A5 left the caller's A5
    // under it, MOVEM argc and argv under that; the environment pointer is
    // the start-up's push above it.
    struct MainEntry {
        bool entered = false;
        u32 argc = 0, argv = 0, environment = 0, a5 = 0;
    };
    static MainEntry main_frame() {
        for (u32 at = A7; at < PARAMETERS; at += 2)
            if (mem_read32(at) == MAIN_RETURN)
                return {true, mem_read32(at - 16), mem_read32(at - 12), mem_read32(at + 4), mem_read32(at - 4)};
        ADD_FAILURE() << "no frame of main on the stack";
        return {};
    }

    // The doubles' books go back with the fake kernel's for the second run.
    void keep_fakes() override {
        LibraryFixture::keep_fakes();
        kept_creations_ = g_creations;
        kept_answers_ = g_creation_answers;
    }
    void restore_fakes() override {
        LibraryFixture::restore_fakes();
        g_creations = kept_creations_;
        g_creation_answers = kept_answers_;
    }

    static void put(u32 address, const std::string& text) {
        for (char c : text) mem_write8(address++, static_cast<u8>(c));
        mem_write8(address, 0);
    }
    static std::string text_at(u32 address) {
        std::string s;
        while (mem_read8(address) != 0 && s.size() < 300) s.push_back(static_cast<char>(mem_read8(address++)));
        return s;
    }
    // Strings placed one after the other from `at`, and the null-terminated
    // vector of their addresses behind them; returns the vector's address.
    static u32 place_vector(u32& at, const std::vector<std::string>& strings) {
        std::vector<u32> addresses;
        for (const std::string& s : strings) {
            addresses.push_back(at);
            put(at, s);
            at += static_cast<u32>(s.size()) + 1;
        }
        at = (at + 3) & ~3u;
        const u32 vector = at;
        for (u32 a : addresses) mem_write32(at, a), at += 4;
        mem_write32(at, 0);
        at += 4;
        return vector;
    }
    std::vector<std::string> strings_of(u32 vector) const {
        std::vector<std::string> out;
        for (u32 a = vector; mem_read32(a) != 0 && out.size() < 20; a += 4) out.push_back(text_at(mem_read32(a)));
        return out;
    }

    // Runs from `pc` until the run reaches the sentinel (F$Exit answers
    // with it), ending the slice at every taken back-edge.
    void run_from(u32 pc) {
        int stop = 0;
        g_fake_interp.on_run = [&stop](u32 address) {
            if (address != SENTINEL) ADD_FAILURE() << std::hex << "interpreted " << address;
            stop = 1;
            return address;
        };
        g_cpu.deadline = INT64_MIN;
        g_cpu.pc = pc;
        cpu_run_loop(&stop);
    }

    // A process started on the parameter area: the kernel's start registers.
    static constexpr u32 PARAMETERS = STACK_TOP - 0x400;
    void start_process(const std::vector<u8>& area) {
        for (u32 i = 0; i < area.size(); i++) mem_write8(PARAMETERS + i, area[i]);
        A3 = MODULE;
        A5 = A7 = PARAMETERS;
        D5 = static_cast<u32>(area.size());
        D6 = 0x6000;
        D3 = 3;
        main_ = {};
        exit_status_ = -1;
        run_from(START);
    }
    static std::vector<u8> bytes(const std::string& s) { return {s.begin(), s.end()}; }

    // The launch of `argv` with `envp` through the creation double; returns
    // its result.
    u32 launch(const std::vector<std::string>& argv, const std::vector<std::string>& envp) {
        u32 at = TEXTS + 0x800;
        const u32 argv_vector = place_vector(at, argv);
        const u32 env_vector = place_vector(at, envp);
        call(LAUNCH, CREATE, mem_read32(argv_vector), {argv_vector, env_vector, 0x1000, 0xFFFF0080, 0x12340003});
        return D0;
    }

    std::vector<TranslatedFunction> functions_;
    MainEntry main_;
    std::vector<start_doubles::Creation> kept_creations_;
    std::vector<std::pair<u32, u32>> kept_answers_;
    int exit_status_ = -1;
    u16 tlink_error_ = 0;
    std::vector<std::pair<u32, u32>> tlinks_;  // D0.w, A0
};

// The parameter block of the launch, as its field table lays it out.
std::vector<u8> expected_block(const std::vector<std::string>& argv, const std::vector<std::string>& envp) {
    std::vector<u8> b;
    auto put_long = [&b](u32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<u8>(v >> shift));
    };
    for (size_t i = 1; i < argv.size(); i++) {
        b.insert(b.end(), argv[i].begin(), argv[i].end());
        b.push_back(i + 1 == argv.size() ? 0 : ' ');
    }
    b.push_back(13);
    const size_t t = b.size();
    size_t v = 0;
    for (const std::string& e : envp) v += e.size() + 1;
    if ((t + v) % 2) b.push_back(0);
    const size_t pad = b.size() - t;
    for (const std::string& e : envp) {
        b.insert(b.end(), e.begin(), e.end());
        b.push_back(' ');
    }
    b.back() = 0;
    b.push_back(0xFC);
    b.push_back(0x01);
    put_long(static_cast<u32>(t + pad + v + 6));
    b.insert(b.end(), argv[0].begin(), argv[0].end());
    b.push_back(0);
    if ((argv[0].size() + 1) % 2) b.push_back(0);
    b.push_back(0);
    b.push_back(13);
    put_long(0);
    u32 offset = 0;
    for (size_t i = 1; i < argv.size(); i++) put_long(offset), offset += static_cast<u32>(argv[i].size()) + 1;
    put_long(0);
    offset = static_cast<u32>(t + pad);
    for (const std::string& e : envp) put_long(offset), offset += static_cast<u32>(e.size()) + 1;
    put_long(0);
    return b;
}

TEST_F(StartUp, PlainParametersAreSplitIntoArgcAndArgv) {
    struct Case {
        std::string area;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"ab cd,ef\r", {"cdi_kelm", "ab", "cd", "ef"}},
        {"\"a b\" 'x,y' z\r", {"cdi_kelm", "a b", "x,y", "z"}},
        {"\"a\rb\" c\r", {"cdi_kelm", "a\rb", "c"}},
        {"ab\r cd\r", {"cdi_kelm", "ab", "cd"}},
        {"ab \rcd\r", {"cdi_kelm", "ab"}},
        {"x \"open\r", {"cdi_kelm", "x", "open"}},
        {"", {"cdi_kelm"}},
    };
    for (const Case& c : cases) {
        start_process(bytes(c.area));
        ASSERT_TRUE(main_.entered) << c.area;
        EXPECT_EQ(main_.argc, c.argv.size()) << c.area;
        EXPECT_EQ(strings_of(main_.argv), c.argv) << c.area;
        EXPECT_EQ(mem_read32(main_.argv + 4 * main_.argc), 0u) << "argv ends with 0";
        EXPECT_EQ(main_.a5, 0u);
        EXPECT_EQ(exit_status_, 0) << "main returned -1, the process ends with 0";
    }
    // The words the start-up set.
    EXPECT_EQ(mem_read32(A6 + DATA_MEMORY_SIZE), 0x6000u);
    EXPECT_EQ(mem_read32(A6 + DATA_MEMORY_SIZE_NOW), 0x6000u);
    EXPECT_EQ(mem_read16(A6 + DATA_INHERITED_PATHS), 3u);
    EXPECT_EQ(mem_read32(A6 + DATA_BREAK), A6 + 0xA8B6);
    EXPECT_EQ(mem_read32(A6 + DATA_STACK_LOW), mem_read32(A6 + DATA_STACK_BASE) - 252);
}

// Attribute bit 5 of the module: A4 is kept at data offset 0x1A, or the
// long at guest address 0 when A4 is 0; without the bit nothing is stored.
TEST_F(StartUp, AttributeBitFiveKeepsA4) {
    mem_write32(0, 0x0BADF00D);
    struct Case {
        u8 attributes;
        u32 a4, stored;
    };
    const Case cases[] = {{0x20, 0x00345678, 0x00345678}, {0xA0, 0, 0x0BADF00D}, {0xDF, 0x00345678, 0x11111111}};
    for (const Case& c : cases) {
        mem_write32(A6 + DATA_START_A4, 0x11111111);
        mem_write8(MODULE + 20, c.attributes);
        A4 = c.a4;
        start_process(bytes("\r"));
        EXPECT_EQ(mem_read32(A6 + DATA_START_A4), c.stored) << std::hex << int{c.attributes};
    }
}

TEST_F(StartUp, VectorFormFromTheLaunchRoutine) {
    struct Case {
        std::vector<std::string> argv, envp, child_argv;
    };
    const Case cases[] = {
        {{"child", "one", "two"}, {"HOME=/h0", "TERM=x"}, {"child", "one", "two"}},
        {{"child"}, {"A=1"}, {"child"}},
        {{"child"}, {}, {"child"}},
        // Arguments and no environment: the start-up finds no marker at the
        // third byte and names argv[0] after the module.
        {{"child", "ab"}, {}, {"cdi_kelm", "ab"}},
    };
    for (const Case& c : cases) {
        g_creations.clear();
        g_creation_answers = {{7, 0}};
        ASSERT_EQ(launch(c.argv, c.envp), 7u);
        ASSERT_EQ(g_creations.size(), 1u);
        start_process(g_creations[0].block);
        ASSERT_TRUE(main_.entered);
        EXPECT_EQ(main_.argc, c.child_argv.size());
        EXPECT_EQ(strings_of(main_.argv), c.child_argv);
        EXPECT_EQ(main_.environment, mem_read32(A6 + DATA_ENVIRON));
        if (!c.envp.empty()) {
            EXPECT_EQ(strings_of(main_.environment), c.envp);
        }
        EXPECT_EQ(exit_status_, 0);
    }
}

// A main that ends the process itself: its status, not the start-up's 0.
TEST_F(StartUp, MainsOwnExitEndsTheProcess) {
    g_services.modules.clear();
    start_process(bytes("\r"));
    EXPECT_TRUE(main_.entered);
    EXPECT_EQ(g_services.loads, (std::vector<std::string>{"CMDS/cdi_bp"}));
    EXPECT_EQ(exit_status_, 0xFFFF) << "exit(-1): the display services are missing";
}

// The game's main never writes through the standard streams, so stdout as
// the start-up's initialisation leaves it is written here by printf, and
// exit writes the rest.
TEST_F(StartUp, ExitFlushesWhatPrintfLeftInStdout) {
    call(STDIO_INIT, 0, 0);
    put(TEXTS, "hello %d\rpartial");
    call(PRINTF, TEXTS, 42);
    EXPECT_EQ(g_services.paths[1].written, "hello 42\r");
    push32(SENTINEL);
    D0 = 0;
    run_from(EXIT);
    EXPECT_EQ(g_services.paths[1].written, "hello 42\rpartial");
    EXPECT_EQ(g_services.paths[1].calls, (std::vector<u16>{0x8C, 0x8C}))
        << "the line at its CR, the rest by exit's close-all";
    EXPECT_EQ(exit_status_, 0);
}

TEST_F(StartUp, StackCheckAcceptsTheBreakAndEndsBelowIt) {
    const u32 a7 = A7 - 4;  // inside the check, below the return address
    mem_write32(A6 + DATA_STACK_LOW, a7 - 100);
    mem_write32(A6 + DATA_BREAK, a7 - 300);
    call(STACK_CHECK, static_cast<u32>(-100), 0x1D1D1D1D, {}, reglist("d0"));
    EXPECT_EQ(D0, a7 - 100);
    EXPECT_EQ(mem_read32(A6 + DATA_STACK_LOW), a7 - 100) << "at the mark: no change";
    call(STACK_CHECK, static_cast<u32>(-300), 0x1D1D1D1D, {}, reglist("d0"));
    EXPECT_EQ(mem_read32(A6 + DATA_STACK_LOW), a7 - 300) << "at the break: the new mark";

    push32(SENTINEL);
    D0 = static_cast<u32>(-301);
    run_from(STACK_CHECK);
    EXPECT_EQ(g_services.paths[2].written, "stack overflow!\r");
    EXPECT_EQ(exit_status_, 0x101);
    EXPECT_EQ(mem_read32(A6 + DATA_STACK_LOW), a7 - 300);
}

TEST_F(StartUp, TrapRoutineLinksTrap15AndRunsTheTrapAgain) {
    const u32 caller_a7 = A7;
    D0 = 0x11110000;
    D1 = 0x22220000;
    push32(SENTINEL + 4);  // behind the TRAP
    push16(0x80 + 4 * 15);
    push16(0x0042);
    push32(0xCAFE0000);  // the caller's A6
    run_from(TRAP_ROUTINE);
    ASSERT_EQ(tlinks_.size(), 1u);
    EXPECT_EQ(tlinks_[0].first, 15u);
    EXPECT_EQ(text_at(tlinks_[0].second), "math");
    EXPECT_EQ(A7, caller_a7) << "back at the TRAP with its frame gone";
    EXPECT_EQ(D0, 0x11110000u);
    EXPECT_EQ(D1, 0x22220000u);
    EXPECT_EQ(exit_status_, -1);

    tlink_error_ = E_MNF;
    push32(SENTINEL + 4);
    push16(0x80 + 4 * 15);
    push16(0x0042);
    push32(A6);
    run_from(TRAP_ROUTINE);
    EXPECT_EQ(g_services.paths[2].written, "no trap handler\r------math------\r");
    EXPECT_EQ(exit_status_, E_MNF);
}

TEST_F(StartUp, LaunchBlocksByteForByte) {
    struct Case {
        std::vector<std::string> argv, envp;
        size_t marker;  // where 0xFC lies
    };
    const Case cases[] = {
        {{"prog"}, {}, 2},
        {{"prog", "ab"}, {}, 4},
        {{"prog", "a1", "bb2"}, {"X=1", "YY=22", "Z="}, 22},
        {{"name5"}, {"E=1"}, 6},
    };
    for (const Case& c : cases) {
        g_creations.clear();
        g_creation_answers = {{9, 0}};
        EXPECT_EQ(launch(c.argv, c.envp), 9u);
        ASSERT_EQ(g_creations.size(), 1u);
        const std::vector<u8> expected = expected_block(c.argv, c.envp);
        EXPECT_EQ(g_creations[0].block, expected) << c.argv[0] << " " << c.argv.size();
        EXPECT_EQ(g_creations[0].size, expected.size());
        EXPECT_EQ(expected[c.marker], 0xFC);
        EXPECT_EQ(text_at(g_creations[0].name), c.argv[0]);
        EXPECT_EQ(g_creations[0].arguments,
                  (std::vector<u32>{g_creations[0].arguments[0], 0, 0, 0x1000, 0x80, 3}));
        EXPECT_EQ(mem_read32(A6 + DATA_LAUNCH_BUFFER_SIZE), (expected.size() + 15) & ~15u);
        EXPECT_TRUE(g_services.granted.empty()) << "the block is returned";
    }
}

TEST_F(StartUp, LaunchLoadsAlongTheSearchListOnlyFor216) {
    u32 at = TEXTS;
    const u32 environment = place_vector(at, {"PATH=:/dd:/cmds"});
    mem_write32(A6 + DATA_ENVIRON, environment);
    g_services.modules["/dd/prog"] = 0x150000;
    g_creation_answers = {{0xFFFFFFFF, E_PNNF}, {33, 0}};
    EXPECT_EQ(launch({"prog"}, {}), 33u);
    EXPECT_EQ(g_services.loads, (std::vector<std::string>{"prog", "/prog", "/dd/prog"}));
    EXPECT_EQ(g_creations.size(), 2u);
    EXPECT_EQ(g_services.unlinks, (std::vector<u32>{0x150000}));
    EXPECT_TRUE(g_services.granted.empty());

    // A name with '/' is not searched; the first failure is the result.
    g_services.loads.clear();
    g_services.unlinks.clear();
    g_creations.clear();
    g_creation_answers = {{0xFFFFFFFF, E_PNNF}};
    EXPECT_EQ(launch({"/h0/prog"}, {}), 0xFFFFFFFFu);
    EXPECT_EQ(g_services.loads, (std::vector<std::string>{"/h0/prog"}));
    EXPECT_EQ(guest_errno(), E_PNNF);
    EXPECT_TRUE(g_services.unlinks.empty());
    EXPECT_TRUE(g_services.granted.empty());

    // Any other error: no load at all; a second 216 after the load: no
    // third try.
    g_services.loads.clear();
    g_creation_answers = {{0xFFFFFFFF, E_MNF}};
    EXPECT_EQ(launch({"prog"}, {}), 0xFFFFFFFFu);
    EXPECT_TRUE(g_services.loads.empty());
    g_creations.clear();
    g_creation_answers = {{0xFFFFFFFF, E_PNNF}, {0xFFFFFFFF, E_PNNF}, {5, 0}};
    EXPECT_EQ(launch({"prog"}, {}), 0xFFFFFFFFu);
    EXPECT_EQ(g_creations.size(), 2u);

    // No memory for the block: -1 at once.
    g_creations.clear();
    g_services.refuse_memory = true;
    EXPECT_EQ(launch({"prog"}, {}), 0xFFFFFFFFu);
    EXPECT_TRUE(g_creations.empty());
}

// A directory whose path would not fit the finder's 256 bytes counts as not
// found.
TEST_F(StartUp, ModuleFinderKeepsToItsBuffer) {
    u32 at = TEXTS;
    const std::string long_directory = "/" + std::string(260, 'd');
    const u32 environment = place_vector(at, {"PATH=" + long_directory + ":/ok"});
    mem_write32(A6 + DATA_ENVIRON, environment);
    g_services.modules["/ok/prog"] = 0x160000;
    put(at, "prog");
    const u32 buffer = at + 16;
    watch(buffer, buffer + 300);
    call(FINDER, at, 0, {buffer});
    EXPECT_EQ(D0, 0x160000u);
    EXPECT_EQ(text_at(buffer), "/ok/prog");
    EXPECT_EQ(g_services.loads, (std::vector<std::string>{"prog", "/ok/prog"}));
}

TEST_F(StartUp, GetenvMatchesNamesUpToTheirEquals) {
    u32 at = TEXTS;
    const u32 environment = place_vector(at, {"NAME=v1", "NAMEX=v2", std::string("FLAG\0=x", 7)});
    // (place_vector stops each string at its first NUL; the bytes behind
    // FLAG's NUL follow by hand.)
    const u32 flag = mem_read32(environment + 8);
    put(flag + 5, "=x");
    mem_write32(A6 + DATA_ENVIRON, environment);
    struct Case {
        std::string name;
        const char* value;  // nullptr: 0
    };
    const Case cases[] = {
        {"NAME", "v1"}, {"NAME=", "v1"}, {"NAMEX", "v2"}, {"NAM", nullptr}, {"ABSENT", nullptr},
        {std::string("FLAG\0=", 6), nullptr},  // an entry without '=' matches nothing
    };
    const u32 name = at + 64;
    for (const Case& c : cases) {
        for (u32 i = 0; i < c.name.size(); i++) mem_write8(name + i, static_cast<u8>(c.name[i]));
        mem_write8(name + static_cast<u32>(c.name.size()), 0);
        call(GETENV, name, 0x1D1D1D1D);
        if (c.value) {
            EXPECT_EQ(text_at(D0), c.value) << c.name;
        } else {
            EXPECT_EQ(D0, 0u) << c.name;
        }
    }
    // With the environment pointer 0 the vector at guest address 0 is read.
    mem_write32(A6 + DATA_ENVIRON, 0);
    put(name, "ZERO=yes");
    mem_write32(0, name);
    mem_write32(4, 0);
    put(name + 16, "ZERO");
    call(GETENV, name + 16, 0x1D1D1D1D);
    EXPECT_EQ(D0, name + 5);
}

}  // namespace
