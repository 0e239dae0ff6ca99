// The Patroller, its shot and the Descender: the destroy at 10 hits, the
// approach to its line and column 192, the armed patrol through the
// module's table, the aimed shot and the record it takes (none when the
// table is full), the shot's bounds, and the descender's sinking, drift and
// damage limit.
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 BANK = 0x2E5002;  // the patroller's entry, then its three shot images
constexpr u16 TABLE_WORDS[] = {150, 220, 0x8000};  // the patrol table: two columns and its end

class Patrollers : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        // Four probe entries: the patroller's at BANK, then three shot images at BANK + 12, + 24
        // and + 36.
        probe_table(BANK, 4);
        for (u32 i = 0; i < std::size(TABLE_WORDS); i++) mem_write16(PATROL_TABLE + 2 * i, TABLE_WORDS[i]);
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        mem_write16(data(DATA_STAGE_COUNTER), 4);
        // The ship sits at 192, 175 in record 0; the aim test rewrites its x.
        make_ship(192, 175);
    }
    // A record with handler 0, that is, a free one.
    void clear(u32 n) { make_record(n, 0, 0, 0); }
    // A patroller in record n at x, y whose line is `line`, firing every 30
    // frames (first in `countdown` frames), worth 500.
    void patroller(u32 n, u16 x, u16 y, u16 line, u16 countdown = 20) {
        // Box 0x1008: width 0x10, height 8.
        const u32 r = make_record(n, HANDLER_PATROLLER, x, y, 0x1008);
        mem_write16(r + Patroller::FIRE_COUNTDOWN, countdown);
        mem_write16(r + Patroller::FIRE_PERIOD, 30);
        mem_write16(r + ObjectRecord::DAMAGE, 500);
        mem_write16(r + Patroller::LINE, line);
        mem_write32(r + ObjectRecord::BANK, BANK);
    }
    void shot(u32 n, u16 x, u16 y, s16 vx) {
        const u32 r = make_record(n, HANDLER_PATROLLER_SHOT, x, y, 0x0707);
        // BANK + 24 is the straight-down image, the one the aim picks for a target that is not far
        // to either side.
        mem_write32(r + PatrollerShot::IMAGE, BANK + 24);
        mem_write16(r + PatrollerShot::VX, static_cast<u16>(vx));
    }
    void descender(u32 n, u16 x, u16 y, s16 speed, u16 column, u16 line, s8 limit) {
        const u32 r = make_record(n, HANDLER_DESCENDER, x, y, 0x0C0C);
        mem_write16(r + Descender::SPEED, static_cast<u16>(speed));
        mem_write8(r + ObjectRecord::FRAME_TIMER, 0x80);
        mem_write16(r + ObjectRecord::DAMAGE, 300);
        // LIMIT is a signed byte, compared with HIT in the last test.
        mem_write8(r + Descender::LIMIT, static_cast<u8>(limit));
        mem_write16(r + Descender::COLUMN, column);
        mem_write16(r + Descender::LINE, line);
        mem_write32(r + ObjectRecord::BANK, BANK);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    bool drawn() { return erase_end != mem_read32(data(DATA_ERASE_WRITE)); }
    // The ThreatEntry the handler appended: x, y, the box, the owner.
    void expect_threat(u32 n) {
        const u32 t = data(DATA_THREAT_LIST) + LIST_ENTRIES;
        // threat_end one ThreatEntry past the list's start means this call appended exactly one.
        EXPECT_EQ(threat_end, t + ThreatEntry::SIZE);
        EXPECT_EQ(mem_read32(t), r32(n, ObjectRecord::X));
        EXPECT_EQ(mem_read16(t + ThreatEntry::W), r16(n, ObjectRecord::BOX_W));
        EXPECT_EQ(mem_read32(t + ThreatEntry::OWNER), record(n) + OBJECT_A1_BIAS);
    }
};

TEST_F(Patrollers, TenHitsDestroyAPatrollerInTheFrameTheyArrive) {
    for (u8 hits : {9, 10, 0x7F}) {
        SCOPED_TRACE(hits);
        patroller(5, 100, 50, 50);
        mem_write8(record(5) + ObjectRecord::HIT, hits);
        mem_write32(data(DATA_SCORE), 1000);
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        const bool destroyed = hits >= 10;
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), destroyed ? HANDLER_DYING : HANDLER_PATROLLER);
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), destroyed ? 1500u : 1000u);
        EXPECT_EQ(live(), destroyed ? 9 : 10);
        EXPECT_EQ(mem_read16(data(DATA_STAGE_COUNTER)), destroyed ? 5 : 4);
        EXPECT_EQ(r16(5, ObjectRecord::X), destroyed ? 98 : 101);
        EXPECT_EQ(r16(5, ObjectRecord::Y), destroyed ? 47 : 50);
        EXPECT_EQ(drawn(), !destroyed);
        if (!destroyed) {
            expect_threat(5);
            EXPECT_EQ(pixel(PLANE_A, 101, 50), 90);
        }
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        mem_write16(data(DATA_STAGE_COUNTER), 4);
    }
}

