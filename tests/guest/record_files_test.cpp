// Packed record files on the binding bench with the real kernel: files on
// the NVRAM device, created, written, closed, reopened and checked, damaged
// on the host, and the path builder; the game's high-score file on them. The guest strings, PackCodeTable and
// the ctype classes are the test's own (the game's come from its disc).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/platform.h"
#include "runtime/os9/kernel.h"
#include "tests/guest/binding_bench.h"
#include "tests/guest/library_data.h"
#include "tests/guest/printf_tables.h"

namespace {

constexpr u32 CLOSE = 0x114870, FINISH = 0x1148AE, CREATE = 0x114922, CREATE_INTO = 0x1149AE, OPEN = 0x114B28;
constexpr u32 OPEN_INTO = 0x114BA8, READ_BLOCK = 0x114C9E, WRITE_BLOCK = 0x114CF8, BUILD_PATH = 0x1150F2;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 I_CREATE = 0x83, I_WRITE = 0x8A, I_SEEK = 0x88, F_SRTMEM = 0x29;
constexpr u32 DATA_SIZE = 108;

}  // namespace

namespace {

class RecordFiles : public BindingBench {
protected:
    // Guest memory of the test: texts, the data block, a caller's record, a path.
    static constexpr u32 TEXT1 = BUFFER, TEXT2 = BUFFER + 0x80, NAME = BUFFER + 0x100;
    static constexpr u32 DATA = BUFFER + 0x200, RECORD = BUFFER + 0x300, PATH = BUFFER + 0x340;
    static constexpr u32 READ_BACK = BUFFER + 0x400;

    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
        translation_only();
        put_string(0x114C9A, "*");        // the skip text
        put_string(0x1151A0, "/nvr/");    // default directory
        put_string(0x1151A6, ".hsc");     // default extension
        put_string(0x1151AC, "hsc");      // accepted extensions
        put_string(0x1151B1, "dat");
        put_string(0x1151B6, "hsc");      // replacement
        const std::string table = " ETAOINSHRDL";
        for (size_t i = 0; i < table.size(); i++) mem_write8(DATA_A6 + DATA_PACK_CODE_TABLE + static_cast<u32>(i), table[i]);
        for (int c = 0; c < 128; c++) {
            u8 bits = 0;
            if (c >= 'A' && c <= 'Z') bits = CTYPE_UPPER;
            if (c >= 'a' && c <= 'z') bits = CTYPE_LOWER;
            if (c >= '0' && c <= '9') bits = CTYPE_DIGIT;
            if (c == '/' || c == '_' || c == '-') bits = 0x20;  // the disc table's class for path punctuation
            mem_write8(DATA_A6 + DATA_CTYPE + 1 + static_cast<u32>(c), bits);
        }
        for (u32 i = 0; i < DATA_SIZE; i++) mem_write8(DATA + i, static_cast<u8>(i * 7 + 3));
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        paths_before_ = open_paths();
    }

    static int open_paths() {
        int n = 0;
        for (const PathDesc& p : g_kernel.paths) n += p.type != PATH_FREE;
        return n;
    }
    bool trapped(u16 code) const {
        for (const SeamTrap& t : traps())
            if (t.code == code) return true;
        return false;
    }
    std::string host_file(const std::string& name) const { return read_host_file(saves_ / ("nvr_" + name)); }
    void set_host_file(const std::string& name, const std::string& bytes) const { write_host_file(saves_ / ("nvr_" + name), bytes); }
    static u16 word(const std::string& f, size_t at) {
        return static_cast<u16>(static_cast<u8>(f[at]) << 8 | static_cast<u8>(f[at + 1]));
    }
    static u16 checksum(const std::string& f, size_t from) {
        u32 sum = 0;
        for (size_t i = from; i < f.size(); i++) sum += static_cast<u8>(f[i]);
        return static_cast<u16>(sum & 0x3FFF);
    }

