// The flyers that change their ways once: the DivingFlyer's side and its
// turn (with the side word an action step shares), the SplittingFlyer's
// split (and none when the table is full), and the FallingFlyer's gravity,
// hits, destruction and leaving the field.
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

// probe_table fills five entries at TABLE; every flyer's BANK points here.
constexpr u32 TABLE = 0x2E5002;  // five entries of the probe's image
// Path words hold dx in the high byte and dy in the low byte, so 0x0001 moves one line down.
constexpr u16 PATH = 0x0400;     // the spawner's path: (0, 1) steps
constexpr u16 PLAYER_X = 150, PLAYER_Y = 120;

class Flyers : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        probe_table(TABLE, 5);
        // Eight steps, which is why a flyer's END is PATH + 16.
        for (u32 i = 0; i < 8; i++) mem_write16(PATH_TABLE + PATH + 2 * i, 0x0001);
        // The first step of each path the code names, told apart by dx.
        for (const auto& [position, dx] : std::initializer_list<std::pair<u16, s8>>{
                 {0x0ADC, 1}, {0x0B5E, -1}, {0x095C, 3}, {0x0A1C, -3}}) {
            // Each named path starts with a distinct dx (1, -1, 3, -3) and dy 0, so a flyer's x
            // after one step tells which path it took.
            mem_write8(PATH_TABLE + position, static_cast<u8>(dx));
            mem_write8(PATH_TABLE + position + 1, 0);
        }
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        // Baselines of 10 live objects and 4 kills, so every change is visible.
        mem_write16(data(DATA_STAGE_COUNTER), 4);
        // The ship sits in record 0; the diving tests compare flyers against its x of 150 and y of
        // 120.
        make_ship(PLAYER_X, PLAYER_Y);
    }
    // Record n: handler at x, y on the spawner's path, worth `points`.
    void flyer(u32 n, u32 handler, u16 x, u16 y, u16 points = 70) {
        const u32 r = make_record(n, handler, x, y, 0x0808);
        mem_write16(r + PathMover::POSITION, PATH);
        mem_write16(r + PathMover::END, PATH + 16);
        mem_write16(r + ObjectRecord::DAMAGE, points);
        mem_write8(r + ObjectRecord::FRAME_TIMER, 0x80);
        mem_write32(r + ObjectRecord::BANK, TABLE);
    }
    void falling(u32 n, u16 x, u16 y, s16 speed, u16 timer) {
        flyer(n, HANDLER_FALLING_FLYER, x, y);
        mem_write16(record(n) + FallingFlyer::DAMAGE, 0);
        mem_write16(record(n) + FallingFlyer::SPEED, static_cast<u16>(speed));
        mem_write16(record(n) + FallingFlyer::GRAVITY_TIMER, timer);
        mem_write16(record(n) + ObjectRecord::FRAME, 24);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    u16 kills() { return static_cast<u16>(mem_read16(data(DATA_STAGE_COUNTER))); }
    u32 score() { return mem_read32(data(DATA_SCORE)); }
    // Anything drawn adds an erase entry, moving the erase write pointer away from erase_end.
    bool drawn() { return erase_end != mem_read32(data(DATA_ERASE_WRITE)); }
};

TEST_F(Flyers, ADivingFlyerTakesItsSideOnItsFirstFrame) {
    struct Case {
        const char* what;
        u16 x;
        u16 side, frame;
    } cases[] = {
        {"the player to its right", PLAYER_X - 1, 0x00FF, 0},
        {"level with it", PLAYER_X, 1, 24},
        {"the player to its left", PLAYER_X + 1, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flyer(5, HANDLER_DIVING_FLYER, c.x, 50);
        call_handler(5);
        EXPECT_EQ(r16(5, DivingFlyer::SIDE), c.side);
        EXPECT_EQ(r16(5, ObjectRecord::FRAME), c.frame);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_DIVING_FLYER);
        EXPECT_EQ(r16(5, ObjectRecord::Y), 51) << "a step of its spawner's path";
        EXPECT_TRUE(drawn());
        // Moving the ship 30 to the right and running a second frame must leave the side
        // unchanged.
        mem_write16(record(0) + ObjectRecord::X, c.x + 30u);  // the side stays once chosen
        call_handler(5);
        EXPECT_EQ(r16(5, DivingFlyer::SIDE), c.side);
        // The ship is put back for the next case.
        mem_write16(record(0) + ObjectRecord::X, PLAYER_X);
    }
}

