// The C library's output streams as translated code, over the binding
// doubles and the fake kernel's paths: set-up on first use, line and block
// devices, failed writes, fwrite, fclose, ftell and close-all.
#include <string>

#include "tests/guest/library_fixture.h"

namespace {

constexpr u32 STDIO_INIT = 0x11DD2E, PUTC = 0x11D456, FWRITE = 0x11D40E, PUT_WORD = 0x11D500;
constexpr u32 CLOSE_ALL = 0x11D528, FCLOSE = 0x11D552, FFLUSH = 0x11D5D0, SETBUF = 0x11D782;
constexpr u32 FTELL = 0x11D80A;
constexpr u32 DATA = 0x214000;  // fwrite's source, in the data area

class Streams : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        g_services.paths[0] = FakePath{};
        g_services.paths[1] = FakePath{};  // the console: class 0, no position
        g_services.paths[2] = FakePath{};
        call(STDIO_INIT, 0, 0);
    }

    // Record k lies GUEST_FILE_SIZE bytes after record k-1 in the library's data area off A6, so
    // record 2 is at A6 + DATA_FILES + 2 * GUEST_FILE_SIZE.
    u32 file(u32 k) const { return A6 + DATA_FILES + k * GUEST_FILE_SIZE; }
    u32 field32(u32 k, u32 offset) const { return mem_read32(file(k) + offset); }
    u32 flags(u32 k) const { return mem_read16(file(k) + GuestFile::FLAGS); }
    u32 size(u32 k) const { return mem_read16(file(k) + GuestFile::SIZE); }
    // A record opened for writing on a path of the fake kernel.
    FakePath& open_path(u32 k, u8 device_class) {
        mem_write16(file(k) + GuestFile::FLAGS, GUEST_FILE_WRITE);
        mem_write16(file(k) + GuestFile::PATH, k);
        FakePath& path = g_services.paths[k];
        path.device_class = device_class;
        return path;
    }
    u32 putc(u32 c, u32 k) {
        call(PUTC, c, file(k));
        return D0;
    }
    void put_text(const std::string& text, u32 k) {
        for (char c : text) putc(static_cast<u8>(c), k);
    }
    u32 stream_call(u32 entry, u32 k) {
        // The record goes in D0; D1 carries a recognisable filler value.
        call(entry, file(k), 0x1D1D1D1D);
        return D0;
    }
};

TEST_F(Streams, StartUpWritesTheStandardRecords) {
    // Start-up gives record 0 different flags from records 1 and 2, points each record at the path
    // of its own number, and leaves it without a buffer.
    const u32 expected_flags[] = {0x0041, 0x0002, 0x0002};
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(flags(k), expected_flags[k]);
        EXPECT_EQ(mem_read16(file(k) + GuestFile::PATH), k);
        EXPECT_EQ(field32(k, GuestFile::BASE), 0u);
        EXPECT_EQ(size(k), 0u);
    }
    EXPECT_EQ(g_cpu.c, 0);
}

TEST_F(Streams, FirstCharacterSetsUpALineDeviceWithAHeapBuffer) {
    // putc returns the character it stored.
    EXPECT_EQ(putc('A', 1), u32{'A'});
    EXPECT_EQ(flags(1), 0x834Au);
    EXPECT_EQ(size(1), 256u);
    EXPECT_EQ(field32(1, GuestFile::INPUT), 0x11EA22u);
    EXPECT_EQ(field32(1, GuestFile::OUTPUT), 0x11EA54u);
    const u32 base = field32(1, GuestFile::BASE);
    EXPECT_EQ(mem_read32(base - 8), HEAP_BLOCK_MAGIC) << "the buffer comes from malloc";
    // The heap block header holds the size rounded up in 8-byte units: (256 + 15) / 8 = 33.
    EXPECT_EQ(mem_read32(base - 4), (256u + 15) / 8);
    // After one character NEXT is one past BASE, and END is BASE + 256.
    EXPECT_EQ(field32(1, GuestFile::NEXT), base + 1);
    EXPECT_EQ(field32(1, GuestFile::END), base + 256);
    EXPECT_EQ(mem_read8(base), 'A');
    EXPECT_TRUE(g_services.paths[1].calls.empty()) << "'A' waits in the buffer";

    // CR writes the whole line with one call.
    put_text("B\r", 1);
    EXPECT_EQ(g_services.paths[1].written, "AB\r");
    // The line goes out in a single kernel call, and the buffer then starts empty again.
    EXPECT_EQ(g_services.paths[1].calls, (std::vector<u16>{0x8C}));
    EXPECT_EQ(field32(1, GuestFile::NEXT), base);
}

