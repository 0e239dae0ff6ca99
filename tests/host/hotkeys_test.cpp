// The hotkey actions that need no save slot, and the message drawn over
// the picture.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/hotkeys.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "runtime/cpu/hooks.h"

namespace {

// The picture host_osd_draw works on is W by H words, one per pixel; every buffer below is sized
// from these two.
constexpr int W = 768;
constexpr int H = 240;

// Pops until host_hotkey_pop returns 0, its sign of an empty queue, so actions left queued by an
// earlier test cannot reach this one.
void drain() {
    while (host_hotkey_pop() != 0) {
    }
}

// Queues one action, runs the hotkey step and returns the message it left, so each call shows the
// state a single press switched to.
std::string press(int action) {
    host_hotkey_push(action);
    host_do_hotkeys();
    return host_osd_text();
}

// OSD_FRAMES count-downs are enough to end a message (the last test shows it ends on exactly that
// many), so the next test starts with none showing.
void clear_message() {
    for (int i = 0; i < OSD_FRAMES; i++) host_osd_count_down();
}

// Round after round of actions, emptied each time: the ring's indices wrap
// over its end again and again and every action comes out in order.
TEST(HotkeyRing, TakesActionsInOrderAcrossTheWrapOfItsIndices) {
    drain();
    // Ten pushes and ten pops per round move both indices on by ten each time, so after a few
    // rounds they have passed the ring's end.
    for (int round = 0; round < 5; round++) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 10; i++) host_hotkey_push(i + 1);
        for (int i = 0; i < 10; i++) EXPECT_EQ(host_hotkey_pop(), i + 1);
        EXPECT_EQ(host_hotkey_pop(), 0);
    }
}

TEST(Hotkeys, RunAheadCountsThroughFourAndOff) {
    drain();
    g_runahead = 2;
    std::vector<std::string> seen;
    // From 2 the presses go 3, 4, OFF, 1, 2: up to four, then off, then round again.
    for (int i = 0; i < 5; i++) seen.push_back(press(HOTKEY_RUNAHEAD));
    EXPECT_EQ(seen, (std::vector<std::string>{"RUN-AHEAD 3", "RUN-AHEAD 4", "RUN-AHEAD OFF", "RUN-AHEAD 1",
                                              "RUN-AHEAD 2"}));
    // A value above four, as set outside the hotkeys, steps to 3 on the next press.
    g_runahead = 7;  // from the command line
    EXPECT_EQ(press(HOTKEY_RUNAHEAD), "RUN-AHEAD 3");
    // Resets the shared value so later tests see run-ahead off.
    g_runahead = 0;
}

TEST(Hotkeys, SwitchesShowTheirNewStateAndOnlyTheLastMessageStays) {
    drain();
    // The starting states are recorded because earlier tests may have switched them; every switch
    // is pressed an even number of times in all, so both end as they began.
    const bool invincible = cpu_invincibility_enabled() != 0;
    const bool interpolating = ipol_enabled();
    EXPECT_EQ(press(HOTKEY_INVINCIBILITY), invincible ? "INVINCIBILITY OFF" : "INVINCIBILITY ON");
    EXPECT_EQ(press(HOTKEY_INVINCIBILITY), invincible ? "INVINCIBILITY ON" : "INVINCIBILITY OFF");
    EXPECT_EQ(press(HOTKEY_INTERPOLATION), interpolating ? "SPRITE INTERPOLATION OFF" : "SPRITE INTERPOLATION ON");
    EXPECT_EQ(ipol_enabled(), !interpolating);

    // Two in one host frame, and an unknown action: both carried out, the
    // last message shown.
    host_hotkey_push(HOTKEY_INTERPOLATION);
    // 99 names no action: it is passed over, and the message is still the one from the last known
    // action.
    host_hotkey_push(99);
    host_hotkey_push(HOTKEY_INVINCIBILITY);
    host_do_hotkeys();
    EXPECT_EQ(ipol_enabled(), interpolating);
    EXPECT_EQ(std::string(host_osd_text()), invincible ? "INVINCIBILITY OFF" : "INVINCIBILITY ON");
    press(HOTKEY_INVINCIBILITY);
    EXPECT_EQ(cpu_invincibility_enabled() != 0, invincible);
}

