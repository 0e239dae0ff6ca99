// The IFF/AIFF reader on the binding bench with the real kernel: IFF files
// as NVRAM files the test writes, a pipe where the seam answers the path
// options with device type 2, and the sample-rate conversions.
#include <string>
#include <vector>

#include "tests/guest/binding_bench.h"
#include "tests/guest/iff_files.h"

namespace {

// Entry addresses of the reader's routines in translated code; each is run through the bench's
// call, with the result read from D0.
constexpr u32 OPEN = 0x11A124, CLOSE = 0x11A326, PARSE = 0x11A3E6, READ = 0x11A620, NEXT = 0x11A6C0;
constexpr u32 SKIP = 0x11A7A4, TO_EXTENDED = 0x11A83A, TO_DOUBLE = 0x11A8B2;
// What the routines return in D0 on error; SkipsAndPipe also passes it to SKIP as an all-ones byte
// count.
constexpr u32 FAILED = 0xFFFFFFFF;
// Seam trap codes that the tests look for in traps(): reads (D1 holds the requested count),
// writes, seeks, and the memory release that a close or a failed open performs.
constexpr u16 I_READ = 0x89, I_WRITE = 0x8A, I_SEEK = 0x88, F_SRTMEM = 0x29;
constexpr u32 AIFF = 0x41494646;

class IffReader : public BindingBench {
protected:
    // Guest scratch addresses inside BUFFER: INFO takes the 28 bytes that PARSE fills, DATA the
    // sound read out, VALUE and OUT the extended and double values of the rate conversions.
    static constexpr u32 INFO = BUFFER, DATA = BUFFER + 0x40, VALUE = BUFFER + 0x200, OUT = BUFFER + 0x210;

    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
        translation_only();
        // Cleared so that each errno_now check sees only what the calls under test set.
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
    }
    // The file as a new NVRAM file, and a path to it.
    u32 path_to(const std::string& bytes, u8 mode = 1) {
        // files_ counts up, so each call writes a distinct file: snd0.aif, then snd1.aif, stored
        // on the host as nvr_snd0.aif and so on.
        const std::string name = "snd" + std::to_string(files_++) + ".aif";
        write_host_file(saves_ / ("nvr_" + name), bytes);
        const int path = open_path("/nvr/" + name, mode);
        EXPECT_GE(path, 0);
        // Only the latest path and name are kept, so close_and_delete must run before the next
        // path_to if the earlier file is to be removed.
        last_path_ = path;
        last_name_ = "/nvr/" + name;
        return static_cast<u32>(path);
    }
    // The NVRAM device holds eight files: the last one's path closed, the file deleted.
    void close_and_delete() { BindingBench::close_and_delete(last_path_, last_name_); }
    // D0 is the reader's address, or 0 with errno set when the open fails; type 0 accepts the AIFF
    // forms used here, while another type refuses them.
    u32 open_reader(u32 path, u32 mode = 0, u32 type = 0) {
        call(OPEN, path, mode, {type});
        return D0;
    }
    bool trapped(u16 code) const {
        for (const SeamTrap& t : traps())
            if (t.code == code) return true;
        return false;
    }
    // The counts asked for by each read trap, in order; a 3000-byte skip on a pipe gives 1024,
    // 1024, 952.
    std::vector<u32> read_counts() const {
        std::vector<u32> counts;
        for (const SeamTrap& t : traps())
            if (t.code == I_READ) counts.push_back(t.regs.d[1]);
        return counts;
    }
    u32 errno_now() const { return guest_errno_value(); }
    int files_ = 0;
    int last_path_ = -1;
    std::string last_name_;
};

