#include "runtime/cpu/cpu_state.h"

#include <cstring>

#include "host/serial_stream.h"
#include "runtime/os9/os9.h"

GuestCpu g_cpu;
alignas(64) u8 g_guest_ram[GUEST_RAM_SIZE + GUEST_RAM_SPILL];
u8* g_ram = nullptr;

int g_interpret_all = 0;
u32 g_watch_address = 0;
u32 g_core_reserved = 0;

int g_field_present = 1;
int g_field_render = 1;
int g_field_audio_out = 1;

bool cpu_alloc_ram() {
    // The array starts zeroed; only the first call finds it untouched.
    static bool used = false;
    if (used) std::memset(g_guest_ram, 0, sizeof g_guest_ram);
    used = true;
    g_ram = g_guest_ram;
    return true;
}

// Core section (little-endian):
//   +0    104  GuestCpu exactly as laid out
//   +104    4  reserved core word
//   +108    4  RAM extent E (at most 0x1000000)
//   +112    E  guest memory from address 0
//
// A load goes into this scratch first; the guest memory bytes stay in the
// stream until the commit copies them.
namespace {
struct LoadedCore {
    GuestCpu cpu;
    u32 reserved;
    u32 extent;
    const u8* ram;  // E bytes inside the stream being loaded
    bool pending;   // read and checked, not yet committed
};
LoadedCore s_loaded;

void commit_core() {
    g_cpu = s_loaded.cpu;
    g_core_reserved = s_loaded.reserved;
    if (s_loaded.extent) std::memcpy(g_ram, s_loaded.ram, s_loaded.extent);
    s_loaded.pending = false;
    s_loaded.ram = nullptr;
}
}  // namespace

s64 cpu_loaded_time() { return s_loaded.pending ? s_loaded.cpu.time : g_cpu.time; }
s64 cpu_loaded_deadline() { return s_loaded.pending ? s_loaded.cpu.deadline : g_cpu.deadline; }

void cpu_serialize(SerialStream* s) {
    if (!state_is_loading(s)) {
        state_stream_io(s, &g_cpu, sizeof g_cpu);
        state_io(s, g_core_reserved);
        u32 extent = os9_ram_extent();
        state_io(s, extent);
        state_stream_io(s, g_ram, extent);
        return;
    }
    LoadedCore& l = s_loaded;
    l.pending = false;
    state_stream_io(s, &l.cpu, sizeof l.cpu);
    state_io(s, l.reserved);
    state_io(s, l.extent);
    if (s->error) return;
    if (l.extent > GUEST_RAM_SIZE) {
        s->error = 1;
        return;
    }
    l.ram = state_stream_view(s, l.extent);
    if (s->error) return;
    // A damaged or crafted slot: later additions to the counter must not
    // overflow, and the deadline lies near it (the kernel's check relates it
    // to the timer schedule).
    GuestCpu& c = l.cpu;
    if (c.time < 0 || c.time >= TIME_LOAD_LIMIT || c.deadline < c.time - TIME_LOAD_WINDOW ||
        c.deadline > c.time + TIME_LOAD_WINDOW) {
        s->error = 1;
        return;
    }
    // Keep the flags 0/1, the system byte legal and the padding zero.
    c.x &= 1;
    c.n &= 1;
    c.z &= 1;
    c.v &= 1;
    c.c &= 1;
    c.sr_sys &= SR_SYS_MASK;
    std::memset(c.pad0, 0, sizeof c.pad0);
    c.pad1 = 0;
    l.pending = true;
    state_stream_commit(s, commit_core);
}
