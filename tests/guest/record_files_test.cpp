// Packed record files on the binding bench with the real kernel: files on
// the NVRAM device, created, written, closed, reopened and checked, damaged
// on the host, and the path builder. The guest strings, PackCodeTable and
// the ctype classes are the test's own (the game's come from its disc).
#include <functional>
#include <string>
#include <vector>

#include "runtime/os9/kernel.h"
#include "tests/guest/binding_bench.h"

namespace {

constexpr u32 CLOSE = 0x114870, FINISH = 0x1148AE, CREATE = 0x114922, CREATE_INTO = 0x1149AE, OPEN = 0x114B28;
constexpr u32 OPEN_INTO = 0x114BA8, READ_BLOCK = 0x114C9E, WRITE_BLOCK = 0x114CF8, BUILD_PATH = 0x1150F2;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 I_CREATE = 0x83, I_WRITE = 0x8A, I_SEEK = 0x88, F_SRTMEM = 0x29;
constexpr u32 DATA_SIZE = 108;

// The game's high-score file as its start-up uses it (a test double of the
// game's routines): the table in the data area, the texts at the game's
// addresses, the name "scores" (the path builder makes /nvr/scores.hsc).
constexpr u32 TABLE_FROM_A6 = static_cast<u32>(from_a6(0x3BCC));  // 108 bytes
constexpr u32 OPEN_TEXT = 0x1035FC, CREATE_TEXT1 = 0x103616, CREATE_TEXT2 = 0x103607, REOPEN_TEXT = 0x103621;
constexpr u32 SCORES_NAME = 0x103640;

}  // namespace

GUEST_TEST_FN(func_0e9000, 0x0E9000)
GUEST_TEST_FN(func_0e9100, 0x0E9100)

// Reads the table: opens the file or makes it (0x0E9100), reads 108 bytes
// into the table, closes. D0 = the bytes read, -1 when there is no file.
#define FUNC_0E9000_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E9000, 2) ENTRY(0x0E9004, 3) BLOCK(0x0E900A, 4) ENTRY(0x0E9014, 4) ENTRY(0x0E901C, 1) \
    BLOCK(0x0E901E, 2)
GUEST_FUNCTION(func_0e9000, FUNC_0E9000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E9000_BLOCKS);
AT(0x0E9000)
    push32(D7);
    CALL(func_0e9100, 0x0E9004);
AT(0x0E9004)
    D7 = D0;
    D0 = 0xFFFFFFFF;
    if (D7 == 0) GOTO(0x0E901E);
AT(0x0E900A)
    push32(108);
    D0 = D7;
    D1 = A6 + TABLE_FROM_A6;
    CALL_FAR(func_114c9e, -9698, 0x0E9014);
AT(0x0E9014)
    A7 += 4;
    push32(D0);
    D0 = D7;
    CALL_FAR(func_114870, -9716, 0x0E901C);
AT(0x0E901C)
    D0 = pop32();
AT(0x0E901E)
    D7 = pop32();
    RTS();
}

// Opens the file with the open text; when that fails, creates it with the
// two texts, writes the table, closes it and opens it again with the reopen
// text. D0 = the record, or 0.
#define FUNC_0E9100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E9100, 5) ENTRY(0x0E910E, 2) BLOCK(0x0E9114, 6) ENTRY(0x0E9124, 3) BLOCK(0x0E912A, 4) \
    ENTRY(0x0E9134, 3) ENTRY(0x0E913A, 4) ENTRY(0x0E9146, 1) BLOCK(0x0E914A, 2)
GUEST_FUNCTION(func_0e9100, FUNC_0E9100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E9100_BLOCKS);
AT(0x0E9100)
    push32(D7);
    push32(0);  // memory type
    D0 = SCORES_NAME;
    D1 = OPEN_TEXT;
    CALL_FAR(func_114b28, -9704, 0x0E910E);
AT(0x0E910E)
    A7 += 4;
    if (D0 != 0) GOTO(0x0E914A);
