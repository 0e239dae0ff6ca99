// The ship's upgrades on the object bench: the triple shot (func_106484),
// the missile pod added (func_1064b0) and removed (func_1064d0), and the
// pod's own frame (func_1064f8) with its image D.
#include <algorithm>

#include "tests/objects/object_bench.h"

namespace {

constexpr u32 POD_ERASE = 0x109906;

class Upgrades : public ObjectBench {
protected:
    // The guest addresses in the bench's watched range whose bytes differ
    // from `before` (taken at WATCH_LOW).
    std::vector<u32> changed_since(const std::vector<u8>& before) {
        std::vector<u32> out;
        for (u32 a = WATCH_LOW; a < WATCH_HIGH; a++)
            if (mem_read8(a) != before[a - WATCH_LOW]) out.push_back(a);
        return out;
    }
    std::vector<u8> snapshot() { return std::vector<u8>(g_ram + WATCH_LOW, g_ram + WATCH_HIGH); }
    // The stack below A7 is scratch for every call.
    static bool on_stack(u32 a) { return a >= STACK_TOP - 64 && a < STACK_TOP; }
    std::vector<u32> changed_off_stack(const std::vector<u8>& before) {
        std::vector<u32> out = changed_since(before);
        out.erase(std::remove_if(out.begin(), out.end(), on_stack), out.end());
        return out;
    }
    // Every register but `free` as it was.
    static void expect_registers_kept(const GuestCpu& before, int free_d, int free_a) {
        for (int n = 0; n < 8; n++) {
            if (n != free_d) {
                EXPECT_EQ(g_cpu.d[n], before.d[n]) << "D" << n;
            }
            if (n != free_a) {
                EXPECT_EQ(g_cpu.a[n], before.a[n]) << "A" << n;
            }
        }
    }
    // Image D at `destination` of the plane, as {offset, colour}.
    static std::vector<std::pair<u32, u8>> pod_image(u32 destination) {
        std::vector<std::pair<u32, u8>> want;
        for (const ImagePixel& p : IMAGE_D_PIXELS) want.push_back({destination + p.y * PLANE_LINE_BYTES + p.x, p.colour});
        std::sort(want.begin(), want.end());
        return want;
    }
    // The ship's position in record 0, its handler off so that only the pod
    // runs in the passes.
    void ship_at(u16 x, u16 y) {
        mem_write16(record(0) + ObjectRecord::X, x);
        mem_write16(record(0) + ObjectRecord::Y, y);
    }
};

TEST_F(Upgrades, TheTripleShotTakesEffectAtOnceAndTwiceIsOnce) {
    make_ship(150, 175);
    const std::vector<u8> before = snapshot();
    call(0x106484);
    EXPECT_EQ(mem_read32(data(DATA_PLAYER_CARRY_12)), 0xA0u) << "weapon";
    EXPECT_EQ(r32(0, PlayerShip::WEAPON), 0xA0u);
    EXPECT_EQ(r16(0, PlayerShip::FRAME_BASE), 36u);
    EXPECT_EQ(mem_read16(data(DATA_PLAYER_CARRY_10)), 36u) << "ship_frame";
    EXPECT_EQ(mem_read32(data(DATA_PLAY_POINTER_BOUNDS)), 104u);
    EXPECT_EQ(mem_read32(data(DATA_PLAY_POINTER_BOUNDS) + 4), 608u);
    EXPECT_EQ(D0, 0x24u);
    const std::vector<u32> changed = changed_off_stack(before);
    const std::vector<u8> once = snapshot();
    const GuestCpu after_once = g_cpu;
    call(0x106484);
    EXPECT_TRUE(changed_since(once).empty()) << "a second upgrade changes nothing";
    expect_registers_kept(after_once, -1, -1);
    for (u32 a : changed) {
        const bool known = (a >= data(DATA_PLAYER_CARRY_12) && a < data(DATA_PLAYER_CARRY_12) + 4) ||
                           (a >= data(DATA_PLAYER_CARRY_10) && a < data(DATA_PLAYER_CARRY_10) + 2) ||
                           (a >= data(DATA_PLAY_POINTER_BOUNDS) && a < data(DATA_PLAY_POINTER_BOUNDS) + 8) ||
                           (a >= record(0) + PlayerShip::FRAME_BASE && a < record(0) + PlayerShip::WEAPON + 4);
        EXPECT_TRUE(known) << std::hex << "wrote " << a;
    }
}

// Added in the highest free record from 58 down and removed from there; with
// no free record among 58 to 1 nothing is written, and with missile mode on
// but no pod in the table nothing but missile mode changes. A zero long and
// a pod's handler long just below the table catch a search that runs on.
TEST_F(Upgrades, ThePodTakesTheHighestFreeRecordAndIsRemovedFromThere) {
    struct Case {
        const char* what;
        u32 busy_from, busy_to;  // records made busy
        int pod;                 // where it goes; -1: nowhere
    } cases[] = {
        {"table empty", 0, 0, 58},
        {"record 58 busy", 58, 58, 57},
        {"records 3-58 busy", 3, 58, 2},
        {"records 1-58 busy", 1, 58, -1},
    };
    const u32 below = record(0) - ObjectRecord::SIZE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 0; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        make_ship();
        for (u32 n = c.busy_from; c.busy_to && n <= c.busy_to; n++) make_probe(n, 0, 0x5A, 0x5B);
        mem_write32(below, 0);
        mem_write16(data(DATA_PLAYER_EXTRA), 1);

        const std::vector<u8> before = snapshot();
        const GuestCpu regs = g_cpu;
        call(0x1064B0);
        expect_registers_kept(regs, -1, 5);
        std::vector<u32> changed = changed_off_stack(before);
        if (c.pod < 0) {
            EXPECT_TRUE(changed.empty()) << std::hex << "wrote " << changed.front();
            EXPECT_EQ(A5, record(0));
        } else {
            const u32 n = static_cast<u32>(c.pod);
            EXPECT_EQ(A5, record(n) + 10);
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER), HANDLER_MISSILE_POD);
            EXPECT_EQ(r32(n, ObjectRecord::X), 0u);
            EXPECT_EQ(r16(n, ObjectRecord::BOX_W), 0u);
            EXPECT_EQ(r16(n, ObjectRecord::HIT), 1u) << "hit byte 0, shot-proof";
            for (u32 a : changed) EXPECT_TRUE(a >= record(n) && a < record(n + 1)) << std::hex << "wrote " << a;
        }

        // Missile mode ends: the pod's record freed (a stray pod long below
        // the table stays).
        mem_write32(below, HANDLER_MISSILE_POD);
        const std::vector<u8> with_pod = snapshot();
        call(0x1064D0);
        EXPECT_EQ(mem_read16(data(DATA_PLAYER_EXTRA)), 0u);
        EXPECT_EQ(mem_read32(below), HANDLER_MISSILE_POD);
        changed = changed_off_stack(with_pod);
        std::vector<u32> want = {data(DATA_PLAYER_EXTRA) + 1};  // 1 -> 0
        if (c.pod >= 0)
            for (u32 i = 2; i < 4; i++) want.push_back(record(static_cast<u32>(c.pod)) + i);  // 0x000017D2 -> 0
        std::sort(want.begin(), want.end());
        EXPECT_EQ(changed, want);

        // Off already: nothing happens.
        if (c.pod >= 0) mem_write32(record(static_cast<u32>(c.pod)), HANDLER_MISSILE_POD);
        const std::vector<u8> off = snapshot();
        call(0x1064D0);
        EXPECT_TRUE(changed_off_stack(off).empty());
    }
}

