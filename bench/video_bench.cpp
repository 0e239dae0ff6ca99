// Decoding and composing one field: two 384-pixel planes, 240 lines.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/video.h"

namespace {

constexpr u32 PLANE_A = 0x200000;
constexpr u32 PLANE_B = 0x280000;

// Plane A and B as the game's pictures use them: CLUT8 under CLUT7 (or the
// methods given), mixed, with a colour key on both planes; then the
// instructions given for plane A's program.
void setup(u32 coding, std::initializer_list<u32> more) {
    cpu_alloc_ram();
    video_init();
    g_field_render = 1;
    for (u32 i = 0; i < 384 * 240; i++) {
        mem_write8(PLANE_A + i, static_cast<u8>(i * 7 + i / 384));
        mem_write8(PLANE_B + i, static_cast<u8>((i % 384) < 192 ? 0 : i * 13));
    }
    for (u32 i = 0; i < 64; i++)
        for (u32 bank = 0; bank < 4; bank++) {
            video_exec_instruction(0, 0xC3000000 | bank);
            video_exec_instruction(0, (0x80 + i) << 24 | (i * 0x030201 + bank * 0x400000));
        }
    video_exec_instruction(0, 0xC0000000 | coding);
    video_exec_instruction(0, 0xC1000101);
    video_exec_instruction(0, 0xC4000000);
    video_exec_instruction(0, 0xC6000000 | 0x400000);
    video_exec_instruction(0, 0xCA108080);
    video_exec_instruction(0, 0xCB108080);
    for (u32 ins : more) video_exec_instruction(0, ins);
}

void run_field(benchmark::State& state, u32 coding, std::initializer_list<u32> more = {}) {
    setup(coding, more);
    for (auto _ : state) {
        g_video_regs.plane[0].display_start = PLANE_A;
        g_video_regs.plane[1].display_start = PLANE_B;
        for (int line = 0; line < FRAME_HEIGHT; line++) {
            g_video_field.rgb555_high_start = g_video_regs.plane[0].display_start;
            video_decode_line(0);
            video_decode_line(1);
            video_compose_line(line);
        }
        benchmark::DoNotOptimize(g_frame_buffer[FRAME_WIDTH * FRAME_HEIGHT - 1]);
    }
    state.SetItemsProcessed(state.iterations() * FRAME_WIDTH * FRAME_HEIGHT);
}

void BM_FieldClut8OverClut7(benchmark::State& state) { run_field(state, 0x0301); }
BENCHMARK(BM_FieldClut8OverClut7)->Unit(benchmark::kMicrosecond);

void BM_FieldClut8OverDyuv(benchmark::State& state) { run_field(state, 0x0501); }
BENCHMARK(BM_FieldClut8OverDyuv)->Unit(benchmark::kMicrosecond);

void BM_FieldRgb555(benchmark::State& state) { run_field(state, 0x0101); }
BENCHMARK(BM_FieldRgb555)->Unit(benchmark::kMicrosecond);

// Both planes DYUV, the heaviest decoding.
void BM_FieldDyuvOverDyuv(benchmark::State& state) { run_field(state, 0x0505); }
BENCHMARK(BM_FieldDyuvOverDyuv)->Unit(benchmark::kMicrosecond);

// CLUT4 at full resolution: no equal pixel pairs, every pixel composed.
void BM_FieldClut4FullOverClut7(benchmark::State& state) { run_field(state, 0x030B, {0x78000100}); }
BENCHMARK(BM_FieldClut4FullOverClut7)->Unit(benchmark::kMicrosecond);

// Factors below 63, mosaic on plane A and region entries that change flags
// and factors at odd pixels (plane B transparent where region flag 0 is set).
void BM_FieldRegionsFactorsMosaic(benchmark::State& state) {
    run_field(state, 0x0301,
              {0xC1000501, 0xDB000028, 0xDC000014, 0xD9800003,
               0xD0000000 | 1u << 23 | 1u << 20 | 101, 0xD1000000 | 1u << 22 | 50u << 10 | 257,
               0xD2000000 | 3u << 21 | 30u << 10 | 411, 0xD3000000 | 1u << 23 | 603, 0xD4000000});
}
BENCHMARK(BM_FieldRegionsFactorsMosaic)->Unit(benchmark::kMicrosecond);

}  // namespace
