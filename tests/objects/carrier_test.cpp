// The bomb carrier family: the BombCarrier's looping path, its opening and
// bomb drop (held open below line 130), the 65,535-frame wait of reload 0,
// the turn into a TumblingCarrier at five hits and its fall, and the
// CarrierBomb's fall, bounds and uncounted free; the drop with no free
// record left.
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

constexpr u32 TABLE = 0x2E5002;  // the carrier's table: entries 0-108
constexpr u32 OTHER_TABLE = 0x2E6002;
constexpr u16 PATH = 0x0400;     // two steps of (0, 0), then the restart word

class Carriers : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        probe_table(TABLE, 10);
        probe_table(OTHER_TABLE, 10);
        // Four zero bytes make two steps of (0, 0), and the word after them points back to PATH,
        // so the carrier's path loops in place and x and y stay fixed.
        for (u32 i = 0; i < 4; i++) mem_write8(PATH_TABLE + PATH + i, 0);
        mem_write16(PATH_TABLE + PATH + 4, PATH);
        // The object counter and score get known values so that every test can check that bombs
        // and the tumbling fall leave them unchanged.
        mem_write16(data(DATA_OBJECT_COUNTER), 10);
        mem_write32(data(DATA_SCORE), 500);
        // A5 at the draw hook is the table entry being drawn, so drawn_entry minus the table gives
        // the image offset that FRAME holds.
        g_fake_ipol.on_draw = [this](u32) { drawn_entry = A5; };
    }
    // A BombCarrier in record n at x, y, waiting with its delay and reload.
    void carrier(u32 n, u16 x, u16 y, u16 delay, u16 reload) {
        const u32 r = make_record(n, HANDLER_BOMB_CARRIER, x, y, 0x2030);
        mem_write16(r + PathMover::POSITION, PATH);
        // END points at the restart word, which sends POSITION back to PATH.
        mem_write16(r + PathMover::END, PATH + 4);
        mem_write16(r + BombCarrier::DELAY, delay);
        mem_write16(r + BombCarrier::DELAY_RELOAD, reload);
        // The carrier draws from BANK, which CarrierBomb::TABLE copies at the drop.
        mem_write32(r + ObjectRecord::BANK, TABLE);
    }
    // Opening at the last image, its timer run out: the next call checks.
    void open_at_last(u32 n) {
        // MODE 1 is opening, and a FRAME_TIMER of 0 means this call advances or checks the image.
        mem_write16(record(n) + BombCarrier::MODE, 1);
        mem_write16(record(n) + ObjectRecord::FRAME, BombCarrier::LAST_FRAME);
        mem_write16(record(n) + BombCarrier::FRAME_TIMER, 0);
    }
    void bomb(u32 n, u16 y) {
        const u32 r = make_record(n, HANDLER_CARRIER_BOMB, 100, y, CarrierBomb::BOX);
        mem_write32(r + CarrierBomb::TABLE, TABLE);
    }
    u16 live() { return static_cast<u16>(mem_read16(data(DATA_OBJECT_COUNTER))); }
    // A draw shows as the erase list's write pointer having moved away from erase_end.
    bool drawn() { return erase_end != mem_read32(data(DATA_ERASE_WRITE)); }
    u32 drawn_entry = 0;  // A5 at the draw hook
};

