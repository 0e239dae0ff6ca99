// The event objects and the notice: the relay hands its value to record 1;
// the notice event sets the first launcher's timer and starts the notice in
// record 59; the notice draws 63 frames at its fixed place and frees itself
// in the 64th.
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

class Events : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        // The notice's image point holds two words, each stored as an offset from the point
        // itself, so code that adds the point back reaches PROBE_DRAW_EVEN and PROBE_ERASE; the
        // draw test checks the erase word through A2.
        const u32 point = BANK_BUFFER + NOTICE_POINT;
        mem_write32(point, PROBE_DRAW_EVEN - point);
        mem_write32(point + 4, PROBE_ERASE - point);
        // Starting the counter at 10 makes a handler that counts itself out show as 9.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
};

TEST_F(Events, TheRelayWritesRecordOnesTimerAndIntervalAndFreesItself) {
    // Three different values in record 1, including 0, show that the relay writes only the timer
    // and interval words and leaves record 1's handler as it was.
    for (u32 held : {HANDLER_SWAYING_LAUNCHER, HANDLER_PLAYER_SHIP, 0u}) {
        SCOPED_TRACE(held);
        mem_write32(record(1), held);
        mem_write32(record(7), HANDLER_RELAY_EVENT);
        mem_write16(record(7) + RelayEvent::VALUE, 0x0123);
        call_handler(7);
        EXPECT_EQ(r16(1, SwayingLauncher::SPAWN_TIMER), 0x0123);
        EXPECT_EQ(r16(1, SwayingLauncher::SPAWN_INTERVAL), 0x0123);
        EXPECT_EQ(r32(1, ObjectRecord::HANDLER), held);
        EXPECT_EQ(r32(7, ObjectRecord::HANDLER), 0u);
        // The relay leaves A1 at the record after its own, here record 8.
        EXPECT_EQ(A1, record(8));
        // The relay counts itself out; the notice event, by contrast, leaves the counter at 10.
        EXPECT_EQ(live(), 9);
        // The counter is put back so that each case starts from 10.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
}

TEST_F(Events, TheNoticeEventTimesTheFirstLauncherAndStartsTheNotice) {
    struct Case {
        const char* what;
        std::vector<u32> launchers;  // records holding one
        u32 timed;                   // the one whose timer becomes 64 (0: none)
    } cases[] = {{"none", {}, 0}, {"records 2 and 4", {2, 4}, 2}, {"record 6", {6}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every timer starts at 7, so any record other than the timed one that changes shows up as
        // a failure.
        for (u32 n = 1; n <= 6; n++) {
            mem_write32(record(n), 0);
            mem_write16(record(n) + SwayingLauncher::SPAWN_TIMER, 7);
        }
        for (u32 n : c.launchers) mem_write32(record(n), HANDLER_SWAYING_LAUNCHER);
        // Record 59 is either already a notice with 3 frames left or a dying object; either way it
        // must end as a notice with 64 frames left.
        mem_write32(record(59), c.launchers.empty() ? HANDLER_NOTICE : HANDLER_DYING);  // a notice restarts
        mem_write16(record(59) + Notice::FRAMES_LEFT, 3);
        mem_write32(record(9), HANDLER_NOTICE_EVENT);
        call_handler(9);
        for (u32 n = 1; n <= 6; n++)
            EXPECT_EQ(r16(n, SwayingLauncher::SPAWN_TIMER), n == c.timed ? 64 : 7) << "record " << n;
        EXPECT_EQ(r32(59, ObjectRecord::HANDLER), HANDLER_NOTICE);
        EXPECT_EQ(r16(59, Notice::FRAMES_LEFT), 64);
        EXPECT_EQ(r32(9, ObjectRecord::HANDLER), 0u);
        EXPECT_EQ(A1, record(10));
        EXPECT_EQ(live(), 10) << "not counted out here";
    }
}

TEST_F(Events, TheNoticeDraws63FramesAtItsPlaceAndLeavesInThe64th) {
    struct Seen {
        u32 a0, a1, a5, base, erase;
    } seen{};
    // The hook captures the registers at the moment of the draw: the destination in A0, A1, the
    // image point in A5, and the two long words just below A2.
    g_fake_ipol.on_draw = [&seen](u32) { seen = {A0, A1, A5, mem_read32(A2 - 8), mem_read32(A2 - 4)}; };
    mem_write32(record(59), HANDLER_NOTICE);
    mem_write16(record(59) + Notice::FRAMES_LEFT, 64);
    mem_write32(data(DATA_DRAW_PLANE), PLANE_A + 1);  // an odd plane: drawn one byte left
    const u32 destination = PLANE_A + 110 * PLANE_LINE_BYTES + 120;
    int draws = 0;
    for (int f = 1; f <= 64; f++) {
        g_fake_ipol.draws.clear();
        call_handler(59);
        // Every frame, drawn or not, must leave A1 at the next record.
        ASSERT_EQ(A1, record(59) + ObjectRecord::SIZE);
        if (g_fake_ipol.draws.empty()) {
            // Only the 64th frame may skip drawing, and it must add no erase entry.
            EXPECT_EQ(f, 64);
            EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)));
            continue;
        }
        draws++;
        EXPECT_EQ(g_fake_ipol.draws[0].address, 0x1050EAu);
        EXPECT_EQ(seen.a0, destination);
        EXPECT_EQ(seen.a1, record(59) + ObjectRecord::SIZE);
        EXPECT_EQ(seen.a5, BANK_BUFFER + NOTICE_POINT);
        EXPECT_EQ(seen.base, destination);
        EXPECT_EQ(seen.erase, PROBE_ERASE);
    }
    // 63 drawn frames plus the freeing frame make the 64 counted down from FRAMES_LEFT; the
    // probe's colour 90 is left at the notice's place.
    EXPECT_EQ(draws, 63);
    EXPECT_EQ(pixel(PLANE_A, 120, 110), 90);
    EXPECT_EQ(r32(59, ObjectRecord::HANDLER), 0u);
    // Freeing the notice counts it out: 10 becomes 9.
    EXPECT_EQ(live(), 9);
}

}  // namespace
