// The system-call entry: dispatch, register convention, unknown codes, the
// trivial calls, name copying and the call trace.
#include "tests/os9/os9_fixture.h"

#include "runtime/cpu/translation.h"

namespace {

using Syscall = KernelTest;

TEST_F(Syscall, UnknownCodesFailWith208AndAreLoggedOncePerLowByte) {
    struct Case {
        u16 code;
        bool logged;  // first call of its low byte
    };
    // 0x0B, 0x85 and 0x9B are never served; 0x10B shares the low byte of 0x0B.
    const Case cases[] = {{0x0B, true}, {0x0B, false}, {0x10B, false}, {0x85, true},
                          {0x1234, true}, {0x9B, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int i = 0; i < 8; i++) g_cpu.d[i] = 0x12345678u + i;
        for (int i = 0; i < 8; i++) g_cpu.a[i] = 0x00200000u + 16 * i;
        g_cpu.c = 0;
        g_cpu.x = g_cpu.n = g_cpu.z = g_cpu.v = 1;
        GuestCpu before = g_cpu;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(call(c.code), RETURN_PC);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_cpu.c, 1);
        EXPECT_EQ(g_cpu.d[1], 0x123400D0u) << "upper half of D1 kept";
        g_cpu.d[1] = before.d[1];
        g_cpu.c = before.c;
        EXPECT_EQ(std::memcmp(&g_cpu, &before, sizeof g_cpu), 0) << "nothing else changes";
        char expected[128];
        std::snprintf(expected, sizeof expected,
                      "unimplemented OS-9 call $%02x at 100100 (%s): returning E$UnkSvc\n", c.code,
                      cpu_guest_name_of(RETURN_PC));
        EXPECT_EQ(log, c.logged ? std::string(expected) : std::string());
    }
}

TEST_F(Syscall, TrivialCalls) {
    // F$UnLink, F$SPrior and F$UnLoad only clear C.
    for (u16 code : {0x02, 0x0D, 0x1D}) {
        SCOPED_TRACE(code);
        for (int i = 0; i < 8; i++) g_cpu.d[i] = 0xA0000000u + i;
        g_cpu.a[1] = 0x1234;
        g_cpu.c = 1;
        GuestCpu before = g_cpu;
        EXPECT_EQ(call(code), RETURN_PC);
        before.c = 0;
        EXPECT_EQ(std::memcmp(&g_cpu, &before, sizeof g_cpu), 0);
    }

    // F$Mem grants nothing, whatever was asked.
    g_cpu.d[0] = 0x4000;
    g_cpu.a[1] = 0x150000;
    g_cpu.c = 1;
    call(0x07);
    EXPECT_EQ(g_cpu.d[0], 0u);
    EXPECT_EQ(g_cpu.a[1], 0u);
    EXPECT_EQ(g_cpu.c, 0);

    // F$ID: the current pid, D1 = 0.
    g_cpu.d[1] = 0xFFFF;
    call(0x0C);
    EXPECT_EQ(g_cpu.d[0], 1u);
    EXPECT_EQ(g_cpu.d[1], 0u);
    EXPECT_EQ(g_cpu.c, 0);
}

TEST_F(Syscall, IdFollowsTheCurrentSlotAndAnswers1WithoutProcess) {
    g_kernel.processes[5] = {};
    g_kernel.processes[5].in_use = 1;
    g_kernel.processes[5].pid = 9;
    g_kernel.current_slot = 5;
    call(0x0C);
    EXPECT_EQ(g_cpu.d[0], 9u);

    std::memset(&g_kernel, 0, sizeof g_kernel);  // before os9_init: no process at all
    call(0x0C);
    EXPECT_EQ(g_cpu.d[0], 1u);
    EXPECT_EQ(os9_current_pid(), 1u);
}

