// Our reading of the scene engine's routines as 68000 code
// (tests/guest/programs/engine_reading.s), assembled at the routines' own
// addresses, run under the interpreter and through the translation from the
// same states on the engine machine: each straight through and with a slice
// end at every taken backward branch. All four runs must leave the same
// registers, flags, guest time and memory (data area, stack, planes, the
// graphics and sprite-bank buffers, the stage records, the doubles' log and
// the printer's texts in the module). The doubles (the object passes, the
// pause image routine, scene handlers, the loader's file calls) are
// translated in every run, and so are the top level's loader and sound-map
// release, the object system's missile pod and the sound-stop binding that
// the engine calls (with the owner of the binding's tail); the interpreter
// hands over to them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/log.h"
#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"
#include "tests/guest/engine_machine.h"
#include "tests/guest/menu_machine.h"
#include "tests/toolkit/toolkit_doubles.h"

using namespace engine_test;

namespace {

constexpr u32 READING = 0x1033A0;
constexpr u32 MENU_READING = 0x101EE8;
constexpr u32 STOP = 0x2000;  // the return address: an A-line word that ends the run
constexpr u32 DATA_BASE = 0x200000;
constexpr u32 A6_VALUE = DATA_BASE + DATA_A6_BIAS;
constexpr u32 STACK = DATA_BASE + 0x18000;
constexpr u32 LOW = DATA_BASE, HIGH = MACHINE_HIGH;  // the memory compared
constexpr u32 TEXTS = STAGE_SELECT_CAPTION, TEXTS_END = 0x109300;  // and the module's texts
constexpr u32 TEXT_AREA = STAGES + 26 * STAGE_RECORD;  // a test's own printer text

struct Outcome {
    GuestCpu cpu;
    std::vector<u8> memory, texts;
};

u32 read_be32(const std::vector<u8>& bytes, u32 at) {
    return static_cast<u32>(bytes.at(at)) << 24 | bytes.at(at + 1) << 16 | bytes.at(at + 2) << 8 | bytes.at(at + 3);
}

class EngineReading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        g_cpu = GuestCpu{};
        g_interp = InterpState{};
        g_fake_kernel = FakeKernel{};
        g_fake_ext = FakeExt{};
        g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };
        g_fake_kernel.on_syscall = engine_syscall;
        g_log_mute = 1;  // the loader's notes on every file it reads
        for (const auto& [file, base] : {std::pair{"/engine_reading.bin", READING}, {"/menu_reading.bin", MENU_READING}}) {
            std::ifstream in(std::string(SK_M68K_DIR) + file, std::ios::binary);
            ASSERT_TRUE(in);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (size_t i = 0; i < bytes.size(); i++) mem_write8(base + static_cast<u32>(i), static_cast<u8>(bytes[i]));
        }
        mem_write16(STOP, 0xA000);
        set_up();
        doubles_ = engine_doubles();
        for (const TranslatedFunction& f : streak_doubles()) doubles_.push_back(f);  // module code
        doubles_.insert(doubles_.end(), {GUEST_TRANSLATED(func_10157c), GUEST_TRANSLATED(func_101612),
                                         GUEST_TRANSLATED(func_11c21e), GUEST_TRANSLATED(func_11c244)});
        translation_ = translation_with_doubles(doubles_);
        // The object passes the in-game frame calls and the missile pod the
        // player's creation adds are no part of the reading: the
        // interpreted runs call their translations too.
        doubles_.push_back(GUEST_TRANSLATED(func_104b6a));
        doubles_.push_back(GUEST_TRANSLATED(func_104c9a));
        doubles_.push_back(GUEST_TRANSLATED(func_104cc6));
        doubles_.push_back(GUEST_TRANSLATED(func_1064b0));
    }
    void TearDown() override {
        g_log_mute = 0;
        cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT);
    }

    // The engine machine with the loader's file calls on their doubles.
    void set_up() {
        set_up_engine_machine(A6_VALUE);
        set_up_menu_data(A6_VALUE);
        route_loader_to_doubles(A6_VALUE);
    }

    static u32 data(s32 at) { return A6_VALUE + static_cast<u32>(at); }

    // Runs `entry` from the machine as it stands and `regs`, interpreted or
    // translated, straight or sliced; the machine is put back afterwards.
    Outcome run(u32 entry, const GuestCpu& regs, bool interpreted, bool sliced, const std::vector<u8>& memory,
                const std::vector<u8>& texts) {
        std::memcpy(g_ram + LOW, memory.data(), HIGH - LOW);
        std::memcpy(g_ram + TEXTS, texts.data(), TEXTS_END - TEXTS);
        const std::vector<TranslatedFunction>& installed = interpreted ? doubles_ : translation_;
        EXPECT_TRUE(cpu_install_translations(installed.data(), installed.size()));
        g_cpu = regs;
        g_cpu.a[6] = A6_VALUE;
        g_cpu.a[7] = STACK;
        g_cpu.deadline = sliced ? INT64_MIN : INT64_MAX;
        push32(STOP);
        u32 next = entry;
        for (int steps = 0; next != PC_EXT_DONE && steps < 10000000; steps++) {
            if (next == PC_BLOCKED) next = mem_read32(BLOCK_RESUME);  // the kernel resumes the double
            next = cpu_call_guest(next);
            g_cpu.slice = 0;
        }
        EXPECT_EQ(next, PC_EXT_DONE);
        Outcome r{g_cpu, std::vector<u8>(g_ram + LOW, g_ram + HIGH), std::vector<u8>(g_ram + TEXTS, g_ram + TEXTS_END)};
        std::memcpy(g_ram + LOW, memory.data(), HIGH - LOW);
        std::memcpy(g_ram + TEXTS, texts.data(), TEXTS_END - TEXTS);
        return r;
    }

    // The four runs of `entry` from the machine as it stands and `regs`
    // agree; `mended`, when given, puts a mend of the translation into the
    // outcomes of the reading's (interpreted) runs.
    void compare(u32 entry, const GuestCpu& regs, const std::function<void(Outcome&)>& mended = nullptr) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << entry << " d0 " << regs.d[0] << " d1 "
                                          << regs.d[1] << " d2 " << regs.d[2]);
        const std::vector<u8> memory(g_ram + LOW, g_ram + HIGH), texts(g_ram + TEXTS, g_ram + TEXTS_END);
        const Outcome want = run(entry, regs, false, false, memory, texts);
        for (int mode = 1; mode < 4; mode++) {
            SCOPED_TRACE(mode & 1 ? (mode & 2 ? "interpreted, sliced" : "interpreted") : "translated, sliced");
            Outcome got = run(entry, regs, mode & 1, mode & 2, memory, texts);
            if (mended && (mode & 1)) mended(got);
            for (int n = 0; n < 8; n++) {
                EXPECT_EQ(got.cpu.d[n], want.cpu.d[n]) << "D" << n;
                EXPECT_EQ(got.cpu.a[n], want.cpu.a[n]) << "A" << n;
            }
            EXPECT_EQ(std::memcmp(&got.cpu.x, &want.cpu.x, 5), 0) << "XNZVC";
            EXPECT_EQ(got.cpu.time, want.cpu.time) << "guest time";
            for (u32 i = 0; i < HIGH - LOW; i++)
                if (got.memory[i] != want.memory[i]) {
                    ADD_FAILURE() << std::hex << "memory differs at " << LOW + i;
                    break;
                }
            EXPECT_TRUE(got.texts == want.texts) << "the module's texts differ";
        }
        EXPECT_EQ(want.cpu.a[7], STACK);
    }

    // Random registers and flags.
    GuestCpu random_regs() {
        GuestCpu s{};
        for (int n = 0; n < 8; n++) {
            s.d[n] = rng_();
            s.a[n] = rng_();
        }
        s.x = rng_() & 1;
        s.n = rng_() & 1;
        s.z = rng_() & 1;
        s.v = rng_() & 1;
        s.c = rng_() & 1;
        return s;
    }
    u32 pick(std::initializer_list<u32> values) { return values.begin()[rng_() % values.size()]; }
    std::vector<u8> random_small_text();

    // A strip list of 8-29 entries inside the picture, now and then one
    // with bit 31 set, and the scroll anywhere in its cycle.
    void random_scroll() {
        const u32 count = 8 + rng_() % 22;
        for (u32 i = 0; i < count; i++) {
            u32 v = 12288 + 384 * (rng_() % 257);
            if (i >= 8 && rng_() % 6 == 0) v |= 0x80000000;
            mem_write32(data(DATA_STRIP_LIST) + 4 * i, v);
        }
        mem_write32(data(DATA_STRIP_LIST) + 4 * count, 0xFFFFFFFF);
        mem_write32(data(DATA_STRIP_NEXT), data(DATA_STRIP_LIST) + 4 * (rng_() % (count + 1)));
        mem_write32(data(DATA_STRIP_BASE), (BACKGROUND | DC_DISPLAY_START) + 35 * PLANE_LINE);
        mem_write32(data(DATA_SCROLL_STEP), rng_() % 5 == 0 ? 0xFFFFFFF8 : 8 * (rng_() % 32));
        for (u32 n = 0; n < 450; n++) mem_write32(data(DATA_DISPLAY_TABLE) + 4 * n, rng_());
    }

    std::mt19937 rng_{49};
    std::vector<TranslatedFunction> doubles_, translation_;
};

