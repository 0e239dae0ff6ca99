// The display server on the real kernel and scheduler: a synthetic CMDS/cdi_bp
// (the server program and the TRAP #5 module as modules at their fixed
// addresses, with the names, the function table and the event name they
// read; their code is the translation), a game program that starts the back
// end, hangs a LineRequest on the tail, lets the fields pass and closes the
// server; line_event set once per video field by the timer service.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guest/display/display_records.h"
#include "guest/main_data_area.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_timer.h"
#include "tests/os9/os9_fixture.h"
#include "tests/toolkit/toolkit_doubles.h"

// The game program.
GUEST_TEST_FN(func_0ef200, 0x0EF200)

namespace {

constexpr u32 SERVER_MODULE = 0xF1000;  // "cdi_bps", code from 0xF10D8
constexpr u32 TRAP_MODULE = 0xF1480;    // "bp_trap", entry 0xF1518
constexpr u32 RESULT = 0x0E8000;        // the game program's notes
constexpr u32 FRAME_ROUTINE = 0x100BA0;
constexpr s64 FIELD = 66'666;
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

// The game: start the back end on the block (3 triggers, 5 requests), hang a
// LineRequest for the frame routine on the tail (as hook 0 would) and make
// the block the served one (as hook 3 would); wait until the server has woken
// FIELDS times; then the close: CTX_QUIT, Ev$Link "line_event", Ev$Pulse
// value 1 to all waiters, F$Wait; notes the start's result, the child's pid
// and status, and exits 0.
#define FUNC_0EF200_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0EF200, 4) ENTRY(0x0EF210, 6) ENTRY(0x0EF220, 2) BLOCK(0x0EF224, 4) ENTRY(0x0EF230, 4) \
    ENTRY(0x0EF240, 1) ENTRY(0x0EF244, 4) ENTRY(0x0EF250, 2)
GUEST_FUNCTION(func_0ef200, FUNC_0EF200_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF200_BLOCKS);
AT(0x0EF200)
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

// Routines of the main module not translated here, in the form the back end
// calls them (entered at START, resumed at START + 2 after a system call or a
// trap that switched away).
template <u32 START, u32 (*BODY)(), u32 (*RESULT_OF)()>
u32 double_fn(u32 entry) {
    if (entry == START) {
        g_cpu.time += 4;
        const u32 next = BODY();
        if (next != START + 2) return next;
    } else if (entry != START + 2) {
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 2;
    return RESULT_OF();
}
u32 c_result() {
    if (g_cpu.c) {
        guest_set_errno(D1);
        D0 = 0xFFFFFFFF;
    }
    return pop32();
}
u32 plain_result() { return pop32(); }
// 0x11ADF0: driver-extension function 0x420E: nothing to do here, 0.
u32 ext_body() {
    D0 = 0;
    return 0x11ADF2;
}
// 0x11BAF0: TRAP #5 function 8 with D0.
u32 post_body() { return cpu_trap_n(5, 8, 0x11BAF2); }
u32 post_result() {
    D0 = 0;
    return c_result();
}
// 0x11C582: the launch: F$Fork of the program named by D1 with no parameters
// and 3 paths; D2 and D3 are kept on the guest stack across the call.
u32 launch_body() {
    push32(D2);
    push32(D3);
    A0 = D1;
    D0 = 0;
    D1 = 0;
    D2 = 0;
    D3 = 3;
    return os9_syscall(0x03, 0x11C584);
}
u32 launch_result() {
    D3 = pop32();
    D2 = pop32();
    return c_result();
}
// 0x11EC34: F$SetSys: no effect in this kernel, 0.
u32 setsys_body() {
    D0 = 0;
    return 0x11EC36;
}

#define DOUBLE(start, name, body, result)                                                        \
    [] {                                                                                         \
        static const u32 entries[] = {start, start + 2};                                         \
        return TranslatedFunction{start, name, double_fn<start, body, result>, entries, 2};      \
    }()

void put16(u32 at, u32 v) { mem_write16(at, v); }
void put_text(u32 at, const char* s) {
    for (size_t i = 0; i <= std::strlen(s); i++) mem_write8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
}
// A module header at `at` of `size` bytes, named `name` (stored at +0x48).
void module_at(u32 at, u32 size, const char* name, u32 entry, u32 data_size, u32 stack_size) {
    for (u32 i = 0; i < size; i++) mem_write8(at + i, 0);
    put16(at + 0x00, MODULE_SYNC);
    put16(at + 0x02, 1);
    mem_write32(at + 0x04, size);
    mem_write32(at + 0x0C, 0x48);
    put16(at + 0x12, 0x0101);
    put16(at + 0x14, 0x8001);
    mem_write32(at + 0x30, entry - at);
    mem_write32(at + 0x38, data_size);
    mem_write32(at + 0x3C, stack_size);
    put_text(at + 0x48, name);
}

class DisplayMachine : public KernelTest {
protected:
    static inline DisplayMachine* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;
    int stop_ = 0;
    int exit_status_ = -1;
    s64 next_field_ = FIELD;
    u32 fields_ = 0;

    static void record_exit(int status) {
        s_current->exit_status_ = status;
        s_current->stop_ = 1;
    }

    void SetUp() override {
        KernelTest::SetUp();
        s_current = this;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_interpret_all = 0;
        const std::vector<TranslatedFunction> all = translation_with_doubles({
            GUEST_TRANSLATED(func_0ef200),
            DOUBLE(0x11ADF0, "ext_call", ext_body, plain_result),
            DOUBLE(0x11BAF0, "post_block", post_body, post_result),
            DOUBLE(0x11C582, "launch", launch_body, launch_result),
            DOUBLE(0x11EC34, "set_sys", setsys_body, plain_result),
        });
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        g_fake_interp = FakeInterp{};
        g_fake_interp.on_run = [this](u32 address) {
            ADD_FAILURE() << std::hex << "interpreted " << address;
            stop_ = 1;
            return PC_BLOCKED;
        };
        g_fake_timer = FakeTimer{};
        g_fake_timer.on_service = [this] {
            while (g_cpu.time >= next_field_) {  // a video field: line_event
                os9_line_event_set();
                next_field_ += FIELD;
                fields_++;
            }
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += 5'000;
            if (g_fake_timer.calls >= 200000) stop_ = 1;
        };
        g_guest_slice_hold = GuestSliceHold{};
        double_heap_reset();
        g_log_mute = 1;
    }
    void TearDown() override {
        g_os9_program_exit = s_real_exit;
        g_fake_timer = FakeTimer{};
        g_fake_interp = FakeInterp{};
        cpu_build_entry_map();
        g_log_mute = 0;
        KernelTest::TearDown();
    }

    // CMDS/cdi_bp as the kernel would have loaded it: the two modules with
    // the data their routines read in place.
    static void load_display_services() {
        module_at(SERVER_MODULE, TRAP_MODULE - SERVER_MODULE, "cdi_bps", 0xF10D8, 0x400, 0x400);
        put_text(0xF138A, "bp_trap");
        module_at(TRAP_MODULE, 0xF1990 - TRAP_MODULE, "bp_trap", 0xF1518, 0, 0);
        const u32 routines[] = {0xF1544, 0xF1560, 0xF1576, 0xF15B4, 0xF154E, 0xF1554};
        for (u32 i = 0; i < 6; i++) put16(DISPLAY_TRAP_TABLE + 2 * i, routines[i] - DISPLAY_TRAP_TABLE);
        put_text(DISPLAY_EVENT_NAME, "line_event");
        ASSERT_TRUE(os9_register_module(SERVER_MODULE));
        ASSERT_TRUE(os9_register_module(TRAP_MODULE));
    }
};

TEST_F(DisplayMachine, EveryFieldPostsTheFrameRoutineUntilTheCloseEndsTheServer) {
    // The main module: a header whose entry is the game program.
    module_at(GUEST_MAIN_MODULE_BASE, 0x60, "kelm", 0x0EF200, 0x6000, 0x1000);
    const std::vector<u8> m(g_ram + GUEST_MAIN_MODULE_BASE, g_ram + GUEST_MAIN_MODULE_BASE + 0x60);
    ASSERT_TRUE(os9_start_main_module(m.data(), static_cast<u32>(m.size())));
    const u32 a6 = g_cpu.a[6];
    load_display_services();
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
