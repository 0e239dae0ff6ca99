// Driver extensions: install, the entry calls, nested runs, the A-line
// hooks, the system alarms, guest routines for the host and the snapshot.
#include "runtime/os9/ext.h"

#include <cstring>

#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/video.h"
#include "runtime/os9/errors.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/syscall.h"
#include "runtime/os9/timer.h"

ExtState g_ext;

// ---------------------------------------------------------------------------
// The low-memory frame (see ext.h)
// ---------------------------------------------------------------------------

constexpr u32 STUB_END_OF_CALL = 0x2000;  // every nested run's return address
constexpr u32 STUB_SETSTAT = 0x2004;
constexpr u32 STUB_GETSTAT = 0x2008;
constexpr u32 SYSTEM_GLOBALS = 0x2100;    // A6
constexpr u32 PROCESS_DESC = 0x2300;      // A4, and A6 + 0x4C points here
constexpr u32 SYSTEM_PROCESS = 0x2400;    // A6 + 0x50 points here
constexpr u32 DRIVER_STATIC = 0x2500;     // A2
constexpr u32 CALLER_IMAGE = 0x2600;      // A5
constexpr u32 PATH_AREAS = 0x2800;        // A1 = PATH_AREAS + PATH_AREA_SIZE x path
constexpr u32 PATH_AREA_SIZE = 64;
constexpr u32 ENTRY_STACK = 0x8000;       // A7 of the extension's entries
constexpr u32 ROUTINE_STACK = 0xA000;     // A7 of alarm routines and host calls

constexpr u32 GLOBALS_CURRENT_PROCESS = 0x4C;  // offsets in the system globals
constexpr u32 GLOBALS_SYSTEM_PROCESS = 0x50;
constexpr u32 STATIC_SETSTAT = 0x46;           // offsets in the driver static storage
constexpr u32 STATIC_GETSTAT = 0x4A;

constexpr u16 OP_RTS = 0x4E75;
constexpr u16 OP_ALINE = 0xA000;

// Caller image and alarm register block offsets.
constexpr u32 IMAGE_D = 0x00;
constexpr u32 IMAGE_A = 0x20;
constexpr u32 IMAGE_SR = 0x40;
constexpr u32 IMAGE_PC = 0x42;
constexpr u32 BLOCK_SR = 64;
constexpr u32 BLOCK_ROUTINE = 66;

// The module header's execution offset; an extension's entry table lies
// there: four big-endian u16 offsets, counted from the table itself, of the
// init, SetStat, GetStat and terminate routines.
constexpr u32 MODULE_EXEC_FIELD = 0x30;

constexpr u16 EXT_CODE_FIRST = 0x4200;  // status functions an extension serves
constexpr u16 EXT_CODE_LAST = 0x4213;

constexpr u32 EXT_NAME_MAX = 63;  // name bytes ext_install takes

// F$Alarm inside an extension call (D1.w function, D0 id, D2 time, A0 block).
constexpr u32 ALARM_DELETE = 0;
constexpr u32 ALARM_FINE = 0x80000000;  // D2 bit 31: the time counts 1/256 seconds

void ext_init() {
    std::memset(&g_ext, 0, sizeof g_ext);
    g_ext.next_alarm_id = EXT_FIRST_ALARM_ID;
    g_timer_hooks.ext_next_alarm_time = ext_next_alarm_time;
    g_timer_hooks.ext_fire_alarms = ext_fire_alarms;
}

void ext_write_stubs() {
    const u32 stubs[] = {STUB_END_OF_CALL, STUB_SETSTAT, STUB_GETSTAT};
    for (u32 i = 0; i < 3; i++) {
        mem_write16(stubs[i], OP_ALINE | i);
        mem_write16(stubs[i] + 2, OP_RTS);
    }
    mem_write32(SYSTEM_GLOBALS + GLOBALS_CURRENT_PROCESS, PROCESS_DESC);
    mem_write32(SYSTEM_GLOBALS + GLOBALS_SYSTEM_PROCESS, SYSTEM_PROCESS);
    mem_write32(DRIVER_STATIC + STATIC_SETSTAT, STUB_SETSTAT);
    mem_write32(DRIVER_STATIC + STATIC_GETSTAT, STUB_GETSTAT);
}

