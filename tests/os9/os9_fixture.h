// A freshly started kernel over zeroed guest memory, with its own saves
// folder, for the kernel's test programs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

namespace fs = std::filesystem;

inline std::string read_host_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_host_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes a NUL-terminated string into guest memory.
inline void put_guest_string(u32 address, const std::string& text) {
    for (size_t i = 0; i < text.size(); i++) mem_write8(address + static_cast<u32>(i), static_cast<u8>(text[i]));
    mem_write8(address + static_cast<u32>(text.size()), 0);
}

class KernelTest : public ::testing::Test {
protected:
    fs::path root_;   // a folder of this test alone
    fs::path saves_;  // the saves folder inside it
    int saved_headless_ = 0;

    void SetUp() override {
        // A folder no other test program uses, also one running at the same
        // time from another build: the first free numbered name, taken by
        // creating it. (A name another program is taking or giving back
        // at that moment makes the creation fail: the next one is tried.)
        const std::string base =
            "sk_os9_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_";
        for (int n = 0;; n++) {
            ASSERT_LT(n, 10000) << "no free test folder in " << ::testing::TempDir();
            root_ = fs::path(::testing::TempDir()) / (base + std::to_string(n));
            std::error_code error;
            if (fs::create_directory(root_, error)) break;
        }
        saves_ = root_ / "saves";
        fs::create_directories(saves_);
        host_set_saves_dir(saves_.string());
        g_log_level = LOG_NORMAL;
        g_log_mute = 0;
        // Headless: no sound device, and the guest's clock follows its own
        // time, not the host's, so a run and its replay read the same F$Time
        // however far apart they run.
        saved_headless_ = g_headless;
        g_headless = 1;
        os9_nvr_hold_host_copies(false);
        ASSERT_TRUE(cpu_alloc_ram());
        std::memset(&g_cpu, 0, sizeof g_cpu);
        os9_init();
    }
    void TearDown() override {
        g_log_level = LOG_NORMAL;
        g_headless = saved_headless_;
        fs::remove_all(root_);
    }

    // One TRAP #0 as guest code makes it, from a TRAP at 0x100100.
    static constexpr u32 RETURN_PC = 0x100104;
    u32 call(u16 code) { return os9_syscall(code, RETURN_PC); }
};