    u32 create(const std::string& name, const std::string& t1, const std::string& t2) {
        put_string(NAME, name);
        put_string(TEXT1, t1);
        put_string(TEXT2, t2);
        call(CREATE, NAME, TEXT1, {TEXT2, DATA_SIZE, 0});
        return D0;
    }
    u32 open(const std::string& name, const std::string& t1) {
        put_string(NAME, name);
        put_string(TEXT1, t1);
        call(OPEN, NAME, TEXT1, {0});
        return D0;
    }
    u32 close(u32 record) {
        call(CLOSE, record, 0);
        return D0;
    }
    // A closed file "scores.hsc" with the table written behind the texts.
    void make_scores(const std::string& t1 = "TEN", const std::string& t2 = "KELM") {
        const u32 r = create("scores", t1, t2);
        ASSERT_NE(r, 0u) << std::hex << guest_errno_value();
        call(WRITE_BLOCK, r, DATA, {DATA_SIZE});
        ASSERT_EQ(D0, DATA_SIZE);
        ASSERT_EQ(close(r), 0u);
    }

    int paths_before_ = 0;
};

TEST_F(RecordFiles, CreateWriteCloseAndReopen) {
    const u32 r = create("scores", "THE end", "KELM");
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mem_read8(r + 18) & 0x80, 0x80);
    // "THE end" packs to 6 bytes, "KELM" (K: escape 0, E, L, M: escape 0) to 5.
    EXPECT_EQ(mem_read32(r + 4), 8u + 6 + 5);
    call(WRITE_BLOCK, r, DATA, {DATA_SIZE});
    EXPECT_EQ(D0, DATA_SIZE);
    EXPECT_EQ(mem_read32(r + 4), 8u + 6 + 5 + DATA_SIZE);
    EXPECT_EQ(close(r), 0u);
    EXPECT_TRUE(trapped(F_SRTMEM)) << "the allocated record is released";
    EXPECT_EQ(open_paths(), paths_before_);

    const std::string f = host_file("scores.hsc");
    ASSERT_EQ(f.size(), 8u + 6 + 5 + DATA_SIZE);
    EXPECT_EQ(word(f, 0), checksum(f, 8));
    EXPECT_EQ(word(f, 2), 8);
    EXPECT_EQ(word(f, 4), 14);
    EXPECT_EQ(word(f, 6), 19);
    EXPECT_EQ(f.substr(8, 6), std::string("\x4A\x32\x0E\x5E\xE6\x40", 6));
    for (u32 i = 0; i < DATA_SIZE; i++) ASSERT_EQ(static_cast<u8>(f[19 + i]), mem_read8(DATA + i));

    mem_write32(DATA_A6 + DATA_ERRNO, 0x1234);
    const u32 again = open("scores", "THE end");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(guest_errno_value(), 0x1234u) << "a good file leaves errno alone";
    EXPECT_EQ(mem_read32(again + 4), 19u);
    call(READ_BLOCK, again, READ_BACK, {DATA_SIZE + 20});
    EXPECT_EQ(D0, DATA_SIZE);
    for (u32 i = 0; i < DATA_SIZE; i++) ASSERT_EQ(mem_read8(READ_BACK + i), mem_read8(DATA + i));
    call(READ_BLOCK, again, READ_BACK, {16});
    EXPECT_EQ(D0, 0u) << "at the end of the file";
    EXPECT_EQ(mem_read32(again + 4), 19u + DATA_SIZE);
    EXPECT_EQ(close(again), 0u);
    EXPECT_EQ(open_paths(), paths_before_);
}

TEST_F(RecordFiles, OpenChecksTheFirstTextAndTheChecksum) {
    make_scores("TEN", "KELM");
    // A wrong first text: 0x3005 when errno was 0, else errno kept; no path left open.
    EXPECT_EQ(open("scores", "TEA"), 0u);
    EXPECT_EQ(guest_errno_value(), 0x3005u);
    EXPECT_EQ(open_paths(), paths_before_);
    mem_write32(DATA_A6 + DATA_ERRNO, 77);
    EXPECT_EQ(open("scores", "TEA"), 0u);
    EXPECT_EQ(guest_errno_value(), 77u);
    // The skip text opens without the check.
    mem_write32(DATA_A6 + DATA_ERRNO, 0);
    u32 r = open("scores", "*");
    ASSERT_NE(r, 0u);
    EXPECT_EQ(guest_errno_value(), 0u);
    EXPECT_EQ(close(r), 0u);
    // A missing file: the kernel's error, no record.
    EXPECT_EQ(open("nothere", "TEN"), 0u);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 216u);
}

