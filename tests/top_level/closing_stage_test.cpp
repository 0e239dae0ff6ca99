// A whole stage in play: the formation stage's stream with, after the
// oriented flyer, two falling stars, a drifting ball, an object of handler
// 0x1572 (its routine a stand-in at 0x106298, run by the interpreter), a
// patroller, a path flyer, a looping flyer, a chain and a notice event. The
// ship fires single shots, then triple shots after the upgrade, then
// missiles with the pod on; it turns under the first falling star to shoot
// it; a debris burst is thrown (its caller is untranslated: the test calls
// it); late in the run the ship loses its invincibility and is hit once.
// Every field:
// - the formation stage's checks (the lists' room, the erase lists' replay);
// - the hit bytes the collision pass leaves (a spy among the erase
//   routines copies them) are those the previous field's ShotList and
//   ThreatList give for the table as it stood;
// - score, kills and live objects against a tally of the destructions,
//   spawns and departures seen in the table;
// - every draw at a hooked point is in the real interpolation's record of
//   the page with the kind of its record's handler, its destination and
//   the erase entry it appended, and every other erase entry is one of an
//   image drawn without a hook; now and then the in-between picture of the
//   last two fields is built, running the recorded routines (nothing moved,
//   it is the page as drawn).
// At the end: the memory outside the object system unchanged, the only
// missed entries the two stand-ins, and a save slot taken at field 150 and
// loaded plays the following fields over again alike.
#include <algorithm>
#include <cstring>
#include <map>

#include "host/interpolation/interpolation.h"
#include "host/save_slots.h"
#include "object_images.h"
#include "runtime/os9/timer.h"
#include "tests/top_level/formation_stage.h"

