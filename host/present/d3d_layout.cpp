// The Direct3D presenter's arithmetic and its shader source.
#include "host/present/d3d_layout.h"

#include <algorithm>
#include <cstring>

#include "host/options.h"

namespace {

// Every fitted size keeps width / height at 4 / 3, for example 1440 x 1080 or 1920 x 1440.
constexpr double PICTURE_ASPECT = 4.0 / 3.0;

// The largest 4:3 size inside (`cover` false) or covering (`cover` true) a
// width x height area.
void fit_4_3(double width, double height, bool cover, double* w, double* h) {
    // Fitting inside, the height limits the size when the area is wider than 4:3. Covering, it
    // limits the size when it exceeds the 4:3 height of the full width. For 1920 x 1080, 1920 /
    // 1080 = 1.78 > 1.33, so the inside fit is 1440 x 1080. Covering, 1080 is not more than 1920 /
    // (4/3) = 1440, so the cover is 1920 x 1440. An area that is exactly 4:3 gives back the area
    // itself either way, up to rounding.
    const bool height_bound = cover ? height > width / PICTURE_ASPECT : width / height > PICTURE_ASPECT;
    if (height_bound) {
        *w = height * PICTURE_ASPECT;
        *h = height;
    } else {
        *w = width;
        *h = width / PICTURE_ASPECT;
    }
}

// Writes the low `bytes` bytes of value, least significant first, as BMP fields are stored:
// put_le(at, 54, 4) gives 36 00 00 00.
void put_le(u8* at, u32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<u8>(value >> (8 * i));
}

}  // namespace

// Chooses the picture's pixel size from the mode index, then turns it into a centred rectangle in
// normalized device coordinates. Indexes 0 and 1 fit 4:3 inside the window and index 3 covers it
// with 4:3. Any other index leaves pw x ph at the full window, which stretches the picture to fill
// it.
D3dLayout d3d_layout(int aspect, int width, int height) {
    const double W = width, H = height;
    double pw = W, ph = H;
    switch (host_mode_index(aspect, ASPECT_MODES)) {
        case 0:
        case 1:
            fit_4_3(W, H, false, &pw, &ph);
            break;
        case 3:
            fit_4_3(W, H, true, &pw, &ph);
            break;
        default:
            break;
    }
    // Zero-initialised, so when blur stays false the backdrop holds only zeros.
    D3dLayout layout{};
    // Uses half-extents pw / W and ph / H around the centre, top before bottom because +1 is the
    // top. The whole texture is shown. For 1920 x 1080 in mode 0, pw = 1440 gives {-0.75, 1, 0.75,
    // -1}. In mode 3, ph = 1440 gives {-1, 1.333, 1, -1.333}, which reaches past the window. The
    // rasterizer clips it, so an eighth of the picture's height is lost at the top and another
    // eighth at the bottom.
    layout.picture = D3dPass{{-pw / W, ph / H, pw / W, -ph / H}, {0, 0, 1, 1}, pw, ph};
    // Only mode 0 gets a backdrop, and only when the uncovered sides total more than a pixel, so a
    // fitted width that rounds to the window's gets none. A window taller than 4:3 has pw == W, so
    // its bars lie above and below and get no backdrop.
    layout.blur = host_mode_index(aspect, ASPECT_MODES) == 0 && pw < W - 1;
    if (layout.blur) {
        double cw = 0, ch = 0;
        fit_4_3(W, H, true, &cw, &ch);
        // The backdrop spans the whole window at the covering 4:3 size but shows only the centred
        // part of the texture that fits, W / cw by H / ch of it. For 1920 x 1080, cw x ch is 1920
        // x 1440, so uv is {0, 0.125, 1, 0.75}: the full width and the middle three quarters of
        // the height, the same crop that mode 3 shows.
        layout.backdrop = D3dPass{{-1, 1, 1, -1}, {(1 - W / cw) / 2, (1 - H / ch) / 2, W / cw, H / ch}, W, H};
    }
    return layout;
}

