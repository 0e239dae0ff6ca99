// Stand-ins for the components a test program leaves out. Each records how it
// was called and answers through a replaceable handler.
#pragma once

#include <functional>
#include <vector>

#include "runtime/cpu/types.h"

struct FakeKernel {
    int blocked_calls = 0;
    int slice_calls = 0;
    std::vector<u16> syscalls;
    std::function<void()> on_blocked;         // default: nothing
    std::function<void()> on_slice_expired;   // default: nothing
    std::function<u32(u16, u32)> on_syscall;  // default: returns the return address
    std::function<u32(int, u16, u32)> on_trap;
    u32 main_static = 0;
    u32 ram_extent = 0x140000;
};
extern FakeKernel g_fake_kernel;

struct FakeInterp {
    std::vector<u32> runs;              // every address interp_run was given
    std::function<u32(u32)> on_run;     // default: returns PC_BLOCKED
};
extern FakeInterp g_fake_interp;

struct FakeFrames {
    int calls = 0;               // host_on_field_frame calls
    const u32* frame = nullptr;  // the last frame handed over
    int width = 0, height = 0;
};
extern FakeFrames g_fake_frames;
