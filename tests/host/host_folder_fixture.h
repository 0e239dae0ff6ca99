// A test of the program's own run: a fresh folder with a `saves` folder for
// every test, headless, every guest instruction interpreted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"

class HostFolderTest : public ::testing::Test {
protected:
    std::filesystem::path root_;

    void SetUp() override {
        std::string base = "sk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_";
        for (char& c : base)
            if (c == '/') c = '_';  // parameterised tests
        for (int n = 0;; n++) {
            ASSERT_LT(n, 10000);
            root_ = std::filesystem::path(::testing::TempDir()) / (base + std::to_string(n));
            if (std::filesystem::create_directory(root_)) break;
        }
        std::filesystem::create_directories(root_ / "saves");
        host_set_saves_dir((root_ / "saves").string());
        g_interpret_all = 1;
        g_headless = 1;
    }
    void TearDown() override {
        disc_unmount();
        g_interpret_all = 0;
        std::filesystem::remove_all(root_);
    }
};
