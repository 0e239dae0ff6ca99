// Services the kernel needs of families that are not served yet. Each
// answers like an unserved request until its family's own file defines it
// and the definition here is removed.
#include "runtime/os9/ext.h"
#include "runtime/os9/syscall.h"

// Driver extensions: no extension call can run yet, so no F$Alarm reaches
// the extension layer.
bool ext_in_call() { return false; }
u32 ext_sys_alarm(u32 return_pc) {
    os9_fail(E_UNKSVC);
    return return_pc;
}
// No extension can be installed yet: the install answers like an unserved
// status code, and no status function is taken by an extension.
int ext_install(u32, int) { return E_UNKSVC; }
bool ext_handles_code(u16) { return false; }
int ext_call_entry(int, int) { return E_UNKSVC; }
