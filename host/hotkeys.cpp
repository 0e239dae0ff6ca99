// Hotkeys and on-screen messages: the queue the window procedure and the
// script fill, the actions the main loop carries out between host frames,
// and the message drawn over the presented picture in the host's own font.
#include "host/hotkeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/save_slots.h"
#include "host/window.h"
#include "runtime/cpu/hooks.h"

namespace {

struct HotkeyRing {
    int slots[HOTKEY_RING_SLOTS];  // queued actions
    int write;                     // next slot to fill
    int read;                      // oldest queued action; equal to write when empty
};

struct OsdMessage {
    char text[OSD_TEXT_MAX + 1];  // the message, NUL-terminated
    int countdown;                // presented frames left; shown while above 0
};

HotkeyRing s_ring;
OsdMessage s_osd;

// The 5 x 7 font: seven rows per glyph, top row first; bit 4 is the leftmost
// column, bit 0 the rightmost.
struct OsdGlyph {
    char c;      // the character it draws
    u8 rows[7];  // row bits
};

constexpr OsdGlyph OSD_FONT[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
};
static_assert(sizeof OSD_FONT / sizeof OSD_FONT[0] == 41);

// Geometry of a message on the 768 x 240 picture: a darkened band with 8
// pixels of margin beside the text and 4 above and below, and cells of 24
// pixels per character holding a glyph doubled to 4 x 2 pixel blocks.
constexpr int OSD_PICTURE_WIDTH = 768;
constexpr int OSD_PICTURE_HEIGHT = 240;
constexpr int OSD_BAND_LEFT = 16;
constexpr int OSD_BAND_TOP = 8;
constexpr int OSD_BAND_BOTTOM = 30;  // first row below the band
constexpr int OSD_TEXT_LEFT = 24;
constexpr int OSD_TEXT_TOP = 12;
constexpr int OSD_CELL_WIDTH = 24;
constexpr int OSD_DOT_WIDTH = 4;
constexpr int OSD_DOT_HEIGHT = 2;
constexpr u32 OSD_COLOUR = 0x00FFE860;

const OsdGlyph* osd_glyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const OsdGlyph& g : OSD_FONT)
        if (g.c == c) return &g;
    return nullptr;
}

void show_formatted(const char* format, int value) {
    char text[OSD_TEXT_MAX + 1];
    std::snprintf(text, sizeof text, format, value);
    host_osd_show(text);
}

}  // namespace

void host_hotkey_push(int action) {
    const int next = (s_ring.write + 1) % HOTKEY_RING_SLOTS;
    if (next == s_ring.read) return;
    s_ring.slots[s_ring.write] = action;
    s_ring.write = next;
}

int host_hotkey_pop() {
    if (s_ring.read == s_ring.write) return 0;
    const int action = s_ring.slots[s_ring.read];
    s_ring.read = (s_ring.read + 1) % HOTKEY_RING_SLOTS;
    return action;
}

void host_do_hotkeys() {
    char message[SLOT_MESSAGE_BYTES];
    for (int action; (action = host_hotkey_pop()) != 0;) {
        switch (action) {
            case HOTKEY_SAVE: state_save_slot(); break;
            case HOTKEY_NEXT_SLOT:
                state_next_slot(message);
                host_osd_show(message);
                break;
            case HOTKEY_LOAD:
                state_load_current_slot(message);
                host_osd_show(message);
                break;
            case HOTKEY_INVINCIBILITY:
                cpu_invincibility_toggle();
                host_osd_show(cpu_invincibility_enabled() ? "INVINCIBILITY ON" : "INVINCIBILITY OFF");
                break;
            case HOTKEY_RUNAHEAD:
                // A larger count from the command line falls into 0-4 here.
                g_runahead = (std::max(g_runahead, 0) + 1) % 5;
                if (g_runahead == 0)
                    host_osd_show("RUN-AHEAD OFF");
                else
                    show_formatted("RUN-AHEAD %d", g_runahead);
                host_settings_changed();
                break;
            case HOTKEY_INTERPOLATION:
                ipol_toggle();
                host_osd_show(ipol_enabled() ? "SPRITE INTERPOLATION ON" : "SPRITE INTERPOLATION OFF");
                host_settings_changed();
                break;
            default: break;
        }
    }
}

void host_osd_show(const char* text) {
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(OSD_TEXT_MAX));
    std::memcpy(s_osd.text, text, n);
    s_osd.text[n] = '\0';
    s_osd.countdown = OSD_FRAMES;
    log_print(LOG_NORMAL, "%s", s_osd.text);
}

const char* host_osd_text() { return s_osd.countdown > 0 ? s_osd.text : ""; }

void host_osd_draw(u32* picture) {
    if (s_osd.countdown <= 0) return;
    const int n = static_cast<int>(std::strlen(s_osd.text));
    const int band_right = std::min(OSD_CELL_WIDTH * n + 28, OSD_PICTURE_WIDTH);
    for (int y = OSD_BAND_TOP; y < OSD_BAND_BOTTOM; y++)
        for (int x = OSD_BAND_LEFT; x < band_right; x++) {
            u32& p = picture[y * OSD_PICTURE_WIDTH + x];
            p = (p >> 2) & 0x003F3F3F;
        }
    for (int i = 0; i < n; i++) {
        const OsdGlyph* g = osd_glyph(s_osd.text[i]);
        if (!g) continue;  // a blank or another sign: an empty cell
        const int cell = OSD_TEXT_LEFT + OSD_CELL_WIDTH * i;
        for (int r = 0; r < 7; r++)
            for (int c = 0; c < 5; c++) {
                if (!(g->rows[r] & (0x10 >> c))) continue;
                for (int y = OSD_TEXT_TOP + OSD_DOT_HEIGHT * r; y < OSD_TEXT_TOP + OSD_DOT_HEIGHT * (r + 1); y++)
                    for (int x = cell + OSD_DOT_WIDTH * c; x < cell + OSD_DOT_WIDTH * (c + 1); x++)
                        if (x < OSD_PICTURE_WIDTH && y < OSD_PICTURE_HEIGHT)
                            picture[y * OSD_PICTURE_WIDTH + x] = OSD_COLOUR;
            }
    }
}

void host_osd_count_down() {
    if (s_osd.countdown > 0) s_osd.countdown--;
}
