// The guest machine: one 68000 register file and one 16 MB big-endian memory.
//
// Both are plain global state. Translated guest code, the ALU operations, the
// interpreter, the kernel, the devices and the host all read and write them
// directly. OS-9 processes are emulated by copying this one register file to
// and from the process records; there is never a second live copy.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// Register file
// ---------------------------------------------------------------------------

// The layout (order, widths and padding) is part of the snapshot format: the
// 104 bytes go into the core section exactly as they lie here.
struct GuestCpu {
    u32 d[8];      // D0-D7, data registers
    u32 a[8];      // A0-A7; A7 is the only stack pointer, A6 the C data-area pointer
    u32 pc;        // the address the run loop dispatches next (see PC_BLOCKED, PC_EXT_DONE)
    u8 x;          // extend flag, 0 or 1
    u8 n;          // negative flag
    u8 z;          // zero flag
    u8 v;          // overflow flag
    u8 c;          // carry flag
    u8 sr_sys;     // status register upper byte: trace 0x80, supervisor 0x20, mask 0x07
    u8 pad0[6];    // always zero
    s64 time;      // guest instructions executed; 4,000,000 counts per second
    s64 deadline;  // time counter value at which the current slice ends
    s32 slice;     // 1 when guest code stopped at the deadline; the run loop clears it
    u32 pad1;      // always zero
};
static_assert(sizeof(GuestCpu) == 104, "GuestCpu is part of the snapshot format");
static_assert(offsetof(GuestCpu, x) == 68 && offsetof(GuestCpu, time) == 80 &&
                  offsetof(GuestCpu, slice) == 96,
              "GuestCpu field offsets are part of the snapshot format");

extern GuestCpu g_cpu;

// Reserved PC values; neither is ever an entry of translated code.
constexpr u32 PC_BLOCKED = 0xFFFFFFFC;   // the current process is blocked
constexpr u32 PC_EXT_DONE = 0xFFFFFFFE;  // a nested driver-extension run has ended

// Every write of the system byte from guest data keeps only these bits.
constexpr u8 SR_SYS_MASK = 0xA7;

// The status word as the guest sees it: system byte, then ---XNZVC.
inline u16 cpu_get_ccr() {
    return static_cast<u16>((g_cpu.x << 4) | (g_cpu.n << 3) | (g_cpu.z << 2) | (g_cpu.v << 1) |
                            g_cpu.c);
}
inline u16 cpu_get_sr() { return static_cast<u16>((g_cpu.sr_sys << 8) | cpu_get_ccr()); }

inline void cpu_set_ccr(u32 value) {
    g_cpu.x = (value >> 4) & 1;
    g_cpu.n = (value >> 3) & 1;
    g_cpu.z = (value >> 2) & 1;
    g_cpu.v = (value >> 1) & 1;
    g_cpu.c = value & 1;
}
inline void cpu_set_sr(u32 value) {
    g_cpu.sr_sys = static_cast<u8>((value >> 8) & SR_SYS_MASK);
    cpu_set_ccr(value);
}

// ---------------------------------------------------------------------------
// Guest memory
// ---------------------------------------------------------------------------

// A host value as the guest's big-endian bytes hold it, and back.
template <typename T>
inline T guest_big_endian(T value) {
    if constexpr (std::endian::native == std::endian::big) return value;
    else if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
    else return __builtin_bswap32(value);
}
//
// 16 MB of guest address space plus 16 spill bytes. Every address is cut to
// 24 bits; a multi-byte access cuts the address of its first byte only and
// takes the next bytes at consecutive offsets, so an access starting in the
// last three bytes runs into the spill bytes rather than wrapping to 0.
// Values are big-endian; odd addresses are fine.
//
// The memory is one fixed array rather than memory behind a pointer: a
// store through a pointer may, for all the compiler knows, change g_cpu,
// which would then be reloaded after every guest store; a store into this
// array cannot, so translated code keeps registers, flags and the time
// counter in host registers across its memory accesses. Each access is one
// host load or store of its width and a byte swap.

