// The compositor: both planes' decoded lines into one frame row.
//
// For each output pixel: the region flags and working contribution factors
// that the region entries have set so far on the line; each plane's colour
// (held over a mosaic cell); its transparency by its mode (colour key, bit
// byte, region flags); each component weighted by its factor,
// (c - 16) x f / 63 + 16; the planes mixed (A' + B' - 16, a transparent
// plane counting 16) or the front opaque plane chosen; the backdrop where
// both are transparent; and the levels 16-235 expanded to 0-255.
//
// Region control entry:
//   23     change the region flag        22-21  load a factor: 10 plane A, 11 plane B
//   20     value for the region flag     16     flag number (one region set only)
//   15-10  contribution factor           9-0    x position (output pixel)
//   bits 20-23 all zero end the entry list of their set.
//
// Between two region entries nothing that steers a pixel changes, so the
// line is composed in spans: four pixels at a time with SSE2 (every x86-64
// processor has it), or four equal pairs at a time when both decoded lines
// show each source pixel twice; pixels left at a span's ends go one by one
// through compose_pixel, which is the same arithmetic written per pixel.
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/devices/video.h"

namespace {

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

// What the region entries have set at a pixel: the region flags (as bits 2
// and 3 of a TRANSPARENT_WHEN index) and the two working factors.
struct RegionView {
    u32 rf;
    u32 factor_a, factor_b;
};

// ---------------------------------------------------------------------------
// One pixel
// ---------------------------------------------------------------------------

// One plane shown alone: its weighted colour at full range.
inline u32 shown_alone(u32 c, const u8* w) {
    return u32{LEVEL[w[(c >> 16) & 0xFF] + LEVEL_BIAS]} << 16 | u32{LEVEL[w[(c >> 8) & 0xFF] + LEVEL_BIAS]} << 8 |
           LEVEL[w[c & 0xFF] + LEVEL_BIAS];
}

u32 compose_pixel(u32 ca, u32 cb, u32 bit_a, u32 bit_b, const RegionView& v, const ComposeLook& k) {
    const bool ta = (k.when_a >> (v.rf | u32{((ca ^ k.key_a) & k.care_a) == 0} | bit_a << 1)) & 1;
    const bool tb = (k.when_b >> (v.rf | u32{((cb ^ k.key_b) & k.care_b) == 0} | bit_b << 1)) & 1;
    const u8* wa = WEIGHT[v.factor_a].data();
    const u8* wb = WEIGHT[v.factor_b].data();
    if (ta && tb) return k.backdrop;
    if (!k.mixing) {
        // The front plane when it is opaque, else the other.
        const bool a_shown = !ta && (!k.b_front || tb);
        return a_shown ? shown_alone(ca, wa) : shown_alone(cb, wb);
    }
    // Mixed: A' + B' - 16, a transparent plane counting 16.
    if (tb) return shown_alone(ca, wa);
    if (ta) return shown_alone(cb, wb);
    const int r = wa[(ca >> 16) & 0xFF] + wb[(cb >> 16) & 0xFF] - 16;
    const int g = wa[(ca >> 8) & 0xFF] + wb[(cb >> 8) & 0xFF] - 16;
    const int b = wa[ca & 0xFF] + wb[cb & 0xFF] - 16;
    return u32{LEVEL[r + LEVEL_BIAS]} << 16 | u32{LEVEL[g + LEVEL_BIAS]} << 8 | LEVEL[b + LEVEL_BIAS];
}

// ---------------------------------------------------------------------------
// Four pixels
// ---------------------------------------------------------------------------
//
// A vector holds four pixels 0x00RRGGBB. The component arithmetic runs on
// 16-bit lanes, two pixels to a vector:  [ B G R 0 | B G R 0 ].
// Both divisions are multiplications by a reciprocal, exact over the whole
// range they meet (checked below).

constexpr s32 DIV63_MUL = 16645, DIV63_SHIFT = 20;   // n / 63 for -16 x 63 <= n <= 239 x 63
constexpr u32 DIV219_MUL = 38305, DIV219_SHIFT = 23;  // n / 219 for n = 255 x (0-219)

// Signed: floor(n x m / 2^shift), plus one for a negative n, truncates toward zero.
constexpr s32 div63(s32 n) { return ((n * DIV63_MUL) >> DIV63_SHIFT) + (n < 0 ? 1 : 0); }

constexpr bool reciprocals_exact() {
    for (s32 n = -16 * 63; n <= 239 * 63; n++)
        if (div63(n) != n / 63) return false;
    for (u32 x = 0; x <= 219; x++)
        if ((x * 255 * DIV219_MUL) >> DIV219_SHIFT != x * 255 / 219) return false;
    return true;
}
static_assert(reciprocals_exact());

// One plane in one span, where the region flags are fixed: its
// transparency as a table over (key match, bit byte), each entry all ones
// (transparent) or zero, and its key and factor.
struct PlaneVectors {
    __m128i no_bit;        // key does not match, bit clear
    __m128i no_bit_key;    //   XOR key matches, bit clear
    __m128i bit;           // key does not match, bit set
    __m128i bit_key;       //   XOR key matches, bit set
    bool uses_key;         // the table depends on the key match
    bool uses_bit;         //   on the bit byte
    __m128i key, care;     // colour key and the bits it compares
    __m128i factor;        // 16-bit lanes
    bool weigh;            // factor below 63 (63 keeps every level)
};

struct SpanVectors {
    PlaneVectors a, b;
    bool mixing;
    __m128i a_front;       // all ones unless plane B is in front
    __m128i backdrop;
};

PlaneVectors plane_vectors(u16 when, u32 rf, u32 key, u32 care, u32 factor) {
    auto mask = [](u32 bit) { return _mm_set1_epi32(bit ? -1 : 0); };
    const u32 t0 = (when >> rf) & 1, t1 = (when >> (rf | 1)) & 1;
    const u32 t2 = (when >> (rf | 2)) & 1, t3 = (when >> (rf | 3)) & 1;
    PlaneVectors p;
    p.no_bit = mask(t0);
    p.no_bit_key = mask(t0 ^ t1);
    p.bit = mask(t2);
    p.bit_key = mask(t2 ^ t3);
    p.uses_key = t0 != t1 || t2 != t3;
    p.uses_bit = t0 != t2 || t1 != t3;
    p.key = _mm_set1_epi32(static_cast<int>(key));
    p.care = _mm_set1_epi32(static_cast<int>(care));
    p.factor = _mm_set1_epi16(static_cast<short>(factor));
    p.weigh = factor != 63;
    return p;
}

SpanVectors span_vectors(const RegionView& v, const ComposeLook& k) {
    SpanVectors s;
    s.a = plane_vectors(k.when_a, v.rf, k.key_a, k.care_a, v.factor_a);
    s.b = plane_vectors(k.when_b, v.rf, k.key_b, k.care_b, v.factor_b);
    s.mixing = k.mixing;
    s.a_front = _mm_set1_epi32(k.b_front ? 0 : -1);
    s.backdrop = _mm_set1_epi32(static_cast<int>(k.backdrop));
    return s;
}

inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Bit bytes (0 or 1) to masks: four consecutive ones, or the first of each
// of four pairs.
inline __m128i bit_masks4(const u8* bit) {
    int four;
    std::memcpy(&four, bit, sizeof four);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
    return _mm_cmpgt_epi32(_mm_unpacklo_epi16(words, zero), zero);
}
inline __m128i bit_masks_of_pairs(const u8* bit) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i evens = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bit)), _mm_set1_epi16(0xFF));
    return _mm_cmpgt_epi32(_mm_unpacklo_epi16(evens, zero), zero);
}

