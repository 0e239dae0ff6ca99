// Every committed input of every fuzz target, run again: the seeds and the
// inputs that once crashed or hung the program (tests/fuzz/corpus/<target>/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

// Each instance of the suite gets one entry of FUZZ_TARGETS as its parameter, so one test runs per
// target.
class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryCommittedInputRunsCleanly) {
    // The corpus is read from the source tree, so an input committed there is replayed without
    // being copied into the build.
    const fs::path folder = fs::path(SK_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / GetParam().name;
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) inputs.push_back(e.path());
    // directory_iterator gives no fixed order; sorting by path makes every run replay the inputs
    // in the same order.
    std::sort(inputs.begin(), inputs.end());
    // A target whose folder holds no file fails here rather than passing with nothing run.
    ASSERT_FALSE(inputs.empty()) << folder;
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A target's faults show as a crash or abort that ends the test program; this check only
        // catches a return other than 0.
        EXPECT_EQ(GetParam().run(bytes.data(), bytes.size()), 0);
    }
}

// The name generator makes each test's name the target's name, e.g.
// Targets/FuzzReplay.EveryCommittedInputRunsCleanly/disc.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FUZZ_TARGETS),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
