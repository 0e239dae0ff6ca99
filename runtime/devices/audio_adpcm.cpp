// CD-i ADPCM (the CD-ROM XA form) and its resampling to 44.1 kHz, for the
// real-time sector stream, for sound maps and, without decoding, for CD-DA.
#include <algorithm>
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"

// The coding byte (subheader byte 19 of a real-time sector, or SM_Creat's):
//
//   bits 0-1  channels      1 = stereo, anything else mono
//   bits 2-3  sample rate   1 = 18.9 kHz, anything else 37.8 kHz
//   bits 4-5  sample size   1 = 8 bits (4 sound units a group), anything else 4 bits (8 units)
//   bits 6-7  unused
static bool coding_stereo(u32 coding) { return (coding & 3) == 1; }
static bool coding_eight_bit(u32 coding) { return ((coding >> 4) & 3) == 1; }
static s64 coding_rate(u32 coding) { return ((coding >> 2) & 3) == 1 ? 18'900 : 37'800; }

// Input frames of one sound group: 224 for 4-bit mono, 112 for 8-bit mono
// or 4-bit stereo, 56 for 8-bit stereo.
static u32 group_frames(u32 coding) {
    return (coding_eight_bit(coding) ? 112 : 224) / (coding_stereo(coding) ? 2 : 1);
}

// The XA prediction filters, in 64ths.
//
//   filter    K0     K1
//     0        0      0
//     1       60      0
//     2      115    -52
//     3       98    -55
static const s32 FILTER_K0[4] = {0, 60, 115, 98};
static const s32 FILTER_K1[4] = {0, 0, -52, -55};

// A sound group, 128 bytes:
//
//   0-15     sound parameters; unit u's byte is 4 + u (the rest are copies)
//              bits 0-3 range (right shift 0-15), bits 4-5 filter, bits 6-7 unused
//   16-127   28 words of 4 bytes; word j holds sample j of every unit:
//              8-bit: unit u's sample is the signed byte 16 + 4j + u
//              4-bit: unit u's sample is a nibble of byte 16 + 4j + u/2,
//                     the low nibble for even u, the high one for odd u
//
// Units play one after the other (mono) or alternate left and right (stereo:
// even units left, odd units right, pairs in order).
int audio_adpcm_decode_group(const u8* group, u32 coding, AdpcmHistory* history, s16* left_out,
                             s16* right_out) {
    constexpr int SAMPLES = 28;
    const bool stereo = coding_stereo(coding);
    const bool eight_bit = coding_eight_bit(coding);
    const int units = eight_bit ? 4 : 8;
    for (int u = 0; u < units; u++) {
        const u8 parameters = group[4 + u];
        const int range = parameters & 0x0F;
        const int filter = (parameters >> 4) & 3;
        const bool right = stereo && (u & 1);
        s32& s1 = right ? history->right1 : history->left1;
        s32& s2 = right ? history->right2 : history->left2;
        // Where unit u's samples go: mono fills both channels unit after
        // unit; stereo puts pair k's samples at 28k on its own channel.
        const int base = stereo ? (u / 2) * SAMPLES : u * SAMPLES;
        for (int j = 0; j < SAMPLES; j++) {
            s32 data;
            if (eight_bit) {
                data = s32(s8(group[16 + 4 * j + u])) * 256;
            } else {
                const u8 byte = group[16 + 4 * j + u / 2];
                const int nibble = (u & 1) ? byte >> 4 : byte & 0x0F;
                data = (nibble >= 8 ? nibble - 16 : nibble) * 4096;
            }
            // Wide: a history the decoder never left (one from a damaged
            // snapshot) must not overflow.
            const s64 predicted = (s64{FILTER_K0[filter]} * s1 + s64{FILTER_K1[filter]} * s2 + 32) >> 6;
            const s32 sample = s32(std::clamp<s64>((data >> range) + predicted, -32768, 32767));
            s2 = s1;
            s1 = sample;
            if (!stereo) {
                left_out[base + j] = s16(sample);
                right_out[base + j] = s16(sample);
            } else if (right) {
                right_out[base + j] = s16(sample);
            } else {
                left_out[base + j] = s16(sample);
            }
        }
    }
    return int(group_frames(coding));
}