// All ones in the lanes of the pixels that are transparent; the bit bytes
// are read only when the plane's mode looks at them.
template <bool PAIRS>
inline __m128i transparent4(__m128i colour, const u8* bits, const PlaneVectors& p) {
    __m128i t = p.no_bit;
    if (p.uses_key) {
        const __m128i key_match =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(colour, p.key), p.care), _mm_setzero_si128());
        t = _mm_xor_si128(t, _mm_and_si128(key_match, p.no_bit_key));
        if (p.uses_bit) {
            const __m128i with_bit = _mm_xor_si128(p.bit, _mm_and_si128(key_match, p.bit_key));
            const __m128i set = PAIRS ? bit_masks_of_pairs(bits) : bit_masks4(bits);
            t = _mm_xor_si128(t, _mm_and_si128(set, _mm_xor_si128(t, with_bit)));
        }
    } else if (p.uses_bit) {
        const __m128i set = PAIRS ? bit_masks_of_pairs(bits) : bit_masks4(bits);
        t = _mm_xor_si128(t, _mm_and_si128(set, _mm_xor_si128(t, p.bit)));
    }
    return t;
}

// The vector path works with levels above black, c - 16. Weighted, that is
// (c - 16) x f / 63 truncating toward zero (div63 on every lane).
inline __m128i weigh(__m128i above_black, __m128i f) {
    const __m128i n = _mm_mullo_epi16(above_black, f);
    const __m128i floor = _mm_srai_epi16(_mm_mulhi_epi16(n, _mm_set1_epi16(DIV63_MUL)), DIV63_SHIFT - 16);
    return _mm_sub_epi16(floor, _mm_srai_epi16(n, 15));
}

