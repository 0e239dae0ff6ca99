// The play engine's cost per CD-sector event on the interleaved test file
// (tests/devices/discs/play.json): every selected sector read from the image
// and delivered, video into a two-list ring that the bench keeps emptying as
// a game would, audio to the decoder. 75 events are one second of guest time.
#include <benchmark/benchmark.h>

#include <cstring>

#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"

namespace {

constexpr u32 PCB = 0x1000, VIDEO_CIL = 0x1100, PCL_A = 0x2000, PCL_B = 0x2040;

void start_play(u32 handle) {
    for (u32 i = 0; i < 0x100; i++) mem_write8(PCB + i, 0);
    mem_write32(PCB + 4, 1000);        // records
    mem_write32(PCB + 8, 0xFFFFFFFF);  // every channel
    mem_write16(PCB + 12, 0xFFFF);     // audio to the decoder
    mem_write32(PCB + 14, VIDEO_CIL);
    mem_write32(VIDEO_CIL, PCL_A);
    const u32 lists[2][2] = {{PCL_A, PCL_B}, {PCL_B, PCL_A}};
    for (const auto& l : lists) {
        mem_write32(l[0] + 6, l[1]);
        mem_write32(l[0] + 10, l[0] == PCL_A ? 0x10000 : 0x20000);
        mem_write32(l[0] + 14, 1);
    }
    cdfm_seek(handle, 0);
    g_cpu.a[0] = PCB;
    cdfm_ss_play(handle);
}

void BM_PlayStep(benchmark::State& state) {
    g_headless = 1;
    if (disc_mount(SK_PLAY_DISC) != 0 || !cpu_alloc_ram()) {
        state.SkipWithError("play disc");
        return;
    }
    audio_init();
    cdfm_init();
    const int handle = cdfm_open("RT/film");
    for (auto _ : state) {
        if (!g_cdfm.play.active) start_play(u32(handle));
        // The game empties the lists it was signalled about.
        for (u32 pcl : {PCL_A, PCL_B}) {
            mem_write8(pcl, 0);
            mem_write32(pcl + 24, 0);
        }
        if (g_audio.xa_ring.write != g_audio.xa_ring.read) g_audio.xa_ring.read = g_audio.xa_ring.write;
        cdfm_play_step();
    }
    state.counters["sectors/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    disc_unmount();
}
BENCHMARK(BM_PlayStep)->Unit(benchmark::kMicrosecond);

}  // namespace
