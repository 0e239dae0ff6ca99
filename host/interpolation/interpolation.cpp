// STAND-IN until sprite interpolation lands: draws are not recorded and
// there is no state to set aside.
#include "host/interpolation/interpolation.h"

void ipol_record_draw(u32) {}

u32 ipol_on_display_start(int, int, u32 address, int) { return address; }

ReadWindow ipol_display_start(int) { return ReadWindow{}; }

void ipol_end_field() {}

void ipol_save_records() {}

void ipol_restore_records() {}
