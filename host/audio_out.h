// Audio output: the mixed 44.1 kHz stereo frames of each kept field go to the
// system's wave-out device (polled, never waited for) and, with --wav, to a
// WAV file whose header is completed at program exit.
#pragma once

#include "runtime/cpu/types.h"

constexpr int WAVEOUT_BUFFERS = 12;            // buffers queued to the device, at most
constexpr int WAVEOUT_BUFFER_FRAMES = 1'470;   // frames per buffer (1/30 s)
constexpr u32 WAV_HEADER_SIZE = 44;
// A WAV file counts its sizes in 32 bits, the RIFF size being 36 + 4 x frames:
// a recording holds at most this many frames (about 6.8 hours).
constexpr u32 WAV_FRAMES_MAX = (0xFFFFFFFFu - 36) / 4;

// The wave-out device this file drives; the system's (host/platform.h) unless
// a test puts a fake in its place.
struct WaveOutDevice {
    bool (*open)(int rate, unsigned char* area, int count, unsigned bytes);  // false: no device
    bool (*buffer_done)(int index);                                          // free to fill
    void (*write)(int index);                                                // hand a full buffer over
};
extern WaveOutDevice g_waveout_device;

// Opens the wave-out device at `rate` (not when headless); a failure is
// logged and leaves the run silent.
void host_audio_open(int rate);

// The field's frames (left, right interleaved): appended to the recording,
// then copied into the device's buffers, a full buffer going to the device;
// when the current buffer is still playing, the rest is dropped.
void host_audio_submit(const s16* frames, int count);

// --wav: creates the recording at `path` with a 44-byte placeholder header; a
// file that cannot be created means no recording.
void host_wav_open(const char* path);

// Writes the header for the frames recorded and closes the recording.
void host_wav_close();

// Frames recorded so far.
u32 host_wav_frames();

// Counts `frames` more as recorded without writing them, so that a test
// reaches the format's limit without a 4 GB file.
void host_wav_skip(u32 frames);

// How many of `count` more frames a recording of `recorded` frames can take.
u32 host_wav_room(u32 recorded, u32 count);
