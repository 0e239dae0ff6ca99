// Track files, cue sheets, raw sector reads and descrambling.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/log.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "tests/devices/disc_test_support.h"

namespace {

std::vector<u8> read_lsn(u32 lsn) {
    std::vector<u8> s(DISC_SECTOR_SIZE, 0xEE);
    disc_read_sector(lsn, s.data());
    return s;
}

bool all_zero(const std::vector<u8>& v) {
    for (u8 b : v)
        if (b) return false;
    return true;
}

void write_text(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

int count_lines_with(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

using DiscImage = DiscTest;

TEST_F(DiscImage, ScramblerTableHasTheEcma130Sequence) {
    const u8 first[] = {0x01, 0x80, 0x00, 0x60, 0x00, 0x28, 0x00, 0x1E};
    const u8 last[] = {0x72, 0xDD, 0xE5, 0x99};
    EXPECT_EQ(std::memcmp(g_scramble_table, first, sizeof first), 0);
    EXPECT_EQ(std::memcmp(g_scramble_table + DISC_SCRAMBLE_SIZE - 4, last, sizeof last), 0);
}

// basic.cue: FILE "Track 01.bin" (the data track) and FILE "Track 02.bin"
// (20 CD-DA sectors), both quoted names with a blank.
TEST_F(DiscImage, QuotedTrackNamesRunOnAsOneRangeOfLsns) {
    ASSERT_EQ(disc_open_image(disc_fixture_cue("basic").c_str()), 0);
    ASSERT_EQ(g_track_table.count, 2u);
    fs::path data = disc_fixture_dir("basic") / "Track 01.bin";
    fs::path audio = disc_fixture_dir("basic") / "Track 02.bin";
    u32 data_sectors = static_cast<u32>(fs::file_size(data) / DISC_SECTOR_SIZE);
    EXPECT_EQ(g_track_table.entries[0].first_lsn, 0u);
    EXPECT_EQ(g_track_table.entries[0].sector_count, data_sectors);
    EXPECT_EQ(g_track_table.entries[1].first_lsn, data_sectors);
    EXPECT_EQ(g_track_table.entries[1].sector_count, 20u);
    EXPECT_EQ(disc_total_sectors(), data_sectors + 20u);

    EXPECT_EQ(read_lsn(16), raw_sector_of(data, 16));
    EXPECT_EQ(read_lsn(data_sectors), raw_sector_of(audio, 0));
    EXPECT_EQ(read_lsn(data_sectors + 19), raw_sector_of(audio, 19));
    EXPECT_FALSE(all_zero(read_lsn(data_sectors + 19)));
    EXPECT_TRUE(all_zero(read_lsn(data_sectors + 20)));
    EXPECT_TRUE(all_zero(read_lsn(0xFFFFFFFFu)));
}

// The track files are looked for next to the cue sheet, however the sheet's
// path is written and whatever the current folder is.
TEST_F(DiscImage, TrackFilesAreOpenedFromTheCueSheetsFolder) {
    fs::path dir = disc_fixture_dir("basic");
    // Copies of the image under another name, for the upper-case extension.
    for (const char* f : {"Track 01.bin", "Track 02.bin"}) fs::copy_file(dir / f, scratch_ / f);
    fs::copy_file(dir / "basic.cue", scratch_ / "GAME.CUE");

    struct Case {
        fs::path cwd;
        std::string cue;
    } cases[] = {
        {scratch_, fs::relative(dir / "basic.cue", scratch_).string()},  // from another folder
        {dir, "basic.cue"},                                              // no folder in the path
        {scratch_, "GAME.CUE"},                                          // ".CUE" in upper case
        {saved_cwd_, (scratch_ / "GAME.CUE").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        disc_unmount();
        fs::current_path(c.cwd);
        ASSERT_EQ(disc_open_image(c.cue.c_str()), 0);
        EXPECT_EQ(g_track_table.count, 2u);
        EXPECT_EQ(std::memcmp(read_lsn(16).data() + DISC_USER_DATA_OFFSET + 1, "CD-I ", 5), 0);
    }
}

// nine.cue: bare names followed by BINARY, CRLF line ends, nine FILE lines.
TEST_F(DiscImage, NinthTrackFileFailsTheImageAfterEightOpen) {
    ::testing::internal::CaptureStderr();
    int result = disc_open_image(disc_fixture_cue("nine").c_str());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(g_track_table.count, 8u);
    EXPECT_EQ(count_lines_with(log, "disc: track file "), 8);
    EXPECT_NE(log.find("nine_08.bin (2 sectors from lsn 32)"), std::string::npos) << log;
    EXPECT_EQ(count_lines_with(log, "cannot open"), 0);
    EXPECT_EQ(count_lines_with(log, "nine.cue names more track files than the 8 allowed"), 1) << log;
}

// absolute.cue names its track file by its absolute path; a copy of the
// sheet in another folder still finds it.
TEST_F(DiscImage, AbsoluteTrackPathOpensAsGiven) {
    fs::copy_file(disc_fixture_dir("absolute") / "absolute.cue", scratch_ / "moved.cue");
    ASSERT_EQ(disc_open_image((scratch_ / "moved.cue").string().c_str()), 0);
    EXPECT_EQ(g_track_table.count, 1u);
    EXPECT_EQ(read_lsn(16), raw_sector_of(disc_fixture_dir("absolute") / "absolute.bin", 16));
}

TEST_F(DiscImage, CueSheetsThatNameNoReadableTrackFail) {
    struct Case {
        const char* text;
        bool logs_missing;
    } cases[] = {
        {"REM only remarks\nTRACK 01 MODE2/2352\n", false},
        {"FILE \"missing file.bin\" BINARY\n", true},
        {"FILE\n", false},
        {"FILE \"\" BINARY\n", true},  // the cue sheet's folder itself is no track file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        disc_unmount();
        write_text(scratch_ / "bad.cue", c.text);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(disc_open_image((scratch_ / "bad.cue").string().c_str()), -1);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_track_table.count, 0u);
        EXPECT_EQ(log.find("cannot open track file") != std::string::npos, c.logs_missing) << log;
    }
    EXPECT_EQ(disc_open_image((scratch_ / "absent.cue").string().c_str()), -1);
    EXPECT_EQ(disc_open_image((scratch_ / "absent.bin").string().c_str()), -1);
}

// Names that are no UTF-8 (a cue sheet in a legacy code page) and files that
// are no regular files (a FIFO would block the open for ever) are refused
// with a reason, and the image does not open.
TEST_F(DiscImage, UnreadableNamesAndNonRegularFilesAreRefused) {
    const std::string latin1 = "caf\xE9.bin";
    write_text(scratch_ / latin1, "x");
    write_text(scratch_ / "latin1.cue", "FILE \"" + latin1 + "\" BINARY\n");
    const fs::path fifo = scratch_ / "pipe.bin";
    ASSERT_EQ(mkfifo(fifo.string().c_str(), 0600), 0);
    write_text(scratch_ / "pipe.cue", "FILE pipe.bin BINARY\n");
    ASSERT_EQ(mkfifo((scratch_ / "fifo.cue").string().c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(scratch_ / "latin1.cue").string(), "is not valid UTF-8"},
        {(scratch_ / latin1).string(), "is not valid UTF-8"},
        {(scratch_ / "pipe.cue").string(), "not a regular file"},
        {fifo.string(), "not a regular file"},
        {(scratch_ / "fifo.cue").string(), "not a regular file"},
        {scratch_.string(), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log_end_repeat();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(disc_open_image(c.path.c_str()), -1);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(g_track_table.count, 0u);
    }
}

// scrambled.bin ends in 100 bytes of a sector that is never read. A path of
// four characters is a track file even when it reads ".cue".
TEST_F(DiscImage, SingleTrackFileCountsWholeSectorsOnly) {
    fs::path bin = disc_fixture_dir("scrambled") / "scrambled.bin";
    u64 size = fs::file_size(bin);
    ASSERT_EQ(size % DISC_SECTOR_SIZE, 100u);
    fs::copy_file(bin, scratch_ / ".cue");
    fs::current_path(scratch_);
    for (const std::string& path : {bin.string(), std::string(".cue")}) {
        SCOPED_TRACE(path);
        disc_unmount();
        ASSERT_EQ(disc_open_image(path.c_str()), 0);
        ASSERT_EQ(g_track_table.count, 1u);
        EXPECT_EQ(g_track_table.entries[0].sector_count, size / DISC_SECTOR_SIZE);
        EXPECT_TRUE(all_zero(read_lsn(static_cast<u32>(size / DISC_SECTOR_SIZE))));
    }
}

// Offsets past 4 GB (a sparse track file of 2,000,000 sectors).
TEST_F(DiscImage, SectorsBeyondFourGigabytesAreRead) {
    const u64 sectors = 2000000;
    fs::path big = scratch_ / "big.bin";
    { std::ofstream create(big, std::ios::binary); }
    std::error_code ec;
    fs::resize_file(big, sectors * DISC_SECTOR_SIZE, ec);
    if (ec) GTEST_SKIP() << "no sparse file here: " << ec.message();
    {
        std::fstream f(big, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>((sectors - 1) * DISC_SECTOR_SIZE + DISC_USER_DATA_OFFSET));
        f.write("far away", 8);
    }
    ASSERT_EQ(disc_open_image(big.string().c_str()), 0);
    EXPECT_EQ(g_track_table.entries[0].sector_count, sectors);
    std::vector<u8> s = read_lsn(static_cast<u32>(sectors - 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s[DISC_USER_DATA_OFFSET]), 8), "far away");
    EXPECT_TRUE(all_zero(read_lsn(static_cast<u32>(sectors))));
}

// The whole of scrambled.bin is stored scrambled (mode byte 0x62). Of the
// file S/data, sector 0 is left so; sector 1 has its mode byte set to 0x02,
// sector 2 to 0x00, and sector 3 has a broken sync.
TEST_F(DiscImage, DescramblesOnlyScrambledLookingSectors) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("scrambled").c_str()), 0);
    const DiscFileEntry* f = disc_find_file("S/data");
    ASSERT_NE(f, nullptr);
    fs::path bin = disc_fixture_dir("scrambled") / "scrambled.bin";

