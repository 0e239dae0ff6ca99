// The compiled-sprite runner against the interpreter, on routines our
// encoder of the form wrote (object_images.py): the same bytes, A0, flags
// and guest time; its refusals; and the exact translations (the bolt's
// draws, the erases of the directly drawn objects, the debris and the
// chain) against their encoding.
#include <cstring>
#include <string>

#include "guest/sprites/sprite_figures.h"
#include "guest/sprites/sprite_runner.h"
#include "tests/fakes/fakes.h"
#include "tests/objects/sprite_runs.h"

namespace {

using Outcome = SpriteOutcome;

const EncodedRoutine& encoded(const char* name) {
    for (const EncodedRoutine& r : ENCODED_ROUTINES)
        if (std::strcmp(r.name, name) == 0) return r;
    throw std::string("no encoded routine ") + name;
}

class Runner : public SpriteRuns {
protected:
    // Through a site of the runner, as its translation's block runs it.
    Outcome sited(SpriteSite& site, u32 a0) {
        seed(a0);
        const s64 start = g_cpu.time;
        push32(SENTINEL);
        g_cpu.time += site.count;
        u32 next = sprite_run(site);
        if (next == PC_EXT_DONE || next == SENTINEL) {
            if (next == PC_EXT_DONE) g_cpu.time -= 1;  // the refused routine's interpreter ran the sentinel
        } else {
            ADD_FAILURE() << std::hex << "came back at " << next;
        }
        return finish(start);
    }

