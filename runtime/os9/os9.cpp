// Placeholder until the kernel lands: no system call is served yet.
#include "runtime/os9/os9.h"

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"

u32 os9_syscall(u16 code, u32 return_address) {
    log_fatal("no kernel: system call %04x at %06x", code, return_address);
}

u32 os9_trap_handler(int trap, u16 code, u32 return_address) {
    log_fatal("no kernel: TRAP #%d code %04x at %06x", trap, code, return_address);
}

void os9_blocked() { log_fatal("no kernel: process blocked"); }

void os9_slice_expired() {}

u32 os9_main_static() { return 0; }

u32 os9_ram_extent() { return GUEST_HEAP_BASE; }
