// Guest memory access rules, the core snapshot section and the serial stream.
#include <gtest/gtest.h>

#include <cstring>

#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "tests/fakes/fakes.h"

namespace {

// A stream that gives its buffer back when the test ends.
struct TestStream : SerialStream {
    ~TestStream() { state_stream_free(this); }
};

class GuestMemory : public ::testing::Test {
protected:
    // RAM, the CPU and the fake kernel are globals shared by every test, so each test starts
    // fresh; a failed RAM allocation stops the test before g_ram is touched.
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        g_cpu = GuestCpu{};
        g_fake_kernel = FakeKernel{};
    }
};

// A 4-byte write at 0xFFFFFE puts its last two bytes past the 16 MB mark, in g_ram[0x1000000] and
// [0x1000001], instead of wrapping to address 0; the read back does the same.
TEST_F(GuestMemory, LongAtTopRunsIntoSpillBytesNotAddressZero) {
    mem_write32(0xFFFFFE, 0x11223344);
    EXPECT_EQ(g_ram[0xFFFFFE], 0x11);
    EXPECT_EQ(g_ram[0xFFFFFF], 0x22);
    EXPECT_EQ(g_ram[0x1000000], 0x33);
    EXPECT_EQ(g_ram[0x1000001], 0x44);
    EXPECT_EQ(mem_read32(0xFFFFFE), 0x11223344u);
    EXPECT_EQ(g_ram[0], 0);
    EXPECT_EQ(g_ram[1], 0);
}

// Addresses are cut to 24 bits only on access: 0x81000010 reads byte 0x10 while A0 keeps its top
// byte, and 0xFF100003 writes at 0x100003. Word access at odd addresses works, high byte first.
TEST_F(GuestMemory, UpperAddressByteIsIgnoredAndOddAddressesWork) {
    g_ram[0x10] = 0xAB;
    g_cpu.a[0] = 0x81000010;
    EXPECT_EQ(mem_read8(g_cpu.a[0]), 0xAB);
    EXPECT_EQ(g_cpu.a[0], 0x81000010u);

    g_ram[0x100001] = 0x12;
    g_ram[0x100002] = 0x34;
    EXPECT_EQ(mem_read16(0x100001), 0x1234);
    mem_write16(0xFF100003, 0xBEEF);
    EXPECT_EQ(g_ram[0x100003], 0xBE);
    EXPECT_EQ(g_ram[0x100004], 0xEF);
}

// Writing 0xFFFF keeps only 0xA7 of the system byte and all five condition bits, giving 0xA71F;
// CCR 0x0A is N (0x08) plus V (0x02).
TEST_F(GuestMemory, StatusWordPacksFlagsAndMasksSystemByte) {
    cpu_set_sr(0xFFFF);
    EXPECT_EQ(g_cpu.sr_sys, 0xA7);
    EXPECT_EQ(cpu_get_sr(), 0xA71F);
    cpu_set_ccr(0x0A);  // N and V
    EXPECT_EQ(g_cpu.x + g_cpu.z + g_cpu.c, 0);
    EXPECT_EQ(g_cpu.n + g_cpu.v, 2);
}

// Save the core section with the given heap extent and report its size.
u64 saved_core_size(u32 extent, SerialStream* s) {
    // ram_extent sets how much guest memory the core section saves; begin_save restarts the
    // stream, so a reused stream measures only this save.
    g_fake_kernel.ram_extent = extent;
    state_stream_begin_save(s);
    cpu_serialize(s);
    EXPECT_EQ(s->error, 0);
    return s->size;
}

// 112 fixed bytes plus the extent: the second save gives 112 + 0x140000, not a running total.
TEST_F(GuestMemory, CoreSectionStoresRegistersAndMemoryInUse) {
    TestStream s;
    EXPECT_EQ(saved_core_size(0x150000, &s), 112u + 0x150000);
    EXPECT_EQ(saved_core_size(0x140000, &s), 112u + 0x140000);
}

