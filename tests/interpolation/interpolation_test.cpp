// Sprite interpolation: draws recorded through the native hook in a
// synthetic main module, the flip test, the in-between picture built by the
// module's own draw and erase routines (interpreted) against a golden copy,
// the background scroll, and the refusal of routine addresses that are odd
// or outside the memory the kernel handed out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/interpolation/interpolation.h"
#include "runtime/cpu/hooks.h"
#include "runtime/devices/video.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "tests/os9/os9_fixture.h"

namespace {

// The synthetic main module at 0x100000:
//   +0x000 header              +0x200 draw routine, even x (colour 5)
//   +0x080 name                +0x240 draw routine, odd x (colour 6)
//   +0x100 bank entry          +0x280 erase routine (3 x 2 bytes)
//   +0x110 bank entry whose draw routines lie outside the module
//   +0x120 bank entry whose draw routines lie at odd addresses
//   +0x130 bank entry whose draw routines never return (+0x2C4)
// The draw routines paint 2 x 2 pixels at A0 and store D0 at D0_SEEN.
constexpr u32 MOD = GUEST_MAIN_MODULE_BASE;
constexpr u32 MOD_SIZE = 0x400;
constexpr u32 BANK = MOD + 0x100;
constexpr u32 BANK_OUTSIDE = MOD + 0x110;
constexpr u32 BANK_ODD = MOD + 0x120;
constexpr u32 BANK_SPIN = MOD + 0x130;
constexpr u32 DRAW_EVEN = MOD + 0x200;
constexpr u32 DRAW_ODD = MOD + 0x240;
constexpr u32 ERASE = MOD + 0x280;
constexpr u32 SPIN = MOD + 0x2C4;
constexpr u32 OUTSIDE = 0x300000;

constexpr u32 D0_SEEN = 0x6000;     // where the draw routines leave D0
constexpr u32 ERASE_LIST = 0x7000;  // the game's erase list: {destination, erase routine}
constexpr u32 OBJECT = 0x150000;    // A1: the object record drawn
constexpr u32 P1 = 0x200000;        // two display buffers
constexpr u32 P2 = 0x220000;
constexpr u32 BG = 0x300000;        // the other plane's display start
constexpr u8 BACKGROUND = 0x01;

constexpr u32 SITE_EVEN_ONLY = 0x1050EA;  // flag 0
constexpr u32 SITE_ANY_X = 0x105396;      // flag 1

void put16(std::vector<u8>& m, u32 at, u32 v) {
    m[at] = static_cast<u8>(v >> 8);
    m[at + 1] = static_cast<u8>(v);
}
void put32(std::vector<u8>& m, u32 at, u32 v) {
    put16(m, at, v >> 16);
    put16(m, at + 2, v);
}
void put_words(std::vector<u8>& m, u32 at, std::initializer_list<u32> words) {
    for (u32 w : words) put16(m, at, w), at += 2;
}

std::vector<u8> synthetic_module() {
    std::vector<u8> m(MOD_SIZE, 0);
    put16(m, 0x00, MODULE_SYNC);
    put32(m, MODULE_SIZE_FIELD, MOD_SIZE);
    put32(m, MODULE_NAME_FIELD, 0x80);
    put16(m, MODULE_TYPE_LANG, 0x0101);
    put32(m, 0x30, 0x2C0);   // exec: an RTS, never run
    put32(m, 0x38, 0x4000);  // data size: holds the draw-plane word
    put32(m, 0x3C, 0x400);   // stack size
    std::memcpy(&m[0x80], "ipoltest", 9);
    put32(m, 0x100, DRAW_EVEN - BANK);
    put32(m, 0x104, DRAW_ODD - BANK);
    put32(m, 0x108, ERASE - BANK);
    put32(m, 0x110, OUTSIDE - BANK_OUTSIDE);
    put32(m, 0x114, OUTSIDE - BANK_OUTSIDE);
    put32(m, 0x120, DRAW_EVEN + 1 - BANK_ODD);
    put32(m, 0x124, DRAW_ODD + 1 - BANK_ODD);
    put32(m, 0x130, SPIN - BANK_SPIN);
    put32(m, 0x134, SPIN - BANK_SPIN);
    for (u32 colour : {5u, 6u}) {
        const u32 at = colour == 5 ? 0x200 : 0x240;
        put_words(m, at,
                  {0x10BC, colour,                   // move.b #c,(a0)
                   0x117C, colour, 0x0001,           // move.b #c,1(a0)
                   0x117C, colour, 0x0180,           // move.b #c,384(a0)
                   0x117C, colour, 0x0181,           // move.b #c,385(a0)
                   0x23C0, D0_SEEN >> 16, D0_SEEN & 0xFFFF,  // move.l d0,D0_SEEN
                   0x4E75});                         // rts
    }
    put_words(m, 0x280,
              {0x1080,                  // move.b d0,(a0)
               0x1140, 0x0001,          // move.b d0,1(a0)
               0x1140, 0x0002, 0x1140, 0x0180, 0x1140, 0x0181, 0x1140, 0x0182,
               0x4E75});
    put16(m, 0x2C0, 0x4E75);
    put16(m, 0x2C4, 0x60FE);  // bra.s *
    return m;
}

// 2 x 2 pixels of the colour a draw routine paints for the parity of x.
void paint(u32 at) {
    const u8 colour = (at & 1) ? 6 : 5;
    for (u32 o : {0u, 1u, 384u, 385u}) mem_write8(at + o, colour);
}

struct FieldOut {
    ReadWindow window;  // the page plane's read window
    u32 bg;             // the other plane's display start at line 0
};

class Interpolation : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        g_interpret_all = 1;
        g_interp = InterpState{};
        const std::vector<u8> m = synthetic_module();
        ASSERT_TRUE(os9_start_main_module(m.data(), static_cast<u32>(m.size())));
        if (!ipol_enabled()) ipol_toggle();
        reset();
    }

    // No records, both buffers plain background.
    static void reset() {
        ipol_clear_records();
        for (u32 page : {P1, P2})
            for (u32 i = 0; i < IPOL_PAGE_BYTES; i++) mem_write8(page + i, BACKGROUND);
    }
    void TearDown() override {
        g_interpret_all = 0;
        ipol_clear_records();
        KernelTest::TearDown();
    }

    // The game drawing one sprite into `page` at (x, y) from `site`: the
    // pixels in the page, the erase-list pair, the registers, the hook.
    // D0 holds the destination made even, as the game passes it, unless
    // `d0` is given.
    static void draw(u32 site, u32 page, u32 x, u32 y, u32 bank = BANK, u32 erase = ERASE, u32 object = OBJECT,
                     const u32* d0 = nullptr) {
        const u32 a6 = os9_main_static();
        mem_write32(a6 - IPOL_DRAW_PLANE_FROM_A6, page);
        const u32 dest = page + y * 384 + x;
        paint(dest);
        mem_write32(ERASE_LIST, dest & ~1u);
        mem_write32(ERASE_LIST + 4, erase);
        for (u32 i = 0; i < 8; i++) g_cpu.d[i] = 0xD0D0D000 + i, g_cpu.a[i] = 0xA0A0A000 + i;
        g_cpu.d[0] = d0 ? *d0 : dest & ~1u;
        g_cpu.a[0] = dest;
        g_cpu.a[1] = object;
        g_cpu.a[2] = ERASE_LIST + 8;
        g_cpu.a[5] = bank;
        g_cpu.a[6] = a6;
        cpu_native_hook(site);
    }

    // One field as the renderer runs it: plane A shows `page`, plane B
    // `bg` at line 0; then the windows and the end of the field.
    static FieldOut field(u32 page, u32 bg = BG, int render = 1) {
        EXPECT_EQ(ipol_on_display_start(0, 0, page, render), page);
        FieldOut out{};
        out.bg = ipol_on_display_start(1, 0, bg, render);
        out.window = ipol_display_start(0);
        EXPECT_EQ(ipol_display_start(1).upper, 0u) << "only the page plane reads the copy";
        ipol_end_field();
        return out;
    }

    // The sprite drawn at (x0, y0) on P1, shown for two fields, then at
    // (x1, y1) on P2: the flip field of a flip every 2 fields.
    static FieldOut flip_pair(u32 site, u32 x0, u32 y0, u32 x1, u32 y1, u32 bank = BANK, u32 erase = ERASE) {
        draw(site, P1, x0, y0, bank, erase);
        field(P1);
        field(P1);
        draw(site, P2, x1, y1, bank, erase);
        return field(P2);
    }

    // Whether the copy at 0xF10000 holds exactly `golden`.
    static void expect_copy(const std::vector<u8>& golden) {
        u32 first = IPOL_PAGE_BYTES;
        for (u32 i = 0; i < IPOL_PAGE_BYTES && first == IPOL_PAGE_BYTES; i++)
            if (mem_read8(IPOL_COPY + i) != golden[i]) first = i;
        EXPECT_EQ(first, IPOL_PAGE_BYTES) << "first difference at line " << first / 384 << " column " << first % 384;
    }

    // Line `line` of the page plane as the decoder shows it through
    // `window` (CLUT8, the CLUT entry n holding colour n x 0x010101),
    // against the colours of the same line of `golden`.
    static void expect_shown_line(const ReadWindow& window, u32 line, const std::vector<u8>& golden) {
        g_video_regs.display.coding = 3;
        g_video_regs.plane[0].display_params = 0;
        for (u32 i = 0; i < 256; i++) g_video_regs.display.clut[i] = i * 0x010101;
        video_set_render_flag(true);
        g_video_field.window[0] = window;
        g_video_regs.plane[0].display_start = P2 + line * 384;
        video_decode_line(0);
        int wrong = 0;
        for (u32 i = 0; i < 384; i++)
            wrong += g_video_field.decoded[0].colour[2 * i] != golden[line * 384 + i] * 0x010101u;
        EXPECT_EQ(wrong, 0) << "pixels differ on line " << line;
        g_video_field.window[0] = ReadWindow{};
    }

    static std::vector<u8> page_bytes(u32 page) {
        std::vector<u8> b(IPOL_PAGE_BYTES);
        for (u32 i = 0; i < IPOL_PAGE_BYTES; i++) b[i] = mem_read8(page + i);
        return b;
    }
};

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

