// host_present: the presenter choice and the GDI presenter's arithmetic.
#include "host/present/present.h"

#include "host/log.h"
#include "host/platform.h"
#include "host/window.h"

// Cleared here, together with a new window title, once a GPU present fails.
int g_d3d_active = 0;

namespace {

// Holds the caller's pointer, not a copy of the pixels.
struct LastFrame {
    const u32* pixels = nullptr;  // the frame last given to host_present
    int width = 0;
    int height = 0;
};

LastFrame s_last;

}  // namespace

const u32* host_last_frame(int* width, int* height) {
    *width = s_last.width;
    *height = s_last.height;
    return s_last.pixels;
}

// Example: an 800 x 500 client area needs a 600-high 4:3 shape that does not fit, so w = 666, h =
// 500, centred at {67, 0, 733, 500}.
ClientRect host_gdi_target(int width, int height) {
    int w = width, h = width * 3 / 4;
    if (width * 3 / 4 > height) {
        w = height * 4 / 3;
        h = height;
    }
    const int left = (width - w) / 2, top = (height - h) / 2;
    return ClientRect{left, top, left + w, top + h};
}

// At most one pair is written, since the target always spans the full width or the full height; an
// exact 4:3 area needs none.
int host_gdi_strips(const ClientRect& t, int width, int height, ClientRect out[4]) {
    int n = 0;
    if (t.top > 0) {
        out[n++] = ClientRect{0, 0, width, t.top};
        out[n++] = ClientRect{0, t.bottom, width, height};
    }
    if (t.left > 0) {
        out[n++] = ClientRect{0, 0, t.left, height};
        out[n++] = ClientRect{t.right, 0, width, height};
    }
    return n;
}

void host_present(const u32* frame, int width, int height) {
    s_last = LastFrame{frame, width, height};
    // Headless runs and a closed window still record the frame above.
    if (g_headless || !host_window_exists()) return;

    if (g_d3d_active) {
        // The failing frame is not lost: it falls through to GDI below.
        if (g_gpu_presenter && g_gpu_presenter->present(frame, width, height)) return;
        // The same frame still goes out, through GDI, and so does every later one.
        log_print(LOG_NORMAL, "GPU present failed; falling back to GDI");
        g_d3d_active = 0;
        host_set_title();
    }

    int client_w = 0, client_h = 0;
    // Without a client size nothing is drawn.
    if (!g_window_system.client_size || !g_window_system.client_size(&client_w, &client_h)) return;
    const ClientRect target = host_gdi_target(client_w, client_h);
    ClientRect strips[4];
    const int strip_count = host_gdi_strips(target, client_w, client_h, strips);
    if (g_window_system.gdi_draw) g_window_system.gdi_draw(frame, width, height, target, strips, strip_count);
}
