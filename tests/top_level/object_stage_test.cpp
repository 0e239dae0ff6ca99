// The object system in play on the stage fixture: about 300 play frames of
// scripted pointer input through the real pointer device, the top level's
// play frames and the real engine step, whose in-game frame runs the object
// passes. The ship follows the pointer and fires; its bolts and then its
// missiles hit the target in record 1 (a handler of the bench's), bolts
// fired beside it leave at the top; no shot image is left two frames after
// the last shot; once the shield has run out, the target's threat destroys
// the ship, which explodes in the dying state while its debris flies off the
// field. Memory outside the object system's records, lists and planes and
// the lower pieces' words stays as it was, and no code is interpreted.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "object_images.h"
#include "tests/top_level/stage_bench.h"

namespace {

using namespace engine_test;

const std::vector<u32> STRIPS = {12288, 49152, 24576, 98304, 36864, 61440, 110592, 73728, 86016, 26496};

constexpr u16 TARGET_X = 150, TARGET_Y = 40;
constexpr u8 TARGET_W = 34, TARGET_H = 90;  // its threat: lines 40-130 (the ship flies at 120 and below)
constexpr u32 TARGET_DAMAGE = 12, TARGET_HIT_FRAMES = 14;  // the target's words

struct Range {
    u32 from, to;
};

class ObjectStage : public StageBench {
protected:
    void SetUp() override {
        StageBench::SetUp();
        build_stage(STRIPS);
        start_play();
        load_objects();
        make_ship(192, 175);
        const u32 target = record(1);
        mem_write32(target + ObjectRecord::HANDLER, loaded_object_code(TARGET_HANDLER) - OBJECT_HANDLER_BASE);
        mem_write16(target + ObjectRecord::X, TARGET_X);
        mem_write16(target + ObjectRecord::Y, TARGET_Y);
        mem_write8(target + ObjectRecord::BOX_W, TARGET_W);
        mem_write8(target + ObjectRecord::BOX_H, TARGET_H);
    }

    // One play frame with the pointer at (x, y) in pointer units.
    void frame(s32 x, s32 y, bool button1) {
        pointer(x, y, button1);
        const u32 draw = data(DATA_DRAW_PLANE);
        play_frames(1);
        frames_++;
        ASSERT_NE(data(DATA_DRAW_PLANE), draw) << "frame " << frames_ << ": no in-game frame";
    }
    // `n` frames at (x, y), button 1 held for two frames and released for
    // two when `firing`; while the ship lives it sits at the pointer.
    void fly(int n, s32 x, s32 y, bool firing) {
        for (int f = 0; f < n; f++) {
            frame(x, y, firing && f % 4 < 2);
            if (mem_read32(record(0)) == HANDLER_PLAYER_SHIP) {
                EXPECT_EQ(mem_read16(record(0) + ObjectRecord::X), x / 2) << "frame " << frames_;
                EXPECT_EQ(mem_read16(record(0) + ObjectRecord::Y), y / 2) << "frame " << frames_;
            }
        }
    }
    static u16 target_damage() { return static_cast<u16>(mem_read16(record(1) + TARGET_DAMAGE)); }
    static u8 shots_alive() { return mem_read8(DATA_A6 + DATA_PLAYER_FLAG_BYTE); }
    static int records_of(u32 handler) {
        int n = 0;
        for (u32 r = 0; r < OBJECT_COUNT; r++) n += mem_read32(record(r)) == handler;
        return n;
    }
    // The colours painted in the two display planes.
    static std::set<u8> painted() {
        std::set<u8> seen;
        for (u32 plane : {engine_test::DRAW, DISPLAY})  // (the bench's own DRAW is the top level's)
            for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++)
                if (u8 v = mem_read8(plane + i)) seen.insert(v);
        return seen;
    }
    static bool shot_colour(u8 c) { return c < 20; }  // images A and E
    static constexpr u8 SHIP_LEVEL = 101, NOTICE = 120;  // the ship's image, level; the loss notice's

    // What the run may change: the object system's words, records, lists
    // and erase buffers; the words of the system calls, the play frame, the
    // engine step and the pointer poll; the stack; the planes (the
    // background has the HUD); the engine machine's log.
    static std::vector<Range> changeable() {
        auto words = [](s32 from, s32 to) { return Range{DATA_A6 + from, DATA_A6 + to}; };
        return {
            words(DATA_ERRNO, DATA_ERRNO + 4),                   // the system calls'
            words(DATA_DRAW_PLANE, DATA_BACKGROUND_PLANE),       // the planes swapped
            words(DATA_STEP_FLAG, DATA_HUD_ADDRESS),             // engine step: flag, hold, the C registers
            words(DATA_POINTER_X, DATA_POINTER_Y + 4),           // the pointer poll's
            words(DATA_POINTER_STATUS, DATA_FADE_ATTENUATION + 4),  // and sound request, event state, fades
            words(DATA_PLAYER_FLAG_BYTE, DATA_SCRIPT_WORD_B),    // shot count, erase lists, table, lists
            words(DATA_OBJECT_COUNTER, DATA_OBJECT_COUNTER + 2),  // live objects
            words(DATA_STAGE_COUNTER, DATA_STAGE_COUNTER + 2),   // kills
            words(DATA_SCORE, DATA_SCORE + 4),
            words(DATA_COUNTDOWN, DATA_COUNTDOWN + 2),
            words(DATA_RANDOM_STATE, DATA_RANDOM_STATE + 4),
            words(DATA_PLAYER_EVENT_COUNT, DATA_PLAYER_EVENT_COUNT + 2),  // shots fired
            words(DATA_STRIP_NEXT, DATA_DISPLAY_TABLE + 450 * 4),  // the scroll and the display table
            {DATA_BASE + DATA_STATIC_SIZE, STACK_TOP + 0x100},   // the stack
            {engine_test::DRAW, engine_test::DRAW + DISPLAY_PLANE_BYTES},
            {DISPLAY, DISPLAY + DISPLAY_PLANE_BYTES},
            {engine_test::BACKGROUND, engine_test::BACKGROUND + BACKGROUND_PLANE_BYTES},
            {LOG, LOG_END},
        };
    }
    // A digest of the rest, from the module's code to the engine machine's end.
    static u64 digest() {
        const std::vector<Range> skip = changeable();
        u64 h = 14695981039346656037ull;
        for (u32 a = 0x100000; a < MACHINE_HIGH; a++)
            if (std::none_of(skip.begin(), skip.end(), [a](const Range& r) { return a >= r.from && a < r.to; }))
                h = (h ^ mem_read8(a)) * 1099511628211ull;
        return h;
    }

