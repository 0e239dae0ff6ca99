// The compiled-sprite runner against the interpreter: one draw of 291
// guest instructions (the longest of the module's, explosion frame 6, has as
// many), run the way the game runs it, entered with its return address on
// the stack and left by its RTS. The runner decodes it once and replays it;
// the interpreter decodes every instruction every time.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "guest/sprites/sprite_runner.h"
#include "runtime/interp/interp.h"
#include "sprite_cases.h"
#include "tests/fakes/fakes_interp.h"

namespace {

constexpr u32 PLANE = 0x200000;
constexpr u32 STACK = 0x2F0000;
constexpr u32 RETURN = 0x2FFF00;  // an A-line word: ends the interpreter's run

void load() {
    cpu_alloc_ram();
    std::ifstream in(SK_SPRITE_CASES, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < bytes.size(); i++) mem_write8(0x130000 + static_cast<u32>(i), static_cast<u8>(bytes[i]));
    mem_write16(RETURN, 0xA000);
    g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };
    g_cpu = GuestCpu{};
    g_cpu.deadline = INT64_MAX;
}

void BM_RunnerDraw291(benchmark::State& state) {
    load();
    SpriteSite site(CASE_BLOB_291, 291, "blob");
    for (auto _ : state) {
        A0 = PLANE;
        A7 = STACK;
        push32(RETURN);
        g_cpu.time += site.count;
        benchmark::DoNotOptimize(sprite_run(site));
    }
    state.counters["guest_instr/s"] = benchmark::Counter(291.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerDraw291);

void BM_InterpreterDraw291(benchmark::State& state) {
    load();
    for (auto _ : state) {
        A0 = PLANE;
        A7 = STACK;
        push32(RETURN);
        benchmark::DoNotOptimize(interp_run(CASE_BLOB_291));
    }
    state.counters["guest_instr/s"] = benchmark::Counter(291.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpreterDraw291);

}  // namespace