namespace {

using namespace engine_test;
using namespace object_stage;

constexpr u32 HARMLESS_ROUTINE = OBJECT_HANDLER_BASE + HANDLER_HARMLESS;
// The path flyer's path: straight down; the looping flyer's: down and up again.
constexpr u16 PATH_DOWN = 0x0100, PATH_DOWN_END = PATH_DOWN + 2 * 110;
constexpr u16 PATH_LOOP = 0x0300, PATH_LOOP_END = PATH_LOOP + 2 * 40;
constexpr u16 CHAIN_SEGMENTS = 4;
constexpr u16 LIMIT = 10;  // live enemies: all spawned before the leader falls (its wreck reads on in the stream)
constexpr u16 STAR_POINTS = 50, LEADER_POINTS = 700, SPLIT_POINTS = 10, HEAD_POINTS = 50;

// What the test does at fields of its own.
constexpr int FIELDS = 400;
constexpr int TRIPLE_AT = 100, BURST_AT = 120, SAVED_AT = 150, MISSILES_AT = 200, UNGUARDED_AT = 330;
constexpr int REPLAYED = 30;  // fields played again from the save slot
constexpr u16 BURST_X = 100, BURST_Y = 50;

// What is drawn without a hook: the directly drawn objects' sets, the
// debris and the ball frames.
constexpr u32 DIRECT_SETS = 0x109424, DIRECT_SETS_END = 0x109AF0;
constexpr u32 DEBRIS_ENTRIES = 10, BALL_ENTRIES = 9;

// The kind of the hooked draw each type makes.
const std::map<u32, u32> DRAW_KIND = {
    {HANDLER_NOTICE, 0},           {HANDLER_LOSS_NOTICE, 0},      {HANDLER_PLAYER_SHIP, 1},
    {HANDLER_SWAYING_LAUNCHER, 2}, {HANDLER_DYING, 3},            {HANDLER_CHAIN_BODY, 4},
    {HANDLER_CHAIN_HEAD, 5},       {HANDLER_PATROLLER, 6},        {HANDLER_PATROLLER_SHOT, 6},
    {HANDLER_PATH_FLYER, 6},       {HANDLER_LOOPING_FLYER, 6},    {HANDLER_ORIENTED_FLYER, 6},
    {HANDLER_BOMB_CARRIER, 6},     {HANDLER_TUMBLING_CARRIER, 6}, {HANDLER_CARRIER_BOMB, 6},
    {HANDLER_FORMATION_FLYER, 7},  {HANDLER_FORMATION_LEADER, 8}, {HANDLER_LEADER_WRECK, 9},
};

u16 u16_at(u32 a) { return static_cast<u16>(mem_read16(a)); }

class ClosingStage : public FormationStage {
protected:
    std::vector<TranslatedFunction> extra_functions() const override {
        std::vector<TranslatedFunction> functions = FormationStage::extra_functions();
        functions.push_back(HIT_SPY_FUNCTION);
        return functions;
    }
    void SetUp() override {
        FormationStage::SetUp();
        // The 0x1572 object's routine, a stand-in: it keeps its record and
        // draws nothing (LEA 28(A1),A1; RTS).
        const u16 harmless[] = {0x43E9, 28, 0x4E75};
        for (u32 i = 0; i < std::size(harmless); i++) mem_write16(HARMLESS_ROUTINE + 2 * i, harmless[i]);
        cpu_guest_code_changed();
        auto steps = [](u16 at, u32 n, s8 dx, s8 dy) {
            for (u32 i = 0; i < n; i++) {
                mem_write8(PATH_TABLE + at + 2 * i, static_cast<u8>(dx));
                mem_write8(PATH_TABLE + at + 2 * i + 1, static_cast<u8>(dy));
            }
        };
        steps(PATH_DOWN, 110, 1, 2);
        steps(PATH_LOOP, 20, -1, 2);
        steps(PATH_LOOP + 40, 20, -1, -2);
        mem_write16(PATH_TABLE + PATH_LOOP_END, PATH_LOOP);
        const u32 notice = engine_test::SPRITE_BANK + NOTICE_POINT;  // the notice's image: a chain head
        mem_write32(notice, IMAGES[2][0] - notice);
        mem_write32(notice + 4, IMAGES[2][2] - notice);
        const u16 patrol[] = {178, 180, 182, 180, 0xFFFF};
        for (u32 i = 0; i < std::size(patrol); i++) mem_write16(PATROL_TABLE + 2 * i, patrol[i]);
        state_reset_slots();
        ipol_clear_records();
    }
    void TearDown() override {
        ipol_clear_records();
        state_reset_slots();
        FormationStage::TearDown();
    }
    void more_spawns(formation_stream::Writer& w) override {
        w.spawn_record(HANDLER_FALLING_STAR, 7, 8, {2u << 16, 0, 0, 0}, 0);
        w.spawn_record(HANDLER_FALLING_STAR, 7, 8, {3u << 16, 0, 0, 0}, 0);
        w.spawn_record(HANDLER_DRIFTING_BALL, 15, 15, {0, 0, 0, 2}, 0);
        w.spawn_record(HANDLER_HARMLESS, 16, 16, {0, 0, 0, 0}, 0);
        // Fields from +10 on: the patroller's patrol pointer, fire countdown
        // and period, points and line; a path mover's position and end,
        // frame, frame timer and period, points.
        w.spawn_record(HANDLER_PATROLLER, 16, 12, {0, 20u << 16 | 45, 100u << 16 | 50, 0}, 8);
        w.spawn_record(HANDLER_PATH_FLYER, 16, 12, {u32{PATH_DOWN} << 16 | PATH_DOWN_END, 0x0404, 80u << 16, 0}, 8);
        w.spawn_record(HANDLER_LOOPING_FLYER, 16, 12, {u32{PATH_LOOP} << 16 | PATH_LOOP_END, 0x0303, 120u << 16, 0}, 8);
        w.spawn_record(HANDLER_CHAIN_BUILDER, 17, 10, {u32{CHAIN_SEGMENTS - 1} << 16, 0, 0, 0}, 0);
        w.spawn_record(HANDLER_NOTICE_EVENT, 0, 0, {0, 0, 0, 0}, 0);
    }

