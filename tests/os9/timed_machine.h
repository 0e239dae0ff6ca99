// The guest machine with the real timer service. Recording hooks stand in
// for the devices: the CD-sector and video-field events are noted with the
// counter, and the field sets line_event as the video device does. Runs go
// one video field at a time, as the host's main loop runs them.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/platform.h"
#include "runtime/os9/timer.h"
#include "tests/os9/guest_machine.h"

struct TimerNote {
    char kind;  // 'm' sound-map end, 's' CD sector, 'f' video field, 'p' audio pump, 'x' extension alarms
    s64 time;   // the counter when the hook ran (the field: its argument)
    bool operator==(const TimerNote&) const = default;
};

class TimedMachineTest : public GuestMachineTest {
protected:
    static inline std::vector<TimerNote> s_notes;  // every hook call, in order

    static void note(char kind) { s_notes.push_back({kind, g_cpu.time}); }

    void SetUp() override {
        GuestMachineTest::SetUp();
        stop_flag_ = &g_field_done;
        s_notes.clear();
        g_timer_hooks = TimerDeviceHooks{};
        g_timer_hooks.cdfm_play_step = [] { note('s'); };
        g_timer_hooks.video_render_field = [](s64 time) {
            s_notes.push_back({'f', time});
            os9_line_event_set();
        };
        g_field_done = 0;
        os9_timer_init();
    }

    void TearDown() override {
        g_timer_hooks = TimerDeviceHooks{};
        g_field_done = 0;
        GuestMachineTest::TearDown();
    }

    // One timer service call at `time`, as the run loop makes it at a slice
    // end; returns the hook calls it made.
    static std::vector<TimerNote> service_at(s64 time) {
        s_notes.clear();
        g_field_done = 0;
        g_cpu.time = time;
        os9_timer_service();
        return s_notes;
    }

    // Runs up to n video fields; stops early when process 1 exits. Returns
    // the number of runs made.
    int run_fields(int n) {
        for (int i = 0; i < n; i++) {
            g_field_done = 0;
            cpu_run_loop(&g_field_done);
            if (exit_status_ >= 0) return i + 1;
        }
        return n;
    }

    // Starts and runs MAIN/<name> for at most `fields` fields; expects
    // process 1 to exit with status 0.
    void run_to_exit(const std::string& name, int fields = 400) {
        start(name);
        run_fields(fields);
        ASSERT_EQ(exit_status_, 0) << "process 1 did not exit cleanly";
    }

    // The long words a program logged from RES + first up to the address
    // held at RES.
    static std::vector<u32> guest_log(u32 first) {
        std::vector<u32> words;
        for (u32 at = RES + first; at < res32(0) && words.size() < 64; at += 4) words.push_back(mem_read32(at));
        return words;
    }
};

// Sets the TZ variable for the host's local time while it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            had_ = true;
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};
