// The CD file manager on the basic test disc: reads into guest memory,
// stopping streams on close, and the snapshot section with its checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "tests/devices/disc_test_support.h"

namespace {

// Fixture that mounts the basic test disc, gives the CPU its RAM, zeroes the CPU state and resets
// the file manager before each test. It keeps the bytes of big.dat as the reference that
// guest-memory reads are checked against.
class Cdfm : public DiscTest {
protected:
    std::vector<u8> big_;  // DATA/big.dat, 5000 bytes

    void SetUp() override {
        DiscTest::SetUp();
        ASSERT_EQ(disc_mount(disc_fixture_cue("basic").c_str()), 0);
        ASSERT_TRUE(cpu_alloc_ram());
        std::memset(&g_cpu, 0, sizeof g_cpu);
        cdfm_init();
        u32 size = 0;
        ASSERT_EQ(disc_read_file(disc_find_file("DATA/big.dat"), &big_, &size), 0);
        // The buffer from disc_read_file is larger than the file, so it is trimmed to the reported
        // size before anything is compared against it.
        big_.resize(size);
    }
};

TEST_F(Cdfm, ReadsWrapAtTheTopOfGuestMemory) {
    const int h = cdfm_open("DATA/big.dat");
    ASSERT_GE(h, 0);
    u32 n = 0;
    // The read starts 256 bytes below the 16 MB top (0x1000000 - 0xFFFF00 = 0x100), so the last 44
    // of the 300 bytes wrap to guest addresses 0 to 43.
    ASSERT_EQ(cdfm_read(u32(h), 0xFFFF00, 300, &n), 0u);
    EXPECT_EQ(n, 300u);
    for (u32 i = 0; i < 300; i++) {
        SCOPED_TRACE(i);
        ASSERT_EQ(mem_read8(0xFFFF00 + i), big_[i]);
    }
    EXPECT_EQ(g_ram[0x1000000], 0) << "nothing lands in the spare bytes above 16 MB";
    // Byte 299 is the 44th byte after the wrap, so it lands at 299 - 256 = 43.
    EXPECT_EQ(g_ram[43], big_[299]);
}

TEST_F(Cdfm, ClosingOrAbortingStopsTheStreamsOfTheHandleSilently) {
    const int a = cdfm_open("DATA/big.dat");
    const int b = cdfm_open("DATA/readme.txt");
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    const u32 pcb = 0x4000;
    // The PCB word is cleared first, so the final check can show that stopping the play writes no
    // status bit into it.
    mem_write16(pcb, 0x0000);
    g_cdfm.play = {1, u32(a), pcb, 0, 3, 1};
    g_cdfm.cdda = {1, u32(b), 0, 2, 0, 1};

    // SS_Abort stops the play whatever its handle, and the CD-DA stream only
    // on its own handle.
    cdfm_ss_abort(u32(b) + 1);
    EXPECT_EQ(g_cdfm.play.active, 0u);
    EXPECT_EQ(g_cdfm.cdda.active, 1u);

    // The play is re-armed so the closes can show that it stops only when its own handle closes.
    g_cdfm.play.active = 1;
    cdfm_close(u32(b));
    EXPECT_EQ(g_cdfm.cdda.active, 0u);
    EXPECT_EQ(g_cdfm.play.active, 1u) << "another handle's play goes on";
    cdfm_close(u32(a));
    EXPECT_EQ(g_cdfm.play.active, 0u);
    EXPECT_EQ(mem_read16(pcb), 0u) << "no status bit";
    // Getting handle 0 back shows that both closes freed their slots.
    EXPECT_EQ(cdfm_open("DATA/readme.txt"), 0) << "both slots free again";
}

TEST_F(Cdfm, SnapshotRestoresOpenFilesAndRefusesBadFilesAndHandles) {
    ASSERT_EQ(cdfm_open("DATA/big.dat"), 0);
    ASSERT_EQ(cdfm_open("DATA/readme.txt"), 1);
    cdfm_seek(1, 7);
    cdfm_close(0);
    g_cdfm.play = {1, 1, 0x4000, 2, 3, 1};
    // The copy is taken after a seek, a close and an active play, so the comparison after
    // restoring covers a moved position, a freed slot and a running stream.
    const CdFileManager saved = g_cdfm;

    SerialStream s;
    state_stream_begin_save(&s);
    cdfm_serialize(&s);
    ASSERT_EQ(s.size, 432u);
    const std::vector<u8> good(s.data, s.data + s.size);

    auto load = [&](const std::vector<u8>& bytes) {
        std::memcpy(s.data, bytes.data(), bytes.size());
        state_stream_begin_load(&s);
        cdfm_serialize(&s);
        const int error = s.error;
        state_stream_end_load(&s);
        return error;
    };

    // The manager is reset before loading, so the memcmp proves the load rebuilt the state rather
    // than finding it left over.
    cdfm_init();
    ASSERT_EQ(load(good), 0);
    EXPECT_EQ(std::memcmp(&g_cdfm, &saved, sizeof saved), 0);
    EXPECT_STREQ(cdfm_file(1)->path, "DATA/readme.txt");
    EXPECT_EQ(cdfm_position(1), 7u);

    // Little-endian fields: slot 1's file at 24 + 8, the play's handle at
    // 384 + 4, the CD-DA stream's active flag and handle at 408 and 412.
    struct Damage {
        const char* what;
        u32 offset;
        u32 value;
    };
    // Each entry overwrites one 4-byte value: a file index equal to the directory count, an in-use
    // flag of 2, handle 16, and handle 0, which was closed before saving.
    const Damage damages[] = {
        {"file outside the directory", 24 + 8, g_disc_directory.count},
        {"in-use flag", 24, 2},
        {"play handle", 384 + 4, 16},
        {"play on a free handle", 384 + 4, 0},
        {"CD-DA handle", 412, 16},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<u8> bad = good;
        std::memcpy(&bad[d.offset], &d.value, 4);
        cdfm_init();
        log_end_repeat();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(load(bad), 1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("CD file manager state refused"), std::string::npos);
        // Slot 1 stays free as cdfm_init left it, which shows that nothing from the refused
        // section was applied.
        EXPECT_EQ(g_cdfm.files[1].in_use, 0u) << "the manager is left as it was";
    }
    state_stream_free(&s);
}

}  // namespace
