// The falling star (func_1061d4), the drifting ball (func_1063fc) and the
// debris burst (func_1063be) on the object bench.
#include <algorithm>
#include <set>

#include "tests/objects/object_bench.h"

namespace {

// Erase routine the star handler writes into its erase entry; the tests expect this exact address
// in EraseEntry::ROUTINE.
constexpr u32 STAR_ERASE = 0x10976C;
// Erase routine the ball handler writes into its erase entry, checked the same way as the star's.
constexpr u32 BALL_ERASE = 0x111B12;
// Record index every test builds its object in; after a handler runs, A1 must point at record N +
// 1.
constexpr u32 N = 7;  // the handlers' record

class StarAndBall : public ObjectBench {
protected:
    // Zeroes both planes so painted() reports only what the handler draws, rewinds the erase write
    // pointer to two bytes past the erase buffers, and zeroes the first long word of every record.
    void clean() {
        for (u32 i = 0; i < PLANE_BYTES; i++) {
            mem_write8(PLANE_A + i, 0);
            mem_write8(PLANE_B + i, 0);
        }
        mem_write32(data(DATA_ERASE_WRITE), data(DATA_ERASE_BUFFERS) + 2);
        for (u32 n = 0; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
    }
    // Builds a falling star in record N: BOX_W 0x0708 is the width the threat entry must echo,
    // word 10 holds the fall per frame, and a non-zero HIT makes the handler treat the star as
    // shot.
    void make_star(u16 x, u16 y, u16 speed, u8 hit = 0) {
        const u32 r = record(N);
        mem_write32(r + ObjectRecord::HANDLER, HANDLER_FALLING_STAR);
        mem_write16(r + ObjectRecord::X, x);
        mem_write16(r + ObjectRecord::Y, y);
        mem_write16(r + ObjectRecord::BOX_W, 0x0708);
        mem_write16(r + 10, speed);
        mem_write8(r + ObjectRecord::HIT, hit);
        mem_write8(r + ObjectRecord::SHOT_PROOF, 0);
    }
    // Builds a drifting ball in record N: word 10 is the ball bank entry it draws, word 24 its
    // signed horizontal speed, and BOX_W 0x0F0F is echoed into the threat entry.
    void make_ball(u16 x, u16 y, u16 speed, u16 entry = 0) {
        const u32 r = record(N);
        mem_write32(r + ObjectRecord::HANDLER, HANDLER_DRIFTING_BALL);
        mem_write16(r + ObjectRecord::X, x);
        mem_write16(r + ObjectRecord::Y, y);
        mem_write16(r + ObjectRecord::BOX_W, 0x0F0F);
        mem_write16(r + 10, entry);
        mem_write16(r + 24, speed);
    }
    // Current erase write pointer; tests read it before the handler so the new entry, if any, sits
    // exactly here.
    u32 list() { return mem_read32(data(DATA_ERASE_WRITE)); }
    // The ThreatEntry the handler left first.
    u32 threat(u32 field) { return data(DATA_THREAT_LIST) + LIST_ENTRIES + field; }
    // Expected pixels of image C with its origin at plane offset `at`, as (plane offset, colour)
    // pairs sorted by offset, for comparison with painted(PLANE_A).
    static std::vector<std::pair<u32, u8>> star_image(u32 at) {
        std::vector<std::pair<u32, u8>> want;
        for (const ImagePixel& p : IMAGE_C_PIXELS) want.push_back({at + p.y * PLANE_LINE_BYTES + p.x, p.colour});
        std::sort(want.begin(), want.end());
        return want;
    }
    // What the ball bank's entry at `entry` draws at plane offset `at`, run
    // by itself on plane B.
    std::vector<std::pair<u32, u8>> ball_image(u16 entry, u32 at) {
        // call() changes guest registers, so they are saved here and put back before returning.
        const GuestCpu regs = g_cpu;
        // Plane B is cleared before and after the draw so only this entry's pixels are collected
        // and later checks see an empty plane B.
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_B + i, 0);
        A0 = PLANE_B + at;
        // The bank entry holds an offset from BALL_BANK; an odd `at` selects the ODD routine and
        // an even one the EVEN routine.
        call(BALL_BANK + mem_read32(BALL_BANK + entry + (at & 1 ? SpriteBankEntry::ODD : SpriteBankEntry::EVEN)));
        std::vector<std::pair<u32, u8>> image = painted(PLANE_B);
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_B + i, 0);
        g_cpu = regs;
        return image;
    }
};

