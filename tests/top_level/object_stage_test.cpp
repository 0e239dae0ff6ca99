// The object system in play on the stage fixture: about 300 play frames of
// scripted pointer input through the real pointer device, the top level's
// play frames and the real engine step, whose in-game frame runs the object
// passes. The ship follows the pointer and fires; its bolts and then its
// missiles hit the target in record 1 (a handler of the bench's), bolts
// fired beside it leave at the top; no shot image is left two frames after
// the last shot; once the shield has run out, the target's threat destroys
// the ship, which explodes in the dying state while its debris flies off the
// field. Memory outside the object system's records, lists and planes and
// the lower pieces' words stays as it was, and no code is interpreted. Then
// the same with chains: the launcher spawns them, the ship splits them and
// destroys their heads and is lost to one (ChainStage, below).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "object_images.h"
#include "runtime/cpu/hooks.h"
#include "host/interpolation/interpolation.h"
#include "tests/top_level/object_stage.h"

namespace {

using namespace engine_test;
using namespace object_stage;

TEST_F(ObjectStage, TheShipFiresAtTheTargetAndIsLostToItsThreat) {
    const u64 before = digest();

    // Under the target (bolts at x + 12 = 167, inside its 150-184), shielded.
    fly(20, 384, 360, false);
    fly(60, 310, 360, true);
    fly(15, 310, 360, false);
    const u16 by_bolts = target_damage();
    EXPECT_GT(by_bolts, 0) << "bolts hit the target";
    EXPECT_EQ(mem_read16(record(1) + TARGET_HIT_FRAMES), by_bolts) << "a bolt deals 1, one hit a frame";
    // Missiles as well; then away from the target's threat (ship x 60)
    // before the shield runs out, while the last missiles fly on.
    mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 1);
    fly(16, 310, 360, true);
    mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 0);
    fly(4, 310, 360, false);
    ASSERT_LT(frames_, 120) << "still shielded";
    fly(30, 120, 360, false);
    const u16 by_missiles = target_damage() - by_bolts;
    EXPECT_GT(by_missiles, 0) << "missiles hit the target";
    EXPECT_EQ(by_missiles % 10, 0) << "a missile deals 10";
    EXPECT_EQ(shots_alive(), 0);

    // Bolts beside it leave at the top; two frames after the last one is
    // gone, no shot image is left.
    ASSERT_GT(frames_, 120) << "the shield is over";
    const u16 damage = target_damage();
    fly(40, 120, 360, true);
    int last_shot = 0;
    for (int f = 0; f < 40 && !last_shot; f++) {
        fly(1, 120, 360, false);
        if (shots_alive() == 0) last_shot = frames_;
    }
    ASSERT_NE(last_shot, 0);
    const std::set<u8> shown = painted();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), shot_colour)) << "the last image is still shown";
    fly(2, 120, 360, false);
    EXPECT_EQ(painted(), std::set<u8>{SHIP_LEVEL}) << "no shot image left, the ship's";
    EXPECT_EQ(target_damage(), damage) << "nothing hit it";
    EXPECT_EQ(mem_read32(record(0)), HANDLER_PLAYER_SHIP);

    // Up into the threat (ship y 120), unshielded: destroyed.
    int lost_at = 0;
    for (int f = 0; f < 40 && !lost_at; f++) {
        frame(310, 240, false);
        if (mem_read32(record(0)) != HANDLER_PLAYER_SHIP) lost_at = frames_;
    }
    ASSERT_NE(lost_at, 0);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_COUNTDOWN), 125u) << "the life-lost countdown";
    EXPECT_EQ(mem_read32(record(0)), HANDLER_DYING);
    EXPECT_EQ(mem_read16(record(0) + ObjectRecord::X), 155u - 5) << "the explosion's cell";
    EXPECT_EQ(mem_read32(record(59)), HANDLER_LOSS_NOTICE);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 8);
    // The life-lost step counts down from the next frame on; the dying
    // state leaves, the ship's last image with it; the debris flies off the
    // field; the notice stays.
    fly(90, 310, 360, false);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_COUNTDOWN), 125u - 90);
    EXPECT_EQ(mem_read32(record(0)), 0u);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 0);
    EXPECT_EQ(painted(), std::set<u8>{NOTICE}) << "only the loss notice is left";
    EXPECT_GE(frames_, 290);

    EXPECT_EQ(missed_entries(), std::set<u32>{}) << "nothing interpreted";
    EXPECT_EQ(digest(), before) << "memory outside the object system changed";
}

