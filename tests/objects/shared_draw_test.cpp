// The shared animated draw (func_105d36) with its action step and animation
// step: the threat entry, the draw tail's destination, erase entry, hooks
// and exit registers, the animation through its table, and the timed
// actions (the bench's action routines at 0x106090 count their calls).
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 TABLE = 0x2E5002;  // five entries, the length word 60 before it
constexpr u32 SHARED_DRAW = 0x105D36;

class SharedDraw : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        probe_table(TABLE, 5);
    }
    // Record n drawn by the shared draw at x, y: animated with `timer` and
    // `period`, no action.
    void enemy(u32 n, u16 x, u16 y, u8 timer = 0x80, u8 period = 4) {
        const u32 r = make_record(n, handler_offset(SHARED_DRAW), x, y, 0x0506);
        mem_write8(r + ObjectRecord::FRAME_TIMER, timer);
        mem_write8(r + ObjectRecord::FRAME_PERIOD, period);
        mem_write32(r + ObjectRecord::BANK, TABLE);
    }
    void action(u32 n, u16 word, u8 timer, u8 period, u16 offset) {
        mem_write16(record(n) + EnemyAction::WORD, word);
        mem_write8(record(n) + EnemyAction::TIMER, timer);
        mem_write8(record(n) + EnemyAction::PERIOD, period);
        mem_write16(record(n) + EnemyAction::OFFSET, offset);
    }
};

TEST_F(SharedDraw, ReportsTheThreatAndDrawsThroughTheTail) {
    struct Case {
        const char* what;
        u16 x, y;
        u32 line;  // the line drawn on
    } cases[] = {
        {"even", 150, 60, 60},
        {"odd", 151, 60, 60},
        {"y 0x200 is line 0", 150, 0x200, 0},
        {"y 0x2F0 is line 0xF0", 150, 0x2F0, 0xF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
        enemy(5, c.x, c.y);
        u32 seen_a5 = 0;
        g_fake_ipol.on_draw = [&seen_a5](u32) { seen_a5 = A5; };
        g_fake_ipol.draws.clear();
        call_handler(5);
        const u32 threat = data(DATA_THREAT_LIST) + LIST_ENTRIES;
        EXPECT_EQ(threat_end, threat + ThreatEntry::SIZE);
        EXPECT_EQ(mem_read16(threat + ThreatEntry::X), c.x);
        EXPECT_EQ(mem_read16(threat + ThreatEntry::Y), c.y);
        EXPECT_EQ(mem_read16(threat + ThreatEntry::W), 0x0506);
        EXPECT_EQ(mem_read32(threat + ThreatEntry::OWNER), record(5) + OBJECT_A1_BIAS);
        const u32 destination = PLANE_A + c.line * PLANE_LINE_BYTES + c.x;
        const u32 list = mem_read32(data(DATA_ERASE_WRITE));
        ASSERT_EQ(erase_end, list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list), destination & ~1u);
        EXPECT_EQ(mem_read32(list + 4), PROBE_ERASE);
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        EXPECT_EQ(g_fake_ipol.draws[0].address, c.x & 1 ? 0x105D7Cu : 0x105D70u);
        EXPECT_EQ(g_fake_ipol.draws[0].a0, destination);
        EXPECT_EQ(seen_a5, TABLE);
        EXPECT_EQ(pixel(PLANE_A, c.x, c.line), 90);
        EXPECT_EQ(pixel(PLANE_A, c.x - 1u, c.line), 0);
        // What the tail leaves: A1 at the next record, D1, D3.
        EXPECT_EQ(A1, record(6));
        EXPECT_EQ(D1, (c.y & 0x1FFu) * 256);
        EXPECT_EQ(D3, PROBE_ERASE);
    }
}

