#include "runtime/cpu/cpu_state.h"

#include <cstdlib>
#include <cstring>

#include "host/serial_stream.h"
#include "runtime/os9/os9.h"

GuestCpu g_cpu;
u8* g_ram = nullptr;

int g_interpret_all = 0;
u32 g_watch_address = 0;
u32 g_core_reserved = 0;

int g_field_present = 1;
int g_field_render = 1;
int g_field_audio_out = 1;

bool cpu_alloc_ram() {
    if (!g_ram) {
        g_ram = static_cast<u8*>(std::calloc(GUEST_RAM_SIZE + GUEST_RAM_SPILL, 1));
        return g_ram != nullptr;
    }
    std::memset(g_ram, 0, GUEST_RAM_SIZE + GUEST_RAM_SPILL);
    return true;
}

// A loaded time counter or deadline at or above this (some 36,000 years of
// guest time) can only come from a damaged file.
constexpr s64 TIME_LOAD_LIMIT = s64(1) << 62;

// Core section (little-endian):
//   +0    104  GuestCpu exactly as laid out
//   +104    4  reserved core word
//   +108    4  RAM extent E (at most 0x1000000)
//   +112    E  guest memory from address 0
void cpu_serialize(SerialStream* s) {
    state_stream_io(s, &g_cpu, sizeof g_cpu);
    state_io(s, g_core_reserved);
    u32 extent = state_is_loading(s) ? 0 : os9_ram_extent();
    state_io(s, extent);
    if (s->error) return;
    if (extent > GUEST_RAM_SIZE) {
        s->error = 1;
        return;
    }
    state_stream_io(s, g_ram, extent);
    if (state_is_loading(s) && (g_cpu.time < 0 || g_cpu.time >= TIME_LOAD_LIMIT || g_cpu.deadline < 0 ||
                                g_cpu.deadline >= TIME_LOAD_LIMIT)) {
        // A damaged slot: later additions to these counters would overflow.
        s->error = 1;
        return;
    }
    if (state_is_loading(s)) {
        // A slot file may be damaged: keep the flags 0/1 and the system byte legal.
        g_cpu.x &= 1;
        g_cpu.n &= 1;
        g_cpu.z &= 1;
        g_cpu.v &= 1;
        g_cpu.c &= 1;
        g_cpu.sr_sys &= SR_SYS_MASK;
    }
}
