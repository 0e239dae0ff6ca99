// The audio device's decoders as a command-line filter, for the reference
// decoder of audio_reference.py to check against:
//
//   audio_decode_tool groups CODING   128-byte groups in, decoded frames out (fresh history)
//   audio_decode_tool map CODING      groups in, the sound map's 44.1 kHz frames out
//   audio_decode_tool xa              2352-byte real-time sectors in, the stream's 44.1 kHz frames out
//
// Input on stdin, output on stdout as little-endian 16-bit left and right.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"

namespace {

std::vector<u8> read_all() {
    std::vector<u8> bytes;
    u8 buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    return bytes;
}

void put_frame(s32 left, s32 right) {
    const u8 b[4] = {u8(left), u8(left >> 8), u8(right), u8(right >> 8)};
    std::fwrite(b, 1, 4, stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::vector<u8> in = read_all();
    const u32 coding = argc > 2 ? u32(std::strtoul(argv[2], nullptr, 0)) : 0;
    if (!std::strcmp(argv[1], "groups")) {
        AdpcmHistory h{};
        s16 left[GROUP_FRAMES_MAX], right[GROUP_FRAMES_MAX];
        for (size_t at = 0; at + SOUND_GROUP_SIZE <= in.size(); at += SOUND_GROUP_SIZE) {
            const int n = audio_adpcm_decode_group(&in[at], coding, &h, left, right);
            for (int i = 0; i < n; i++) put_frame(left[i], right[i]);
        }
        return 0;
    }
    if (!cpu_alloc_ram()) return 1;
    g_audio = AudioState{};
    g_audio.xa_ring = AudioRing{std::vector<s16>(size_t(XA_RING_FRAMES) * 2), XA_RING_FRAMES, 0, 0};
    if (!std::strcmp(argv[1], "map")) {
        const u32 groups = u32(in.size() / SOUND_GROUP_SIZE);
        const u32 buffer = 0x200000;
        if (groups > 0xFFFF) return 1;
        std::memcpy(mem_ptr(buffer), in.data(), size_t(groups) * SOUND_GROUP_SIZE);
        g_audio.maps[1] = SoundMapRecord{1, coding, groups, 0, buffer};
        SoundMapPlayback map{};
        audio_sm_decode(&map, 1, 0);
        for (s32 i = 0; i < map.sample_count; i++) put_frame(map.samples[2 * i], map.samples[2 * i + 1]);
        return 0;
    }
    if (!std::strcmp(argv[1], "xa")) {
        AudioRing& ring = g_audio.xa_ring;
        for (size_t at = 0; at + 2352 <= in.size(); at += 2352) {
            audio_xa_sector(&in[at]);
            for (; ring.read != ring.write; ring.read = (ring.read + 1) % ring.size)
                put_frame(ring.frames[2 * ring.read], ring.frames[2 * ring.read + 1]);
        }
        return 0;
    }
    return 2;
}