TEST_F(Interpolation, DrawsAreRecordedPerPageWithinItsBounds) {
    draw(SITE_ANY_X, P1, 17, 3);
    const PageRecord* r = ipol_page_record(P1, false);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->count, 1);
    const DrawEntry& e = r->draws[0];
    EXPECT_EQ(e.key, (1u << 24) | (OBJECT & 0xFFFFFF));
    EXPECT_EQ(e.bank, BANK);
    EXPECT_EQ(e.x, 17u);
    EXPECT_EQ(e.y, 3u);
    EXPECT_EQ(e.flag, 1u);
    EXPECT_EQ(e.erase, ERASE);
    EXPECT_EQ(e.erase_offset, 3u * 384 + 16);
    EXPECT_EQ(e.a[7], 0xA0A0A007u);

    // The last byte of the page is inside, the next one is not; the address
    // 0x1051F6 is no draw site.
    g_cpu.a[0] = P1 + IPOL_PAGE_BYTES - 1;
    cpu_native_hook(SITE_EVEN_ONLY);
    g_cpu.a[0] = P1 + IPOL_PAGE_BYTES;
    cpu_native_hook(SITE_EVEN_ONLY);
    g_cpu.a[0] = P1;
    cpu_native_hook(HOOK_INVINCIBILITY_PC);
    EXPECT_EQ(r->count, 2);

    // The first draw after the page was shown starts a new set.
    field(P1);
    draw(SITE_ANY_X, P1, 40, 4);
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(r->draws[0].x, 40u);

    // 160 draws per page; a fifth page is not recorded.
    for (int i = 0; i < 200; i++) draw(SITE_ANY_X, P1, 8, 8);
    EXPECT_EQ(r->count, IPOL_DRAWS);
    for (u32 page : {P2, P2 + 0x20000u, P2 + 0x40000u}) draw(SITE_ANY_X, page, 8, 8);
    draw(SITE_ANY_X, P2 + 0x60000, 8, 8);
    EXPECT_EQ(ipol_page_record(P2 + 0x60000, false), nullptr);
    EXPECT_EQ(ipol_page_record(P2 + 0x40000, false)->count, 1);
}