TEST_F(RecordFiles, OneChangedByteOpensWithBadChecksum) {
    // The file as another writer left it: kept on the host, loaded by the kernel's open.
    std::string f = std::string("\xC0\x00\x00\x08\x00\x0A\x00\x0B", 8) + std::string("\x43\x80\x00", 3) + "scores";
    u16 sum = checksum(f, 8);
    f[0] = static_cast<char>(0xC0 | sum >> 8);
    f[1] = static_cast<char>(sum);
    f[12] ^= 1;
    set_host_file("damaged.hsc", f);
    const u32 r = open("damaged", "TEN");
    ASSERT_NE(r, 0u) << "the open goes on";
    EXPECT_EQ(guest_errno_value(), 0x3001u);
    EXPECT_EQ(mem_read32(r + 4), 11u);
    // Close writes exactly word 0 at offset 0: the checksum, bits 14-15 kept.
    EXPECT_EQ(close(r), 0u);
    size_t writes = 0;
    for (const SeamTrap& t : traps())
        if (t.code == I_WRITE) {
            writes++;
            EXPECT_EQ(t.regs.d[1], 2u);
        }
    EXPECT_EQ(writes, 1u);
    const std::string after = host_file("damaged.hsc");
    ASSERT_EQ(after.size(), f.size());
    EXPECT_EQ(word(after, 0), 0xC000 | checksum(f, 8));
    EXPECT_EQ(after.substr(2), f.substr(2));
}

TEST_F(RecordFiles, StoredFirstTextsTheOpenRefuses) {
    struct Case {
        const char* what;
        std::string header_and_texts;
    };
    // word 1 = 8; word 2 as given; word 3 = word 2. Texts of 32 bytes or more,
    // a negative length, and 16 table bytes of codes that unpack to 32 + 2.
    const std::string codes(17, '\x44');  // T, T in every byte: 34 characters
    const Case cases[] = {
        {"32 bytes", std::string("\x00\x00\x00\x08\x00\x28\x00\x28", 8) + std::string(32, '\x44')},
        {"negative", std::string("\x00\x00\x00\x08\x00\x04\x00\x04", 8) + "xxxx"},
        {"unpacks past 32", std::string("\x00\x00\x00\x08\x00\x19\x00\x19", 8) + codes},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "odd" + std::to_string(n++);
        set_host_file(name + ".hsc", c.header_and_texts);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        EXPECT_EQ(open(name, std::string(34, 'T')), 0u);
        EXPECT_EQ(guest_errno_value(), 0x3005u);
        EXPECT_EQ(open_paths(), paths_before_);
    }
}

TEST_F(RecordFiles, LongTextsAreCutAndOversizedPackedTextsRefused) {
    // A first text of 33 characters is stored as its first 32.
    const std::string long_text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";
    make_scores(long_text, "");
    EXPECT_EQ(open("scores", long_text), 0u);
    EXPECT_EQ(guest_errno_value(), 0x3005u);
    const u32 r = open("scores", long_text.substr(0, 32));
    ASSERT_NE(r, 0u);
    EXPECT_EQ(close(r), 0u);
    // The empty second text: one packed byte, stored as 0.
    const std::string f = host_file("scores.hsc");
    EXPECT_EQ(word(f, 6) - word(f, 4), 1);
    EXPECT_EQ(f[word(f, 4)], '\0');

    // 32 bytes of 0x80 and above pack to 49 bytes, past the 33 the first text
    // has: refused before any file is made.
    mem_write32(DATA_A6 + DATA_ERRNO, 0);
    EXPECT_EQ(create("wide", std::string(32, '\xE9'), "X"), 0u);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
    EXPECT_FALSE(trapped(I_CREATE));
    EXPECT_EQ(create("wide", "X", std::string(40, '\xE9')), 0u);
    EXPECT_FALSE(trapped(I_CREATE));
}

