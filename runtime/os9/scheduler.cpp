// The scheduler: blocking, the tests for continuing, what a process finds in
// its registers when its wait ends, round-robin switching, and the run loop's
// two entries (a blocked process, a slice end).
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/events.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/signals.h"
#include "runtime/os9/syscall.h"
#include "runtime/os9/timer.h"

// ---------------------------------------------------------------------------
// Waiting and resuming
// ---------------------------------------------------------------------------

u32 os9_block(u32 wait_state, u32 return_pc) {
    if (Os9Process* p = os9_current_process()) {
        p->wait_state = wait_state;
        p->resume_address = return_pc;
        p->wake_pending = 0;
    }
    return PC_BLOCKED;
}

// The first exited child of `pid` in slot order, or null.
static Os9Process* first_exited_child(u32 pid) {
    for (Os9Process& p : g_kernel.processes)
        if (p.in_use && p.exited && p.parent == pid) return &p;
    return nullptr;
}

static bool in_range(s32 value, const Os9Process* p) { return value >= p->event_min && value <= p->event_max; }

bool os9_can_resume(const Os9Process* p) {
    if (!p || !p->in_use || p->exited || p->wait_state == WAIT_EXITED) return false;
    if (p->wait_state == WAIT_NONE || p->wake_pending || p->pulse_flag) return true;
    switch (p->wait_state) {
    case WAIT_SLEEP:
        return g_cpu.time >= p->wake_time;
    case WAIT_CHILD:
        return first_exited_child(p->pid) != nullptr;
    case WAIT_EVENT: {
        const Os9Event* e = os9_event_by_id(p->event_id);
        return !e || in_range(e->value, p);
    }
    default:
        return false;
    }
}

void os9_resume_process() {
    Os9Process* p = os9_current_process();
    if (!p) return;
    const u32 state = p->wait_state;
    p->wait_state = WAIT_NONE;
    p->wake_pending = 0;
    switch (state) {
    case WAIT_SLEEP:
        g_cpu.d[0] = 0;
        os9_ok();
        break;
    case WAIT_CHILD:
        // A wait ended by a signal finds no exited child: D0 = 0, D1 kept.
        g_cpu.d[0] = 0;
        os9_ok();
        if (Os9Process* child = first_exited_child(p->pid)) {
            g_cpu.d[0] = child->pid;
            g_cpu.d[1] = child->exit_status;
            log_print(LOG_NORMAL, "F$Wait: child pid %u exited (%u)", child->pid, child->exit_status);
            std::memset(child, 0, sizeof *child);
        }
        break;
    case WAIT_EVENT: {
        Os9Event* e = os9_event_by_id(p->event_id);
        const bool pulsed = p->pulse_flag != 0;
        p->pulse_flag = 0;  // the wait is over, so is its pulse
        if (!e) {
            os9_fail(E_EVNF);
        } else if (pulsed) {
            g_cpu.d[1] = p->pulse_value;
            os9_ok();
        } else {
            g_cpu.d[1] = static_cast<u32>(e->value);
            if (in_range(e->value, p))
                e->value = static_cast<s32>(static_cast<u32>(e->value) + static_cast<u32>(e->wait_increment));
            os9_ok();
        }
        break;
    }
    default:
        break;
    }
    g_cpu.pc = p->resume_address;
    os9_deliver_signal();
}

// ---------------------------------------------------------------------------
// Switching
// ---------------------------------------------------------------------------

Os9Process* os9_next_runnable() {
    const u32 c = g_kernel.current_slot % PROCESS_MAX;
    for (u32 step = 1; step <= PROCESS_MAX; step++) {
        const u32 slot = (c + step) % PROCESS_MAX;
        if (slot == c && g_kernel.current_set) continue;
        Os9Process& p = g_kernel.processes[slot];
        if (p.in_use && !p.exited && os9_can_resume(&p)) return &p;
    }
    return nullptr;
}

void os9_switch_process(Os9Process* target) {
    Os9Process* current = os9_current_process();
    if (!target || target == current) return;
    const u32 old_pid = os9_current_pid();
    const s64 time = g_cpu.time;
    const s64 deadline = g_cpu.deadline;
    if (current) current->regs = g_cpu;
    g_kernel.current_slot = static_cast<u32>(target - g_kernel.processes);
    g_kernel.current_set = 1;
    g_cpu = target->regs;
    std::memset(g_cpu.pad0, 0, sizeof g_cpu.pad0);
    g_cpu.pad1 = 0;
    g_cpu.slice = 0;
    g_cpu.time = time;
    g_cpu.deadline = deadline;
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "switch pid %d -> %d", static_cast<int>(old_pid), static_cast<int>(target->pid));
}

// ---------------------------------------------------------------------------
// Run-loop entries
// ---------------------------------------------------------------------------

void os9_blocked() {
    // A guest routine in a nested driver-extension run cannot wait: the
    // kernel call around it must finish first, and idling here would jump
    // the counter to the nested run's time limit.
    if (ext_in_call()) log_fatal("guest blocked inside driver-extension call");
    if (os9_can_resume(os9_current_process())) {
        os9_resume_process();
        return;
    }
    if (Os9Process* next = os9_next_runnable()) {
        os9_switch_process(next);
        return;
    }
    // Nothing can run: idle time passes at once up to the next timed event.
    if (g_cpu.time < g_cpu.deadline) g_cpu.time = g_cpu.deadline;
    os9_timer_service();
}

void os9_slice_expired() {
    // Inside a nested driver-extension run the deadline is the run's time
    // limit, not a timed event: no timer service, no switch, no signal.
    if (ext_in_call()) {
        ext_nested_slice_end();
        return;
    }
    os9_timer_service();
    // Every slice end hands the CPU on round-robin, also when the current
    // process could go on.
    if (Os9Process* next = os9_next_runnable()) os9_switch_process(next);
    if (g_cpu.pc != PC_BLOCKED) os9_deliver_signal();
}
