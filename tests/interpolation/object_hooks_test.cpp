// The object system's draw sites as the interpolation records them: the
// notice (kind 0), the launcher (kind 2), the dying state (kind 3) and the
// shared draw tail (kind 6) run as translated handlers in a main module's
// data area, and each draw's entry holds the key, bank entry, destination
// and erase routine the in-between picture is built from.
#include <gtest/gtest.h>

#include <vector>

#include "guest/game/object_records.h"
#include "host/interpolation/interpolation.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "tests/os9/os9_fixture.h"

namespace {

constexpr u32 PAGE = 0x200000;         // the page being drawn
constexpr u32 ROUTINES = 0x300000;     // draw even, draw odd, erase: each an RTS
constexpr u32 DRAW_EVEN = ROUTINES, DRAW_ODD = ROUTINES + 2, ERASE = ROUTINES + 4;
constexpr u32 TABLES = 0x310000;       // banks and animation tables, length words before
constexpr u32 NOTICE_BUFFER = 0x320000;  // the sprite-bank buffer
constexpr u32 ERASE_LIST = 0x330000;
// The handler pass's return address as the test gives it: a translated
// entry (the free-record search's), where the interpreter that runs the
// draw routines hands back. It is not run.
constexpr u32 RETURN = OBJECT_HANDLER_BASE;

class ObjectHooks : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
        g_interpret_all = 0;
        g_interp = InterpState{};
        std::vector<u8> m(0x100, 0);
        auto put32 = [&m](u32 at, u32 v) {
            for (int i = 0; i < 4; i++) m[at + i] = static_cast<u8>(v >> (24 - 8 * i));
        };
        m[0] = MODULE_SYNC >> 8, m[1] = MODULE_SYNC & 0xFF;
        put32(MODULE_SIZE_FIELD, 0x100);
        put32(MODULE_NAME_FIELD, 0x80);
        m[MODULE_TYPE_LANG] = 0x01, m[MODULE_TYPE_LANG + 1] = 0x01;
        put32(0x38, DATA_STATIC_SIZE);
        put32(0x3C, 0x400);
        std::memcpy(&m[0x80], "objhooks", 9);
        ASSERT_TRUE(os9_start_main_module(m.data(), static_cast<u32>(m.size())));
        if (!ipol_enabled()) ipol_toggle();
        ipol_clear_records();
        for (u32 r : {DRAW_EVEN, DRAW_ODD, ERASE}) mem_write16(r, 0x4E75);
        A6 = os9_main_static();
        mem_write32(A6 + DATA_DRAW_PLANE, PAGE);
        mem_write32(A6 + DATA_SPRITE_BANK_BUFFER, NOTICE_BUFFER);
        const u32 point = NOTICE_BUFFER + NOTICE_POINT;
        mem_write32(point, DRAW_EVEN - point);
        mem_write32(point + 4, ERASE - point);
    }
    void TearDown() override {
        ipol_clear_records();
        KernelTest::TearDown();
    }

    // A table of `entries` SpriteBankEntries at `at`, its length word before.
    static void table(u32 at, u32 entries) {
        mem_write16(at - 2, entries * SpriteBankEntry::SIZE);
        for (u32 e = 0; e < entries; e++) {
            const u32 entry = at + e * SpriteBankEntry::SIZE;
            mem_write32(entry + SpriteBankEntry::EVEN, DRAW_EVEN - entry);
            mem_write32(entry + SpriteBankEntry::ODD, DRAW_ODD - entry);
            mem_write32(entry + SpriteBankEntry::ERASE, ERASE - entry);
        }
    }
    static u32 record(u32 n) { return object_record(n); }
    static void clear(u32 n) {
        for (u32 i = 0; i < ObjectRecord::SIZE; i += 4) mem_write32(record(n) + i, 0);
    }
    static void place(u32 n, u32 handler, u16 x, u16 y) {
        clear(n);
        mem_write32(record(n) + ObjectRecord::HANDLER, handler);
        mem_write16(record(n) + ObjectRecord::X, x);
        mem_write16(record(n) + ObjectRecord::Y, y);
    }
    // Record n's handler as the handler pass calls it.
    static void run(u32 n) {
        A1 = record(n) + OBJECT_A1_BIAS;
        A2 = ERASE_LIST;
        A4 = A6 + DATA_THREAT_LIST + LIST_ENTRIES;
        A7 = 0x3F0000;
        g_cpu.deadline = INT64_MAX;
        push32(RETURN);
        EXPECT_EQ(cpu_call_guest(OBJECT_HANDLER_BASE + mem_read32(record(n))), RETURN);
    }
};

