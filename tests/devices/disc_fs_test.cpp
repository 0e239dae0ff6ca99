// The CD-i file system: mount, directory walk, lookups and whole-file reads,
// on images mastered by tools/cdi_master.py, sound and damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "tests/devices/disc_test_support.h"

namespace {

u32 be32(const std::vector<u8>& b, u32 at) {
    return (static_cast<u32>(b[at]) << 24) | (static_cast<u32>(b[at + 1]) << 16) |
           (static_cast<u32>(b[at + 2]) << 8) | b[at + 3];
}
u16 be16(const std::vector<u8>& b, u32 at) { return static_cast<u16>((b[at] << 8) | b[at + 1]); }

struct FileBytes {
    int result = -1;
    std::vector<u8> buffer;
    u32 size = 0xDEADBEEF;
};

FileBytes read_whole(const char* name) {
    FileBytes f;
    const DiscFileEntry* e = disc_find_file(name);
    if (!e) return f;
    f.result = disc_read_file(e, &f.buffer, &f.size);
    return f;
}

std::string text_of(const FileBytes& f) {
    return std::string(reinterpret_cast<const char*>(f.buffer.data()), f.size);
}

// A module's relocation table: two lists of {high, count, count x low},
// each ended by a group of count 0; the data offsets they name.
struct RelocationLists {
    std::vector<u32> module;  // long words that receive the module's address
    std::vector<u32> data;    // long words that receive the data area's address
};

RelocationLists relocation_lists(const std::vector<u8>& b) {
    RelocationLists out;
    u32 r = be32(b, 0x44);
    EXPECT_NE(r, 0u);
    if (r == 0) return out;
    for (std::vector<u32>* list : {&out.module, &out.data}) {
        for (;;) {
            if (r + 4 > b.size()) {
                ADD_FAILURE() << "relocation table runs past the module";
                return out;
            }
            u32 high = be16(b, r), count = be16(b, r + 2);
            r += 4;
            if (count == 0) break;
            for (u32 i = 0; i < count && r + 2 <= b.size(); i++, r += 2)
                list->push_back((high << 16) | be16(b, r));
        }
    }
    return out;
}

const std::string NAME_70 = "n123456789_123456789_123456789_123456789_123456789_123456789_123456789";

using DiscFs = DiscTest;

TEST_F(DiscFs, MountListsEveryFileInWalkOrder) {
    ::testing::internal::CaptureStderr();
    int result = disc_mount(disc_fixture_cue("basic").c_str());
    std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);

    struct Want {
        std::string path;
        u32 size;
        u8 file_number;
    } want[] = {
        {"CMDS/hello", 0, 0},  // size checked with the module below
        {"DATA/readme.txt", 26, 2},
        {"DATA/big.dat", 5000, 3},
        {"DATA/empty.dat", 0, 0},
        {"DATA/a_name_of_exactly_forty_characters_xxxyz", 5, 0},
        {"DATA/" + NAME_70.substr(0, 63), 7, 0},
        {"RT/stream", 6 * 2048, 5},
        {"RT/voice", 6 * 2048, 6},
        {"SU/L40/abc", 1, 0},
        {"SU/L43/abc", 1, 0},
        {"SU/L45/abc", 1, 7},
        {"SU/L44/abcd", 1, 0},
        {"SU/L47/abcd", 1, 7},
    };
    ASSERT_EQ(g_disc_directory.count, std::size(want));
    for (u32 i = 0; i < g_disc_directory.count; i++) {
        const DiscFileEntry& e = g_disc_directory.entries[i];
        SCOPED_TRACE(e.path);
        EXPECT_EQ(e.path, want[i].path);
        if (i > 0) {
            EXPECT_EQ(e.size, want[i].size);
        }
        EXPECT_EQ(e.file_number, want[i].file_number);
        EXPECT_EQ(e.attributes & DISC_ATTR_DIRECTORY, 0);
    }
    EXPECT_STREQ(g_disc_directory.entries[5].name, NAME_70.substr(0, 31).c_str());
    EXPECT_EQ(g_disc_directory.entries[6].lsn, g_disc_directory.entries[7].lsn);
    EXPECT_NE(log.find("disc: DATA/readme.txt          lsn     "), std::string::npos) << log;
    EXPECT_NE(log.find(" size        26 fnum 2 attr 0555\n"), std::string::npos) << log;
}

