// Interpreter speed: guest instructions per second on a tight loop of ALU,
// memory and branch instructions, run the way the run loop runs guest code
// without a translation (interp_run until a back-edge meets the deadline).
#include <benchmark/benchmark.h>

#include <iterator>

#include "runtime/cpu/cpu_state.h"
#include "runtime/interp/interp.h"

namespace {

constexpr u32 LOOP = 0x150000;  // guest heap, outside the translated range

// loop:  move.w  d0,d4
//        andi.w  #$3FC,d4
//        move.l  0(a0,d4.w),d1     memory read
//        add.l   d1,d2
//        eor.l   d2,d3
//        lsl.l   #1,d3
//        move.l  d3,0(a1,d4.w)     memory write
//        addq.w  #4,d0
//        cmp.l   d5,d2
//        bhi.s   1f                forward, taken or not
//        addq.l  #1,d6
// 1:     dbf     d7,loop           back-edge
//        bra.s   loop              back-edge
const u16 LOOP_CODE[] = {
    0x3800, 0x0244, 0x03FC, 0x2230, 0x4000, 0xD481, 0xB583, 0xE38B, 0x2383,
    0x4000, 0x5840, 0xB485, 0x6202, 0x5286, 0x51CF, 0xFFE2, 0x60DE,
};

void BM_InterpretedLoop(benchmark::State& state) {
    cpu_alloc_ram();
    for (u32 i = 0; i < std::size(LOOP_CODE); i++) mem_write16(LOOP + 2 * i, LOOP_CODE[i]);
    g_cpu = GuestCpu{};
    g_cpu.a[0] = 0x160000;
    g_cpu.a[1] = 0x170000;
    g_cpu.d[3] = 0x12345678;
    g_cpu.d[5] = 0x80000000;
    g_interpret_all = 0;
    u32 pc = LOOP;
    const s64 start = g_cpu.time;
    for (auto _ : state) {
        g_cpu.deadline = g_cpu.time + 100'000;
        pc = interp_run(pc);
        g_cpu.slice = 0;
    }
    state.SetItemsProcessed(g_cpu.time - start);
    state.counters["guest_ips"] =
        benchmark::Counter(static_cast<double>(g_cpu.time - start), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpretedLoop);

}  // namespace
