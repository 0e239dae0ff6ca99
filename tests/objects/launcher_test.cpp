// The SwayingLauncher in record 1: its sway between the limits, the spawn
// timer and the enemy limit, the SpawnStream's groups and records, the
// spawn sound, its animation and draw; and a spawn that finds the table
// full.
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 STREAM = 0x2E2000;     // the SpawnStream
constexpr u32 ANIMATION = 0x2E3002;  // the launcher's animation table (its length word before it)
// A record with bank selector 4 gets this long, the loaded-file table's second one, as its BANK.
constexpr u32 OTHER_BANK = 0x2E4000; // a second stage bank

class Launcher : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        // The two-entry table gives the launcher frames 0 and 12.
        probe_table(ANIMATION, 2);
        mem_write32(data(DATA_LOADED_FILE_TABLE), ANIMATION);
        mem_write32(data(DATA_LOADED_FILE_TABLE) + 4, OTHER_BANK);
        // Spawning stops while the object counter has reached this limit.
        mem_write16(data(DATA_OBJECT_COUNTER_LIMIT), 10);
        launcher(100, 50);
    }

    // The launcher at x, y, still (its step timers far off), spawning every
    // `interval` + 1 frames from now on.
    void launcher(u16 x, u16 y, u16 interval = 1000) {
        // X and Y timers of 200 keep the sway from stepping in the short tests. The spawn timer
        // starts at the interval, so the first spawn comes after interval + 1 frames.
        const u32 r = make_record(1, HANDLER_SWAYING_LAUNCHER, x, y);
        mem_write8(r + SwayingLauncher::X_TIMER, 200);
        mem_write8(r + SwayingLauncher::Y_TIMER, 200);
        mem_write16(r + SwayingLauncher::SPAWN_TIMER, interval);
        mem_write16(r + SwayingLauncher::SPAWN_INTERVAL, interval);
        // A frame countdown of 4: the frame first changes on the fourth step.
        mem_write16(r + SwayingLauncher::FRAME_TIMER, 4);
    }

    // A stream: the header's play count, then records and markers. A record
    // {handler, w, h, sound}: its four field longs hold the handler again
    // with 1-4 in the top byte, its bank selector 4; a marker is handler 0
    // with the group's plays as w.
    struct Item {
        u32 handler;
        u8 w, h;
        u16 sound;
    };
    void stream(u16 plays, std::initializer_list<Item> items) {
        u32 p = STREAM;
        // 0x1234 is filler; only the play count after it is read into SCRIPT_WORD_B.
        mem_write16(p, 0x1234);
        mem_write16(p + 2, plays);
        p += SpawnStream::HEADER;
        for (const Item& item : items) {
            if (item.handler == 0) {
                mem_write16(p, SpawnStream::MARKER);
                mem_write16(p + 2, item.w);
                p += SpawnStream::MARKER_SIZE;
                continue;
            }
            mem_write32(p + SpawnRecord::HANDLER, item.handler);
            mem_write8(p + SpawnRecord::BOX_W, item.w);
            mem_write8(p + SpawnRecord::BOX_H, item.h);
            // The top byte 1 to 4 marks which long this is, so the copy test can see that each
            // long lands in its own place.
            for (u32 i = 0; i < 4; i++) mem_write32(p + SpawnRecord::FIELDS + 4 * i, (i + 1) << 24 | item.handler);
            mem_write16(p + SpawnRecord::BANK, 4);
            mem_write16(p + SpawnRecord::SOUND, item.sound);
            p += SpawnRecord::SIZE;
        }
        // The stage start's reading of the header.
        mem_write16(data(DATA_SCRIPT_WORD_B), plays);
        mem_write32(data(DATA_SCRIPT_POINTER), STREAM + SpawnStream::HEADER);
        mem_write32(data(DATA_SCRIPT_MARK), STREAM + SpawnStream::HEADER);
    }

    // One frame of the launcher's: free_slot back at record 2, its handler.
    void step() {
        // The slot is reset to record 2 each step, so every spawn starts from there.
        mem_write32(data(DATA_FREE_SLOT), record(2));
        call_handler(1);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    s16 timer() { return static_cast<s16>(r16(1, SwayingLauncher::SPAWN_TIMER)); }
    // The handlers of records 2 on, in table order, up to the first free.
    std::vector<u32> spawned() {
        std::vector<u32> out;
        // Stops at the first record whose handler is 0.
        for (u32 n = 2; n < OBJECT_COUNT && r32(n, 0); n++) out.push_back(r32(n, 0));
        return out;
    }
};

