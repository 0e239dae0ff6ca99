// The player's ship and the loss notice, on the bench: the ship's handler
// called as the handler pass calls it.
#include "runtime/cpu/hooks.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

class Ship : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        make_ship();
    }
    void TearDown() override {
        // The invincibility switch is global and only flips, so it is turned off only when found
        // on; otherwise the option would carry into the next test.
        if (cpu_invincibility_enabled()) cpu_invincibility_toggle();
        ObjectBench::TearDown();
    }
    // A ship whose shield has run out, with weapon offset 0 (no shots).
    void active(u16 x = 150, u16 y = 120) {
        // Re-creating the ship resets record 0; a zero shield makes hits count and the ship draw
        // every frame, and weapon offset 0 makes no shots.
        make_ship(x, y);
        mem_write16(record(0) + PlayerShip::SHIELD, 0);
        mem_write32(record(0) + PlayerShip::WEAPON, 0);
    }
    // Compares the fake's draw count with a count taken before the handler call, so only draws
    // made by that call count.
    bool drawn(size_t before) { return g_fake_ipol.draws.size() > before; }
    // Each fire action adds one to this counter, whether or not a shot record is made.
    u16 fired() { return static_cast<u16>(mem_read16(data(DATA_PLAYER_EVENT_COUNT))); }
};

// A fresh ship starts with shield 120; the loop runs past its end to show the change in drawing.
TEST_F(Ship, ANewLifeIsShieldedBlinksAndRunsDownItsGauge) {
    mem_write32(record(0) + PlayerShip::WEAPON, 0);
    int gauge_empty = 0;
    for (int f = 1; f <= 125; f++) {
        // Frame 50 falls inside the shield, so this hit must be ignored and its byte cleared.
        if (f == 50) mem_write8(record(0) + ObjectRecord::HIT, 1);  // hit while shielded
        const size_t before = g_fake_ipol.draws.size();
        call_handler(0);
        // While shielded, the ship blinks: it is drawn on even frames only (2, 4 … 120). From
        // frame 121, with the shield at 0, it is drawn every frame.
        EXPECT_EQ(drawn(before), f >= 121 || f % 2 == 0) << "frame " << f;
        // The shield loses one per call and stops at 0. At frame 120 it reads 0, and it stays
        // there.
        EXPECT_EQ(r16(0, PlayerShip::SHIELD), f <= 120 ? 120 - f : 0);
        // Keeps the first frame on which the gauge reads 0. It runs out two frames before the
        // shield does.
        if (!gauge_empty && r16(0, PlayerShip::GAUGE) == 0) gauge_empty = f;
        // Every call leaves A1 at the end of record 0, the way the handler pass steps from record
        // to record.
        EXPECT_EQ(A1, record(0) + ObjectRecord::SIZE);
    }
    EXPECT_EQ(gauge_empty, 118);
    EXPECT_EQ(r32(0, ObjectRecord::HANDLER), HANDLER_PLAYER_SHIP) << "a hit during the shield is dropped";
    EXPECT_EQ(r8(0, ObjectRecord::HIT), 0);
}

TEST_F(Ship, AHitDestroysTheShipUnlessTheInvincibilityOptionClearsItsHitByte) {
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        active();
        // Flips the switch only when its state differs from the case wanted, so both cases run
        // whatever state the last case left.
        if (invincible != (cpu_invincibility_enabled() != 0)) cpu_invincibility_toggle();
        mem_write8(record(0) + ObjectRecord::HIT, 1);
        call_handler(0);
        // Without invincibility the hit switches record 0 to the dying handler. With it, the
        // handler stays the ship's and only the hit byte is cleared.
        EXPECT_EQ(r32(0, ObjectRecord::HANDLER), invincible ? HANDLER_PLAYER_SHIP : HANDLER_DYING);
        if (invincible) {
            EXPECT_EQ(r8(0, ObjectRecord::HIT), 0);
        }
    }
}