TEST_F(EngineReading, TheEngineStepAgreesWithItsReading) {
    for (int i = 0; i < 40; i++) {
        mem_write16(data(DATA_SCENE), pick({0, 1, 2, 3, 9}));
        mem_write32(data(DATA_FADE_LEVEL), rng_() % 64);
        mem_write32(BLOCK_ONCE, HANDLER_BLOCKING);
        mem_write16(data(DATA_PAUSE_STATE), 0);
        random_scroll();
        compare(0x104868, random_regs());
    }
}

TEST_F(EngineReading, TheInGameFrameAgreesWithItsReading) {
    for (int i = 0; i < 120; i++) {
        set_up();
        random_scroll();
        mem_write16(data(DATA_PAUSE_STATE), rng_() % 4);
        mem_write32(data(DATA_POINTER_STATUS), rng_());
        mem_write32(data(DATA_FADE_LEVEL), pick({62, 63, 63}));
        mem_write16(data(DATA_STAGE_SKIP), rng_() & 1);
        mem_write16(data(DATA_COUNTDOWN), pick({0, 1, 5}));
        mem_write32(data(DATA_STAGE_POINTER), pick({STAGE_TABLE, STAGE_TABLE_END - 4}));
        mem_write16(data(DATA_EVENT_TIMER), pick({0, 1, 0x8000}));
        mem_write32(data(DATA_POINTER_X), rng_());
        mem_write32(data(DATA_POINTER_Y), rng_());
        mem_write32(data(DATA_SCORE), rng_() % 3000000);
        mem_write32(BLOCK_ONCE, pick({0, SYSCALL_BLOCK | 0x8E}));
        compare(0x1048FE, random_regs());
    }
}

