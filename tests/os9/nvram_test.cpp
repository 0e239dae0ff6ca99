// NVRAM files, their host copies in the saves folder, csd and I$Delete.
#include "tests/os9/os9_fixture.h"

#include <set>

#include "runtime/os9/nvram.h"

namespace {

using Nvram = KernelTest;

constexpr u16 I_DELETE = 0x87;

const std::string CSD_TEXT =
    "0::RV=\"1.1\":\r"
    "1:/cd:SP#27:\r"
    "2:/ap:AD#27:\r"
    "3:/vid:PL#2:LI=\"525\":TV:\r"
    "4:/nvr:SZ#8:\r"
    "5:/ptr:CL=\"d\":\r"
    "6:CDDRIVE:SK#3:\r"
    "8:MONITOR:LI=\"525\":\r";

std::string file_bytes(int index) {
    const NvrFile& f = g_kernel.nvr_files[index];
    return std::string(reinterpret_cast<const char*>(f.data), f.size);
}

void put_file_bytes(int index, const std::string& bytes) {
    NvrFile& f = g_kernel.nvr_files[index];
    std::memcpy(f.data, bytes.data(), bytes.size());
    f.size = static_cast<u32>(bytes.size());
    os9_nvr_save(index);
}

std::set<std::string> folder_entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// I$Delete with the name at A0; returns D1 on failure, 0 on success.
u32 delete_file(const std::string& name) {
    put_guest_string(0x6000, name);
    g_cpu.a[0] = 0x6000;
    g_cpu.d[1] = 0x55550000;
    EXPECT_EQ(os9_syscall(I_DELETE, 0x100104), 0x100104u);
    EXPECT_EQ(g_cpu.a[0], 0x6000u) << "A0 is not advanced";
    return g_cpu.c ? g_cpu.d[1] : 0;
}

TEST_F(Nvram, CsdIsWrittenAtEveryStart) {
    ASSERT_EQ(CSD_TEXT.size(), 128u);
    int index = os9_nvr_open("csd", false);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(file_bytes(index), CSD_TEXT);
    EXPECT_EQ(read_host_file(saves_ / "nvr_csd"), CSD_TEXT);
    EXPECT_EQ(os9_nvr_free_space(), 8192u) << "csd does not count";

    // A guest change lasts until the next start, which rewrites the same 128 bytes.
    write_host_file(saves_ / "nvr_csd", "changed");
    os9_init();
    EXPECT_EQ(read_host_file(saves_ / "nvr_csd"), CSD_TEXT);
}

TEST_F(Nvram, FilesOutlastARestartThroughTheirHostCopies) {
    int index = os9_nvr_create("score");
    ASSERT_GE(index, 0);
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "") << "created empty";
    put_file_bytes(index, "0123456789");
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "0123456789");
    EXPECT_EQ(os9_nvr_free_space(), 8192u - 74);

    os9_init();  // a new run with the same saves folder
    EXPECT_EQ(os9_nvr_open("score", false), -1) << "not in memory until opened with load";
    index = os9_nvr_open("Score", true);  // case folds to the same file
    ASSERT_GE(index, 0);
    EXPECT_STREQ(g_kernel.nvr_files[index].name, "score");
    EXPECT_EQ(file_bytes(index), "0123456789");
    EXPECT_EQ(os9_nvr_open("SCORE", false), index);
    EXPECT_EQ(os9_nvr_free_space(), 8118u);

    // Create of an existing file empties it in memory and on disk.
    EXPECT_EQ(os9_nvr_create("score"), index);
    EXPECT_EQ(file_bytes(index), "");
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "");

    // A missing file cannot be opened.
    EXPECT_EQ(os9_nvr_open("missing", true), -1);
}

TEST_F(Nvram, EightFilesAtMostAndAtMost8192BytesEach) {
    std::string big(9000, 'b');
    write_host_file(saves_ / "nvr_big", big);
    int index = os9_nvr_open("big", true);
    ASSERT_GE(index, 0);
    EXPECT_EQ(file_bytes(index), big.substr(0, 8192));

    for (char i = '0'; i < '6'; i++) {
        const char name[] = {'f', i, '\0'};
        ASSERT_GE(os9_nvr_create(name), 0);
    }
    // csd, big and f0-f5: eight in memory.
    EXPECT_EQ(os9_nvr_create("ninth"), -1);
    write_host_file(saves_ / "nvr_other", "x");
    EXPECT_EQ(os9_nvr_open("other", true), -1);
    EXPECT_EQ(os9_nvr_free_space(), 0u) << "8192 + 7 x 64 is more than there is";
    EXPECT_EQ(os9_nvr_create("f3"), 5) << "an existing name still works";
}