    // The stage's steering before field f and the ship's column, alike in
    // the run and in its replay from the save slot.
    u16 prepare(int f) {
        if (f == 3) mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, LIMIT);  // the formation laid out: the rest may come
        if (f == TRIPLE_AT) call(0x106484, 0, 0, {}, REGS_D0_D1);
        if (f == BURST_AT) {
            call(0x1063BE, BURST_X, BURST_Y, {}, reglist("d0-d1/d7"));
            EXPECT_EQ(D0 & 0xFFFF, BURST_X + 8 - 8 + 8 + 3u) << "advanced by all four steps";
            EXPECT_EQ(D1 & 0xFFFF, BURST_Y - 4 + 12 + 0 + 5u);
            EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
            std::set<std::pair<u16, u16>> pieces;
            for (u32 n = 2; n < OBJECT_COUNT; n++)
                if (handler(n) == HANDLER_DEBRIS)
                    pieces.insert({u16_at(record(n) + ObjectRecord::X), u16_at(record(n) + ObjectRecord::Y)});
            EXPECT_EQ(pieces, (std::set<std::pair<u16, u16>>{{100, 50}, {108, 46}, {100, 58}, {108, 58}}))
                << "each piece at the table's step from the one before";
        }
        if (f == MISSILES_AT) {
            mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 1);  // missile mode, and its pod
            call(0x1064B0, 0, 0, {}, reglist("d0-d1/a5"));  // the pod's record in A5
        }
        // Unguarded, into the way of the enemies' shots and bombs; under the
        // first falling star while it is above the ship (a bolt leaves at
        // the ship's x + 12); else in the leader's column.
        for (u32 n = 2; n < OBJECT_COUNT && f >= UNGUARDED_AT; n++)
            if (handler(n) == HANDLER_PATROLLER_SHOT || handler(n) == HANDLER_ENEMY_SHOT || handler(n) == HANDLER_CARRIER_BOMB)
                return static_cast<u16>(std::clamp(u16_at(record(n) + ObjectRecord::X) - 10, 32, 323));
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            if (handler(n) == HANDLER_FALLING_STAR && u16_at(record(n) + ObjectRecord::Y) < SHIP_Y - 40)
                return static_cast<u16>(u16_at(record(n) + ObjectRecord::X) + 3 - 12);
        return SHIP_X;
    }
    // Button 1 two fields down, two up; not while the formation is laid out
    // (no bolt in its records) nor once unguarded (the shots and bombs to
    // meet would be shot down).
    static bool firing(int f) { return f > 4 && f < UNGUARDED_AT && f % 4 < 2; }
    void steer_after() {
        if (data(DATA_SCRIPT_POINTER) == list_) mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 0);
    }

    // The hit bytes the collision pass is to leave for the lists and table
    // as they stand (the previous handler pass's).
    static std::vector<u8> expected_hits() {
        std::vector<u8> hit(OBJECT_COUNT);
        for (u32 n = 0; n < OBJECT_COUNT; n++) hit[n] = mem_read8(record(n) + ObjectRecord::HIT);
        auto owner = [](u32 entry_owner) { return (entry_owner - OBJECT_A1_BIAS - record(0)) / ObjectRecord::SIZE; };
        auto within = [](u16 d, u16 e) { return d <= e; };  // 0 <= d <= e on the 16-bit difference
        const u32 shots = DATA_A6 + DATA_SHOT_LIST, threats = DATA_A6 + DATA_THREAT_LIST;
        for (u32 n = 1; n <= 58 && u16_at(shots) != 0; n++) {
            const u32 r = record(n);
            u16 w = mem_read8(r + ObjectRecord::BOX_W), h = mem_read8(r + ObjectRecord::BOX_H);
            if (n == 1 && mem_read32(r) == HANDLER_SWAYING_LAUNCHER) {
                w = 34, h = 37;
            } else if (mem_read32(r) == 0 || mem_read8(r + ObjectRecord::SHOT_PROOF)) {
                continue;
            }
            for (u32 i = 0; i < u16_at(shots); i++) {
                const u32 e = shots + 2 + i * ShotEntry::SIZE;
                if (!within(u16_at(e + ShotEntry::X) - u16_at(r + ObjectRecord::X), w) ||
                    !within(u16_at(e + ShotEntry::Y) - u16_at(r + ObjectRecord::Y), h))
                    continue;
                const u32 o = owner(mem_read32(e + ShotEntry::OWNER));
                hit[o] = 1;
                hit[n] = static_cast<u8>(hit[n] + mem_read8(record(o) + ObjectRecord::DAMAGE + 1));
                break;
            }
        }
        if (hit[0] != 0) return hit;
        const u16 px = u16_at(record(0) + ObjectRecord::X), py = u16_at(record(0) + ObjectRecord::Y);
        for (u32 i = 0; i < u16_at(threats); i++) {
            const u32 e = threats + 2 + i * ThreatEntry::SIZE;
            const u16 ex = u16_at(e + ThreatEntry::X), ey = u16_at(e + ThreatEntry::Y);
            const u16 ew = mem_read8(e + ThreatEntry::W), eh = mem_read8(e + ThreatEntry::H);
            if (!within(py - ey, eh) && !within(ey - py, 29)) continue;
            if (!within(px - ex, ew) && !within(ex - px, 29)) continue;
            if (static_cast<s16>(eh + ey - py) <= 11 && !within(px + 7 - ex, ew) && !within(ex - px, 22)) continue;
            const u32 o = owner(mem_read32(e + ThreatEntry::OWNER));
            if (mem_read32(record(o)) == HANDLER_HARMLESS) {
                hit[o] = 1;
                continue;
            }
            hit[o]++;
            hit[0] = 1;
            break;
        }
        return hit;
    }
    void before_field() override {
        arm_hit_spy();
        hits_ = expected_hits();
        ipol_clear_records();
    }

    // The interpolation's record of the page just drawn (the straight run's
    // half: the bench runs each field sliced first, the record holds both)
    // against the erase list just filled and the table.
    void check_recorded_draws(const std::vector<u32>& pre) {
        const u32 page = data(DATA_DRAW_PLANE);
        const PageRecord* r = ipol_page_record(page, false);
        if (!r) return;  // nothing drawn at a hooked point
        ASSERT_EQ(r->count % 2, 0);
        const int half = r->count / 2;
        const List& list = lists_.back();
        u32 next = 0;  // the erase entries in order
        std::set<u32> hooked;  // those of the hooked draws
        straight_.assign(r->draws + half, r->draws + r->count);
        for (const DrawEntry& d : straight_) {
            const u32 a1 = d.key & 0xFFFFFF, kind = d.key >> 24;
            ASSERT_EQ((a1 - record(1)) % ObjectRecord::SIZE, 0u);
            const u32 n = (a1 - record(1)) / ObjectRecord::SIZE;
            ASSERT_LT(n, OBJECT_COUNT);
            // The kind of the handler the record held after the field or,
            // where a later record changed its type, before.
            auto kind_of = [](u32 h) { return DRAW_KIND.count(h) ? DRAW_KIND.at(h) : ~0u; };
            EXPECT_TRUE(kind == kind_of(handler(n)) || kind == kind_of(pre[n]))
                << "record " << n << " of handler " << std::hex << pre[n] << " then " << handler(n) << ": kind " << kind;
            EXPECT_EQ(d.erase_offset, (d.y * 384 + d.x) & ~1u) << "record " << n;
            for (; next < mem_read16(list.buffer); next++) {
                const u32 e = list.buffer + 2 + next * EraseEntry::SIZE;
                if (mem_read32(e + EraseEntry::DESTINATION) == page + d.erase_offset &&
                    mem_read32(e + EraseEntry::ROUTINE) == d.erase)
                    break;
            }
            ASSERT_LT(next, mem_read16(list.buffer)) << "record " << n << ": its erase entry is not in the list";
            hooked.insert(next++);
            kinds_.insert(kind);
        }
        // The other entries are those of the images drawn without a hook
        // (so no hooked draw went unrecorded); their footprints.
        std::memset(g_ram + SCRATCH, 0xFF, IPOL_PAGE_BYTES);
        for (u32 i = 0; i < mem_read16(list.buffer); i++) {
            const u32 e = list.buffer + 2 + i * EraseEntry::SIZE, routine = mem_read32(e + EraseEntry::ROUTINE);
            if (hooked.count(i)) continue;
            EXPECT_TRUE(drawn_without_hook(routine)) << "an erase entry (" << std::hex << routine << ") of an unrecorded draw";
            erase_on_copy(routine, SCRATCH + mem_read32(e + EraseEntry::DESTINATION) - page);
        }
    }
    // An erase routine of the directly drawn objects' sets, of the debris or
    // of the ball frames (banks whose offsets count from their first byte).
    static bool drawn_without_hook(u32 routine) {
        auto in_bank = [routine](u32 bank, u32 entries) {
            for (u32 k = 0; k < entries; k++)
                if (bank + mem_read32(bank + k * SpriteBankEntry::SIZE + SpriteBankEntry::ERASE) == routine) return true;
            return false;
        };
        return (routine >= DIRECT_SETS && routine < DIRECT_SETS_END) || in_bank(DEBRIS_BANK, DEBRIS_ENTRIES) ||
               in_bank(BALL_BANK, BALL_ENTRIES);
    }
    // The in-between picture half way from the previous field's draws to
    // this one's, built on a copy of the page.
    void check_in_between() {
        const u32 page = data(DATA_DRAW_PLANE);
        auto as_record = [](u32 base, const std::vector<DrawEntry>& draws) {
            PageRecord r{};
            r.base = base;
            r.count = static_cast<s32>(draws.size());
            std::copy(draws.begin(), draws.end(), r.draws);
            return r;
        };
        g_ipol.previous = g_ipol.shown = as_record(page, straight_);
        ASSERT_TRUE(ipol_render_sprites(page, 0.5)) << "a routine did not return";
        // Each sprite erased and drawn again in its place: the page as drawn
        // but where an image drawn without a hook lay (the in-between
        // picture draws the sprites over it).
        int differing = 0;
        for (u32 i = 0; i < IPOL_PAGE_BYTES; i++)
            differing += mem_read8(IPOL_COPY + i) != mem_read8(page + i) && mem_read8(SCRATCH + i) != 0;
        EXPECT_EQ(differing, 0) << "nothing moved: the page as drawn";
        g_ipol.previous = as_record(data(DATA_DISPLAY_PLANE), previous_straight_);
        ASSERT_TRUE(ipol_render_sprites(page, 0.5)) << "a routine did not return";
        differing = 0;  // the moving sprites elsewhere
        for (u32 i = 0; i < IPOL_PAGE_BYTES; i++) differing += mem_read8(IPOL_COPY + i) != mem_read8(page + i);
        EXPECT_GT(differing, 0) << "half way: the moving sprites elsewhere";
        in_between_++;
    }

    // A digest of everything the machine holds from the module on.
    static u64 whole_digest() {
        u64 h = 14695981039346656037ull;
        for (u32 a = MODULE_CODE; a < MACHINE_HIGH; a++) h = (h ^ g_ram[a]) * 1099511628211ull;
        return h;
    }

    std::vector<u8> hits_;
    std::set<u32> kinds_;
    std::vector<DrawEntry> straight_, previous_straight_;
    int in_between_ = 0;
};