// The launcher's enemies against a ship that fires at their column: the
// stream (a patroller, a descender, path, looping, diving, splitting and
// dropping flyers, a notice event and a relay that ends the spawning) comes
// out in its order, every 31 frames while fewer than three enemies live
// (64 frames after the notice event); every destruction is counted as a
// kill and pays its points, plays the explosion's seven images and frees
// its record; the notice shows for 63 frames; when all have gone, nothing
// but the ship is left in either plane; memory outside the object system
// stays as it was and nothing is interpreted. The ship is invincible, so
// that it plays on under fire.
constexpr u32 STAGE_DATA = engine_test::SPRITE_BANK + 0x8000;  // tables and the stream
constexpr u32 LAUNCHER_TABLE = STAGE_DATA + 2;           // one image (a debris view)
constexpr u32 ENEMY_TABLE = STAGE_DATA + 0x102;          // four images (the chain's)
constexpr u32 STREAM = STAGE_DATA + 0x200;
constexpr u16 LIMIT = 3, INTERVAL = 30;
constexpr u16 COLUMN = 186;  // where the ship's bolts fly (ship x 174)
// Paths: straight down the column; up and down in it (looping); and the
// turns and halves the code names, away from it.
constexpr u16 PATH_DOWN = 0x0100, PATH_DOWN_END = PATH_DOWN + 2 * 110;
constexpr u16 PATH_LOOP = 0x0300, PATH_LOOP_END = PATH_LOOP + 2 * 40;
struct Spawn {
    u32 handler;
    u8 w, h;
    std::vector<u16> fields;  // record +10 to +25
};

