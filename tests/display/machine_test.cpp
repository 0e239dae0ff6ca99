// The display server on the real kernel and scheduler: a game program that
// loads CMDS/cdi_bp from a disc as the game does (F$Load puts its three
// modules at 0xF0000 on, with the names, the function tables and the event
// name their routines read; their code is the translation), starts the back
// end, hangs a LineRequest on the tail, lets the fields pass and closes the
// server; line_event set once per video field by the timer service.
#include <string>

#include "runtime/devices/disc_fs.h"
#include "tests/display/machine_support.h"

using namespace display_machine;

// The game program.
GUEST_TEST_FN(func_0ef200, 0x0EF200)

namespace {

constexpr u32 RESULT = 0x0E8000;        // the game program's notes
constexpr u32 FILE_NAME = RESULT + 0x40;  // "CMDS/cdi_bp"
constexpr u32 FRAME_ROUTINE = 0x100BA0;
constexpr u32 FIELDS = 12;              // the fields the game lets pass
constexpr u16 TAIL_KEY = 0x01F3;
constexpr u32 RING_CAPACITY = 64;

// The game's data area offsets the test fills: the context lives in its
// static part, the request block and the ring above it.
constexpr u32 CONTEXT_AT = 0x5900;
constexpr u32 BLOCK_AT = 0x3000;
constexpr u32 RING_AT = 0x3100;
constexpr u32 ARGV_NAME_AT = 0x3080;

}  // namespace

// The game: F$Load the module file; start the back end on the block (3
// triggers, 5 requests), hang a LineRequest for the frame routine on the tail
// (as hook 0 would) and make the block the served one (as hook 3 would);
// wait until the server has woken FIELDS times; then the close: CTX_QUIT,
// Ev$Link "line_event", Ev$Pulse value 1 to all waiters, F$Wait; notes the
// start's result, the child's pid and status, the load's module address and
// carry, and exits 0.
#define FUNC_0EF200_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0EF200, 3) ENTRY(0x0EF208, 5) ENTRY(0x0EF210, 6) ENTRY(0x0EF220, 2) BLOCK(0x0EF224, 4) \
    ENTRY(0x0EF230, 4) ENTRY(0x0EF240, 1) ENTRY(0x0EF244, 4) ENTRY(0x0EF250, 2)
GUEST_FUNCTION(func_0ef200, FUNC_0EF200_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF200_BLOCKS);
AT(0x0EF200)
    A0 = FILE_NAME;
    D0 = 0;  // any type and language
    TRAP0(0x01, 0x0EF208);  // F$Load
AT(0x0EF208)
    mem_write32(RESULT + 16, A2);
    mem_write32(RESULT + 20, g_cpu.c);
    push32(5);
    push32(3);
    D0 = A6 - DATA_A6_BIAS + BLOCK_AT;
    D1 = 0;
    CALL(func_116296, 0x0EF210);
AT(0x0EF210)
    A7 += 8;
    mem_write32(RESULT, D0);
    {
        const u32 block = A6 - DATA_A6_BIAS + BLOCK_AT;
        const u32 context = A6 - DATA_A6_BIAS + CONTEXT_AT;
        const u32 tail = mem_read32(block + RB_TRIGGERS);
        const u32 request = mem_read32(block + RB_FREE_REQUESTS);
        mem_write32(block + RB_FREE_REQUESTS, mem_read32(request + LR_NEXT));
        mem_write32(request + LR_NEXT, 0);
        mem_write32(request + LR_TRIGGER, tail);
        mem_write32(request + LR_ROUTINE, FRAME_ROUTINE);
        mem_write32(request + LR_VALUE, 0x1234);
        for (u32 f : {LR_RELOAD, LR_COUNTDOWN, LR_FIRINGS, LR_MODE}) mem_write16(request + f, 0);
        mem_write32(tail + LT_REQUESTS, request);
        mem_write8(tail + LT_HOLDERS, mem_read8(tail + LT_HOLDERS) + 1);
        mem_write32(context + CTX_SERVED, block);
        mem_write32(context + CTX_CURSOR, tail);
    }
AT(0x0EF220)
    if (mem_read32(A6 - DATA_A6_BIAS + CONTEXT_AT + CTX_WAKES) < FIELDS) LOOP(0x0EF220);
AT(0x0EF224)
    mem_write16(A6 - DATA_A6_BIAS + CONTEXT_AT, mem_read16(A6 - DATA_A6_BIAS + CONTEXT_AT) | CTX_QUIT);
    A0 = DISPLAY_EVENT_NAME;
    D1 = 0;  // Ev$Link
    TRAP0(0x53, 0x0EF230);
