// settings.ini in the saves folder: the aspect mode, filter, fullscreen,
// run-ahead count and sprite interpolation the player last chose, and the
// rules that merge it with the command line. Pure text and numbers; the
// window (host/window.cpp) reads and writes the file.
#pragma once

#include <string>

constexpr int SETTINGS_LINE_MAX = 127;  // characters of a settings.ini line
constexpr int RUNAHEAD_STORED_MAX = 4;  // a stored run-ahead count is clamped to 0-4
constexpr int RUNAHEAD_DEFAULT = 2;     // written while the count is not yet given

struct WindowSettings {
    int aspect = 0;         // 0-3
    int filter = 0;         // 0-5
    int fullscreen = 0;     // requested when read, the window's state when written
    int runahead = -1;      // negative: not given (neither --runahead nor the file)
    int interpolation = 1;  // sprite interpolation, 1 on or 0 off
};

// Applies settings.ini's text to `s`. Each line (at most SETTINGS_LINE_MAX
// characters; a longer one is read in pieces of that length) is matched from
// its first character, with case, against "aspect=%d", "filter=%d",
// "fullscreen=%d", "runahead=%d" and "interpolation=%d"; other lines are
// ignored. Aspect and filter are brought into range like the command line's
// (a negative value counts back from the end); run-ahead counts only while
// s->runahead is negative, clamped to 0-4.
void host_settings_parse(const char* text, WindowSettings* s);

// The whole file: "aspect=%d\nfilter=%d\nfullscreen=%d\nrunahead=%d\n
// interpolation=%d\n", a negative run-ahead written as 2.
std::string host_settings_text(const WindowSettings& s);

// The command line wins where it set something other than 0: a nonzero
// aspect or filter replaces the file's, a nonzero fullscreen request makes
// it 1. --windowed, --aspect 0 and --filter 0 never override the file.
void host_settings_merge(WindowSettings* s, int option_aspect, int option_filter, int option_fullscreen);

// The window's client size: the requested width and height (720 when the
// height is not above 0) when the width is above 0; otherwise three quarters
// of the screen's height at 16:9.
void host_client_size(int requested_width, int requested_height, int screen_height, int* width, int* height);

// The names the title shows for each aspect mode and filter.
const char* host_aspect_name(int aspect);
const char* host_filter_name(int filter);

// The window title: with Direct3D the modes and keys, else the GDI title.
std::string host_window_title(bool d3d_active, int aspect, int filter);
