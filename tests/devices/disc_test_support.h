// Shared helpers of the disc tests: where the mastered images are, a
// scratch folder per test, and a fixture that leaves no image mounted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/cpu/types.h"

namespace fs = std::filesystem;

// The folder of a fixture image made by the build (discs/<name>/).
fs::path disc_fixture_dir(const std::string& name);
// Its cue sheet, discs/<name>/<name>.cue.
std::string disc_fixture_cue(const std::string& name);
// An output of sk_m68k_binary in this test folder.
fs::path m68k_fixture(const std::string& name);
// An output of sk_os9_module in this test folder.
fs::path module_fixture(const std::string& name);

std::vector<u8> read_host_file(const fs::path& p);
void write_host_file(const fs::path& p, const std::vector<u8>& bytes);

// Raw sector `index` of a track file as stored, without descrambling.
std::vector<u8> raw_sector_of(const fs::path& track, u64 index);

// Every disc test starts and ends with nothing mounted, the scrambler built,
// the current folder restored and a fresh scratch folder.
class DiscTest : public ::testing::Test {
protected:
    fs::path scratch_;
    fs::path saved_cwd_;
    void SetUp() override;
    void TearDown() override;
};
