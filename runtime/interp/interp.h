// The 68000 interpreter: runs guest code that has no translation.
#pragma once

#include "runtime/cpu/types.h"

// Interprets from `address` until execution leaves interpreted code and
// returns the address at which it continues.
u32 interp_run(u32 address);
