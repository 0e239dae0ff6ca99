/*
 * Stands in for the OS-9 kernel's entry points: syscall codes are logged, blocked and
 * slice-expired calls counted, and each call goes to its handler in g_fake_kernel when one is set.
 * Without a handler, syscalls and traps resume at the return address. The memory queries answer
 * from the struct's fields, which tests may set.
 */
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/os9.h"
#include "tests/fakes/fakes.h"

FakeKernel g_fake_kernel;

u32 os9_syscall(u16 code, u32 return_address) {
    g_fake_kernel.syscalls.push_back(code);
    return g_fake_kernel.on_syscall ? g_fake_kernel.on_syscall(code, return_address) : return_address;
}

u32 os9_trap_handler(int trap, u16 code, u32 return_address) {
    return g_fake_kernel.on_trap ? g_fake_kernel.on_trap(trap, code, return_address) : return_address;
}

void os9_blocked() {
    g_fake_kernel.blocked_calls++;
    if (g_fake_kernel.on_blocked) g_fake_kernel.on_blocked();
}

void os9_slice_expired() {
    g_fake_kernel.slice_calls++;
    if (g_fake_kernel.on_slice_expired) g_fake_kernel.on_slice_expired();
}

u32 os9_main_static() { return g_fake_kernel.main_static; }

u32 os9_ram_extent() { return g_fake_kernel.ram_extent; }