TEST_F(StarAndBall, TheStarFallsIsDrawnAndLeavesBelowLine240) {
    struct Case {
        const char* what;
        u16 x, y, speed;
        bool kept;
    } cases[] = {
        {"230 + 10: at line 240", 100, 230, 10, true},
        {"230 + 11: 241, freed undrawn", 100, 230, 11, false},
        {"odd column", 77, 20, 3, true},
        {"speed 0", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clean();
        mem_write16(data(DATA_OBJECT_COUNTER), 5);
        make_star(c.x, c.y, c.speed);
        const u32 erase_list = list();
        call_handler(N);
        // The handler leaves A1 on the next record whether the star is kept or freed.
        EXPECT_EQ(A1, record(N + 1));
        EXPECT_EQ(shot_end, data(DATA_SHOT_LIST) + LIST_ENTRIES);
        EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), c.kept ? 5u : 4u);
        // Y is stored even when the star is freed: 230 + 11 = 241 is written back before the
        // record is cleared.
        EXPECT_EQ(r16(N, ObjectRecord::Y), c.y + c.speed);
        if (!c.kept) {
            EXPECT_EQ(r32(N, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(erase_end, erase_list);
            EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES);
            EXPECT_TRUE(painted(PLANE_A).empty());
            continue;
        }
        EXPECT_EQ(r32(N, ObjectRecord::HANDLER), HANDLER_FALLING_STAR);
        // Exactly one ThreatEntry was added; the fields below are read from that first entry.
        ASSERT_EQ(threat_end, threat(ThreatEntry::SIZE));
        EXPECT_EQ(mem_read16(threat(ThreatEntry::X)), c.x);
        EXPECT_EQ(mem_read16(threat(ThreatEntry::Y)), c.y + c.speed);
        EXPECT_EQ(mem_read16(threat(ThreatEntry::W)), 0x0708u);
        EXPECT_EQ(mem_read32(threat(ThreatEntry::OWNER)), record(N) + OBJECT_A1_BIAS);
        // Plane offset of the image origin, e.g. x 77, y 20, speed 3 gives 23 * PLANE_LINE_BYTES +
        // 77; the erase destination is that address rounded down to even by & ~1.
        const u32 at = (c.y + c.speed) * PLANE_LINE_BYTES + c.x;
        ASSERT_EQ(erase_end, erase_list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(erase_list + EraseEntry::DESTINATION), (PLANE_A + at) & ~1u);
        EXPECT_EQ(mem_read32(erase_list + EraseEntry::ROUTINE), STAR_ERASE);
        EXPECT_TRUE(painted(PLANE_A) == star_image(at)) << "image C in its place";
        EXPECT_TRUE(guards_intact());
    }
}

// A shot star turns into a dying object: y moves 15 lines up with 16-bit wrap (10 becomes 0xFFFB),
// the score goes 1000 to 1050 and the object counter drops by one.
TEST_F(StarAndBall, AShotStarIsDestroyedForFiftyPoints) {
    struct Case {
        u16 x, y, dying_x, dying_y;
    } cases[] = {{100, 10, 85, 0xFFFB}, {100, 20, 86, 5}, {10, 15, 0xFFFC, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        clean();
        mem_write32(data(DATA_SCORE), 1000);
        mem_write16(data(DATA_OBJECT_COUNTER), 5);
        make_star(c.x, c.y, 4, 1);
        const u32 erase_list = list();
        call_handler(N);
        EXPECT_EQ(A1, record(N + 1));
        EXPECT_EQ(r32(N, ObjectRecord::HANDLER), HANDLER_DYING);
        EXPECT_EQ(r16(N, ObjectRecord::X), c.dying_x);
        EXPECT_EQ(r16(N, ObjectRecord::Y), c.dying_y);
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), 1050u);
        EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 4u);
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), 2u) << "the explosion";
        // A destroyed star adds no erase entry and no threat entry, and draws nothing.
        EXPECT_EQ(erase_end, erase_list);
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES);
        EXPECT_TRUE(painted(PLANE_A).empty());
    }
}

