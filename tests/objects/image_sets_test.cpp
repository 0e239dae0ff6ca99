// The streak set, the quarter discs and the ball frames on the object
// bench, whose module holds routines of their form and figures
// (object_images.py): every translation against the 68000 reading of the
// module's routine, twins and erases on the plane, the streak table read as
// code and as the name-entry screen reads it.
#include <map>
#include <string>
#include <vector>

#include "guest/sprites/sprite_figures.h"
#include "guest/sprites/sprite_runner.h"
#include "tests/objects/sprite_runs.h"

namespace {

constexpr u32 STREAK_TABLE = 0x103FF0;
constexpr u32 STREAK_ERASE = 0x104680, QUARTER_ERASE = 0x10FC4A, BALL_ERASE_3 = 0x110684, BALL_ERASE_9 = 0x111B12;

// The draws of these sets, even and odd, from the figures.
std::vector<const SpriteDrawFigures*> set_draws() {
    std::vector<const SpriteDrawFigures*> out;
    for (size_t i = 0; i < SPRITE_DRAW_COUNT; i++) {
        const SpriteDrawFigures& d = SPRITE_DRAWS[i];
        if (d.erase == STREAK_ERASE || d.erase == QUARTER_ERASE || d.erase == BALL_ERASE_9) out.push_back(&d);
    }
    return out;
}

using Outcome = SpriteOutcome;

class ImageSets : public SpriteRuns {
protected:
    // Through the translation, straight and resumed (ObjectBench::call).
    Outcome translated(u32 entry, u32 a0, bool fill) {
        seed(a0, fill);
        return outcome(call(entry));
    }
    // The module's routine replayed by the runner from a site of its own.
    Outcome replayed(u32 entry, u32 count, u32 a0, bool fill) {
        seed(a0, fill);
        SpriteSite site(entry, count, "replayed");
        const s64 start = g_cpu.time;
        push32(SENTINEL);
        g_cpu.time += count;
        EXPECT_EQ(sprite_run(site), SENTINEL);
        return finish(start);
    }
    // The plane's bytes that differ from the backdrop, as cell offset -> value.
    static std::map<s32, u8> changed(const Outcome& o) {
        std::map<s32, u8> out;
        for (u32 i = 0; i < PLANE_BYTES; i++)
            if (o.plane[i] != backdrop(i))
                out[static_cast<s32>(i) - static_cast<s32>(CELL - PLANE_A)] = o.plane[i];
        return out;
    }
};

TEST_F(ImageSets, EveryTranslationRunsAsTheModulesRoutine) {
    struct Routine {
        u32 address, instructions;
        bool odd;
    };
    std::vector<Routine> routines = {{STREAK_TABLE, 10 + 43, false}, {STREAK_ERASE, 14, false}, {QUARTER_ERASE, 9, false},
                                     {BALL_ERASE_3, 17, false}, {BALL_ERASE_9, 17, false}};
    for (const SpriteDrawFigures* d : set_draws()) routines.push_back({d->address, d->instructions, d->odd});
    ::testing::internal::CaptureStderr();
    for (const Routine& r : routines)
        for (bool fill : {false, true}) {
            SCOPED_TRACE(::testing::Message() << std::hex << r.address << (fill ? " with fill registers" : ""));
            const u32 a0 = CELL + (r.odd ? 1 : 0);
            const Outcome want = interpreted(r.address, a0, fill);
            EXPECT_EQ(want.time, r.instructions);
            expect_same(translated(r.address, a0, fill), want);
            if (sprite_erase_figures(r.address)) {
                // The erases are written out store for store: the runner's
                // replay of the module's rows stores the same.
                expect_same(replayed(r.address, r.instructions, a0, fill), want);
            }
        }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("compiled sprite"), std::string::npos) << "a draw was refused and interpreted: " << log;
}