    // The addresses the run noted as missed entries (and the note gone, so
    // the bench's own check stays for the rest).
    std::set<u32> missed_entries() {
        std::set<u32> out;
        const fs::path file = saves_ / "missed_entries.txt";
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.insert(static_cast<u32>(std::stoul(line, nullptr, 16)));
        in.close();
        fs::remove(file);
        return out;
    }

    int frames_ = 0;
};

TEST_F(ObjectStage, TheShipFiresAtTheTargetAndIsLostToItsThreat) {
    const u64 before = digest();

    // Under the target (bolts at x + 12 = 167, inside its 150-184), shielded.
    fly(20, 384, 360, false);
    fly(60, 310, 360, true);
    fly(15, 310, 360, false);
    const u16 by_bolts = target_damage();
    EXPECT_GT(by_bolts, 0) << "bolts hit the target";
    EXPECT_EQ(mem_read16(record(1) + TARGET_HIT_FRAMES), by_bolts) << "a bolt deals 1, one hit a frame";
    // Missiles as well; then away from the target's threat (ship x 60)
    // before the shield runs out, while the last missiles fly on.
    mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 1);
    fly(16, 310, 360, true);
    mem_write16(DATA_A6 + DATA_PLAYER_EXTRA, 0);
    fly(4, 310, 360, false);
    ASSERT_LT(frames_, 120) << "still shielded";
    fly(30, 120, 360, false);
    const u16 by_missiles = target_damage() - by_bolts;
    EXPECT_GT(by_missiles, 0) << "missiles hit the target";
    EXPECT_EQ(by_missiles % 10, 0) << "a missile deals 10";
    EXPECT_EQ(shots_alive(), 0);

    // Bolts beside it leave at the top; two frames after the last one is
    // gone, no shot image is left.
    ASSERT_GT(frames_, 120) << "the shield is over";
    const u16 damage = target_damage();
    fly(40, 120, 360, true);
    int last_shot = 0;
    for (int f = 0; f < 40 && !last_shot; f++) {
        fly(1, 120, 360, false);
        if (shots_alive() == 0) last_shot = frames_;
    }
    ASSERT_NE(last_shot, 0);
    const std::set<u8> shown = painted();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), shot_colour)) << "the last image is still shown";
    fly(2, 120, 360, false);
    EXPECT_EQ(painted(), std::set<u8>{SHIP_LEVEL}) << "no shot image left, the ship's";
    EXPECT_EQ(target_damage(), damage) << "nothing hit it";
    EXPECT_EQ(mem_read32(record(0)), HANDLER_PLAYER_SHIP);

    // Up into the threat (ship y 120), unshielded: destroyed.
    int lost_at = 0;
    for (int f = 0; f < 40 && !lost_at; f++) {
        frame(310, 240, false);
        if (mem_read32(record(0)) != HANDLER_PLAYER_SHIP) lost_at = frames_;
    }
    ASSERT_NE(lost_at, 0);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_COUNTDOWN), 125u) << "the life-lost countdown";
    EXPECT_EQ(mem_read32(record(0)), HANDLER_DYING);
    EXPECT_EQ(mem_read16(record(0) + ObjectRecord::X), 155u - 5) << "the explosion's cell";
    EXPECT_EQ(mem_read32(record(59)), HANDLER_LOSS_NOTICE);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 8);
    // The life-lost step counts down from the next frame on; the dying
    // state leaves, the ship's last image with it; the debris flies off the
    // field; the notice stays.
    fly(90, 310, 360, false);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_COUNTDOWN), 125u - 90);
    EXPECT_EQ(mem_read32(record(0)), 0u);
    EXPECT_EQ(records_of(HANDLER_DEBRIS), 0);
    EXPECT_EQ(painted(), std::set<u8>{NOTICE}) << "only the loss notice is left";
    EXPECT_GE(frames_, 290);

    EXPECT_EQ(missed_entries(), std::set<u32>{}) << "nothing interpreted";
    EXPECT_EQ(digest(), before) << "memory outside the object system changed";
}

}  // namespace
