// Plane decoders and the compositor.
//
// A plane line is 384 source pixels of guest memory at the plane's display
// start; each source pixel becomes two equal output pixels (except CLUT4 at
// full resolution, which has 768). Coding methods (image coding methods
// register, plane A bits 0-3, plane B bits 8-11):
//
//   0   plane off (transparent; the display start stays)
//   1   CLUT8 on plane A; RGB555 on plane B, high byte from plane A's memory
//   3   CLUT7        4   CLUT77 (bit 22: entries 128-255)
//   5   DYUV         11  CLUT4 (two pixels per byte)
//   any other method decodes a black line.
//
// Display parameters bits 0-1 = 2 make the plane run-length coded:
//
//   0ccccccc              one pixel pair of colour c
//   1ccccccc nnnnnnnn     n pairs of colour c (n = 0: to the end of the line)
//
// (for CLUT4 the pair is two pixels, colour bits 4-6 on the left, 0-2 on the
// right). A line ends after 384 pairs or 2,000 codes.
//
// Colours are video levels (black 16, white 235) until the compositor's last
// step expands them to full range.
#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/video.h"

namespace {

constexpr int RL_CODES_MAX = 2000;
constexpr int LINE_PAIRS = PLANE_SOURCE_WIDTH;  // pixel pairs of a run-length line
constexpr u32 CLUT_HIGH_HALF = 128;

// DYUV delta for each 4-bit code.
constexpr int DYUV_DELTA[16] = {0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255};

// Weighting: (c - 16) x factor / 63 + 16 for every factor 0-63 and level c.
constexpr auto WEIGHT = [] {
    std::array<std::array<u8, 256>, 64> table{};
    for (int f = 0; f < 64; f++)
        for (int c = 0; c < 256; c++) table[f][c] = static_cast<u8>((c - 16) * f / 63 + 16);
    return table;
}();

// Levels: v clamped to 0-255, then (v - 16) x 255 / 219 clamped to 0-255,
// for every sum v from -16 to 494 (index v + 16).
constexpr int LEVEL_BIAS = 16;
constexpr auto LEVEL = [] {
    std::array<u8, 511> table{};
    for (int i = 0; i < 511; i++) {
        int v = i - LEVEL_BIAS;
        v = v < 0 ? 0 : v > 255 ? 255 : v;
        int out = (v - 16) * 255 / 219;
        table[i] = static_cast<u8>(out < 0 ? 0 : out > 255 ? 255 : out);
    }
    return table;
}();

// Transparency modes as truth tables over the index
//   bit 0 key matches, bit 1 bit byte set, bit 2 region flag 0, bit 3 region flag 1.
constexpr auto TRANSPARENT_WHEN = [] {
    std::array<u16, 16> table{};
    for (int mode = 0; mode < 16; mode++) {
        for (int i = 0; i < 16; i++) {
            const bool key = i & 1, bit = i & 2, rf0 = i & 4, rf1 = i & 8;
            bool t = false;
            switch (mode) {
            case 0: t = true; break;
            case 1: t = key; break;
            case 2: t = bit; break;
            case 3: t = rf0; break;
            case 4: t = rf1; break;
            case 5: t = rf0 || key; break;
            case 6: t = rf1 || key; break;
            case 9: t = !key; break;
            case 10: t = !bit; break;
            case 11: t = !rf0; break;
            case 12: t = !rf1; break;
            case 13: t = !rf0 || !key; break;
            case 14: t = !rf1 || !key; break;
            default: t = false; break;  // 7, 8, 15: never
            }
            if (t) table[mode] = static_cast<u16>(table[mode] | (1u << i));
        }
    }
    return table;
}();

// Reads n bytes from `address` on through the plane's read window.
void fetch(u32 address, int n, const ReadWindow& w, u8* out) {
    const u64 end = u64{address} + static_cast<u64>(n);
    const bool windowed = w.lower < w.upper && address < w.upper && end > w.lower;
    if (!windowed && (address & GUEST_ADDR_MASK) + static_cast<u32>(n) <= GUEST_RAM_SIZE) {
        std::memcpy(out, g_ram + (address & GUEST_ADDR_MASK), static_cast<size_t>(n));
        return;
    }
    for (int i = 0; i < n; i++) {
        u32 a = address + static_cast<u32>(i);
        if (windowed && a >= w.lower && a < w.upper) a += w.offset;
        out[i] = g_ram[a & GUEST_ADDR_MASK];
    }
}

u8 read_byte(u32 address, const ReadWindow* w) {
    if (w && address >= w->lower && address < w->upper) address += w->offset;
    return g_ram[address & GUEST_ADDR_MASK];
}

void put_pair(DecodedLine& out, int pair, u32 left, u32 right) {
    out.colour[2 * pair] = left;
    out.colour[2 * pair + 1] = right;
}

// A run-length line from `address`; with a null CLUT only the codes are
// walked. Returns the address after the last byte read.
u32 decode_run_length(u32 address, const ReadWindow* w, const u32* clut, u32 offset, bool clut4,
                      DecodedLine* out) {
    int pairs = 0;
    // Pixels a short line does not reach keep the previous line's colours.
    if (out && clut4) out->paired = 0;
    for (int codes = 0; pairs < LINE_PAIRS && codes < RL_CODES_MAX; codes++) {
        const u8 code = read_byte(address++, w);
        int run = 1;
        if (code & 0x80) {
            const u8 count = read_byte(address++, w);
            run = count == 0 ? LINE_PAIRS - pairs : count;
        }
        if (run > LINE_PAIRS - pairs) run = LINE_PAIRS - pairs;
        if (out) {
            const u32 left = clut4 ? clut[((code >> 4) & 7) + offset] : clut[(code & 0x7F) + offset];
            const u32 right = clut4 ? clut[(code & 7) + offset] : left;
            for (int i = 0; i < run; i++) put_pair(*out, pairs + i, left, right);
        }
        pairs += run;
    }
    if (out && !clut4 && pairs >= LINE_PAIRS) out->paired = 1;
    return address;
}

// Where the display start goes when a line is skipped (RENDER off), for the
// methods that are not run-length coded.
u32 skipped_bytes(int method, u32 display_params) {
    switch (method) {
    case 1: case 3: case 4: case 5: return PLANE_SOURCE_WIDTH;
    case 11: return ((display_params >> 8) & 3) == 1 ? PLANE_SOURCE_WIDTH : PLANE_SOURCE_WIDTH / 2;
    default: return 0;
    }
}

void decode_dyuv(const u8* src, u32 start, DecodedLine& out) {
    int y = static_cast<int>((start >> 16) & 0xFF);
    int u = static_cast<int>((start >> 8) & 0xFF);
    int v = static_cast<int>(start & 0xFF);
    for (int i = 0; i < PLANE_SOURCE_WIDTH / 2; i++) {
        const u8 b0 = src[2 * i];
        const u8 b1 = src[2 * i + 1];
        const int u2 = (u + DYUV_DELTA[b0 >> 4]) & 0xFF;
        const int v2 = (v + DYUV_DELTA[b1 >> 4]) & 0xFF;
        const int y1 = (y + DYUV_DELTA[b0 & 15]) & 0xFF;
        const int y2 = (y1 + DYUV_DELTA[b1 & 15]) & 0xFF;
        const u32 first = video_yuv_to_rgb(y1, (u + u2) / 2, (v + v2) / 2);
        const u32 second = video_yuv_to_rgb(y2, u2, v2);
        put_pair(out, 2 * i, first, first);
        put_pair(out, 2 * i + 1, second, second);
        u = u2;
        v = v2;
        y = y2;
    }
}

}  // namespace