void ext_write_caller_image() {
    for (u32 i = 0; i < 8; i++) {
        mem_write32(CALLER_IMAGE + IMAGE_D + 4 * i, g_cpu.d[i]);
        mem_write32(CALLER_IMAGE + IMAGE_A + 4 * i, g_cpu.a[i]);
    }
    mem_write16(CALLER_IMAGE + IMAGE_SR, cpu_get_sr());
    mem_write32(CALLER_IMAGE + IMAGE_PC, g_cpu.pc);
}

// The registers every extension entry starts with.
static void set_entry_registers(int path) {
    g_cpu.a[1] = PATH_AREAS + PATH_AREA_SIZE * static_cast<u32>(path);
    g_cpu.a[2] = DRIVER_STATIC;
    g_cpu.a[4] = PROCESS_DESC;
    g_cpu.a[5] = CALLER_IMAGE;
    g_cpu.a[6] = SYSTEM_GLOBALS;
    g_cpu.a[7] = ENTRY_STACK;
}

// An extension routine's answer: D1.w when it returned with C set.
static int routine_result() { return g_cpu.c ? static_cast<int>(g_cpu.d[1] & 0xFFFF) : 0; }

// Puts a saved register file back but keeps the time the guest code used.
static void restore_keeping_time(const GuestCpu& saved) {
    const s64 time = g_cpu.time;
    g_cpu = saved;
    g_cpu.time = time;
}

// ---------------------------------------------------------------------------
// Nested runs and the A-line hooks
// ---------------------------------------------------------------------------

bool ext_in_call() { return g_ext.depth > 0; }

// A nested run: its own run loop, with a deadline EXT_RUN_LIMIT counts on.
// No slice may end inside before that (the timer service must not run in
// the middle of a kernel call); reaching it ends the run as
// ext_nested_slice_end decides.
static int nested_run(u32 entry, bool for_host) {
    if (g_ext.depth >= EXT_NESTING_MAX) log_fatal("extension call nesting too deep");
    int stop = 0;
    g_ext.runs[g_ext.depth++] = ExtRun{&stop, entry, g_cpu.time + EXT_RUN_LIMIT, for_host};
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], STUB_END_OF_CALL);
    g_cpu.pc = entry;
    const s64 deadline = g_cpu.deadline;
    g_cpu.deadline = g_ext.runs[g_ext.depth - 1].limit;
    cpu_run_loop(&stop);
    g_ext.runs[--g_ext.depth] = ExtRun{};
    g_cpu.deadline = deadline;
    return stop;
}

int ext_nested_run(u32 entry) { return nested_run(entry, false); }

void ext_nested_slice_end() {
    if (g_ext.depth <= 0) return;
    ExtRun& run = g_ext.runs[g_ext.depth - 1];
    if (g_cpu.time < run.limit) return;
    if (!run.for_host)
        log_fatal("driver extension routine %06x did not return within %lld counts", run.entry,
                  static_cast<long long>(EXT_RUN_LIMIT));
    *run.stop = EXT_RUN_ABANDONED;
}

// The real driver behind the stubs: the pointer driver serves SS_PT, the
// video driver every other code.
static u32 call_driver(int hook, u16 code) {
    const bool set = hook == EXT_HOOK_SETSTAT;
    if (code == SS_PT) return set ? video_ptr_setstat(code) : video_ptr_getstat(code);
    return set ? video_setstat(code) : video_getstat(code);
}

