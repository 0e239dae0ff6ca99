// A whole guest machine for the kernel's module and process tests: a fresh
// kernel, the test disc mounted, every guest instruction interpreted, and a
// stand-in timer service that moves the deadline every PERIOD counts, so
// slices end and idle time passes as it will with the real timer service.
// Programs are started from the disc as the main module and run in the real
// run loop until process 1 exits or the timer has been called `limit` times.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/cpu/translation.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes_timer.h"
#include "tests/os9/os9_fixture.h"

class MachineTest : public KernelTest {
protected:
    static constexpr s64 PERIOD = 10'000;  // counts between timer events
    static constexpr u32 RES = 0x10000;    // the programs' result area (m68k/os9.i)

    int stop_ = 0;              // the run loop's stop flag
    int limit_ = 2000;          // timer calls before a run is cut off
    int exit_status_ = -1;      // status of process 1's F$Exit; -1 while running
    s64 exit_time_ = -1;        // the time counter at that F$Exit
    std::function<void()> on_service_;  // the test's own look at each timer call

    static inline MachineTest* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;

    static void record_exit(int status) {
        s_current->exit_status_ = status;
        s_current->exit_time_ = g_cpu.time;
        s_current->stop_ = 1;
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
        g_cpu.deadline = PERIOD;
        s_current = this;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_fake_timer = FakeTimer{};
        g_fake_timer.on_service = [this] {
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += PERIOD;
            if (on_service_) on_service_();
            if (g_fake_timer.calls >= limit_) stop_ = 1;
        };
    }

    void TearDown() override {
        g_os9_program_exit = s_real_exit;
        g_fake_timer = FakeTimer{};
        g_interpret_all = 0;
        KernelTest::TearDown();
    }

    // A file of the test disc, its bytes exactly.
    static std::vector<u8> disc_bytes(const char* name) {
        std::vector<u8> bytes;
        const DiscFileEntry* file = disc_find_file(name);
        if (!file) return bytes;
        u32 size = 0;
        if (disc_read_file(file, &bytes, &size) != 0) return {};
        bytes.resize(size);
        return bytes;
    }

    // Starts MAIN/<name> as the main module (process 1).
    void start(const std::string& name) {
        std::vector<u8> bytes = disc_bytes(("MAIN/" + name).c_str());
        ASSERT_FALSE(bytes.empty()) << name;
        ASSERT_TRUE(os9_start_main_module(bytes.data(), static_cast<u32>(bytes.size())));
    }

    void run() { cpu_run_loop(&stop_); }

    // Starts and runs MAIN/<name>; expects process 1 to exit with status 0.
    void run_to_exit(const std::string& name) {
        start(name);
        run();
        ASSERT_EQ(exit_status_, 0) << "process 1 did not exit cleanly";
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
