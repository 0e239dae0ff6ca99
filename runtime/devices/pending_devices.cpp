// Stand-ins for the device status calls of devices that are not served yet.
// Each answers every code as its device answers a code it does not serve
// (logged, E$UnkSvc) until the device's own file defines it and the
// definition here is removed.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/device_status.h"
#include "runtime/os9/errors.h"

namespace {

// The function code of a status call: D2.w.
u32 function_code() { return g_cpu.d[2] & 0xFFFF; }

}  // namespace

// Video device.
u32 video_getstat(u16 code) {
    log_print(LOG_NORMAL, "UCM getstat %x fn %x not implemented", code, function_code());
    return E_UNKSVC;
}
u32 video_setstat(u16 code) {
    log_print(LOG_NORMAL, "UCM setstat %x fn %x not implemented", code, function_code());
    return E_UNKSVC;
}

// Pointer device.
u32 video_ptr_getstat(u16 code) {
    log_print(LOG_NORMAL, "PTR getstat %x fn %x", code, function_code());
    return E_UNKSVC;
}
u32 video_ptr_setstat(u16 code) {
    log_print(LOG_NORMAL, "PTR setstat %x fn %x", code, function_code());
    return E_UNKSVC;
}
