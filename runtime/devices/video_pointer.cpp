// The CD-i pointer.
//
// The host's input step leaves a movement and two button states in
// g_pointer_input once per host frame; every field moves the pointer by
// them (so run-ahead fields move it once each) and signals the process that
// asked for pointer signals when it moved or a button changed. The pointer's
// y counts half lines (0-479), twice the frame's line resolution.
#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/device_status.h"
#include "runtime/devices/video.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

PointerInput g_pointer_input;
PointerState g_pointer;

namespace {

constexpr s32 POINTER_START_X = 384;
constexpr s32 POINTER_START_Y = 240;

s64 clamp_wide(s64 v, s32 max) { return v < 0 ? 0 : v > max ? max : v; }

}  // namespace

void video_pointer_reset() {
    g_pointer = PointerState{POINTER_START_X, POINTER_START_Y, 0, 1, 0, 0};
}

void video_pointer_step() {
    const PointerInput& in = g_pointer_input;
    const bool moved = in.dx != 0 || in.dy != 0;
    // Wide arithmetic: the position set by SS_PT and the host's movement are
    // both guest-controlled.
    g_pointer.x = static_cast<s32>(clamp_wide(s64{g_pointer.x} + in.dx, POINTER_X_MAX));
    g_pointer.y = static_cast<s32>(clamp_wide(s64{g_pointer.y} + in.dy, POINTER_Y_MAX));
    if (g_pointer.signal &&
        (moved || in.button1 != g_pointer.last_button1 || in.button2 != g_pointer.last_button2))
        os9_queue_signal(static_cast<u32>(g_pointer.signal_pid), g_pointer.signal);
    g_pointer.last_button1 = in.button1;
    g_pointer.last_button2 = in.button2;
}

u32 video_ptr_getstat(u16 code) {
    const u32 fn = g_cpu.d[2] & 0xFFFF;
    if (code != SS_PT || fn != 0) {
        log_print(LOG_NORMAL, "PTR getstat %x fn %x", code, fn);
        return E_UNKSVC;
    }
    g_cpu.d[0] = 0x8000u | static_cast<u32>(g_pointer_input.button2 & 1) << 1 |
                 static_cast<u32>(g_pointer_input.button1 & 1);
    g_cpu.d[1] = (static_cast<u32>(g_pointer.x) & 0xFFFF) << 16 | (static_cast<u32>(g_pointer.y) & 0xFFFF);
    return 0;
}

u32 video_ptr_setstat(u16 code) {
    const u32 fn = g_cpu.d[2] & 0xFFFF;
    if (code == SS_PT) {
        switch (fn) {
        case 1:
            g_pointer.signal = g_cpu.d[3] & 0xFFFF;
            g_pointer.signal_pid = static_cast<s32>(os9_current_pid());
            return 0;
        case 2:
            g_pointer.signal = 0;
            return 0;
        case 3:
            // Not clamped here; the next field's step clamps it.
            g_pointer.x = static_cast<s16>(g_cpu.d[3] >> 16);
            g_pointer.y = static_cast<s16>(g_cpu.d[3]);
            return 0;
        case 4:
            return 0;
        default:
            break;
        }
    }
    log_print(LOG_NORMAL, "PTR setstat %x fn %x", code, fn);
    return E_UNKSVC;
}
