// The audio device's cost: mixing one video field (735 frames) with every
// source busy, and decoding and resampling one real-time ADPCM sector.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"

namespace {

constexpr s64 FIELD_FRAMES = 735;

// A playing map, a full XA backlog behind it and CD-DA, through a matrix
// that is not the default, so every path of the mixer does its work.
void BM_MixField(benchmark::State& state) {
    const bool map = state.range(0) != 0;
    g_headless = 1;
    audio_init();
    AudioState& a = g_audio;
    if (map) {
        a.playing.active = 1;
        a.playing.map_id = 1;
        a.playing.sample_count = 1 << 24;
        a.playing.samples.assign(size_t(a.playing.sample_count) * 2, 1234);
        a.playing.start_sample = 0;
    }
    a.atten[0] = 6;
    a.atten[1] = 20;
    a.atten[2] = 6;
    a.atten[3] = 20;
    for (auto _ : state) {
        // Refill both rings whenever they run low, as the CD-sector events
        // would (rarely, and not timed).
        if (audio_ring_backlog(a.cdda_ring) < FIELD_FRAMES || audio_ring_backlog(a.xa_ring) < FIELD_FRAMES ||
            (map && a.mix_position + FIELD_FRAMES > a.playing.sample_count)) {
            state.PauseTiming();
            while (audio_ring_push(a.cdda_ring, 3000, -3000)) {}
            while (audio_ring_push(a.xa_ring, -5000, 5000)) {}
            a.mix_position = 0;
            state.ResumeTiming();
        }
        audio_mix(a.mix_position + FIELD_FRAMES);
        a.field_count = 0;
        benchmark::DoNotOptimize(a.field_frames.data());
    }
    state.counters["fields/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One 4-bit mono 37.8 kHz sector: 4032 frames decoded, 4705 out.
void BM_XaSector(benchmark::State& state) {
    g_headless = 1;
    audio_init();
    std::vector<u8> sector(2352);
    u32 x = 12345;
    for (u8& b : sector) b = u8((x = x * 1103515245 + 12345) >> 16);
    sector[19] = 0x00;
    for (auto _ : state) {
        g_audio.xa_ring.read = g_audio.xa_ring.write;
        audio_xa_sector(sector.data());
    }
}
BENCHMARK(BM_XaSector)->Unit(benchmark::kMicrosecond);

}  // namespace