u32 ext_aline_hook(int hook, u32 next) {
    switch (hook) {
    case EXT_HOOK_END_OF_CALL:
        if (g_ext.depth > 0) *g_ext.runs[g_ext.depth - 1].stop = EXT_RUN_RETURNED;
        return PC_EXT_DONE;
    case EXT_HOOK_SETSTAT:
    case EXT_HOOK_GETSTAT: {
        const u16 code = static_cast<u16>(g_cpu.d[1]);
        const u32 result = call_driver(hook, code);
        if (g_log_level >= LOG_TRACE)
            log_print(LOG_TRACE, "ext -> driver %s %x fn %x: %x", hook == EXT_HOOK_SETSTAT ? "SetStat" : "GetStat",
                      code, g_cpu.d[2] & 0xFFFF, result);
        if (result) {
            g_cpu.d[1] = (g_cpu.d[1] & 0xFFFF0000) | (result & 0xFFFF);
            g_cpu.c = 1;
        } else {
            g_cpu.c = 0;
        }
        return next;
    }
    default:
        log_fatal("unknown native hook %d", hook);
    }
}

// ---------------------------------------------------------------------------
// Install and the entry calls
// ---------------------------------------------------------------------------

int ext_install(u32 name_address, int path) {
    char name[EXT_NAME_MAX + 1];
    u32 length = 0;
    while (length < EXT_NAME_MAX) {
        const u8 byte = mem_read8(name_address + length);
        if (byte <= 0x20) break;
        name[length++] = static_cast<char>(byte);
    }
    name[length] = 0;

    const u32 module = os9_module_entry(name);
    if (!module) {
        log_print(LOG_NORMAL, "driver extension '%s' not loaded", name);
        return E_MNF;
    }
    if (module == g_ext.module) return 0;
    ext_write_stubs();
    g_ext.module = module;
    const u32 exec = (module + mem_read32(module + MODULE_EXEC_FIELD)) & GUEST_ADDR_MASK;
    g_ext.init = (exec + mem_read16(exec)) & GUEST_ADDR_MASK;
    g_ext.setstat = (exec + mem_read16(exec + 2)) & GUEST_ADDR_MASK;
    g_ext.getstat = (exec + mem_read16(exec + 4)) & GUEST_ADDR_MASK;
    g_ext.terminate = (exec + mem_read16(exec + 6)) & GUEST_ADDR_MASK;
    log_print(LOG_NORMAL, "driver extension '%s' at %06x: init %06x setstat %06x getstat %06x term %06x", name,
              module, g_ext.init, g_ext.setstat, g_ext.getstat, g_ext.terminate);

    // D0 keeps the caller's value: the path of the I$SetStt.
    const GuestCpu saved = g_cpu;
    ext_write_caller_image();
    set_entry_registers(path);
    ext_nested_run(g_ext.init);
    const int result = routine_result();
    restore_keeping_time(saved);
    if (result) {
        log_print(LOG_NORMAL, "driver extension init failed: %x", static_cast<unsigned>(result));
        return result;
    }
    return 0;
}

bool ext_handles_code(u16 code) { return g_ext.module != 0 && code >= EXT_CODE_FIRST && code <= EXT_CODE_LAST; }

int ext_call_entry(int path, int which) {
    ext_write_stubs();
    ext_write_caller_image();
    const GuestCpu saved = g_cpu;
    g_cpu.d[0] = static_cast<u32>(path);
    set_entry_registers(path);
    const bool set = which == EXT_SETSTAT;
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "ext %s %x fn %x d3=%08x a0=%06x", set ? "SetStat" : "GetStat", g_cpu.d[1] & 0xFFFF,
                  mem_read16(CALLER_IMAGE + IMAGE_D + 8 + 2), mem_read32(CALLER_IMAGE + IMAGE_D + 12),
                  mem_read32(CALLER_IMAGE + IMAGE_A));
    ext_nested_run(set ? g_ext.setstat : g_ext.getstat);
    const int result = routine_result();
    restore_keeping_time(saved);
    // The extension answers through the caller's image; A7, PC and the flags
    // stay the caller's.
    for (u32 i = 0; i < 8; i++) g_cpu.d[i] = mem_read32(CALLER_IMAGE + IMAGE_D + 4 * i);
    for (u32 i = 0; i < 7; i++) g_cpu.a[i] = mem_read32(CALLER_IMAGE + IMAGE_A + 4 * i);
    return result;
}

