// Plane decoders (the compositor is video_compose.cpp).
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
#include <emmintrin.h>

#include <array>
#include <cstring>

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/video.h"

namespace {

constexpr int RL_CODES_MAX = 2000;
constexpr int LINE_PAIRS = PLANE_SOURCE_WIDTH;  // pixel pairs of a run-length line
constexpr u32 CLUT_HIGH_HALF = 128;

// DYUV delta for each 4-bit code; for every byte, the delta of its low code
// (Y) in bits 0-7 and of its high code (U or V) in bits 8-15.
constexpr u8 DYUV_DELTA[16] = {0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255};
constexpr auto DYUV_DELTAS = [] {
    std::array<u16, 256> t{};
    for (int b = 0; b < 256; b++) t[b] = static_cast<u16>(DYUV_DELTA[b & 15] | DYUV_DELTA[b >> 4] << 8);
    return t;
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

// YUV to RGB, eight pixels at a time with SSE2 (every x86-64 processor has
// it), integer arithmetic exact to the formulas:
//
//   R = Y + r(V)   r(V) = (V - 128) x 1371 / 1000
//   B = Y + b(U)   b(U) = (U - 128) x 1733 / 1000
//   G = (1000 Y - 299 R - 114 B) / 587, from the unclamped R and B
//
// every division truncating toward zero, each component then clamped to
// 0-255. With k = 299 r(V) + 114 b(U), G = (587 Y - k) / 587, and clamped
// that equals Y - ceil(k / 587) clamped (where 587 Y < k both come out 0
// or less). k lies in -77,519 .. 77,106, so n = k + 587 x 133 + 586 is
// positive and floor(n / 587) = ceil(k / 587) + 133.
//
// r(V) and b(U) are sign x (|d| + |d| x 371 / 1000) and sign x (|d| + |d| x
// 733 / 1000) for d = V - 128 or U - 128; the fractions and the division by
// 587 are multiplications by reciprocals, exact over their ranges (checked
// below).

constexpr u32 R_FRACTION_MUL = 24314;    // |d| x 371 / 1000 = (|d| x 24314) >> 16 for |d| <= 128
constexpr u32 B_FRACTION_MUL = 48038;    // |d| x 733 / 1000 = (|d| x 48038) >> 16
constexpr s32 G_LIFT = 133;              // 587 x 133 lifts every k above zero
constexpr u32 G_LIFTED = 587 * G_LIFT + 586;
constexpr u32 G_N_MAX = 299 * 174 + 114 * 220 + G_LIFTED;
constexpr u64 DIV587_MUL = 7316810;      // n / 587 = (n x 7316810) >> 32 for n <= G_N_MAX

constexpr bool yuv_reciprocals_exact() {
    for (u32 d = 0; d <= 128; d++) {
        if ((d * R_FRACTION_MUL) >> 16 != d * 371 / 1000) return false;
        if ((d * B_FRACTION_MUL) >> 16 != d * 733 / 1000) return false;
    }
    for (u64 n = 0; n <= G_N_MAX; n++)
        if ((n * DIV587_MUL) >> 32 != n / 587) return false;
    return true;
}
static_assert(yuv_reciprocals_exact());

// trunc((c - 128) x (1000 + fraction) / 1000) on 16-bit lanes.
inline __m128i chroma_offset(__m128i c, u32 fraction_mul) {
    const __m128i d = _mm_sub_epi16(c, _mm_set1_epi16(128));
    const __m128i negative = _mm_srai_epi16(d, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(d, negative), negative);
    const __m128i scaled =
        _mm_add_epi16(magnitude, _mm_mulhi_epu16(magnitude, _mm_set1_epi16(static_cast<short>(fraction_mul))));
    return _mm_sub_epi16(_mm_xor_si128(scaled, negative), negative);
}

// floor(n / 587) on four 32-bit lanes.
inline __m128i div587(__m128i n) {
    const __m128i mul = _mm_set1_epi32(static_cast<int>(DIV587_MUL));
    const __m128i even = _mm_mul_epu32(n, mul);                      // lanes 0 and 2, 64-bit
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(n, 32), mul);   // lanes 1 and 3
    return _mm_or_si128(_mm_srli_epi64(even, 32), _mm_and_si128(odd, _mm_set_epi32(-1, 0, -1, 0)));
}

// Eight pixels from Y, U and V in 16-bit lanes: four 0x00RRGGBB in `low`,
// four in `high`.
inline void yuv_to_rgb8(__m128i y, __m128i u, __m128i v, __m128i& low, __m128i& high) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i r_off = chroma_offset(v, R_FRACTION_MUL);
    const __m128i b_off = chroma_offset(u, B_FRACTION_MUL);
    // k + 587 x 133 + 586 = 299 r + 114 b + G_LIFTED, as 32-bit lanes.
    const __m128i weights = _mm_set1_epi32(114 << 16 | 299);
    const __m128i lift = _mm_set1_epi32(static_cast<int>(G_LIFTED));
    const __m128i n_low = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r_off, b_off), weights), lift);
    const __m128i n_high = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r_off, b_off), weights), lift);
    const __m128i lifted_ceil = _mm_packs_epi32(div587(n_low), div587(n_high));
    const __m128i g = _mm_sub_epi16(_mm_add_epi16(y, _mm_set1_epi16(G_LIFT)), lifted_ceil);
    // packus clamps each signed 16-bit lane to 0-255.
    const __m128i r8 = _mm_packus_epi16(_mm_add_epi16(y, r_off), zero);
    const __m128i g8 = _mm_packus_epi16(g, zero);
    const __m128i b8 = _mm_packus_epi16(_mm_add_epi16(y, b_off), zero);
    const __m128i bg = _mm_unpacklo_epi8(b8, g8);
    const __m128i r0 = _mm_unpacklo_epi8(r8, zero);
    low = _mm_unpacklo_epi16(bg, r0);
    high = _mm_unpackhi_epi16(bg, r0);
}