TEST_F(SharedDraw, AnimatesThroughItsTableAndANegativeTimerHoldsTheFrame) {
    enemy(5, 150, 60, 4, 4);
    std::vector<u16> frames;
    for (int f = 0; f < 22; f++) {
        call_handler(5);
        frames.push_back(r16(5, ObjectRecord::FRAME));
    }
    EXPECT_EQ(frames, (std::vector<u16>{0, 0, 0, 12, 12, 12, 12, 24, 24, 24, 24, 36, 36, 36, 36, 48, 48, 48, 48,
                                        0, 0, 0}));
    enemy(5, 150, 60, 0xFE, 4);
    mem_write16(record(5) + ObjectRecord::FRAME, 24);
    for (int f = 0; f < 10; f++) call_handler(5);
    EXPECT_EQ(r16(5, ObjectRecord::FRAME), 24);
    EXPECT_EQ(r8(5, ObjectRecord::FRAME_TIMER), 0xFE);
    EXPECT_EQ(mem_read32(mem_read32(data(DATA_ERASE_WRITE)) + 4), PROBE_ERASE);
}

TEST_F(SharedDraw, NoActionLeavesD4AndD5) {
    enemy(5, 150, 60);
    action(5, 0, 1, 1, 0);
    D4 = 0xD4D4D4D4;
    D5 = 0xD5D5D5D5;
    A1 = record(5) + OBJECT_A1_BIAS;
    call(0x105E78);
    EXPECT_EQ(D4, 0xD4D4D4D4u);
    EXPECT_EQ(D5, 0xD5D5D5D5u);
    EXPECT_EQ(r8(5, EnemyAction::TIMER), 1);
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0u) << "no action";
}

TEST_F(SharedDraw, ANegativeActionTimerDrawsADelayOfOneTo64) {
    for (u32 timer : {0x80u, 0xC3u, 0xFFu}) {
        for (u32 seed : {0x12345678u, 0x0000FFFFu, 0x7F3E0001u}) {
            SCOPED_TRACE(::testing::Message() << std::hex << timer << " " << seed);
            enemy(5, 150, 60);
            action(5, 0x0102, static_cast<u8>(timer), 5, 0);
            mem_write32(data(DATA_RANDOM_STATE), seed);
            D5 = 0xABCD0000;
            A1 = record(5) + OBJECT_A1_BIAS;
            call(0x105E78);
            const u8 delay = r8(5, EnemyAction::TIMER);
            EXPECT_GE(delay, 1);
            EXPECT_LE(delay, 64);
            EXPECT_EQ(delay, (D5 & 0xFFFF) - 1) << "D5: the random draw masked, + 2; counted down once";
            EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0u) << "no action";
        }
    }
}

TEST_F(SharedDraw, AnActionRunsEveryPeriodWithItsParametersAndReturnsToTheCaller) {
    // The actions fire shots at the actor's x, y + its two parameter bytes,
    // zero-extended; the player straight below the actor: the aimed one falls straight.
    for (u16 offset : {ACTION_SHOT_4, ACTION_AIMED_SHOT}) {
        SCOPED_TRACE(offset);
        for (u32 n = 2; n < 5; n++) mem_write32(record(n), 0);
        mem_write32(data(DATA_FREE_SLOT), record(2));
        mem_write16(record(0) + ObjectRecord::X, 150);
        enemy(5, 150, 60);
        action(5, 0x80F3, 1, 3, offset);
        std::vector<int> fired;
        u32 shots = 0;
        for (int f = 1; f <= 9; f++) {
            call_handler(5);  // the bench checks the stack comes back where it was
            if (r32(2 + shots, ObjectRecord::HANDLER) == HANDLER_ENEMY_SHOT) {
                fired.push_back(f);
                shots++;
            }
            EXPECT_EQ(A1, record(6)) << "drawn after the action";
        }
        EXPECT_EQ(fired, (std::vector<int>{1, 4, 7}));
        EXPECT_EQ(r16(2, ObjectRecord::X), 150 + 0x80);
        EXPECT_EQ(r16(2, ObjectRecord::Y), 60 + 0xF3);
        EXPECT_EQ(r32(2, EnemyShot::STEP), 4u);
    }
}

}  // namespace