TEST_F(GuestMemory, CoreSectionRoundTripKeepsMemoryAboveExtent) {
    g_cpu.d[3] = 0xCAFEBABE;
    g_cpu.time = 123456789012345;
    g_cpu.deadline = g_cpu.time + 66666;
    g_cpu.z = 1;
    g_core_reserved = 7;
    mem_write32(0x13FFFC, 0xDEADBEEF);
    TestStream s;
    saved_core_size(0x140000, &s);

    // The registers, the reserved word and the long at 0x13FFFC are cleared, so only the load can
    // bring them back.
    g_cpu = GuestCpu{};
    g_core_reserved = 0;
    mem_write32(0x13FFFC, 0);
    mem_write32(0x200000, 0x55AA55AA);  // above the extent: must survive the load
    state_stream_begin_load(&s);
    cpu_serialize(&s);
    state_stream_end_load(&s);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(g_cpu.d[3], 0xCAFEBABEu);
    EXPECT_EQ(g_cpu.time, 123456789012345);
    EXPECT_EQ(g_cpu.z, 1);
    EXPECT_EQ(g_core_reserved, 7u);
    EXPECT_EQ(mem_read32(0x13FFFC), 0xDEADBEEFu);
    EXPECT_EQ(mem_read32(0x200000), 0x55AA55AAu);
}

// Builds a core section by hand with the given registers and extent field.
void write_core_header(SerialStream* s, GuestCpu cpu, u32 extent) {
    // Writes the registers, then a reserved word, then the extent, which cpu_serialize reads back
    // as a core section; the caller appends any memory image.
    state_stream_begin_save(s);
    u32 reserved = 0;
    state_io(s, cpu);
    state_io(s, reserved);
    state_io(s, extent);
}
void write_core_header(SerialStream* s, u32 extent) {
    GuestCpu cpu{};
    cpu.d[0] = 0x99;
    write_core_header(s, cpu, extent);
}

// Loading keeps bit 0 of each flag: 2 and 0x80 become 0, while 0xFF and 3 become 1. The system
// byte 0xFF is masked to 0xA7, so SR is 0xA700 plus N, Z and C (0x0D).
TEST_F(GuestMemory, LoadedCoreSectionKeepsFlagsZeroOrOneAndMasksTheSystemByte) {
    GuestCpu cpu{};
    cpu.x = 2;
    cpu.n = 0xFF;
    cpu.z = 3;
    cpu.v = 0x80;
    cpu.c = 1;
    cpu.sr_sys = 0xFF;
    TestStream s;
    write_core_header(&s, cpu, 0);
    state_stream_begin_load(&s);
    cpu_serialize(&s);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(g_cpu.x, 0);
    EXPECT_EQ(g_cpu.n, 1);
    EXPECT_EQ(g_cpu.z, 1);
    EXPECT_EQ(g_cpu.v, 0);
    EXPECT_EQ(g_cpu.c, 1);
    EXPECT_EQ(g_cpu.sr_sys, 0xA7);
    EXPECT_EQ(cpu_get_sr(), 0xA70D);
}

// The extent is one byte over 16 MB. Address 0 still holding 0x01020304 shows the load was refused
// before any filler byte was copied into memory.
TEST_F(GuestMemory, CoreSectionRefusesExtentAbove16MB) {
    TestStream s;
    write_core_header(&s, 0x1000001);
    for (int i = 0; i < 64; i++) {
        u32 filler = 0xFFFFFFFF;
        state_io(&s, filler);
    }
    mem_write32(0, 0x01020304);
    state_stream_begin_load(&s);
    cpu_serialize(&s);
    EXPECT_EQ(s.error, 1);
    EXPECT_EQ(mem_read32(0), 0x01020304u);
}

