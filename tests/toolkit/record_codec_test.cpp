// The record files' bit-packing codec, run as translated code: the packed
// bytes of a table of texts, the refusals, and random texts against a small
// model of the bit stream.
#include <random>

#include "tests/guest/guest_fixture.h"

namespace {

constexpr u32 ENCODE = 0x114E6E, DECODE = 0x114F9E;
constexpr u32 SOURCE = 0x230000, PACKED = 0x230100, PLAIN = 0x230200, AREA_END = 0x230300;
constexpr u16 REGS_CODEC = reglist("d0-d1");
// A table of frequent bytes for the tests (the game's comes from its disc).
const std::vector<u8> TABLE = {' ', 'E', 'T', 'A', 'O', 'I', 'N', 'S', 'H', 'R', 'D', 'L', 0x80, 0x81};

// The stream as described: N-bit table codes, escapes 1 and 0 with an 8-bit
// literal, run literals whose predecessor gets its top bit set.
std::vector<u8> model_pack(const std::vector<u8>& text, const std::vector<u8>& table, int n) {
    std::vector<int> bits;
    auto put = [&](u32 value, int width) {
        for (int i = width - 1; i >= 0; i--) bits.push_back((value >> i) & 1);
    };
    bool run = false;
    size_t last_literal = 0;
    for (u8 c : text) {
        int found = -1;
        for (int i = 0; i == 0 || i + 2 < (1 << n) - 2; i++)
            if (table[static_cast<size_t>(i)] == c) {
                found = i;
                break;
            }
        if (found >= 0) {
            put(static_cast<u32>(found + 2), n);
            run = false;
        } else if (c >= 0x80) {
            put(1, n);
            put(c, 8);
            run = false;
        } else if (!run) {
            put(0, n);
            last_literal = bits.size();
            put(c, 8);
            run = true;
        } else {
            bits[last_literal] = 1;
            last_literal = bits.size();
            put(c, 8);
        }
    }
    std::vector<u8> out(bits.size() / 8 + 1, 0);
    for (size_t i = 0; i < bits.size(); i++) out[i / 8] |= static_cast<u8>(bits[i] << (7 - i % 8));
    return out;
}

class RecordCodec : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        set_table(TABLE);
        watch(SOURCE, AREA_END);
    }
    void set_table(const std::vector<u8>& table) {
        for (size_t i = 0; i < table.size(); i++) mem_write8(A6 + DATA_PACK_CODE_TABLE + static_cast<u32>(i), table[i]);
    }
    static void put(u32 at, const std::vector<u8>& bytes) {
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(at + static_cast<u32>(i), bytes[i]);
    }
    static std::vector<u8> get(u32 at, u32 count) {
        std::vector<u8> bytes;
        for (u32 i = 0; i < count; i++) bytes.push_back(mem_read8(at + i));
        return bytes;
    }
    static void clear() {
        for (u32 a = SOURCE; a < AREA_END; a++) mem_write8(a, 0xAA);
    }
    u32 table() const { return A6 + DATA_PACK_CODE_TABLE; }
    // Packs `text` and returns the packed bytes (the length the encoder gave).
    std::vector<u8> pack(const std::vector<u8>& text, u32 n = 4) {
        clear();
        put(SOURCE, text);
        call(ENCODE, SOURCE, PACKED, {static_cast<u32>(text.size()), table(), n}, REGS_CODEC);
        return get(PACKED, D0);
    }
    std::vector<u8> unpack(const std::vector<u8>& packed, u32 n = 4) {
        put(PACKED, packed);
        for (u32 a = PLAIN; a < AREA_END; a++) mem_write8(a, 0xAA);
        call(DECODE, PACKED, PLAIN, {static_cast<u32>(packed.size()), table(), n}, REGS_CODEC);
        return get(PLAIN, D0);
    }
};