TEST_F(Flyers, ADivingFlyerTurnsOnceLevelWithThePlayer) {
    struct Case {
        const char* what;
        u16 x, y, points;
        u8 hit;
        bool turned;
        u16 frame, new_points, position, end, x_after;
        u32 handler;
    } cases[] = {
        {"a line above: not yet", PLAYER_X, PLAYER_Y + 15, 70, 0, false, 24, 70, PATH + 2, PATH + 16, PLAYER_X,
         HANDLER_DIVING_FLYER},
        {"side 1 on its first frame", PLAYER_X, PLAYER_Y + 16, 70, 0, true, 36, 280, 0x0ADE, 0x0B5E, PLAYER_X + 1,
         HANDLER_PATH_FLYER},
        {"side 0x00FF", PLAYER_X - 10, PLAYER_Y + 40, 70, 0, true, 12, 280, 0x0B60, 0x0BE0, PLAYER_X - 11,
         HANDLER_PATH_FLYER},
        {"points x 4 in 16 bits", PLAYER_X, PLAYER_Y + 16, 16385, 0, true, 36, 4, 0x0ADE, 0x0B5E, PLAYER_X + 1,
         HANDLER_PATH_FLYER},
        {"hit as it turns: destroyed for 4 x its points (the kill's word 2 at +10)", PLAYER_X, PLAYER_Y + 16, 70,
         1, true, 36, 280, 2, 0x0B5E, PLAYER_X - 2, HANDLER_DYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flyer(5, HANDLER_DIVING_FLYER, c.x, c.y, c.points);
        mem_write8(record(5) + ObjectRecord::HIT, c.hit);
        mem_write32(data(DATA_SCORE), 0);
        call_handler(5);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), c.handler);
        EXPECT_EQ(r16(5, ObjectRecord::FRAME), c.frame);
        EXPECT_EQ(r16(5, ObjectRecord::DAMAGE), c.new_points);
        EXPECT_EQ(r16(5, PathMover::POSITION), c.position);
        EXPECT_EQ(r16(5, PathMover::END), c.end);
        EXPECT_EQ(r16(5, ObjectRecord::X), c.x_after);
        // Only the hit case pays, the quadrupled 280.
        EXPECT_EQ(score(), c.hit ? 280u : 0u);
        EXPECT_EQ(A1, record(6));
    }
}

TEST_F(Flyers, AnActionStepChangesTheSideWordTheTurnTests) {
    // An action word of 0x0102 changes the side word to 0xFF01 after the first frame. At the turn
    // only a word of exactly 1 selects 0x0ADC, so 0xFF01 takes the 0x0B5E path with END 0x0BE0.
    for (u16 action : {0, 0x0102}) {
        SCOPED_TRACE(action);
        flyer(5, HANDLER_DIVING_FLYER, PLAYER_X, 50);
        mem_write16(record(5) + EnemyAction::WORD, action);
        call_handler(5);  // side 1 chosen, then the action timer (its low byte) counts
        EXPECT_EQ(r16(5, DivingFlyer::SIDE), action ? 0xFF01 : 1);
        mem_write16(record(5) + ObjectRecord::Y, PLAYER_Y + 16);
        call_handler(5);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
        EXPECT_EQ(r16(5, PathMover::END), action ? 0x0BE0 : 0x0B5E) << "only a side word of 1 takes 0x0ADC";
    }
}

