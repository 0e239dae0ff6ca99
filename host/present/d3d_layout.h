// The Direct3D presenter's arithmetic, kept apart from the device calls so
// that it builds and is tested everywhere: where the picture and the blurred
// backdrop go in the window, what the shader's constant buffer holds, and the
// screenshot's BMP header.
#pragma once

#include "runtime/cpu/types.h"

// One draw: a rectangle in normalized device coordinates (left, top, right,
// bottom; +1 is the top), the part of the texture it shows (u, v origin and
// extent) and the size in pixels it covers.
struct D3dPass {
    double rect[4];   // left, top, right, bottom
    double uv[4];     // u origin, v origin, u extent, v extent
    double out_w;     // output width in pixels
    double out_h;     // output height in pixels
};

// What one frame draws in a client area: the blurred backdrop first when
// `blur` is set, then the picture.
struct D3dLayout {
    bool blur;         // aspect mode 0 with uncovered sides
    D3dPass backdrop;  // the covering 4:3 picture over the whole window
    D3dPass picture;   // the picture in the aspect mode
};

// Aspect mode (taken mod 4) in a `width` x `height` client area.
D3dLayout d3d_layout(int aspect, int width, int height);

// The shader's constant buffer: four float4, `rect`, `src` (texture size,
// output size), `prm` (filter, blur mip level, gain, blur flag) and `uvx`.
struct D3dConstants {
    float rect[4];
    float src[4];
    float prm[4];
    float uvx[4];
};
static_assert(sizeof(D3dConstants) == 64, "the constant buffer is 64 bytes");

D3dConstants d3d_constants(const D3dPass& pass, bool blur, int mip, double gain, int texture_w, int texture_h,
                           int filter);

// The mip level the backdrop blurs at: 3, or the smallest level there is.
int d3d_blur_mip(int mip_count);

// The 54 bytes before a top-down 32-bit BMP's rows: the file header and a
// BITMAPINFOHEADER with a negative height.
void d3d_bmp_header(int width, int height, u8 out[54]);

// The pixel shader and vertex shader source (entries "vsmain", "psmain").
extern const char D3D_SHADER_SOURCE[];
