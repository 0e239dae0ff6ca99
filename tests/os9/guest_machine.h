// A whole guest machine for the kernel's tests: a fresh kernel, the test disc
// (OS9_TEST_DISC of the test program) mounted, every guest instruction
// interpreted. Programs are started from the disc as the main module and run
// in the real run loop; process 1's F$Exit is recorded and raises the stop
// flag that the fixture's runs use.
#pragma once

#include <string>
#include <vector>

#include "runtime/cpu/translation.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "tests/os9/os9_fixture.h"
#include "tests/support/disc_files.h"

class GuestMachineTest : public KernelTest {
protected:
    static constexpr u32 RES = 0x10000;  // the programs' result area (m68k/os9.i)

    int* stop_flag_ = nullptr;  // raised by process 1's F$Exit
    int exit_status_ = -1;      // status of process 1's F$Exit; -1 while running
    s64 exit_time_ = -1;        // the time counter at that F$Exit

    static inline GuestMachineTest* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;

    static void record_exit(int status) {
        s_current->exit_status_ = status;
        s_current->exit_time_ = g_cpu.time;
        if (s_current->stop_flag_) *s_current->stop_flag_ = 1;
    }

    // The disc is mounted once for each group of tests.
    static inline bool s_mounted = false;
    static void SetUpTestSuite() { s_mounted = disc_mount(OS9_TEST_DISC) == 0; }
    static void TearDownTestSuite() { disc_unmount(); }

    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_TRUE(s_mounted) << OS9_TEST_DISC;
        g_interpret_all = 1;
        g_interp = InterpState{};
        g_cpu.time = 0;
        s_current = this;
        exit_status_ = -1;
        exit_time_ = -1;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
    }

    void TearDown() override {
        g_os9_program_exit = s_real_exit;
        g_interpret_all = 0;
        KernelTest::TearDown();
    }

    // Starts MAIN/<name> as the main module (process 1).
    void start(const std::string& name) {
        std::vector<u8> bytes = disc_file_bytes(("MAIN/" + name).c_str());
        ASSERT_FALSE(bytes.empty()) << name;
        ASSERT_TRUE(os9_start_main_module(bytes.data(), static_cast<u32>(bytes.size())));
    }

    // A call with a name at A0 (put into guest memory at NAME_AT); returns C.
    static constexpr u32 NAME_AT = 0x20000;
    int name_call(u16 code, const char* name) {
        put_guest_string(NAME_AT, name);
        g_cpu.a[0] = NAME_AT;
        g_cpu.c = 0;
        EXPECT_EQ(call(code), RETURN_PC);
        return g_cpu.c;
    }

    static u32 res32(u32 offset) { return mem_read32(RES + offset); }
    static u16 res16(u32 offset) { return mem_read16(RES + offset); }
    // The carry flag of a status word a program stored.
    static int carry(u32 offset) { return res16(offset) & 1; }
};