    // Through the translation entered at `address`.
    Outcome translated(u32 address, u32 a0) {
        seed(a0);
        const s64 start = g_cpu.time;
        push32(SENTINEL);
        // A refused routine's interpreter goes on into the sentinel.
        const u32 next = cpu_call_guest(address);
        if (next == PC_EXT_DONE) g_cpu.time -= 1;
        else EXPECT_EQ(next, SENTINEL);
        return finish(start);
    }
};

TEST_F(Runner, DecodesWhatTheEncoderWrote) {
    for (const EncodedRoutine& r : ENCODED_ROUTINES) {
        SCOPED_TRACE(r.name);
        SpriteProgram p;
        std::string why;
        ASSERT_TRUE(sprite_decode(r.address, 2000, &p, &why)) << why;
        EXPECT_EQ(p.instructions, r.instructions);
        EXPECT_EQ(p.code_bytes, r.code_bytes);
        EXPECT_EQ(p.a0_exit, r.a0_exit);
        EXPECT_EQ(p.a0_moves, r.a0_moves);
        EXPECT_EQ(p.displacement_stores, r.displacement_stores);
        u32 sizes[5] = {};
        for (const SpriteStore& s : p.stores)
            if (!s.from_registers) sizes[s.bytes]++;
        EXPECT_EQ(sizes[1], r.bytes);
        EXPECT_EQ(sizes[2], r.words);
        EXPECT_EQ(sizes[4], r.longs);
    }
}

TEST_F(Runner, ReplaysLikeTheInterpreter) {
    for (const EncodedRoutine& r : ENCODED_ROUTINES) {
        if (r.address < 0x130000) continue;  // the cases; the module's routines below
        SCOPED_TRACE(r.name);
        const bool odd = std::strstr(r.name, "_odd") != nullptr;
        const Outcome want = interpreted(r.address, CELL + odd);
        SpriteSite site(r.address, r.instructions, r.name);
        expect_same(sited(site, CELL + odd), want);
        expect_same(sited(site, CELL + odd), want);  // and from what it kept
        if (!r.erase) {
            EXPECT_EQ(want.cpu.a[0], CELL + odd + static_cast<u32>(r.a0_exit));
        }
    }
}

TEST_F(Runner, ErasesStoreTheirRegistersInOrderAndMoveL_D1SetsTheFlags) {
    SpriteSite widest(encoded("erase_widest").address, encoded("erase_widest").instructions, "erase_widest");
    Outcome o = sited(widest, CELL);
    const u32 order[] = {0x11111111, 0x82222222, 0x33333333, 0x44444444, 0x55555555,
                         0x66666666, 0x77777777, 0xA3A3A3A3, 0xA4A4A4A4};
    for (u32 i = 0; i < 9; i++) EXPECT_EQ(mem_read32(CELL + 4 * i), order[i]) << "long " << i;
    EXPECT_EQ(mem_read32(CELL + PLANE_LINE_BYTES), 0x82222222u);  // a single long: D1
    EXPECT_TRUE(o.cpu.n && !o.cpu.z && !o.cpu.v && !o.cpu.c && o.cpu.x);

    SpriteSite movem_only(encoded("erase_movem_only").address, encoded("erase_movem_only").instructions, "m");
    o = sited(movem_only, CELL);
    EXPECT_TRUE(o.cpu.x && o.cpu.n && o.cpu.z && o.cpu.v && o.cpu.c) << "MOVEM.L changes no flag";
}

// Explosion frame 1's erase (17 instructions, 98 code bytes) written as 16
// single-long groups: the form and the count its translation expects, but
// not the routine its figures describe.
void write_single_long_erase(u32 at) {
    for (u32 row = 0; row < 16; row++, at += 4) {
        mem_write16(at, 0x2141);  // move.l d1,d16(a0)
        mem_write16(at + 2, row * 384);
    }
    mem_write16(at, 0x4E75);  // 66 code bytes
}

TEST_F(Runner, RefusesRoutinesOutsideTheFormOrItsFiguresAndInterpretsThem) {
    struct Case {
        const char* what;
        u32 address, site_count, runs;
        const char* why;
        void (*write)(u32 at);
    } cases[] = {
        {"foreign opcode", CASE_FOREIGN_OPCODE, CASE_FOREIGN_OPCODE_COUNT - 1, CASE_FOREIGN_OPCODE_COUNT, "opcode 137c",
         nullptr},
        {"count one over", encoded("gaps_even").address, encoded("gaps_even").instructions + 1,
         encoded("gaps_even").instructions, "instructions where its translation counts", nullptr},
        {"count one under", encoded("gaps_odd").address, encoded("gaps_odd").instructions - 1,
         encoded("gaps_odd").instructions, "instructions where its translation counts", nullptr},
        {"its count but not its code length", 0x111D22, 17, 17, "66 code bytes where its figures give 98",
         write_single_long_erase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.write) {
            c.write(c.address);
            cpu_guest_code_changed();
        }
        const bool odd = c.address == encoded("gaps_odd").address;
        const Outcome want = interpreted(c.address, CELL + odd);
        SpriteSite site(c.address, c.site_count, "refused");
        ::testing::internal::CaptureStderr();
        const Outcome first = sited(site, CELL + odd);
        const Outcome second = sited(site, CELL + odd);
        const std::string log = ::testing::internal::GetCapturedStderr();
        expect_same(first, want);
        expect_same(second, want);
        EXPECT_EQ(first.time, c.runs) << "the interpreter's instructions and no more";
        size_t lines = 0;
        for (size_t at = log.find("compiled sprite"); at != std::string::npos; at = log.find("compiled sprite", at + 1))
            lines++;
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find(c.why), std::string::npos) << "the reason \"" << c.why << "\" in: " << log;
        EXPECT_TRUE(site.refused);
    }
}

TEST_F(Runner, ARefusedTranslatedRoutineIsInterpretedFromItsOwnAddress) {
    // Image E's even draw with a store through A1 in its first place: the
    // translation at 0x109932 hands it to the interpreter, which must run it
    // although a translation is entered there.
    const u32 at = 0x109932;
    const u16 first = static_cast<u16>(mem_read16(at));
    ASSERT_EQ(first, 0x317C);  // move.w #imm,d16(a0)
    mem_write16(at, 0x337C);   // move.w #imm,d16(a1)
    cpu_guest_code_changed();
    const Outcome want = interpreted(at, CELL);
    ::testing::internal::CaptureStderr();
    const Outcome got = translated(at, CELL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("func_109932"), std::string::npos);
    expect_same(got, want);
    EXPECT_EQ(got.time, 43);
}

TEST_F(Runner, KeepsWhatItDecodedUntilGuestCodeChanges) {
    const EncodedRoutine& r = encoded("lone_long_even");
    SpriteSite site(r.address, r.instructions, r.name);
    sited(site, CELL);
    const u32 pixels = mem_read32(CELL + 4);
    mem_write32(r.address + 2, 0x0A0B0C0D);  // the long's immediate
    sited(site, CELL);
    EXPECT_EQ(mem_read32(CELL + 4), pixels) << "replayed from what it kept";
    cpu_guest_code_changed();  // a module or a slot loaded
    sited(site, CELL);
    EXPECT_EQ(mem_read32(CELL + 4), 0x0A0B0C0Du) << "decoded again";
}

