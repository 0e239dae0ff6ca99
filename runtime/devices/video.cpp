// STAND-IN until the video device lands: nothing is decoded or drawn. Each
// video field counts itself, marks line_event and hands the (black) frame
// buffer to the host, so the main loop, the frame dumps and the field pacing
// work already. The snapshot section is empty.
#include "runtime/devices/video.h"

#include "host/main_loop.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

static u32 s_frame[FRAME_WIDTH * FRAME_HEIGHT];
static u32 s_field_count;

static void video_render_field(s64) {
    s_field_count++;
    os9_line_event_set();
    host_on_field_frame(s_frame, FRAME_WIDTH, FRAME_HEIGHT);
}

void video_init() {
    for (u32& pixel : s_frame) pixel = 0;
    s_field_count = 0;
    g_timer_hooks.video_render_field = video_render_field;
}

void video_set_render_flag(bool render) { g_field_render = render ? 1 : 0; }

void video_serialize(SerialStream*) {}