class EnemyStage : public ObjectStage {
protected:
    void SetUp() override {
        ObjectStage::SetUp();
        auto table = [](u32 at, u32 first, u32 entries) {
            mem_write16(at - 2, entries * SpriteBankEntry::SIZE);
            for (u32 e = 0; e < entries; e++)
                for (u32 k = 0; k < 3; k++)
                    mem_write32(at + 12 * e + 4 * k, IMAGES[first + e][k] - (at + 12 * e));
        };
        table(LAUNCHER_TABLE, 4, 1);
        table(ENEMY_TABLE, 0, 4);
        set_data(DATA_LOADED_FILE_TABLE, LAUNCHER_TABLE);
        set_data(DATA_LOADED_FILE_TABLE + 4, ENEMY_TABLE);
        const u32 notice = engine_test::SPRITE_BANK + NOTICE_POINT;
        mem_write32(notice, IMAGES[2][0] - notice);  // the notice: a chain head
        mem_write32(notice + 4, IMAGES[2][2] - notice);
        // The paths and the patrol table.
        auto steps = [](u16 at, u32 n, s8 dx, s8 dy) {
            for (u32 i = 0; i < n; i++) {
                mem_write8(PATH_TABLE + at + 2 * i, static_cast<u8>(dx));
                mem_write8(PATH_TABLE + at + 2 * i + 1, static_cast<u8>(dy));
            }
        };
        steps(PATH_DOWN, 110, 0, 2);
        steps(PATH_LOOP, 20, 0, 2);
        steps(PATH_LOOP + 40, 20, 0, -2);
        mem_write16(PATH_TABLE + PATH_LOOP_END, PATH_LOOP);
        steps(0x0ADC, 65, 3, -2);
        steps(0x0B5E, 65, -3, -2);
        steps(0x095C, 96, 2, -1);
        steps(0x0A1C, 96, -2, -1);
        const u16 patrol[] = {178, 180, 182, 180, 0xFFFF};
        for (u32 i = 0; i < std::size(patrol); i++) mem_write16(PATROL_TABLE + 2 * i, patrol[i]);
        // The stream: one group, played once.
        const std::vector<Spawn> spawns = {
            {HANDLER_PATROLLER, 16, 12, {0, 0, 20, 45, 100, 50, 0, 0}},
            {HANDLER_DESCENDER, 16, 12, {1, 0, 0, 0x8000, 150, 3, 180, 70}},
            {HANDLER_PATH_FLYER, 16, 12, {PATH_DOWN, PATH_DOWN_END, 0, 0x0404, 80, 0, 0, 0}},
            {HANDLER_LOOPING_FLYER, 16, 12, {PATH_LOOP, PATH_LOOP_END, 0, 0x0303, 120, 0, 0, 0}},
            {HANDLER_DIVING_FLYER, 16, 12, {PATH_DOWN, PATH_DOWN_END, 0, 0x8000, 60, 0, 0, 0}},
            {HANDLER_SPLITTING_FLYER, 16, 12, {PATH_DOWN, PATH_DOWN_END, 0, 0x8000, 70, 0, 0, 0}},
            {HANDLER_DROPPING_FLYER, 16, 12, {PATH_DOWN, PATH_DOWN_END, 0, 0x8000, 90, 0, 0, 0}},
            {HANDLER_NOTICE_EVENT, 0, 0, {}},
            {HANDLER_RELAY_EVENT, 0x7F, 0xFF, {}},  // spawn timer and interval 0x7FFF: no more
        };
        u32 p = STREAM;
        mem_write16(p, 0x1234);
        mem_write16(p + 2, 1);
        p += SpawnStream::HEADER;
        for (const Spawn& s : spawns) {
            for (u32 i = 0; i < SpawnRecord::SIZE; i += 2) mem_write16(p + i, 0);
            mem_write32(p + SpawnRecord::HANDLER, s.handler);
            mem_write8(p + SpawnRecord::BOX_W, s.w);
            mem_write8(p + SpawnRecord::BOX_H, s.h);
            for (u32 i = 0; i < s.fields.size(); i++) mem_write16(p + SpawnRecord::FIELDS + 2 * i, s.fields[i]);
            mem_write16(p + SpawnRecord::BANK, 4);
            stream_.push_back(s.handler);
            p += SpawnRecord::SIZE;
        }
        mem_write16(DATA_A6 + DATA_SCRIPT_WORD_B, 1);
        set_data(DATA_SCRIPT_POINTER, STREAM + SpawnStream::HEADER);
        set_data(DATA_SCRIPT_MARK, STREAM + SpawnStream::HEADER);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, LIMIT);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER, 0);
        // The launcher, still, above the column; its first spawn in 6 frames.
        const u32 r = make_record(1, HANDLER_SWAYING_LAUNCHER, COLUMN - 16, 10);
        mem_write8(r + SwayingLauncher::X_TIMER, 1);
        mem_write8(r + SwayingLauncher::X_PERIOD, 1);
        mem_write8(r + SwayingLauncher::Y_TIMER, 1);
        mem_write8(r + SwayingLauncher::Y_PERIOD, 1);
        mem_write16(r + SwayingLauncher::SPAWN_TIMER, 5);
        mem_write16(r + SwayingLauncher::SPAWN_INTERVAL, INTERVAL);
        mem_write16(r + SwayingLauncher::FRAME_TIMER, 4);
    }
    static u32 score() { return mem_read32(DATA_A6 + DATA_SCORE); }
    static u16 kills() { return static_cast<u16>(mem_read16(DATA_A6 + DATA_STAGE_COUNTER)); }
    static u16 live() { return static_cast<u16>(mem_read16(DATA_A6 + DATA_OBJECT_COUNTER)); }
    std::vector<u32> stream_;
};

