// Processes: creating one from a program module, its data area, and the
// process calls F$Fork, F$Wait, F$Chain, F$Exit and F$Sleep.
#include "runtime/os9/process.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"
#include "runtime/os9/timer.h"

// ---------------------------------------------------------------------------
// Data areas
// ---------------------------------------------------------------------------

void os9_copy_initialised_data(u32 module, u32 data) {
    // At module + offset:
    //   +0 u32 destination offset in the data area
    //   +4 u32 byte count
    //   +8 the bytes
    const u32 offset = mem_read32(module + MODULE_IDATA_OFFSET);
    if (offset == 0) return;
    const u32 source = module + offset;
    const u32 destination = data + mem_read32(source);
    u32 count = mem_read32(source + 4);
    // Guest memory is 16 MB; a longer copy only goes round it again.
    if (count > GUEST_RAM_SIZE) {
        log_print(LOG_NORMAL, "module at %06x: initialised data of %x bytes cut to %x", module & GUEST_ADDR_MASK,
                  count, GUEST_RAM_SIZE);
        count = GUEST_RAM_SIZE;
    }
    for (u32 i = 0; i < count; i++) mem_write8(destination + i, mem_read8(source + 8 + i));
}

void os9_relocate_data(u32 module, u32 data, u32 table) {
    u32 t = table;
    u64 walked = 0;  // table bytes read; a table without its end marker stops after 16 MB
    for (int list = 0; list < 2; list++) {
        const u32 value = list == 0 ? module : data;
        for (;;) {
            const u32 high = mem_read16(t);
            const u32 count = mem_read16(t + 2);
            t += 4;
            walked += 4;
            if (count == 0) break;
            for (u32 i = 0; i < count; i++) {
                const u32 low = mem_read16(t);
                t += 2;
                const u32 address = data + (high << 16) + low;
                mem_write32(address, mem_read32(address) + value);
            }
            walked += 2u * count;
            if (walked > GUEST_RAM_SIZE) {
                log_print(LOG_NORMAL, "relocation table at %06x has no end; relocation stopped",
                          table & GUEST_ADDR_MASK);
                return;
            }
        }
    }
}

// The data area, from low to high:
//   base                  static data (data size bytes; initialised data copied in)
//   ...                   room for the stack, growing down from A7
//                         (stack size + extra memory + 256 spare bytes)
//   A5 = A7 = top-w-16    the parameters (N bytes), rounded up to w = N to 16
//   top - 16              16 zero bytes
//   top = base + G        A1; G the granted size
u32 os9_create_process(u32 module, u32 pid, u32 params, u32 param_size, u32* extra, u32 path_count) {
    const u32 exec = mem_read32(module + MODULE_EXEC_OFFSET);
    const u32 data_size = mem_read32(module + MODULE_DATA_SIZE);
    const u32 stack_size = mem_read32(module + MODULE_STACK_SIZE);
    const u64 rounded_params = (u64(param_size) + 15) & ~u64(15);

    // Summed in 64 bits: sizes near 4 GB must not wrap to a small block.
    const u64 want = u64(*extra) + data_size + rounded_params + stack_size + PROCESS_SPARE_STACK;
    u32 granted = 0;
    const u32 base = want <= UINT32_MAX ? os9_mem_alloc(static_cast<u32>(want), &granted) : 0;
    if (!base) log_fatal("out of memory creating process");
    *extra = granted;

    os9_copy_initialised_data(module, base);
    const u32 reloc = mem_read32(module + MODULE_RELOC_OFFSET);
    if (reloc != 0) os9_relocate_data(module, base, module + reloc);

    const s64 time = g_cpu.time;
    const s64 deadline = g_cpu.deadline;
    g_cpu = GuestCpu{};
    g_cpu.time = time;
    g_cpu.deadline = deadline;
    const u32 top = base + granted;
    const u32 sp = top - static_cast<u32>(rounded_params) - 16;
    g_cpu.d[0] = pid;
    g_cpu.d[2] = PROCESS_PRIORITY;
    g_cpu.d[3] = path_count;
    g_cpu.d[5] = param_size;
    g_cpu.d[6] = granted;
    g_cpu.a[1] = top;
    g_cpu.a[3] = module;
    g_cpu.a[5] = sp;
    g_cpu.a[7] = sp;
    g_cpu.a[6] = base + STATIC_BIAS;
    g_cpu.pc = module + exec;

    for (u32 i = 0; i < param_size; i++) mem_write8(sp + i, mem_read8(params + i));
    return base;
}

