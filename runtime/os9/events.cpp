// Events: the table lookups, the twelve F$Event functions and line_event.
#include "runtime/os9/events.h"

#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/syscall.h"

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

Os9Event* os9_event_by_id(u32 id) {
    for (Os9Event& e : g_kernel.events)
        if (e.in_use && e.id == id) return &e;
    return nullptr;
}

Os9Event* os9_event_by_name(const char* name) {
    if (name[0] == '\0') return nullptr;
    for (Os9Event& e : g_kernel.events)
        // A name read back from a snapshot is NUL-terminated within its
        // buffer (os9_check_block).
        if (e.in_use && e.name[0] != '\0' && os9_same_name(e.name, name)) return &e;
    return nullptr;
}

void os9_line_event_set() {
    Os9Event* e = os9_event_by_id(g_kernel.line_event_id);
    if (e && e->value < 1) e->value = 1;
}

// ---------------------------------------------------------------------------
// The functions
// ---------------------------------------------------------------------------

// The guest's 32-bit arithmetic on values: wraps, never overflows.
static s32 wrap_add(s32 a, s32 b) { return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b)); }

// The event named by D0, or null after failing the call with 167.
static Os9Event* event_of_d0() {
    Os9Event* e = os9_event_by_id(g_cpu.d[0]);
    if (!e) os9_fail(E_EVNF);
    return e;
}

