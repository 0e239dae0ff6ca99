// The video section of a snapshot. Every value is a 32-bit little-endian
// integer, in this order:
//
//   32 x FCT    in use, plane, length, attribute, 2 reserved, linked LCT, linked line
//               then, when in use, its length + 1 instructions
//   64 x LCT    in use, plane, lines, full resolution, 2 reserved
//               then, when in use, its lines x 8 instructions
//   DC_Exec ids A and B, line signal code, countdown, target pid, 1 reserved
//   registers   CLUT, coding, transparency, plane order, backdrop, 8 regions,
//               plane A and plane B (10 values each), display interrupts (1156 bytes)
//   cursor      112 bytes (CursorState)
//   field count, pointer x, y, signal code, signal pid, last button 1 and 2
//
// The frame buffer is not saved: the next rendered field composes it anew.
// A load goes into a staging copy, checked whole, and replaces the live
// device only when every length, line count, id and bank is in range.
#include <cstddef>
#include <utility>

#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/devices/video.h"

namespace {

struct FctImage {
    s32 in_use, plane, length, attribute;
    u32 reserved[2];
    s32 link_lct, link_line;
};
static_assert(sizeof(FctImage) == 32);

struct LctImage {
    s32 in_use, plane, lines, full_resolution;
    u32 reserved[2];
};
static_assert(sizeof(LctImage) == 24);

struct SignalImage {
    s32 exec_fct[2];
    u32 line_signal;
    s32 line_countdown;
    s32 line_signal_pid;
    u32 reserved;
};
static_assert(sizeof(SignalImage) == 24);

struct PointerImage {
    u32 field_count;
    s32 x, y;
    u32 signal;
    s32 signal_pid;
    s32 last_button1, last_button2;
};
static_assert(sizeof(PointerImage) == 28);

// Instruction arrays go through the stream as raw little-endian words.
void io_words(SerialStream* s, std::vector<u32>& words) {
    if (!words.empty()) state_stream_io(s, words.data(), words.size() * sizeof(u32));
}

bool is_s16(s32 v) { return v >= -32768 && v <= 32767; }

bool cursor_ok(const CursorState& c) {
    return is_s16(c.x) && is_s16(c.y) && is_s16(c.hot_x) && is_s16(c.hot_y) && is_s16(c.origin_x) &&
           is_s16(c.origin_y) && is_s16(c.width) && c.rows <= 32 && c.rows >= -32768 && c.resolution >= 0 &&
           c.resolution <= 0xFFFF && c.blink >= 0 && c.blink <= 0xFFFF;
}

bool registers_ok(const VideoRegisters& r) {
    for (const PlaneState& p : r.plane)
        if (p.clut_bank > 3) return false;
    return true;
}

// Refuses the section: the live device stays as it was.
void refuse(SerialStream* s, const char* what) {
    if (!s->error) log_print(LOG_NORMAL, "video state refused: %s", what);
    s->error = 1;
}

void save(SerialStream* s) {
    VideoDriver& d = g_video_driver;
    for (FctRecord& f : d.fct) {
        FctImage image{f.in_use, f.plane, f.length, f.attribute, {0, 0}, f.link_lct, f.link_line};
        state_io(s, image);
        if (f.in_use) io_words(s, f.instructions);
    }
    for (LctRecord& l : d.lct) {
        LctImage image{l.in_use, l.plane, l.lines, l.full_resolution, {0, 0}};
        state_io(s, image);
        if (l.in_use) io_words(s, l.instructions);
    }
    SignalImage signal{{d.exec_fct[0], d.exec_fct[1]}, d.line_signal, d.line_countdown, d.line_signal_pid, 0};
    state_io(s, signal);
    state_io(s, g_video_regs);
    state_io(s, d.cursor);
    PointerImage pointer{g_video_field.field_count, g_pointer.x,           g_pointer.y,
                         g_pointer.signal,          g_pointer.signal_pid,  g_pointer.last_button1,
                         g_pointer.last_button2};
    state_io(s, pointer);
}

// A checked load waits here until every section of the snapshot has passed.
VideoDriver s_staged;
VideoRegisters s_staged_regs;
PointerImage s_staged_pointer;

void commit_load() {
    g_video_driver = std::move(s_staged);
    s_staged = VideoDriver{};
    g_video_regs = s_staged_regs;
    g_video_field.field_count = s_staged_pointer.field_count;
    const PointerImage& pointer = s_staged_pointer;
    g_pointer = PointerState{pointer.x, pointer.y, pointer.signal, pointer.signal_pid, pointer.last_button1,
                             pointer.last_button2};
}

void load(SerialStream* s) {
    VideoDriver& staged = s_staged;
    staged = VideoDriver{};
    for (FctRecord& f : staged.fct) {
        FctImage image{};
        state_io(s, image);
        if (s->error) return;
        if (image.in_use != 0 && image.in_use != 1) return refuse(s, "FCT in-use flag");
        if (image.in_use) {
            if (image.length < 0 || image.length > TABLE_SIZE_MAX) return refuse(s, "FCT length");
            if (image.link_lct < 0 || image.link_lct >= LCT_SLOTS) return refuse(s, "FCT link");
        }
        f.in_use = image.in_use;
        f.plane = image.plane;
        f.length = image.length;
        f.attribute = image.attribute;
        f.link_lct = image.link_lct;
        f.link_line = image.link_line;
        if (!f.in_use) continue;
        f.instructions.assign(static_cast<size_t>(f.length) + 1, 0);
        io_words(s, f.instructions);
        if (s->error) return;
    }
    for (LctRecord& l : staged.lct) {
        LctImage image{};
        state_io(s, image);
        if (s->error) return;
        if (image.in_use != 0 && image.in_use != 1) return refuse(s, "LCT in-use flag");
        if (image.in_use && (image.lines < 0 || image.lines > TABLE_SIZE_MAX)) return refuse(s, "LCT line count");
        l.in_use = image.in_use;
        l.plane = image.plane;
        l.lines = image.lines;
        l.full_resolution = image.full_resolution;
        if (!l.in_use) continue;
        l.instructions.assign(static_cast<size_t>(l.lines) * LCT_COLUMNS, 0);
        io_words(s, l.instructions);
        if (s->error) return;
    }
    SignalImage signal{};
    state_io(s, signal);
    VideoRegisters regs{};
    state_io(s, regs);
    state_io(s, staged.cursor);
    PointerImage pointer{};
    state_io(s, pointer);
    if (s->error) return;
    if (!registers_ok(regs)) return refuse(s, "CLUT bank");
    if (!cursor_ok(staged.cursor)) return refuse(s, "cursor");

    staged.exec_fct[0] = signal.exec_fct[0];
    staged.exec_fct[1] = signal.exec_fct[1];
    staged.line_signal = signal.line_signal;
    staged.line_countdown = signal.line_countdown;
    staged.line_signal_pid = signal.line_signal_pid;
    s_staged_regs = regs;
    s_staged_pointer = pointer;
    state_stream_commit(s, commit_load);
}

}  // namespace

void video_serialize(SerialStream* s) {
    if (state_is_loading(s))
        load(s);
    else
        save(s);
}