TEST_F(Launcher, SwaysBetweenItsLimitsAndMovesByItsVelocity) {
    const u32 r = record(1);
    mem_write16(r + SwayingLauncher::AX, 1);
    mem_write8(r + SwayingLauncher::X_TIMER, 1);
    mem_write8(r + SwayingLauncher::X_PERIOD, 1);
    mem_write8(r + SwayingLauncher::X_LIMIT, 3);
    mem_write16(r + SwayingLauncher::AY, 0xFFFF);
    mem_write8(r + SwayingLauncher::Y_TIMER, 1);
    mem_write8(r + SwayingLauncher::Y_PERIOD, 2);
    mem_write8(r + SwayingLauncher::Y_LIMIT, 1);
    // With acceleration 1 and limit 3, vx climbs to 3, reverses to -3, and turns back again. Each
    // frame X moves by the new velocity.
    const s16 vx[] = {1, 2, 3, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1};
    // With a period of 2, vy changes only on every second step, reversing at ±1: -1, 0, 1, 0, -1.
    const s16 vy[] = {-1, -1, 0, 0, 1, 1, 0, 0, -1, -1, 0, 0, 1};  // every second frame, limit 1
    s16 x = 100, y = 50;
    for (int f = 0; f < 13; f++) {
        step();
        x = static_cast<s16>(x + vx[f]);
        y = static_cast<s16>(y + vy[f]);
        EXPECT_EQ(static_cast<s16>(r16(1, SwayingLauncher::VX)), vx[f]) << "frame " << f;
        EXPECT_EQ(static_cast<s16>(r16(1, SwayingLauncher::VY)), vy[f]) << "frame " << f;
        EXPECT_EQ(static_cast<s16>(r16(1, ObjectRecord::X)), x) << "frame " << f;
        EXPECT_EQ(static_cast<s16>(r16(1, ObjectRecord::Y)), y) << "frame " << f;
    }
}

TEST_F(Launcher, AStepPeriodOfZeroStepsEvery256Frames) {
    const u32 r = record(1);
    mem_write16(r + SwayingLauncher::AX, 1);
    mem_write8(r + SwayingLauncher::X_TIMER, 1);
    mem_write8(r + SwayingLauncher::X_PERIOD, 0);
    mem_write8(r + SwayingLauncher::X_LIMIT, 100);
    std::vector<int> steps;
    for (int f = 1; f <= 514; f++) {
        const u16 before = r16(1, SwayingLauncher::VX);
        step();
        if (r16(1, SwayingLauncher::VX) != before) steps.push_back(f);
    }
    // A period of 0 waits 256 frames between steps: 1, 257, 513.
    EXPECT_EQ(steps, (std::vector<int>{1, 257, 513}));
}

TEST_F(Launcher, SpawnsEveryIntervalPlusOneFramesWhileBelowTheLimit) {
    stream(50, {{0x1000, 4, 4, 0}, {0, 50, 0, 0}});
    launcher(100, 50, 10);
    std::vector<int> at;
    for (int f = 1; f <= 40; f++) {
        const u16 before = live();
        step();
        if (live() != before) at.push_back(f);
    }
    // An interval of 10 spawns every 11 frames: 11, 22, 33.
    EXPECT_EQ(at, (std::vector<int>{11, 22, 33}));

    // At the limit: nothing, the timer runs on below -1; the first frame
    // after an enemy is gone spawns and reloads it.
    mem_write16(data(DATA_OBJECT_COUNTER_LIMIT), 3);
    for (int f = 0; f < 14; f++) step();
    EXPECT_EQ(live(), 3u);
    // After the spawn at frame 33, seven steps bring the timer to 3. At the limit, fourteen more
    // steps run it down to -11.
    EXPECT_EQ(timer(), -11);
    // Lowering the counter stands for an enemy that has gone. The next step spawns and reloads the
    // timer to the interval.
    mem_write16(data(DATA_OBJECT_COUNTER), 2);
    step();
    EXPECT_EQ(live(), 3u);
    EXPECT_EQ(timer(), 10);
}

TEST_F(Launcher, PlaysEachGroupItsCountOfTimesInStreamOrder) {
    // The first group plays the header's count of 2, and the second group takes its count of 1
    // from the marker that ends the first group. The spawns are A, B, A, B, C, D, leaving the
    // pointer on the second marker.
    stream(2, {{0xA, 4, 4, 0}, {0xB, 4, 4, 0}, {0, 1, 0, 0}, {0xC, 4, 4, 0}, {0xD, 4, 4, 0}, {0, 1, 0, 0}});
    // An interval of 0 spawns on every step.
    launcher(100, 50, 0);
    for (int f = 0; f < 6; f++) step();
    EXPECT_EQ(spawned(), (std::vector<u32>{0xA, 0xB, 0xA, 0xB, 0xC, 0xD}));
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)),
              STREAM + SpawnStream::HEADER + 4 * SpawnRecord::SIZE + SpawnStream::MARKER_SIZE);
    EXPECT_EQ(mem_read16(data(DATA_SCRIPT_WORD_B)), 1);
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_MARK)), STREAM + SpawnStream::HEADER + 2 * SpawnRecord::SIZE + 4);
}