TEST_F(ClosingStage, AWholeStageWithEveryKindOfEnemyShotAtAndTheShipHitOnce) {
    InvincibleShip invincible;  // until UNGUARDED_AT
    // Besides the object system's: the marker objects' count, the limit the
    // test sets, and what the upgrades change (the weapon and ship frame
    // the next life takes, the pointer bounds, missile mode); the spy's
    // copies; the life-lost step's fade and sound words.
    auto words = [](s32 from, u32 size) { return Range{DATA_A6 + from, DATA_A6 + from + size}; };
    const std::vector<Range> also = {{MARKER_COUNT, MARKER_COUNT + 2},   words(DATA_OBJECT_COUNTER_LIMIT, 2),
                                     words(DATA_PLAYER_CARRY_12, 4),     words(DATA_PLAYER_CARRY_10, 2),
                                     words(DATA_PLAY_POINTER_BOUNDS, 8), words(DATA_PLAYER_EXTRA, 2),
                                     {HITS_SEEN, HITS_SEEN + OBJECT_COUNT}};
    const u64 before = digest(also);
    int expected_live = 0, expected_kills = 0, stars_shot = 0, lost_at = 0, missiles = 0, pods = 0;
    u32 expected_score = data(DATA_SCORE);
    std::map<u32, int> destroyed;  // handler -> destructions seen
    std::set<u16> bolt_columns[2];  // the x of the bolts seen, single and triple
    std::vector<u64> after_save;    // the digests of the fields after the save
    for (int f = 1; f <= FIELDS; f++) {
        SCOPED_TRACE(f);
        if (f == SAVED_AT + 1) {
            // The timer as the kernel's own service keeps it (the bench's
            // stand-in keeps none): a slot holding other periods is refused.
            g_kernel.field_period = FIELD_COUNTS;
            g_kernel.sector_period = SECTOR_COUNTS;
            g_kernel.next_field_time = g_kernel.next_sector_time = g_cpu.time + FIELD_COUNTS;
            g_cpu.deadline = g_cpu.time;
            state_save_slot();
        }
        const u16 ship_x = prepare(f);
        if (f == UNGUARDED_AT) {
            cpu_invincibility_toggle();
            ship_may_fall_ = true;
        }
        std::vector<u32> pre(OBJECT_COUNT), links(OBJECT_COUNT);
        std::vector<u16> points(OBJECT_COUNT);
        for (u32 n = 0; n < OBJECT_COUNT; n++) {
            pre[n] = handler(n);
            links[n] = mem_read32(record(n) + Chain::LINK);
            points[n] = u16_at(record(n) + ObjectRecord::DAMAGE);
        }
        const u32 position = data(DATA_SCRIPT_POINTER);
        checked_frame(firing(f), ship_x);
        if (HasFatalFailure()) break;
        steer_after();
        for (u32 n = 0; n < OBJECT_COUNT; n++) ASSERT_EQ(mem_read8(HITS_SEEN + n), hits_[n]) << "record " << n;
        if (f > SAVED_AT && f <= SAVED_AT + REPLAYED) after_save.push_back(whole_digest());
        check_recorded_draws(pre);
        if (HasFatalFailure()) break;
        if (f % 25 == 0 && !previous_straight_.empty()) check_in_between();
        previous_straight_ = straight_;

        // The tally.
        // A spawn: one more; a chain is counted by its heads (below).
        if (position < list_ && data(DATA_SCRIPT_POINTER) != position && mem_read32(position) != HANDLER_CHAIN_BUILDER)
            expected_live++;
        // Chains: every head is one live enemy; every part destroyed (a head,
        // or a segment handed the lead and hit in the same pass) pays 50 and
        // is a kill; a head appears by a split (+10), by a hand-over to the
        // segment behind a destroyed head, or from a builder.
        int heads = 0, chain_deaths = 0, handovers = 0;
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            heads += (handler(n) == HANDLER_CHAIN_HEAD) - (pre[n] == HANDLER_CHAIN_HEAD);
            if ((pre[n] == HANDLER_CHAIN_HEAD || pre[n] == HANDLER_CHAIN_BODY) && handler(n) == HANDLER_DYING) {
                chain_deaths++;
                const u32 next = (links[n] - OBJECT_A1_BIAS - record(0)) / ObjectRecord::SIZE;
                handovers += links[n] && next < OBJECT_COUNT && pre[next] == HANDLER_CHAIN_BODY;
            }
        }
        const bool built = position < list_ && data(DATA_SCRIPT_POINTER) != position &&
                           mem_read32(position) == HANDLER_CHAIN_BUILDER;
        expected_live += heads;
        expected_kills += chain_deaths;
        expected_score += HEAD_POINTS * chain_deaths + SPLIT_POINTS * (heads - built + chain_deaths - handovers);
        if (!lost_at && handler(0) != HANDLER_PLAYER_SHIP) {
            // Hit: the ship explodes, throws its debris, the loss notice
            // shows and the life-lost countdown starts.
            lost_at = f;
            EXPECT_EQ(handler(0), HANDLER_DYING);
            EXPECT_EQ(handler(NOTICE_RECORD), HANDLER_LOSS_NOTICE);
            EXPECT_EQ(records_of(HANDLER_DEBRIS), 8);
            EXPECT_EQ(word(DATA_COUNTDOWN), 125);
        }
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const u32 was = pre[n], now = handler(n);
            if (was == now) continue;
            if (now == HANDLER_DYING && was != 0) {
                destroyed[was]++;
                switch (was) {
                case HANDLER_FALLING_STAR:  // not counted as a kill
                    expected_live--, stars_shot++;
                    expected_score += STAR_POINTS;
                    break;
                case HANDLER_CHAIN_HEAD: case HANDLER_CHAIN_BODY:  // above
                    break;
                case HANDLER_PATROLLER: case HANDLER_PATH_FLYER: case HANDLER_LOOPING_FLYER:
                    expected_live--, expected_kills++;
                    expected_score += points[n];
                    break;
                default:
                    ADD_FAILURE() << "record " << n << " of handler " << std::hex << was << " destroyed";
                }
            } else if (now == 0 && (was == HANDLER_FALLING_STAR || was == HANDLER_BOMB_CARRIER ||
                                    was == HANDLER_TUMBLING_CARRIER || was == HANDLER_ORIENTED_FLYER ||
                                    was == HANDLER_PATROLLER || was == HANDLER_PATH_FLYER ||
                                    was == HANDLER_LOOPING_FLYER)) {
                expected_live--;
            } else if (was == HANDLER_NOTICE && now == 0) {
                expected_live--;  // the notice takes back the launcher's +1 for its event
            } else if (was == HANDLER_FORMATION_LEADER && now == HANDLER_LEADER_WRECK) {
                destroyed[was]++;
                expected_score += LEADER_POINTS;
            }
        }
        for (u32 n = 1; n < OBJECT_COUNT; n++) {
            const bool fired = handler(n) == HANDLER_BOLT && pre[n] != HANDLER_BOLT;  // its column from the ship's
            if (fired && f < TRIPLE_AT) bolt_columns[0].insert(u16_at(record(n) + ObjectRecord::X) - ship_x);
            if (fired && f > TRIPLE_AT && f < MISSILES_AT) bolt_columns[1].insert(u16_at(record(n) + ObjectRecord::X) - ship_x);
            missiles += handler(n) == HANDLER_MISSILE && pre[n] != HANDLER_MISSILE;
        }
        if (f > MISSILES_AT && !lost_at) pods += records_of(HANDLER_MISSILE_POD);
        EXPECT_EQ(word(DATA_OBJECT_COUNTER), expected_live);
        EXPECT_EQ(word(DATA_STAGE_COUNTER), expected_kills);
        EXPECT_EQ(data(DATA_SCORE), expected_score);
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(destroyed[HANDLER_FORMATION_LEADER], 1) << "the leader shot down";
    EXPECT_GE(stars_shot, 1) << "a star shot";
    EXPECT_EQ(bolt_columns[0].size(), 1u) << "single shots: one column";
    EXPECT_EQ(bolt_columns[1].size(), 3u) << "triple shots: three columns";
    EXPECT_GT(missiles, 0) << "missiles fired";
    EXPECT_GT(pods, 0) << "the pod on";
    EXPECT_GT(lost_at, UNGUARDED_AT) << "the ship hit once it was no longer invincible";
    EXPECT_EQ(word(DATA_COUNTDOWN), 125 - (FIELDS - lost_at)) << "counted down from the next field on";
    EXPECT_EQ(handler(0), 0u) << "its explosion over";
    EXPECT_EQ(handler(NOTICE_RECORD), HANDLER_LOSS_NOTICE);
    EXPECT_EQ(kinds_, (std::set<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "every kind of hooked draw";
    EXPECT_GT(in_between_, 0);
    EXPECT_EQ(missed_entries(), (std::set<u32>{MARKER_ROUTINE, HARMLESS_ROUTINE}));
    EXPECT_EQ(digest(also), before) << "memory outside the object system changed";

    // The save slot: loaded, the fields after it come again alike (the
    // ship invincible as it was then).
    if (!cpu_invincibility_enabled()) cpu_invincibility_toggle();
    char message[SLOT_MESSAGE_BYTES];
    state_load_current_slot(message);
    ASSERT_STREQ(message, "SLOT 1 LOADED");
    for (int f = SAVED_AT + 1; f <= SAVED_AT + REPLAYED; f++) {
        SCOPED_TRACE(f);
        const u16 ship_x = prepare(f);
        before_field();
        frame(2 * ship_x, 2 * SHIP_Y, firing(f));
        steer_after();
        ASSERT_EQ(whole_digest(), after_save[f - SAVED_AT - 1]);
    }
    missed_entries();
}

}  // namespace