TEST_F(EngineReading, ThePlaneClearsAgreeWithTheirReading) {
    for (u32 entry : {0x104B30u, 0x104B3Eu, 0x104B4Cu, 0x1033A0u, 0x1033BCu, 0x103C94u}) compare(entry, random_regs());
    for (u32 entry : {0x104B5Au, 0x1033CAu, 0x103CB0u, 0x104B62u, 0x1033D2u, 0x103CB8u}) {
        GuestCpu s = random_regs();
        s.a[1] = DISPLAY;
        s.d[0] = (s.d[0] & 0xFFFF0000) | (rng_() % 300);  // the fill loops' own counts
        compare(entry, s);
    }
}

TEST_F(EngineReading, TheRandomStepAgreesWithItsReading) {
    for (int i = 0; i < 100; i++) {
        mem_write32(data(DATA_RANDOM_STATE), i < 4 ? pick({0, 0x00010000, 0xFFF20000, 0xFFF30000}) : rng_());
        compare(0x106E92, random_regs());
    }
}

TEST_F(EngineReading, TheHudAgreesWithItsReading) {
    for (int i = 0; i < 60; i++) {
        mem_write16(data(DATA_LIVES), rng_() % 13);
        mem_write16(data(DATA_OBJECTS) + 26, rng_() % 41);
        GuestCpu s = random_regs();
        s.d[0] = rng_() % 11;
        s.a[5] = DRAW + rng_() % 0x10000;
        compare(pick({0x106C14, 0x106C42, 0x106FE0, 0x106CB4, 0x106CF2}), s);
    }
    // The band's row loop entered by the build: 288 rows of the picture.
    GuestCpu s = random_regs();
    s.d[7] = (s.d[7] & 0xFFFF0000) | 287;
    s.a[0] = write_stage_file({12288, 12288, 12288, 12288, 12288, 12288, 12288, 12288});
    s.a[1] = BACKGROUND + 35 * PLANE_LINE + 32;
    compare(0x106C2A, s);
}

TEST_F(EngineReading, TheScrollAgreesWithItsReading) {
    for (int i = 0; i < 60; i++) {
        random_scroll();
        compare(0x106A0A, random_regs());
    }
    compare(0x106AD6, random_regs());
    for (int i = 0; i < 10; i++) {
        std::vector<u32> strips;
        for (u32 n = 8 + rng_() % 22; n > 0; n--) strips.push_back((rng_() % 6 == 0 ? 0x80000000 : 0) | (12288 + 384 * (rng_() % 257)));
        write_stage_file(strips);
        mem_write16(data(DATA_LIVES), rng_() % 13);
        mem_write16(data(DATA_OBJECTS) + 26, rng_() % 41);
        compare(0x106DA0, random_regs());
    }
}

TEST_F(EngineReading, TheScoreAgreesWithItsReading) {
    for (int i = 0; i < 60; i++) {
        mem_write32(data(DATA_SCORE), i < 4 ? pick({0, 7, 999999, 1234567}) : rng_() % 3000000);
        mem_write16(data(DATA_LIVES), pick({0xFFFF, 0, 3, 9}));
        GuestCpu s = random_regs();
        s.d[2] = (s.d[2] & 0xFFFF0000) | (rng_() % 11);
        s.a[0] = DRAW + rng_() % 0x10000;
        compare(pick({0x106EA8, 0x106F14, 0x106F28, 0x106F40}), s);
    }
}

// ---- scene engine II --------------------------------------------------------

TEST_F(EngineReading, TheLevelCodesAgreeWithTheirReading) {
    for (int i = 0; i < 30; i++) {
        mem_write32(BLOCK_ONCE, i % 2 ? SYSCALL_BLOCK | 0x15 : 0);  // F$Time blocks once
        compare(0x103FAC, random_regs());
        mem_write32(data(DATA_CODE_SEED), i < 2 ? pick({0x7FFF0000, 0x80000000}) : rng_());
        compare(0x103FC0, random_regs());
    }
}

TEST_F(EngineReading, TheNewGameAndTheStartUpAgreeWithTheirReading) {
    for (int i = 0; i < 30; i++) {
        mem_write16(data(DATA_START_STAGE), i < 2 ? i * 4 : rng_() % 26);
        mem_write32(data(DATA_CODE_SEED), rng_());
        compare(pick({0x106966, 0x106AA6}), random_regs());
    }
}

// The set-up chain from its handler: the short path, or the full load with
// its files on the doubles (or nothing read while music plays), the sound
// maps of the last stage released, each file call blocking once now and
// then, the missile pod added.
TEST_F(EngineReading, TheStageSetUpAgreesWithItsReading) {
    const u32 blocking[] = {0, FILE_OPEN, FILE_READ, FILE_CLOSE, SOUND_LOAD, SOUND_RELEASE};
    for (int i = 0; i < 40; i++) {
        set_up();
        const u32 k = i < 2 ? 6 * static_cast<u32>(i) : rng_() % 26;
        const StageRecord r = stage_record(k);
        mem_write32(data(DATA_STAGE_DATA), r.description);
        mem_write32(data(DATA_SCRIPT_RESUME), rng_() % 3 ? 0 : r.script);
        if (rng_() % 5 == 0) {  // music plays: nothing is read, the last background stays
            mem_write32(data(DATA_MUSIC_KIND), 1);
            write_stage_file(BACKDROP_STRIPS);
        }
        for (u32 slot = 3; slot < 10; slot++) mem_write32(data(DATA_SOUND_IDS) + 4 * slot, rng_() % 2 ? 0 : 0x40 + slot);
        for (u32 n = 0; n < 15; n++) mem_write32(data(DATA_SAVED_C_REGS) + 4 * n, n == 14 ? A6_VALUE : rng_());
        mem_write16(data(DATA_PLAYER_EXTRA), rng_() % 2);
        for (s32 v : {DATA_PLAYER_CARRY_10, DATA_PLAYER_CARRY_20, DATA_PLAYER_CARRY_22}) mem_write16(data(v), rng_());
        mem_write32(data(DATA_PLAYER_CARRY_12), rng_());
        mem_write16(data(DATA_LIVES), rng_() % 13);
        for (u32 n = 0; n < 60 * 32; n += 4) mem_write32(data(DATA_OBJECTS) + n, rng_());
        mem_write32(BLOCK_ONCE, blocking[rng_() % std::size(blocking)]);
        compare(0x104A62, random_regs());
    }
}

