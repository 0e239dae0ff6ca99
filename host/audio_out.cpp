/*
 * Feeds each field's interleaved 16-bit stereo frames to two sinks: an optional WAV recording and
 * a ring of fixed-size wave-out buffers. host_audio_open resets the ring and opens the device
 * through g_waveout_device, which reads its buffers in place from one static area.
 * host_audio_submit records first, then fills buffers in turn, hands each full one over and stops
 * when the next is still busy. host_wav_open writes a zeroed placeholder header, and
 * host_wav_close seeks back to fill it in from the frame count; it is also registered to run at
 * exit once a frame has been recorded. All state sits in s_out.
 */
#include "host/audio_out.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/log.h"
#include "host/platform.h"

// The three calls default to the platform's functions; tests can swap in a fake through this
// table.
WaveOutDevice g_waveout_device = {host_waveout_open, host_waveout_buffer_done, host_waveout_write};

namespace {

// Four bytes a frame, two channels of 16 bits: a buffer of 1,470 frames holds 5,880 bytes.
constexpr unsigned BUFFER_BYTES = WAVEOUT_BUFFER_FRAMES * 4;

// host_audio_open resets only the device fields and host_wav_open only the recording ones, so
// either can be reopened without disturbing the other.
struct AudioOutState {
    bool device_open = false;                          // wave-out opened at start
    int buffer = 0;                                    // buffer being filled, 0-11
    int fill = 0;                                      // frames in it, 0-1,470
    std::FILE* wav = nullptr;                          // the --wav recording, or none
    u32 wav_frames = 0;                                // frames recorded
    bool exit_registered = false;                      // host_wav_close runs at exit
    bool wav_full_logged = false;                      // the size limit was reported
};

AudioOutState s_out;
// The device's buffers, one static area the device reads from in place.
unsigned char s_buffers[WAVEOUT_BUFFERS * BUFFER_BYTES];

// Writes the low 16 bits of v little-endian whatever the host's byte order; put32 uses it twice,
// with the high half at p + 2.
void put16(unsigned char* p, u32 v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, u32 v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The frames as the file stores them: 16-bit little-endian, left then right.
void wav_append(const s16* frames, u32 count) {
    // Converted in chunks of 1,024 frames so the stack buffer stays at 4 KB; 2,500 frames go out
    // as 1,024, 1,024 and 452.
    unsigned char bytes[4 * 1024];
    while (count > 0) {
        const u32 n = count < 1024 ? count : 1024;
        for (u32 i = 0; i < 2 * n; i++) put16(bytes + 2 * i, static_cast<u16>(frames[i]));
        std::fwrite(bytes, 1, 4 * n, s_out.wav);
        // Each frame is two s16 samples, so the pointer moves 2n samples.
        frames += 2 * n;
        count -= n;
    }
}

void wav_record(const s16* frames, int count) {
    if (!s_out.wav || count <= 0) return;
    // Past the limit n falls below count and only the first n frames are written.
    const u32 n = host_wav_room(s_out.wav_frames, u32(count));
    if (n < u32(count) && !s_out.wav_full_logged) {
        log_print(LOG_NORMAL, "WAV recording reached the format's 4 GB limit; recording stops here");
        s_out.wav_full_logged = true;
    }
    // Once the limit is reached nothing more is written, while the message above appears only once
    // per recording.
    if (n == 0) return;
    wav_append(frames, n);
    s_out.wav_frames += n;
    // The flag keeps host_wav_close to one registration per run, made at the first recorded frame,
    // so the header is completed on a normal exit.
    if (!s_out.exit_registered) {
        std::atexit(host_wav_close);
        s_out.exit_registered = true;
    }
}

}  // namespace

u32 host_wav_room(u32 recorded, u32 count) {
    // Recorded at or beyond the maximum gives no room, so the subtraction never wraps; recorded =
    // WAV_FRAMES_MAX - 10 with count 100 returns 10.
    const u32 room = recorded < WAV_FRAMES_MAX ? WAV_FRAMES_MAX - recorded : 0;
    return count < room ? count : room;
}

u32 host_wav_frames() { return s_out.wav_frames; }

// Uses the same clamp as real recording, so the count never passes WAV_FRAMES_MAX.
void host_wav_skip(u32 frames) { s_out.wav_frames += host_wav_room(s_out.wav_frames, frames); }

void host_audio_open(int rate) {
    // Reset before the headless check, so a headless run or a failed open makes host_audio_submit
    // skip the device.
    s_out.device_open = false;
    s_out.buffer = 0;
    s_out.fill = 0;
    if (g_headless) return;
    if (!g_waveout_device.open(rate, s_buffers, WAVEOUT_BUFFERS, BUFFER_BYTES)) {
        log_print(LOG_NORMAL, "waveOutOpen failed; audio disabled");
        return;
    }
    s_out.device_open = true;
}

void host_audio_submit(const s16* frames, int count) {
    // Recording comes before the device check, so --wav works headless or without a device.
    wav_record(frames, count);
    if (!s_out.device_open) return;
    while (count > 0) {
        // The device still holds this buffer: the rest of the field is lost.
        if (!g_waveout_device.buffer_done(s_out.buffer)) return;
        // n is the room left in the current buffer, capped by the frames remaining: with fill
        // 1,000 and count 735 this buffer takes 470, and the next one takes 265.
        int n = WAVEOUT_BUFFER_FRAMES - s_out.fill;
        if (n > count) n = count;
        // Byte offset of the next free frame: buffer index times 5,880, plus fill times 4.
        unsigned char* at = s_buffers + size_t(s_out.buffer) * BUFFER_BYTES + size_t(s_out.fill) * 4;
        for (int i = 0; i < 2 * n; i++) put16(at + 2 * i, static_cast<u16>(frames[i]));
        s_out.fill += n;
        frames += 2 * n;
        count -= n;
        // Only a full buffer is handed over; a partial one keeps its fill until the next field's
        // frames arrive.
        if (s_out.fill == WAVEOUT_BUFFER_FRAMES) {
            g_waveout_device.write(s_out.buffer);
            // Index 11 wraps to 0; buffer_done then decides whether that buffer can be reused.
            s_out.buffer = (s_out.buffer + 1) % WAVEOUT_BUFFERS;
            s_out.fill = 0;
        }
    }
}

void host_wav_open(const char* path) {
    // Reopening closes any earlier file first, and restarts the count and the limit message.
    if (s_out.wav) std::fclose(s_out.wav);
    s_out.wav = host_fopen(path, "wb");
    s_out.wav_frames = 0;
    s_out.wav_full_logged = false;
    if (!s_out.wav) {
        log_print(LOG_NORMAL, "--wav: cannot create %s (does its folder exist?); no audio is recorded", path);
        return;
    }
    // The zeros reserve the 44 bytes that host_wav_close rewrites; the flush puts them on disk at
    // once.
    const unsigned char zeros[WAV_HEADER_SIZE] = {};
    std::fwrite(zeros, 1, sizeof zeros, s_out.wav);
    std::fflush(s_out.wav);
}

// The 44-byte header, little-endian:
//
//   0 "RIFF"   4 36 + data size   8 "WAVE"   12 "fmt "   16 16 (format size)
//   20 1 (PCM)   22 2 channels   24 44,100 Hz   28 176,400 bytes/s
//   32 4 bytes a frame   34 16 bits   36 "data"   40 data size (frames x 4)
void host_wav_close() {
    if (!s_out.wav) return;
    // WAV_FRAMES_MAX keeps this product plus 36 within 32 bits.
    const u32 data_size = s_out.wav_frames * 4;
    unsigned char h[WAV_HEADER_SIZE] = {};
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data_size);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, 2);
    put32(h + 24, 44'100);
    put32(h + 28, 44'100 * 4);
    put16(h + 32, 4);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data_size);
    // Only the placeholder is overwritten; the audio after byte 44 stays as written.
    std::fseek(s_out.wav, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, s_out.wav);
    std::fclose(s_out.wav);
    s_out.wav = nullptr;
}