// The system-use area starts at 36 for a 3-byte name and at 38 for a 4-byte
// one; attributes need 6 bytes of it, the file number 9.
TEST_F(DiscFs, SystemUseFieldsAreReadOnlyWhenTheRecordHoldsThem) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
    struct Case {
        const char* path;
        u16 attributes;
        u8 file_number;
    } cases[] = {
        {"SU/L40/abc", 0, 0},       {"SU/L43/abc", 0x0555, 0},  {"SU/L45/abc", 0x0555, 7},
        {"SU/L44/abcd", 0x0555, 0}, {"SU/L47/abcd", 0x0555, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DiscFileEntry* e = disc_find_file(c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->attributes, c.attributes);
        EXPECT_EQ(e->file_number, c.file_number);
    }
}

TEST_F(DiscFs, LookupsByPathBareNameCaseAndCdPrefix) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
    const std::string name_40 = "a_name_of_exactly_forty_characters_xxxyz";
    struct Case {
        std::string asked;
        std::string found;  // path of the entry, or "" for none
    } cases[] = {
        {"CMDS/hello", "CMDS/hello"},
        {"/cd/CMDS/hello", "CMDS/hello"},
        {"//CD//cmds/HELLO", "CMDS/hello"},
        {"cd/CMDS/hello", ""},  // relative: a folder named cd
        {"hello", "CMDS/hello"},
        {"README.TXT", "DATA/readme.txt"},
        {"/readme.txt", "DATA/readme.txt"},
        {"DATA/cd/readme.txt", ""},  // "cd/" only counts at the start
        {"cdCMDS/hello", ""},
        {"X/hello", ""},             // a name with a slash is never a bare name
        {"CMDS/missing", ""},
        {"", ""},
        {"DATA/" + name_40, "DATA/a_name_of_exactly_forty_characters_xxxyz"},
        {name_40, ""},               // the name keeps 31 characters
        {name_40.substr(0, 31), "DATA/a_name_of_exactly_forty_characters_xxxyz"},
        {"DATA/" + NAME_70, ""},     // the path keeps 63 characters of the name
        {"DATA/" + NAME_70.substr(0, 63), "DATA/" + NAME_70.substr(0, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const DiscFileEntry* e = disc_find_file(c.asked.c_str());
        if (c.found.empty()) {
            EXPECT_EQ(e, nullptr) << e->path;
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(std::string(e->path), c.found);
        }
    }
}

TEST_F(DiscFs, ReadsWholeFilesIntoSectorSizedBuffers) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);

    FileBytes readme = read_whole("DATA/readme.txt");
    ASSERT_EQ(readme.result, 0);
    EXPECT_EQ(text_of(readme), "Hello from the test disc.\n");
    EXPECT_EQ(readme.buffer.size(), 2049u);

    FileBytes big = read_whole("big.dat");
    ASSERT_EQ(big.result, 0);
    ASSERT_EQ(big.size, 5000u);
    ASSERT_EQ(big.buffer.size(), 3u * 2048 + 1);
    for (u32 i = 0; i < big.size; i++) ASSERT_EQ(big.buffer[i], (i + 7) % 251) << i;

    FileBytes empty = read_whole("empty.dat");
    ASSERT_EQ(empty.result, 0);
    EXPECT_EQ(empty.size, 0u);
    EXPECT_EQ(empty.buffer.size(), 1u);

    std::vector<u8> out;
    u32 size = 0;
    EXPECT_NE(disc_read_file(nullptr, &out, &size), 0);
}