// ---------------------------------------------------------------------------
// System alarms
// ---------------------------------------------------------------------------

// The period of a system alarm for F$Alarm's D2: one video field for 0, else
// OS-9 ticks, or 1/256 seconds with bit 31 set. A period of 0 (D2 =
// 0x80000000) would have the timer service fire the alarm for ever without
// moving it on: it counts as one.
static s64 alarm_period(u32 d2) {
    if (d2 == 0) return FIELD_COUNTS;
    const s64 amount = d2 & ~ALARM_FINE;
    const s64 period = amount * ((d2 & ALARM_FINE) ? FINE_ALARM_COUNTS : TICK_COUNTS);
    return period > 0 ? period : 1;
}

u32 ext_sys_alarm(u32 return_pc) {
    const u32 function = g_cpu.d[1] & 0xFFFF;
    if (function == ALARM_DELETE) {
        for (ExtAlarm& alarm : g_ext.alarms)
            if (alarm.in_use && (g_cpu.d[0] == 0 || g_cpu.d[0] == alarm.id)) alarm = ExtAlarm{};
        g_cpu.c = 0;
        return return_pc;
    }
    ExtAlarm* alarm = nullptr;
    for (ExtAlarm& a : g_ext.alarms)
        if (!a.in_use) {
            alarm = &a;
            break;
        }
    if (!alarm) {
        g_cpu.d[1] = E_MEMFUL;
        g_cpu.c = 1;
        return return_pc;
    }
    *alarm = ExtAlarm{};
    alarm->in_use = 1;
    alarm->id = g_ext.next_alarm_id++;
    alarm->block = g_cpu.a[0] & GUEST_ADDR_MASK;
    alarm->period = alarm_period(g_cpu.d[2]);
    alarm->due = g_cpu.time + alarm->period;
    log_print(LOG_NORMAL, "system alarm %x: fn %u, routine %06x every %lld cycles", alarm->id, function,
              mem_read32(alarm->block + BLOCK_ROUTINE), static_cast<long long>(alarm->period));
    g_cpu.d[0] = alarm->id;
    g_cpu.c = 0;
    return return_pc;
}

s64 ext_next_alarm_time() {
    s64 next = TIME_NEVER;
    for (const ExtAlarm& alarm : g_ext.alarms)
        if (alarm.in_use && alarm.due < next) next = alarm.due;
    return next;
}

void ext_fire_alarms() {
    ext_write_stubs();
    const GuestCpu saved = g_cpu;
    // By index: a routine may delete and create alarms, its own included.
    for (ExtAlarm& alarm : g_ext.alarms) {
        if (!alarm.in_use || g_cpu.time < alarm.due) continue;
        // An alarm that fell behind by more than a period runs once and is
        // next due one period from now.
        alarm.due += alarm.period;
        if (alarm.due <= g_cpu.time) alarm.due = g_cpu.time + alarm.period;
        const u32 block = alarm.block;
        for (u32 i = 0; i < 8; i++) g_cpu.d[i] = mem_read32(block + 4 * i);
        for (u32 i = 0; i < 7; i++) g_cpu.a[i] = mem_read32(block + 32 + 4 * i);
        g_cpu.a[7] = ROUTINE_STACK;
        cpu_set_ccr(mem_read16(block + BLOCK_SR));
        ext_nested_run(mem_read32(block + BLOCK_ROUTINE));
        restore_keeping_time(saved);
    }
}