TEST_F(Upgrades, ThePodIsDrawnOnTheShip) {
    struct Case {
        u16 ship_x, ship_y, x, y;
    } cases[] = {{192, 175, 198, 168}, {193, 175, 199, 168}, {20, 7, 26, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ship at " << c.ship_x << ", " << c.ship_y);
        for (u32 i = 0; i < PLANE_BYTES; i++) mem_write8(PLANE_A + i, 0);
        mem_write32(data(DATA_ERASE_WRITE), data(DATA_ERASE_BUFFERS) + 2);
        ship_at(c.ship_x, c.ship_y);
        mem_write32(record(58), HANDLER_MISSILE_POD);
        mem_write16(record(58) + ObjectRecord::HIT, 1);
        const u32 list = mem_read32(data(DATA_ERASE_WRITE));
        call_handler(58);
        EXPECT_EQ(r16(58, ObjectRecord::X), c.x);
        EXPECT_EQ(r16(58, ObjectRecord::Y), c.y);
        EXPECT_EQ(A1, record(59));
        EXPECT_EQ(shot_end, data(DATA_SHOT_LIST) + LIST_ENTRIES) << "no ShotEntry";
        EXPECT_EQ(threat_end, data(DATA_THREAT_LIST) + LIST_ENTRIES) << "no ThreatEntry";
        const u32 destination = PLANE_A + c.y * PLANE_LINE_BYTES + c.x;
        ASSERT_EQ(erase_end, list + EraseEntry::SIZE);
        EXPECT_EQ(mem_read32(list + EraseEntry::DESTINATION), destination & ~1u);
        EXPECT_EQ(mem_read32(list + EraseEntry::ROUTINE), POD_ERASE);
        EXPECT_TRUE(painted(PLANE_A) == pod_image(destination - PLANE_A)) << "image D in its place";
        EXPECT_TRUE(guards_intact());
    }
}

// Through the frame passes: drawn on both planes, then the countdown starts:
// the pod frees itself undrawn, and its last image goes when the erase pass
// next replays that plane's list.
TEST_F(Upgrades, ThePodGoesWhenTheCountdownStartsAndItsLastImageTwoFramesLater) {
    ship_at(100, 120);
    mem_write16(data(DATA_PLAYER_EXTRA), 1);
    call(0x1064B0);
    frame();
    const u32 first = draw_plane();
    frame();
    const u32 second = draw_plane();
    const std::vector<std::pair<u32, u8>> shown = pod_image((120 - 7) * PLANE_LINE_BYTES + 106);
    ASSERT_TRUE(painted(first) == shown);
    ASSERT_TRUE(painted(second) == shown);

    mem_write16(data(DATA_COUNTDOWN), 125);
    frame();
    EXPECT_EQ(draw_plane(), first);
    EXPECT_EQ(r32(58, ObjectRecord::HANDLER), 0u) << "freed";
    EXPECT_TRUE(painted(first).empty()) << "erased, not drawn again";
    EXPECT_TRUE(painted(second) == shown) << "the last image still shown";
    frame();
    EXPECT_TRUE(painted(second).empty()) << "erased two frames after it was drawn";
    EXPECT_TRUE(guards_intact());
}

}  // namespace
