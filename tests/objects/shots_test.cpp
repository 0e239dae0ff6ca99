// The weapon routines, the Bolt and the Missile, and the notice event's
// launcher search.
#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/objects/object_bench.h"

namespace {

class Shots : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        make_ship(100, 100);
        mem_write16(record(0) + PlayerShip::SHIELD, 0);
    }
    // The weapon at `entry`, called by the ship (A1 = record 0 + 4).
    void fire(u32 entry) {
        // The ship calls its weapon with A1 at record 0 plus this bias, so weapon routines are
        // called here with the same A1.
        A1 = record(0) + OBJECT_A1_BIAS;
        call(entry);
    }
    // Records 2-59 holding the handler offset `h`.
    std::vector<u32> records_of(u32 h) {
        std::vector<u32> out;
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            if (r32(n, ObjectRecord::HANDLER) == h) out.push_back(n);
        return out;
    }
    // The flag byte counts live player shots: firing raises it, and freeing a shot lowers it.
    u8 shot_count() { return mem_read8(data(DATA_PLAYER_FLAG_BYTE)); }
    void bolt(u32 n, u16 x, u16 y, u16 speed) {
        mem_write32(record(n), HANDLER_BOLT);
        mem_write16(record(n) + ObjectRecord::X, x);
        mem_write16(record(n) + ObjectRecord::Y, y);
        mem_write16(record(n) + Shot::SPEED, speed);
        // A word of 1 makes the hit byte 0 with the shot-proof byte set, as the triple-shot checks
        // expect of new shots.
        mem_write16(record(n) + ObjectRecord::HIT, 1);
    }
};

// The limit is 18 live shots. The triple shot makes as many as fit (3 from 0, 2 from 16, 1 from
// 17, none from 18), and in these cases it asks for sound only when all three are made.
TEST_F(Shots, TheTripleShotTakesWhatTheLimitLeaves) {
    struct Case {
        u8 alive;
        u16 missile_mode;
        std::vector<u16> xs;  // the shots made, by x (the missile first when there is one)
        bool sound;
    } cases[] = {
        {0, 0, {112, 85, 139}, true}, {16, 0, {112, 85}, false}, {17, 0, {112}, false},
        {18, 0, {}, false},           {0, 1, {112, 85, 139}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.alive) << " alive, missile mode " << c.missile_mode);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        mem_write8(data(DATA_PLAYER_FLAG_BYTE), c.alive);
        mem_write16(data(DATA_PLAYER_EXTRA), c.missile_mode);
        // The event state is set to 100 so nothing already holding blocks the shot's sound.
        mem_write16(data(DATA_EVENT_STATE), 100);
        mem_write32(data(DATA_SOUND_REQUEST), 0);
        fire(0x105452);
        EXPECT_EQ(shot_count(), c.alive + c.xs.size());
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), 9);
        }
        for (u32 i = 0; i < c.xs.size(); i++) {
            const u32 n = 2 + i;
            const bool missile = i == 0 && c.missile_mode;
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), missile ? HANDLER_MISSILE : HANDLER_BOLT);
            EXPECT_EQ(r16(n, ObjectRecord::X), c.xs[i]);
            // A missile starts at y 88 with damage 10, speed 1 and top speed 8; bolts start at the
            // ship's y with speed 8 and damage 1.
            EXPECT_EQ(r16(n, ObjectRecord::Y), missile ? 88 : 100);
            EXPECT_EQ(r16(n, ObjectRecord::DAMAGE), missile ? 10 : 1);
            EXPECT_EQ(r16(n, ObjectRecord::HIT), 0x0001) << "hit byte 0, shot-proof";
            EXPECT_EQ(r16(n, ObjectRecord::BOX_W), 0);
            if (missile) {
                EXPECT_EQ(r16(n, Shot::SPEED), 1);
                EXPECT_EQ(r16(n, Shot::TOP_SPEED), 8);
                EXPECT_EQ(r32(n, Shot::STEP_DELAY), 0x00040004u);
            } else {
                EXPECT_EQ(r16(n, Shot::SPEED), 8);
            }
        }
        // The record after the last shot made must still be free, so no extra record is taken.
        EXPECT_EQ(r32(2 + static_cast<u32>(c.xs.size()), ObjectRecord::HANDLER), 0u);
    }
}

TEST_F(Shots, TheSingleShotAsksForItsSoundOnlyWhenNothingLouderHolds) {
    // The event state works as a priority here: at 100 or 6 the single shot asks for its sound
    // with timer 5, and at 5 or 4 it asks for none.
    for (s16 priority : {100, 6, 5, 4}) {
        SCOPED_TRACE(priority);
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        mem_write8(data(DATA_PLAYER_FLAG_BYTE), 0);
        mem_write16(data(DATA_EVENT_STATE), static_cast<u16>(priority));
        mem_write32(data(DATA_SOUND_REQUEST), 0);
        fire(0x1053B4);
        EXPECT_EQ(records_of(HANDLER_BOLT).size(), 1u);
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), priority >= 6 ? 1u : 0u);
        if (priority >= 6) {
            EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), 5);
        }
    }
}