// The life-lost step: the countdown's points, a continue or a game over, the
// stage-select check against values of the module (written into its CMPI.W
// words) and one above or below; the sound stop through its slot to the
// binding or, when the slot leads elsewhere, by address; either one
// blocking once.
TEST_F(EngineReading, TheLifeLostAgreesWithItsReading) {
    for (int i = 0; i < 60; i++) {
        set_up();
        const u32 pauses = rng_() & 0xFFFF, events = rng_() & 0xFFFF;
        mem_write16(0x104B1A, pauses);
        mem_write16(0x104B22, events);
        mem_write16(data(DATA_COUNTDOWN), pick({1, 1, 2, 71, 125}));
        mem_write16(data(DATA_LIVES), pick({0, 0, 1, 3}));
        mem_write32(data(DATA_STAGE_POINTER), pick({STAGE_TABLE, STAGE_TABLE, STAGE_TABLE + 4}));
        mem_write16(data(DATA_PAUSE_COUNT), pauses + pick({0, 0, 1, 0xFFFF}));
        mem_write16(data(DATA_PLAYER_EVENT_COUNT), events + pick({0, 0, 1, 0xFFFF}));
        mem_write32(data(DATA_PATHS_AUDIO), 5);
        const bool elsewhere = rng_() % 2;
        if (elsewhere) mem_write32(data(-9668) + 2, SOUND_STOP);
        mem_write32(BLOCK_ONCE, rng_() % 2 ? 0 : elsewhere ? SOUND_STOP : SYSCALL_BLOCK | 0x8E);
        compare(0x104AA4, random_regs());
    }
}

TEST_F(EngineReading, ThePrinterAgreesWithItsReading) {
    auto random_text = [this]() {
        std::vector<std::string> lines(1 + rng_() % 4);
        for (std::string& line : lines)
            for (u32 n = rng_() % 5 == 0 ? 0 : rng_() % 25; n > 0; n--) line += static_cast<char>(0x20 + rng_() % 0x60);
        return printer_text(lines);
    };
    for (int i = 0; i < 30; i++) {
        write_bytes(TEXT_AREA, random_text());
        GuestCpu s = random_regs();
        s.a[0] = TEXT_AREA;
        s.a[1] = DRAW + PLANE_LINE * (rng_() % 100);
        compare(pick({0x1092FC, 0x109300, 0x109306}), s);
    }
    for (int i = 0; i < 5; i++) {
        GuestCpu s = random_regs();
        s.a[3] = A6_VALUE + DATA_TEXT_FONT + rng_() % (FONT_GLYPHS * GLYPH_BYTES - GLYPH_BYTES);
        s.a[4] = DRAW + rng_() % 0x10000;
        compare(0x10934E, s);
    }
    compare(0x1091DA, random_regs());
}

TEST_F(EngineReading, TheStageIntroAndSelectAgreeWithTheirReading) {
    for (int i = 0; i < 60; i++) {
        set_up();
        const u32 k = rng_() % 26;
        mem_write32(data(DATA_STAGE_POINTER), i < 4 ? STAGE_TABLE + 4 * pick({0, 9, 25}) : STAGE_TABLE + 4 * k);
        mem_write16(data(DATA_STAGE_SKIP), rng_() % 3 == 0);
        mem_write8(data(DATA_INTRO_TEXT_FLAG), rng_() % 4 == 0 ? 1 + rng_() % 255 : 0);
        mem_write16(data(DATA_START_STAGE), pick({0, 3, 4, 8, 9, 13, 14, 18, 19, 23, 24, 25, 29}));
        for (u32 n = 0; n < 20; n++) mem_write8(data(DATA_LEVEL_CODES) + n, rng_() % 26);
        mem_write16(data(DATA_STAGE_NUMBER), ((k + 1) / 10) << 4 | (k + 1) % 10);
        mem_write32(data(DATA_STAGE_NUMBER_ADDRESS), DRAW + 20 * PLANE_LINE + 2 * (rng_() % 150));
        mem_write32(data(DATA_POINTER_STATUS), rng_());
        mem_write16(data(DATA_STAGE_SELECT_LATCH), rng_() % 2);
        mem_write32(data(DATA_FADE_LEVEL), pick({0, 1, 62, 63, 64}));
        GuestCpu s = random_regs();
        s.x = 0;  // as the module leaves it where these are entered
        compare(pick({0x108FDE, 0x10911C, 0x10911C, 0x1090CC, 0x1090E4, 0x109104}), s);
    }
}

// ---- menu screens ------------------------------------------------------------

