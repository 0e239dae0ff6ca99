// Calls whose families are not served yet. Each answers exactly like an
// unknown code (logged once per low byte, E$UnkSvc) until its family's own
// file defines it and the definition here is removed.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

// Processes.
u32 os9_f_fork(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_wait(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_chain(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_exit(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_sleep(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// Signals.
u32 os9_f_send(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_icpt(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_rte(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_sigmask(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// Events.
u32 os9_f_event(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// Time and alarms.
u32 os9_f_time(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_setsys(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_alarm(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// Modules and user traps.
u32 os9_f_link(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_load(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_f_tlink(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// Paths.
u32 os9_i_dup(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_create(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_open(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_chgdir(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_seek(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_read(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_write(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_readln(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_writln(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_getstt(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_setstt(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }
u32 os9_i_close(u16 code, u32 return_pc) { return os9_unimplemented(code, return_pc); }

// User traps: with F$TLink not served no handler is ever linked, so every
// TRAP #1-#15 is an illegal trap, logged once per trap number.
static u8 s_trap_logged[16];

u32 os9_trap_handler(int trap, u16 code, u32 return_pc) {
    int n = trap & 15;
    if (!s_trap_logged[n]) {
        s_trap_logged[n] = 1;
        log_print(LOG_NORMAL, "trap #%d func %x at %06x (%s): no trap handler linked, returning E$ITrap", n,
                  code, return_pc - 4, cpu_guest_name_of(return_pc));
    }
    os9_fail(E_ITRAP);
    return return_pc;
}

// Scheduling: no served call blocks yet, so a blocked process is an
// impossible state, and a slice end has nothing to do.
void os9_blocked() { log_fatal("process blocked but no scheduler is running"); }

void os9_slice_expired() {}