TEST_F(Shots, WithNoRecordLeftAWeaponMakesNoShotAndNoSound) {
    struct Case {
        u32 weapon;
        u32 free_record;  // 0: none
        u8 made;
    } cases[] = {{0x1053B4, 0, 0}, {0x105452, 0, 0}, {0x105452, 40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.weapon << " " << c.free_record);
        for (u32 n = 1; n < OBJECT_COUNT; n++) mem_write32(record(n), n == c.free_record ? 0 : TAKEN);
        guard_beyond_table();
        mem_write8(data(DATA_PLAYER_FLAG_BYTE), 3);
        mem_write32(data(DATA_SOUND_REQUEST), 0);
        fire(c.weapon);
        EXPECT_EQ(shot_count(), 3 + c.made);
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), 0u);
        if (c.free_record) {
            EXPECT_EQ(r32(c.free_record, ObjectRecord::HANDLER), HANDLER_BOLT);
        }
        EXPECT_TRUE(beyond_table_intact());
    }
}

TEST_F(Shots, ABoltMovesAndDrawsInTheFrameItIsFiredAndLeavesAtTheTop) {
    mem_write32(record(0) + PlayerShip::WEAPON, 2);
    // The pointer halves to x 100, y 10. Weapon 2 fires at once because the button is held.
    pointer(200, 20, true);  // x 100, y 10
    frame();
    const std::vector<u32> bolts = records_of(HANDLER_BOLT);
    ASSERT_EQ(bolts.size(), 1u);
    const u32 n = bolts[0];
    // The new bolt already runs in the frame it is fired, moving up 8 from 10 to 2.
    EXPECT_EQ(r16(n, ObjectRecord::Y), 2) << "y 10 - speed 8 in the frame it was fired";
    ASSERT_EQ(mem_read16(data(DATA_SHOT_LIST)), 1);
    // The shot list holds a count word, then per shot a long of x and y (112, 2) and the record
    // address plus the A1 bias.
    EXPECT_EQ(mem_read32(data(DATA_SHOT_LIST) + 2), (112u << 16) | 2u);
    EXPECT_EQ(mem_read32(data(DATA_SHOT_LIST) + 6), record(n) + OBJECT_A1_BIAS);
    const u32 plane = draw_plane();
    EXPECT_EQ(pixel(plane, 112 + 1, 2), 5);  // image A's top row: 5 6 5 from column 1
    EXPECT_EQ(pixel(plane, 112 + 2, 3), 1);

    pointer(200, 20, false);
    // When y would pass above 0 (2 − 8 = −6), the bolt is freed instead of drawn, and the live
    // count and shot list drop back to 0.
    frame();  // y 2 - 8 < 0: freed, no draw, no ShotEntry
    EXPECT_EQ(r32(n, ObjectRecord::HANDLER), 0u);
    EXPECT_EQ(static_cast<s16>(r16(n, ObjectRecord::Y)), -6) << "the new y stays";
    EXPECT_EQ(mem_read8(data(DATA_PLAYER_FLAG_BYTE)), 0);
    EXPECT_EQ(mem_read16(data(DATA_SHOT_LIST)), 0);
    EXPECT_TRUE(painted(draw_plane()).size() > 0) << "the ship";
    EXPECT_EQ(pixel(draw_plane(), 113, 0), 0);
}

TEST_F(Shots, AShotMarkedHitIsFreedWithoutADraw) {
    for (u32 h : {HANDLER_BOLT, HANDLER_MISSILE}) {
        SCOPED_TRACE(h);
        // The record is built as a bolt with speed 4, then its handler and hit byte are set for
        // each case.
        bolt(5, 50, 50, 4);
        mem_write32(record(5), h);
        mem_write8(record(5) + ObjectRecord::HIT, 1);
        mem_write8(data(DATA_PLAYER_FLAG_BYTE), 7);
        call_handler(5);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), 0u);
        // Freeing a hit shot lowers the live count by one (7 → 6). It adds no erase or shot-list
        // entry and paints nothing.
        EXPECT_EQ(mem_read8(data(DATA_PLAYER_FLAG_BYTE)), 6);
        EXPECT_EQ(A1, record(5) + ObjectRecord::SIZE);
        EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)));
        EXPECT_EQ(shot_end, data(DATA_SHOT_LIST) + LIST_ENTRIES);
        EXPECT_TRUE(painted(PLANE_A).empty());
    }
}