// Texts of random lines (the codes 32-96, '$' among them) and end bytes.
std::vector<u8> EngineReading::random_small_text() {
    std::vector<std::string> lines(1 + rng_() % 3);
    for (std::string& line : lines)
        for (u32 n = rng_() % 4 == 0 ? 0 : rng_() % 12; n > 0; n--) line += static_cast<char>(32 + rng_() % 65);
    return small_text(lines, static_cast<u8>(0x80 | rng_()));
}

TEST_F(EngineReading, TheSmallFontPrinterAgreesWithItsReading) {
    for (int i = 0; i < 30; i++) {
        write_bytes(TEXT_AREA, random_small_text());
        GuestCpu s = random_regs();
        s.a[0] = GRAPHICS + MENU_FONT;
        s.a[2] = TEXT_AREA;
        s.a[5] = BACKGROUND + PLANE_LINE * (rng_() % 280) + rng_() % 200;
        compare(0x10239A, s);
    }
    for (int i = 0; i < 6; i++) {
        write_bytes(START_TEXT, random_small_text());
        write_bytes(MENU_TEXT, small_text({"AB$`Z"}, 0x80));
        compare(i % 2 ? 0x102376 : 0x10235C, random_regs());
    }
}

TEST_F(EngineReading, TheCursorAgreesWithItsReading) {
    for (int i = 0; i < 16; i++) {
        mem_write32(data(DATA_POINTER_X), i < 2 ? 766 + i : rng_() % 768);
        mem_write32(data(DATA_POINTER_Y), rng_() % 634);
        compare(0x102266, random_regs());
        mem_write32(data(DATA_CURSOR_ADDRESS), i % 4 ? BACKGROUND + 2 * (rng_() % 50000) : 0);
        compare(0x102194, random_regs());
    }
}

// The starfield's set-up, then flips from random motions: a depth near the
// wrap, the script's end record, an erase list whose first long is 0.
TEST_F(EngineReading, TheStarfieldAgreesWithItsReading) {
    mem_write32(data(DATA_RANDOM_STATE), rng_());
    compare(0x10307A, random_regs());
    for (u32 entry : {0x103258u, 0x10322Cu}) compare(entry, random_regs());
    const Outcome set_up = run(0x10307A, random_regs(), false, false, {g_ram + LOW, g_ram + HIGH},
                               {g_ram + TEXTS, g_ram + TEXTS_END});
    std::memcpy(g_ram + LOW, set_up.memory.data(), HIGH - LOW);  // its tables for the flips
    for (int i = 0; i < 12; i++) {
        for (u32 n = 0; n < 3; n++) {
            mem_write16(data(DATA_STAR_ACCEL) + 2 * n, rng_() % 64 - 32);
            mem_write16(data(DATA_STAR_VELOCITY) + 2 * n, rng_() % 2000 - 1000);
        }
        mem_write16(data(DATA_STAR_POSITION), rng_() % 400 - 200);
        mem_write16(data(DATA_STAR_POSITION) + 2, rng_() % 400 - 200);
        mem_write16(data(DATA_STAR_POSITION) + 4, i < 2 ? 16383 : rng_() % 16384);
        mem_write16(data(DATA_STAR_FRAMES), pick({1, 1, 2, 0}));
        mem_write32(data(DATA_STAR_SCRIPT), STAR_SCRIPT + 8 * pick({0, 1, 2}));
        for (u32 n = 0; n < 400; n++) {
            const u32 plane = n < 200 ? DISPLAY : DRAW;
            mem_write32(data(DATA_STAR_ERASE_BUFFERS) + 4 * n, plane + rng_() % DISPLAY_PLANE_BYTES);
        }
        if (i % 3 == 0) mem_write32(data(DATA_STAR_ERASE_BUFFERS) + 800 * (i % 2), 0);
        for (u32 n = 203; n < 207; n++) mem_write16(data(DATA_STAR_SCALE) + 2 * n, rng_());
        compare(0x1030EC, random_regs());
    }
}

// The strip at any scroll and timer, its text anywhere (at its end byte
// too), wrapped or not; the character step entered by func_1023f6.
TEST_F(EngineReading, ThePanelStripAgreesWithItsReading) {
    for (int i = 0; i < 16; i++) {
        std::vector<u8> text = random_small_text();
        for (u8& c : text)
            if (c == 0) c = ' ';  // the strip's text has no line ends
        write_bytes(PANEL_TEXT, text);
        for (u32 n = 0; n < 3920; n += 4) mem_write32(data(DATA_PANEL_BUFFER) + n, rng_());
        mem_write16(data(DATA_PANEL_SCROLL), i < 2 ? 390 : 2 * (rng_() % 196));
        mem_write16(data(DATA_PANEL_CHAR_TIMER), i < 4 ? 1 : 1 + rng_() % 4);
        mem_write32(data(DATA_PANEL_TEXT), PANEL_TEXT + (i % 3 ? rng_() % text.size() : text.size() - 1));
        mem_write16(data(DATA_PANEL_WRAPPED), rng_() % 4 == 0);
        compare(pick({0x1023FE, 0x1023FE, 0x102568}), random_regs());
        GuestCpu s = random_regs();
        s.d[0] = (s.d[0] & 0xFFFF0000) | pick({0, 1, 5});
        s.a[0] = GRAPHICS + MENU_FONT;
        s.a[1] = data(DATA_PANEL_BUFFER) + 8 * (rng_() % 48);
        s.a[4] = s.a[1] + 392;
        s.a[2] = PANEL_TEXT + rng_() % text.size();
        compare(0x1023F6, s);
    }
}