TEST_F(Streams, TheBufferIsWrittenWhenItsLastByteIsFilled) {
    // 255 characters leave the last of the 256 bytes free, so nothing is written until the 256th
    // arrives.
    put_text(std::string(255, 'x'), 1);
    EXPECT_TRUE(g_services.paths[1].calls.empty());
    putc('y', 1);
    EXPECT_EQ(g_services.paths[1].written, std::string(255, 'x') + 'y');
    EXPECT_EQ(g_services.paths[1].calls.size(), 1u);
}

TEST_F(Streams, ABlockDeviceIgnoresCrAndWritesBlocks) {
    open_path(3, 1);
    // On this block device a CR does not flush; the five bytes wait for fflush.
    put_text("ab\rcd", 3);
    EXPECT_EQ(flags(3), 0x838Au);
    EXPECT_EQ(size(3), 512u);
    EXPECT_EQ(field32(3, GuestFile::OUTPUT), 0x11EA3Cu);
    EXPECT_TRUE(g_services.paths[3].calls.empty());
    EXPECT_EQ(stream_call(FFLUSH, 3), 0u);
    EXPECT_EQ(g_services.paths[3].written, "ab\rcd");
    EXPECT_EQ(g_services.paths[3].calls, (std::vector<u16>{0x8A}));
}

TEST_F(Streams, AFailedWriteSetsTheErrorAndLaterWritesAreRefused) {
    // The write fails at the CR that flushes "ok", not at the buffered characters.
    g_services.paths[1].fail_writes = true;
    put_text("ok", 1);
    EXPECT_EQ(putc('\r', 1), 0xFFFFFFFFu);
    EXPECT_EQ(flags(1) & GUEST_FILE_ERROR, GUEST_FILE_ERROR);
    EXPECT_EQ(field32(1, GuestFile::NEXT), field32(1, GuestFile::BASE)) << "the content is dropped";
    // The call count is taken here so the refusals below can be shown to reach no kernel call.
    const size_t calls = g_services.paths[1].calls.size();
    g_services.paths[1].fail_writes = false;
    EXPECT_EQ(putc('z', 1), 0xFFFFFFFFu);
    EXPECT_EQ(stream_call(FFLUSH, 1), 0xFFFFFFFFu);
    EXPECT_EQ(g_services.paths[1].calls.size(), calls);
    EXPECT_EQ(stream_call(FFLUSH, 0), 0xFFFFFFFFu) << "standard input is not open for writing";
}

