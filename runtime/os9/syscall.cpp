// The system-call entry: call trace, dispatch through the call table, the
// register convention, name copying and the calls whose whole body is trivial.
#include "runtime/os9/syscall.h"

#include <cstdio>
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/signals.h"

// ---------------------------------------------------------------------------
// The call table
// ---------------------------------------------------------------------------

constexpr Os9CallRow OS9_CALL_TABLE[] = {
    // code  name          handler
    {0x00, "F$Link",    os9_f_link},
    {0x01, "F$Load",    os9_f_load},
    {0x02, "F$UnLink",  os9_f_unlink},
    {0x03, "F$Fork",    os9_f_fork},
    {0x04, "F$Wait",    os9_f_wait},
    {0x05, "F$Chain",   os9_f_chain},
    {0x06, "F$Exit",    os9_f_exit},
    {0x07, "F$Mem",     os9_f_mem},
    {0x08, "F$Send",    os9_f_send},
    {0x09, "F$Icpt",    os9_f_icpt},
    {0x0A, "F$Sleep",   os9_f_sleep},
    {0x0C, "F$ID",      os9_f_id},
    {0x0D, "F$SPrior",  os9_f_sprior},
    {0x15, "F$Time",    os9_f_time},
    {0x1D, "F$UnLoad",  os9_f_unload},
    {0x1E, "F$RTE",     os9_f_rte},
    {0x21, "F$TLink",   os9_f_tlink},
    {0x27, "F$SetSys",  os9_f_setsys},
    {0x28, "F$SRqMem",  os9_f_srqmem},
    {0x29, "F$SRtMem",  os9_f_srtmem},
    {0x53, "F$Event",   os9_event},
    {0x56, "F$Alarm",   os9_f_alarm},
    {0x57, "F$SigMask", os9_f_sigmask},
    {0x5C, "F$SRqCMem", os9_f_srqcmem},
    {0x82, "I$Dup",     os9_i_dup},
    {0x83, "I$Create",  os9_i_create},
    {0x84, "I$Open",    os9_i_open},
    {0x86, "I$ChgDir",  os9_i_chgdir},
    {0x87, "I$Delete",  os9_i_delete},
    {0x88, "I$Seek",    os9_i_seek},
    {0x89, "I$Read",    os9_i_read},
    {0x8A, "I$Write",   os9_i_write},
    {0x8B, "I$ReadLn",  os9_i_readln},
    {0x8C, "I$WritLn",  os9_i_writln},
    {0x8D, "I$GetStt",  os9_i_getstt},
    {0x8E, "I$SetStt",  os9_i_setstt},
    {0x8F, "I$Close",   os9_i_close},
};
const u32 OS9_CALL_TABLE_ROWS = sizeof OS9_CALL_TABLE / sizeof OS9_CALL_TABLE[0];

struct Os9CallSlots {
    Os9CallHandler handlers[OS9_CALL_SLOTS];  // by function code
};

// Expands the rows into one slot per code; a code outside the slots or bound
// twice stops the build.
static constexpr Os9CallSlots build_call_slots() {
    Os9CallSlots slots{};
    bool bound[OS9_CALL_SLOTS] = {};
    for (const Os9CallRow& row : OS9_CALL_TABLE) {
        if (row.code >= OS9_CALL_SLOTS || bound[row.code])
            throw "system-call table: code out of range or bound twice";
        bound[row.code] = true;
        slots.handlers[row.code] = row.handler;
    }
    for (u32 code = 0; code < OS9_CALL_SLOTS; code++)
        if (!bound[code]) slots.handlers[code] = os9_unimplemented;
    return slots;
}
static constexpr Os9CallSlots CALL_SLOTS = build_call_slots();

Os9CallHandler os9_call_handler(u16 code) {
    return code < OS9_CALL_SLOTS ? CALL_SLOTS.handlers[code] : os9_unimplemented;
}

// ---------------------------------------------------------------------------
// Register convention
// ---------------------------------------------------------------------------

void os9_ok() { g_cpu.c = 0; }

void os9_fail(u16 error) {
    g_cpu.c = 1;
    g_cpu.d[1] = (g_cpu.d[1] & 0xFFFF0000u) | error;
}