TEST_F(Patrollers, ItApproachesItsLineAndColumn192ThenPatrolsTheTable) {
    struct Case {
        const char* what;
        u16 x, y, line;
        std::vector<std::pair<u16, u16>> path;  // x, y after each frame
        u32 patrol;                             // the pointer after them
    } cases[] = {
        {"down and right, then x alone", 189, 48, 50, {{190, 49}, {191, 50}, {192, 50}}, 0},
        {"up and left", 195, 53, 52, {{194, 52}, {193, 52}}, 0},
        {"on both: armed, x from the table a frame later", 192, 60, 60, {{192, 60}, {150, 60}, {220, 60}},
         PATROL_TABLE + 4},
        {"y on its line, x at 192 only after the step: armed the frame after", 193, 60, 60,
         {{192, 60}, {192, 60}, {150, 60}}, PATROL_TABLE + 2},
        {"the end word is never a column", 192, 60, 60, {{192, 60}, {150, 60}, {220, 60}, {150, 60}, {220, 60}},
         PATROL_TABLE + 4},
    };
    // Each frame x and y move 1 toward column 192 and the line. The call that finds both already
    // reached arms it without moving. From the next call x comes from the patrol table, and at the
    // end word 0x8000 it goes back to the first column, 150.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patroller(5, c.x, c.y, c.line);
        std::vector<std::pair<u16, u16>> seen;
        for (size_t f = 0; f < c.path.size(); f++) {
            call_handler(5);
            seen.emplace_back(r16(5, ObjectRecord::X), r16(5, ObjectRecord::Y));
        }
        EXPECT_EQ(seen, c.path);
        // PATROL stays 0 until the patroller is armed. Then it points just past the column last
        // taken, e.g. PATROL_TABLE + 4 after 220.
        EXPECT_EQ(r32(5, Patroller::PATROL), c.patrol);
    }
}

TEST_F(Patrollers, ItAimsItsShotAtThePlayer) {
    struct Case {
        const char* what;
        u16 player_x;  // the patroller at 200
        u32 image;     // from its entry
        s16 vx;
        u16 column;  // the shot's x
    } cases[] = {
        {"99 to the right: straight down", 299, 24, 0, 208},
        {"99 to the left: straight down", 101, 24, 0, 208},
        {"100 to the right: slanting right", 300, 36, 4, 216},
        {"100 to the left: slanting left", 100, 12, -4, 200},
        {"level with it", 200, 24, 0, 208},
    };
    // With the patroller at 200, a player 100 or more to the right gives image + 36, vx 4 and shot
    // x 216. 100 or more to the left gives + 12, vx -4 and x 200. Anything nearer fires straight
    // down from x 208 with image + 24. The shot starts at y 48, 8 below the patroller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 2; n < OBJECT_COUNT; n++) clear(n);
        mem_write16(record(0) + ObjectRecord::X, c.player_x);
        patroller(7, 201, 40, 40, 0);  // steps to 200, then fires
        // Record 2 is taken while DATA_FREE_SLOT points at it. The search moves on, the shot lands
        // in record 3, and record 3 becomes the free slot.
        mem_write32(record(2), TAKEN);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        call_handler(7);
        EXPECT_EQ(r16(7, ObjectRecord::X), 200);
        EXPECT_EQ(r16(7, Patroller::FIRE_COUNTDOWN), 30) << "reloaded";
        EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(3));
        EXPECT_EQ(r32(3, ObjectRecord::HANDLER), HANDLER_PATROLLER_SHOT);
        EXPECT_EQ(r16(3, ObjectRecord::X), c.column);
        EXPECT_EQ(r16(3, ObjectRecord::Y), 48);
        EXPECT_EQ(r16(3, ObjectRecord::BOX_W), 0x0707);
        EXPECT_EQ(r32(3, PatrollerShot::IMAGE), BANK + c.image);
        EXPECT_EQ(static_cast<s16>(r16(3, PatrollerShot::VX)), c.vx);
        EXPECT_EQ(r16(3, ObjectRecord::HIT), 0);
        EXPECT_EQ(live(), 10) << "shots are not counted";
        expect_threat(7);
        // Back at record 2, so a second shot, if fired, would land in record 4.
        mem_write32(data(DATA_FREE_SLOT), record(2));
        call_handler(7);
        // The reloaded 30 counts down by one per call.
        EXPECT_EQ(r16(7, Patroller::FIRE_COUNTDOWN), 29);
        EXPECT_EQ(r32(4, ObjectRecord::HANDLER), 0u) << "one shot per reload";
    }
}