// Levels: a sum v clamped to 0-255 and (v - 16) x 255 / 219 clamped to 0-255
// is x = v - 16 clamped to 0-219, times 255 / 219.
inline __m128i expand_levels(__m128i x) {
    x = _mm_min_epi16(_mm_max_epi16(x, _mm_setzero_si128()), _mm_set1_epi16(219));
    const __m128i n = _mm_mullo_epi16(x, _mm_set1_epi16(255));
    return _mm_srli_epi16(_mm_mulhi_epu16(n, _mm_set1_epi16(static_cast<short>(DIV219_MUL))), DIV219_SHIFT - 16);
}

// Four pixels from four colours and the bit bytes of each plane (four
// pixels, or four pairs).
template <bool PAIRS>
inline __m128i compose4(__m128i a, __m128i b, const u8* bits_a, const u8* bits_b, const SpanVectors& k) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sixteen = _mm_set1_epi16(16);
    const __m128i ta = transparent4<PAIRS>(a, bits_a, k.a);
    const __m128i tb = transparent4<PAIRS>(b, bits_b, k.b);
    __m128i a_lo = _mm_sub_epi16(_mm_unpacklo_epi8(a, zero), sixteen);
    __m128i a_hi = _mm_sub_epi16(_mm_unpackhi_epi8(a, zero), sixteen);
    __m128i b_lo = _mm_sub_epi16(_mm_unpacklo_epi8(b, zero), sixteen);
    __m128i b_hi = _mm_sub_epi16(_mm_unpackhi_epi8(b, zero), sixteen);
    if (k.a.weigh) {
        a_lo = weigh(a_lo, k.a.factor);
        a_hi = weigh(a_hi, k.a.factor);
    }
    if (k.b.weigh) {
        b_lo = weigh(b_lo, k.b.factor);
        b_hi = weigh(b_hi, k.b.factor);
    }
    // A pixel's mask over its four 16-bit lanes.
    auto lanes_lo = [](__m128i m) { return _mm_unpacklo_epi32(m, m); };
    auto lanes_hi = [](__m128i m) { return _mm_unpackhi_epi32(m, m); };
    __m128i lo, hi;
    if (k.mixing) {
        // A' + B' - 16, a transparent plane counting 16 (nothing above black).
        lo = _mm_add_epi16(_mm_andnot_si128(lanes_lo(ta), a_lo), _mm_andnot_si128(lanes_lo(tb), b_lo));
        hi = _mm_add_epi16(_mm_andnot_si128(lanes_hi(ta), a_hi), _mm_andnot_si128(lanes_hi(tb), b_hi));
    } else {
        // A when it is opaque and in front or B is transparent; else B.
        const __m128i show_a = _mm_andnot_si128(ta, _mm_or_si128(k.a_front, tb));
        lo = select(lanes_lo(show_a), a_lo, b_lo);
        hi = select(lanes_hi(show_a), a_hi, b_hi);
    }
    const __m128i rgb = _mm_and_si128(_mm_packus_epi16(expand_levels(lo), expand_levels(hi)),
                                      _mm_set1_epi32(0x00FFFFFF));
    return select(_mm_and_si128(ta, tb), k.backdrop, rgb);
}

