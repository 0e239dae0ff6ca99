// The guest machine with a stand-in timer service that moves the deadline
// every PERIOD counts, so slices end and idle time passes as they do with the
// real timer service. Programs run until process 1 exits or the timer has
// been called `limit` times.
#pragma once

#include <functional>

#include "tests/fakes/fakes_timer.h"
#include "tests/os9/guest_machine.h"

class MachineTest : public GuestMachineTest {
protected:
    static constexpr s64 PERIOD = 10'000;  // counts between timer events

    int stop_ = 0;              // the run loop's stop flag
    int limit_ = 2000;          // timer calls before a run is cut off
    std::function<void()> on_service_;  // the test's own look at each timer call

    void SetUp() override {
        GuestMachineTest::SetUp();
        stop_flag_ = &stop_;
        g_cpu.deadline = PERIOD;
        g_fake_timer = FakeTimer{};
        g_fake_timer.on_service = [this] {
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += PERIOD;
            if (on_service_) on_service_();
            if (g_fake_timer.calls >= limit_) stop_ = 1;
        };
    }

    void TearDown() override {
        g_fake_timer = FakeTimer{};
        GuestMachineTest::TearDown();
    }

    void run() { cpu_run_loop(&stop_); }

    // Starts and runs MAIN/<name>; expects process 1 to exit with status 0.
    void run_to_exit(const std::string& name) {
        start(name);
        run();
        ASSERT_EQ(exit_status_, 0) << "process 1 did not exit cleanly";
    }
};
