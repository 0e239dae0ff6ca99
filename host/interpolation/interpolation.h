// Sprite interpolation: records the sprites the game draws at the hooked draw
// sites and shows in-between pictures between page flips.
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/devices/video.h"

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

// Called by the native hook at a sprite draw site (`guest_address`), before
// the site's draw routine runs, with the draw's registers in g_cpu.
void ipol_record_draw(u32 guest_address);

// ---------------------------------------------------------------------------
// The video device's display starts
// ---------------------------------------------------------------------------

// Every display-start instruction: the display start the plane uses (the
// instruction's address unless interpolation shows an in-between picture).
u32 ipol_on_display_start(int plane, int line, u32 address, int render);

// After line 0's instructions: the plane's read window for the field (all
// zero when none applies).
ReadWindow ipol_display_start(int plane);

// ---------------------------------------------------------------------------
// Fields and run-ahead
// ---------------------------------------------------------------------------

// The end of every video field (from host_on_field_frame).
void ipol_end_field();

// Set the whole interpolation state aside before hidden run-ahead fields, and
// put it back after the machine state is read back.
void ipol_save_records();
void ipol_restore_records();

// ---------------------------------------------------------------------------
// The switch (settings.ini and the hotkey)
// ---------------------------------------------------------------------------

// Whether sprite interpolation is on (it is at start).
bool ipol_enabled();
// Switches it over; returns the new state.
bool ipol_toggle();