TEST_F(Syscall, CopyNameStopsAtTerminatorsAndLimit) {
    struct Case {
        std::string guest;
        int len;
        std::string copied;
    };
    const Case cases[] = {
        {"score rest", 64, "score"},
        {"line\rmore", 64, "line"},
        {"line\nmore", 64, "line"},
        {std::string("a\x01\x7f\xff" "b", 5), 64, std::string("a\x01\x7f\xff" "b", 5)},  // control bytes copied
        {"abcdefghij", 5, "abcd"},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guest);
        put_guest_string(0x3000, c.guest);
        char buf[64];
        std::memset(buf, 'Z', sizeof buf);
        os9_copy_name(0x3000, buf, c.len);
        EXPECT_EQ(std::string(buf), c.copied);
    }

    // Source addresses wrap at 24 bits.
    mem_write8(0xFFFFFE, 'x');
    mem_write8(0xFFFFFF, 'y');
    mem_write8(0x000000, 'z');
    mem_write8(0x000001, 0);
    char buf[16];
    os9_copy_name(0x12FFFFFE, buf, sizeof buf);
    EXPECT_STREQ(buf, "xyz");
    mem_write8(0, 0);
}

TEST_F(Syscall, SkipNameWalksPastTheWholeNameInMemory) {
    // A long name cut by the copy limit: A0 still ends at the first byte of
    // 0x20 or less in guest memory. Bytes of 0x80 and up count as name bytes.
    std::string name(200, 'n');
    name[50] = '\x80';
    put_guest_string(0x4000, name + " tail");
    char buf[PATH_NAME_BUF];
    os9_copy_name(0x4000, buf, sizeof buf);
    EXPECT_EQ(std::strlen(buf), 127u);
    EXPECT_EQ(os9_skip_name(0x4000), 0x4000u + 200);
    put_guest_string(0x5000, "ab\x1f");
    EXPECT_EQ(os9_skip_name(0x5000), 0x5002u);
}

// A translated function for the trace's caller names.
u32 traced_function(u32 entry) { return entry; }
const u32 TRACED_ENTRIES[] = {0x100000};
const TranslatedFunction TRACED[] = {{0x100000, "func_100000", traced_function, TRACED_ENTRIES, 1}};

TEST_F(Syscall, TraceNamesTheFirstTranslatedReturnAddressOnTheStack) {
    ASSERT_TRUE(cpu_install_translations(TRACED, 1));
    const u32 sp = 0x8000;
    g_cpu.a[7] = sp;
    g_cpu.a[0] = 0x12345;
    g_cpu.d[0] = 1;
    g_cpu.d[1] = 2;
    g_cpu.d[2] = 3;
    // Long words are read at every 2-byte step, so the filler keeps the
    // windows between the planted values out of the translated range.
    mem_write32(sp + 0, 0x00100011);   // odd: not a return address
    mem_write32(sp + 4, 0x00FF0000);   // outside the translated range
    mem_write32(sp + 6, 0x00100010);   // k = 3: the caller
    mem_write32(sp + 10, 0xFFFFFFFF);
    mem_write32(sp + 14, 0x00100020);  // further hit, seen only in the back trace

    g_log_level = LOG_NORMAL;
    ::testing::internal::CaptureStderr();
    call(0x02);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    g_log_level = LOG_TRACE;
    log_end_repeat();
    ::testing::internal::CaptureStderr();
    call(0x02);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "os9 02 d0=00000001 d1=00000002 d2=00000003 a0=012345 from 100104 caller 100010 (func_100000)\n");

    g_log_level = LOG_TRACE_DETAIL;
    log_end_repeat();
    ::testing::internal::CaptureStderr();
    call(0x02);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("caller 100010 (func_100000)\n   bt: 100010 100020\n"), std::string::npos) << log;

    // Nothing qualifies: caller 0.
    std::memset(mem_ptr(sp), 0, 256);
    g_log_level = LOG_TRACE;
    log_end_repeat();
    ::testing::internal::CaptureStderr();
    call(0x02);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("caller 000000 (?)"), std::string::npos);
}

}  // namespace