TEST_F(RecordFiles, ArgumentErrors) {
    struct Case {
        u32 entry, d0, d1;
        std::vector<u32> stack;
        u32 result, error;
    };
    put_string(NAME, "scores");
    put_string(PATH, "");
    const Case cases[] = {
        {CREATE, 0, TEXT1, {TEXT2, 1, 0}, 0, 0x3000},
        {CREATE, PATH, TEXT1, {TEXT2, 1, 0}, 0, 0x3000},
        {CREATE_INTO, NAME, TEXT1, {TEXT2, 1, 0, 0}, 0, 0x2A01},
        {OPEN, 0, TEXT1, {0}, 0, 0x2A01},
        {OPEN, PATH, TEXT1, {0}, 0, 0x2A01},
        {OPEN_INTO, NAME, TEXT1, {0, 0}, 0, 0x2A01},
        {READ_BLOCK, 0, DATA, {4}, FAILED, 0x3002},
        {WRITE_BLOCK, 0, DATA, {4}, FAILED, 0x3002},
        {FINISH, 0, 0, {}, FAILED, 0x3002},
        {CLOSE, 0, 0, {}, FAILED, 0x3002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(c.entry, c.d0, c.d1, c.stack);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(guest_errno_value(), c.error);
        EXPECT_TRUE(traps().empty());
    }
}

TEST_F(RecordFiles, CallersRecordIsNotReleased) {
    make_scores();
    for (u32 i = 0; i < 20; i++) mem_write8(RECORD + i, 0);
    put_string(NAME, "scores");
    put_string(TEXT1, "TEN");
    call(OPEN_INTO, NAME, TEXT1, {5, RECORD});
    ASSERT_EQ(D0, RECORD);
    EXPECT_EQ(mem_read16(RECORD + 16), 5);
    EXPECT_EQ(mem_read8(RECORD + 18), 0);
    EXPECT_EQ(close(RECORD), 0u);
    EXPECT_FALSE(trapped(F_SRTMEM));
    EXPECT_EQ(open_paths(), paths_before_);
}

TEST_F(RecordFiles, BuildsThePath) {
    struct Case {
        std::string name, path;  // "" = refused with 0x3000
    };
    const Case cases[] = {
        {"scores", "/nvr/scores.hsc"},
        {"/nvr/top.dat", "/nvr/top.dat"},
        {"a.b.txt", "/nvr/a.b.hsc"},       // the extension behind the last dot replaced
        {"a_1.", "/nvr/a_1.hsc"},          // an empty extension too
        {"bad name", ""},                  // a space is in none of the path classes
        {"caf\xE9", ""},                   // 0x80 and above: refused
        {std::string(119, 'n'), std::string("/nvr/").append(119, 'n').append(".hsc")},  // 128 characters
        {std::string(120, 'n'), ""},       // the extension would make 129
        {std::string("/").append(128, 'n'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_string(NAME, c.name);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        for (u32 i = 0; i < 160; i++) mem_write8(PATH + i, 0xEE);
        call(BUILD_PATH, NAME, PATH);
        if (c.path.empty()) {
            EXPECT_EQ(D0, 0u);
            EXPECT_EQ(guest_errno_value(), 0x3000u);
            EXPECT_EQ(mem_read8(PATH + 129), 0xEE) << "nothing past the area";
        } else {
            EXPECT_EQ(D0, PATH);
            std::string built;
            for (u32 a = PATH; mem_read8(a) && built.size() < 200; a++) built += static_cast<char>(mem_read8(a));
            EXPECT_EQ(built, c.path);
        }
    }
}

// ---------------------------------------------------------------------------
// The game's high-score file and ranking (C code of the main module), on the
// real kernel, toolkit and C library. The texts and the path format are the
// test's own ("%s/scores" with the NVRAM device's CSD text: /nvr/scores.hsc).
// ---------------------------------------------------------------------------

class HighScores : public RecordFiles {
protected:
    static constexpr u32 LOAD = 0x1033DA, SAVE = 0x10347A, RANK = 0x103568;
    static constexpr u32 TABLE = DATA_A6 + DATA_HIGHSCORES;
    static constexpr u32 SEED = 0x13572468;  // the initialised seed

    void SetUp() override {
        RecordFiles::SetUp();
        put_string(0x1035FC, "TEN");
        put_string(0x103607, "KELM");
        put_string(0x103616, "TEN");
        put_string(0x103621, "TEN");
        put_string(0x10362C, "%s/scores");
        put_string(NAME + 0x80, "/nvr/csd");  // the csd file the lookup reads (initialised data)
        mem_write32(DATA_A6 + DATA_CSD_FILE_NAME_PTR, NAME + 0x80);
        write_library_heap_words(DATA_A6);  // the lookup's copy comes from malloc
        A6 = DATA_A6;
        write_printf_tables();  // the path is formatted
        // The initialised data: eight scores, names the load blanks, the seed.
        for (u32 i = 0; i < 9; i++) {
            mem_write32(TABLE + 12 * i, 8000 - 1000 * i);
            for (u32 j = 0; j < 8; j++) mem_write8(TABLE + 12 * i + 4 + j, static_cast<u8>(0x40 + i));
        }
        mem_write32(DATA_A6 + DATA_CODE_SEED, SEED);
        mem_write32(DATA_A6 + DATA_SCORE_FILE_OK, 1);
        mem_write32(DATA_A6 + DATA_SCORE, 0);
    }

    // The table as start-up leaves it before the read: scores and seed as
    // they were, every name blank.
    std::vector<u8> defaults() const {
        std::vector<u8> t = table();
        for (u32 i = 0; i < 9; i++)
            for (u32 j = 0; j < 8; j++) t[12 * i + 4 + j] = 0x28;
        return t;
    }
    static std::vector<u8> table() {
        std::vector<u8> t(DATA_SIZE);
        for (u32 i = 0; i < DATA_SIZE; i++) t[i] = mem_read8(TABLE + i);
        return t;
    }
    static void set_table(const std::vector<u8>& t) {
        for (u32 i = 0; i < DATA_SIZE; i++) mem_write8(TABLE + i, t[i]);
    }
    // The data block of /nvr/scores.hsc as the host copy holds it.
    std::vector<u8> data_block() const {
        const std::string f = host_file("scores.hsc");
        if (f.size() < 8) return {};
        return std::vector<u8>(f.begin() + word(f, 6), f.end());
    }
    // The kernel's file with its data block cut to `bytes`, checksum right.
    static void cut_data_block(u32 bytes) {
        for (NvrFile& f : g_kernel.nvr_files) {
            if (!f.in_use || std::string(f.name) != "scores.hsc") continue;
            f.size = (f.data[6] << 8 | f.data[7]) + bytes;
            u32 sum = 0;
            for (u32 i = 8; i < f.size; i++) sum += f.data[i];
            f.data[0] = static_cast<u8>((f.data[0] & 0xC0) | (sum >> 8 & 0x3F));
            f.data[1] = static_cast<u8>(sum);
        }
    }
    static void flip_data_byte() {
        for (NvrFile& f : g_kernel.nvr_files)
            if (f.in_use && std::string(f.name) == "scores.hsc") f.data[f.data[6] << 8 | f.data[7]] ^= 0x40;
    }
    static u32 seed() { return mem_read32(DATA_A6 + DATA_CODE_SEED); }
    static u32 score() { return mem_read32(DATA_A6 + DATA_SCORE); }
    void load() { call(LOAD, 0x11111111, 0x22222222, {}, reglist("d0/a1")); }
};

// The first start makes the file with blank names, the scores as they are
// and a new seed, and reads it back; the next start reads the file's table,
// seed included, over whatever the data area held, errno included.
TEST_F(HighScores, TheFirstStartMakesTheFileAndTheNextReadsItBack) {
    const std::vector<u8> blank = defaults();
    load();
    EXPECT_TRUE(trapped(I_CREATE));
    EXPECT_NE(seed(), SEED);
    EXPECT_EQ(score(), seed());
    std::vector<u8> made = blank;
    for (u32 i = 0; i < 4; i++) made[96 + i] = static_cast<u8>(seed() >> (24 - 8 * i));
    EXPECT_EQ(table(), made);
    EXPECT_EQ(data_block(), made);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SCORE_FILE_OK), 1u);
    EXPECT_EQ(open_paths(), paths_before_);
    std::string path;
    for (u32 a = DATA_A6 + DATA_HIGHSCORE_PATH; mem_read8(a) && path.size() < 64; a++) path += static_cast<char>(mem_read8(a));
    EXPECT_EQ(path, "/nvr/scores");

    // A second start: names typed, scores placed and the seed kept.
    std::vector<u8> played = made;
    played[4] = 7;
    played[3] = 0x99;
    set_table(played);
    call(SAVE, 0, 0, {}, reglist("d0/a1"));
    EXPECT_EQ(data_block(), played);
    set_table(std::vector<u8>(DATA_SIZE, 0x55));
    // A "bad checksum" error left over from an earlier record-file open does
    // not refuse a good file.
    mem_write32(DATA_A6 + DATA_ERRNO, 0x3001);
    load();
    EXPECT_FALSE(trapped(I_CREATE));
    std::vector<u8> read = played;
    EXPECT_EQ(table(), read);
    EXPECT_EQ(score(), seed());
    EXPECT_EQ(data_block(), played) << "a good file is only read";
}

// A 96-byte data block (the table without slot 8) is taken and upgraded:
// slot 8's names blank, a new seed, the whole table written back.
TEST_F(HighScores, ANinetySixByteBlockIsUpgraded) {
    load();
    std::vector<u8> old = table();
    old[4] = 3;
    set_table(old);
    call(SAVE, 0, 0, {}, reglist("d0/a1"));
    cut_data_block(96);
    const u32 before = seed();
    set_table(std::vector<u8>(DATA_SIZE, 0x66));
    mem_write32(DATA_A6 + DATA_CODE_SEED, before);
    load();
    const std::vector<u8> t = table();
    EXPECT_TRUE(std::equal(t.begin(), t.begin() + 96, old.begin()));
    for (u32 j = 100; j < 108; j++) EXPECT_EQ(t[j], 0x28u);
    EXPECT_EQ(data_block(), t);
    EXPECT_EQ(score(), seed());
}

// A damaged data block is refused: the table stays as start-up made it
// before the read (blank names, the scores and seed as they were) and is
// saved at once, so that the next start finds a sound file.
TEST_F(HighScores, ADamagedBlockIsRefusedAndTheFileWrittenAnew) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a changed byte: the checksum is wrong", flip_data_byte},
        {"a block of 50 bytes", [] { cut_data_block(50); }},
        {"an empty block", [] { cut_data_block(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();  // makes or rewrites the file
        std::vector<u8> kept = table();
        kept[4] = 9;
        set_table(kept);
        call(SAVE, 0, 0, {}, reglist("d0/a1"));
        c.damage();
        for (u32 i = 0; i < 9; i++) mem_write8(TABLE + 12 * i + 4, 0x41);  // names the load blanks
        const std::vector<u8> before_read = defaults();
        load();
        EXPECT_FALSE(trapped(I_CREATE));
        EXPECT_EQ(table(), before_read);
        EXPECT_EQ(score(), seed());
        EXPECT_EQ(data_block(), before_read);
        const std::string f = host_file("scores.hsc");
        EXPECT_EQ(word(f, 0) & 0x3FFF, checksum(f, 8));
        EXPECT_EQ(open_paths(), paths_before_);
    }
}

// Neither open nor create works (a path the NVRAM device refuses): the file
// is given up for the run, the table keeps blank names and default scores
// with the create path's new seed, and a save touches no file.
TEST_F(HighScores, WithoutAFileTheTableIsKeptAndSavesTouchNothing) {
    put_string(0x10362C, "%s/bad name");
    const std::vector<u8> blank = defaults();
    load();
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_SCORE_FILE_OK), 0u);
    std::vector<u8> t = table();
    EXPECT_NE(seed(), SEED);
    for (u32 i = 96; i < 100; i++) t[i] = blank[i];
    EXPECT_EQ(t, blank);
    EXPECT_EQ(score(), seed());
    call(SAVE, 0, 0, {}, reglist("d0/a1"));
    EXPECT_TRUE(traps().empty());
    EXPECT_EQ(open_paths(), paths_before_);
}

