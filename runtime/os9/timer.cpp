// Placeholder until the timer service lands: there are no timed events yet,
// so a service call only moves a reached deadline one video field on, which
// keeps slices ending and idle time passing.
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/process.h"

constexpr s64 PLACEHOLDER_PERIOD = 66'666;  // counts per video field

void os9_timer_service() {
    if (g_cpu.deadline <= g_cpu.time) g_cpu.deadline = g_cpu.time + PLACEHOLDER_PERIOD;
}
