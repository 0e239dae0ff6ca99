// The graphics cursor: a pattern of up to 32 rows of 16 pixels set up with
// SS_GC, drawn into the finished frame of every rendered field.
#include "runtime/devices/video.h"

namespace {

// Cursor blink periods count in units of 12 fields.
constexpr u32 BLINK_UNIT = 12;

}  // namespace

// Blink word: bits 0-6 off time a, bits 8-14 on time b (in 12-field units),
// bit 15 keeps the cursor on. With a = 0 the cursor never blinks.
static bool cursor_blinked_off(s32 blink, u32 field_count) {
    const u32 w = static_cast<u32>(blink);
    const u32 off = w & 0x7F;
    const u32 on = (w >> 8) & 0x7F;
    if (w == 0 || off == 0 || (w & 0x8000)) return false;
    return field_count % ((off + on) * BLINK_UNIT) >= on * BLINK_UNIT;
}

void video_draw_cursor() {
    const CursorState& c = g_video_driver.cursor;
    if (!c.shown || cursor_blinked_off(c.blink, g_video_field.field_count)) return;

    // Colour bits 23/15/7 pick red/green/blue; bit 31 full or half intensity.
    // Written as is, without the level expansion of the compositor.
    const u32 level = (c.colour & 0x80000000u) ? 255 : 127;
    const u32 pixel = ((c.colour & 0x800000) ? level << 16 : 0) | ((c.colour & 0x8000) ? level << 8 : 0) |
                      ((c.colour & 0x80) ? level : 0);

    const s32 x0 = c.x - c.hot_x + c.origin_x;
    const s32 y0 = c.y - c.hot_y + c.origin_y;  // half lines
    const s32 pixel_width = c.resolution == 0 ? 2 : 1;
    const s32 row_step = c.resolution == 2 ? 1 : 2;
    for (s32 r = 0; r < c.rows && r < 32; r++) {
        const s32 line = (row_step * r + y0) / 2;
        if (line < 0 || line >= FRAME_HEIGHT) continue;
        u32* row = g_frame_buffer + line * FRAME_WIDTH;
        for (s32 j = 0; j < 16; j++) {
            if (!(c.pattern[r] & (0x8000 >> j))) continue;
            for (s32 k = 0; k < pixel_width; k++) {
                const s32 x = x0 + j * pixel_width + k;
                if (x >= 0 && x < FRAME_WIDTH) row[x] = pixel;
            }
        }
    }
}