// ---------------------------------------------------------------------------
// Guest routines for the host
// ---------------------------------------------------------------------------

int ext_call_guest_routine(u32 routine, const u32 d[8], const u32 a[7]) {
    ext_write_stubs();
    const GuestCpu saved = g_cpu;
    for (u32 i = 0; i < 8; i++) g_cpu.d[i] = d[i];
    for (u32 i = 0; i < 7; i++) g_cpu.a[i] = a[i];
    g_cpu.a[7] = ROUTINE_STACK;
    const int result = nested_run(routine, true);
    g_cpu = saved;
    return result;
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// The saved part of ExtState, as loaded and checked before it takes effect.
struct ExtSection {
    u32 module;
    u32 entries[4];  // init, SetStat, GetStat, terminate
    ExtAlarm alarms[EXT_ALARM_MAX];
    u32 next_alarm_id;
};

static ExtSection s_loaded;

static void section_io(SerialStream* s, ExtSection& x) {
    state_io(s, x.module);
    state_io(s, x.entries);
    for (ExtAlarm& a : x.alarms) {
        state_io(s, a.in_use);
        state_io(s, a.id);
        state_io(s, a.block);
        state_io(s, a.reserved);
        state_io(s, a.period);
        state_io(s, a.due);
    }
    state_io(s, x.next_alarm_id);
}

// Why a loaded section cannot be taken, or null. The due times are related
// to the loaded time counter as the kernel's alarms are, so the timer
// service never meets a time that overflows.
static const char* check_section(const ExtSection& x, s64 time) {
    if (x.module >= GUEST_RAM_SIZE) return "module address";
    for (u32 entry : x.entries)
        if (entry >= GUEST_RAM_SIZE || (x.module == 0 && entry != 0)) return "entry address";
    if (x.next_alarm_id < EXT_FIRST_ALARM_ID) return "next alarm id";
    for (const ExtAlarm& a : x.alarms) {
        if (a.in_use > 1) return "alarm slot";
        if (!a.in_use) {
            if ((a.id | a.block | a.reserved) != 0 || a.period != 0 || a.due != 0) return "alarm slot";
            continue;
        }
        if (a.id < EXT_FIRST_ALARM_ID || a.id >= x.next_alarm_id) return "alarm id";
        for (const ExtAlarm& b : x.alarms)
            if (&b != &a && b.in_use && b.id == a.id) return "alarm id";
        if (a.block >= GUEST_RAM_SIZE || a.reserved != 0) return "alarm block";
        if (a.period <= 0 || a.period > ALARM_TIME_MAX) return "alarm period";
        if (a.due < time - TIME_LOAD_WINDOW || a.due > time + ALARM_TIME_MAX) return "alarm time";
    }
    return nullptr;
}

static void commit_section() {
    g_ext.module = s_loaded.module;
    g_ext.init = s_loaded.entries[0];
    g_ext.setstat = s_loaded.entries[1];
    g_ext.getstat = s_loaded.entries[2];
    g_ext.terminate = s_loaded.entries[3];
    std::memcpy(g_ext.alarms, s_loaded.alarms, sizeof g_ext.alarms);
    g_ext.next_alarm_id = s_loaded.next_alarm_id;
}

void ext_serialize(SerialStream* s) {
    if (!state_is_loading(s)) {
        ExtSection live{g_ext.module, {g_ext.init, g_ext.setstat, g_ext.getstat, g_ext.terminate}, {}, 0};
        std::memcpy(live.alarms, g_ext.alarms, sizeof live.alarms);
        live.next_alarm_id = g_ext.next_alarm_id;
        section_io(s, live);
        return;
    }
    section_io(s, s_loaded);
    if (s->error) return;
    if (const char* fault = check_section(s_loaded, cpu_loaded_time())) {
        log_print(LOG_NORMAL, "driver-extension state refused: bad %s", fault);
        s->error = 1;
        return;
    }
    state_stream_commit(s, commit_section);
}