// X moves by the speed and Y always by 2. Past column 368 or below 0, the speed is negated and x
// moves from its old value instead, so 366 + 3 becomes 366 - 3 = 363 and 2 - 4 becomes 2 + 4 = 6.
// A result of exactly 368 is kept.
TEST_F(StarAndBall, TheBallDriftsBouncesAndKeepsItsImage) {
    struct Case {
        const char* what;
        u16 x, y;
        s16 speed;
        u16 entry;
        u16 next_x;
        s16 next_speed;
    } cases[] = {
        {"366 + 3 = 369: bounces to 363", 366, 40, 3, 0, 363, -3},
        {"2 - 4 below 0: bounces to 6", 2, 40, -4, 24, 6, 4},
        {"365 + 3 = 368: the last column", 365, 40, 3, 96, 368, 3},
        {"speed 0 never bounces", 0, 40, 0, 48, 0, 0},
        {"odd column", 100, 3, -1, 12, 99, -1},
        {"line 254: its last line is the plane's", 130, 254, 1, 0, 131, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clean();
        mem_write16(data(DATA_OBJECT_COUNTER), 5);
        make_ball(c.x, c.y, static_cast<u16>(c.speed), c.entry);
        const u32 erase_list = list();
        call_handler(N);
        EXPECT_EQ(A1, record(N + 1));
        EXPECT_EQ(r16(N, ObjectRecord::X), c.next_x);
        EXPECT_EQ(r16(N, ObjectRecord::Y), c.y + 2u);
        EXPECT_EQ(static_cast<s16>(r16(N, 24)), c.next_speed);
        // A drifting ball is never freed, so the counter stays at 5.
        EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 5u);
        ASSERT_EQ(threat_end, threat(ThreatEntry::SIZE));
        EXPECT_EQ(mem_read16(threat(ThreatEntry::X)), c.next_x);
        EXPECT_EQ(mem_read16(threat(ThreatEntry::Y)), c.y + 2u);
        EXPECT_EQ(mem_read16(threat(ThreatEntry::W)), 0x0F0Fu);
        EXPECT_EQ(mem_read32(threat(ThreatEntry::OWNER)), record(N) + OBJECT_A1_BIAS);
        const u32 at = (c.y + 2u) * PLANE_LINE_BYTES + c.next_x;
        ASSERT_EQ(erase_end, erase_list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(erase_list + EraseEntry::DESTINATION), (PLANE_A + at) & ~1u);
        EXPECT_EQ(mem_read32(erase_list + EraseEntry::ROUTINE), BALL_ERASE);
        const std::vector<std::pair<u32, u8>> drawn = painted(PLANE_A);
        EXPECT_FALSE(drawn.empty());
        // The drawn pixels must equal what the same bank entry draws alone at the same offset on
        // plane B.
        EXPECT_TRUE(drawn == ball_image(c.entry, at)) << "its bank entry's image";
        EXPECT_TRUE(guards_intact());
    }
}

// The first frame draws the speed: (random AND 7) - 4 with the random step
// of the engine (the bench's stand-in of it), and moves by it at once.
TEST_F(StarAndBall, TheBallDrawsItsSpeedOnItsFirstFrame) {
    // The bench's random step: s0 rotated right by one bit, plus 7, XOR s1.
    const auto random_step = [](u16 s0, u16 s1) {
        const u16 rotated = static_cast<u16>((s0 >> 1) | (s0 << 15));
        return static_cast<u16>((rotated + 7) ^ s1);
    };
    std::set<s16> speeds;
    for (u32 seed : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 0x12345678u, 0xFFFF0000u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << seed);
        clean();
        mem_write32(data(DATA_RANDOM_STATE), seed);
        // Word 24 is given 171 here; the tests expect the handler to replace it with a freshly
        // drawn speed.
        make_ball(200, 40, 171);
        call_handler(N);
        // The seed's high word is s0 and its low word s1; keeping the low three bits and
        // subtracting 4 gives a speed from -4 to 3.
        const s16 speed = static_cast<s16>((random_step(static_cast<u16>(seed >> 16), static_cast<u16>(seed)) & 7) - 4);
        EXPECT_EQ(static_cast<s16>(r16(N, 24)), speed);
        EXPECT_EQ(r16(N, ObjectRecord::X), 200 + speed);
        speeds.insert(speed);
    }
    // The ten seeds reach all eight possible speeds.
    EXPECT_EQ(speeds, (std::set<s16>{-4, -3, -2, -1, 0, 1, 2, 3}));
}