TEST_F(Interpolation, SwitchedOffNothingIsRecordedAndNoWindowIsGiven) {
    EXPECT_FALSE(ipol_toggle());
    draw(SITE_ANY_X, P1, 100, 50);
    EXPECT_EQ(ipol_page_record(P1, false), nullptr);
    EXPECT_TRUE(ipol_toggle());
    EXPECT_FALSE(ipol_render_hidden());

    // On, but the field is not rendered (a hidden run-ahead field).
    draw(SITE_ANY_X, P1, 100, 50);
    field(P1, BG, 0);
    field(P1, BG, 0);
    draw(SITE_ANY_X, P2, 110, 50);
    const FieldOut out = field(P2, BG + 3 * 384, 0);
    EXPECT_EQ(out.window.upper, 0u);
    EXPECT_EQ(out.bg, BG + 3 * 384u);
}

TEST_F(Interpolation, RecordsAreSetAsideAndPutBackWhole) {
    draw(SITE_ANY_X, P1, 100, 50);
    field(P1);
    ipol_save_records();
    std::vector<u8> before(sizeof g_ipol);
    std::memcpy(before.data(), &g_ipol, sizeof g_ipol);
    draw(SITE_ANY_X, P2, 110, 50);
    field(P2);
    ipol_restore_records();
    EXPECT_EQ(std::memcmp(before.data(), &g_ipol, sizeof g_ipol), 0);
    ipol_clear_records();
    EXPECT_EQ(ipol_page_record(P1, false), nullptr);
    EXPECT_EQ(g_ipol.field_count, 0);
}