    std::vector<u8> raw = raw_sector_of(bin, f->lsn);
    ASSERT_EQ(raw[DISC_MODE_OFFSET], 0x62);
    std::vector<u8> got = read_lsn(f->lsn);
    EXPECT_EQ(got[DISC_MODE_OFFSET], 2);
    EXPECT_EQ(std::memcmp(got.data(), raw.data(), DISC_SYNC_SIZE), 0);
    for (int i = 0; i < DISC_SCRAMBLE_SIZE; i++)
        ASSERT_EQ(got[DISC_SYNC_SIZE + i], raw[DISC_SYNC_SIZE + i] ^ g_scramble_table[i]) << i;
    EXPECT_EQ(got[DISC_SUBHEADER_OFFSET], 4);  // file number
    for (int i = 0; i < DISC_FORM1_DATA_SIZE; i++)
        ASSERT_EQ(got[DISC_USER_DATA_OFFSET + i], (i + 11) % 251) << i;

    struct Case {
        u32 sector;
        u8 stored_mode;
    } unchanged[] = {{1, 0x02}, {2, 0x00}, {3, 0x62}};
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.sector);
        std::vector<u8> stored = raw_sector_of(bin, f->lsn + c.sector);
        EXPECT_EQ(stored[DISC_MODE_OFFSET], c.stored_mode);
        EXPECT_EQ(read_lsn(f->lsn + c.sector), stored);
    }

    // The rule on the mode byte alone, behind an intact sync.
    std::vector<u8> s = raw;
    const std::pair<u8, bool> modes[] = {{0x61, true}, {0x62, true}, {0x01, false},
                                         {0x02, false}, {0x00, false}, {0x63, false}};
    for (auto [mode, scrambled] : modes) {
        s[DISC_MODE_OFFSET] = mode;
        EXPECT_EQ(disc_sector_is_scrambled(s.data()), scrambled) << int(mode);
    }
}

}  // namespace
