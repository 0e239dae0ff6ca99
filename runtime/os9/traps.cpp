// User traps: F$TLink connects a handler module to TRAP #1-#15, and the trap
// entry passes a guest TRAP to the linked handler.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/syscall.h"

// The vector offset a handler finds in its frame: 0x80 + 4 x trap number.
constexpr u32 TRAP_VECTOR_BASE = 0x80;
// Bytes added to a handler module's data size for its data area.
constexpr u32 TRAP_DATA_SPARE = 16;

// F$TLink (D0.w trap number, A0 module name or 0) -> A1 entry, A2 module,
// A0 past the name.
u32 os9_f_tlink(u16, u32 return_pc) {
    const u32 trap = g_cpu.d[0] & 0xFFFF;
    if (trap < 1 || trap >= TRAP_MAX) {
        os9_fail(E_ITRAP);
        return return_pc;
    }
    TrapHandler& t = g_kernel.trap_table.traps[trap];
    if (g_cpu.a[0] == 0) {
        t.entry = 0;  // unlinked; module and A6 stay recorded
        os9_ok();
        return return_pc;
    }

    char name[MODULE_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    u16 error = 0;
    ModuleDirEntry* m = os9_module_for_run(name, &error);
    if (!m) {
        if (error == E_MNF)
            log_print(LOG_NORMAL, "F$TLink trap %d '%s': module not found", static_cast<int>(trap), name);
        os9_fail(error);
        return return_pc;
    }

    const u32 module = m->address;
    if (t.entry == 0 || t.module != module) {
        const u64 want = u64(mem_read32(module + MODULE_DATA_SIZE)) + TRAP_DATA_SPARE;
        const u32 data = want <= 0xFFFFFFFFu ? os9_mem_alloc(static_cast<u32>(want), nullptr) : 0;
        if (!data) {
            log_print(LOG_NORMAL, "F$TLink trap %d '%s': no memory for a data area of %llx bytes",
                      static_cast<int>(trap), name, static_cast<unsigned long long>(want));
            os9_fail(E_MEMFUL);
            return return_pc;
        }
        os9_copy_initialised_data(module, data);
        const u32 reloc = mem_read32(module + MODULE_RELOC_OFFSET);
        if (reloc != 0) os9_relocate_data(module, data, module + reloc);
        t.module = module;
        t.entry = module + mem_read32(module + MODULE_EXEC_OFFSET);
        t.a6 = data + STATIC_BIAS;
        log_print(LOG_NORMAL, "F$TLink trap %d '%s' -> module %06x entry %06x static %06x", static_cast<int>(trap),
                  name, module, t.entry, data);
    }
    g_cpu.a[1] = t.entry;
    g_cpu.a[2] = t.module;
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    os9_ok();
    return return_pc;
}

// Once-only log flags of traps without a handler, by trap number. They
// belong to the run, not to the kernel state: never saved, never reset.
static u8 s_trap_logged[TRAP_MAX];

// TRAP #n with its function code. The handler is entered with this frame
// (A7 lowered before each big-endian store):
//   A7 + 0  u32 caller's A6
//   A7 + 4  u16 function code
//   A7 + 6  u16 vector offset 0x80 + 4n
//   A7 + 8  u32 return address
// and A6 = its data area + 0x8000; returning to the caller is its own affair.
u32 os9_trap_handler(int trap, u16 code, u32 return_pc) {
    const int n = trap & 15;
    const TrapHandler& t = g_kernel.trap_table.traps[n];
    if (t.entry == 0) {
        if (!s_trap_logged[n]) {
            s_trap_logged[n] = 1;
            log_print(LOG_NORMAL, "trap #%d func %x at %06x (%s): no trap handler linked, returning E$ITrap", n,
                      code, return_pc - 4, cpu_guest_name_of(return_pc));
        }
        os9_fail(E_ITRAP);
        return return_pc;
    }
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], return_pc);
    g_cpu.a[7] -= 2;
    mem_write16(g_cpu.a[7], TRAP_VECTOR_BASE + 4 * static_cast<u32>(n));
    g_cpu.a[7] -= 2;
    mem_write16(g_cpu.a[7], code);
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], g_cpu.a[6]);
    g_cpu.a[6] = t.a6;
    return t.entry;
}
