// The window, fullscreen and settings.ini: what the window does, decided
// here; the window system's own calls go through g_window_system.
#include "host/window.h"

#include <cstdio>
#include <string>

#include "host/hotkeys.h"
#include "host/input.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/present/present.h"
#include "host/settings.h"

namespace {

struct WindowState {
    bool exists = false;  // the window was created
    int fullscreen = 0;   // 1 while borderless fullscreen; what settings.ini stores
};

WindowState s_window;

const char SETTINGS_FILE[] = "settings.ini";

}  // namespace

bool host_window_exists() { return s_window.exists; }
int host_fullscreen_state() { return s_window.fullscreen; }

static void read_settings(WindowSettings* s) {
    std::FILE* f = host_fopen(host_saves_file(SETTINGS_FILE).c_str(), "rb");
    if (!f) return;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    std::fclose(f);
    // A NUL byte ends the text, as it ends a line for the C library's reading.
    host_settings_parse(text.c_str(), s);
}

void host_write_settings() {
    if (!s_window.exists) return;
    WindowSettings s;
    s.aspect = g_options.aspect;
    s.filter = g_options.filter;
    s.fullscreen = s_window.fullscreen;
    s.runahead = g_runahead;
    s.interpolation = ipol_enabled() ? 1 : 0;
    const std::string text = host_settings_text(s);
    std::FILE* f = host_fopen(host_saves_file(SETTINGS_FILE).c_str(), "wb");
    if (!f) return;  // the change still takes effect
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void host_set_title() {
    if (!s_window.exists || !g_window_system.set_title) return;
    g_window_system.set_title(host_window_title(g_d3d_active != 0, g_options.aspect, g_options.filter).c_str());
}

void host_settings_changed() {
    if (!s_window.exists) return;
    host_set_title();
    host_write_settings();
}

void host_toggle_fullscreen() {
    if (!s_window.exists) return;
    if (s_window.fullscreen) {
        g_window_system.leave_fullscreen();
    } else if (!g_window_system.enter_fullscreen()) {
        // The placement or the monitor could not be read: the window stays
        // as it is, and so does the state that settings.ini stores.
        return;
    }
    s_window.fullscreen = !s_window.fullscreen;
    host_write_settings();
}

int host_create_window() {
    host_clock_start();
    s_window = WindowState{};
    if (g_headless) return 0;

    // settings.ini, then the command line where it set something.
    WindowSettings s;
    s.runahead = g_runahead;
    s.interpolation = ipol_enabled() ? 1 : 0;
    read_settings(&s);
    host_settings_merge(&s, g_options.aspect, g_options.filter, g_options.fullscreen);
    g_options.aspect = s.aspect;
    g_options.filter = s.filter;
    g_options.fullscreen = s.fullscreen;
    g_runahead = s.runahead;
    if ((s.interpolation != 0) != ipol_enabled()) ipol_toggle();

    int width = 0, height = 0;
    host_client_size(g_options.size_width, g_options.size_height,
                     g_window_system.screen_height ? g_window_system.screen_height() : 0, &width, &height);
    if (!g_window_system.create || !g_window_system.create(width, height)) return -1;
    s_window.exists = true;

    g_d3d_active = 0;
    if (g_options.d3d_allowed && g_gpu_presenter && g_window_system.handle)
        g_d3d_active = g_gpu_presenter->init(g_window_system.handle()) ? 1 : 0;

    if (g_options.fullscreen) host_toggle_fullscreen();
    host_set_title();
    return 0;
}

// ---------------------------------------------------------------------------
// The window procedure's decisions
// ---------------------------------------------------------------------------

void host_window_key_down(int virtual_key, bool repeat, bool alt_down) {
    const int key = virtual_key & 0xFF;
    g_key_state[key] = 1;
    if (key == VK_ESC) g_quit_requested = 1;
    if (key == VK_F9_KEY) {
        g_options.aspect = (g_options.aspect + 1) % ASPECT_MODES;
        host_set_title();
        host_write_settings();
    }
    if (key == VK_F10_KEY) {
        g_options.filter = (g_options.filter + 1) % FILTER_MODES;
        host_set_title();
        host_write_settings();
        char text[OSD_TEXT_MAX + 1];
        std::snprintf(text, sizeof text, "FILTER: %s", host_filter_name(g_options.filter));
        host_osd_show(text);
    }
    if (key >= VK_F2_KEY && key <= VK_F7_KEY) {
        // One action per press: the keyboard's repeat queues nothing.
        if (!repeat) host_hotkey_push(key - VK_F2_KEY + HOTKEY_SAVE);
        return;
    }
    if (key == VK_F11_KEY || (key == VK_ENTER && alt_down)) {
        host_toggle_fullscreen();
        // Alt+Enter must not also press both pointer buttons.
        g_key_state[VK_ENTER] = 0;
    }
}

void host_window_key_up(int virtual_key) { g_key_state[virtual_key & 0xFF] = 0; }

void host_window_focus_lost() {
    for (int& k : g_key_state) k = 0;
}

void host_window_close_requested() { g_quit_requested = 1; }