TEST_F(EnemyStage, TheLaunchersEnemiesComeInStreamOrderAndPayWhatTheyAreWorth) {
    InvincibleShip invincible;
    const u64 before = digest();
    struct Record {
        u32 handler;
        u16 points, damage;
    };
    auto table = [] {
        std::vector<Record> t(OBJECT_COUNT);
        for (u32 n = 0; n < OBJECT_COUNT; n++)
            t[n] = {mem_read32(record(n)), static_cast<u16>(mem_read16(record(n) + ObjectRecord::DAMAGE)),
                    static_cast<u16>(mem_read16(record(n) + FallingFlyer::DAMAGE))};
        return t;
    };
    std::vector<std::pair<int, u32>> spawned;  // frame, handler
    std::vector<u16> live_at;                  // live objects as each frame began
    std::map<u32, int> dying_since;            // record -> the frame it was destroyed in
    std::set<u32> destroyed, changed;          // handlers of the destroyed; the turns seen
    int destructions = 0, notice_draws = 0;
    u32 expected_score = score();
    const u16 kills_before = kills();
    for (int f = 1; f <= 400; f++) {
        SCOPED_TRACE(f);
        const std::vector<Record> pre = table();
        const u32 position = mem_read32(DATA_A6 + DATA_SCRIPT_POINTER);
        live_at.push_back(live());
        ipol_clear_records();
        frame(2 * (COLUMN - 12), 360, f <= 370 && f % 4 < 2);  // the last bolts leave at the top
        ASSERT_EQ(mem_read16(DATA_A6 + DATA_SCENE), 9);
        const std::vector<Record> post = table();
        // The draws the interpolation recorded in the straight run (the
        // bench runs each frame sliced first: the record holds both).
        const PageRecord* drawn = ipol_page_record(data(DATA_DRAW_PLANE), false);
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->count % 2, 0);
        int explosion_draws = 0;
        for (int i = drawn->count / 2; i < drawn->count; i++) {
            notice_draws += drawn->draws[i].key >> 24 == 0;
            explosion_draws += drawn->draws[i].key >> 24 == 3;
        }
        if (mem_read32(DATA_A6 + DATA_SCRIPT_POINTER) != position) {
            ASSERT_EQ(mem_read32(DATA_A6 + DATA_SCRIPT_POINTER), position + SpawnRecord::SIZE);
            spawned.emplace_back(f, mem_read32(position));
        }
        // Destructions and what they pay: the points the record holds when
        // destroyed (a FallingFlyer 300 more); a split, a DroppingFlyer's
        // first hit and every frame a FallingFlyer is hit pay its points.
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const Record& a = pre[n];
            const Record& b = post[n];
            if (b.handler == HANDLER_DYING && a.handler != HANDLER_DYING && a.handler != 0) {
                destructions++;
                destroyed.insert(a.handler);
                expected_score += b.points + (a.handler == HANDLER_FALLING_FLYER ? 300 : 0);
                dying_since[n] = f;
            }
            if (a.handler != b.handler && a.handler && b.handler) changed.insert(a.handler << 16 | b.handler);
            if ((a.handler == HANDLER_SPLITTING_FLYER && b.handler == HANDLER_PATH_FLYER) ||
                       (a.handler == HANDLER_DROPPING_FLYER && b.handler == HANDLER_FALLING_FLYER) ||
                       (a.handler == HANDLER_FALLING_FLYER && b.handler == HANDLER_FALLING_FLYER &&
                        a.damage != b.damage)) {
                expected_score += a.points;
            }
        }
        EXPECT_EQ(score(), expected_score);
        // Each destroyed record shows the explosion's images 1 to 7 in the
        // seven passes after, one a pass, and is freed in the eighth.
        int exploding = 0;
        for (auto it = dying_since.begin(); it != dying_since.end();) {
            const int age = f - it->second;
            if (age == 8) {
                EXPECT_NE(post[it->first].handler, HANDLER_DYING) << "record " << it->first;
                it = dying_since.erase(it);
                continue;
            }
            if (age >= 1) {
                EXPECT_EQ(post[it->first].handler, HANDLER_DYING) << "record " << it->first;
                exploding++;
            }
            ++it;
        }
        EXPECT_EQ(explosion_draws, exploding);
    }
    // The stream in its order, each spawn when due (31 frames after the
    // last, 65 after the notice event) or, held by the limit, in the first
    // frame after that which began with fewer than three enemies.
    ASSERT_EQ(spawned.size(), stream_.size());
    int due = 6;
    for (size_t i = 0; i < spawned.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spawned[i].second, stream_[i]);
        int at = due;
        while (live_at[at - 1] >= LIMIT) at++;
        EXPECT_EQ(spawned[i].first, at);
        due = spawned[i].first + (stream_[i] == HANDLER_NOTICE_EVENT ? 65 : INTERVAL + 1);
    }
    EXPECT_NE(std::adjacent_find(spawned.begin(), spawned.end(),
                                 [](const auto& a, const auto& b) { return b.first > a.first + INTERVAL + 1; }),
              spawned.end())
        << "the limit held a spawn back at least once";
    EXPECT_EQ(notice_draws, 63);
    EXPECT_EQ(destroyed, (std::set<u32>{HANDLER_PATROLLER, HANDLER_DESCENDER, HANDLER_PATH_FLYER,
                                        HANDLER_LOOPING_FLYER, HANDLER_DIVING_FLYER, HANDLER_FALLING_FLYER}))
        << "the split halves fly off the column";
    EXPECT_TRUE(changed.count(HANDLER_SPLITTING_FLYER << 16 | HANDLER_PATH_FLYER)) << "a split";
    EXPECT_TRUE(changed.count(HANDLER_DROPPING_FLYER << 16 | HANDLER_FALLING_FLYER)) << "a drop";
    EXPECT_EQ(kills() - kills_before, destructions);
    EXPECT_TRUE(dying_since.empty());

    // All gone but the launcher and the ship, and so are their images: what
    // is left in the two planes lies in the launcher's cell or the ship's.
    EXPECT_EQ(live(), 0);
    for (u32 n = 2; n < OBJECT_COUNT; n++) EXPECT_EQ(mem_read32(record(n)), 0u) << "record " << n;
    for (u32 plane : {engine_test::DRAW, DISPLAY}) {
        int stray = 0;
        for (u32 y = 0; y < 272; y++)
            for (u32 x = 0; x < 384; x++) {
                const bool launcher = x >= COLUMN - 16 && x < COLUMN + 24 && y >= 10 && y < 50;
                const bool ship = x >= COLUMN - 40 && x < COLUMN + 24 && y >= 170 && y < 215;
                stray += !launcher && !ship && mem_read8(plane + y * PLANE_LINE_BYTES + x) != 0;
            }
        EXPECT_EQ(stray, 0) << "pixels left by the enemies in plane " << std::hex << plane;
    }
    EXPECT_EQ(missed_entries(), std::set<u32>{}) << "nothing interpreted";
    EXPECT_EQ(digest(), before) << "memory outside the object system changed";
}