TEST_F(Patrollers, WithNoRecordFreeItFiresNothingAndReloads) {
    // Every record but the ship's is taken, so the search finds none. The countdown still reloads
    // and DATA_FREE_SLOT is kept.
    for (u32 n = 1; n < OBJECT_COUNT; n++) mem_write32(record(n), TAKEN);
    patroller(5, 192, 40, 40, 0);
    mem_write32(data(DATA_FREE_SLOT), record(2));
    const u32 from = data(DATA_SHOT_LIST), to = from + 0x400;
    // 0x400 guard bytes from the shot list on; only the patroller's own ThreatEntry may change
    // them.
    for (u32 a = from; a < to; a++) mem_write8(a, GUARD);
    call_handler(5);
    EXPECT_EQ(r16(5, Patroller::FIRE_COUNTDOWN), 30);
    EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
    for (u32 n = 1; n < OBJECT_COUNT; n++) {
        if (n != 5) {
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), TAKEN) << "record " << n;
        }
    }
    const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
    for (u32 a = from; a < to; a++) {
        if (a < threat || a >= threat + ThreatEntry::SIZE) {
            ASSERT_EQ(mem_read8(a), GUARD) << std::hex << a;
        }
    }
    EXPECT_TRUE(drawn());
}

TEST_F(Patrollers, TheShotFallsUntilItHitsOrLeavesTheField) {
    struct Case {
        const char* what;
        u16 x, y;
        s16 vx;
        u8 hit;
        bool kept;
    } cases[] = {
        {"y 232 moves to 236", 100, 232, 0, 0, true},
        {"y 233 would pass 236", 100, 233, 0, 0, false},
        {"x 373 + 4 is 377", 373, 100, 4, 0, true},
        {"x 374 + 4 passes 377", 374, 100, 4, 0, false},
        {"x 3 - 4 passes below 0", 3, 100, -4, 0, false},
        {"x 4 - 4 is 0", 4, 100, -4, 0, true},
        {"it touched the player", 100, 100, 0, 1, false},
    };
    // The shot moves 4 down and vx across before the check: y + 4 may reach 236, and x + vx must
    // stay within 0 to 377. A nonzero hit also frees it. A freed shot appends no threat, and since
    // shots are not counted the counter stays 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shot(8, c.x, c.y, c.vx);
        mem_write8(record(8) + ObjectRecord::HIT, c.hit);
        call_handler(8);
        EXPECT_EQ(A1, record(9));
        EXPECT_EQ(r32(8, ObjectRecord::HANDLER), c.kept ? HANDLER_PATROLLER_SHOT : 0u);
        EXPECT_EQ(live(), 10) << "never counted";
        EXPECT_EQ(drawn(), c.kept);
        if (c.kept) {
            EXPECT_EQ(r16(8, ObjectRecord::X), static_cast<u16>(c.x + c.vx));
            EXPECT_EQ(r16(8, ObjectRecord::Y), c.y + 4);
            expect_threat(8);
        } else {
            EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES);
        }
    }
}

TEST_F(Patrollers, ADescenderSinksToItsLineDriftsToItsColumnAndDiesAtItsLimit) {
    descender(6, 100, 10, 7, 103, 30, 3);
    std::vector<std::pair<u16, u16>> seen;
    for (int f = 0; f < 5; f++) {
        call_handler(6);
        seen.emplace_back(r16(6, ObjectRecord::X), r16(6, ObjectRecord::Y));
    }
    const std::vector<std::pair<u16, u16>> path = {{101, 17}, {102, 24}, {103, 31}, {103, 31}, {103, 31}};
    EXPECT_EQ(seen, path) << "it passes its line by the last step";
    expect_threat(6);
    EXPECT_EQ(pixel(PLANE_A, 103, 31), 90);
    // Already below its line at y 40, it does not sink, and it drifts left toward column 90, to
    // 99.
    descender(6, 100, 40, 7, 90, 30, 3);
    call_handler(6);
    EXPECT_EQ(r16(6, ObjectRecord::X), 99);
    EXPECT_EQ(r16(6, ObjectRecord::Y), 40);

    struct Case {
        s8 limit;
        u8 hits;
        bool destroyed;
    } cases[] = {{0, 0, true}, {3, 2, false}, {3, 3, true}, {3, 0x90, false}};  // a negative byte is below
    // It is destroyed once the hits reach the limit. Limit 0 with no hits destroys, 3 with 2 does
    // not, and 3 with 3 does. 0x90 read as a signed byte is below 3. A destroy pays 300 and skips
    // the draw.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.limit) << " " << int(c.hits));
        descender(6, 100, 40, 1, 100, 30, c.limit);
        mem_write8(record(6) + ObjectRecord::HIT, c.hits);
        mem_write32(data(DATA_SCORE), 0);
        call_handler(6);
        EXPECT_EQ(r32(6, ObjectRecord::HANDLER), c.destroyed ? HANDLER_DYING : HANDLER_DESCENDER);
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), c.destroyed ? 300u : 0u);
        EXPECT_EQ(drawn(), !c.destroyed);
        EXPECT_EQ(A1, record(7));
    }
}

}  // namespace