// CMDS/hello is the module the build wraps around m68k/hello.s, with
// m68k/hello_idata.s as initialised data at data offset 0x40 and the
// relocation offsets given in tests/devices/CMakeLists.txt.
TEST_F(DiscFs, ModuleFromTheBuildArrivesWhole) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
    FileBytes m = read_whole("/cd/CMDS/hello");
    ASSERT_EQ(m.result, 0);
    const std::vector<u8>& b = m.buffer;
    ASSERT_GE(m.size, 0x48u);

    EXPECT_EQ(be16(b, 0x00), 0x4AFC);
    EXPECT_EQ(be32(b, 0x04), m.size);
    EXPECT_EQ(be16(b, 0x12), 0x0101);  // program, 68000 object code
    EXPECT_EQ(be16(b, 0x14), 0x8001);  // re-entrant, revision 1
    EXPECT_EQ(be32(b, 0x38), 0x200u);
    EXPECT_EQ(be32(b, 0x3C), 0x800u);
    u32 name_at = be32(b, 0x0C) & 0xFFFFFF;
    ASSERT_LT(name_at + 6, m.size);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[name_at]), "hello");

    std::vector<u8> code = read_host_file(m68k_fixture("hello.bin"));
    ASSERT_FALSE(code.empty());
    u32 exec = be32(b, 0x30);
    EXPECT_EQ(exec, 0x48u);
    EXPECT_EQ(std::vector<u8>(b.begin() + exec, b.begin() + exec + code.size()), code);

    std::vector<u8> idata = read_host_file(m68k_fixture("hello_idata.bin"));
    u32 id = be32(b, 0x40);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(be32(b, id), 0x40u);
    ASSERT_EQ(be32(b, id + 4), idata.size());
    EXPECT_EQ(std::vector<u8>(b.begin() + id + 8, b.begin() + id + 8 + idata.size()), idata);

    RelocationLists lists = relocation_lists(b);
    EXPECT_EQ(lists.module, (std::vector<u32>{0x40}));
    EXPECT_EQ(lists.data, (std::vector<u32>{0x44, 0x10048}));
}

// Build options whose values CMake would read as false still reach the module.
TEST_F(DiscFs, ModuleBuildKeepsNameOffAndRelocationAtOffsetZero) {
    std::vector<u8> b = read_host_file(module_fixture("falsy"));
    ASSERT_GE(b.size(), 0x48u);
    ASSERT_EQ(be32(b, 0x04), b.size());
    u32 name_at = be32(b, 0x0C) & 0xFFFFFF;
    ASSERT_LT(name_at + 4, b.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[name_at]), "off");
    RelocationLists lists = relocation_lists(b);
    EXPECT_TRUE(lists.module.empty());
    EXPECT_EQ(lists.data, (std::vector<u32>{0}));
}

// RT/stream: 3 video sectors on channel 1, a form-2 audio sector on channel
// 2 with coding 5, 2 more video sectors. The audio sector carries file number
// 6, the number of RT/voice, which shares the sectors; the others carry 5.
TEST_F(DiscFs, RealTimeSectorsCarryTheirSubheaders) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
    const DiscFileEntry* e = disc_find_file("RT/stream");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->file_number, 5);
    const u8 file_number[] = {5, 5, 5, 6, 5, 5};
    const u8 channel[] = {1, 1, 1, 2, 1, 1};
    const u8 submode[] = {0x42, 0x42, 0x42, 0x64, 0x43, 0x43};
    const u8 coding[] = {0, 0, 0, 5, 0, 0};
    for (u32 i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        u8 s[DISC_SECTOR_SIZE];
        disc_read_sector(e->lsn + i, s);
        EXPECT_EQ(s[16], file_number[i]);
        EXPECT_EQ(s[17], channel[i]);
        EXPECT_EQ(s[18], submode[i]);
        EXPECT_EQ(s[19], coding[i]);
        EXPECT_EQ(s[24 + 3], i);  // the payload starts with the sector's index
        u32 payload = (submode[i] & 0x20) ? DISC_FORM2_DATA_SIZE : DISC_FORM1_DATA_SIZE;
        EXPECT_EQ(s[24 + payload - 1], i);
    }
}