TEST_F(Ship, TheFrameItIsDestroyed) {
    struct Case {
        const char* what;
        u32 free_records;  // records 2 onward left free
    } cases[] = {{"room for all debris", 58}, {"room for three pieces", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Record 1 is always taken. Any record outside the free range is marked taken, so the
        // debris search must skip it.
        for (u32 n = 1; n < OBJECT_COUNT; n++) mem_write32(record(n), n >= 2 && n < 2 + c.free_records ? 0 : TAKEN);
        // Record 59 holds a non-zero handler before the hit; the handler must overwrite it with
        // the loss notice.
        mem_write32(record(59), 0x398);  // the notice event's notice
        // The free-slot search starts at record 2, the first record the debris may use.
        mem_write32(data(DATA_FREE_SLOT), record(2));
        active(150, 120);
        mem_write8(record(0) + ObjectRecord::HIT, 1);
        mem_write16(data(DATA_EVENT_STATE), 100);
        // Marks the memory past the object table so the end of the test can prove the search wrote
        // nothing beyond it.
        guard_beyond_table();
        const size_t draws = g_fake_ipol.draws.size();
        call_handler(0);
        EXPECT_EQ(mem_read16(data(DATA_COUNTDOWN)), 125);
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), 2u);
        EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), 25);
        EXPECT_EQ(mem_read16(data(DATA_EVENT_STATE)), 0) << "no sound of priority 1 or more until the hold ends";
        EXPECT_EQ(r32(0, ObjectRecord::HANDLER), HANDLER_DYING);
        // The ship at 150 becomes the explosion at 145, five columns to the left; y is kept.
        EXPECT_EQ(r16(0, ObjectRecord::X), 145) << "the explosion cell from x - 5";
        EXPECT_EQ(r16(0, ObjectRecord::Y), 120);
        EXPECT_EQ(r16(0, ObjectRecord::HIT), 0xFFFF);
        EXPECT_EQ(r32(59, ObjectRecord::HANDLER), HANDLER_LOSS_NOTICE);
        EXPECT_FALSE(drawn(draws));
        // The destroyed ship is not drawn this frame, so the erase write pointer must not move.
        EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE))) << "no erase entry";
        EXPECT_EQ(A1, record(0) + ObjectRecord::SIZE);
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "A4 kept";
        // The handler's set offset is (D5 & 3) × 32; shifting the low word right by 5 gives the
        // set number, 0 to 3.
        const u32 set = (D5 & 0xFFFF) >> 5;  // (D5 & 3) x 32, as the handler picked it
        ASSERT_LT(set, 4u);
        // At most eight pieces are made, fewer when fewer records are free: 3 free gives 3 pieces.
        const u32 pieces = c.free_records < 8 ? c.free_records : 8;
        for (u32 i = 0; i < pieces; i++) {
            const u32 n = 2 + i;
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), HANDLER_DEBRIS);
            // The long at X holds x in its high word and y in its low word: 150 + 12 = 162 and 120
            // + 10 = 130.
            EXPECT_EQ(r32(n, ObjectRecord::X), (162u << 16) | 130u) << "x + 12, y + 10";
            EXPECT_EQ(r32(n, ObjectRecord::BOX_W), 4u);
            // Each set holds eight longs (32 bytes), one step per piece, so piece i of set s reads
            // the long at 0x10513A + 32s + 4i.
            EXPECT_EQ(r32(n, Debris::STEP), mem_read32(0x10513A + set * 32 + 4 * i));
            EXPECT_EQ(r16(n, ObjectRecord::HIT), 0xFFFF);
        }
        // Records after the pieces keep their state: still free if they were free, still taken if
        // they were taken.
        for (u32 n = 2 + pieces; n < 59; n++)
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), n < 2 + c.free_records ? 0u : TAKEN) << "record " << n;
        EXPECT_TRUE(beyond_table_intact());
        EXPECT_LT(mem_read32(data(DATA_FREE_SLOT)), record(OBJECT_COUNT)) << "the search stayed in the table";
    }
}

TEST_F(Ship, ItSitsAtThePointerAndLeansTowardItsMove) {
    // Previous x equals x and the lean is 12, so the first step starts level and still.
    active(100, 100);
    mem_write16(record(0) + PlayerShip::PREVIOUS_X, 100);
    mem_write16(record(0) + PlayerShip::LEAN, 12);
    struct Step {
        u32 pointer_x;
        u16 x, lean;
    } steps[] = {{201, 100, 12}, {202, 101, 12}, {206, 103, 24}, {208, 104, 24}, {208, 104, 12},
                 {204, 102, 0},  {202, 101, 0},  {202, 101, 12}, {301, 150, 24}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pointer_x);
        pointer(s.pointer_x, 351, false);
        call_handler(0);
        EXPECT_EQ(r16(0, ObjectRecord::X), s.x);
        EXPECT_EQ(r16(0, ObjectRecord::Y), 175);
        EXPECT_EQ(r16(0, PlayerShip::LEAN), s.lean);
        // Drawn from entry lean / 12 of the bank: colour 100 + entry, its
        // left column at x - 20 (the image's top row starts 2 further on).
        EXPECT_EQ(pixel(PLANE_A, s.x - 20u + 2, 175), 100 + s.lean / 12);
    }
}