// ---------------------------------------------------------------------------
// The in-between picture
// ---------------------------------------------------------------------------

struct LerpCase {
    const char* name;
    u32 site;
    u32 x0, y0, x1, y1;  // the sprite on the previous and on the shown page
    u32 x, y;            // where the flip field shows it
};

// The copy must be the shown page with the sprite erased by the module's
// erase routine and painted again by its draw routine at the in-between
// place; the plane reads it through its window.
TEST_F(Interpolation, TheFlipFieldShowsTheSpriteInBetween) {
    const LerpCase cases[] = {
        {"half way", SITE_ANY_X, 100, 50, 110, 53, 105, 52},
        {"even-only site", SITE_EVEN_ONLY, 100, 50, 110, 53, 104, 52},
        {"left and up: the step rounds away from zero", SITE_ANY_X, 110, 53, 100, 50, 105, 51},
        {"a step of -2 at t = 1/2 is -1", SITE_ANY_X, 102, 50, 100, 50, 101, 50},
        {"48 pixels still lerp", SITE_ANY_X, 10, 50, 58, 98, 34, 74},
        {"a far jump is shown where it is", SITE_ANY_X, 10, 50, 70, 50, 70, 50},
        {"a far jump down too", SITE_ANY_X, 10, 50, 12, 99, 12, 99},
    };
    for (const LerpCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const FieldOut out = flip_pair(c.site, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(out.window.lower, P2);
        EXPECT_EQ(out.window.upper, P2 + IPOL_PAGE_BYTES);
        EXPECT_EQ(out.window.offset, IPOL_COPY - P2);

        std::vector<u8> golden = page_bytes(P2);
        const u32 old = (c.y1 * 384 + c.x1) & ~1u;
        for (u32 o : {0u, 1u, 2u, 384u, 385u, 386u}) golden[old + o] = 0;
        const u32 now = c.y * 384 + c.x;
        for (u32 o : {0u, 1u, 384u, 385u}) golden[now + o] = (c.x & 1) ? 6 : 5;
        expect_copy(golden);
        EXPECT_EQ(mem_read32(D0_SEEN), (IPOL_COPY + now) & ~1u) << "D0 follows the destination";
        for (u32 line : {c.y, c.y + 1, c.y1, c.y1 + 1}) expect_shown_line(out.window, line, golden);

        // The next field shows the page as drawn.
        EXPECT_EQ(field(P2).window.upper, 0u);
    }

    // A D0 that is not the even destination reaches the routine unchanged,
    // also the odd destination itself.
    for (u32 d0 : {P2 + 50u * 384 + 111, 0x12345u}) {
        SCOPED_TRACE(d0);
        reset();
        draw(SITE_ANY_X, P1, 101, 50);
        field(P1);
        field(P1);
        draw(SITE_ANY_X, P2, 111, 50, BANK, ERASE, OBJECT, &d0);
        EXPECT_EQ(field(P2).window.lower, P2);
        EXPECT_EQ(mem_read32(D0_SEEN), d0);
    }
}

TEST_F(Interpolation, OnlyFlipIntervalsOfTwoToSixInterpolate) {
    for (int n = 1; n <= 7; n++) {
        SCOPED_TRACE(n);
        reset();
        draw(SITE_ANY_X, P1, 100, 50);
        for (int i = 0; i < n; i++) field(P1);
        draw(SITE_ANY_X, P2, 110, 50);
        for (int k = 0; k < n; k++) {
            const bool lerps = n >= 2 && n <= 6 && k < n - 1;
            EXPECT_EQ(field(P2).window.upper != 0, lerps) << "field " << k << " after the flip";
            if (lerps) {
                EXPECT_DOUBLE_EQ(g_ipol.t, (k + 1.0) / n);
            }
        }
    }
    // A single buffer redrawn every field flips every field.
    ipol_clear_records();
    for (int i = 0; i < 4; i++) {
        draw(SITE_ANY_X, P1, 100 + 2 * i, 50);
        EXPECT_EQ(field(P1).window.upper, 0u);
    }
    EXPECT_EQ(g_ipol.interval, 1);
}

struct ScrollCase {
    s32 step;      // bytes the other plane's display start moved at the flip
    s32 expected;  // bytes it is shown moved on the flip field
};

TEST_F(Interpolation, TheOtherPlaneScrollsByWholeLinesPartOfTheWay) {
    const ScrollCase cases[] = {
        {3 * 384, 2 * 384},     {-3 * 384, -2 * 384}, {24 * 384, 12 * 384}, {-24 * 384, -12 * 384},
        {25 * 384, 25 * 384},   {385, 385},           {0, 0},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.step);
        reset();
        draw(SITE_ANY_X, P1, 100, 50);
        field(P1);
        field(P1);
        draw(SITE_ANY_X, P2, 110, 50);
        EXPECT_EQ(field(P2, BG + static_cast<u32>(c.step)).bg, BG + static_cast<u32>(c.expected));
    }
}

