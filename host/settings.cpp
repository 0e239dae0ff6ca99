// settings.ini and the window's size and title rules.
#include "host/settings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/options.h"

// scanf's "%d" after a fixed key at the line's start: blanks, a sign and at
// least one digit; values beyond int are clamped.
static bool match_setting(const std::string& line, const char* key, int* value) {
    const size_t n = std::strlen(key);
    if (line.compare(0, n, key) != 0) return false;
    const char* start = line.c_str() + n;
    char* end = nullptr;
    // strtoll skips leading blanks and takes a sign, and text after the digits is ignored, so
    // "filter=3x" gives 3; an overflowing value comes back as a long long extreme and is clamped
    // to INT_MAX or INT_MIN.
    const long long v = std::strtoll(start, &end, 10);
    if (end == start) return false;
    *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return true;
}

static void apply_line(const std::string& line, WindowSettings* s) {
    int v = 0;
    // Keys are tried in this order and a line sets at most one field; unknown keys, and a line
    // such as " aspect=1" with a leading blank, match nothing.
    if (match_setting(line, "aspect=", &v)) {
        s->aspect = host_mode_index(v, ASPECT_MODES);
    } else if (match_setting(line, "filter=", &v)) {
        s->filter = host_mode_index(v, FILTER_MODES);
    } else if (match_setting(line, "fullscreen=", &v)) {
        s->fullscreen = v;
    } else if (match_setting(line, "runahead=", &v)) {
        // Only the first usable runahead line counts, because it makes runahead non-negative;
        // "runahead=9" stores 4 and "runahead=-1" stores 0.
        if (s->runahead < 0) s->runahead = v < 0 ? 0 : v > RUNAHEAD_STORED_MAX ? RUNAHEAD_STORED_MAX : v;
    } else if (match_setting(line, "interpolation=", &v)) {
        s->interpolation = v != 0 ? 1 : 0;
    }
}

void host_settings_parse(const char* text, WindowSettings* s) {
    // Line by line as fgets reads them into a 128-byte buffer: up to and
    // including the line feed, at most SETTINGS_LINE_MAX characters a piece.
    const char* p = text;
    while (*p) {
        size_t n = 0;
        while (p[n] && n < SETTINGS_LINE_MAX && (n == 0 || p[n - 1] != '\n')) n++;
        apply_line(std::string(p, n), s);
        p += n;
    }
}

std::string host_settings_text(const WindowSettings& s) {
    char text[256];
    std::snprintf(text, sizeof text, "aspect=%d\nfilter=%d\nfullscreen=%d\nrunahead=%d\ninterpolation=%d\n", s.aspect,
                  s.filter, s.fullscreen, s.runahead < 0 ? RUNAHEAD_DEFAULT : s.runahead, s.interpolation ? 1 : 0);
    return text;
}

void host_settings_merge(WindowSettings* s, int option_aspect, int option_filter, int option_fullscreen) {
    if (option_aspect != 0) s->aspect = option_aspect;
    if (option_filter != 0) s->filter = option_filter;
    if (option_fullscreen != 0) s->fullscreen = 1;
}

// With no width requested and a 1050-line screen, the height is 1050*3/4 = 787 and the width
// 787*16/9 = 1399, integer division truncating both.
void host_client_size(int requested_width, int requested_height, int screen_height, int* width, int* height) {
    if (requested_width > 0) {
        *width = requested_width;
        *height = requested_height > 0 ? requested_height : 720;
        return;
    }
    *height = screen_height * 3 / 4;
    *width = *height * 16 / 9;
}

static const char* const ASPECT_NAMES[ASPECT_MODES] = {"4:3 + blurred sides", "4:3", "stretch to fill",
                                                       "zoom to fill width"};
static const char* const FILTER_NAMES[FILTER_MODES] = {"sharp", "smooth", "CRT", "nearest", "Cartoon HD",
                                                       "Cartoon HD+"};

// The index is first passed through host_mode_index with the table's length, the same mapping the
// file's values get.
const char* host_aspect_name(int aspect) { return ASPECT_NAMES[host_mode_index(aspect, ASPECT_MODES)]; }
const char* host_filter_name(int filter) { return FILTER_NAMES[host_mode_index(filter, FILTER_MODES)]; }

std::string host_window_title(bool d3d_active, int aspect, int filter) {
    if (!d3d_active) return "Sorvu Kelm  (GDI)";
    char text[256];
    std::snprintf(text, sizeof text, "Sorvu Kelm  [%s, %s]  F9 aspect, F10 filter, F11 fullscreen",
                  host_aspect_name(aspect), host_filter_name(filter));
    return text;
}
