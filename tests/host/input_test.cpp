// Input: the keyboard and pad mappings, the stick's scaling, --fuzz against a
// model of its generator, --script's events and the hotkey queue.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/hotkeys.h"
#include "host/input.h"
#include "host/options.h"

namespace {

// Flattens the input to {dx, dy, button 1, button 2} so a whole result compares in one expectation
// and prints in full on failure.
std::vector<int> as_list(const PointerInput& in) { return {in.dx, in.dy, in.button1, in.button2}; }

TEST(Input, KeyboardMap) {
    struct Case {
        std::vector<int> keys;
        std::vector<int> want;  // dx, dy, button 1, button 2
    };
    // An arrow moves 6 and Shift doubles it to 12; opposite arrows cancel; Z, Space and A press
    // button 1, X, Ctrl and S button 2, C and Enter both; Tab and Q do nothing.
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{VK_RIGHT_KEY}, {6, 0, 0, 0}},
        {{VK_RIGHT_KEY, VK_SHIFT_KEY}, {12, 0, 0, 0}},
        {{VK_LEFT_KEY, VK_RIGHT_KEY}, {0, 0, 0, 0}},
        {{VK_UP_KEY, VK_SHIFT_KEY}, {0, -12, 0, 0}},
        {{VK_DOWN_KEY, VK_LEFT_KEY}, {-6, 6, 0, 0}},
        {{'Z'}, {0, 0, 1, 0}}, {{VK_SPACE_KEY}, {0, 0, 1, 0}}, {{'A'}, {0, 0, 1, 0}},
        {{'X'}, {0, 0, 0, 1}}, {{VK_CTRL_KEY}, {0, 0, 0, 1}}, {{'S'}, {0, 0, 0, 1}},
        {{'C'}, {0, 0, 1, 1}}, {{VK_ENTER}, {0, 0, 1, 1}},
        {{VK_TAB_KEY, 'Q'}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        int keys[KEY_COUNT] = {};
        // One flag per key code across all KEY_COUNT entries; only the case's keys are set.
        for (int k : c.keys) keys[k] = 1;
        EXPECT_EQ(as_list(host_keyboard_input(keys)), c.want) << "first key " << (c.keys.empty() ? 0 : c.keys[0]);
    }
}

TEST(Input, StickScaling) {
    struct Case {
        int value, move;
    };
    // Up to 8001 either way the stick gives 0; the move reaches 5 at 20384 but not at 20383, peaks
    // at 10, and -32768 gives the same -10 as -32767.
    for (const Case& c : {Case{0, 0}, Case{8000, 0}, Case{8001, 0}, Case{12000, 1}, Case{32767, 10},
                          Case{-8000, 0}, Case{-12000, -1}, Case{-32767, -10}, Case{-32768, -10},
                          Case{20384, 5}, Case{20383, 4}})
        EXPECT_EQ(host_stick_move(c.value), c.move) << c.value;
}

TEST(Input, PadAddsToTheKeyboard) {
    int keys[KEY_COUNT] = {};
    keys[VK_RIGHT_KEY] = 1;
    RandomInput r;
    const HostOptions o;
    // Right key and the stick fully right: 6 + 10; stick up moves up.
    PadState pad{32767, 32767, 0};
    EXPECT_EQ(as_list(host_frame_input(0, keys, &pad, &r, o)), (std::vector<int>{16, -10, 0, 0}));
    struct Case {
        u16 buttons;
        std::vector<int> want;
    };
    // The d-pad moves 6 like the arrow keys; A is button 1, B and Y button 2, X and Start both.
    for (const Case& c : {Case{PAD_DPAD_UP | PAD_DPAD_LEFT, {-6, -6, 0, 0}}, Case{PAD_DPAD_DOWN | PAD_DPAD_RIGHT, {6, 6, 0, 0}},
                          Case{PAD_A, {0, 0, 1, 0}}, Case{PAD_B, {0, 0, 0, 1}}, Case{PAD_Y, {0, 0, 0, 1}},
                          Case{PAD_X, {0, 0, 1, 1}}, Case{PAD_START, {0, 0, 1, 1}}}) {
        PointerInput in{};
        host_pad_input(PadState{0, 0, c.buttons}, &in);
        EXPECT_EQ(as_list(in), c.want) << std::hex << c.buttons;
    }
    // Buttons are only ever set by the pad, never cleared.
    PointerInput pressed{0, 0, 1, 1};
    host_pad_input(PadState{}, &pressed);
    EXPECT_EQ(as_list(pressed), (std::vector<int>{0, 0, 1, 1}));
}