// Packs one pass into the four float4 of the shader's cbuffer C, in its order rect, src, prm, uvx,
// with doubles narrowed to floats. The filter and mip travel as floats and the shader turns them
// back with int(), so they must be small whole numbers. The blur flag becomes 1 or 0 because the
// shader tests prm.w > 0.5.
D3dConstants d3d_constants(const D3dPass& pass, bool blur, int mip, double gain, int texture_w, int texture_h,
                           int filter) {
    D3dConstants c{};
    for (int i = 0; i < 4; ++i) {
        c.rect[i] = static_cast<float>(pass.rect[i]);
        c.uvx[i] = static_cast<float>(pass.uv[i]);
    }
    // src.xy is the texture size the shader multiplies uv by to reach texels. src.zw is the pass's
    // output size, which the sharp, CRT and cartoon filters compare with the texture size to set
    // the width of their transitions.
    c.src[0] = static_cast<float>(texture_w);
    c.src[1] = static_cast<float>(texture_h);
    c.src[2] = static_cast<float>(pass.out_w);
    c.src[3] = static_cast<float>(pass.out_h);
    // prm.x picks the pixel shader's branch: 0 sharp, 1 Catmull-Rom, 2 CRT, 4 and 5 cartoon, any
    // other value nearest texel. The shader ignores it when the blur flag is set.
    c.prm[0] = static_cast<float>(filter);
    // prm.y is the mip level the backdrop reads and prm.z the factor its blurred colour is
    // multiplied by. The picture branches read neither.
    c.prm[1] = static_cast<float>(mip);
    c.prm[2] = static_cast<float>(gain);
    c.prm[3] = blur ? 1.0f : 0.0f;
    return c;
}

// One level below the count, clamped to 0 through 3: a 10-level texture blurs at level 3, a
// 2-level one at level 1, and a single level, or none, at 0. The shader spaces its taps 2^level
// texels of the full-size frame apart, 8 at level 3.
int d3d_blur_mip(int mip_count) { return std::clamp(mip_count - 1, 0, 3); }

// Fills the 14-byte file header and the 40-byte BITMAPINFOHEADER. The memset leaves compression at
// 0 (uncompressed RGB) and the image size and resolutions at zero. For 640 x 480 the file size is
// 640 * 480 * 4 + 54 = 1,228,854 bytes. At 32 bits per pixel each row is a multiple of 4 bytes, so
// no row padding is needed.
void d3d_bmp_header(int width, int height, u8 out[54]) {
    std::memset(out, 0, 54);
    out[0] = 'B';
    out[1] = 'M';
    put_le(out + 2, static_cast<u32>(width) * static_cast<u32>(height) * 4 + 54, 4);  // file size
    put_le(out + 10, 54, 4);                                                          // data offset
    put_le(out + 14, 40, 4);                                                          // BITMAPINFOHEADER size
    put_le(out + 18, static_cast<u32>(width), 4);
    // Stores -height in two's complement, so 480 becomes 0xFFFFFE20, which reads back as -480.
    put_le(out + 22, static_cast<u32>(-height), 4);  // negative: rows top to bottom
    put_le(out + 26, 1, 2);                          // planes
    put_le(out + 28, 32, 2);                         // bits per pixel
}

// Texture `tex` (t0), linear sampler `sl` (s0), point sampler `sp` (s1) and
// the constant buffer `C` (b0). The vertex stage makes the 4-vertex strip
// from the vertex number; the pixel stage draws either the blurred backdrop
// or the picture through one of the six filters.
//
// The source keeps to what every run-time HLSL compiler in use accepts,
// including the one that comes with wine: one function per stage, no
// conditional operator, and of the intrinsics only floor, clamp, saturate,
// min, max, abs, dot, lerp and pow. Texels are therefore read with Load and
// filtered here (no macro hands its arguments on to another: that compiler's
// preprocessor loses them), the way the samplers would (clamped addressing, bilinear
// weights from the texel centres), which also fixes the mip level a sample
// comes from.
const char D3D_SHADER_SOURCE[] = R"(
Texture2D tex : register(t0);
SamplerState sl : register(s0);
SamplerState sp : register(s1);
cbuffer C : register(b0) {
    float4 rect;  // left, top, right, bottom
    float4 src;   // texture width, height, output width, height
    float4 prm;   // filter, blur mip level, blur gain, blur pass
    float4 uvx;   // u, v origin, u, v extent
};

