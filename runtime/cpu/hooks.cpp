// Native hooks and the invincibility switch.
#include "runtime/cpu/hooks.h"

#include "host/interpolation/interpolation.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/os9.h"

const HookedPcList HOOKED_PCS = {{
    0x1050EA,  // sprite draw
    0x1051F6,  // invincibility
    0x105396, 0x1053A8, 0x1057CE, 0x1057DA, 0x105838, 0x105A30, 0x105A3C,  // sprite draws
    0x105B6C, 0x105B78, 0x105D70, 0x105D7C, 0x1066C6, 0x1066D2, 0x106848,
    0x106854, 0x106954, 0x106960,
}};

static int s_invincible = 0;  // F5: the player is never hit

bool cpu_is_hooked_pc(u32 address) {
    for (u32 hooked : HOOKED_PCS.address)
        if (hooked == address) return true;
    return false;
}

void cpu_native_hook(u32 address) {
    if (address == HOOK_INVINCIBILITY_PC) {
        // Only the player's own record: the same handler code also runs for
        // other objects, whose hits must still count.
        if (s_invincible && g_cpu.a[1] == os9_main_static() - PLAYER_RECORD_FROM_A6)
            mem_write8(g_cpu.a[1] + PLAYER_HIT_BYTE, 0);
        return;
    }
    ipol_record_draw(address);
}

int cpu_invincibility_enabled() { return s_invincible; }

int cpu_invincibility_toggle() {
    s_invincible = !s_invincible;
    return s_invincible;
}
