// Calls whose families are not served yet. Each answers exactly like an
// unknown code (logged once per low byte, E$UnkSvc) until its family's own
// file defines it and the definition here is removed. The services at the
// end stand in the same way for what the kernel needs of later families.
#include "runtime/os9/ext.h"
#include "runtime/os9/syscall.h"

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

// Services the kernel calls before their families land.

// Driver extensions: no extension call can run yet, so no F$Alarm reaches
// the extension layer.
bool ext_in_call() { return false; }
u32 ext_sys_alarm(u32 return_pc) {
    os9_fail(E_UNKSVC);
    return return_pc;
}
