// The Direct3D 11 presenter (Windows): the frame as a mip-mapped texture,
// drawn in the aspect mode and through the filter of the settings, with a
// blurred backdrop in the sides; screenshots of what it drew.
#pragma once

#include "host/present/d3d_layout.h"
#include "runtime/cpu/types.h"

// Starts the presenter on the window: 0, or -1 (logged) when Direct3D 11 or
// its shader compiler cannot be used.
int d3d_init(void* window);
// The render-target view of back buffer 0: 0 or -1.
int d3d_create_rtv();
// Draws and presents one frame of 0x00RRGGBB pixels: 0, or -1 when the
// device failed (GDI takes over). A minimised window draws nothing.
int d3d_present(const u32* frame, int width, int height);
// One draw of the 4-vertex strip with the constant buffer filled for `pass`.
void d3d_draw_pass(const D3dPass& pass, bool blur, int mip, double gain);
// Writes the back buffer to `path` as a top-down 32-bit BMP.
void d3d_write_screenshot(const char* path);