constexpr u32 GUEST_RAM_SIZE = 0x1000000;
constexpr u32 GUEST_RAM_SPILL = 16;
constexpr u32 GUEST_ADDR_MASK = 0xFFFFFF;

alignas(64) extern u8 g_guest_ram[GUEST_RAM_SIZE + GUEST_RAM_SPILL];
// g_guest_ram once cpu_alloc_ram has run, null before: whether guest memory
// is set up (a fatal error before that has no machine to report on).
extern u8* g_ram;

// Sets up and zeroes guest memory (later calls zero it again). Returns true.
bool cpu_alloc_ram();

inline u8* mem_ptr(u32 addr) { return g_guest_ram + (addr & GUEST_ADDR_MASK); }

inline u8 mem_read8(u32 addr) { return g_guest_ram[addr & GUEST_ADDR_MASK]; }

inline u16 mem_read16(u32 addr) {
    u16 v;
    std::memcpy(&v, mem_ptr(addr), sizeof v);
    return guest_big_endian(v);
}

inline u32 mem_read32(u32 addr) {
    u32 v;
    std::memcpy(&v, mem_ptr(addr), sizeof v);
    return guest_big_endian(v);
}

inline void mem_write8(u32 addr, u32 value) { g_guest_ram[addr & GUEST_ADDR_MASK] = static_cast<u8>(value); }

inline void mem_write16(u32 addr, u32 value) {
    const u16 v = guest_big_endian(static_cast<u16>(value));
    std::memcpy(mem_ptr(addr), &v, sizeof v);
}

inline void mem_write32(u32 addr, u32 value) {
    const u32 v = guest_big_endian(value);
    std::memcpy(mem_ptr(addr), &v, sizeof v);
}

// ---------------------------------------------------------------------------
// Guest memory map as the runtime uses it
// ---------------------------------------------------------------------------

constexpr u32 GUEST_INTRO_PLAYER_BASE = 0x0E0000;    // cdi_bumper
constexpr u32 GUEST_DISPLAY_SERVICES_BASE = 0x0F0000;  // CMDS/cdi_bp
constexpr u32 GUEST_MAIN_MODULE_BASE = 0x100000;     // CMDS/cdi_kelm
constexpr u32 GUEST_HEAP_BASE = 0x140000;
constexpr u32 GUEST_HEAP_SIZE = 0xDC0000;

// ---------------------------------------------------------------------------
// Machine-wide switches
// ---------------------------------------------------------------------------

extern int g_interpret_all;  // --interp: never call translated code
extern u32 g_watch_address;  // --watch: interpreter operand writes covering it are logged (0: off)
extern u32 g_core_reserved;  // kept in the core snapshot section; cleared when the main module starts

// Set by the host main loop before each field, read by the devices.
extern int g_field_present;    // this field's picture is handed to the host
extern int g_field_render;     // compose the picture, draw the cursor, interpolate sprites
extern int g_field_audio_out;  // submit this field's mixed audio

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// Core section: the register file, the reserved word, the RAM extent E and the
// first E bytes of guest memory. A stored extent above 16 MB fails the load,
// and so does a time counter outside 0..TIME_LOAD_LIMIT or a deadline more
// than TIME_LOAD_WINDOW away from it.
void cpu_serialize(SerialStream* s);

// A loaded time counter at or above this (some 36,000 years of guest time)
// can only come from a damaged file; below it no addition overflows.
constexpr s64 TIME_LOAD_LIMIT = s64(1) << 62;
// How far (4 seconds of guest time) a loaded deadline, and the timer
// schedule's next times, may lie from the loaded time counter.
constexpr s64 TIME_LOAD_WINDOW = 16'000'000;

// The time counter and deadline of the core section being loaded (checked,
// not yet committed), else the live ones: the kernel's check relates its
// schedule to them.
s64 cpu_loaded_time();
s64 cpu_loaded_deadline();
