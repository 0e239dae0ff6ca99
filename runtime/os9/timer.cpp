// The timer service: the schedule of video fields and CD sectors, the device
// hooks, the F$Alarm alarms firing, and the deadline.
//
// Kept apart from the F$Alarm and time calls (time_calls.cpp) so that tests
// of the scheduler can put their own service in its place.
#include "runtime/os9/timer.h"

#include <algorithm>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"

TimerDeviceHooks g_timer_hooks;
int g_field_done = 0;

void os9_timer_init() {
    KernelBlock& k = g_kernel;
    k.field_period = FIELD_COUNTS;
    k.sector_period = SECTOR_COUNTS;
    k.next_field_time = FIELD_COUNTS;
    k.next_sector_time = SECTOR_COUNTS;
    g_cpu.deadline = SECTOR_COUNTS;
}

// A device event is pending only when the device has plugged in both its
// due-time query and its handler.
static s64 next_sm_end() {
    const TimerDeviceHooks& h = g_timer_hooks;
    return h.audio_next_sm_end && h.audio_sm_end_event ? h.audio_next_sm_end() : TIME_NEVER;
}

static s64 next_ext_alarm() {
    const TimerDeviceHooks& h = g_timer_hooks;
    return h.ext_next_alarm_time && h.ext_fire_alarms ? h.ext_next_alarm_time() : TIME_NEVER;
}

// A periodic event whose period is not set (the schedule before
// os9_timer_init, all zero) is never due: firing it would not move it on.
static s64 periodic_due(s64 next, s64 period) { return period > 0 ? next : TIME_NEVER; }

// Step 5: the guest's alarms, with the counter as it is after the device
// events. A cyclic alarm moves on from its previous due time. One whose
// period is shorter than the time between two service calls (F$Alarm with a
// time of 0 repeats every count) falls further behind at every call; it is
// due at every call either way, and is never left more than
// ALARM_LAG_MAX behind the counter, so the idle path, which catches up one
// period per call, always catches up soon, and a snapshot of the machine
// passes the load check's window.
static void fire_guest_alarms() {
    for (Os9Alarm& alarm : g_kernel.alarms) {
        if (!alarm.in_use || g_cpu.time < alarm.due) continue;
        os9_queue_signal(alarm.pid, alarm.signal);
        if (alarm.period > 0)
            alarm.due = std::max(alarm.due + alarm.period, g_cpu.time - ALARM_LAG_MAX);
        else
            alarm = Os9Alarm{};
    }
}

// One pass fires, in this order, whatever is due:
//
//   step  event                     hook(s)                                  counts as fired
//   1     end of the playing map    audio_next_sm_end, audio_sm_end_event    yes
//   2     CD sector                 cdfm_play_step                           yes
//   3     video field               video_render_field, audio_field_pump,    yes
//                                   then g_field_done := 1
//   4     driver-extension alarms   ext_next_alarm_time, ext_fire_alarms     yes
//   5     F$Alarm alarms            (signals to their owners)                no
//
// Passes repeat while one of steps 1-4 fired and the field has not ended, so
// overdue CD sectors are caught up one per pass and at most one field is
// handled per call. The periodic events move on from their previous due
// time, never from the counter, so the rates stay exact. Step 4 runs guest
// routines in nested run loops, so the counter may have moved on after it.
// Signals queued here are delivered at the next delivery point, not here.
void os9_timer_service() {
    KernelBlock& k = g_kernel;
    const TimerDeviceHooks& hooks = g_timer_hooks;
    // Only a crafted snapshot starts this close to the counter's limit (some
    // 36,000 years of guest time): stop before the machine reaches states
    // that no snapshot may hold.
    if (g_cpu.time >= TIME_LOAD_LIMIT - TIME_LOAD_WINDOW) log_fatal("guest time has run out");
    for (;;) {
        bool fired = false;
        if (g_cpu.time >= next_sm_end()) {
            hooks.audio_sm_end_event();
            fired = true;
        }
        if (g_cpu.time >= periodic_due(k.next_sector_time, k.sector_period)) {
            k.next_sector_time += k.sector_period;
            if (hooks.cdfm_play_step) hooks.cdfm_play_step();
            fired = true;
        }
        if (g_cpu.time >= periodic_due(k.next_field_time, k.field_period)) {
            k.next_field_time += k.field_period;
            if (hooks.video_render_field) hooks.video_render_field(g_cpu.time);
            if (hooks.audio_field_pump) hooks.audio_field_pump();
            g_field_done = 1;
            fired = true;
        }
        if (g_cpu.time >= next_ext_alarm()) {
            hooks.ext_fire_alarms();
            fired = true;
        }
        fire_guest_alarms();
        if (!fired || g_field_done) break;
    }

    s64 deadline = std::min(periodic_due(k.next_field_time, k.field_period),
                            periodic_due(k.next_sector_time, k.sector_period));
    for (const Os9Alarm& alarm : k.alarms)
        if (alarm.in_use) deadline = std::min(deadline, alarm.due);
    deadline = std::min(deadline, next_ext_alarm());
    deadline = std::min(deadline, next_sm_end());
    g_cpu.deadline = deadline;
}