// The ball sinks for ever: its ThreatEntry keeps the whole 16-bit y while
// the draw takes y modulo 512; while its image would pass the plane's end
// (lines 257-511 modulo 512) it is neither drawn nor listed for erasing, but
// moves and threatens on.
TEST_F(StarAndBall, TheBallSinksForEverAndIsDrawnOnlyWhereItFits) {
    struct Case {
        u16 y;  // before the frame
        bool drawn;
        u32 line;
    } cases[] = {{254, true, 256}, {255, false, 0}, {400, false, 0}, {509, false, 0}, {510, true, 0}, {766, true, 256},
                 {767, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        clean();
        make_ball(130, c.y, 2, 60);
        const u32 erase_list = list();
        call_handler(N);
        EXPECT_EQ(A1, record(N + 1));
        EXPECT_EQ(r16(N, ObjectRecord::X), 132u);
        EXPECT_EQ(r16(N, ObjectRecord::Y), c.y + 2u);
        ASSERT_EQ(threat_end, threat(ThreatEntry::SIZE));
        EXPECT_EQ(mem_read16(threat(ThreatEntry::Y)), c.y + 2u) << "the whole y";
        EXPECT_TRUE(guards_intact()) << "nothing past the plane";
        if (!c.drawn) {
            EXPECT_EQ(erase_end, erase_list) << "no erase entry";
            EXPECT_TRUE(painted(PLANE_A).empty());
            continue;
        }
        ASSERT_EQ(erase_end, erase_list + EraseEntry::SIZE);
        // X 130 plus speed 2 is 132, which is even, so the destination needs no rounding.
        EXPECT_EQ(mem_read32(erase_list + EraseEntry::DESTINATION), PLANE_A + c.line * PLANE_LINE_BYTES + 132);
        EXPECT_TRUE(painted(PLANE_A) == ball_image(60, c.line * PLANE_LINE_BYTES + 132));
    }
}

class Burst : public StarAndBall {
protected:
    // One 10-byte burst table entry: first frame, velocity, then the position step to the next
    // piece.
    struct Piece {
        u16 frame;
        s16 vx, vy, dx, dy;
    };
    Piece piece(u32 k) {
        const u32 e = BURST_TABLE + 10 * k;
        return {static_cast<u16>(mem_read16(e)), static_cast<s16>(mem_read16(e + 2)), static_cast<s16>(mem_read16(e + 4)),
                static_cast<s16>(mem_read16(e + 6)), static_cast<s16>(mem_read16(e + 8))};
    }
};

// Four pieces of Debris, each at the step of the table from the one
// before; with too few free records the missing pieces are left out and the
// others keep their places.
TEST_F(Burst, ThrowsFourPiecesEachFromTheLast) {
    // The expected positions below are built by adding the table's steps; these two asserts pin
    // the first step at (8, -4).
    ASSERT_EQ(piece(0).dx, 8);
    ASSERT_EQ(piece(0).dy, -4);
    struct Case {
        const char* what;
        std::vector<u32> free;  // records left free (all others busy)
    } cases[] = {
        {"room for all", {2, 3, 4, 5, 9}},
        {"room for two", {30, 44}},
        {"no room", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clean();
        guard_beyond_table();
        for (u32 n = 0; n < OBJECT_COUNT; n++)
            if (std::find(c.free.begin(), c.free.end(), n) == c.free.end()) make_probe(n, 0);
        // The free slot pointer starts the search at record 2.
        mem_write32(data(DATA_FREE_SLOT), record(2));
        mem_write16(data(DATA_OBJECT_COUNTER), 5);
        // The high words are marked so the test can tell that only the low words carry the
        // position.
        D0 = 0xABCD0000 | 100;
        D1 = 0x12340000 | 50;
        A4 = 0x0A0A0A04;
        A5 = 0x0A0A0A05;
        call(0x1063BE);
        EXPECT_EQ(A4, 0x0A0A0A04u);
        EXPECT_EQ(A5, 0x0A0A0A05u);
        EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
        s32 x = 100, y = 50;
        for (u32 k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            const Piece p = piece(k);
            // Piece k goes into the k-th free record in ascending order. With only two free
            // records, pieces 2 and 3 are dropped, yet x and y still advance past them.
            if (k < c.free.size()) {
                const u32 n = c.free[k];
                EXPECT_EQ(r32(n, ObjectRecord::HANDLER), HANDLER_DEBRIS);
                EXPECT_EQ(r16(n, ObjectRecord::X), static_cast<u16>(x));
                EXPECT_EQ(r16(n, ObjectRecord::Y), static_cast<u16>(y));
                EXPECT_EQ(r16(n, Debris::FRAME), p.frame);
                EXPECT_EQ(r16(n, Debris::FRAME_TIMER), 240u);
                EXPECT_EQ(static_cast<s16>(r16(n, Debris::VX)), p.vx);
                EXPECT_EQ(static_cast<s16>(r16(n, Debris::VY)), p.vy);
                EXPECT_EQ(r16(n, ObjectRecord::HIT), 0xFFFFu);
            }
            x += p.dx;
            y += p.dy;
        }
        // A fifth free record stays empty: the burst throws at most four pieces.
        if (c.free.size() > 4) {
            EXPECT_EQ(r32(c.free[4], ObjectRecord::HANDLER), 0u) << "four pieces only";
        }
        // D0 and D1 finish at the start position plus all four steps, whether or not each piece
        // found a record.
        EXPECT_EQ(D0, 0xABCD0000 | static_cast<u16>(x));
        EXPECT_EQ(D1, 0x12340000 | static_cast<u16>(y));
        EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 5u) << "pieces are not counted";
        EXPECT_TRUE(beyond_table_intact()) << "no piece outside the table";
    }
}

}  // namespace
