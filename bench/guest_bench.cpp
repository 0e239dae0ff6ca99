// Translated C library helpers: calls per second of the integer helpers and
// bytes per second of the block copy and fill, entered as a guest caller
// would (arguments in D0/D1 and on the stack, a return address pushed).
#include <benchmark/benchmark.h>

#include "guest/guest_function.h"

namespace {

constexpr u32 STACK = 0x210000, RETURN = 0x00DEAD00;

void setup_machine() {
    cpu_alloc_ram();
    g_cpu = GuestCpu{};
    g_cpu.deadline = INT64_MAX;
    A7 = STACK;
}

void BM_Multiply(benchmark::State& state) {
    setup_machine();
    u32 a = 0x12345678;
    for (auto _ : state) {
        D0 = a++;
        D1 = 0x9ABCDEF1;
        push32(RETURN);
        benchmark::DoNotOptimize(func_11e5e4(0x11E5E4));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Multiply);

void divide(benchmark::State& state, u32 (*fn)(u32), u32 entry, u32 n, u32 d) {
    setup_machine();
    s64 start = g_cpu.time;
    for (auto _ : state) {
        D0 = n;
        D1 = d;
        push32(RETURN);
        benchmark::DoNotOptimize(fn(entry));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["guest_instr/s"] =
        benchmark::Counter(static_cast<double>(g_cpu.time - start), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(divide, unsigned_100_by_7, func_11e656, 0x11E656, 100, 7);
BENCHMARK_CAPTURE(divide, unsigned_ffffffff_by_3, func_11e656, 0x11E656, 0xFFFFFFFF, 3);
BENCHMARK_CAPTURE(divide, signed_100_by_7, func_11e61c, 0x11E61C, 100, 7);

void block(benchmark::State& state, u32 (*fn)(u32), u32 entry, u32 d0, u32 d1) {
    setup_machine();
    const u32 count = static_cast<u32>(state.range(0));
    for (auto _ : state) {
        D0 = d0;
        D1 = d1;
        push32(count);
        push32(RETURN);
        benchmark::DoNotOptimize(fn(entry));
        A7 = STACK;
    }
    state.SetBytesProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(block, copy_aligned, func_11e3ea, 0x11E3EA, 0x300000, 0x340000)->Arg(4096);
BENCHMARK_CAPTURE(block, copy_odd_to_even, func_11e3ea, 0x11E3EA, 0x300000, 0x340001)->Arg(4096);
BENCHMARK_CAPTURE(block, fill, func_11e52e, 0x11E52E, 0x300000, 0x5A)->Arg(4096);

}  // namespace
