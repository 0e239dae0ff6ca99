// The action routines (split, two straight shots, the aimed shot) called
// the way the action step and the leader call them, and the EnemyShot's
// frame: its bounds, its ThreatEntry at the old position, its draw (image
// B by parity) and its free when hit; with no free record an action does
// nothing.
#include <set>

#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

// Frames of this table are byte offsets 0 to 48 in steps of 12, as the split tests use them.
constexpr u32 TABLE = 0x2E5002;  // five entries, the length word 60

// Every test starts with TABLE filled and the live-object counter at 10, the baseline that each
// counter check compares against.
class EnemyShots : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        // Gives TABLE five probe entries, so the actor and any split child draw from a known
        // table.
        probe_table(TABLE, 5);
        // Ten live objects: a split raises this to 11, while shots and a failed action leave it at
        // 10.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
    }
    // The actor in record 9 at x, y, showing frame `frame` of TABLE.
    void actor(u16 x, u16 y, u16 frame = 0) {
        // A path flyer in record 9. Its frame timer and bank are the values a split child is
        // expected to copy.
        const u32 r = make_record(9, HANDLER_PATH_FLYER, x, y);
        mem_write16(r + ObjectRecord::FRAME, frame);
        mem_write16(r + ObjectRecord::FRAME_TIMER, 0x0305);
        mem_write32(r + ObjectRecord::BANK, TABLE);
    }
    // Runs the action at `offset` for the actor with parameters d4, d5 and
    // checks that it kept what it must keep.
    void act(u16 offset, u32 d4 = 0, u32 d5 = 0) {
        // A1 holds the actor's biased record address and D0 the action's offset. D4 and D5 are
        // added to the actor's x and y for the spawn, so an actor at 100, 50 with 8, 20 spawns at
        // 108, 70.
        A1 = record(9) + OBJECT_A1_BIAS;
        D0 = offset;
        D4 = d4;
        D5 = d5;
        // Marker values in registers the action must leave alone; they are checked after the call
        // along with A1 and A6. D5 is not among them, since the split leaves its new random number
        // there.
        A2 = 0xA2A2A2A2;
        A3 = 0xA3A3A3A3;
        A4 = 0xA4A4A4A4;
        D6 = 0xD6D6D6D6;
        D7 = 0xD7D7D7D7;
        call(ENEMY_ACTION_BASE + offset);
        EXPECT_EQ(A1, record(9) + OBJECT_A1_BIAS);
        EXPECT_EQ(A2, 0xA2A2A2A2u);
        EXPECT_EQ(A3, 0xA3A3A3A3u);
        EXPECT_EQ(A4, 0xA4A4A4A4u);
        EXPECT_EQ(D6, 0xD6D6D6D6u);
        EXPECT_EQ(D7, 0xD7D7D7D7u);
        EXPECT_EQ(A6, DATA_A6);
    }
    // An EnemyShot in record n at x, y with its step.
    void shot(u32 n, u16 x, u16 y, s16 vx, s16 vy) {
        // make_record is given EnemyShot::BOX as the box, and the step is written as two signed
        // words.
        const u32 r = make_record(n, HANDLER_ENEMY_SHOT, x, y, EnemyShot::BOX);
        mem_write16(r + EnemyShot::VX, static_cast<u16>(vx));
        mem_write16(r + EnemyShot::VY, static_cast<u16>(vy));
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    // Where the next erase entry goes before a handler runs. erase_end one EraseEntry::SIZE past
    // it means exactly one entry was added.
    u32 list_start() { return mem_read32(data(DATA_ERASE_WRITE)); }
};