// many: A/F000-F149, B/F150-F299, C/LATE.
TEST_F(DiscFs, OnlyTheFirst256FilesAreListed) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("many").c_str()), 0);
    ASSERT_EQ(g_disc_directory.count, 256u);
    EXPECT_STREQ(g_disc_directory.entries[255].path, "B/F255");
    EXPECT_NE(disc_find_file("F000"), nullptr);
    EXPECT_NE(disc_find_file("B/F255"), nullptr);
    EXPECT_EQ(disc_find_file("B/F256"), nullptr);
    EXPECT_EQ(disc_find_file("C/LATE"), nullptr);
    FileBytes f = read_whole("F255");
    EXPECT_EQ(text_of(f), "file 255");
}

// deep: D1/.../D9 with a file Ln in each Dn, and three records that point
// back up the tree (to the root, to D1 itself, and from D8 to the root).
TEST_F(DiscFs, EightLevelsAreReadAndLoopsAreWalkedOnce) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("deep").c_str()), 0);
    EXPECT_EQ(g_disc_directory.count, 8u);
    for (int level = 1; level <= 9; level++) {
        SCOPED_TRACE(level);
        const DiscFileEntry* e = disc_find_file(std::string(1, 'L').append(std::to_string(level)).c_str());
        EXPECT_EQ(e != nullptr, level <= 8);
    }
    EXPECT_NE(disc_find_file("D1/D2/D3/D4/D5/D6/D7/D8/L8"), nullptr);
    EXPECT_EQ(disc_find_file("D1/D2/UP/D1/L1"), nullptr);
    EXPECT_EQ(disc_find_file("D1/SELF/L1"), nullptr);
}

// damaged: garbage behind the last record of both sectors of G; HUGE claims
// 4 GB, GONE lies outside the image, TAIL (the last file) claims 100000
// bytes but only its 2 sectors are on the image.
TEST_F(DiscFs, DamagedRecordsEndTheirSectorAndSizesStopAtTheImagesEnd) {
    ASSERT_EQ(disc_mount(disc_fixture_cue("damaged").c_str()), 0);
    ASSERT_EQ(g_disc_directory.count, 47u);
    for (int i = 0; i < 44; i++) {
        char path[16];
        std::snprintf(path, sizeof path, "G/F%02d", i);
        EXPECT_STREQ(g_disc_directory.entries[i].path, path);
    }

    u64 total = disc_total_sectors();
    const DiscFileEntry* huge = disc_find_file("HUGE");
    ASSERT_NE(huge, nullptr);
    FileBytes h = read_whole("HUGE");
    ASSERT_EQ(h.result, 0);
    EXPECT_EQ(h.size, (total - huge->lsn) * 2048);
    EXPECT_GT(h.buffer.size(), h.size);
    EXPECT_EQ(text_of(h).substr(0, 4), "huge");

    FileBytes gone = read_whole("GONE");
    ASSERT_EQ(gone.result, 0);
    EXPECT_EQ(gone.size, 0u);
    EXPECT_EQ(gone.buffer.size(), 1u);

    FileBytes tail = read_whole("TAIL");
    ASSERT_EQ(tail.result, 0);
    EXPECT_EQ(tail.size, 4096u);
    EXPECT_EQ(tail.buffer.size(), 4097u);
    for (u32 i = 0; i < 3000; i++) ASSERT_EQ(tail.buffer[i], i % 251) << i;
}

// A raw image built sector by sector: the label at 16, the path table at 17
// and the root directory at 18, plus whatever directory records a test adds.
struct RawImage {
    std::vector<u8> bytes;
    explicit RawImage(u32 sectors) : bytes(size_t(sectors) * DISC_SECTOR_SIZE, 0) {
        std::memcpy(data(16) + 1, "CD-I ", 5);
        put32(data(16) + 148, 17);
        put32(data(17) + 2, 18);
    }
    u8* data(u32 lsn) { return bytes.data() + size_t(lsn) * DISC_SECTOR_SIZE + DISC_USER_DATA_OFFSET; }
    static void put32(u8* p, u32 v) {
        for (int i = 0; i < 4; i++) p[i] = static_cast<u8>(v >> (24 - 8 * i));
    }
    // Appends a record to the records of `lsn`.
    void record(u32 lsn, const std::string& name, u32 target, u32 size, bool directory) {
        u8* d = data(lsn);
        u32 at = 0;
        while (d[at]) at += d[at];
        u8* r = d + at;
        const u32 n = static_cast<u32>(name.size());
        const u32 su = 33 + n + (n % 2 == 0 ? 1 : 0);  // the system-use area
        r[0] = static_cast<u8>(su + 10);
        put32(r + 6, target);
        put32(r + 14, size);
        r[32] = static_cast<u8>(n);
        std::memcpy(r + 33, name.data(), n);
        if (directory) r[su + 4] = 0x80;
    }
};