// R = Y + (V - 128) x 1371 / 1000 and B = Y + (U - 128) x 1733 / 1000 as
// offsets per V and U; G = (1000 Y - 299 R - 114 B) / 587 from the
// unclamped R and B; every division truncates toward zero.
constexpr auto V_TO_R = [] {
    std::array<s16, 256> t{};
    for (int v = 0; v < 256; v++) t[v] = static_cast<s16>((v - 128) * 1371 / 1000);
    return t;
}();
constexpr auto U_TO_B = [] {
    std::array<s16, 256> t{};
    for (int u = 0; u < 256; u++) t[u] = static_cast<s16>((u - 128) * 1733 / 1000);
    return t;
}();

u32 video_yuv_to_rgb(int y, int u, int v) {
    const int r = y + V_TO_R[v & 0xFF];
    const int b = y + U_TO_B[u & 0xFF];
    const int g = (y * 1000 - r * 299 - b * 114) / 587;
    auto clamp = [](int c) { return static_cast<u32>(c < 0 ? 0 : c > 255 ? 255 : c); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

void video_decode_line(int plane) {
    PlaneState& ps = g_video_regs.plane[plane];
    DecodedLine& out = g_video_field.decoded[plane];
    const DisplayRegisters& regs = g_video_regs.display;
    const int method = static_cast<int>((regs.coding >> (plane * 8)) & 0xF);
    out.method = method;
    const u32 address = ps.display_start;
    const bool run_length = (ps.display_params & 3) == 2;

    if (!g_field_render) {
        if (method == 0) return;
        ps.display_start = run_length ? decode_run_length(address, nullptr, nullptr, 0, false, nullptr)
                                      : address + skipped_bytes(method, ps.display_params);
        return;
    }

    std::memset(out.bit, 0, sizeof out.bit);
    if (method == 0) return;
    // Every method but CLUT4 at full resolution shows each source pixel twice.
    if (!run_length) out.paired = !(method == 11 && ((ps.display_params >> 8) & 3) == 1);
    const u32 offset = ((method == 3 || method == 11) && plane == 1) || (method == 4 && (regs.coding & (1u << 22)))
                           ? CLUT_HIGH_HALF
                           : 0;
    const ReadWindow& w = g_video_field.window[plane];
    const u32* clut = regs.clut;
    if (run_length) {
        ps.display_start = decode_run_length(address, &w, clut, offset, method == 11, &out);
        return;
    }

    u8 src[FRAME_WIDTH];
    switch (method) {
    case 1:
        if (plane == 0) {
            fetch(address, PLANE_SOURCE_WIDTH, w, src);
            for (int i = 0; i < PLANE_SOURCE_WIDTH; i++) put_pair(out, i, clut[src[i]], clut[src[i]]);
        } else {
            // RGB555: plane A supplies the high bytes, plane B the low bytes.
            //   15  14-10  9-5  4-0
            //   [T] [ R ] [ G ] [ B ]     T = the pair's transparency bit
            u8 high[PLANE_SOURCE_WIDTH];
            fetch(g_video_field.rgb555_high_start, PLANE_SOURCE_WIDTH, g_video_field.window[0], high);
            fetch(address, PLANE_SOURCE_WIDTH, w, src);
            for (int i = 0; i < PLANE_SOURCE_WIDTH; i++) {
                const u32 word = u32{high[i]} << 8 | src[i];
                const u32 colour = ((word >> 10) & 31) << 19 | ((word >> 5) & 31) << 11 | (word & 31) << 3;
                put_pair(out, i, colour, colour);
                out.bit[2 * i] = out.bit[2 * i + 1] = static_cast<u8>(word >> 15);
            }
        }
        ps.display_start = address + PLANE_SOURCE_WIDTH;
        break;
    case 3:
    case 4:
        fetch(address, PLANE_SOURCE_WIDTH, w, src);
        for (int i = 0; i < PLANE_SOURCE_WIDTH; i++) {
            const u32 c = clut[(src[i] & 0x7F) + offset];
            put_pair(out, i, c, c);
        }
        ps.display_start = address + PLANE_SOURCE_WIDTH;
        break;
    case 5:
        fetch(address, PLANE_SOURCE_WIDTH, w, src);
        decode_dyuv(src, ps.dyuv_start, out);
        ps.display_start = address + PLANE_SOURCE_WIDTH;
        break;
    case 11:
        if (((ps.display_params >> 8) & 3) == 1) {
            fetch(address, PLANE_SOURCE_WIDTH, w, src);
            for (int i = 0; i < PLANE_SOURCE_WIDTH; i++)
                put_pair(out, i, clut[(src[i] >> 4) + offset], clut[(src[i] & 15) + offset]);
            ps.display_start = address + PLANE_SOURCE_WIDTH;
        } else {
            fetch(address, PLANE_SOURCE_WIDTH / 2, w, src);
            for (int i = 0; i < PLANE_SOURCE_WIDTH / 2; i++) {
                const u32 left = clut[(src[i] >> 4) + offset];
                const u32 right = clut[(src[i] & 15) + offset];
                put_pair(out, 2 * i, left, left);
                put_pair(out, 2 * i + 1, right, right);
            }
            ps.display_start = address + PLANE_SOURCE_WIDTH / 2;
        }
        break;
    default:
        std::memset(out.colour, 0, sizeof out.colour);
        break;
    }
}

// ---------------------------------------------------------------------------
// Compositor
// ---------------------------------------------------------------------------
//
// Region control entry:
//   23     change the region flag        22-21  load a factor: 10 plane A, 11 plane B
//   20     value for the region flag     16     flag number (one region set only)
//   15-10  contribution factor           9-0    x position (output pixel)
//   bits 20-23 all zero end the entry list of their set.

namespace {

struct RegionSets {
    int count;       // 1 or 2
    int pos[2];      // next entry of each set
    int end[2];      // one past its last entry
    bool done[2];    // the set has met its end entry
    u32 flag[2];     // region flags 0 and 1
    u32 factor[2];   // working contribution factors of planes A and B
};

// Applies the entries whose x position has been reached; returns the next x
// at which an entry is due (FRAME_WIDTH + 1024 when none is).
int apply_regions(RegionSets& rs, const u32* region, int x) {
    int next = FRAME_WIDTH + 1024;
    for (int s = 0; s < rs.count; s++) {
        while (!rs.done[s] && rs.pos[s] < rs.end[s]) {
            const u32 e = region[rs.pos[s]];
            if (static_cast<int>(e & 0x3FF) > x) {
                if (static_cast<int>(e & 0x3FF) < next) next = static_cast<int>(e & 0x3FF);
                break;
            }
            rs.pos[s]++;
            if (((e >> 20) & 0xF) == 0) {
                rs.done[s] = true;
                break;
            }
            if (e & (1u << 23)) rs.flag[rs.count == 1 ? (e >> 16) & 1 : s] = (e >> 20) & 1;
            const u32 load = (e >> 21) & 3;
            if (load == 2) rs.factor[0] = (e >> 10) & 0x3F;
            if (load == 3) rs.factor[1] = (e >> 10) & 0x3F;
        }
    }
    return next;
}

// Mosaic cell width in output pixels (0: no mosaic). The instructions set
// factors up to 255; a cell as wide as the line already repeats pixel 0 all
// along, so any larger factor is taken as that.
int mosaic_cell(const PlaneState& p) {
    if (!p.mosaic_enable || p.mosaic_factor <= 1) return 0;
    return 2 * int(std::min<u32>(p.mosaic_factor, PLANE_SOURCE_WIDTH));
}

u32 backdrop_level(u32 backdrop, u32 colour_bit) {
    if (!(backdrop & colour_bit)) return 16;
    return (backdrop & 8) ? 235 : 126;
}

// What a line's pixels are composed with, fixed for the line.
struct ComposeLook {
    u16 when_a, when_b;    // transparency truth tables (TRANSPARENT_WHEN)
    u32 key_a, care_a;     // plane A's colour key and the bits it compares
    u32 key_b, care_b;
    bool mixing;           // planes added; else plane order decides
    bool b_front;          // plane B in front (no mixing)
    u32 backdrop;          // the backdrop pixel, full range
};

// One plane shown alone: its weighted colour at full range.
inline u32 shown_alone(u32 c, const u8* w) {
    return u32{LEVEL[w[(c >> 16) & 0xFF] + LEVEL_BIAS]} << 16 | u32{LEVEL[w[(c >> 8) & 0xFF] + LEVEL_BIAS]} << 8 |
           LEVEL[w[c & 0xFF] + LEVEL_BIAS];
}

// The region flags (as bits 2 and 3 of a TRANSPARENT_WHEN index) and the
// weighting tables of the two working factors, from the line's region state.
struct RegionView {
    u32 rf;
    const u8* wa;
    const u8* wb;
    bool full;  // both factors 63
};

inline RegionView region_view(const RegionSets& rs) {
    return {rs.flag[0] << 2 | rs.flag[1] << 3, WEIGHT[rs.factor[0]].data(), WEIGHT[rs.factor[1]].data(),
            rs.factor[0] == 63 && rs.factor[1] == 63};
}

inline u32 compose_pixel(u32 ca, u32 cb, u32 bit_a, u32 bit_b, const RegionView& v, const ComposeLook& k) {
    const bool ta = (k.when_a >> (v.rf | u32{((ca ^ k.key_a) & k.care_a) == 0} | bit_a << 1)) & 1;
    const bool tb = (k.when_b >> (v.rf | u32{((cb ^ k.key_b) & k.care_b) == 0} | bit_b << 1)) & 1;
    const u8* wa = v.wa;
    const u8* wb = v.wb;
    if (ta && tb) return k.backdrop;
    if (!k.mixing) {
        // The front plane when it is opaque, else the other.
        const bool a_shown = !ta && (!k.b_front || tb);
        return a_shown ? shown_alone(ca, wa) : shown_alone(cb, wb);
    }
    // Mixed: A' + B' - 16, a transparent plane counting 16.
    if (tb) return shown_alone(ca, wa);
    if (ta) return shown_alone(cb, wb);
    int r, g, b;
    if (v.full) {
        // Factor 63 weighs every level as itself.
        r = int((ca >> 16) & 0xFF) + int((cb >> 16) & 0xFF) - 16;
        g = int((ca >> 8) & 0xFF) + int((cb >> 8) & 0xFF) - 16;
        b = int(ca & 0xFF) + int(cb & 0xFF) - 16;
    } else {
        r = wa[(ca >> 16) & 0xFF] + wb[(cb >> 16) & 0xFF] - 16;
        g = wa[(ca >> 8) & 0xFF] + wb[(cb >> 8) & 0xFF] - 16;
        b = wa[ca & 0xFF] + wb[cb & 0xFF] - 16;
    }
    return u32{LEVEL[r + LEVEL_BIAS]} << 16 | u32{LEVEL[g + LEVEL_BIAS]} << 8 | LEVEL[b + LEVEL_BIAS];
}

}  // namespace

void video_compose_line(int line) {
    const DisplayRegisters& regs = g_video_regs.display;
    const PlaneState& pa = g_video_regs.plane[0];
    const PlaneState& pb = g_video_regs.plane[1];
    const DecodedLine& da = g_video_field.decoded[0];
    const DecodedLine& db = g_video_field.decoded[1];
    u32* row = g_frame_buffer + line * FRAME_WIDTH;

    RegionSets rs{};
    rs.count = (regs.coding & (1u << 19)) ? 2 : 1;
    rs.pos[0] = 0;
    rs.end[0] = rs.count == 2 ? 4 : 8;
    rs.pos[1] = 4;
    rs.end[1] = 8;
    rs.factor[0] = pa.factor & 0x3F;
    rs.factor[1] = pb.factor & 0x3F;

    // A plane that is off is transparent whatever its mode.
    ComposeLook look;
    look.when_a = da.method == 0 ? 0xFFFF : TRANSPARENT_WHEN[regs.transparency & 0xF];
    look.when_b = db.method == 0 ? 0xFFFF : TRANSPARENT_WHEN[(regs.transparency >> 8) & 0xF];
    look.key_a = pa.transparent_colour;
    look.care_a = ~pa.mask_colour & 0xFCFCFC;
    look.key_b = pb.transparent_colour;
    look.care_b = ~pb.mask_colour & 0xFCFCFC;
    look.mixing = !(regs.transparency & (1u << 23));
    look.b_front = (regs.plane_order & 7) == 1;
    look.backdrop = u32{LEVEL[backdrop_level(regs.backdrop, 4) + LEVEL_BIAS]} << 16 |
                    u32{LEVEL[backdrop_level(regs.backdrop, 2) + LEVEL_BIAS]} << 8 |
                    LEVEL[backdrop_level(regs.backdrop, 1) + LEVEL_BIAS];
    const int cell_a = mosaic_cell(pa);
    const int cell_b = mosaic_cell(pb);

    // Neighbouring pixels mostly repeat (every source pixel is shown twice):
    // the last pixel's inputs (colour and bit byte of each plane) and result,
    // forgotten when a region entry may have changed a flag or a factor.
    // When both lines hold equal pairs, a pair is composed once unless a
    // region entry falls between its two pixels.
    const bool pairs = (da.method == 0 || da.paired) && (db.method == 0 || db.paired);
    u32 last_a = ~0u, last_b = ~0u, last_pixel = 0;
    int next_region = apply_regions(rs, regs.region, 0);
    RegionView view = region_view(rs);

    // The usual line: pairs, no mosaic, no region entry after pixel 0.
    if (pairs && !cell_a && !cell_b && next_region >= FRAME_WIDTH) {
        for (int x = 0; x < FRAME_WIDTH; x += 2) {
            const u32 ca = da.colour[x];
            const u32 cb = db.colour[x];
            const u32 in_a = ca | u32{da.bit[x]} << 24;
            const u32 in_b = cb | u32{db.bit[x]} << 24;
            if (in_a != last_a || in_b != last_b) {
                last_a = in_a;
                last_b = in_b;
                last_pixel = compose_pixel(ca, cb, da.bit[x], db.bit[x], view, look);
            }
            row[x] = last_pixel;
            row[x + 1] = last_pixel;
        }
        return;
    }

    for (int x = 0; x < FRAME_WIDTH;) {
        if (x >= next_region) {
            next_region = apply_regions(rs, regs.region, x);
            view = region_view(rs);
            last_a = ~0u;
        }
        const u32 ca = da.colour[cell_a ? x - x % cell_a : x];
        const u32 cb = db.colour[cell_b ? x - x % cell_b : x];
        const u32 in_a = ca | u32{da.bit[x]} << 24;
        const u32 in_b = cb | u32{db.bit[x]} << 24;
        if (in_a != last_a || in_b != last_b) {
            last_a = in_a;
            last_b = in_b;
            last_pixel = compose_pixel(ca, cb, da.bit[x], db.bit[x], view, look);
        }
        row[x] = last_pixel;
        if (pairs && !(x & 1) && next_region != x + 1) {
            row[x + 1] = last_pixel;
            x += 2;
        } else {
            x++;
        }
    }
}
