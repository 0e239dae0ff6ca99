// Guest time and the timer service.
//
// Guest time is the time counter of GuestCpu: guest instructions executed,
// 4,000,000 counts per second. Every timed thing in the machine is due at a
// counter value, and the timer service is the one place where they fire: the
// run loop calls it (through the scheduler) whenever the counter reaches the
// deadline, and the service fires what is due and sets the next deadline.
//
// The devices behind the timed events (sound maps, CD play, the video field
// with its audio pump, driver-extension alarms) plug into g_timer_hooks when
// they start up; an empty slot means the device has nothing to do. The order
// in which the service calls them is fixed in timer.cpp.
#pragma once

#include <cstdint>

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// Time base, in time-counter counts
// ---------------------------------------------------------------------------

constexpr s64 COUNTS_PER_SECOND = 4'000'000;  // one second of guest time
constexpr s64 TICK_COUNTS = 40'000;           // one 100 Hz OS-9 tick
constexpr s64 FIELD_COUNTS = 66'666;          // one video field (60 per second)
constexpr s64 SECTOR_COUNTS = 53'333;         // one CD sector (75 per second)
constexpr s64 FINE_ALARM_COUNTS = 15'625;     // 1/256 second, F$Alarm times with bit 31 set
constexpr s64 ALARM_LAG_MAX = 8'000'000;       // the furthest a cyclic alarm falls behind (2 s)
constexpr s64 ALARM_TIME_MAX = s64(0x7FFFFFFF) * TICK_COUNTS;  // the longest F$Alarm time
constexpr s64 TIME_NEVER = INT64_MAX;         // due time of something that is not pending

// ---------------------------------------------------------------------------
// Device hooks
// ---------------------------------------------------------------------------

// One slot per timed device event; null = nothing to do (and, for the two
// due-time queries, nothing pending).
struct TimerDeviceHooks {
    s64 (*audio_next_sm_end)();           // due time of the playing sound map's end; TIME_NEVER when none
    void (*audio_sm_end_event)();         // handles the sound-map ends that are due
    void (*cdfm_play_step)();             // the CD-sector event: moves CD play on by one sector
    void (*video_render_field)(s64 time); // the video-field event: renders one field
    void (*audio_field_pump)();           // the field's audio step, right after the field
    s64 (*ext_next_alarm_time)();         // earliest due driver-extension alarm; TIME_NEVER when none
    void (*ext_fire_alarms)();            // runs the driver-extension alarms that are due
};
extern TimerDeviceHooks g_timer_hooks;

// ---------------------------------------------------------------------------
// The field
// ---------------------------------------------------------------------------

// Set to 1 by the video-field event. The host clears it before it runs a
// field and hands it to cpu_run_loop as the stop flag, so one run lasts one
// video field.
extern int g_field_done;

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

// Starts the schedule at absolute counter values: the first CD sector at
// 53,333, the first video field at 66,666, and the deadline at 53,333.
void os9_timer_init();

// Fires every due event in the fixed order and sets the deadline to the
// earliest pending due time. Called at slice ends and by the idle path.
void os9_timer_service();