// Directories that claim each other's sectors: every sector is read once, so
// a file record in a shared sector is listed once, and a chain of
// directories each claiming 4 GB reads the image once.
TEST_F(DiscFs, TheWalkReadsNoSectorTwice) {
    RawImage image(24);
    image.record(18, std::string(1, '\0'), 18, 2048, true);  // the root's own record
    image.record(18, "A", 20, 4096, true);    // sectors 20 and 21
    image.record(18, "B", 21, 2048, true);    // sector 21 again
    image.record(21, "X", 22, 10, false);
    fs::path bin = scratch_ / "shared.bin";
    write_host_file(bin, image.bytes);
    ASSERT_EQ(disc_mount(bin.string().c_str()), 0);
    ASSERT_EQ(g_disc_directory.count, 1u);
    EXPECT_STREQ(g_disc_directory.entries[0].path, "A/X");
    disc_unmount();

    const u32 chain = 3000;
    RawImage long_chain(19 + chain);
    long_chain.record(18, std::string(1, '\0'), 18, 2048, true);
    long_chain.record(18, "C", 19, 0xFFFFFFFF, true);
    for (u32 lsn = 19; lsn + 1 < 19 + chain; lsn++) long_chain.record(lsn, "C", lsn + 1, 0xFFFFFFFF, true);
    long_chain.record(19 + chain - 1, "F", 5, 1, false);
    bin = scratch_ / "chain.bin";
    write_host_file(bin, long_chain.bytes);
    ASSERT_EQ(disc_mount(bin.string().c_str()), 0);
    ASSERT_EQ(g_disc_directory.count, 1u);
    EXPECT_EQ(std::string(g_disc_directory.entries[0].path).substr(0, 4), "C/C/");
}

// A folder of the disc named CD: its files are found by their paths, and
// behind the device name "/cd/" too.
TEST_F(DiscFs, AFolderNamedCdIsFoundByItsPath) {
    RawImage image(22);
    image.record(18, std::string(1, '\0'), 18, 2048, true);
    image.record(18, "CD", 20, 2048, true);
    image.record(20, "TRACK.RTF", 21, 100, false);
    const fs::path bin = scratch_ / "cdfolder.bin";
    write_host_file(bin, image.bytes);
    ASSERT_EQ(disc_mount(bin.string().c_str()), 0);
    for (const char* asked : {"CD/TRACK.RTF", "cd/track.rtf", "/cd/CD/TRACK.RTF", "TRACK.RTF"}) {
        SCOPED_TRACE(asked);
        const DiscFileEntry* e = disc_find_file(asked);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->path, "CD/TRACK.RTF");
    }
}

TEST_F(DiscFs, LabelAndPathTableFaults) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(disc_mount(disc_fixture_cue("nolabel").c_str()), -1);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not a CD-i disc\n"), std::string::npos);

    // A path table outside the image reads as zeros: an empty directory.
    disc_unmount();
    EXPECT_EQ(disc_mount(disc_fixture_cue("lostroot").c_str()), 0);
    EXPECT_EQ(g_disc_directory.count, 0u);

    disc_unmount();
    EXPECT_EQ(disc_mount((scratch_ / "absent.cue").string().c_str()), -1);
}

