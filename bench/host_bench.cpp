// Headless speed of the whole program on the test disc: host frames (video
// fields) per second, the way the main loop runs them, with --interp, and
// with run-ahead 0, 1 and 2. The test program's work is mostly interpreted
// busy loops; it is started again whenever it nears its end.
//
// BM_FilmFields does the same on the film disc, whose program plays an
// interleaved real-time file (video into lists, XA audio to the decoder)
// again and again: the play engine's CD-sector events, its signals and the
// audio decoding within whole host frames.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/entry.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"

namespace {

constexpr int FRAMES_PER_BOOT = 300;  // the test program ends after some 327 host frames
constexpr int FILM_FRAMES_PER_BOOT = 1000;  // the film program ends after some 1,200

void boot(const char* disc) {
    disc_unmount();
    host_boot_machine(disc);
}

void run_frames(benchmark::State& state, const char* disc, int runahead, int frames_per_boot) {
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "sk_bench_host_saves";
    std::filesystem::create_directories(saves);
    host_set_saves_dir(saves.string());
    g_headless = 1;
    g_interpret_all = 1;
    g_log_level = LOG_NORMAL;
    SerialStream stream;
    boot(disc);
    int frames = 0;
    for (auto _ : state) {
        if (frames == frames_per_boot) {
            state.PauseTiming();
            boot(disc);
            frames = 0;
            state.ResumeTiming();
        }
        host_run_fields(runahead, &stream);
        frames++;
    }
    state.counters["host_frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    state_stream_free(&stream);
    disc_unmount();
    std::filesystem::remove_all(saves);
}

void BM_HostFrames(benchmark::State& state) {
    run_frames(state, SK_TEST_DISC, static_cast<int>(state.range(0)), FRAMES_PER_BOOT);
}
BENCHMARK(BM_HostFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FilmFields(benchmark::State& state) {
    run_frames(state, SK_FILM_DISC, static_cast<int>(state.range(0)), FILM_FRAMES_PER_BOOT);
}
BENCHMARK(BM_FilmFields)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
