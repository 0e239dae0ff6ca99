// Placeholder until sprite interpolation lands: draws are not recorded.
#include "host/interpolation/interpolation.h"

void ipol_record_draw(u32) {}