AT(0x0E9114)
    push32(0);    // memory type
    push32(108);  // data size
    push32(CREATE_TEXT2);
    D0 = SCORES_NAME;
    D1 = CREATE_TEXT1;
    CALL_FAR(func_114922, -9710, 0x0E9124);
AT(0x0E9124)
    A7 += 12;
    D7 = D0;
    if (D7 == 0) GOTO(0x0E914A);
AT(0x0E912A)
    push32(108);
    D0 = D7;
    D1 = A6 + TABLE_FROM_A6;
    CALL_FAR(func_114cf8, -9692, 0x0E9134);
AT(0x0E9134)
    A7 += 4;
    D0 = D7;
    CALL_FAR(func_114870, -9716, 0x0E913A);
AT(0x0E913A)
    push32(0);
    D0 = SCORES_NAME;
    D1 = REOPEN_TEXT;
    CALL_FAR(func_114b28, -9704, 0x0E9146);
AT(0x0E9146)
    A7 += 4;
AT(0x0E914A)
    D7 = pop32();
    RTS();
}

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

    std::vector<TranslatedFunction> extra_functions() const override {
        return {GUEST_TRANSLATED(func_0e9000), GUEST_TRANSLATED(func_0e9100)};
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

// The game's high-score sequence (the double above): open, else create,
// write the table, close and open again; read the table; close. On a missing
// file, a good one, one with a changed byte and one with another first text.
TEST_F(RecordFiles, HighScoreSequence) {
    put_string(OPEN_TEXT, "TEN");
    put_string(CREATE_TEXT1, "TEN");
    put_string(CREATE_TEXT2, "KELM");
    put_string(REOPEN_TEXT, "TEN");
    put_string(SCORES_NAME, "scores");
    const u32 table = DATA_A6 + TABLE_FROM_A6;
    auto set_table = [&](u8 add) {
        for (u32 i = 0; i < DATA_SIZE; i++) mem_write8(table + i, static_cast<u8>(mem_read8(DATA + i) + add));
    };
    auto table_is = [&](u8 add) {
        for (u32 i = 0; i < DATA_SIZE; i++)
            if (mem_read8(table + i) != static_cast<u8>(mem_read8(DATA + i) + add)) return false;
        return true;
    };
    auto kernel_file = [&]() -> NvrFile& {
        for (NvrFile& f : g_kernel.nvr_files)
            if (f.in_use && std::string(f.name) == "scores.hsc") return f;
        throw "no file";
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        u8 table_before;  // added to each byte of the table before the sequence
        u32 error;        // errno after (0 before)
        bool created;
        u8 table_after;   // the table read, as added to each byte
        u8 first_flip;    // and its first byte's bits that differ from that
    };
    // The byte behind the texts, as the kernel holds the file.
    auto flip_first_data_byte = [&] {
        NvrFile& f = kernel_file();
        f.data[f.data[6] << 8 | f.data[7]] ^= 0x40;
    };
    const Step steps[] = {
        {"missing: made with the table as it is", [] {}, 0, 216, true, 0, 0},
        {"good: read back", [] {}, 9, 0, false, 0, 0},
        {"a changed byte: read as it is", flip_first_data_byte, 9, 0x3001, false, 0, 0x40},
        {"another first text: made anew", [&] { kernel_file().data[8] = 0x20; }, 5, 0x3005, true, 5, 0},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.before();
        set_table(st.table_before);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(0x0E9000, 0, 0);
        EXPECT_EQ(D0, DATA_SIZE);
        EXPECT_EQ(guest_errno_value() & 0xFFFF, st.error);
        EXPECT_EQ(trapped(I_CREATE), st.created);
        EXPECT_EQ(open_paths(), paths_before_);
        mem_write8(table, mem_read8(table) ^ st.first_flip);
        EXPECT_TRUE(table_is(st.table_after));
        // Closed with the checksum of what it holds.
        const std::string f = host_file("scores.hsc");
        ASSERT_EQ(f.size(), word(f, 6) + DATA_SIZE);
        EXPECT_EQ(word(f, 0), checksum(f, 8));
        EXPECT_EQ(f[8], '\x43');
    }
}

}  // namespace
