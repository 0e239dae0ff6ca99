// The main loop, run-ahead, the frame and RAM dumps, and pacing.
#include "host/main_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hotkeys.h"
#include "host/input.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/present/present.h"
#include "host/snapshot.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/video.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

int g_runahead = -1;

constexpr double PACE_PERIOD = 1.0 / 60.0;  // one host frame
constexpr double PACE_RESYNC = 0.25;        // further behind than this, the schedule restarts
constexpr double PACE_SLEEP_MARGIN = 0.002; // below this the wait polls

namespace {

struct MainLoopState {
    SerialStream runahead_stream;               // reused every host frame
    const u32* handed_frame = nullptr;          // the last frame handed over with PRESENT on
    u32 present_copy[FRAME_WIDTH * FRAME_HEIGHT];  // what is presented and dumped
    int presented_width = 0;                    // size last given to host_present; 0 before
    int presented_height = 0;
    u64 frame_count = 0;                        // completed host frames
    double pace_target = -1.0;                  // next frame mark in seconds; negative: none yet
};

MainLoopState s_loop;

}  // namespace

u64 host_frame_count() { return s_loop.frame_count; }

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

void host_on_field_frame(const u32* frame, int, int) {
    ipol_end_field();
    if (g_field_present) s_loop.handed_frame = frame;
}

// One call of the run loop: exactly one video field.
static void run_field(bool present, bool render, bool audio_out) {
    g_field_present = present ? 1 : 0;
    video_set_render_flag(render);
    g_field_audio_out = audio_out ? 1 : 0;
    g_field_done = 0;
    cpu_run_loop(&g_field_done);
}

// A field of the true timeline. Its NVRAM writes and deletes reach the host
// copies at its end, once per file: a guest that rewrites a file in a loop
// costs guest time, not a host file write per call.
static void run_true_field(bool present, bool render) {
    os9_nvr_hold_host_copies(true);
    run_field(present, render, true);
    os9_nvr_write_held();
}

void host_run_fields(int runahead, SerialStream* stream) {
    if (runahead <= 0) {
        run_true_field(true, true);
        return;
    }
    // The kept field is the true timeline and the only one heard.
    run_true_field(false, false);
    state_save_machine(stream);
    g_log_mute = 1;
    os9_nvr_hold_host_copies(true);
    ipol_save_records();
    // The hidden fields look ahead; the last one's picture is shown.
    for (int i = 1; i <= runahead; i++) run_field(i == runahead, i == runahead, false);
    if (state_load_slot(stream) != 0) log_fatal("run-ahead snapshot could not be restored");
    ipol_restore_records();
    os9_nvr_hold_host_copies(false);
    g_log_mute = 0;
}

[[noreturn]] void host_exit_program(int status) {
    // A field that ends the run kept its NVRAM writes and deletes off the
    // host (a hidden field's would have been redone by the true timeline,
    // which will never catch up): they go out now.
    os9_nvr_write_held();
    std::exit(status);
}

// ---------------------------------------------------------------------------
// Dumps
// ---------------------------------------------------------------------------

static void put16(u8* p, u32 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}
static void put32(u8* p, u32 v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// 14-byte file header and 40-byte information header, little-endian; a
// negative height makes the rows run from the top.
bool host_write_bmp(const char* path, const u32* pixels, int width, int height) {
    if (width <= 0 || width > FRAME_WIDTH || height <= 0) return false;
    std::FILE* f = host_fopen(path, "wb");
    if (!f) return false;
    const u32 pixel_bytes = static_cast<u32>(width) * static_cast<u32>(height) * 4;
    u8 header[54] = {'B', 'M'};
    put32(header + 2, pixel_bytes + 54);
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, static_cast<u32>(width));
    put32(header + 22, static_cast<u32>(-height));
    put16(header + 26, 1);
    put16(header + 28, 32);
    std::fwrite(header, 1, sizeof header, f);
    // Pixels are 0x00RRGGBB: blue, green, red and zero in file order.
    u8 row[FRAME_WIDTH * 4];
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) put32(row + 4 * x, pixels[y * width + x]);
        std::fwrite(row, 4, static_cast<size_t>(width), f);
    }
    std::fclose(f);
    return true;
}

static void write_ram_dump(u64 frame) {
    char name[32];
    std::snprintf(name, sizeof name, "ram_%llu.bin", static_cast<unsigned long long>(frame));
    std::FILE* f = host_fopen(host_saves_file(name).c_str(), "wb");
    if (!f) return;
    std::fwrite(g_ram, 1, os9_ram_extent(), f);
    std::fclose(f);
}

static void write_frame_dump(u64 frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.bmp", static_cast<unsigned long long>(frame));
    host_write_bmp(host_saves_file(name).c_str(), s_loop.present_copy, s_loop.presented_width,
                   s_loop.presented_height);
}

// ---------------------------------------------------------------------------
// The end of a host frame
// ---------------------------------------------------------------------------

static void present() {
    if (!s_loop.handed_frame) return;
    std::memcpy(s_loop.present_copy, s_loop.handed_frame, sizeof s_loop.present_copy);
    host_osd_draw(s_loop.present_copy);
    host_osd_count_down();
    host_present(s_loop.present_copy, FRAME_WIDTH, FRAME_HEIGHT);
    s_loop.presented_width = FRAME_WIDTH;
    s_loop.presented_height = FRAME_HEIGHT;
}

double host_pace_next_mark(double now, double mark) {
    // A schedule more than 0.25 s behind restarts from now, so a stall is
    // followed by no burst of catch-up frames.
    if (mark < 0 || now - mark > PACE_RESYNC) mark = now;
    return mark + PACE_PERIOD;
}

// Waits for the next 1/60-second mark: sleeps while more than 2 ms remain,
// then polls.
static void pace() {
    double now = host_clock_seconds();
    s_loop.pace_target = host_pace_next_mark(now, s_loop.pace_target);
    while ((now = host_clock_seconds()) < s_loop.pace_target) {
        double remaining = s_loop.pace_target - now;
        if (remaining > PACE_SLEEP_MARGIN) host_sleep_ms(static_cast<unsigned>((remaining - 0.001) * 1000.0));
    }
}

void host_end_field() {
    const HostOptions& o = g_options;
    present();

    const u64 c = ++s_loop.frame_count;
    const s64 signed_c = static_cast<s64>(c);
    for (int i = 0; i < o.ramdump_count; i++)
        if (o.ramdump_frames[i] == signed_c) write_ram_dump(c);

    if (signed_c + 1 == o.shot_frame) {
        // Only the Direct3D presenter can write the screenshot.
        if (g_d3d_active)
            d3d_request_screenshot(o.shot_path.c_str());
        else
            log_print(LOG_NORMAL, "--shot: %s is not written: screenshots come from the Direct3D presenter, and %s",
                      o.shot_path.c_str(), g_headless ? "the program runs headless" : "GDI presents the picture");
    }

    if (o.dump_interval != 0 && s_loop.presented_width > 0 && signed_c >= o.dump_from &&
        signed_c % o.dump_interval == 0)
        write_frame_dump(c);

    if (o.frame_limit != 0 && signed_c >= o.frame_limit) {
        log_print(LOG_NORMAL, "reached %d fields, exiting", o.frame_limit);
        std::exit(0);
    }

    if (!g_headless && !host_tab_held()) pace();
}

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

void host_main_loop() {
    if (g_runahead < 0) g_runahead = g_headless ? 0 : 2;
    for (;;) {
        host_poll_input();
        host_do_hotkeys();
        host_run_fields(g_runahead, &s_loop.runahead_stream);
        host_end_field();
    }
}