// The place a score earns: the first place it beats, or just below the
// first one it equals (none below the eighth); signed compares.
TEST_F(HighScores, Ranking) {
    struct Case {
        const char* what;
        std::vector<s32> places;
        s32 score, place;
    };
    const std::vector<s32> falling = {800, 700, 600, 500, 400, 300, 200, 100};
    const Case cases[] = {
        {"eight equal scores", {50, 50, 50, 50, 50, 50, 50, 50}, 50, 1},
        {"equal to the eighth alone", falling, 100, -1},
        {"equal to the seventh", falling, 200, 7},
        {"above the first", falling, 801, 0},
        {"between the third and fourth", falling, 550, 3},
        {"below all", falling, 99, -1},
        {"bit 31 set: below scores of 0", {0, 0, 0, 0, 0, 0, 0, 0}, s32(0x80000000), -1},
        {"any score above negative ones", {-1, -2, -3, -4, -5, -6, -7, -8}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 i = 0; i < 8; i++) mem_write32(TABLE + 12 * i, static_cast<u32>(c.places[i]));
        mem_write32(DATA_A6 + DATA_SCORE, static_cast<u32>(c.score));
        call(RANK, 0x11111111, 0x22222222, {}, reglist("d0/a1"));
        EXPECT_EQ(static_cast<s32>(D0), c.place);
    }
}

}  // namespace
