/*
 * Stands in for the sprite-interpolation hooks: each draw is logged with its site, the CPU time
 * counter and A0, then passed to an optional handler. Display start hands the address back
 * unchanged, and the record and field hooks do nothing.
 */
#include "host/interpolation/interpolation.h"
#include "runtime/cpu/cpu_state.h"
#include "tests/fakes/fakes_interp.h"

FakeIpol g_fake_ipol;

void ipol_record_draw(u32 guest_address) {
    g_fake_ipol.draws.push_back({guest_address, g_cpu.time, g_cpu.a[0]});
    if (g_fake_ipol.on_draw) g_fake_ipol.on_draw(guest_address);
}

u32 ipol_on_display_start(int, int, u32 address, int) { return address; }

ReadWindow ipol_display_start(int) { return ReadWindow{}; }

void ipol_end_field() {}
void ipol_save_records() {}
void ipol_restore_records() {}
void ipol_clear_records() {}
bool ipol_render_hidden() { return false; }

static bool s_fake_ipol_on = true;
bool ipol_enabled() { return s_fake_ipol_on; }
// Interpolation starts on; each toggle flips it and returns the new setting.
bool ipol_toggle() { return s_fake_ipol_on = !s_fake_ipol_on; }
