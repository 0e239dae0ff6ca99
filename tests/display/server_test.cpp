// The TRAP #5 dispatcher entered through a user-trap frame, and the display
// server program from its entry: the parameters reaching main, the exit
// status; through the guest fixture with a fake kernel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest/display/display_records.h"
#include "guest/modules/display_services/server_data_area.h"
#include "runtime/os9/errors.h"
#include "tests/fakes/fakes.h"
#include "tests/guest/guest_fixture.h"

// A caller of TRAP #5 whose function code is the word at TRAP_CODE_CELL.
GUEST_TEST_FN(func_0ef100, 0x0EF100)

namespace {

constexpr u32 TRAP_CODE_CELL = 0x215F00;
constexpr u32 HANDLER_A6 = 0x2A8000;
constexpr u32 BLOCK = 0x214100;

}  // namespace

#define FUNC_0EF100_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF100, 1) ENTRY(0x0EF104, 1)
GUEST_FUNCTION(func_0ef100, FUNC_0EF100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF100_BLOCKS);
AT(0x0EF100)
    TRAPN(5, mem_read16(TRAP_CODE_CELL), 0x0EF104);
AT(0x0EF104)
    RTS();
}

namespace {

// The kernel's user-trap frame, as os9_trap_handler builds it, into the module's dispatcher.
u32 trap_into_dispatcher(int trap, u16 code, u32 ret) {
    EXPECT_EQ(trap, 5);
    push32(ret);
    push16(0x80 + 4 * 5);
    push16(code);
    push32(A6);
    A6 = HANDLER_A6;
    return 0xF1518;
}

class Dispatcher : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        install({GUEST_TRANSLATED(func_0ef100)});
        watch(DISPLAY_TRAP_TABLE, DISPLAY_MAILBOX + 20);
        // The table of the module on the disc: offsets of the six routines.
        const u32 routines[] = {0xF1544, 0xF1560, 0xF1576, 0xF15B4, 0xF154E, 0xF1554};
        for (u32 i = 0; i < 6; i++) mem_write16(DISPLAY_TRAP_TABLE + 2 * i, routines[i] - DISPLAY_TRAP_TABLE);
        g_fake_kernel.on_trap = trap_into_dispatcher;
        g_fake_kernel.on_syscall = [](u16 code, u32 ret) {
            EXPECT_EQ(code, 0x53);
            g_cpu.c = 1;
            set_w(D1, E_EVNF);
            return ret;
        };
    }
    void trap5(u16 code, u32 d0, u32 d1) {
        mem_write16(TRAP_CODE_CELL, code);
        g_cpu.c = 1;
        call(0x0EF100, d0, d1);
    }
};

TEST_F(Dispatcher, CodesReachTheirRoutinesAndTheCallerGetsItsRegistersBack) {
    mem_write32(DISPLAY_MAILBOX + MAILBOX_PENDING, 0x1234);
    trap5(14, 0x1111, 0x2222);
    EXPECT_EQ(D0, 0x1111u);
    EXPECT_EQ(D1, 0x2222u);
    EXPECT_FALSE(g_cpu.c) << "codes of 12 and above do nothing, C clear";
    EXPECT_EQ(A6, DATA_A6) << "the caller's A6";

    trap5(8, BLOCK, 0);
    EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_PENDING), BLOCK);
    trap5(10, BLOCK - 0x100, 0);
    EXPECT_TRUE(g_cpu.c) << "the routine's carry reaches the caller";
    trap5(10, BLOCK, 0);
    EXPECT_FALSE(g_cpu.c);
    EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_PENDING), 0u);
    trap5(0, 0x214000, 0);
    EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_CONTEXT), 0x214000u);

    mem_write32(DISPLAY_MAILBOX + MAILBOX_EVENT, 0x00010002);
    trap5(6, 0, 0);  // Ev$UnLnk fails
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1 & 0xFFFF, E_EVNF);
    EXPECT_EQ(mem_read32(DISPLAY_MAILBOX + MAILBOX_EVENT), 0u);
}

// The server program from its entry with the OS-9 start registers: its
// module header at MODULE (name "dsrv"), its data area at SERVER_DATA, the
// parameters at PARAMS. F$TLink and TRAP #5 are answered by the test; at
// F$Exit the fake kernel notes the status and the count and vector the
// start-up left on the stack for main, and returns to the fixture's caller.
constexpr u32 MODULE = 0x217000;
constexpr u32 SERVER_DATA = 0x213000;
constexpr u32 PARAMS = 0x216800;

