// Sprite interpolation: records the sprites the game draws at the hooked draw
// sites and shows in-between pictures between page flips.
#pragma once

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

// Called by the native hook at a sprite draw site (`guest_address`), before
// the site's draw routine runs, with the draw's registers in g_cpu.
void ipol_record_draw(u32 guest_address);

// ---------------------------------------------------------------------------
// Fields and run-ahead
// ---------------------------------------------------------------------------

// The end of every video field (from host_on_field_frame).
void ipol_end_field();

// Set the whole interpolation state aside before hidden run-ahead fields, and
// put it back after the machine state is read back.
void ipol_save_records();
void ipol_restore_records();
