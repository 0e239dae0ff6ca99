// The quit handshake with the display server (func_11a0ae) on the real
// kernel: its answers without an event, without a child, with a child that
// has ended, and with a wait that fails otherwise. The server itself ending
// on the pulse is the display machine's (machine_test.cpp, startup_test.cpp).
#include "tests/display/library_bench.h"

namespace {

constexpr u32 QUIT = 0x11A0AE;
constexpr u32 EVENT_NAME = 0x11A118;
constexpr u32 CONTEXT = 0x23C000;
constexpr u16 F_WAIT = 0x04;
constexpr u32 FAILED = 0xFFFFFFFF;

class ServerQuit : public DisplayLibraryBench {
protected:
    void SetUp() override {
        DisplayLibraryBench::SetUp();
        put_string(EVENT_NAME, "line_event");  // the kernel's service event
        mem_write32(DATA_A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
        mem_write8(CONTEXT + CTX_FLAGS, 0x01);
    }
    bool waited() const {
        for (const SeamTrap& t : traps())
            if (t.code == F_WAIT) return true;
        return false;
    }
};

TEST_F(ServerQuit, NoEventNothingElse) {
    put_string(EVENT_NAME, "no_event");
    call(QUIT, 0x0D0D0D0D, 0x1D1D1D1D);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(D1, 0x1D1D1D1Du);
    EXPECT_EQ(mem_read8(CONTEXT + CTX_FLAGS), 0x01u) << "no quit bit";
    EXPECT_FALSE(waited());
}

TEST_F(ServerQuit, NoChildIsAnEndedServer) {
    call(QUIT, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), 0u);
    EXPECT_EQ(mem_read8(CONTEXT + CTX_FLAGS), 0x41u) << "the quit bit";
    EXPECT_TRUE(waited());
}

TEST_F(ServerQuit, TheEndedChildsStatus) {
    put_string(NAMES, "CMDS/child");
    call(0x11EF90, NAMES, 0, {BUFFER, 0, 0, 0, 0, 0});  // fork the bench's child: it exits with 0x1234
    ASSERT_NE(D0, FAILED);
    call(QUIT, 0, 0);
    EXPECT_EQ(D0, 0x1234u);
}

TEST_F(ServerQuit, AWaitFailingOtherwiseIsAFailure) {
    for (int i = 0; i < 3; i++) answer(kernel());  // the link, the pulse, the signal mask
    answer(error(244));                            // the wait
    call(QUIT, 0, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 244u);
}

}  // namespace
