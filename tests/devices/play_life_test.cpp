// The play engine from the guest's side: a 68000 program on the play test
// disc (m68k/play_film.s) builds its play records, starts SS_Play and sleeps
// until the play is over, under the real kernel, timer service and signals.
#include "tests/os9/timed_machine.h"

#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"

namespace {

class PlayLife : public TimedMachineTest {
protected:
    void SetUp() override {
        TimedMachineTest::SetUp();
        audio_init();
        cdfm_init();  // plugs the play step into the CD-sector event
    }
};

TEST_F(PlayLife, AProgramPlaysThreeRecordsOfOneChannelAndSleepsToTheEnd) {
    run_to_exit("play_film");
    EXPECT_EQ(res16(0x10) & 1, 0) << "I$Open";
    EXPECT_EQ(res16(0x20) & 1, 0) << "SS_Play";
    // EOR at sectors 2 and 5, then the end at sector 8 (EOF of channel 5).
    EXPECT_EQ(guest_log(0x200), (std::vector<u32>{0x55, 0x55, 0x55}));
    EXPECT_EQ(mem_read8(RES + 0x100), 1u) << "finished";
    EXPECT_EQ(mem_read32(RES + 0x104), 1u) << "one record left";
    // Sectors 0, 1, 2, 5 and 7 in the list; each payload begins with its index.
    EXPECT_EQ(mem_read32(RES + 0x1C0 + 24), 5u * 2324);
    const u32 first[] = {0, 1, 2, 5, 7};
    for (u32 i = 0; i < 5; i++) EXPECT_EQ(mem_read32(RES + 0x4000 + i * 2324), first[i]) << i;
    EXPECT_EQ(mem_read8(RES + 0x1C0), 0u) << "never full";
    // The ninth CD-sector event ended it: no sooner than nine sector periods.
    EXPECT_GE(exit_time_, 9 * SECTOR_COUNTS);
    EXPECT_LT(exit_time_, 10 * SECTOR_COUNTS);
}

TEST_F(PlayLife, ASecondPlayReplacesTheFirst) {
    ::testing::internal::CaptureStderr();
    run_to_exit("play_busy");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(res16(0x20) & 1, 0) << "first SS_Play";
    EXPECT_EQ(res16(0x30) & 1, 0) << "second SS_Play";
    EXPECT_NE(log.find("SS_Play while busy (old pcb 010100 film, new pcb 010300 film):"), std::string::npos)
        << log;
    // Every signal is the second block's; the first block and its list are
    // left as the program wrote them: no status, no records counted, no data.
    EXPECT_EQ(guest_log(0x200), (std::vector<u32>{0x66, 0x66, 0x66}));
    EXPECT_EQ(mem_read8(RES + 0x100), 0u);
    EXPECT_EQ(mem_read32(RES + 0x104), 3u);
    EXPECT_EQ(mem_read32(RES + 0x1C0 + 24), 0u);
    EXPECT_EQ(mem_read8(RES + 0x300), 1u) << "the second play finished";
    EXPECT_EQ(mem_read32(RES + 0x304), 1u);
    EXPECT_EQ(mem_read32(RES + 0x3C0 + 24), 5u * 2324);
}

TEST_F(PlayLife, AListStillFullEndsThePlayWithOverrun) {
    run_to_exit("play_overrun");
    EXPECT_EQ(res16(0x20) & 1, 0) << "SS_Play";
    // Sectors 0 and 1 fill lists A and B; sector 2 finds A still full. The
    // block's old signal goes out, then the error takes the signal's place.
    EXPECT_EQ(guest_log(0x200), (std::vector<u32>{0x21, 0x21, 0x55}));
    EXPECT_EQ(mem_read8(RES + 0x100), 0x81u) << "status bits 0 and 7";
    EXPECT_EQ(mem_read16(RES + 0x102), 244u);
    EXPECT_EQ(mem_read32(RES + 0x104), 1000u) << "no record counted";
    EXPECT_EQ(mem_read8(RES + 0x1C0), 1u);
    EXPECT_EQ(mem_read8(RES + 0x1E0), 1u);
    EXPECT_EQ(mem_read32(RES + 0x1C0 + 24), 2324u);
    EXPECT_EQ(mem_read32(RES + 0x1E0 + 24), 2324u);
    EXPECT_EQ(mem_read32(RES + 0x4000), 0u) << "sector 0 in A";
    EXPECT_EQ(mem_read32(RES + 0x8000), 1u) << "sector 1 in B";
}

}  // namespace