// The first pixel of each of four pairs from eight colours.
inline __m128i pair_colours(const u32* c) {
    const __m128 first = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)));
    const __m128 second = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4)));
    return _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
}

// The two planes' inputs to a line: colours (held over mosaic cells) and bit bytes.
struct LineInputs {
    const u32* colour_a;
    const u32* colour_b;
    const u8* bit_a;
    const u8* bit_b;
    bool pairs;  // every pixel 2i equals pixel 2i + 1 in both planes
};

// Composes pixels x0 .. x1 - 1, over which the region flags and factors hold.
void compose_span(u32* row, int x0, int x1, const LineInputs& in, const RegionView& view, const ComposeLook& look) {
    auto one = [&](int x) {
        return compose_pixel(in.colour_a[x], in.colour_b[x], in.bit_a[x], in.bit_b[x], view, look);
    };
    const SpanVectors k = span_vectors(view, look);
    int x = x0;
    if (in.pairs) {
        if (x & 1) {
            row[x] = one(x);
            x++;
        }
        for (; x + 8 <= x1; x += 8) {
            const __m128i p = compose4<true>(pair_colours(in.colour_a + x), pair_colours(in.colour_b + x),
                                             in.bit_a + x, in.bit_b + x, k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_unpacklo_epi32(p, p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), _mm_unpackhi_epi32(p, p));
        }
        for (; x + 2 <= x1; x += 2) row[x] = row[x + 1] = one(x);
    } else {
        for (; x + 4 <= x1; x += 4) {
            const __m128i p = compose4<false>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in.colour_a + x)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.colour_b + x)),
                                              in.bit_a + x, in.bit_b + x, k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), p);
        }
    }
    for (; x < x1; x++) row[x] = one(x);
}

// The plane's colours with each mosaic cell holding its first colour.
void hold_mosaic(const u32* colour, int cell, u32* held) {
    for (int first = 0; first < FRAME_WIDTH; first += cell)
        std::fill(held + first, held + std::min(first + cell, FRAME_WIDTH), colour[first]);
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

    // Mosaic holds the colour of a cell's first pixel (the bit byte is not held).
    u32 held_a[FRAME_WIDTH], held_b[FRAME_WIDTH];
    LineInputs in{da.colour, db.colour, da.bit, db.bit,
                  (da.method == 0 || da.paired) && (db.method == 0 || db.paired)};
    if (const int cell = mosaic_cell(pa)) {
        hold_mosaic(da.colour, cell, held_a);
        in.colour_a = held_a;
    }
    if (const int cell = mosaic_cell(pb)) {
        hold_mosaic(db.colour, cell, held_b);
        in.colour_b = held_b;
    }

    for (int x = 0; x < FRAME_WIDTH;) {
        const int next = apply_regions(rs, regs.region, x);
        const int end = next < FRAME_WIDTH ? next : FRAME_WIDTH;
        compose_span(row, x, end, in, {rs.flag[0] << 2 | rs.flag[1] << 3, rs.factor[0], rs.factor[1]}, look);
        x = end;
    }
}