// ---------------------------------------------------------------------------
// Routine addresses from recorded registers
// ---------------------------------------------------------------------------

struct BadRoutineCase {
    const char* name;
    u32 bank;
    u32 erase;
};

// The game loads most sprite banks from disc files into heap blocks and the
// data area: a bank there is run like one in the module, and gives the same
// in-between picture.
TEST_F(Interpolation, BanksInTheHeapAndTheDataAreaAreInterpolated) {
    const u32 block = os9_mem_alloc(0x200, nullptr);
    ASSERT_NE(block, 0u);
    const u32 data_area = os9_main_static() - 0x8000 + 0x100;  // clear of the words the test uses
    for (u32 copy : {block, data_area}) {
        SCOPED_TRACE(copy == block ? "heap block" : "data area");
        reset();
        // The bank entry and its routines, moved as a whole (offsets are
        // relative to the entry).
        for (u32 i = 0; i < 0x1C0; i++) mem_write8(copy + i, mem_read8(BANK + i));
        const u32 bank = copy, erase = copy + (ERASE - BANK);
        const FieldOut out = flip_pair(SITE_ANY_X, 100, 50, 110, 53, bank, erase);
        EXPECT_EQ(out.window.lower, P2);
        std::vector<u8> golden = page_bytes(P2);
        for (u32 o : {0u, 1u, 2u, 384u, 385u, 386u}) golden[53 * 384 + 110 + o] = 0;
        for (u32 o : {0u, 1u, 384u, 385u}) golden[52 * 384 + 105 + o] = 6;
        expect_copy(golden);
    }
}

