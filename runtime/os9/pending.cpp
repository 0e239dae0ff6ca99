// Calls whose families are not served yet. Each answers exactly like an
// unknown code (logged once per low byte, E$UnkSvc) until its family's own
// file defines it and the definition here is removed. The services at the
// end stand in the same way for what the scheduler needs of later families.
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/syscall.h"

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

// Services the scheduler calls before their families land.

// Signals: none is ever queued, so none is delivered.
bool os9_deliver_signal() { return false; }

// Events: the lookup by id over the event table.
Os9Event* os9_event_by_id(u32 id) {
    for (Os9Event& e : g_kernel.events)
        if (e.in_use && e.id == id) return &e;
    return nullptr;
}

// Driver extensions: no extension call can run yet.
bool ext_in_call() { return false; }
