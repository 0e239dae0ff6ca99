// The window, fullscreen and settings.ini. The decisions (settings, size,
// title, what each key does) are made here, portably; the window system's
// own calls sit behind WindowSystem (host/window_win32.cpp), which the
// native build lacks and the tests replace.
#pragma once

#include "runtime/cpu/types.h"

// A rectangle of the client area, in pixels from its top left corner.
struct ClientRect {
    int left, top, right, bottom;
};

// The state of the first connected game pad (XInput's left stick, D-pad and
// buttons).
struct PadState {
    s16 stick_x, stick_y;   // left stick; y points up
    u16 buttons;            // PAD_* bits
};
constexpr u16 PAD_DPAD_UP = 0x0001;
constexpr u16 PAD_DPAD_DOWN = 0x0002;
constexpr u16 PAD_DPAD_LEFT = 0x0004;
constexpr u16 PAD_DPAD_RIGHT = 0x0008;
constexpr u16 PAD_START = 0x0010;
constexpr u16 PAD_A = 0x1000;
constexpr u16 PAD_B = 0x2000;
constexpr u16 PAD_X = 0x4000;
constexpr u16 PAD_Y = 0x8000;

// The window system's calls. Every entry may be null where a build has no
// window system (then the run is headless and none is called).
struct WindowSystem {
    // Registers the class, declares DPI awareness and creates the visible
    // window with that client size. False when it cannot be created.
    bool (*create)(int client_width, int client_height);
    int (*screen_height)();                 // the primary screen's, in pixels
    void (*set_title)(const char* text);
    // Saves the placement and makes the window borderless over its monitor;
    // false (nothing changed) when the placement or the monitor cannot be read.
    bool (*enter_fullscreen)();
    void (*leave_fullscreen)();             // the frame and the saved placement back
    void (*pump_messages)();                // dispatches every waiting message
    bool (*client_size)(int* width, int* height);
    // Draws a frame of 0x00RRGGBB pixels into `target` (stretched, rows
    // dropped or repeated) after painting the `strip_count` strips black.
    void (*gdi_draw)(const u32* frame, int width, int height, const ClientRect& target, const ClientRect* strips,
                     int strip_count);
    void* (*handle)();                      // the window, for a GPU presenter
    // The first connected pad of 0-3 (the library is loaded on the first
    // call only); false when there is none.
    bool (*read_pad)(PadState* out);
};
extern WindowSystem g_window_system;

// Starts the host clock and the 1 ms timer period (headless too); unless
// headless reads settings.ini, merges it with the command line and creates
// the window. 0, or -1 when the window cannot be created.
int host_create_window();

// Whether the window exists.
bool host_window_exists();

// Switches borderless fullscreen on or off and writes settings.ini.
void host_toggle_fullscreen();
// Fullscreen state (1 while borderless fullscreen).
int host_fullscreen_state();

// The title for the current aspect mode, filter and presenter.
void host_set_title();

// Writes settings.ini from the current state (nothing without a window).
void host_write_settings();

// With a window: the title and then settings.ini; else nothing.
void host_settings_changed();

// What the window procedure does with keys, focus and closing.
void host_window_key_down(int virtual_key, bool repeat, bool alt_down);
void host_window_key_up(int virtual_key);
void host_window_focus_lost();
void host_window_close_requested();