// Chains in play: the launcher in record 1 (its image the chain head's)
// spawns chain builders from its spawn stream while fewer than two enemies
// live; the ship fires up into the chains' path, splitting them and
// destroying heads, then, its shield run out, flies into the lowest chain
// part and is lost, throwing its debris. Every frame:
// - the hits the handler pass finds (a spy in the erase list copies the
//   hit bytes between the collision and the handler pass) decide, in table
//   order, what becomes of each chain part and how score, kills and live
//   enemies change: a hit segment turns head, +10 and one enemy more; a hit
//   head hands the lead to a segment behind it, or with none the chain is
//   one enemy less, and explodes, +50 and a kill; a spawn is one more;
// - the erase list filled two frames ago is still the one the erase pass
//   takes, and the list just filled, replayed on a copy of the plane just
//   drawn, leaves nothing of the images drawn through the module's routines
//   (the ship's and the notice's come from the bench's loaded code).
class ChainStage : public ObjectStage {
protected:
    static constexpr u32 LAUNCHER_TABLE = 0x2B4000;  // the test's stage data, in the sprite-bank buffer's room
    static constexpr u32 STREAM = 0x2B5000;
    static constexpr u16 SPAWN_INTERVAL = 90, PLAYS = 50, SEGMENTS = 5, LIMIT = 2;
    static constexpr u16 LAUNCHER_X = 170, LAUNCHER_Y = 90;
    static constexpr u8 SHIP_COLOURS = 100;  // 100-105 the ship's images, 120 the notice's: the bench's loaded code

    std::vector<TranslatedFunction> extra_functions() const override {
        std::vector<TranslatedFunction> functions = ObjectStage::extra_functions();
        functions.push_back(HIT_SPY_FUNCTION);
        return functions;
    }