TEST_F(Carriers, OpensEveryFiveFramesAndDropsABombFromTheOpenImage) {
    carrier(9, 100, 80, 0, 30);
    std::vector<u16> frames;
    int dropped = 0;
    // With delay 0 it opens on the first call, holds each image five frames, and the loop stops at
    // the first frame record 2 holds a handler.
    for (int f = 1; f <= 30 && !dropped; f++) {
        drawn_entry = 0;
        call_handler(9);
        EXPECT_EQ(A1, record(10));
        // The drawn entry always equals FRAME, so FRAME is the byte offset of the image in the
        // table: 0, 12, 24, 36, 48.
        EXPECT_EQ(drawn_entry - TABLE, r16(9, ObjectRecord::FRAME));
        frames.push_back(r16(9, ObjectRecord::FRAME));
        if (r32(2, ObjectRecord::HANDLER)) dropped = f;
    }
    EXPECT_EQ(dropped, 26);
    const std::vector<u16> shown = {0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 24, 24, 24, 24, 24,
                                    36, 36, 36, 36, 36, 48, 48, 48, 48, 48, 0};
    EXPECT_EQ(frames, shown);
    EXPECT_EQ(r16(9, BombCarrier::MODE), 0) << "waiting again";
    EXPECT_EQ(r16(9, BombCarrier::DELAY), 29) << "reloaded with 30 when it opened, less one";
    // The bomb: under the carrier, its table, uncounted.
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_CARRIER_BOMB);
    // The bomb is placed at the carrier's x + 16 (100 -> 116) and y + 45 (80 -> 125).
    EXPECT_EQ(r16(2, ObjectRecord::X), 116);
    EXPECT_EQ(r16(2, ObjectRecord::Y), 125);
    EXPECT_EQ(r16(2, ObjectRecord::BOX_W), CarrierBomb::BOX);
    EXPECT_EQ(r32(2, CarrierBomb::TABLE), TABLE);
    EXPECT_EQ(r16(2, ObjectRecord::HIT), 0);
    // The free-slot pointer still names record 2 even though the bomb now occupies it.
    EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
    // The counter stays at 10 because the bomb is not counted as a live object.
    EXPECT_EQ(live(), 10);
    // A ThreatEntry every frame, the carrier's.
    EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES + ThreatEntry::SIZE);
}

TEST_F(Carriers, TheOpenImageIsHeldWhileTheCarrierIsAtOrBelowLine130) {
    // y 130 and 200 keep the last image, while 129 and 0 drop, so the test is y < 130.
    for (u16 y : {130, 200, 129, 0}) {
        SCOPED_TRACE(y);
        // Record 2 is freed before each case so that a drop can find it.
        mem_write32(record(2), 0);
        carrier(9, 100, y, 0, 30);
        open_at_last(9);
        call_handler(9);
        const bool drops = y < 130;
        EXPECT_EQ(r32(2, ObjectRecord::HANDLER), drops ? HANDLER_CARRIER_BOMB : 0u);
        EXPECT_EQ(r16(9, ObjectRecord::FRAME), drops ? 0 : 48);
        EXPECT_EQ(r16(9, BombCarrier::MODE), drops ? 0 : 1);
        // In both outcomes the timer is reset to 4.
        EXPECT_EQ(r16(9, BombCarrier::FRAME_TIMER), 4) << "checked again five frames later";
    }
}

TEST_F(Carriers, AReloadOfZeroWaits65535FramesAfterTheNextDrop) {
    carrier(9, 100, 80, 0, 0);
    // The reload of 0 is taken and then lowered by one, and as a u16 it wraps to 0xFFFF.
    call_handler(9);
    EXPECT_EQ(r16(9, BombCarrier::MODE), 1);
    EXPECT_EQ(r16(9, BombCarrier::DELAY), 0xFFFF);
}

TEST_F(Carriers, WithNoFreeRecordLeftTheDropIsSkipped) {
    // Every record from 2 on holds a probe, and record 9 is then overwritten by the carrier, so no
    // record is free for the bomb.
    for (u32 n = 2; n < OBJECT_COUNT; n++) make_probe(n, 0);
    carrier(9, 100, 80, 0, 30);
    open_at_last(9);
    guard_beyond_table();
    call_handler(9);
    EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES + ThreatEntry::SIZE);
    for (u32 i = 0; i < ThreatEntry::SIZE; i++) mem_write8(data(DATA_THREAT_LIST) + LIST_ENTRIES + i, GUARD);
    EXPECT_TRUE(beyond_table_intact()) << "nothing written past the table";
    for (u32 n = 2; n < OBJECT_COUNT; n++)
        if (n != 9) {
            // No probe record was overwritten by the failed drop.
            ASSERT_EQ(r32(n, ObjectRecord::HANDLER), handler_offset(PROBE_HANDLER)) << n;
        }
    EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2));
    // The carrier returns to waiting at image 0 as if the drop had happened, and it still draws.
    EXPECT_EQ(r16(9, ObjectRecord::FRAME), 0) << "back to waiting";
    EXPECT_EQ(r16(9, BombCarrier::MODE), 0);
    EXPECT_EQ(live(), 10);
    EXPECT_TRUE(drawn());
}

