// The kernel block: start-up, the snapshot section and the check of a loaded
// block, and the current process.
#include "runtime/os9/kernel.h"

#include <cstring>

#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

KernelBlock g_kernel;

// ---------------------------------------------------------------------------
// Current process
// ---------------------------------------------------------------------------

Os9Process* os9_current_process() {
    if (!g_kernel.current_set || g_kernel.current_slot >= PROCESS_MAX) return nullptr;
    Os9Process& p = g_kernel.processes[g_kernel.current_slot];
    return p.in_use ? &p : nullptr;
}

u32 os9_current_pid() {
    const Os9Process* p = os9_current_process();
    return p ? p->pid : 1;
}

u32 os9_main_static() { return g_kernel.main_data ? g_kernel.main_data + 0x8000 : 0; }

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void os9_init() {
    KernelBlock& k = g_kernel;
    // Every table, counter, the timer schedule and the padding start at 0.
    std::memset(&k, 0, sizeof k);

    k.next_pid = FIRST_CHILD_PID;
    k.line_event_id = 0;
    k.main_data = 0;
    k.next_alarm_id = FIRST_ALARM_ID;
    k.next_event_id = FIRST_EVENT_ID;
    k.heap.entries[0] = {HEAP_START, GUEST_HEAP_SIZE};
    k.heap.count = 1;
    k.heap.top = HEAP_START;

    os9_create_csd();

    Os9Event& line = k.events[0];
    line.in_use = 1;
    line.link_count = 1;
    std::strcpy(line.name, "line_event");
    line.value = 0;
    line.wait_increment = -1;
    line.signal_increment = 1;
    line.id = k.next_event_id++;
    k.line_event_id = line.id;

    // Process 1: the live GuestCpu is its register set; the main module's
    // start fills it.
    Os9Process& first = k.processes[0];
    first.in_use = 1;
    first.pid = 1;
    first.parent = 0;
    k.current_slot = 0;
    k.current_set = 1;

    for (u32 i = 0; i < 3; i++) k.paths[i].type = PATH_CONSOLE;

    // No driver extension, no system alarms.
    ext_init();
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

static bool has_nul(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

const char* os9_check_block(const KernelBlock& k, s64 time, s64 deadline) {
    // Heap: a sorted list of disjoint, 16-aligned blocks inside the heap.
    if (k.heap.count > HEAP_FREE_MAX) return "free-list count";
    if (k.heap.top > HEAP_END) return "heap top";
    u64 previous_end = HEAP_START;
    for (u32 i = 0; i < k.heap.count; i++) {
        const HeapFreeEntry& e = k.heap.entries[i];
        u64 end = u64(e.start) + e.size;
        if (e.size == 0 || (e.start & 15) || (e.size & 15) || e.start < previous_end || end > HEAP_END)
            return "free-list entry";
        previous_end = end;
    }

    // Processes.
    if (k.current_set > 1 || k.current_slot >= PROCESS_MAX) return "current process";
    if (k.current_set && !k.processes[k.current_slot].in_use) return "current process";
    for (const Os9Process& p : k.processes) {
        if (p.queued_count > SIGNAL_QUEUE_MAX) return "queued signals";
        if (p.context_count > SIGNAL_CONTEXT_MAX) return "signal contexts";
        if (p.wait_state > WAIT_EXITED) return "wait state";
        // The saved registers go back into the live CPU at a switch.
        const GuestCpu& r = p.regs;
        if ((r.x | r.n | r.z | r.v | r.c) > 1 || (r.sr_sys & ~SR_SYS_MASK)) return "saved registers";
    }

    // Timer schedule and alarms, related to the loaded time counter: the
    // fixed periods of fields and sectors, every next time within
    // TIME_LOAD_WINDOW of the counter (so the timer service catches up in a
    // few hundred passes at most and never idles to a far-off time), and no
    // alarm later or longer than F$Alarm can set.
    if (k.field_period != FIELD_COUNTS || k.sector_period != SECTOR_COUNTS) return "timer periods";
    auto near = [&](s64 due, s64 ahead) { return due >= time - TIME_LOAD_WINDOW && due <= time + ahead; };
    if (!near(k.next_field_time, TIME_LOAD_WINDOW) || !near(k.next_sector_time, TIME_LOAD_WINDOW))
        return "timer schedule";
    if (deadline > k.next_field_time || deadline > k.next_sector_time) return "deadline";
    for (const Os9Alarm& a : k.alarms) {
        if (a.in_use > 1) return "alarm";
        if (a.in_use && (!near(a.due, ALARM_TIME_MAX) || a.period < 0 || a.period > ALARM_TIME_MAX))
            return "alarm time";
    }

    // Paths.
    for (const PathDesc& path : k.paths) {
        if (path.type > PATH_TYPE_LAST) return "path type";
        if (path.type == PATH_CD && path.cd_handle >= CD_HANDLE_MAX) return "CD handle";
        if (path.type == PATH_NVR && (path.nvr_index < NVR_DEVICE || path.nvr_index >= s32(NVR_FILE_MAX)))
            return "NVRAM path index";
        if (!has_nul(path.name, sizeof path.name)) return "path name";
    }

    // NVRAM files: their names become host file names.
    for (const NvrFile& f : k.nvr_files) {
        if (f.size > NVR_DATA_SIZE) return "NVRAM file size";
        if (!has_nul(f.name, sizeof f.name)) return "NVRAM file name";
        char folded[NVR_NAME_SIZE];
        if (f.in_use && (!os9_nvr_fold_name(f.name, folded) || std::strcmp(folded, f.name) != 0))
            return "NVRAM file name";
    }

    // Modules and events.
    if (k.module_count > MODULE_MAX) return "module count";
    for (const ModuleDirEntry& m : k.modules)
        if (!has_nul(m.name, sizeof m.name)) return "module name";
    for (const Os9Event& e : k.events)
        if (!has_nul(e.name, sizeof e.name)) return "event name";
    return nullptr;
}

// A loaded block waits here until the whole snapshot has been checked.
static KernelBlock s_loaded_block;

static void commit_block() { std::memcpy(&g_kernel, &s_loaded_block, sizeof g_kernel); }

void os9_serialize(SerialStream* s) {
    if (!state_is_loading(s)) {
        state_stream_io(s, &g_kernel, sizeof g_kernel);
        return;
    }
    // A slot file may be damaged or crafted: the block replaces the live one
    // only once every count and index in it has been checked.
    state_stream_io(s, &s_loaded_block, sizeof s_loaded_block);
    if (s->error) return;
    if (const char* fault = os9_check_block(s_loaded_block, cpu_loaded_time(), cpu_loaded_deadline())) {
        log_print(LOG_NORMAL, "kernel state refused: bad %s", fault);
        s->error = 1;
        return;
    }
    state_stream_commit(s, commit_block);
}
