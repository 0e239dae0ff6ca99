// Guest memory access and run-loop dispatch costs.
#include <benchmark/benchmark.h>

#include "guest/guest_function.h"
#include "runtime/cpu/alu.h"
#include "tests/fakes/fakes.h"

namespace {

// A leaf that returns to where it was called from, the shape of most steps
// the run loop sees after a slice end.
GUEST_TEST_FN(func_100000, 0x100000)
#define FUNC_100000_BLOCKS(ENTRY, BLOCK) ENTRY(0x100000, 1)
GUEST_FUNCTION(func_100000, FUNC_100000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100000_BLOCKS);
AT(0x100000)
    return 0x100002;
}

// Four entries, each a block of one instruction that ends the slice once the
// deadline is reached.
GUEST_TEST_FN(func_100002, 0x100002)
#define FUNC_100002_BLOCKS(ENTRY, BLOCK) ENTRY(0x100002, 1) ENTRY(0x100010, 1) ENTRY(0x100020, 1) ENTRY(0x100030, 1)
GUEST_FUNCTION(func_100002, FUNC_100002_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100002_BLOCKS);
AT(0x100002)
    GOTO(0x100030);
AT(0x100010)
    GOTO(0x100030);
AT(0x100020)
    GOTO(0x100030);
AT(0x100030)
    g_cpu.slice = g_cpu.time >= g_cpu.deadline;
    return 0x100000;
}

const TranslatedFunction kFunctions[] = {
    {0x100000, "func_100000", func_100000, func_100000_entries, func_100000_entry_count},
    {0x100002, "func_100002", func_100002, func_100002_entries, func_100002_entry_count},
};

void BM_MemRead32(benchmark::State& state) {
    cpu_alloc_ram();
    u32 addr = 0x140000, sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1024; i++) sum += mem_read32(addr + 4 * i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MemRead32);

void BM_MemWrite16(benchmark::State& state) {
    cpu_alloc_ram();
    u32 v = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1024; i++) mem_write16(0x140000 + 2 * i, v++);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MemWrite16);

void BM_LsrL(benchmark::State& state) {
    u32 v = 0x12345678;
    for (auto _ : state) {
        for (u32 i = 0; i < 1024; i++) v = cpu_lsr_l(v ^ i, i & 31) + 0x9E3779B9;
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_LsrL);

// One run-loop step per item: dispatch through the entry map, the call, the
// slice check.
void BM_RunLoopDispatch(benchmark::State& state) {
    cpu_alloc_ram();
    cpu_install_translations(kFunctions, 2);
    for (auto _ : state) {
        g_cpu = GuestCpu{};
        g_cpu.pc = 0x100000;
        g_cpu.deadline = 0;
        int steps = 0;
        while (steps < 4096) {
            g_cpu.pc = cpu_native_at(g_cpu.pc)(g_cpu.pc);
            steps++;
        }
        benchmark::DoNotOptimize(g_cpu.pc);
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_RunLoopDispatch);

void BM_CpuRunLoop(benchmark::State& state) {
    cpu_alloc_ram();
    cpu_install_translations(kFunctions, 2);
    for (auto _ : state) {
        g_cpu = GuestCpu{};
        g_cpu.pc = 0x100000;
        g_cpu.deadline = 4096;
        int stop = 0;
        // func_100002 sets the slice flag once the counter reaches the
        // deadline; the stand-in scheduler then ends the loop.
        g_fake_kernel.on_slice_expired = [&] { stop = 1; };
        cpu_run_loop(&stop);
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_CpuRunLoop);

}  // namespace
