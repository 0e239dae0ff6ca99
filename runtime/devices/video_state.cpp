// The video section of a snapshot. Every value is a 32-bit little-endian
// integer, in this order:
//
//   32 x FCT    in use, plane, length, attribute, 2 reserved, linked LCT, linked line
//               then, when in use, its length + 1 instructions
//   64 x LCT    in use, plane, lines, full resolution, 2 reserved
//               then, when in use, its lines x 8 instructions
//   DC_Exec ids A and B, line signal code, countdown, target pid, the pair the
//               last DC_Exec replaced (A in the low 16 bits, B in the high; 0 in
//               snapshots of versions that kept none)
//   registers   CLUT, coding, transparency, plane order, backdrop, 8 regions,
//               plane A and plane B (10 values each), display interrupts (1156 bytes)
//   cursor      112 bytes (CursorState)
//   field count, pointer x, y, signal code, signal pid, last button 1 and 2
//
// The frame buffer is not saved: the next rendered field composes it anew.
// A load goes into a staging copy, checked whole, and replaces the live
// device only when every field holds what the driver and the instructions
// can put there.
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
    u32 exec_before;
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

// Data fields of display-control instructions hold 24 bits.
constexpr u32 DATA_MASK = 0xFFFFFF;

bool cursor_ok(const CursorState& c) {
    return c.shown >= 0 && c.shown <= 1 && is_s16(c.x) && is_s16(c.y) && is_s16(c.hot_x) && is_s16(c.hot_y) &&
           is_s16(c.origin_x) && is_s16(c.origin_y) && is_s16(c.width) && c.rows <= 32 && c.rows >= -32768 &&
           c.resolution >= 0 && c.resolution <= 0xFFFF && c.blink >= 0 && c.blink <= 0xFFFF;
}

// Every register as the instructions set it: 24-bit data, the backdrop's
// four bits, the planes' factors, mosaic and banks in their ranges.
bool registers_ok(const VideoRegisters& r) {
    const DisplayRegisters& d = r.display;
    for (u32 entry : d.clut)
        if (entry > DATA_MASK) return false;
    for (u32 entry : d.region)
        if (entry > DATA_MASK) return false;
    if (d.coding > DATA_MASK || d.transparency > DATA_MASK || d.plane_order > DATA_MASK || d.backdrop > 0xF)
        return false;
    for (const PlaneState& p : r.plane) {
        if (p.start_loaded > 1 || p.display_params > DATA_MASK || p.factor > 63 || p.mosaic_factor > 0xFF ||
            p.mosaic_enable > 1 || p.transparent_colour > DATA_MASK || p.mask_colour > DATA_MASK ||
            p.dyuv_start > DATA_MASK || p.clut_bank > 3)
            return false;
    }
    return r.interrupts >= 0;
}

// A table record as the driver leaves it: a free one all zero; one in use
// with the plane bit, an attribute byte and a length or line count that
// DC_CrFCT / DC_CrLCT can give (an LCT at half resolution stores half the
// lines of a 16-bit count), an FCT's link as DC_FLnk sets it.
bool fct_ok(const FctImage& f) {
    if (!f.in_use)
        return (f.plane | f.length | f.attribute | f.link_lct | f.link_line) == 0 && (f.reserved[0] | f.reserved[1]) == 0;
    return f.in_use == 1 && (f.plane == 0 || f.plane == 1) && f.length >= 0 && f.length <= TABLE_SIZE_MAX &&
           f.attribute >= 0 && f.attribute <= 0xFF && (f.reserved[0] | f.reserved[1]) == 0 && f.link_lct >= 0 &&
           f.link_lct < LCT_SLOTS && is_s16(f.link_line);
}

bool lct_ok(const LctImage& l) {
    if (!l.in_use) return (l.plane | l.lines | l.full_resolution) == 0 && (l.reserved[0] | l.reserved[1]) == 0;
    const s32 most_lines = l.full_resolution ? TABLE_SIZE_MAX : (TABLE_SIZE_MAX + 1) / 2;
    return l.in_use == 1 && (l.plane == 0 || l.plane == 1) && l.full_resolution >= 0 && l.full_resolution <= 0xFF &&
           l.lines >= 0 && l.lines <= most_lines && (l.reserved[0] | l.reserved[1]) == 0;
}

// DC_Exec's ids and the line signal's count are 16-bit arguments, its code a
// 16-bit word; the pointer's position is clamped to the screen at every
// field but SS_PT may have put any 16-bit position there since.
bool signal_ok(const SignalImage& g) {
    return is_s16(g.exec_fct[0]) && is_s16(g.exec_fct[1]) && g.line_signal <= 0xFFFF && is_s16(g.line_countdown) &&
           g.line_signal_pid >= 0;
}

bool pointer_ok(const PointerImage& p) {
    return is_s16(p.x) && is_s16(p.y) && p.signal <= 0xFFFF && p.signal_pid >= 0 && p.last_button1 >= 0 &&
           p.last_button1 <= 1 && p.last_button2 >= 0 && p.last_button2 <= 1;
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
    const u32 before = static_cast<u16>(d.exec_before[0]) | static_cast<u32>(static_cast<u16>(d.exec_before[1])) << 16;
    SignalImage signal{{d.exec_fct[0], d.exec_fct[1]}, d.line_signal, d.line_countdown, d.line_signal_pid, before};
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
        if (!fct_ok(image)) return refuse(s, "FCT record");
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
        // The word behind the last instruction, which no call writes.
        if (f.instructions[f.length] != 0) return refuse(s, "FCT end word");
    }
    for (LctRecord& l : staged.lct) {
        LctImage image{};
        state_io(s, image);
        if (s->error) return;
        if (!lct_ok(image)) return refuse(s, "LCT record");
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
    if (!signal_ok(signal)) return refuse(s, "execution ids or line signal");
    if (!registers_ok(regs)) return refuse(s, "display registers");
    if (!cursor_ok(staged.cursor)) return refuse(s, "cursor");
    if (!pointer_ok(pointer)) return refuse(s, "pointer");

    staged.exec_fct[0] = signal.exec_fct[0];
    staged.exec_fct[1] = signal.exec_fct[1];
    staged.exec_before[0] = static_cast<s16>(signal.exec_before & 0xFFFF);
    staged.exec_before[1] = static_cast<s16>(signal.exec_before >> 16);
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