TEST(Input, RandomInputFollowsTheModel) {
    std::ifstream f(SK_RANDOM_INPUT_MODEL);
    ASSERT_TRUE(f) << SK_RANDOM_INPUT_MODEL;
    // One generator per seed, made on first use, so lines of different seeds keep separate state;
    // each line steps its seed's generator one frame.
    std::map<int, RandomInput> generators;
    long long seed = 0, frame = 0;
    int dx, dy, b1, b2, lines = 0, changes = 0;
    std::vector<int> previous;
    while (f >> seed >> frame >> dx >> dy >> b1 >> b2) {
        RandomInput& r = generators[static_cast<int>(seed)];
        const std::vector<int> got = as_list(host_random_input(&r, static_cast<int>(seed)));
        ASSERT_EQ(got, (std::vector<int>{dx, dy, b1, b2})) << "seed " << seed << " frame " << frame;
        if (got != previous) changes++;
        previous = got;
        lines++;
    }
    EXPECT_EQ(lines, 5 * 400);
    // Counts lines whose result differs from the line before, so a model stuck on one choice would
    // not pass.
    EXPECT_GT(changes, 5 * 10);  // the choices do change, 2 to 41 frames each
}

TEST(Input, RandomInputReplacesKeysAndPadFromItsFirstFrame) {
    HostOptions o;
    o.fuzz_seed = 42;
    o.fuzz_from = 500;
    int keys[KEY_COUNT] = {};
    keys[VK_DOWN_KEY] = 1;
    PadState pad{0, 0, PAD_A};
    RandomInput r, model;
    // Before fuzz_from the keyboard's down key (dy 6) and the pad's A (button 1) still apply, and
    // the generator is not stepped.
    EXPECT_EQ(as_list(host_frame_input(499, keys, &pad, &r, o)), (std::vector<int>{0, 6, 1, 0}));
    EXPECT_EQ(r.state, 0u);
    // From frame 500 each result matches a fresh generator with seed 42 step for step, whatever
    // keys and pad hold.
    for (u64 frame = 500; frame < 600; frame++)
        ASSERT_EQ(as_list(host_frame_input(frame, keys, &pad, &r, o)), as_list(host_random_input(&model, 42)));
}

// Script events: parsed from the command line's text and played.
class Script : public ::testing::Test {
protected:
    void SetUp() override {
        g_options = HostOptions{};
        while (host_hotkey_pop() != 0) {
        }
    }
    void TearDown() override { g_options = HostOptions{}; }
    // Plays the parsed script at `frame` over `in`, which stands for the keyboard's input (zeroes
    // by default).
    std::vector<int> at(u64 frame, PointerInput in = {}) {
        host_script_input(g_options.script, g_options.script_count, frame, &in);
        return as_list(in);
    }
    std::vector<int> hotkeys() {
        std::vector<int> out;
        for (int a; (a = host_hotkey_pop()) != 0;) out.push_back(a);
        return out;
    }
};