TEST_F(Flyers, ASplittingFlyerSplitsOnceAtItsFirstHit) {
    for (u8 hits : {1, 2}) {
        SCOPED_TRACE(hits);
        // Records 2 to 7 are taken and every later record is free, so the search starting at
        // record 2 must settle on record 8.
        for (u32 n = 2; n < OBJECT_COUNT; n++) mem_write32(record(n), n < 8 ? TAKEN : 0);
        flyer(10, HANDLER_SPLITTING_FLYER, 100, 60, 90);
        mem_write16(record(10) + ObjectRecord::FRAME, 12);
        mem_write8(record(10) + ObjectRecord::FRAME_PERIOD, 4);  // +16..+29 are copied
        // A distinctive value among the copied bytes makes the copy check at offsets 16 to 29
        // meaningful.
        mem_write32(record(10) + EnemyAction::TIMER, 0x11223344);
        mem_write8(record(10) + ObjectRecord::HIT, hits);
        mem_write8(record(10) + ObjectRecord::SHOT_PROOF, 0);
        mem_write32(data(DATA_SCORE), 1000);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        call_handler(10);
        EXPECT_EQ(A1, record(11));
        // The first hit pays the 90 points once (1000 becomes 1090) and the new half counts in (10
        // becomes 11); two hits pay no more than one.
        EXPECT_EQ(score(), 1090u);
        EXPECT_EQ(live(), 11);
        // The first half: on its path's first step (dx 3) from here.
        EXPECT_EQ(r32(10, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
        // The first half takes path 0x095C at once: dx 3 moves x 100 to 103, with POSITION 0x095E
        // and END 0x0A1C. Each half is then worth 50.
        EXPECT_EQ(r16(10, ObjectRecord::X), 103);
        EXPECT_EQ(r16(10, PathMover::POSITION), 0x095E);
        EXPECT_EQ(r16(10, PathMover::END), 0x0A1C);
        EXPECT_EQ(r16(10, ObjectRecord::FRAME), 24);
        EXPECT_EQ(r16(10, ObjectRecord::BOX_W), 0x1A09);
        EXPECT_EQ(r16(10, ObjectRecord::DAMAGE), 50);
        EXPECT_EQ(r8(10, ObjectRecord::HIT), 0) << "a second hit is not carried over";
        EXPECT_TRUE(drawn());
        // The second half, in the first free record, not yet moved.
        EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(8));
        EXPECT_EQ(r32(8, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
        EXPECT_EQ(r16(8, ObjectRecord::X), 100);
        EXPECT_EQ(r16(8, ObjectRecord::Y), 60);
        EXPECT_EQ(r16(8, ObjectRecord::BOX_W), 0x1A09);
        // The second half starts on the 0x0A1C path (dx -3) and has not stepped yet, so it stays
        // at (100, 60).
        EXPECT_EQ(r16(8, PathMover::POSITION), 0x0A1C);
        EXPECT_EQ(r16(8, PathMover::END), 0x0ADC);
        EXPECT_EQ(r16(8, ObjectRecord::FRAME), 24);
        for (u32 at = 16; at < 30; at += 2) EXPECT_EQ(r16(8, at), r16(10, at)) << "+" << at;
        EXPECT_EQ(r16(8, ObjectRecord::HIT), 0);
        EXPECT_EQ(r32(9, ObjectRecord::HANDLER), 0u) << "split once";
    }
}

TEST_F(Flyers, ASplittingFlyerWithNoRecordFreeLosesItsSecondHalf) {
    for (u32 n = 1; n < OBJECT_COUNT; n++) mem_write32(record(n), TAKEN);
    flyer(10, HANDLER_SPLITTING_FLYER, 100, 60, 90);
    mem_write8(record(10) + ObjectRecord::HIT, 1);
    mem_write32(data(DATA_FREE_SLOT), record(2));
    // Guard bytes past the table catch any write made while searching for a free record.
    guard_beyond_table();
    mem_write32(data(DATA_SCORE), 0);
    const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
    call_handler(10);
    EXPECT_EQ(r32(10, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
    EXPECT_EQ(r16(10, ObjectRecord::X), 103);
    EXPECT_EQ(score(), 90u);
    // The score and the first half behave as in a split, but nothing new is counted and the
    // free-slot word keeps record 2.
    EXPECT_EQ(live(), 10) << "no second half counted";
    EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
    EXPECT_EQ(threat_end, threat + ThreatEntry::SIZE);
    // The one threat entry expected is reset to GUARD, so the guard check covers every other byte.
    for (u32 a = threat; a < threat + ThreatEntry::SIZE; a++) mem_write8(a, GUARD);
    EXPECT_TRUE(beyond_table_intact());
}

TEST_F(Flyers, AFallingFlyerFallsFasterEverySecondFrameAndKeepsItsImage) {
    falling(5, 100, 100, 0, 2);
    std::vector<u16> ys;
    for (int f = 0; f < 6; f++) {
        g_fake_ipol.draws.clear();
        call_handler(5);
        ys.push_back(r16(5, ObjectRecord::Y));
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        EXPECT_EQ(g_fake_ipol.draws[0].address, 0x105D70u);
    }
    // y grows by 0, 1, 1, 2, 2, 3: the speed rises by one every second frame and is added to y
    // each frame.
    EXPECT_EQ(ys, (std::vector<u16>{100, 101, 102, 104, 106, 109}));
    EXPECT_EQ(r16(5, ObjectRecord::FRAME), 24);
    EXPECT_EQ(pixel(PLANE_A, 100, 109), 90);
    const u32 t = data(DATA_THREAT_LIST) + LIST_ENTRIES;
    EXPECT_EQ(threat_end, t + ThreatEntry::SIZE);
    // The threat entry packs x in the high word and y in the low word; its owner is the record
    // plus OBJECT_A1_BIAS.
    EXPECT_EQ(mem_read32(t), 100u << 16 | 109u);
    EXPECT_EQ(mem_read32(t + ThreatEntry::OWNER), record(5) + OBJECT_A1_BIAS);
}

TEST_F(Flyers, AFallingFlyerPaysEachFrameItIsHitAndBreaksAtFourDamage) {
    falling(5, 100, 100, 2, 2);
    mem_write32(data(DATA_SCORE), 0);
    // A hit count of 3 adds 3 damage but pays 70 only once for that frame.
    mem_write8(record(5) + ObjectRecord::HIT, 3);
    call_handler(5);
    EXPECT_EQ(r16(5, FallingFlyer::DAMAGE), 3);
    // The hit lifts the speed by 4, from 2 to -2, and the same frame moves y by the new speed: 100
    // becomes 98.
    EXPECT_EQ(static_cast<s16>(r16(5, FallingFlyer::SPEED)), -2) << "lifted by 4";
    EXPECT_EQ(r16(5, ObjectRecord::Y), 98);
    EXPECT_EQ(r8(5, ObjectRecord::HIT), 0);
    EXPECT_EQ(score(), 70u);
    call_handler(5);
    EXPECT_EQ(score(), 70u) << "a frame without hits pays nothing";
    mem_write8(record(5) + ObjectRecord::HIT, 1);
    call_handler(5);
    EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_DYING);
    // A fourth point of damage destroys it: another 70 for the hit, plus 300, one object counted
    // out and one kill counted in.
    EXPECT_EQ(score(), 70u + 70u + 300u);
    EXPECT_EQ(live(), 9);
    EXPECT_EQ(kills(), 5);
    EXPECT_EQ(r16(5, ObjectRecord::X), 98);
    EXPECT_EQ(A1, record(6));
}

TEST_F(Flyers, AFallingFlyerLeavingThePlayAreaIsFreedSilently) {
    struct Case {
        const char* what;
        u16 y;
        s16 speed;
        bool kept;
    } cases[] = {
        {"y 235 is drawn", 234, 1, true},
        {"y 236 frees", 235, 1, false},
        {"y 0 is drawn", 3, -3, true},
        {"above line 0 frees", 2, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        falling(5, 100, c.y, c.speed, 5);
        mem_write32(data(DATA_SCORE), 0);
        call_handler(5);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), c.kept ? HANDLER_FALLING_FLYER : 0u);
        EXPECT_EQ(drawn(), c.kept);
        EXPECT_EQ(live(), c.kept ? 10 : 9);
        // Leaving the field never counts a kill or pays points; it only frees the record and
        // counts it out.
        EXPECT_EQ(kills(), 4);
        EXPECT_EQ(score(), 0u);
        EXPECT_EQ(A1, record(6));
        // The counter is put back for the next case.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
}

}  // namespace