std::vector<u8> bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(RecordCodec, PacksAndUnpacksTheExamples) {
    struct Case {
        std::vector<u8> text, packed;
    };
    const Case cases[] = {
        {bytes("THE end"), {0x4A, 0x32, 0x0E, 0x5E, 0xE6, 0x40}},  // table codes, then a run of three
        {bytes("ON"), {0x68, 0x00}},                               // ends on a byte boundary: one more byte, 0
        {{'a', 0xE9, 'b'}, {0x06, 0x11, 0xE9, 0x06, 0x20}},        // escape 1 closes the run
        {{0x80}, {0x18, 0x00}},                                    // entries past 2^N - 5 are never searched
        {{0xFF, 0xFE}, {0x1F, 0xF1, 0xFE, 0x00}},                  // two escape-1 items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(pack(c.text), c.packed);
        EXPECT_EQ(mem_read8(PACKED + static_cast<u32>(c.packed.size())), 0xAA) << "written past the length";
        EXPECT_EQ(unpack(c.packed), c.text);
    }
}

TEST_F(RecordCodec, DuplicateTableByteTakesTheLowerEntry) {
    std::vector<u8> table = TABLE;
    table[9] = 'E';  // entries 1 and 9 both hold E
    set_table(table);
    EXPECT_EQ(pack(bytes("EE")), (std::vector<u8>{0x33, 0x00}));
}

TEST_F(RecordCodec, RefusalsWriteNothing) {
    struct Case {
        u32 entry, count, n, result;
    };
    // Count 0 and below, and widths of 8 and above (as a signed byte): the
    // encoder reports 1 byte, the decoder 0, neither writes.
    const Case cases[] = {{ENCODE, 0, 4, 1}, {ENCODE, 0xFFFFFFFF, 4, 1}, {ENCODE, 3, 8, 1}, {ENCODE, 3, 0x7F, 1},
                          {DECODE, 0, 4, 0}, {DECODE, 0x80000000, 4, 0}, {DECODE, 3, 8, 0}, {DECODE, 3, 0x17F, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " count " << c.count << " n " << c.n);
        clear();
        put(SOURCE, bytes("ab"));
        put(PACKED, {0x06, 0x11});
        const u32 from = c.entry == ENCODE ? SOURCE : PACKED, to = c.entry == ENCODE ? PACKED + 0x10 : PLAIN;
        call(c.entry, from, to, {c.count, table(), c.n}, REGS_CODEC);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(mem_read8(to), 0xAA);
    }
    // NULL pointers: nothing written.
    clear();
    call(ENCODE, 0, PACKED, {3, table(), 4}, REGS_CODEC);
    call(DECODE, PACKED, 0, {3, table(), 4}, REGS_CODEC);
    EXPECT_EQ(mem_read8(PACKED), 0xAA);
}

TEST_F(RecordCodec, DecoderDropsWhatTheCountedBytesCannotComplete) {
    // T, then escape 0 with 'e' announcing a run literal 'n' that ends exactly
    // on the last counted byte: that literal is dropped; one more byte gives it.
    const std::vector<u8> packed = {0x40, 0xE5, 0x6E};
    EXPECT_EQ(unpack(packed), bytes("Te"));
    EXPECT_EQ(unpack({0x40, 0xE5, 0x6E, 0x00}), bytes("Ten"));
    // A code whose bits would run past the last byte, and an escape whose literal would.
    EXPECT_EQ(unpack({0x46}), bytes("TO"));  // two codes fill the only byte
    EXPECT_EQ(unpack({0x40}), bytes("T"));   // escape 0 without its literal
    EXPECT_EQ(unpack({0x41}), bytes("T"));   // escape 1 without its literal
}

TEST_F(RecordCodec, RandomTextsAgainstTheModel) {
    std::mt19937 random(31);
    std::vector<u8> pool = bytes(" ETAOINSHRDLetaoin.-!?0123");
    pool.insert(pool.end(), {0x80, 0x81, 0xC3, 0xE9, 0x7F, 0x00});
    for (int round = 0; round < 200; round++) {
        const u32 n = round % 5 == 0 ? 3 : 4;
        std::vector<u8> text(1 + random() % 40);
        for (u8& c : text) c = pool[random() % pool.size()];
        SCOPED_TRACE(::testing::Message() << "round " << round << " n " << n);
        const std::vector<u8> expected = model_pack(text, TABLE, static_cast<int>(n));
        ASSERT_EQ(pack(text, n), expected);
        ASSERT_EQ(unpack(expected, n), text);
    }
}

}  // namespace
