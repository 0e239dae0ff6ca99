// Placeholder until the native hooks land.
#include "runtime/cpu/hooks.h"

void cpu_native_hook(u32) {}