TEST_F(Runner, TheBoltsDrawsAndTheErasesAreTheirEncodingStoreForStore) {
    for (const char* name : {"image_a_even", "image_a_odd", "erase_10951c", "erase_109660", "image_c_even",
                             "image_c_odd", "erase_10976c", "image_d_even", "image_d_odd", "erase_109906",
                             "erase_109a9c", "image_e_even", "image_e_odd"}) {
        SCOPED_TRACE(name);
        const EncodedRoutine& r = encoded(name);
        const bool odd = std::strstr(name, "_odd") != nullptr;
        expect_same(translated(r.address, CELL + odd), interpreted(r.address, CELL + odd));
        if (const SpriteDrawFigures* d = sprite_draw_figures(r.address)) {
            EXPECT_EQ(r.instructions, d->instructions);
            EXPECT_EQ(r.a0_exit, sprite_a0_exit(*d));
        }
        if (const SpriteEraseFigures* e = sprite_erase_figures(r.address)) {
            EXPECT_EQ(r.instructions, e->instructions);
        }
    }
    // The bolt: 26 instructions either way, A0 left +2692 and +2689.
    EXPECT_EQ(translated(0x109424, CELL).cpu.a[0], CELL + 2692);
    EXPECT_EQ(translated(0x1094A0, CELL + 1).cpu.a[0], CELL + 1 + 2689);
    EXPECT_EQ(translated(0x1094A0, CELL + 1).time, 26);
}

TEST_F(Runner, TheExplosionFramesAreAcceptedAndRunLikeTheInterpreter) {
    // Frames 1-7's draws and 1-6's erases, encoded with their counts and
    // code lengths: taken by the runner, the interpreter's result; a site
    // counting one more or one fewer is refused.
    int routines = 0;
    for (const EncodedRoutine& r : ENCODED_ROUTINES) {
        if (std::strncmp(r.name, "explosion_", 10) != 0) continue;
        SCOPED_TRACE(r.name);
        routines++;
        const u32 count = r.erase ? sprite_erase_figures(r.address)->instructions
                                  : sprite_draw_figures(r.address)->instructions;
        EXPECT_EQ(r.instructions, count);
        EXPECT_EQ(r.code_bytes, sprite_code_bytes(r.address));
        ::testing::internal::CaptureStderr();
        const Outcome got = translated(r.address, CELL);
        EXPECT_EQ(::testing::internal::GetCapturedStderr().find("compiled sprite"), std::string::npos)
            << "refused";
        expect_same(got, interpreted(r.address, CELL));
        EXPECT_EQ(got.time, count);
        for (const u32 wrong : {count - 1, count + 1}) {
            SpriteSite site(r.address, wrong, r.name);
            ::testing::internal::CaptureStderr();
            expect_same(sited(site, CELL), interpreted(r.address, CELL));
            EXPECT_NE(::testing::internal::GetCapturedStderr().find("compiled sprite"), std::string::npos)
                << "a count of " << wrong << " taken";
        }
        if (!r.erase) continue;
        // Nonzero fill registers: each group stores D0, D1, ... D6, A3, A4
        // from its left; a whole 36-byte row all nine.
        SpriteProgram p;
        std::string why;
        ASSERT_TRUE(sprite_decode(r.address, 100, &p, &why)) << why;
        const u32 order[] = {0x11111111, 0x82222222, 0x33333333, 0x44444444, 0x55555555,
                             0x66666666, 0x77777777, 0xA3A3A3A3, 0xA4A4A4A4};
        for (const SpriteStore& s : p.stores)
            for (u32 i = 0; i < s.bytes / 4; i++) {
                const u32 at = CELL - PLANE_A + static_cast<u32>(s.offset) + 4 * i;
                const u32 value = static_cast<u32>(got.plane[at]) << 24 | got.plane[at + 1] << 16 |
                                  got.plane[at + 2] << 8 | got.plane[at + 3];
                ASSERT_EQ(value, order[s.bytes == 4 ? 1 : i]) << "row " << s.offset / 384 << " long " << i;
            }
    }
    EXPECT_EQ(routines, 13);
}