// The menu's opening: the picture loaded (a file call blocking once now and
// then; nothing read while music plays) or already there. The load's sound
// slot stays 0 here: the translation clears it, the module does not.
TEST_F(EngineReading, TheMenuOpeningAgreesWithItsReading) {
    const u32 blocking[] = {0, FILE_OPEN, FILE_READ, FILE_CLOSE};
    for (int i = 0; i < 8; i++) {
        set_up();
        mem_write16(data(DATA_PICTURE_LOADED), i % 3 == 0);
        mem_write32(data(DATA_MUSIC_KIND), i % 4 == 1);
        mem_write32(data(DATA_RANDOM_STATE), rng_());
        for (u32 n = 0; n < 15; n++) mem_write32(data(DATA_SAVED_C_REGS) + 4 * n, n == 14 ? A6_VALUE : rng_());
        mem_write32(BLOCK_ONCE, blocking[i % 4]);
        compare(0x101EE8, random_regs());
    }
}

// The menu's frames: fading in, choosing with the pointer anywhere and a
// button down or not, leaving; the strip and cursor wherever they are.
TEST_F(EngineReading, TheMenuFramesAgreeWithTheirReading) {
    for (int i = 0; i < 24; i++) {
        set_up();
        mem_write32(data(DATA_FADE_IN_REQUEST), pick({0, 2, 2}));
        mem_write32(data(DATA_FADE_LEVEL), pick({0, 62, 63, 0xFFFFFFF0}));
        mem_write16(data(DATA_COUNTDOWN), pick({0, 0, 1, 2, 70}));
        mem_write32(data(DATA_POINTER_X), rng_() % 768);
        mem_write32(data(DATA_POINTER_Y), rng_() % 480);
        mem_write32(data(DATA_POINTER_STATUS), rng_() % 4);
        mem_write16(data(DATA_BUTTON_DRAWN), pick({0xFFFF, 0, 1, 2, 3}));
        mem_write16(data(DATA_BUTTON_LIT), pick({0xFFFF, 0, 1, 2, 3}));
        mem_write16(data(DATA_PENDING_SCENE), rng_() % 24);
        mem_write32(data(DATA_CURSOR_ADDRESS), rng_() % 2 ? 0 : BACKGROUND + 2 * (rng_() % 50000));
        mem_write16(data(DATA_PANEL_SCROLL), 2 * (rng_() % 196));
        mem_write16(data(DATA_PANEL_CHAR_TIMER), 1 + rng_() % 4);
        mem_write32(data(DATA_PANEL_TEXT), PANEL_TEXT + rng_() % 20);
        mem_write32(data(DATA_STAR_ERASE_LIST), data(DATA_STAR_ERASE_BUFFERS));
        mem_write32(data(DATA_STAR_ERASE_SPARE), data(DATA_STAR_ERASE_BUFFERS) + 800);
        mem_write16(data(DATA_STAR_FRAMES), 5);
        for (u32 n = 0; n < 240; n++) mem_write32(data(DATA_LINE_OFFSETS) + 4 * n, PLANE_LINE * n);
        compare(0x101FC0, random_regs());
    }
    for (int i = 0; i < 12; i++) {
        mem_write8(data(DATA_IDLE_DIMMED), pick({0, 0xFF}));
        mem_write32(data(DATA_IDLE_TIMER), pick({0, 1, 2, 90000}));
        compare(pick({0x101FF8, 0x102006, 0x102020, 0x101FBE}), random_regs());
    }
}

// The pictures through the C side (a file call blocking once now and then,
// nothing read while music plays) and the menu scene setters in their
// phases; the exit screen's frame only where it returns (its quit is the
// top level's).
TEST_F(EngineReading, ThePicturesAndTheMenuSettersAgreeWithTheirReading) {
    const u32 blocking[] = {0, FILE_OPEN, FILE_READ, FILE_CLOSE};
    for (int i = 0; i < 8; i++) {
        set_up();
        mem_write32(data(DATA_MUSIC_KIND), i % 4 == 3);
        for (u32 n = 0; n < 15; n++) mem_write32(data(DATA_SAVED_C_REGS) + 4 * n, n == 14 ? A6_VALUE : rng_());
        mem_write32(BLOCK_ONCE, blocking[i % 4]);
        compare(pick({0x103366, 0x1032DA, 0x10333A, 0x103C26}), random_regs());
    }
    for (int i = 0; i < 24; i++) {
        mem_write32(data(DATA_FADE_IN_REQUEST), pick({0, 2}));
        mem_write16(data(DATA_COUNTDOWN), pick({0, 1, 2, 70}));
        mem_write16(data(DATA_SCREEN_TIMER), pick({1, 2, 3000}));
        mem_write16(data(DATA_EXIT_TIMER), pick({2, 1000}));
        const u32 entry = pick({0x103274, 0x103274, 0x10334E, 0x102724, 0x10275C});
        mem_write32(data(DATA_POINTER_STATUS), i % 2 || entry == 0x10275C ? 0 : rng_() % 4);
        compare(entry, random_regs());
    }
}

// ---- the high-score screens ---------------------------------------------------

