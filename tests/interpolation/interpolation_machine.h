// The whole machine for the interpolation's machine tests: started as the
// program entry starts it, without disc and window, with a test module of
// its own as the main module.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/interpolation/interpolation.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/video.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

inline std::vector<u8> read_binary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// Zeroed memory, the kernel and devices, `module` started as process 1, the
// interpolation's records cleared.
inline void boot_machine(const std::vector<u8>& module) {
    std::memset(g_ram, 0, GUEST_RAM_SIZE);
    g_cpu = GuestCpu{};
    os9_init();
    video_init();
    audio_init();
    cdfm_init();
    os9_timer_init();
    ASSERT_TRUE(os9_start_main_module(module.data(), static_cast<u32>(module.size())));
    cpu_guest_code_changed();
    os9_timer_init();
    ipol_clear_records();
}
