// The interpreter's loop and its hand-over rules to translated code.
#include "runtime/cpu/hooks.h"
#include "runtime/cpu/translation.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/timer.h"

InterpState g_interp;

// A translation takes over at `address` (never under --interp).
static inline bool translated_at(u32 address) { return !g_interpret_all && cpu_has_native_entry(address); }

// The interpreter's loop; `own_first` runs the first instruction even where
// a translation is entered.
static u32 run(u32 address, bool own_first) {
    const InterpState saved = g_interp;
    g_interp.stop = 0;
    g_interp.pc = address & GUEST_ADDR_MASK;
    for (;;) {
        const u32 pc = g_interp.pc;
        if (translated_at(pc) && !own_first) break;
        own_first = false;
        g_interp.branch = 0;
        if (pc - HOOK_WINDOW_LOW <= HOOK_WINDOW_HIGH - HOOK_WINDOW_LOW && cpu_is_hooked_pc(pc))
            cpu_native_hook(pc);
        g_cpu.time += 1;
        interp_step();
        // A taken backward branch ends the slice at the deadline, so
        // straight-line code and forward branches always run to the next
        // loop head. The safety net: any other way back to this address or
        // below (a JMP through a register or an absolute address, a return,
        // a call, running off the end of memory) ends it once the counter is
        // a whole field past the deadline, so no guest loop can hold the
        // machine. (The counter stays far below the overflow limit, the
        // deadline need not: a caller may set it as low as it likes.)
        if (g_interp.pc <= pc && g_cpu.time >= g_cpu.deadline &&
            (g_interp.branch || g_cpu.time - FIELD_COUNTS > g_cpu.deadline)) {
            g_cpu.slice = 1;
            break;
        }
        if (g_interp.stop) break;
    }
    const u32 next = g_interp.pc;
    g_interp = saved;
    return next;
}

u32 interp_run(u32 address) { return run(address, false); }

u32 interp_run_from(u32 address) { return run(address, true); }

void interp_jsr(u32 target) {
    target &= GUEST_ADDR_MASK;
    const u32 return_address = g_interp.pc;
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], return_address);
    if (!translated_at(target)) {
        g_interp.pc = target;  // the callee is interpreted inline
        return;
    }
    const u32 back = cpu_call_guest(target);
    g_interp.pc = back;
    // The callee blocked, ended a slice or went somewhere else: that address
    // goes up to the run loop.
    if (back != return_address) g_interp.stop = 1;
}

void interp_jump(u32 target) {
    target &= GUEST_ADDR_MASK;
    g_interp.pc = target;
    if (translated_at(target)) g_interp.stop = 1;
}