    void SetUp() override {
        ObjectStage::SetUp();
        const u32 r = make_record(1, HANDLER_SWAYING_LAUNCHER, LAUNCHER_X, LAUNCHER_Y);
        for (u32 f : {SwayingLauncher::X_TIMER, SwayingLauncher::X_PERIOD, SwayingLauncher::Y_TIMER, SwayingLauncher::Y_PERIOD})
            mem_write8(r + f, 255);  // no sway: the limits are 0
        mem_write16(r + SwayingLauncher::SPAWN_TIMER, 5);
        mem_write16(r + SwayingLauncher::SPAWN_INTERVAL, SPAWN_INTERVAL);
        mem_write16(r + SwayingLauncher::FRAME_TIMER, SwayingLauncher::FRAME_HOLD);
        const u32 head_right[] = {0x10EB8E, 0x10EC88, 0x10ED92};
        mem_write16(LAUNCHER_TABLE - 2, SpriteBankEntry::SIZE);
        for (u32 k = 0; k < 3; k++) mem_write32(LAUNCHER_TABLE + 4 * k, head_right[k] - LAUNCHER_TABLE);
        set_data(DATA_LOADED_FILE_TABLE, LAUNCHER_TABLE);
        // The stream: one group of one chain builder, played again and again.
        for (u32 i = 0; i < SpawnStream::HEADER + SpawnRecord::SIZE + SpawnStream::MARKER_SIZE; i += 2)
            mem_write16(STREAM + i, 0);
        mem_write32(STREAM, PLAYS);
        const u32 builder = STREAM + SpawnStream::HEADER;
        mem_write32(builder + SpawnRecord::HANDLER, HANDLER_CHAIN_BUILDER);
        mem_write8(builder + SpawnRecord::BOX_W, 17);
        mem_write8(builder + SpawnRecord::BOX_H, 10);
        mem_write16(builder + SpawnRecord::FIELDS, SEGMENTS - 1);
        mem_write16(builder + SpawnRecord::SIZE, SpawnStream::MARKER);
        mem_write16(builder + SpawnRecord::SIZE + SpawnStream::MARKER_PLAYS, PLAYS);
        set_data(DATA_SCRIPT_POINTER, builder);
        set_data(DATA_SCRIPT_MARK, builder);
        mem_write16(DATA_A6 + DATA_SCRIPT_WORD_B, PLAYS);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, LIMIT);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER, 0);
    }

    struct State {
        u32 handler[OBJECT_COUNT], link[OBJECT_COUNT];
        u32 score;
        u16 kills, live, spawn_timer;
    };
    static State state() {
        State s{};
        for (u32 n = 0; n < OBJECT_COUNT; n++) {
            s.handler[n] = mem_read32(record(n));
            s.link[n] = mem_read32(record(n) + Chain::LINK);
        }
        s.score = data(DATA_SCORE);
        s.kills = mem_read16(DATA_A6 + DATA_STAGE_COUNTER);
        s.live = mem_read16(DATA_A6 + DATA_OBJECT_COUNTER);
        s.spawn_timer = mem_read16(record(1) + SwayingLauncher::SPAWN_TIMER);
        return s;
    }
    static u32 record_of(u32 link) { return (link - OBJECT_A1_BIAS - record(0)) / ObjectRecord::SIZE; }

    // One frame with its checks.
    void chain_frame(s32 x, s32 y, bool firing) {
        const State before = state();
        if (lists_.size() >= 2) {
            const List& due = lists_[lists_.size() - 2];
            ASSERT_EQ(data(DATA_ERASE_LIST_SPARE), due.buffer) << "frame " << frames_;
            ASSERT_TRUE(std::equal(due.bytes.begin(), due.bytes.end(), g_ram + due.buffer))
                << "frame " << frames_ << ": the list of two frames ago changed before its replay";
        }
        arm_hit_spy();

        frame(x, y, firing);
        const State after = state();
        lists_.push_back(current_list());
        EXPECT_EQ(left_after_replay(data(DATA_DRAW_PLANE), lists_.back(), SHIP_COLOURS), 0)
            << "frame " << frames_ << ": an image its erase entry does not remove";

        // What the hits make of the chain parts, record by record in table
        // order, and the counts that follow.
        u32 handler[OBJECT_COUNT];
        std::copy(before.handler, before.handler + OBJECT_COUNT, handler);
        int points = 0, deaths = 0, live = after.spawn_timer == SPAWN_INTERVAL;
        spawns_ += live;
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const u8 hit = mem_read8(HITS_SEEN + n);
            ASSERT_NE(hit, 0xEE) << "frame " << frames_ << ": the spy did not run";
            if (!hit) continue;
            if (handler[n] == HANDLER_CHAIN_BODY) {
                handler[n] = HANDLER_CHAIN_HEAD;
                points += 10;
                live++;
                splits_++;
            } else if (handler[n] == HANDLER_CHAIN_HEAD) {
                const u32 next = before.link[n] ? record_of(before.link[n]) : 0;
                if (next && handler[next] == HANDLER_CHAIN_BODY) {
                    handler[next] = HANDLER_CHAIN_HEAD;
                    handovers_++;
                } else {
                    live--;
                    ends_++;
                }
                handler[n] = HANDLER_DYING;
                points += 50;
                deaths++;
            }
        }
        deaths_ += deaths;
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            if (before.handler[n] == HANDLER_CHAIN_HEAD || before.handler[n] == HANDLER_CHAIN_BODY) {
                EXPECT_EQ(after.handler[n], handler[n]) << "frame " << frames_ << ", record " << n;
            }
        }
        EXPECT_EQ(after.score - before.score, static_cast<u32>(points)) << "frame " << frames_;
        EXPECT_EQ(after.kills - before.kills, deaths) << "frame " << frames_;
        EXPECT_EQ(static_cast<s16>(after.live - before.live), live) << "frame " << frames_;
    }
    // A chain part to shoot at (record 0 when there is none): a head with a
    // segment behind it until one has handed over the lead, then a head
    // alone, else the last segment of a chain.
    u32 target() const {
        u32 alone = 0, last = 0, leading = 0;
        for (u32 n = 2; n < OBJECT_COUNT; n++) {
            const u32 h = mem_read32(record(n)), link = mem_read32(record(n) + Chain::LINK);
            if (h == HANDLER_CHAIN_HEAD && link && !leading) leading = n;
            if (h == HANDLER_CHAIN_HEAD && !link && !alone) alone = n;
            if (h == HANDLER_CHAIN_BODY && !link && !last) last = n;
        }
        if (!handovers_ && leading) return leading;
        return alone ? alone : last;
    }
    // The pointer's x that puts a bolt from a ship at line `ship_y` into the
    // middle of part n where it will be when the bolt gets there (8 lines a
    // frame, from the ship's x + 12).
    static s32 aim(u32 n, s32 ship_y) {
        const s32 x = mem_read16(record(n) + ObjectRecord::X), y = mem_read16(record(n) + ObjectRecord::Y);
        const s32 dx = x - static_cast<s16>(mem_read16(record(n) + Chain::HISTORY_1));
        const s32 frames = std::max(0, (ship_y - y - 10) / 8);
        return std::clamp(2 * (x + 6 + dx * frames - 12), 64, 646);
    }
    // The chain part with the largest y (record 0 when there is none).
    static u32 lowest_part() {
        u32 best = 0;
        for (u32 n = 2; n < OBJECT_COUNT; n++) {
            const u32 h = mem_read32(record(n));
            if (h != HANDLER_CHAIN_HEAD && h != HANDLER_CHAIN_BODY) continue;
            if (!best || mem_read16(record(n) + ObjectRecord::Y) > mem_read16(record(best) + ObjectRecord::Y)) best = n;
        }
        return best;
    }

    std::vector<List> lists_;
    int splits_ = 0, deaths_ = 0, handovers_ = 0, ends_ = 0, spawns_ = 0;
};