struct VsOut {
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VsOut vsmain(uint i : SV_VertexID) {
    VsOut o;
    float2 c = float2(i & 1, i >> 1);
    o.pos = float4(rect.x + (rect.z - rect.x) * c.x, rect.y + (rect.w - rect.y) * c.y, 0, 1);
    o.uv = uvx.xy + c * uvx.zw;
    return o;
}

#define FRAC(X) ((X) - floor(X))
#define EXP(X) pow(2.718281828, (X))
// OUT := the bilinear sample at UV of mip level L, SZ texels in size, with
// clamped addressing.
#define LINEAR(OUT, UV, L, SZ) {                                              \
    float2 lp_ = (UV) * (SZ) - 0.5;                                           \
    float2 li_ = floor(lp_);                                                  \
    float2 lf_ = lp_ - li_;                                                   \
    float2 l0_ = clamp(li_, 0.0, (SZ) - 1.0);                                 \
    float2 l1_ = clamp(li_ + 1.0, 0.0, (SZ) - 1.0);                           \
    int3 la_ = int3(int(l0_.x), int(l0_.y), (L));                             \
    int3 lb_ = int3(int(l1_.x), int(l1_.y), (L));                             \
    OUT = lerp(lerp(tex.Load(la_).rgb, tex.Load(int3(lb_.x, la_.y, la_.z)).rgb, lf_.x), \
               lerp(tex.Load(int3(la_.x, lb_.y, la_.z)).rgb, tex.Load(lb_).rgb, lf_.x), \
               lf_.y);                                                        \
}
// OUT := smoothstep(A, B, X).
#define SMOOTHSTEP(OUT, A, B, X) {                                            \
    float st_ = saturate(((X) - (A)) / ((B) - (A)));                          \
    OUT = st_ * st_ * (3.0 - 2.0 * st_);                                      \
}
// OUT := where the sharp filter samples for UV: each texel held flat, a
// band of 1 / pre of a texel at its edges interpolated.
#define SHARP_UV(OUT, UV) {                                                   \
    float2 sp_ = (UV) * ts;                                                   \
    float2 pre_ = max(floor(outp / ts), 1.0);                                 \
    float2 sd_ = sp_ - floor(sp_) - 0.5;                                      \
    float2 sr_ = 0.5 - 0.5 / pre_;                                            \
    float2 sf_ = (sd_ - clamp(sd_, -sr_, sr_)) * pre_ + 0.5;                  \
    OUT = (floor(sp_) + sf_) / ts;                                            \
}
// The colour distance of the cartoon filters, from Y, U and V differences.
#define DF(A, B) (48.0 * abs(dot((A) - (B), float3(0.299, 0.587, 0.114)))     \
                 + 7.0 * abs(dot((A) - (B), float3(-0.169, -0.331, 0.5)))      \
                 + 6.0 * abs(dot((A) - (B), float3(0.5, -0.419, -0.081))))
// A pixel of the 384 x 240 grid (every second texel column), clamped.
#define GRID(P) tex.Load(int3(int2(float2(2.0, 1.0) * clamp((P), 0.0, gs - 1.0)), 0)).rgb

