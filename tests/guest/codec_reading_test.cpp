// Our reading of the record files' bit-packing codec as 68000 code
// (tests/guest/programs/codec_reading.s), run under the interpreter and
// through the translation from the same states: whole calls on random texts
// and widths, and states entering the loops with any registers, as a save
// slot can make them. Both runs must leave the same registers and memory.
// (The reading's blocks are not the translation's, so neither guest time nor
// the flags the routines leave are compared.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "guest/guest_function.h"
#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"

namespace {

constexpr u32 READING = 0x114E6C;  // where the reading is linked
constexpr u32 ENCODE = 0x114E6E, DECODE = 0x114F9E;
constexpr u32 ENCODE_NEXT = 0x114EA2, ENCODE_SEARCH = 0x114EA6, ENCODE_COUNT = 0x114F70;
constexpr u32 DECODE_NEXT = 0x114FD0;
constexpr u32 STOP = 0x2000;  // the return address: an A-line word that ends the run
constexpr u32 LOW = 0x230000, HIGH = 0x240000;  // the memory compared: texts, table and stack
constexpr u32 SOURCE = 0x230000, PACKED = 0x231000, PLAIN = 0x232000, TABLE = 0x233000;
constexpr u32 STACK = 0x23F000;

struct Outcome {
    GuestCpu cpu;
    std::vector<u8> memory;
};

class CodecReading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
        g_cpu = GuestCpu{};
        g_interp = InterpState{};
        g_fake_kernel = FakeKernel{};
        g_fake_ext = FakeExt{};
        g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };  // the A-line word at STOP
        std::ifstream in(std::string(SK_M68K_DIR) + "/codec_reading.bin", std::ios::binary);
        ASSERT_TRUE(in);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(READING + static_cast<u32>(i), static_cast<u8>(bytes[i]));
        mem_write16(STOP, 0xA000);
        for (u32 a = LOW; a < HIGH; a++) mem_write8(a, 0xAA);
        const char table[] = " ETAOINSHRDL\x80\x81";
        for (u32 i = 0; i < sizeof table - 1; i++) mem_write8(TABLE + i, static_cast<u8>(table[i]));
    }
    void TearDown() override { g_interpret_all = 0; }

    std::vector<u8> before_;
    Outcome want_, got_;

    static void put(u32 at, const std::vector<u8>& bytes) {
        for (size_t i = 0; i < bytes.size(); i++) mem_write8(at + static_cast<u32>(i), bytes[i]);
    }

    // Runs `entry` from `state` and the memory as it stands, interpreted or
    // translated, to the return at STOP, into `out`; the memory is put back
    // afterwards. (The buffers are kept across runs: no fresh pages each
    // time.)
    void run(u32 entry, const GuestCpu& state, bool interpreted, Outcome& out) {
        before_.assign(g_ram + LOW, g_ram + HIGH);
        g_cpu = state;
        g_cpu.deadline = INT64_MAX;
        g_interpret_all = interpreted;
        const u32 next = interpreted ? interp_run(entry) : cpu_call_guest(entry);
        g_interpret_all = 0;
        EXPECT_EQ(next, interpreted ? PC_EXT_DONE : STOP);
        out.cpu = g_cpu;
        out.memory.assign(g_ram + LOW, g_ram + HIGH);
        std::memcpy(g_ram + LOW, before_.data(), before_.size());
    }

    // The two runs of `entry` from `state` agree.
    void compare(u32 entry, const GuestCpu& state) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " d0 " << state.d[0] << " d1 "
                                          << state.d[1] << " d3 " << state.d[3] << " d4 " << state.d[4] << " d5 "
                                          << state.d[5] << " d6 " << state.d[6] << " d7 " << state.d[7] << " a0 "
                                          << state.a[0] << " a1 " << state.a[1]);
        run(entry, state, true, want_);
        run(entry, state, false, got_);
        for (int n = 0; n < 8; n++) {
            EXPECT_EQ(got_.cpu.d[n], want_.cpu.d[n]) << "D" << n;
            EXPECT_EQ(got_.cpu.a[n], want_.cpu.a[n]) << "A" << n;
        }
        const auto [g, w] = std::mismatch(got_.memory.begin(), got_.memory.end(), want_.memory.begin());
        if (g != got_.memory.end())
            ADD_FAILURE() << std::hex << "memory differs at " << LOW + (g - got_.memory.begin()) << ": " << u32(*g)
                          << " translated, " << u32(*w) << " interpreted";
    }

    // A call: D0, D1 and the stack arguments (count or length, table, N).
    static GuestCpu call_state(u32 d0, u32 d1, u32 count, u32 n) {
        GuestCpu s{};
        s.d[0] = d0;
        s.d[1] = d1;
        s.a[7] = STACK;
        for (u32 v : {n, TABLE, count, STOP}) {
            s.a[7] -= 4;
            mem_write32(s.a[7], v);
        }
        return s;
    }
    // Inside a loop: the routine's saved registers on the stack above A7
    // (values of their own), the return and the arguments above them.
    static GuestCpu loop_state(const u32 (&d)[8], u32 a0, u32 a1) {
        GuestCpu s = call_state(0, 0, 3, 4);
        for (u32 i = 0; i < 9; i++) {
            s.a[7] -= 4;
            mem_write32(s.a[7], 0x5A5A0000 + i);
        }
        std::copy(std::begin(d), std::end(d), s.d);
        s.a[0] = a0;
        s.a[1] = a1;
        s.a[2] = TABLE;
        return s;
    }
};

