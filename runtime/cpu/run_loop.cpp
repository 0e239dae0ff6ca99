// The run loop, the call-by-address entry and the fatal stops of translated code.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

// One step: the address goes to its translated function, or to the
// interpreter when it has none (noted when it lies in the translated range).
static u32 dispatch(u32 address) {
    if (g_interpret_all) return interp_run(address);
    u32 a = address;
    if (GuestFunction f = cpu_resolve_native(&a)) return f(a);
    if (cpu_in_translated_range(a)) cpu_note_missed_entry(a);
    return interp_run(a);
}

int cpu_run_loop(int* stop) {
    // The stop flag is tested between steps only, so the step in which the
    // timer service ends the field always completes.
    //
    // Slices end at back-edges. Guest code that comes back to the run loop
    // step after step without one (a computed jump to itself, a return into
    // code that ends where it began) would never end its slice: once a
    // whole field has gone by past the deadline with no slice end, the
    // slice ends here, so no guest loop can hold the machine. (Counted from
    // the first step that found the deadline passed: a caller may set the
    // deadline as low as it likes.)
    s64 overdue_from = -1;  // the time of the first step that found the deadline passed
    while (*stop == 0) {
        if (g_cpu.pc == PC_BLOCKED) {
            os9_blocked();
            continue;
        }
        g_cpu.pc = dispatch(g_cpu.pc);
        if (!g_cpu.slice) {
            if (g_cpu.time < g_cpu.deadline) {
                overdue_from = -1;
            } else if (overdue_from < 0) {
                overdue_from = g_cpu.time;
            } else if (g_cpu.time - overdue_from >= FIELD_COUNTS) {
                g_cpu.slice = 1;
            }
        }
        if (g_cpu.slice) {
            overdue_from = -1;
            g_cpu.slice = 0;
            os9_slice_expired();
        }
    }
    return *stop;
}

u32 cpu_call_guest(u32 address) { return dispatch(address); }

void cpu_bad_entry(u32 address, u32 function_start) {
    log_fatal("bad entry %06x into function %06x (%s)", address, function_start,
              cpu_guest_name_of(function_start));
}

void cpu_exception(int vector, u32 address) {
    log_fatal("CPU exception %d at %06x (%s)", vector, address, cpu_guest_name_of(address));
}

u32 cpu_trap_n(int trap, u16 code, u32 return_address) {
    return os9_trap_handler(trap, code, return_address);
}