TEST_F(Script, EventsActWhileTheyLast) {
    // frame:key:duration; 100:R:30 holds frames 100 to 129.
    host_parse_script("100:R:30");
    EXPECT_EQ(at(99), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(at(100), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(at(129), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(at(130), (std::vector<int>{0, 0, 0, 0}));

    // Default key 1 and duration 6; later events override earlier ones; the
    // script overrides the keyboard only for what it sets.
    g_options = HostOptions{};
    host_parse_script("10:1,10:L:3,10:R:2,11:U:1,11:2,12:D");
    // Worked through: button 1 holds 10 to 15, R 10 to 11 over L's 10 to 12, U frame 11, button 2
    // 11 to 16, D 12 to 17; the keyboard's dy 6 and button 2 stay where no event sets them.
    EXPECT_EQ(at(10, PointerInput{0, 6, 0, 1}), (std::vector<int>{6, 6, 1, 1}));
    EXPECT_EQ(at(11), (std::vector<int>{6, -6, 1, 1}));
    EXPECT_EQ(at(12), (std::vector<int>{-6, 6, 1, 1}));
    EXPECT_EQ(at(15), (std::vector<int>{0, 6, 1, 1}));
    EXPECT_EQ(at(16), (std::vector<int>{0, 6, 0, 1}));
    EXPECT_EQ(at(17), (std::vector<int>{0, 6, 0, 0}));
    EXPECT_EQ(at(18), (std::vector<int>{0, 0, 0, 0}));
    // Two bare frame numbers make one event whose key is the comma: nothing.
    g_options = HostOptions{};
    // Nothing is set at frame 10, not even the default button 1.
    host_parse_script("10,20");
    EXPECT_EQ(at(10), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Script, HotkeysQueueAtTheStartFrameOnly) {
    host_parse_script("250:S,250:N:3,251:O,251:I,251:P,251:x,260:S:0");
    at(249);
    EXPECT_TRUE(hotkeys().empty());
    // Hotkey events leave the pointer as it was; N queues once though it lasts three frames.
    EXPECT_EQ(at(250), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(hotkeys(), (std::vector<int>{HOTKEY_SAVE, HOTKEY_NEXT_SLOT}));
    at(251);
    EXPECT_EQ(hotkeys(), (std::vector<int>{HOTKEY_LOAD, HOTKEY_INVINCIBILITY, HOTKEY_INTERPOLATION}));
    at(252);
    EXPECT_TRUE(hotkeys().empty());
    // A duration of 0 does nothing, not even its hotkey; keys are case-sensitive.
    at(260);
    EXPECT_TRUE(hotkeys().empty());
    g_options = HostOptions{};
    host_parse_script("5:r:10,5:s:10");
    EXPECT_EQ(at(5), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(hotkeys().empty());
}

TEST_F(Script, FramesBeyondIntDoNotWrap) {
    // 2147483647 plus a duration of 2147483647 ends at 4294967293, counted in 64-bit frames;
    // -5:L:10 covers -5 to 4, so only frames 0 to 4 show it.
    host_parse_script("2147483647:R:2147483647,-5:L:10");
    EXPECT_EQ(at(2147483646), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(at(2147483647), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(at(4294967293ull), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(at(4294967294ull), (std::vector<int>{0, 0, 0, 0}));
    // A start before frame 0 counts its duration from there.
    EXPECT_EQ(at(0), (std::vector<int>{-6, 0, 0, 0}));
    EXPECT_EQ(at(4), (std::vector<int>{-6, 0, 0, 0}));
    EXPECT_EQ(at(5), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Input, HotkeyRingHoldsFifteen) {
    while (host_hotkey_pop() != 0) {
    }
    // Of twenty pushes only the first fifteen are kept; the rest are dropped.
    for (int i = 0; i < 20; i++) host_hotkey_push(i % 6 + 1);
    for (int i = 0; i < 15; i++) EXPECT_EQ(host_hotkey_pop(), i % 6 + 1) << i;
    EXPECT_EQ(host_hotkey_pop(), 0);
    // Once emptied, the ring takes pushes again.
    host_hotkey_push(HOTKEY_LOAD);
    EXPECT_EQ(host_hotkey_pop(), HOTKEY_LOAD);
}

}  // namespace
