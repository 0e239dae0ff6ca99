// Stand-ins for the device status calls of devices that are not served yet.
// Each answers every code as its device answers a code it does not serve
// (logged, E$UnkSvc) until the device's own file defines it and the
// definition here is removed.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/device_status.h"

namespace {

constexpr u32 ERR_UNKSVC = 208;

// The function code of a status call: D2.w.
u32 function_code() { return g_cpu.d[2] & 0xFFFF; }

}  // namespace

// Audio device.
u32 audio_getstat(u16 code) {
    log_print(LOG_NORMAL, "audio getstat %x fn %x", code, function_code());
    return ERR_UNKSVC;
}
u32 audio_setstat(u16 code) {
    log_print(LOG_NORMAL, "audio setstat %x fn %x", code, function_code());
    return ERR_UNKSVC;
}
