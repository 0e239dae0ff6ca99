// The audio device's status calls for test programs without the kernel
// behind it (the real driver allocates guest memory and sends signals):
// every code is answered as one the device does not serve.
#include "runtime/devices/device_status.h"

u32 audio_getstat(u16) { return 208; }
u32 audio_setstat(u16) { return 208; }