// An entry whose erase or draw routine is odd, or lies where the kernel
// handed out nothing (a free heap block, one given back), is left as the
// page has it, and the other sprites still move.
TEST_F(Interpolation, ABadRoutineAddressLeavesItsEntryAndTheRunGoesOn) {
    const u32 freed = os9_mem_alloc(0x200, nullptr);
    ASSERT_NE(freed, 0u);
    for (u32 i = 0; i < 0x1C0; i++) mem_write8(freed + i, mem_read8(BANK + i));
    os9_mem_free(freed, 0x200);
    const BadRoutineCase cases[] = {
        {"erase routine unallocated", BANK, OUTSIDE},
        {"erase routine odd", BANK, ERASE + 1},
        {"erase routine in a block given back", BANK, freed + (ERASE - BANK)},
        {"draw routine unallocated", BANK_OUTSIDE, ERASE},
        {"draw routine odd", BANK_ODD, ERASE},
        {"bank in a block given back", freed, ERASE},
    };
    for (const BadRoutineCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        draw(SITE_ANY_X, P1, 100, 50, c.bank, c.erase);
        draw(SITE_ANY_X, P1, 200, 100, BANK, ERASE, OBJECT + 0x40);
        field(P1);
        field(P1);
        draw(SITE_ANY_X, P2, 110, 50, c.bank, c.erase);
        draw(SITE_ANY_X, P2, 210, 100, BANK, ERASE, OBJECT + 0x40);
        std::vector<u8> golden = page_bytes(P2);
        const FieldOut out = field(P2);
        EXPECT_EQ(out.window.lower, P2);
        for (u32 o : {0u, 1u, 2u, 384u, 385u, 386u}) golden[100 * 384 + 210 + o] = 0;
        for (u32 o : {0u, 1u, 384u, 385u}) golden[100 * 384 + 205 + o] = 6;
        expect_copy(golden);
    }
}

// A draw routine that never returns is given up at the nested run's bound:
// the in-between picture is dropped (the page is shown as drawn), the CPU
// is as it was, the run goes on and the log says so once.
TEST_F(Interpolation, ARoutineThatNeverReturnsDropsThePictureOnce) {
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2; round++) {
        reset();
        draw(SITE_ANY_X, P1, 100, 50, BANK_SPIN);
        field(P1);
        field(P1);
        draw(SITE_ANY_X, P2, 110, 50, BANK_SPIN);
        g_cpu.time = 123'456;
        g_cpu.deadline = 130'000;
        const GuestCpu before = g_cpu;
        EXPECT_EQ(field(P2).window.upper, 0u) << "no in-between picture";
        EXPECT_EQ(std::memcmp(&g_cpu, &before, sizeof before), 0) << "registers, time and deadline";
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string line = "interp: sprite routine 1002c4 did not return within 4000000 counts";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    // A good sprite still moves.
    reset();
    EXPECT_EQ(flip_pair(SITE_ANY_X, 100, 50, 110, 50).window.lower, P2);
}

}  // namespace