u32 os9_skip_name(u32 address) {
    // Bounded by one pass over guest memory, so memory without any byte of
    // 0x20 or less cannot hold the host.
    for (u32 i = 0; i < GUEST_RAM_SIZE && mem_read8(address) > 0x20; i++) address++;
    return address;
}

void os9_copy_name(u32 guest_address, char* buf, int len) {
    int n = 0;
    for (; n < len - 1; n++) {
        u8 b = mem_read8(guest_address + static_cast<u32>(n));
        if (b == 0 || b == 0x0A || b == 0x0D || b == 0x20) break;
        buf[n] = static_cast<char>(b);
    }
    if (len > 0) buf[n] = '\0';
}

u32 os9_signal_check(u32 return_pc) {
    os9_ok();
    // The delivery saves the interrupted address from the program counter.
    const u32 pc = g_cpu.pc;
    g_cpu.pc = return_pc;
    if (os9_deliver_signal()) return g_cpu.pc;
    g_cpu.pc = pc;
    return return_pc;
}

// The once-only flags of unknown codes, by the low byte of the code. They
// belong to the run, not to the kernel state: never saved, never reset.
static u8 s_unimplemented_logged[256];

u32 os9_unimplemented(u16 code, u32 return_pc) {
    u8& logged = s_unimplemented_logged[code & 0xFF];
    if (!logged) {
        logged = 1;
        log_print(LOG_NORMAL, "unimplemented OS-9 call $%02x at %06x (%s): returning E$UnkSvc", code,
                  return_pc - 4, cpu_guest_name_of(return_pc));
    }
    os9_fail(E_UNKSVC);
    return return_pc;
}

// ---------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------

// A return address into translated code: even and inside the entry map.
static bool looks_like_caller(u32 value) { return (value & 1) == 0 && cpu_in_translated_range(value); }

static void trace_call(u16 code, u32 return_pc) {
    const u32 sp = g_cpu.a[7];
    u32 caller = 0;
    for (u32 k = 0; k < 24; k++) {
        u32 value = mem_read32(sp + 2 * k);
        if (looks_like_caller(value)) {
            caller = value;
            break;
        }
    }
    log_print(LOG_TRACE, "os9 %02x d0=%08x d1=%08x d2=%08x a0=%06x from %06x caller %06x (%s)", code,
              g_cpu.d[0], g_cpu.d[1], g_cpu.d[2], g_cpu.a[0], return_pc, caller, cpu_guest_name_of(caller));
    if (g_log_level < LOG_TRACE_DETAIL) return;
    char text[64 * 7 + 1];
    size_t used = 0;
    text[0] = '\0';
    for (u32 j = 0; j < 64; j++) {
        u32 value = mem_read32(sp + 2 * j);
        if (!looks_like_caller(value)) continue;
        int n = std::snprintf(text + used, sizeof text - used, " %06x", value);
        if (n > 0) used += static_cast<size_t>(n);
    }
    log_print(LOG_TRACE, "   bt:%s", text);
}

u32 os9_syscall(u16 code, u32 return_pc) {
    if (g_log_level >= LOG_TRACE) trace_call(code, return_pc);
    return os9_call_handler(code)(code, return_pc);
}

// ---------------------------------------------------------------------------
// The trivial calls
// ---------------------------------------------------------------------------

// Link counts never fall and modules are never removed.
u32 os9_f_unlink(u16, u32 return_pc) {
    os9_ok();
    return return_pc;
}

u32 os9_f_unload(u16, u32 return_pc) {
    os9_ok();
    return return_pc;
}

// Priorities play no part in scheduling.
u32 os9_f_sprior(u16, u32 return_pc) {
    os9_ok();
    return return_pc;
}

// The data area never grows: whatever was asked, nothing is granted.
u32 os9_f_mem(u16, u32 return_pc) {
    g_cpu.d[0] = 0;
    g_cpu.a[1] = 0;
    os9_ok();
    return return_pc;
}

u32 os9_f_id(u16, u32 return_pc) {
    g_cpu.d[0] = os9_current_pid();
    g_cpu.d[1] = 0;
    os9_ok();
    return return_pc;
}