// Each pair must fail: a negative time, a time near 2^62 with an equal deadline, a deadline far
// past the time or just over TIME_LOAD_WINDOW after it, and one more than the window before it.
// The extent is 0, so only the counters can cause the error.
TEST_F(GuestMemory, CoreSectionRefusesImpossibleTimeCounters) {
    const s64 kBad[][2] = {{-1, 0},
                           {s64(1) << 62, s64(1) << 62},
                           {0, INT64_MAX},
                           {0, TIME_LOAD_WINDOW + 1},
                           {TIME_LOAD_WINDOW * 4, TIME_LOAD_WINDOW * 3 - 1}};
    for (const auto& bad : kBad) {
        TestStream s;
        state_stream_begin_save(&s);
        GuestCpu cpu{};
        cpu.time = bad[0];
        cpu.deadline = bad[1];
        u32 reserved = 0, extent = 0;
        state_io(&s, cpu);
        state_io(&s, reserved);
        state_io(&s, extent);
        state_stream_begin_load(&s);
        cpu_serialize(&s);
        EXPECT_EQ(s.error, 1) << bad[0] << " " << bad[1];
    }
}

// An extent of exactly 0x1000000 is accepted with a full image, and its last byte lands at
// 0xFFFFFF.
TEST_F(GuestMemory, CoreSectionAcceptsExactly16MB) {
    TestStream s;
    write_core_header(&s, 0x1000000);
    std::vector<u8> image(0x1000000, 0x5A);
    state_stream_io(&s, image.data(), image.size());
    state_stream_begin_load(&s);
    cpu_serialize(&s);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(g_cpu.d[0], 0x99u);
    EXPECT_EQ(mem_read8(0xFFFFFF), 0x5A);
}

// The first transfer allocates 8 MB, and reaching 9 MB doubles it to 16 MB. begin_save rewinds
// without freeing, so a second 9 MB save keeps the same buffer.
TEST(SerialStream, GrowsFrom8MBByDoublingAndKeepsItsBuffer) {
    TestStream s;
    u8 ten[10] = {};
    state_stream_io(&s, ten, sizeof ten);
    EXPECT_EQ(s.capacity, 8u << 20);
    std::vector<u8> big(9u << 20);
    state_stream_io(&s, big.data(), big.size() - sizeof ten);
    EXPECT_EQ(s.capacity, 16u << 20);
    u8* buffer = s.data;
    state_stream_begin_save(&s);
    state_stream_io(&s, big.data(), big.size());
    EXPECT_EQ(s.data, buffer);
    EXPECT_EQ(s.capacity, 16u << 20);
}

// Four bytes are asked for but only two were saved, so the whole read fails and the destination
// and read_pos stay unchanged. The error then sticks: even a one-byte read that would fit is
// refused.
TEST(SerialStream, ShortLoadSetsErrorAndStopsEveryLaterTransfer) {
    TestStream s;
    u16 two = 0x1234;
    state_io(&s, two);
    state_stream_begin_load(&s);
    u32 four = 0xAAAAAAAA;
    state_io(&s, four);
    EXPECT_EQ(s.error, 1);
    EXPECT_EQ(four, 0xAAAAAAAAu);
    EXPECT_EQ(s.read_pos, 0u);
    u8 one = 0;
    state_io(&s, one);
    EXPECT_EQ(one, 0);
}

// state_io takes each width, a negative 64-bit value and a fixed char array; loading in the same
// order gives every value back.
TEST(SerialStream, SaveThenLoadGivesBackEveryByte) {
    TestStream s;
    u8 a = 0x12;
    u16 b = 0x3456;
    u32 c = 0x789ABCDE;
    s64 d = -5;
    char text[5] = "abcd";
    state_io(&s, a);
    state_io(&s, b);
    state_io(&s, c);
    state_io(&s, d);
    state_io(&s, text);
    u8 a2 = 0;
    u16 b2 = 0;
    u32 c2 = 0;
    s64 d2 = 0;
    char text2[5] = {};
    state_stream_begin_load(&s);
    state_io(&s, a2);
    state_io(&s, b2);
    state_io(&s, c2);
    state_io(&s, d2);
    state_io(&s, text2);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(d2, d);
    EXPECT_STREQ(text2, "abcd");
}

}  // namespace