// Four seeds drive the random state. Each time, the chosen path must match bit 0 of D5 after the
// call, and both paths must appear across the four seeds.
TEST_F(EnemyShots, ASplitMakesACountedPathFlyerOnOneOfTwoPathsByTheRandomBit) {
    std::set<u32> paths;
    for (u32 seed : {0x12345678u, 0x00010002u, 0x7F3E0001u, 0xFFFF0000u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << seed);
        // Freeing record 2 makes it the record the split fills, as the free-slot check below
        // confirms.
        mem_write32(record(2), 0);
        mem_write32(data(DATA_RANDOM_STATE), seed);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        actor(100, 50, 12);
        act(ACTION_SPLIT, 8, 20);
        EXPECT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_PATH_FLYER);
        EXPECT_EQ(r16(2, ObjectRecord::X), 108);
        EXPECT_EQ(r16(2, ObjectRecord::Y), 70);
        // Read as one word, so this checks the box width and height bytes together.
        EXPECT_EQ(r16(2, ObjectRecord::BOX_W), 0x1A09);
        const u32 path = r32(2, PathMover::POSITION);
        EXPECT_EQ(path, D5 & 1 ? 0x095C0A1Cu : 0x0A1C0ADCu) << "bit 0 of the new random number";
        paths.insert(path);
        // The child shows the frame after the actor's: 12 plus 12 gives 24.
        EXPECT_EQ(r16(2, ObjectRecord::FRAME), 24);
        EXPECT_EQ(r16(2, ObjectRecord::FRAME_TIMER), 0x0305);
        EXPECT_EQ(r16(2, ObjectRecord::DAMAGE), 25);
        EXPECT_EQ(r32(2, EnemyAction::WORD), 0u);
        EXPECT_EQ(r16(2, EnemyAction::OFFSET), 0);
        EXPECT_EQ(r32(2, ObjectRecord::BANK), TABLE);
        EXPECT_EQ(r16(2, ObjectRecord::HIT), 0);
        EXPECT_EQ(live(), 11);
        EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
        EXPECT_EQ(r16(9, ObjectRecord::FRAME), 12) << "the actor is unchanged";
    }
    EXPECT_EQ(paths.size(), 2u) << "both paths seen";
}

TEST_F(EnemyShots, ASplitChildOfTheLastImageStartsAtTheFirst) {
    // Frame 36 gives 48, the fifth entry, and frame 48 wraps the child back to 0.
    for (u16 frame : {36, 48}) {
        mem_write32(record(2), 0);
        actor(100, 50, frame);
        act(ACTION_SPLIT);
        EXPECT_EQ(r16(2, ObjectRecord::FRAME), frame == 48 ? 0 : 48) << frame;
    }
}

TEST_F(EnemyShots, StraightShotsFallAtFourOrSix) {
    for (u16 offset : {ACTION_SHOT_4, ACTION_SHOT_6}) {
        SCOPED_TRACE(offset);
        mem_write32(record(2), 0x12345678);  // taken: the shot goes to record 3
        mem_write32(record(3), 0);
        // A nonzero hit word, so the test can see the spawn clear it.
        mem_write16(record(3) + ObjectRecord::HIT, 0x0101);
        actor(100, 50);
        act(offset, 8, 20);
        EXPECT_EQ(r32(3, ObjectRecord::HANDLER), HANDLER_ENEMY_SHOT);
        EXPECT_EQ(r16(3, ObjectRecord::X), 108) << "8 right of the actor's cell";
        EXPECT_EQ(r16(3, ObjectRecord::Y), 70) << "20 below";
        EXPECT_EQ(r16(3, ObjectRecord::BOX_W), EnemyShot::BOX);
        // The step is read as a long word: 4 for ACTION_SHOT_4 and 6 for ACTION_SHOT_6.
        EXPECT_EQ(r32(3, EnemyShot::STEP), offset == ACTION_SHOT_4 ? 4u : 6u);
        EXPECT_EQ(r16(3, ObjectRecord::HIT), 0);
        EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(3));
        EXPECT_EQ(live(), 10) << "shots are not counted";
    }
}