TEST_F(ImageSets, AnOddDrawWritesTheEvenDrawsBytesOneFurtherAndTheEvenBaseEraseTakesThemAway) {
    for (const SpriteDrawFigures* d : set_draws()) {
        if (d->odd) continue;
        SCOPED_TRACE(::testing::Message() << std::hex << d->address);
        const std::map<s32, u8> even = changed(translated(d->address, CELL, true));
        EXPECT_EQ(even.size(), d->pixels) << "transparent pixels untouched";
        const std::map<s32, u8> odd = changed(translated(d->twin, CELL + 1, true));
        std::map<s32, u8> shifted;
        for (const auto& [offset, colour] : even) shifted[offset + 1] = colour;
        EXPECT_TRUE(odd == shifted) << "the odd draw stores the same image";

        // Erased at the even base with the erase pass's zero registers.
        const u32 start = A0 = CELL;
        for (int n = 0; n < 7; n++) g_cpu.d[n] = 0;
        A3 = A4 = 0;
        call(d->erase);
        EXPECT_EQ(A0, start);
        std::vector<s32> left;
        for (const auto& [offset, colour] : odd)
            if (mem_read8(CELL + static_cast<u32>(offset)) != 0) left.push_back(offset);
        if (d->address == 0x104018) {
            // Image 1's odd draw: column 4 of row 1, column 12 of rows 6 and
            // 10 lie outside the even-only footprint.
            EXPECT_EQ(left, (std::vector<s32>{1 * 384 + 4, 6 * 384 + 12, 10 * 384 + 12}));
        } else {
            EXPECT_TRUE(left.empty()) << left.size() << " bytes of the image remain";
        }
    }
}

