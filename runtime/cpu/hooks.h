// Native hooks: guest addresses at which the host sees the machine just
// before one guest instruction executes.
#pragma once

#include "runtime/cpu/types.h"

void cpu_native_hook(u32 address);