// Every refusal ends in the same message box; the log says which file was
// refused and why.
TEST_F(DiscFs, ProbeLogsThePathAndTheReasonOfARefusal) {
    const fs::path not_cdi = scratch_ / "music.bin";
    write_host_file(not_cdi, std::vector<u8>(20 * DISC_SECTOR_SIZE, 0x5A));
    const fs::path no_tracks = scratch_ / "remarks.cue";
    write_host_file(no_tracks, {'R', 'E', 'M', '\n'});
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {not_cdi.string(), "not a CD-i image"},
        {disc_fixture_cue("nolabel"), "not a CD-i image"},
        {(scratch_ / "absent.bin").string(), "no such file"},
        {(scratch_ / "absent.cue").string(), "no such file"},
        {scratch_.string(), "not a regular file"},
        {no_tracks.string(), "the cue sheet names no usable track files"},
        {disc_fixture_cue("nine"), "the cue sheet names no usable track files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(disc_probe_image(c.path.c_str()));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("disc image " + c.path + " refused: " + c.reason), std::string::npos) << log;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(disc_probe_image(disc_fixture_cue("deep").c_str()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

TEST_F(DiscFs, ProbeAnswersWithoutDisturbingTheMountedImage) {
    EXPECT_TRUE(disc_probe_image(disc_fixture_cue("deep").c_str()));
    EXPECT_EQ(g_track_table.count, 0u);
    EXPECT_FALSE(disc_probe_image(disc_fixture_cue("nolabel").c_str()));
    EXPECT_FALSE(disc_probe_image((scratch_ / "absent.cue").string().c_str()));
    EXPECT_FALSE(disc_probe_image(disc_fixture_cue("nine").c_str()));
    EXPECT_EQ(g_track_table.count, 0u);

    ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
    u8 before[DISC_SECTOR_SIZE], after[DISC_SECTOR_SIZE];
    disc_read_sector(20, before);
    EXPECT_TRUE(disc_probe_image(disc_fixture_cue("deep").c_str()));
    EXPECT_FALSE(disc_probe_image(disc_fixture_cue("nolabel").c_str()));
    // A sheet that names no track file is no disc, even with one mounted.
    fs::path no_tracks = scratch_ / "remarks.cue";
    write_host_file(no_tracks, {'R', 'E', 'M', '\n'});
    EXPECT_FALSE(disc_probe_image(no_tracks.string().c_str()));
    EXPECT_EQ(g_track_table.count, 2u);
    disc_read_sector(20, after);
    EXPECT_EQ(std::memcmp(before, after, DISC_SECTOR_SIZE), 0);
    EXPECT_EQ(text_of(read_whole("readme.txt")), "Hello from the test disc.\n");
}

// Random damage to the label, path table and directories of sound images:
// every mount, lookup and read must end cleanly (run under ASan).
TEST_F(DiscFs, RandomlyDamagedImagesNeverReadOutsideTheirBuffers) {
    u32 seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (const char* name : {"deep", "damaged"}) {
        std::vector<u8> image = read_host_file(disc_fixture_dir(name) / (std::string(name) + ".bin"));
        ASSERT_FALSE(image.empty());
        u32 sectors = static_cast<u32>(image.size() / DISC_SECTOR_SIZE);
        for (int round = 0; round < 150; round++) {
            std::vector<u8> damaged = image;
            int hits = 1 + next() % 24;
            for (int h = 0; h < hits; h++) {
                // Mostly the label, path table and directory sectors (16-24).
                u32 lsn = next() % 4 ? 16 + next() % 9 : next() % sectors;
                u32 at = lsn * DISC_SECTOR_SIZE + DISC_USER_DATA_OFFSET + next() % DISC_FORM1_DATA_SIZE;
                damaged[at] = static_cast<u8>(next() & 1 ? next() : 0xFF);
            }
            fs::path bin = scratch_ / "fuzz.bin";
            write_host_file(bin, damaged);
            disc_unmount();
            ::testing::internal::CaptureStderr();
            if (disc_mount(bin.string().c_str()) == 0) {
                for (u32 i = 0; i < g_disc_directory.count; i++) {
                    const DiscFileEntry& e = g_disc_directory.entries[i];
                    disc_find_file(e.path);
                    disc_find_file(e.name);
                    std::vector<u8> out;
                    u32 size = 0;
                    ASSERT_EQ(disc_read_file(&e, &out, &size), 0);
                    ASSERT_GT(out.size(), size);
                    ASSERT_LE(size, e.size);
                }
            }
            ::testing::internal::GetCapturedStderr();
        }
    }
}

}  // namespace
