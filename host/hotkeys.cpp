// Hotkeys and on-screen messages: the queue the window procedure and the
// script fill, and the message's text and countdown.
//
// STAND-IN until the hotkey actions and the message font land: queued
// actions are taken off the queue and dropped, and no message is drawn.
#include "host/hotkeys.h"

#include <algorithm>
#include <cstring>

#include "host/log.h"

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
    while (host_hotkey_pop() != 0) {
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

void host_osd_draw(u32*) {}

void host_osd_count_down() {
    if (s_osd.countdown > 0) s_osd.countdown--;
}