TEST_F(ImageSets, ErasesWriteTheirRowsAndNothingElse) {
    struct Span {
        u32 row0, row1, column, longs;
    };
    struct Case {
        u32 address;
        std::vector<Span> rows;
        u32 first_register;  // the register the first long of a group comes from
    } cases[] = {
        // The whole 12 x 8 rectangle, from D2: more than any one quarter needs.
        {QUARTER_ERASE, {{0, 7, 0, 3}}, 2},
        // The ball: nothing in columns 16-19 outside rows 5-10, in columns
        // 0-3 of rows 0 and 15, or in columns 12-15 of row 15.
        {BALL_ERASE_3, {{0, 0, 4, 3}, {1, 4, 0, 4}, {5, 10, 0, 5}, {11, 14, 0, 4}, {15, 15, 4, 2}}, 0},
        {BALL_ERASE_9, {{0, 0, 4, 3}, {1, 4, 0, 4}, {5, 10, 0, 5}, {11, 14, 0, 4}, {15, 15, 4, 2}}, 0},
        // The streaks: row 0 untouched, row 1 one long from D1.
        {STREAK_ERASE, {{1, 1, 0, 1}, {2, 3, 0, 2}, {4, 8, 0, 3}, {9, 10, 4, 2}, {11, 11, 4, 3}, {12, 13, 8, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.address);
        const Outcome o = translated(c.address, CELL, true);
        const u32 fill[] = {D0, D1, D2, D3, D4};
        std::map<s32, u8> want;
        for (const Span& s : c.rows)
            for (u32 row = s.row0; row <= s.row1; row++)
                for (u32 k = 0; k < s.longs; k++) {
                    const u32 value = s.longs == 1 ? D1 : fill[c.first_register + k];
                    for (u32 b = 0; b < 4; b++)
                        want[static_cast<s32>(row * 384 + s.column + 4 * k + b)] = static_cast<u8>(value >> (24 - 8 * b));
                }
        EXPECT_TRUE(changed(o) == want);
        EXPECT_EQ(o.cpu.a[0], CELL);
    }
}

TEST_F(ImageSets, TheStreakEraseReturnsNAndZFromD1) {
    struct Case {
        u32 d1;
        bool n, z;
    } cases[] = {{0, false, true}, {0x80000000, true, false}, {0x00000001, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d1);
        seed(CELL, false);
        D1 = c.d1;
        g_cpu.x = 1;
        g_cpu.v = g_cpu.c = 1;
        call(STREAK_ERASE);
        EXPECT_EQ(g_cpu.n, c.n);
        EXPECT_EQ(g_cpu.z, c.z);
        EXPECT_FALSE(g_cpu.v || g_cpu.c);
        EXPECT_TRUE(g_cpu.x);
    }
}

TEST_F(ImageSets, TheStreakTableReadAsCodeOrsD0AndRunsOnIntoImageOnesDraw) {
    for (u32 d0 : {0x12345600u, 0x12345601u}) {
        SCOPED_TRACE(d0);
        seed(CELL, false);
        D0 = d0;
        const Outcome o = outcome(call(STREAK_TABLE));
        EXPECT_EQ(o.cpu.d[0], (d0 & 0xFFFFFF00u) | 0xFE | (d0 & 1));
        EXPECT_EQ(o.time, 10 + 43);
        std::map<s32, u8> want;
        for (const ImagePixel& p : STREAK_PIXELS[0]) want[static_cast<s32>(p.y * 384 + p.x)] = p.colour;
        EXPECT_TRUE(changed(o) == want) << "image 1, even draw";
        EXPECT_FALSE(o.cpu.n) << "the flags of the draw's last store";
    }
}

TEST_F(ImageSets, FiveStreaksDrawnAsTheNameEntryScreenDoes) {
    // Object i gets image i + 1; an odd destination takes the pair's second
    // long, which the screen never computes from the first.
    const u32 destinations[] = {CELL, CELL + 17, CELL + 34, CELL + 51, CELL + 20 * 384 + 5};
    seed(CELL, false);
    for (u32 i = 0; i < 5; i++) {
        const u32 at = destinations[i];
        const u32 entry = STREAK_TABLE + mem_read32(STREAK_TABLE + 8 * i + ((at & 1) ? 4 : 0));
        A0 = at;
        call(entry);
    }
    std::map<s32, u8> want;
    for (u32 i = 0; i < 5; i++)
        for (const ImagePixel& p : STREAK_PIXELS[i])
            want[static_cast<s32>(destinations[i] - CELL + p.y * 384 + p.x)] = p.colour;
    EXPECT_TRUE(changed(outcome(0)) == want);
}

// The letter-entry frame itself, on the module's StreakTable and draws:
// the pointer into trail slot 7, the five streaks at the entries 0, 5, 10,
// 15 and 20 frames old (slot 27 wraps to 2), drawn oldest first with image
// 1 to 5, the odd ones by the pairs' odd draws; nothing else of the
// background changes.
TEST_F(ImageSets, TheLetterEntryFrameDrawsTheModulesStreaksAlongItsTrail) {
    mem_write32(data(DATA_FADE_IN_REQUEST), 2);
    mem_write32(data(DATA_STAR_ERASE_LIST), data(DATA_STAR_ERASE_BUFFERS));
    mem_write32(data(DATA_STAR_ERASE_SPARE), data(DATA_STAR_ERASE_BUFFERS) + 800);
    mem_write16(data(DATA_STAR_FRAMES), 5);
    const u32 xs[] = {40, 91, 150, 201, 300}, ys[] = {200, 171, 40, 100, 10};  // oldest first
    const u32 slots[] = {2, 22, 17, 12};
    for (u32 k = 0; k < 4; k++) mem_write32(data(DATA_ENTRY_TRAIL) + 4 * slots[k], xs[k] << 16 | ys[k]);
    mem_write32(data(DATA_ENTRY_TRAIL_NEXT), data(DATA_ENTRY_TRAIL) + 4 * 7);
    mem_write32(data(DATA_POINTER_X), 2 * xs[4]);
    mem_write32(data(DATA_POINTER_Y), 2 * ys[4]);
    const std::vector<u8> before(g_ram + BACKGROUND, g_ram + BACKGROUND + 300 * PLANE_LINE_BYTES);
    call(0x10378E);
    std::vector<u8> want = before;
    for (u32 k = 0; k < 5; k++)
        for (const ImagePixel& p : STREAK_PIXELS[k]) want[(ys[k] + p.y) * PLANE_LINE_BYTES + xs[k] + p.x] = p.colour;
    EXPECT_TRUE(std::equal(want.begin(), want.end(), g_ram + BACKGROUND));
}

}  // namespace