TEST_F(Runner, TheDebrisAndChainSetsRunAsTheirEncoding) {
    // Every routine of the two sets on our encoding of it: the draws through
    // the runner, which accepts them at their blocks' counts, the erases
    // store for store from the footprint rows.
    ::testing::internal::CaptureStderr();
    for (const EncodedRoutine& r : ENCODED_ROUTINES) {
        if (r.address < DEBRIS_AND_CHAIN_FIRST || r.address > DEBRIS_AND_CHAIN_LAST) continue;
        SCOPED_TRACE(r.name);
        const SpriteDrawFigures* d = sprite_draw_figures(r.address);
        const SpriteEraseFigures* e = sprite_erase_figures(r.address);
        ASSERT_TRUE(d || e);
        const u32 a0 = CELL + (d && d->odd ? 1 : 0);
        const Outcome got = translated(r.address, a0);
        expect_same(got, interpreted(r.address, a0));
        EXPECT_EQ(got.time, d ? d->instructions : e->instructions);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("compiled sprite"), std::string::npos) << log;
}

TEST_F(Runner, SegmentFrameOnesEraseLeavesTheGapBetweenItsLegs) {
    // Columns 4-7 of rows 0-4 and 15-19 hold no pixel of either placement;
    // row 19 ends with MOVE.L D1 (0x82222222): N set, Z, V and C clear.
    const Outcome o = translated(0x10F388, CELL);
    for (u32 row : {0u, 1u, 2u, 3u, 4u, 15u, 16u, 17u, 18u, 19u})
        for (u32 column = 0; column < 12; column++) {
            const u32 at = CELL - PLANE_A + row * PLANE_LINE_BYTES + column;
            const bool kept = o.plane[at] == static_cast<u8>(0xC0 | (at % 37));
            EXPECT_EQ(kept, column >= 4 && column < 8) << "row " << row << " column " << column;
        }
    EXPECT_TRUE(o.cpu.n && !o.cpu.z && !o.cpu.v && !o.cpu.c);
}

TEST_F(Runner, FrameEightOfTheExplosionHasItsFigures) {
    const SpriteDrawFigures& d = *sprite_draw_figures(0x113FA4);
    SpriteProgram p;
    std::string why;
    ASSERT_TRUE(sprite_decode(0x113FA4, 1000, &p, &why)) << why;
    u32 sizes[5] = {}, pixels = 0;
    for (const SpriteStore& s : p.stores) {
        sizes[s.bytes]++;
        pixels += s.bytes;
    }
    EXPECT_EQ(p.instructions, d.instructions);  // 157
    EXPECT_EQ(pixels, d.pixels);                // 248
    EXPECT_EQ(static_cast<s32>(sizes[1]), d.stores_b);  // 66
    EXPECT_EQ(static_cast<s32>(sizes[2]), d.stores_w);  // 37
    EXPECT_EQ(static_cast<s32>(sizes[4]), d.stores_l);  // 27
    EXPECT_EQ(p.a0_exit, sprite_a0_exit(d));    // +8863

    SpriteSite draw(0x113FA4, d.instructions, "func_113fa4");
    const Outcome want = interpreted(0x113FA4, CELL);
    expect_same(sited(draw, CELL), want);
    for (const ImagePixel& px : FRAME_8_PIXELS) EXPECT_EQ(want.plane[CELL - PLANE_A + px.y * 384 + px.x], px.colour);

    // Its erase, row 20 in three groups: 46 instructions, 472 bytes.
    const SpriteEraseFigures& e = *sprite_erase_figures(0x1142CC);
    SpriteSite erase(0x1142CC, e.instructions, "func_1142cc");
    const Outcome erased = interpreted(0x1142CC, CELL);
    expect_same(sited(erase, CELL), erased);
    u32 written = 0;
    for (u32 i = 0; i < PLANE_BYTES; i++) written += erased.plane[i] != static_cast<u8>(0xC0 | (i % 37));
    EXPECT_EQ(written, e.bytes);
    EXPECT_EQ(erased.time, 46);
}

}  // namespace
