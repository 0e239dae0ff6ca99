// config.ini and the disc image search, in a temporary folder tree holding
// copies of the test disc.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/config.h"
#include "host/log.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/save_slots.h"
#include "runtime/os9/nvram.h"
#include "runtime/devices/disc_image.h"

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_text(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class HostFolders : public ::testing::Test {
protected:
    fs::path root_;
    fs::path saved_cwd_;

    void SetUp() override {
        const std::string base =
            "sk_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_";
        for (int n = 0;; n++) {
            ASSERT_LT(n, 10000);
            root_ = fs::path(::testing::TempDir()) / (base + std::to_string(n));
            if (fs::create_directory(root_)) break;
        }
        root_ = fs::canonical(root_);
        fs::create_directories(root_ / "saves");
        host_set_saves_dir((root_ / "saves").string());
        saved_cwd_ = fs::current_path();
        g_config = HostConfig{};
        g_options = HostOptions{};
        g_headless = 1;
        disc_build_scrambler();
    }
    void TearDown() override {
        fs::current_path(saved_cwd_);
        fs::remove_all(root_);
    }

    // Copies the test disc (cue sheet and track file) into `folder`;
    // returns the cue sheet's path.
    static fs::path copy_disc(const fs::path& folder) {
        fs::create_directories(folder);
        const fs::path cue(SK_TEST_DISC);
        for (const auto& e : fs::directory_iterator(cue.parent_path()))
            fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
        return folder / cue.filename();
    }

    // The track file of a copied disc, alone as a .bin image.
    static fs::path bin_of(const fs::path& cue) { return fs::path(cue).replace_extension(".bin"); }
};

// ---------------------------------------------------------------------------
// config.ini
// ---------------------------------------------------------------------------

struct ConfigCase {
    const char* text;
    const char* rom;
    int check_updates;
};

const ConfigCase CONFIG_CASES[] = {
    {"", "", 1},
    {"rom=D:\\games\\kelm\n", "D:\\games\\kelm", 1},
    {"ROM=/discs/My Kelm \r\n", "/discs/My Kelm ", 1},   // keys ignore case; the value is taken whole
    {"rom =x\ncheck_updates =0\n", "", 1},               // a blank before '=' is another key
    {"check_updates=0\n", "", 0},
    {"check_updates=abc\n", "", 0},                      // no number reads as 0
    {"Check_Updates=2\n", "", 1},
    {"rom=a\nrom=b\ncheck_updates=0\ncheck_updates=7", "b", 1},  // the later line wins
    {"; comment\nrom=x\rjunk\n", "x", 1},                 // the line ends at its first CR
};

TEST_F(HostFolders, ConfigFileCases) {
    for (const ConfigCase& c : CONFIG_CASES) {
        SCOPED_TRACE(c.text);
        g_config = HostConfig{};
        write_text(root_ / "config.ini", c.text);
        host_read_config((root_ / "config.ini").string().c_str());
        EXPECT_EQ(g_config.rom, c.rom);
        EXPECT_EQ(g_config.check_updates, c.check_updates);
    }
    g_config = HostConfig{};
    host_read_config((root_ / "missing.ini").string().c_str());
    EXPECT_EQ(g_config.rom, "");
    EXPECT_EQ(g_config.check_updates, 1);

    write_text(root_ / "config.ini", "rom=" + std::string(700, 'r') + "\n");
    host_read_config((root_ / "config.ini").string().c_str());
    EXPECT_EQ(g_config.rom.size(), static_cast<size_t>(ROM_SETTING_MAX));

    // The limits count characters: a path of 400 three-byte characters is
    // kept whole, and the line after it is still read.
    std::string wide_path;
    for (int i = 0; i < 400; i++) wide_path += "\u6f22";
    write_text(root_ / "config.ini", "rom=" + wide_path + "\ncheck_updates=0\n");
    host_read_config((root_ / "config.ini").string().c_str());
    EXPECT_EQ(g_config.rom.size(), wide_path.size());
    EXPECT_TRUE(g_config.rom == wide_path);
    EXPECT_EQ(g_config.check_updates, 0);

    // What stands past a line's 799th character is no line of its own.
    g_config = HostConfig{};
    write_text(root_ / "config.ini", ";" + std::string(CONFIG_LINE_MAX - 1, '-') + "rom=tail\n");
    host_read_config((root_ / "config.ini").string().c_str());
    EXPECT_EQ(g_config.rom, "");
}

TEST_F(HostFolders, ConfigFileIsRewrittenWhole) {
    write_text(root_ / "config.ini", "rom=old\nother=1\n");
    g_config.rom = "/discs/kelm";
    g_config.check_updates = 0;
    ASSERT_TRUE(host_write_config((root_ / "config.ini").string().c_str()));
    EXPECT_EQ(read_text(root_ / "config.ini"),
              "; Sorvu Kelm settings (portable: kept next to the program)\nrom=/discs/kelm\ncheck_updates=0\n");
    EXPECT_FALSE(host_write_config((root_ / "no" / "config.ini").string().c_str()));
}

// ---------------------------------------------------------------------------
// The image search
// ---------------------------------------------------------------------------

TEST_F(HostFolders, SearchClimbsFromTheCurrentFolderToARomFolder) {
    // The image sits in a rom folder two levels above the current folder: it
    // is found at the third level, before the program folder is looked at.
    const fs::path cue = copy_disc(root_ / "a" / "rom");
    fs::create_directories(root_ / "a" / "b" / "c");
    fs::current_path(root_ / "a" / "b" / "c");
    std::string found;
    ASSERT_EQ(host_find_disc_image(nullptr, &found), 0);
    EXPECT_EQ(fs::canonical(found), cue);
    EXPECT_EQ(found, "./../../rom/" + cue.filename().string());
}

TEST_F(HostFolders, CueSheetComesBeforeTrackFileAndOnlyCdiImagesCount) {
    const fs::path folder = root_ / "mixed";
    const fs::path cue = copy_disc(folder);
    std::string found;
    ASSERT_EQ(host_search_image_folder(folder.string(), &found), 0);
    EXPECT_EQ(fs::path(found).filename(), cue.filename());

    // A cue sheet that names no CD-i image is passed over for the track file.
    fs::remove(cue);
    write_text(folder / "aaa.cue", "FILE \"nothing.bin\" BINARY\n");
    write_text(folder / "notcdi.bin", std::string(2352 * 20, '\0'));
    ASSERT_EQ(host_search_image_folder(folder.string(), &found), 0);
    EXPECT_EQ(fs::path(found).filename(), bin_of(cue).filename());

    EXPECT_EQ(host_search_image_folder((root_ / "nowhere").string(), &found), -1);
}

TEST_F(HostFolders, RomSettingNamesAFolderOrAFile) {
    const fs::path cue = copy_disc(root_ / "discs");
    std::string found;
    g_config.rom = (root_ / "discs").string();
    ASSERT_EQ(host_find_rom_setting_image(&found), 0);
    EXPECT_EQ(fs::path(found), cue);

    g_config.rom = bin_of(cue).string();
    ASSERT_EQ(host_find_rom_setting_image(&found), 0);
    EXPECT_EQ(fs::path(found), bin_of(cue));

    for (const fs::path& bad : {root_ / "missing", root_ / "saves"}) {
        g_config.rom = bad.string();
        EXPECT_EQ(host_find_rom_setting_image(&found), -1) << bad;
    }
}

TEST_F(HostFolders, CommandLinePathIsTheOnlyCandidate) {
    const fs::path good = copy_disc(root_ / "good");
    const fs::path other = copy_disc(root_ / "other");
    fs::current_path(root_);

    // A good path wins over rom=.
    g_config.rom = (root_ / "other").string();
    g_options.has_image_arg = true;
    g_options.image_arg = good.string();
    EXPECT_EQ(fs::path(host_locate_disc_image("config.ini")), good);

    // A bad one is fatal although rom= names a good image.
    g_options.image_arg = (root_ / "good" / "missing.cue").string();
    EXPECT_EXIT(host_locate_disc_image("config.ini"), ::testing::ExitedWithCode(1),
                "FATAL: Could not find the Sorvu Kelm disc image");

    // Without a path, rom= is used.
    g_options = HostOptions{};
    EXPECT_EQ(fs::path(host_locate_disc_image("config.ini")), other);
}

TEST_F(HostFolders, HeadlessWithoutAnImageEndsWithTheMessage) {
    fs::create_directories(root_ / "1" / "2" / "3" / "4" / "5");
    fs::current_path(root_ / "1" / "2" / "3" / "4" / "5");
    std::string message = "FATAL: ";
    message += DISC_IMAGE_MISSING;
    for (char& ch : message)
        if (ch == '.' || ch == '(' || ch == ')' || ch == '\'' || ch == '/') ch = '.';
    EXPECT_EXIT(host_locate_disc_image("config.ini"), ::testing::ExitedWithCode(1), message);
}

// A FIFO, or a folder, where the program looks for one of its files (a
// slot, an NVRAM file, config.ini) is refused at once: opening a FIFO would
// wait for ever for its other end. The checks run in a child that an alarm
// ends when one of them blocks.
TEST_F(HostFolders, FilesThatAreNotRegularAreRefusedWithoutBlocking) {
    const fs::path saves = root_ / "saves";
    for (const fs::path& p : {saves / "state_1.sav", saves / "nvr_score", root_ / "config.ini"})
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0) << p;
    fs::create_directory(saves / "nvr_folder");
    EXPECT_EXIT(
        {
            alarm(10);
            int opened = 0;
            for (const char* mode : {"rb", "r+b", "wb", "ab"})
                opened += host_fopen((saves / "nvr_score").c_str(), mode) != nullptr;
            opened += host_fopen((saves / "nvr_folder").c_str(), "rb") != nullptr;
            opened += state_read_slot_file(0) != 0;
            opened += os9_nvr_open("score", true) >= 0;
            opened += os9_nvr_open("folder", true) >= 0;
            host_read_config((root_ / "config.ini").c_str());
            // Created in memory; its host copy, a FIFO, is left alone.
            opened += os9_nvr_create("score") < 0;
            std::exit(opened);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
