/*
 * Finds the fixture files under folders fixed by the build, reads and writes whole host files, and
 * cuts one raw sector out of a track file. DiscTest unmounts any image and builds the scrambler
 * before each test, then gives the test a fresh scratch folder; afterwards it unmounts again,
 * restores the current folder and deletes the scratch folder.
 */
#include "tests/devices/disc_test_support.h"

#include <fstream>
#include <iterator>

#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"

fs::path disc_fixture_dir(const std::string& name) { return fs::path(SK_DISC_FIXTURES) / name; }

std::string disc_fixture_cue(const std::string& name) {
    return (disc_fixture_dir(name) / (name + ".cue")).string();
}

fs::path m68k_fixture(const std::string& name) { return fs::path(SK_M68K_FIXTURES) / name; }

fs::path module_fixture(const std::string& name) { return fs::path(SK_MODULE_FIXTURES) / name; }

std::vector<u8> read_host_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

void write_host_file(const fs::path& p, const std::vector<u8>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<u8> raw_sector_of(const fs::path& track, u64 index) {
    std::vector<u8> all = read_host_file(track);
    u64 at = index * DISC_SECTOR_SIZE;
    // A sector not wholly inside the file gives an empty vector, such as the 100-byte tail after
    // the last whole sector.
    if (at + DISC_SECTOR_SIZE > all.size()) return {};
    return std::vector<u8>(all.begin() + static_cast<std::ptrdiff_t>(at),
                           all.begin() + static_cast<std::ptrdiff_t>(at + DISC_SECTOR_SIZE));
}

void DiscTest::SetUp() {
    disc_unmount();
    disc_build_scrambler();
    saved_cwd_ = fs::current_path();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("sk_disc_") + info->test_suite_name() + "_" + info->name();
    // Parameterized test names hold '/', which would otherwise make a nested path.
    for (char& c : name)
        if (c == '/') c = '_';
    // A folder no other test program uses, also one of another build or
    // worktree running at the same time: the first free numbered name, taken
    // by creating it.
    for (int n = 0;; n++) {
        ASSERT_LT(n, 10000) << "no free test folder in " << ::testing::TempDir();
        scratch_ = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(n));
        // create_directory returns false for a folder that already exists, so the loop tries the
        // next number.
        if (fs::create_directory(scratch_)) break;
    }
}

void DiscTest::TearDown() {
    disc_unmount();
    // Restored before remove_all, since tests may have moved into scratch_.
    fs::current_path(saved_cwd_);
    fs::remove_all(scratch_);
}
