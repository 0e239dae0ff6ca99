// Interpreter speed: guest instructions per second on a tight loop of ALU,
// memory and branch instructions, run the way the run loop runs guest code
// without a translation (interp_run until a back-edge meets the deadline).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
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


// ---------------------------------------------------------------------------
// The game-like guest loop (guestloop.s): object updates, indexed table
// reads, a data-dependent branch, a call with MOVEM save and restore, an
// inner DBRA loop, MULU and DIVU. Loaded at 0x1000 and run through interp_run
// in slices the way the run loop runs it. The program ends with a write of
// its checksum to the exit port and a STOP; the STOP word is replaced by
// JMP (A6) with A6 at a translated entry, so the run ends on the entry-map
// hand-over one instruction after the port write. SK_GUESTLOOP_LIMIT=<n>
// stops after about n guest instructions instead (profiling).
namespace guestloop {

constexpr u32 BASE = 0x1000;
constexpr u32 EXIT_PORT = 0xFFFFF0;
constexpr u32 EXIT_ENTRY = 0x100000;          // inside the translated range
constexpr u32 CHECKSUM = 0x79AFB6D2;
constexpr s64 INSTRUCTIONS = 60'001'743;      // up to and including the port write
constexpr s64 SLICE = 40'000;                 // counts per slice, about a hundredth of a second

u32 exit_function(u32 entry) { return entry; }
const u32 EXIT_ENTRIES[] = {EXIT_ENTRY};
const TranslatedFunction EXIT_FUNCTIONS[] = {{EXIT_ENTRY, "func_100000", exit_function, EXIT_ENTRIES, 1}};

std::vector<u8> read_program() {
    std::ifstream in(SK_GUESTLOOP_BIN, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_GuestLoop(benchmark::State& state) {
    const std::vector<u8> program = read_program();
    if (program.size() < 4) {
        state.SkipWithError("guestloop.bin missing");
        return;
    }
    // The STOP #0x2700 right after the port write.
    size_t stop_at = 0;
    for (size_t i = 0; i + 4 <= program.size(); i += 2)
        if (program[i] == 0x4E && program[i + 1] == 0x72 && program[i + 2] == 0x27 && program[i + 3] == 0x00) {
            stop_at = i;
            break;
        }
    if (stop_at == 0) {
        state.SkipWithError("no STOP in guestloop.bin");
        return;
    }
    const char* limit_text = std::getenv("SK_GUESTLOOP_LIMIT");
    const s64 limit = limit_text ? std::atoll(limit_text) : 0;
    s64 total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cpu_alloc_ram();
        cpu_install_translations(EXIT_FUNCTIONS, std::size(EXIT_FUNCTIONS));
        for (size_t i = 0; i < program.size(); i++) mem_write8(BASE + static_cast<u32>(i), program[i]);
        mem_write16(BASE + static_cast<u32>(stop_at), 0x4ED6);  // JMP (A6)
        g_cpu = GuestCpu{};
        g_cpu.sr_sys = 0x27;
        g_cpu.a[7] = 0x80000;
        g_cpu.a[6] = EXIT_ENTRY;  // the program never uses A6
        g_interpret_all = 0;
        state.ResumeTiming();
        u32 pc = BASE;
        g_cpu.deadline = SLICE;
        while (pc != EXIT_ENTRY) {
            pc = interp_run(pc);
            if (g_cpu.slice) {
                g_cpu.slice = 0;
                g_cpu.deadline += SLICE;
            }
            if (limit && g_cpu.time >= limit) break;
        }
        state.PauseTiming();
        total += g_cpu.time;
        if (!limit) {
            const s64 executed = g_cpu.time - 1;  // without the JMP (A6)
            if (executed != INSTRUCTIONS || g_cpu.d[6] != CHECKSUM || mem_read32(EXIT_PORT) != CHECKSUM) {
                state.SkipWithError("wrong instruction count or checksum");
                std::fprintf(stderr, "guestloop: %lld instructions, d6 %08x, port %08x\n",
                             static_cast<long long>(executed), g_cpu.d[6], mem_read32(EXIT_PORT));
                break;
            }
        }
        state.ResumeTiming();
    }
    cpu_install_translations(nullptr, 0);
    state.counters["guest_ips"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GuestLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace guestloop
}  // namespace
