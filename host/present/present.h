// Presenting the picture: Direct3D 11, or GDI.
#pragma once

#include "runtime/cpu/types.h"

// Shows a frame of 0x00RRGGBB pixels, rows from the top.
void host_present(const u32* frame, int width, int height);

// Captures the next Direct3D present to a 32-bit BMP at `path`.
void d3d_request_screenshot(const char* path);