// One real-time sector's 18 groups decoded into left and right inputs
// (at most 18 x 224 = 4032 frames each) with the stream's own history; the
// resampling then runs as one interpolation across sector borders: output
// position p lies between input frames p - 1 and p, input frame -1 being the
// previous sector's last.
void audio_xa_sector(const u8* sector) {
    AudioState& a = g_audio;
    const u32 coding = sector[XA_SECTOR_CODING];
    s16 left[XA_SECTOR_GROUPS * GROUP_FRAMES_MAX];
    s16 right[XA_SECTOR_GROUPS * GROUP_FRAMES_MAX];
    int n = 0;
    for (u32 g = 0; g < XA_SECTOR_GROUPS; g++)
        n += audio_adpcm_decode_group(sector + XA_SECTOR_DATA + SOUND_GROUP_SIZE * g, coding, &a.xa_history,
                                      left + n, right + n);

    XaResampler& r = a.resampler;
    const double step = double(coding_rate(coding)) / double(AUDIO_RATE);
    // The carried position lies in [0, 1) (below one step); whatever else
    // it holds, indexing starts from the sector's first frame.
    double p = r.position >= 0.0 && r.position < 1.0 ? r.position : 0.0;
    while (p < n) {
        const int i = int(p);
        const double fraction = p - i;
        const s32 left_before = i == 0 ? r.last_left : left[i - 1];
        const s32 right_before = i == 0 ? r.last_right : right[i - 1];
        // A full ring loses the frame; the position moves on all the same.
        audio_ring_push(a.xa_ring, s32(left_before + (left[i] - left_before) * fraction),
                        s32(right_before + (right[i] - right_before) * fraction));
        p += step;
    }
    r.position = p - n;
    if (n > 0) {
        r.last_left = left[n - 1];
        r.last_right = right[n - 1];
    }
}

// A CD-DA sector: 588 frames of 4 bytes, left then right, little-endian.
void audio_cdda_sector(const u8* sector) {
    for (u32 k = 0; k < CDDA_SECTOR_FRAMES; k++) {
        const u8* f = sector + 4 * k;
        audio_ring_push(g_audio.cdda_ring, s16(f[0] | (f[1] << 8)), s16(f[2] | (f[3] << 8)));
    }
}

// Output frames of a map of n input frames: n x 44,100 / R in double
// precision, truncated.
static s64 resampled_frames(size_t n, u32 coding) {
    return s64(double(n) * double(AUDIO_RATE) / double(coding_rate(coding)));
}

s64 audio_sm_frame_count(u32 groups, u32 coding) { return resampled_frames(size_t(groups) * group_frames(coding), coding); }

// A whole map decoded at once when it starts; resampled from position 0, the
// last input frame held for the output frames beyond it.
void audio_sm_decode(SoundMapPlayback* map, u32 map_id, int continue_history) {
    AudioState& a = g_audio;
    const SoundMapRecord& rec = a.maps[map_id & (SOUND_MAP_COUNT - 1)];
    if (!continue_history) a.sm_history = AdpcmHistory{};

    const u32 groups = rec.groups;
    std::vector<s16> left(size_t(groups) * GROUP_FRAMES_MAX);
    std::vector<s16> right(left.size());
    u8 group[SOUND_GROUP_SIZE];
    u32 check = 0;
    size_t n = 0;
    for (u32 g = 0; g < groups; g++) {
        // Every byte at its own 24-bit address, so a buffer at the top wraps to 0.
        for (u32 b = 0; b < SOUND_GROUP_SIZE; b++) {
            group[b] = mem_read8(rec.buffer + g * SOUND_GROUP_SIZE + b);
            check = check * 31 + group[b];
        }
        n += size_t(audio_adpcm_decode_group(group, rec.coding, &a.sm_history, left.data() + n, right.data() + n));
    }

    const s64 rate = coding_rate(rec.coding);
    const s64 m = resampled_frames(n, rec.coding);
    map->samples.assign(size_t(m) * 2, 0);
    for (s64 i = 0; i < m; i++) {
        const double p = double(i) * double(rate) / double(AUDIO_RATE);
        size_t k = size_t(p);
        if (k >= n) k = n - 1;  // never taken: p stays below n
        const size_t k1 = k + 1 < n ? k + 1 : k;
        const double fraction = p - double(k);
        map->samples[2 * i] = s16(left[k] + (left[k1] - left[k]) * fraction);
        map->samples[2 * i + 1] = s16(right[k] + (right[k1] - right[k]) * fraction);
    }
    map->sample_count = s32(m);
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "sm_decode id %d cyc %lld rendered %lld ck %08x cont %d", int(map_id),
                  static_cast<long long>(g_cpu.time), static_cast<long long>(a.mix_position), check,
                  continue_history);
}