// The state a save slot gave: the decoder's loop head with 5 unread bits and
// a code width of 0x676767FF, and the encoder's with that width. The
// translation shifted by the whole count (undefined in C++; in practice the
// count modulo 32), where the 68000 takes it modulo 64 and gives 0 from 32
// on. With 5 bits the results happen to agree; 34 and 33 bits short of the
// width the count modulo 32 shows in the bytes written.
TEST_F(CodecReading, ALargeWidthAtTheLoopHeadsGivesThe68000sResult) {
    put(PACKED, {0x4A, 0x32, 0x0E, 0x5E, 0xE6, 0x40});
    put(SOURCE, {'T', 'H', 'E', ' ', 'e', 'n', 'd'});
    for (u32 bits : {5u, 0x676767FFu - 34}) {
        compare(DECODE_NEXT, loop_state({0, 6, PLAIN, 0, bits, 0, 0x676767FF, 0xFFFFFFFF}, PACKED, PLAIN));
    }
    for (u32 bits : {5u, 0x676767FFu - 33}) {
        compare(ENCODE_NEXT, loop_state({0, 7, PACKED, 0, bits, 0, 0x676767FF, 14}, SOURCE, PACKED));
    }
}

TEST_F(CodecReading, WholeCallsAgreeWithTheReading) {
    std::mt19937 rng(73);
    const char pool[] = " ETAOINSHRDLetaoin.-!?0123\x80\x81\xC3\xE9\x7F";
    // Every width the check lets through: 0-7, a negative low byte, and one
    // with bits above the low byte.
    const u32 widths[] = {4, 3, 7, 2, 1, 0, 0xFFFFFFFC, 0x105};
    for (int round = 0; round < 120; round++) {
        const u32 n = widths[round % 8];
        std::vector<u8> text(1 + rng() % 40);
        for (u8& c : text) c = static_cast<u8>(pool[rng() % sizeof pool]);  // the NUL too
        put(SOURCE, text);
        const u32 count = static_cast<u32>(text.size());
        compare(ENCODE, call_state(SOURCE, PACKED, count, n));
        // What the translation packed, unpacked again; random bytes unpacked.
        g_cpu = call_state(SOURCE, PACKED, count, n);
        g_cpu.deadline = INT64_MAX;
        ASSERT_EQ(cpu_call_guest(ENCODE), STOP);
        compare(DECODE, call_state(PACKED, PLAIN, g_cpu.d[0], n));
        std::vector<u8> noise(1 + rng() % 30);
        for (u8& b : noise) b = static_cast<u8>(rng());
        put(PACKED, noise);
        compare(DECODE, call_state(PACKED, PLAIN, static_cast<u32>(noise.size()), n));
    }
}

// Any registers at the loop heads: widths, bit counts, masks and indices
// far outside what the routines set. Only runs that end soon are taken:
// the encoder's passes are counted, but the decoder's take at least one bit
// each only while the width is not 0 (and then move on only for codes 0 and
// 1), and a width above 8 that runs past the current byte leaves the unread
// count near 2^32 (2^32 / width passes); the encoder's table search runs
// from the index up to the limit.
TEST_F(CodecReading, AnyRegistersAtTheLoopHeadsAgreeWithTheReading) {
    std::mt19937 rng(1973);
    const u32 wide[] = {0x01000000, 0x40000000, 0x676767FF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const u32 odd[] = {8, 9, 31, 32, 33, 63, 64, 65, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    auto any = [&](const auto& values) { return values[rng() % std::size(values)]; };
    for (u32 i = 0; i < 1024; i++) mem_write8(PACKED + i, static_cast<u8>(rng()));
    for (u32 i = 0; i < 256; i++) mem_write8(SOURCE + i, static_cast<u8>(rng()));
    for (int round = 0; round < 400; round++) {
        u32 d[8];
        for (u32& v : d) v = rng();
        d[1] = (d[1] & ~0xFFu) | (1 + rng() % 40);  // bytes left
        d[2] = PLAIN;
        const bool decoder = round % 4 == 0;
        d[6] = rng() % 3 ? rng() % 9 : decoder ? any(wide) : any(odd);
        d[4] = d[6] > 8 ? rng() % 2 ? rng() : any(odd) : rng() % 200;
        d[7] = rng() % 2 ? rng() % 64 : any(odd);
        if (d[6] == 0) {
            d[4] %= 9;
            d[7] &= 1;
        }
        if (decoder) {
            compare(DECODE_NEXT, loop_state(d, PACKED + rng() % 512, PLAIN));
            continue;
        }
        if (static_cast<s32>(d[7]) > 64) d[7] %= 64;
        d[5] = rng() % 4 ? rng() % 64 : 0xFFFFFFFE;
        const u32 entries[] = {ENCODE_NEXT, ENCODE_SEARCH, ENCODE_COUNT};
        compare(entries[round % 4 - 1], loop_state(d, SOURCE + rng() % 128, PACKED));
    }
}

}  // namespace
