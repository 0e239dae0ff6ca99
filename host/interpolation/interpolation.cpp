// STAND-IN until sprite interpolation lands: draws are not recorded and
// there is no state to set aside.
#include "host/interpolation/interpolation.h"

void ipol_record_draw(u32) {}

u32 ipol_on_display_start(int, int, u32 address, int) { return address; }

ReadWindow ipol_display_start(int) { return ReadWindow{}; }

void ipol_end_field() {}

void ipol_save_records() {}

void ipol_restore_records() {}

// The switch exists already, so settings.ini keeps the player's choice;
// while nothing is interpolated it changes nothing else.
static bool s_ipol_on = true;

bool ipol_enabled() { return s_ipol_on; }

bool ipol_toggle() {
    s_ipol_on = !s_ipol_on;
    return s_ipol_on;
}