TEST_F(Streams, FwriteCountsWholeItems) {
    // The eight source bytes "hello\rxy" are copied into guest memory for the fwrite cases.
    for (u32 i = 0; i < 8; i++) mem_write8(DATA + i, static_cast<u8>("hello\rxy"[i]));
    struct Case {
        u32 size, count, result;
        std::string written;
    };
    const Case cases[] = {
        {0, 5, 5, ""},  // size 0: every item counts, nothing is written
        {3, 0, 0, ""},
        {2, 3, 3, "hello\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " x " << c.count);
        g_services.paths[1].written.clear();
        // fwrite takes the source in D0, the item size in D1, and the count and record on the
        // stack; D0 returns whole items written.
        call(FWRITE, DATA, c.size, {c.count, file(1)});
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(g_services.paths[1].written, c.written);
    }
    // A write failing inside the second item: one whole item.
    g_services.paths[2].fail_writes = true;
    // The CR in the second item makes the flush fail, so only the first item counts and D0 is 1.
    call(FWRITE, DATA + 2, 3, {2, file(2)});  // "llo", "\rxy": the CR fails
    EXPECT_EQ(D0, 1u);
}

TEST_F(Streams, FcloseFlushesClosesFreesAndClearsOnce) {
    put_text("bye", 1);
    // Buffering "bye" took one heap chunk from the services.
    ASSERT_EQ(g_services.granted.size(), 1u);
    // A marker in BYTE shows that fclose leaves that field alone.
    mem_write8(file(1) + GuestFile::BYTE, 0x5A);
    EXPECT_EQ(stream_call(FCLOSE, 1), 0u);
    EXPECT_EQ(g_services.paths[1].written, "bye");
    EXPECT_EQ(g_services.paths[1].closes, 1);
    EXPECT_TRUE(g_services.granted.empty()) << "the buffer was freed and its chunk given back";
    for (u32 offset : {GuestFile::NEXT, GuestFile::BASE, GuestFile::END, GuestFile::INPUT, GuestFile::OUTPUT})
        EXPECT_EQ(field32(1, offset), 0u);
    EXPECT_EQ(flags(1), 0u);
    EXPECT_EQ(size(1), 0u);
    // fclose keeps the path number and clears every other field checked here.
    EXPECT_EQ(mem_read16(file(1) + GuestFile::PATH), 1u);
    EXPECT_EQ(mem_read8(file(1) + GuestFile::BYTE), 0x5A);

    EXPECT_EQ(stream_call(FCLOSE, 1), 0u);
    EXPECT_EQ(g_services.paths[1].closes, 1) << "the second close finds flags 0";
    // Record 0 never had a buffer, but its start-up flags are not 0, so its path is closed.
    EXPECT_EQ(stream_call(FCLOSE, 0), 0u);
    EXPECT_EQ(g_services.paths[0].closes, 1) << "a record not set up is closed when its flags are not 0";
    // A null record makes fclose return -1.
    call(FCLOSE, 0, 0);
    EXPECT_EQ(D0, 0xFFFFFFFFu);

    g_services.paths[2].fail_writes = true;
    put_text("x", 2);
    // fclose returns -1 when its flush fails, yet it still closes the path and clears the flags.
    EXPECT_EQ(stream_call(FCLOSE, 2), 0xFFFFFFFFu) << "the failed flush is reported";
    EXPECT_EQ(g_services.paths[2].closes, 1);
    EXPECT_EQ(flags(2), 0u);
}

TEST_F(Streams, FtellAddsTheBufferedBytesOrFailsWithoutAPosition) {
    FakePath& path = open_path(4, 1);
    path.has_position = true;
    path.position = 100;
    put_text("abc", 4);
    // Position 100 plus the 3 buffered bytes gives 103.
    EXPECT_EQ(stream_call(FTELL, 4), 103u);
    // The console has no position: -1, not -1 plus the buffered count.
    put_text("abc", 1);
    EXPECT_EQ(stream_call(FTELL, 1), 0xFFFFFFFFu);
    // Record 5 was never opened, so its flags hold neither the read nor the write bit.
    EXPECT_EQ(stream_call(FTELL, 5), 0xFFFFFFFFu) << "a record open neither way";
}

TEST_F(Streams, CloseAllFlushesFreesTheBuffersAndKeepsD1) {
    put_text("one", 1);
    put_text("two", 2);
    open_path(7, 1);
    put_text("three", 7);
    ASSERT_FALSE(g_services.granted.empty());
    // D1 is preset and only D0 may change, so the call must keep D1.
    call(CLOSE_ALL, 0, 0x00001234, {}, reglist("d0"));
    EXPECT_EQ(D1, 0x00001234u);
    EXPECT_EQ(g_services.paths[1].written, "one");
    EXPECT_EQ(g_services.paths[2].written, "two");
    EXPECT_EQ(g_services.paths[7].written, "three");
    // Freeing the three buffers hands every heap chunk back.
    EXPECT_EQ(word(HeapState::CHUNKS), 0u) << "the chunk list is empty again";
    EXPECT_TRUE(g_services.granted.empty());
    for (u32 k = 0; k < GUEST_FILE_COUNT; k++) EXPECT_EQ(flags(k), 0u) << k;
}

TEST_F(Streams, UnbufferedStreamsWriteEachByte) {
    // setbuf with no buffer: the record's own byte, size 1.
    call(SETBUF, file(2), 0);
    // With no buffer the record uses its own BYTE field, so D0 is the end of a 1-byte buffer.
    EXPECT_EQ(D0, file(2) + GuestFile::BYTE + 1);
    EXPECT_EQ(flags(2), 0x0006u);
    // Only the low 16 bits go out, high byte first (0xA5, then 0xB6), one kernel call each, and D0
    // is the last byte.
    call(PUT_WORD, 0x1234A5B6, file(2));
    EXPECT_EQ(D0, 0xB6u);
    EXPECT_EQ(g_services.paths[2].written, "\xA5\xB6");
    EXPECT_EQ(g_services.paths[2].calls.size(), 2u);
    EXPECT_EQ(flags(2) & GUEST_FILE_OWNED, 0u);

    // No memory for the buffer: the stream stays unbuffered.
    g_services.refuse_memory = true;
    put_text("hi", 1);
    EXPECT_EQ(g_services.paths[1].written, "hi");
    EXPECT_EQ(size(1), 1u);
}

TEST_F(Streams, AnAssignedBufferIsUsedAndNotFreed) {
    const u32 buffer = 0x215000;
    // SIZE is set before setbuf because setbuf takes the buffer's length from it; D0 comes back as
    // buffer + 16.
    mem_write16(file(1) + GuestFile::SIZE, 16);
    call(SETBUF, file(1), buffer);
    EXPECT_EQ(D0, buffer + 16);
    // Fifteen characters leave the last byte free; 'f' fills it and triggers the one write.
    put_text("0123456789abcde", 1);
    EXPECT_TRUE(g_services.paths[1].calls.empty());
    putc('f', 1);
    EXPECT_EQ(g_services.paths[1].written, "0123456789abcdef");
    EXPECT_EQ(flags(1) & (GUEST_FILE_ASSIGNED | GUEST_FILE_OWNED), GUEST_FILE_ASSIGNED);
    stream_call(FCLOSE, 1);
    // An assigned buffer is never owned, so closing the record frees nothing and no heap request
    // was ever made.
    EXPECT_EQ(g_services.requests, 0) << "no heap buffer was ever taken";
}

}  // namespace
