// The dying state (handler 0xABA): seven explosion images at the record's
// place, one a frame from the explosion bank, then the record is free; its
// position rules (x made even, negative x written back as 0, negative y
// drawn at line 0, below line 235 freed undrawn); what its draw hook sees;
// and the guard that keeps a cell inside the plane.
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

// The erase routines of frames 2 to 8, which entries 1 to 7 name.
constexpr u32 ERASES[7] = {0x112064, 0x112554, 0x112B28, 0x11317E, 0x11386A, 0x113ED0, 0x1142CC};

class DyingState : public ObjectBench {
protected:
    // Record n as the kill leaves it, at x, y.
    void dying(u32 n, u16 x, u16 y) {
        const u32 r = record(n);
        mem_write32(r + ObjectRecord::HANDLER, HANDLER_DYING);
        mem_write16(r + ObjectRecord::X, x);
        mem_write16(r + ObjectRecord::Y, y);
        mem_write32(r + Dying::FRAME, 2);
        mem_write16(r + ObjectRecord::HIT, 0xFFFF);
    }
    u32 list_start() { return mem_read32(data(DATA_ERASE_WRITE)); }
    void clear_plane() {
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
    }
    // Every painted byte of plane A lies in the cell at `cell`; some does.
    void expect_cell_painted(u32 cell) {
        const auto bytes = painted(PLANE_A);
        EXPECT_FALSE(bytes.empty());
        for (const auto& [offset, colour] : bytes) {
            const s64 d = static_cast<s64>(PLANE_A + offset) - cell;
            ASSERT_TRUE(d >= 0 && d % 384 < 36 && d / 384 < 36) << "painted at cell offset " << d;
        }
    }
};

TEST_F(DyingState, ShowsEntriesOneToSevenThenIsFreedOnTheEighthCall) {
    dying(7, 100, 50);
    const u32 cell = PLANE_A + 50 * PLANE_LINE_BYTES + 100;
    for (u32 call = 1; call <= 8; call++) {
        SCOPED_TRACE(call);
        clear_plane();
        g_fake_ipol.draws.clear();
        call_handler(7);
        EXPECT_EQ(A1, record(8)) << "the next record";
        if (call == 8) {
            EXPECT_EQ(r32(7, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(erase_end, list_start()) << "no erase entry";
            EXPECT_TRUE(g_fake_ipol.draws.empty());
            EXPECT_TRUE(painted(PLANE_A).empty());
            break;
        }
        EXPECT_EQ(r32(7, ObjectRecord::HANDLER), HANDLER_DYING);
        EXPECT_EQ(r16(7, Dying::FRAME), 12 * call);
        ASSERT_EQ(erase_end, list_start() + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list_start()), cell);
        EXPECT_EQ(mem_read32(list_start() + 4), ERASES[call - 1]);
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        EXPECT_EQ(g_fake_ipol.draws[0].address, 0x105838u);
        expect_cell_painted(cell);
    }
}

TEST_F(DyingState, PlacesTheCellByItsPositionRules) {
    struct Case {
        const char* what;
        u16 x, y;
        bool drawn;
        u32 cell_x, cell_y;  // where the cell is drawn
        u16 x_after, y_after;
    } cases[] = {
        {"an odd x is drawn one column left", 101, 50, true, 100, 50, 101, 50},
        {"a negative x is drawn at 0 and written back", 0xFFFD, 50, true, 0, 50, 0, 50},
        {"a negative y is drawn at line 0 and kept", 100, 0xFFFD, true, 100, 0, 100, 0xFFFD},
        {"line 235 is drawn", 100, 235, true, 100, 235, 100, 235},
        {"a cell whose last byte is the plane's last is drawn", 864, 235, true, 864, 235, 864, 235},
        {"line 236 frees the record undrawn", 100, 236, false, 0, 0, 100, 236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_plane();
        dying(9, c.x, c.y);
        call_handler(9);
        EXPECT_EQ(A1, record(10));
        EXPECT_EQ(r16(9, ObjectRecord::X), c.x_after);
        EXPECT_EQ(r16(9, ObjectRecord::Y), c.y_after);
        if (!c.drawn) {
            EXPECT_EQ(r32(9, ObjectRecord::HANDLER), 0u);
            EXPECT_EQ(erase_end, list_start());
            EXPECT_TRUE(painted(PLANE_A).empty());
            continue;
        }
        const u32 cell = PLANE_A + c.cell_y * PLANE_LINE_BYTES + c.cell_x;
        ASSERT_EQ(erase_end, list_start() + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list_start()), cell);
        expect_cell_painted(cell);
    }
}

TEST_F(DyingState, ItsHookSeesTheDrawAndTheEraseEntry) {
    struct Seen {
        u32 a0, a1, a5, base, erase;
    } seen{};
    g_fake_ipol.on_draw = [&seen](u32) { seen = {A0, A1, A5, mem_read32(A2 - 8), mem_read32(A2 - 4)}; };
    dying(4, 201, 30);
    mem_write16(record(4) + Dying::FRAME, 24);  // entry 3 next
    call_handler(4);
    const u32 cell = PLANE_A + 30 * PLANE_LINE_BYTES + 200;
    EXPECT_EQ(seen.a0, cell);
    EXPECT_EQ(seen.a1, record(5));
    EXPECT_EQ(seen.a5, EXPLOSION_BANK + 36);
    EXPECT_EQ(seen.base, cell);
    EXPECT_EQ(seen.erase, ERASES[2]);
}

// On an even plane a cell's last byte lies at an odd offset, so the first
// cell past the end reaches two bytes beyond it; on an odd plane it can end
// one byte beyond, on the first byte after the plane.
TEST_F(DyingState, ACellThatWouldLeaveThePlaneIsNeitherDrawnNorListed) {
    struct Case {
        const char* what;
        u32 plane;
        u16 x, y;
    } cases[] = {
        {"right of the field on the last line", PLANE_A, 1000, 235},
        {"a column that wraps in the plane's low word", 0x24FF80, 0x100, 10},
        {"its last byte the first after an odd plane", PLANE_A + 1, 866, 235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem_write32(data(DATA_DRAW_PLANE), c.plane);
        guard_beyond_table();
        const std::vector<u8> before(g_ram + 0x200000, g_ram + BANK_BUFFER);
        dying(6, c.x, c.y);
        call_handler(6);
        EXPECT_EQ(A1, record(7));
        EXPECT_EQ(r32(6, ObjectRecord::HANDLER), HANDLER_DYING) << "it plays on";
        EXPECT_EQ(r16(6, Dying::FRAME), 12);
        EXPECT_EQ(erase_end, list_start());
        EXPECT_TRUE(guards_intact());
        // Nothing written outside the record.
        for (u32 a = 0x200000; a < BANK_BUFFER; a++) {
            if (a < record(6) || a >= record(7)) {
                ASSERT_EQ(g_ram[a], before[a - 0x200000]) << std::hex << "at " << a;
            }
        }
    }
}

}  // namespace