float4 psmain(VsOut i) : SV_Target {
    float2 uv = i.uv;
    float2 ts = src.xy;
    float2 outp = src.zw;
    int f = int(prm.x);
    float3 c = float3(0.0, 0.0, 0.0);
    if (prm.w > 0.5) {
        // Blurred backdrop: 25 samples of mip level prm.y, Gaussian weights.
        int level = int(prm.y);
        float2 scale = float2(1.0, 1.0) * pow(2.0, prm.y);
        float2 size = max(floor(ts / scale), float2(1.0, 1.0));
        float2 stp = scale / ts;
        // The 25 taps (x, y = -2 .. 2), each weighted exp(-(x x + y y) / 4),
        // written out: the compiler that comes with wine gets such loops wrong.
        float weight = 0.0;
        float3 b;
        LINEAR(b, uv + float2(-2.0, -2.0) * stp, level, size); c += b * 0.1353352832; weight += 0.1353352832;
        LINEAR(b, uv + float2(-1.0, -2.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(0.0, -2.0) * stp, level, size); c += b * 0.3678794412; weight += 0.3678794412;
        LINEAR(b, uv + float2(1.0, -2.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(2.0, -2.0) * stp, level, size); c += b * 0.1353352832; weight += 0.1353352832;
        LINEAR(b, uv + float2(-2.0, -1.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(-1.0, -1.0) * stp, level, size); c += b * 0.6065306597; weight += 0.6065306597;
        LINEAR(b, uv + float2(0.0, -1.0) * stp, level, size); c += b * 0.7788007831; weight += 0.7788007831;
        LINEAR(b, uv + float2(1.0, -1.0) * stp, level, size); c += b * 0.6065306597; weight += 0.6065306597;
        LINEAR(b, uv + float2(2.0, -1.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(-2.0, 0.0) * stp, level, size); c += b * 0.3678794412; weight += 0.3678794412;
        LINEAR(b, uv + float2(-1.0, 0.0) * stp, level, size); c += b * 0.7788007831; weight += 0.7788007831;
        LINEAR(b, uv + float2(0.0, 0.0) * stp, level, size); c += b * 1.0000000000; weight += 1.0000000000;
        LINEAR(b, uv + float2(1.0, 0.0) * stp, level, size); c += b * 0.7788007831; weight += 0.7788007831;
        LINEAR(b, uv + float2(2.0, 0.0) * stp, level, size); c += b * 0.3678794412; weight += 0.3678794412;
        LINEAR(b, uv + float2(-2.0, 1.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(-1.0, 1.0) * stp, level, size); c += b * 0.6065306597; weight += 0.6065306597;
        LINEAR(b, uv + float2(0.0, 1.0) * stp, level, size); c += b * 0.7788007831; weight += 0.7788007831;
        LINEAR(b, uv + float2(1.0, 1.0) * stp, level, size); c += b * 0.6065306597; weight += 0.6065306597;
        LINEAR(b, uv + float2(2.0, 1.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(-2.0, 2.0) * stp, level, size); c += b * 0.1353352832; weight += 0.1353352832;
        LINEAR(b, uv + float2(-1.0, 2.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(0.0, 2.0) * stp, level, size); c += b * 0.3678794412; weight += 0.3678794412;
        LINEAR(b, uv + float2(1.0, 2.0) * stp, level, size); c += b * 0.2865047969; weight += 0.2865047969;
        LINEAR(b, uv + float2(2.0, 2.0) * stp, level, size); c += b * 0.1353352832; weight += 0.1353352832;
        c = c / weight * prm.z;
    } else if (f == 0) {
        float2 at;
        SHARP_UV(at, uv);
        LINEAR(c, at, 0, ts);
    } else if (f == 1) {
        // Catmull-Rom in 9 bilinear samples: the middle two taps per axis
        // are one sample placed between them.
        float2 p = uv * ts;
        float2 t1 = floor(p - 0.5) + 0.5;
        float2 t = p - t1;
        float2 w0 = t * (-0.5 + t * (1.0 - 0.5 * t));
        float2 w1 = 1.0 + t * t * (-2.5 + 1.5 * t);
        float2 w2 = t * (0.5 + t * (2.0 - 1.5 * t));
        float2 w3 = t * t * (-0.5 + 0.5 * t);
        float2 w12 = w1 + w2;
        float2 p0 = (t1 - 1.0) / ts;
        float2 p1 = (t1 + w2 / w12) / ts;
        float2 p2 = (t1 + 2.0) / ts;
        float3 s00, s10, s20, s01, s11, s21, s02, s12, s22;
        LINEAR(s00, float2(p0.x, p0.y), 0, ts);
        LINEAR(s10, float2(p1.x, p0.y), 0, ts);
        LINEAR(s20, float2(p2.x, p0.y), 0, ts);
        LINEAR(s01, float2(p0.x, p1.y), 0, ts);
        LINEAR(s11, float2(p1.x, p1.y), 0, ts);
        LINEAR(s21, float2(p2.x, p1.y), 0, ts);
        LINEAR(s02, float2(p0.x, p2.y), 0, ts);
        LINEAR(s12, float2(p1.x, p2.y), 0, ts);
        LINEAR(s22, float2(p2.x, p2.y), 0, ts);
        c = (s00 * w0.x + s10 * w12.x + s20 * w3.x) * w0.y
          + (s01 * w0.x + s11 * w12.x + s21 * w3.x) * w12.y
          + (s02 * w0.x + s12 * w12.x + s22 * w3.x) * w3.y;
        c = saturate(c);
    } else if (f == 2) {
        // CRT: the sharp filter on the line's centre, a beam narrowing with
        // brightness, and an aperture mask by output column; both fade in
        // from 2.5 output pixels per line.
        float ty = uv.y * ts.y;
        float yc = floor(ty) + 0.5;
        float2 at;
        SHARP_UV(at, float2(uv.x, yc / ts.y));
        float3 a;
        LINEAR(a, at, 0, ts);
        float d = ty - yc;
        float lum = dot(a, float3(0.3, 0.6, 0.1));
        float width = 6.0 + (2.5 - 6.0) * lum;
        float beam = EXP(-d * d * width * 4.0);
        float strength = saturate((outp.y / ts.y - 2.5) / 4.0);
        float3 colour = a * (1.0 + (1.35 * beam - 1.0) * strength);
        float column = floor(i.pos.x);
        float m = column - 3.0 * floor((column + 0.5) / 3.0);
        float3 mask = float3(0.85, 0.85, 1.0);
        if (m < 0.5) {
            mask = float3(1.0, 0.85, 0.85);
        } else if (m < 1.5) {
            mask = float3(0.85, 1.0, 0.85);
        }
        mask = lerp(float3(1.0, 1.0, 1.0), mask, strength);
        c = saturate(colour * mask * (1.0 + 0.1 * strength));
    } else if (f == 4 || f == 5) {
        // Cartoon HD on the 384 x 240 grid: the quadrant of the pixel picks
        // the neighbours (s), an edge rule decides whether the corner is
        // cut, and flat areas are blended toward the neighbours.
        float2 gs = float2(ts.x / 2.0, ts.y);
        float2 t = uv * gs;
        float2 e = floor(t);
        float2 fp = FRAC(t);
        float2 upper = floor(fp * 2.0);  // 0 below one half, else 1
        float2 s = upper * 2.0 - 1.0;
        fp = lerp(1.0 - fp, fp, upper);
        float3 B = GRID(e + s * float2(0.0, -1.0));
        float3 C = GRID(e + s * float2(1.0, -1.0));
        float3 D = GRID(e + s * float2(-1.0, 0.0));
        float3 E = GRID(e);
        float3 F = GRID(e + s * float2(1.0, 0.0));
        float3 G = GRID(e + s * float2(-1.0, 1.0));
        float3 H = GRID(e + s * float2(0.0, 1.0));
        float3 I = GRID(e + s * float2(1.0, 1.0));
        float3 F4 = GRID(e + s * float2(2.0, 0.0));
        float3 I4 = GRID(e + s * float2(2.0, 1.0));
        float3 H5 = GRID(e + s * float2(0.0, 2.0));
        float3 I5 = GRID(e + s * float2(1.0, 2.0));
        float ef = DF(E, F);
        float eh = DF(E, H);
        float er = DF(E, C) + DF(E, G) + DF(I, F4) + DF(I, H5) + 4.0 * DF(H, F);
        float ir = DF(H, D) + DF(H, I5) + DF(F, I4) + DF(F, B) + 4.0 * DF(E, I);
        float3 px = H;
        if (ef <= eh) {
            px = F;
        }
        float k = clamp(gs.y / max(outp.y, 1.0), 0.04, 0.3);
        float a = 0.0;
        if (er < ir && ef > 0.5 && eh > 0.5) {
            SMOOTHSTEP(a, 1.5 - k, 1.5 + k, fp.x + fp.y);
        }
        c = E + (px - E) * a;
        float2 g = fp - 0.5;
        float wx = 0.0;
        float wy = 0.0;
        if (ef < 10.0) {
            wx = g.x;
        }
        if (eh < 10.0) {
            wy = g.y;
        }
        c = c + (F - c) * (wx * (1.0 - a));
        c = c + (H - c) * (wy * (1.0 - a));
        if (f == 5) {
            // Cartoon HD+: ink on strong edges, more saturation, a partial
            // posterize to six levels.
            float2 st = float2(2.0, 1.0) / ts;
            float3 xp, xm, yp, ym;
            LINEAR(xp, uv + float2(st.x, 0.0), 0, ts);
            LINEAR(xm, uv - float2(st.x, 0.0), 0, ts);
            LINEAR(yp, uv + float2(0.0, st.y), 0, ts);
            LINEAR(ym, uv - float2(0.0, st.y), 0, ts);
            float lx = 0.333 * dot(xp - xm, float3(1.0, 1.0, 1.0));
            float ly = 0.333 * dot(yp - ym, float3(1.0, 1.0, 1.0));
            float ink;
            SMOOTHSTEP(ink, 0.12, 0.35, pow(lx * lx + ly * ly, 0.5));
            float l = dot(c, float3(0.299, 0.587, 0.114));
            c = saturate(l + (c - l) * 1.25);
            float3 q = floor(c * 6.0 + 0.5) / 6.0;
            c = c + (q - c) * 0.45;
            c = c * (1.0 - 0.65 * ink);
        }
    } else {
        // Nearest: the texel under uv.
        c = tex.Load(int3(int2(clamp(floor(uv * ts), 0.0, ts - 1.0)), 0)).rgb;
    }
    return float4(c, 1.0);
}
)";