// vx is the player's x minus the actor's x divided by 20, with the remainder dropped. So 100 gives
// 5, 139 gives 6 and -139 gives -6, while a distance of 140 or more fires nothing.
TEST_F(EnemyShots, TheAimedShotTakesAColumnPer20OfDistanceUpTo139) {
    struct Case {
        u16 actor_x, player_x;
        bool fired;
        s16 vx;
    } cases[] = {{100, 200, true, 5}, {100, 0, true, -5}, {100, 100, true, 0}, {100, 239, true, 6},
                 {239, 100, true, -6}, {100, 240, false, 0}, {240, 100, false, 0}, {0, 383, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.actor_x << " -> " << c.player_x);
        mem_write32(record(2), 0);
        // Record 0 holds the player, whose x the aim is taken from.
        mem_write16(record(0) + ObjectRecord::X, c.player_x);
        actor(c.actor_x, 50);
        act(ACTION_AIMED_SHOT, 2, 3);
        ASSERT_EQ(r32(2, ObjectRecord::HANDLER), c.fired ? HANDLER_ENEMY_SHOT : 0u);
        if (!c.fired) continue;
        EXPECT_EQ(static_cast<s16>(r16(2, EnemyShot::VX)), c.vx);
        EXPECT_EQ(r16(2, EnemyShot::VY), 4);
        EXPECT_EQ(r16(2, ObjectRecord::X), c.actor_x + 2);
        EXPECT_EQ(r16(2, ObjectRecord::Y), 53);
    }
}

TEST_F(EnemyShots, WithNoFreeRecordAnActionDoesNothing) {
    // Probes take records 2 onward, and record 9 is then rewritten as the actor, so no action
    // finds a free record.
    for (u32 n = 2; n < OBJECT_COUNT; n++) make_probe(n, 0);
    actor(100, 50);
    mem_write16(record(0) + ObjectRecord::X, 100);
    // Each action must leave memory past the record table untouched, the counter at 10 and the
    // free-slot word at record 2.
    guard_beyond_table();
    for (u16 offset : {ACTION_SPLIT, ACTION_SHOT_4, ACTION_SHOT_6, ACTION_AIMED_SHOT}) {
        SCOPED_TRACE(offset);
        act(offset, 8, 20);
        EXPECT_TRUE(beyond_table_intact());
        EXPECT_EQ(live(), 10);
        EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            if (n != 9) {
                // Every probe record keeps its handler, which shows that no action took it over.
                ASSERT_EQ(r32(n, ObjectRecord::HANDLER), handler_offset(PROBE_HANDLER)) << n;
            }
    }
}