class ServerProgram : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        mem_write32(MODULE + 0x0C, 0x40);
        put(MODULE + 0x40, "dsrv");
        mem_write8(MODULE + 0x14, 0);
        g_fake_kernel.on_syscall = [this](u16 code, u32 ret) -> u32 {
            g_cpu.c = 0;
            switch (code) {
            case 0x21:  // F$TLink
                EXPECT_EQ(D0 & 0xFFFF, 5u);
                EXPECT_EQ(A0, SERVER_TRAP_MODULE_NAME);
                if (link_fails_) {
                    g_cpu.c = 1;
                    set_w(D1, E_MNF);
                }
                return ret;
            case 0x06:  // F$Exit
                status_ = static_cast<s32>(D1);
                // After main returned: the exit's return address, then the
                // environment, the count and the vector the start-up pushed.
                argc_ = mem_read32(A7 + 8);
                argv_ = mem_read32(A7 + 12);
                A7 = caller_a7_;
                return SENTINEL;
            default:
                ADD_FAILURE() << std::hex << "system call " << code;
                return ret;
            }
        };
        g_fake_kernel.on_trap = [](int, u16 code, u32 ret) {
            EXPECT_TRUE(code == 2 || code == 4);
            g_cpu.c = 0;
            return ret;
        };
    }
    static void put(u32 at, const std::string& s) {
        for (size_t i = 0; i <= s.size(); i++) mem_write8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
    }
    static std::string text(u32 at) {
        std::string s;
        while (mem_read8(at) && s.size() < 64) s += static_cast<char>(mem_read8(at++));
        return s;
    }
    // Runs the program with D5 = size parameter bytes at PARAMS.
    void run(u32 size) {
        A3 = MODULE;
        A4 = 0;
        A5 = PARAMS;
        A6 = SERVER_DATA + 0x8000;
        D3 = 3;
        D5 = size;
        D6 = 0x9000;
        caller_a7_ = A7;
        call(0x0F10D8, 1, 0, {}, 0xFFFF);
        A6 = DATA_A6;
    }
    std::vector<std::string> arguments() const {
        std::vector<std::string> out;
        for (u32 i = 0; i < argc_; i++) out.push_back(text(mem_read32(argv_ + 4 * i)));
        EXPECT_EQ(mem_read32(argv_ + 4 * argc_), 0u) << "the vector ends with 0";
        return out;
    }

    bool link_fails_ = false;
    u32 caller_a7_ = 0;
    s32 status_ = 99;
    u32 argc_ = 0, argv_ = 0;
};

TEST_F(ServerProgram, ParametersReachMainInEveryForm) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"none", "", {"dsrv"}},
        {"words", "line 2,x\r", {"dsrv", "line", "2", "x"}},
        {"quoted", "\"a b\" 'c,d' e\r", {"dsrv", "a b", "c,d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(PARAMS, c.text);
        run(static_cast<u32>(c.text.size()));
        EXPECT_EQ(status_, 0) << "the exit after main returns";
        EXPECT_EQ(arguments(), c.args);
    }

    // Packed vectors: the marked program name at offset 2, two arguments, no
    // environment.
    for (u32 a = PARAMS; a < PARAMS + 48; a++) mem_write8(a, 0);
    mem_write8(PARAMS + 2, 0xFC);
    mem_write32(PARAMS + 3, 7);
    put(PARAMS + 7, "srv");
    put(PARAMS + 12, "arg1");
    put(PARAMS + 17, "arg2");
    mem_write8(PARAMS + 11, 'x');  // set to 0: the byte before an argument
    mem_write32(PARAMS + 28, 12);
    mem_write32(PARAMS + 32, 17);
    run(44);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(arguments(), (std::vector<std::string>{"srv", "arg1", "arg2"}));
    EXPECT_EQ(mem_read32(SERVER_DATA + 0x3A2), PARAMS + 40) << "the environment vector";

    // The standard streams and the stack words.
    EXPECT_EQ(mem_read16(SERVER_DATA + 0x1E + 12), 0x41u);
    EXPECT_EQ(mem_read16(SERVER_DATA + 0x1E + 28 + 14), 1u);
    EXPECT_EQ(mem_read16(SERVER_DATA + 0x1E + 56 + 14), 2u);
    EXPECT_EQ(mem_read32(SERVER_DATA + 4), SERVER_DATA + SERVER_VARIABLES_SIZE);
    EXPECT_EQ(mem_read32(SERVER_DATA + 0x10), 0x9000u);
    EXPECT_EQ(mem_read16(SERVER_DATA + 0x18), 3u);
}

TEST_F(ServerProgram, NoTrapModuleExitsWithMinusOne) {
    link_fails_ = true;
    put(PARAMS, "");
    run(0);
    EXPECT_EQ(status_, -1);
    EXPECT_EQ(mem_read32(SERVER_DATA + 0x0C), E_MNF) << "errno";
}

}  // namespace