TEST_F(Nvram, HostileNamesAreRefusedWithoutTouchingHostFiles) {
    // Sentinels where a naive "<saves>/nvr_<name>" could reach.
    fs::create_directories(saves_ / "nvr_a");
    write_host_file(saves_ / "victim", "keep");
    write_host_file(root_ / "victim", "keep");
    const auto saves_before = folder_entries(saves_);
    const auto root_before = folder_entries(root_);

    const std::string hostile[] = {
        "", ".", "..", "a/../victim", "a/../../victim", "../victim", "a\\b", "C:x", "x y", "a:b",
        "caf\xc3\xa9", std::string("ctl\x01"), std::string(32, 'n'), "*", "name?"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        char folded[NVR_NAME_SIZE];
        EXPECT_FALSE(os9_nvr_fold_name(name.c_str(), folded));
        EXPECT_EQ(os9_nvr_create(name.c_str()), -1);
        EXPECT_EQ(os9_nvr_open(name.c_str(), true), -1);
        if (name.find(' ') == std::string::npos) {  // a space would end the guest name
            EXPECT_EQ(delete_file("/nvr/" + name), 0x555500D8u);
        }
    }
    EXPECT_EQ(folder_entries(saves_), saves_before);
    EXPECT_EQ(folder_entries(root_), root_before);
    EXPECT_EQ(read_host_file(saves_ / "victim"), "keep");
    EXPECT_EQ(read_host_file(root_ / "victim"), "keep");

    // The widest names that pass.
    char folded[NVR_NAME_SIZE];
    EXPECT_TRUE(os9_nvr_fold_name(std::string(31, 'N').c_str(), folded));
    EXPECT_EQ(std::string(folded), std::string(31, 'n'));
    EXPECT_TRUE(os9_nvr_fold_name("Hi.Score_2-b", folded));
    EXPECT_STREQ(folded, "hi.score_2-b");
    EXPECT_TRUE(os9_nvr_fold_name("...", folded));
}

TEST_F(Nvram, DeleteRemovesTheFileInMemoryAndOnDisk) {
    int index = os9_nvr_create("Score");
    put_file_bytes(index, "abc");
    ASSERT_TRUE(fs::exists(saves_ / "nvr_score"));

    // Any case of the prefix and the name reaches the same file.
    EXPECT_EQ(delete_file("/NVR/SCORE"), 0u);
    EXPECT_EQ(g_kernel.nvr_files[index].in_use, 0u);
    EXPECT_FALSE(fs::exists(saves_ / "nvr_score"));
    EXPECT_EQ(os9_nvr_open("score", true), -1);

    // A file only on disk goes too; a file nowhere is no error.
    write_host_file(saves_ / "nvr_old", "x");
    EXPECT_EQ(delete_file("/nvr/old"), 0u);
    EXPECT_FALSE(fs::exists(saves_ / "nvr_old"));
    EXPECT_EQ(delete_file("/nvr/never"), 0u);

    // Names outside /nvr/ are not found.
    for (const char* name : {"/nvr", "/nvrscore", "/cd/score", "score", "/nvr/"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(delete_file(name), 0x555500D8u);
    }
    EXPECT_TRUE(fs::exists(saves_ / "nvr_csd"));
}

TEST_F(Nvram, HiddenRunAheadFieldsLeaveTheHostCopiesAlone) {
    int index = os9_nvr_create("score");
    put_file_bytes(index, "true");
    write_host_file(saves_ / "nvr_gone", "x");

    os9_nvr_hold_host_copies(true);  // hidden run-ahead fields run
    put_file_bytes(index, "hidden");
    EXPECT_EQ(file_bytes(index), "hidden") << "the guest still sees its write";
    EXPECT_GE(os9_nvr_create("fresh"), 0);
    EXPECT_EQ(delete_file("/nvr/gone"), 0u);
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "true");
    EXPECT_FALSE(fs::exists(saves_ / "nvr_fresh"));
    EXPECT_TRUE(fs::exists(saves_ / "nvr_gone"));

    // Back in the true timeline the held changes are forgotten: it redoes them.
    os9_nvr_hold_host_copies(false);
    os9_nvr_write_held();
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "true");
    EXPECT_FALSE(fs::exists(saves_ / "nvr_fresh"));
    EXPECT_TRUE(fs::exists(saves_ / "nvr_gone"));
}

TEST_F(Nvram, ARunEndingInAHiddenFieldWritesOutItsWritesAndDeletes) {
    int index = os9_nvr_create("score");
    put_file_bytes(index, "true");
    write_host_file(saves_ / "nvr_gone", "x");
    int kept = os9_nvr_create("kept");
    put_file_bytes(kept, "disk");
    std::memcpy(g_kernel.nvr_files[kept].data, "memo", 4);  // as a snapshot load leaves it

    os9_nvr_hold_host_copies(true);
    put_file_bytes(index, "hidden");
    EXPECT_GE(os9_nvr_create("fresh"), 0);
    EXPECT_EQ(delete_file("/nvr/gone"), 0u);
    EXPECT_EQ(delete_file("/nvr/score"), 0u);  // written, then deleted
    ASSERT_EQ(os9_nvr_create("score"), index);  // and created again
    put_file_bytes(index, "again");
    os9_nvr_write_held();

    EXPECT_FALSE(os9_nvr_holding_host_copies());
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "again");
    EXPECT_TRUE(fs::exists(saves_ / "nvr_fresh"));
    EXPECT_FALSE(fs::exists(saves_ / "nvr_gone"));
    EXPECT_EQ(read_host_file(saves_ / "nvr_kept"), "disk") << "a file the hidden fields left alone is not rewritten";
}

TEST_F(Nvram, AMutedLogHoldsNothingBack) {
    g_log_mute = 1;
    int index = os9_nvr_create("score");
    put_file_bytes(index, "saved");
    write_host_file(saves_ / "nvr_gone", "x");
    EXPECT_EQ(delete_file("/nvr/gone"), 0u);
    g_log_mute = 0;
    EXPECT_EQ(read_host_file(saves_ / "nvr_score"), "saved");
    EXPECT_FALSE(fs::exists(saves_ / "nvr_gone"));
}

}  // namespace