// Autofire fires on the first held frame and then every fifth: eleven held frames fire on frames
// 1, 6 and 11. Without autofire, only a new press fires.
TEST_F(Ship, Button1FiresOncePerPressOrEveryFifthFrameWithAutofire) {
    struct Case {
        const char* what;
        u16 autofire;
        bool held_at_start;
        const char* buttons;  // one letter per frame: x held, . released
        u16 fired;
    } cases[] = {
        {"one press of 10 frames", 0, false, "xxxxxxxxxx", 1},
        {"each new press", 0, false, "xxx.xx.x", 3},
        {"autofire: at once, then every 5th frame", 1, false, "xxxxxxxxxxx", 3},
        {"autofire after a release", 1, false, "xx.xxxxxx", 3},
        {"autofire held as the life starts", 1, true, "xxxxxxxxxx", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This data word holds the autofire setting, read by the ship's handler.
        mem_write16(data(DATA_PLAYER_CARRY_20), c.autofire);
        active();
        mem_write16(data(DATA_PLAYER_EVENT_COUNT), 0);
        // A zero autofire countdown stands for a button already held when the life starts; in that
        // case nothing fires in ten held frames.
        if (c.held_at_start) mem_write16(record(0) + PlayerShip::AUTOFIRE_COUNTDOWN, 0);
        else {
            // One released frame first, so the case's first held frame is a new press.
            pointer(300, 240, false);
            call_handler(0);
        }
        for (const char* b = c.buttons; *b; b++) {
            pointer(300, 240, *b == 'x');
            call_handler(0);
        }
        EXPECT_EQ(fired(), c.fired);
    }
}

// Eighteen live shots is the limit the shots test shows: the fire action is still counted, but no
// record is taken and the live count stays at 18.
TEST_F(Ship, AFireActionCountsAlsoWhenEighteenShotsAreAlive) {
    active();
    mem_write32(record(0) + PlayerShip::WEAPON, 2);
    mem_write8(data(DATA_PLAYER_FLAG_BYTE), 18);
    pointer(300, 240, true);
    call_handler(0);
    EXPECT_EQ(fired(), 1);
    EXPECT_EQ(mem_read8(data(DATA_PLAYER_FLAG_BYTE)), 18);
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), 0u);
}

TEST_F(Ship, ItsDrawHooksSeeTheDrawAndAnOddDestinationTakesTheOddRoutine) {
    struct Seen {
        u32 a0, a1, a5, base, erase;
    } seen{};
    // The hook runs inside the draw. It keeps the draw's registers and the two longs just below
    // A2, which are the erase entry being written: the even base, then the erase routine.
    g_fake_ipol.on_draw = [&seen](u32) {
        seen = {A0, A1, A5, mem_read32(A2 - 8), mem_read32(A2 - 4)};
    };
    for (u16 x : {150, 151}) {
        SCOPED_TRACE(x);
        active(x, 120);
        // Bank entries are 12 bytes, so a frame base of 36 selects entries 3 to 5.
        mem_write16(record(0) + PlayerShip::FRAME_BASE, 36);  // entries 3-5
        mem_write16(record(0) + PlayerShip::PREVIOUS_X, x);   // level: the middle one
        // A pointer at twice x leaves the ship where it is, so with previous x equal to x it does
        // not move and the middle entry (36 + 12) is drawn.
        pointer(2u * x, 240, false);
        g_fake_ipol.draws.clear();
        call_handler(0);
        const bool odd = x & 1;
        const u32 destination = PLANE_A + 120 * PLANE_LINE_BYTES + x - 20;
        const u32 entry = data(DATA_PLAYER_BANK) + (36 + 12);
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        // An odd destination column selects the odd draw routine; an even one selects the even
        // routine.
        EXPECT_EQ(g_fake_ipol.draws[0].address, odd ? 0x1053A8u : 0x105396u);
        EXPECT_EQ(seen.a0, destination);
        EXPECT_EQ(seen.a1, record(0) + ObjectRecord::SIZE);
        EXPECT_EQ(seen.a5, entry);
        // The erase entry records the destination with its low bit cleared, so both cases erase
        // from an even address.
        EXPECT_EQ(seen.base, destination & ~1u);
        EXPECT_EQ(seen.erase, SHIP_ROUTINES[4][2]);
        EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)) + 8);
        // The odd routine draws the same image one byte on.
        EXPECT_EQ(pixel(PLANE_A, x - 20u + 2, 120), 104);
        EXPECT_EQ(pixel(PLANE_A, x - 20u + 1, 120), 0);
        // Clears the plane so the second case's pixel checks see only its own draw.
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
    }
}

TEST_F(Ship, TheLossNoticeDrawsAtLine110Column126WithoutAnEraseEntry) {
    mem_write32(record(59), HANDLER_LOSS_NOTICE);
    // With the plane at an odd address, the pixels must still land at column 126, so the
    // destination is made even before drawing.
    mem_write32(data(DATA_DRAW_PLANE), PLANE_A + 1);  // an odd plane: the destination is made even
    call_handler(59);
    EXPECT_EQ(A1, record(59) + ObjectRecord::SIZE);
    // The notice is drawn without adding an erase entry, so the erase write pointer is unchanged.
    EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)));
    EXPECT_EQ(pixel(PLANE_A, 126, 110), 120);
    EXPECT_EQ(pixel(PLANE_A, 135, 111), 120);
    EXPECT_EQ(pixel(PLANE_A, 136, 110), 0);
}

}  // namespace
