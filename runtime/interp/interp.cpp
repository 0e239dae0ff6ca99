// Placeholder until the 68000 interpreter lands: any guest code without a
// translation stops the program.
#include "runtime/interp/interp.h"

#include "host/log.h"
#include "runtime/cpu/translation.h"

u32 interp_run(u32 address) {
    log_fatal("no interpreter: cannot run guest code at %06x (%s)", address, cpu_guest_name_of(address));
}