// The known picture the golden was drawn over (tests/host/make_osd_golden.py).
std::vector<u32> known_picture() {
    // The colour changes every 6 columns and 5 rows, stepping diagonally through four words, one
    // of which has a non-zero top byte; pixel (12, 5) gives 12/6 + 5/5 = 3, PATTERN[3].
    static const u32 PATTERN[4] = {0x00FFFFFF, 0x00806040, 0x7F12F0A8, 0x00000000};
    std::vector<u32> p(W * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) p[y * W + x] = PATTERN[(x / 6 + y / 5) % 4];
    return p;
}

// Each byte goes through u8 before widening, so a char above 0x7F does not sign-extend into the
// higher bytes.
u32 le32(const std::string& d, size_t at) {
    return u32(u8(d[at])) | u32(u8(d[at + 1])) << 8 | u32(u8(d[at + 2])) << 16 | u32(u8(d[at + 3])) << 24;
}

TEST(OnScreenMessage, FilterMessageMatchesTheGoldenPicture) {
    std::ifstream in(std::string(SK_SOURCE_DIR) + "/tests/host/golden/osd_filter_crt.bmp", std::ios::binary);
    const std::string bmp(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(bmp.size(), 54u);
    // BMP fields: pixel data offset at 10, width at 18, height at 22 stored negative for top-down
    // rows (hence the negation), colours used at 46.
    const int gw = int(le32(bmp, 18)), gh = -int(le32(bmp, 22));
    const u32 colours = le32(bmp, 46), offset = le32(bmp, 10);
    // One byte per pixel with rows exactly gw bytes long, so the file ends right after the last
    // row.
    ASSERT_EQ(bmp.size(), offset + size_t(gw) * gh);

    std::vector<u32> picture = known_picture();
    const std::vector<u32> before = picture;
    host_osd_show("Filter: CRT");  // lower case draws as upper case
    host_osd_draw(picture.data());
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            u32 want = before[y * W + x];
            // Inside the golden's area each pixel must be the palette colour its index names;
            // everywhere else the picture must be left as it was.
            if (x < gw && y < gh) {
                const u8 i = u8(bmp[offset + size_t(y) * gw + x]);
                ASSERT_LT(i, colours);
                // The palette starts at 54, after the 14-byte file header and the 40-byte info
                // header, four bytes per entry.
                want = le32(bmp, 54 + 4 * i);  // blue, green, red, top byte
            }
            ASSERT_EQ(picture[y * W + x], want) << "pixel " << x << "," << y;
        }
    clear_message();
}

TEST(OnScreenMessage, LongTextIsCutAtTheEdgeAndAnEndedMessageDrawsNothing) {
    const std::string text(70, 'W');
    host_osd_show(text.c_str());
    EXPECT_EQ(std::string(host_osd_text()), text.substr(0, OSD_TEXT_MAX));
    // The picture sits between guard areas the drawing must not touch.
    std::vector<u32> buffer(W * H + 2 * W, 0x00ABCDEF);
    u32* picture = buffer.data() + W;
    host_osd_draw(picture);
    // Under the band each channel is quartered: 0xAB, 0xCD, 0xEF become 0x2A, 0x33, 0x3B, which
    // the shift by 2 and the 0x3F mask per byte compute.
    EXPECT_EQ(picture[20 * W + 767], 0x00ABCDEF >> 2 & 0x3F3F3F) << "the band reaches the right edge";
    for (int i = 0; i < W; i++) {
        ASSERT_EQ(buffer[i], 0x00ABCDEFu);
        ASSERT_EQ(buffer[W + W * H + i], 0x00ABCDEFu);
    }
    // After one count-down fewer than OSD_FRAMES the message still stands; the next ends it, and
    // from then on drawing changes no pixel.
    for (int i = 0; i < OSD_FRAMES - 1; i++) host_osd_count_down();
    EXPECT_NE(std::string(host_osd_text()), "");
    host_osd_count_down();
    EXPECT_EQ(std::string(host_osd_text()), "");
    std::vector<u32> untouched(W * H, 0x00123456);
    host_osd_draw(untouched.data());
    EXPECT_EQ(untouched, std::vector<u32>(W * H, 0x00123456));
}

}  // namespace