// Running sums mod 256 of the 16 bytes of a vector: of every byte, or of
// the even and the odd bytes apart.
inline __m128i running_sums(__m128i d) {
    d = _mm_add_epi8(d, _mm_slli_si128(d, 1));
    d = _mm_add_epi8(d, _mm_slli_si128(d, 2));
    d = _mm_add_epi8(d, _mm_slli_si128(d, 4));
    return _mm_add_epi8(d, _mm_slli_si128(d, 8));
}
inline __m128i running_sums_of_pairs(__m128i d) {
    d = _mm_add_epi8(d, _mm_slli_si128(d, 2));
    d = _mm_add_epi8(d, _mm_slli_si128(d, 4));
    return _mm_add_epi8(d, _mm_slli_si128(d, 8));
}

// The last byte, or the last 16-bit word, in every lane.
inline __m128i last_byte(__m128i v) {
    const __m128i words = _mm_shufflehi_epi16(_mm_unpackhi_epi8(v, v), 0xFF);
    return _mm_unpackhi_epi64(words, words);
}
inline __m128i last_word(__m128i v) {
    const __m128i words = _mm_shufflehi_epi16(v, 0xFF);
    return _mm_unpackhi_epi64(words, words);
}

// A DYUV line, sixteen source pixels (eight steps of two bytes) at a time:
//
//   bytes    b0 b1 | b0 b1 | ...      b0 = U code : Y code, b1 = V code : Y code
//   Y        running sum of every byte's Y delta from the start value
//   U, V     running sums of the b0 and of the b1 U/V deltas: the values
//            after each step; the step's first pixel takes the halves
//            (rounded down) of the values before and after it
//
// Each source pixel is shown twice.
void decode_dyuv(const u8* src, u32 start, DecodedLine& out) {
    alignas(16) u16 deltas[PLANE_SOURCE_WIDTH];
    for (int i = 0; i < PLANE_SOURCE_WIDTH; i++) deltas[i] = DYUV_DELTAS[src[i]];
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_bytes = _mm_set1_epi16(0xFF);
    // Y, and U | V << 8, before the first pixel of the next sixteen.
    __m128i y_before = _mm_set1_epi8(static_cast<char>(start >> 16));
    __m128i uv_before = _mm_set1_epi16(static_cast<short>(((start >> 8) & 0xFF) | (start & 0xFF) << 8));
    for (int i = 0; i < PLANE_SOURCE_WIDTH; i += 16) {
        const __m128i d0 = _mm_load_si128(reinterpret_cast<const __m128i*>(deltas + i));
        const __m128i d1 = _mm_load_si128(reinterpret_cast<const __m128i*>(deltas + i + 8));
        const __m128i y_deltas = _mm_packus_epi16(_mm_and_si128(d0, low_bytes), _mm_and_si128(d1, low_bytes));
        const __m128i uv_deltas = _mm_packus_epi16(_mm_srli_epi16(d0, 8), _mm_srli_epi16(d1, 8));
        const __m128i y = _mm_add_epi8(running_sums(y_deltas), y_before);
        const __m128i uv_after = _mm_add_epi8(running_sums_of_pairs(uv_deltas), uv_before);
        const __m128i uv_earlier = _mm_or_si128(_mm_slli_si128(uv_after, 2), _mm_srli_si128(uv_before, 14));
        // avg rounds up: take back the half of an odd sum.
        const __m128i uv_middle = _mm_sub_epi8(_mm_avg_epu8(uv_earlier, uv_after),
                                               _mm_and_si128(_mm_xor_si128(uv_earlier, uv_after), _mm_set1_epi8(1)));
        const __m128i u = _mm_or_si128(_mm_and_si128(uv_middle, low_bytes), _mm_slli_epi16(uv_after, 8));
        const __m128i v = _mm_or_si128(_mm_srli_epi16(uv_middle, 8), _mm_andnot_si128(low_bytes, uv_after));
        y_before = last_byte(y);
        uv_before = last_word(uv_after);

        __m128i* pixels = reinterpret_cast<__m128i*>(out.colour + 2 * i);
        for (int half = 0; half < 2; half++) {
            auto widen = [&](__m128i b) { return half ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero); };
            __m128i low, high;
            yuv_to_rgb8(widen(y), widen(u), widen(v), low, high);
            _mm_storeu_si128(pixels++, _mm_unpacklo_epi32(low, low));
            _mm_storeu_si128(pixels++, _mm_unpackhi_epi32(low, low));
            _mm_storeu_si128(pixels++, _mm_unpacklo_epi32(high, high));
            _mm_storeu_si128(pixels++, _mm_unpackhi_epi32(high, high));
        }
    }
}
}  // namespace

// One pixel through the same eight-pixel conversion as the DYUV lines.
u32 video_yuv_to_rgb(int y, int u, int v) {
    __m128i low, high;
    yuv_to_rgb8(_mm_set1_epi16(static_cast<short>(y & 0xFF)), _mm_set1_epi16(static_cast<short>(u & 0xFF)),
                _mm_set1_epi16(static_cast<short>(v & 0xFF)), low, high);
    return static_cast<u32>(_mm_cvtsi128_si32(low));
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