TEST_F(Carriers, TheFifthHitTurnsItAtOnceAndItFallsOutWithoutPaying) {
    // Neither 4 hits nor 0x80 turns the carrier.
    for (u8 hit : {4, 0x80}) {
        carrier(9, 100, 80, 50, 50);
        mem_write8(record(9) + ObjectRecord::HIT, hit);
        call_handler(9);
        EXPECT_EQ(r32(9, ObjectRecord::HANDLER), HANDLER_BOMB_CARRIER) << hit;
    }
    carrier(9, 100, 80, 50, 50);
    mem_write8(record(9) + ObjectRecord::HIT, 5);
    call_handler(9);
    EXPECT_EQ(r32(9, ObjectRecord::HANDLER), HANDLER_TUMBLING_CARRIER);
    // The turn moves it to x + 5 (100 -> 105), and its first image is entry 60.
    EXPECT_EQ(r16(9, ObjectRecord::X), 105);
    EXPECT_EQ(r16(9, ObjectRecord::Y), 84) << "y + 3, then its first fall of 1";
    EXPECT_EQ(r16(9, ObjectRecord::BOX_W), TumblingCarrier::BOX);
    EXPECT_EQ(drawn_entry, TABLE + 60);
    // The fall: faster and faster to 8 lines a frame, the image changing
    // every 4 frames through 60-96, until y passes 220; never paid for.
    std::vector<u16> falls, frames;
    u16 y = r16(9, ObjectRecord::Y);
    frames.push_back(r16(9, ObjectRecord::FRAME));
    // A further hit during the fall changes nothing: the fall runs on and pays nothing.
    mem_write8(record(9) + ObjectRecord::HIT, 9);
    // The loop runs until the tumbling carrier frees its own record once y passes 220.
    while (r32(9, ObjectRecord::HANDLER) == HANDLER_TUMBLING_CARRIER) {
        call_handler(9);
        falls.push_back(static_cast<u16>(r16(9, ObjectRecord::Y) - y));
        y = r16(9, ObjectRecord::Y);
        // Only frames that drew are recorded.
        if (drawn()) frames.push_back(r16(9, ObjectRecord::FRAME));
    }
    // (The turning frame fell 1 and counted the image's first frame.)
    EXPECT_EQ(falls, (std::vector<u16>{1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
                                       8, 8, 8}));
    EXPECT_EQ(frames, (std::vector<u16>{60, 60, 60, 72, 72, 72, 72, 84, 84, 84, 84, 96, 96, 96, 96,
                                        60, 60, 60, 60, 72, 72, 72, 72, 84, 84}));
    EXPECT_GT(y, 220);
    EXPECT_EQ(live(), 9) << "the silent free";
    EXPECT_EQ(mem_read32(data(DATA_SCORE)), 500u);
}

TEST_F(Carriers, ABombFallsEightLinesAFrameToLine240) {
    struct Case {
        u16 y;
        u8 hit;
        bool kept;
    } cases[] = {{100, 0, true}, {232, 0, true}, {233, 0, false}, {0xFFF0, 0, false}, {100, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << " hit " << int(c.hit));
        bomb(3, c.y);
        mem_write8(record(3) + ObjectRecord::HIT, c.hit);
        drawn_entry = 0;
        call_handler(3);
        EXPECT_EQ(A1, record(4));
        EXPECT_EQ(r32(3, ObjectRecord::HANDLER), c.kept ? HANDLER_CARRIER_BOMB : 0u);
        // A freed bomb keeps its old y and draws nothing.
        EXPECT_EQ(r16(3, ObjectRecord::Y), c.kept ? c.y + 8 : c.y);
        EXPECT_EQ(drawn(), c.kept);
        EXPECT_EQ(drawn_entry, c.kept ? TABLE + 108 : 0u);
        EXPECT_EQ(live(), 10) << "bombs are not counted";
        EXPECT_EQ(mem_read32(data(DATA_SCORE)), 500u);
    }
}

TEST_F(Carriers, TheBombKeepsTheTableItWasDroppedWith) {
    carrier(9, 100, 80, 0, 30);
    open_at_last(9);
    call_handler(9);
    ASSERT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_CARRIER_BOMB);
    // Changing the carrier's BANK after the drop must not affect the bomb, which draws from its
    // own copied TABLE field.
    mem_write32(record(9) + ObjectRecord::BANK, OTHER_TABLE);
    call_handler(2);
    EXPECT_EQ(drawn_entry, TABLE + 108);
}

}  // namespace