// The event named by the text at A0, or null after failing the call with 167.
static Os9Event* event_named_at_a0() {
    char name[EVENT_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    Os9Event* e = os9_event_by_name(name);
    if (!e) os9_fail(E_EVNF);
    return e;
}

static u32 ev_link(u32 return_pc) {
    Os9Event* e = event_named_at_a0();
    if (!e) return return_pc;
    e->link_count++;
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    g_cpu.d[0] = e->id;
    os9_ok();
    return return_pc;
}

static u32 ev_unlnk(u32 return_pc) {
    if (Os9Event* e = event_of_d0()) {
        if (e->link_count > 0) e->link_count--;
        os9_ok();
    }
    return return_pc;
}

static u32 ev_creat(u32 return_pc) {
    char name[EVENT_NAME_BUF] = "";
    const u32 name_at = g_cpu.a[0];
    if (name_at != 0) os9_copy_name(name_at, name, sizeof name);
    if (name[0] != '\0' && os9_event_by_name(name)) {
        os9_fail(E_EVBUSY);
        return return_pc;
    }
    Os9Event* e = os9_first_free(g_kernel.events);
    if (!e) {
        os9_fail(E_MEMFUL);
        return return_pc;
    }
    *e = Os9Event{};
    e->in_use = 1;
    e->link_count = 1;
    std::memcpy(e->name, name, sizeof name);
    e->value = static_cast<s32>(g_cpu.d[0]);
    e->wait_increment = static_cast<s16>(g_cpu.d[2] & 0xFFFF);
    e->signal_increment = static_cast<s16>(g_cpu.d[3] & 0xFFFF);
    e->id = g_kernel.next_event_id++;
    if (name_at != 0) g_cpu.a[0] = os9_skip_name(name_at);
    log_print(LOG_NORMAL, "Ev$Creat '%s' value %d winc %d sinc %d -> %x", e->name, e->value, e->wait_increment,
              e->signal_increment, e->id);
    g_cpu.d[0] = e->id;
    os9_ok();
    return return_pc;
}

static u32 ev_delet(u32 return_pc) {
    Os9Event* e = event_named_at_a0();
    if (!e) return return_pc;
    // Freed whatever its link count; a waiter finds it gone.
    *e = Os9Event{};
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    os9_ok();
    return return_pc;
}

// Ev$Wait with the range [minimum, maximum]: satisfied at once when the
// value lies in it, else the caller blocks until the scheduler finds it
// runnable.
static u32 wait_for(Os9Event* e, s32 minimum, s32 maximum, u32 return_pc) {
    if (e->value >= minimum && e->value <= maximum) {
        g_cpu.d[1] = static_cast<u32>(e->value);
        e->value = wrap_add(e->value, e->wait_increment);
        os9_ok();
        return return_pc;
    }
    if (Os9Process* p = os9_current_process()) {
        p->event_id = e->id;
        p->event_min = minimum;
        p->event_max = maximum;
        p->pulse_flag = 0;
    }
    return os9_block(WAIT_EVENT, return_pc);
}

static u32 ev_wait(u32 return_pc) {
    Os9Event* e = event_of_d0();
    if (!e) return return_pc;
    return wait_for(e, static_cast<s32>(g_cpu.d[2]), static_cast<s32>(g_cpu.d[3]), return_pc);
}

static u32 ev_waitr(u32 return_pc) {
    Os9Event* e = event_of_d0();
    if (!e) return return_pc;
    g_cpu.d[2] += static_cast<u32>(e->value);
    g_cpu.d[3] += static_cast<u32>(e->value);
    return wait_for(e, static_cast<s32>(g_cpu.d[2]), static_cast<s32>(g_cpu.d[3]), return_pc);
}

static u32 ev_read(u32 return_pc) {
    if (Os9Event* e = event_of_d0()) {
        g_cpu.d[1] = static_cast<u32>(e->value);
        os9_ok();
    }
    return return_pc;
}

// The 18 bytes written at A0 (big-endian):
//   +0  u32 id          +8  u32 value             +14 u16 signal increment
//   +4  u32 0           +12 u16 wait increment    +16 u16 link count (low 16 bits)
static u32 ev_info(u32 return_pc) {
    const u32 first = g_cpu.d[0] & 0xFFFF;
    for (u32 index = first; index < EVENT_MAX; index++) {
        const Os9Event& e = g_kernel.events[index];
        if (!e.in_use) continue;
        const u32 at = g_cpu.a[0];
        mem_write32(at + 0, e.id);
        mem_write32(at + 4, 0);
        mem_write32(at + 8, static_cast<u32>(e.value));
        mem_write16(at + 12, static_cast<u16>(e.wait_increment));
        mem_write16(at + 14, static_cast<u16>(e.signal_increment));
        mem_write16(at + 16, e.link_count & 0xFFFF);
        g_cpu.d[0] = index;
        os9_ok();
        return return_pc;
    }
    os9_fail(E_EVNF);
    return return_pc;
}

static u32 ev_signl(u32 return_pc) {
    if (Os9Event* e = event_of_d0()) {
        e->value = wrap_add(e->value, e->signal_increment);
        os9_ok();
    }
    return return_pc;
}

// Marks the first waiter (slot order) whose range holds D2, or every one
// with bit 15 of D1; the value stays as it is.
static u32 ev_pulse(u32 return_pc) {
    Os9Event* e = event_of_d0();
    if (!e) return return_pc;
    const s32 value = static_cast<s32>(g_cpu.d[2]);
    const bool all = (g_cpu.d[1] & EV_PULSE_ALL) != 0;
    for (Os9Process& p : g_kernel.processes) {
        if (!p.in_use || p.exited || p.wait_state != WAIT_EVENT || p.event_id != e->id || p.pulse_flag) continue;
        if (value < p.event_min || value > p.event_max) continue;
        p.pulse_flag = 1;
        p.pulse_value = static_cast<u32>(value);
        if (!all) break;
    }
    os9_ok();
    return return_pc;
}

static u32 ev_set(u32 return_pc) {
    if (Os9Event* e = event_of_d0()) {
        g_cpu.d[1] = static_cast<u32>(e->value);
        e->value = static_cast<s32>(g_cpu.d[2]);
        os9_ok();
    }
    return return_pc;
}

static u32 ev_setr(u32 return_pc) {
    if (Os9Event* e = event_of_d0()) {
        g_cpu.d[1] = static_cast<u32>(e->value);
        e->value = wrap_add(e->value, static_cast<s32>(g_cpu.d[2]));
        os9_ok();
    }
    return return_pc;
}

using EventFunction = u32 (*)(u32 return_pc);

// By function number (D1 bits 0-14).
constexpr EventFunction EVENT_FUNCTIONS[] = {
    ev_link,   // 0  EV_LINK
    ev_unlnk,  // 1  EV_UNLNK
    ev_creat,  // 2  EV_CREAT
    ev_delet,  // 3  EV_DELET
    ev_wait,   // 4  EV_WAIT
    ev_waitr,  // 5  EV_WAITR
    ev_read,   // 6  EV_READ
    ev_info,   // 7  EV_INFO
    ev_signl,  // 8  EV_SIGNL
    ev_pulse,  // 9  EV_PULSE
    ev_set,    // 10 EV_SET
    ev_setr,   // 11 EV_SETR
};
constexpr u32 EVENT_FUNCTION_COUNT = sizeof EVENT_FUNCTIONS / sizeof EVENT_FUNCTIONS[0];
static_assert(EVENT_FUNCTION_COUNT == EV_SETR + 1);

// F$Event (D1 bits 0-14 the function). Returns the return address, or
// PC_BLOCKED when the caller waits.
u32 os9_event(u16, u32 return_pc) {
    const u32 function = g_cpu.d[1] & EV_FUNCTION_MASK;
    if (function >= EVENT_FUNCTION_COUNT) {
        log_print(LOG_NORMAL, "F$Event function %u not implemented", function);
        os9_fail(E_UNKSVC);
        return return_pc;
    }
    return EVENT_FUNCTIONS[function](return_pc);
}