// The timed screen's frame showing or ending, its timer and countdown at
// their edges, a button down or not (the End action it branches back to is
// the reading's in every run); the two bare setters.
TEST_F(EngineReading, TheEngineScreenSettersAgreeWithTheirReading) {
    for (int i = 0; i < 24; i++) {
        set_up();
        mem_write32(data(DATA_FADE_IN_REQUEST), pick({0, 2}));
        mem_write16(data(DATA_COUNTDOWN), pick({0, 1, 2, 70}));
        mem_write16(data(DATA_SCREEN_TIMER), pick({0, 1, 1000, 0xFFFF}));
        mem_write32(data(DATA_POINTER_STATUS), pick({0, 0, 1, 2, 0x100}));
        mem_write32(data(DATA_STAR_ERASE_LIST), data(DATA_STAR_ERASE_BUFFERS));
        mem_write32(data(DATA_STAR_ERASE_SPARE), data(DATA_STAR_ERASE_BUFFERS) + 800);
        mem_write16(data(DATA_STAR_FRAMES), 5);
        compare(pick({0x103F32, 0x103F32, 0x103F32, 0x10379E, 0x103C88}), random_regs());
    }
}

// The table screen with its picture loaded (a file call blocking once now
// and then; nothing read while music plays) or already there, with and
// without the notice strip, scores at the places' edges and past them,
// names of any bytes; the code check with the typed code among the codes
// (twice now and then) or not; the places and the glyph alone; the powers
// entered.
TEST_F(EngineReading, TheHighScoreTableAndTheCodeCheckAgreeWithTheirReading) {
    const u32 blocking[] = {0, FILE_OPEN, FILE_READ, FILE_CLOSE};
    for (int i = 0; i < 16; i++) {
        set_up();
        mem_write16(data(DATA_PICTURE_LOADED), pick({0, 1, 1}));
        mem_write32(data(DATA_MUSIC_KIND), i % 5 == 4);
        mem_write8(data(DATA_ENTRY_IS_CODE), pick({0, 0, 0xFF}));
        mem_write32(data(DATA_SCORE_FILE_OK), pick({0, 1}));
        for (u32 k = 0; k < 8; k++) {
            const u32 slot = data(DATA_HIGHSCORES) + 12 * k;
            mem_write32(slot, pick({0, 9, 100, 999999, 1000000, 0x80000000, 0x7FFFFFFF}) ^ (rng_() % 2 ? rng_() % 1000 : 0));
            for (u32 j = 0; j < 8; j++) mem_write8(slot + 4 + j, pick({0x28, 0x28, 0, 25, 39, 127, 128, 255}));
        }
        for (u32 n = 0; n < 20; n++) mem_write8(data(DATA_LEVEL_CODES) + n, rng_() % 26);
        const u32 typed = rng_() % 7;  // codes 0-4, or none
        mem_write32(data(DATA_ENTERED_CODE), typed < 5 ? mem_read32(data(DATA_LEVEL_CODES) + 4 * typed) : 0x28282828);
        if (rng_() % 4 == 0) mem_write32(data(DATA_LEVEL_CODES) + 16, mem_read32(data(DATA_ENTERED_CODE)));
        for (u32 n = 0; n < 15; n++) mem_write32(data(DATA_SAVED_C_REGS) + 4 * n, n == 14 ? A6_VALUE : rng_());
        mem_write32(BLOCK_ONCE, blocking[i % 4]);
        compare(0x103CC0, random_regs());
    }
    for (int i = 0; i < 12; i++) {
        GuestCpu s = random_regs();
        s.a[0] = BACKGROUND + PLANE_LINE * (rng_() % 200) + rng_() % 300;
        s.a[3] = GRAPHICS + 64028 + 256 * 128;  // glyph offsets either side of the sheet's middle
        s.d[2] = (s.d[2] & 0xFFFF0000) | pick({0, 0, 1, 9, 10, 97, 98, 200});
        s.d[5] = (s.d[5] & 0xFFFF0000) | pick({0, 1});
        compare(pick({0x103E3A, 0x103E50, 0x103F1A}), s);
    }
}

// The input step from every hot spot and its edges, the text empty, part
// filled or full, a press new or held, fading out; D0's high half from a
// button word whose high half is not 0 now and then. The block save at
// either end of the plane.
TEST_F(EngineReading, TheLetterEntryInputStepAgreesWithItsReading) {
    for (int i = 0; i < 60; i++) {
        set_up();
        const u32 limit = pick({144, 72});
        const u32 cell = 18 * (rng_() % (limit / 18 + 1));
        mem_write32(data(DATA_FADE_OUT_REQUEST), pick({0, 0, 0, 2}));
        mem_write32(data(DATA_POINTER_STATUS), pick({0, 1, 2, 3, 3, 0x00010001}));
        mem_write16(data(DATA_ENTRY_LATCH), pick({0, 0, 1}));
        mem_write16(data(DATA_ENTRY_X), i % 3 ? pick({0, 47, 48, 66, 67, 100, 101, 105, 106, 158, 159, 281, 282, 383})
                                               : rng_() % 384);
        mem_write16(data(DATA_ENTRY_Y), i % 3 ? pick({0, 106, 107, 124, 125, 131, 132, 239}) : rng_() % 240);
        mem_write16(data(DATA_ENTRY_CELL_LIMIT), limit);
        mem_write16(data(DATA_ENTRY_CELL), cell);
        mem_write32(data(DATA_ENTRY_ROW), BACKGROUND + 165 * PLANE_LINE + 120);
        mem_write32(data(DATA_ENTRY_TEXT), data(DATA_HIGHSCORES) + 4 + cell / 18);
        compare(0x10392C, random_regs());
    }
    for (u32 at : {BACKGROUND, BACKGROUND + BACKGROUND_PLANE_BYTES - 15 * PLANE_LINE, DRAW + 2 * static_cast<u32>(rng_() % 40000)}) {
        GuestCpu s = random_regs();
        s.d[0] = at;
        s.a[3] = data(0x3C3C - DATA_A6_BIAS);
        s.a[4] = data(0x04E0 - DATA_A6_BIAS);
        compare(0x103B56, s);
    }
}


