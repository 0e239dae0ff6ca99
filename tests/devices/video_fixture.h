// The video device over a fresh kernel: driver calls made the way the kernel
// routes them (registers, then video_setstat), fields rendered directly.
#pragma once

#include "runtime/devices/video.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes.h"
#include "tests/os9/os9_fixture.h"

class VideoTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        video_init();
        g_pointer_input = PointerInput{};
        g_fake_frames = FakeFrames{};
        g_field_render = 1;
    }
    void TearDown() override {
        g_field_render = 1;
        g_pointer_input = PointerInput{};
        KernelTest::TearDown();
    }

    // One status call with D2 = fn and D3-D7, A0 as given; 0 or the error.
    static u32 setstat(u16 code, u32 fn, u32 d3 = 0, u32 d4 = 0, u32 d5 = 0, u32 d6 = 0, u32 d7 = 0, u32 a0 = 0) {
        g_cpu.d[2] = fn;
        g_cpu.d[3] = d3;
        g_cpu.d[4] = d4;
        g_cpu.d[5] = d5;
        g_cpu.d[6] = d6;
        g_cpu.d[7] = d7;
        g_cpu.a[0] = a0;
        return video_setstat(code);
    }
    static u32 dc(u32 fn, u32 d3 = 0, u32 d4 = 0, u32 d5 = 0, u32 d6 = 0, u32 d7 = 0, u32 a0 = 0) {
        return setstat(SS_DC, fn, d3, d4, d5, d6, d7, a0);
    }
    static u32 gc(u32 fn, u32 d3 = 0, u32 d4 = 0, u32 d5 = 0, u32 a0 = 0) { return setstat(SS_GC, fn, d3, d4, d5, 0, 0, a0); }

    // A signal handler for process 1, so that queued signals are kept.
    static Os9Process* catch_signals() {
        Os9Process* p = os9_process_by_pid(1);
        if (p) p->signal_handler = 0x1000;
        return p;
    }

    static void field(bool render = true) {
        g_field_render = render ? 1 : 0;
        video_render_field(0);
    }
    static u32 pixel(int x, int y) { return g_frame_buffer[y * FRAME_WIDTH + x]; }
};
