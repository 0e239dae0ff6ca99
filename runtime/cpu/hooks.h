// Native hooks: guest addresses at which the host sees the machine just
// before one guest instruction executes. Translated code calls the hook at
// each listed address after its block has counted; the interpreter calls it
// before it counts and executes the instruction there.
#pragma once

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// The hooked addresses
// ---------------------------------------------------------------------------

constexpr int HOOKED_PC_COUNT = 19;

// Every hooked address lies in this window of the object system's code; the
// interpreter scans the list only for addresses inside it.
constexpr u32 HOOK_WINDOW_LOW = 0x1050EA;
constexpr u32 HOOK_WINDOW_HIGH = 0x106960;  // inclusive

// The player handler's test of its hit byte; all other hooked addresses are
// sprite draw sites.
constexpr u32 HOOK_INVINCIBILITY_PC = 0x1051F6;

// The player's object record as the handler addresses it (A1), relative to
// the main data area pointer, and the hit byte inside it.
constexpr u32 PLAYER_RECORD_FROM_A6 = 0x3E9C;  // A1 = A6 - 0x3E9C
constexpr u32 PLAYER_HIT_BYTE = 26;            // byte at A1 + 26: nonzero when hit

struct HookedPcList {
    u32 address[HOOKED_PC_COUNT];  // ascending guest addresses, each one hooked instruction
};
extern const HookedPcList HOOKED_PCS;

// True when `address` is one of HOOKED_PCS.
bool cpu_is_hooked_pc(u32 address);

// ---------------------------------------------------------------------------
// The hook and the invincibility switch
// ---------------------------------------------------------------------------

// At the invincibility address: clears the player's hit byte while the
// switch is on. Everywhere else: records a sprite draw.
void cpu_native_hook(u32 address);

// The switch is off at start and not part of any snapshot.
int cpu_invincibility_enabled();
// Flips the switch; returns the new value (0 or 1).
int cpu_invincibility_toggle();