TEST_F(ChainStage, ChainsAreSplitAndBeheadedAndTheShipIsLostToThem) {
    const std::vector<Range> also = {
        {DATA_A6 + DATA_SCRIPT_WORD_B, DATA_A6 + DATA_SCRIPT_WORD_B + 2},  // the launcher's stream words
        {DATA_A6 + DATA_SCRIPT_POINTER, DATA_A6 + DATA_SCRIPT_POINTER + 4},
        {DATA_A6 + DATA_SCRIPT_MARK, DATA_A6 + DATA_SCRIPT_MARK + 4},
        {HITS_SEEN, HITS_SEEN + OBJECT_COUNT},
    };
    const u64 before = digest(also);

    // Below the chains, firing at them, while the shield lasts and beyond.
    for (int f = 0; f < 200; f++) {
        const u32 part = target();
        chain_frame(part ? aim(part, 175) : 200, 350, f % 4 < 2);
    }
    EXPECT_GE(spawns_, 2);
    EXPECT_GT(splits_, 0) << "a segment was hit";
    EXPECT_GT(handovers_, 0) << "a head was hit with a segment behind it";
    EXPECT_GT(ends_, 0) << "a head was hit alone";

    // Into the lowest chain part, unshielded: lost.
    int lost_at = 0;
    for (int f = 0; f < 150 && !lost_at; f++) {
        const u32 part = lowest_part();
        const s32 x = part ? std::clamp<s32>(2 * mem_read16(record(part) + ObjectRecord::X), 64, 646) : 200;
        chain_frame(x, 240, false);
        if (mem_read32(record(0)) != HANDLER_PLAYER_SHIP) lost_at = frames_;
    }
    ASSERT_NE(lost_at, 0) << "the ship never met a chain";
    EXPECT_EQ(mem_read32(record(0)), HANDLER_DYING);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 8);
    for (int f = 0; f < 90; f++) chain_frame(200, 350, false);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 0) << "the debris flew off";
    EXPECT_GE(frames_, 290);

    EXPECT_EQ(missed_entries(), std::set<u32>{}) << "nothing interpreted";
    EXPECT_EQ(digest(also), before) << "memory outside the object system changed";
}

}  // namespace