TEST_F(ObjectHooks, EachSiteRecordsItsKeyBankDestinationAndErase) {
    struct Case {
        const char* what;
        void (*make)();
        u32 n;        // the record drawn
        u32 kind;
        u32 bank;     // A5 at the site
        u32 x, y;     // the destination
        u32 flag;
        u32 erase;
    } cases[] = {
        {"notice: kind 0, column 120 of line 110",
         [] {
             place(NOTICE_RECORD, HANDLER_NOTICE, 0, 0);
             mem_write16(record(NOTICE_RECORD) + Notice::FRAMES_LEFT, 9);
         },
         NOTICE_RECORD, 0, NOTICE_BUFFER + NOTICE_POINT, 120, 110, 0, ERASE},
        {"launcher at an odd x: kind 2, its frame of the first stage bank",
         [] {
             table(TABLES + 2, 3);
             mem_write32(A6 + DATA_LOADED_FILE_TABLE, TABLES + 2);
             place(1, HANDLER_SWAYING_LAUNCHER, 151, 40);
             for (u32 f : {SwayingLauncher::X_TIMER, SwayingLauncher::Y_TIMER}) mem_write8(record(1) + f, 9);
             mem_write16(record(1) + SwayingLauncher::SPAWN_TIMER, 50);
             mem_write16(record(1) + SwayingLauncher::FRAME, 12);
             mem_write16(record(1) + SwayingLauncher::FRAME_TIMER, 3);
         },
         1, 2, TABLES + 2 + 12, 151, 40, 1, ERASE},
        {"dying state at an odd x: kind 3, drawn even, entry 1 of the explosion bank",
         [] {
             table(TABLES + 0x102, 8);
             mem_write32(A6 + DATA_EXPLOSION_BANK, TABLES + 0x102);
             place(7, HANDLER_DYING, 101, 60);
         },
         7, 3, TABLES + 0x102 + 12, 100, 60, 0, ERASE},
        {"descender: kind 6, its animation's frame",
         [] {
             table(TABLES + 0x202, 4);
             place(9, HANDLER_DESCENDER, 80, 90);
             mem_write8(record(9) + Descender::LIMIT, 5);
             mem_write16(record(9) + Descender::COLUMN, 80);
             mem_write16(record(9) + Descender::LINE, 10);
             mem_write16(record(9) + ObjectRecord::FRAME, 36);
             mem_write8(record(9) + ObjectRecord::FRAME_TIMER, 0x80);
             mem_write32(record(9) + ObjectRecord::BANK, TABLES + 0x202);
         },
         9, 6, TABLES + 0x202 + 36, 80, 90, 1, ERASE},
        {"patroller shot at an odd x: kind 6, the odd site",
         [] {
             table(TABLES + 0x302, 4);
             place(11, HANDLER_PATROLLER_SHOT, 59, 100);
             mem_write32(record(11) + PatrollerShot::IMAGE, TABLES + 0x302 + 24);
         },
         11, 6, TABLES + 0x302 + 24, 59, 104, 1, ERASE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ipol_clear_records();
        c.make();
        run(c.n);
        const PageRecord* r = ipol_page_record(PAGE, false);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->count, 1);
        const DrawEntry& e = r->draws[0];
        EXPECT_EQ(e.key, c.kind << 24 | ((record(c.n) + ObjectRecord::SIZE) & 0xFFFFFF)) << "the next record";
        EXPECT_EQ(e.bank, c.bank);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.flag, c.flag);
        EXPECT_EQ(e.erase, c.erase);
        EXPECT_EQ(e.erase_offset, (c.y * 384 + c.x) & ~1u);
        EXPECT_EQ(e.a[0], PAGE + c.y * 384 + c.x);
        EXPECT_EQ(mem_read32(ERASE_LIST), PAGE + e.erase_offset) << "the game's erase entry";
    }
}

}  // namespace