TEST_F(Launcher, WritesTheNewRecordCentredOnItsImage) {
    mem_write32(data(DATA_FREE_SLOT), record(2));
    mem_write32(record(2), 0);
    stream(1, {{0x3D4, 10, 7, 0}, {0, 1, 0, 0}});
    launcher(100, 50, 0);
    // HIT is preset so the test can see that the spawn clears it.
    mem_write16(record(2) + ObjectRecord::HIT, 0x0505);
    step();
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0x3D4u);
    EXPECT_EQ(r16(2, ObjectRecord::X), 111);
    EXPECT_EQ(r16(2, ObjectRecord::Y), 63);
    EXPECT_EQ(r16(2, ObjectRecord::BOX_W), 0x0A07);
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(r32(2, 10 + 4 * i), (i + 1) << 24 | 0x3D4) << "long " << i;
    // Bank selector 4 picks the loaded-file table's long at offset 4.
    EXPECT_EQ(r32(2, ObjectRecord::BANK), OTHER_BANK);
    EXPECT_EQ(r16(2, ObjectRecord::HIT), 0);
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), STREAM + SpawnStream::HEADER + SpawnRecord::SIZE);
}

TEST_F(Launcher, ASpawnSoundIsRequestedUnlessALouderOneHolds) {
    struct Case {
        u16 priority;
        u32 request_after;
        u16 priority_after, hold_after;
    } cases[] = {
        {100, 0xABCD0005, 4, 25},
        {4, 0xABCD0005, 4, 25},
        {3, 0xABCD0000, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        stream(1, {{0x1000, 4, 4, 2}, {0, 1, 0, 0}});
        // Each case clears the table so that the spawn finds record 2 free.
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        launcher(100, 50, 0);
        mem_write32(data(DATA_SOUND_REQUEST), 0xABCD0000);
        mem_write16(data(DATA_EVENT_STATE), c.priority);
        mem_write16(data(DATA_EVENT_TIMER), 7);
        step();
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), c.request_after);
        EXPECT_EQ(mem_read16(data(DATA_EVENT_STATE)), c.priority_after);
        EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), c.hold_after);
    }
}

TEST_F(Launcher, AnimatesFourFramesAnImageAndDrawsByParity) {
    stream(1, {{0x1000, 4, 4, 0}, {0, 1, 0, 0}});
    launcher(100, 50, 1000);
    std::vector<u16> frames;
    for (int f = 0; f < 10; f++) {
        step();
        frames.push_back(r16(1, SwayingLauncher::FRAME));
    }
    // Frame 12 lasts four steps, and then the table wraps back to 0.
    EXPECT_EQ(frames, (std::vector<u16>{0, 0, 0, 12, 12, 12, 12, 0, 0, 0}));

    for (u16 x : {150, 151}) {
        SCOPED_TRACE(x);
        launcher(x, 60, 1000);
        g_fake_ipol.draws.clear();
        u32 seen_a0 = 0;
        g_fake_ipol.on_draw = [&seen_a0](u32) { seen_a0 = A0; };
        step();
        const u32 destination = PLANE_A + 60 * PLANE_LINE_BYTES + x;
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        // An even X takes one draw routine and an odd X the other.
        EXPECT_EQ(g_fake_ipol.draws[0].address, x & 1 ? 0x1057DAu : 0x1057CEu);
        EXPECT_EQ(seen_a0, destination);
        EXPECT_EQ(A1, record(2));
        const u32 list = mem_read32(data(DATA_ERASE_WRITE));
        EXPECT_EQ(erase_end, list + EraseEntry::SIZE);
        // The erase entry holds the destination rounded down to an even address, together with the
        // probe's erase routine.
        EXPECT_EQ(mem_read32(list), destination & ~1u);
        EXPECT_EQ(mem_read32(list + 4), PROBE_ERASE);
        EXPECT_EQ(pixel(PLANE_A, x, 60), 90);
        EXPECT_EQ(pixel(PLANE_A, x + 2u, 60), 0);
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "no threat of its own";
    }
}

TEST_F(Launcher, AFullTableDefersTheSpawnLikeTheEnemyLimit) {
    stream(2, {{0xA, 4, 4, 0}, {0, 1, 0, 0}, {0xB, 4, 4, 0}, {0, 1, 0, 0}});
    launcher(100, 50, 0);
    // Every record is taken, so each step finds no slot. The timer runs on to -2 and nothing is
    // read or counted.
    for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), TAKEN);
    guard_beyond_table();
    step();
    step();
    EXPECT_EQ(live(), 0u) << "nothing counted";
    EXPECT_EQ(timer(), -2) << "still due";
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), STREAM + SpawnStream::HEADER) << "nothing read";
    EXPECT_EQ(mem_read16(data(DATA_SCRIPT_WORD_B)), 2);
    EXPECT_TRUE(beyond_table_intact());
    // The step resets the free slot to record 2, yet the spawn lands in record 30, the only free
    // one. It then counts one enemy and reloads the timer to 0.
    mem_write32(record(30), 0);
    step();
    EXPECT_EQ(r32(30, ObjectRecord::HANDLER), 0xAu);
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(timer(), 0);
}

}  // namespace