TEST_F(Shots, AMissileSpeedsUpStepByStepToItsTopSpeed) {
    // Missile mode turns the single-shot entry's shot into a missile; at() stops the test if none
    // is made.
    mem_write16(data(DATA_PLAYER_EXTRA), 1);
    fire(0x1053B4);
    const u32 n = records_of(HANDLER_MISSILE).at(0);
    // Starting at y 200 keeps the missile on screen for all eighteen steps.
    mem_write16(record(n) + ObjectRecord::Y, 200);
    // Speed holds at 1 and at 2 for four frames each, at 3 for three and at 4 for two, then rises
    // by one each frame to 8 and stays there.
    const u16 speeds[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 8};
    u16 y = 200;
    for (u16 speed : speeds) {
        call_handler(n);
        y = static_cast<u16>(y - speed);
        EXPECT_EQ(r16(n, Shot::SPEED), speed);
        EXPECT_EQ(r16(n, ObjectRecord::Y), y);
    }
    // The first seventeen speeds add to 4 + 8 + 9 + 8 + 5 + 6 + 7 + 8 = 55.
    EXPECT_EQ(200 - (y + 8), 55) << "55 lines in 17 frames";
}

TEST_F(Shots, AnOddDestinationTakesTheOddDrawAndRecordsTheEvenBase) {
    for (u32 h : {HANDLER_BOLT, HANDLER_MISSILE}) {
        for (u16 x : {40, 41}) {
            SCOPED_TRACE(::testing::Message() << h << " at " << x);
            for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
            bolt(6, x, 60, 1);
            mem_write32(record(6), h);
            mem_write8(record(6) + ObjectRecord::HIT, 0);
            if (h == HANDLER_MISSILE) {
                mem_write16(record(6) + Shot::TOP_SPEED, 1);
            }
            call_handler(6);
            // The erase base is the destination with its low bit cleared: x 41 records the same
            // base as 40.
            const u32 base = PLANE_A + 59 * PLANE_LINE_BYTES + (x & ~1u);
            const u32 list = mem_read32(data(DATA_ERASE_WRITE));
            EXPECT_EQ(erase_end, list + 8);
            EXPECT_EQ(mem_read32(list), base);
            // Each handler records its own fixed erase routine in the second long of the entry.
            EXPECT_EQ(mem_read32(list + 4), h == HANDLER_BOLT ? 0x10951Cu : 0x109A9Cu);
            // Both images' row 7 starts at their left column.
            EXPECT_NE(pixel(PLANE_A, x, 59 + 7), 0);
            EXPECT_EQ(pixel(PLANE_A, x - 1u, 59 + 7), 0);
            EXPECT_EQ(shot_end, data(DATA_SHOT_LIST) + LIST_ENTRIES + ShotEntry::SIZE);
        }
    }
}

TEST_F(Shots, TheNoticeEventsSearchFindsALauncherInRecords1To6Only) {
    // Launchers at records 1, 3 and 6 are found; one at record 7 is outside the search and is left
    // alone.
    for (u32 at : {1u, 3u, 6u, 7u}) {
        SCOPED_TRACE(at);
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            mem_write32(record(n), n == at ? HANDLER_SWAYING_LAUNCHER : TAKEN);
            // Every record's word at offset 22 is set to 0x1111 so any change the search makes
            // shows up.
            mem_write16(record(n) + 22, 0x1111);
        }
        D0 = 0xABCD0040;
        call(0x105636);
        for (u32 n = 1; n < OBJECT_COUNT; n++)
            EXPECT_EQ(r16(n, 22), n == at && at <= 6 ? 0x0040 : 0x1111) << "record " << n;
    }
}

}  // namespace

namespace {

// Runs with the Shots setup: the ship at 100, 100 with no shield.
class PlaneLowWord : public Shots {};

TEST_F(PlaneLowWord, AColumnAddsToThePlanesLowWordOnlyAndATightPlaneIsLoggedOnce) {
    // A plane whose low word leaves less than a line: the column wraps inside
    // its 64 KB page, as the guest's 16-bit add does; noted once.
    const u32 plane = 0x27FF00;
    mem_write32(data(DATA_DRAW_PLANE), plane);
    ::testing::internal::CaptureStderr();
    // The bolt is drawn twice to show that the note about this plane is printed only once.
    for (int i = 0; i < 2; i++) {
        bolt(6, 0x120, 10, 1);
        mem_write8(record(6) + ObjectRecord::HIT, 0);
        call_handler(6);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem_read32(mem_read32(data(DATA_ERASE_WRITE))), 0x270000u + 0x20 + 9 * PLANE_LINE_BYTES);
    const size_t first = log.find("objects: plane 27ff00");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("objects: plane", first + 1), std::string::npos) << "once";
}

}  // namespace
