// Presenting the picture: through a GPU presenter (Direct3D 11) while it
// works, else GDI.
#pragma once

#include "host/window.h"
#include "runtime/cpu/types.h"

// A GPU presenter: brought up once on the window, then asked to show each
// frame. A failed present hands the run to GDI for good.
struct GpuPresenter {
    bool (*init)(void* window);                                 // false: not available
    bool (*present)(const u32* frame, int width, int height);   // false: failed
};
// The GPU presenter the window tries at creation (unless --gdi): Direct3D 11
// on Windows; null in the native build, where GDI's stand-in presents.
extern const GpuPresenter* g_gpu_presenter;
// 1 while the GPU presenter is in use; cleared for good by a failed present.
extern int g_d3d_active;

// Shows a frame of 0x00RRGGBB pixels, rows from the top. Records it as the
// last presented frame, headless too.
void host_present(const u32* frame, int width, int height);

// The last frame given to host_present (null before the first) and its size.
const u32* host_last_frame(int* width, int* height);

// Where GDI draws a frame in a client area of `width` x `height`: the largest
// 4:3 rectangle, centred.
ClientRect host_gdi_target(int width, int height);
// The black strips around that rectangle: above and below when its top is
// above 0, left and right when its left is. The number written to `out`.
int host_gdi_strips(const ClientRect& target, int width, int height, ClientRect out[4]);

// Captures the next Direct3D present to a 32-bit BMP at `path`.
void d3d_request_screenshot(const char* path);