// Cases at each bound. On y, 236 plus 4 is 240 and stays, while 238 plus 4 is 242 and frees. On x,
// 377 stays and 378 frees. A move below 0 on either axis wraps the word and frees the shot.
TEST_F(EnemyShots, AShotFliesWithinTheFieldAndIsFreedBeyondIt) {
    struct Case {
        const char* what;
        u16 x, y;
        s16 vx, vy;
        bool kept;
    } cases[] = {
        {"y 236 + 4 stays", 100, 236, 0, 4, true},
        {"y 238 + 4 frees", 100, 238, 0, 4, false},
        {"y above 0 frees", 100, 3, 0, -4, false},
        {"x 377 stays", 375, 100, 2, 4, true},
        {"x 378 frees", 376, 100, 2, 4, false},
        {"left past x 0 frees", 1, 100, -2, 4, false},
        {"odd x", 101, 100, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears plane A so that painted() sees only this shot's pixels.
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
        shot(4, c.x, c.y, c.vx, c.vy);
        g_fake_ipol.draws.clear();
        call_handler(4);
        EXPECT_EQ(A1, record(5));
        // The EnemyShot draw goes through no hook, so the fake records no draw.
        EXPECT_TRUE(g_fake_ipol.draws.empty()) << "no hook point";
        if (!c.kept) {
            EXPECT_EQ(r32(4, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(erase_end, list_start());
            EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES);
            // A freed shot keeps its old x, so it was freed before it moved.
            EXPECT_EQ(r16(4, ObjectRecord::X), c.x);
            continue;
        }
        const u16 x = static_cast<u16>(c.x + c.vx), y = static_cast<u16>(c.y + c.vy);
        EXPECT_EQ(r16(4, ObjectRecord::X), x);
        EXPECT_EQ(r16(4, ObjectRecord::Y), y);
        // The ThreatEntry holds the position before the move.
        const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
        ASSERT_EQ(threat_end, threat + ThreatEntry::SIZE);
        EXPECT_EQ(mem_read16(threat + ThreatEntry::X), c.x);
        EXPECT_EQ(mem_read16(threat + ThreatEntry::Y), c.y);
        // W read as a word takes in H as well, and together they must equal EnemyShot::BOX.
        EXPECT_EQ(mem_read16(threat + ThreatEntry::W), EnemyShot::BOX);
        EXPECT_EQ(mem_read32(threat + ThreatEntry::OWNER), record(4) + OBJECT_A1_BIAS);
        const u32 destination = PLANE_A + y * PLANE_LINE_BYTES + x;
        ASSERT_EQ(erase_end, list_start() + EraseEntry::SIZE);
        // The erase entry holds the destination rounded down to an even address, followed by the
        // erase routine.
        EXPECT_EQ(mem_read32(list_start()), destination & ~1u);
        EXPECT_EQ(mem_read32(list_start() + 4), 0x109660u);
        // Image B's pixels lie at the new position, and nothing else on the plane is painted.
        for (const ImagePixel& p : IMAGE_B_PIXELS) EXPECT_EQ(pixel(PLANE_A, x + p.x, y + p.y), p.colour);
        EXPECT_EQ(painted(PLANE_A).size(), std::size(IMAGE_B_PIXELS));
    }
}

// A hit byte of 1 frees the shot before it moves or draws, and the score and counter stay as they
// were set.
TEST_F(EnemyShots, AHitShotIsFreedUndrawnWithoutScoreOrCount) {
    shot(4, 100, 100, 0, 4);
    mem_write8(record(4) + ObjectRecord::HIT, 1);
    mem_write32(data(DATA_SCORE), 300);
    call_handler(4);
    EXPECT_EQ(r32(4, ObjectRecord::HANDLER), 0u);
    EXPECT_EQ(A1, record(5));
    EXPECT_EQ(erase_end, list_start());
    EXPECT_EQ(r16(4, ObjectRecord::Y), 100);
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 300u);
    EXPECT_EQ(live(), 10);
}

TEST_F(EnemyShots, AShotSpawnedAfterItsActorRunsInTheSamePass) {
    // Records 2 to 11, except 9, are taken, so the actor's shot goes to record 12, which this
    // frame's pass reaches after record 9.
    make_ship(100, 175);
    actor(100, 50);
    // These action fields have the action step fire ACTION_SHOT_4 during this frame's pass.
    mem_write16(record(9) + EnemyAction::WORD, 0x0010);
    mem_write8(record(9) + EnemyAction::TIMER, 1);
    mem_write8(record(9) + EnemyAction::PERIOD, 50);
    mem_write16(record(9) + EnemyAction::OFFSET, ACTION_SHOT_4);
    for (u32 n = 2; n < 12; n++)
        if (n != 9) make_probe(n, 0);
    // The actor's path position and end lie two bytes apart, over a zero word of PATH_TABLE.
    mem_write16(record(9) + PathMover::POSITION, 0x0400);
    mem_write16(record(9) + PathMover::END, 0x0402);
    mem_write16(PATH_TABLE + 0x0400, 0);
    frame();
    ASSERT_EQ(r32(12, ObjectRecord::HANDLER), HANDLER_ENEMY_SHOT);
    EXPECT_EQ(r16(12, ObjectRecord::Y), 70) << "spawned at 66 and moved in the same pass";
}

}  // namespace
