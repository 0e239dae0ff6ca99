// Hotkeys and on-screen messages.
#pragma once

#include "runtime/cpu/types.h"

// HotkeyAction: what a queued hotkey asks for (0: none).
constexpr int HOTKEY_SAVE = 1;
constexpr int HOTKEY_NEXT_SLOT = 2;
constexpr int HOTKEY_LOAD = 3;
constexpr int HOTKEY_INVINCIBILITY = 4;
constexpr int HOTKEY_RUNAHEAD = 5;
constexpr int HOTKEY_INTERPOLATION = 6;

constexpr int HOTKEY_RING_SLOTS = 16;  // one always stays empty: 15 actions wait at most
constexpr int OSD_TEXT_MAX = 63;       // characters of a message
constexpr int OSD_FRAMES = 120;        // presented frames a message shows

// Queues an action; a full ring drops it.
void host_hotkey_push(int action);
// The oldest queued action, or 0 when none waits.
int host_hotkey_pop();

// Carries out the hotkeys queued since the last host frame.
void host_do_hotkeys();

// Sets the message (cut to 63 characters) for 120 presented frames and logs it.
void host_osd_show(const char* text);
// The current message, "" when none shows.
const char* host_osd_text();

// Draws the current message into a 768 x 240 picture.
void host_osd_draw(u32* picture);
// One presented frame has passed: the message's countdown goes down by 1.
void host_osd_count_down();
