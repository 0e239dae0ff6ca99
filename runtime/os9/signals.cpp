// Signals: queuing, delivery, and the calls F$Send, F$Icpt, F$SigMask and
// F$RTE.
#include "runtime/os9/signals.h"

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/syscall.h"

// ---------------------------------------------------------------------------
// Queuing and delivery
// ---------------------------------------------------------------------------

void os9_queue_signal(u32 pid, u32 signal) {
    Os9Process* p = os9_process_by_pid(pid);
    if (!p || p->exited) return;
    // The wake-up counts even when the number itself is dropped.
    p->wake_pending = 1;
    if (p->signal_handler != 0 && p->queued_count < SIGNAL_QUEUE_MAX) p->signal_queue[p->queued_count++] = signal;
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "signal %u queued for pid %d", signal, static_cast<int>(pid));
}

bool os9_signal_deliverable() {
    const Os9Process* p = os9_current_process();
    return p && p->queued_count > 0 && p->signal_mask == 0 && p->signal_handler != 0 && !ext_in_call() &&
           g_cpu.pc != PC_BLOCKED;
}

bool os9_deliver_signal() {
    if (!os9_signal_deliverable()) return false;
    Os9Process* p = os9_current_process();

    const u32 signal = p->signal_queue[0];
    for (u32 i = 1; i < p->queued_count; i++) p->signal_queue[i - 1] = p->signal_queue[i];
    p->queued_count--;
    p->signal_queue[p->queued_count] = 0;

    if (p->context_count >= SIGNAL_CONTEXT_MAX) log_fatal("signal context overflow");
    SignalContext& ctx = p->contexts[p->context_count++];
    ctx = SignalContext{};
    for (int r = 0; r < 8; r++) {
        ctx.d[r] = g_cpu.d[r];
        ctx.a[r] = g_cpu.a[r];
    }
    ctx.pc = g_cpu.pc;
    ctx.ccr = static_cast<u8>(cpu_get_ccr());
    ctx.sr_sys = g_cpu.sr_sys;

    // Only D1, A6, A7 and the program counter change; nothing is written to
    // guest memory.
    g_cpu.d[1] = signal;
    g_cpu.a[6] = p->handler_a6;
    g_cpu.a[7] -= SIGNAL_STACK_GAP;
    g_cpu.pc = p->signal_handler;
    p->signal_mask++;
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "deliver signal %u -> %06x", signal, p->signal_handler);
    return true;
}

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

// F$Send (D0.w pid, 0 = the caller; D1.w signal). A signal sent to oneself
// reaches the handler before the call returns.
u32 os9_f_send(u16, u32 return_pc) {
    u32 pid = g_cpu.d[0] & 0xFFFF;
    if (pid == 0) pid = os9_current_pid();
    if (!os9_process_by_pid(pid)) {
        os9_fail(E_IPRCID);
        return return_pc;
    }
    os9_queue_signal(pid, g_cpu.d[1] & 0xFFFF);
    return os9_signal_check(return_pc);
}

// F$Icpt (A0 handler, 0 = none; A6 the handler's data pointer).
u32 os9_f_icpt(u16, u32 return_pc) {
    if (Os9Process* p = os9_current_process()) {
        p->signal_handler = g_cpu.a[0];
        p->handler_a6 = g_cpu.a[6];
    }
    log_print(LOG_NORMAL, "F$Icpt handler %06x a6=%06x", g_cpu.a[0], g_cpu.a[6]);
    os9_ok();
    return return_pc;
}

// F$SigMask (D1.w): 0 clears the mask, 1 raises it, 0xFFFF lowers it (not
// below 0), any other value becomes the mask.
u32 os9_f_sigmask(u16, u32 return_pc) {
    if (Os9Process* p = os9_current_process()) {
        const u32 level = g_cpu.d[1] & 0xFFFF;
        if (level == 0)
            p->signal_mask = 0;
        else if (level == 1)
            p->signal_mask++;
        else if (level == 0xFFFF)
            p->signal_mask -= p->signal_mask > 0 ? 1 : 0;
        else
            p->signal_mask = level;
    }
    return os9_signal_check(return_pc);
}

// F$RTE: back to where the newest delivery interrupted, with its registers
// and flags. The mask is lowered, not restored.
u32 os9_f_rte(u16, u32) {
    Os9Process* p = os9_current_process();
    if (!p || p->context_count == 0) log_fatal("F$RTE without signal context");
    SignalContext& ctx = p->contexts[--p->context_count];
    for (int r = 0; r < 8; r++) {
        g_cpu.d[r] = ctx.d[r];
        g_cpu.a[r] = ctx.a[r];
    }
    cpu_set_ccr(ctx.ccr);
    g_cpu.sr_sys = ctx.sr_sys & SR_SYS_MASK;
    if (p->signal_mask > 0) p->signal_mask--;
    const u32 pc = ctx.pc;
    ctx = SignalContext{};
    return pc;
}
