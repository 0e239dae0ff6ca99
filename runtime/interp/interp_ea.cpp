// The write watch's log line (the operand machinery is inline, interp_machine.h).
#include "host/log.h"
#include "runtime/interp/interp_machine.h"

void interp_watch_log(u32 address, int bytes, u32 value) {
    log_print(LOG_NORMAL, "watch: write %08x (size %d) to %06x at pc %06x", value, bytes, address, g_interp.pc);
}