TEST_F(IffReader, ParsesAnAiffFormAndHandsOutItsSound) {
    std::string sound;
    for (int i = 0; i < 20; i++) sound += static_cast<char>(0x40 + i);
    // 'NAME' of size 5: the next header follows 5 bytes on, no pad byte.
    const u32 path = path_to(group("FORM", "AIFF", comm(1, 4, RATE_37800) + chunk("NAME", "abcde") + ssnd(sound) +
                                                       chunk("ANNO", "note")));
    const u32 reader = open_reader(path);
    ASSERT_NE(reader, 0u);
    call(NEXT, reader, 0);
    EXPECT_EQ(D0, AIFF);
    EXPECT_TRUE(traps().empty()) << "the FORM open read is handed out without a read";

    // Every one of the 28 bytes is checked below, so the 0xEE fill shows that PARSE wrote each
    // field.
    for (u32 i = 0; i < 28; i++) mem_write8(INFO + i, 0xEE);
    call(PARSE, reader, INFO);
    // D0 is the sound's byte count; then channels, 0x1200 frames, sample bits, the rate as a
    // double's high and low words, the SSND id, and its offset and block size fields.
    EXPECT_EQ(D0, 20u);
    EXPECT_EQ(mem_read16(INFO + 0), 1);
    EXPECT_EQ(mem_read32(INFO + 2), 0x1200u);
    EXPECT_EQ(mem_read16(INFO + 6), 4);
    EXPECT_EQ(mem_read32(INFO + 8), 0x40E27500u);
    EXPECT_EQ(mem_read32(INFO + 12), 0u);
    EXPECT_EQ(mem_read32(INFO + 16), 0x53534E44u);
    EXPECT_EQ(mem_read32(INFO + 20), 0x11u);
    EXPECT_EQ(mem_read32(INFO + 24), 0x22u);

    call(READ, reader, DATA, {16});
    EXPECT_EQ(D0, 16u);
    call(READ, reader, DATA + 16, {16});
    EXPECT_EQ(D0, 4u) << "only what remains";
    for (u32 i = 0; i < 20; i++) EXPECT_EQ(mem_read8(DATA + i), 0x40 + i);
    call(READ, reader, DATA, {16});
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(traps().empty()) << "nothing read once all is handed out";
    // A successful close also releases the reader's memory through the release trap.
    call(CLOSE, reader, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(trapped(F_SRTMEM));
}

TEST_F(IffReader, StepsThroughTheFormsOfACat) {
    const std::string first = group("FORM", "AIFF", ssnd("abcd"));
    const std::string second = group("FORM", "8SVX", chunk("BODY", "xy"));
    // A CAT whose type is AIFF, opened for that type; NEXT returns each enclosed form's type in
    // turn.
    const u32 reader = open_reader(path_to(group("CAT ", "AIFF", first + second)), 0, AIFF);
    ASSERT_NE(reader, 0u);
    call(NEXT, reader, 0);
    EXPECT_EQ(D0, AIFF);
    call(NEXT, reader, 0);
    EXPECT_EQ(D0, 0x38535658u);
    call(NEXT, reader, 0);
    // 0 with errno left at 0 marks the end of the file rather than an error.
    EXPECT_EQ(D0, 0u) << "the end of the file";
    EXPECT_EQ(errno_now(), 0u);
}

TEST_F(IffReader, StructureErrors) {
    struct Case {
        const char* what;
        std::string file;
        u32 mode, type;
        u32 open_errno;   // 0: the open succeeds
        u32 parse_errno;  // after NEXT: the parse's errno (0: -1 with errno unchanged)
    };
    // The first four cases fail in the open; the rest open and fail in PARSE after NEXT.
    const Case cases[] = {
        {"empty file", "", 0, 0, 0x0805, 0},
        {"mode 2", group("FORM", "AIFF", ssnd("ab")), 2, 0, 0x0806, 0},
        {"another type wanted", group("FORM", "AIFF", ssnd("ab")), 0, 0x38535658, 0x0807, 0},
        {"neither FORM nor CAT", group("LIST", "AIFF", ssnd("ab")), 0, 0, 0x0805, 0},
        {"AIFF-C COMM of 22", group("FORM", "AIFF", chunk("COMM", std::string(22, '\0')) + ssnd("ab")), 0, 0, 0, 0x080B},
        {"FVER chunk", group("FORM", "AIFF", chunk("FVER", "1234") + ssnd("ab")), 0, 0, 0, 0x0805},
        {"not AIFF", group("FORM", "8SVX", ssnd("ab")), 0, 0, 0, 0x0804},
        {"no sound data", group("FORM", "AIFF", comm(1, 4, RATE_37800)), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, because failing cases leave errno set.
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        const u32 reader = open_reader(path_to(c.file), c.mode, c.type);
        if (c.open_errno != 0) {
            EXPECT_EQ(reader, 0u);
            EXPECT_EQ(errno_now(), c.open_errno);
            EXPECT_TRUE(trapped(F_SRTMEM)) << "the reader is released";
            close_and_delete();
            continue;
        }
        ASSERT_NE(reader, 0u);
        call(NEXT, reader, 0);
        call(PARSE, reader, INFO);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(errno_now(), c.parse_errno);
        // When PARSE fails without setting errno, a READ afterwards fails too and does set errno.
        if (c.parse_errno == 0) {
            call(READ, reader, DATA, {4});
            EXPECT_EQ(D0, FAILED);
            EXPECT_EQ(errno_now(), 0x0809u);
        }
        call(CLOSE, reader, 0);
        // Every case removes its file; eight cases would otherwise fill the device's eight files.
        close_and_delete();
    }
}

TEST_F(IffReader, OnAPipe) {
    const std::string form = group("FORM", "AIFF", ssnd(std::string(3100, 'z')));
    const u32 path = path_to(form);
    // The reader's memory from the kernel, then the path's options: device type 2.
    answer(kernel());
    // The second answered trap writes 2 at A0, the device type in the path options, which makes
    // the reader treat the path as a pipe.
    answer(success([] { mem_write8(A0, 2); }));
    const u32 reader = open_reader(path);
    ASSERT_NE(reader, 0u);
    answers_clear();
    call(NEXT, reader, 0);
    call(PARSE, reader, INFO);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(errno_now(), 0x080Au);
    // The reader stands 12 bytes in, after the FORM header and type; 3000 bytes are skipped by
    // reads alone, with no seek, leaving the position at reader + 6 equal to 3012.
    call(SKIP, reader, 3000);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(read_counts(), (std::vector<u32>{1024, 1024, 952}));
    EXPECT_FALSE(trapped(I_SEEK));
    EXPECT_EQ(mem_read32(reader + 6), 3012u);
    // An all-ones count is refused with the same errno as the parse.
    call(SKIP, reader, FAILED);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(errno_now(), 0x080Au);
}

TEST_F(IffReader, WriteModeStartsACatAndCloseWritesItsSize) {
    write_host_file(saves_ / "nvr_out.aif", "");
    // Opened in mode 3 on an empty file, so the reader can write its header.
    const int path = open_path("/nvr/out.aif", 3);
    ASSERT_GE(path, 0);
    const u32 reader = open_reader(static_cast<u32>(path), 1, AIFF);
    ASSERT_NE(reader, 0u);
    // Opening with mode 1 writes a CAT header at once, its size field 0x80000000 and its type
    // AIFF.
    EXPECT_EQ(read_host_file(saves_ / "nvr_out.aif"), std::string("CAT \x80\x00\x00\x00" "AIFF", 12));
    call(NEXT, reader, 0);
    // A reader opened for writing refuses NEXT.
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(errno_now(), 0x0802u);
    call(CLOSE, reader, 0);
    EXPECT_EQ(D0, 0u);
    // The close writes only the size, in one 4-byte write; the size becomes 4, covering just the
    // type.
    size_t writes = 0;
    for (const SeamTrap& t : traps())
        if (t.code == I_WRITE) {
            writes++;
            EXPECT_EQ(t.regs.d[1], 4u);
        }
    EXPECT_EQ(writes, 1u);
    EXPECT_EQ(read_host_file(saves_ / "nvr_out.aif"), std::string("CAT \x00\x00\x00\x04" "AIFF", 12));
}

TEST_F(IffReader, SampleRateConversions) {
    struct Case {
        std::string extended;
        u32 high, low;
    };
    const Case cases[] = {
        {std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10), 0x3FF00000, 0},  // 1.0
        {RATE_37800, 0x40E27500, 0},
        {RATE_18900, 0x40D27500, 0},
        {std::string(10, '\0'), 0, 0},
        {std::string("\xC0\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10), 0xC00FFFFF, 0xFFFFFFFF},  // just under -4: truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.high);
        for (u32 i = 0; i < 10; i++) mem_write8(VALUE + i, static_cast<u8>(c.extended[i]));
        call(TO_DOUBLE, VALUE, OUT);
        EXPECT_EQ(mem_read32(OUT), c.high);
        EXPECT_EQ(mem_read32(OUT + 4), c.low);
        // And back: the normal values come back as they were.
        if (c.high == 0 || (c.low & 0x7FF) != 0) continue;
        call(TO_EXTENDED, OUT, VALUE + 0x20);
        for (u32 i = 0; i < 10; i++) EXPECT_EQ(mem_read8(VALUE + 0x20 + i), static_cast<u8>(c.extended[i])) << i;
    }
}

}  // namespace