AT(0x0EF230)
    D1 = 0x8009;  // Ev$Pulse, every waiter
    D2 = 1;
    mem_write32(RESULT + 12, mem_read32(A6 - DATA_A6_BIAS + CONTEXT_AT + CTX_WAKES));
    TRAP0(0x53, 0x0EF240);
AT(0x0EF240)
    TRAP0(0x04, 0x0EF244);  // F$Wait
AT(0x0EF244)
    mem_write32(RESULT + 4, D0);
    mem_write32(RESULT + 8, D1 & 0xFFFF);
    D1 = 0;
    TRAP0(0x06, 0x0EF250);
AT(0x0EF250)
    RTS();
}

namespace {

class DisplayMachine : public ServicesMachine {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_EQ(disc_mount(SK_DISPLAY_DISC), 0) << SK_DISPLAY_DISC;
        set_up({
            GUEST_TRANSLATED(func_0ef200),
        });
    }
    void TearDown() override {
        disc_unmount();
        ServicesMachine::TearDown();
    }
};

TEST_F(DisplayMachine, EveryFieldPostsTheFrameRoutineUntilTheCloseEndsTheServer) {
    const u32 a6 = start_game(0x0EF200);
    put_text(FILE_NAME, "CMDS/cdi_bp");
    // The game's initialised data: the context pointer, the tail key, the
    // server's argument vector and the far-call slot of the launch; the
    // request block's queue fields; the message ring.
    const u32 data = a6 - DATA_A6_BIAS;
    mem_write32(a6 + DATA_DISPLAY_CONTEXT_PTR, data + CONTEXT_AT);
    mem_write16(a6 + DATA_TAIL_LINE_KEY, TAIL_KEY);
    put_text(0x116BBC, "bp_trap");  // DisplayServerName in the main module's code area
    put_text(data + ARGV_NAME_AT, "cdi_bps");
    mem_write32(a6 + DATA_SERVER_ARGV, data + ARGV_NAME_AT);
    mem_write32(a6 + DATA_SERVER_ARGV + 4, 0);
    mem_write32(a6 + DATA_PROCESS_CREATE, 0x11EF80);  // the launch's process creation: the fork binding
    const u32 block = data + BLOCK_AT;
    mem_write32(block + RB_GAME_A6, a6);
    mem_write32(block + RB_QUEUE_BUSY, a6 + DATA_QUEUE_BUSY);
    mem_write32(block + RB_QUEUE_WRITER, 0x11B826);
    mem_write32(block + RB_PATH_WORD, data + BLOCK_AT + 0x7E);  // a path word of 0
    mem_write16(a6 + DATA_APP_QUEUE + QUEUE_CAPACITY, RING_CAPACITY);
    mem_write32(a6 + DATA_APP_QUEUE + QUEUE_RING, data + RING_AT);
    g_cpu.deadline = g_cpu.time + 5'000;

    cpu_run_loop(&stop_);

    ASSERT_EQ(exit_status_, 0);
    EXPECT_EQ(mem_read32(RESULT + 20), 0u) << "F$Load failed";
    EXPECT_EQ(mem_read32(RESULT + 16), 0xF0000u) << "the module file's place";
    const ModuleDirEntry* server = os9_module_find("cdi_bps");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->address, SERVER_MODULE);
    ASSERT_NE(os9_module_find("bp_trap"), nullptr);
    EXPECT_EQ(os9_module_find("bp_trap")->address, TRAP_MODULE);
    EXPECT_EQ(mem_read32(RESULT), 0u) << "the back end started";
    EXPECT_EQ(mem_read32(RESULT + 8), 0u) << "the server's exit status";
    EXPECT_NE(mem_read32(RESULT + 4), 0u) << "F$Wait saw the child";
    const u32 wakes = mem_read32(RESULT + 12);
    EXPECT_GE(wakes, FIELDS);
    const u32 count = mem_read32(a6 + DATA_APP_QUEUE + QUEUE_COUNT);
    EXPECT_EQ(count, wakes) << "one frame message per wake-up";
    EXPECT_EQ(wakes, fields_) << "one wake-up per field";
    for (u32 i = 0; i < count && i < RING_CAPACITY; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem_read32(data + RING_AT + 12 * i + MESSAGE_CODE), SERVER_MESSAGE | TAIL_KEY);
        EXPECT_EQ(mem_read32(data + RING_AT + 12 * i + MESSAGE_ROUTINE), FRAME_ROUTINE);
        EXPECT_EQ(mem_read32(data + RING_AT + 12 * i + MESSAGE_DATA), 0x1234u);
    }
}

}  // namespace
