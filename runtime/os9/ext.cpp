// Placeholder until driver extensions land: no stub can be served yet.
#include "runtime/os9/ext.h"

#include "host/log.h"

u32 ext_aline_hook(int hook, u32 next) {
    if (hook > EXT_HOOK_GETSTAT) log_fatal("unknown native hook %d", hook);
    log_fatal("no driver extensions: A-line %04x at %06x", 0xA000 | hook, next - 2);
}

// STAND-IN until driver extensions land: they keep no state yet.
void ext_serialize(SerialStream*) {}
