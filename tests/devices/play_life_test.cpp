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

}  // namespace
