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