// ---- the letter-entry screens ---------------------------------------------------

// The setters and their chains (a place or none; the picture's file calls
// blocking once now and then, nothing read while music plays; the pointer's
// words negative or not), the insert and the code background entered on
// their own, the code end's setter.
TEST_F(EngineReading, TheLetterEntrySettersAgreeWithTheirReading) {
    const u32 blocking[] = {0, FILE_OPEN, FILE_READ, FILE_CLOSE};
    for (int i = 0; i < 16; i++) {
        set_up();
        mem_write32(data(DATA_SCORE_PLACE), pick({0xFFFFFFFF, 0, 3, 6, 7}));
        mem_write32(data(DATA_SCORE), rng_());
        for (u32 n = 0; n < 27; n++) mem_write32(data(DATA_HIGHSCORES) + 4 * n, rng_());
        mem_write32(data(DATA_POINTER_X), rng_());
        mem_write32(data(DATA_POINTER_Y), rng_());
        mem_write32(data(DATA_MUSIC_KIND), i % 4 == 3);
        for (u32 n = 0; n < 15; n++) mem_write32(data(DATA_SAVED_C_REGS) + 4 * n, n == 14 ? A6_VALUE : rng_());
        mem_write32(BLOCK_ONCE, blocking[i % 4]);
        // The translation's mend: once the insert has run (the text to type
        // is then that place's name), score_place is -1.
        const u32 place = mem_read32(data(DATA_SCORE_PLACE));
        const auto place_taken = [place](Outcome& o) {
            const u32 at = data(DATA_SCORE_PLACE) - LOW, text = data(DATA_ENTRY_TEXT) - LOW;
            const u32 name = data(DATA_HIGHSCORES) + 12 * place + 4;
            if (place > 7 || read_be32(o.memory, text) != name) return;
            for (u32 i = 0; i < 4; i++) o.memory[at + i] = 0xFF;
        };
        compare(pick({0x103640, 0x103640, 0x103708, 0x103708, 0x103672, 0x103720, 0x10377A}), random_regs(),
                place_taken);
    }
}

// The frame: open or counting down to its end; the streak records of an
// earlier frame or none; the pointer moved or not, the trail's next slot
// anywhere in the ring (its first slot now and then) and its entries
// anywhere in the plane, odd or even; the input step after it in any
// state.
TEST_F(EngineReading, TheLetterEntryFrameAgreesWithItsReading) {
    for (int i = 0; i < 40; i++) {
        set_up();
        mem_write32(data(DATA_STAR_ERASE_LIST), data(DATA_STAR_ERASE_BUFFERS));
        mem_write32(data(DATA_STAR_ERASE_SPARE), data(DATA_STAR_ERASE_BUFFERS) + 800);
        mem_write16(data(DATA_STAR_FRAMES), 5);
        for (u32 n = 0; n < 240; n++) mem_write32(data(DATA_LINE_OFFSETS) + 4 * n, PLANE_LINE * n);
        mem_write32(data(DATA_FADE_IN_REQUEST), pick({0, 2, 2}));
        mem_write32(data(DATA_FADE_OUT_REQUEST), pick({0, 2}));
        mem_write16(data(DATA_COUNTDOWN), pick({1, 2, 70}));
        const u32 x = rng_() % 768, y = rng_() % 480;
        mem_write32(data(DATA_POINTER_X), x);
        mem_write32(data(DATA_POINTER_Y), y);
        mem_write16(data(DATA_ENTRY_PREV_X), rng_() % 2 ? x / 2 : rng_() % 384);
        mem_write16(data(DATA_ENTRY_PREV_Y), rng_() % 2 ? y / 2 : rng_() % 240);
        for (u32 n = 0; n < 25; n++) {
            mem_write16(data(DATA_ENTRY_TRAIL) + 4 * n, rng_() % 384);
            mem_write16(data(DATA_ENTRY_TRAIL) + 4 * n + 2, rng_() % 240);
        }
        mem_write32(data(DATA_ENTRY_TRAIL_NEXT), data(DATA_ENTRY_TRAIL) + 4 * (i % 5 ? rng_() % 25 : 0));
        const bool drawn = rng_() % 3;
        for (u32 k = 0; k < 5; k++) {
            mem_write32(data(DATA_STREAK_RECORDS) + 8 * k, BACKGROUND + 2 * (rng_() % 40000));
            mem_write32(data(DATA_STREAK_RECORDS) + 8 * k + 4, drawn ? data(DATA_STREAK_SAVE_AREA) + 240 * k : 0);
        }
        for (u32 n = 0; n < 1200; n++) mem_write8(data(DATA_STREAK_SAVE_AREA) + n, static_cast<u8>(rng_()));
        mem_write32(data(DATA_POINTER_STATUS), pick({0, 1, 2}));
        mem_write16(data(DATA_ENTRY_LATCH), pick({0, 1}));
        mem_write16(data(DATA_ENTRY_CELL_LIMIT), 144);
        mem_write16(data(DATA_ENTRY_CELL), 18 * (rng_() % 9));
        mem_write32(data(DATA_ENTRY_ROW), BACKGROUND + 165 * PLANE_LINE + 120);
        mem_write32(data(DATA_ENTRY_TEXT), data(DATA_HIGHSCORES) + 4 + mem_read16(data(DATA_ENTRY_CELL)) / 18);
        compare(0x10378E, random_regs());
    }
}

}  // namespace