Os9Process* os9_process_by_pid(u32 pid) {
    for (Os9Process& p : g_kernel.processes)
        if (p.in_use && p.pid == pid) return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Ending the program
// ---------------------------------------------------------------------------

static void exit_host(int status) { std::exit(status); }

Os9ProgramExit g_os9_program_exit = exit_host;

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

// F$Fork (A0 module name, D1 extra memory, A1 parameters, D2 parameter size,
// D3.w path count) -> D0 child pid, A0 past the name.
u32 os9_f_fork(u16, u32 return_pc) {
    char name[MODULE_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    u16 error = 0;
    ModuleDirEntry* m = os9_module_for_run(name, &error);
    if (!m) {
        if (error == E_MNF) log_print(LOG_NORMAL, "F$Fork '%s': module not found", name);
        os9_fail(error);
        return return_pc;
    }
    const u32 module = m->address;
    if (!cpu_in_translated_range(module + mem_read32(module + MODULE_EXEC_OFFSET)))
        log_print(LOG_NORMAL, "F$Fork '%s': module at %06x is not recompiled, it will be interpreted", name, module);

    Os9Process* slot = os9_first_free(g_kernel.processes);
    if (!slot) {
        os9_fail(E_PRCFUL);
        return return_pc;
    }
    const u32 pid = g_kernel.next_pid++;
    const u32 parent = os9_current_pid();

    const GuestCpu caller = g_cpu;
    u32 extra = caller.d[1];
    os9_create_process(module, pid, caller.a[1], caller.d[2], &extra, caller.d[3] & 0xFFFF);
    std::memset(slot, 0, sizeof *slot);
    slot->in_use = 1;
    slot->pid = pid;
    slot->parent = parent;
    slot->regs = g_cpu;
    g_cpu = caller;

    log_print(LOG_NORMAL, "F$Fork '%s' -> pid %d (parent %d)", name, static_cast<int>(pid), static_cast<int>(parent));
    g_cpu.d[0] = pid;
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    os9_ok();
    return return_pc;
}

// F$Wait: blocks until a child has exited (D0 its pid, D1 its status).
u32 os9_f_wait(u16, u32 return_pc) {
    const u32 me = os9_current_pid();
    bool has_child = false;
    for (const Os9Process& p : g_kernel.processes)
        if (p.in_use && p.parent == me) has_child = true;
    if (!has_child) {
        os9_fail(E_NOCHLD);
        return return_pc;
    }
    return os9_block(WAIT_CHILD, return_pc);
}

u32 os9_f_chain(u16, u32) { log_fatal("F$Chain not supported"); }

// F$Exit (D1.w status). Process 1 ends the program; any other process ends
// alone, keeping its slot until its parent collects it.
u32 os9_f_exit(u16, u32 return_pc) {
    const u32 status = g_cpu.d[1] & 0xFFFF;
    Os9Process* p = os9_current_process();
    if (!p || p->pid == 1) {
        log_print(LOG_ERROR, "F$Exit(%u) at %06x (%s)", g_cpu.d[1], return_pc - 4, cpu_guest_name_of(return_pc));
        g_os9_program_exit(static_cast<int>(status));
        if (p) {
            p->exited = 1;
            p->exit_status = status;
        }
        return os9_block(WAIT_EXITED, return_pc);
    }
    p->exit_status = status;
    p->exited = 1;
    log_print(LOG_NORMAL, "process %d exited (%u)", static_cast<int>(p->pid), status);
    for (Os9Process& q : g_kernel.processes)
        if (q.in_use && q.parent == p->pid) q.parent = 1;
    return os9_block(WAIT_EXITED, return_pc);
}

// F$Sleep (D0 ticks of 100 Hz; 0 = until a signal) -> D0 = 0.
u32 os9_f_sleep(u16, u32 return_pc) {
    Os9Process* p = os9_current_process();
    if (!p) return os9_block(WAIT_SLEEP, return_pc);
    p->signal_mask = 0;
    const u32 ticks = g_cpu.d[0];
    if (ticks == 0) {
        p->wake_time = INT64_MAX;
    } else {
        const s64 span = s64(ticks) * TICK_COUNTS;
        p->wake_time = g_cpu.time > INT64_MAX - span ? INT64_MAX : g_cpu.time + span;
    }
    p->wake_pending = 0;
    if (p->queued_count > 0 && p->signal_handler != 0) {
        g_cpu.d[0] = 0;
        return os9_signal_check(return_pc);
    }
    return os9_block(WAIT_SLEEP, return_pc);
}
